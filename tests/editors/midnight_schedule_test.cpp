// Typing rules of the point edits, the checks of the schedule selection, the computation of a point
// and the values of the level and speed graphs.
#include "editors/midnight_schedule.h"

#include "editors/dstcalculator.h"
#include "platform/conversions.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using midnight::reformatTimeText;

// Types the keys one by one at the end of the edit, as a user does.
QString typeKeys(const QString& keys)
{
    // The result of one key is the start for the next, so a colon added after the second digit is
    // already there when the third arrives: "1230" goes "1", "12:", "12:3", "12:30". The caret
    // passed is the old length plus one, which is the end of the text with its new character.
    QString text;
    for (QChar c : keys)
        text = reformatTimeText(text + c, int(text.size()) + 1, false).text;
    return text;
}

TEST(MidnightTimeEditTest, TypingKeepsTheHourMinuteForm)
{
    struct Case {
        const char* keys;
        const char* text;
    };
    // A key that does not fit is dropped and the text before it stays, so later keys can go on
    // from there. "0960" goes "0", "09:", then 6 is refused as tens of minutes, then 0 gives
    // "09:0". In "23:5" the typed colon meets the one already added and does not double it.
    const Case cases[] = {
        {"3", ""},         {"24", "2"},       {"1230", "12:30"}, {"12304", "12:30"}, {"2359", "23:59"},
        {"0000", "00:00"}, {"126", "12:"},    {"1a", "1"},       {"2", "2"},         {"20", "20:"},
        {"095", "09:5"},   {"9", ""},         {"0960", "09:0"},  {"1960", "19:0"},    {"23:5", "23:5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(typeKeys(QString::fromLatin1(c.keys)), QString::fromLatin1(c.text)) << c.keys;
}

TEST(MidnightTimeEditTest, TextInFormIsLeftAsItIs)
{
    // "12" is not in this list because, without Backspace, it would gain its colon.
    for (const char* t : {"", "1", "12:", "12:3", "12:30", "00:00", "23:59"}) {
        const QString s = QString::fromLatin1(t);
        EXPECT_EQ(reformatTimeText(s, int(s.size()), false).text, s) << t;
    }
}

TEST(MidnightTimeEditTest, CaretFollowsTheColonAndBackspaceStepsOverIt)
{
    struct Case {
        const char* old;  // text after the user's change
        int caret;
        bool backspace;
        const char* text;
        int newCaret;
    };
    // The text is cut at the first character that breaks the form: "a2" becomes empty although 2
    // alone is a valid start, and "1:30" keeps just the 1. The Backspace flag separates the two
    // "12" cases; without it the colon would come straight back and could not be deleted.
    const Case cases[] = {
        {"12", 2, false, "12:", 3},      // the colon is added and the caret moves past it
        {"12:3", 4, false, "12:3", 4},
        {"12:", 3, true, "12", 2},       // Backspace after "12:3" removes the colon too
        {"12", 2, true, "12", 2},        // Backspace over the colon: it is not added back
        {"12:3", 4, true, "12:3", 4},    // Backspace from "12:30": caret stays at the end
        {"1", 1, true, "1", 1},
        {"a2", 1, false, "", 0},
        {"1:30", 1, true, "1", 1},       // Backspace on the second digit of "12:30"
    };
    for (const Case& c : cases) {
        const auto r = reformatTimeText(QString::fromLatin1(c.old), c.caret, c.backspace);
        EXPECT_EQ(r.text, QString::fromLatin1(c.text)) << c.old << " bs " << c.backspace;
        EXPECT_EQ(r.caret, c.newCaret) << c.old << " bs " << c.backspace;
    }
}

TEST(MidnightLevelEditTest, LevelsAboveHundredAreCapped)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // The cap works at the upper end only: "-5" passes through, and a text within the range keeps
    // its spelling, as "00" does. Empty text is accepted, since the edit is empty while a level is
    // being retyped.
    const Case cases[] = {{"150", "100"}, {"101", "100"}, {"100", "100"}, {"99", "99"},
                          {"0", "0"},     {"", ""},       {"-5", "-5"},   {"00", "00"}};
    for (const Case& c : cases)
        EXPECT_EQ(midnight::cappedLevelText(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    EXPECT_THROW(midnight::cappedLevelText(QStringLiteral("5x")), EConvertError);
    EXPECT_THROW(midnight::cappedLevelText(QStringLiteral("50.5")), EConvertError);
}

TEST(MidnightScheduleChecksTest, TimesOfDayAreStrict)
{
    // The result is seconds since midnight: 12:30 is 12 * 3600 + 30 * 60 = 45000. A single minute
    // digit is accepted here, so "12:3" reads as 12:03, or 43380, while computePoint refuses the
    // same text as half typed.
    EXPECT_EQ(midnight::timeOfDaySeconds(QStringLiteral("12:30")), 45000);
    EXPECT_EQ(midnight::timeOfDaySeconds(QStringLiteral("9:05")), 32700);
    EXPECT_EQ(midnight::timeOfDaySeconds(QStringLiteral("12:3")), 43380);
    EXPECT_EQ(midnight::timeOfDaySeconds(QStringLiteral("23:59:59")), 86399);
    for (const char* bad : {"", "1", "12", "12:", ":30", "24:00", "12:60", "1a:00", "123:00"})
        EXPECT_THROW(midnight::timeOfDaySeconds(QString::fromLatin1(bad)), EConvertError) << bad;
}

TEST(MidnightScheduleChecksTest, TimeOrderOfTwoPoints)
{
    struct Case {
        const char* previous;
        const char* time;
        bool wrong;
    };
    // These cases fit one rule: a time is wrong when it equals the previous one or lies less than
    // an hour before it. A step back of a full hour or more is taken as passing into the next day,
    // so 16:00 then 15:00 is accepted and 16:00 then 15:01, 59 minutes back, is not.
    const Case cases[] = {
        {"22:00", "21:30", true},  {"23:00", "01:00", false}, {"01:00", "00:30", true},  {"22:00", "12:00", false},
        {"22:00", "22:00", true},  {"22:00", "22:01", false}, {"23:59", "23:59", true},  {"01:00", "08:59", false},
        {"08:59", "08:59", true},  {"10:00", "09:00", false}, {"16:00", "15:00", false}, {"01:00", "00:00", false},
        {"16:00", "15:01", true},  {"00:00", "00:01", false}, {"23:30", "00:01", false}, {"03:00", "22:00", false},
    };
    // The function takes the new time first and the previous one second, the reverse of the
    // table's columns.
    for (const Case& c : cases)
        EXPECT_EQ(midnight::timeOrderWrong(QString::fromLatin1(c.time), QString::fromLatin1(c.previous)), c.wrong)
            << c.previous << " then " << c.time;
    EXPECT_THROW(midnight::timeOrderWrong(QStringLiteral("12:"), QStringLiteral("11:00")), EConvertError);
    EXPECT_THROW(midnight::timeOrderWrong(QStringLiteral("12:00"), QStringLiteral("1")), EConvertError);
}

TEST(MidnightScheduleChecksTest, CompletePointsAndWhereTheComputingPassStops)
{
    struct Case {
        const char* time;
        const char* level;
        const char* speed;
        bool incomplete;
        bool stops;
    };
    // The two questions differ. Incomplete means an empty time or level, or the speed placeholder
    // " - " with its spaces. The pass also stops at complete points with level "0", a negative
    // level, or speed "0" or "-". The spelling matters: "00" and "0.000" do not stop it.
    const Case cases[] = {
        {"22:00", "50", "0.030", false, false}, {"", "50", "0.030", true, true},
        {"22:00", "", "0.030", true, true},     {"22:00", "50", " - ", true, true},
        {"22:00", "0", "0.030", false, true},   {"22:00", "00", "0.030", false, false},
        {"22:00", "5", "0.000", false, false},  {"22:00", "50", "0", false, true},
        {"22:00", "50", "-", false, true},      {"22:00", "-5", "0.030", false, true},
    };
    for (const Case& c : cases) {
        const QString t = QString::fromLatin1(c.time), l = QString::fromLatin1(c.level), s = QString::fromLatin1(c.speed);
        EXPECT_EQ(midnight::pointIncomplete(t, l, s), c.incomplete) << c.time << "|" << c.level << "|" << c.speed;
        EXPECT_EQ(midnight::pointStopsPass(t, l, s), c.stops) << c.time << "|" << c.level << "|" << c.speed;
    }
}

TEST(MidnightPointTest, ComputesTimeLevelAndNoDaylightSavingWithoutAstro)
{
    MainState s;
    // Nonzero start values, so that the zeros expected below prove that computing without astro
    // writes these fields and does not just leave them alone.
    s.dstOnMinutes = 5;
    s.dstOffMinutes = 6;
    s.dstOffsetMinutes = 7;
    midnight::PointData d;
    ASSERT_TRUE(midnight::computePoint(s, d, 2, QStringLiteral("22:30"), QStringLiteral("50"), false, "", ""));
    // Times are kept in minutes relative to midnight, evening times as negative numbers: 22:30 is
    // 1350 - 1440 = -90. Morning times stay positive, so 05:15 below is 315.
    EXPECT_EQ(s.midnightTimeMinutes[2], -90);
    EXPECT_EQ(d.hours[2], 22);
    EXPECT_EQ(d.minutes[2], 30);
    EXPECT_DOUBLE_EQ(d.level[2], 50.0);
    EXPECT_EQ(s.dstOnMinutes, 0);
    EXPECT_EQ(s.dstOffMinutes, 0);
    EXPECT_EQ(s.dstOffsetMinutes, 0);

    ASSERT_TRUE(midnight::computePoint(s, d, 6, QStringLiteral("05:15"), QStringLiteral("100"), false, "", ""));
    EXPECT_EQ(s.midnightTimeMinutes[6], 315);
}

TEST(MidnightPointTest, TimeWithoutHoursChangesNothing)
{
    for (const char* t : {"", "22", ":30"}) {
        MainState s;
        // 11 and 3 are marker values that must survive the refusal; a fresh state for each text
        // keeps one case from hiding another.
        s.midnightTimeMinutes[1] = 11;
        midnight::PointData d;
        d.level[1] = 3;
        EXPECT_FALSE(midnight::computePoint(s, d, 1, QString::fromLatin1(t), QStringLiteral("50"), false, "", "")) << t;
        EXPECT_EQ(s.midnightTimeMinutes[1], 11);
        EXPECT_DOUBLE_EQ(d.level[1], 3.0);
    }
    MainState s;
    midnight::PointData d;
    // Points are numbered 1 to 6. Index 0 and index 7 are refused even with valid texts, before
    // anything could be written outside that range.
    EXPECT_FALSE(midnight::computePoint(s, d, 0, QStringLiteral("22:00"), QStringLiteral("50"), false, "", ""));
    EXPECT_FALSE(midnight::computePoint(s, d, 7, QStringLiteral("22:00"), QStringLiteral("50"), false, "", ""));
}

TEST(MidnightPointTest, ConversionFailuresAfterTheTimeWasStored)
{
    MainState s;
    midnight::PointData d;
    // A half-typed time is no point: nothing is stored.
    for (const char* t : {"12:", "1", "12:3", "24:00", "12:60", "1:30"}) {
        // "1:30" is refused too, so a point needs two hour digits although timeOfDaySeconds would
        // take one.
        EXPECT_FALSE(midnight::computePoint(s, d, 1, QString::fromLatin1(t), QStringLiteral("50"), false, "", "")) << t;
        EXPECT_EQ(s.midnightTimeMinutes[1], 0) << t;
    }
    // The time is stored before the level is converted. After the exception the point is half
    // updated: 23:00 has become -60 while the level still holds its old 9, and a caller that
    // catches the error has to reckon with that.
    d.level[3] = 9;
    EXPECT_THROW(midnight::computePoint(s, d, 3, QStringLiteral("23:00"), QStringLiteral("x"), false, "", ""),
                 EConvertError);
    EXPECT_EQ(s.midnightTimeMinutes[3], -60);
    EXPECT_DOUBLE_EQ(d.level[3], 9.0);
}

TEST(MidnightPointTest, AstroPointTakesZoneAndPlace)
{
    DSTCalculator::setToday(QDate(2024, 6, 21));
    // A host without daylight saving: the flag is 0 and the table's solar offset is 5 minutes.
    const QByteArray oldTz = qgetenv("TZ");
    qputenv("TZ", "UTC");
    // tzset makes the C library take over the changed variable; it is called again after the
    // restore for the same reason.
    tzset();
    MainState s;
    s.timeZoneOffsetHours = 5;
    s.timeZoneOffsetFraction = 0.75;
    s.midnightAstro = QStringLiteral("0");
    midnight::PointData d;
    ASSERT_TRUE(midnight::computePoint(s, d, 1, QStringLiteral("01:30"), QStringLiteral("40"), true,
                                       QStringLiteral("27.7"), QStringLiteral("85.3")));
    DSTCalculator::setToday(QDate());
    if (oldTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldTz);
    tzset();
    EXPECT_EQ(s.midnightTimeMinutes[1], 90);
    EXPECT_EQ(d.hours[1], 1);
    EXPECT_DOUBLE_EQ(d.level[1], 40.0);
    EXPECT_GT(s.dstOnMinutes, 0);
    EXPECT_GT(s.dstOffMinutes, 0);
    EXPECT_EQ(s.dstOffsetMinutes, 5);
}

TEST(MidnightLevelGraphTest, MousePositionGivesLevelWithinTheRange)
{
    struct Case {
        int y, min, max, level;
    };
    // The distance from the top is scaled to the range and cut to a whole number before it is
    // taken from the maximum. For y 78 that is 78 * 100 / 157 = 49, so the level is 51; with
    // limits 20 and 80 it is 80 - 29 = 51. Positions outside the bar give the nearest limit.
    const Case cases[] = {{0, 0, 100, 100}, {157, 0, 100, 0},  {-20, 0, 100, 100}, {400, 0, 100, 0},
                          {78, 0, 100, 51}, {78, 20, 80, 51},  {1, 0, 100, 100},   {156, 0, 100, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(midnight::levelFromMouse(c.y, 157, c.min, c.max), c.level) << c.y << " " << c.min << ".." << c.max;
    EXPECT_EQ(midnight::levelLineY(100, 157, 0, 100, 100), 0);
    EXPECT_EQ(midnight::levelLineY(0, 157, 0, 100, 100), 157);
    EXPECT_EQ(midnight::levelLineY(50, 157, 0, 100, 100), 78);
    EXPECT_EQ(midnight::levelLineY(150, 157, 0, 100, 100), 0);
    EXPECT_EQ(midnight::levelLineY(-50, 157, 0, 100, 100), 157);
    // Equal limits: the fallback range.
    EXPECT_EQ(midnight::levelLineY(0, 157, 50, 50, 100), 78);
}

TEST(MidnightSpeedTest, MousePositionGivesValueStepsByteAndLabel)
{
    struct Case {
        int item;
        int y;
        double value;
        int steps;
        int byte;
        const char* label;
    };
    // A byte holds the resolution in its top two bits and a count of 0 to 60 steps in the lower
    // six. At y 78 the count is 60 - 29 = 31 whatever the resolution, so item 3 gives 0xC0 + 31 =
    // 0xDF and the label 31 * 0.9 = 27.9.
    const Case cases[] = {
        // The label shows what the byte programs: 31 steps of 0.01 s are 0.31 s.
        {1, 78, 301.9, 31, 0x5F, "0.31"},  {3, 0, 54.0, 60, 0xFC, "54.0"},
        {0, 157, 0.0, 0, 0x00, "0.000"},   {0, 200, 0.0, 0, 0x00, "0.000"},
        {2, -30, 3.6, 60, 0xBC, "3.60"},    {0, 0, 60.0, 60, 0x3C, "0.060"},
        {2, 78, 1.81, 31, 0x9F, "1.86"},    {3, 78, 27.17, 31, 0xDF, "27.9"},
    };
    for (const Case& c : cases) {
        const midnight::Resolution* r = midnight::resolutionByItem(c.item);
        ASSERT_NE(r, nullptr);
        const double top = StrToFloat(QString::fromLatin1(r->top));
        const double v = midnight::speedFromMouse(c.y, 157, 0, top);
        // The value follows the pointer without being rounded to steps, so it may differ from the
        // label: 27.17 here against 27.9 programmed.
        EXPECT_NEAR(v, c.value, 0.05) << c.item << " y " << c.y;
        const int steps = midnight::speedStepsFromMouse(c.y, 157);
        EXPECT_EQ(steps, c.steps) << c.item << " y " << c.y;
        EXPECT_EQ(midnight::speedCode(steps, r->code), c.byte) << c.item << " y " << c.y;
        EXPECT_EQ(midnight::speedLabelText(midnight::speedCode(steps, r->code)), QString::fromLatin1(c.label)) << c.item;
    }
}

TEST(MidnightSpeedTest, ResolutionTableAndItsCodes)
{
    const int codes[] = {0x00, 0x40, 0x80, 0xC0};
    const char* tops[] = {"60", "600", "3.6", "54"};
    for (int i = 0; i < 4; ++i) {
        const midnight::Resolution* r = midnight::resolutionByItem(i);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->code, codes[i]);
        EXPECT_STREQ(r->top, tops[i]);
        // Both lookups must return the same table entry, not just equal contents.
        EXPECT_EQ(midnight::resolutionByCode(codes[i]), r);
        // Sixty steps at the resolution are the top of the graph.
        const double unit = r->secondsScaled ? 0.001 : 1.0;
        // The tops 60 and 600 are in milliseconds, 3.6 and 54 in seconds; the unit brings them to
        // seconds. For item 1, 60 * 0.01 s = 0.6 s = 600 * 0.001.
        EXPECT_NEAR(60 * double(r->clickSeconds), StrToFloat(QString::fromLatin1(r->top)) * unit, 1e-4) << i;
    }
    EXPECT_EQ(midnight::resolutionByItem(-1), nullptr);
    EXPECT_EQ(midnight::resolutionByItem(4), nullptr);
    // 0x20 lies in the step bits, so it is no resolution; the lookup wants the bare code and does
    // not mask a full speed byte.
    EXPECT_EQ(midnight::resolutionByCode(0x20), nullptr);
}

TEST(MidnightSpeedTest, RampAndSpeedLine)
{
    // The steps are turned into seconds and then into hours: 54 * 0.9 s = 48.6 s, divided by 3600.
    // Zero steps give no ramp in the case below.
    EXPECT_DOUBLE_EQ(midnight::rampHoursOfCode(0xC0 + 54), 54 * 0.9 / 3600.0);
    EXPECT_DOUBLE_EQ(midnight::rampHoursOfCode(0x40 + 31), 0.31 / 3600.0);
    EXPECT_DOUBLE_EQ(midnight::rampHoursOfCode(0x80), 0.0);
    EXPECT_EQ(midnight::speedLineY(60, 157, 0, 60, 100), 0);
    EXPECT_EQ(midnight::speedLineY(0, 157, 0, 60, 100), 157);
    EXPECT_EQ(midnight::speedLineY(30, 157, 0, 60, 100), 78);
    EXPECT_EQ(midnight::speedLineY(-5, 157, 0, 60, 100), 157);
    EXPECT_EQ(midnight::speedLineY(90, 157, 0, 60, 100), 0);
    // With equal limits the result stays defined: a speed above the maximum lies above the graph
    // and is held at its top edge.
    EXPECT_EQ(midnight::speedLineY(50, 157, 0, 0, 100), 0);
}

}  // namespace
