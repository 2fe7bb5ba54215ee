// The bench's habit, one profile after another: a driver programmed through the main window and the
// "Feig Tag Handling Window", read back in the same run and after a fresh start, saved with Save As,
// loaded after another fresh start and sent to the next driver. The next driver holds every byte of
// the first, and neither the read-out nor the Load leaves an edit pending.
#include "app/constants.h"
#include "app/gui/TForm1.h"
#include "editors/gui/ControlPhaseLockPanel.h"
#include "app/gui/startup.h"
#include "app/profile.h"
#include "app/workingstate.h"
#include "feig/gui/TFeigTagDisplay.h"
#include "feig/feigreadout.h"
#include "feig/gui/TForm8.h"
#include "feigtesthelpers.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "settingsfile/gui/settingsfiledialogs.h"
#include "tests/support/modalrun.h"
#include "tests/support/programstate.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

using namespace feigtest;
using testsupport::boxTexts;
using testsupport::runModal;

namespace {

const QString kReader = QStringLiteral("0001A2B3");
using P = STRUCT_XML_FILE_VARIABLES;

class ScriptedDialogs : public SettingsFileDialogs {
public:
    QStringList openAnswers, saveAnswers;
    QString openSettingsFile(QWidget*, const QString&) override { return take(openAnswers); }
    QString saveSettingsFile(QWidget*, const QString&) override { return take(saveAnswers); }
    // The user confirms the reader the file's profile is then programmed with.
    std::function<void()> confirmReader;
    void showFeigReaderDialog() override
    {
        if (confirmReader)
            confirmReader();
    }

private:
    static QString take(QStringList& l) { return l.isEmpty() ? QString() : l.takeFirst(); }
};

// What the first session sets before Save and Send: the profile, the number of Midnight points and
// "Astro Based", and the boxes the user ticks (luminaire fields) and the PIN typed. The DC level box
// follows the level shown.
struct Bench {
    P& p;
    ProgrammingChoices& c;
    int& midnightPoints;
    bool& astro;
};

struct Case {
    const char* name;
    int model;
    feiglib::SimTagSpec (*spec)(const QString&);
    void (*setup)(Bench&);
    QString pin;  // typed before each Save of a locked driver
    // The model loaded with its family, as the driver selection does; the other cases load it as the
    // other window tests do, without the blocks the family adds (the CLO test mode).
    bool withFamily = false;
    // A register driver programmed with its curve holds no lifetime: the read-out says so.
    bool lifeTimeNotHeld = false;
};

const char* const kBrands[] = {"QD", "Morvathel", "ZUV"};

// Only the groups named are chosen.
void choose(P& p, std::initializer_list<int32_t P::*> groups)
{
    for (int32_t P::*g : {&P::currentAdjustEnable, &P::cloAdjustEnable, &P::dclevelAdjustEnable, &P::ExtNTCAdjustEnable,
                          &P::phaseControlEnable, &P::daliSwitchEnable, &P::dali25xEnable, &P::daliEnable,
                          &P::midnightAdjustEnable, &P::pwLockAdjustEnable})
        p.*g = 0;
    for (int32_t P::*g : groups)
        p.*g = 1;
}

void set(P& p, const char* name, const char* value)
{
    const int pos = parameterPosition(QLatin1String(name));
    ASSERT_GE(pos, 0) << name;
    p.param(pos).defaultValue = QLatin1String(value);
}

// Points in time order, each with a level and, from the second on, a speed.
void midnight(Bench& b, int points)
{
    choose(b.p, {&P::midnightAdjustEnable});
    const char* levels[] = {"100", "70", "40", "20", "0", "90"};
    const char* times[] = {"-240", "-120", "0", "120", "240", "360"};
    const char* speeds[] = {"0", "12", "40", "0", "3", "200"};
    for (int k = 1; k <= 6; ++k) {
        set(b.p, qPrintable(QStringLiteral("MidnightLevel%1").arg(k)), levels[k - 1]);
        set(b.p, qPrintable(QStringLiteral("MidnightTime%1").arg(k)), times[k - 1]);
        set(b.p, qPrintable(QStringLiteral("MidnightSpeed%1").arg(k)), speeds[k - 1]);
    }
    b.midnightPoints = points;
}

void daliConfiguration(P& p)
{
    set(p, "daAdress", "5");
    set(p, "daGroups", "32773");
    set(p, "daScene0", "100");
    set(p, "daScene3", "0");
    set(p, "daScene7", "42");
    set(p, "daMaxLevel", "90");
    set(p, "daMinLevel", "10");
    set(p, "daPowerOnLevel", "80");
    set(p, "daSysFailLevel", "255");
    set(p, "daFadeRate", "9");
}

// Luminaire data of content format f: 3 is the standard one with every field.
void luminaire(Bench& b, int f)
{
    choose(b.p, {&P::dali25xEnable});
    set(b.p, "sub251Format", qPrintable(QString::number(f)));
    set(b.p, "sub251LumGtin", "401234567890");
    set(b.p, "sub251LumSN", "77");
    Dali251Boxes& x = b.c.dali251;
    x.contFmtID = x.gtin = x.lumID = true;
    if (f == 3) {
        x.cfidStd = true;
        set(b.p, "sub251year", "24");
        set(b.p, "sub251week", "17");
        set(b.p, "sub251InputPwr", "40");
        set(b.p, "sub251minPwr", "4");
        set(b.p, "sub251ACminVolt", "198");
        set(b.p, "sub251ACmaxVolt", "264");
        set(b.p, "sub251LightOut", "4200");
        set(b.p, "sub251CRI", "80");
        set(b.p, "sub251CCT", "4000");
        set(b.p, "sub251LightType", "2");
        set(b.p, "sub251color", "warm white");
        set(b.p, "sub251LumIdent", "Street 40");
        x.mfgYear = x.mfgWeek = x.lumNomPow = x.lumMinPow = x.lumMinVolt = x.lumMaxVolt = x.lumLightOut = x.cri =
            x.cct = x.ldt = x.lumColor = x.lumIdent = true;
    }
}

const Case kCases[] = {
    {"QdCurrent", 0, qdSpec, [](Bench& b) { choose(b.p, {&P::currentAdjustEnable}); set(b.p, "current", "650"); }},
    {"QdClo", 0, qdSpec,
     [](Bench& b) {
         choose(b.p, {&P::cloAdjustEnable});
         set(b.p, "lifeTime", "60000");
         set(b.p, "Level2", "75.5");
     }},
    {"QdDcLevel", 0, qdSpec,
     [](Bench& b) {
         choose(b.p, {&P::dclevelAdjustEnable});
         set(b.p, "dcLevel", "60");
     }},
    {"QdControlPhase", 0, qdSpec,
     [](Bench& b) {
         choose(b.p, {&P::phaseControlEnable});
         set(b.p, "LstLevel", "30");
         set(b.p, "LstMode", "2");
         set(b.p, "LstHold", "3600");
     }},
    {"QdBusPower", 0, qdSpec, [](Bench& b) { choose(b.p, {&P::daliSwitchEnable}); set(b.p, "DaliSwitch", "1"); }},
    {"QdDaliConfiguration", 0, qdSpec, [](Bench& b) { choose(b.p, {&P::daliEnable}); daliConfiguration(b.p); }},
    {"QdMidnightOnePoint", 0, qdSpec, [](Bench& b) { midnight(b, 1); }},
    {"QdMidnightThreePoints", 0, qdSpec, [](Bench& b) { midnight(b, 3); }},
    {"QdMidnightSixPoints", 0, qdSpec, [](Bench& b) { midnight(b, 6); }},
    {"QdMidnightAstro", 0, qdSpec,
     [](Bench& b) {
         midnight(b, 3);
         b.astro = true;
         set(b.p, "MidnightDSTOn", "120");
         set(b.p, "MidnightDSTOFF", "180");
         set(b.p, "MidnightDSToffset", "60");
     }},
    {"QdLockOff", 0, qdSpec, [](Bench& b) { choose(b.p, {&P::pwLockAdjustEnable, &P::currentAdjustEnable}); }},
    // The PIN typed again after the read-out is the current one: the code programmed stays, whatever
    // tag the FEIG window showed last.
    {"QdLockOn", 0, qdSpec,
     [](Bench& b) {
         choose(b.p, {&P::pwLockAdjustEnable, &P::currentAdjustEnable});
         b.c.pwText = QStringLiteral("123456");
     },
     QStringLiteral("123456")},
    {"QdAllGroups", 0, qdSpec,
     [](Bench& b) {
         midnight(b, 3);
         testsupport::chooseOfferedGroups(b.p);
         b.p.pwLockAdjustEnable = 0;
         daliConfiguration(b.p);
         set(b.p, "current", "600");
         set(b.p, "dcLevel", "70");
     }},
    // The CLO test mode, which only the family's own load reads.
    {"MorvathelCloTestMode", 1, morvathelSpec,
     [](Bench& b) {
         choose(b.p, {&P::cloAdjustEnable});
         set(b.p, "CloTestMode", "1");
     },
     QString(), true},
    // The luminaire-data boxes are not in the file: the Load derives them from the fields with a value.
    {"MorvathelLuminaireFormat1", 1, morvathelSpec, [](Bench& b) { luminaire(b, 1); }},
    {"MorvathelLuminaireFormat2", 1, morvathelSpec, [](Bench& b) { luminaire(b, 2); }},
    {"MorvathelLuminaireFormat3", 1, morvathelSpec, [](Bench& b) { luminaire(b, 3); }},
    {"MorvathelDaliConfiguration", 1, morvathelSpec,
     [](Bench& b) {
         choose(b.p, {&P::daliEnable});
         daliConfiguration(b.p);
     }},
    {"MorvathelAllGroups", 1, morvathelSpec,
     [](Bench& b) {
         luminaire(b, 3);
         testsupport::chooseOfferedGroups(b.p);
         b.p.pwLockAdjustEnable = 0;
         daliConfiguration(b.p);
         set(b.p, "current", "900");
     }},
    // The register drivers: the read-out takes the values from the registers that were written, and
    // the curve as chosen when the lifetime byte shows the curve's write.
    {"ZuvCurrent", 2, zuvSpec, [](Bench& b) { choose(b.p, {&P::currentAdjustEnable}); set(b.p, "current", "420"); }},
    {"ZuvClo", 2, zuvSpec,
     [](Bench& b) {
         choose(b.p, {&P::cloAdjustEnable});
         set(b.p, "Level0", "100");
         set(b.p, "Level1", "80");
         set(b.p, "Level4", "60");
     },
     QString(), false, true},
    {"ZuvDcLevel", 2, zuvSpec,
     [](Bench& b) {
         choose(b.p, {&P::dclevelAdjustEnable});
         set(b.p, "dcLevel", "70");
     }},
};

class ReadBackRoundTrip : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override
    {
        stop();
        feiglib::setLibrary(nullptr);
        world.reset();
        feigtiming::pauseScalePercent = 100;
    }
    // A fresh start: new windows over an empty program state and a new registry, at a bench for the
    // case's driver family.
    void start(const Case& c)
    {
        stop();
        testsupport::prepareMainWindow();
        testsupport::programState().setChoices(ProgrammingChoices{});
        // The bench too: a new reader with an empty field; the drivers are carried over as memory.
        world = std::make_unique<feiglib::SimWorld>();
        reader = installUsbReader(*world, kReader);
        createApplicationWindows(testsupport::programState());
        started = true;
        FeigTagDisplay->Timer4->setInterval(100);
        Form1->ms().driverBrand = QLatin1String(kBrands[c.model]);
        Form1->initCommands();
        Form1->initSettingsFile();
        Form1->ms().programmingDeviceKind = 1;
        Form8->selectedFeigReaderId = QStringLiteral("0x") + kReader;
        dialogs = std::make_shared<ScriptedDialogs>();
        dialogs->confirmReader = [] {
            // A loaded file leaves the programming device to be chosen again.
            Form1->ms().programmingDeviceKind = 1;
            STRUCT_XML_FILE_VARIABLES& p = activeProfile();
            p.feigHandHeldID = QStringLiteral("0x") + kReader;
            p.enOceanHandHeldID.clear();
            p.programmer_Nfc_FW.clear();
            Form1->LoadSettingsDataToInterface(activeSetting - 1);
        };
        Form1->settingsFileDialogs = dialogs;
    }
    void stop()
    {
        if (started)
            destroyApplicationWindows();
        feiglib::setLibrary(nullptr);
        started = false;
        testsupport::resetProgramState();
    }
    // The model as the driver selection leaves it, every group it offers chosen.
    P modelProfile(int model, bool withFamily) const
    {
        P p = testsupport::sampleModel(model, withFamily ? QLatin1String(kBrands[model]) : QString());
        testsupport::chooseOfferedGroups(p);
        p.pwLockAdjustEnable = 0;
        p.feigHandHeldID = QStringLiteral("0x") + kReader;
        return p;
    }
    // Save (OK): the boxes it shows.
    QStringList save(const Case& c)
    {
        if (!c.pin.isEmpty() && Form1->cpLockPanel->pwEdit)
            Form1->cpLockPanel->pwEdit->setText(c.pin);
        boxes.calls.clear();
        Form1->OKClick();
        return boxTexts(boxes);
    }
    void clearField()
    {
        while (!reader->field.isEmpty())
            world->removeTag(reader->field.first().uidText());
    }
    // The tag's UID: the family's own first bytes, then `last`.
    static QString uidOf(const Case& c, const char* last)
    {
        const char* stems[] = {"E00208112233A1", "E01D4455667702", "E00401AABBCC03"};
        return QLatin1String(stems[c.model]) + QLatin1String(last);
    }
    feiglib::SimTag* addTag(const Case& c, const char* last)
    {
        const P& p = settingsVariablesField[0];
        const QString uid = uidOf(c, last);
        auto s = c.spec(uid);
        s.gtin = p.editGTIN;
        s.fw = p.editFW;
        s.hw = p.editHW;
        world->addTag(reader, feiglib::SimWorld::makeTag(s));
        return world->findTag(uid);
    }
    // Send to a new tag alone in the field; its memory afterwards.
    QByteArray send(const Case& c, const char* last)
    {
        clearField();
        addTag(c, last);
        const QString uid = uidOf(c, last);
        boxes.calls.clear();
        bool programmed = false;
        runModal(
            FeigTagDisplay, [] { Form1->SendButtonClick(); },
            [&] { return programmed = FeigTagDisplay->ft && FeigTagDisplay->ft->okList.contains(uid); }, 8000);
        const bool ok = programmed && boxes.calls.isEmpty();
        EXPECT_TRUE(ok) << uid.toStdString() << " " << boxTexts(boxes).join('|').toStdString();
        return ok ? world->findTag(uid)->memory : QByteArray();
    }
    // The box a read-out of the case's driver shows: the values copied, and for a register driver
    // programmed with its curve that it holds no lifetime (the profile keeps its own).
    static QStringList copiedBox(const Case& c)
    {
        const P& p = settingsVariablesField[0];
        return {c.lifeTimeNotHeld
                    ? tr2(valuesCopiedT) + QLatin1Char('\n') + tr2(zuvLifeTimeNotHeldT).arg(p.lifeTime.defaultValue, p.lifeTime.unit)
                    : tr2(valuesCopiedT)};
    }
    // Reads the tag alone in the field into profile 1; the boxes the read-out shows.
    QStringList readBack(const Case& c, const QByteArray& memory)
    {
        clearField();
        feiglib::SimTag* t = addTag(c, "FE");
        t->memory = memory;
        boxes.calls.clear();
        runModal(FeigTagDisplay, [] { Form1->ReadButtonClick(); }, [] { return false; }, 8000);
        return boxTexts(boxes);
    }
    void expectNothingPending(const char* after)
    {
        EXPECT_EQ(Form1->CompareInterfaceDataWithSettingsData(), 0) << after;
    }

    std::unique_ptr<feiglib::SimWorld> world;
    feiglib::SimWorld::Reader* reader = nullptr;
    bool started = false;
    std::shared_ptr<ScriptedDialogs> dialogs;
    QTemporaryDir dir;
    RecordingMessageBoxes boxes;
};

// Byte positions where two tag memories differ, for the failure message.
std::string differences(const QByteArray& a, const QByteArray& b)
{
    std::string out;
    for (int k = 0; k < std::max(a.size(), b.size()); ++k) {
        const int x = k < a.size() ? uint8_t(a[k]) : -1, y = k < b.size() ? uint8_t(b[k]) : -1;
        if (x != y)
            out += std::to_string(k) + ":" + QString::number(x, 16).toStdString() + "->" +
                   QString::number(y, 16).toStdString() + " ";
    }
    return out;
}

TEST_P(ReadBackRoundTrip, NextDriverGetsTheBytesOfTheFirst)
{
    const Case c = GetParam();
    const QStringList saved{tr2(configurationsMadeT)};

    // First session: the profile made, saved and sent.
    start(c);
    P p = modelProfile(c.model, c.withFamily);
    ProgrammingChoices choices;
    int points = 0;
    bool astro = false;
    Bench bench{p, choices, points, astro};
    c.setup(bench);
    settingsVariablesField[0] = p;
    Form1->ms().midnightScheduleCase = points;
    Form1->ms().midnightAstro = astro ? QStringLiteral("1") : QStringLiteral("0");
    Form1->ReloadSettings();
    ProgrammingChoices shown = testsupport::programState().choices();
    shown.dali251 = choices.dali251;
    shown.pwText = choices.pwText;
    testsupport::programState().setChoices(shown);
    // The lock's PIN texts never carry over to another profile shown (a read-out, a Load): the user
    // types the PIN again, and the lock code is programmed only with it.
    const auto typePinAgain = [&] {
        if (choices.pwText.isEmpty())
            return;
        ProgrammingChoices typed = testsupport::programState().choices();
        typed.pwText = choices.pwText;
        testsupport::programState().setChoices(typed);
    };
    ASSERT_EQ(save(c), saved);
    ASSERT_TRUE(Form1->SendButton->isEnabled());
    const QByteArray first = send(c, "01");
    ASSERT_FALSE(first.isEmpty());

    // Read back in the same run: taken as it stands and programming the same bytes.
    ASSERT_EQ(readBack(c, first), copiedBox(c));
    expectNothingPending("the read-out");
    typePinAgain();
    ASSERT_EQ(save(c), saved);
    const QByteArray again = send(c, "02");
    EXPECT_EQ(again, first) << "same run: " << differences(first, again);

    // A fresh start: the model with its defaults, then the driver read.
    start(c);
    settingsVariablesField[0] = modelProfile(c.model, c.withFamily);
    Form1->ReloadSettings();
    ASSERT_EQ(save(c), saved);
    ASSERT_EQ(readBack(c, first), copiedBox(c));
    expectNothingPending("the read-out after a start");
    typePinAgain();
    ASSERT_EQ(save(c), saved);
    const QString file = dir.filePath(QStringLiteral("%1.set").arg(QLatin1String(c.name)));
    dialogs->saveAnswers << file;
    boxes.calls.clear();
    Form1->SaveAsToolButtonClick();
    ASSERT_TRUE(boxes.calls.isEmpty()) << boxTexts(boxes).join('|').toStdString() ;
    ASSERT_TRUE(QFile::exists(file));

    // Another fresh start: the file loaded and sent to the next driver.
    start(c);
    dialogs->openAnswers << file;
    boxes.calls.clear();
    Form1->LoadFileToolButtonClick();
    ASSERT_TRUE(boxes.calls.isEmpty()) << boxTexts(boxes).join('|').toStdString();
    expectNothingPending("the Load");
    typePinAgain();
    ASSERT_EQ(save(c), saved);
    const QByteArray next = send(c, "03");
    EXPECT_EQ(next, first) << differences(first, next);
}

INSTANTIATE_TEST_SUITE_P(Profiles, ReadBackRoundTrip, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
