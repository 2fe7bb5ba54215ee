// What the programming-run helper and the tests that drive it agree on: the reader, the tags, the
// data set and where a tag's memory is kept.
#pragma once

#include "app/profile.h"
#include "platform/feiglib/simworld.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace logrunhelper {

inline const QString kReaderId = QStringLiteral("0001A2B3");
constexpr uint64_t kSerialBase = 7000;  // luminaire serial number of the first driver
constexpr int kSerialAdr = 279;         // 8 bytes, most significant first
constexpr int kDaliAdr = 300;           // DALI short address, counted up from 0
constexpr int kChangeFlagByte = 131;    // byte 3 of block 32

// Driver i of the run: a QD driver tag with a serial number of its own.
inline feiglib::SimTagSpec tagSpec(int i)
{
    feiglib::SimTagSpec s;
    s.uid = QStringLiteral("E00208112233%1").arg(i, 4, 16, QLatin1Char('0')).toUpper();
    s.family = feiglib::SimFamily::QD;
    s.gtin = QStringLiteral("0A1B2C000101");
    s.fw = QStringLiteral("0103");
    s.hw = QStringLiteral("0201");
    s.serial = QStringLiteral("%1").arg(0x5A0000 + i, 16, 16, QLatin1Char('0')).toUpper();
    s.dali = QStringLiteral("020000");
    return s;
}

// The drivers log's serial number of driver i: the tag's serial, decimal, 16 digits.
inline QString loggedSerial(int i)
{
    return QStringLiteral("%1").arg(tagSpec(i).serial.toULongLong(nullptr, 16), 16, 10, QLatin1Char('0'));
}

inline STRUCT_XML_FILE_VARIABLES runProfile()
{
    const feiglib::SimTagSpec s = tagSpec(0);
    STRUCT_XML_FILE_VARIABLES p;
    p.editGTIN = s.gtin;
    p.editFW = s.fw;
    p.editHW = s.hw;
    p.editSerial = s.serial;
    p.feigHandHeldID = QStringLiteral("0x") + kReaderId;
    p.current.defaultValue = QStringLiteral("350");
    p.dali251SNcount = 1;
    p.sub251LumSN.defaultValue = QString::number(kSerialBase);
    p.sub251LumSN.address = QString::number(kSerialAdr);
    p.sub251LumSN.size = QStringLiteral("8");
    p.daliAdrCount = 1;
    p.daAdress.defaultValue = QStringLiteral("0");
    p.daAdress.address = QString::number(kDaliAdr);
    p.daAdress.size = QStringLiteral("1");
    return p;
}

// Tag image line: the tag byte address (not minus 32) and the value.
inline QString imageLine(int address, int value)
{
    return QStringLiteral("%1%2").arg(address - 32, 4, 16, QLatin1Char('0')).arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

// Expected bytes of driver i after the run: address -> value.
inline QList<QPair<int, int>> expectedBytes(int i)
{
    QList<QPair<int, int>> b{{262, 0x2C}, {263, 0x01}};
    for (int k = 0; k < 12; ++k)
        b.append({340 + k, 0x10 + k});
    const uint64_t serial = kSerialBase + uint64_t(i);
    for (int j = 0; j < 8; ++j)
        b.append({kSerialAdr + j, int((serial >> (8 * (7 - j))) & 0xFF)});
    b.append({kDaliAdr, i});
    return b;
}

inline QStringList runLines()
{
    QStringList l;
    for (const auto& [address, value] : expectedBytes(0))
        l << imageLine(address, value);
    return l;
}

inline QString tagFile(const QString& folder, const QString& uid) { return folder + QLatin1Char('/') + uid + QStringLiteral(".mem"); }

}  // namespace logrunhelper
