// ESP3 framing, its CRC8 and the tag CRC-16.
#include "stick/crc.h"
#include "stick/esp3.h"

#include <QList>
#include <gtest/gtest.h>

using namespace stick;

namespace {
QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

struct Seen {
    QList<ParseEvent> events;
    QList<QByteArray> packets;
};

Seen feed(Esp3Ring& ring, const QByteArray& bytes)
{
    for (char c : bytes)
        ring.write(static_cast<uint8_t>(c));
    Seen s;
    parseRing(ring, [&](const ParseResult& r) {
        s.events.append(r.event);
        if (r.event == ParseEvent::Packet)
            s.packets.append(r.packet.frame());
    });
    return s;
}

const QByteArray kAck = hex("550001000265" "00" "00");  // RESPONSE, return code 0
}  // namespace

TEST(Crc8, TableAndCheckValue)
{
    const uint8_t start[8] = {0x00, 0x07, 0x0E, 0x09, 0x1C, 0x1B, 0x12, 0x15};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(kCrc8Table[static_cast<size_t>(i)], start[i]) << i;
    // Every entry is the CRC of its own byte.
    for (int i = 0; i < 256; ++i) {
        const uint8_t b = static_cast<uint8_t>(i);
        EXPECT_EQ(CRC8(&b, 1), kCrc8Table[static_cast<size_t>(i)]);
    }
    const char* check = "123456789";
    EXPECT_EQ(CRC8(reinterpret_cast<const uint8_t*>(check), 9), 0xF4);
    EXPECT_EQ(CRC8(nullptr, 0), 0x00);
}

TEST(TagCrc16, X25ByteSwapped)
{
    const char* check = "123456789";
    EXPECT_EQ(TagCRC16(reinterpret_cast<const uint8_t*>(check), 9, 0xFFFF), 0x6E90);
    EXPECT_EQ(TagCRC16(nullptr, 0, 0xFFFF), 0x0000);
    EXPECT_EQ(TagCRC16(nullptr, 0, 0x1234), 0xEDCB);  // complement only, not swapped
}

TEST(Esp3Build, PacketsAsTheGatewayExpectsThem)
{
    const uint8_t version = CO_RD_VERSION, duty = CO_GET_DUTYCYCLE_LIMIT;
    EXPECT_EQ(buildCommonCommand(&version, 1), hex("5500010005700309"));
    EXPECT_EQ(buildCommonCommand(&duty, 1), hex("55000100057023E9"));
    const uint8_t pairing = 0x10;
    EXPECT_EQ(buildRadioErp1(&pairing, 1, 0x01020304, kBroadcastId), hex("55000707017AD1100102030400" "03FFFFFFFFFF0033"));
    // Nine payload bytes fill the 29-byte buffer; more are cut.
    uint8_t ten[10] = {0x0F, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(buildRadioErp1(ten, 10, 0, 0).size(), 29);
}

TEST(Esp3Parse, GoodAndDamagedPackets)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QList<ParseEvent> events;
        int packets;
        int leftInRing;
    };
    QByteArray badHeader = kAck;
    badHeader[5] = 0x66;
    QByteArray badData = kAck;
    badData[7] = 0x01;
    QByteArray tooLong = buildPacket(RadioErp1, QByteArray(36, '\x11'), {});  // 43 bytes
    QByteArray longest = buildPacket(RadioErp1, QByteArray(35, '\x11'), {});  // 42 bytes
    QByteArray highLength = kAck;
    highLength[1] = 0x01;
    // The first bytes of a radio packet whose rest was lost on the line.
    const QByteArray cut = buildRadioErp1(reinterpret_cast<const uint8_t*>("\x10"), 1, 0x01020304, kBroadcastId).left(10);
    const QList<Case> cases = {
        {"good", kAck, {ParseEvent::Packet}, 1, 0},
        {"bytes before the sync byte are dropped", hex("0011AA") + kAck, {ParseEvent::Packet}, 1, 0},
        {"a stray sync byte before a packet", hex("55") + kAck, {ParseEvent::Packet}, 1, 0},
        {"stray sync and length bytes before a packet", hex("5500") + kAck, {ParseEvent::HeaderCrc, ParseEvent::Packet}, 1, 0},
        {"bad header CRC costs the sync byte", badHeader, {ParseEvent::HeaderCrc}, 0, 0},
        {"bad data CRC costs the sync byte", badData, {ParseEvent::DataCrc}, 0, 0},
        {"43 bytes are refused", tooLong, {ParseEvent::TooLong}, 0, 0},
        {"42 bytes are taken", longest, {ParseEvent::Packet}, 1, 0},
        {"high length byte drops the sync byte silently", highLength, {}, 0, 0},
        {"two packets in one read", kAck + kAck, {ParseEvent::Packet, ParseEvent::Packet}, 2, 0},
        {"header only waits", kAck.left(6), {ParseEvent::Incomplete}, 0, 6},
        {"fewer than six bytes wait silently", kAck.left(5), {}, 0, 5},
        // Damage before a good packet: the good one is handled in the same step.
        {"bad header CRC, then a packet", badHeader + kAck, {ParseEvent::HeaderCrc, ParseEvent::Packet}, 1, 0},
        {"bad data CRC, then a packet", badData + kAck, {ParseEvent::DataCrc, ParseEvent::Packet}, 1, 0},
        {"too long, then a packet", tooLong + kAck, {ParseEvent::TooLong, ParseEvent::Packet}, 1, 0},
        {"cut packet, then a packet", cut + kAck, {ParseEvent::Truncated, ParseEvent::Packet}, 1, 0},
        {"cut packet, then a partial packet", cut + kAck.left(7), {ParseEvent::Incomplete}, 0, 17},
    };
    for (const Case& c : cases) {
        Esp3Ring ring;
        const Seen s = feed(ring, c.bytes);
        EXPECT_EQ(s.events, c.events) << c.name;
        EXPECT_EQ(s.packets.size(), c.packets) << c.name;
        EXPECT_EQ(ring.available(), c.leftInRing) << c.name;
    }
}

TEST(Esp3Parse, SplitPacketIsHandledWhenComplete)
{
    Esp3Ring ring;
    const QByteArray version = buildPacket(Response, QByteArray(33, '\0'), {});
    Seen first = feed(ring, version.left(10));
    EXPECT_EQ(first.events, QList<ParseEvent>{ParseEvent::Incomplete});
    Seen second = feed(ring, version.mid(10));
    EXPECT_EQ(second.packets, QList<QByteArray>{version});
    EXPECT_TRUE(ring.empty());
}

TEST(Esp3Parse, PacketAcrossTheEndOfTheRing)
{
    Esp3Ring ring;
    ring.writeIndex = ring.readIndex = 250;
    const QByteArray pkt = buildPacket(RadioErp1, hex("D1100102030400"), hex("01FFFFFFFFFF00"));
    const Seen s = feed(ring, pkt);
    ASSERT_EQ(s.packets.size(), 1);
    EXPECT_EQ(s.packets[0], pkt);
    EXPECT_EQ(ring.readIndex, static_cast<uint8_t>(250 + pkt.size()));
}

TEST(Esp3Ring, FullRingKeepsTheNewestBytes)
{
    Esp3Ring ring;
    for (int i = 0; i < 300; ++i)
        ring.write(static_cast<uint8_t>(i));
    EXPECT_EQ(ring.available(), Esp3Ring::kCapacity);
    EXPECT_EQ(ring.at(0), static_cast<uint8_t>(300 - Esp3Ring::kCapacity));
    EXPECT_EQ(ring.at(Esp3Ring::kCapacity - 1), static_cast<uint8_t>(299));
    // A full ring always parses on (42 bytes or more are there), so nothing is stuck.
    for (int step = 0; step < 300 && ring.available() >= 6; ++step)
        parseRing(ring, [](const ParseResult&) {});
    EXPECT_LT(ring.available(), 6);
}
