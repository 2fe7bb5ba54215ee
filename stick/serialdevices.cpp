/*
 * Answers questions about serial devices from one process-wide table and, while no device is
 * registered, from the ports Qt reports. Path lookup and name listing both go through the same
 * device list, so they follow that fallback too; the USB keys are stored apart and have none. COM
 * names and hardware IDs compare without regard to case.
 */
#include "serialdevices.h"

#include <QSerialPortInfo>

// Windows opens port numbers from 10 up only through the device prefix, so 9 gives COM9 while 10
// gets the prefix before COM10.
QString comDeviceName(int port)
{
    return port < 10 ? QStringLiteral("COM%1").arg(port) : QStringLiteral("\\\\.\\COM%1").arg(port);
}

SerialDeviceTable& SerialDeviceTable::instance()
{
    static SerialDeviceTable t;
    return t;
}

namespace {
// The system's ports, numbered in the order reported, with an FTDI converter's hardware ID in the
// form the gateway search looks for.
QList<SerialDeviceEntry> systemDevices()
{
    QList<SerialDeviceEntry> r;
    int n = 0;
    // The number is only the position in this report, so a port can get another COM name when the
    // set of ports changes.
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SerialDeviceEntry e;
        e.comName = QStringLiteral("COM%1").arg(++n);
        e.path = info.systemLocation();
        if (info.hasVendorIdentifier() && info.hasProductIdentifier()) {
            // Both IDs are padded to four hex digits: 0x0403 and 0x6001 give VID_0403&PID_6001,
            // which with the FTDI prefix equals kGatewayHardwareId.
            const QString vp = QStringLiteral("VID_%1&PID_%2")
                                   .arg(info.vendorIdentifier(), 4, 16, QLatin1Char('0'))
                                   .arg(info.productIdentifier(), 4, 16, QLatin1Char('0'))
                                   .toUpper();
            e.hardwareId = (info.vendorIdentifier() == 0x0403 ? QStringLiteral("FTDIBUS\\COMPORT&")
                                                              : QStringLiteral("USB\\")) + vp;
        }
        e.friendlyName = info.description() + QStringLiteral(" (") + e.comName + QLatin1Char(')');
        e.deviceDescription = info.description();
        e.manufacturer = info.manufacturer();
        r.append(e);
    }
    return r;
}
}  // namespace

QList<SerialDeviceEntry> SerialDeviceTable::devices() const
{
    // One registered entry hides all system ports; removing the last one brings them back.
    return devices_.isEmpty() ? systemDevices() : devices_;
}

void SerialDeviceTable::add(const SerialDeviceEntry& e)
{
    // Removing first keeps one entry per COM name, so a new path replaces the old one.
    remove(e.comName);
    devices_.append(e);
}

void SerialDeviceTable::remove(const QString& comName)
{
    devices_.removeIf([&](const SerialDeviceEntry& d) { return d.comName.compare(comName, Qt::CaseInsensitive) == 0; });
}

void SerialDeviceTable::clear()
{
    devices_.clear();
    usb_.clear();
}

QString SerialDeviceTable::pathOf(const QString& deviceName) const
{
    QString name = deviceName;
    if (name.startsWith(QStringLiteral("\\\\.\\")))
        name = name.mid(4);
    for (const SerialDeviceEntry& d : devices())
        if (d.comName.compare(name, Qt::CaseInsensitive) == 0)
            return d.path;
    return QString();
}

QStringList SerialDeviceTable::dosDeviceNames() const
{
    QStringList r;
    for (const SerialDeviceEntry& d : devices())
        r.append(d.comName);
    return r;
}

bool SerialDeviceTable::usbEnumInstances(const QString& hardwareId, QList<UsbEnumInstance>* out) const
{
    for (const auto& k : usb_)
        if (k.first.compare(hardwareId, Qt::CaseInsensitive) == 0) {
            if (out)
                *out = k.second;
            // A key without instances still exists and returns true with an empty list.
            return true;
        }
    return false;
}

void SerialDeviceTable::setUsbEnumInstances(const QString& hardwareId, const QList<UsbEnumInstance>& instances)
{
    removeUsbEnumKey(hardwareId);
    usb_.append({hardwareId, instances});
}

void SerialDeviceTable::removeUsbEnumKey(const QString& hardwareId)
{
    usb_.removeIf([&](const auto& k) { return k.first.compare(hardwareId, Qt::CaseInsensitive) == 0; });
}
