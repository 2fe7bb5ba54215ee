/*
 * Finds the serial port of the programming stick, loads the firmware script and plays it over a
 * port. findStickPorts narrows the enumerated USB devices to those whose COM name is present now.
 * loadFirmwareResource supplies the bytes, and walkFirmwareScript takes them record by record, a
 * marker letter choosing the action. The walk neither opens nor closes the port; it reports
 * through the callbacks of FirmwareWalkIo, so these must be set.
 */
#include "firmware.h"

#include "app/constants.h"
#include "app/profile.h"
#include "stick/serialdevices.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <stdexcept>

static void initStickResources() { Q_INIT_RESOURCE(stick); }

QStringList presentComPorts()
{
    QStringList r;
    // The size test has to come first, as it protects the access to n[3]: "COM3" passes, "COM" and
    // "COMX" do not.
    for (const QString& n : SerialDeviceTable::instance().dosDeviceNames())
        if (n.size() > 3 && n.left(3).compare(QStringLiteral("COM"), Qt::CaseInsensitive) == 0 && n[3].isDigit())
            r.append(n);
    return r;
}

QStringList findStickPorts()
{
    const QStringList present = presentComPorts();
    QStringList box;
    QList<UsbEnumInstance> instances;
    // A failed enumeration gives the same empty list as no stick at all.
    if (!SerialDeviceTable::instance().usbEnumInstances(kStickUsbHardwareId, &instances))
        return box;
    for (const UsbEnumInstance& i : instances) {
        if (!i.deviceDesc.contains(kStickDeviceDescription))
            continue;
        if (!i.hasDeviceParameters || i.portName.isEmpty())
            continue;
        // The comparison is case-sensitive, although presentComPorts accepts "COM" in any case.
        if (present.contains(i.portName) && !box.contains(i.portName))
            box.append(i.portName);
    }
    return box;
}

QByteArray loadFirmwareResource()
{
    // The resource must be registered before QFile looks it up.
    initStickResources();
    QFile f(QStringLiteral(":/stick/Resource_1"));
    if (!f.exists())
        throw std::runtime_error(tr2(firmwareFindT).toStdString());
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(tr2(firmwareLoadT).toStdString());
    const QByteArray data = f.readAll();
    if (data.isEmpty())
        throw std::runtime_error(tr2(firmwareSizeT).toStdString());
    return data;
}

const QString noEndRecordT[2] = {
    QStringLiteral("The script ends without its end record"),
    QStringLiteral("Das Skript endet ohne seinen Endesatz"),
};

const QString firmwareFailedT[2] = {
    QStringLiteral("The firmware update did not finish:\n%1"),
    QStringLiteral("Das Firmware-Update wurde nicht abgeschlossen:\n%1"),
};

namespace {
QString hex2(unsigned v) { return QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0')).toUpper(); }

// Waits against a running clock, so the time spent in io.log counts as part of the delay. For 1025
// ms it sleeps about 500, 500 and 22 ms, then ever shorter steps until nothing is left.
void delayWait(int ms, const FirmwareWalkIo& io)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const qint64 left = ms - clock.elapsed();
        if (left <= 0)
            break;
        io.log(QStringLiteral("... ") + QString::number(static_cast<double>(left) / 1000.0, 'f', 3) + QStringLiteral("s left"));
        if (left > 500)
            QThread::msleep(500);
        else if (left > 1)
            QThread::msleep(static_cast<unsigned long>(static_cast<double>(left) / 1.1));
    }
}
}  // namespace

bool walkFirmwareScript(const QByteArray& script, TComClass& port, const FirmwareWalkIo& io)
{
    const auto* s = reinterpret_cast<const uint8_t*>(script.constData());
    const qsizetype size = script.size();
    qsizetype pos = 0;
    // need counts from the record's marker, which is included. It logs the error itself, so
    // callers only have to return.
    const auto pastEnd = [&](qsizetype need) {
        if (pos + need <= size)
            return false;
        io.log(tr2(errorReadingT));
        io.log(QStringLiteral("Record 0x%1 at Position 0x%2 runs past the end of the script")
                   .arg(hex2(s[pos]))
                   .arg(static_cast<qulonglong>(pos), 4, 16, QLatin1Char('0')));
        return true;
    };
    while (pos < size) {
        const uint8_t m = s[pos];
        switch (m) {
        case 'C':
            io.log(tr2(clearFoundT));
            port.ClearCom();
            pos += 1;
            break;
        case 'E':
            io.log(tr2(eofFoundT));
            // Reaches 100 when the end record is the last byte; bytes behind it are not looked at.
            io.progress(static_cast<int>((pos + 1) * 100 / size));
            return true;
        case 'V':
            if (pastEnd(2))
                return false;
            io.log(QStringLiteral("Version ") + QString::number(s[pos + 1]));
            // Another version is only logged; the walk goes on.
            if (s[pos + 1] != 0)
                io.log(tr2(fileVersionT));
            pos += 2;
            break;
        case 'D': {
            if (pastEnd(3))
                return false;
            // High byte first, plus 25 ms: the bytes 01 F4 give 525 ms.
            const int ms = s[pos + 1] * 256 + s[pos + 2] + 25;
            io.log(tr2(delayFoundT));
            io.log(tr2(delayT) + QString::number(ms));
            delayWait(ms, io);
            pos += 3;
            break;
        }
        case 'R': {
            // marker, t, answer bytes, closing zero
            qsizetype end = pos + 2;
            while (end < size && s[end] != 0)
                ++end;
            if (end >= size) {
                // This need is one more than the bytes left, so pastEnd is sure to report the
                // missing closing zero.
                pastEnd(size - pos + 1);
                return false;
            }
            io.log(tr2(readFoundT));
            uint8_t b = 0;
            unsigned long n = 0;
            // Only one answer byte is read; the first argument is 11 times the t byte, so 0x0A
            // gives 110.
            port.ReadCom(static_cast<unsigned long>(11 * static_cast<int8_t>(s[pos + 1])), &b, 1, n);
            if (n == 0) {
                io.log(tr2(nothingToReadT));
                return false;
            }
            // The closing zero counts as one of the answers: a list 06 00 takes 0x06 and 0x00.
            bool matched = false;
            for (qsizetype i = pos + 2; i <= end; ++i)
                if (s[i] == b) {
                    io.log(tr2(receivedAckT));
                    matched = true;
                }
            if (!matched) {
                io.log(tr2(noReceivedAckT) + hex2(b));
                return false;
            }
            // The record 'R', t, 06, 00 takes four bytes, so the next marker is at pos + 4.
            pos = end + 1;
            break;
        }
        case 'S': {
            if (pastEnd(3))
                return false;
            const int n = s[pos + 1] * 256 + s[pos + 2];
            io.log(tr2(foundDataT) + QString::number(n));
            if (n == 0) {
                io.log(tr2(nullLengthT));
                return false;
            }
            // The first check covered only marker and length; the data can be checked only now
            // that n is known.
            if (pastEnd(3 + n))
                return false;
            io.log(QStringLiteral("...Send data"));
            if (port.WriteCom(s + pos + 3, static_cast<unsigned long>(n)) != 1) {
                // This is the one failure that shows a box; the others are only logged, and the
                // caller has to tell the user.
                io.errorBox(tr2(errorFirmwareTransferT));
                return false;
            }
            pos += 3 + n;
            break;
        }
        default:
            io.log(tr2(errorReadingT));
            io.log(QStringLiteral("Character 0x") + hex2(m) + QStringLiteral(" at Position 0x") +
                   QStringLiteral("%1").arg(static_cast<qulonglong>(pos), 4, 16, QLatin1Char('0')).toUpper());
            return false;
        }
        // A script without its end record also reaches 100 here, so only the return value tells
        // success.
        io.progress(static_cast<int>(pos * 100 / size));
    }
    // Without its end record the script may have lost its tail: that is no finished update.
    io.log(tr2(errorReadingT));
    io.log(tr2(noEndRecordT));
    return false;
}
