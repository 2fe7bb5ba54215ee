// Random and mutated byte streams through the frame parser and the telegram decoder: no crash, no
// hang, no growth, and nothing damaged ever passes for a good packet or a complete tag. Seeded, so
// every run feeds the same streams.
#include "tests/support/programstate.h"
#include "app/profile.h"
#include "platform/messagebox.h"
#include "stick/crc.h"
#include "sticktestutil.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace stick;

namespace {
constexpr uint32_t kGateway = 0xFF8A1234u;
constexpr uint32_t kStick = 0x0194ABCDu;

using Rng = std::mt19937;

int pick(Rng& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

// A byte that is often one the parser cares about.
uint8_t byteOf(Rng& rng)
{
    switch (pick(rng, 0, 7)) {
    case 0: return kSync;
    case 1: return 0x00;
    default: return static_cast<uint8_t>(pick(rng, 0, 255));
    }
}

QByteArray randomBytes(Rng& rng, int n)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b.append(static_cast<char>(byteOf(rng)));
    return b;
}

// One good packet of any kind the gateway sends.
QByteArray goodPacket(Rng& rng)
{
    switch (pick(rng, 0, 3)) {
    case 0: return buildPacket(Response, QByteArray(1, static_cast<char>(pick(rng, 0, 3))), {});
    case 1: return buildPacket(Response, randomBytes(rng, pick(rng, 0, 33)), randomBytes(rng, pick(rng, 0, 2)));
    default: {
        const uint8_t frameIds[] = {0x10, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x05};
        QByteArray payload(1, static_cast<char>(frameIds[pick(rng, 0, 7)]));
        payload.append(randomBytes(rng, pick(rng, 0, 12)));
        return radioFrame(payload, pick(rng, 0, 3) ? kStick : 0x0BADF00Du, pick(rng, 0, 3) ? kGateway : 0x12345678u);
    }
    }
}

// A whole tag as the stick reports it, with correct CRCs.
QList<QByteArray> tagTelegrams(Rng& rng)
{
    const int rwSize = pick(rng, 0, 80), roSize = pick(rng, 0, 40);
    std::vector<uint8_t> id(35, 0);
    id[2] = 0x60, id[4] = static_cast<uint8_t>(rwSize), id[6] = 0x20, id[7] = 0x01, id[8] = static_cast<uint8_t>(roSize);
    for (int i = 10; i < 32; ++i)
        id[static_cast<size_t>(i)] = static_cast<uint8_t>(pick(rng, 0, 255));
    uint16_t c = TagCRC16(&id[2], 30, 0xFFFF);
    id[0] = static_cast<uint8_t>(c & 0xFF), id[1] = static_cast<uint8_t>(c >> 8);
    QList<QByteArray> t;
    for (int n = 0; n < 5; ++n) {
        QByteArray p(1, '\x16');
        p.append(static_cast<char>(n));
        p.append(reinterpret_cast<const char*>(id.data()) + 7 * n, 7);
        t << p;
    }
    const auto area = [&](char frame, int size) {
        const int blocks = size / 6 + 2;
        std::vector<uint8_t> a(static_cast<size_t>(6 * blocks), 0xFF);
        for (int i = 0; i < size; ++i)
            a[static_cast<size_t>(2 + i)] = static_cast<uint8_t>(pick(rng, 0, 255));
        const uint16_t ac = TagCRC16(a.data() + 2, static_cast<uint16_t>(size), 0xFFFF);
        a[0] = static_cast<uint8_t>(ac & 0xFF), a[1] = static_cast<uint8_t>(ac >> 8);
        for (int k = 0; k < blocks; ++k) {
            QByteArray p(1, frame);
            p.append('\0');
            p.append(static_cast<char>(k));
            p.append(reinterpret_cast<const char*>(a.data()) + 6 * k, 6);
            t << p;
        }
    };
    area('\x17', rwSize);
    area('\x18', roSize);
    t << QByteArray::fromHex("19E0");
    return t;
}

// Damage of one kind at a random place.
void mutate(Rng& rng, QByteArray& b)
{
    if (b.isEmpty())
        return;
    const int at = pick(rng, 0, static_cast<int>(b.size()) - 1);
    switch (pick(rng, 0, 4)) {
    case 0: b[at] = static_cast<char>(b[at] ^ (1 << pick(rng, 0, 7))); break;
    case 1: b.remove(at, pick(rng, 1, 8)); break;
    case 2: b.insert(at, randomBytes(rng, pick(rng, 1, 6))); break;
    case 3: b.insert(at, b.mid(at, pick(rng, 1, 20))); break;
    default: b.truncate(at); break;
    }
}

// Feeds the bytes in pieces as the serial port delivers them, parsing after each.
template <typename Parse>
void feed(Rng& rng, Esp3Ring& ring, const QByteArray& bytes, Parse parse)
{
    for (int at = 0; at < bytes.size();) {
        const int n = std::min(static_cast<int>(bytes.size()) - at, pick(rng, 1, 64));
        ASSERT_LE(n, ring.freeSpace());
        for (int i = 0; i < n; ++i)
            ring.write(static_cast<uint8_t>(bytes[at + i]));
        at += n;
        parse();
        // What stays unparsed is at most the beginning of one packet.
        ASSERT_LT(ring.available(), kMaxPacketSize);
    }
}

bool goodFrame(const QByteArray& f)
{
    const auto* p = reinterpret_cast<const uint8_t*>(f.constData());
    return f.size() >= 7 && f.size() <= kMaxPacketSize && p[0] == kSync && p[1] == 0 && CRC8(p + 1, 4) == p[5] &&
           f.size() == p[2] + p[3] + 7 && CRC8(p + 6, static_cast<size_t>(f.size() - 7)) == p[f.size() - 1];
}
}  // namespace

TEST(StickFuzz, ParserTakesOnlyGoodPacketsAndFindsEveryIntactOne)
{
    for (unsigned seed = 1; seed <= 200; ++seed) {
        Rng rng(seed);
        // Pure noise.
        {
            Esp3Ring ring;
            feed(rng, ring, randomBytes(rng, 3000), [&] {
                const int before = ring.available();
                int here = 0;
                parseRing(ring, [&](const ParseResult& r) {
                    ++here;
                    if (r.event == ParseEvent::Packet)
                        EXPECT_TRUE(goodFrame(r.packet.frame())) << seed;
                });
                // Every event but the last wait costs at least one byte: the parse always ends.
                ASSERT_LE(here, before + 1) << seed;
            });
        }
        // Good packets with damage in between: every packet well clear of the damage comes through.
        QByteArray stream;
        QList<QByteArray> packets;
        QList<int> starts;
        QList<std::pair<int, int>> damaged;  // where a damaged packet starts and ends
        for (int i = 0; i < 60; ++i) {
            QByteArray pkt = goodPacket(rng);
            if (pick(rng, 0, 4) == 0) {
                mutate(rng, pkt);
                damaged << std::make_pair(static_cast<int>(stream.size()), static_cast<int>(stream.size() + pkt.size()));
                stream += pkt;
                continue;
            }
            starts << static_cast<int>(stream.size());
            packets << pkt;
            stream += pkt;
        }
        QList<QByteArray> seen;
        Esp3Ring ring;
        feed(rng, ring, stream, [&] {
            parseRing(ring, [&](const ParseResult& r) {
                if (r.event == ParseEvent::Packet) {
                    EXPECT_TRUE(goodFrame(r.packet.frame())) << seed;
                    seen << r.packet.frame();
                }
            });
        });
        // A damaged packet may hold a false header whose length reaches one packet beyond it.
        const auto clear = [&](int start) {
            for (const auto& [from, to] : damaged)
                if (start >= from && start < to + kMaxPacketSize)
                    return false;
            return true;
        };
        int from = 0;
        for (int i = 0; i < packets.size(); ++i) {
            if (!clear(starts[i]))
                continue;
            const int found = static_cast<int>(seen.indexOf(packets[i], from));
            EXPECT_GE(found, 0) << "seed " << seed << " packet " << i;
            if (found >= 0)
                from = found + 1;
        }
    }
}

TEST(StickFuzz, DecoderNeverClaimsADamagedTag)
{
    RecordingMessageBoxes boxes;
    languageIndex = 0;
    resetStickReception();
    int completeTags = 0;
    for (unsigned seed = 1; seed <= 100; ++seed) {
        Rng rng(seed);
        ProgrammerHost host;
        ProgrammerLink link(host);
        link.ownId = kGateway;
        for (int round = 0; round < 40; ++round) {
            host.receiverId_ = QStringLiteral("0x0194ABCD");
            if (pick(rng, 0, 9) == 0)
                link.expectPairing();
            QByteArray stream;
            if (pick(rng, 0, 2) == 0) {
                for (const QByteArray& t : tagTelegrams(rng))
                    stream += radioFrame(t, kStick, kGateway);
            } else {
                for (int i = 0; i < 8; ++i)
                    stream += goodPacket(rng);
            }
            for (int m = pick(rng, 0, 3); m > 0; --m)
                mutate(rng, stream);
            feed(rng, link.ring, stream, [&] { link.ProcessUsartData(); });
            ASSERT_GE(link.identBlockState, 0);
            ASSERT_LE(link.identBlockState, 5);
            ASSERT_LE(link.rwBlockCount, link.rwBlocksExpected);
            ASSERT_LE(link.rBlockCount, link.rBlocksExpected);
            if (receivedTag.complete()) {
                // Claimed whole: every area's CRC must hold over what the buffers really hold.
                ++completeTags;
                const int rwSize = tagident[4] + 256 * tagident[5], roSize = tagident[8] + 256 * tagident[9];
                EXPECT_EQ(TagCRC16(tagident + 2, 30, 0xFFFF), tagident[0] + 256 * tagident[1]) << seed;
                EXPECT_EQ(TagCRC16(tagrwdata + 2, static_cast<uint16_t>(rwSize), 0xFFFF), tagrwdata[0] + 256 * tagrwdata[1]) << seed;
                EXPECT_EQ(TagCRC16(tagrdata + 2, static_cast<uint16_t>(roSize), 0xFFFF), tagrdata[0] + 256 * tagrdata[1]) << seed;
            }
            // Nothing piles up: the log and the boxes are the host's, the link keeps no list.
            host.log.clear();
            boxes.calls.clear();
        }
    }
    // The streams reach the deep states, not just the refusals.
    EXPECT_GT(completeTags, 100);
    resetStickReception();
    for (auto& p : settingsVariablesField)
        p = STRUCT_XML_FILE_VARIABLES{};
}
