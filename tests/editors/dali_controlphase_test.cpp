// Hold time mask and the Control Phase charts at the design sizes.
#include "editors/dali_controlphase.h"
#include "platform/conversions.h"

#include <gtest/gtest.h>

using namespace dali;

namespace {

// Types the characters one after the other with the caret at the end, as a user does.
QString typeInto(const QString& start, const QString& keys)
{
    // The edit is played here without a widget: each key goes in at the caret, the whole text runs
    // through the mask, and the masked text and caret are the start for the next key. After "0"
    // and "1" the text is "01:" with the caret at 3, so a following "3" lands behind the colon.
    QString t = start;
    int caret = int(t.size());
    for (QChar k : keys) {
        // The mask gets the caret as it stands behind the new character, hence caret + 1; false
        // says that the change was no deletion.
        const MaskedTime m = maskHoldTime(t.left(caret) + k + t.mid(caret), caret + 1, false);
        t = m.text;
        // The mask may drop the character just put in, and it can return a caret past the end (5
        // for "01:3" in the backspace cases). The clamp keeps the next split by left() and mid()
        // inside the text.
        caret = std::clamp(m.caret, 0, int(t.size()));
    }
    return t;
}

// The coordinates expected in the chart tests are worked out for these two frames; a changed frame
// needs them worked out again.
const QRect kLevelFrame(75, 34, 927, 238);
const QRect kSignalFrame(75, 26, 926, 124);

// Both ends must match in the order they were drawn, so the same line recorded from its other end
// is not found. A negative width accepts any width.
bool hasLine(const ChartOps& ops, int x1, int y1, int x2, int y2, int width = -1)
{
    for (const ChartOp& o : ops)
        if (o.kind == ChartOp::Line && o.x1 == x1 && o.y1 == y1 && o.x2 == x2 && o.y2 == y2 &&
            (width < 0 || o.width == width))
            return true;
    return false;
}
bool hasText(const ChartOps& ops, const QString& t)
{
    for (const ChartOp& o : ops)
        if (o.kind == ChartOp::Text && o.text == t)
            return true;
    return false;
}
// Counts the pieces of one colour wherever they lie, which shows that nothing was drawn beyond the
// lines a test names.
int curveLines(const ChartOps& ops, uint32_t colour)
{
    int n = 0;
    for (const ChartOp& o : ops)
        n += o.kind == ChartOp::Line && o.color == colour;
    return n;
}

}  // namespace

TEST(DaliHoldTimeMask, TypedAndPastedTexts)
{
    // The mask keeps the form only; no digit of a time is dropped for its value.
    const struct {
        // A colon typed too early is dropped, so "0:1" gives "01:", and so is a seventh digit, so
        // "0130009" gives "01:30:00".
        const char* keys;
        const char* text;
    } cases[] = {
        {"013000", "01:30:00"}, {"13", "13:"},          {"130000", "13:00:00"}, {"123000", "12:30:00"},
        {"9", "9"},             {"0a", "0"},            {"0160", "01:60:"},     {"181215", "18:12:15"},
        {"015999", "01:59:99"}, {"0130009", "01:30:00"}, {"0:1", "01:"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(typeInto(QString(), QString::fromLatin1(c.keys)), QLatin1String(c.text)) << c.keys;
    // Pasting a whole text at once.
    EXPECT_EQ(maskHoldTime("12:30:00", 8, false).text, QStringLiteral("12:30:00"));
    // The digits are paired from the left whatever colons came with them: 1, 3 and 0 become
    // "13:0", not one hour thirty.
    EXPECT_EQ(maskHoldTime("1:30", 4, false).text, QStringLiteral("13:0"));
    // The colons come by themselves and the caret moves past them.
    const MaskedTime m = maskHoldTime("01", 2, false);
    EXPECT_EQ(m.text, QStringLiteral("01:"));
    EXPECT_EQ(m.caret, 3);
    // The mask is stable: its own result comes back unchanged.
    for (const char* s : {"01:30:00", "12:", "0", "23:5"})
        EXPECT_EQ(maskHoldTime(QString::fromLatin1(s), int(strlen(s)), false).text, QLatin1String(s)) << s;
}

// Every time of the range, typed digit by digit, is taken as typed; what lies outside it or is not
// whole is refused.
TEST(DaliHoldTime, EveryTimeOfTheRangeIsTakenAsTyped)
{
    // Each value makes a round trip: 5400 becomes "01:30:00", then the keys "013000", then the
    // masked text, then 5400 again. ASSERT ends the test at the first mismatch, so one mistake
    // does not print thousands of messages.
    for (int seconds = 0; seconds <= 65535; ++seconds) {
        const QString digits = holdTimeTextOf(seconds).remove(QLatin1Char(':'));
        const QString typed = typeInto(QString(), digits);
        ASSERT_EQ(acceptedHoldTime(typed, "0", "65535"), seconds) << typed.toStdString();
    }
    const struct {
        const char* text;
        const char* min;
        // With 65535 the last time taken is 18:12:15, and 18:12:16 is one second too long. "N/A"
        // sets no upper limit, so 99:59:59 passes as 99 * 3600 + 59 * 60 + 59 = 359999.
        const char* max;
        int seconds;  // -1: refused
    } cases[] = {
        {"02:1", "0", "65535", -1},     {"", "0", "65535", -1},        {"18:12:16", "0", "65535", -1},
        {"19:00:00", "0", "65535", -1}, {"01:60:00", "0", "65535", -1}, {"01:00:60", "0", "65535", -1},
        {"0a:00:00", "0", "65535", -1}, {"01-00-00", "0", "65535", -1}, {"00:00:59", "60", "65535", -1},
        {"00:01:00", "60", "65535", 60}, {"99:59:59", "", "N/A", 359999}, {"13:00:00", "0", "65535", 46800},
    };
    // A refusal is an empty optional; -1 can stand for it because no hold time is negative.
    for (const auto& c : cases)
        EXPECT_EQ(acceptedHoldTime(QString::fromLatin1(c.text), c.min, c.max).value_or(-1), c.seconds) << c.text;
    // The bounds are given in seconds and shown as times: 65535 = 18 * 3600 + 12 * 60 + 15. The
    // last argument picks the language, 0 for English and 1 for German.
    EXPECT_EQ(holdTimeRefusalMessage("0", "65535", 0),
              QStringLiteral("Please insert correct time to proceed! The hold time must lie between 00:00:00 and "
                             "18:12:15 (hh:mm:ss)."));
    EXPECT_EQ(holdTimeRefusalMessage("60", "", 1),
              QString::fromUtf8("Bitte eine gültige Zeit eingeben! Die Haltezeit muss zwischen 00:01:00 und 99:59:59 "
                                "liegen (hh:mm:ss)."));
}

TEST(DaliHoldTimeMask, BackspaceCorrections)
{
    // Deleting a colon puts it back and the caret before it; a last digit goes with its colon.
    const struct {
        // The text as the key leaves it, its character already removed. Backspace on "01:30:"
        // leaves "01:30" with the caret at 5; the colon returns behind the caret, so the next
        // backspace takes the 0 and not the colon again.
        const char* text;
        int caret;
        const char* result;
        int resultCaret;
    } cases[] = {
        {"01:3", 4, "01:3", 5},   // n 4, c 4: caret one on
        {"01:30", 5, "01:30:", 5},  // the colon comes back, the caret stays before it
        {"01", 2, "01", 2},       // from "01:": the colon is not added again
        {"01:30:0", 7, "01:30:0", 8},
    };
    for (const auto& c : cases) {
        // With true the mask treats the change as a deletion. With false the same "01" would
        // become "01:" and the user could not delete past the colon.
        const MaskedTime m = maskHoldTime(QString::fromLatin1(c.text), c.caret, true);
        EXPECT_EQ(m.text, QLatin1String(c.result)) << c.text;
        EXPECT_EQ(m.caret, c.resultCaret) << c.text;
    }
}

TEST(DaliHoldTime, SecondsOfACompleteText)
{
    EXPECT_EQ(holdTimeSecondsOf("00:05:00"), 300);
    EXPECT_EQ(holdTimeSecondsOf("12:00:00"), 43200);
    EXPECT_EQ(holdTimeSecondsOf("00:05"), std::nullopt);
    // A text that is too short gives an empty result, but a letter in a complete one throws.
    // acceptedHoldTime refuses such a text without an exception.
    EXPECT_THROW(holdTimeSecondsOf("0a:05:00"), EConvertError);
}

TEST(DaliTimeScale, RowsOfTheTable)
{
    const struct {
        int hh, mm, ss;
        const char* unit;
        // The hold ends fit a fixed start plus the scaled time. Five seconds or minutes take 66
        // pixels from 111 on: 30 s ends at 111 + 30 * 13.2 = 507. An hour takes 71 from 117 on: 12
        // h ends at 117 + 852 = 969. At two hours a tick 24 h ends there too, and 99:59:59 fits
        // nine hours a tick.
        int tick, xe, labels;
    } cases[] = {
        {0, 0, 0, "Time [sec]", 66, 111, 15},   {0, 0, 30, "Time [sec]", 66, 507, 15},
        {0, 0, 59, "Time [sec]", 66, 890, 15},  {0, 1, 0, "Time [min]", 66, 124, 15},
        {0, 59, 59, "Time [min]", 66, 903, 15}, {1, 0, 0, "Time [h]", 71, 188, 14},
        {2, 30, 0, "Time [h]", 71, 294, 14},    {12, 0, 0, "Time [h]", 71, 969, 14},
        // Beyond 12 hours two hours a tick: the longest hold of 16 bits ends within the axis.
        {12, 0, 1, "Time [h]", 71, 543, 14},    {18, 12, 15, "Time [h]", 71, 763, 14},
        {24, 0, 0, "Time [h]", 71, 969, 14},    {99, 59, 59, "Time [h]", 71, 906, 14},
    };
    for (const auto& c : cases) {
        const TimeScale t = timeScaleFor(c.hh, c.mm, c.ss, 927);
        EXPECT_EQ(t.unit, QLatin1String(c.unit)) << c.hh << ":" << c.mm << ":" << c.ss;
        EXPECT_EQ(t.tickStep, c.tick) << c.hh << ":" << c.mm << ":" << c.ss;
        EXPECT_EQ(t.holdEndX, c.xe) << c.hh << ":" << c.mm << ":" << c.ss;
        EXPECT_EQ(t.labelCount, c.labels);
    }
    // Halves go to the even neighbour. The row of 2:30:00 above needs this: 117 + 2.5 * 71 = 294.5
    // becomes 294.
    EXPECT_EQ(roundEven(2.5), 2);
    EXPECT_EQ(roundEven(3.5), 4);
}

TEST(DaliLevelChart, AxesScaleAndReductionCurve)
{
    ChartOps ops;
    chartPhaseControl({kLevelFrame, "50", "00:00:30", 1, 0}, ops);
    EXPECT_TRUE(hasText(ops, "Output Level [%]"));
    EXPECT_TRUE(hasLine(ops, 46, 23, 46, 264, 2));
    EXPECT_TRUE(hasLine(ops, 46, 264, 977, 264, 2));
    // Ten percent are 24 pixels, so 0 % lies at 264 and 100 % at 264 - 240 = 24.
    for (int k = 0; k <= 10; ++k)
        EXPECT_TRUE(hasLine(ops, 35, 264 - 24 * k, 45, 264 - 24 * k)) << k;
    EXPECT_TRUE(hasText(ops, "Time [sec]"));
    EXPECT_TRUE(hasLine(ops, 46, 262, 46, 267));
    // The last of the 15 ticks: 46 + 14 * 66 = 970.
    EXPECT_TRUE(hasLine(ops, 970, 262, 970, 267));
    // Full output, the level from 117 to 507, full output again.
    EXPECT_TRUE(hasLine(ops, 46, 24, 117, 24, 4));
    // The 50 % level is expected at 143, one pixel above its tick at 264 - 5 * 24 = 144.
    EXPECT_TRUE(hasLine(ops, 117, 143, 507, 143, 4));
    EXPECT_TRUE(hasLine(ops, 117, 143, 117, 24, 4));
    EXPECT_TRUE(hasLine(ops, 507, 143, 507, 24, 4));
    EXPECT_TRUE(hasLine(ops, 507, 24, 969, 24, 4));
    EXPECT_EQ(curveLines(ops, kLevelCurveColour), 5);
}

TEST(DaliLevelChart, ShapesByModeAndSignal)
{
    const struct {
        int mode, signal;
        const char* hold;
        // Mode 0 draws no curve, and a hold of zero leaves a single flat line. Otherwise mode and
        // signal together choose the shape: 1/1 and 2/0 give the increase, 2/1 the reduction.
        int curve;      // curve lines
        bool increase;  // the level before and after the hold
    } cases[] = {{0, 0, "00:00:30", 0, false}, {1, 1, "00:00:30", 5, true}, {2, 0, "00:00:30", 5, true},
                 {2, 1, "00:00:30", 5, false}, {1, 0, "00:00:00", 1, false}};
    for (const auto& c : cases) {
        ChartOps ops;
        // Level 0 lies on the bottom line, 264, far from full output at 24, so the piece before
        // the hold tells the two shapes apart.
        chartPhaseControl({kLevelFrame, "0", c.hold, c.mode, c.signal}, ops);
        EXPECT_EQ(curveLines(ops, kLevelCurveColour), c.curve) << c.mode << "/" << c.signal;
        if (c.curve == 5)
            EXPECT_EQ(hasLine(ops, 46, 264, 117, 264, 4), c.increase) << c.mode << "/" << c.signal;
        if (c.mode == 0)
            EXPECT_FALSE(hasText(ops, "Time [sec]"));
    }
    ChartOps flat;
    chartPhaseControl({kLevelFrame, "100", "00:00:00", 2, 1}, flat);
    EXPECT_TRUE(hasLine(flat, 46, 24, 969, 24, 4));
    ChartOps hours;
    chartPhaseControl({kLevelFrame, "50", "03:00:00", 1, 0}, hours);
    EXPECT_TRUE(hasText(hours, "Time [h]"));
    // The 14 hour labels run from -1 to 12, which leaves one tick ahead of the start of the hold.
    EXPECT_TRUE(hasText(hours, "-1") && hasText(hours, "12"));
}

TEST(DaliLevelChart, AFailedConversionKeepsWhatWasDrawn)
{
    ChartOps ops;
    // The axes are recorded before the level text is converted, and the list belongs to the
    // caller, so they outlive the exception while the curve is never begun.
    EXPECT_THROW(chartPhaseControl({kLevelFrame, "abc", "00:00:30", 1, 0}, ops), EConvertError);
    EXPECT_TRUE(hasLine(ops, 46, 23, 46, 264, 2));
    EXPECT_EQ(curveLines(ops, kLevelCurveColour), 0);
}

TEST(DaliSignalChart, ImpulseAndPermanent)
{
    ChartOps impulse;
    chartSignalPhaseControl({kSignalFrame, "", "00:00:30", 1, 0}, impulse);
    EXPECT_TRUE(hasText(impulse, "On") && hasText(impulse, "Off") && hasText(impulse, "Time [sec]"));
    EXPECT_TRUE(hasLine(impulse, 100, 25, 117, 25, 2));
    EXPECT_TRUE(hasLine(impulse, 117, 25, 507, 25, 1));  // the dotted hold outline
    EXPECT_TRUE(hasLine(impulse, 117, 141, 969, 141, 2));

    ChartOps none;
    chartSignalPhaseControl({kSignalFrame, "", "00:00:00", 1, 0}, none);
    // A hold of zero has no outline, so no piece of the chart may be dotted.
    for (const ChartOp& o : none)
        EXPECT_FALSE(o.dotted);

    ChartOps permanent;
    chartSignalPhaseControl({kSignalFrame, "", "00:00:30", 1, 1}, permanent);
    // The permanent signal is On up to 100, Off from 117 for the length of the hold, and On again
    // from 507 to the end.
    EXPECT_TRUE(hasLine(permanent, 46, 25, 100, 25, 2));
    EXPECT_TRUE(hasLine(permanent, 117, 141, 507, 141, 2));
    EXPECT_TRUE(hasLine(permanent, 507, 25, 969, 25, 2));
}

TEST(DaliCharts, CaptionsInGerman)
{
    // One list for each time unit: 30 s, 10 min and 18 h bring out all three captions.
    ChartOps level, signal, hours;
    chartPhaseControl({kLevelFrame, "50", "00:00:30", 1, 0, 1}, level);
    chartSignalPhaseControl({kSignalFrame, "50", "00:10:00", 1, 1, 1}, signal);
    chartSignalPhaseControl({kSignalFrame, "50", "18:12:15", 1, 1, 1}, hours);
    for (const char* t : {"Ausgangspegel [%]", "Zeit [s]"})
        EXPECT_TRUE(hasText(level, QString::fromUtf8(t))) << t;
    for (const char* t : {"Ein", "Aus", "Zeit [min]"})
        EXPECT_TRUE(hasText(signal, QString::fromUtf8(t))) << t;
    EXPECT_TRUE(hasText(hours, QStringLiteral("Zeit [h]")));
    // Finding the German captions does not rule out English ones drawn beside them, so every text
    // is checked as well.
    for (const ChartOps* ops : {&level, &signal, &hours})
        for (const ChartOp& o : *ops)
            EXPECT_FALSE(o.kind == ChartOp::Text && (o.text.startsWith("Time") || o.text == "On" || o.text.startsWith("Output")))
                << o.text.toStdString();
}
