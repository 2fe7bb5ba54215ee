/*
 * Converts the texts of the DALI edits to numbers and checks them against limits that are texts
 * too. The integer parsers share splitDecimal and report failure as an empty optional, which the
 * two check functions turn into a format error, distinct from a refusal. checkBankValue first
 * applies a skip rule for empty or unavailable texts and then compares in the type of the value;
 * checkConfigValue adds exceptions for 255 and for the stored value. The remaining functions
 * tighten limits, translate the mask value 255 and convert group masks and seconds.
 */
#include "editors/dali_values.h"

#include "app/constants.h"
#include "platform/cp1252.h"

#include <limits>

namespace dali {

namespace {

// Sign and magnitude of a decimal text; false for anything else or a magnitude beyond 64 bits.
bool splitDecimal(const QString& s, bool& negative, uint64_t& magnitude)
{
    int i = 0;
    const int n = int(s.size());
    while (i < n && s.at(i) == QLatin1Char(' '))
        ++i;
    negative = false;
    if (i < n && (s.at(i) == QLatin1Char('-') || s.at(i) == QLatin1Char('+'))) {
        negative = s.at(i) == QLatin1Char('-');
        ++i;
    }
    // A blank text or a lone sign has no digits and is refused; otherwise it would read as 0.
    if (i >= n)
        return false;
    magnitude = 0;
    for (; i < n; ++i) {
        const QChar c = s.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        const uint64_t d = uint64_t(c.unicode() - '0');
        // Checked before multiplying, since unsigned arithmetic would wrap unnoticed. With
        // 1844674407370955161 read so far, a further 5 just reaches the 64-bit maximum and a 6 is
        // refused.
        if (magnitude > (std::numeric_limits<uint64_t>::max() - d) / 10)
            return false;
        magnitude = magnitude * 10 + d;
    }
    return true;
}

}  // namespace

std::optional<int64_t> parseInt64(const QString& s)
{
    bool neg = false;
    uint64_t m = 0;
    if (!splitDecimal(s, neg, m))
        return std::nullopt;
    if (neg) {
        // The negative range reaches one further than the positive. That last magnitude cannot be
        // held as a positive int64_t and negated, so the minimum is returned directly.
        if (m > uint64_t(std::numeric_limits<int64_t>::max()) + 1)
            return std::nullopt;
        return m == uint64_t(std::numeric_limits<int64_t>::max()) + 1 ? std::numeric_limits<int64_t>::min()
                                                                       : -int64_t(m);
    }
    if (m > uint64_t(std::numeric_limits<int64_t>::max()))
        return std::nullopt;
    return int64_t(m);
}

std::optional<int32_t> parseInt32(const QString& s)
{
    const auto v = parseInt64(s);
    if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(*v);
}

std::optional<uint64_t> parseUInt64(const QString& s)
{
    bool neg = false;
    uint64_t m = 0;
    // A minus sign is refused even for "-0".
    if (!splitDecimal(s, neg, m) || neg)
        return std::nullopt;
    return m;
}

// The fallback also stands in for numbers outside 32 bits, so a caller cannot tell it from a text
// holding that same number.
int32_t intDef(const QString& s, int32_t fallback) { return parseInt32(s).value_or(fallback); }

// Counts the bytes of the Windows-1252 text, so limits of the TextLength kind are in bytes rather
// than in QString units.
int ansiLength(const QString& s) { return int(toCp1252(s).size()); }

// Whether a converted value lies outside the limits; empty when the value or a limit it reaches does
// not convert. The maximum is converted only for a value not below the minimum.
template <typename T, typename Parse>
std::optional<bool> refusedByLimits(const std::optional<T>& v, const QString& min, const QString& max, Parse parse,
                                    std::optional<int64_t>& value)
{
    if (!v)
        return std::nullopt;
    // Set before the limits are looked at, so the caller gets the number even when a limit does
    // not convert. The comparisons below use T itself, which keeps a UInt64 above the int64_t
    // range unsigned there.
    value = static_cast<int64_t>(*v);
    const std::optional<T> lo = parse(min);
    if (!lo)
        return std::nullopt;
    // With minimum "10" and maximum "abc", a 5 is refused here, whereas a 15 goes on to the
    // maximum and ends as a format error.
    if (*v < *lo)
        return true;
    const std::optional<T> hi = parse(max);
    if (!hi)
        return std::nullopt;
    return *v > *hi;
}

BankCheck checkBankValue(const QString& text, const QString& min, const QString& max, ValueKind kind, SkipRule rule,
                         bool onEnter)
{
    BankCheck r;
    const bool empty = text.isEmpty();
    const bool na = text == notAvail;
    switch (rule) {
    case SkipRule::General:
        // The notAvail text restores only while onEnter is false; with onEnter it goes on to the
        // conversion below.
        if (empty || (!onEnter && na)) {
            r.outcome = BankCheck::Restore;
            return r;
        }
        break;
    case SkipRule::EmptyOnly:
        if (empty) {
            r.outcome = BankCheck::Restore;
            return r;
        }
        break;
    case SkipRule::LengthCheck:
        // An empty text without onEnter goes on to the comparison, where the TextLength kind sees
        // it as length 0 and the minimum decides.
        if (onEnter && empty) {
            r.outcome = BankCheck::Restore;
            return r;
        }
        break;
    case SkipRule::KeepOnLeave:
        // Here leaving with an empty or notAvail text is no error and puts nothing back; only an
        // empty text with onEnter restores.
        if (!onEnter && (empty || na)) {
            r.outcome = BankCheck::Keep;
            return r;
        }
        if (onEnter && empty) {
            r.outcome = BankCheck::Restore;
            return r;
        }
        break;
    }

    // Limits are converted as the comparison reaches them: the maximum only for a value not below the minimum.
    std::optional<bool> refused;
    switch (kind) {
    case ValueKind::Int32:
        refused = refusedByLimits(parseInt32(text), min, max, parseInt32, r.value);
        break;
    case ValueKind::TextLength:
        refused = refusedByLimits(std::optional<int32_t>(ansiLength(text)), min, max, parseInt32, r.value);
        break;
    case ValueKind::Int64:
        refused = refusedByLimits(parseInt64(text), min, max, parseInt64, r.value);
        break;
    case ValueKind::UInt64:
        refused = refusedByLimits(parseUInt64(text), min, max, parseUInt64, r.value);
        break;
    }
    // This tests whether there is an answer at all; the answer itself is read through *refused
    // below.
    if (!refused) {
        r.outcome = BankCheck::FormatError;
        return r;
    }
    r.outcome = *refused ? BankCheck::Refused : BankCheck::Accepted;
    return r;
}

// A value passes if it lies within the limits, is an allowed 255, or equals the stored one. The
// conversions come first, so a minimum that is no number gives FormatError even for 255. With
// emptyFails an empty text runs into the conversion and fails there.
ConfigCheck checkConfigValue(const QString& text, const QString& min, const QString& max, bool accept255,
                             const QString* stored, bool emptyFails)
{
    ConfigCheck r;
    if (text.isEmpty() && !emptyFails) {
        r.outcome = ConfigCheck::Empty;
        return r;
    }
    const auto v = parseInt32(text);
    if (!v) {
        r.outcome = ConfigCheck::FormatError;
        return r;
    }
    r.value = *v;
    const auto lo = parseInt32(min);
    if (!lo) {
        r.outcome = ConfigCheck::FormatError;
        return r;
    }
    bool inLimits = false;
    if (*v >= *lo) {
        const auto hi = parseInt32(max);
        if (!hi) {
            r.outcome = ConfigCheck::FormatError;
            return r;
        }
        inLimits = *v <= *hi;
    }
    if (inLimits || (accept255 && *v == 255)) {
        r.outcome = ConfigCheck::Accepted;
        return r;
    }
    // A value already stored may stay although the limits exclude it: with limits 0 to 100 and
    // "120" stored, 120 is accepted and 121 refused. The comparison is numeric, so "0120" matches
    // as well.
    if (stored) {
        const auto sv = parseInt32(*stored);
        if (!sv) {
            r.outcome = ConfigCheck::FormatError;
            return r;
        }
        if (*sv == *v) {
            r.outcome = ConfigCheck::Accepted;
            return r;
        }
    }
    r.outcome = ConfigCheck::Refused;
    return r;
}

// Limits are only ever tightened: a minimum below lo or a maximum above hi is replaced, and a text
// that does not convert is passed through unchanged.
Limits programmableLimits(ConfigField field, const QString& min, const QString& max, const QString& offset, int size)
{
    int64_t lo = 0, hi = 0;
    switch (field) {
    case ConfigField::Address: hi = 63; break;
    case ConfigField::Groups: hi = 65535; break;
    case ConfigField::Level: hi = 100; break;
    case ConfigField::Code: {
        // Eight bytes hold every value an editor converts.
        if (size < 1 || size >= 8)
            return {min, max};
        const int64_t off = parseInt64(offset).value_or(0);
        lo = -off;
        // The value plus the offset must fit in size bytes with the all-ones pattern left out. One
        // byte with offset 0 gives 0 to 254, with offset 1 it gives -1 to 253. At most 7 bytes get
        // here, so the shift stays within int64_t.
        hi = (int64_t(1) << (8 * size)) - 2 - off;
        break;
    }
    }
    Limits l{min, max};
    if (const auto v = parseInt64(min); v && *v < lo)
        l.min = QString::number(lo);
    if (const auto v = parseInt64(max); v && *v > hi)
        l.max = QString::number(hi);
    return l;
}

QString maskedToEdit(const QString& stored) { return stored == QLatin1String("255") ? QString() : stored; }

// An empty edit over an empty stored text stays empty, so a field that was never set does not turn
// into 255 just by being shown.
QString editToMasked(const QString& edit, const QString& stored)
{
    if (!edit.isEmpty())
        return edit;
    // An empty edit means "not set", which the profile keeps as the mask value.
    return stored.isEmpty() ? QString() : QStringLiteral("255");
}

// Compares texts, not numbers: "07" differs from "7". A stored 255 shown as an empty edit does not
// count as a change.
bool maskedEditDiffers(const QString& edit, const QString& stored) { return editToMasked(edit, stored) != stored; }

QString valueCheckErrorText(const QString& prefix, const QString& min, const QString& max)
{
    return prefix + min + QStringLiteral(" - ") + max;
}

QString valueCheckMaskErrorText(const QString& prefix, const QString& min, const QString& max)
{
    return valueCheckErrorText(prefix, min, max) + QStringLiteral(" or 255");
}

QString mfgWeekErrorText(const QString& min, const QString& max)
{
    return QStringLiteral("Ungültiger Wert für die Woche eingegeben! Bereich: ") + min + QStringLiteral(" - ") + max;
}

QString mfgYearErrorText(const QString& min, const QString& max)
{
    return QStringLiteral("Ungültiger Wert für das Jahr eingegeben! Bereich: ") + min + QStringLiteral(" - ") + max;
}

// Box n is bit n, so mask 5 ticks boxes 0 and 2; maskFromBoxes is the exact inverse.
GroupBoxes boxesFromMask(uint16_t mask)
{
    GroupBoxes b{};
    for (int n = 0; n < 16; ++n)
        b[size_t(n)] = (mask >> n) & 1u;
    return b;
}

uint16_t maskFromBoxes(const GroupBoxes& boxes)
{
    uint16_t m = 0;
    for (int n = 0; n < 16; ++n)
        if (boxes[size_t(n)])
            m = uint16_t(m | (1u << n));
    return m;
}

std::optional<uint16_t> groupsMaskFromText(const QString& text)
{
    // An empty text means no groups, while one that does not convert becomes -1 and is caught by
    // the range check.
    const int32_t v = text.isEmpty() ? 0 : intDef(text, -1);
    if (v < 0 || v > 65535)
        return std::nullopt;
    return uint16_t(v);
}

HoursMinutesSeconds splitSeconds(const QString& seconds)
{
    const auto v = parseUInt64(seconds);
    // A text that does not convert or exceeds 32 bits counts as 0 seconds. 3725 gives "1", "2" and
    // "5": the parts are not padded, and the hours have no upper bound of 24.
    const uint32_t x = v && *v <= std::numeric_limits<uint32_t>::max() ? uint32_t(*v) : 0u;
    return {QString::number(x / 3600), QString::number((x / 60) % 60), QString::number(x % 60)};
}

}  // namespace dali
