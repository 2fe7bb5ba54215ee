/*
 * Handles the hold time of Control Phase as text and as seconds, and turns it into two charts.
 * Typed text is first shaped by maskHoldTime() and later judged by acceptedHoldTime(), which works
 * in seconds within the profile's limits. The chart functions draw nothing themselves: they append
 * lines and texts to a ChartOps list. Both take the end of the hold from timeScaleFor(), so that
 * the level curve and the signal curve line up.
 */
#include "editors/dali_controlphase.h"

#include "editors/dali_values.h"
#include "platform/conversions.h"

#include <algorithm>
#include <cmath>

namespace dali {

// For example, 2.5 gives 2 and 3.5 gives 4.
int roundEven(double x)
{
    // nearbyint follows the current rounding mode, which is to nearest with ties to even.
    return int(std::nearbyint(x));
}

namespace {

// Accepts ASCII digits alone; QChar::isDigit() would also let digits of other scripts through.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

MaskedTime maskHoldTime(const QString& text, int caret, bool backspaceDown)
{
    // Only the form is kept here (digits, the two colons, six digits at most); whether the time is
    // one of the range is told when it is confirmed, never by dropping what was typed.
    const QString s = text;
    // The text is rebuilt from its digits, so colons that were typed, moved or doubled do not
    // matter. A colon follows as soon as the second and fourth digit are there: "123" becomes
    // "12:3" and "1234" becomes "12:34:".
    QString t;
    bool firstColon = false, secondColon = false;
    for (QChar c : s) {
        if (!isDigit(c))
            continue;
        t += c;
        if (!firstColon && t.size() == 2) {
            t += QLatin1Char(':');
            firstColon = true;
        } else if (firstColon && !secondColon && t.size() == 5) {
            t += QLatin1Char(':');
            secondColon = true;
        }
    }
    // Six digits and two colons make 8 characters; further digits are cut off at the end.
    if (t.size() > 8)
        t.truncate(8);

    // Moves the caret along with an inserted or dropped character. With "123" and the caret at 3,
    // the text grows to "12:3" and the caret goes to 4, still behind the 3. The shift is one place
    // however much the length changed.
    int c = caret;
    if (t.size() > s.size())
        c = caret + 1;
    else if (t.size() < s.size() && caret != 1)
        c = caret - 1;

    // Without these cases the rebuild would put a deleted colon straight back and the caret would
    // stick there. The tests use the caret as corrected above and the length before any change,
    // and the first match wins.
    if (backspaceDown) {
        const int n = int(t.size());
        if ((c == 6 || c == 7 || c == 8) && n == 7) {
            c = c + 1;
        } else if ((c == 4 || c == 5) && n == 5) {
            t.truncate(4);
        } else if (c <= 3 && n == 5) {
            t.truncate(4);
            c = c - 1;
        } else if (c == 7 && n == 5) {
            t.prepend(QLatin1Char('0'));
            c = 8;
        } else if (c == 6 && n == 6) {
            // Deleting the last colon of "12:34:" leaves "12:34", which the rebuild completes
            // again. The caret steps to the left of the colon, so the next backspace reaches the
            // 4.
            c = 5;
        } else if ((c == 3 || c == 4 || c == 5) && n == 4) {
            c = c + 1;
        } else if (c == 3 && n == 3) {
            // Deleting the colon of "12:" leaves "12", which was rebuilt to "12:" with the caret
            // at 3. Cutting it to "12" lets the deletion stand.
            t.truncate(2);
            c = 2;
        } else if (c <= 2 && n == 2) {
            t.truncate(1);
            c = c - 1;
        } else if (c == 2 && n == 1) {
            t.prepend(QLatin1Char('0'));
            c = 3;
        }
    }
    return {t, c};
}

namespace {

// Both limits are in seconds and inclusive.
struct HoldRange {
    int lo, hi;
};
HoldRange holdRange(const QString& minText, const QString& maxText)
{
    int32_t lo = 0, hi = kHoldTimeMostSeconds;
    // A limit that is no integer opens its side fully. The fallback is assigned again so that it
    // does not depend on what a failed conversion leaves in the variable.
    if (!TryStrToInt(minText, lo))
        lo = 0;
    if (!TryStrToInt(maxText, hi))
        hi = kHoldTimeMostSeconds;
    // Each limit is clamped on its own and the two are not put in order; with a minimum above the
    // maximum, no time is accepted.
    return {std::clamp(int(lo), 0, kHoldTimeMostSeconds), std::clamp(int(hi), 0, kHoldTimeMostSeconds)};
}

}  // namespace

std::optional<int> acceptedHoldTime(const QString& text, const QString& minText, const QString& maxText)
{
    // The length test must come first, as the index accesses after it need all 8 characters.
    if (text.size() != 8 || text[2] != QLatin1Char(':') || text[5] != QLatin1Char(':'))
        return std::nullopt;
    for (int i : {0, 1, 3, 4, 6, 7})
        if (!isDigit(text[i]))
            return std::nullopt;
    const int h = text.left(2).toInt(), m = text.mid(3, 2).toInt(), sec = text.mid(6, 2).toInt();
    if (m > 59 || sec > 59)
        return std::nullopt;
    // "01:30:00" gives 3600 + 1800 = 5400. Hours have no check of their own; the range test below
    // bounds them.
    const int seconds = 3600 * h + 60 * m + sec;
    const HoldRange r = holdRange(minText, maxText);
    if (seconds < r.lo || seconds > r.hi)
        return std::nullopt;
    return seconds;
}

QString holdTimeRefusalMessage(const QString& minText, const QString& maxText, int language)
{
    static const char* const kText[2] = {
        "Please insert correct time to proceed! The hold time must lie between %1 and %2 (hh:mm:ss).",
        "Bitte eine gültige Zeit eingeben! Die Haltezeit muss zwischen %1 und %2 liegen (hh:mm:ss)."};
    // Uses the same range as acceptedHoldTime(), so the message shows the limits that were really
    // applied, fallbacks included.
    const HoldRange r = holdRange(minText, maxText);
    return QString::fromUtf8(kText[language == 1 ? 1 : 0]).arg(holdTimeTextOf(r.lo), holdTimeTextOf(r.hi));
}

// Converts without judging: apart from the minimum length, neither the colons nor the range are
// checked. Use acceptedHoldTime() for typed input.
std::optional<int> holdTimeSecondsOf(const QString& text)
{
    if (ansiLength(text) < 8)
        return std::nullopt;
    const int h = StrToInt(Copy(text, 1, 2));
    const int m = StrToInt(Copy(text, 4, 2));
    const int s = StrToInt(Copy(text, 7, 2));
    return 3600 * h + 60 * m + s;
}

// Negative values count as 0. Two digits is a minimum width: 3661 gives "01:01:01", but 360000
// gives "100:00:00", which acceptedHoldTime() would refuse for its length.
QString holdTimeTextOf(int seconds)
{
    const int s = std::max(seconds, 0);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// An unreadable or negative stored value gives an empty text rather than "00:00:00", so it cannot
// be mistaken for a hold of zero.
QString holdTimeTextOfStored(const QString& stored)
{
    int32_t n = 0;
    return TryStrToInt(stored, n) && n >= 0 ? holdTimeTextOf(n) : QString();
}

namespace {
// The chart captions, English and German.
enum class Caption { Seconds, Minutes, Hours, OutputLevel, On, Off };
QString caption(Caption c, int language)
{
    // Indexed by the enum value, so the rows must stay in the order of Caption.
    static const char* const kCaptions[][2] = {{"Time [sec]", "Zeit [s]"},           {"Time [min]", "Zeit [min]"},
                                               {"Time [h]", "Zeit [h]"},             {"Output Level [%]", "Ausgangspegel [%]"},
                                               {"On", "Ein"},                        {"Off", "Aus"}};
    return QString::fromUtf8(kCaptions[int(c)][language == 1 ? 1 : 0]);
}
}  // namespace

// Chooses unit, labels and tick distance by the length of the hold. The tick distance follows the
// width w, but holdEndX comes from fixed pixel factors, starting at the x where the charts let the
// hold begin.
TimeScale timeScaleFor(int hh, int mm, int ss, int w, int language)
{
    const int T = 3600 * hh + 60 * mm + ss;
    TimeScale t;
    if (T > 12 * 3600) {
        // Beyond 12 hours each tick stands for as many hours as the hold needs to end on the scale.
        const int step = (T + 12 * 3600 - 1) / (12 * 3600);
        t.unit = caption(Caption::Hours, language);
        t.firstLabel = -step;
        t.labelStep = step;
        t.labelCount = 14;
        t.tickStep = roundEven(double(w) * 10.0 / 130.0);
        // The pixels per minute shrink by the same step as the labels grow. For 13 hours, 117 +
        // 0.59165 * 780 is about 578.
        const float k = 1.1833f / float(step);
        const float x = 117.0f + k * float(60 * hh) + k * float(mm) + k * float(ss / 60);
        t.holdEndX = roundEven(double(x));
        return t;
    }
    if (T >= 3600) {
        t.unit = caption(Caption::Hours, language);
        t.firstLabel = -1;
        t.labelStep = 1;
        t.labelCount = 14;
        t.tickStep = roundEven(double(w) * 10.0 / 130.0);
        const float k = 1.1833f;
        // Two hours end at 117 + 1.1833 * 120, rounded to 259.
        const float x = 117.0f + k * float(60 * hh) + k * float(mm) + k * float(ss / 60);
        t.holdEndX = roundEven(double(x));
        return t;
    }
    t.unit = caption(T >= 60 ? Caption::Minutes : Caption::Seconds, language);
    // Minutes and seconds share the labels -5 to 65, so just the caption tells them apart.
    t.firstLabel = -5;
    t.labelStep = 5;
    t.labelCount = 15;
    t.tickStep = roundEven(double(w) * 10.0 / 140.0);
    if (T == 0) {
        t.holdEndX = 111;
    } else if (T < 60) {
        // Multiplying by 60 puts seconds on the scale of the minutes: 30 seconds and 30 minutes
        // both end at 111 + 0.22 * 1800 = 507.
        const float x = 111.0f + 0.22f * float(60 * ss);
        t.holdEndX = roundEven(double(x));
    } else {
        const float x = 111.0f + 0.22f * float(ss) + 0.22f * float(60 * mm);
        t.holdEndX = roundEven(double(x));
    }
    return t;
}

namespace {

void line(ChartOps& ops, int x1, int y1, int x2, int y2, uint32_t colour, int width, bool dotted = false)
{
    ChartOp o;
    o.kind = ChartOp::Line;
    o.x1 = x1;
    o.y1 = y1;
    o.x2 = x2;
    o.y2 = y2;
    o.color = colour;
    o.width = width;
    o.dotted = dotted;
    ops.append(o);
}

void text(ChartOps& ops, int x, int y, const QString& s)
{
    ChartOp o;
    o.kind = ChartOp::Text;
    o.x1 = x;
    o.y1 = y;
    o.text = s;
    ops.append(o);
}

struct Hold {
    int hh, mm, ss, T;
};
// Expects the form hh:mm:ss and checks nothing; the parts are taken by position, counted from 1.
Hold readHold(const QString& t)
{
    Hold h{StrToInt(Copy(t, 1, 2)), StrToInt(Copy(t, 4, 2)), StrToInt(Copy(t, 7, 2)), 0};
    h.T = 3600 * h.hh + 60 * h.mm + h.ss;
    return h;
}

// The two axes meet at the lower left, outside the frame's left edge; the tick marks in the charts
// use the same offsets.
void axes(ChartOps& ops, const QRect& f)
{
    const int L = f.left(), T0 = f.top(), W = f.width(), H = f.height();
    line(ops, L - 29, T0 - 11, L - 29, T0 + H - 8, kAxisColour, 2);
    line(ops, L - 29, T0 + H - 8, L + W - 25, T0 + H - 8, kAxisColour, 2);
}

}  // namespace

// Draws the output level over time. The level axis is always appended; the time axis labels and
// the curve follow once mode and signal form a known pair.
void chartPhaseControl(const ChartInputs& in, ChartOps& ops)
{
    const QRect& f = in.frame;
    const int L = f.left(), T0 = f.top(), W = f.width(), H = f.height();
    text(ops, 15, 0, caption(Caption::OutputLevel, in.language));
    const int sy = roundEven(double(H) * 10.0 / 100.0);
    axes(ops, f);
    // y grows downwards, so each further 10 % lies one step higher.
    for (int k = 0; k <= 10; ++k) {
        const int yk = T0 + H - 8 - k * sy;
        text(ops, 10, yk - 8, QString::number(10 * k));
        line(ops, L - 40, yk, L - 30, yk, kAxisColour, 2);
    }
    const Hold h = readHold(in.holdTimeText);
    const int m = in.mode, g = in.signal;
    // Mode and signal together decide the direction: swapping either one between its two values
    // turns a reduction into an increase.
    const bool reduction = (m == 1 && g == 0) || (m == 2 && g == 1);
    const bool increase = (m == 1 && g == 1) || (m == 2 && g == 0);
    if (!reduction && !increase)
        return;
    const TimeScale ts = timeScaleFor(h.hh, h.mm, h.ss, W, in.language);
    text(ops, L + W - 18, T0 + H - 10, ts.unit);
    const int n = ts.labelCount;
    for (int i = 0; i < n; ++i) {
        const int x = L - 29 + i * ts.tickStep;
        line(ops, x, T0 + H - 10, x, T0 + H - 5, kAxisColour, 2);
        // Ticks are placed from the left, labels from the right edge backwards, so the last label
        // has a fixed distance from that edge.
        text(ops, L + W - 40 - (n - 1 - i) * ts.tickStep, T0 + H - 5, QString::number(ts.firstLabel + i * ts.labelStep));
    }
    const int level = StrToInt(in.levelText);
    // Both heights use the same line, y = 297 - 2.97 * p. Level 100 gives p = 92 and y = 24, the
    // same as y100; level 0 gives p = 11 and y = 264. Changing one formula alone would shift the
    // full level away from y100.
    const int y100 = roundEven(297.0 - 2.97 * 92.0);
    const double p = double(roundEven(0.81 * level + 11.0));
    const float yLf = 297.0f - 2.97f * float(p);
    const int yL = roundEven(double(yLf));
    const int xe = ts.holdEndX;
    const uint32_t c = kLevelCurveColour;
    // Without a hold there is no step to show, and the curve is a flat line at full level in
    // either direction.
    if (h.T == 0) {
        line(ops, 46, y100, 969, y100, c, 4);
    } else if (reduction) {
        // Full level before and after the hold, the set level from 117 to xe. The increase below
        // is the mirror image: the set level outside the hold, full level within it.
        line(ops, 46, y100, 117, y100, c, 4);
        line(ops, 117, yL, xe, yL, c, 4);
        line(ops, 117, yL, 117, y100, c, 4);
        line(ops, xe, yL, xe, y100, c, 4);
        line(ops, xe, y100, 969, y100, c, 4);
    } else {
        line(ops, 46, yL, 117, yL, c, 4);
        line(ops, 117, y100, xe, y100, c, 4);
        line(ops, 117, yL, 117, y100, c, 4);
        line(ops, xe, yL, xe, y100, c, 4);
        line(ops, xe, yL, 969, yL, c, 4);
    }
}

// Draws the switching signal that belongs to the level curve, with the same time scale. The short
// pulse from 100 to 117 ends where the hold begins in the other chart.
void chartSignalPhaseControl(const ChartInputs& in, ChartOps& ops)
{
    const QRect& f = in.frame;
    const int L = f.left(), T0 = f.top(), W = f.width(), H = f.height();
    text(ops, 5, 5, caption(Caption::On, in.language));
    text(ops, 5, 130, caption(Caption::Off, in.language));
    axes(ops, f);
    const Hold h = readHold(in.holdTimeText);
    const TimeScale ts = timeScaleFor(h.hh, h.mm, h.ss, W, in.language);
    text(ops, L + W - 18, T0 + H - 20, ts.unit);
    const int xe = ts.holdEndX;
    // The lower line follows the frame height while the upper one is fixed.
    const int yOn = 25, yOff = H + 17;
    const uint32_t c = kSignalColour;
    // Signal 0 rests at off and pulses on; any other value takes the inverted form, whereas
    // chartPhaseControl() stops at an unknown one.
    if (in.signal == 0) {
        line(ops, 46, yOff, 100, yOff, c, 2);
        line(ops, 100, yOn, 117, yOn, c, 2);
        line(ops, 100, yOn, 100, yOff, c, 2);
        line(ops, 117, yOn, 117, yOff, c, 2);
        // The dotted part marks the hold after the pulse, while the solid line shows the signal
        // already back at off.
        if (h.T > 0) {
            line(ops, 117, yOn, xe, yOn, c, 1, true);
            line(ops, xe, yOn, xe, yOff, c, 1, true);
        }
        line(ops, 117, yOff, 969, yOff, c, 2);
    } else {
        line(ops, 46, yOn, 100, yOn, c, 2);
        line(ops, 100, yOff, 117, yOff, c, 2);
        line(ops, 100, yOn, 100, yOff, c, 2);
        if (h.T > 0) {
            line(ops, 117, yOn, xe, yOn, c, 1, true);
            line(ops, xe, yOn, xe, yOff, c, 1, true);
        }
        // Here the solid line stays at off until the hold ends at xe, and then returns to on for
        // the rest of the chart.
        line(ops, 117, yOff, xe, yOff, c, 2);
        line(ops, xe, yOn, xe, yOff, c, 2);
        line(ops, xe, yOn, 969, yOn, c, 2);
    }
}

}  // namespace dali
