/*
 * Converts between text and numbers and formats numbers by mask, with results that do not depend
 * on Qt's locale. Integer parsing runs through parseInt64, float parsing through TryStrToFloat;
 * the variants around them differ in range and in how they report failure: a false result, a
 * default value or an EConvertError. The float functions without a separator argument use one
 * shared default separator, which setDefaultDecimalSeparator changes for later calls. Pos and Copy
 * count characters from 1.
 */
#include "conversions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {
QChar g_decimalSeparator = QLatin1Char('.');

// Accepts leading spaces, one sign, an optional hex prefix ($, 0x or x) and then digits up to the
// end of the text; a trailing space makes it fail. out is written on success only.
bool parseInt64(const QString& text, int64_t& out, int64_t lo, int64_t hi)
{
    int i = 0;
    const int n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool neg = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        neg = text[i] == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < n && text[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0') && (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    } else if (i < n && (text[i] == QLatin1Char('x') || text[i] == QLatin1Char('X'))) {
        base = 16;
        ++i;
    }
    // Catches empty text as well as a sign or prefix with no digit after it, such as "-" or "$".
    if (i >= n)
        return false;
    // Hex literals may use the full unsigned range of the type, as the library allows ($FFFFFFFF = -1).
    const uint64_t limit = base == 16 ? static_cast<uint64_t>(hi) * 2 + 1 : static_cast<uint64_t>(hi) + (neg ? 1 : 0);
    // For the int32_t range the limit is 4294967295 for hex, 2147483647 for decimal and 2147483648
    // for decimal with a minus sign, the magnitude of the lowest value.
    uint64_t v = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        // Tests before multiplying, so v cannot overflow. With limit 2147483647 and v = 214748364,
        // the digit 7 gives (limit - 7) / 10 = 214748364 and passes; the digit 8 gives 214748363
        // and is refused.
        if (v > (limit - static_cast<uint64_t>(d)) / static_cast<uint64_t>(base))
            return false;
        v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    }
    int64_t r;
    if (base == 16 && v > static_cast<uint64_t>(hi)) {
        // wrap into the signed range
        const uint64_t span = static_cast<uint64_t>(hi) * 2 + 2;
        // For int32_t and $FFFFFFFF, v is 4294967295 and span 4294967296, which gives -1. For
        // int64_t span itself wraps to 0 and the cast alone yields the negative value.
        r = static_cast<int64_t>(v - span);
    } else {
        r = neg ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
    }
    // The minus sign of a hex literal applies after the wrap, so -$FFFFFFFF gives 1 in the int32_t
    // range.
    if (base == 16 && neg)
        r = -r;
    // The digit limit alone does not settle the range: -$80000000 becomes 2147483648 here, which
    // does not fit int32_t.
    if (r < lo || r > hi)
        return false;
    out = r;
    return true;
}

EConvertError invalidInteger(const QString& s)
{
    return EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
}
}  // namespace

EConvertError::EConvertError(const QString& message) : std::runtime_error(message.toStdString()) {}

QChar defaultDecimalSeparator() { return g_decimalSeparator; }
void setDefaultDecimalSeparator(QChar c) { g_decimalSeparator = c; }

bool TryStrToInt(const QString& s, int32_t& out)
{
    int64_t v;
    if (!parseInt64(s, v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()))
        return false;
    out = static_cast<int32_t>(v);
    return true;
}

int32_t StrToInt(const QString& s)
{
    int32_t v;
    if (!TryStrToInt(s, v))
        throw invalidInteger(s);
    return v;
}

int32_t StrToIntDef(const QString& s, int32_t def)
{
    int32_t v;
    // v is unset after a failed parse and is read only when the parse succeeded.
    return TryStrToInt(s, v) ? v : def;
}

bool TryStrToInt64(const QString& s, int64_t& out)
{
    return parseInt64(s, out, std::numeric_limits<int64_t>::min() + 1, std::numeric_limits<int64_t>::max());
}

int64_t StrToInt64(const QString& s)
{
    int64_t v;
    if (!TryStrToInt64(s, v))
        throw invalidInteger(s);
    return v;
}

int64_t StrToInt64Def(const QString& s, int64_t def)
{
    int64_t v;
    return TryStrToInt64(s, v) ? v : def;
}

uint32_t StrToUInt(const QString& s)
{
    int64_t v;
    // Parsed in the 64-bit range so that $FFFFFFFF stays 4294967295 instead of wrapping to -1.
    // Negative numbers are refused, not wrapped.
    if (!TryStrToInt64(s, v) || v < 0 || v > 0xFFFFFFFFLL)
        throw invalidInteger(s);
    return static_cast<uint32_t>(v);
}

// Checks the text character by character and rewrites it with '.' as separator for strtod. Spaces
// at both ends are ignored. Grouping is not accepted: with ',' as separator "1,5" gives 1.5, but
// "1.234,5" fails.
bool TryStrToFloat(const QString& s, double& out, QChar sep)
{
    const QString t = s.trimmed();
    if (t.isEmpty())
        return false;
    QByteArray b;
    b.reserve(t.size());
    bool seenSep = false, seenDigit = false, seenExp = false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        // isDigit() also accepts digits of other scripts; the second test limits them to ASCII, so
        // the cast to char loses nothing.
        if (c.isDigit() && c.unicode() < 128) {
            seenDigit = true;
            b.append(static_cast<char>(c.unicode()));
        } else if (c == sep && !seenSep && !seenExp) {
            seenSep = true;
            b.append('.');
        } else if ((c == QLatin1Char('+') || c == QLatin1Char('-')) &&
                   (i == 0 || t[i - 1] == QLatin1Char('e') || t[i - 1] == QLatin1Char('E'))) {
            // A sign is valid at the very start or directly after the exponent letter, so "1-2" is
            // refused.
            b.append(static_cast<char>(c.unicode()));
        } else if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && seenDigit && !seenExp) {
            seenExp = true;
            b.append('e');
        } else {
            return false;
        }
    }
    // Refuses text without a digit and an unfinished exponent such as "1e" or "1e+". Both ".5" and
    // "5." pass.
    if (!seenDigit || b.endsWith('e') || b.endsWith('+') || b.endsWith('-'))
        return false;
    char* end = nullptr;
    const double v = std::strtod(b.constData(), &end);
    // strtod must have used the whole text. An overflow such as "1e999" gives infinity and is
    // refused as well.
    if (end != b.constData() + b.size() || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

bool TryStrToFloat(const QString& s, double& out) { return TryStrToFloat(s, out, g_decimalSeparator); }

double StrToFloat(const QString& s, QChar sep)
{
    double v;
    if (!TryStrToFloat(s, v, sep))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(s));
    return v;
}

double StrToFloat(const QString& s) { return StrToFloat(s, g_decimalSeparator); }

double StrToFloatDef(const QString& s, double def)
{
    double v;
    return TryStrToFloat(s, v) ? v : def;
}

QString IntToHex(int64_t value, int digits)
{
    // A negative value that fits int32_t is written with 8 digits, a lower one with 16: -1 gives
    // FFFFFFFF. digits is a minimum width and cuts nothing off, so 10 with digits 4 gives 000A.
    uint64_t u = static_cast<uint64_t>(value);
    if (value < 0 && value >= std::numeric_limits<int32_t>::min())
        u = static_cast<uint32_t>(value);
    // Written directly: reader frames are built from thousands of these per driver.
    char text[16];
    int n = 0;
    // Digits come out lowest first, at most 16 for 64 bits. The loop runs at least once so that 0
    // gives "0".
    do {
        text[n++] = "0123456789ABCDEF"[u & 0xF];
        u >>= 4;
    } while (u != 0);
    QString r(std::max(n, digits), QLatin1Char('0'));
    // Fills the string from its end backwards, which reverses the digits; the positions left over
    // keep their padding zeros.
    QChar* out = r.data() + r.size();
    for (int i = 0; i < n; ++i)
        *--out = QLatin1Char(text[i]);
    return r;
}

QString IntToStr(int64_t value) { return QString::number(value); }

QString FloatToStr(double value, QChar sep)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Negative zero compares equal too, so it is written without a sign.
    if (value == 0.0)
        return QStringLiteral("0");
    char buf[64];
    // Limiting the text to 15 digits hides binary noise: 0.1 + 0.2 becomes 3.00000000000000e-01
    // and ends up as "0.3".
    std::snprintf(buf, sizeof buf, "%.14e", value);  // 15 significant digits
    // buf: [-]d.ddddddddddddddde[+-]xx
    QString s = QString::fromLatin1(buf);
    const int ePos = s.indexOf(QLatin1Char('e'));
    int exp = s.mid(ePos + 1).toInt();
    QString mant = s.left(ePos);
    const bool neg = mant.startsWith(QLatin1Char('-'));
    if (neg)
        mant.remove(0, 1);
    QString digits = mant.remove(QLatin1Char('.'));
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    QString out;
    // Fixed notation covers exponents -5 to 14; outside them 1e15 becomes "1E15" and 1.5e-7
    // becomes "1.5E-7".
    if (exp >= 15 || exp < -5) {
        out = digits.left(1);
        if (digits.size() > 1)
            out += sep + digits.mid(1);
        out += QLatin1Char('E') + (exp < 0 ? QStringLiteral("-") : QString()) + QString::number(std::abs(exp));
    } else if (exp < 0) {
        // For 0.00012 exp is -4 and digits "12", so three zeros go between the separator and the
        // digits.
        out = QStringLiteral("0") + sep + QString(-exp - 1, QLatin1Char('0')) + digits;
    } else {
        // 1200 has digits "12" and exp 3 and is padded with two zeros. 12.5 has digits "125" and
        // exp 1 and is split after two digits.
        if (digits.size() <= exp + 1) {
            out = digits + QString(exp + 1 - digits.size(), QLatin1Char('0'));
        } else {
            out = digits.left(exp + 1) + sep + digits.mid(exp + 1);
        }
    }
    return neg ? QLatin1Char('-') + out : out;
}

QString FloatToStr(double value) { return FloatToStr(value, g_decimalSeparator); }

namespace {
// Formats the magnitude of value by one mask section; the sign is left to FormatFloat. A '0' is a
// digit that is shown even when zero, a '#' in the fraction is shown only when needed, and a ','
// in the integer part turns on grouping.
QString formatSection(const QString& fmt, double value, QChar sep)
{
    // Split the mask into integer and fraction parts at the first '.'.
    int dot = fmt.indexOf(QLatin1Char('.'));
    QString intMask = dot < 0 ? fmt : fmt.left(dot);
    QString fracMask = dot < 0 ? QString() : fmt.mid(dot + 1);
    const bool thousands = intMask.contains(QLatin1Char(','));
    int minInt = 0;
    for (QChar c : intMask)
        if (c == QLatin1Char('0'))
            ++minInt;
    int minFrac = 0, maxFrac = 0;
    for (QChar c : fracMask) {
        if (c == QLatin1Char('0')) {
            ++minFrac;
            ++maxFrac;
        } else if (c == QLatin1Char('#')) {
            ++maxFrac;
        }
    }
    // Round half away from zero at maxFrac digits, deciding on the decimal text.
    const double a = std::fabs(value);
    {
        char buf[64];
        // Three digits more than needed are printed, so that tiny binary errors are rounded away
        // first. 2.675 with mask "0.00" prints as 2.67500; the first dropped digit is then 5 and
        // the result is 2.68.
        std::snprintf(buf, sizeof buf, "%.*f", maxFrac + 3, a);
        QString s = QString::fromLatin1(buf);
        // decide rounding from decimal text
        const int p = s.indexOf(QLatin1Char('.'));
        QString ip = p < 0 ? s : s.left(p);
        QString fp = p < 0 ? QString() : s.mid(p + 1);
        QString keep = ip + fp.left(maxFrac);
        const QChar next = fp.size() > maxFrac ? fp[maxFrac] : QLatin1Char('0');
        // accumulate using integer text arithmetic
        QString digits = keep;
        // Carries through the nines. 9.99 with mask "0.0" keeps "99" and drops a 9: both digits
        // turn to 0 and a 1 is put in front, giving "100" and finally 10.0.
        if (next >= QLatin1Char('5')) {
            int k = digits.size() - 1;
            while (k >= 0) {
                if (digits[k] == QLatin1Char('9')) {
                    digits[k] = QLatin1Char('0');
                    --k;
                } else {
                    digits[k] = QChar(digits[k].unicode() + 1);
                    break;
                }
            }
            if (k < 0)
                digits.prepend(QLatin1Char('1'));
        }
        // Split from the right, because a carry may have made the integer part one digit longer.
        QString intDigits = digits.left(digits.size() - maxFrac);
        QString fracDigits = digits.right(maxFrac);
        while (intDigits.size() > 1 && intDigits.startsWith(QLatin1Char('0')))
            intDigits.remove(0, 1);
        // A zero integer part disappears unless the mask asks for it: 0.5 gives ".5" with "#.##"
        // and "0.5" with "0.##".
        if (intDigits == QLatin1String("0"))
            intDigits.clear();
        while (intDigits.size() < minInt)
            intDigits.prepend(QLatin1Char('0'));
        while (fracDigits.size() > minFrac && fracDigits.endsWith(QLatin1Char('0')))
            fracDigits.chop(1);
        // Groups from the right, so 1234567 becomes 1,234,567. The test i > 0 prevents a leading
        // comma. The grouping character is ',' whatever sep is.
        if (thousands && intDigits.size() > 3) {
            QString g;
            int cnt = 0;
            for (int i = intDigits.size() - 1; i >= 0; --i) {
                g.prepend(intDigits[i]);
                if (++cnt % 3 == 0 && i > 0)
                    g.prepend(QLatin1Char(','));
            }
            intDigits = g;
        }
        QString num = intDigits;
        if (!fracDigits.isEmpty())
            num += sep + fracDigits;
        // Literal text before the first and after the last digit placeholder is kept.
        int first = -1, last = -1;
        for (int i = 0; i < fmt.size(); ++i) {
            const QChar c = fmt[i];
            if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',')) {
                if (first < 0)
                    first = i;
                last = i;
            }
        }
        // With the mask "0.0 V" the suffix is " V", so 12.34 gives "12.3 V".
        const QString prefix = first < 0 ? fmt : fmt.left(first);
        const QString suffix = last < 0 ? QString() : fmt.mid(last + 1);
        return prefix + num + suffix;
    }
}
}  // namespace

QString FormatFloat(const QString& format, double value, QChar sep)
{
    // Sections stand for positive, negative and zero values; an empty or absent one falls back to
    // the first. A negative section brings its own sign marks, so "0.0;(0.0)" turns -2.5 into
    // "(2.5)" without a minus.
    const QStringList sections = format.split(QLatin1Char(';'));
    QString fmt = sections.value(0);
    bool useMinus = true;
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        fmt = sections[1];
        useMinus = false;
    }
    // Chosen by the exact value before rounding: 0.001 still uses the first section.
    if (value == 0 && sections.size() > 2 && !sections[2].isEmpty())
        fmt = sections[2];
    QString r = formatSection(fmt, value, sep);
    if (value < 0 && useMinus) {
        // no minus sign when the value rounds to zero
        bool anyNonZero = false;
        // -0.04 with mask "0.0" gives "0.0", not "-0.0".
        for (QChar c : r)
            if (c.isDigit() && c != QLatin1Char('0'))
                anyNonZero = true;
        if (anyNonZero)
            r.prepend(QLatin1Char('-'));
    }
    return r;
}

QString FormatFloat(const QString& format, double value) { return FormatFloat(format, value, g_decimalSeparator); }

int Pos(const QString& sub, const QString& s)
{
    // Empty search text counts as not found. Otherwise indexOf's -1 for no match becomes 0, and
    // "b" in "abc" gives 2.
    if (sub.isEmpty())
        return 0;
    return s.indexOf(sub) + 1;
}

QString Copy(const QString& s, int index1, int count)
{
    // A start below 1 is moved to 1 without shortening count. Copy("abcdef", 3, 2) gives "cd"; a
    // count reaching past the end returns what is left.
    if (index1 < 1)
        index1 = 1;
    if (count <= 0 || index1 > s.size())
        return QString();
    return s.mid(index1 - 1, count);
}
