// Value rules of the current, CLO, NTC and DC level editors, without widgets.
#pragma once

#include <QString>
#include <array>
#include <initializer_list>

namespace mainedit {

// A CLO level in steps of 0.5 within 0..100 (a fraction below .25 drops, from .75 rounds up).
float snapCloLevel(float x);
// The snapped level as the general float text (37.5, 12, 100), with the given decimal separator.
QString cloLevelText(float snapped, QChar decimalSeparator);

// The five hour marks of a lifetime at 1..5: 0, a quarter, half, three quarters and all of it.
std::array<QString, 6> cloHourMarks(int lifetime);

// The DC level edit and scroll bar position for a level typed into the edit; the bar runs inverted.
struct DcLevelState {
    int level;
    int position;
};
DcLevelState clampDcLevel(int v, int min, int max);
inline int dcPosition(int level, int min, int max) { return min + max - level; }

// start <= stop <= cut-off.
inline bool ntcOrderOk(int start, int stop, int cut) { return start <= stop && stop <= cut; }

// The text an NTC temperature edit gets back when its own is no integer: the first candidate that
// is one (the edit's previous value, the stored value, the lower limit), else "0".
QString ntcRestoreText(std::initializer_list<QString> candidates);
// The message for such an entry, naming the allowed range of the temperature.
QString ntcTemperatureFormatMessage(const QString& minText, const QString& maxText, int language);

}  // namespace mainedit
