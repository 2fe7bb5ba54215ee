// Restriction bits, password range and the lock panel's preparation.
#include "editors/dali_lock.h"
#include "platform/appsettings.h"

#include <gtest/gtest.h>

using namespace dali;

// Checks the configuration lock's rules as plain functions, without a window. Restrictions are
// kept as one number with a bit for each lock row: applyRestriction sets or clears a bit, and
// planLockPanel chooses the mask to show and whether the password edit opens. checkPin judges
// typed PINs, while noLockStored judges the stored code and so decides which PIN is asked for. The
// default password test changes an application setting and puts it back at its end.
TEST(DaliLock, RowsAndBits)
{
    int sum = 0;
    for (const LockRow& r : lockRows())
        sum |= r.bit;
    // 127 is the bits 1 to 64 together, so none of the seven is missing and none lies above.
    EXPECT_EQ(sum, 127);
    EXPECT_EQ(lockRows()[5].bit, 32);
    EXPECT_STREQ(lockRows()[5].label, "Active Power Supply");

    STRUCT_XML_FILE_VARIABLES p;
    for (int row = 0; row < kLockRowCount; ++row)
        EXPECT_FALSE(lockRowOffered(p, row)) << row;
    p.daliEnableGlobal = 1;  // any of the three DALI groups offers the DALI row
    EXPECT_TRUE(lockRowOffered(p, 5));
    p.cloAdjustEnableGlobal = 1;
    EXPECT_TRUE(lockRowOffered(p, 1));
    EXPECT_FALSE(lockRowOffered(p, 0));
}

// The count is a set of bits, not a tally: 2 with bit 8 restricted becomes 10, and 10 with bit 8
// allowed goes back to 2. Repeating either step changes nothing.
TEST(DaliLock, PendingRestrictionValue)
{
    const struct {
        int count, bit;
        bool restricted;
        int result;
    } cases[] = {{0, 2, true, 2},  {2, 8, true, 10}, {10, 8, true, 10},  // already restricted: unchanged
                 {10, 8, false, 2}, {2, 8, false, 2}, {0, 64, false, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(applyRestriction(c.count, c.bit, c.restricted), c.result) << c.count << " " << c.bit;
}

// Leading zeros are fine, as the value counts. 1000000 is a number out of range, but 99999999999
// does not fit 32 bits and is reported as no number.
TEST(DaliLock, PasswordRange)
{
    const struct {
        const char* text;
        PinCheck result;
    } cases[] = {{"0", PinCheck::Ok},           {"999999", PinCheck::Ok},        {"0123", PinCheck::Ok},
                 {"1000000", PinCheck::OutOfRange}, {"-1", PinCheck::OutOfRange}, {"", PinCheck::NotANumber},
                 {"12a", PinCheck::NotANumber}, {"99999999999", PinCheck::NotANumber}, {"x12", PinCheck::NotANumber}};
    for (const auto& c : cases)
        EXPECT_EQ(checkPin(QString::fromLatin1(c.text)), c.result) << c.text;
}

TEST(DaliLock, DefaultPasswordIsASettingOfSixDigits)
{
    EXPECT_EQ(defaultLockPasswordText(), QStringLiteral("000000"));
    setAppSetting(QStringLiteral("lockDefaultPassword"), QStringLiteral("482913"));
    EXPECT_EQ(defaultLockPasswordText(), QStringLiteral("482913"));
    for (const char* bad : {"12345", "1234567", "12a456"}) {
        setAppSetting(QStringLiteral("lockDefaultPassword"), QString::fromLatin1(bad));
        EXPECT_EQ(defaultLockPasswordText(), QStringLiteral("000000")) << bad;
    }
    setAppSetting(QStringLiteral("lockDefaultPassword"), QStringLiteral("000000"));
}

// The password opens just when the resulting mask is not 0: "5" gives mask 5 and opens it, "abc"
// counts as 0 and leaves it closed.
TEST(DaliLock, PanelPreparation)
{
    const struct {
        int commits, lockSet;
        const char* pwLockSet;
        int count;
        int mask, newLockSet;
        bool open;
    } cases[] = {
        {0, 0, "0", 0, 0, 0, false},  // nothing restricted: the password stays closed
        {0, 0, "5", 0, 5, 5, true},   // the profile's value, remembered
        {0, 0, "5", 2, 2, 5, true},   // a pending value wins
        {1, 9, "5", 0, 9, 9, true},   // after a Save the committed value counts
        {1, 0, "5", 0, 0, 0, false},
        {0, 0, "abc", 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        const LockPanelPlan p = planLockPanel(c.commits, c.lockSet, QString::fromLatin1(c.pwLockSet), c.count);
        EXPECT_EQ(p.mask, c.mask) << c.pwLockSet << " " << c.count;
        EXPECT_EQ(p.lockSetValue, c.newLockSet) << c.pwLockSet << " " << c.count;
        EXPECT_EQ(p.passwordOpen, c.open) << c.pwLockSet << " " << c.count;
    }
}

// What counts as a driver without a lock, and so asks for a new PIN instead of the current one.
TEST(DaliLock, StoredCodesWithoutALock)
{
    // A code counts as a lock from 1 to 65534, spaces around it ignored. 65535 is two FF bytes and
    // 70000 does not fit two bytes, so both mean no lock.
    const struct {
        const char* stored;
        bool none;
    } cases[] = {{"", true},     {"0", true},    {"65535", true}, {"N/A", true}, {"-3", true},
                 {"70000", true}, {"1", false},  {"4711", false}, {"65534", false}, {" 4711 ", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(noLockStored(QString::fromLatin1(c.stored)), c.none) << c.stored;
        EXPECT_EQ(pinFieldFor(QString::fromLatin1(c.stored)), c.none ? PinField::New : PinField::Current) << c.stored;
    }
}
