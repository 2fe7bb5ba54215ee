// A driver of each sample model programmed through the main window and the "Feig Tag Handling
// Window" against the simulated reader, read back, and the read-out taken as it stands: nothing
// pending, "send" allowed, and Save changing nothing.
#include "app/gui/TForm1.h"
#include "editors/gui/MainEditorsPanel.h"
#include "app/constants.h"
#include "app/profile.h"
#include "app/gui/startup.h"
#include "editors/gui/ControlPhaseLockPanel.h"
#include "editors/gui/DaliEditorPanel.h"
#include "editors/gui/MidnightEditorPanel.h"
#include "feig/feigreadout.h"
#include "feig/gui/TFeigTagDisplay.h"
#include "feig/gui/TForm8.h"
#include "feigtesthelpers.h"
#include "platform/messagebox.h"
#include "tests/support/modalrun.h"
#include "tests/support/programstate.h"

#include <gtest/gtest.h>

using namespace feigtest;
using testsupport::boxTexts;
using testsupport::memoLines;
using testsupport::runModal;

namespace {

const QString kReader = QStringLiteral("0001A2B3");

struct ModelCase {
    int model;
    feiglib::SimTagSpec (*spec)(const QString&);
    const char* uid;
};

class FeigReadBack : public ::testing::TestWithParam<ModelCase> {
protected:
    void SetUp() override
    {
        reader = installUsbReader(world, kReader);
        createApplicationWindows(testsupport::programState());
        // The loop's period only paces the operator; a short one keeps the test short.
        FeigTagDisplay->Timer4->setInterval(100);
        Form1->initCommands();
        Form1->ms().programmingDeviceKind = 1;
        Form8->selectedFeigReaderId = QStringLiteral("0x") + kReader;
    }
    void TearDown() override
    {
        destroyApplicationWindows();
        feiglib::setLibrary(nullptr);
        feigtiming::pauseScalePercent = 100;
        testsupport::resetProgramState();
    }
    // Profile 1 := the model with every group it offers chosen but the lock; shown and saved.
    STRUCT_XML_FILE_VARIABLES& showAndSave(int model)
    {
        STRUCT_XML_FILE_VARIABLES p = testsupport::sampleModel(model);
        testsupport::chooseOfferedGroups(p);
        p.pwLockAdjustEnable = 0;
        p.feigHandHeldID = QStringLiteral("0x") + kReader;
        settingsVariablesField[0] = p;
        Form1->ReloadSettings();
        Form1->OKClick();
        boxes.calls.clear();
        return settingsVariablesField[0];
    }
    void addTag(const ModelCase& c)
    {
        const STRUCT_XML_FILE_VARIABLES& p = settingsVariablesField[0];
        auto s = c.spec(QString::fromLatin1(c.uid));
        s.gtin = p.editGTIN;
        s.fw = p.editFW;
        s.hw = p.editHW;
        world.addTag(reader, feiglib::SimWorld::makeTag(s));
    }
    bool program(const char* uid)
    {
        return runModal(
            FeigTagDisplay, [] { Form1->SendButtonClick(); },
            [uid] { return FeigTagDisplay->ft && FeigTagDisplay->ft->okList.contains(QString::fromLatin1(uid)); });
    }
    // Outside developer mode the read-out closes the window by itself after a valid tag.
    void readBack() { runModal(FeigTagDisplay, [] { Form1->ReadButtonClick(); }, [] { return false; }); }

    feiglib::SimWorld world;
    feiglib::SimWorld::Reader* reader = nullptr;
    RecordingMessageBoxes boxes;
};

TEST_P(FeigReadBack, ReadOutIsTakenAsItStands)
{
    const ModelCase c = GetParam();
    showAndSave(c.model);
    ASSERT_TRUE(Form1->SendButton->isEnabled());
    addTag(c);
    ASSERT_TRUE(program(c.uid));
    ASSERT_TRUE(boxes.calls.isEmpty()) << boxTexts(boxes).join('|').toStdString();
    const QStringList programmed = memoLines(Form1->ProgrammedDataMemo);
    ASSERT_FALSE(programmed.isEmpty());

    readBack();
    // A register driver holds no lifetime, and says so.
    const STRUCT_XML_FILE_VARIABLES& back = settingsVariablesField[0];
    const QString copied = c.model == 2 ? tr2(valuesCopiedT) + QLatin1Char('\n') +
                                              tr2(zuvLifeTimeNotHeldT).arg(back.lifeTime.defaultValue, back.lifeTime.unit)
                                        : tr2(valuesCopiedT);
    ASSERT_EQ(boxTexts(boxes), QStringList({copied}));
    EXPECT_EQ(Form1->CompareInterfaceDataWithSettingsData(), 0)
        << Form1->mainPanel->differs(back) << Form1->cpLockPanel->differs(back) << Form1->daliPanel->differs(back) << Form1->midnightPanel->differs(back);
    const STRUCT_XML_FILE_VARIABLES read = settingsVariablesField[0];
    const QStringList readImage = memoLines(Form1->ProgrammedDataMemo);

    boxes.calls.clear();
    Form1->OKClick();
    EXPECT_EQ(boxTexts(boxes), QStringList({tr2(configurationsMadeT)}));
    EXPECT_TRUE(settingsVariablesField[0] == read) << testsupport::profileDiff(read, settingsVariablesField[0]).toStdString();
    EXPECT_TRUE(Form1->SendButton->isEnabled());
    Form1->GenerateProgrammingData();
    EXPECT_EQ(memoLines(Form1->ProgrammedDataMemo), readImage);

    // "send" is not refused: the same driver is programmed again, with nothing left to change.
    boxes.calls.clear();
    EXPECT_TRUE(program(c.uid));
    EXPECT_TRUE(boxes.calls.isEmpty()) << boxTexts(boxes).join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(SampleModels, FeigReadBack,
                         ::testing::Values(ModelCase{0, qdSpec, "E00208112233A101"},
                                           ModelCase{1, morvathelSpec, "E01D4455667702A2"},
                                           ModelCase{2, zuvSpec, "E00401AABBCC0303"}),
                         [](const auto& info) { return "Model" + std::to_string(info.param.model); });

// The serial number and DALI address that the programming counted up are handed back when the
// window closes after programming, never after a read-out.
TEST_F(FeigReadBack, CountUpIsHandedBackOnlyAfterProgramming)
{
    const ModelCase c{1, morvathelSpec, "E01D4455667702A2"};
    STRUCT_XML_FILE_VARIABLES& p = showAndSave(c.model);
    ASSERT_EQ(p.daliEnable, 1);
    ASSERT_EQ(p.dali25xEnable, 1);
    p.daliAdrCount = 1;
    p.dali251SNcount = 1;
    p.daAdress.defaultValue = QStringLiteral("5");
    p.sub251LumSN.defaultValue = QStringLiteral("77");
    Form1->ReloadSettings();
    Form1->daliPanel->cbxLumID->click();  // the serial is written
    addTag(c);
    ASSERT_TRUE(program(c.uid));
    EXPECT_EQ(p.daAdress.defaultValue, QStringLiteral("6"));
    EXPECT_EQ(p.sub251LumSN.defaultValue, QStringLiteral("78"));

    readBack();
    ASSERT_EQ(boxTexts(boxes).value(0), tr2(valuesCopiedT));
    // What the tag holds, not the next values of the count-up.
    EXPECT_EQ(p.daAdress.defaultValue, QStringLiteral("5"));
    EXPECT_EQ(p.sub251LumSN.defaultValue, QStringLiteral("77"));
}

}  // namespace
