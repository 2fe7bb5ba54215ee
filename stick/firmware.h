// The firmware update of the programming stick over its own USB serial port: finding the port, the
// bootloader switch and the walk through the firmware script.
#pragma once

#include "stick/tcomclass.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// Written to the stick's port (little-endian) to switch it into its bootloader; an implementation setting.
inline constexpr uint32_t kMagicCode = 0x5AA5C33Cu;
inline constexpr int kFirmwareBaud = 19200;

// Names of the COM devices present ("COM" in any case followed by a digit).
QStringList presentComPorts();
// Ports of enumerated programming sticks that are present now, each once, in enumeration order.
QStringList findStickPorts();

// The firmware script of resource "Resource_1"; throws std::runtime_error with the message of the
// step that failed (find, size).
QByteArray loadFirmwareResource();

struct FirmwareWalkIo {
    std::function<void(const QString&)> log;  // one log line; the host runs the message loop once
    std::function<void(int)> progress;        // 0 .. 100
    std::function<void(const QString&)> errorBox;
};

extern const QString noEndRecordT[2];
extern const QString firmwareFailedT[2];  // %1 the walk's last log line

// Walks the script from position 0. True only when it ended with its end record 'E'; false when a
// record stopped it with an error or the script ended without 'E'. A record that would run past the
// end of the script stops the walk before any of it is used. An 'R' record's closing zero is one of
// its answers as well: a zero byte read matches it.
bool walkFirmwareScript(const QByteArray& script, TComClass& port, const FirmwareWalkIo& io);
