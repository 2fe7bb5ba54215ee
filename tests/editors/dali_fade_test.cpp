// Fade time tables, the nearest-position search, profile codes and the keyboard filter.
#include "editors/dali_fade.h"

#include <gtest/gtest.h>

using namespace dali;

TEST(DaliFadeTables, PositionsRiseAndCarryTheirCodes)
{
    const auto& f = fadeTimeTable();
    // The rise is strict: no two positions share a time.
    for (int p = 1; p < kFadePositions; ++p)
        EXPECT_LT(f[size_t(p - 1)].seconds, f[size_t(p)].seconds) << p;
    EXPECT_FLOAT_EQ(f[27].seconds, 0.675f);
    EXPECT_EQ(f[27].fastFadeCode, 27);
    // Fade codes begin where the fast codes end, at position minus 27: 28 carries code 1 and 42
    // carries code 15.
    EXPECT_EQ(f[28].fadeCode, 1);
    EXPECT_FLOAT_EQ(f[28].seconds, 0.7f);
    EXPECT_FLOAT_EQ(f[42].seconds, 90.5f);
    EXPECT_EQ(f[42].fadeCode, 15);
    for (int p = 1; p <= 27; ++p)
        EXPECT_EQ(f[size_t(p)].fadeCode, 0);

    const auto& x = extendedFadeTimeTable();
    for (int p = 1; p < kExtFadePositions; ++p)
        EXPECT_LT(x[size_t(p - 1)].seconds, x[size_t(p)].seconds) << p;
    // Every position's time is (base + 1) times the unit of its multiplier.
    const float unit[] = {0.0f, 0.1f, 1.0f, 10.0f, 60.0f};
    // Position 36 has base 5 and multiplier 3, so (5 + 1) * 10 = 60 s. Position 0 is no fade and
    // stays outside the formula.
    for (int p = 1; p < kExtFadePositions; ++p)
        EXPECT_FLOAT_EQ(x[size_t(p)].seconds, float(x[size_t(p)].base + 1) * unit[x[size_t(p)].multiplier]) << p;
    // Base 0 with multiplier 4 would also make 60 s; as times may not repeat, the table holds one
    // form only.
    EXPECT_EQ(x[36].base, 5);
    EXPECT_EQ(x[36].multiplier, 3);
    EXPECT_FLOAT_EQ(x[60].seconds, 960.0f);
}

TEST(DaliFadeTables, NearestPositionOfATypedTime)
{
    const struct {
        const char* text;
        bool ext;
        // A time beyond the table takes the last position, and a tie goes to the lower one: 170
        // lies midway between 160 at position 46 and 180.
        int position;
    } cases[] = {
        {"1.5", false, 30},   {"1,5", false, 30},   {"0.05", false, 2},  {"100", false, 42}, {"1.45", false, 30},
        {"0", false, 0},      {"0.0125", false, 0},  // midway between 0 and 0.025: the lower one
        {"1000", true, 60},   {"65", true, 36},     {"-5", true, 0},     {"0.1", true, 1},   {"170", true, 46},
    };
    for (const auto& c : cases) {
        const float v = fadeTextValue(QString::fromLatin1(c.text));
        const int p = c.ext ? FindNextMatchInFloatArray(v, extFadeSeconds().data(), kExtFadePositions)
                            : FindNextMatchInFloatArray(v, fadeSeconds().data(), kFadePositions);
        EXPECT_EQ(p, c.position) << c.text;
    }
    // -1 marks a text that is no valid time. The search would turn it into position 0, so a caller
    // that must tell the two apart has to test the value first.
    EXPECT_EQ(fadeTextValue("abc"), -1.0f);
    EXPECT_EQ(fadeTextValue("1.2.3"), -1.0f);
    EXPECT_EQ(fadeTextValue("-1"), -1.0f);  // the same as no number
    // With a count of zero there is no position to return, hence -1 and not 0.
    EXPECT_EQ(FindNextMatchInFloatArray(1.0f, fadeSeconds().data(), 0), -1);
}

TEST(DaliFadeTables, ProfileCodesToPositions)
{
    EXPECT_EQ(FindMatchIdxInArrays(0, 1, kExtFadePositions), 1);
    EXPECT_EQ(FindMatchIdxInArrays(15, 4, kExtFadePositions), 60);
    EXPECT_EQ(FindMatchIdxInArrays(0, 2, kExtFadePositions), 0);  // 1 s is position 16 with base 9, multiplier 1
    EXPECT_EQ(FindMatchIdxInArrays(15, 4, 60), 0);                 // not below count
    // The pair 0/0 and a pair the table lacks both give 0, so the result alone does not tell them
    // apart.
    EXPECT_EQ(FindMatchIdxInArrays(0, 0, kExtFadePositions), 0);

    const struct {
        int ft, fft;
        // A fast code other than 0 wins over the fade code: 7/4 gives 4, while 7/0 gives 27 + 7 =
        // 34. Fade code 16 is taken as the last position, 42; 17 and fast code 28 have none.
        std::optional<int> pos;
    } cases[] = {{0, 0, 0}, {7, 4, 4}, {7, 0, 34}, {1, 0, 28}, {15, 0, 42}, {16, 0, 42}, {17, 0, std::nullopt},
                 {0, 28, std::nullopt}, {0, 27, 27}};
    for (const auto& c : cases)
        EXPECT_EQ(fadePositionForCodes(c.ft, c.fft), c.pos) << c.ft << "/" << c.fft;
}

TEST(DaliFadeTables, TextsOfAPosition)
{
    EXPECT_EQ(fadeRowText(0, '.'), QStringLiteral("0"));
    // Fast positions show three decimals and the later ones a single one; the extended table shows
    // one throughout.
    EXPECT_EQ(fadeRowText(2, '.'), QStringLiteral("0.050"));
    EXPECT_EQ(fadeRowText(27, ','), QStringLiteral("0,675"));
    EXPECT_EQ(fadeRowText(30, '.'), QStringLiteral("1.4"));
    EXPECT_EQ(fadeRowText(42, '.'), QStringLiteral("90.5"));
    EXPECT_EQ(extFadeRowText(0, '.'), QStringLiteral("0.0"));
    EXPECT_EQ(extFadeRowText(60, ','), QStringLiteral("960,0"));
    EXPECT_EQ(fadeCodeSecondsText(7, '.'), QStringLiteral("5.7"));
    // Code 16 reads as 0.0 here, although fadePositionForCodes takes it as position 42.
    EXPECT_EQ(fadeCodeSecondsText(16, '.'), QStringLiteral("0.0"));
}

TEST(DaliFadeKeys, FilterOfTheTwoEdits)
{
    const struct {
        char key;
        const char* text;
        bool caretAtStart;
        bool ext;
        // A minus passes only in the extended edit, at the start and with none there yet. A second
        // decimal sign is dropped, while Return and Backspace pass.
        int result;  // 0 dropped
    } cases[] = {
        {'5', "", true, false, '5'},   {',', "1", false, false, '.'}, {'.', "1", false, true, '.'},
        {',', "1.5", false, false, 0}, {'-', "", true, false, 0},     {'-', "", true, true, '-'},
        {'-', "5", false, true, 0},    {'-', "-5", true, true, 0},    {'a', "", true, true, 0},
        {'\r', "1", false, false, '\r'}, {'\b', "1", false, false, '\b'}, {' ', "", true, false, 0},
    };
    for (const auto& c : cases) {
        // The last argument is the decimal sign to use, so a typed comma comes back as a point.
        const auto r = fadeKeyFilter(QChar(c.key), QString::fromLatin1(c.text), c.caretAtStart, c.ext, '.');
        EXPECT_EQ(r ? int(r->unicode()) : 0, c.result) << int(c.key) << " in '" << c.text << "'";
    }
}
