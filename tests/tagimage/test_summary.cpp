// The parameter summary: header, group lines and the "not set" forms.
#include "app/constants.h"
#include "platform/clock.h"
#include "tagimage/summary.h"
#include "tagtestsupport.h"

#include <QLocale>

using namespace tagimage;

namespace {
// Checks the text of the parameter summary line by line. Each test starts from this snapshot,
// which carries identification data but switches on no group, then enables groups, fills values
// and compares the result. The program clock is set to a fixed moment here, because the header
// prints date and time and would otherwise change between runs. Tests that look only at group
// lines go through body, which cuts the header off. Several tests change the same snapshot and
// build again, so their later expectations depend on what earlier steps left in it.
TagImageSnapshot base()
{
    TagImageSnapshot s;
    programclock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    auto& p = s.profile;
    p.familyName = QStringLiteral("QD LED Driver 40W");
    p.type = QStringLiteral("QD-DALI-40-700");
    p.ref_number = QStringLiteral("310101");
    p.editGTIN = QStringLiteral("0A1B2C000101");
    p.editFW = QStringLiteral("0103");
    p.editHW = QStringLiteral("0201");
    return s;
}

// The header is 14 lines long, counting the empty line and the closing dashes, as the full list in
// the next test shows. Adding or removing a header line shifts the result of this helper and with
// it the tests that use it.
QStringList body(const TagImageSnapshot& s) { return buildSummary(s).lines.mid(14); }
}  // namespace

// Compares the whole summary, not just its start, so a group line printed without its group being
// chosen would fail here.
TEST(Summary, HeaderOnlyWhenNoGroupIsChosen)
{
    TagImageSnapshot s = base();
    s.tagSerialText = QStringLiteral("E004015012345678");
    const Summary sum = buildSummary(s);
    // Date and time are formatted with the default locale rather than written out, so the
    // expectation holds on machines with different regional settings.
    const QLocale loc;
    const QStringList expected = {
        QStringLiteral("QD ZED idadaduvuvadu zudodiva 4.3.3"),
        QStringLiteral("Summary information "),
        QStringLiteral("Config no 1"),
        QString(),
        QStringLiteral("Date ") + loc.toString(QDate(2024, 3, 5), QLocale::ShortFormat),
        QStringLiteral("Time ") + loc.toString(QTime(14, 7, 9), QLocale::LongFormat),
        QStringLiteral("Family Name : QD LED Driver 40W"),
        QStringLiteral("Type: QD-DALI-40-700"),
        QStringLiteral("Ref.number: 310101"),
        QStringLiteral("GTIN: 0A1B2C000101"),
        QStringLiteral("Serial: E004015012345678"),
        QStringLiteral("FW: 0103"),
        QStringLiteral("HW: 0201"),
        QStringLiteral("--------------------------------------"),
    };
    EXPECT_EQ(sum.lines, expected);
    // The serial is also handed back on its own as bytes; once the serial text is cleared below,
    // it is empty.
    EXPECT_EQ(sum.lockSerial, QByteArray("E004015012345678"));

    s.tagSerialText.clear();
    // Language 1 selects the German entry of the text tables.
    s.language = 1;
    const Summary de = buildSummary(s);
    EXPECT_EQ(de.lines[1], sumInfoT[1]);
    EXPECT_EQ(de.lines[2], configNoT[1] + QLatin1Char('1'));
    // Without a serial the line keeps its label and trailing space, so the lines after it do not
    // move up.
    EXPECT_EQ(de.lines[10], QLatin1String("Seriennummer: "));
    EXPECT_EQ(de.lines[7], QStringLiteral("Typ: ") + s.profile.type);
    EXPECT_TRUE(de.lockSerial.isEmpty());
}

TEST(Summary, SimpleGroups)
{
    TagImageSnapshot s = base();
    auto& p = s.profile;
    p.currentAdjustEnable = p.cloAdjustEnable = p.dclevelAdjustEnable = p.ExtNTCAdjustEnable = 1;
    p.phaseControlEnable = p.daliSwitchEnable = 1;
    p.current.defaultValue = QStringLiteral("500");
    p.lifeTime.defaultValue = QStringLiteral("50000");
    // Keys 26 to 30 are Level1 to Level5, filled with 100 down to 96. Distinct values make a
    // swapped level visible.
    for (int k = 0; k < 5; ++k)
        p.param(26 + k).defaultValue = QString::number(100 - k);
    p.LEDTime.defaultValue = QStringLiteral("7");
    p.CloTestMode.defaultValue = QStringLiteral("1");
    // 255 prints as OFF instead of a number, with two spaces before it. The later value 0 is an
    // ordinary level and prints as 0.
    p.dcLevel.defaultValue = QStringLiteral("255");
    p.ExtNTCLevel1.defaultValue = QStringLiteral("100");
    p.ExtNTCLevel2.defaultValue = QStringLiteral("50");
    p.Temp1.defaultValue = QStringLiteral("70");
    p.Temp2.defaultValue = QStringLiteral("90");
    p.CutOffTemp.defaultValue = QStringLiteral("100");
    p.LstLevel.defaultValue = QStringLiteral("50");
    p.LstMode.defaultValue = QStringLiteral("1");
    p.LstHold.defaultValue = QStringLiteral("10");
    p.DaliSwitch.defaultValue = QStringLiteral("1");
    s.driverBrand = QStringLiteral("Morvathel");
    // The comparison is exact, so it fixes the order of the groups as well as the wording.
    EXPECT_EQ(body(s), QStringList({"Nominal_current 500", "LifeTime 50000", "Level1 100", "Level2 99", "Level3 98",
                                    "Level4 97", "Level5 96", "LEDTime 7", "CloTestMode 1", "DCLevel  OFF",
                                    "ExtNTCLevel1 100", "ExtNTCLevel2 50", "Temp1 70", "Temp2 90", "CutOffTemp 100",
                                    "LstLevel 50", "LstMode 1", "LstHold 10", "DaliSwitch 1"}));
    // CloTestMode keeps its value and its group stays chosen, so the brand alone makes the line
    // disappear.
    s.driverBrand = QStringLiteral("ZUV");
    p.dcLevel.defaultValue = QStringLiteral("0");
    const QStringList b = body(s);
    EXPECT_FALSE(b.contains(QLatin1String("CloTestMode 1")));
    EXPECT_TRUE(b.contains(QLatin1String("DCLevel 0")));
}

TEST(Summary, DaliMemoryBanksAndConfiguration)
{
    TagImageSnapshot s = base();
    auto& p = s.profile;
    p.dali25xEnable = p.daliEnable = 1;
    p.sub251LumGtin.defaultValue = QStringLiteral("258");
    p.sub251color.defaultValue = QStringLiteral("RAL 9016");
    p.sub253LedStartRes.defaultValue = QStringLiteral("5");
    p.sub253LedOnTimeRes.defaultValue = QStringLiteral("0");
    // A notAvail value gives no line, even though its ratUseStarts flag is set below.
    p.sub253UsefulStarts.defaultValue = notAvail;
    s.dali251.gtin = s.dali251.lumColor = true;
    // The reset lines depend on the value as well as the flag: LedStartRes with 5 is left out,
    // LedOnTimeRes with 0 is printed. Setting LedStartRes to 0 further down brings its line back.
    s.dali253.startCntRst = s.dali253.onTimeRst = s.dali253.ratUseStarts = true;
    // The count up line follows this index, 1 for enabled and 0 for disabled, and appears although
    // the lumID flag is not set here.
    s.radSNIndex = 1;
    // 255 is worded by parameter: the address and scenes read as not set, the power-on level as
    // the last light level and the failure level as the actual one. Scenes without a value produce
    // no line.
    p.daAdress.defaultValue = QStringLiteral("255");
    p.daScene3.defaultValue = QStringLiteral("40");
    p.daScene4.defaultValue = QStringLiteral("255");
    p.daPowerOnLevel.defaultValue = QStringLiteral("255");
    p.daSysFailLevel.defaultValue = QStringLiteral("255");
    p.daGroups.defaultValue = QStringLiteral("3");
    EXPECT_EQ(body(s), QStringList({"LumGTIN 258", "LumSN Count Up is Enabled", "LumColor RAL 9016", "LedOnTimeRes 0",
                                    "daAdress not set", "Scene3 40", "Scene4 not set",
                                    "PowerOnLevel set to use last light level",
                                    "SystemFailureLevel set to use actual light level", "Groups 3"}));
    s.radSNIndex = 0;
    // An empty address differs from 255: the line is dropped altogether instead of saying not set.
    p.daAdress.defaultValue.clear();
    p.sub253LedStartRes.defaultValue = QStringLiteral("0");
    const QStringList b = body(s);
    EXPECT_TRUE(b.contains(QLatin1String("LumSN Count Up is Disabled")));
    EXPECT_TRUE(b.contains(QLatin1String("LedStartRes 0")));
    EXPECT_FALSE(b.join(QLatin1Char('\n')).contains(QLatin1String("daAdress")));
}

TEST(Summary, MidnightPointsAndAstro)
{
    TagImageSnapshot s = base();
    auto& p = s.profile;
    p.midnightAdjustEnable = 1;
    // Gives all six points a level, a time and a speed, so a point reported as not set below owes
    // that to the schedule case and not to a missing value. Times run from 60 to 360.
    for (int k = 1; k <= 6; ++k) {
        p.param(k).defaultValue = QStringLiteral("50");
        p.param(6 + k).defaultValue = QString::number(60 * k);
        p.param(12 + k).defaultValue = QString::number(k);
    }
    // With case 2 only points 1 and 2 count, and levels 3 to 6 print as not set despite holding
    // 50.
    s.midnightScheduleCase = 2;
    s.levelEdit6 = QStringLiteral("0");
    s.speedLabel6 = QStringLiteral(" - ");
    QStringList b = body(s);
    EXPECT_EQ(b.mid(0, 6), QStringList({"MidnightLevel1 50", "MidnightLevel2 50", "MidnightLevel3 not set",
                                        "MidnightLevel4 not set", "MidnightLevel5 not set", "MidnightLevel6 not set"}));
    // Six levels, six times and six speeds take the first 18 lines, so the time zone, position and
    // DST lines start at index 18.
    EXPECT_EQ(b.mid(18), QStringList({"MidnightTimeZone not set", "MidnightLongitude not set", "MidnightLatitude not set",
                                      "MidnightDSTOn not set", "MidnightDSTOFF not set", "MidnightDSToffset not set"}));

    // Case 6 brings all six points into use, and the edits for the sixth point now hold real
    // values; 06:00 is 6 * 60 = 360, the same as its stored time.
    s.midnightScheduleCase = 6;
    s.levelEdit6 = QStringLiteral("50");
    s.timeEdit6 = QStringLiteral("06:00");
    s.speedLabel6 = QStringLiteral("0.006");
    // An empty level 2 loses its line, while 255 in level 4 keeps the line and reads not set. That
    // leaves five level lines instead of six.
    p.MidnightLevel2.defaultValue.clear();
    p.MidnightSpeed2.defaultValue.clear();
    // Speeds 2 and 3 are both empty but end differently: the line for 2 is missing and the one for
    // 3 says not set.
    p.MidnightSpeed3.defaultValue.clear();
    p.MidnightLevel4.defaultValue = QStringLiteral("255");
    s.dstChecked = true;
    s.midnightTimeZone = QStringLiteral("4");
    s.midnightLongitude = QStringLiteral("13.4");
    s.midnightLatitude = QStringLiteral("52.5");
    p.MidnightDSTOn.defaultValue = QStringLiteral("90");
    b = body(s);
    EXPECT_EQ(b.mid(0, 5), QStringList({"MidnightLevel1 50", "MidnightLevel3 50", "MidnightLevel4 not set",
                                        "MidnightLevel5 50", "MidnightLevel6 50"}));
    EXPECT_TRUE(b.contains(QLatin1String("MidnightTime6 360")));
    EXPECT_TRUE(b.contains(QLatin1String("MidnightSpeed3 not set")));
    EXPECT_FALSE(b.join(QLatin1Char('\n')).contains(QLatin1String("MidnightSpeed2")));
    EXPECT_TRUE(b.contains(QLatin1String("MidnightTimeZone 4")));
    EXPECT_TRUE(b.contains(QLatin1String("MidnightDSTOn 90")));
}

TEST(Summary, ConfigurationLock)
{
    TagImageSnapshot s = base();
    auto& p = s.profile;
    p.pwLockAdjustEnable = 1;
    p.pwLock.defaultValue = QStringLiteral("4660");
    p.pwLockSet.defaultValue = QStringLiteral("3");
    // The lock value 4660 is present, yet the line reads not set because pwText is empty. Entering
    // a text makes the stored value appear, not the text itself.
    EXPECT_EQ(body(s), QStringList({"Current PW Lock not set", "Current Lock Set 3", "New PW Lock not set"}));
    s.pwText = QStringLiteral("123456");
    p.pwLockNewPW.defaultValue = QStringLiteral("99");
    // Unlike an empty DALI address, an empty lock set keeps its line and reads not set.
    p.pwLockSet.defaultValue.clear();
    EXPECT_EQ(body(s), QStringList({"Current PW Lock 4660", "Current Lock Set not set", "New PW Lock 99"}));
    // In German the wording changes, the values stay.
    s.language = 1;
    EXPECT_EQ(body(s), QStringList({"Aktuelle PIN-Sperre 4660", "Aktuelle Sperrfunktionen nicht gesetzt",
                                    "Neue PIN-Sperre 99"}));
    // The pwText rule holds in German as well: the stored 4660 is hidden again once the text is
    // gone.
    s.pwText.clear();
    EXPECT_EQ(body(s).first(), QStringLiteral("Aktuelle PIN-Sperre nicht gesetzt"));
}
