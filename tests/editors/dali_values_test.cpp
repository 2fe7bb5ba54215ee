// Value checks of the memory-bank and DALI configuration editors, group masks and the mask value.
#include "editors/dali_values.h"

#include <gtest/gtest.h>

using namespace dali;

// Checks the value rules of the editors as functions over strings, without a window. Text is
// converted by decimal parsers; checkBankValue and checkConfigValue compare it with limits, also
// given as text, and answer with an outcome such as accepted, refused or format error.
// programmableLimits comes before that check and narrows a model's limits to what the tag field
// holds. The other tests cover the mask value 255 that shows as an empty edit, the group bits, the
// range messages and the split of seconds into a time.
TEST(DaliDecimal, ConversionsAreDecimalOnly)
{
    struct Case {
        const char* text;
        // No value means that this parser refuses the text, so one row shows where the three
        // ranges part.
        std::optional<int32_t> i32;
        std::optional<int64_t> i64;
        std::optional<uint64_t> u64;
    };
    // Leading spaces and a plus sign are taken, a trailing space is not. The large rows sit on
    // both sides of each type's upper limit: 2147483647 fits 32 bits, 2147483648 needs 64.
    // Negative numbers fail in the unsigned parser instead of wrapping.
    const Case cases[] = {
        {"0", 0, 0, 0u},
        {"007", 7, 7, 7u},
        {"  42", 42, 42, 42u},
        {"-5", -5, -5, std::nullopt},
        {"+5", 5, 5, 5u},
        {"x1", std::nullopt, std::nullopt, std::nullopt},  // no hex here
        {"0x10", std::nullopt, std::nullopt, std::nullopt},
        {"$10", std::nullopt, std::nullopt, std::nullopt},
        {"12 ", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt, std::nullopt},
        {"N/A", std::nullopt, std::nullopt, std::nullopt},
        {"2147483647", 2147483647, 2147483647LL, 2147483647u},
        {"2147483648", std::nullopt, 2147483648LL, 2147483648u},
        {"-2147483648", INT32_MIN, -2147483648LL, std::nullopt},
        {"9223372036854775807", std::nullopt, INT64_MAX, 9223372036854775807ull},
        {"9223372036854775808", std::nullopt, std::nullopt, 9223372036854775808ull},
        {"-9223372036854775808", std::nullopt, INT64_MIN, std::nullopt},
        {"18446744073709551615", std::nullopt, std::nullopt, UINT64_MAX},
        {"18446744073709551616", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const QString t = QString::fromLatin1(c.text);
        EXPECT_EQ(parseInt32(t), c.i32) << c.text;
        EXPECT_EQ(parseInt64(t), c.i64) << c.text;
        EXPECT_EQ(parseUInt64(t), c.u64) << c.text;
    }
    EXPECT_EQ(intDef(QStringLiteral("N/A"), -1), -1);
    // The degree sign takes two bytes in UTF-8, so a length of 3 here would mean the wrong
    // encoding was counted.
    EXPECT_EQ(ansiLength(QString::fromUtf8("°C")), 2);  // one byte a character in the code page
}

TEST(DaliBankCheck, SkipRulesAndLimits)
{
    using O = BankCheck::Outcome;
    struct Case {
        const char* text;
        const char* min;
        const char* max;
        // Int32, Int64 and UInt64 choose the conversion; TextLength compares the number of
        // characters with the limits instead.
        ValueKind kind;
        // General restores "N/A" and the empty text on leaving, EmptyOnly restores just the empty
        // one, and KeepOnLeave leaves both standing.
        SkipRule rule;
        bool enter;
        // Restore asks for the stored text back without a message, Keep leaves the edit as it is.
        // Refused is a number or length outside the limits, FormatError no number at all, in the
        // value or in a limit that is read.
        O outcome;
    };
    const auto I = ValueKind::Int32;
    // 10000000000000000000 lies above the signed 64-bit maximum of about 9.22e18, so its rows pass
    // only if text and limits are read unsigned. The long digit string among the colour rows has
    // 25 characters, one more than its limit of 24.
    const Case cases[] = {
        // "N/A" and the empty text on leaving restore silently; on Enter "N/A" fails the conversion.
        {"N/A", "0", "100", I, SkipRule::General, false, O::Restore},
        {"", "0", "100", I, SkipRule::General, false, O::Restore},
        {"", "0", "100", I, SkipRule::General, true, O::Restore},
        {"N/A", "0", "100", I, SkipRule::General, true, O::FormatError},
        // Limits are inclusive.
        {"1", "1", "300", I, SkipRule::General, false, O::Accepted},
        {"300", "1", "300", I, SkipRule::General, false, O::Accepted},
        {"301", "1", "300", I, SkipRule::General, false, O::Refused},
        {"0", "1", "300", I, SkipRule::General, false, O::Refused},
        {"abc", "1", "300", I, SkipRule::General, false, O::FormatError},
        // A bad limit is a conversion failure, but the maximum is read only for a value not below the minimum.
        {"5", "x", "300", I, SkipRule::General, false, O::FormatError},
        {"5", "1", "", I, SkipRule::General, false, O::FormatError},
        {"0", "1", "", I, SkipRule::General, false, O::Refused},
        // Content format: only the empty text is skipped.
        {"N/A", "1", "3", I, SkipRule::EmptyOnly, false, O::FormatError},
        {"", "1", "3", I, SkipRule::EmptyOnly, false, O::Restore},
        // GTIN in 64 bits, luminaire serial unsigned.
        {"4012345678901", "0", "99999999999999", ValueKind::Int64, SkipRule::General, false, O::Accepted},
        {"10000000000000000000", "0", "18446744073709551615", ValueKind::UInt64, SkipRule::General, false, O::Accepted},
        {"10000000000000000000", "0", "9999999999999999999", ValueKind::UInt64, SkipRule::General, false, O::Refused},
        {"-1", "0", "18446744073709551615", ValueKind::UInt64, SkipRule::General, false, O::FormatError},
        // Colour and identification count characters: empty is length 0 on leaving, restored on Enter.
        {"", "0", "24", ValueKind::TextLength, SkipRule::LengthCheck, false, O::Accepted},
        {"", "0", "24", ValueKind::TextLength, SkipRule::LengthCheck, true, O::Restore},
        {"N/A", "0", "24", ValueKind::TextLength, SkipRule::LengthCheck, true, O::Accepted},
        {"0123456789012345678901234", "0", "24", ValueKind::TextLength, SkipRule::LengthCheck, false, O::Refused},
        // Reference temperature keeps "N/A" and the empty text on leaving.
        {"N/A", "0", "200", I, SkipRule::KeepOnLeave, false, O::Keep},
        {"", "0", "200", I, SkipRule::KeepOnLeave, false, O::Keep},
        {"", "0", "200", I, SkipRule::KeepOnLeave, true, O::Restore},
        {"N/A", "0", "200", I, SkipRule::KeepOnLeave, true, O::FormatError},
    };
    for (const Case& c : cases) {
        const BankCheck r = checkBankValue(QString::fromLatin1(c.text), QString::fromLatin1(c.min),
                                           QString::fromLatin1(c.max), c.kind, c.rule, c.enter);
        EXPECT_EQ(r.outcome, c.outcome) << c.text << " " << c.min << ".." << c.max << (c.enter ? " Enter" : " leave");
    }
    // The converted number is handed back even though 5 is above the maximum of 3.
    EXPECT_EQ(checkBankValue("5", "1", "3", ValueKind::Int32, SkipRule::EmptyOnly, false).value, 5);
}

TEST(DaliConfigCheck, MaskValueStoredAddressAndEmpty)
{
    using O = ConfigCheck::Outcome;
    // A stored address outside 0 to 63: typing the same 70 again is accepted, while 64, which is
    // neither in range nor 255 nor the stored one, is refused.
    const QString stored = QStringLiteral("70");
    struct Case {
        const char* text;
        const char* min;
        const char* max;
        // Lets 255 pass beyond the limits; without it, 255 against 0 to 100 is refused.
        bool mask;
        const QString* stored;
        // Turns the outcome for an empty text from Empty into a format error.
        bool emptyFails;
        O outcome;
    };
    const Case cases[] = {
        {"", "0", "63", true, &stored, false, O::Empty},
        {"255", "0", "63", true, &stored, false, O::Accepted},
        {"64", "0", "63", true, &stored, false, O::Refused},
        {"70", "0", "63", true, &stored, false, O::Accepted},  // the stored address, outside the limits
        {"x1", "0", "63", true, &stored, false, O::FormatError},
        {"101", "0", "100", true, nullptr, false, O::Refused},
        {"255", "0", "100", false, nullptr, false, O::Refused},
        {"5", "", "", false, nullptr, false, O::FormatError},  // empty limits refuse every entry
        {"", "0", "65535", false, nullptr, true, O::FormatError},  // groups on Enter
        {"65535", "0", "65535", false, nullptr, true, O::Accepted},
    };
    for (const Case& c : cases) {
        const ConfigCheck r = checkConfigValue(QString::fromLatin1(c.text), QString::fromLatin1(c.min),
                                               QString::fromLatin1(c.max), c.mask, c.stored, c.emptyFails);
        EXPECT_EQ(r.outcome, c.outcome) << c.text << " " << c.min << ".." << c.max;
    }
    // A bad stored address matters only once the value lies outside the limits.
    const QString bad = QStringLiteral("zz");
    EXPECT_EQ(checkConfigValue("5", "0", "63", true, &bad).outcome, O::Accepted);
    EXPECT_EQ(checkConfigValue("64", "0", "63", true, &bad).outcome, O::FormatError);
}

TEST(DaliMaskValue, EmptyEditKeepsTheMaskValue)
{
    EXPECT_EQ(maskedToEdit("255"), QString());
    EXPECT_EQ(maskedToEdit("0"), QStringLiteral("0"));
    EXPECT_EQ(editToMasked("", "255"), QStringLiteral("255"));
    EXPECT_EQ(editToMasked("", "40"), QStringLiteral("255"));  // emptied by the user: not set
    // An empty stored value stays empty and does not become 255, so a block without a value is not
    // changed by being shown and saved.
    EXPECT_EQ(editToMasked("", ""), QString());
    EXPECT_EQ(editToMasked("40", "255"), QStringLiteral("40"));
    // Showing and comparing right away finds no change.
    for (const char* s : {"255", "0", "100", ""})
        EXPECT_FALSE(maskedEditDiffers(maskedToEdit(QString::fromLatin1(s)), QString::fromLatin1(s))) << s;
    EXPECT_TRUE(maskedEditDiffers("", "40"));
}

// Bit n stands for group n, so 5 (1 + 4) is groups 0 and 2. No text means no groups, mask 0, while
// numbers that do not fit 16 bits give no mask at all.
TEST(DaliGroups, MaskBothWays)
{
    const struct {
        const char* text;
        std::optional<uint16_t> mask;
    } cases[] = {{"", 0}, {"5", 5}, {"007", 7}, {"65535", 65535}, {"32773", 32773},
                 {"65536", std::nullopt}, {"-1", std::nullopt}, {"abc", std::nullopt}, {"0x5", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(groupsMaskFromText(QString::fromLatin1(c.text)), c.mask) << c.text;

    const GroupBoxes five = boxesFromMask(5);
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ(five[size_t(n)], n == 0 || n == 2) << n;
    GroupBoxes b = five;
    b[15] = true;  // the box labelled 15
    EXPECT_EQ(maskFromBoxes(b), 32773);
    // Round trip with no bit, the lowest, the highest, every second one and all of them, so a
    // swapped or shifted box would show.
    for (uint32_t m : {0u, 1u, 0x8000u, 0xAAAAu, 0xFFFFu})
        EXPECT_EQ(maskFromBoxes(boxesFromMask(uint16_t(m))), m);
}

TEST(DaliRangeTexts, LimitsAsStoredAndGermanDateTexts)
{
    EXPECT_EQ(valueCheckErrorText("Invalid value was entered! Valid Range: ", "1", "300"),
              QStringLiteral("Invalid value was entered! Valid Range: 1 - 300"));
    EXPECT_EQ(valueCheckMaskErrorText("P: ", "0", "100"), QStringLiteral("P: 0 - 100 or 255"));
    EXPECT_EQ(mfgWeekErrorText("1", "53"), QString::fromUtf8("Ungültiger Wert für die Woche eingegeben! Bereich: 1 - 53"));
    // The limits go in as text, so "00" keeps both digits.
    EXPECT_EQ(mfgYearErrorText("00", "99"), QString::fromUtf8("Ungültiger Wert für das Jahr eingegeben! Bereich: 00 - 99"));
}

// 3725 is 3600 + 2 * 60 + 5. 4294967295 is the largest unsigned 32-bit number and still splits;
// one more, like "N/A" or an empty text, gives zeros and not a wrapped time.
TEST(DaliOperatingTime, SplitIntoHoursMinutesSeconds)
{
    const struct {
        const char* in;
        const char *h, *m, *s;
    } cases[] = {{"3725", "1", "2", "5"}, {"N/A", "0", "0", "0"}, {"", "0", "0", "0"},
                 {"4294967295", "1193046", "28", "15"}, {"4294967296", "0", "0", "0"}};
    for (const auto& c : cases) {
        const auto r = splitSeconds(QString::fromLatin1(c.in));
        EXPECT_EQ(r.h, QLatin1String(c.h)) << c.in;
        EXPECT_EQ(r.m, QLatin1String(c.m)) << c.in;
        EXPECT_EQ(r.s, QLatin1String(c.s)) << c.in;
    }
}

// The limits an editor checks are the model's, narrowed to what the tag field can hold; limits that
// are no number stay, so the check still reports them.
TEST(DaliProgrammableLimits, NarrowedToTheTagField)
{
    // With an offset, the written value is entry + offset. One byte of Code allows up to 254, so
    // with offset 60 the maximum is 254 - 60 = 194 and the lowest entry is -60, written as 0.
    // Limits that already fit come back as the same text, leading zeros included, and the 8-byte
    // row keeps its full unsigned maximum.
    const struct {
        ConfigField field;
        const char* min;
        const char* max;
        const char* offset;
        // Bytes in the tag field. Two give a maximum of 65534 for Code but 65535 for Groups, where
        // all sixteen bits set is a valid choice.
        int size;
        const char* wantMin;
        const char* wantMax;
    } cases[] = {
        {ConfigField::Level, "0", "255", "", 1, "0", "100"},  // scenes of the sample models
        {ConfigField::Level, "-5", "80", "", 1, "0", "80"},
        {ConfigField::Address, "0", "255", "", 1, "0", "63"},
        {ConfigField::Groups, "0", "70000", "", 2, "0", "65535"},
        {ConfigField::Code, "0", "200", "60", 1, "0", "194"},  // reference temperature, written + 60
        {ConfigField::Code, "-100", "200", "60", 1, "-60", "194"},
        {ConfigField::Code, "0", "255", "0", 1, "0", "254"},    // FF stays "not set"
        {ConfigField::Code, "0", "65535", "0", 2, "0", "65534"},
        {ConfigField::Code, "1", "16777214", "0", 3, "1", "16777214"},
        {ConfigField::Code, "000000000000", "999999999999", "0", 6, "000000000000", "999999999999"},
        {ConfigField::Code, "0", "18446744073709551615", "0", 8, "0", "18446744073709551615"},
        {ConfigField::Level, "x", "", "", 1, "x", ""},
    };
    for (const auto& c : cases) {
        const Limits l = programmableLimits(c.field, QLatin1String(c.min), QLatin1String(c.max), QLatin1String(c.offset), c.size);
        EXPECT_EQ(l.min, QLatin1String(c.wantMin)) << c.min << ".." << c.max;
        EXPECT_EQ(l.max, QLatin1String(c.wantMax)) << c.min << ".." << c.max;
    }
    // Checked against them, a scene level of 101 is refused, 255 (the mask) taken.
    const Limits scene = programmableLimits(ConfigField::Level, QStringLiteral("0"), QStringLiteral("255"));
    // Both numbers are inside the model's 0 to 255, so they are refused only because the limits
    // were narrowed first; 255 passes through the mask flag, not through the range.
    EXPECT_EQ(checkConfigValue("101", scene.min, scene.max, true).outcome, ConfigCheck::Refused);
    EXPECT_EQ(checkConfigValue("254", scene.min, scene.max, true).outcome, ConfigCheck::Refused);
    EXPECT_EQ(checkConfigValue("255", scene.min, scene.max, true).outcome, ConfigCheck::Accepted);
}
