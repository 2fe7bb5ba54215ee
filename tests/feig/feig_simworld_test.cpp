// The simulated world: its file format, the shipped world and the tag contents it builds.
#include "feig/feigtag.h"
#include "feigtesthelpers.h"
#include "tests/testsupport.h"

#include <QFile>
#include <gtest/gtest.h>

using feiglib::SimTag;
using feiglib::SimWorld;

namespace {

// Decodes the identity fields from the first 32 bytes, which are eight blocks of the tag. The copy
// checks no length, so the tag memory has to hold at least that much.
feigmap::IdentFields identOf(const SimTag& t)
{
    uint8_t b[32];
    std::memcpy(b, t.memory.constData(), 32);
    return feigmap::decodeIdent(b);
}

// Reads two bytes with the high byte first: 12 34 gives 0x1234. The casts to uint8_t matter where
// char is signed, since a byte such as FF would otherwise widen to a negative number and spoil the
// result.
uint16_t storedCrc(const SimTag& t, int at) { return uint16_t((uint8_t(t.memory[at]) << 8) | uint8_t(t.memory[at + 1])); }

TEST(FeigSimWorld, ShippedWorldHoldsTheThreeSampleDrivers)
{
    SimWorld w;
    QString error;
    ASSERT_TRUE(w.loadFile(sourceDir() + QStringLiteral("/feig/simworld.json"), &error)) << error.toStdString();
    ASSERT_EQ(w.usbReaders().size(), 1);
    const SimWorld::Reader* r = w.usbReaders()[0];
    EXPECT_EQ(r->deviceName, QStringLiteral("ID ISC.PRH101-U"));
    // Asserted rather than expected, because the loop below indexes three tags and would read past
    // the end of a shorter field.
    ASSERT_EQ(r->field.size(), 3);

    // The rows stand in the order of the tags in the world file, since row i is compared with
    // field[i].
    struct Expect {
        feiglib::SimFamily family;
        const char* gtin;
        const char* fw;
        const char* hw;
    } expect[] = {{feiglib::SimFamily::QD, "0A1B2C000101", "0103", "0201"},
                  {feiglib::SimFamily::Morvathel, "0A1B2C000202", "0210", "0102"},
                  {feiglib::SimFamily::ZUV, "0A1B2C000303", "0301", "0301"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const SimTag& t = r->field[i];
        EXPECT_EQ(t.family, expect[i].family);
        const feigmap::IdentFields id = identOf(t);
        const QString uid = t.uidText();
        // This family keeps no GTIN in the first 32 bytes, so its identity is read from block 104,
        // byte 416, instead: GTIN at offset 0, fw at 6 and hw at 16. The continue skips the area
        // and CRC checks below, which rely on addresses from the ident fields.
        if (t.family == feiglib::SimFamily::ZUV) {
            EXPECT_TRUE(id.gtinZero());
            EXPECT_EQ(feigmap::tagFamily(true, uid), QStringLiteral("ZUV"));
            const QByteArray zi = t.memory.mid(104 * 4, 24);
            EXPECT_EQ(zi.left(6).toHex().toUpper(), QByteArray(expect[i].gtin));
            EXPECT_EQ(zi.mid(6, 2).toHex().toUpper(), QByteArray(expect[i].fw));
            EXPECT_EQ(zi.mid(16, 2).toHex().toUpper(), QByteArray(expect[i].hw));
            continue;
        }
        // With the first argument false, the UID alone has to tell the two remaining families
        // apart.
        EXPECT_EQ(feigmap::tagFamily(false, uid), simFamilyName(t.family));
        EXPECT_TRUE(id.crcOk());
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(id.gtin), 6).toHex().toUpper(), QByteArray(expect[i].gtin));
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(id.fw), 2).toHex().toUpper(), QByteArray(expect[i].fw));
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(id.hw), 2).toHex().toUpper(), QByteArray(expect[i].hw));
        EXPECT_EQ(id.rwAdr, feiglib::kSimRwAdr);
        EXPECT_EQ(id.rwSize, feiglib::kSimRwSize);
        EXPECT_EQ(id.roAdr, feiglib::kSimRoAdr);
        EXPECT_EQ(id.roSize, feiglib::kSimRoSize);
        EXPECT_TRUE(feigmap::rwAreaUsable(id.rwAdr, id.rwSize));
        EXPECT_TRUE(feigmap::roAreaUsable(id.roAdr, id.roSize));
        // Factory-consistent: area and change-flag CRCs hold, nothing pending.
        const auto* m = reinterpret_cast<const uint8_t*>(t.memory.constData());
        // The first two bytes of an area hold its CRC, so the calculation starts at offset 2 and
        // covers rwSize bytes. The CRC is stored low byte first while storedCrc reads high byte
        // first, hence the swap: a result of 0x1234 is stored as 34 12 and read as 0x3412.
        const uint16_t rw = Feig_Tag_Class::TagCRC16(m + id.rwAdr + 2, uint16_t(id.rwSize), 0xFFFF);
        EXPECT_EQ(storedCrc(t, id.rwAdr), uint16_t((rw >> 8) | (rw << 8)));
        const uint16_t ro = Feig_Tag_Class::TagCRC16(m + id.roAdr + 2, uint16_t(id.roSize), 0xFFFF);
        EXPECT_EQ(storedCrc(t, id.roAdr), uint16_t((ro >> 8) | (ro << 8)));
        // The change flag has its own CRC in bytes 128 and 129, taken over the two bytes that
        // follow. Byte 131 is the flag itself: 00 here, 55 when a tag is built with changeFlag
        // set.
        const uint16_t cf = Feig_Tag_Class::TagCRC16(m + 130, 2, 0xFFFF);
        EXPECT_EQ(storedCrc(t, 128), uint16_t((cf >> 8) | (cf << 8)));
        EXPECT_EQ(m[131], 0x00);
        EXPECT_EQ(m[262], 0x5E);
        EXPECT_EQ(m[263], 0x01);
    }
    // The QD tag's password is the one the system derives from GTIN and serial.
    const QString pw = Feig_Dll_Class::FeigCrc16(QStringLiteral("0A1B2C000101")) +
                       Feig_Dll_Class::FeigCrc16(QStringLiteral("0000000000003039"));
    // Compared as upper-case hex text: the password is the CRC text of the GTIN followed by that
    // of the serial, which is passed as 16 hex digits (3039 is 12345).
    EXPECT_EQ(QString::fromLatin1(r->field[0].password.toHex().toUpper()), pw);
    EXPECT_TRUE(r->field[1].password.isEmpty());
    EXPECT_TRUE(r->field[2].password.isEmpty());
}

TEST(FeigSimWorld, FreshTagsAndRawBytes)
{
    feiglib::SimTagSpec s = feigtest::qdSpec();
    s.fresh = true;
    const SimTag fresh = SimWorld::makeTag(s);
    // A fresh tag is 512 blocks of 4 bytes, 2048 in all, each byte FF. That content must also fail
    // the ident CRC, so a blank tag cannot pass for a programmed one.
    EXPECT_EQ(fresh.memory, QByteArray(512 * 4, char(0xFF)));
    EXPECT_FALSE(identOf(fresh).crcOk());
    // Four zero bytes are a password, unlike the empty array that the shipped tags without one
    // carry.
    EXPECT_EQ(fresh.password, QByteArray(4, '\0'));

    s = feigtest::qdSpec();
    s.changeFlag = true;
    // The key is a byte offset, not a block number, and 31 is the last byte that identOf decodes.
    // The raw bytes must be laid over the finished image, because a CRC calculated after them
    // would match again.
    s.raw.insert(31, QByteArray::fromHex("AA"));  // breaks the ident CRC
    const SimTag broken = SimWorld::makeTag(s);
    EXPECT_FALSE(identOf(broken).crcOk());
    EXPECT_EQ(uint8_t(broken.memory[131]), 0x55);

    const SimTag m = SimWorld::makeTag(feigtest::morvathelSpec());
    // With 256 blocks the highest number is 255, so one byte is enough to address each block of
    // this tag.
    EXPECT_EQ(m.blockCount(), 256);
    const SimTag z = SimWorld::makeTag(feigtest::zuvSpec());
    EXPECT_GT(z.blockCount(), 292);
    // Block 96 starts at byte 384. Its last two bytes, high byte first, are 0x015E, which is 350.
    EXPECT_EQ(z.memory.mid(96 * 4, 4).toHex().toUpper(), QByteArray("FFFF015E"));
}

TEST(FeigSimWorld, LoaderRefusesBadWorlds)
{
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "{"},
        {"top level list", "[]"},
        {"short uid", R"({"usb":[{"deviceId":"00000001","tags":[{"uid":"E002"}]}]})"},
        {"unknown family", R"({"usb":[{"deviceId":"00000001","tags":[{"uid":"E002000000000001","family":"XX"}]}]})"},
        {"bad gtin", R"({"usb":[{"deviceId":"00000001","tags":[{"uid":"E002000000000001","gtin":"0A1B"}]}]})"},
        {"bad device id", R"({"usb":[{"deviceId":"1"}]})"},
        {"port out of range", R"({"ports":[{"number":999,"kind":"silent"}]})"},
        {"unknown port kind", R"({"ports":[{"number":3,"kind":"modem"}]})"},
        {"bad rw entry", R"({"usb":[{"deviceId":"00000001","tags":[{"uid":"E002000000000001","rw":{"x":"01"}}]}]})"},
        {"negative area", R"({"usb":[{"deviceId":"00000001","tags":[{"uid":"E002000000000001","rwAdr":-4}]}]})"},
    };
    // Each world starts with a reader already in it, so the empty list at the end shows that a
    // refused load clears the old content and does not merely add nothing.
    for (const auto& [name, json] : cases) {
        SCOPED_TRACE(name);
        SimWorld w;
        w.addUsbReader(QStringLiteral("00000009"), QStringLiteral("old"), QStringLiteral("old"));
        QString error;
        EXPECT_FALSE(w.loadJson(QByteArray(json), &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(w.usbReaders().isEmpty()) << "a refused world is empty";
    }
    SimWorld w;
    QString error;
    EXPECT_FALSE(w.loadFile(QStringLiteral("/nonexistent/world.json"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("/nonexistent/world.json")));
}

TEST(FeigSimWorld, WorldFileFromTheEnvironment)
{
    const QString path = qEnvironmentVariable("NFC_TEST_TMP") + QStringLiteral("/world.json");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // In a raw string both backslashes stay as typed, and JSON then reads each pair as one, so the
    // key becomes \Device\USBSER000.
    f.write(R"({"serialcomm":{"\\Device\\USBSER000":"COM6"},
               "ports":[{"number":6,"kind":"bluetooth","deviceId":"CAFE0001","deviceName":"010203040506"}]})");
    // Closing flushes the buffered text, so the loader finds the whole file on disk.
    f.close();
    // The variable has to be set before the default library is used below, since it names the
    // world that library loads.
    qputenv("NFC_SIMWORLD", path.toLocal8Bit());
    EXPECT_EQ(feiglib::defaultWorldPath(), path);
    feiglib::setLibrary(nullptr);
    feigConnectionKind = QStringLiteral("FeigBT");
    Feig_Dll_Class dll;  // the default library: the world named by the environment
    EXPECT_EQ(dll.Feig_FeigDevicesDetectStart(), 1);
    EXPECT_EQ(dll.devices[0].btDeviceIdHex, QStringLiteral("CAFE0001"));
    EXPECT_TRUE(feiglib::defaultWorldLoadError().isEmpty());
    // The environment belongs to the whole process, so the variable is removed before other tests
    // run.
    qunsetenv("NFC_SIMWORLD");
}

TEST(FeigSimWorld, InjectionAndTraceLimit)
{
    SimWorld w;
    w.addUsbReader(QStringLiteral("00000001"), QStringLiteral("X"), QStringLiteral("Y"));
    // The star matches whichever function is called next, and the count is shared between them:
    // ClearScanList and the first Scan each use up one failure, and the second Scan works.
    w.failNext(QStringLiteral("*"), -5, 2);
    EXPECT_EQ(w.FEUSB_ClearScanList(), -5);
    EXPECT_EQ(w.FEUSB_Scan(15), -5);
    EXPECT_EQ(w.FEUSB_Scan(15), 0);
    EXPECT_EQ(w.FEUSB_GetScanListSize(), 1);
    w.traceLimit = 3;
    for (int i = 0; i < 10; ++i)
        w.FEUSB_GetScanListSize();
    // Calls were already made before the limit was set and ten more follow, yet the trace ends at
    // exactly three entries.
    EXPECT_EQ(w.trace.size(), 3u);
    char small[4];
    // A buffer of one byte has room for the terminator alone, so the call succeeds with an empty
    // string instead of writing past the size it was given.
    EXPECT_EQ(w.FEUSB_GetScanListPara(0, "DeviceName", small, 1), 0);
    EXPECT_EQ(small[0], '\0');
}

// Every simulated tag has blocks of 4 bytes and, like a real one, refuses a write of another length.
TEST(FeigSimWorld, TagsRefuseWritesThatAreNotOneWholeBlock)
{
    feigtest::UsbBench b;
    const feiglib::SimTagSpec specs[] = {feigtest::qdSpec(), feigtest::morvathelSpec(), feigtest::zuvSpec()};
    for (const auto& s : specs)
        b.world.addTag(b.reader, SimWorld::makeTag(s));
    ASSERT_TRUE(b.dll->Feig_FeigDevicesDetectStart() == 1 && b.dll->Feig_OpenFeigDevice(0, QStringLiteral("FeigUSB")) == 0);
    const int h = b.dll->devices[0].usbFeiscHandle;
    for (const auto& s : specs) {
        // The width of the block number depends on the family. Block 32 is sent as 20 in one byte,
        // or as 2000 in two bytes with the low byte first; block 134 becomes 8600. The flag byte
        // must agree with it: 22 for one byte, 2A for two.
        const bool oneByte = s.family == feiglib::SimFamily::Morvathel;
        // A block every family lets write without a password: TAGCF for the area tags, 134 for ZUV.
        const int block = s.family == feiglib::SimFamily::ZUV ? 134 : 32;
        const QString flags = oneByte ? QStringLiteral("22") : QStringLiteral("2A");
        const QString bn = oneByte ? QStringLiteral("%1").arg(block, 2, 16, QLatin1Char('0')).toUpper()
                                   : Feig_Dll_Class::ReverseBytes(QStringLiteral("%1").arg(block, 4, 16, QLatin1Char('0')).toUpper());
        // Two hex digits make a byte, so these are writes of 1, 2, 3, 5 and finally 4 bytes. The
        // refusals run first, while the block still has its initial content.
        for (const QString& data : {QStringLiteral("41"), QStringLiteral("4113"), QStringLiteral("411300"),
                                    QStringLiteral("4113000000"), QStringLiteral("41130000")}) {
            SCOPED_TRACE((feiglib::simFamilyName(s.family) + QLatin1Char(' ') + data).toStdString());
            const QByteArray before = b.world.findTag(s.uid)->memory;
            // The frame is put together by hand so that data of a wrong length reaches the tag as
            // it is. The UID goes out with its bytes reversed.
            const QByteArray req = ("021F" + flags + "21" + Feig_Dll_Class::ReverseBytes(s.uid) + bn + data).toLatin1();
            char answer[64] = {};
            int len = 0;
            const int r = b.world.FEISC_0xBF_ISOTranspCmd(h, 0xFF, 1, 56, req.constData(), int(req.size()), answer,
                                                          int(sizeof answer), &len, 1);
            if (data.size() == 8) {
                EXPECT_EQ(r, feiglib::kWriteDone);
                EXPECT_EQ(b.world.findTag(s.uid)->memory.mid(block * 4, 4).toHex().toUpper(), QByteArray("41130000"));
            } else {
                EXPECT_EQ(r, feiglib::kIsoError);
                // The answer buffer starts zeroed, so the text ends after the four characters of
                // the error answer and can be compared as a C string.
                EXPECT_EQ(QByteArray(answer), QByteArray("0102"));
                EXPECT_EQ(b.world.findTag(s.uid)->memory, before);
            }
        }
    }
}

// Writes that go wrong as they do on the air: a block number taken wrong, a bit stored flipped, a tag
// torn away part way through. The reader acknowledges the first two and hears nothing of the third.
TEST(FeigSimWorld, MisdirectedFlippedAndTornWrites)
{
    using feiglib::FrameFault;
    struct Case {
        feiglib::SimTagSpec spec;
        int block;
        FrameFault fault;
    };
    const Case cases[] = {
        {feigtest::qdSpec(), 32, FrameFault::WrongBlockWrite},
        {feigtest::morvathelSpec(), 255, FrameFault::WrongBlockWrite},  // the last block: lands on the one before
        {feigtest::zuvSpec(), 134, FrameFault::WrongBlockWrite},
        {feigtest::qdSpec(), 32, FrameFault::BitFlipWrite},
        {feigtest::zuvSpec(), 237, FrameFault::BitFlipWrite},
        {feigtest::qdSpec(), 32, FrameFault::TornWrite},
        {feigtest::morvathelSpec(), 33, FrameFault::TornWrite},
    };
    // The last byte should differ from what the block held, otherwise a torn write would look
    // complete. In the shipped area tags block 32 ends in 00, so 55 shows whether the end was
    // written.
    const QByteArray data = QByteArray::fromHex("41130055");
    for (const Case& c : cases) {
        SCOPED_TRACE((feiglib::simFamilyName(c.spec.family) + QStringLiteral(" block %1 fault %2").arg(c.block).arg(int(c.fault))).toStdString());
        // Each case gets its own bench, because a torn write takes the tag out of the field and a
        // fault alters its memory.
        feigtest::UsbBench b;
        b.world.addTag(b.reader, SimWorld::makeTag(c.spec));
        ASSERT_TRUE(b.open());
        const QString family = feiglib::simFamilyName(c.spec.family);
        const QByteArray before = b.world.findTag(c.spec.uid)->memory;
        // Frames are counted from 0 and the reader is already open, so the fault falls on the
        // write that follows. frameFaultHit then proves that it was really met.
        b.world.injectFrameFault(0, c.fault);
        const int r = b.dll->WriteBlockToTag(b.handle, c.spec.uid, QString::fromLatin1(data.toHex()), c.block, family);
        EXPECT_TRUE(b.world.frameFaultHit());
        // Looked up again after the write, because the tag may have left the field; the pointer is
        // then null.
        const feiglib::SimTag* t = b.world.findTag(c.spec.uid);
        const auto blockOf = [](const QByteArray& m, int n) { return m.mid(n * 4, 4); };
        switch (c.fault) {
        case FrameFault::WrongBlockWrite: {
            ASSERT_TRUE(t);
            // The result is 1 although the wanted block kept its old bytes, so a caller learns of
            // such a write by reading back, not from the return value.
            EXPECT_EQ(r, 1);
            // The write lands on the next block, or on the one before when there is no next: 32
            // goes to 33, but 255 of 256 blocks goes to 254.
            const int landed = c.block + 1 < t->blockCount() ? c.block + 1 : c.block - 1;
            EXPECT_EQ(blockOf(t->memory, c.block), blockOf(before, c.block));
            EXPECT_EQ(blockOf(t->memory, landed), data);
            break;
        }
        case FrameFault::BitFlipWrite: {
            ASSERT_TRUE(t);
            EXPECT_EQ(r, 1);
            int bits = 0;
            // XOR leaves a 1 for each bit that differs from the data sent: 13 stored as 12 gives
            // 01, one bit. The sum over the four bytes must be exactly one.
            for (int i = 0; i < 4; ++i)
                bits += qPopulationCount(quint8(t->memory[c.block * 4 + i] ^ data[i]));
            EXPECT_EQ(bits, 1);
            break;
        }
        default: {
            EXPECT_EQ(r, -3);
            EXPECT_FALSE(t);  // it left the field
            ASSERT_EQ(b.world.leftTags.size(), 1);
            // A torn tag is no longer in the field, so its memory is read from the list of tags
            // that left.
            const QByteArray now = blockOf(b.world.leftTags[0].second.memory, c.block);
            const QByteArray old = blockOf(before, c.block);
            // A head of the new bytes, the rest as they were; never the whole block.
            int head = 0;
            // Counts the leading bytes that match the new data: a block now holding 41 13 FF FF
            // gives 2, and bytes 2 and 3 must then equal the old ones. An old byte that happens to
            // equal the new one is counted too, which leaves the comparison of the rest valid.
            while (head < 4 && now[head] == data[head])
                ++head;
            EXPECT_GE(head, 1);
            EXPECT_LT(head, 4);
            EXPECT_EQ(now.mid(head), old.mid(head));
            EXPECT_NE(now, data);
            break;
        }
        }
        // Nothing else of the tag changed.
        const QByteArray after = t ? t->memory : b.world.leftTags[0].second.memory;
        int changedBlocks = 0;
        // Compares the whole memory block by block. The switch has already checked the block that
        // the fault touched, so a limit of one change rules out damage elsewhere.
        for (int n = 0; n < int(after.size() / 4); ++n)
            changedBlocks += blockOf(after, n) != blockOf(before, n) ? 1 : 0;
        EXPECT_LE(changedBlocks, 1);
    }
}

}  // namespace
