// Logic of the Midnight schedule editor without widgets: the time edit's typing rules, the point
// checks, the computation of one point, and the level and speed values of the two graphs.
#pragma once

#include "app/mainstate.h"

#include <QString>
#include <array>
#include <cstdint>

namespace midnight {

// ---- point edits ----

// What the time edit shows after a change: the text kept in "hh:mm" form and the caret.
struct TimeEditResult {
    QString text;
    int caret = 0;
};
// old and caret as the edit holds them after the user's change; backspaceHeld while Backspace is down.
TimeEditResult reformatTimeText(const QString& old, int caret, bool backspaceHeld);

// The level text as the level edit keeps it: above 100 becomes "100". Empty stays empty.
// Raises EConvertError on a text that is no integer.
QString cappedLevelText(const QString& text);

// Seconds since 00:00 of "h:mm" or "h:mm:ss" (one or two digits each).
// Raises EConvertError on anything else, as an unfinished entry ("1", "12:").
int timeOfDaySeconds(const QString& text);

// Whether point time t may not follow the previous point's time p (both "hh:mm"); raises as above.
bool timeOrderWrong(const QString& t, const QString& p);

// A finished entry of the time edit: "hh:mm" with hh 00..23 and mm 00..59.
bool completeTime(const QString& text);

// The first point k (2..upTo) whose time does not follow the time of point k - 1, or 0. Points
// without a complete time end the schedule there. times[1..6] are the edits' texts.
int firstOrderFault(const std::array<QString, 7>& times, int upTo);

// The caption of a speed label that was never set.
inline const QString& noSpeedCaption()
{
    static const QString s = QStringLiteral(" - ");
    return s;
}

// A point the schedule selection refuses to go past: no complete time, no level or no speed.
bool pointIncomplete(const QString& time, const QString& level, const QString& speedCaption);
// A point where the computing pass stops: no complete time, or a level or speed caption not above "0" in
// character order (so "0" and " - " stop it, "00" and "0.000" do not).
bool pointStopsPass(const QString& time, const QString& level, const QString& speedCaption);

// The chart's data of the points, 1..6 used.
struct PointData {
    std::array<int32_t, 7> hours{};
    std::array<int32_t, 7> minutes{};
    std::array<double, 7> level{};
    std::array<double, 7> rampHours{};
};

// Computes point i (1..6) from its time and level texts and the astronomical inputs: the point time,
// the daylight-saving values and the solar offset go into s, hour, minute and level into points.
// False (nothing changed) when the time text is no complete "hh:mm". Raises EConvertError, after
// the time was stored, on a level text that is no number.
bool computePoint(MainState& s, PointData& points, int i, const QString& timeText, const QString& levelText,
                  bool astro, const QString& latitudeText, const QString& longitudeText);

// ---- level graph ----

// Level of a mouse position on the level bar of the given height.
int levelFromMouse(int y, int height, int min, int max);
// Height of the red level line; range 0 counts as rangeIfEqual.
int levelLineY(int level, int height, int min, int max, int rangeIfEqual);

// ---- dimming speed ----

struct Resolution {
    int code;             // value of `resolution`
    float clickSeconds;   // resolutionSeconds after choosing it
    const char* top;      // maxSpeedLabel
    const char* unit;     // unitSpeedLabel
    int unitLeft;
    double labelStep;
    const char* format;   // speed label pattern
    bool secondsScaled;   // the label shows resolutionSeconds x value
};
// Item 0..3 of the resolution choice; nullptr for any other.
const Resolution* resolutionByItem(int item);
const Resolution* resolutionByCode(int code);

// Graph value of a mouse position (min..max), the step count (0..60) and the point's byte.
double speedFromMouse(int y, int height, double min, double max);
int speedStepsFromMouse(int y, int height);
inline uint8_t speedCode(int steps, int resolutionCode) { return static_cast<uint8_t>(steps + resolutionCode); }
// Seconds a Midnight speed byte programs: its steps times the step of its resolution bits.
double speedSecondsOfCode(uint8_t code);
// Ramp of a point in hours, from the byte that is programmed.
inline double rampHoursOfCode(uint8_t code) { return speedSecondsOfCode(code) / 3600.0; }
// Speed label caption of a point's speed byte, in seconds.
QString speedLabelText(uint8_t code);
// Height of the red speed line.
int speedLineY(double value, int height, double min, double max, double rangeIfZero);

// ---- place of an astronomical schedule ----

enum class PlaceCheck { Ok, LatitudeOutOfRange, LongitudeOutOfRange, NoSunrise };
// Latitude -90..90 (north positive) and longitude -180..180 (east positive); an empty edit counts
// as 0, as its hint shows. NoSunrise: on one of the daylight-saving reference dates of the year
// (28 March, 28 October) the sun does not rise or set there, so its value is 0.
PlaceCheck checkPlace(const QString& latitudeText, const QString& longitudeText, int year);
// The message of a check in the language (0 English, 1 German); empty for Ok.
QString placeCheckMessage(PlaceCheck c, int language);
inline bool placeRefused(PlaceCheck c) { return c == PlaceCheck::LatitudeOutOfRange || c == PlaceCheck::LongitudeOutOfRange; }

}  // namespace midnight
