// Fade time tables and the rules of the two fade time rows, without widgets.
#pragma once

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace dali {

inline constexpr int kFadePositions = 43;
inline constexpr int kExtFadePositions = 61;

struct FadeEntry {
    float seconds;
    uint8_t fastFadeCode;
    uint8_t fadeCode;
};
struct ExtFadeEntry {
    float seconds;
    uint8_t base;
    uint8_t multiplier;
};
const std::array<FadeEntry, kFadePositions>& fadeTimeTable();
const std::array<ExtFadeEntry, kExtFadePositions>& extendedFadeTimeTable();

// Index of the entry nearest to value (the first of equal distances); -1 when count is 0 or less.
int FindNextMatchInFloatArray(float value, const float* table, int count);
// First position below count of the extended table with this base and multiplier; 0 when none.
int FindMatchIdxInArrays(uint8_t base, uint8_t multiplier, int count);

// The seconds of every position, in table order, for the nearest-match search.
const std::array<float, kFadePositions>& fadeSeconds();
const std::array<float, kExtFadePositions>& extFadeSeconds();

// Edit texts of a position, with the given decimal separator.
QString fadeRowText(int position, QChar decimalSeparator);     // "0", three or one decimals
QString extFadeRowText(int position, QChar decimalSeparator);  // always one decimal
// Seconds of a fade time code 1..16 as shown with a profile (16 gives 0.0), one decimal.
QString fadeCodeSecondsText(int code, QChar decimalSeparator);

// Where showing a profile puts the fade bar: nothing when neither code selects a position.
std::optional<int> fadePositionForCodes(int fadeCode, int fastFadeCode);

// The typed text of a row as a number: "," and "." both count as the decimal point; -1 for no number.
float fadeTextValue(const QString& text);

// Keyboard filter of the two fade edits: the key to pass on, or nothing to drop it.
// caretAtStart: the caret stands before the first character.
std::optional<QChar> fadeKeyFilter(QChar key, const QString& text, bool caretAtStart, bool extendedRow,
                                   QChar fixedDecimalSeparator);

}  // namespace dali
