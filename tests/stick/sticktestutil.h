// Shared pieces of the stick link tests: pumping the event loop and building received packets.
#pragma once

#include "stick/esp3.h"
#include "stick/programmer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>

// Runs the event loop until the predicate holds or the time is over.
inline bool pumpUntil(const std::function<bool()>& pred, int ms = 4000)
{
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

inline void pumpFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
}

// The data of a RADIO_ERP1 telegram to the programmer: RORG, payload, sender ID, status.
inline QByteArray radioData(const QByteArray& payload, uint32_t sender)
{
    QByteArray data(1, static_cast<char>(stick::kRorgProgrammer));
    data.append(payload);
    for (int k = 0; k < 4; ++k)
        data.append(static_cast<char>(sender >> (24 - 8 * k)));
    data.append('\0');
    return data;
}

// Its optional data: subtelegram count, destination ID, signal strength, security level.
inline QByteArray radioOptional(uint32_t destination)
{
    QByteArray opt(1, '\x01');
    for (int k = 0; k < 4; ++k)
        opt.append(static_cast<char>(destination >> (24 - 8 * k)));
    opt.append('\xC0');
    opt.append('\0');
    return opt;
}

// The whole RADIO_ERP1 frame as the gateway sends it.
inline QByteArray radioFrame(const QByteArray& payload, uint32_t sender, uint32_t destination)
{
    return stick::buildPacket(stick::RadioErp1, radioData(payload, sender), radioOptional(destination));
}

// A received RADIO_ERP1 packet carrying a programmer telegram.
inline stick::Esp3Packet radioPacket(const QByteArray& payload, uint32_t sender, uint32_t destination)
{
    const QByteArray data = radioData(payload, sender);
    const QByteArray opt = radioOptional(destination);
    const QByteArray frame = stick::buildPacket(stick::RadioErp1, data, opt);
    stick::Esp3Packet p;
    p.size = static_cast<int>(frame.size());
    p.dataLength = static_cast<uint8_t>(data.size());
    p.optionalLength = static_cast<uint8_t>(opt.size());
    p.type = stick::RadioErp1;
    for (int i = 0; i < p.size && i < stick::kMaxPacketSize; ++i)
        p.bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(frame[i]);
    return p;
}

inline bool logHas(const QStringList& log, const QString& text)
{
    for (const QString& l : log)
        if (l.contains(text))
            return true;
    return false;
}
