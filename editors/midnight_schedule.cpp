/*
 * Holds the rules of the schedule editor as functions on texts and numbers, so they work without
 * widgets. Time texts are first brought into shape while typing, then tested for completeness, and
 * only complete ones are compared with their predecessor or computed into PointData. The graph
 * functions convert between mouse rows, values and line heights, with the maximum at row 0. Speed
 * bytes carry a step count in the low six bits and a resolution in the top two, and the place
 * check guards the coordinates used for sunrise times.
 */
#include "editors/midnight_schedule.h"

#include "editors/dstcalculator.h"
#include "platform/conversions.h"

#include <algorithm>
#include <cmath>

namespace midnight {

namespace {
bool inRange(QChar c, char lo, char hi) { return c >= QLatin1Char(lo) && c <= QLatin1Char(hi); }
}  // namespace

// Works in three passes: cut the text at the first character that cannot belong to a time, rebuild
// it from its digits with a colon after the second, then move the caret by the change in length.
// "25:10" is cut to "2", and "12" with the caret at 2 becomes "12:" with the caret at 3.
TimeEditResult reformatTimeText(const QString& original, int caret, bool backspaceHeld)
{
    QString old = original;
    if (!old.isEmpty() && !inRange(old[0], '0', '2'))
        old.clear();
    if (old.size() >= 2) {
        const QChar a = old[0], b = old[1];
        if (((a == QLatin1Char('0') || a == QLatin1Char('1')) && !b.isDigit()) ||
            (a == QLatin1Char('2') && !inRange(b, '0', '3')))
            old.truncate(1);
    }
    // Index 3 is the tens digit of the minutes once the colon is in place, so "12:7" falls back to
    // "12:".
    if (old.size() >= 4 && !inRange(old[3], '0', '5'))
        old.truncate(3);

    QString text;
    bool colon = false;
    for (QChar c : old) {
        if (!inRange(c, '0', '9'))
            continue;
        text += c;
        if (!colon && text.size() == 2) {
            text += QLatin1Char(':');
            colon = true;
        }
    }
    text.truncate(5);

    int d = 0;
    if (text.size() > old.size())
        d = 1;
    else if (text.size() < old.size() && caret != 1)
        d = -1;
    int p = caret + d;

    if (backspaceHeld) {
        if (p >= 3 && p <= 5 && text.size() == 4) {
            ++p;
        } else if (p <= 2 && text.size() == 2) {
            text.truncate(1);
            --p;
        } else if (p == 2 && text.size() == 1) {
            text.prepend(QLatin1Char('0'));
            p = 3;
        } else if (p == 3 && text.size() == 3) {
            // The rebuild has just put the colon back after two digits. Unless it is taken off
            // again here, Backspace could never get past it.
            text.truncate(2);
            p = 2;
        }
    }
    // The shifts above can leave the text, for example 5 in a text of four characters, so the
    // caret is limited last.
    return {text, std::clamp(p, 0, static_cast<int>(text.size()))};
}

// A number up to 100 comes back exactly as typed, so "050" keeps its zero and negative numbers
// pass.
QString cappedLevelText(const QString& text)
{
    if (text.isEmpty())
        return text;
    return StrToInt(text) > 100 ? QStringLiteral("100") : text;
}

int timeOfDaySeconds(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    bool ok = parts.size() == 2 || parts.size() == 3;
    int v[3] = {0, 0, 0};
    for (int i = 0; ok && i < parts.size(); ++i) {
        const QString& s = parts[i];
        // The limit of two digits also keeps toInt from overflowing.
        ok = !s.isEmpty() && s.size() <= 2 && std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
        if (ok)
            v[i] = s.toInt();
    }
    if (!ok || v[0] > 23 || v[1] > 59 || v[2] > 59)
        throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(text));
    return v[0] * 3600 + v[1] * 60 + v[2];
}

// Both texts are parsed first, so either can raise. Equal times count as wrong on both sides of
// midnight: with t = 02:00, p = 02:00 or 05:00 is refused, while p = 23:00 becomes 0 and is
// accepted.
bool timeOrderWrong(const QString& tText, const QString& pText)
{
    const int t = timeOfDaySeconds(tText);
    int p = timeOfDaySeconds(pText);
    constexpr int k1500 = 15 * 3600, k2359 = 23 * 3600 + 59 * 60 + 59, k0900 = 9 * 3600;
    if (t > k1500 && t < k2359)
        return p >= t;
    if (t > 0 && t < k0900) {
        // An evening time before it counts as midnight.
        if (p > k1500)
            p = 0;
        return p >= t;
    }
    // For other times, such as exactly 00:00 or 09:00 to 15:00, no order is enforced.
    return false;
}

bool completeTime(const QString& t)
{
    if (t.size() != 5 || t[2] != QLatin1Char(':'))
        return false;
    for (int i : {0, 1, 3, 4})
        if (!inRange(t[i], '0', '9'))
            return false;
    return t.left(2).toInt() <= 23 && t.mid(3).toInt() <= 59;
}

int firstOrderFault(const std::array<QString, 7>& times, int upTo)
{
    for (int k = 2; k <= std::min(upTo, 6); ++k) {
        const auto i = static_cast<size_t>(k);
        // Testing both texts first means timeOrderWrong cannot raise here. A gap ends the search
        // with 0, even if later points are out of order.
        if (!completeTime(times[i]) || !completeTime(times[i - 1]))
            return 0;
        if (timeOrderWrong(times[i], times[i - 1]))
            return k;
    }
    return 0;
}

bool pointIncomplete(const QString& time, const QString& level, const QString& speedCaption)
{
    return !completeTime(time) || level.isEmpty() || speedCaption == noSpeedCaption();
}

// The texts are compared, not parsed, so nothing is raised; an empty level sorts before "0" and
// stops the pass too.
bool pointStopsPass(const QString& time, const QString& level, const QString& speedCaption)
{
    const QString zero = QStringLiteral("0");
    return !completeTime(time) || !(QString::compare(level, zero) > 0) || !(QString::compare(speedCaption, zero) > 0);
}

// Does not set rampHours, which chartDrawing also reads, so the caller has to fill it.
bool computePoint(MainState& s, PointData& points, int i, const QString& timeText, const QString& levelText,
                  bool astro, const QString& latitudeText, const QString& longitudeText)
{
    if (i < 1 || i > 6 || !completeTime(timeText))
        return false;
    // Pos and Copy count from 1: in "21:45" the colon is at 3, the hours are characters 1 to 2 and
    // the minutes start at 4.
    const int colon = Pos(QStringLiteral(":"), timeText);
    const QString hoursText = colon > 0 ? Copy(timeText, 1, colon - 1) : QString();
    if (hoursText.isEmpty())
        return false;
    const QString minutesText = Copy(timeText, 4, 4);
    const int h = StrToInt(hoursText);
    const int m = StrToInt(minutesText);
    const auto k = static_cast<size_t>(i);
    points.hours[k] = h;
    points.minutes[k] = m;
    const double lat = DSTCalculator::SafeStrToFloat(latitudeText);
    const double lon = DSTCalculator::SafeStrToFloat(longitudeText);
    int outH = 0, outM = 0;
    // Runs before the level is parsed, so a bad level text leaves the new offset in s. The points
    // keep the typed hour and minute; outH and outM are not read afterwards.
    s.dstOffsetMinutes = DSTCalculator::TimeCalc(h, m, i, astro, lat, lon, s.midnightAstro, latitudeText, longitudeText,
                                                 static_cast<double>(s.timeZoneOffsetHours), s.timeZoneOffsetFraction,
                                                 s.dstOnMinutes, s.dstOffMinutes, s.midnightTimeMinutes, outH, outM);
    points.level[k] = StrToFloat(levelText);
    return true;
}

int levelFromMouse(int y, int height, int min, int max)
{
    if (height <= 0)
        return min;
    // Row 0 gives max and row height gives min. For 0 to 254 on 200 pixels, row 50 gives 254 - 63
    // = 191. The product is formed in 64 bits, and rows outside the bar are limited to its ends.
    const int64_t v = int64_t(max) - int64_t(y) * (int64_t(max) - min) / height;
    return static_cast<int>(std::clamp<int64_t>(v, std::min(min, max), std::max(min, max)));
}

int levelLineY(int level, int height, int min, int max, int rangeIfEqual)
{
    int range = max - min;
    if (range == 0)
        range = rangeIfEqual;
    // Still 0 when the substitute is 0 as well; returning here avoids the division.
    if (range == 0)
        return 0;
    const double y = std::trunc((max - level) * (double(height) / range));
    return static_cast<int>(std::clamp(y, 0.0, double(std::max(height, 0))));
}

namespace {
// The entry order matters: entry i has code i * 0x40, matching the step arrays indexed by code >>
// 6. Each top is 60 steps, such as 60 * 0.06 s = 3.6 s, and each labelStep is a sixth of it.
const Resolution kResolutions[4] = {
    {0x00, 0.001f, "60", "[ms]", 121, 10, "0.000", true},
    {0x40, 0.01f, "600", "[ms]", 126, 100, "0.00", true},
    {0x80, 0.06f, "3.6", "[s]", 121, 0.6, "0.0", false},
    {0xC0, 0.9f, "54", "[s]", 121, 9, "0.0", false},
};
}  // namespace

const Resolution* resolutionByItem(int item) { return item >= 0 && item < 4 ? &kResolutions[item] : nullptr; }

// Matches the bare resolution value only. A full speed byte such as 0x85 finds nothing until its
// low six bits are cleared.
const Resolution* resolutionByCode(int code)
{
    for (const Resolution& r : kResolutions)
        if (r.code == code)
            return &r;
    return nullptr;
}

double speedFromMouse(int y, int height, double min, double max)
{
    if (height <= 0)
        return min;
    const float q = static_cast<float>(max - min) / static_cast<float>(height);
    const double v = max - static_cast<double>(q) * y;
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

// Row 0 is 60 steps. At height 260, row 100 gives 60 - 23 = 37. The limit of 60 fits six bits, so
// speedCode can add the resolution without disturbing its bits.
int speedStepsFromMouse(int y, int height)
{
    if (height <= 0)
        return 0;
    const double part = std::trunc(y * (60.0 / height));
    return static_cast<int>(std::clamp(60.0 - part, 0.0, 60.0));
}

// For example, 0x85 is 5 steps at resolution 2, so 5 * 0.06 = 0.3 s. An eight-bit code shifted by
// 6 is at most 3, which keeps the index inside the array.
double speedSecondsOfCode(uint8_t code)
{
    static constexpr double kStep[4] = {0.001, 0.01, 0.06, 0.9};
    return (code & 0x3F) * kStep[code >> 6];
}

QString speedLabelText(uint8_t code)
{
    // Enough decimals for every step of the resolution: 0.06 s steps need two.
    static const char* const kFormat[4] = {"0.000", "0.00", "0.00", "0.0"};
    return FormatFloat(QString::fromLatin1(kFormat[code >> 6]), speedSecondsOfCode(code));
}

int speedLineY(double value, int height, double min, double max, double rangeIfZero)
{
    // The range is tested as a float, so limits whose difference vanishes in that precision also
    // use the substitute.
    float range = static_cast<float>(max - min);
    if (range == 0.0f)
        range = static_cast<float>(rangeIfZero);
    if (range == 0.0f)
        return 0;
    const double y = std::trunc((height / static_cast<double>(range)) * (max - value));
    return static_cast<int>(std::clamp(y, 0.0, double(std::max(height, 0))));
}

namespace {
const QString kLatitudeRangeT[2] = {
    QStringLiteral("The latitude must be a number from -90 to 90 degrees (north positive)."),
    QStringLiteral("Der Breitengrad muss eine Zahl von -90 bis 90 Grad sein (Norden positiv).")};
const QString kLongitudeRangeT[2] = {
    QStringLiteral("The longitude must be a number from -180 to 180 degrees (east positive)."),
    QStringLiteral("Der Längengrad muss eine Zahl von -180 bis 180 Grad sein (Osten positiv).")};
const QString kNoSunriseT[2] = {
    QStringLiteral("At this place the sun does not rise or set on 28 March or 28 October: the daylight-saving "
                   "values are set to 0."),
    QStringLiteral("An diesem Ort geht die Sonne am 28. März oder 28. Oktober nicht auf oder unter: die "
                   "Sommerzeitwerte werden auf 0 gesetzt.")};

// On false, v may already hold the rejected number, so callers must test the result before using
// it.
bool readDegrees(const QString& text, double limit, double& v)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        v = 0;
        return true;
    }
    return TryStrToFloat(t, v) && std::isfinite(v) && v >= -limit && v <= limit;
}
}  // namespace

// Checks in a fixed order and reports only the first problem: with both coordinates wrong, the
// latitude is named. The sunrise is calculated only for coordinates within range.
PlaceCheck checkPlace(const QString& latitudeText, const QString& longitudeText, int year)
{
    double lat = 0, lon = 0;
    if (!readDegrees(latitudeText, 90.0, lat))
        return PlaceCheck::LatitudeOutOfRange;
    if (!readDegrees(longitudeText, 180.0, lon))
        return PlaceCheck::LongitudeOutOfRange;
    // A sunrise that is not finite marks a day without one; a single such date is enough.
    for (int month : {3, 10})
        if (!std::isfinite(DSTCalculator::sunriseOfDate(year, month, 28, lat, lon)))
            return PlaceCheck::NoSunrise;
    return PlaceCheck::Ok;
}

QString placeCheckMessage(PlaceCheck c, int language)
{
    // Any language other than 1 falls back to English, which also keeps the index within the two
    // texts.
    const int l = language == 1 ? 1 : 0;
    switch (c) {
    case PlaceCheck::LatitudeOutOfRange:
        return kLatitudeRangeT[l];
    case PlaceCheck::LongitudeOutOfRange:
        return kLongitudeRangeT[l];
    case PlaceCheck::NoSunrise:
        return kNoSunriseT[l];
    case PlaceCheck::Ok:
        break;
    }
    return QString();
}

}  // namespace midnight
