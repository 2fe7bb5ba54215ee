/*
 * Builds serial packets for sending and cuts the received byte stream back into packets. A frame
 * consists of the sync byte, a four-byte header with its own CRC, then data and optional data
 * under a second CRC. Received bytes enter an Esp3Ring through write; parseRing reads them by
 * offset, checks both CRCs and reports through its callback. The ring carries unread bytes from
 * one call to the next, so a packet may arrive in pieces.
 */
#include "esp3.h"

#include "stick/crc.h"

#include <QString>
#include <algorithm>

namespace stick {

QByteArray buildPacket(uint8_t type, const QByteArray& data, const QByteArray& optional)
{
    QByteArray p;
    const int dl = static_cast<int>(data.size());
    p.append(static_cast<char>(kSync));
    p.append(static_cast<char>((dl >> 8) & 0xFF));
    p.append(static_cast<char>(dl & 0xFF));
    p.append(static_cast<char>(optional.size() & 0xFF));
    p.append(static_cast<char>(type));
    // The header CRC covers the four bytes behind the sync byte, so it has to be taken while p
    // holds exactly these five bytes.
    p.append(static_cast<char>(CRC8(reinterpret_cast<const uint8_t*>(p.constData()) + 1, 4)));
    const QByteArray body = data + optional;
    p.append(body);
    p.append(static_cast<char>(CRC8(reinterpret_cast<const uint8_t*>(body.constData()), static_cast<size_t>(body.size()))));
    return p;
}

QByteArray buildRadioErp1(const uint8_t* payload, int n, uint32_t sender, uint32_t destination)
{
    // With n at its limit of 9 the last byte written is index 28, the end of the array.
    n = std::clamp(n, 0, kMaxPayload);
    // 29 bytes hold the longest telegram.
    std::array<uint8_t, 29> b{kSync, 0x00, 0x00, 0x07, RadioErp1, 0x00, kRorgProgrammer};
    // The data part is telegram type, n payload bytes, four sender bytes and status: n = 4 gives
    // 10. The optional part always has 7 bytes.
    b[2] = static_cast<uint8_t>(n + 6);
    b[5] = CRC8(&b[1], 4);
    for (int i = 0; i < n; ++i)
        b[static_cast<size_t>(7 + i)] = payload[i];
    auto put32 = [&](int at, uint32_t v) {
        for (int k = 0; k < 4; ++k)
            b[static_cast<size_t>(at + k)] = static_cast<uint8_t>(v >> (24 - 8 * k));
    };
    put32(7 + n, sender);
    b[static_cast<size_t>(11 + n)] = 0x00;  // status
    b[static_cast<size_t>(12 + n)] = 0x03;  // sub-telegram count
    put32(13 + n, destination);
    b[static_cast<size_t>(17 + n)] = 0xFF;  // signal strength
    b[static_cast<size_t>(18 + n)] = 0x00;  // security level
    // Covers data and optional part together, n + 6 and 7 bytes.
    b[static_cast<size_t>(19 + n)] = CRC8(&b[6], static_cast<size_t>(13 + n));
    return QByteArray(reinterpret_cast<const char*>(b.data()), n + 20);
}

QByteArray buildCommonCommand(const uint8_t* data, int m)
{
    m = std::clamp(m, 0, kMaxPayload);
    std::array<uint8_t, 16> b{kSync, 0x00, 0x00, 0x00, CommonCommand};
    b[2] = static_cast<uint8_t>(m);
    b[5] = CRC8(&b[1], 4);
    for (int i = 0; i < m; ++i)
        b[static_cast<size_t>(6 + i)] = data[i];
    b[static_cast<size_t>(6 + m)] = CRC8(&b[6], static_cast<size_t>(m));
    return QByteArray(reinterpret_cast<const char*>(b.data()), m + 7);
}

void Esp3Ring::write(uint8_t b)
{
    // One more byte on 255 unread ones would make both indexes equal, and the full ring would look
    // empty.
    if (available() == kCapacity)
        drop(1);
    buf_[writeIndex] = b;
    ++writeIndex;
}

void parseRing(Esp3Ring& ring, const std::function<void(const ParseResult&)>& onEvent, bool noMoreBytes)
{
    // Every pass either hands on a packet or drops at least one byte, so the loop ends.
    while (!ring.empty()) {
        if (ring.at(0) != kSync) {
            ring.drop(1);
            continue;
        }
        const int avail = ring.available();
        // The start of a packet whose rest did not come: only now may its sync byte go, so that a
        // packet inside its length (its own data may look like one) is never taken for the real one.
        const auto dropUnfinished = [&] {
            ParseResult r;
            r.event = ParseEvent::Truncated;
            ring.drop(1);
            onEvent(r);
        };
        if (avail < 6) {
            if (!noMoreBytes)
                return;
            dropUnfinished();
            continue;
        }
        // A high length byte other than 0 means at least 256 data bytes, far over kMaxPacketSize.
        // Such a sync byte goes without an event.
        if (ring.at(1) != 0) {
            ring.drop(1);
            continue;
        }
        uint8_t header[4];
        for (int i = 0; i < 4; ++i)
            header[i] = ring.at(1 + i);
        ParseResult r;
        r.computed = CRC8(header, 4);
        r.received = ring.at(5);
        if (r.computed != r.received) {
            r.event = ParseEvent::HeaderCrc;
            // Only the sync byte goes, because the real packet may begin among the bytes just read
            // as a header.
            ring.drop(1);
            onEvent(r);
            continue;
        }
        const int dataLength = ring.at(2);
        const int optionalLength = ring.at(3);
        // The 7 are sync byte, header, header CRC and data CRC: 10 data and 7 optional bytes make
        // 24.
        const int total = dataLength + optionalLength + 7;
        if (total > kMaxPacketSize) {
            r.event = ParseEvent::TooLong;
            ring.drop(1);
            onEvent(r);
            continue;
        }
        if (avail < total) {
            if (noMoreBytes) {
                dropUnfinished();
                continue;
            }
            // Nothing is dropped here, so the next call starts again at the same sync byte.
            r.event = ParseEvent::Incomplete;
            onEvent(r);
            return;
        }
        uint8_t crc = 0;
        // Taken byte by byte through at, since the packet may wrap round the end of the ring's
        // array.
        for (int i = 6; i < total - 1; ++i)
            crc = crc8Step(crc, ring.at(i));
        r.computed = crc;
        r.received = ring.at(total - 1);
        if (r.computed != r.received) {
            r.event = ParseEvent::DataCrc;
            ring.drop(1);
            onEvent(r);
            continue;
        }
        r.event = ParseEvent::Packet;
        r.packet.size = total;
        r.packet.dataLength = static_cast<uint8_t>(dataLength);
        r.packet.optionalLength = static_cast<uint8_t>(optionalLength);
        r.packet.type = ring.at(4);
        for (int i = 0; i < total; ++i)
            r.packet.bytes[static_cast<size_t>(i)] = ring.at(i);
        ring.drop(total);
        onEvent(r);
    }
}

QString hexBytes(const QByteArray& bytes, bool blankBefore)
{
    QString s;
    s.reserve(bytes.size() * 3);
    for (char c : bytes) {
        if (blankBefore)
            s += QLatin1Char(' ');
        // The cast keeps bytes from 0x80 up from turning negative where char is signed.
        s += QStringLiteral("%1").arg(static_cast<uint8_t>(c), 2, 16, QLatin1Char('0')).toUpper();
    }
    return s;
}

}  // namespace stick
