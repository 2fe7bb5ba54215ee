// The serial port class and the firmware walk against the simulated stick's bootloader on a pty.
#include "app/profile.h"
#include "stick/firmware.h"
#include "stick/serialdevices.h"
#include "stick/sim/sticksim.h"
#include "stick/tcomclass.h"
#include "sticktestutil.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using sticksim::StickSimulator;

namespace {
// Gathers whatever a walk reports through its callbacks, in order of arrival, so that a test can
// check it after the walk has returned.
struct Walk {
    QStringList log;
    QList<int> progress;
    QStringList boxes;
    bool ok = false;
};

// Runs one script to its end on the given port. The callbacks capture the local w by reference, so
// they are good only for the length of this call.
Walk walk(const QByteArray& script, TComClass& port)
{
    Walk w;
    FirmwareWalkIo io;
    io.log = [&](const QString& t) { w.log << t; };
    io.progress = [&](int p) { w.progress << p; };
    io.errorBox = [&](const QString& t) { w.boxes << t; };
    w.ok = walkFirmwareScript(script, port, io);
    return w;
}

// The code that sends the stick into its bootloader, lowest byte first: 0x11223344 would go out as
// 44 33 22 11.
QByteArray magic()
{
    QByteArray m;
    for (int k = 0; k < 4; ++k)
        m.append(static_cast<char>(kMagicCode >> (8 * k)));
    return m;
}

// Each test gets its own simulator, set to the same magic code that magic() sends, so no
// bootloader state or flashed block carries over to the next test.
class FirmwareTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        languageIndex = 0;
        sticksim::Config c;
        c.magicCode = kMagicCode;
        sim = std::make_unique<StickSimulator>(c);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // simulator that did not start.
        ASSERT_TRUE(sim->ok());
    }
    // The stick's port, switched into the bootloader.
    std::unique_ptr<TComClass> bootloaderPort(int baud = kFirmwareBaud)
    {
        auto port = std::make_unique<TComClass>(6, baud);
        // EXPECT and not ASSERT in this helper: ASSERT returns without a value, which does not
        // compile in a function that returns the port.
        EXPECT_TRUE(port->isOpen());
        // A test may call this several times on one simulator. Once the stick is in its bootloader
        // the magic code is not sent again, since the bootloader would get it as data.
        if (!sim->inBootloader()) {
            const QByteArray m = magic();
            EXPECT_EQ(port->WriteCom(m.constData(), 4), 1);
            EXPECT_TRUE(StickSimulator::waitUntil([&] { return sim->inBootloader(); }, 2000));
        }
        // Drops pending input, so the first read of a script sees only what answers that script.
        port->ClearCom();
        return port;
    }
    std::unique_ptr<StickSimulator> sim;
};
}  // namespace

TEST(TComClassPlain, DeviceNamesAndClosedPorts)
{
    // Windows opens ports up to COM9 by their plain name; from COM10 on the name needs the device
    // prefix.
    EXPECT_EQ(comDeviceName(9), QStringLiteral("COM9"));
    EXPECT_EQ(comDeviceName(10), QStringLiteral("\\\\.\\COM10"));
    TComClass missing(77);
    EXPECT_EQ(missing.GetComState(), -1);
    EXPECT_EQ(missing.GetComStateText(), QStringLiteral("Com zu"));
    uint8_t b = 0;
    // Starts at 9 so that the check below proves a failed read sets the count to zero.
    unsigned long n = 9;
    EXPECT_EQ(missing.ReadCom(0, &b, 1, n), 2);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(missing.WriteCom(&b, 1), 2);
    EXPECT_EQ(missing.WriteComand(QStringLiteral("x")), 2);
    EXPECT_EQ(missing.SetTimeout(5), 2);
    // Closing twice, and closing a port that never opened, must both do nothing.
    missing.Close();
    missing.Close();
    EXPECT_FALSE(missing.RestartCom());
}

TEST_F(FirmwareTest, PortOpensReadsWithItsTimeoutsAndReopens)
{
    TComClass port(6);
    ASSERT_TRUE(port.isOpen());
    EXPECT_EQ(port.GetComState(), 6);
    EXPECT_EQ(port.GetComStateText(), QStringLiteral("Ready on COM6"));
    // Nothing pending: the read ends after about 100 ms plus 1 ms a byte, whatever the argument.
    uint8_t buf[4];
    unsigned long n = 0;
    QElapsedTimer t;
    t.start();
    // The expected 4 is a result code and not a count, which comes back through n. For 4 bytes the
    // wait is about 104 ms.
    EXPECT_EQ(port.ReadCom(999999, buf, 4, n), 4);
    // The lower bound leaves some slack for the timer; the upper one shows that 999999 was not
    // taken as a wait.
    EXPECT_GE(t.elapsed(), 90);
    EXPECT_LT(t.elapsed(), 1000);
    t.restart();
    port.ClearCom();
    EXPECT_LT(t.elapsed(), 500);
    port.Close();
    port.Close();
    EXPECT_EQ(port.GetComStateText(), QStringLiteral("Com zu"));
    EXPECT_TRUE(port.RestartCom());
    EXPECT_EQ(port.baudRate(), 19200);
    // The bootloader answers its sync byte.
    const QByteArray m = magic();
    ASSERT_EQ(port.WriteCom(m.constData(), 4), 1);
    ASSERT_TRUE(StickSimulator::waitUntil([&] { return sim->inBootloader(); }, 2000));
    const uint8_t sync = 0x7F;
    ASSERT_EQ(port.WriteCom(&sync, 1), 1);
    EXPECT_EQ(port.ReadCom(0, buf, 1, n), 1);
    EXPECT_EQ(buf[0], sticksim::kBootAck);
    // Read at the simulator's end of the line, so it shows that the default speed reached the
    // device and survived the reopening.
    EXPECT_EQ(sim->stickUsbBaud(), 19200);
}

TEST_F(FirmwareTest, ScriptRecords)
{
    struct Case {
        const char* name;
        QByteArray script;
        bool ok;
        QStringList lines;  // expected among the log lines, in order
        // -1 leaves the progress unchecked.
        int lastProgress;
        int bootAnswer = -1;  // the one byte a failing bootloader gives to everything
    };
    // Eighteen one-byte records put the unknown 'A' at index 18, which is 0x12. The progress then
    // stands at 18 of 19 bytes, 94 percent when rounded down.
    const QByteArray cs(18, 'C');
    // Every script gives its length, because a plain literal would end at its first zero byte. The
    // length behind S and the value behind D are two bytes, high byte first; an answer list behind
    // R runs up to its closing zero.
    const QList<Case> cases = {
        {"version and end", QByteArray("V\0E", 3), true, {"Version 0", "EOF marker found"}, 100},
        {"wrong version goes on", QByteArray("V\x01" "E", 3), true, {"Version 1", "Wrong File-Version", "EOF marker found"}, 100},
        {"zero length stops", QByteArray("S\0\0E", 4), false, {"Data found, number0", "Length Null!"}, -1},
        {"unknown marker", cs + "A", false, {"Error while reading the file", "Character 0x41 at Position 0x0012"}, 94},
        {"send and matching answer", QByteArray("S\0\x01\x7fR\x0a\x79\0E", 9), true,
         {"Data found, number1", "...Send data", "Read marker found", "Matching ACK received ", "EOF marker found"}, 100},
        {"answer not in the list", QByteArray("S\0\x01\x7fR\x0a\x06\0", 8), false, {"No Matching ACK received 0x79"}, -1},
        {"nothing to read", QByteArray("R\x0a\x79\0", 4), false, {"Read marker found", "Nothing to read"}, -1},
        {"data past the end", QByteArray("S\0\x05\x7f\x7f", 5), false, {"runs past the end of the script"}, -1},
        {"answer list past the end", QByteArray("R\x0a\x79", 3), false, {"runs past the end of the script"}, -1},
        {"delay value past the end", QByteArray("D\0", 2), false, {"runs past the end of the script"}, -1},
        // A script cut short must not pass for a finished update.
        {"no end record is an error", QByteArray("C", 1), false,
         {"Clear marker found", "Error while reading the file", "The script ends without its end record"}, 100},
        {"records but no end record", QByteArray("V\0S\0\x01\x7fR\x0a\x79\0", 10), false,
         {"Matching ACK received ", "The script ends without its end record"}, 100},
        // The zero that closes the answer list is one of the answers.
        {"answer list 06 00 takes 0x06", QByteArray("S\0\x01\x7fR\x0a\x06\0E", 9), true,
         {"Read marker found", "Matching ACK received ", "EOF marker found"}, 100, 0x06},
        {"answer list 06 00 takes 0x00", QByteArray("S\0\x01\x7fR\x0a\x06\0E", 9), true,
         {"Read marker found", "Matching ACK received ", "EOF marker found"}, 100, 0x00},
        {"a zero byte read with an empty answer list", QByteArray("S\0\x01\x7fR\x0a\0E", 8), true,
         {"Matching ACK received ", "EOF marker found"}, 100, 0x00},
        {"a zero answer still needs the end record", QByteArray("S\0\x01\x7fR\x0a\x06\0", 8), false,
         {"Matching ACK received ", "The script ends without its end record"}, 100, 0x00},
        {"another wrong byte", QByteArray("S\0\x01\x7fR\x0a\x79\0E", 9), false, {"No Matching ACK received 0x1F"}, -1,
         0x1F},
    };
    for (const Case& c : cases) {
        auto port = bootloaderPort();
        // Set only after the port is in the bootloader, and taken back right after the walk, so
        // the next case starts with normal answers.
        sim->setBootAnswer(c.bootAnswer);
        const Walk w = walk(c.script, *port);
        sim->setBootAnswer(-1);
        EXPECT_EQ(w.ok, c.ok) << c.name << "\n" << w.log.join(QLatin1Char('\n')).toStdString();
        // The expected lines need not be neighbours but must keep their order: each search starts
        // behind the previous hit.
        int at = 0;
        for (const QString& l : c.lines) {
            int found = -1;
            for (int i = at; i < w.log.size(); ++i)
                if (w.log[i].contains(l)) {
                    found = i;
                    break;
                }
            EXPECT_GE(found, 0) << c.name << ": " << l.toStdString() << "\n" << w.log.join(QLatin1Char('\n')).toStdString();
            // A missing line leaves the start where it was, so one gap does not make the later
            // lines fail too.
            at = found < 0 ? at : found + 1;
        }
        // value() gives 0 for the index -1 of an empty list, so a walk without any progress fails
        // the check instead of reading out of range.
        if (c.lastProgress >= 0)
            EXPECT_EQ(w.progress.value(w.progress.size() - 1), c.lastProgress) << c.name;
        EXPECT_TRUE(w.boxes.isEmpty()) << c.name;
    }
}

TEST_F(FirmwareTest, DelayRecordWaitsItsTime)
{
    auto port = bootloaderPort();
    // The walk adds 25 ms to the recorded value: 0 gives 25, and 0x0190 is 400 and gives 425.
    const struct {
        QByteArray script;
        int ms;
    } cases[] = {{QByteArray("D\0\0E", 4), 25}, {QByteArray("D\x01\x90" "E", 4), 425}};
    for (const auto& c : cases) {
        QElapsedTimer t;
        t.start();
        const Walk w = walk(c.script, *port);
        EXPECT_TRUE(w.ok);
        // One millisecond of slack, because elapsed() counts whole milliseconds.
        EXPECT_GE(t.elapsed(), c.ms - 1);
        EXPECT_TRUE(w.log.contains(QStringLiteral("...delay %1").arg(c.ms)));
        EXPECT_TRUE(w.log.value(2).startsWith(QStringLiteral("... 0.")) && w.log.value(2).endsWith(QStringLiteral("s left")));
    }
}

TEST_F(FirmwareTest, EmbeddedFirmwareReachesTheBootloader)
{
    const QByteArray script = loadFirmwareResource();
    ASSERT_FALSE(script.isEmpty());
    auto port = bootloaderPort();
    const Walk w = walk(script, *port);
    ASSERT_TRUE(w.ok) << w.log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w.progress.last(), 100);
    EXPECT_TRUE(sim->firmwareStarted());
    const QList<sticksim::FlashBlock> blocks = sim->flashed();
    ASSERT_EQ(blocks.size(), 4);
    QByteArray image;
    for (const auto& b : blocks) {
        // Each block must start where the one before it ended, beginning at 0, so a gap, an
        // overlap or a swapped pair fails here.
        EXPECT_EQ(b.address, image.size());
        image += b.data;
    }
    // The pattern runs 3, 10, 17 and so on, and wraps from 255 at i = 36 to 6 at i = 37. As 7 is
    // odd, each byte value occurs exactly once in the 256, so misplaced data cannot match by
    // chance.
    QByteArray expected;
    for (int i = 0; i < 256; ++i)
        expected.append(static_cast<char>((i * 7 + 3) & 0xFF));
    EXPECT_EQ(image, expected);
}

TEST_F(FirmwareTest, BootloaderIgnoresAnotherLineSpeed)
{
    // The magic code still works at this speed, as bootloaderPort checks; it is the bootloader
    // that stays silent, so the first read of the script gets nothing.
    auto port = bootloaderPort(57600);
    const Walk w = walk(loadFirmwareResource(), *port);
    EXPECT_FALSE(w.ok);
    EXPECT_TRUE(w.log.contains(QStringLiteral("Nothing to read")));
    EXPECT_TRUE(sim->flashed().isEmpty());
}

TEST_F(FirmwareTest, StickPortSearch)
{
    EXPECT_EQ(findStickPorts(), QStringList{QStringLiteral("COM6")});
    auto& table = SerialDeviceTable::instance();
    // Entry b repeats the port of a and must not list COM6 twice, d names a port that is not
    // present, and e has no port name at all. COM5 is named by c and f and may appear only once,
    // after COM6.
    table.setUsbEnumInstances(kStickUsbHardwareId,
                              {UsbEnumInstance{QStringLiteral("a"), QStringLiteral("NFC programming device"), QStringLiteral("COM6")},
                               UsbEnumInstance{QStringLiteral("b"), QStringLiteral("NFC programming device"), QStringLiteral("COM6")},
                               UsbEnumInstance{QStringLiteral("c"), QStringLiteral("Other device"), QStringLiteral("COM5")},
                               UsbEnumInstance{QStringLiteral("d"), QStringLiteral("NFC programming device"), QStringLiteral("COM9")},
                               UsbEnumInstance{QStringLiteral("e"), QStringLiteral("NFC programming device"), QString(), false},
                               UsbEnumInstance{QStringLiteral("f"), QStringLiteral("NFC programming device (2)"), QStringLiteral("COM5")}});
    // Once each, present ports only, in enumeration order.
    EXPECT_EQ(findStickPorts(), (QStringList{QStringLiteral("COM6"), QStringLiteral("COM5")}));
    table.removeUsbEnumKey(kStickUsbHardwareId);
    // COM5 is still present, as the next check shows, so an empty result proves that the search
    // goes by the USB entries and not by the ports alone.
    EXPECT_TRUE(findStickPorts().isEmpty());
    EXPECT_TRUE(presentComPorts().contains(QStringLiteral("COM5")));
}
