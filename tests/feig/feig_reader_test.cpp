// Detection, opening with the reader configuration, and closing, against the simulated world.
#include "feigtesthelpers.h"
#include "platform/messagebox.h"

#include <gtest/gtest.h>

using feiglib::SimWorld;

namespace {

struct BtCase {
    const char* name;
    QList<std::pair<QString, QString>> serialComm;
    QList<std::pair<int, SimWorld::PortKind>> ports;  // Bluetooth ports get a reader
    bool forDialog;
    int expected;
    const char* expectedPort;  // entry 0's btPortNumber when found
    QList<int> probed;         // ports that were opened, in order
};

TEST(FeigDetect, BluetoothTable)
{
    using K = SimWorld::PortKind;
    const QString v0 = QStringLiteral("\\Device\\USBSER000"), v1 = QStringLiteral("\\Device\\USBSER001");
    const BtCase cases[] = {
        {"COM3 probes from port 3 until a reader answers", {{v0, "COM3"}}, {{3, K::Silent}, {4, K::Empty}, {5, K::Bluetooth}},
         false, 1, "5", {3, 5}},
        {"the dialog's detection ends at a port whose type query times out", {{v0, "COM3"}},
         {{3, K::Silent}, {5, K::Bluetooth}}, true, 123, "", {3}},
        {"two-digit port number", {{v0, "COM12"}}, {{12, K::Bluetooth}}, true, 1, "12", {12}},
        {"COM300 is past the last port", {{v0, "COM300"}}, {{3, K::Bluetooth}}, false, -1, "", {}},
        {"no value at all", {}, {{3, K::Bluetooth}}, true, 123, "", {}},
        {"second value used by the window's detection", {{v1, "COM5"}}, {{5, K::Bluetooth}}, false, 1, "5", {5}},
        {"second value ignored by the dialog's detection", {{v1, "COM5"}}, {{5, K::Bluetooth}}, true, 123, "", {}},
        {"a port number that is not a number starts at 0", {{v0, "COMX"}}, {{2, K::Bluetooth}}, true, 1, "2", {2}},
    };
    for (const BtCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimWorld w;
        for (const auto& [k, v] : c.serialComm)
            w.setSerialComm(k, v);
        for (const auto& [n, kind] : c.ports)
            if (kind == K::Bluetooth)
                w.addBluetoothPort(n, QStringLiteral("12AB34CD"), QStringLiteral("A1B2C3D4E5F6"));
            else
                w.addPort(n, kind);
        feigConnectionKind = QStringLiteral("FeigBT");
        Feig_Dll_Class dll(&w);
        const int r = c.forDialog ? dll.Feig_FeigDevicesDetectStart() : dll.Feig_FeigDevicesDetect();
        EXPECT_EQ(r, c.expected);
        QList<int> opened;
        for (const auto& f : w.frames(QStringLiteral("FECOM_OpenPort")))
            if (f.result > 0)
                opened.append(f.request.toInt());
        EXPECT_EQ(opened, c.probed);
        EXPECT_EQ(w.openHandleCount(), 0) << "probe ports and readers are released";
        if (r == 1) {
            EXPECT_EQ(QString::fromLatin1(dll.devices[0].btPortNumber), QString::fromLatin1(c.expectedPort));
            EXPECT_EQ(dll.devices[0].btDeviceIdHex, QStringLiteral("12AB34CD"));
            EXPECT_EQ(dll.devices[0].btDeviceId, 0x12AB34CDu);
            EXPECT_EQ(dll.devices[0].btDeviceName, QStringLiteral("A1B2C3D4E5F6"));
            EXPECT_EQ(dll.devices[0].btFamilyName, QStringLiteral("HF-BLE"));
            EXPECT_EQ(dll.deviceCount, 1);
            const auto cfg = w.frames(QStringLiteral("FEISC_0x8B_WriteConfiguration"));
            ASSERT_EQ(cfg.size(), 1);
            EXPECT_TRUE(cfg[0].request.startsWith(QStringLiteral("2,1,1,1,62:0013000000")));
            EXPECT_EQ(w.frames(QStringLiteral("FEISC_0x8C_ResetConfiguration"))[0].request, QStringLiteral("2,1,1,19,1"));
        } else {
            EXPECT_EQ(dll.deviceCount, 0);
        }
    }
}

TEST(FeigDetect, BluetoothReaderDetailsAndFailures)
{
    SimWorld w;
    w.setSerialComm(QStringLiteral("\\Device\\USBSER000"), QStringLiteral("COM7"));
    w.addBluetoothPort(7, QStringLiteral("0000BEEF"), QStringLiteral("00112233445F"), QStringLiteral("02"));
    feigConnectionKind = QStringLiteral("FeigBT");
    {
        Feig_Dll_Class dll(&w);
        EXPECT_EQ(dll.Feig_FeigDevicesDetectStart(), 1);
        EXPECT_TRUE(dll.devices[0].btFamilyName.isEmpty()) << "type other than 01";
        EXPECT_EQ(dll.devices[0].btDeviceName, QStringLiteral("00112233445F"));
    }
    {
        // A type query that fails with a positive result goes on; the port still becomes the reader's.
        w.failNext(QStringLiteral("FEISC_0x66_ReaderInfo"), 0x83);
        Feig_Dll_Class dll(&w);
        EXPECT_EQ(dll.Feig_FeigDevicesDetectStart(), 1);
        EXPECT_EQ(QString::fromLatin1(dll.devices[0].btPortNumber), QStringLiteral("7"));
    }
    {
        w.failNext(QStringLiteral("FEISC_0x8C_ResetConfiguration"), -77);
        Feig_Dll_Class dll(&w);
        EXPECT_EQ(dll.Feig_FeigDevicesDetectStart(), -77);
        EXPECT_EQ(w.openHandleCount(), 0);
    }
}

TEST(FeigDetect, UsbScan)
{
    feigConnectionKind = QStringLiteral("FeigUSB");
    {
        SimWorld w;
        Feig_Dll_Class dll(&w);
        dll.deviceCount = 4;
        EXPECT_EQ(dll.Feig_FeigDevicesDetectStart(), 0);
        EXPECT_EQ(dll.deviceCount, 0);
    }
    for (bool forDialog : {true, false}) {
        SimWorld w;
        w.addUsbReader(QStringLiteral("00000001"), QStringLiteral("ID CPR30.xx"), QStringLiteral("A"));
        w.setUsbScanFails(true);
        Feig_Dll_Class dll(&w);
        dll.deviceCount = 4;
        EXPECT_EQ(forDialog ? dll.Feig_FeigDevicesDetectStart() : dll.Feig_FeigDevicesDetect(), forDialog ? 123 : -1);
        EXPECT_EQ(dll.deviceCount, 4) << "a failed scan leaves the count";
    }
    {
        SimWorld w;
        w.addUsbReader(QStringLiteral("0001A2B3"), QStringLiteral("ID ISC.PRH101-U"), QStringLiteral("ISC.PRH101"));
        w.addUsbReader(QStringLiteral("00C0FFEE"), QStringLiteral("ID CPR30.xx"), QStringLiteral("CPR30"));
        Feig_Dll_Class dll(&w);
        EXPECT_EQ(dll.Feig_FeigDevicesDetect(), 2);
        EXPECT_STREQ(dll.devices[1].FamilyName, "CPR30");
        EXPECT_STREQ(dll.devices[1].deviceIdHex, "00C0FFEE");
        EXPECT_EQ(dll.devices[1].deviceId, 0xC0FFEEu);
        EXPECT_STREQ(dll.devices[0].DeviceName, "ID ISC.PRH101-U");
    }
    {
        // Texts from the library are cut to the table's fields; more than 15 readers list 15.
        SimWorld w;
        for (int i = 0; i < 17; ++i)
            w.addUsbReader(QStringLiteral("000000%1").arg(i, 2, 16, QLatin1Char('0')), QString(40, QLatin1Char('N')),
                           QString(50, QLatin1Char('F')));
        Feig_Dll_Class dll(&w);
        EXPECT_EQ(dll.Feig_FeigDevicesDetectStart(), 15);
        EXPECT_EQ(strlen(dll.devices[14].DeviceName), sizeof dll.devices[14].DeviceName - 1);
        EXPECT_EQ(strlen(dll.devices[14].FamilyName), sizeof dll.devices[14].FamilyName - 1);
    }
    {
        SimWorld w;
        w.addUsbReader(QStringLiteral("00000001"), QStringLiteral("X"), QStringLiteral("Y"));
        w.failNext(QStringLiteral("FEUSB_GetScanListPara"), -4030);
        Feig_Dll_Class dll(&w);
        dll.deviceCount = 3;
        EXPECT_EQ(dll.Feig_FeigDevicesDetectStart(), 123);
        EXPECT_EQ(dll.deviceCount, 3);
    }
}

struct ConfigCase {
    const char* deviceName;
    QStringList blocks;  // "address:data" of the configuration writes
};

TEST(FeigOpen, ConfigurationPerReaderModel)
{
    const ConfigCase cases[] = {
        {"ID CPR30.xx", {"4:0000000000000000000000000004"}},
        {"ID ISC.PRH101-U", {"1:000008010000001E000000000000", "2:000000A900000096000A0A000000"}},
        {"ID ISC.LR1002", {"1:000008010000012C000000029500"}},
        {"ID ISC.LR1002 ", {}},  // names compare exactly
        {"Other Reader", {}},
    };
    for (const ConfigCase& c : cases) {
        SCOPED_TRACE(c.deviceName);
        feigtest::UsbBench b(QString::fromLatin1(c.deviceName));
        ASSERT_EQ(b.dll->Feig_FeigDevicesDetectStart(), 1);
        EXPECT_EQ(b.dll->Feig_OpenFeigDevice(0, QStringLiteral("FeigUSB")), 0);
        QStringList written;
        for (const auto& f : b.world.frames(QStringLiteral("FEISC_0x81_WriteConfBlock"))) {
            written.append(f.request);
            EXPECT_EQ(f.handle, b.dll->devices[0].usbFeiscHandle);
        }
        EXPECT_EQ(written, c.blocks);
        const auto para = b.world.frames(QStringLiteral("FEISC_SetReaderPara"));
        ASSERT_EQ(para.size(), 1);
        EXPECT_EQ(para[0].request, QStringLiteral("FrameSupport=Advanced"));
    }
    // A refused first block of the PRH101 stops the second.
    feigtest::UsbBench b;
    ASSERT_TRUE(b.open());
    b.world.failNext(QStringLiteral("FEISC_0x81_WriteConfBlock"), -7);
    EXPECT_EQ(b.dll->Feig_DeviceConfiguration(0), -7);
    EXPECT_EQ(b.world.frames(QStringLiteral("FEISC_0x81_WriteConfBlock")).size(), 1);
}

struct OpenFailCase {
    const char* call;
    int result;
    int expected;
    const char* message;
};

TEST(FeigOpen, FailuresShowOneBoxAndReleaseEverything)
{
    const OpenFailCase cases[] = {
        {"FEUSB_OpenDevice", -1100, -2, "Can't find device"},
        {"FEISC_NewReader", -4010, -3, "Can't handle device"},
        {"FEISC_SetReaderPara", 5, -4, "Can't set Reader Parameter"},
    };
    for (const OpenFailCase& c : cases) {
        SCOPED_TRACE(c.call);
        RecordingMessageBoxes boxes;
        feigtest::UsbBench b;
        ASSERT_EQ(b.dll->Feig_FeigDevicesDetectStart(), 1);
        b.world.failNext(QString::fromLatin1(c.call), c.result);
        EXPECT_EQ(b.dll->Feig_OpenFeigDevice(0, QStringLiteral("FeigUSB")), c.expected);
        ASSERT_EQ(boxes.calls.size(), 1);
        EXPECT_EQ(boxes.calls[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(boxes.calls[0].caption, QStringLiteral("Error"));
        EXPECT_EQ(b.world.openHandleCount(), 0);
        EXPECT_LT(b.dll->Feig_CloseFeigDevice(0, QStringLiteral("USB")), 0) << "nothing is left open";
    }
    // Bluetooth: the port of the entry cannot be opened.
    RecordingMessageBoxes boxes;
    SimWorld w;
    w.addPort(9, SimWorld::PortKind::Empty);
    Feig_Dll_Class dll(&w);
    std::strcpy(dll.devices[0].btPortNumber, "9");
    EXPECT_EQ(dll.Feig_OpenFeigDevice(0, QStringLiteral("FeigBT")), -2);
    EXPECT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(dll.Feig_OpenFeigDevice(15, QStringLiteral("FeigUSB")), -1);
    EXPECT_EQ(dll.Feig_OpenFeigDevice(-1, QStringLiteral("FeigBT")), -1);
}

TEST(FeigClose, ByCommunicationText)
{
    for (const QString& comm : {QStringLiteral("USB"), QStringLiteral("anything")}) {
        feigtest::UsbBench b;
        ASSERT_TRUE(b.open());
        EXPECT_LT(b.dll->Feig_CloseFeigDevice(0, QStringLiteral("Bluetooth")), 0) << "no Bluetooth reader open";
        EXPECT_EQ(b.dll->Feig_CloseFeigDevice(0, comm), 0);
        EXPECT_EQ(b.world.openHandleCount(), 0);
        EXPECT_LT(b.dll->Feig_CloseFeigDevice(0, comm), 0) << "closing twice is refused";
        EXPECT_LT(b.dll->Feig_CloseFeigDevice(20, comm), 0);
    }
    // Bluetooth open and close through the detected entry.
    SimWorld w;
    w.setSerialComm(QStringLiteral("\\Device\\USBSER000"), QStringLiteral("COM4"));
    w.addBluetoothPort(4, QStringLiteral("12AB34CD"), QStringLiteral("A1B2C3D4E5F6"));
    feigConnectionKind = QStringLiteral("FeigBT");
    Feig_Dll_Class dll(&w);
    ASSERT_EQ(dll.Feig_FeigDevicesDetectStart(), 1);
    EXPECT_EQ(dll.Feig_OpenFeigDevice(0, QStringLiteral("FeigBT")), 0);
    EXPECT_EQ(dll.btPortHandle, dll.devices[0].portHandle);
    EXPECT_TRUE(w.frames(QStringLiteral("FEISC_0x81_WriteConfBlock")).isEmpty()) << "no configuration for Bluetooth";
    EXPECT_EQ(dll.Feig_CloseFeigDevice(0, QStringLiteral("Bluetooth")), 0);
    EXPECT_EQ(w.openHandleCount(), 0);
}

}  // namespace
