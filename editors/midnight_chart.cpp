/*
 * Turns a dimming schedule and value ranges into lists of lines and texts for the schedule chart,
 * the level axis and the speed axis. Nothing is painted and no state is kept: the results follow
 * from the arguments and the resolution table. For the chart, point times become positions on a
 * scale with midnight at 100, and these are scaled to pixels for the step outline, the ramped
 * profile and the picture rectangles. Both axis functions draw their two axis lines and then add
 * labels from the bottom upwards.
 */
#include "editors/midnight_chart.h"

#include "platform/conversions.h"

#include <algorithm>
#include <cmath>

namespace midnight {

namespace {
DrawOp line(int x1, int y1, int x2, int y2, uint32_t color, int width, PenStyle style = PenStyle::Solid)
{
    DrawOp op;
    op.kind = DrawOp::Line;
    op.a = QPoint(x1, y1);
    op.b = QPoint(x2, y2);
    op.color = color;
    op.width = width;
    op.style = style;
    return op;
}

DrawOp text(int x, int y, const QString& s)
{
    DrawOp op;
    op.kind = DrawOp::Text;
    op.a = QPoint(x, y);
    op.text = s;
    return op;
}
}  // namespace

int roundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Hours before 15 belong to the morning side and start at 100, so 00:00 is 100 and 06:00 is 166,
// while 20:00 is 55. A time from 09:06 to 14:59 lands beyond 200, past the right end of the chart.
double chartAxisPosition(int hour, int minute)
{
    const double u = hour + minute / 60.0;
    return hour < 15 ? 11.0 * u + 100.0 : 11.0 * (u - 15.0);
}

ChartDrawing chartDrawing(int W, int H, int L, int T, int n, const PointData& p)
{
    ChartDrawing c;
    Drawing& f = c.frame;
    f.append(text(15, 0, QStringLiteral("%")));
    f.append(line(L - 29, T - 11, L - 29, T + H - 8, kBlack, 2));
    f.append(line(L - 29, T + H - 8, L + W - 25, T + H - 8, kBlack, 2));

    // Pixels per 10 % of level. The step is rounded once and then multiplied, so the ticks stay
    // evenly spaced.
    const int s = roundEven(10.0 * H / 100.0);
    for (int j = 0; j <= 10; ++j) {
        const int y = T + H - 16 - j * s;
        f.append(text(4, y, QString::number(j * 10)));
        f.append(line(L - 40, y + 8, L - 30, y + 8, kBlack, 2));
    }
    f.append(text(L + W - 16, T + H - 5, QStringLiteral("h")));

    // Each half of the axis spans nine hours, so t is the pixels per hour: W = 400 gives half =
    // 200 and t = 22. The first loop labels 00 back to 15, the second 9 back to 1.
    const int half = W / 2;
    const int t = roundEven(10.0 * half / 90.0);
    for (int j = 0; j <= 9; ++j) {
        const QString label = j == 0 ? QStringLiteral("00") : QString::number(24 - j);
        f.append(text(L + half - 29 - j * t, T + H - 5, label));
        f.append(line(L - 29 + j * t, T + H - 10, L - 29 + j * t, T + H - 5, kBlack, 2));
    }
    for (int j = 0; j <= 8; ++j) {
        f.append(text(L + W - 31 - j * t, T + H - 5, QString::number(9 - j)));
        f.append(line(L + 10 * t - 34 + j * t, T + H - 10, L + 10 * t - 34 + j * t, T + H - 5, kBlack, 2));
    }

    // Plot lines use the plotting box's own coordinates, so L and T are not added from here on,
    // except in imageRect, which is placed in the panel.
    const double unit = half / 100.0;
    const int mid = roundEven(100.0 * unit);
    c.plot.append(line(mid, -25, mid, H, kBlue, 1, PenStyle::Dot));

    // With an unusable count the axes and the midnight line are still returned, and imageTouched
    // stays false throughout.
    if (n < 1 || n > 6)
        return c;

    for (int k = 2; k <= 6; ++k) {
        c.imageTouched[size_t(k)] = true;
        c.imageVisible[size_t(k)] = k <= n;
    }
    std::array<double, 8> x{};
    std::array<int, 8> y{};
    std::array<double, 8> r{};
    for (int k = 1; k <= n; ++k) {
        const auto i = size_t(k);
        x[i] = chartAxisPosition(p.hours[i], p.minutes[i]);
        y[i] = roundEven(H - p.level[i] * H / 100.0);
        r[i] = p.rampHours[i];
    }
    // The last point has no successor, so its step is closed at the right end of the axis. With n
    // = 6 this is index 7, which is why these arrays hold eight entries.
    x[size_t(n + 1)] = 200.0;
    auto px = [unit](double v) { return roundEven(v * unit); };

    for (int k = 1; k <= n; ++k) {
        const auto i = size_t(k);
        const int left = px(x[i]), right = px(x[i + 1]);
        const int below = roundEven(H - p.level[i] * H / 100.0 + 1);
        // The fill runs from just below the level line down to the time axis.
        c.imageRect[i] = QRect(L - 1 + left, T + below, std::max(right - left, 0), std::max(H - below, 0));
        c.plot.append(line(left, below, right, below, kBlack, 1));
        c.plot.append(line(left, y[i], left, H, kBlack, 1));
        c.plot.append(line(right, y[i], right, H, kBlack, 1));
    }
    // The same profile moved right by each point's ramp.
    c.plot.append(line(px(x[1] + r[1]), y[1], px(x[1] + r[1]), H, kBlack, 2));
    // Each level is held until the next point's own shifted position, where a vertical line joins
    // the two levels.
    for (int k = 1; k < n; ++k) {
        const auto i = size_t(k);
        c.plot.append(line(px(x[i] + r[i]), y[i], px(x[i + 1] + r[i]), y[i], kBlack, 2));
        c.plot.append(line(px(x[i + 1] + r[i + 1]), y[i + 1], px(x[i + 1] + r[i + 1]), y[i], kBlack, 2));
    }
    const auto last = size_t(n);
    c.plot.append(line(px(x[last] + r[last]), y[last], px(200.0 + r[last]), y[last], kBlack, 2));
    c.plot.append(line(px(200.0 + r[last]), y[last], px(200.0 + r[last]), H, kBlack, 2));
    return c;
}

Drawing levelAxisDrawing(const QRect& bar, const QString& minText, const QString& maxText, int language)
{
    Drawing d;
    const int min = StrToIntDef(minText, 0);
    const int max = StrToIntDef(maxText, 0);
    // Widened to 64 bits because the difference of two int limits can overflow; the loop counter
    // below is wide for the same reason near the largest int.
    const int64_t span = int64_t(max) - min;
    const int step = span <= 999 ? 20 : span <= 4999 ? 200 : 500;
    const int l = bar.left(), t = bar.top(), w = bar.width(), h = bar.height();
    d.append(line(l - 36, t - 13, l - 36, t + h - 13, kBlack, 2));
    d.append(line(l - 36, t + h - 13, l + w - 28, t + h - 13, kBlack, 2));
    if (max >= min) {
        const int64_t divisor = max == min ? 100 : span;
        // Pixels per label step, truncated: h = 300 with 0 to 254 gives 300 * 20 / 254 = 23. Equal
        // limits would divide by zero, so 100 stands in and one label is drawn.
        const int pstep = static_cast<int>(int64_t(h) * step / divisor);
        int y = t + h - 21;
        for (int64_t v = min; v <= max; v += step) {
            d.append(text(5, y, QString::number(v)));
            d.append(line(l - 34, y + 8, l - 44, y + 8, kBlack, 2));
            y -= pstep;
        }
    }
    d.append(text(10, 0, language == 1 ? QStringLiteral("Ausgangspegel") : QStringLiteral("Output level")));
    return d;
}

SpeedAxis speedAxisDrawing(int code, const QRect& bar, int graphTop, int graphHeight, const QString& minText, int language)
{
    SpeedAxis a;
    const Resolution* r = resolutionByCode(code);
    if (!r)
        return a;
    a.topLabel = QString::fromLatin1(r->top);
    a.unitLabel = QString::fromLatin1(r->unit);
    a.unitLeft = r->unitLeft;
    // The table writes its numbers with a point, so the separator is given explicitly instead of
    // depending on the locale.
    const double top = StrToFloat(a.topLabel, QLatin1Char('.'));
    double step = r->labelStep;
    const int bottom = StrToInt(minText);
    Drawing& d = a.drawing;
    d.append(text(10, 0, language == 1 ? QStringLiteral("Dimmgeschwindigkeit") : QStringLiteral("Speed level")));
    const double span = std::trunc(top - bottom);
    if (span > 4999)
        step = 500;
    else if (span > 999)
        step = 200;
    const int l = bar.left(), t = bar.top(), w = bar.width(), h = bar.height();
    d.append(line(l - 36, t - 11, l - 36, t + h - 11, kBlack, 2));
    d.append(line(l - 36, t + h - 11, l + w - 28, t + h - 11, kBlack, 2));
    int g = -11;
    // Counted in whole steps so that a step like 0.6 still reaches the top value.
    for (int j = 0; j < 1000; ++j) {
        const double v = bottom + j * step;
        // The margin absorbs rounding in j * step. From 0 to 3.6 in steps of 0.6 this gives seven
        // labels; a bottom above the top gives none.
        if (v > top + 1e-9)
            break;
        d.append(text(5, g + graphTop + graphHeight - 393, FloatToStr(v, QLatin1Char('.'))));
        d.append(line(l - 34, t + h + g, l - 44, t + h + g, kBlack, 2));
        g -= 26;
    }
    return a;
}

}  // namespace midnight
