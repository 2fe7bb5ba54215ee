// Sun position, sunrise and daylight-saving values of the astronomical Midnight schedule, the point
// time encoding and the time-zone offsets of the Midnight panel's list. Static functions only.
#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>

class DSTCalculator {
public:
    DSTCalculator() = delete;

    static double degToRad(double angleDeg);
    static double radToDeg(double angleRad);

    // Julian day of 0 h UT of the date.
    static double calcJD(int year, int month, int day);
    static double calcTimeJulianCent(double jd);
    static double calcJDFromJulianCent(double t);

    // Sun position at t (Julian centuries since J2000.0), in degrees unless named otherwise.
    static double calcMeanObliquityOfEcliptic(double t);
    static double calcObliquityCorrection(double t);
    static double calcGeomMeanLongSun(double t);
    static double calcGeomMeanAnomalySun(double t);
    static double calcEccentricityEarthOrbit(double t);
    static double calcSunEqOfCenter(double t);
    static double calcSunTrueLong(double t);
    static double calcSunApparentLong(double t);
    static double calcSunDeclination(double t);
    // Minutes.
    static double calcEquationOfTime(double t);
    // Radians; NaN where the sun does not rise or set that day.
    static double calcHourAngleSunrise(double latitudeDeg, double declinationDeg);
    static double calcHourAngleSunset(double latitudeDeg, double declinationDeg);
    // Minutes after 0 h UTC; longitude positive to the west. NaN on polar day or night.
    static double calcSunriseUTC(double declinationDeg, double eqTimeMinutes, double t, double latitude,
                                 double longitude);
    // Longitudes below are positive to the east, as the user enters them; only calcSunriseUTC takes
    // the formula's west-positive one.
    // Sunrise of a date at a place, minutes after 0 h UTC (NaN where there is none).
    static double sunriseOfDate(int year, int month, int day, double latitude, double longitude);

    // The host's daylight-saving flag at sunrise of the date at the place (at its solar noon where
    // the sun does not rise).
    static int DSTAutomatic(int year, int month, int day, double latitude, double longitude);
    // Daylight-saving value in minutes (1..1440); 0 where the sun does not rise that day.
    static int DSTStart(int year, int month, int day, double latitude, double longitude);
    static int DSTStop(int year, int month, int day, double latitude, double longitude);

    // Solar-time offset in whole minutes, never negative, from the longitude text (the fallback text
    // only when that is empty).
    static int OffsetCalc(int hour, int minute, int dstFlag, double tzHours, double tzFraction, const QString& astroText,
                          const QString& longitudeText, const QString& fallbackText, int& outHour, int& outMinute);

    // Stores the point time of `index` (1..6) into times and returns the solar-time offset of an
    // astronomical schedule (else 0, with both daylight-saving values 0).
    static int TimeCalc(int hour, int minute, int index, bool astro, double latitude, double longitude,
                        const QString& astroText, const QString& latitudeText, const QString& longitudeText,
                        double tzHours, double tzFraction, int& dstStart, int& dstStop,
                        std::array<int32_t, 7>& times, int& outHour, int& outMinute);

    // Offset of a position of the time-zone list; 0 and 0 for a position outside it.
    static void GetTimeZoneOffset(int listPosition, int& hours, double& fraction);
    static constexpr int kTimeZoneCount = 101;

    // Fraction of a day for "h:mm[:ss]", else 0.
    static double SafeStrToTime(const QString& text);
    static double SafeStrToFloat(const QString& text);
    static int SafeStrToInt(const QString& text);

    // Minutes relative to midnight of a clock time: from 15:00 on one day back.
    static int32_t pointTimeMinutes(int hour, int minute) { return hour < 15 ? hour * 60 + minute : hour * 60 + minute - 1440; }

    // Today's date; tests can fix it (an invalid date returns to the clock).
    static QDate today();
    static void setToday(const QDate& d);

    // The clock times (hours) that DSTStart / DSTStop computed last.
    static double timeoffsetDSTDay;
    static double timeoffsetDSTNight;
};
