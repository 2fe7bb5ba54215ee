// Control Phase hold time input and the two Control Phase charts, without widgets.
#pragma once

#include <QRect>
#include <QString>
#include <QVector>
#include <cstdint>
#include <optional>

namespace dali {

// The hold time edit's mask: the text after a change and where the caret goes.
struct MaskedTime {
    QString text;
    int caret = 0;
};
// text: the edit's text after the change; caret: characters in front of the caret before any correction;
// backspaceDown: the Backspace key is held at this moment.
MaskedTime maskHoldTime(const QString& text, int caret, bool backspaceDown);

// Seconds of a complete "hh:mm:ss" text; nothing for a text shorter than 8 characters.
// A part that is no integer raises EConvertError.
std::optional<int> holdTimeSecondsOf(const QString& text);

// The longest time the hold time edit can show, 99:59:59.
inline constexpr int kHoldTimeMostSeconds = 99 * 3600 + 59 * 60 + 59;
// Seconds of a typed hold time that is complete ("hh:mm:ss", minutes and seconds below 60) and lies
// within the LstHold limits (a limit text that is no integer leaves that side at 0 or 99:59:59).
std::optional<int> acceptedHoldTime(const QString& text, const QString& minText, const QString& maxText);
// Why a hold time was refused: the form wanted and the range, as hh:mm:ss.
QString holdTimeRefusalMessage(const QString& minText, const QString& maxText, int language);
// "hh:mm:ss" of whole seconds (0 and up).
QString holdTimeTextOf(int seconds);
// What the hold time edit shows for a stored LstHold: "hh:mm:ss", or "" for a text that is no
// whole number of seconds from 0 up.
QString holdTimeTextOfStored(const QString& stored);
// One drawing step of a chart, in the drawing paint box's coordinates.
struct ChartOp {
    enum Kind { Line, Text } kind = Line;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a text stands at (x1, y1)
    QString text;
    uint32_t color = 0;  // 0x00BBGGRR
    int width = 1;
    bool dotted = false;
};
using ChartOps = QVector<ChartOp>;

inline constexpr uint32_t kAxisColour = 0x00000000;
inline constexpr uint32_t kLevelCurveColour = 0x0007B0E8;
inline constexpr uint32_t kSignalColour = 0x00FF3333;

struct ChartInputs {
    QRect frame;             // the frame paint box: left, top, width, height
    QString levelText;       // controlPhaseEdit1
    QString holdTimeText;    // "hh:mm:ss"
    int mode = 0;            // PPRadioGroup
    int signal = 0;          // signalRadioGroup
    int language = 0;        // of the captions: 0 English, 1 German
};

// Both append to ops as they go; a conversion failure raises EConvertError and leaves what was drawn.
void chartPhaseControl(const ChartInputs& in, ChartOps& ops);
void chartSignalPhaseControl(const ChartInputs& in, ChartOps& ops);

// The time scale of a hold time of T seconds.
struct TimeScale {
    QString unit;
    int firstLabel = 0;  // -5, or minus the hours of a tick
    int labelStep = 0;   // 5, or the hours of a tick (1 up to 12 hours, more beyond)
    int labelCount = 0;  // 15 or 14
    int tickStep = 0;    // s_x
    int holdEndX = 0;    // xe
};
TimeScale timeScaleFor(int hh, int mm, int ss, int frameWidth, int language = 0);

// Round to the nearest integer, ties to even.
int roundEven(double x);

}  // namespace dali
