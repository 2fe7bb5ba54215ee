// Value checks of the DALI memory-bank and DALI configuration editors, without widgets.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace dali {

// Whole numbers in decimal only: optional leading blanks, an optional sign, digits, nothing after.
// Hex prefixes are refused on purpose: "x1" is no number here.
std::optional<int32_t> parseInt32(const QString& s);
std::optional<int64_t> parseInt64(const QString& s);
std::optional<uint64_t> parseUInt64(const QString& s);  // no minus sign
// The lenient form: the fallback for anything that is not a decimal number.
int32_t intDef(const QString& s, int32_t fallback);

// Number of bytes of the text in the 8-bit code page.
int ansiLength(const QString& s);

// How a memory-bank editor compares its value.
enum class ValueKind { Int32, Int64, UInt64, TextLength };
// Which texts end a memory-bank check before the conversion.
enum class SkipRule {
    General,      // leaving: "N/A" or empty restores; Enter: empty restores
    EmptyOnly,    // empty restores, "N/A" is converted (content format)
    LengthCheck,  // leaving: nothing skipped; Enter: empty restores (colour, identification)
    KeepOnLeave,  // leaving: "N/A" or empty stays as it is; Enter: as General (reference temperature)
};

struct BankCheck {
    enum Outcome { Restore, Keep, Accepted, Refused, FormatError };
    Outcome outcome = Keep;
    std::optional<int64_t> value;  // v once it converted (the content format looks at it)
};
// One memory-bank value check (min and max are the block's limit texts).
BankCheck checkBankValue(const QString& text, const QString& min, const QString& max, ValueKind kind, SkipRule rule,
                         bool onEnter);

struct ConfigCheck {
    enum Outcome { Empty, Accepted, Refused, FormatError };
    Outcome outcome = Empty;
    int32_t value = 0;
};
// One DALI configuration value check. `accept255`: the mask value is accepted besides the limits.
// `stored` (address only): the stored value is accepted too. `emptyFails`: the groups editor on Enter.
ConfigCheck checkConfigValue(const QString& text, const QString& min, const QString& max, bool accept255,
                             const QString* stored = nullptr, bool emptyFails = false);

// What a DALI configuration value is on the tag: the editor accepts only what the tag image can
// program, the block's limits narrowed to the field.
enum class ConfigField {
    Address,   // 0..63 (and the mask value 255)
    Groups,    // 16 bits
    Level,     // percent 0..100 (and the mask value 255)
    Code,      // `size` bytes written as value + offset; all ones (FF..) stays "not set"
};
struct Limits {
    QString min, max;
};
// The limits the editor checks and its range box shows. A limit text that is no number stays as it is,
// so the check still reports it.
Limits programmableLimits(ConfigField field, const QString& min, const QString& max, const QString& offset = QString(),
                          int size = 1);

// Address and scene levels: the mask value 255 shows as an empty edit, and an empty edit keeps the mask.
QString maskedToEdit(const QString& stored);
QString editToMasked(const QString& edit, const QString& stored);
bool maskedEditDiffers(const QString& edit, const QString& stored);

// Range box texts.
QString valueCheckErrorText(const QString& invalidValuePrefix, const QString& min, const QString& max);
QString valueCheckMaskErrorText(const QString& invalidValuePrefix, const QString& min, const QString& max);
QString mfgWeekErrorText(const QString& min, const QString& max);
QString mfgYearErrorText(const QString& min, const QString& max);

// Group mask of the 16 DALI groups: bit n is group n.
using GroupBoxes = std::array<bool, 16>;
GroupBoxes boxesFromMask(uint16_t mask);
uint16_t maskFromBoxes(const GroupBoxes& boxes);
// The mask that the groups edit stands for: empty is 0; anything outside 0..65535 (a non-number too)
// gives nothing, and the boxes stay as they are.
std::optional<uint16_t> groupsMaskFromText(const QString& text);

// Operating times in seconds split into hours, minutes and seconds (lenient, unsigned 32-bit).
struct HoursMinutesSeconds {
    QString h, m, s;
};
HoursMinutesSeconds splitSeconds(const QString& seconds);

}  // namespace dali
