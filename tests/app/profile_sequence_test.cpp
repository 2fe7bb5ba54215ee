// Profiles shown one after another in one main window: whatever was shown before, a profile shown
// and saved without an edit stays exactly as it was, nothing is pending after the show, and the
// tag image does not depend on what was shown before.
#include "app/gui/TForm1.h"

#include "app/constants.h"
#include "app/defaults.h"
#include "app/profile.h"
#include "editors/dstcalculator.h"
#include "editors/gui/ControlPhaseLockPanel.h"
#include "editors/gui/DaliEditorPanel.h"
#include "editors/gui/MainEditorsPanel.h"
#include "editors/gui/MidnightEditorPanel.h"
#include "platform/messagebox.h"
#include "settingsfile/gui/settingsfiledialogs.h"
#include "tagimage/tagimage.h"
#include "tests/support/modalrun.h"
#include "tests/support/programstate.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <QTest>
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

// What a settings file brings besides the profile: the astronomical place and the number of
// Midnight points in use. Without them a profile comes with the program's defaults.
struct MidnightPlace {
    const char* astro = "0";
    int zone = -1;
    const char* latitude = "";
    const char* longitude = "";
    int pointsInUse = 0;
};

// The profile with the given blocks' values.
Profile with(Profile p, std::initializer_list<std::pair<STRUCT_XML_VARIABLES_STRUCTURE Profile::*, const char*>> values)
{
    for (auto [block, value] : values)
        (p.*block).defaultValue = QString::fromLatin1(value);
    return p;
}

struct NamedProfile {
    const char* name;
    Profile profile;
    std::optional<MidnightPlace> place = std::nullopt;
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
    // Both of the same family: the choice of the one must not reach the other.
    v.push_back({"DC level off", with(alone(0, &Profile::dclevelAdjustEnable), {{&Profile::dcLevel, "255"}})});
    v.push_back({"DC level 50", with(alone(0, &Profile::dclevelAdjustEnable), {{&Profile::dcLevel, "50"}})});
    const Profile astro = with(alone(0, &Profile::midnightAdjustEnable), {{&Profile::MidnightDSTOn, "120"},
                                                                           {&Profile::MidnightDSTOFF, "180"},
                                                                           {&Profile::MidnightDSToffset, "60"}});
    v.push_back({"astro Berlin", astro, MidnightPlace{"1", 4, "52.52", "13.40", 3}});
    v.push_back({"astro Sydney", astro, MidnightPlace{"1", 55, "-33.87", "151.21", 6}});
    v.push_back({"astro Buenos Aires", astro, MidnightPlace{"1", 73, "-34.60", "-58.38", 2}});
    v.push_back({"astro off", astro, MidnightPlace{"0", -1, "", "", 3}});
    for (int n = 1; n <= 6; ++n) {
        static const char* const names[] = {"", "Midnight 1 point", "Midnight 2 points", "Midnight 3 points",
                                             "Midnight 4 points", "Midnight 5 points", "Midnight 6 points"};
        v.push_back({names[n], alone(0, &Profile::midnightAdjustEnable), MidnightPlace{"0", -1, "", "", n}});
    }
    {
        Profile p = with(sampleModel(0), {{&Profile::pwLock, ""}, {&Profile::pwLockSet, "0"}});
        p.pwLockAdjustEnable = 1;
        v.push_back({"lock without code", p});
    }
    v.push_back({"luminaire format 3", with(sampleModel(1), {{&Profile::sub251Format, "3"},
                                                             {&Profile::sub251CRI, "90"},
                                                             {&Profile::sub251year, "24"}})});
    return v;
}

// The reader in use: the FEIG reader, or none.
constexpr int kDevices[] = {1, -1};

// The state a settings file or the program's start leaves besides the profile.
void givePlace(TForm1& w, const NamedProfile& n)
{
    applyDefaultMidnightMembers(w.ms());
    w.ms().midnightScheduleCase = 0;
    if (!n.place)
        return;
    w.ms().midnightAstro = QString::fromLatin1(n.place->astro);
    w.ms().midnightTimeZone = QString::number(n.place->zone);
    w.ms().midnightLatitude = QString::fromLatin1(n.place->latitude);
    w.ms().midnightLongitude = QString::fromLatin1(n.place->longitude);
    w.ms().midnightScheduleCase = n.place->pointsInUse;
}

QStringList imageLines(const TForm1& w) { return testsupport::memoLines(w.ProgrammedDataMemo); }

class ProfileSequenceTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::prepareMainWindow(); }
    void TearDown() override { testsupport::resetProgramState(); }
    static std::unique_ptr<TForm1> newWindow(int device = 1)
    {
        auto w = std::make_unique<TForm1>(testsupport::programState());
        w->ms().programmingDeviceKind = device;
        return w;
    }
    static void show(TForm1& w, const Profile& p)
    {
        settingsVariablesField[0] = p;
        w.Setting1ToolButtonClick();
    }
    static void show(TForm1& w, const NamedProfile& n)
    {
        givePlace(w, n);
        show(w, n.profile);
    }
    RecordingMessageBoxes boxes;
};

// The image of one profile as a program started for it alone makes it: run in a process of its
// own by the pair test below, which names the profile and the reader.
TEST_F(ProfileSequenceTest, FreshProgramImage)
{
    const QByteArray which = qgetenv("NFC_FRESH_PROFILE");
    if (which.isEmpty())
        GTEST_SKIP() << "run by the pair test";
    const auto table = profiles();
    const int index = which.split(' ').value(0).toInt();
    const int device = which.split(' ').value(1).toInt();
    ASSERT_LT(size_t(index), table.size());
    auto w = newWindow(device);
    show(*w, table[size_t(index)]);
    std::printf("IMAGE %s\n", qPrintable(imageLines(*w).join(QLatin1Char(' '))));
}

// Each profile's image from a fresh process, per reader: [device][profile].
std::map<int, std::vector<std::optional<QStringList>>> freshImages(size_t count)
{
    std::map<int, std::vector<std::optional<QStringList>>> images;
    struct Job {
        int device;
        size_t profile;
        std::unique_ptr<QProcess> process;
    };
    std::vector<Job> jobs;
    for (int device : kDevices) {
        images[device].resize(count);
        for (size_t i = 0; i < count; ++i) {
            auto proc = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("NFC_FRESH_PROFILE"), QStringLiteral("%1 %2").arg(i).arg(device));
            proc->setProcessEnvironment(env);
            proc->setProgram(QCoreApplication::applicationFilePath());
            proc->setArguments({QStringLiteral("--gtest_filter=ProfileSequenceTest.FreshProgramImage")});
            jobs.push_back({device, i, std::move(proc)});
        }
    }
    // A few at a time: the machine is shared.
    constexpr size_t kParallel = 4;
    for (size_t start = 0; start < jobs.size(); start += kParallel) {
        const size_t end = std::min(jobs.size(), start + kParallel);
        for (size_t j = start; j < end; ++j)
            jobs[j].process->start();
        for (size_t j = start; j < end; ++j) {
            QProcess& p = *jobs[j].process;
            EXPECT_TRUE(p.waitForFinished(120000)) << jobs[j].profile;
            EXPECT_EQ(p.exitCode(), 0) << jobs[j].profile;
            for (const QString& line : QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char('\n')))
                if (line.startsWith(QLatin1String("IMAGE")))
                    images[jobs[j].device][jobs[j].profile] = line.mid(6).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        }
    }
    return images;
}

TEST_F(ProfileSequenceTest, EveryOrderedPairShowsAndSavesUnchanged)
{
    const auto table = profiles();
    ASSERT_GE(table.size(), 26u);
    const auto reference = freshImages(table.size());
    // The same schedule with "Astro Based" on programs its summer-time values, off it does not.
    const auto named = [&](const char* name) {
        return size_t(std::find_if(table.begin(), table.end(), [&](const NamedProfile& n) {
                          return QLatin1String(n.name) == QLatin1String(name);
                      }) - table.begin());
    };
    for (int device : kDevices)
        EXPECT_NE(reference.at(device)[named("astro Berlin")], reference.at(device)[named("astro off")]) << device;

    QStringList faults;
    for (int device : kDevices) {
        auto w = newWindow(device);
        for (size_t a = 0; a < table.size(); ++a) {
            for (size_t b = 0; b < table.size(); ++b) {
                const QString pair = QStringLiteral("reader %1, %2 -> %3: ")
                                         .arg(device)
                                         .arg(QLatin1String(table[a].name), QLatin1String(table[b].name));
                if (!reference.at(device)[b]) {
                    faults << pair + QStringLiteral("no fresh image");
                    continue;
                }
                const QStringList& fresh = *reference.at(device)[b];
                show(*w, table[a]);
                boxes.calls.clear();
                show(*w, table[b]);
                if (!boxes.calls.isEmpty())
                    faults << pair + QStringLiteral("box on show: ") + boxes.calls[0].text;
                if (!(settingsVariablesField[0] == table[b].profile))
                    faults << pair + QStringLiteral("show changed ") +
                                  testsupport::profileDiff(table[b].profile, settingsVariablesField[0]);
                if (w->CompareInterfaceDataWithSettingsData() != 0)
                    faults << pair + QStringLiteral("pending after show");
                if (imageLines(*w) != fresh)
                    faults << pair + QStringLiteral("image differs from a fresh program's");
                const QString astro = w->ms().midnightAstro;
                boxes.calls.clear();
                w->OKClick();
                if (boxes.calls.size() != 1 || boxes.calls[0].text != tr2(configurationsMadeT))
                    faults << pair + QStringLiteral("save ended with ") +
                                  (boxes.calls.isEmpty() ? QStringLiteral("no box") : boxes.calls[0].text);
                // Save with the FEIG reader in use records that device in the profile; nothing else changes.
                Profile saved = table[b].profile;
                if (device == 1) {
                    saved.programmer_Nfc_FW = QStringLiteral("0.0");
                    saved.enOceanHandHeldID = QStringLiteral("0x0");
                }
                if (!(settingsVariablesField[0] == saved))
                    faults << pair + QStringLiteral("save changed ") + testsupport::profileDiff(saved, settingsVariablesField[0]);
                if (w->ms().midnightAstro != astro)
                    faults << pair + QStringLiteral("save changed the astronomical choice");
                if (!w->SendButton->isEnabled())
                    faults << pair + QStringLiteral("send refused");
                w->GenerateProgrammingData();
                if (imageLines(*w) != fresh)
                    faults << pair + QStringLiteral("image differs after save");
            }
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, first ones:\n"
                                  << faults.mid(0, 60).join(QLatin1Char('\n')).toStdString();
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
        w->ms().programmingDeviceKind = device;
        show(*w, profileNamed("S/N + 1"));
        EXPECT_EQ(w->CompareInterfaceDataWithSettingsData(), 0) << device;
        w->OKClick();
        EXPECT_EQ(settingsVariablesField[0].dali251SNcount, 1) << device;
    }
}

TEST_F(ProfileSequenceTest, UntickingAstroBasedIsStored)
{
    auto w = newWindow();
    w->ms().midnightAstro = QStringLiteral("1");
    show(*w, profileNamed("Midnight evening times"));
    ASSERT_TRUE(w->midnightPanel->DSTCheckBox->isChecked());
    w->midnightPanel->DSTCheckBox->click();
    boxes.calls.clear();
    w->OKClick();
    EXPECT_EQ(w->ms().midnightAstro, QStringLiteral("0"));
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
        w->ms().restrictedFunctionMask = c.restricted;
        QTest::keyClicks(w->cpLockPanel->pwEdit, QString::fromLatin1(c.pin));
        boxes.calls.clear();
        w->OKClick();
        ASSERT_FALSE(boxes.calls.isEmpty()) << c.stored << " " << c.pin;
        // A refusal names the PIN and its range after the pair's text.
        EXPECT_TRUE(boxes.calls[0].text.startsWith(*c.box))
            << c.stored << " " << c.pin << ": " << boxes.calls[0].text.toStdString();
        const Profile& p = settingsVariablesField[0];
        if (c.newCode) {
            w->DeriveLockCode();
            EXPECT_EQ(p.pwLock.defaultValue, w->ms().lockCode) << c.stored << " " << c.pin;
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
    w->cpLockPanel->restrictedFunctionCount = 10;
    w->ms().restrictedFunctionMask = 10;
    QTest::keyClicks(w->cpLockPanel->pwEdit, QStringLiteral("123456"));
    w->cpLockPanel->lockPasswordText = QStringLiteral("123456");
    Profile next = profileNamed("lock chosen");
    next.pwLockSet.defaultValue = QStringLiteral("0");
    show(*w, next);
    EXPECT_EQ(w->cpLockPanel->restrictedFunctionCount, 0);
    EXPECT_EQ(w->ms().restrictedFunctionMask, 0);
    EXPECT_TRUE(w->cpLockPanel->pwEdit->text().isEmpty());
    EXPECT_TRUE(w->cpLockPanel->lockPasswordText.isEmpty());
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
// Two programs in one process, each window with a state of its own: a user's choice and a saved edit
// in one window never reach the other's state, boxes or image.
TEST_F(ProfileSequenceTest, TwoWindowsWithTheirOwnStatesShareNothing)
{
    struct Case {
        const char* profile;
        std::function<void(TForm1&)> choose;
        bool inImage;  // the choice shows in the image lines (the serial count-up acts at the write)
    };
    const Case cases[] = {
        {"DC level 50", [](TForm1& w) { w.mainPanel->DC_level_active->click(); }, true},
        {"model 1", [](TForm1& w) { w.daliPanel->cbxCRI->click(); }, true},
        {"S/N + 1", [](TForm1& w) { w.daliPanel->radSN->buttons[0]->click(); }, false},
        {"Midnight evening times", [](TForm1& w) { w.midnightPanel->DSTCheckBox->click(); }, true},
    };
    const auto showIn = [](TForm1& w, const Profile& p) {
        w.ms().programmingDeviceKind = 1;
        w.ms().midnightAstro = QStringLiteral("1");
        w.state().profiles()[0] = p;
        w.Setting1ToolButtonClick();
    };
    for (const Case& c : cases) {
        const Profile p = profileNamed(c.profile);
        WorkingState stateA, stateB, stateFresh;
        TForm1 a(stateA), b(stateB);
        showIn(a, p);
        showIn(b, p);
        const ProgrammingChoices choicesB = stateB.choices();
        const QStringList imageB = imageLines(b);

        c.choose(a);
        boxes.calls.clear();
        a.OKClick();
        a.GenerateProgrammingData();
        ASSERT_NE(stateA.choices(), choicesB) << c.profile << ": the click chose nothing";
        if (c.inImage)
            EXPECT_NE(imageLines(a), imageB) << c.profile;

        EXPECT_EQ(stateB.choices(), choicesB) << c.profile;
        EXPECT_TRUE(stateB.profiles()[0] == p) << c.profile << testsupport::profileDiff(p, stateB.profiles()[0]).toStdString();
        EXPECT_EQ(b.CompareInterfaceDataWithSettingsData(), 0) << c.profile;
        b.GenerateProgrammingData();
        EXPECT_EQ(imageLines(b), imageB) << c.profile;
        TForm1 fresh(stateFresh);
        showIn(fresh, p);
        EXPECT_EQ(imageLines(fresh), imageB) << c.profile;
    }
}

TEST_F(ProfileSequenceTest, ChoicesOfAnotherWindowReachTheBoxesAndTheImage)
{
    auto w = newWindow();
    show(*w, profileNamed("model 1"));
    w->daliPanel->cbxCRI->click();
    EXPECT_TRUE(testsupport::programState().choices().dali251.cri);
    ProgrammingChoices c = testsupport::programState().choices();
    c.dali251.cri = false;
    c.dali251.lumID = true;
    testsupport::programState().setChoices(c);
    EXPECT_FALSE(w->daliPanel->cbxCRI->isChecked());
    EXPECT_TRUE(w->daliPanel->cbxLumID->isChecked());
    const TagImageSnapshot s = w->tagImageSnapshot(0);
    EXPECT_FALSE(s.dali251.cri);
    EXPECT_TRUE(s.dali251.lumID);
    w->GenerateProgrammingData();
    EXPECT_EQ(testsupport::programState().tagImageLines(), imageLines(*w));
}

}  // namespace

namespace {

// A part 251 or 253 box is written exactly as it stands: a value entered with Enter ticks nothing,
// and a box ticked and unticked again by the user leaves the image as it was.
TEST_F(ProfileSequenceTest, LuminaireBoxesAreWhatIsWritten)
{
    auto w = newWindow();
    Profile p = profileNamed("luminaire format 1");
    p.sub251Format.defaultValue = QStringLiteral("3");
    show(*w, p);
    const QStringList before = imageLines(*w);
    const ProgrammingChoices chosenBefore = testsupport::programState().choices();
    struct Case {
        QCheckBox* box;
        QLineEdit* edit;
        const char* value;
    };
    const Case cases[] = {{w->daliPanel->cbxLumID, w->daliPanel->txtLumID, "000000000042"},
                          {w->daliPanel->cbxGTIN, w->daliPanel->txtGTIN, "1234567"},
                          {w->daliPanel->cbxCRI, w->daliPanel->txtCRI, "90"},
                          {w->daliPanel->cbxLSRatUseLifetime, w->daliPanel->txtLSRatUseLifetime, "50"}};
    const auto enter = [](const Case& c) {
        c.edit->clear();
        QTest::keyClicks(c.edit, QString::fromLatin1(c.value));
        QTest::keyClick(c.edit, Qt::Key_Return);
    };
    for (const bool tickFirst : {false, true})
    for (const Case& c : cases) {
        const std::string name = c.box->objectName().toStdString() + (tickFirst ? " ticked first" : " entered first");
        if (tickFirst) {
            c.box->click();
            enter(c);
        } else {
            enter(c);
            EXPECT_FALSE(c.box->isChecked()) << name;
            c.box->click();
        }
        EXPECT_TRUE(c.box->isChecked()) << name;
        // Ticked and saved, the field is in the image; unticked, it is not.
        w->OKClick();
        w->GenerateProgrammingData();
        EXPECT_NE(imageLines(*w), before) << name;
        c.box->click();
        EXPECT_FALSE(c.box->isChecked()) << name;
        // Ticking a field ticks the content format too; the user unticks that as well.
        if (w->daliPanel->cbxContFmtID->isChecked())
            w->daliPanel->cbxContFmtID->click();
        EXPECT_EQ(testsupport::programState().choices(), chosenBefore) << name;
        w->GenerateProgrammingData();
        EXPECT_EQ(imageLines(*w), before) << name;
    }
}

}  // namespace

namespace {

class AnswerDialogs : public SettingsFileDialogs {
public:
    QString path;
    QString openSettingsFile(QWidget*, const QString&) override { return path; }
    QString saveSettingsFile(QWidget*, const QString&) override { return path; }
    void showFeigReaderDialog() override {}
};

// Every profile saved into a file loads into a new window with nothing pending: Send and the file
// commands are not held up, and the loaded profile programs what the saving window programmed.
TEST_F(ProfileSequenceTest, EverySavedFileLoadsWithNothingPending)
{
    QTemporaryDir dir;
    const auto table = profiles();
    QStringList faults;
    for (int device : kDevices) {
        for (size_t i = 0; i < table.size(); ++i) {
            const QString what = QStringLiteral("reader %1, %2: ").arg(device).arg(QLatin1String(table[i].name));
            auto dialogs = std::make_shared<AnswerDialogs>();
            dialogs->path = dir.filePath(QStringLiteral("%1_%2.set").arg(device).arg(i));
            QStringList saved;
            {
                auto w = newWindow(device);
                w->settingsFileDialogs = dialogs;
                show(*w, table[i]);
                w->OKClick();
                boxes.calls.clear();
                w->SaveAsToolButtonClick();
                if (!QFile::exists(dialogs->path)) {
                    faults << what + QStringLiteral("not saved: ") + testsupport::boxTexts(boxes).join(QLatin1Char('|'));
                    continue;
                }
                saved = imageLines(*w);
            }
            testsupport::resetProgramState();
            auto w = newWindow(device);
            w->settingsFileDialogs = dialogs;
            boxes.calls.clear();
            // Loaded on another day: an astronomical schedule computes other offsets for it.
            DSTCalculator::setToday(QDate::currentDate().addDays(120));
            w->LoadFileToolButtonClick();
            DSTCalculator::setToday(QDate());
            if (w->CompareInterfaceDataWithSettingsData() != 0)
                faults << what + QStringLiteral("pending after load");
            // The load leaves the reader to be chosen again; without one both programs are alike.
            if (device == -1 && imageLines(*w) != saved)
                faults << what + QStringLiteral("image differs after load");
            boxes.calls.clear();
            w->SaveToolButtonClick();
            if (testsupport::boxTexts(boxes) != QStringList{tr2(savedRecentT)})
                faults << what + QStringLiteral("save after load: ") + testsupport::boxTexts(boxes).join(QLatin1Char('|'));
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace

namespace {

// A file saved by this release (an astronomical six-point schedule in Sydney) keeps loading as it
// did: nothing pending, and the same tag image.
TEST_F(ProfileSequenceTest, AFileOfThisReleaseKeepsLoading)
{
    const QString data = QStringLiteral(NFC_SOURCE_DIR) + QStringLiteral("/tests/app/data/");
    QFile expected(data + QStringLiteral("saved_settings.image"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    const QStringList image = QString::fromLatin1(expected.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QTemporaryDir dir;
    auto dialogs = std::make_shared<AnswerDialogs>();
    // A copy: Save after the load writes into it.
    dialogs->path = dir.filePath(QStringLiteral("saved_settings.set"));
    ASSERT_TRUE(QFile::copy(data + QStringLiteral("saved_settings.set"), dialogs->path));
    auto w = newWindow(-1);
    w->settingsFileDialogs = dialogs;
    boxes.calls.clear();
    w->LoadFileToolButtonClick();
    EXPECT_TRUE(boxes.calls.isEmpty()) << testsupport::boxTexts(boxes).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(settingsVariablesField[0].familyName, QStringLiteral("QD LED Driver 40W"));
    EXPECT_EQ(w->ms().midnightScheduleCase, 6);
    EXPECT_TRUE(w->midnightPanel->DSTCheckBox->isChecked());
    EXPECT_EQ(w->CompareInterfaceDataWithSettingsData(), 0);
    EXPECT_EQ(imageLines(*w), image) << imageLines(*w).join(QLatin1Char('\n')).toStdString();
    w->SaveToolButtonClick();
    EXPECT_EQ(testsupport::boxTexts(boxes), QStringList{tr2(savedRecentT)});
}

}  // namespace

namespace {

// The working state tells how the profile changed; after a read-back the main window shows the
// values read, with nothing pending.
TEST_F(ProfileSequenceTest, ProfileChangesAreSignalled)
{
    QTemporaryDir dir;
    auto dialogs = std::make_shared<AnswerDialogs>();
    dialogs->path = dir.filePath(QStringLiteral("changes.set"));
    auto w = newWindow(-1);
    w->settingsFileDialogs = dialogs;
    show(*w, profileNamed("model 0"));
    QSignalSpy changes(&testsupport::programState(), &WorkingState::profileChanged);
    w->OKClick();
    w->SaveAsToolButtonClick();
    w->LoadFileToolButtonClick();
    settingsVariablesField[0].current.defaultValue = QStringLiteral("420");
    testsupport::programState().profileChange(ProfileChange::ReadBack);
    QList<ProfileChange> got;
    for (const auto& args : changes)
        got << args.at(0).value<ProfileChange>();
    EXPECT_EQ(got, (QList<ProfileChange>{ProfileChange::Committed, ProfileChange::Loaded, ProfileChange::ReadBack}));
    EXPECT_EQ(w->mainPanel->NomCurrentEdit->text(), QStringLiteral("420"));
    EXPECT_EQ(w->CompareInterfaceDataWithSettingsData(), 0);
}

}  // namespace
