// Tag CRC-16 and the configuration-lock code derived from a PIN and a driver serial.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// CRC-16 of ISO/IEC 15693 (reflected 0x8408, final complement) from the register value `init`,
// returned with its two bytes exchanged; an empty input gives ~init, not exchanged.
uint16_t TagCRC16(uint16_t init, const uint8_t* data, uint16_t length);

namespace tagimage {

// The 16-character constant mixed into every lock code. A secret of the installation: it has no
// text form and must never be logged or shown.
class LockCodeSalt {
public:
    // Sixteen printable ASCII characters, or nothing.
    static std::optional<LockCodeSalt> fromBytes(const QByteArray& bytes);
    const std::array<uint8_t, 16>& bytes() const { return bytes_; }

private:
    LockCodeSalt() = default;
    std::array<uint8_t, 16> bytes_{};
};

// The salt in force: our own default until an installation sets its own.
const LockCodeSalt& lockCodeSalt();
void setLockCodeSalt(const LockCodeSalt& salt);
void resetLockCodeSalt();

inline constexpr int kLockBufferSize = 64;
using LockBuffer = std::array<uint8_t, kLockBufferSize>;

// Derives the decimal lock code from the PIN text and the serial bytes by three chained CRC passes.
// The buffer is cleared before and after, so a code depends on its inputs only; texts longer than
// the buffer allows are cut (the PIN to 62 bytes, the serial to 58).
QString deriveLockCode(const QString& pinText, const QByteArray& serial, LockBuffer& buffer,
                       const LockCodeSalt& salt);

}  // namespace tagimage
