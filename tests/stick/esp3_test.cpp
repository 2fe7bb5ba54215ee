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

// One receive step: the bytes it brought, then the parse (noMoreBytes when it brought none).
Seen feed(Esp3Ring& ring, const QByteArray& bytes, bool noMoreBytes = false)
{
    for (char c : bytes)
        ring.write(static_cast<uint8_t>(c));
    Seen s;
    parseRing(
        ring,
        [&](const ParseResult& r) {
            s.events.append(r.event);
            if (r.event == ParseEvent::Packet)
                s.packets.append(r.packet.frame());
        },
        noMoreBytes);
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
    // Each case: what one read of the bytes gives, then what a receive step that brings nothing gives.
    struct Case {
        const char* name;
        QByteArray bytes;
        QList<ParseEvent> events;
        int packets;
        int leftInRing;
        QList<ParseEvent> idleEvents;
        int idlePackets;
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
    using E = ParseEvent;
    const QList<Case> cases = {
        {"good", kAck, {E::Packet}, 1, 0, {}, 0},
        {"bytes before the sync byte are dropped", hex("0011AA") + kAck, {E::Packet}, 1, 0, {}, 0},
        {"a stray sync byte before a packet", hex("55") + kAck, {E::Packet}, 1, 0, {}, 0},
        {"stray sync and length bytes before a packet", hex("5500") + kAck, {E::HeaderCrc, E::Packet}, 1, 0, {}, 0},
        {"bad header CRC costs the sync byte", badHeader, {E::HeaderCrc}, 0, 0, {}, 0},
        {"bad data CRC costs the sync byte", badData, {E::DataCrc}, 0, 0, {}, 0},
        {"43 bytes are refused", tooLong, {E::TooLong}, 0, 0, {}, 0},
        {"42 bytes are taken", longest, {E::Packet}, 1, 0, {}, 0},
        {"high length byte drops the sync byte silently", highLength, {}, 0, 0, {}, 0},
        {"two packets in one read", kAck + kAck, {E::Packet, E::Packet}, 2, 0, {}, 0},
        {"header only waits, and goes when its rest does not come", kAck.left(6), {E::Incomplete}, 0, 6, {E::Truncated}, 0},
        {"fewer than six bytes wait silently", kAck.left(5), {}, 0, 5, {E::Truncated}, 0},
        // Damage before a good packet: the good one is handled in the same step.
        {"bad header CRC, then a packet", badHeader + kAck, {E::HeaderCrc, E::Packet}, 1, 0, {}, 0},
        {"bad data CRC, then a packet", badData + kAck, {E::DataCrc, E::Packet}, 1, 0, {}, 0},
        {"too long, then a packet", tooLong + kAck, {E::TooLong, E::Packet}, 1, 0, {}, 0},
        // A cut packet whose length reaches over a whole one holds it only until the line is quiet.
        {"cut packet, then a packet", cut + kAck, {E::Incomplete}, 0, 18, {E::Truncated, E::Packet}, 1},
        {"cut packet, then a partial packet", cut + kAck.left(7), {E::Incomplete}, 0, 17, {E::Truncated, E::Truncated}, 0},
    };
    for (const Case& c : cases) {
        Esp3Ring ring;
        const Seen s = feed(ring, c.bytes);
        EXPECT_EQ(s.events, c.events) << c.name;
        EXPECT_EQ(s.packets.size(), c.packets) << c.name;
        EXPECT_EQ(ring.available(), c.leftInRing) << c.name;
        const Seen idle = feed(ring, {}, true);
        EXPECT_EQ(idle.events, c.idleEvents) << c.name;
        EXPECT_EQ(idle.packets.size(), c.idlePackets) << c.name;
        EXPECT_TRUE(ring.empty()) << c.name;
    }
}

namespace {
// A programmer telegram from the stick as the gateway hands it over.
QByteArray stickTelegram(const QByteArray& payload)
{
    QByteArray data(1, static_cast<char>(kRorgProgrammer));
    data += payload + hex("0194ABCD00");
    return buildPacket(RadioErp1, data, hex("01FF8A1234C000"));
}

// Feeds the stream in pieces cut at the given positions, parsing after each piece as a receive step
// does, then one step that brings nothing.
Seen feedCut(const QByteArray& stream, const QList<int>& cuts)
{
    Esp3Ring ring;
    Seen all;
    int from = 0;
    QList<int> ends = cuts;
    ends.append(static_cast<int>(stream.size()));
    for (int to : ends) {
        const Seen s = feed(ring, stream.mid(from, to - from));
        all.events += s.events;
        all.packets += s.packets;
        from = to;
    }
    const Seen idle = feed(ring, {}, true);
    all.events += idle.events;
    all.packets += idle.packets;
    return all;
}
}  // namespace

TEST(Esp3Parse, NoUndamagedTelegramIsLostWhereverItIsCut)
{
    // Telegrams whose own bytes hold a whole good packet: an RW block of six zero bytes with index
    // 0x55 (as the last blocks of a zeroed 510-byte area come) holds 55 00 00 00 00 00 00.
    const QList<QByteArray> telegrams = {
        stickTelegram(hex("170055000000000000")),
        stickTelegram(hex("180055000000000000")),
        stickTelegram(hex("170000550000000000")),
        stickTelegram(hex("160355000000000000")),
        stickTelegram(hex("19E0")),
        kAck,
        // A version reply whose bytes hold a whole acknowledgement.
        buildPacket(Response, hex("00") + kAck + QByteArray(24, '\0'), {}),
    };
    for (const QByteArray& t : telegrams) {
        const std::string name = t.toHex().toStdString();
        const int n = static_cast<int>(t.size());
        // Two reads: cut at every place.
        for (int a = 1; a < n; ++a) {
            const Seen s = feedCut(t, {a});
            EXPECT_EQ(s.packets, QList<QByteArray>{t}) << name << " cut at " << a;
            EXPECT_FALSE(s.events.contains(ParseEvent::Truncated)) << name << " cut at " << a;
        }
        // Three reads: every pair of places.
        for (int a = 1; a < n; ++a)
            for (int b = a + 1; b < n; ++b)
                EXPECT_EQ(feedCut(t, {a, b}).packets, QList<QByteArray>{t}) << name << " cut at " << a << ", " << b;
        // A byte at a time.
        QList<int> every;
        for (int a = 1; a < n; ++a)
            every.append(a);
        EXPECT_EQ(feedCut(t, every).packets, QList<QByteArray>{t}) << name << " byte by byte";
    }
    // A whole tag of zero areas (a 510-byte RW area in 87 blocks) in reads of every length.
    QByteArray stream;
    QList<QByteArray> packets;
    for (int n = 0; n < 5; ++n)
        packets << stickTelegram(hex("16") + QByteArray(1, static_cast<char>(n)) + QByteArray(7, '\0'));
    for (int k = 0; k < 87; ++k)
        packets << stickTelegram(hex("1700") + QByteArray(1, static_cast<char>(k)) + QByteArray(6, '\0'));
    packets << stickTelegram(hex("19E0"));
    for (const QByteArray& p : packets)
        stream += p;
    for (int len = 1; len <= 64; ++len) {
        QList<int> cuts;
        for (int at = len; at < stream.size(); at += len)
            cuts.append(at);
        const Seen s = feedCut(stream, cuts);
        EXPECT_EQ(s.packets, packets) << "reads of " << len;
        EXPECT_FALSE(s.events.contains(ParseEvent::Truncated)) << "reads of " << len;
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
