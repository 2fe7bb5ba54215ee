/*
 * Runs the text and number conversions over tables of input and expected result, with single calls
 * for errors and limits. Rows that are parsed go through the Try form first; integer rows then go
 * on to the throwing form or the one with a default, so all three must agree on what a number is.
 * The decimal separator is passed as an argument, which keeps the results apart from the
 * computer's locale. The tests share no state and can run in any order.
 */
#include "platform/conversions.h"

#include <gtest/gtest.h>

namespace {

struct IntCase {
    const char* text;
    bool ok;
    // Compared only when ok is true; the 0 in refused rows is a filler.
    int32_t value;
};

TEST(Conversions, StrToIntFollowsTheLibraryRules)
{
    // Leading blanks pass and trailing ones do not. Decimal text stops at 2147483647, while
    // $FFFFFFFF is taken as a 32-bit pattern and gives -1.
    const IntCase cases[] = {
        {"0", true, 0},          {"350", true, 350},       {"-540", true, -540},       {"+7", true, 7},
        {"  12", true, 12},      {"12 ", false, 0},        {"", false, 0},             {"-", false, 0},
        {"1.5", false, 0},       {"abc", false, 0},        {"$1F", true, 31},          {"0x1f", true, 31},
        {"x10", true, 16},       {"2147483647", true, 2147483647}, {"2147483648", false, 0},
        {"-2147483648", true, INT32_MIN}, {"$FFFFFFFF", true, -1}, {"N/A", false, 0},  {"007", true, 7},
    };
    for (const auto& c : cases) {
        int32_t v = 0;
        EXPECT_EQ(TryStrToInt(QString::fromLatin1(c.text), v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
            EXPECT_EQ(StrToInt(QString::fromLatin1(c.text)), c.value);
        } else {
            // -99 stands in no row, so getting it back shows that the default was used.
            EXPECT_EQ(StrToIntDef(QString::fromLatin1(c.text), -99), -99) << c.text;
        }
    }
}

TEST(Conversions, ConversionErrorCarriesTheLibraryMessage)
{
    try {
        StrToInt(QStringLiteral("12a"));
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'12a' is not a valid integer value"));
    }
    try {
        StrToFloat(QStringLiteral("1,5"), QLatin1Char('.'));
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'1,5' is not a valid floating point value"));
    }
}

TEST(Conversions, WideValuesNeedTheWideConversions)
{
    // 4294967295 is 2^32 - 1: too large for a signed 32-bit integer, and the largest unsigned one.
    EXPECT_THROW(StrToInt(QStringLiteral("4294967295")), EConvertError);
    EXPECT_EQ(StrToUInt(QStringLiteral("4294967295")), 4294967295u);
    EXPECT_EQ(StrToInt64(QStringLiteral("4294967295")), 4294967295LL);
    EXPECT_THROW(StrToUInt(QStringLiteral("-1")), EConvertError);
}

TEST(Conversions, StrToFloatUsesTheGivenSeparator)
{
    struct C {
        const char* text;
        char sep;
        bool ok;
        double value;
    } cases[] = {
        {"1.5", '.', true, 1.5}, {" 2.25 ", '.', true, 2.25}, {"1,5", ',', true, 1.5}, {"1.5", ',', false, 0},
        {"-0.001", '.', true, -0.001}, {"1e3", '.', true, 1000}, {"1E-2", '.', true, 0.01}, {"e3", '.', false, 0},
        {"", '.', false, 0}, {".5", '.', true, 0.5}, {"5.", '.', true, 5}, {"1.2.3", '.', false, 0},
    };
    for (const auto& c : cases) {
        double v = 0;
        EXPECT_EQ(TryStrToFloat(QString::fromLatin1(c.text), v, QLatin1Char(c.sep)), c.ok) << c.text;
        if (c.ok)
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
}

TEST(Conversions, IntToHexIsUpperCaseWithMinimumWidth)
{
    EXPECT_EQ(IntToHex(0x2C, 2), QStringLiteral("2C"));
    EXPECT_EQ(IntToHex(300, 4), QStringLiteral("012C"));
    // The width is a minimum: 300 is 12C and keeps its three digits at width 2.
    EXPECT_EQ(IntToHex(300, 2), QStringLiteral("12C"));
    EXPECT_EQ(IntToHex(0, 6), QStringLiteral("000000"));
    EXPECT_EQ(IntToHex(-1, 8), QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(IntToHex(0xFFFFFFFFFFFFLL, 12), QStringLiteral("FFFFFFFFFFFF"));
    // -2^32 needs 64 bits, so 16 digits come out, whereas -1 above gives the eight of a 32-bit
    // value.
    EXPECT_EQ(IntToHex(-0x100000000LL, 2), QStringLiteral("FFFFFFFF00000000"));
}

TEST(Conversions, FloatToStrGeneralFormat)
{
    // Fifteen significant digits turn 0.30000000000000004 into 0.3. Plain notation still holds for
    // 0.00001 and for 15 whole digits; 1E-6 and 1E15 lie beyond it.
    struct C {
        double v;
        const char* text;
    } cases[] = {{0, "0"},           {0.5, "0.5"},         {31875, "31875"},  {-2.5, "-2.5"},
                 {0.1 + 0.2, "0.3"}, {1e-5, "0.00001"},    {1e-6, "1E-6"},    {123456789012345.0, "123456789012345"},
                 {1e15, "1E15"},     {1.25e20, "1.25E20"}, {0.001, "0.001"}};
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.v, QLatin1Char('.')), QString::fromLatin1(c.text)) << c.v;
    EXPECT_EQ(FloatToStr(0.5, QLatin1Char(',')), QStringLiteral("0,5"));
}

TEST(Conversions, FormatFloatMasks)
{
    // 1.005 is stored slightly below that value, yet must give 1.01: rounding goes by the decimal
    // digits, halves away from zero, so -2.5 gives -3. A result that rounds to zero loses its
    // minus sign.
    struct C {
        const char* fmt;
        double v;
        const char* text;
    } cases[] = {
        {"0.00", 1.005, "1.01"},   {"0.00", 2.5, "2.50"},     {"0.##", 2.5, "2.5"},     {"0", 2.5, "3"},
        {"0", -2.5, "-3"},         {"#,##0", 1234567, "1,234,567"}, {"00", 7, "07"},    {"0.0", -0.04, "0.0"},
        {"0.000", 0.0005, "0.001"}, {"#.##", 0, ""},          {"0.0 s", 1.25, "1.3 s"}, {"0;(0)", -5, "(5)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(QString::fromLatin1(c.fmt), c.v, QLatin1Char('.')), QString::fromLatin1(c.text))
            << c.fmt << " " << c.v;
}

TEST(Conversions, OneBasedTextPositions)
{
    EXPECT_EQ(Pos(QStringLiteral(":"), QStringLiteral("09:30")), 3);
    EXPECT_EQ(Pos(QStringLiteral(":"), QStringLiteral("0930")), 0);
    EXPECT_EQ(Copy(QStringLiteral("09:30"), 1, 2), QStringLiteral("09"));
    EXPECT_EQ(Copy(QStringLiteral("09:30"), 4, 10), QStringLiteral("30"));
    EXPECT_EQ(Copy(QStringLiteral("09:30"), 6, 1), QString());
}

}  // namespace
