/*
 * Computes the current, CLO and NTC graphs as lists of line and text steps, without painting
 * anything itself. Each graph function derives pixel scales from its value range and the plot box,
 * then adds axes, ticks and curves in drawing order. Steps on the Scale surface include the box's
 * left and top offsets, while Plot steps count from the plot's own top left corner. The two
 * current conversions map between a value and a height in the plot, with the maximum at the top.
 */
#include "editors/main_graphs.h"

#include <algorithm>
#include <cmath>

namespace mainedit {
namespace {

GraphOp line(Surface s, QPoint a, QPoint b, uint32_t colour = kBlack, int width = 1, PenStyle st = PenStyle::Solid)
{
    GraphOp op;
    op.kind = GraphOp::Line;
    op.surface = s;
    op.from = a;
    op.to = b;
    op.colour = colour;
    op.penWidth = width;
    op.style = st;
    return op;
}

GraphOp text(Surface s, QPoint at, const QString& t, uint32_t colour = kBlack, int fontSize = 0)
{
    GraphOp op;
    op.kind = GraphOp::Text;
    op.surface = s;
    op.from = at;
    op.text = t;
    op.colour = colour;
    op.fontSize = fontSize;
    return op;
}

// The two axes of a plot box, drawn on the scale box with a black 2-pixel pen.
void axes(Graph& g, const PlotBox& b, int yTop)
{
    g.ops << line(Surface::Scale, {b.left - 1, yTop}, {b.left - 1, b.top + b.h}, kBlack, 2)
          << line(Surface::Scale, {b.left - 1, b.top + b.h}, {b.left + b.w, b.top + b.h}, kBlack, 2);
}

// The graphs' captions, English and German.
QString caption(const char* english, int language)
{
    static const char* const kGerman[][2] = {{"start", "Start"}, {"stop", "Stopp"}, {"cut-off", "Abschalt."}};
    // Only language 1 looks up the table; a caption that is not in it comes back in English.
    if (language == 1)
        for (const auto& c : kGerman)
            if (qstrcmp(c[0], english) == 0)
                return QString::fromUtf8(c[1]);
    return QString::fromLatin1(english);
}

int truncToInt(float v)
{
    // Values far outside a scale would overflow the conversion.
    return static_cast<int>(std::clamp(std::trunc(v), -2.0e9f, 2.0e9f));
}

// More ticks than pixels never help; texts that are no sensible values stop here.
constexpr int kMaxTicks = 2000;

}  // namespace

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4. The
// clamp keeps the result within int.
int roundEven(double x) { return static_cast<int>(std::clamp(std::nearbyint(x), -2.0e9, 2.0e9)); }

int currentTickStep(int64_t span)
{
    if (span >= 5000)
        return 500;
    if (span >= 1000)
        return 200;
    return 50;
}

Graph currentScale(int min, int max, const PlotBox& b)
{
    Graph g;
    g.ops << text(Surface::Scale, {10, 5}, QStringLiteral("mA"));
    // Widened before subtracting, since the difference of two ints can exceed int.
    int64_t span = int64_t(max) - min;
    const int step = currentTickStep(span);
    if (span == 0) {
        // Equal limits are reported to the caller, and a span of 100 stands in so that the
        // division below has no zero divisor.
        g.degenerateRange = true;
        span = 100;
    }
    axes(g, b, b.top);
    // With min above max the graph keeps its caption and axes but gets no ticks.
    if (max >= min) {
        // Pixels between ticks: for 0..1000 in 250 pixels the step is 200 and d is 50, so o runs
        // 0, -50 up to -250, the top of the box.
        const int d = truncToInt(float(b.h) / float(span) * float(step));
        int o = 0;
        int n = 0;
        for (int64_t v = min; v <= max && n < kMaxTicks; v += step, o -= d, ++n) {
            g.ops << text(Surface::Scale, {5, b.top + b.h + o - 8}, QString::number(v));
            g.ops << line(Surface::Scale, {b.left - 1, b.top + b.h + o}, {b.left - 10, b.top + b.h + o});
        }
    }
    return g;
}

int nominalCurrentY(int min, int max, int current, int h, bool* degenerate)
{
    int64_t span = int64_t(max) - min;
    if (degenerate)
        *degenerate = span == 0;
    if (span == 0)
        span = 100;
    // Counts down from the maximum: in 200..1200 with h 250, a current of 800 lies 400 below it
    // and gives y 100.
    const int y = truncToInt(float(int64_t(max) - current) * (float(h) / float(span)));
    // A current outside the range lands on the nearer edge; h must not be negative, as std::clamp
    // needs ordered limits.
    return std::clamp(y, 0, h);
}

int currentAtY(int min, int max, int y, int h, bool* degenerate)
{
    int64_t span = int64_t(max) - min;
    if (degenerate)
        *degenerate = span == 0;
    if (span == 0)
        span = 100;
    // The reverse of nominalCurrentY: y 100 of 250 in 200..1200 is 400 below the maximum and gives
    // 800. A height of zero or less counts as 1 to keep the divisor valid.
    int64_t v = int64_t(max) - truncToInt(float(y) * (float(span) / float(h > 0 ? h : 1)));
    if (v < min)
        v = min;
    if (v > max)
        v = max;
    return int(v);
}

double maxCloLevel(const std::array<double, 6>& level)
{
    // Starting at 0 keeps the result from going negative; index 0 of the array is not read.
    double m = 0;
    for (int k = 1; k <= 5; ++k)
        m = std::max(m, level[k]);
    return m;
}

Graph cloGraph(const CloInput& in, const PlotBox& b)
{
    Graph g;
    int T = in.lifetime;
    // Below 4 hours the tick distance T / 4 would be 0 and the hour loop would never end. The flag
    // tells the caller that the scale shows 5 hours instead.
    if (T <= 4) {
        g.lifetimeTooShort = true;
        T = 5;
    }
    // The scale ends one above the highest level, so 100 gives 101 and all zeros give 1. The lower
    // bound protects the divisions by Y, the upper one limits the number of ticks.
    const int Y = std::clamp(truncToInt(float(maxCloLevel(in.level)) + 1.0f), 1, 10 * kMaxTicks);
    g.ops << text(Surface::Scale, {10, 5}, QStringLiteral("%"));
    const int dy = roundEven(float(10 * b.h) / float(Y));
    g.ops << line(Surface::Scale, {b.left - 1, b.top - 3}, {b.left - 1, b.top + b.h}, kBlack, 2)
          << line(Surface::Scale, {b.left - 1, b.top + b.h}, {b.left + b.w, b.top + b.h}, kBlack, 2);
    for (int v = 0, o = b.h; v <= Y; v += 10, o -= dy) {
        g.ops << text(Surface::Scale, {5, b.top + o - 8}, QString::number(v));
        g.ops << line(Surface::Scale, {b.left - 1, b.top + o}, {b.left - 5, b.top + o});
    }
    g.ops << text(Surface::Scale, {b.left + b.w + 20, b.top + b.h + 5}, QStringLiteral("h"));
    // Whole hours between ticks: a lifetime of 10 gives 2, so the ticks stand at 0, 2, 4, 6, 8 and
    // 10.
    const int q = T / 4;
    const int dx = roundEven(float(q) * (float(b.w) / float(T)));
    for (int64_t hours = 0, e = 0; hours <= T; hours += q, e += dx) {
        if (b.left + e < b.w)
            g.ops << text(Surface::Scale, {int(b.left + e - 20), b.top + b.h + 5}, QString::number(hours));
        g.ops << line(Surface::Scale, {int(b.left + e), b.top + b.h - 1}, {int(b.left + e), b.top + b.h + 5});
    }
    const float xScale = float(b.w) / float(T);
    const float yScale = float(b.h) / float(Y);
    auto x = [&](int h) { return roundEven(float(h) * xScale); };
    // Pixel rows grow downwards, so level 0 maps to b.h and higher levels to smaller rows.
    auto y = [&](double L) { return roundEven(double(b.h) - L * double(yScale)); };
    // The straight black line joins the first and last levels across the full width; the dotted
    // red one below follows the points between.
    g.ops << line(Surface::Plot, {0, y(in.level[1])}, {b.w, y(in.level[5])}, kBlack, 2);
    g.ops << text(Surface::Scale, {b.left, b.top - 25}, caption("start", in.language), kBlue, 10)
          << text(Surface::Scale, {b.left + b.w, b.top - 25}, caption("stop", in.language), kRed, 10);
    g.ops << line(Surface::Plot, {1, 0}, {1, b.h}, kBlue, 1, PenStyle::Dash)
          << line(Surface::Plot, {b.w - 1, 0}, {b.w - 1, b.h}, kRed, 1, PenStyle::Dash);
    // Starts at the left edge on the height of level 1, so a first point later than hour 0 is
    // reached by a flat segment.
    QPoint prev(0, y(in.level[1]));
    for (int k = 1; k <= 5; ++k) {
        const QPoint pt(x(in.hours[k]), y(in.level[k]));
        if (!in.levelIsZeroText[k]) {
            g.ops << line(Surface::Plot, prev, pt, kRed, 1, PenStyle::Dot)
                  << line(Surface::Plot, pt, {pt.x(), b.h}, kRed, 1, PenStyle::Dot)
                  << text(Surface::Scale, {b.left + pt.x(), b.top + b.h + 20}, QStringLiteral("L%1").arg(k), kRed, 10);
        }
        // A point left out still is where the next segment starts.
        prev = pt;
    }
    return g;
}

Graph ntcGraph(const NtcInput& in, const PlotBox& b)
{
    Graph g;
    // The right end of the scale is the highest of the three temperatures, but at least 10, which
    // also keeps X from being a zero divisor.
    const int X = std::max({10, in.t1, in.t2, in.t3});
    g.ops << text(Surface::Scale, {15, 0}, QStringLiteral("%"));
    const int dy = roundEven(float(10 * b.h) / 100.0f);
    g.ops << line(Surface::Scale, {b.left - 1, b.top - 3}, {b.left - 1, b.top + b.h}, kBlack, 2)
          << line(Surface::Scale, {b.left - 1, b.top + b.h}, {b.left + b.w, b.top + b.h}, kBlack, 2);
    for (int v = 0, o = b.h; v <= 100; v += 10, o -= dy) {
        g.ops << text(Surface::Scale, {5, b.top + o - 8}, QString::number(v));
        g.ops << line(Surface::Scale, {b.left - 1, b.top + o}, {b.left - 5, b.top + o});
    }
    g.ops << text(Surface::Scale, {b.left + b.w + 29, b.top + b.h + 5}, QStringLiteral("\u00B0C"));
    const int dx = roundEven(float(10 * b.w) / float(X));
    for (int k = 0; k < kMaxTicks; ++k) {
        // Labels count down from the right end while the ticks are set from the left. With X 100
        // and a width of 400, dx is 40 and the labels run from 100 at the right to 0 at the left;
        // the first value of 9 or less is the last.
        const int n = X - 10 * k;
        g.ops << text(Surface::Scale, {b.left + b.w - k * dx, b.top + b.h + 5}, QString::number(n));
        g.ops << line(Surface::Scale, {b.left + k * dx, b.top + b.h - 1}, {b.left + k * dx, b.top + b.h + 5});
        if (n <= 9)
            break;
    }
    const float xScale = float(b.w) / float(X);
    const float yScale = float(b.h) / 100.0f;
    auto x = [&](int t) { return roundEven(float(t) * xScale); };
    auto y = [&](int l) { return roundEven(float(b.h) - float(l) * yScale); };
    // The third point reuses l2, so the line from stop to cut-off is horizontal.
    const QPoint p1(x(in.t1), y(in.l1)), p2(x(in.t2), y(in.l2)), p3(x(in.t3), y(in.l2));
    const int bottom = b.h, labelY = b.top + b.h + 25;
    g.ops << line(Surface::Plot, {0, roundEven(float(b.h) - float(in.l1) * yScale + 1.0f)}, p1, kGreen, 2)
          << line(Surface::Plot, p1, {p1.x(), bottom}, kGreen, 1, PenStyle::Dot)
          << text(Surface::Scale, {b.left + p1.x(), labelY}, caption("start", in.language), kGreen);
    g.ops << line(Surface::Plot, p1, p2, kBlue, 2) << line(Surface::Plot, p2, {p2.x(), bottom}, kBlue, 1, PenStyle::Dot)
          << text(Surface::Scale, {b.left + p2.x(), labelY}, caption("stop", in.language), kBlue);
    g.ops << line(Surface::Plot, p2, p3, kRed, 2)
          << line(Surface::Plot, {p3.x() - 1, p3.y()}, {p3.x() - 1, bottom}, kRed, 1, PenStyle::Dot)
          << text(Surface::Scale, {b.left + p3.x() - 1, labelY}, caption("cut-off", in.language), kRed);
    return g;
}

}  // namespace mainedit
