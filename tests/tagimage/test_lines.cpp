// Line format, DALI log codes, the data package and the generation's gates and order.
#include "app/constants.h"
#include "tagtestsupport.h"

#include <cmath>

using namespace tagimage;

TEST(TagImageLine, AddressFieldIsAddressMinus32WithFourDigitsOrMore)
{
    const struct {
        int64_t address;
        int byte;
        const char* line;
    } cases[] = {
        {262, 0x2C, "00E62C"}, {263, 0x01, "00E701"}, {32, 0x00, "000000"}, {1111, 0xAB, "0437AB"},
        {65567, 0xFF, "FFFFFF"},
        // Outside the four-digit range the line gets another length, which the FEIG path skips.
        {0, 0x2C, "FFFFFFE02C"}, {31, 0x01, "FFFFFFFF01"}, {65568, 0x05, "1000005"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tagLine(c.address, static_cast<uint8_t>(c.byte)), QLatin1String(c.line)) << c.address;
}

TEST(TagImageLine, DaliLogCodesIncludingNearHalfCases)
{
    const struct {
        int percent;
        int code;
    } cases[] = {{1, 85}, {8, 161}, {10, 170}, {50, 229}, {62, 236}, {96, 253}, {100, 254}, {2, 111}};
    for (const auto& c : cases)
        EXPECT_EQ(daliLogCode(c.percent), c.code) << c.percent;
    // Single and double precision agree for every whole percentage: no y lies near a half.
    for (int p = 1; p <= 100; ++p) {
        const double y = (std::log10(double(p)) + 1.0) * 253.0 / 3.0 + 1.0;
        EXPECT_EQ(daliLogCode(p), static_cast<int>(std::lround(y))) << p;
        EXPECT_GT(std::fabs(y - std::floor(y) - 0.5), 0.004) << p;
    }
}

TEST(TagImageLine, CurrentDataPackage)
{
    EXPECT_EQ(currentDataPackage(300), L("00E62C 00E701"));
    EXPECT_EQ(currentDataPackage(350), L("00E65E 00E701"));
    EXPECT_EQ(currentDataPackage(0), L("00E600 00E700"));
}

namespace {
TagImageSnapshot everyGroupChosen()
{
    TagImageSnapshot s;
    auto& p = s.profile;
    p.currentAdjustEnable = p.cloAdjustEnable = p.dclevelAdjustEnable = p.ExtNTCAdjustEnable = 1;
    p.phaseControlEnable = p.daliSwitchEnable = p.dali25xEnable = p.daliEnable = 1;
    p.midnightAdjustEnable = p.pwLockAdjustEnable = 1;
    setBlock(p.current, "300", 262);
    setBlock(p.lifeTime, "50000", 264, "500");
    setBlock(p.Level0, "100", 265);
    setBlock(p.Level1, "90", 266);
    setBlock(p.Level2, "80", 267);
    setBlock(p.Level3, "70", 268);
    setBlock(p.Level4, "60", 269);
    setBlock(p.dcLevel, "100", 270);
    setBlock(p.LstLevel, "50", 271);
    setBlock(p.LstMode, "1", 272);
    setBlock(p.LstHold, "300", 273);
    setBlock(p.DaliSwitch, "1", 275);
    setBlock(p.daAdress, "5", 276);
    setBlock(p.pwLockSet, "3", 1113);
    for (int k = 1; k <= 6; ++k) {
        setBlock(p.param(k), "50", 1079 + k);
        setBlock(p.param(6 + k), "0", 1085 + k, "10", "54");
        setBlock(p.param(12 + k), "0", 1091 + k);
    }
    setBlock(p.MidnightDSTOn, "0", 1098);
    setBlock(p.MidnightDSTOFF, "0", 1100);
    setBlock(p.MidnightDSToffset, "0", 1102);
    s.dcLevelActive = true;
    return s;
}
}  // namespace

TEST(TagImageGeneration, NothingChosenOrOnlyNtcGivesNoLines)
{
    TagImageSnapshot s = everyGroupChosen();
    auto& p = s.profile;
    p.currentAdjustEnable = p.cloAdjustEnable = p.dclevelAdjustEnable = p.ExtNTCAdjustEnable = 0;
    p.phaseControlEnable = p.daliSwitchEnable = p.dali25xEnable = p.daliEnable = 0;
    p.midnightAdjustEnable = p.pwLockAdjustEnable = 0;
    EXPECT_TRUE(generate(s).lines.isEmpty());
    p.ExtNTCAdjustEnable = 1;
    EXPECT_TRUE(generate(s).lines.isEmpty());
    // The offered flags do not gate anything.
    p.currentAdjustEnableGlobal = p.cloAdjustEnableGlobal = 1;
    EXPECT_TRUE(generate(s).lines.isEmpty());
}

TEST(TagImageGeneration, GroupsRunInTheirFixedOrderAndRepeatIdentically)
{
    const TagImageSnapshot s = everyGroupChosen();
    RecordingMessageBoxes boxes;
    const GenerationResult a = generate(s);
    ASSERT_TRUE(a.ok());
    EXPECT_TRUE(boxes.calls.isEmpty());
    // current, CLO (6 lines), DC level, control phase (4), switch, DALI address + switch, Midnight 24, lock 2
    ASSERT_EQ(a.lines.size(), 2 + 6 + 1 + 4 + 1 + 2 + 24 + 2);
    EXPECT_EQ(a.lines.mid(0, 2), L("00E62C 00E701"));
    EXPECT_EQ(a.lines[2], QLatin1String("00E864"));   // lifetime code 100
    EXPECT_EQ(a.lines[8], QLatin1String("00EEFE"));   // DC level 100 %
    EXPECT_EQ(a.lines[9], QLatin1String("00EF32"));   // control phase level
    // The switch byte twice: from its own group, then again from the DALI configuration.
    EXPECT_EQ(a.lines[13], QLatin1String("00F301"));
    EXPECT_EQ(a.lines[14], QLatin1String("00F405"));
    EXPECT_EQ(a.lines[15], QLatin1String("00F301"));
    EXPECT_EQ(a.lines.mid(a.lines.size() - 2), L("043903 043A00"));
    EXPECT_EQ(generate(s).lines, a.lines);
}

TEST(TagImageGeneration, AFailingGroupIsCountedAndTheOthersStillRun)
{
    TagImageSnapshot s = everyGroupChosen();
    s.profile.LstLevel.defaultValue = QStringLiteral("300");  // one byte cannot hold it
    s.profile.daAdress.defaultValue = QStringLiteral("64");   // beyond the DALI short addresses
    RecordingMessageBoxes boxes;
    const GenerationResult r = generate(s);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.failedGroups, 2);
    EXPECT_EQ(boxes.calls.size(), 2);
    EXPECT_FALSE(r.lines.contains(QLatin1String("00EF2C")));  // no wrapped 300
    EXPECT_EQ(r.lines.mid(r.lines.size() - 2), L("043903 043A00"));  // the lock still follows
}

TEST(TagImageGeneration, MessagesFollowTheLanguage)
{
    TagImageSnapshot s = everyGroupChosen();
    s.language = 1;
    s.profile.current.defaultValue = QStringLiteral("70000");
    const GroupRun r = runGroup(calcCurrent, s);
    ASSERT_EQ(r.boxes.size(), 1);
    EXPECT_EQ(r.boxes[0].text, conversionProblemT[1] + QStringLiteral(": current = \"70000\""));
    EXPECT_EQ(r.boxes[0].caption, errorT[1]);
}

// A failing group says which value it could not program, also when the failure is a conversion of
// the value's text or of another of its fields.
TEST(TagImageGeneration, FailureNamesTheField)
{
    const struct {
        const char* member;
        const char* field;  // the block's field set to the failing text
        const char* text;
        int (*calc)(const TagImageSnapshot&, QStringList&);
    } cases[] = {
        {"current", "defaultValue", "70000", calcCurrent},
        {"Level2", "defaultValue", "150", calcClo},
        {"lifeTime", "step", "0", calcClo},
        {"dcLevel", "defaultValue", "180", calcDcLevel},
        {"LstHold", "defaultValue", "70000", calcControlPhasing},
        {"daScene7", "defaultValue", "180", calcDali},
        {"daPowerOnLevel", "defaultValue", "bright", calcDali},
        {"daAdress", "defaultValue", "64", calcDali},
        {"daFadeRate", "defaultValue", "300", calcDali},
        {"MidnightLevel1", "defaultValue", "bright", calcMidnight},
        {"MidnightTime1", "step", "0", calcMidnight},
        {"MidnightSpeed1", "defaultValue", "300", calcMidnight},
    };
    for (const auto& c : cases) {
        TagImageSnapshot s = everyGroupChosen();
        s.midnightScheduleCase = 1;
        setBlock(s.profile.daScene7, "50", 284);
        setBlock(s.profile.daPowerOnLevel, "100", 295);
        setBlock(s.profile.daFadeRate, "7", 298);
        STRUCT_XML_VARIABLES_STRUCTURE& b = s.profile.param(parameterPosition(QLatin1String(c.member)));
        (QString::fromLatin1(c.field) == QLatin1String("step") ? b.step : b.defaultValue) = QLatin1String(c.text);
        const GroupRun r = runGroup(c.calc, s);
        ASSERT_EQ(r.boxes.size(), 1) << c.member;
        EXPECT_EQ(r.boxes[0].text, QStringLiteral("Problem during conversion of a value: ") + QLatin1String(c.member) +
                                       QStringLiteral(" = \"") + b.defaultValue + QLatin1Char('"'))
            << c.member;
    }
}
