// The two check sums of the stick link: ESP3's CRC8 and the tag areas' CRC-16.
#pragma once

#include "tagimage/lockcode.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace stick {

// CRC-8 of EnOcean Serial Protocol 3: polynomial 0x07, initial 0, no reflection, no final XOR.
extern const std::array<uint8_t, 256> kCrc8Table;

inline uint8_t crc8Step(uint8_t crc, uint8_t byte) { return kCrc8Table[static_cast<uint8_t>(crc ^ byte)]; }
uint8_t CRC8(const uint8_t* data, size_t length, uint8_t init = 0);

}  // namespace stick

// CRC-16 of ISO/IEC 15693 from the given start value, complemented and byte-swapped; so comparing it with
// byte 0 + 256 * byte 1 matches a CRC stored high byte first. No bytes: the complement of init.
// The tag image's function, in the argument order of the stick code.
inline uint16_t TagCRC16(const uint8_t* data, uint16_t length, uint16_t init) { return TagCRC16(init, data, length); }
