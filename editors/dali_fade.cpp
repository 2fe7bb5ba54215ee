/*
 * Turns fade times into bar positions, position texts and code pairs, and back. Two tables, each
 * built once on first use, hold seconds and codes per position; the plain arrays of seconds are
 * copied from them for the nearest-match search. Typed text passes fadeKeyFilter key by key,
 * becomes a number in fadeTextValue, and FindNextMatchInFloatArray then picks the position whose
 * codes apply. In the other direction, stored codes lead to a position through
 * fadePositionForCodes or FindMatchIdxInArrays, and the row text functions format it.
 */
#include "editors/dali_fade.h"

#include <cmath>

namespace dali {

namespace {

// IEC 62386-102 fade times of the codes 1 to 15, to one decimal.
constexpr float kFadeCodeSeconds[16] = {0.0f, 0.7f, 1.0f, 1.4f,  2.0f,  2.8f,  4.0f,  5.7f,
                                        8.0f, 11.3f, 16.0f, 22.6f, 32.0f, 45.3f, 64.0f, 90.5f};

std::array<FadeEntry, kFadePositions> buildFade()
{
    std::array<FadeEntry, kFadePositions> t{};
    t[0] = {0.0f, 0, 0};
    // Positions 1 to 27 are fast fades in steps of 25 ms, so the last is 0.675 s and stays just
    // below the 0.7 s of fade code 1.
    for (int p = 1; p <= 27; ++p)
        t[size_t(p)] = {float(0.025 * p), uint8_t(p), 0};
    // Position 28 is fade code 1 (0.7 s) and position 42 is code 15 (90.5 s). An entry carries a
    // fast fade code or a fade code, never both.
    for (int p = 28; p <= 42; ++p)
        t[size_t(p)] = {kFadeCodeSeconds[p - 27], 0, uint8_t(p - 27)};
    return t;
}

// Each entry is (base + 1) times the unit of its multiplier: 0.1 s, 1 s, 10 s or 60 s. Bases that
// would repeat an earlier time are left out, which keeps the seconds rising: multiplier 2 starts
// at 2 s because position 10 is already 1 s, and multiplier 4 starts at base 2 (180 s) because 60
// s and 120 s are positions 36 and 42.
std::array<ExtFadeEntry, kExtFadePositions> buildExt()
{
    std::array<ExtFadeEntry, kExtFadePositions> t{};
    t[0] = {0.0f, 0, 0};
    for (int p = 1; p <= 16; ++p)
        t[size_t(p)] = {float(0.1 * p), uint8_t(p - 1), 1};
    for (int p = 17; p <= 31; ++p)
        t[size_t(p)] = {float(p - 15), uint8_t(p - 16), 2};
    for (int p = 32; p <= 46; ++p)
        t[size_t(p)] = {float((p - 30) * 10), uint8_t(p - 31), 3};
    for (int p = 47; p <= 60; ++p)
        t[size_t(p)] = {float((p - 44) * 60), uint8_t(p - 45), 4};
    return t;
}

QString withSeparator(QString s, QChar sep)
{
    // QString::number writes no group separators, so the only point in the text is the decimal
    // one.
    s.replace(QLatin1Char('.'), sep);
    return s;
}

}  // namespace

const std::array<FadeEntry, kFadePositions>& fadeTimeTable()
{
    static const auto t = buildFade();
    return t;
}

const std::array<ExtFadeEntry, kExtFadePositions>& extendedFadeTimeTable()
{
    static const auto t = buildExt();
    return t;
}

const std::array<float, kFadePositions>& fadeSeconds()
{
    static const auto s = [] {
        std::array<float, kFadePositions> a{};
        for (int i = 0; i < kFadePositions; ++i)
            a[size_t(i)] = fadeTimeTable()[size_t(i)].seconds;
        return a;
    }();
    return s;
}

const std::array<float, kExtFadePositions>& extFadeSeconds()
{
    static const auto s = [] {
        std::array<float, kExtFadePositions> a{};
        for (int i = 0; i < kExtFadePositions; ++i)
            a[size_t(i)] = extendedFadeTimeTable()[size_t(i)].seconds;
        return a;
    }();
    return s;
}

// Scans the whole table and does not rely on its order. The -1 that fadeTextValue returns for no
// number would match position 0 here, so it has to be sorted out before the search.
int FindNextMatchInFloatArray(float value, const float* table, int count)
{
    if (count <= 0 || !table)
        return -1;
    int best = -1;
    float bestDistance = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float d = std::fabs(table[i] - value);
        // Strictly smaller only: of equal distances the lower position stays.
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// A result of 0 is ambiguous: it stands for the pair 0/0 and also for a pair the table omits, such
// as base 0 with multiplier 2.
int FindMatchIdxInArrays(uint8_t base, uint8_t multiplier, int count)
{
    const auto& t = extendedFadeTimeTable();
    const int n = count < kExtFadePositions ? count : kExtFadePositions;
    for (int i = 0; i < n; ++i)
        if (t[size_t(i)].base == base && t[size_t(i)].multiplier == multiplier)
            return i;
    return 0;
}

QString fadeRowText(int position, QChar sep)
{
    if (position <= 0 || position >= kFadePositions)
        return QStringLiteral("0");
    const float s = fadeTimeTable()[size_t(position)].seconds;
    // The fast fades need three decimals (0.675 at position 27); from position 28 on one is enough
    // (0.7).
    return withSeparator(QString::number(double(s), 'f', position <= 27 ? 3 : 1), sep);
}

QString extFadeRowText(int position, QChar sep)
{
    if (position < 0 || position >= kExtFadePositions)
        position = 0;
    return withSeparator(QString::number(double(extendedFadeTimeTable()[size_t(position)].seconds), 'f', 1), sep);
}

QString fadeCodeSecondsText(int code, QChar sep)
{
    const float s = code >= 1 && code <= 15 ? kFadeCodeSeconds[code] : 0.0f;
    return withSeparator(QString::number(double(s), 'f', 1), sep);
}

// A valid fast fade code wins over the fade code: fast 4 with fade 5 gives position 4, while fast
// 0 with fade 5 gives 32. A fast code above 27 is ignored in favour of the fade code.
std::optional<int> fadePositionForCodes(int fadeCode, int fastFadeCode)
{
    if (fadeCode == 0 && fastFadeCode == 0)
        return 0;
    if (fastFadeCode >= 1 && fastFadeCode <= 27)
        return fastFadeCode;
    if (fadeCode >= 1 && fadeCode <= 16)
        return fadeCode + 27 > kFadePositions - 1 ? kFadePositions - 1 : fadeCode + 27;  // the bar ends at 42
    return std::nullopt;
}

float fadeTextValue(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty() || t.count(QLatin1Char('.')) > 1)
        return -1.0f;
    bool ok = false;
    const double v = t.toDouble(&ok);  // C locale: "." is the decimal point
    if (!ok || !std::isfinite(v))
        return -1.0f;
    return float(v);
}

std::optional<QChar> fadeKeyFilter(QChar key, const QString& text, bool caretAtStart, bool extendedRow,
                                   QChar fixedSeparator)
{
    // Carriage return and backspace arrive as characters and must pass, or the edit could be
    // neither confirmed nor corrected.
    const ushort k = key.unicode();
    if (k == 13 || k == 8 || (key >= QLatin1Char('0') && key <= QLatin1Char('9')))
        return key;
    // Either separator key yields the fixed one, and only while the text has none yet.
    if (key == QLatin1Char(',') || key == QLatin1Char('.')) {
        if (text.contains(fixedSeparator))
            return std::nullopt;
        return fixedSeparator;
    }
    if (key == QLatin1Char('-') && extendedRow && caretAtStart && !text.contains(QLatin1Char('-')))
        return key;
    return std::nullopt;
}

}  // namespace dali
