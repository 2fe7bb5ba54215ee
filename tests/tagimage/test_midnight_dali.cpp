// Midnight schedule, DALI configuration and DALI memory-bank images.
#include "app/constants.h"
#include "roundtripsupport.h"
#include "tagtestsupport.h"

using namespace tagimage;

namespace {

// Default addresses; times with step 10 and offset 54 as the models give them.
TagImageSnapshot midnight(int n, std::array<const char*, 6> levels, std::array<const char*, 6> times,
                          std::array<const char*, 6> speeds = {"0", "0", "0", "0", "0", "0"})
{
    // Positions 1 to 6 are the levels, 7 to 12 the times and 13 to 18 the speeds. With the three
    // two-byte daylight saving values they fill addresses 1080 to 1103 without a gap, which is why
    // a full image has 24 lines, starting at 0418.
    TagImageSnapshot s;
    auto& p = s.profile;
    for (int k = 1; k <= 6; ++k) {
        setBlock(p.param(k), QLatin1String(levels[k - 1]), 1079 + k);
        setBlock(p.param(6 + k), QLatin1String(times[k - 1]), 1085 + k, QStringLiteral("10"), QStringLiteral("54"));
        setBlock(p.param(12 + k), QLatin1String(speeds[k - 1]), 1091 + k);
    }
    // 90 and 60 fit one byte and 300 does not, so the expected lines show both the byte order and
    // the zero high bytes.
    setBlock(p.MidnightDSTOn, "90", 1098);
    setBlock(p.MidnightDSTOFF, "300", 1100);
    setBlock(p.MidnightDSToffset, "60", 1102);
    s.midnightScheduleCase = n;
    return s;
}

// These are the six bytes at 1098 to 1103 when daylight saving is not programmed.
const char* kDstOff = "042AFF 042BFF 042CFF 042DFF 042EFF 042FFF";

}  // namespace

// A time code is minutes / step + offset: -120 / 10 + 54 is 42 (2A) and 120 / 10 + 54 is 66 (42).
// The levels 100 and 50 become FE and E5. Points 3 to 6 have level 0 and time 0 but lie beyond the
// two points in use, so they give FF and not 00 and 36. A speed of 0 gives FF even for a point in
// use.
TEST(TagImageMidnight, TwentyFourLineExample)
{
    const TagImageSnapshot s = midnight(2, {"100", "50", "0", "0", "0", "0"}, {"-120", "120", "0", "0", "0", "0"});
    const GroupRun r = runGroup(calcMidnight, s);
    expectClean(r);
    EXPECT_EQ(r.lines, L("0418FE 0419E5 041AFF 041BFF 041CFF 041DFF "
                         "041E2A 041F42 0420FF 0421FF 0422FF 0423FF "
                         "0424FF 0425FF 0426FF 0427FF 0428FF 0429FF "
                         "042AFF 042BFF 042CFF 042DFF 042EFF 042FFF"));
}

// The schedule length decides what a time of 0 means. Within it 0 is midnight and gives 54 (36),
// beyond it the point has no time and gives FF. A later point with another time still gets its
// time code, for example 240 / 10 + 54 = 78 (4E). The fourth speed of 40 in the three-point case
// gives FF because that point has no time.
TEST(TagImageMidnight, PointsInUseComeFromTheProfile)
{
    const struct {
        const char* name;
        TagImageSnapshot s;
        const char* data;  // 24 data fields
    } cases[] = {
        {"no schedule", midnight(0, {"100", "80", "60", "50", "0", "0"}, {"-240", "0", "0", "0", "0", "0"}, {"5", "5", "0", "0", "0", "0"}),
         "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"},
        // Loaded, never edited: the same bytes an edited three-point schedule gives, 00:00 included.
        {"three points", midnight(3, {"100", "80", "60", "50", "50", "50"}, {"-240", "-120", "0", "0", "0", "0"}, {"10", "20", "30", "40", "0", "0"}),
         "FE F6 EB FF FF FF 1E 2A 36 FF FF FF 0A 14 1E FF FF FF FF FF FF FF FF FF"},
        // After a longer schedule: levels beyond it are FF, times the profile still holds are written.
        {"shorter", midnight(3, {"100", "80", "60", "50", "50", "50"}, {"-240", "-120", "60", "120", "240", "0"}),
         "FE F6 EB FF FF FF 1E 2A 3C 42 4E FF FF FF FF FF FF FF FF FF FF FF FF FF"},
        {"level 0 and 255", midnight(3, {"0", "255", "-1", "0", "0", "0"}, {"-240", "-120", "0", "0", "0", "0"}),
         "00 FF FF FF FF FF 1E 2A 36 FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"},
        {"empty values", midnight(2, {"", "100", "", "", "", ""}, {"", "60", "", "", "", ""}, {"", "7", "", "", "", ""}),
         "FF FE FF FF FF FF FF 3C FF FF FF FF FF 07 FF FF FF FF FF FF FF FF FF FF"},
        // 600 minutes give 114, limited to 108; letters of a point without a time are not looked at.
        {"limits", midnight(1, {"100", "abc", "0", "0", "0", "0"}, {"600", "0", "0", "0", "0", "0"}),
         "FE FF FF FF FF FF 6C FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"},
        // A point beyond the schedule that still has its time: level 0 is written as 00, others FF.
        {"beyond with a time", midnight(2, {"100", "50", "0", "40", "0", "0"}, {"-120", "120", "180", "240", "0", "0"}),
         "FE E5 00 FF FF FF 2A 42 48 4E FF FF FF FF FF FF FF FF FF FF FF FF FF FF"},
    };
    for (const auto& c : cases) {
        const GroupRun r = runGroup(calcMidnight, c.s);
        expectClean(r);
        EXPECT_EQ(dataOf(r.lines), QLatin1String(c.data)) << c.name;
        // The count is fixed: unused points are filled with FF rather than left out, so old bytes
        // on the tag are overwritten.
        ASSERT_EQ(r.lines.size(), 24) << c.name;
        // The times start at 1086, and 1086 minus 32 is 0x041E, however many points are in use.
        EXPECT_EQ(r.lines[6].left(4), QLatin1String("041E")) << c.name;
    }
}

// With dstChecked off, the values in the profile are ignored and six FF bytes are written. With it
// on, they go out low byte first: 90 is 5A 00, 300 is 2C 01 and 60 is 3C 00.
TEST(TagImageMidnight, DaylightSavingValuesNeedAstroBased)
{
    TagImageSnapshot s = midnight(1, {"100", "0", "0", "0", "0", "0"}, {"0", "0", "0", "0", "0", "0"});
    GroupRun r = runGroup(calcMidnight, s);
    EXPECT_EQ(r.lines.mid(18), L(kDstOff));
    s.dstChecked = true;
    r = runGroup(calcMidnight, s);
    EXPECT_EQ(r.lines.mid(18), L("042A5A 042B00 042C2C 042D01 042E3C 042F00"));
    // An empty value gives FF FF for its own two bytes and does not fail the group.
    s.profile.MidnightDSTOFF.defaultValue.clear();
    r = runGroup(calcMidnight, s);
    EXPECT_EQ(dataOf(r.lines.mid(20, 2)), QLatin1String("FF FF"));
}

// linesBefore shows the order of work: six levels, then six times, then the speeds. A bad second
// level therefore leaves 1 line, a bad first time 6 and a bad first speed 12. The time of -600
// fails because -60 + 54 is -6, while a code that is too high is limited instead.
TEST(TagImageMidnight, FaultsFailTheGroup)
{
    const struct {
        const char* name;
        TagImageSnapshot s;
        int linesBefore;
    } cases[] = {
        {"level letters", midnight(2, {"100", "abc", "0", "0", "0", "0"}, {"0", "0", "0", "0", "0", "0"}), 1},
        {"level 150", midnight(2, {"100", "150", "0", "0", "0", "0"}, {"0", "0", "0", "0", "0", "0"}), 1},
        {"level 101", midnight(1, {"101", "0", "0", "0", "0", "0"}, {"0", "0", "0", "0", "0", "0"}), 0},
        {"negative time code", midnight(1, {"100", "0", "0", "0", "0", "0"}, {"-600", "0", "0", "0", "0", "0"}), 6},
        {"speed 300", midnight(1, {"100", "0", "0", "0", "0", "0"}, {"0", "0", "0", "0", "0", "0"}, {"300", "0", "0", "0", "0", "0"}), 12},
    };
    for (const auto& c : cases) {
        const GroupRun r = runGroup(calcMidnight, c.s);
        expectConversionFailure(r);
        EXPECT_EQ(r.lines.size(), c.linesBefore) << c.name;
    }
    // A time step of 0 must not be divided by.
    TagImageSnapshot s = midnight(1, {"100", "0", "0", "0", "0", "0"}, {"-120", "0", "0", "0", "0", "0"});
    // The time must not be 0 here: -120 is a real time, so its conversion reaches the division by
    // the step.
    s.profile.MidnightTime1.step = QStringLiteral("0");
    const GroupRun r = runGroup(calcMidnight, s);
    expectConversionFailure(r);
    EXPECT_EQ(r.lines.size(), 6);
}

namespace {
// The sixteen scenes follow the address at positions 89 to 104 and addresses 277 to 292. Their
// value 255 needs no logarithm and gives FF. The fade values have an offset of 0, so their bytes
// equal their values.
TagImageSnapshot daliConfig()
{
    TagImageSnapshot s;
    auto& p = s.profile;
    setBlock(p.daAdress, "5", 276);
    for (int i = 0; i < 16; ++i)
        setBlock(p.param(89 + i), "255", 277 + i);
    setBlock(p.daMaxLevel, "100", 293);
    setBlock(p.daMinLevel, "1", 294);
    setBlock(p.daPowerOnLevel, "255", 295);
    setBlock(p.daSysFailLevel, "0", 296);
    setBlock(p.daFadeTime, "3", 297, {}, "0");
    setBlock(p.daFadeRate, "7", 298, {}, "0");
    setBlock(p.daFastFadeTime, "0", 299, {}, "0");
    setBlock(p.daExtendedFadeTimeBase, "2", 300, {}, "0");
    setBlock(p.daExtendedFadeTimeMult, "1", 301, {}, "0");
    setBlock(p.daGroups, "258", 302);
    setBlock(p.DaliSwitch, "1", 275);
    return s;
}
}  // namespace

// The 29 lines are the address, 16 scenes, four levels, five fade values, two bytes for the groups
// and the switch. Index 17 is thus the maximum level. The groups value 258 is 0x0102 and is
// written as 02 01, and the switch comes last although its address 275 is the lowest.
TEST(TagImageDali, FullConfiguration)
{
    const GroupRun r = runGroup(calcDali, daliConfig());
    expectClean(r);
    ASSERT_EQ(r.lines.size(), 29);
    EXPECT_EQ(r.lines[0], QLatin1String("00F405"));
    EXPECT_EQ(dataOf(r.lines.mid(17, 4)), QLatin1String("FE 55 FF 00"));
    EXPECT_EQ(dataOf(r.lines.mid(21, 5)), QLatin1String("03 07 00 02 01"));  // fade time, rate, fast, ext base, ext mult
    EXPECT_EQ(r.lines.mid(26), L("010E02 010F01 00F301"));
}

// An empty value gives no line at all, so in a default snapshot the output is just the bytes of
// the one parameter set here. A single space is not empty and fails. Addresses run from 0 to 63,
// with 255 and -1 both giving FF. The offset is added before the range check: 3 + 16 is 19 (13),
// but 250 + 16 is 266 and fails. An offset of letters counts as 0.
TEST(TagImageDali, AddressLevelFadeAndGroupValues)
{
    const struct {
        int position;  // parameter position in the profile
        const char* value;
        const char* offset;
        const char* data;  // "" no line, nullptr the group fails
    } cases[] = {
        {88, "0", "", "00"},   {88, "63", "", "3F"},  {88, "255", "", "FF"}, {88, "-1", "", "FF"}, {88, "", "", ""},
        {88, "64", "", nullptr}, {88, "-2", "", nullptr}, {88, "1.5", "", nullptr},
        {89, "0", "", "00"},   {89, "1", "", "55"},   {89, "10", "", "AA"},  {89, "100", "", "FE"}, {89, "255", "", "FF"},
        {89, "", "", ""},      {89, "101", "", nullptr}, {89, "254", "", nullptr}, {89, " ", "", nullptr},
        {111, "3", "0", "03"}, {111, "3", "16", "13"}, {111, "", "16", ""},  {111, "3", "x", "03"},
        {111, "250", "16", nullptr},
        {113, "258", "", "02 01"}, {113, "0", "", "00 00"}, {113, "", "", ""}, {113, "70000", "", nullptr},
    };
    for (const auto& c : cases) {
        TagImageSnapshot s;
        // One address serves all rows because the checks look at the data fields alone.
        setBlock(s.profile.param(c.position), QLatin1String(c.value), 400, {}, QLatin1String(c.offset));
        const GroupRun r = runGroup(calcDali, s);
        if (c.data) {
            expectClean(r);
            EXPECT_EQ(dataOf(r.lines), QLatin1String(c.data)) << c.position << " " << c.value;
        } else {
            expectConversionFailure(r);
            EXPECT_TRUE(r.lines.isEmpty()) << c.position << " " << c.value;
        }
    }
}

// Letters in a scene are a failure here, unlike in the DC level group, where they count as 0. The
// lines already made are kept, and nothing after the bad scene is written.
TEST(TagImageDali, SceneOfLettersStopsTheGroup)
{
    TagImageSnapshot s = daliConfig();
    s.profile.daScene5.defaultValue = QStringLiteral("bright");
    const GroupRun r = runGroup(calcDali, s);
    expectConversionFailure(r);
    EXPECT_EQ(r.lines.size(), 1 + 5);  // address and scenes 0 to 4
}

namespace {
// Each field has a value and a ticked box, so a test can start from the complete image and change
// one thing. The serial number is larger than 32 bits, which makes a conversion through a narrower
// integer visible.
TagImageSnapshot luminaire()
{
    TagImageSnapshot s;
    auto& p = s.profile;
    setBlock(p.sub251Format, "3", 320);
    setBlock(p.sub251LumGtin, "258", 322);
    setBlock(p.sub251LumSN, "1234567890123", 328);
    setBlock(p.sub251year, "24", 336);
    setBlock(p.sub251week, "12", 337);
    setBlock(p.sub251InputPwr, "75", 338);
    setBlock(p.sub251minPwr, "5", 340);
    setBlock(p.sub251ACminVolt, "220", 342);
    setBlock(p.sub251ACmaxVolt, "240", 344);
    setBlock(p.sub251LightOut, "3000", 346);
    setBlock(p.sub251CRI, "80", 349);
    setBlock(p.sub251CCT, "4000", 350);
    setBlock(p.sub251LightType, "N/A", 352);
    setBlock(p.sub251color, "RAL 9016", 353);
    setBlock(p.sub251LumIdent, "Hall 3", 377);
    // Fifteen of these boxes stand for a field each; cfidStd has no bytes of its own but decides
    // whether the fields after the serial number are written.
    auto& x = s.dali251;
    x.contFmtID = x.cfidStd = x.gtin = x.lumID = x.mfgYear = x.mfgWeek = x.lumNomPow = x.lumMinPow = true;
    x.lumMinVolt = x.lumMaxVolt = x.lumLightOut = x.cri = x.cct = x.ldt = x.lumColor = x.lumIdent = true;
    return s;
}
}  // namespace

// The multi-byte numbers are stored the other way round from the simple groups: the GTIN 258 ends
// in 01 02 and the light output 3000 (0x0BB8) is 00 0B B8. Each number is filled with leading
// zeros to its full width, so the indexes below are running sums of the field widths. The colour
// text, for example, starts at 33.
TEST(TagImageDali251, FieldsMostSignificantByteFirst)
{
    const GroupRun r = runGroup(calcDali251, luminaire());
    expectClean(r);
    ASSERT_EQ(r.lines.size(), 2 + 6 + 8 + 1 + 1 + 2 * 4 + 3 + 1 + 2 + 1 + 24 + 60);
    EXPECT_EQ(dataOf(r.lines.mid(0, 2)), QLatin1String("00 03"));
    EXPECT_EQ(dataOf(r.lines.mid(2, 6)), QLatin1String("00 00 00 00 01 02"));
    EXPECT_EQ(r.lines[2].left(4), QLatin1String("0122"));
    EXPECT_EQ(dataOf(r.lines.mid(8, 8)), QLatin1String("00 00 01 1F 71 FB 04 CB"));
    EXPECT_EQ(dataOf(r.lines.mid(16, 2)), QLatin1String("18 0C"));
    EXPECT_EQ(dataOf(r.lines.mid(18, 2)), QLatin1String("00 4B"));
    EXPECT_EQ(dataOf(r.lines.mid(26, 3)), QLatin1String("00 0B B8"));
    // Three fields share this slice: 80 is 50, 4000 is 0F A0, and "N/A" is programmed as FF.
    EXPECT_EQ(dataOf(r.lines.mid(29, 4)), QLatin1String("50 0F A0 FF"));  // CRI, CCT, distribution type "N/A"
    EXPECT_EQ(dataOf(r.lines.mid(33, 24)),
              QLatin1String("52 41 4C 20 39 30 31 36 00 FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"));
    EXPECT_EQ(r.lines[33].left(4), QLatin1String("0141"));
    EXPECT_EQ(dataOf(r.lines.mid(57, 7)), QLatin1String("48 61 6C 6C 20 33 00"));
}

// Without ticked boxes the profile values alone produce nothing. With cfidStd off, the 16 bytes of
// content format, GTIN and serial number remain, although the other boxes are still ticked.
TEST(TagImageDali251, BoxesAndStd)
{
    TagImageSnapshot s = luminaire();
    s.dali251 = Dali251Boxes{};
    EXPECT_TRUE(runGroup(calcDali251, s).lines.isEmpty());

    s = luminaire();
    s.dali251.cfidStd = false;
    GroupRun r = runGroup(calcDali251, s);
    expectClean(r);
    EXPECT_EQ(r.lines.size(), 2 + 6 + 8);

    s = luminaire();
    s.profile.sub251LumGtin.defaultValue = notAvail;
    r = runGroup(calcDali251, s);
    // "N/A" is a valid entry for the GTIN and fills its six bytes with FF, where an empty text
    // would fail the group.
    EXPECT_EQ(dataOf(r.lines.mid(2, 6)), QLatin1String("FF FF FF FF FF FF"));
}

// A text shorter than its field is followed by one 00 and then FF. A text that fills the field has
// no terminator, and a longer one is cut to the width. Empty and "N/A" are special: the whole
// field is FF, without a 00 in front.
TEST(TagImageDali251, TextFieldsAreCutAndTerminated)
{
    const struct {
        int width;
        QString text;
        int textBytes;
        bool terminator;
    } cases[] = {
        {24, QString(24, QLatin1Char('a')), 24, false}, {24, QString(25, QLatin1Char('a')), 24, false},
        {24, QString(), 0, false},                     {24, notAvail, 0, false},
        {60, QString(59, QLatin1Char('b')), 59, true},  {60, QString(60, QLatin1Char('b')), 60, false},
        {24, QStringLiteral("Grün"), 4, true},
    };
    for (const auto& c : cases) {
        TagImageSnapshot s;
        // The width alone picks the block here and the box below. The other boxes stay unticked,
        // so the result is exactly one field long.
        auto& block = c.width == 24 ? s.profile.sub251color : s.profile.sub251LumIdent;
        setBlock(block, c.text, 500);
        s.dali251.cfidStd = true;
        (c.width == 24 ? s.dali251.lumColor : s.dali251.lumIdent) = true;
        const GroupRun r = runGroup(calcDali251, s);
        expectClean(r);
        ASSERT_EQ(r.lines.size(), c.width);
        for (int k = 0; k < c.width; ++k) {
            const QString d = r.lines[k].right(2);
            // The bytes fall into three zones: text, then one 00 if there is room, then FF. With
            // 59 characters in a 60-byte field, index 59 is the 00 and no FF follows.
            if (k < c.textBytes)
                EXPECT_NE(d, QLatin1String("FF")) << k;
            else if (k == c.textBytes && c.terminator)
                EXPECT_EQ(d, QLatin1String("00"));
            else
                EXPECT_EQ(d, QLatin1String("FF")) << k;
        }
    }
    TagImageSnapshot s;
    setBlock(s.profile.sub251color, QStringLiteral("Grün"), 500);
    s.dali251.cfidStd = s.dali251.lumColor = true;
    // The characters take one byte each, and the umlaut is the single byte FC. As UTF-8 it would
    // take two bytes and move the terminator.
    EXPECT_EQ(dataOf(runGroup(calcDali251, s).lines.mid(0, 5)), QLatin1String("47 72 FC 6E 00"));
}

// The fields are written in order and the group stops at the first bad one, so linesBefore is the
// sum of the widths in front of it: 2 for the GTIN, 16 for the year and 26 for the light output.
// 256 and 16777216 are each one more than their field of one or three bytes can hold.
TEST(TagImageDali251, StrictConversionFailures)
{
    const struct {
        int position;
        const char* value;
        int linesBefore;
    } cases[] = {
        {48, "", 2},                  // empty GTIN
        {47, "N/A", 0},               // the content format has no "N/A"
        {48, "281474976710656", 2},   // 2^48 does not fit six bytes
        {50, "256", 16},              // year
        {56, "16777216", 2 + 6 + 8 + 1 + 1 + 8},  // light output beyond three bytes
    };
    for (const auto& c : cases) {
        TagImageSnapshot s = luminaire();
        s.profile.param(c.position).defaultValue = QLatin1String(c.value);
        const GroupRun r = runGroup(calcDali251, s);
        expectConversionFailure(r);
        EXPECT_EQ(r.lines.size(), c.linesBefore) << c.position << " " << c.value;
    }
    // In the generation the part 253 lines still follow a failed part 251.
    TagImageSnapshot s = luminaire();
    s.profile.dali25xEnable = 1;
    // Clearing the GTIN makes part 251 fail after its first two lines. Both parts run under
    // dali25xEnable, and one failure is counted.
    s.profile.sub251LumGtin.defaultValue.clear();
    setBlock(s.profile.sub253UsefulStarts, "500", 450);
    s.dali253.ratUseStarts = true;
    RecordingMessageBoxes boxes;
    const GenerationResult g = generate(s);
    EXPECT_EQ(g.failedGroups, 1);
    // Checking the end of the list shows that part 253 ran after the failure. 500 is 0x01F4, so F4
    // 01 is written from 450 on; this part puts the low byte first.
    EXPECT_EQ(g.lines.mid(g.lines.size() - 2), L("01A2F4 01A301"));
}

// A value is written when its box is ticked, and "N/A" suppresses the line without a failure. The
// reference temperature has an offset, so 25 + 60 is 85 (55). The two counters at 65 and 66 can
// just be reset: the value 0 writes three or four zero bytes, while 5, letters or an empty text
// leave the counter on the tag alone.
TEST(TagImageDali253, ValuesAndCounterResets)
{
    const struct {
        int position;
        const char* value;
        const char* offset;
        bool ticked;
        const char* data;
    } cases[] = {
        {63, "50", "0", true, "32"},  {63, "50", "0", false, ""},    {63, "N/A", "0", true, ""},
        {62, "25", "60", true, "55"},
        {64, "500", "0", true, "F4 01"},
        {65, "0", "0", true, "00 00 00"}, {65, "5", "0", true, ""}, {65, "N/A", "0", true, ""},
        {65, "abc", "0", true, ""},  // text that is not a number never resets the counter
        {65, "", "0", true, ""},
        {66, "0", "0", true, "00 00 00 00"}, {66, "0", "0", false, ""},
    };
    for (const auto& c : cases) {
        TagImageSnapshot s;
        setBlock(s.profile.param(c.position), QLatin1String(c.value), 460, {}, QLatin1String(c.offset));
        auto& y = s.dali253;
        // Each box depends on the row's position, so a row cannot pick up lines from another
        // field.
        y.ratUseLifetime = c.position == 63 && c.ticked;
        y.refTemp = c.position == 62 && c.ticked;
        y.ratUseStarts = c.position == 64 && c.ticked;
        y.startCntRst = c.position == 65 && c.ticked;
        y.onTimeRst = c.position == 66 && c.ticked;
        const GroupRun r = runGroup(calcDali253, s);
        expectClean(r);
        EXPECT_EQ(dataOf(r.lines), QLatin1String(c.data)) << c.position << " " << c.value;
    }
    TagImageSnapshot s;
    setBlock(s.profile.sub253RefTemp, "250", 460, {}, "60");
    s.dali253.refTemp = true;
    // 250 + 60 is 310, which does not fit the single byte although 250 itself would.
    expectConversionFailure(runGroup(calcDali253, s));
}

namespace {
// The limits and sizes the decoder reads, as the models give them.
void limits(STRUCT_XML_VARIABLES_STRUCTURE& b, const char* min, const char* max, const char* size)
{
    b.min = QLatin1String(min);
    b.max = QLatin1String(max);
    b.size = QLatin1String(size);
    // Step and offset are filled in only when empty, so that the 10 and 54 of the times survive.
    // This must run after setBlock, which would clear both again.
    if (b.step.isEmpty())
        b.step = QStringLiteral("1");
    if (b.offset.isEmpty())
        b.offset = QStringLiteral("0");
}
// The sizes match what the groups write: one byte for levels, times and speeds, two for daylight
// saving and lock values. The time limits fit the code range, since -540 / 10 + 54 is 0 and 540 /
// 10 + 54 is 108.
void decodable(STRUCT_XML_FILE_VARIABLES& p)
{
    for (int k = 1; k <= 6; ++k) {
        limits(p.param(k), "0", "100", "1");
        limits(p.param(6 + k), "-540", "540", "1");
        limits(p.param(12 + k), "0", "252", "1");
    }
    for (auto* b : {&p.MidnightDSTOn, &p.MidnightDSTOFF, &p.MidnightDSToffset})
        limits(*b, "0", "1440", "2");
    limits(p.pwLock, "0", "65535", "2");
    limits(p.pwLockSet, "0", "65535", "2");
}
}  // namespace

// What the read-out takes from the tag besides the values: the number of points in use and whether
// daylight saving was programmed, so that the same schedule is programmed again. Points after the
// schedule keep FF as their level, or 0 for a level of 0.
TEST(TagImageMidnight, PointsInUseAndDaylightSavingReadBack)
{
    const struct {
        const char* name;
        int n;
        std::array<const char*, 6> levels;
        bool dst;
        int points;  // what the read-out finds
    } cases[] = {
        {"none", 0, {"100", "70", "40", "20", "50", "90"}, false, 0},
        {"one, a zero level after it", 1, {"100", "70", "40", "20", "0", "90"}, false, 1},
        {"three", 3, {"100", "70", "40", "20", "0", "90"}, true, 3},
        // A zero level right after the schedule programs the same as a fourth point of level 0.
        {"three, zero next", 3, {"100", "70", "40", "0", "50", "90"}, false, 4},
        {"six", 6, {"100", "70", "40", "20", "0", "90"}, true, 6},
    };
    for (const auto& c : cases) {
        TagImageSnapshot s = midnight(c.n, c.levels, {"-240", "-120", "0", "120", "240", "360"},
                                      {"0", "12", "40", "0", "3", "200"});
        s.profile.midnightAdjustEnableGlobal = s.profile.midnightAdjustEnable = 1;
        s.dstChecked = c.dst;
        const GenerationResult image = generate(s);
        ASSERT_TRUE(image.ok()) << c.name;
        const auto tag = roundtrip::program(image.lines);
        const auto rw = roundtrip::window<kTagRwImageSize>(tag, 1040);
        const auto ro = roundtrip::window<kTagRoImageSize>(tag, 1500);
        // The tag data gets the same start addresses, 1040 and 1500, as the two windows above, so
        // that a parameter address finds its byte in the image.
        const TTagData td(1040, 510, 1500, 254);

        // Read into a profile that holds another schedule, with other choices.
        TagImageSnapshot back = midnight(2, {"1", "2", "3", "4", "5", "6"}, {"0", "0", "0", "0", "0", "0"});
        back.profile.midnightAdjustEnableGlobal = 1;
        decodable(back.profile);
        // The choice starts as the opposite of the expected one, so a read-out that leaves it
        // alone fails the check below.
        back.dstChecked = !c.dst;
        // The values are decoded first because ReadChoices and applyTagChoices then work on the
        // decoded profile.
        ASSERT_EQ(td.DecodeProfile(back.profile, &rw, &ro), 0) << c.name;
        MainState state;
        applyTagChoices(td.ReadChoices(back.profile, &rw), back.profile, back, state);
        // The schedule length is returned in the state and not in the snapshot, so it has to be
        // copied before generate can use it.
        back.midnightScheduleCase = state.midnightScheduleCase;
        EXPECT_EQ(state.midnightScheduleCase, c.points) << c.name;
        EXPECT_EQ(back.dstChecked, c.dst) << c.name;
        EXPECT_EQ(state.midnightAstro, c.dst ? QStringLiteral("1") : QStringLiteral("0")) << c.name;
        EXPECT_EQ(back.profile.midnightAdjustEnable, 1) << c.name;
        // Equal lines are required even where points differs from n: a fourth point of level 0
        // gives the same bytes as a 0 after three points.
        EXPECT_EQ(generate(back).lines, image.lines) << c.name;
    }
}

// A lock never programmed reads as no lock, which neither demands a PIN nor programs a code; one
// that was programmed reads as its code.
TEST(TagImageLock, UnprogrammedLockIsNoLock)
{
    const struct {
        const char* name;
        QStringList lines;  // what the tag holds at 1111..1114
        const char* code;
        const char* restricted;
        int chosen;  // the lock group after the read-out
    } cases[] = {
        {"never programmed", {}, "", "0", 0},
        {"programmed without a PIN", {QStringLiteral("043900"), QStringLiteral("043A00")}, "", "0", 1},
        {"locked", {QStringLiteral("0437B9"), QStringLiteral("0438F9"), QStringLiteral("043903"), QStringLiteral("043A00")},
         "63929", "3", 1},
    };
    for (const auto& c : cases) {
        const auto tag = roundtrip::program(c.lines);
        const auto rw = roundtrip::window<kTagRwImageSize>(tag, 1040);
        const auto ro = roundtrip::window<kTagRoImageSize>(tag, 1500);
        const TTagData td(1040, 510, 1500, 254);
        TagImageSnapshot s;
        auto& p = s.profile;
        // The group starts as chosen, so the 0 expected in the first case must come from the
        // read-out.
        p.pwLockAdjustEnableGlobal = p.pwLockAdjustEnable = 1;
        // 12345 and 7 are on none of the tags, so finding them afterwards would mean that the
        // decoder left old values in place.
        setBlock(p.pwLock, "12345", 1111);
        setBlock(p.pwLockSet, "7", 1113);
        decodable(p);
        ASSERT_EQ(td.DecodeProfile(p, &rw, &ro), 0) << c.name;
        MainState state;
        applyTagChoices(td.ReadChoices(p, &rw), p, s, state);
        // A code that was not programmed reads as empty text, while a missing restriction reads as
        // 0.
        EXPECT_EQ(p.pwLock.defaultValue, QLatin1String(c.code)) << c.name;
        EXPECT_EQ(p.pwLockSet.defaultValue, QLatin1String(c.restricted)) << c.name;
        EXPECT_EQ(p.pwLockAdjustEnable, c.chosen) << c.name;
        // No PIN typed: the same bytes again (a locked driver wants its PIN to be programmed so).
        if (c.code[0] == '\0')
            EXPECT_EQ(generate(s).lines, c.lines) << c.name;
    }
}
