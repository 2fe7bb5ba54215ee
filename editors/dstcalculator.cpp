/*
 * Works out the sunrise of a date at a place and derives from it the daylight values, the host's
 * daylight flag and the solar-time offset of an astronomical schedule. The calc functions form a
 * chain: a date becomes a Julian day, then centuries t, and the sun's declination and equation of
 * time at t feed calcSunriseUTC. TimeCalc runs DSTStart, DSTStop and DSTAutomatic before
 * OffsetCalc. A missing sunrise travels as NaN until toInstant or an isfinite test stops it.
 * Shared state is the pair of timeoffset fields and the program clock behind today().
 */
#include "editors/dstcalculator.h"

#include "platform/clock.h"
#include "platform/conversions.h"

#include <cmath>
#include <ctime>

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kZenithRad = 1.5853349194640092;  // 90.833 degrees
// 2 * pi / 365, the angle the year advances per day.
constexpr double kTwoPiByYear = 0.01721420632103996;

// An inclusive range of list positions with one offset. The fraction carries the sign of the
// hours, so the two can simply be added: -3 and -0.5 make -3.5.
struct ZoneRow {
    int first, last, hours;
    double fraction;
};
// The ranges join without gap or overlap from 0 to 100, matching kTimeZoneCount. GetTimeZoneOffset
// takes the first row that fits, so a new position means shifting the rows behind it.
constexpr ZoneRow kZones[] = {
    {0, 3, 0, 0},      {4, 9, 1, 0},      {10, 19, 2, 0},    {20, 23, 3, 0},    {24, 24, 3, 0.5},
    {25, 30, 4, 0},    {31, 31, 4, 0.5},  {32, 33, 5, 0},    {34, 35, 5, 0.5},  {36, 36, 5, 0.75},
    {37, 39, 6, 0},    {40, 40, 6, 0.5},  {41, 42, 7, 0},    {43, 48, 8, 0},    {49, 51, 9, 0},
    {52, 53, 9, 0.5},  {54, 58, 10, 0},   {59, 60, 11, 0},   {61, 65, 12, 0},   {66, 67, 13, 0},
    {68, 69, -1, 0},   {70, 71, -2, 0},   {72, 77, -3, 0},   {78, 78, -3, -0.5}, {79, 83, -4, 0},
    {84, 84, -4, -0.5}, {85, 87, -5, 0},  {88, 91, -6, 0},   {92, 94, -7, 0},   {95, 96, -8, 0},
    {97, 97, -9, 0},   {98, 98, -10, 0},  {99, 99, -11, 0},  {100, 100, -12, 0},
};

double sinDeg(double d) { return std::sin(DSTCalculator::degToRad(d)); }
double cosDeg(double d) { return std::cos(DSTCalculator::degToRad(d)); }

// 0 h UTC of the date as a time value. The place's own date: the sunrise minutes count from here,
// so the instants below fall on that date wherever the host stands.
bool utcMidnight(int year, int month, int day, double& m)
{
    const QDate d(year, month, day);
    if (!d.isValid())
        return false;
    // 2440588 is the Julian day number of 1 January 1970, so 2 January 1970 gives 86400.
    m = static_cast<double>(d.toJulianDay() - 2440588) * 86400.0;
    return true;
}

// A real time value, truncated to whole seconds; false when it is no time the host can break down.
bool toInstant(double v, std::time_t& out)
{
    // Tested before the cast, because converting NaN or a value outside the integer's range is
    // undefined. This is also where the NaN of a missing sunrise ends.
    if (!std::isfinite(v) || std::fabs(v) > 9.0e15)
        return false;
    out = static_cast<std::time_t>(std::trunc(v));
    return true;
}
}  // namespace

// Decimal hours, so 6:30 is 6.5. A DSTStart that returns 0 leaves the values of the run before.
double DSTCalculator::timeoffsetDSTDay = 0.0;
double DSTCalculator::timeoffsetDSTNight = 0.0;

double DSTCalculator::degToRad(double a) { return kPi * a / 180.0; }
double DSTCalculator::radToDeg(double a) { return 180.0 * a / kPi; }

double DSTCalculator::calcJD(int year, int month, int day)
{
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year.
    if (month <= 2) {
        year -= 1;
        month += 12;
    }
    const int a = year / 100;
    const int b = 2 - a + a / 4;
    // For 1 January 2000 the year is 1999, the month 13 and b is -13: 2452653 + 428 + 1 - 13 -
    // 1524.5 = 2451544.5, half a day before the J2000.0 noon that calcTimeJulianCent subtracts.
    return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5;
}

double DSTCalculator::calcTimeJulianCent(double jd) { return (jd - 2451545.0) / 36525.0; }
double DSTCalculator::calcJDFromJulianCent(double t) { return t * 36525.0 + 2451545.0; }

double DSTCalculator::calcMeanObliquityOfEcliptic(double t)
{
    // Arc seconds, folded below into minutes and degrees: at t = 0 this is 23 degrees 26 minutes
    // 21.448 seconds, about 23.4393.
    const double s = 21.448 - t * (46.815 + t * (0.00059 - t * 0.001813));
    return 23.0 + (26.0 + s / 60.0) / 60.0;
}

double DSTCalculator::calcObliquityCorrection(double t)
{
    const double omega = 125.04 - 1934.136 * t;
    return calcMeanObliquityOfEcliptic(t) + 0.00256 * cosDeg(omega);
}

double DSTCalculator::calcGeomMeanLongSun(double t)
{
    double l0 = 280.46646 + t * (36000.76983 + 0.0003032 * t);
    // Brings the angle into 0..360 one turn at a time, about 100 passes per century from 2000. A
    // NaN fails both comparisons and passes through, so the loops still end.
    while (l0 > 360.0)
        l0 -= 360.0;
    while (l0 < 0.0)
        l0 += 360.0;
    return l0;
}

double DSTCalculator::calcGeomMeanAnomalySun(double t) { return 357.52911 + t * (35999.05029 - 0.0001537 * t); }

double DSTCalculator::calcEccentricityEarthOrbit(double t) { return 0.016708634 - t * (0.000042037 + 1.267e-7 * t); }

double DSTCalculator::calcSunEqOfCenter(double t)
{
    const double m = calcGeomMeanAnomalySun(t);
    return sinDeg(m) * (1.914602 - t * (0.004817 + 0.000014 * t)) + sinDeg(2 * m) * (0.019993 - 0.000101 * t) +
           sinDeg(3 * m) * 0.000289;
}

double DSTCalculator::calcSunTrueLong(double t) { return calcGeomMeanLongSun(t) + calcSunEqOfCenter(t); }

double DSTCalculator::calcSunApparentLong(double t)
{
    const double omega = 125.04 - 1934.136 * t;
    return calcSunTrueLong(t) - 0.00569 - 0.00478 * sinDeg(omega);
}

double DSTCalculator::calcSunDeclination(double t)
{
    return radToDeg(std::asin(sinDeg(calcObliquityCorrection(t)) * sinDeg(calcSunApparentLong(t))));
}

double DSTCalculator::calcEquationOfTime(double t)
{
    const double eps = calcObliquityCorrection(t);
    const double l0 = calcGeomMeanLongSun(t);
    const double e = calcEccentricityEarthOrbit(t);
    const double m = calcGeomMeanAnomalySun(t);
    // y is the squared tangent of half the obliquity; the series below yields radians.
    double y = std::tan(degToRad(eps) / 2.0);
    y *= y;
    const double eq = y * sinDeg(2 * l0) - 2 * e * sinDeg(m) + 4 * e * y * sinDeg(m) * cosDeg(2 * l0) -
                      0.5 * y * y * sinDeg(4 * l0) - 1.25 * e * e * sinDeg(2 * m);
    // The earth turns one degree in four minutes, hence the factor 4 on the degrees.
    return 4.0 * radToDeg(eq);
}

double DSTCalculator::calcHourAngleSunrise(double lat, double decl)
{
    const double latR = degToRad(lat);
    const double declR = degToRad(decl);
    // Cosine of the hour angle at which the sun's centre stands at kZenithRad. At latitude 0 and
    // declination 0 it is cos(90.833 degrees), so the angle is 90.833 degrees, or about 363
    // minutes before solar noon. The range test below is negated so that NaN is refused too.
    const double arg = std::cos(kZenithRad) / (std::cos(latR) * std::cos(declR)) - std::tan(latR) * std::tan(declR);
    // Outside -1..1 the sun stays above or below the horizon all day.
    if (!(arg >= -1.0 && arg <= 1.0))
        return std::nan("");
    return std::acos(arg);
}

double DSTCalculator::calcHourAngleSunset(double lat, double decl) { return -calcHourAngleSunrise(lat, decl); }

double DSTCalculator::calcSunriseUTC(double decl, double eqTime, double t, double lat, double lon)
{
    // First pass with the values of 0 h; the second repeats the sum with the sun's position at the
    // moment found. NaN in either pass makes the result NaN.
    const double h1 = radToDeg(calcHourAngleSunrise(lat, decl));
    const double u1 = 720.0 + 4.0 * (lon - h1) - eqTime;
    const double t2 = (t * 36525.0 + 2451545.0 + u1 / 1440.0 - 2451545.0) / 36525.0;
    const double eq2 = calcEquationOfTime(t2);
    const double h2 = radToDeg(calcHourAngleSunrise(lat, calcSunDeclination(t2)));
    return 720.0 + 4.0 * (lon - h2) - eq2;
}

double DSTCalculator::sunriseOfDate(int year, int month, int day, double lat, double lon)
{
    // The result may leave 0..1440, because it belongs to the place's date: at 150 degrees east
    // the sun rises around -243 minutes, still on the previous UTC day.
    const double t = calcTimeJulianCent(calcJD(year, month, day));
    // The formula counts longitude positive to the west.
    return calcSunriseUTC(calcSunDeclination(t), calcEquationOfTime(t), t, lat, -lon);
}

int DSTCalculator::DSTAutomatic(int year, int month, int day, double lat, double lon)
{
    double m = 0;
    if (!utcMidnight(year, month, day, m))
        return 0;
    // The noon used instead ignores the equation of time: at 15 degrees east it is 720 - 60 = 660,
    // 11:00 UTC.
    double s = sunriseOfDate(year, month, day, lat, lon);
    // Without a sunrise the flag of the place's solar noon.
    if (!std::isfinite(s))
        s = 720.0 - 4.0 * lon;
    std::time_t at = 0;
    if (!toInstant(m + s * 60.0, at))
        return 0;
    std::tm local{};
    if (!localtime_r(&at, &local))
        return 0;
    // A negative tm_isdst means unknown and counts as no daylight saving.
    return local.tm_isdst > 0 ? local.tm_isdst : 0;
}

int DSTCalculator::DSTStart(int year, int month, int day, double lat, double lon)
{
    double m = 0;
    if (!utcMidnight(year, month, day, m))
        return 0;
    const double s = sunriseOfDate(year, month, day, lat, lon);
    std::time_t i1 = 0, i2 = 0;
    // The second instant mirrors the sunrise to the other side of midnight. With NaN both
    // conversions fail and the result is 0.
    if (!toInstant(m + s * 60.0, i1) || !toInstant(m - s * 60.0, i2))
        return 0;
    std::tm u1{}, u2{};
    if (!gmtime_r(&i1, &u1) || !gmtime_r(&i2, &u2))
        return 0;
    timeoffsetDSTDay = u1.tm_hour + u1.tm_min / 60.0;
    timeoffsetDSTNight = u2.tm_hour + u2.tm_min / 60.0;
    const int a = u1.tm_hour * 60 + u1.tm_min;
    const int b = u2.tm_hour * 60 + u2.tm_min;
    // Sunrise at 05:00 gives a = 300 and the mirrored 19:00 gives b = 1140, so 1440 - 840 = 600.
    // Two minutes of a day differ by at most 1439, so a computed result is at least 1 and 0 stays
    // free for "none".
    return 1440 - std::abs(a - b);
}

int DSTCalculator::DSTStop(int year, int month, int day, double lat, double lon)
{
    // The same computation; just the caller's date differs. It overwrites the timeoffset fields of
    // a DSTStart made before it.
    return DSTStart(year, month, day, lat, lon);
}

int DSTCalculator::OffsetCalc(int hour, int minute, int dstFlag, double tzHours, double tzFraction,
                              const QString& /*astroText*/, const QString& longitudeText, const QString& fallbackText,
                              int& outHour, int& outMinute)
{
    // The entered longitude, also for a stored astronomical profile; the fallback stands in for an empty edit.
    const double lon = SafeStrToFloat(longitudeText.trimmed().isEmpty() ? fallbackText : longitudeText);
    const int n = today().dayOfYear();
    // Angle of the year in radians, 0 at noon on 1 January.
    const double gamma = kTwoPiByYear * (n - ((hour - 12) / 24.0 + 1));
    const double eqtime = 229.18 * (0.000075 + 0.001868 * std::cos(gamma) - 0.032077 * std::sin(gamma) -
                                    0.014615 * std::cos(2 * gamma) - 0.040849 * std::sin(2 * gamma));
    // Minutes between solar and clock time; the sign is dropped next. 10 degrees east, zone 1 and
    // flag 1 give 40 - 120 = -80 plus the equation of time.
    const double offset = 4.0 * lon + eqtime - 60.0 * (dstFlag + tzHours + tzFraction);
    const double a = std::fabs(offset);
    outHour = hour;
    outMinute = minute;
    // The outputs are set by now, so they hold the entered time on this exit too. The cap keeps
    // the final cast within int.
    if (!std::isfinite(a) || a > 1.0e6)
        return 0;
    // The nudges keep whole minutes whole where the binary fractions fall just below them.
    constexpr double kNudge = 1e-9;
    // Adds the offset to the clock time, cuts to whole minutes and takes the clock time off again:
    // 22:00 with 80 gives 23:20, d = 1.333, and 1 * 60 + 20 = 80.
    const double tt = (hour * 60 + minute + a) / 60.0;
    const double h1 = std::trunc(tt);
    const double m1 = std::trunc((tt - h1) * 60.0 + kNudge);
    const double t1 = m1 / 60.0 + h1;
    const double d = t1 - (minute / 60.0 + hour);
    const double dh = std::trunc(d);
    const double dm = std::trunc((d - dh) * 60.0 + kNudge);
    return static_cast<int>(dh * 60 + dm);
}

int DSTCalculator::TimeCalc(int hour, int minute, int index, bool astro, double latitude, double longitude,
                            const QString& astroText, const QString& /*latitudeText*/, const QString& longitudeText,
                            double tzHours, double tzFraction, int& dstStart, int& dstStop,
                            std::array<int32_t, 7>& times, int& outHour, int& outMinute)
{
    const QDate d = today();
    // Slot 0 is not written, and an index outside 1..6 stores nothing. 22:30 is stored as 1350 -
    // 1440 = -90, for a plain schedule as well as an astronomical one.
    if (index >= 1 && index <= 6)
        times[static_cast<size_t>(index)] = pointTimeMinutes(hour, minute);
    if (!astro) {
        outHour = hour;
        outMinute = minute;
        dstStart = dstStop = 0;
        return 0;
    }
    dstStart = DSTStart(d.year(), 3, 28, latitude, longitude);
    dstStop = DSTStop(d.year(), 10, 28, latitude, longitude);
    const int flag = DSTAutomatic(d.year(), d.month(), d.day(), latitude, longitude);
    return OffsetCalc(hour, minute, flag, tzHours, tzFraction, astroText, longitudeText, QStringLiteral("0"), outHour,
                      outMinute);
}

void DSTCalculator::GetTimeZoneOffset(int pos, int& hours, double& fraction)
{
    // Set before the search, so a position that no row covers leaves zeros.
    hours = 0;
    fraction = 0;
    for (const ZoneRow& r : kZones)
        if (pos >= r.first && pos <= r.last) {
            hours = r.hours;
            fraction = r.fraction;
            return;
        }
}

double DSTCalculator::SafeStrToTime(const QString& text)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return 0;
    const QStringList parts = s.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3)
        return 0;
    int v[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        v[i] = parts[i].toInt(&ok);
        if (!ok || parts[i].isEmpty() || v[i] < 0)
            return 0;
    }
    if (v[0] > 23 || v[1] > 59 || v[2] > 59)
        return 0;
    // "1:30" gives 5400 / 86400 = 0.0625. A result of 0 can mean midnight or a refused text alike.
    return (v[0] * 3600 + v[1] * 60 + v[2]) / 86400.0;
}

double DSTCalculator::SafeStrToFloat(const QString& text)
{
    double v = 0;
    return !text.isEmpty() && TryStrToFloat(text, v) && std::isfinite(v) ? v : 0.0;
}

int DSTCalculator::SafeStrToInt(const QString& text)
{
    int32_t v = 0;
    return !text.isEmpty() && TryStrToInt(text, v) ? v : 0;
}

QDate DSTCalculator::today() { return programclock::today(); }
// The fixed date is kept by programclock, not by this class.
void DSTCalculator::setToday(const QDate& d) { programclock::setFixed(d.isValid() ? QDateTime(d, QTime(12, 0)) : QDateTime()); }
