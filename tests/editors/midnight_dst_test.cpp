// Sun position, sunrise, daylight-saving values, solar offset and time-zone table of DSTCalculator.
#include "editors/dstcalculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Runs a test body with the host's local time in the given zone.
class HostZone {
public:
    // Sets TZ for the whole process and calls tzset so that the C library's local-time functions
    // pick up the new zone at once. Two of these may live one after the other in a loop, as each
    // puts back what it found.
    explicit HostZone(const char* zone)
    {
        const char* old = std::getenv("TZ");
        hadOld_ = old != nullptr;
        // The text is copied because getenv returns a pointer into the environment, which the
        // setenv below may overwrite.
        if (old)
            old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    // Restores the previous TZ, or removes the variable if there was none, then calls tzset again
    // so the next test does not run on in this zone.
    ~HostZone()
    {
        if (hadOld_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Kept apart from old_ because a TZ that is set but empty is a different state from no TZ, and
    // old_ is empty in both.
    bool hadOld_ = false;
    std::string old_;
};

// Pins the calculator's current date for one scope. The destructor sets a null QDate rather than
// the date found before, so an inner object leaves no pinned date to the rest of an outer one's
// scope.
class FixedToday {
public:
    explicit FixedToday(const QDate& d) { DSTCalculator::setToday(d); }
    ~FixedToday() { DSTCalculator::setToday(QDate()); }
};

// Julian days begin at noon, so a calendar date taken at 0 h ends in .5: 1 January 2000 is
// 2451544.5, and the epoch 2451545.0 used below is its noon. The dates straddle a year's end and
// 29 February, where month arithmetic is most likely to slip by a day.
TEST(DstCalculatorTest, JulianDaysAndCenturies)
{
    struct Case {
        int y, m, d;
        double jd;
    };
    const Case cases[] = {
        {2000, 1, 1, 2451544.5},  {1999, 12, 31, 2451543.5}, {2000, 2, 29, 2451603.5},
        {2000, 3, 1, 2451604.5},  {2024, 3, 1, 2460370.5},   {2024, 12, 31, 2460675.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(DSTCalculator::calcJD(c.y, c.m, c.d), c.jd) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_DOUBLE_EQ(DSTCalculator::calcTimeJulianCent(2451545.0), 0.0);
    EXPECT_DOUBLE_EQ(DSTCalculator::calcJDFromJulianCent(0.0), 2451545.0);
    EXPECT_DOUBLE_EQ(DSTCalculator::calcJDFromJulianCent(DSTCalculator::calcTimeJulianCent(2460370.5)), 2460370.5);
    EXPECT_NEAR(DSTCalculator::radToDeg(DSTCalculator::degToRad(123.4)), 123.4, 1e-12);
}

// In the first case 280.46646 + 36000.77 * t is about 725, and taking off two turns leaves 5. At t
// = -0.1 the raw value is about -3320, which has to be raised by whole turns; a plain fmod would
// leave it negative.
TEST(DstCalculatorTest, MeanLongitudeWrapsIntoOneTurn)
{
    // A t whose raw mean longitude is 725 degrees.
    EXPECT_NEAR(DSTCalculator::calcGeomMeanLongSun(0.012347890402922668), 5.0, 1e-3);
    EXPECT_NEAR(DSTCalculator::calcGeomMeanLongSun(0.0), 280.46646, 1e-12);
    // Far in the past the raw value is negative.
    const double l = DSTCalculator::calcGeomMeanLongSun(-0.1);
    EXPECT_GE(l, 0.0);
    EXPECT_LE(l, 360.0);
}

// Both lambdas evaluate the sun at 0 h of the date. The equinox gets the wider tolerance because
// the declination then moves by about 0.4 degrees a day, while at a solstice it hardly changes.
TEST(DstCalculatorTest, SunDeclinationAtSolsticesAndEquinox)
{
    auto decl = [](int y, int m, int d) {
        return DSTCalculator::calcSunDeclination(DSTCalculator::calcTimeJulianCent(DSTCalculator::calcJD(y, m, d)));
    };
    EXPECT_NEAR(decl(2024, 6, 21), 23.43, 0.05);
    EXPECT_NEAR(decl(2024, 12, 21), -23.43, 0.05);
    EXPECT_NEAR(decl(2024, 3, 20), 0.0, 0.5);
    // The equation of time is near its extremes in early November and mid February.
    auto eot = [](int y, int m, int d) {
        return DSTCalculator::calcEquationOfTime(DSTCalculator::calcTimeJulianCent(DSTCalculator::calcJD(y, m, d)));
    };
    EXPECT_NEAR(eot(2024, 11, 3), 16.4, 0.3);
    EXPECT_NEAR(eot(2024, 2, 11), -14.2, 0.3);
}

// Results are minutes after 0 h UTC of the given date and may be negative, since the date is the
// place's own. Sydney's -180 is 21:00 UTC on 20 June, which is 07:00 on 21 June at ten hours east.
TEST(DstCalculatorTest, SunriseOfKnownPlacesAndDates)
{
    // Published sunrise times in UTC; longitude positive to the east.
    struct Case {
        const char* place;
        double lat, lon;
        int y, m, d;
        double utcMinutes;
    };
    const Case cases[] = {
        {"Berlin midsummer", 52.52, 13.405, 2024, 6, 21, 2 * 60 + 43},
        {"Berlin midwinter", 52.52, 13.405, 2024, 12, 21, 7 * 60 + 15},
        {"Greenwich equinox", 51.4769, -0.0005, 2024, 3, 20, 6 * 60 + 3},
        {"New York midsummer", 40.7128, -74.006, 2024, 6, 21, 9 * 60 + 25},
        // Sydney's winter sunrise lies before 0 h UTC of the date.
        {"Sydney midwinter", -33.8688, 151.2093, 2024, 6, 21, -180},
        {"Quito equinox", -0.1807, -78.4678, 2024, 3, 20, 11 * 60 + 17},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(DSTCalculator::sunriseOfDate(c.y, c.m, c.d, c.lat, c.lon), c.utcMinutes, 3.0) << c.place;
}

// NaN is the signal for a day without sunrise. For latitude 89 and declination 23 the cosine of
// the hour angle would be about -25, which no angle has.
TEST(DstCalculatorTest, NoSunriseInPolarDayOrNight)
{
    EXPECT_TRUE(std::isnan(DSTCalculator::sunriseOfDate(2024, 6, 21, 69.65, 18.96)));
    EXPECT_TRUE(std::isnan(DSTCalculator::sunriseOfDate(2024, 12, 21, 69.65, 18.96)));
    EXPECT_TRUE(std::isnan(DSTCalculator::calcHourAngleSunrise(89.0, 23.0)));
    HostZone z("Europe/Oslo");
    // DSTStart turns the NaN into 0, a value that lies outside the 1 to 1440 expected of a real
    // sunrise below.
    EXPECT_EQ(DSTCalculator::DSTStart(2024, 6, 21, 69.65, 18.96), 0);
    // Without a sunrise the flag is that of the day itself: summer time in June, none in December.
    EXPECT_EQ(DSTCalculator::DSTAutomatic(2024, 6, 21, 69.65, 18.96), 1);
    EXPECT_EQ(DSTCalculator::DSTAutomatic(2024, 12, 21, 69.65, 18.96), 0);
    FixedToday t(QDate(2024, 6, 21));
    std::array<int32_t, 7> times{};
    int on = -1, off = -1, h = 0, m = 0;
    // The solar offset needs no sunrise: it is the one of the longitude and the zone.
    int h2 = 0, m2 = 0;
    // The expected call passes flag 1 because the pinned day is in June under Oslo rules; TimeCalc
    // has to find that flag itself, without a sunrise to go by.
    EXPECT_EQ(DSTCalculator::TimeCalc(23, 0, 1, true, 69.65, 18.96, "0", "69.65", "18.96", 1, 0, on, off, times, h, m),
              DSTCalculator::OffsetCalc(23, 0, 1, 1, 0, "0", "18.96", "0", h2, m2));
    EXPECT_EQ(times[1], -60);
    // 28 March and 28 October still have a sunrise there.
    EXPECT_GT(on, 0);
    EXPECT_GT(off, 0);
}

TEST(DstCalculatorTest, DaylightSavingValueIsTheTwoClockTimesApart)
{
    // A host on UTC: a sunrise at 05:00:30 UTC gives 05:00 and 18:59 of the day before, 1440 - 839.
    HostZone z("UTC");
    const double s = DSTCalculator::sunriseOfDate(2024, 3, 28, 51.4769, 0.0005);
    const int v = DSTCalculator::DSTStart(2024, 3, 28, 51.4769, 0.0005);
    // The morning is S rounded down and the evening is 1440 - S rounded down, which equals 1440 -
    // ceil(S). For S = 300.5 that gives 300 and 1139, a distance of 839 and a value of 601.
    const int morning = int(std::floor(s));
    const int evening = 1440 - int(std::ceil(s));
    EXPECT_EQ(v, 1440 - std::abs(morning - evening));
    // DSTStart leaves both clock times behind in static members as decimal hours, so they are read
    // before another call can replace them. 300 minutes become 5.0, and 1139 become 18 + 59/60.
    EXPECT_DOUBLE_EQ(DSTCalculator::timeoffsetDSTDay, morning / 60 + (morning % 60) / 60.0);
    EXPECT_DOUBLE_EQ(DSTCalculator::timeoffsetDSTNight, evening / 60 + (evening % 60) / 60.0);
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 1440);
}

// The UTC result is the yardstick for every place, and each place is run under each zone, whether
// or not it lies there. On 28 March 2024 the three zones stand at +1, -4 and +11 hours, so both
// signs and a shift of almost half a day are covered.
TEST(DstCalculatorTest, StartAndStopAgreeAndDoNotDependOnWholeHourZones)
{
    struct Place {
        double lat, lon;
    };
    const Place places[] = {{52.52, 13.405}, {40.7128, -74.006}, {-33.8688, 151.2093}, {0.0, 0.0}};
    for (const Place& p : places) {
        int utc = 0;
        {
            HostZone z("UTC");
            utc = DSTCalculator::DSTStart(2024, 3, 28, p.lat, p.lon);
            EXPECT_EQ(DSTCalculator::DSTStop(2024, 3, 28, p.lat, p.lon), utc);
        }
        for (const char* zone : {"Europe/Berlin", "America/New_York", "Australia/Sydney"}) {
            HostZone z(zone);
            EXPECT_EQ(DSTCalculator::DSTStart(2024, 3, 28, p.lat, p.lon), utc) << zone << " " << p.lat;
            EXPECT_EQ(DSTCalculator::DSTStop(2024, 3, 28, p.lat, p.lon), utc) << zone << " " << p.lat;
        }
    }
}

// DSTAutomatic takes no zone argument: the flag comes from the host's zone, which is why Berlin's
// coordinates under UTC give 0 in July. On a change day the sunrise decides. Sydney's sunrise of 7
// April falls shortly after 20:00 UTC on 6 April, past the change at 16:00 UTC, so the flag is
// already 0.
TEST(DstCalculatorTest, DaylightSavingFlagAroundTheChangeDays)
{
    struct Case {
        const char* zone;
        double lat, lon;
        int y, m, d;
        int flag;
    };
    const Case cases[] = {
        {"UTC", 52.52, 13.405, 2024, 7, 1, 0},
        {"Europe/Berlin", 52.52, 13.405, 2024, 1, 15, 0},
        {"Europe/Berlin", 52.52, 13.405, 2024, 7, 1, 1},
        {"Europe/Berlin", 52.52, 13.405, 2024, 3, 30, 0},
        // The change days themselves, east and west of Greenwich: the flag of that morning.
        {"Europe/Berlin", 52.52, 13.405, 2024, 3, 31, 1},
        {"Europe/Berlin", 52.52, 13.405, 2024, 10, 26, 1},
        {"Europe/Berlin", 52.52, 13.405, 2024, 10, 27, 0},
        {"America/New_York", 40.7128, -74.006, 2024, 3, 9, 0},
        {"America/New_York", 40.7128, -74.006, 2024, 3, 10, 1},
        {"America/New_York", 40.7128, -74.006, 2024, 11, 2, 1},
        {"America/New_York", 40.7128, -74.006, 2024, 11, 3, 0},
        {"Australia/Sydney", -33.8688, 151.2093, 2024, 1, 15, 1},
        {"Australia/Sydney", -33.8688, 151.2093, 2024, 4, 6, 1},
        {"Australia/Sydney", -33.8688, 151.2093, 2024, 4, 7, 0},
        {"Australia/Sydney", -33.8688, 151.2093, 2024, 10, 6, 1},
        {"Australia/Sydney", -33.8688, 151.2093, 2024, 7, 15, 0},
    };
    for (const Case& c : cases) {
        HostZone z(c.zone);
        EXPECT_EQ(DSTCalculator::DSTAutomatic(c.y, c.m, c.d, c.lat, c.lon), c.flag)
            << c.zone << " " << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST(DstCalculatorTest, SolarOffsetInWholeMinutes)
{
    FixedToday t(QDate(2024, 6, 21));
    struct Case {
        int h, m, flag;
        double tzh, tzf;
        const char* lon;
        int expected;
    };
    const Case cases[] = {
        {22, 30, 1, 1, 0, "-13.405", 175}, {22, 30, 0, 1, 0, "13.405", 7}, {1, 30, 0, 5, 0.75, "85.3", 5},
        {23, 0, 1, -5, 0, "74.006", 534},  {3, 15, 0, -3, -0.5, "52.7", 419}, {0, 0, 0, 0, 0, "", 1},
        {0, 0, 0, 0, 0, "east", 1},
        // Offsets of -37.6 and +37.6 minutes.
        {22, 30, 0, 0, 0, "9.764028836944478", 37}, {22, 30, 0, 0, 0, "-9.035971163055523", 37},
    };
    for (const Case& c : cases) {
        int h = -1, m = -1;
        EXPECT_EQ(DSTCalculator::OffsetCalc(c.h, c.m, c.flag, c.tzh, c.tzf, "0", c.lon, "0", h, m), c.expected)
            << c.h << ":" << c.m << " lon " << c.lon;
        // The two output arguments return the point time unchanged; starting them at -1 shows that
        // they are really written.
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(m, c.m);
    }
    // Another day of the year moves the equation of time.
    FixedToday w(QDate(2024, 12, 21));
    int h = 0, m = 0;
    // In June the same input would give |-53.62 - 1.46 - 60|, so 115; in December the equation of
    // time is positive and brings it down to 111.
    EXPECT_EQ(DSTCalculator::OffsetCalc(22, 30, 0, 1, 0, "0", "-13.405", "0", h, m), 111);
}

TEST(DstCalculatorTest, SolarOffsetIsNeverNegativeAndComesFromTheLongitude)
{
    FixedToday t(QDate(2024, 3, 1));
    int h = 0, m = 0;
    // The sweep crosses the point where sun and zone agree, so the signed difference takes both
    // signs and the result has to be its absolute value.
    for (double lon = -180; lon <= 180; lon += 7.3)
        for (int tz = -12; tz <= 13; tz += 5)
            for (int hour : {0, 9, 15, 23})
                EXPECT_GE(DSTCalculator::OffsetCalc(hour, 59, 1, tz, 0.5, "0", QString::number(lon), "0", h, m), 0);
    // A stored astronomical profile ("1") keeps its longitude; only an empty one takes the fallback.
    EXPECT_EQ(DSTCalculator::OffsetCalc(22, 0, 0, 1, 0, "1", "120.5", "0", h, m),
              DSTCalculator::OffsetCalc(22, 0, 0, 1, 0, "0", "120.5", "0", h, m));
    EXPECT_EQ(DSTCalculator::OffsetCalc(22, 0, 0, 1, 0, "1", "", "120.5", h, m),
              DSTCalculator::OffsetCalc(22, 0, 0, 1, 0, "0", "120.5", "0", h, m));
    // Guards the two equalities above: if the longitude were ignored they would still hold, but
    // 120.5 degrees are worth 482 minutes and must show.
    EXPECT_NE(DSTCalculator::OffsetCalc(22, 0, 0, 1, 0, "0", "120.5", "0", h, m),
              DSTCalculator::OffsetCalc(22, 0, 0, 1, 0, "0", "0", "0", h, m));
}

// Times from 15:00 on belong to the evening before midnight and count negative: 15:00 is 900 -
// 1440 = -540, while 14:59 stays 899.
TEST(DstCalculatorTest, PointTimesAroundMidnight)
{
    struct Case {
        int h, m;
        int32_t minutes;
    };
    const Case cases[] = {{22, 30, -90}, {15, 0, -540}, {5, 15, 315}, {23, 59, -1}, {0, 0, 0},
                          {9, 0, 540},   {14, 59, 899}, {0, 1, 1},    {16, 0, -480}};
    for (const Case& c : cases) {
        EXPECT_EQ(DSTCalculator::pointTimeMinutes(c.h, c.m), c.minutes);
        std::array<int32_t, 7> times{};
        // The sevens prove that a point without the astronomical option resets both
        // daylight-saving values to 0 instead of leaving them as they were.
        int on = 7, off = 7, h = -1, m = -1;
        EXPECT_EQ(DSTCalculator::TimeCalc(c.h, c.m, 3, false, 52.5, -13.4, "0", "52.5", "-13.4", 1, 0, on, off, times, h, m),
                  0);
        EXPECT_EQ(times[3], c.minutes) << c.h << ":" << c.m;
        EXPECT_EQ(on, 0);
        EXPECT_EQ(off, 0);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(m, c.m);
    }
    // An index outside the six points leaves the array alone.
    std::array<int32_t, 7> times{};
    // Points use slots 1 to 6 of the seven. Index 0 is a real slot that must stay untouched, and
    // index 7 would be past the end of the array.
    times.fill(42);
    int on = 0, off = 0, h = 0, m = 0;
    DSTCalculator::TimeCalc(22, 30, 0, false, 0, 0, "", "", "", 0, 0, on, off, times, h, m);
    DSTCalculator::TimeCalc(22, 30, 7, false, 0, 0, "", "", "", 0, 0, on, off, times, h, m);
    for (int32_t v : times)
        EXPECT_EQ(v, 42);
}

TEST(DstCalculatorTest, AstronomicalPointUsesMarchAndOctoberOfThisYear)
{
    HostZone z("Europe/Berlin");
    FixedToday t(QDate(2025, 7, 10));
    std::array<int32_t, 7> times{};
    int on = 0, off = 0, h = 0, m = 0;
    const int r =
        DSTCalculator::TimeCalc(22, 30, 2, true, 52.52, 13.405, "0", "52.52", "13.405", 1, 0, on, off, times, h, m);
    EXPECT_EQ(times[2], -90);
    // Only the year comes from the pinned date; month and day are fixed at 28 March and 28
    // October, so a July day must give the same two values.
    EXPECT_EQ(on, DSTCalculator::DSTStart(2025, 3, 28, 52.52, 13.405));
    EXPECT_EQ(off, DSTCalculator::DSTStop(2025, 10, 28, 52.52, 13.405));
    // Berlin: sunrise 04:50 and 05:56 UTC on the reference dates.
    EXPECT_NEAR(on, 579, 2);
    // For a sunrise S before noon UTC the value comes to floor(S) + ceil(S): 289 + 290 = 579 in
    // March and 355 + 356 = 711 in October.
    EXPECT_NEAR(off, 711, 2);
    const int flag = DSTCalculator::DSTAutomatic(2025, 7, 10, 52.52, 13.405);
    EXPECT_EQ(flag, 1);
    int h2 = 0, m2 = 0;
    // The offset follows the flag of the pinned day, unlike the two values above, which belong to
    // the reference dates.
    EXPECT_EQ(r, DSTCalculator::OffsetCalc(22, 30, flag, 1, 0, "0", "13.405", "0", h2, m2));
    // The point's date plays no part: another point time gives the same daylight-saving values.
    int on2 = 0, off2 = 0;
    DSTCalculator::TimeCalc(3, 0, 3, true, 52.52, 13.405, "0", "52.52", "13.405", 1, 0, on2, off2, times, h, m);
    EXPECT_EQ(on2, on);
    EXPECT_EQ(off2, off);
    EXPECT_EQ(times[3], 180);
}

TEST(DstCalculatorTest, TimeZoneOffsetsAtEveryRowBoundary)
{
    struct Case {
        int pos, hours;
        double fraction;
    };
    const Case cases[] = {
        {0, 0, 0},      {3, 0, 0},      {4, 1, 0},      {9, 1, 0},      {10, 2, 0},      {19, 2, 0},
        {20, 3, 0},     {23, 3, 0},     {24, 3, 0.5},   {25, 4, 0},     {30, 4, 0},      {31, 4, 0.5},
        {32, 5, 0},     {33, 5, 0},     {34, 5, 0.5},   {35, 5, 0.5},   {36, 5, 0.75},   {37, 6, 0},
        {39, 6, 0},     {40, 6, 0.5},   {41, 7, 0},     {42, 7, 0},     {43, 8, 0},      {48, 8, 0},
        {49, 9, 0},     {51, 9, 0},     {52, 9, 0.5},   {53, 9, 0.5},   {54, 10, 0},     {58, 10, 0},
        {59, 11, 0},    {60, 11, 0},    {61, 12, 0},    {65, 12, 0},    {66, 13, 0},     {67, 13, 0},
        {68, -1, 0},    {69, -1, 0},    {70, -2, 0},    {71, -2, 0},    {72, -3, 0},     {77, -3, 0},
        {78, -3, -0.5}, {79, -4, 0},    {83, -4, 0},    {84, -4, -0.5}, {85, -5, 0},     {87, -5, 0},
        {88, -6, 0},    {91, -6, 0},    {92, -7, 0},    {94, -7, 0},    {95, -8, 0},     {96, -8, 0},
        {97, -9, 0},    {98, -10, 0},   {99, -11, 0},   {100, -12, 0},  {101, 0, 0},     {-1, 0, 0},
        {1000, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting at 99, which no row yields, exposes an output that is left unwritten, also for
        // a position outside the table.
        int h = 99;
        double f = 99;
        DSTCalculator::GetTimeZoneOffset(c.pos, h, f);
        EXPECT_EQ(h, c.hours) << c.pos;
        EXPECT_DOUBLE_EQ(f, c.fraction) << c.pos;
    }
}

TEST(DstCalculatorTest, SafeConversionsGiveZeroForBadText)
{
    EXPECT_DOUBLE_EQ(DSTCalculator::SafeStrToFloat(""), 0.0);
    EXPECT_DOUBLE_EQ(DSTCalculator::SafeStrToFloat("north"), 0.0);
    EXPECT_DOUBLE_EQ(DSTCalculator::SafeStrToFloat("-13.405"), -13.405);
    // Number parsers commonly accept this word, and a NaN would then spread through every later
    // calculation, so it counts as bad text.
    EXPECT_DOUBLE_EQ(DSTCalculator::SafeStrToFloat("nan"), 0.0);
    EXPECT_EQ(DSTCalculator::SafeStrToInt(""), 0);
    // A leading number is not enough: the whole text must be numeric, or the result is 0 and not
    // 12.
    EXPECT_EQ(DSTCalculator::SafeStrToInt("12a"), 0);
    EXPECT_EQ(DSTCalculator::SafeStrToInt("-540"), -540);
    // Times come back as a fraction of a day, so 12:00 is 0.5 and 06:00:00 is 0.25. Bad text
    // therefore looks the same as midnight.
    EXPECT_DOUBLE_EQ(DSTCalculator::SafeStrToTime(""), 0.0);
    EXPECT_DOUBLE_EQ(DSTCalculator::SafeStrToTime("12:"), 0.0);
    EXPECT_DOUBLE_EQ(DSTCalculator::SafeStrToTime("25:00"), 0.0);
    EXPECT_DOUBLE_EQ(DSTCalculator::SafeStrToTime("12:00"), 0.5);
    EXPECT_DOUBLE_EQ(DSTCalculator::SafeStrToTime("06:00:00"), 0.25);
}

}  // namespace
