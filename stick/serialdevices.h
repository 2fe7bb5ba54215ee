// Stand-ins for what the system tells about serial devices: the device list with hardware IDs that the
// gateway search walks, the DOS device names, and the USB enumeration keys of the programming stick.
// On this platform a COM name maps to a device path; a simulator registers its pseudo-terminals here.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

inline const QString kGatewayHardwareId = QStringLiteral("FTDIBUS\\COMPORT&VID_0403&PID_6001");
// USB hardware ID of the programming stick's own serial port (an implementation setting).
inline const QString kStickUsbHardwareId = QStringLiteral("VID_0483&PID_5740");
inline const QString kStickDeviceDescription = QStringLiteral("NFC programming device");

// The device name that the system opens for a port number.
QString comDeviceName(int port);

struct SerialDeviceEntry {
    QString comName;       // "COM7"
    QString path;          // what QSerialPort opens, e.g. /dev/pts/3
    QString hardwareId;    // first hardware ID of the device
    QString friendlyName;  // e.g. "USB Serial Port (COM7)"
    QString deviceDescription;
    QString manufacturer;
};

// One USB device instance under the enumeration key of a hardware ID.
struct UsbEnumInstance {
    QString instanceName;
    QString deviceDesc;        // value "DeviceDesc"
    QString portName;          // value "PortName" of "Device Parameters"; empty: value missing
    bool hasDeviceParameters = true;
};

class SerialDeviceTable {
public:
    static SerialDeviceTable& instance();

    // Registered devices; when none is registered, the ports that the system reports.
    QList<SerialDeviceEntry> devices() const;
    void add(const SerialDeviceEntry& e);
    void remove(const QString& comName);
    void clear();

    // Path for a device name as comDeviceName gives it ("COM9", "\\.\COM10"); empty when unknown.
    QString pathOf(const QString& deviceName) const;
    // Names of the COM devices present, as the DOS device list gives them.
    QStringList dosDeviceNames() const;

    // HKEY_LOCAL_MACHINE "SYSTEM\CurrentControlSet\Enum\USB\<hardwareId>": its instances, in order;
    // false when the key does not exist.
    bool usbEnumInstances(const QString& hardwareId, QList<UsbEnumInstance>* out) const;
    void setUsbEnumInstances(const QString& hardwareId, const QList<UsbEnumInstance>& instances);
    void removeUsbEnumKey(const QString& hardwareId);

private:
    QList<SerialDeviceEntry> devices_;
    QList<QPair<QString, QList<UsbEnumInstance>>> usb_;
};
