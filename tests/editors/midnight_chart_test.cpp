// Geometry of the Midnight chart and of the level and speed axes.
#include "editors/midnight_chart.h"

#include "platform/conversions.h"

#include <gtest/gtest.h>

namespace {

using midnight::DrawOp;
using midnight::Drawing;

// Design sizes of the plotting box and its place in the chart panel.
constexpr int W = 911, H = 281, L = 75, T = 32;

// Returns the first op whose whole text matches, so "0" never finds "00". The pointer points into
// the drawing passed in: with a temporary it is valid only to the end of that full expression. A
// text that is absent gives nullptr, and most callers dereference the result at once.
const DrawOp* findText(const Drawing& d, const QString& text)
{
    for (const DrawOp& op : d)
        if (op.kind == DrawOp::Text && op.text == text)
            return &op;
    return nullptr;
}

// Keeps the drawing order, so the tests can address lines by index. Width is the only filter: the
// dotted midnight line has width 1 and therefore comes out among the thin lines.
QVector<DrawOp> lines(const Drawing& d, int width)
{
    QVector<DrawOp> out;
    for (const DrawOp& op : d)
        if (op.kind == DrawOp::Line && op.width == width)
            out.append(op);
    return out;
}

// Builds point data from rows of hour, minute, level in percent and ramp in axis units. There must
// be no more rows than the arrays have slots.
midnight::PointData points(std::initializer_list<std::tuple<int, int, double, double>> rows)
{
    midnight::PointData p;
    // Points are numbered from 1, so slot 0 keeps its default value.
    int k = 1;
    for (const auto& [h, m, level, ramp] : rows) {
        p.hours[size_t(k)] = h;
        p.minutes[size_t(k)] = m;
        p.level[size_t(k)] = level;
        p.rampHours[size_t(k)] = ramp;
        ++k;
    }
    return p;
}

TEST(MidnightChartTest, RoundingGoesToTheEvenNeighbour)
{
    EXPECT_EQ(midnight::roundEven(0.5), 0);
    // Ties alternate in direction: 1.5 goes up and 2.5 goes down, both to 2. The last value,
    // 375.375, is no tie and simply goes to the nearest integer.
    EXPECT_EQ(midnight::roundEven(1.5), 2);
    EXPECT_EQ(midnight::roundEven(2.5), 2);
    EXPECT_EQ(midnight::roundEven(-0.5), 0);
    EXPECT_EQ(midnight::roundEven(375.375), 375);
}

TEST(MidnightChartTest, AxisPositionsOfTheNight)
{
    struct Case {
        int h, m;
        double x;
    };
    // An hour is 11 units: 22:30 is 7.5 hours after 15:00, giving 82.5. Midnight starts again at
    // 100 instead of 99, so 01:30 is 100 + 16.5 and the axis ends at 199 for 09:00.
    const Case cases[] = {{15, 0, 0}, {22, 30, 82.5}, {23, 59, 98.816666666666}, {0, 0, 100},
                          {1, 30, 116.5}, {9, 0, 199}};
    for (const Case& c : cases)
        EXPECT_NEAR(midnight::chartAxisPosition(c.h, c.m), c.x, 1e-9) << c.h << ":" << c.m;
}

TEST(MidnightChartTest, FrameLabelsAndTicksOfTheDesignSize)
{
    // With a count of 0 the point data is not needed; the frame is drawn all the same.
    const midnight::ChartDrawing c = midnight::chartDrawing(W, H, L, T, 0, {});
    ASSERT_NE(findText(c.frame, "00"), nullptr);
    EXPECT_EQ(findText(c.frame, "00")->a, QPoint(L + 426, T + H - 5));
    // Hour labels are 51 pixels apart, so 15 stands 9 * 51 = 459 left of midnight.
    EXPECT_EQ(findText(c.frame, "15")->a, QPoint(L + 426 - 459, T + H - 5));
    EXPECT_EQ(findText(c.frame, "9")->a, QPoint(L + W - 31, T + H - 5));
    EXPECT_EQ(findText(c.frame, "1")->a, QPoint(L + W - 31 - 8 * 51, T + H - 5));
    // Level labels every 28 pixels upwards.
    EXPECT_EQ(findText(c.frame, "0")->a, QPoint(4, T + H - 16));
    EXPECT_EQ(findText(c.frame, "100")->a, QPoint(4, T + H - 16 - 10 * 28));
    EXPECT_EQ(findText(c.frame, "%")->a, QPoint(15, 0));
    EXPECT_EQ(findText(c.frame, "h")->a, QPoint(L + W - 16, T + H - 5));
    // Two axes, eleven level ticks, ten evening and nine morning ticks.
    EXPECT_EQ(lines(c.frame, 2).size(), 2 + 11 + 10 + 9);
    // The order of the ops is part of the expectation: the vertical axis is the second op of the
    // frame.
    EXPECT_EQ(c.frame[1], (DrawOp{DrawOp::Line, {L - 29, T - 11}, {L - 29, T + H - 8}, {}, midnight::kBlack, 2}));
}

TEST(MidnightChartTest, NoPointsDrawOnlyTheMidnightLine)
{
    // A count above six is treated like zero or a negative one; it is not cut down to six points.
    for (int n : {0, -1, 7}) {
        const midnight::ChartDrawing c = midnight::chartDrawing(W, H, L, T, n, {});
        ASSERT_EQ(c.plot.size(), 1) << n;
        // Midnight is 100 on the axis, and 100 * 4.55 = 455. The line starts above the plotting
        // box, hence the negative y.
        EXPECT_EQ(c.plot[0], (DrawOp{DrawOp::Line, {455, -25}, {455, H}, {}, midnight::kBlue, 1, midnight::PenStyle::Dot}));
        for (bool touched : c.imageTouched)
            EXPECT_FALSE(touched);
    }
}

TEST(MidnightChartTest, StepProfileOfTwoPoints)
{
    // 22:30 at 50 %, 01:30 at 20 % with a ramp of 2 axis units.
    const auto p = points({{22, 30, 50, 0}, {1, 30, 20, 2}});
    const midnight::ChartDrawing c = midnight::chartDrawing(W, H, L, T, 2, p);
    // Index 0 is the midnight line, so point 1 owns thin[1] to thin[3] and point 2 owns thin[4] to
    // thin[6].
    const auto thin = lines(c.plot, 1);
    const auto thick = lines(c.plot, 2);
    ASSERT_EQ(thin.size(), 1 + 3 * 2);  // midnight line + three a point
    // Each point gives a vertical and a level line; one more vertical closes the last step down to
    // the time axis.
    ASSERT_EQ(thick.size(), 2 * 2 + 1);
    // Pixels: 82.5 * 4.55 = 375, 116.5 * 4.55 = 530, 200 * 4.55 = 910; levels 140 (140.5) and 225.
    EXPECT_EQ(thin[1], (DrawOp{DrawOp::Line, {375, 142}, {530, 142}, {}, midnight::kBlack, 1}));
    EXPECT_EQ(thin[2], (DrawOp{DrawOp::Line, {375, 140}, {375, H}, {}, midnight::kBlack, 1}));
    EXPECT_EQ(thin[3], (DrawOp{DrawOp::Line, {530, 140}, {530, H}, {}, midnight::kBlack, 1}));
    EXPECT_EQ(thin[4], (DrawOp{DrawOp::Line, {530, 226}, {910, 226}, {}, midnight::kBlack, 1}));
    EXPECT_EQ(thick[0], (DrawOp{DrawOp::Line, {375, 140}, {375, H}, {}, midnight::kBlack, 2}));
    EXPECT_EQ(thick[1], (DrawOp{DrawOp::Line, {375, 140}, {530, 140}, {}, midnight::kBlack, 2}));
    // The second point's step is moved right by its ramp: (116.5 + 2) * 4.55 = 539.
    EXPECT_EQ(thick[2], (DrawOp{DrawOp::Line, {539, 225}, {539, 140}, {}, midnight::kBlack, 2}));
    // The ramp moves both ends of the level line: (200 + 2) * 4.55 = 919, past the axis end at
    // 910. Point 1 has no ramp, so its line still ends at 530.
    EXPECT_EQ(thick[3], (DrawOp{DrawOp::Line, {539, 225}, {919, 225}, {}, midnight::kBlack, 2}));
    EXPECT_EQ(thick[4], (DrawOp{DrawOp::Line, {919, 225}, {919, H}, {}, midnight::kBlack, 2}));
    // Pictures: point 2 shown, 3 to 6 hidden, point 1 left alone.
    EXPECT_FALSE(c.imageTouched[1]);
    EXPECT_TRUE(c.imageVisible[2]);
    for (int k = 3; k <= 6; ++k) {
        // Touched but not visible means the picture is to be hidden, which differs from an
        // untouched one.
        EXPECT_TRUE(c.imageTouched[size_t(k)]);
        EXPECT_FALSE(c.imageVisible[size_t(k)]);
    }
    // The fill stands under the level line, down to the time axis at T + H = 313, and has a height.
    EXPECT_EQ(c.imageRect[1], QRect(375 + 74, 32 + 142, 530 - 375, 281 - 142));
    EXPECT_EQ(c.imageRect[2], QRect(530 + 74, 32 + 226, 910 - 530, 281 - 226));
    for (int k = 1; k <= 2; ++k)
        EXPECT_EQ(c.imageRect[size_t(k)].bottom() + 1, T + H) << k;
}

TEST(MidnightChartTest, SixPointsDrawThreeThinAndTwoThickLinesEach)
{
    const auto p = points({{18, 0, 100, 0}, {20, 0, 80, 0.1}, {22, 0, 60, 0}, {0, 0, 40, 0}, {2, 0, 20, 0}, {5, 0, 10, 0}});
    const midnight::ChartDrawing c = midnight::chartDrawing(W, H, L, T, 6, p);
    EXPECT_EQ(lines(c.plot, 1).size(), 1 + 18);
    EXPECT_EQ(lines(c.plot, 2).size(), 13);
    for (int k = 2; k <= 6; ++k)
        EXPECT_TRUE(c.imageVisible[size_t(k)]);
    // A level of 100 % lies at the top, the last step ends at the axis end.
    EXPECT_EQ(lines(c.plot, 2)[0].a.y(), 0);
    // The last point has no ramp, so nothing is added to 200 * 4.55.
    EXPECT_EQ(lines(c.plot, 2).last().a.x(), 910);
}

TEST(MidnightChartTest, LevelAxisLabelsAndSteps)
{
    const QRect bar(85, 43, 19, 157);
    const Drawing d = midnight::levelAxisDrawing(bar, "0", "100");
    QStringList labels;
    for (const DrawOp& op : d)
        if (op.kind == DrawOp::Text)
            labels << op.text;
    // The title is a text op too and comes after the values.
    EXPECT_EQ(labels, QStringList({"0", "20", "40", "60", "80", "100", "Output level"}));
    // The fourth argument selects the language of the title; without it the title is English.
    EXPECT_EQ(findText(midnight::levelAxisDrawing(bar, "0", "100", 1), "Ausgangspegel")->a, QPoint(10, 0));
    EXPECT_EQ(findText(d, "0")->a, QPoint(5, 43 + 157 - 21));
    EXPECT_EQ(findText(d, "20")->a, QPoint(5, 43 + 157 - 21 - 31));  // 157 * 20 / 100 = 31
    // The axis is as long as the bar but 13 pixels higher: 43 - 13 = 30 and 200 - 13 = 187.
    EXPECT_EQ(d[0], (DrawOp{DrawOp::Line, {49, 30}, {49, 187}, {}, midnight::kBlack, 2}));
    EXPECT_EQ(d[1], (DrawOp{DrawOp::Line, {49, 187}, {76, 187}, {}, midnight::kBlack, 2}));

    auto count = [](const Drawing& dd) {
        int n = 0;
        for (const DrawOp& op : dd)
            n += op.kind == DrawOp::Text;
        // The title is subtracted, leaving the number of values.
        return n - 1;
    };
    // Equal limits still give one value, while a lower limit above the upper one gives none.
    EXPECT_EQ(count(midnight::levelAxisDrawing(bar, "50", "50")), 1);
    EXPECT_EQ(count(midnight::levelAxisDrawing(bar, "80", "20")), 0);
    EXPECT_EQ(count(midnight::levelAxisDrawing(bar, "0", "1000")), 6);   // step 200
    EXPECT_EQ(count(midnight::levelAxisDrawing(bar, "0", "5000")), 11);  // step 500
    // Text that is not a number counts as 0 here, whereas the speed axis throws on it.
    EXPECT_EQ(count(midnight::levelAxisDrawing(bar, "x", "y")), 1);      // both 0
}

TEST(MidnightChartTest, SpeedAxisOfEachResolution)
{
    const QRect bar(76, 43, 19, 157);
    struct Case {
        int code;
        const char* top;
        const char* unit;
        int unitLeft;
        QStringList labels;
    };
    // The values divide the top into six equal steps, for example 3.6 / 6 = 0.6, and whole numbers
    // appear without decimals. The unit stands 5 pixels further right only beside the three-digit
    // top.
    const Case cases[] = {
        {0x00, "60", "[ms]", 121, {"0", "10", "20", "30", "40", "50", "60"}},
        {0x40, "600", "[ms]", 126, {"0", "100", "200", "300", "400", "500", "600"}},
        {0x80, "3.6", "[s]", 121, {"0", "0.6", "1.2", "1.8", "2.4", "3", "3.6"}},
        {0xC0, "54", "[s]", 121, {"0", "9", "18", "27", "36", "45", "54"}},
    };
    for (const Case& c : cases) {
        const midnight::SpeedAxis a = midnight::speedAxisDrawing(c.code, bar, 32, 553, "0");
        EXPECT_EQ(a.topLabel, c.top);
        EXPECT_EQ(a.unitLabel, c.unit);
        EXPECT_EQ(a.unitLeft, c.unitLeft);
        QStringList labels;
        for (const DrawOp& op : a.drawing)
            if (op.kind == DrawOp::Text && op.text != "Speed level")
                labels << op.text;
        EXPECT_EQ(labels, c.labels) << c.code;
        // The first value stands at 181, each next 26 higher; its tick at the bar's bottom less 11.
        EXPECT_EQ(findText(a.drawing, "0")->a, QPoint(5, 181));
        EXPECT_EQ(findText(a.drawing, c.labels.last())->a, QPoint(5, 181 - 6 * 26));
    }
    const midnight::SpeedAxis a = midnight::speedAxisDrawing(0, bar, 32, 553, "0");
    // The axis spans the bar raised by 11 pixels: 43 - 11 = 32 and 200 - 11 = 189.
    EXPECT_EQ(a.drawing[1], (DrawOp{DrawOp::Line, {40, 32}, {40, 189}, {}, midnight::kBlack, 2}));
    EXPECT_EQ(a.drawing[4], (DrawOp{DrawOp::Line, {42, 189}, {32, 189}, {}, midnight::kBlack, 2}));
    EXPECT_THROW(midnight::speedAxisDrawing(0, bar, 32, 553, "zero"), EConvertError);
    // A code outside the four in the table yields a null top label and no exception.
    EXPECT_TRUE(midnight::speedAxisDrawing(0x10, bar, 32, 553, "0").topLabel.isNull());
    // A bottom above the top draws no values.
    const midnight::SpeedAxis none = midnight::speedAxisDrawing(0, bar, 32, 553, "100");
    EXPECT_EQ(findText(none.drawing, "100"), nullptr);
}

}  // namespace
