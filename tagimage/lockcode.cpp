#include "tagimage/lockcode.h"

#include "platform/appsettings.h"
#include "platform/cp1252.h"

#include <algorithm>
#include <cstring>

uint16_t TagCRC16(uint16_t init, const uint8_t* data, uint16_t length)
{
    if (length == 0)
        return static_cast<uint16_t>(~init);
    uint16_t r = init;
    for (uint16_t n = 0; n < length; ++n) {
        const uint8_t b = data[n];
        for (int i = 0; i < 8; ++i) {
            if (((r ^ (b >> i)) & 1) != 0)
                r = static_cast<uint16_t>((r >> 1) ^ 0x8408);
            else
                r = static_cast<uint16_t>(r >> 1);
        }
    }
    r = static_cast<uint16_t>(r ^ 0xFFFF);
    return static_cast<uint16_t>((r << 8) | (r >> 8));
}

namespace tagimage {

namespace {

// An installation sets its own salt with the setting "lockCodeSalt" (16 printable characters);
// without a valid one the built-in default holds.
LockCodeSalt makeDefaultSalt()
{
    const QByteArray configured = appSetting(QStringLiteral("lockCodeSalt"), QString()).toString().toLatin1();
    if (const auto s = LockCodeSalt::fromBytes(configured))
        return *s;
    // Two halves of eight, joined at run time.
    QByteArray b("Qx7#mP2v");
    b.append("L9!tR4kZ");
    return *LockCodeSalt::fromBytes(b);
}

LockCodeSalt& current()
{
    static LockCodeSalt salt = makeDefaultSalt();
    return salt;
}

// Bytes up to the first zero byte, at most `limit`.
QByteArray upToZero(const QByteArray& b, int limit)
{
    const int z = static_cast<int>(b.indexOf('\0'));
    const int n = z < 0 ? static_cast<int>(b.size()) : z;
    return b.left(std::min(n, limit));
}

void putHex4(uint8_t* at, uint16_t v)
{
    static const char hex[] = "0123456789ABCDEF";
    at[0] = static_cast<uint8_t>(hex[(v >> 12) & 0xF]);
    at[1] = static_cast<uint8_t>(hex[(v >> 8) & 0xF]);
    at[2] = static_cast<uint8_t>(hex[(v >> 4) & 0xF]);
    at[3] = static_cast<uint8_t>(hex[v & 0xF]);
}

}  // namespace

std::optional<LockCodeSalt> LockCodeSalt::fromBytes(const QByteArray& bytes)
{
    if (bytes.size() != 16)
        return std::nullopt;
    LockCodeSalt s;
    for (int i = 0; i < 16; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x20 || c > 0x7E)
            return std::nullopt;
        s.bytes_[static_cast<size_t>(i)] = c;
    }
    return s;
}

const LockCodeSalt& lockCodeSalt() { return current(); }
void setLockCodeSalt(const LockCodeSalt& salt) { current() = salt; }
void resetLockCodeSalt() { current() = makeDefaultSalt(); }

QString deriveLockCode(const QString& pinText, const QByteArray& serial, LockBuffer& buffer, const LockCodeSalt& salt)
{
    // Each pass hashes as many bytes as its text is long from byte 2 on, so it also reads the two
    // bytes behind the text: room for those is kept.
    const QByteArray pin = upToZero(toCp1252(pinText), kLockBufferSize - 2);
    const QByteArray sn = upToZero(serial, kLockBufferSize - 6);
    uint8_t* buf = buffer.data();
    buffer.fill(0);

    std::memcpy(buf, pin.constData(), static_cast<size_t>(pin.size()));
    const uint16_t c1 = TagCRC16(0xFFFF, buf + 2, static_cast<uint16_t>(pin.size()));

    std::memcpy(buf, sn.constData(), static_cast<size_t>(sn.size()));
    putHex4(buf + sn.size(), c1);
    const uint16_t c2 = TagCRC16(c1, buf + 2, static_cast<uint16_t>(sn.size() + 4));

    std::memcpy(buf, salt.bytes().data(), 16);
    putHex4(buf + 16, c2);
    const uint16_t c3 = TagCRC16(c2, buf + 2, 20);

    buffer.fill(0);
    return QString::number(c3);
}

}  // namespace tagimage
