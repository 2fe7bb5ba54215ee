// Every file the program saves loads again after a fresh start and saves the same bytes: sample
// models with their groups chosen, the same drivers read back from a tag, values in the forms the
// editors accept and a model's fractional description values.
#include "app/profile.h"
#include "app/gui/TForm1.h"

#include "app/constants.h"
#include "app/defaults.h"
#include "app/workingstate.h"
#include "driverselect/modelloader.h"
#include "modelfile/modelfile.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "settingswindow_testutil.h"
#include "settingsfile/gui/settingsfiledialogs.h"
#include "settingsfile/settingsio.h"
#include "settingsfile_testutil.h"
#include "tests/tagimage/roundtripsupport.h"
#include "tests/testsupport.h"

#include <QTemporaryDir>
#include <functional>
#include <typeinfo>
#include <gtest/gtest.h>

namespace {
QString brandOf(const QString& family)
{
    return family.startsWith(QLatin1String("ZUV"))         ? QStringLiteral("ZUV")
           : family.startsWith(QLatin1String("Morvathel")) ? QStringLiteral("Morvathel")
                                                           : QStringLiteral("QD");
}

// The brand the program gives the sample model `model`.
QString sampleBrand(int model)
{
    const auto doc = ModelFileDocument::loadFile(sourceDir() + QStringLiteral("/driverselect/nfc_model.xml"));
    return brandOf(TXMLModelSelectionType(doc->root()).Get_Model(model).Get_familyname());
}

ProgrammingChoices allTicked()
{
    ProgrammingChoices c;
    auto& x = c.dali251;
    x.contFmtID = x.cfidStd = x.gtin = x.lumID = x.mfgYear = x.mfgWeek = x.lumNomPow = x.lumMinPow = true;
    x.lumMinVolt = x.lumMaxVolt = x.lumLightOut = x.cri = x.cct = x.ldt = x.lumColor = x.lumIdent = true;
    c.dali253 = {true, true, true, true, true};
    return c;
}

struct Saved {
    std::string name;
    STRUCT_XML_FILE_VARIABLES profile;
    QString brand;
    ProgrammingChoices choices;  // as the window holds them when the file is saved
    int midnightScheduleCase = 0;
};

std::vector<Saved> filesTheProgramSaves()
{
    std::vector<Saved> out;
    for (int m = 0; m < 3; ++m) {
        Saved s;
        s.brand = sampleBrand(m);
        s.profile = sampleModelProfile(m, s.brand);
        s.name = s.brand.toStdString() + " sample, every group";
        s.choices = allTicked();
        s.midnightScheduleCase = s.profile.midnightAdjustEnableGlobal == 1 ? 3 : 0;
        out.push_back(s);

        // The same driver programmed and read back: fields the tag does not hold read "N/A", the
        // counters and energies as the decoder writes them, and the luminaire boxes as the read-out
        // leaves them (none ticked).
        TagImageSnapshot snap;
        snap.profile = s.profile;
        snap.driverBrand = s.brand;
        snap.midnightScheduleCase = s.midnightScheduleCase;
        // Programmed without luminaire data: the fields read back "N/A".
        static_cast<ProgrammingChoices&>(snap) = ProgrammingChoices{};
        snap.dcLevelActive = s.profile.dcLevel.defaultValue != QLatin1String("255");
        RecordingMessageBoxes quiet;
        const tagimage::GenerationResult image = tagimage::generate(snap);
        EXPECT_TRUE(image.ok()) << s.name;
        Saved r = s;
        r.name = s.brand.toStdString() + " read back";
        r.profile = roundtrip::readBack(snap, roundtrip::program(image.lines));
        // The read-out decodes into the profile: what the tag does not hold keeps the profile's value.
        for (int pos = 0; pos < kParameterCount; ++pos)
            if (r.profile.param(pos).defaultValue == QLatin1String("?"))
                r.profile.param(pos).defaultValue = s.profile.param(pos).defaultValue;
        if (s.brand == QLatin1String("Morvathel"))
            EXPECT_EQ(r.profile.sub251Format.defaultValue, "N/A") << "the case of a driver without luminaire data";
        r.choices = ProgrammingChoices{};
        out.push_back(r);
    }
    // Values as the editors accept them and the energy counters as the read-out writes them.
    Saved forms = out[0];
    forms.name = "editor forms";
    forms.profile.current.defaultValue = QStringLiteral("+600");
    forms.profile.lifeTime.defaultValue = QStringLiteral("$9C40");
    forms.profile.LstLevel.defaultValue = QStringLiteral(" 50");
    forms.profile.Level2.defaultValue = QStringLiteral("87.5");
    forms.profile.sub252activIn.defaultValue = QStringLiteral("12.5");
    forms.profile.sub252apparentIn.defaultValue = QStringLiteral("0.0");
    out.push_back(forms);
    // A model's description values with fractions.
    Saved model = out[2];
    model.name = "fractional step and offset";
    model.profile.Temp1.step = QStringLiteral("0.5");
    model.profile.sub252activIn.step = QStringLiteral("0.1");
    model.profile.sub253RefTemp.offset = QStringLiteral("-40.5");
    out.push_back(model);
    return out;
}

class SavedFilesRoundTrip : public SettingsWindowFixture {
protected:
    // A fresh start: a new main window over default profiles and default choices.
    void start()
    {
        window.reset();
        for (auto& p : settingsVariablesField)
            fillDefaultProfile(p);
        testsupport::programState().setChoices(ProgrammingChoices{});
        makeWindow();
        window->Setting1ToolButtonClick();
    }
};

TEST_F(SavedFilesRoundTrip, EverySavedFileLoadsAfterAFreshStartAndSavesTheSameBytes)
{
    int n = 0;
    for (const Saved& s : filesTheProgramSaves()) {
        SCOPED_TRACE(s.name);
        const QString first = dir.filePath(QStringLiteral("first%1.set").arg(n));
        const QString second = dir.filePath(QStringLiteral("second%1.set").arg(n));
        const QString third = dir.filePath(QStringLiteral("third%1.set").arg(n));
        ++n;

        start();
        window->ms().driverBrand = s.brand;
        settingsVariablesField[0] = s.profile;
        window->ms().midnightScheduleCase = s.midnightScheduleCase;
        testsupport::programState().setChoices(s.choices);
        window->Setting1ToolButtonClick();
        RecordingMessageBoxes boxes;
        dialogs->saveAnswers << first;
        window->SaveAsToolButton->click();
        ASSERT_TRUE(boxes.calls.isEmpty()) << boxes.calls.value(0).text.toStdString();
        const QByteArray bytes = fileBytes(first);
        ASSERT_GT(bytes.size(), 10000);

        // After a fresh start, the file loads without a word and every member comes back.
        start();
        window->ms().driverBrand = s.brand;
        dialogs->openAnswers << first;
        window->LoadFileToolButton->click();
        ASSERT_TRUE(boxes.calls.isEmpty()) << boxes.calls.value(0).text.toStdString();
        for (const SettingsKey& k : settingsFileKeys())
            if (k.kind == SettingsKeyKind::Parameter)
                EXPECT_EQ(paramField(settingsVariablesField[0].*(k.param), k.field),
                          paramField(s.profile.*(k.param), k.field))
                    << k.name.toStdString();
        EXPECT_EQ(window->ms().midnightScheduleCase, s.midnightScheduleCase);
        for (const auto& panel : window->profilePanels)
            EXPECT_FALSE(panel->differs(settingsVariablesField[0])) << "pending after the load: " << typeid(*panel).name();
        ASSERT_EQ(window->CompareInterfaceDataWithSettingsData(), 0) << "nothing pending after the load";

        // Save As and Save write the same bytes again.
        dialogs->saveAnswers << second;
        window->SaveAsToolButton->click();
        EXPECT_TRUE(boxes.calls.isEmpty()) << boxes.calls.value(0).text.toStdString();
        EXPECT_EQ(fileBytes(second), bytes);
        QFile::copy(second, third);
        dialogs->openAnswers << third;
        window->LoadFileToolButton->click();
        window->SaveToolButton->click();
        ASSERT_EQ(boxes.calls.size(), 1);
        EXPECT_EQ(boxes.calls[0].text, savedRecentT[0]);
        EXPECT_EQ(fileBytes(third), bytes);
    }
}
}  // namespace
