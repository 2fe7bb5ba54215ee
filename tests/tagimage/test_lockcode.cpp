// TagCRC16 and the configuration-lock code.
#include "tagimage/lockcode.h"

#include <gtest/gtest.h>

using namespace tagimage;

namespace {
uint16_t crc(uint16_t init, const QByteArray& b)
{
    return TagCRC16(init, reinterpret_cast<const uint8_t*>(b.constData()), static_cast<uint16_t>(b.size()));
}

LockCodeSalt testSalt(const char* text = "TestSalt-0123456") { return *LockCodeSalt::fromBytes(QByteArray(text)); }

QByteArray hex4(uint16_t v) { return QByteArray::number(v, 16).toUpper().rightJustified(4, '0'); }

// The three passes written out over explicit byte strings: every pass hashes its text from the
// third byte on plus the two bytes that lie behind it in a buffer that started all zero.
QString expectedCode(const QByteArray& pin, const QByteArray& serial, const QByteArray& salt)
{
    QByteArray buf(64, '\0');
    buf.replace(0, pin.size(), pin);
    const uint16_t c1 = crc(0xFFFF, buf.mid(2, pin.size()));
    QByteArray t2 = serial + hex4(c1);
    buf.replace(0, t2.size(), t2);
    const uint16_t c2 = crc(c1, buf.mid(2, t2.size()));
    QByteArray t3 = salt + hex4(c2);
    buf.replace(0, t3.size(), t3);
    return QString::number(crc(c2, buf.mid(2, 20)));
}
}  // namespace

TEST(TagCrc16, CheckValues)
{
    EXPECT_EQ(crc(0xFFFF, "123456789"), 0x6E90);
    EXPECT_EQ(crc(0xFFFF, "abc"), 0x259E);
    EXPECT_EQ(crc(0x1234, ""), 0xEDCB);  // empty: the complement, bytes not exchanged
    EXPECT_EQ(crc(0xFFFF, ""), 0x0000);
    // Chaining from another register value changes the result.
    EXPECT_NE(crc(0x0000, "123456789"), 0x6E90);
}

TEST(LockCode, SaltMustBeSixteenPrintableCharacters)
{
    EXPECT_TRUE(LockCodeSalt::fromBytes("ABCDEFGHIJKLMNOP").has_value());
    EXPECT_FALSE(LockCodeSalt::fromBytes("ABCDEFGHIJKLMNO").has_value());
    EXPECT_FALSE(LockCodeSalt::fromBytes("ABCDEFGHIJKLMNOPQ").has_value());
    EXPECT_FALSE(LockCodeSalt::fromBytes(QByteArray("ABCDEFGHIJKLMNO\x01", 16)).has_value());
    EXPECT_FALSE(LockCodeSalt::fromBytes(QByteArray("ABCDEFGHIJKLMNO\xE9", 16)).has_value());
}

TEST(LockCode, FollowsTheThreePasses)
{
    const QByteArray salt = "TestSalt-0123456";
    const struct {
        const char* pin;
        const char* serial;
    } cases[] = {
        {"123456", "0123456789ABCDEF"},
        {"123456", ""},  // pass 2 then reads the PIN's fifth and sixth digit behind H1
        {"1", "E0040150AB12CD34"},
        {"", "0123456789ABCDEF"},
        {"999999", "ABCDEFGHIJKLMNOPQRSTUVWX"},  // a serial reaching past byte 19
        {"12345678901234567890123", "S"},        // a PIN reaching past byte 19
    };
    for (const auto& c : cases) {
        LockBuffer buf{};
        const QString code = deriveLockCode(QLatin1String(c.pin), QByteArray(c.serial), buf, testSalt());
        EXPECT_EQ(code, expectedCode(c.pin, c.serial, salt)) << c.pin << " / " << c.serial;
        EXPECT_EQ(code, QString::number(code.toUInt()));  // one to five digits, never padded
        EXPECT_EQ(buf, LockBuffer{}) << "the buffer keeps no PIN or salt";
    }
    // With an empty serial the code depends on the fifth and sixth PIN digit through pass 2 as well.
    LockBuffer buf{};
    EXPECT_NE(deriveLockCode("123456", {}, buf, testSalt()), deriveLockCode("123465", {}, buf, testSalt()));
}

TEST(LockCode, DoesNotDependOnEarlierDerivations)
{
    LockBuffer buf{};
    const QString first = deriveLockCode("123456", "0123456789ABCDEF", buf, testSalt());
    // Long texts used to leave bytes behind byte 19 that later passes read.
    deriveLockCode("12345678901234567890123456789", "0123456789ABCDEF0123456789ABCDEF", buf, testSalt());
    buf.fill(0xAB);
    EXPECT_EQ(deriveLockCode("123456", "0123456789ABCDEF", buf, testSalt()), first);
}

TEST(LockCode, SaltMattersAndDefaultIsReplaceable)
{
    LockBuffer buf{};
    const QString a = deriveLockCode("123456", "0123456789ABCDEF", buf, testSalt("TestSalt-0123456"));
    const QString b = deriveLockCode("123456", "0123456789ABCDEF", buf, testSalt("OtherSalt-987654"));
    EXPECT_NE(a, b);
    setLockCodeSalt(testSalt());
    EXPECT_EQ(deriveLockCode("123456", "0123456789ABCDEF", buf, lockCodeSalt()), a);
    resetLockCodeSalt();
    EXPECT_NE(lockCodeSalt().bytes(), testSalt().bytes());
}

TEST(LockCode, InstallationSaltComesFromTheSettingWhenValid)
{
    LockBuffer buf{};
    const QString withTestSalt = deriveLockCode("123456", "0123456789ABCDEF", buf, testSalt("TestSalt-0123456"));
    qputenv("NFC_LOCKCODESALT", "TestSalt-0123456");
    resetLockCodeSalt();
    EXPECT_EQ(deriveLockCode("123456", "0123456789ABCDEF", buf, lockCodeSalt()), withTestSalt);
    qputenv("NFC_LOCKCODESALT", "too short");
    resetLockCodeSalt();
    EXPECT_NE(deriveLockCode("123456", "0123456789ABCDEF", buf, lockCodeSalt()), withTestSalt);
    qunsetenv("NFC_LOCKCODESALT");
    resetLockCodeSalt();
}

TEST(LockCode, OverlongTextsAreBoundedToTheBuffer)
{
    LockBuffer buf{};
    const QString pin(500, QLatin1Char('7'));
    const QByteArray serial(500, 'S');
    const QString code = deriveLockCode(pin, serial, buf, testSalt());
    EXPECT_EQ(code, expectedCode(QByteArray(62, '7'), QByteArray(58, 'S'), "TestSalt-0123456"));
    // Text stops at a zero byte, as the lengths are counted.
    EXPECT_EQ(deriveLockCode("12", QByteArray("AB\0CD", 5), buf, testSalt()), deriveLockCode("12", "AB", buf, testSalt()));
}
