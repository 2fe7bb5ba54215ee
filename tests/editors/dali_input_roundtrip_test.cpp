// What a DALI configuration editor accepts, the driver can hold: every entry is either refused at the
// edit with the range the tag can program, or saved, programmed, saved to a file, loaded after a fresh
// start and programmed the same again.
#include "app/constants.h"
#include "app/gui/TForm1.h"
#include "app/gui/startup.h"
#include "app/profile.h"
#include "app/workingstate.h"
#include "editors/gui/DaliEditorPanel.h"
#include "platform/messagebox.h"
#include "settingsfile/gui/settingsfiledialogs.h"
#include "tests/support/programstate.h"
#include "tests/testsupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Puts each table entry into one edit of the DALI panel and follows it as far as it gets. A
// refused entry must raise one message and leave the profile without it; a taken one goes on into
// the profile, the tag image lines and a settings file, and is then loaded into newly created
// windows and turned into lines again. The fixture holds the windows, the recorded message boxes
// and the scripted file dialogs, which hand out queued names so that no dialog waits for a user.
// start() must run before Form1 or its panel is used.
class ScriptedDialogs : public SettingsFileDialogs {
public:
    QStringList openAnswers, saveAnswers;
    QString openSettingsFile(QWidget*, const QString&) override { return take(openAnswers); }
    QString saveSettingsFile(QWidget*, const QString&) override { return take(saveAnswers); }
    void showFeigReaderDialog() override {}

private:
    // An empty queue gives a null string, which is also what Qt's file dialogs return on cancel.
    static QString take(QStringList& l) { return l.isEmpty() ? QString() : l.takeFirst(); }
};

// member() uses the position of an enumerator as an index into its name list, so a new one needs
// its name at the same place there.
enum class Edit { Scene7, Address, Groups, MaxLevel, PowerOn, FadeRate };

struct Entry {
    Edit edit;
    const char* text;
    // An empty string is a third case: the entry is refused as no number and no limits are shown.
    const char* refusedRange;  // the range box's limits, or nullptr: taken
    const char* stored;        // the value the profile keeps when taken
    // The last two hex digits are the byte written: address 63 ends in 3F. Levels follow the DALI
    // dimming curve, so 50 percent gives E5 (229) and 100 gives FE (254). Groups take two bytes,
    // the low one at 010E and the high one at 010F, so 32773 (8005 hex) shows its 80 in the
    // second.
    const char* line;          // the tag image line it programs when taken
};

// The QD sample model: scenes and the power-on level allow 0..255, the address 0..63, the fade rate 1..15.
const Entry kEntries[] = {
    {Edit::Scene7, "50", nullptr, "50", "00FCE5"},
    {Edit::Scene7, "0", nullptr, "0", "00FC00"},
    {Edit::Scene7, "100", nullptr, "100", "00FCFE"},
    {Edit::Scene7, "255", nullptr, "255", "00FCFF"},
    {Edit::Scene7, "+50", nullptr, "50", "00FCE5"},
    {Edit::Scene7, " 50", nullptr, "50", "00FCE5"},
    {Edit::Scene7, "101", "0 - 100 or 255", nullptr, nullptr},
    {Edit::Scene7, "180", "0 - 100 or 255", nullptr, nullptr},
    {Edit::Scene7, "254", "0 - 100 or 255", nullptr, nullptr},
    {Edit::Scene7, "256", "0 - 100 or 255", nullptr, nullptr},
    {Edit::Scene7, "-1", "0 - 100 or 255", nullptr, nullptr},
    {Edit::Scene7, "$32", "", nullptr, nullptr},   // no number: "Wrong number format"
    {Edit::Scene7, "0x32", "", nullptr, nullptr},
    {Edit::Scene7, "50.5", "", nullptr, nullptr},
    {Edit::Scene7, "5,0", "", nullptr, nullptr},
    {Edit::Address, "5", nullptr, "5", "00F405"},
    {Edit::Address, "63", nullptr, "63", "00F43F"},
    {Edit::Address, "255", nullptr, "255", "00F4FF"},
    {Edit::Address, "64", "0 - 63", nullptr, nullptr},
    {Edit::Address, "-5", "0 - 63", nullptr, nullptr},
    {Edit::Groups, "32773", nullptr, "32773", "010F80"},
    {Edit::Groups, "+7", nullptr, "7", "010E07"},
    {Edit::Groups, "65536", "0 - 65535", nullptr, nullptr},
    {Edit::MaxLevel, "90", nullptr, "90", "0105FA"},
    {Edit::MaxLevel, "101", "0 - 100", nullptr, nullptr},
    {Edit::PowerOn, "80", nullptr, "80", "0107F6"},
    {Edit::PowerOn, "255", nullptr, "255", "0107FF"},
    {Edit::PowerOn, "101", "0 - 100 or 255", nullptr, nullptr},
    {Edit::FadeRate, "9", nullptr, "9", "010A09"},
    {Edit::FadeRate, "16", "1 - 15", nullptr, nullptr},
    {Edit::FadeRate, "0", "1 - 15", nullptr, nullptr},
};

class DaliInputRoundTrip : public ::testing::TestWithParam<Entry> {
protected:
    void TearDown() override { stop(); }
    // Called a second time within a test, it stands for a program restart: windows, program state
    // and dialog queues are new, while dir and the recorded boxes stay. Pointers got from Form1
    // before it must not be used afterwards.
    void start()
    {
        stop();
        testsupport::prepareMainWindow();
        testsupport::programState().setChoices(ProgrammingChoices{});
        createApplicationWindows(testsupport::programState());
        started = true;
        Form1->initSettingsFile();
        Form1->ms().driverBrand = QStringLiteral("QD");
        dialogs = std::make_shared<ScriptedDialogs>();
        Form1->settingsFileDialogs = dialogs;
    }
    void stop()
    {
        // start() calls this before any windows exist, so they are destroyed only after a start;
        // the state is reset either way.
        if (started)
            destroyApplicationWindows();
        started = false;
        testsupport::resetProgramState();
    }
    QLineEdit* edit(Edit e) const
    {
        DaliEditorPanel* d = Form1->daliPanel;
        switch (e) {
        case Edit::Scene7: return d->txtDaScene[7];
        case Edit::Address: return d->txtDaAddress;
        case Edit::Groups: return d->txtDaGroups;
        case Edit::MaxLevel: return d->txtDaMaxLightLvl;
        case Edit::PowerOn: return d->txtDaPowOnLvl;
        case Edit::FadeRate: return d->txtDaFadeRate;
        }
        return nullptr;
    }
    const char* member(Edit e) const
    {
        const char* names[] = {"daScene7", "daAdress", "daGroups", "daMaxLevel", "daPowerOnLevel", "daFadeRate"};
        return names[int(e)];
    }
    QStringList imageLines()
    {
        boxes.calls.clear();
        EXPECT_TRUE(Form1->GenerateProgrammingData()) << testsupport::boxTexts(boxes).join('|').toStdString();
        return testsupport::programState().tagImageLines();
    }

    bool started = false;
    std::shared_ptr<ScriptedDialogs> dialogs;
    QTemporaryDir dir;
    RecordingMessageBoxes boxes;
};

TEST_P(DaliInputRoundTrip, RefusedWithItsRangeOrProgrammedAndLoadedAgain)
{
    const Entry e = GetParam();
    const QString text = QLatin1String(e.text);
    start();
    STRUCT_XML_FILE_VARIABLES p = testsupport::sampleModel(0);
    testsupport::chooseOfferedGroups(p);
    p.pwLockAdjustEnable = 0;
    settingsVariablesField[0] = p;
    Form1->ReloadSettings();
    Form1->OKClick();
    // A reference into the live profile, so the checks below see what Save wrote; before is a copy
    // taken after a first Save, which keeps anything that Save itself changes out of the
    // comparison.
    const STRUCT_XML_VARIABLES_STRUCTURE& block = settingsVariablesField[0].param(parameterPosition(QLatin1String(member(e.edit))));
    const QString before = block.defaultValue;

    QLineEdit* ed = edit(e.edit);
    ed->setText(text);  // pasted: the scene edits take only digits from the keyboard
    boxes.calls.clear();
    // false checks the edit as when the focus leaves it; true would stand for Enter.
    Form1->daliPanel->daliConfigEditCheck(ed, false);
    if (e.refusedRange) {
        const QString want = e.refusedRange[0] ? tr2(invalidValueT) + QLatin1String(e.refusedRange) : tr2(wrongNumberFormatT);
        EXPECT_EQ(testsupport::boxTexts(boxes), QStringList{want}) << e.text;
        EXPECT_NE(ed->text(), text) << e.text;
        // Nothing of the entry reaches the profile (a refused address empties its edit, which is the
        // address reset).
        boxes.calls.clear();
        Form1->OKClick();
        EXPECT_EQ(block.defaultValue, e.edit == Edit::Address ? QStringLiteral("255") : before) << e.text;
        return;
    }
    EXPECT_TRUE(boxes.calls.isEmpty()) << e.text << " " << testsupport::boxTexts(boxes).join('|').toStdString();
    boxes.calls.clear();
    Form1->OKClick();
    ASSERT_EQ(testsupport::boxTexts(boxes), QStringList{tr2(configurationsMadeT)}) << e.text;
    // "+50" and " 50" both have to arrive as 50: the number is stored, not the typed text.
    EXPECT_EQ(block.defaultValue, QLatin1String(e.stored)) << e.text;
    const QStringList lines = imageLines();
    EXPECT_TRUE(lines.contains(QLatin1String(e.line))) << e.text << " " << lines.join(' ').toStdString();

    const QString file = dir.filePath(QStringLiteral("entry.set"));
    dialogs->saveAnswers << file;
    boxes.calls.clear();
    Form1->SaveAsToolButtonClick();
    ASSERT_TRUE(boxes.calls.isEmpty()) << e.text << " " << testsupport::boxTexts(boxes).join('|').toStdString();

    start();
    dialogs->openAnswers << file;
    Form1->LoadFileToolButtonClick();
    ASSERT_TRUE(boxes.calls.isEmpty()) << e.text << " " << testsupport::boxTexts(boxes).join('|').toStdString();
    EXPECT_EQ(settingsVariablesField[0].param(parameterPosition(QLatin1String(member(e.edit)))).defaultValue,
              QLatin1String(e.stored))
        << e.text;
    // The whole image is compared, not just the entry's line, so another setting lost in the file
    // would show too.
    EXPECT_EQ(imageLines(), lines) << e.text;
}

// Google Test names cannot hold signs or spaces, so the index names the case and not the text:
// "50" is E0 and "+50" is E4.
INSTANTIATE_TEST_SUITE_P(Entries, DaliInputRoundTrip, ::testing::ValuesIn(kEntries), [](const auto& info) {
    std::string n = "E" + std::to_string(info.index);
    return n;
});

}  // namespace
