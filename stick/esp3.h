// EnOcean Serial Protocol 3 packets as the gateway link writes and reads them.
#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <functional>

namespace stick {

inline constexpr uint8_t kSync = 0x55;
inline constexpr int kMaxPacketSize = 42;   // longer packets are refused on reception
inline constexpr int kMaxPayload = 9;       // programmer telegram bytes after the telegram type
inline constexpr uint8_t kRorgProgrammer = 0xD1;
inline constexpr uint32_t kBroadcastId = 0xFFFFFFFFu;

enum PacketType : uint8_t { RadioErp1 = 1, Response = 2, CommonCommand = 5 };
enum CommonCode : uint8_t { CO_RD_VERSION = 0x03, CO_GET_DUTYCYCLE_LIMIT = 0x23 };

// One whole received packet, copied out of the ring; reads outside it give 0.
struct Esp3Packet {
    std::array<uint8_t, kMaxPacketSize> bytes{};
    int size = 0;
    uint8_t dataLength = 0;
    uint8_t optionalLength = 0;
    uint8_t type = 0;
    uint8_t data(int i) const { return i >= 0 && i < dataLength ? bytes[static_cast<size_t>(6 + i)] : 0; }
    uint8_t optional(int j) const
    {
        return j >= 0 && j < optionalLength ? bytes[static_cast<size_t>(6 + dataLength + j)] : 0;
    }
    QByteArray frame() const { return QByteArray(reinterpret_cast<const char*>(bytes.data()), size); }
};

// A RADIO_ERP1 packet carrying a programmer telegram of n payload bytes (n <= 9; more are cut).
QByteArray buildRadioErp1(const uint8_t* payload, int n, uint32_t sender, uint32_t destination);
// A COMMON_COMMAND packet of m data bytes, the command code first (m <= 9; more are cut).
QByteArray buildCommonCommand(const uint8_t* data, int m);
// Any packet of the given type (used by the simulated gateway for its replies and radio telegrams).
QByteArray buildPacket(uint8_t type, const QByteArray& data, const QByteArray& optional);

// The 256-byte receive ring with 8-bit indexes: unread bytes run from readIndex up to writeIndex.
class Esp3Ring {
public:
    static constexpr int kCapacity = 255;  // one place stays free, so full and empty differ
    int available() const { return static_cast<uint8_t>(writeIndex - readIndex); }
    int freeSpace() const { return kCapacity - available(); }
    bool empty() const { return writeIndex == readIndex; }
    // Stores a byte; on a full ring the oldest unread byte goes, so the newest bytes are kept.
    void write(uint8_t b);
    uint8_t at(int offset) const { return buf_[static_cast<uint8_t>(readIndex + offset)]; }
    void drop(int n) { readIndex = static_cast<uint8_t>(readIndex + n); }
    uint8_t writeIndex = 0;
    uint8_t readIndex = 0;

private:
    std::array<uint8_t, 256> buf_{};
};

// What the parser met. Every event but Packet and the two waits drops the sync byte. Truncated: the
// start of a packet whose rest did not come.
enum class ParseEvent { Packet, Waiting, Incomplete, HeaderCrc, TooLong, DataCrc, Truncated };
struct ParseResult {
    ParseEvent event = ParseEvent::Waiting;
    Esp3Packet packet;  // the packet, for Packet
    uint8_t computed = 0;
    uint8_t received = 0;
};

// Cuts the ring into packets. Each good packet leaves the ring before it is handed on, so a handler that
// runs the message loop can never see it twice. A damaged or foreign byte costs that byte and parsing
// goes on at once with the next sync byte; it stops only when the rest is an incomplete packet, which
// waits for its further bytes however long it is. noMoreBytes: no further byte will come for it (the
// receive step brought nothing new), so the start of a packet left unfinished is dropped as well.
void parseRing(Esp3Ring& ring, const std::function<void(const ParseResult&)>& onEvent, bool noMoreBytes = false);

QString hexBytes(const QByteArray& bytes, bool blankBefore);

}  // namespace stick
