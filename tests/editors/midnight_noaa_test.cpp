// The astronomical Midnight values against the NOAA solar equations, written out here on their own
// (east-positive longitude, evaluated at the instant itself), and the daylight-saving flag against
// the zone rules of the system's time-zone database.
#include "editors/dstcalculator.h"
#include "tests/tzguard.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

constexpr double kDeg = 3.141592653589793 / 180.0;

// Sun at an instant given as a Julian day.
struct Sun {
    double declination;  // degrees
    double eqTime;       // minutes
};

Sun sunAt(double jd)
{
    const double c = (jd - 2451545.0) / 36525.0;
    const double l0 = std::fmod(280.46646 + c * (36000.76983 + c * 0.0003032), 360.0);
    const double m = 357.52911 + c * (35999.05029 - 0.0001537 * c);
    const double e = 0.016708634 - c * (0.000042037 + 0.0000001267 * c);
    const double centre = std::sin(m * kDeg) * (1.914602 - c * (0.004817 + 0.000014 * c)) +
                          std::sin(2 * m * kDeg) * (0.019993 - 0.000101 * c) + std::sin(3 * m * kDeg) * 0.000289;
    const double omega = 125.04 - 1934.136 * c;
    const double apparent = l0 + centre - 0.00569 - 0.00478 * std::sin(omega * kDeg);
    const double meanObliquity = 23 + (26 + (21.448 - c * (46.815 + c * (0.00059 - c * 0.001813))) / 60) / 60;
    const double obliquity = meanObliquity + 0.00256 * std::cos(omega * kDeg);
    const double decl = std::asin(std::sin(obliquity * kDeg) * std::sin(apparent * kDeg)) / kDeg;
    const double y = std::pow(std::tan(obliquity * kDeg / 2), 2);
    const double eq = y * std::sin(2 * l0 * kDeg) - 2 * e * std::sin(m * kDeg) +
                      4 * e * y * std::sin(m * kDeg) * std::cos(2 * l0 * kDeg) - 0.5 * y * y * std::sin(4 * l0 * kDeg) -
                      1.25 * e * e * std::sin(2 * m * kDeg);
    return {decl, 4 * eq / kDeg};
}

double julianDay(const QDate& d) { return double(d.toJulianDay()) - 0.5; }  // 0 h UT

// Sunrise of the place's own date in minutes after 0 h UTC of that date; none on polar day or night.
// Evaluated at the place's solar noon, then once more at the sunrise found.
std::optional<double> sunrise(const QDate& date, double lat, double lonEast)
{
    double at = 720.0 - 4.0 * lonEast;
    for (int pass = 0; pass < 3; ++pass) {
        const Sun s = sunAt(julianDay(date) + at / 1440.0);
        const double x = std::cos(90.833 * kDeg) / (std::cos(lat * kDeg) * std::cos(s.declination * kDeg)) -
                         std::tan(lat * kDeg) * std::tan(s.declination * kDeg);
        if (x < -1 || x > 1)
            return std::nullopt;
        const double hourAngle = std::acos(x) / kDeg;
        at = 720.0 - 4.0 * lonEast - s.eqTime - 4.0 * hourAngle;
    }
    return at;
}

// The stored daylight-saving value of a sunrise S: the clock times S and -S around 0 h UTC, as
// minutes of their day, and 1440 less their distance.
double daylightValue(double s)
{
    auto clock = [](double v) { return std::fmod(std::fmod(v, 1440.0) + 1440.0, 1440.0); };
    return 1440.0 - std::fabs(clock(s) - clock(-s));
}

QDateTime utcOf(const QDate& d, double minutes)
{
    return QDateTime(d, QTime(0, 0), QTimeZone::utc()).addSecs(static_cast<qint64>(std::floor(minutes * 60.0)));
}

struct Place {
    const char* name;
    const char* zone;
    double lat, lon;       // north and east positive
    double tzHours;        // standard offset
    double tzFraction;
};

// Both hemispheres, both signs of longitude, fractional zones and places without sunrise.
const Place kPlaces[] = {
    {"Berlin", "Europe/Berlin", 52.52, 13.405, 1, 0},
    {"London", "Europe/London", 51.5074, -0.1278, 0, 0},
    {"New York", "America/New_York", 40.7128, -74.006, -5, 0},
    {"Los Angeles", "America/Los_Angeles", 34.0522, -118.2437, -8, 0},
    {"Honolulu", "Pacific/Honolulu", 21.3069, -157.8583, -10, 0},
    {"Quito", "America/Guayaquil", -0.1807, -78.4678, -5, 0},
    {"Buenos Aires", "America/Argentina/Buenos_Aires", -34.6037, -58.3816, -3, 0},
    {"Cape Town", "Africa/Johannesburg", -33.9249, 18.4241, 2, 0},
    {"Sydney", "Australia/Sydney", -33.8688, 151.2093, 10, 0},
    {"Auckland", "Pacific/Auckland", -36.8485, 174.7633, 12, 0},
    {"Tokyo", "Asia/Tokyo", 35.6762, 139.6503, 9, 0},
    {"Kathmandu", "Asia/Kathmandu", 27.7172, 85.324, 5, 0.75},
    {"Reykjavik", "Atlantic/Reykjavik", 64.1466, -21.9426, 0, 0},
    {"St. John's", "America/St_Johns", 47.5615, -52.7126, -3, -0.5},
    {"Tromso", "Europe/Oslo", 69.6492, 18.9553, 1, 0},           // no sunrise at midsummer and midwinter
    {"Longyearbyen", "Arctic/Longyearbyen", 78.2232, 15.6267, 1, 0},  // none on 28 October either
    {"McMurdo", "Antarctica/McMurdo", -77.85, 166.67, 12, 0},
};

const QDate kDates[] = {QDate(2025, 3, 28), QDate(2025, 6, 21), QDate(2025, 10, 28), QDate(2025, 12, 21),
                        QDate(2026, 3, 28)};

TEST(MidnightNoaaTest, SunriseAndDaylightSavingValuesFollowTheNoaaEquations)
{
    int polar = 0;
    for (const Place& p : kPlaces) {
        HostZone z(p.zone);
        for (const QDate& d : kDates) {
            const auto ref = sunrise(d, p.lat, p.lon);
            const double s = DSTCalculator::sunriseOfDate(d.year(), d.month(), d.day(), p.lat, p.lon);
            const int value = DSTCalculator::DSTStart(d.year(), d.month(), d.day(), p.lat, p.lon);
            const std::string where = std::string(p.name) + " " + d.toString(Qt::ISODate).toStdString();
            if (!ref) {
                ++polar;
                EXPECT_TRUE(std::isnan(s)) << where;
                EXPECT_EQ(value, 0) << where;
                continue;
            }
            EXPECT_NEAR(s, *ref, 2.0) << where;
            EXPECT_NEAR(value, daylightValue(*ref), 2.0) << where;
            EXPECT_EQ(DSTCalculator::DSTStop(d.year(), d.month(), d.day(), p.lat, p.lon), value) << where;
            // The sunrise falls on the place's own date.
            EXPECT_EQ(utcOf(d, *ref).toTimeZone(QTimeZone(p.zone)).date(), d) << where;
        }
    }
    EXPECT_GE(polar, 5);
}

TEST(MidnightNoaaTest, SolarOffsetOfAnAstronomicalPointFollowsTheNoaaEquations)
{
    for (const Place& p : kPlaces) {
        HostZone z(p.zone);
        const QTimeZone zone(p.zone);
        ASSERT_TRUE(zone.isValid()) << p.zone;
        for (const QDate& d : kDates) {
            DSTCalculator::setToday(d);
            for (int hour : {12, 22}) {
                // What the sun says at the point's clock time, against the zone's clock that day.
                const QDateTime local(d, QTime(hour, 0), zone);
                const bool dst = zone.isDaylightTime(QDateTime(d, QTime(12, 0), zone));
                const double utcMinutes = local.toUTC().time().msecsSinceStartOfDay() / 60000.0 +
                                          local.toUTC().date().toJulianDay() * 1440.0 - d.toJulianDay() * 1440.0;
                const Sun sun = sunAt(julianDay(d) + utcMinutes / 1440.0);
                const double expected =
                    std::fabs(4.0 * p.lon + sun.eqTime - 60.0 * ((dst ? 1 : 0) + p.tzHours + p.tzFraction));

                std::array<int32_t, 7> times{};
                int on = 0, off = 0, h = 0, m = 0;
                const QString lon = QString::number(p.lon, 'f', 4);
                const int offset = DSTCalculator::TimeCalc(hour, 0, 1, true, p.lat, p.lon, QStringLiteral("1"),
                                                           QString::number(p.lat), lon, p.tzHours, p.tzFraction, on,
                                                           off, times, h, m);
                EXPECT_NEAR(offset, expected, 2.0) << p.name << " " << d.toString(Qt::ISODate).toStdString() << " "
                                                   << hour << ":00";
                // The reference dates of the tag format, whatever today is.
                EXPECT_EQ(on, DSTCalculator::DSTStart(d.year(), 3, 28, p.lat, p.lon)) << p.name;
                EXPECT_EQ(off, DSTCalculator::DSTStop(d.year(), 10, 28, p.lat, p.lon)) << p.name;
            }
        }
    }
    DSTCalculator::setToday(QDate());
}

TEST(MidnightNoaaTest, DaylightSavingFlagIsTheZoneRuleOfTheSunriseOverTwoYears)
{
    const Place* zones[] = {&kPlaces[0], &kPlaces[8], &kPlaces[9], &kPlaces[2], &kPlaces[6]};
    for (const Place* p : zones) {
        HostZone z(p->zone);
        const QTimeZone zone(p->zone);
        ASSERT_TRUE(zone.isValid()) << p->zone;
        int changes = 0;
        bool last = false;
        for (QDate d(2025, 1, 1); d <= QDate(2026, 12, 31); d = d.addDays(1)) {
            const auto ref = sunrise(d, p->lat, p->lon);
            ASSERT_TRUE(ref) << p->name;
            const bool expected = zone.isDaylightTime(utcOf(d, *ref));
            EXPECT_EQ(DSTCalculator::DSTAutomatic(d.year(), d.month(), d.day(), p->lat, p->lon), expected ? 1 : 0)
                << p->name << " " << d.toString(Qt::ISODate).toStdString();
            if (d != QDate(2025, 1, 1) && expected != last)
                ++changes;
            last = expected;
        }
        // Four changes in two years where the zone keeps summer time; none where it does not.
        EXPECT_EQ(changes, p == &kPlaces[6] ? 0 : 4) << p->name;
    }
}

}  // namespace
