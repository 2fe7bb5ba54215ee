/*
 * Computes CRC-8 bytewise through a table derived from the polynomial.
 */
#include "crc.h"

namespace stick {
namespace {
constexpr std::array<uint8_t, 256> makeTable()
{
    std::array<uint8_t, 256> t{};
    for (int i = 0; i < 256; ++i) {
        uint8_t c = static_cast<uint8_t>(i);
        // For i = 1, seven shifts give 0x80; the eighth drops that bit and XORs 0x07, so entry 1
        // is 0x07.
        for (int b = 0; b < 8; ++b)
            c = static_cast<uint8_t>((c & 0x80) ? (c << 1) ^ 0x07 : c << 1);
        t[static_cast<size_t>(i)] = c;
    }
    return t;
}
}  // namespace

const std::array<uint8_t, 256> kCrc8Table = makeTable();

uint8_t CRC8(const uint8_t* data, size_t length, uint8_t init)
{
    uint8_t crc = init;
    for (size_t i = 0; i < length; ++i)
        crc = crc8Step(crc, data[i]);
    return crc;
}
}  // namespace stick
