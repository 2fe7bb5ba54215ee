#include "crc.h"

namespace stick {
namespace {
constexpr std::array<uint8_t, 256> makeTable()
{
    std::array<uint8_t, 256> t{};
    for (int i = 0; i < 256; ++i) {
        uint8_t c = static_cast<uint8_t>(i);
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

uint16_t TagCRC16(const uint8_t* data, uint16_t length, uint16_t init)
{
    if (length == 0)
        return static_cast<uint16_t>(~init);
    uint16_t crc = init;
    for (uint16_t i = 0; i < length; ++i) {
        uint8_t byte = data[i];
        for (int b = 0; b < 8; ++b) {
            const bool mix = ((byte ^ crc) & 1) != 0;
            crc = static_cast<uint16_t>(crc >> 1);
            if (mix)
                crc ^= 0x8408;
            byte = static_cast<uint8_t>(byte >> 1);
        }
    }
    crc = static_cast<uint16_t>(~crc);
    return static_cast<uint16_t>((crc >> 8) | (crc << 8));
}
