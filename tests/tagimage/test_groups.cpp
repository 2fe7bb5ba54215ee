// The simple groups and constant light output: profile fragment in, exact lines out.
#include "tagtestsupport.h"

using namespace tagimage;

// Each test builds a snapshot for one group, runs it alone and compares the exact lines, or
// expects one message and result 1 when a value cannot be programmed. A line is the address minus
// 32 in hex followed by one data byte, so 262 becomes 00E6. The simple groups write 16-bit values
// low byte first. Constant light output has two layouts: one byte per value, or a curve of 16-bit
// points with the high byte first.
TEST(TagImageCurrent, SixteenBitLowByteFirst)
{
    const struct {
        const char* value;
        const char* address;
        const char* lines;  // nullptr: the group fails
    } cases[] = {
        {"300", "262", "00E62C 00E701"},
        {"350", "262", "00E65E 00E701"},
        {"-1", "262", "00E6FF 00E7FF"},  // not set
        {"abc", "262", "00E600 00E700"},  // not a number counts as 0
        {"65535", "262", "00E6FF 00E7FF"},
        {"300", "", "FFFFFFE02C FFFFFFE101"},  // no address: lines the FEIG path skips
        {"65536", "262", nullptr},
        {"-2", "262", nullptr},
    };
    for (const auto& c : cases) {
        TagImageSnapshot s;
        s.profile.current.defaultValue = QLatin1String(c.value);
        // The address is set as text because setBlock takes a number and could not leave it empty.
        // An empty address counts as 0, and 0 minus 32 prints as FFFFFFE0, followed by FFFFFFE1
        // for the second byte.
        s.profile.current.address = QLatin1String(c.address);
        const GroupRun r = runGroup(calcCurrent, s);
        if (c.lines) {
            expectClean(r);
            EXPECT_EQ(r.lines, L(c.lines)) << c.value;
        } else {
            expectConversionFailure(r);
            EXPECT_TRUE(r.lines.isEmpty()) << c.value;
        }
    }
}

// The box is looked at before the value, so an unticked 150 still gives FF. When ticked, 0 stays
// 00, 255 and -1 give FF, and 1 to 100 become the logarithmic DALI code: 1 is 85 (55), 50 is 229
// (E5) and 100 is 254 (FE).
TEST(TagImageDcLevel, BoxValueAndRange)
{
    const struct {
        bool active;
        const char* value;
        const char* data;  // nullptr: the group fails
    } cases[] = {
        {false, "150", "FF"}, {false, "80", "FF"}, {true, "0", "00"},   {true, "100", "FE"}, {true, "1", "55"},
        {true, "50", "E5"},   {true, "255", "FF"}, {true, "-1", "FF"},  {true, "abc", "00"},
        // A level of 150 would have become 0x10, a negative one reached log10.
        {true, "150", nullptr}, {true, "101", nullptr}, {true, "-5", nullptr}, {true, "254", nullptr},
    };
    for (const auto& c : cases) {
        TagImageSnapshot s;
        s.dcLevelActive = c.active;
        setBlock(s.profile.dcLevel, QLatin1String(c.value), 270);
        const GroupRun r = runGroup(calcDcLevel, s);
        if (c.data) {
            expectClean(r);
            EXPECT_EQ(r.lines, QStringList{QStringLiteral("00EE") + QLatin1String(c.data)}) << c.value;
        } else {
            expectConversionFailure(r);
            EXPECT_TRUE(r.lines.isEmpty()) << c.value;
        }
    }
}

// Level and mode take one byte each and the hold time two: 600 is 0x0258, written as 58 02 at 273
// and 274.
TEST(TagImageControlPhase, LevelModeAndHold)
{
    TagImageSnapshot s;
    setBlock(s.profile.LstLevel, "50", 271);
    setBlock(s.profile.LstMode, "2", 272);
    setBlock(s.profile.LstHold, "600", 273);
    GroupRun r = runGroup(calcControlPhasing, s);
    expectClean(r);
    EXPECT_EQ(r.lines, L("00EF32 00F002 00F158 00F202"));

    // A one-byte 300 used to become 0x12 (the first digits of 12C); now the group fails.
    s.profile.LstMode.defaultValue = QStringLiteral("300");
    r = runGroup(calcControlPhasing, s);
    expectConversionFailure(r);
    EXPECT_EQ(r.lines, L("00EF32"));  // lines before the failing field stay
}

// The address 275 minus 32 is 0x00F3. Here too -1 means not set and gives FF, while 256 is the
// first value too large for the byte.
TEST(TagImageDaliSwitch, OneByte)
{
    const struct {
        const char* value;
        const char* lines;
    } cases[] = {{"1", "00F301"}, {"0", "00F300"}, {"-1", "00F3FF"}, {"256", nullptr}};
    for (const auto& c : cases) {
        TagImageSnapshot s;
        setBlock(s.profile.DaliSwitch, QLatin1String(c.value), 275);
        const GroupRun r = runGroup(calcDaliSwitch, s);
        if (c.lines) {
            expectClean(r);
            EXPECT_EQ(r.lines, L(c.lines));
        } else {
            expectConversionFailure(r);
        }
    }
}

// The two edits act as switches: a non-empty pwText adds the pwLock bytes and a non-empty
// pwNewText adds the pwLockNewPW bytes, whatever was typed. The pwLockSet bytes are written in all
// four cases.
TEST(TagImageLock, EditsDecideWhichCodesAreWritten)
{
    const struct {
        const char* pw;
        const char* pwNew;
        const char* lines;
    } cases[] = {
        {"", "", "043903 043A00"},
        {"123456", "", "043734 043812 043903 043A00"},
        {"123456", "9", "043734 043812 043903 043A00 043B78 043C56"},
        {"", "9", "043903 043A00 043B78 043C56"},
    };
    for (const auto& c : cases) {
        TagImageSnapshot s;
        setBlock(s.profile.pwLock, "4660", 1111);      // 0x1234
        setBlock(s.profile.pwLockSet, "3", 1113);
        setBlock(s.profile.pwLockNewPW, "22136", 1115);  // 0x5678
        s.pwText = QLatin1String(c.pw);
        s.pwNewText = QLatin1String(c.pwNew);
        const GroupRun r = runGroup(calcPwLock, s);
        expectClean(r);
        EXPECT_EQ(r.lines, L(c.lines)) << c.pw << "/" << c.pwNew;
    }
}

namespace {
// The levels are placed eight addresses apart, so that each has room for the four 16-bit points of
// the curve layout. The same profile then serves both layouts without overlap.
TagImageSnapshot cloProfile(const char* family, const char* life, const char* step, std::array<const char*, 5> levels)
{
    TagImageSnapshot s;
    auto& p = s.profile;
    p.familyName = QLatin1String(family);
    setBlock(p.lifeTime, QLatin1String(life), 300, QLatin1String(step));
    for (int k = 0; k < 5; ++k)
        setBlock(p.param(26 + k), QLatin1String(levels[k]), 400 + 8 * k);
    setBlock(p.CloTestMode, "1", 450);
    return s;
}
}  // namespace

// The lifetime code is life divided by step, so 50000 / 500 is 100 (64). Levels are in half
// percent: 95 gives 190 (BE), and 37.7 gives 75 (4B) just as 37.5 does. The fourth row shows that
// the brand does not select the curve layout. The test-mode byte 01 follows the levels in the last
// row alone.
TEST(TagImageClo, OtherLayoutLifetimeCodeLevelsAndTestMode)
{
    const struct {
        const char* family;
        const char* brand;
        const char* life;
        const char* levels[5];
        const char* data;
    } cases[] = {
        {"QD", "QD", "50000", {"100", "95", "90", "85", "80"}, "64 C8 BE B4 AA A0"},
        {"QD", "", "127500", {"100", "100", "100", "100", "100"}, "FF C8 C8 C8 C8 C8"},
        {"QD", "", "200000", {"37.5", "37.7", "50", "0", "abc"}, "FF 4B 4B 64 00 00"},  // 400 is limited to 255
        {"TC", "ZUV", "0", {"100", "100", "100", "100", "100"}, "00 C8 C8 C8 C8 C8"},
        {"zuvLED", "Morvathel", "1000", {"100", "100", "100", "100", "100"}, "02 C8 C8 C8 C8 C8 01"},
    };
    for (const auto& c : cases) {
        TagImageSnapshot s = cloProfile(c.family, c.life, "500", {c.levels[0], c.levels[1], c.levels[2], c.levels[3], c.levels[4]});
        s.driverBrand = QLatin1String(c.brand);
        const GroupRun r = runGroup(calcClo, s);
        expectClean(r);
        EXPECT_EQ(dataOf(r.lines), QLatin1String(c.data)) << c.family << " " << c.life;
        EXPECT_EQ(r.lines.first().left(4), QLatin1String("010C"));  // lifetime at 300
    }
}

TEST(TagImageClo, ZuvLayoutCurvePoints)
{
    TagImageSnapshot s = cloProfile("ZUV LED", "50000", "500", {"100", "85", "85", "85", "85"});
    s.driverBrand = QStringLiteral("Morvathel");  // never a test-mode byte in this layout
    GroupRun r = runGroup(calcClo, s);
    expectClean(r);
    // The lifetime code fills 20 bytes, and each of the five segments holds four points of two
    // bytes.
    ASSERT_EQ(r.lines.size(), 20 + 5 * 8);
    for (int j = 0; j < 20; ++j)
        EXPECT_EQ(r.lines[j], tagLine(300 + j, 0x64));
    // Levels are scaled by 20, so 100 is 2000 and 85 is 1700. Three equal steps of -100 give 2000,
    // 1900, 1800 and 1700, or 07D0, 076C, 0708 and 06A4.
    EXPECT_EQ(r.lines.mid(20, 8), L("017007 0171D0 017207 01736C 017407 017508 017606 0177A4"));
    for (int seg = 1; seg < 5; ++seg)
        EXPECT_EQ(dataOf(r.lines.mid(20 + 8 * seg, 8)), QLatin1String("06 A4 06 A4 06 A4 06 A4")) << seg;
    EXPECT_EQ(r.lines[20 + 8].left(4), QLatin1String("0178"));

    // Truncation toward zero: 2000 to 1701 steps by -99, the last point stops short of b.
    s = cloProfile("ZUV", "0", "500", {"100", "85.05", "85.05", "85.05", "85.05"});
    r = runGroup(calcClo, s);
    EXPECT_EQ(dataOf(r.lines.mid(20, 8)), QLatin1String("07 D0 07 6D 07 0A 06 A7"));
    EXPECT_EQ(dataOf(r.lines.mid(28, 2)), QLatin1String("06 A5"));  // the next segment starts at b
}

TEST(TagImageClo, FaultsFailTheGroupWithoutLines)
{
    const struct {
        const char* family;
        const char* life;
        const char* step;
        const char* level0;
    } cases[] = {
        {"QD", "50000", "0", "100"},    // division by a step of 0
        {"ZUV", "50000", "", "100"},    // a step that is not a number is 0 as well
        {"QD", "-500", "500", "100"},   // negative lifetime code
        {"QD", "50000", "500", "150"},  // 300 half-percent units do not fit a byte
        {"ZUV", "50000", "500", "-1"},  // negative curve point
    };
    for (const auto& c : cases) {
        const TagImageSnapshot s = cloProfile(c.family, c.life, c.step, {c.level0, "90", "80", "70", "60"});
        const GroupRun r = runGroup(calcClo, s);
        expectConversionFailure(r);
        // The QByteArray compares the characters, where two plain C strings would compare
        // pointers. The lifetime comes first, so a fault there leaves no lines; for a bad level
        // the number of lines is left open.
        const bool badLifetime = QByteArray(c.step) != "500" || QByteArray(c.life).startsWith('-');
        if (badLifetime)
            EXPECT_TRUE(r.lines.isEmpty()) << c.family << " " << c.step;
    }
}
