// Scales, curves and value rules of the current, CLO, NTC and DC level editors.
#include "editors/main_checks.h"
#include "editors/main_graphs.h"

#include <cmath>
#include <optional>
#include <gtest/gtest.h>

using namespace mainedit;

namespace {

// Copies the matching ops in the order they were drawn. The tests index into the result, so a
// change of drawing order shows up as a wrong text or position.
QList<GraphOp> texts(const Graph& g, Surface s = Surface::Scale)
{
    QList<GraphOp> out;
    for (const GraphOp& op : g.ops)
        if (op.kind == GraphOp::Text && op.surface == s)
            out << op;
    return out;
}

// Kind, surface and colour must match, but the pen style is not looked at: dotted, dashed and
// solid lines of one colour end up in the same list.
QList<GraphOp> lines(const Graph& g, Surface s, uint32_t colour)
{
    QList<GraphOp> out;
    for (const GraphOp& op : g.ops)
        if (op.kind == GraphOp::Line && op.surface == s && op.colour == colour)
            out << op;
    return out;
}

// Searches both surfaces and returns a pointer into g.ops, so the graph has to outlive the result.
// Null means that the text was not drawn.
const GraphOp* findText(const Graph& g, const QString& t)
{
    for (const GraphOp& op : g.ops)
        if (op.kind == GraphOp::Text && op.text == t)
            return &op;
    return nullptr;
}

// The numbers are left, top, width and height: the axis expectations below need 32 + 553 = 585 for
// the bottom and 54 + 419 = 473 for the right end.
const PlotBox kCurrentPlot{54, 32, 419, 553};
const PlotBox kCloPlot{48, 32, 576, 501};
const PlotBox kNtcPlot{39, 28, 385, 535};

// The two ties show the rule: 53.5 goes up to 54 and 52.5 goes down to 52, where rounding half up
// would give 53. The level ticks of the NTC scale rest on the first one.
TEST(MainGraphs, RoundingIsToEvenOnTies)
{
    EXPECT_EQ(roundEven(53.5), 54);
    EXPECT_EQ(roundEven(52.5), 52);
    EXPECT_EQ(roundEven(-0.5), 0);
    EXPECT_EQ(roundEven(143.6), 144);
}

TEST(MainGraphs, CurrentTickStepBySpan)
{
    // The limits 1000 and 5000 belong to the larger step. Empty and negative spans get 50 as well,
    // so a caller never receives a step of zero for them.
    const struct {
        int span, step;
    } cases[] = {{5000, 500}, {20000, 500}, {4999, 200}, {1000, 200}, {999, 50}, {350, 50}, {0, 50}, {-200, 50}};
    for (const auto& c : cases)
        EXPECT_EQ(currentTickStep(c.span), c.step) << c.span;
}

TEST(MainGraphs, CurrentScaleHasOneTickPerStepFromTheBottom)
{
    const Graph g = currentScale(350, 700, kCurrentPlot);
    EXPECT_FALSE(g.degenerateRange);
    const auto t = texts(g);
    ASSERT_EQ(t.size(), 1 + 8);  // "mA" and 350, 400, ... 700
    EXPECT_EQ(t[0].text, "mA");
    EXPECT_EQ(t[0].from, QPoint(10, 5));
    // A span of 350 gives steps of 50 mA, and each is 79 pixels high. Seven steps make 553, so the
    // label 700 sits exactly at the top of the box.
    const int d = 79;  // truncate(553 / 350 * 50)
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(t[i + 1].text, QString::number(350 + 50 * i));
        EXPECT_EQ(t[i + 1].from, QPoint(5, 32 + 553 - i * d - 8));
    }
    // Axes: 2-pixel black, left of and below the plot box.
    EXPECT_EQ(g.ops[1].from, QPoint(53, 32));
    EXPECT_EQ(g.ops[1].to, QPoint(53, 585));
    EXPECT_EQ(g.ops[2].to, QPoint(473, 585));
    EXPECT_EQ(g.ops[1].penWidth, 2);
}

TEST(MainGraphs, CurrentScaleDegenerateAndInvertedRanges)
{
    // Equal limits leave no span to divide by. The flag reports that, and the one tick is still
    // drawn.
    const Graph same = currentScale(500, 500, kCurrentPlot);
    EXPECT_TRUE(same.degenerateRange);
    EXPECT_EQ(texts(same).size(), 2);  // "mA" and the single tick at 500
    // Inverted limits are a different case from equal ones: the flag stays false and no tick is
    // labelled.
    const Graph inverted = currentScale(700, 350, kCurrentPlot);
    EXPECT_FALSE(inverted.degenerateRange);
    EXPECT_EQ(texts(inverted).size(), 1);  // axes only
    // A span far beyond the pixels still ends.
    EXPECT_LE(currentScale(-2000000000, 2000000000, kCurrentPlot).ops.size(), 5000);
}

TEST(MainGraphs, NominalCurrentLineAndDragging)
{
    // Pixels count down from the top, so the maximum is at 0. For 525 the distance is (700 - 525)
    // * 553 / 350 = 276.5, which becomes 276.
    EXPECT_EQ(nominalCurrentY(350, 700, 525, 553), 276);
    EXPECT_EQ(nominalCurrentY(350, 700, 700, 553), 0);
    EXPECT_EQ(nominalCurrentY(350, 700, 350, 553), 553);
    EXPECT_EQ(nominalCurrentY(350, 700, 2000, 553), 0);    // limited to the box
    EXPECT_EQ(nominalCurrentY(350, 700, -2000, 553), 553);
    bool degenerate = false;
    nominalCurrentY(500, 500, 500, 553, &degenerate);
    EXPECT_TRUE(degenerate);

    EXPECT_EQ(currentAtY(350, 700, 0, 553), 700);
    EXPECT_EQ(currentAtY(350, 700, 800, 553), 350);
    EXPECT_EQ(currentAtY(350, 700, -20, 553), 700);
    // 276 * 350 / 553 is 174.7, cut to 174, which gives 526. The 525 that was drawn at pixel 276
    // therefore does not come back exactly.
    EXPECT_EQ(currentAtY(350, 700, 276, 553), 700 - 174);  // truncate(276 * 350 / 553)
}

TEST(MainGraphs, CloHourScaleLeavesOutTheRightEndLabel)
{
    CloInput in;
    in.lifetime = 50000;
    // Index 0 is a filler, so that index i belongs to the point Li in all three arrays.
    in.level = {0, 60, 50, 0, 0, 100};
    in.levelIsZeroText = {false, false, false, true, true, false};
    in.hours = {0, 0, 12500, 25000, 37500, 50000};
    const Graph g = cloGraph(in, kCloPlot);
    EXPECT_FALSE(g.lifetimeTooShort);
    for (const char* label : {"0", "12500", "25000", "37500"})
        EXPECT_NE(findText(g, QString::fromLatin1(label)), nullptr) << label;
    EXPECT_EQ(findText(g, QStringLiteral("50000")), nullptr);
    QList<int> tickX;
    // Hour ticks are recognised by their start, one pixel above the bottom of the box. Subtracting
    // the left edge 48 leaves the distance inside the plot: 576 / 4 = 144 per 12500 hours.
    for (const GraphOp& op : g.ops)
        if (op.kind == GraphOp::Line && op.surface == Surface::Scale && op.from.y() == 32 + 501 - 1)
            tickX << op.from.x() - 48;
    EXPECT_EQ(tickX, (QList<int>{0, 144, 288, 432, 576}));
    // Level scale to 101: ticks 0 .. 100.
    EXPECT_NE(findText(g, QStringLiteral("100")), nullptr);
}

TEST(MainGraphs, CloLevelZeroLeavesOutItsPointButNotTheNextStart)
{
    CloInput in;
    in.lifetime = 40000;
    in.level = {0, 60, 50, 0, 80, 100};
    in.levelIsZeroText = {false, false, false, true, false, false};
    in.hours = {0, 0, 10000, 20000, 30000, 40000};
    const Graph g = cloGraph(in, kCloPlot);
    const auto red = lines(g, Surface::Plot, kRed);
    // Two dotted lines per shown point, none for L3; the dashed end marker is red too.
    ASSERT_EQ(red.size(), 4 * 2 + 1);
    EXPECT_EQ(findText(g, QStringLiteral("L3")), nullptr);
    ASSERT_NE(findText(g, QStringLiteral("L4")), nullptr);
    // L4's segment starts where L3 would have been: x(20000) = 288, y(0) = 501.
    const GraphOp* l4 = nullptr;
    // L4 lies at 30000 hours, x = 576 * 3 / 4 = 432. Lines ending at y = 501 are passed over
    // because they end on the zero line and not at the level of 80.
    for (const GraphOp& op : red)
        if (op.style == PenStyle::Dot && op.to.x() == 432 && op.to.y() != 501)
            l4 = &op;
    ASSERT_NE(l4, nullptr);
    EXPECT_EQ(l4->from, QPoint(288, 501));
}

TEST(MainGraphs, CloShortLifetimeIsDrawnAsFiveHours)
{
    CloInput in;
    in.lifetime = 4;
    in.level = {0, 100, 100, 100, 100, 100};
    const Graph g = cloGraph(in, kCloPlot);
    EXPECT_TRUE(g.lifetimeTooShort);
    // The hour scale ends at 5: one hour a tick, 0 .. 4 labelled.
    EXPECT_NE(findText(g, QStringLiteral("4")), nullptr);
    // Six ticks stand for the hours 0 to 5. The last has a tick but no label, as on the longer
    // scales.
    int hourTicks = 0;
    for (const GraphOp& op : g.ops)
        if (op.kind == GraphOp::Line && op.surface == Surface::Scale && op.from.y() == 32 + 501 - 1)
            ++hourTicks;
    EXPECT_EQ(hourTicks, 6);
}

TEST(MainGraphs, NtcTemperatureLabelsCountDownFromTheRight)
{
    // The order is start, stop and cut-off temperature, then start and stop level.
    NtcInput in{50, 80, 90, 100, 15};
    const Graph g = ntcGraph(in, kNtcPlot);
    // The rounded step adds up: nine steps are 387 pixels in a box of 385, so the label 0 stands
    // two pixels left of the plot edge. Counting from the left would shift all the labels.
    const int dx = 43;  // round(3850 / 90)
    QList<GraphOp> bottom;
    for (const GraphOp& op : texts(g))
        if (op.from.y() == 28 + 535 + 5 && op.text != QStringLiteral("\u00B0C"))
            bottom << op;
    ASSERT_EQ(bottom.size(), 10);
    for (int k = 0; k <= 9; ++k) {
        EXPECT_EQ(bottom[k].text, QString::number(90 - 10 * k));
        EXPECT_EQ(bottom[k].from.x(), 39 + 385 - k * dx) << k;
    }
    // Level ticks every round(53.5) = 54 pixels.
    std::optional<GraphOp> ten;
    // The text "10" occurs on both scales; x = 5 picks the one on the level scale.
    for (const GraphOp& op : texts(g))
        if (op.text == "10" && op.from.x() == 5)
            ten = op;
    ASSERT_TRUE(ten.has_value());
    EXPECT_EQ(ten->from.y(), 28 + 535 - 54 - 8);
    // Green from the start level, blue to the stop level, red level with it to the cut-off.
    const auto green = lines(g, Surface::Plot, kGreen);
    ASSERT_FALSE(green.isEmpty());
    // 50 * 385 / 90 is 213.9, rounded to 214. The y of 0 is the top of the plot, where the start
    // level of 100 lies.
    EXPECT_EQ(green[0].to, QPoint(roundEven(50 * (385.0f / 90)), 0));
    const auto red = lines(g, Surface::Plot, kRed);
    ASSERT_FALSE(red.isEmpty());
    EXPECT_EQ(red[0].from.y(), red[0].to.y());
}

// The captions follow the language; the numbers do not change.
TEST(MainGraphs, CaptionsInGerman)
{
    NtcInput in{50, 80, 90, 100, 15};
    in.language = 1;
    QStringList words;
    // texts() returns copies, so the temporary graph may be gone before the loop body runs. The
    // unit begins with a degree sign and is skipped by the letter test.
    for (const GraphOp& op : texts(ntcGraph(in, kNtcPlot)))
        if (op.text.front().isLetter())
            words << op.text;
    EXPECT_TRUE(words.contains("Start") && words.contains("Stopp") && words.contains(QString::fromUtf8("Abschalt.")))
        << words.join(' ').toStdString();
    EXPECT_FALSE(words.contains("start") || words.contains("stop") || words.contains("cut-off"));
}

TEST(MainGraphs, TextsThatAreNoSensibleValuesStillDrawAndEnd)
{
    const int big = 2000000000;
    // The bound on the number of ops stands for "the tick loops end"; the exact picture is not
    // checked.
    EXPECT_LE(ntcGraph({big, big, big, big, -big}, kNtcPlot).ops.size(), 5000);
    CloInput in;
    in.lifetime = big;
    in.level = {0, 1e30, -1e30, 0, 0, 1e9};
    in.hours = {0, 0, big, big, big, big};
    EXPECT_LE(cloGraph(in, kCloPlot).ops.size(), 50000);
    // The span of 4000000000 does not fit into a 32-bit int, so it has to be computed in a wider
    // or floating type. Ten pixels are about 72.3 million here.
    EXPECT_EQ(currentAtY(-big, big, 10, 553), big - int(std::trunc(10.0f * (4.0e9f / 553.0f))));
    EXPECT_EQ(nominalCurrentY(-big, big, 0, 553), 276);
}

TEST(MainGraphs, NtcScaleEndsAtTenForLowTemperatures)
{
    // A cut-off of 6 lies below one tick of 10 degrees, so the scale is stretched to 10 and keeps
    // two labels.
    const Graph g = ntcGraph({2, 4, 6, 100, 50}, kNtcPlot);
    QStringList bottom;
    for (const GraphOp& op : texts(g))
        if (op.from.y() == 28 + 535 + 5 && op.text != QStringLiteral("\u00B0C"))
            bottom << op.text;
    EXPECT_EQ(bottom, (QStringList{"10", "0"}));
}

TEST(MainChecks, CloLevelSnapping)
{
    // Levels snap to halves, and ties go up: 37.25 becomes 37.5, where rounding to even would give
    // 37. Values outside 0 to 100 are limited, and a whole number is written without a decimal.
    const struct {
        float in;
        const char* out;
    } cases[] = {{37.3f, "37.5"}, {37.25f, "37.5"}, {37.8f, "38"}, {37.2f, "37"}, {37.75f, "38"},
                 {-4.0f, "0"},    {0.0f, "0"},      {150.0f, "100"}, {100.0f, "100"}, {12.0f, "12"}};
    for (const auto& c : cases)
        EXPECT_EQ(cloLevelText(snapCloLevel(c.in), QLatin1Char('.')), QString::fromLatin1(c.out)) << c.in;
    EXPECT_EQ(cloLevelText(snapCloLevel(37.3f), QLatin1Char(',')), QStringLiteral("37,5"));
}

TEST(MainChecks, CloHourMarks)
{
    // 40001 / 4 is 10000.25, so the inner marks lose their fraction, while the last mark is the
    // lifetime itself and not 40000. Slot 0 stays empty to keep index i on Li.
    EXPECT_EQ(cloHourMarks(40001), (std::array<QString, 6>{"", "0", "10000", "20000", "30000", "40001"}));
    EXPECT_EQ(cloHourMarks(50000), (std::array<QString, 6>{"", "0", "12500", "25000", "37500", "50000"}));
    EXPECT_EQ(cloHourMarks(0), (std::array<QString, 6>{"", "0", "0", "0", "0", "0"}));
}

TEST(MainChecks, DcLevelIsClampedToTheBar)
{
    // The level is limited first and then mirrored: position = 50 + 100 - level, so 70 gives 80
    // and the limited 120 gives 50.
    EXPECT_EQ(clampDcLevel(120, 50, 100).level, 100);
    EXPECT_EQ(clampDcLevel(120, 50, 100).position, 50);  // the top end
    EXPECT_EQ(clampDcLevel(20, 50, 100).level, 50);
    EXPECT_EQ(clampDcLevel(20, 50, 100).position, 100);
    EXPECT_EQ(clampDcLevel(70, 50, 100).level, 70);
    EXPECT_EQ(clampDcLevel(70, 50, 100).position, 80);
}

TEST(MainChecks, NtcOrder)
{
    // Equal temperatures are in order; a step down at either place is not, as 80 before 70 and 81
    // before 80 show.
    EXPECT_TRUE(ntcOrderOk(50, 50, 50));
    EXPECT_TRUE(ntcOrderOk(50, 80, 90));
    EXPECT_FALSE(ntcOrderOk(50, 80, 70));
    EXPECT_FALSE(ntcOrderOk(81, 80, 90));
}

}  // namespace
