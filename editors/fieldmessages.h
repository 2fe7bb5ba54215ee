// Refusal texts that name the field and the range, in English (0) or German (1).
#pragma once

#include <QString>

namespace fieldmsg {

// "The value is out of range" with the range, and what the edit holds now.
QString outOfRangeText(const QString& min, const QString& max, const QString& nowHolds, int language);

enum class CountUpField { LuminaireSerial, DaliAddress };
// A value that "+ 1" cannot count up from.
QString countUpFormatText(CountUpField field, const QString& value, int language);

// A number typed with the other decimal separator than the program's: says which one is wanted.
QString decimalSeparatorText(const QString& field, QChar wanted, int language);
// For a latitude or longitude text that is a number only with the other separator than `sep`: the
// message naming the field and the separator wanted; empty otherwise (the first of the two counts).
QString placeSeparatorMessage(const QString& latitude, const QString& longitude, QChar sep, int language);

}  // namespace fieldmsg
