// Profiles shown one after another in one main window: whatever was shown before, a profile shown
// and saved without an edit stays exactly as it was, nothing is pending after the show, and the
// tag image does not depend on what was shown before.
#include "app/gui/TForm1.h"

#include "app/constants.h"
#include "app/defaults.h"
#include "app/profile.h"
#include "editors/gui/MidnightEditorPanel.h"
#include "platform/messagebox.h"
#include "tagimage/tagimage.h"
#include "tests/support/modalrun.h"
#include "tests/support/programstate.h"

#include <gtest/gtest.h>

namespace {

using Profile = STRUCT_XML_FILE_VARIABLES;

using testsupport::sampleModel;

void chooseNothing(Profile& p)
{
    for (int32_t Profile::*f : {&Profile::currentAdjustEnable, &Profile::cloAdjustEnable, &Profile::dclevelAdjustEnable,
                                &Profile::ExtNTCAdjustEnable, &Profile::phaseControlEnable, &Profile::daliSwitchEnable,
                                &Profile::dali25xEnable, &Profile::daliEnable, &Profile::midnightAdjustEnable,
                                &Profile::pwLockAdjustEnable})
        p.*f = 0;
}

Profile alone(int model, int32_t Profile::*group)
{
    Profile p = sampleModel(model);
    chooseNothing(p);
    p.*group = 1;
    return p;
}

struct NamedProfile {
    const char* name;
    Profile profile;
};

// Models of the sample file (0: Midnight, Control Phase, DALI and lock; 1: NTC and the memory
// banks; 2: current, CLO and DC level only) and variants a user meets.
std::vector<NamedProfile> profiles()
{
    std::vector<NamedProfile> v;
    Profile defaults;
    fillDefaultProfile(defaults);
    v.push_back({"defaults", defaults});
    v.push_back({"model 0", sampleModel(0)});
    v.push_back({"model 1", sampleModel(1)});
    v.push_back({"model 2", sampleModel(2)});
    v.push_back({"current alone", alone(0, &Profile::currentAdjustEnable)});
    v.push_back({"CLO alone", alone(1, &Profile::cloAdjustEnable)});
    v.push_back({"DC level alone", alone(0, &Profile::dclevelAdjustEnable)});
    v.push_back({"NTC alone", alone(1, &Profile::ExtNTCAdjustEnable)});
    v.push_back({"Control Phase alone", alone(0, &Profile::phaseControlEnable)});
    v.push_back({"DALI switch alone", alone(0, &Profile::daliSwitchEnable)});
    v.push_back({"memory banks alone", alone(1, &Profile::dali25xEnable)});
    v.push_back({"DALI configuration alone", alone(1, &Profile::daliEnable)});
    v.push_back({"Midnight alone", alone(0, &Profile::midnightAdjustEnable)});
    {
        Profile p = sampleModel(1);
        p.daAdress.defaultValue = QStringLiteral("255");
        p.daScene3.defaultValue = QStringLiteral("255");
        p.daScene4.defaultValue = QStringLiteral("40");
        p.daPowerOnLevel.defaultValue = QStringLiteral("255");
        p.daSysFailLevel.defaultValue = QString();
        v.push_back({"DALI 255 and empty", p});
    }
    {
        Profile p = sampleModel(1);
        p.daFadeTime.defaultValue = QStringLiteral("7");
        p.daFastFadeTime.defaultValue = QStringLiteral("0");
        p.daExtendedFadeTimeBase.defaultValue = QStringLiteral("3");
        p.daExtendedFadeTimeMult.defaultValue = QStringLiteral("2");
        v.push_back({"fade codes set", p});
    }
    {
        Profile p = sampleModel(1);
        for (auto* b : {&p.daFadeTime, &p.daFastFadeTime, &p.daExtendedFadeTimeBase, &p.daExtendedFadeTimeMult,
                        &p.daGroups})
            b->defaultValue.clear();
        v.push_back({"fade codes and groups empty", p});
    }
    {
        Profile p = sampleModel(1);
        p.daGroups.defaultValue = QStringLiteral("4097");
        v.push_back({"group mask", p});
    }
    {
        Profile p = alone(0, &Profile::midnightAdjustEnable);
        p.MidnightTime1.defaultValue = QStringLiteral("-240");
        p.MidnightTime2.defaultValue = QStringLiteral("-90");
        p.MidnightLevel1.defaultValue = QStringLiteral("70");
        p.MidnightLevel2.defaultValue = QStringLiteral("40");
        v.push_back({"Midnight evening times", p});
    }
    {
        // As a read-out leaves the points a tag does not use.
        Profile p = alone(0, &Profile::midnightAdjustEnable);
        for (int k = 3; k <= 6; ++k) {
            p.param(k).defaultValue = QStringLiteral("255");
            p.param(6 + k).defaultValue = notSet;
            p.param(12 + k).defaultValue = QStringLiteral("0");
        }
        v.push_back({"Midnight unset points", p});
    }
    {
        Profile p = sampleModel(1);
        p.sub251Format.defaultValue = QStringLiteral("1");
        p.sub251CRI.defaultValue = QStringLiteral("80");
        p.sub251CCT.defaultValue = QStringLiteral("4000");
        v.push_back({"luminaire format 1", p});
    }
    {
        Profile p = sampleModel(0);
        p.pwLockAdjustEnable = 1;
        p.pwLock.defaultValue = QStringLiteral("12345");
        p.pwLockSet.defaultValue = QStringLiteral("0");
        v.push_back({"lock chosen", p});
    }
    {
        Profile p = sampleModel(1);
        p.dali251SNcount = 1;
        p.sub251LumSN.defaultValue = QStringLiteral("000000000042");
        v.push_back({"S/N + 1", p});
    }
    return v;
}

QStringList imageLines(const TForm1& w) { return testsupport::memoLines(w.ProgrammedDataMemo); }

class ProfileSequenceTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::prepareMainWindow(); }
    void TearDown() override { testsupport::resetProgramState(); }
    static std::unique_ptr<TForm1> newWindow()
    {
        auto w = std::make_unique<TForm1>();
        w->programmingDeviceKind = 1;
        return w;
    }
    static void show(TForm1& w, const Profile& p)
    {
        settingsVariablesField[0] = p;
        w.Setting1ToolButtonClick();
    }
    RecordingMessageBoxes boxes;
};

TEST_F(ProfileSequenceTest, EveryOrderedPairShowsAndSavesUnchanged)
{
    const auto table = profiles();
    ASSERT_GE(table.size(), 18u);

    // The image of each profile as a fresh window makes it.
    std::vector<QStringList> reference;
    for (const auto& n : table) {
        auto w = newWindow();
        show(*w, n.profile);
        reference.push_back(imageLines(*w));
    }

    auto w = newWindow();
    QStringList faults;
    for (size_t a = 0; a < table.size(); ++a) {
        for (size_t b = 0; b < table.size(); ++b) {
            const QString pair = QStringLiteral("%1 -> %2: ").arg(QLatin1String(table[a].name), QLatin1String(table[b].name));
            show(*w, table[a].profile);
            boxes.calls.clear();
            show(*w, table[b].profile);
            if (!boxes.calls.isEmpty())
                faults << pair + QStringLiteral("box on show: ") + boxes.calls[0].text;
            if (!(settingsVariablesField[0] == table[b].profile))
                faults << pair + QStringLiteral("show changed ") + testsupport::profileDiff(table[b].profile, settingsVariablesField[0]);
            if (w->CompareInterfaceDataWithSettingsData() != 0)
                faults << pair + QStringLiteral("pending after show");
            if (imageLines(*w) != reference[b])
                faults << pair + QStringLiteral("image differs after show");
            boxes.calls.clear();
            w->OKClick();
            if (boxes.calls.size() != 1 || boxes.calls[0].text != tr2(configurationsMadeT))
                faults << pair + QStringLiteral("save ended with ") +
                              (boxes.calls.isEmpty() ? QStringLiteral("no box") : boxes.calls[0].text);
            // Save with the FEIG reader in use records that device in the profile; nothing else changes.
            Profile saved = table[b].profile;
            saved.programmer_Nfc_FW = QStringLiteral("0.0");
            saved.enOceanHandHeldID = QStringLiteral("0x0");
            if (!(settingsVariablesField[0] == saved))
                faults << pair + QStringLiteral("save changed ") + testsupport::profileDiff(saved, settingsVariablesField[0]);
            if (!w->SendButton->isEnabled())
                faults << pair + QStringLiteral("send refused");
            w->GenerateProgrammingData();
            if (imageLines(*w) != reference[b])
                faults << pair + QStringLiteral("image differs after save");
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, first ones:\n"
                                  << faults.mid(0, 400).join(QLatin1Char('\n')).toStdString();
}

}  // namespace

namespace {

Profile profileNamed(const char* name)
{
    for (auto& n : profiles())
        if (QLatin1String(n.name) == QLatin1String(name))
            return n.profile;
    ADD_FAILURE() << name;
    return Profile{};
}

TEST_F(ProfileSequenceTest, SerialCountUpSurvivesSaveWithAnyDevice)
{
    for (int device : {-1, 0, 1}) {
        auto w = newWindow();
        w->programmingDeviceKind = device;
        show(*w, profileNamed("S/N + 1"));
        EXPECT_EQ(w->CompareInterfaceDataWithSettingsData(), 0) << device;
        w->OKClick();
        EXPECT_EQ(settingsVariablesField[0].dali251SNcount, 1) << device;
    }
}

TEST_F(ProfileSequenceTest, UntickingAstroBasedIsStored)
{
    auto w = newWindow();
    w->midnightAstro = QStringLiteral("1");
    show(*w, profileNamed("Midnight evening times"));
    ASSERT_TRUE(w->midnightPanel->DSTCheckBox->isChecked());
    w->midnightPanel->DSTCheckBox->setChecked(false);
    boxes.calls.clear();
    w->OKClick();
    EXPECT_EQ(w->midnightAstro, QStringLiteral("0"));
    show(*w, settingsVariablesField[0]);
    EXPECT_FALSE(w->midnightPanel->DSTCheckBox->isChecked());
}

// Save of a profile with the lock chosen, by what pwEdit holds and the code the profile holds: a
// valid PIN becomes the code of a driver without a lock; a code already held is what the drivers
// hold, so the PIN typed then (the current one) leaves it as it is.
TEST_F(ProfileSequenceTest, LockCodeComesOnlyFromAValidPin)
{
    struct Case {
        const char* stored;
        const char* pin;
        int restricted;
        const QString* box;  // first box of the Save
        bool newCode;        // the stored code becomes the PIN's
    } cases[] = {
        {"12345", "", 0, &configurationsMadeT[0], false},
        {"12345", "654321", 0, &configurationsMadeT[0], false},
        {"12345", "12a", 0, &wrongNumberFormatT[0], false},
        {"12345", "1000000", 0, &outOfRangeT[0], false},
        {"0", "", 0, &configurationsMadeT[0], false},
        {"0", "654321", 0, &configurationsMadeT[0], true},
        {"65535", "654321", 0, &configurationsMadeT[0], true},
        {"0", "12a", 0, &wrongNumberFormatT[0], false},
    };
    for (const Case& c : cases) {
        Profile locked = profileNamed("lock chosen");
        locked.pwLock.defaultValue = QLatin1String(c.stored);
        auto w = newWindow();
        show(*w, locked);
        w->restrictedFunctionMask = c.restricted;
        w->pwEdit->setText(QString::fromLatin1(c.pin));
        boxes.calls.clear();
        w->OKClick();
        ASSERT_FALSE(boxes.calls.isEmpty()) << c.stored << " " << c.pin;
        // A refusal names the PIN and its range after the pair's text.
        EXPECT_TRUE(boxes.calls[0].text.startsWith(*c.box))
            << c.stored << " " << c.pin << ": " << boxes.calls[0].text.toStdString();
        const Profile& p = settingsVariablesField[0];
        if (c.newCode) {
            w->DeriveLockCode();
            EXPECT_EQ(p.pwLock.defaultValue, w->lockCode) << c.stored << " " << c.pin;
            EXPECT_NE(p.pwLock.defaultValue, locked.pwLock.defaultValue);
        } else {
            EXPECT_EQ(p.pwLock.defaultValue, locked.pwLock.defaultValue) << c.stored << " " << c.pin;
        }
    }
}

TEST_F(ProfileSequenceTest, ShowingAProfileResetsTheLockOfTheOneBefore)
{
    auto w = newWindow();
    show(*w, profileNamed("lock chosen"));
    w->restrictedFunctionCount = 10;
    w->restrictedFunctionMask = 10;
    w->pwEdit->setText(QStringLiteral("123456"));
    w->lockPasswordText = QStringLiteral("123456");
    Profile next = profileNamed("lock chosen");
    next.pwLockSet.defaultValue = QStringLiteral("0");
    show(*w, next);
    EXPECT_EQ(w->restrictedFunctionCount, 0);
    EXPECT_EQ(w->restrictedFunctionMask, 0);
    EXPECT_TRUE(w->pwEdit->text().isEmpty());
    EXPECT_TRUE(w->lockPasswordText.isEmpty());
    // Nothing restricted and no PIN: Save passes and keeps the stored code.
    boxes.calls.clear();
    w->OKClick();
    EXPECT_EQ(settingsVariablesField[0], [&] {
        Profile p = next;
        p.programmer_Nfc_FW = QStringLiteral("0.0");
        p.enOceanHandHeldID = QStringLiteral("0x0");
        return p;
    }());
    EXPECT_TRUE(w->SendButton->isEnabled());
}

TEST_F(ProfileSequenceTest, ShowingTheWindowAgainKeepsTheWorkArea)
{
    auto w = newWindow();
    w->show();
    ASSERT_TRUE(w->Panel5->isVisible());
    show(*w, profileNamed("model 0"));
    w->OKClick();
    ASSERT_TRUE(w->SendButton->isEnabled());
    ASSERT_FALSE(w->Panel5->isVisible());
    // What restoring the minimised window sends: it is shown again.
    w->hide();
    w->show();
    EXPECT_FALSE(w->Panel5->isVisible());
    EXPECT_TRUE(w->Panel9->isVisible());
    EXPECT_TRUE(w->SendButton->isEnabled());
}

}  // namespace

namespace {

// A read-out in another window changes the choices in the working state: the boxes follow, and
// the image is made from the state, not from what a box happens to show.
TEST_F(ProfileSequenceTest, ChoicesOfAnotherWindowReachTheBoxesAndTheImage)
{
    auto w = newWindow();
    show(*w, profileNamed("model 1"));
    w->cbxCRI->setChecked(true);
    EXPECT_TRUE(WorkingState::instance().choices().dali251.cri);
    ProgrammingChoices c = WorkingState::instance().choices();
    c.dali251.cri = false;
    c.dali251.lumID = true;
    WorkingState::instance().setChoices(c);
    EXPECT_FALSE(w->cbxCRI->isChecked());
    EXPECT_TRUE(w->cbxLumID->isChecked());
    const TagImageSnapshot s = w->tagImageSnapshot(0);
    EXPECT_FALSE(s.dali251.cri);
    EXPECT_TRUE(s.dali251.lumID);
    w->GenerateProgrammingData();
    EXPECT_EQ(WorkingState::instance().tagImageLines(), imageLines(*w));
}

}  // namespace
