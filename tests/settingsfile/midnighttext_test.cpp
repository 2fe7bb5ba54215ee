// Display texts of the stored Midnight minute counts and speed bytes.
#include "settingsfile/midnighttext.h"

#include "platform/conversions.h"

#include <gtest/gtest.h>
#include <climits>
#include <vector>

namespace {
// The schedule editor's encoding of a clock time.
int32_t encode(int hour, int minute) { return hour < 15 ? hour * 60 + minute : hour * 60 + minute - 1440; }

// Zero padding to two digits makes 9:05 come out as 09:05, the form the tested function must
// return.
QString clock(int hour, int minute)
{
    return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

TEST(MidnightTimeToText, EveryHourAndMinuteComesBack)
{
    // The encoding splits the day at 15:00: 14:59 becomes 899, while 15:00 becomes 900 - 1440 =
    // -540. The counts therefore run from -540 to 899, and 0 stands for 00:00 alone.
    for (int h = 0; h < 24; ++h)
        for (int m = 0; m < 60; ++m) {
            const int32_t n = encode(h, m);
            const QString text = MidnightTimeToText(QString::number(n));
            if (n == 0)
                EXPECT_EQ(text, QString()) << "00:00 is the count of a point that is not set";
            else
                EXPECT_EQ(text, clock(h, m)) << n;
        }
}

TEST(MidnightTimeToText, Examples)
{
    // A negative count has one day added: -90 gives 1350, which is 22:30. After that, zero or less
    // has no text, as with -1440 and -1500. Large positive counts are not wrapped at 24 hours, so
    // 6000 reads 100:00.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"0", ""},        {"1", "00:01"},   {"59", "00:59"},     {"60", "01:00"},    {"61", "01:01"},
        {"65", "01:05"},  {"540", "09:00"}, {"599", "09:59"},    {"600", "10:00"},   {"899", "14:59"},
        {"1439", "23:59"}, {"6000", "100:00"}, {"-1", "23:59"},  {"-59", "23:01"},   {"-60", "23:00"},
        {"-90", "22:30"}, {"-119", "22:01"}, {"-540", "15:00"},  {"-599", "14:01"},  {"-1439", "00:01"},
        {"-1440", ""},    {"-1500", ""},    {"2147483647", "35791394:07"}, {"-2147483648", ""},
        {"+5", "00:05"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(MidnightTimeToText(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(MidnightTimeToText, TextThatIsNoWholeNumberRaises)
{
    // 2147483648 is one above the largest 32-bit value, which the examples still accept. Empty
    // text raises too, unlike a count of 0, which gives an empty text.
    for (const char* in : {"", "09:30", "1.5", "2147483648", "abc", "12a"})
        EXPECT_THROW(MidnightTimeToText(QString::fromLatin1(in)), EConvertError) << in;
}

TEST(MidnightSpeedToText, Bands)
{
    // Each band spans 64 codes, and its first 61 carry a speed: the offset in the band times
    // 0.001, 0.01, 0.06 or 0.9. Code 135 is offset 7 in the third band, so 7 * 0.06 = 0.42. The
    // last three codes of a band and values outside 0 to 255 give an empty text.
    const std::vector<std::pair<int, const char*>> cases = {
        {0, "0"},     {1, "0.001"}, {9, "0.009"}, {60, "0.06"},  {61, ""},    {62, ""},   {63, ""},
        {64, "0"},    {65, "0.01"}, {124, "0.6"}, {125, ""},     {127, ""},   {128, "0"}, {135, "0.42"},
        {188, "3.6"}, {189, ""},    {191, ""},    {192, "0"},    {193, "0.9"}, {195, "2.7"}, {252, "54"},
        {253, ""},    {255, ""},    {256, ""},    {-1, ""},      {INT_MIN, ""}, {INT_MAX, ""},
    };
    for (const auto& [in, out] : cases) {
        // The number and its decimal text go through separate overloads, which must agree.
        EXPECT_EQ(MidnightSpeedToText(in), QString::fromLatin1(out)) << in;
        EXPECT_EQ(MidnightSpeedToText(QString::number(in)), QString::fromLatin1(out)) << in;
    }
}

TEST(MidnightSpeedToText, EveryStepOfEveryBandIsShort)
{
    // Fifteen significant digits hide the binary error of the step sizes.
    for (int code = 0; code <= 252; ++code) {
        const QString t = MidnightSpeedToText(code);
        if (t.isEmpty())
            continue;
        // Five characters is the length of 0.001, the longest form a correctly rounded step needs.
        EXPECT_LE(t.size(), 5) << code << " " << t.toStdString();
    }
}

TEST(MidnightSpeedToText, TextThatIsNoWholeNumberRaises)
{
    // The input is the stored code, not a speed, so 0.5 raises although it looks like a speed.
    for (const char* in : {"", "0.5", "x"})
        EXPECT_THROW(MidnightSpeedToText(QString::fromLatin1(in)), EConvertError) << in;
}
}  // namespace
