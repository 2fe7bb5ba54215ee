// The ISO/IEC 15693 commands of each family, the tag password and the reader signal, checked frame
// by frame against the simulated reader.
#include "feigtesthelpers.h"
#include "platform/conversions.h"

#include <gtest/gtest.h>

using feiglib::SimTag;
using feiglib::SimWorld;

namespace {

// Addressed requests carry the UID low byte first, so E0 02 08 11 22 33 A1 01 goes out as 01 A1 33
// 22 11 08 02 E0. A UID and its reversed text must change together.
const QString kQdUid = QStringLiteral("E00208112233A101");
const QString kQdRev = QStringLiteral("01A13322110802E0");
const QString kMvUid = QStringLiteral("E01D4455667702A2");
const QString kMvRev = QStringLiteral("A202776655441DE0");
const QString kZuvUid = QStringLiteral("E00401AABBCC0303");

// Takes the block straight from the simulated memory, so protected blocks can be compared too.
// Blocks have four bytes: block 32 is bytes 128 to 131. Upper case matches the text the read
// commands return.
QString blockHex(const SimTag& t, int block) { return QString::fromLatin1(t.memory.mid(block * 4, 4).toHex().toUpper()); }

// Joins two four-digit CRC texts into the eight-digit password. Both inputs have to agree with
// what qdSpec() puts into the tag, or the cases presenting this password are refused.
QString derivedPassword()
{
    return Feig_Dll_Class::FeigCrc16(QStringLiteral("0A1B2C000101")) +
           Feig_Dll_Class::FeigCrc16(QStringLiteral("0000000000003039"));
}

struct ReadCase {
    const char* name;
    QString uid;
    QString family;
    int block;
    QString request;
    int result;
    QString data;  // expected data text; "<block>" for the block's memory
};

// The family argument, not the UID, picks the request form: Morvathel gets flags 22 and a one-byte
// block number, QD and ZUV get flags 2A, the protocol extension, with two bytes.
TEST(FeigTagCommands, ReadSingleBlockPerFamily)
{
    feigtest::UsbBench b;
    b.world.addTag(b.reader, SimWorld::makeTag(feigtest::qdSpec()));
    b.world.addTag(b.reader, SimWorld::makeTag(feigtest::morvathelSpec()));
    b.world.addTag(b.reader, SimWorld::makeTag(feigtest::zuvSpec()));
    ASSERT_TRUE(b.open());
    const QString blk = QStringLiteral("<block>");
    // Two-byte block numbers are spelled low byte first: 260 is 0104 hex and goes out as 0401, 600
    // is 0258 and goes out as 5802. The ZUV rows show that a register block is not returned as it
    // is: 96 yields bytes 2 and 3, 232 just byte 1.
    const ReadCase cases[] = {
        {"Morvathel block 5, one-byte number", kMvUid, "Morvathel", 5, "021F2220" + kMvRev + "05", 0, blk},
        {"QD block 260, two bytes low first", kQdUid, "QD", 260, "021F2A20" + kQdRev + "0401", 0, blk},
        {"QD change flag block", kQdUid, "QD", 32, "021F2A20" + kQdRev + "2000", 0, blk},
        {"ZUV block 96: bytes 2-3", kZuvUid, "ZUV", 96, "021F2A20" + QStringLiteral("0303CCBBAA0104E0") + "6000", 0,
         "015E"},
        {"ZUV block 232: byte 1", kZuvUid, "ZUV", 232, "021F2A20" + QStringLiteral("0303CCBBAA0104E0") + "E800", 0, "19"},
        {"ZUV block 237: flags and bytes 0-2", kZuvUid, "ZUV", 237,
         "021F2A20" + QStringLiteral("0303CCBBAA0104E0") + "ED00", 0, "00FF03E8"},
        {"ZUV block 233: nothing taken", kZuvUid, "ZUV", 233, "021F2A20" + QStringLiteral("0303CCBBAA0104E0") + "E900",
         0, ""},
        {"QD area without password: read protected", kQdUid, "QD", 40, "021F2A20" + kQdRev + "2800", 0x95, ""},
        {"QD block past the memory", kQdUid, "QD", 600, "021F2A20" + kQdRev + "5802", 0x95, ""},
        {"Morvathel addressed with two-byte numbers", kMvUid, "QD", 5, "021F2A20" + kMvRev + "0500", 0x95, ""},
        {"unknown UID: no transponder", QStringLiteral("E002000000000001"), "QD", 1,
         "021F2A20" + QStringLiteral("01000000000002E0") + "0100", 0x83, ""},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        b.world.clearTrace();
        // No case expects this word, so the comparison also shows that a failed read overwrites
        // the caller's text.
        QString data = QStringLiteral("junk");
        EXPECT_EQ(b.dll->ReadBlockFromTag(b.handle, c.uid, &data, c.block, c.family), c.result);
        const QString expected = c.data == blk ? blockHex(*b.world.findTag(c.uid), c.block) : c.data;
        EXPECT_EQ(data, expected);
        ASSERT_EQ(b.transparentRequests(), QStringList{c.request});
        const auto f = b.world.frames(QStringLiteral("FEISC_0xBF_ISOTranspCmd"))[0];
        EXPECT_EQ(f.mode, 1);
        EXPECT_EQ(f.bits, 56);
        EXPECT_EQ(f.handle, b.handle);
    }
    // The ISO error codes reach the caller's trace: protected, out of range, option not supported.
    QStringList answers;
    for (const auto& f : b.world.frames(QStringLiteral("FEISC_0xBF_ISOTranspCmd")))
        answers.append(f.answer);
    b.world.clearTrace();
    QString d;
    // These three reads all return 0x95, so the caller cannot tell them apart by the result. The
    // raw answers can: 01 is the error flag, and the second byte is the tag's own code.
    b.dll->ReadBlockFromTag(b.handle, kQdUid, &d, 40, QStringLiteral("QD"));
    b.dll->ReadBlockFromTag(b.handle, kQdUid, &d, 600, QStringLiteral("QD"));
    b.dll->ReadBlockFromTag(b.handle, kMvUid, &d, 5, QStringLiteral("QD"));
    QStringList codes;
    for (const auto& f : b.world.frames(QStringLiteral("FEISC_0xBF_ISOTranspCmd")))
        codes.append(f.answer);
    EXPECT_EQ(codes, (QStringList{"010F", "0110", "0103"}));
}

TEST(FeigTagCommands, ReadMultipleBlocks)
{
    feigtest::UsbBench b;
    b.world.addTag(b.reader, SimWorld::makeTag(feigtest::qdSpec()));
    b.world.addTag(b.reader, SimWorld::makeTag(feigtest::morvathelSpec()));
    ASSERT_TRUE(b.open());
    QString data;
    EXPECT_EQ(b.dll->Feig_ReadMultiBlock(b.handle, 0, 8, kQdUid, &data, QStringLiteral("QD")), 0);
    EXPECT_EQ(data.size(), 64);
    EXPECT_EQ(data, QString::fromLatin1(b.world.findTag(kQdUid)->memory.left(32).toHex().toUpper()));
    auto f = b.world.frames(QStringLiteral("FEISC_0xBF_ISOTranspCmd"));
    ASSERT_EQ(f.size(), 1);
    // The count is sent reduced by one, so block 0 and eight blocks become 0000 and 07. The
    // expected answer length grows with it: 280 bits are the 56 of a single-block read plus seven
    // more blocks of 32 bits.
    EXPECT_EQ(f[0].request, "021F2A23" + kQdRev + "000007");
    EXPECT_EQ(f[0].bits, 280);
    // The ident CRC over bytes 2-31 is the one stored, high byte first.
    EXPECT_EQ(Feig_Dll_Class::ReverseBytes(Feig_Dll_Class::FeigCrc16(data.mid(4))), data.left(4));

    b.world.clearTrace();
    EXPECT_EQ(b.dll->Feig_ReadMultiBlock(b.handle, 104, 6, kMvUid, &data, QStringLiteral("Morvathel")), 0);
    EXPECT_EQ(b.transparentRequests(), QStringList{"021F2223" + kMvRev + "6805"});

    // Counts outside 1..63 would overrun the answer buffer: refused before anything is sent.
    b.world.clearTrace();
    data = QStringLiteral("kept");
    EXPECT_LT(b.dll->Feig_ReadMultiBlock(b.handle, 0, 64, kQdUid, &data, QStringLiteral("QD")), 0);
    EXPECT_LT(b.dll->Feig_ReadMultiBlock(b.handle, 0, 0, kQdUid, &data, QStringLiteral("QD")), 0);
    // The count is in range here, but block 256 does not fit the one-byte number of this family.
    EXPECT_LT(b.dll->Feig_ReadMultiBlock(b.handle, 256, 1, kMvUid, &data, QStringLiteral("Morvathel")), 0);
    EXPECT_EQ(data, QStringLiteral("kept"));
    EXPECT_TRUE(b.transparentRequests().isEmpty());
    EXPECT_EQ(b.dll->Feig_ReadMultiBlock(b.handle, 0, 63, kMvUid, &data, QStringLiteral("Morvathel")), 0);
    EXPECT_EQ(data.size(), 8 * 63);
}

TEST(FeigTagCommands, WriteSingleBlock)
{
    feigtest::UsbBench b;
    b.world.addTag(b.reader, SimWorld::makeTag(feigtest::qdSpec()));
    b.world.addTag(b.reader, SimWorld::makeTag(feigtest::zuvSpec()));
    ASSERT_TRUE(b.open());
    // A successful write returns 1, while a read returns 0. The result -3 covers both a refusal by
    // the tag and data rejected before sending, so the answer column is needed to separate the
    // two.
    struct WriteCase {
        const char* name;
        QString uid, family, data;
        int block, result;
        QString answer;  // "" when nothing is sent
    } cases[] = {
        {"change flag block", kQdUid, "QD", "A1B20055", 32, 1, "00"},
        {"ident is locked", kQdUid, "QD", "00000000", 0, -3, "0112"},
        {"TAGRW wants the password", kQdUid, "QD", "11223344", 40, -3, "0112"},
        {"TAGRO is read-only", kQdUid, "QD", "11223344", 121, -3, "0112"},
        // Register tags have fixed 4-byte blocks like the others.
        {"ZUV change register takes a whole block", kZuvUid, "ZUV", "4113FFFF", 134, 1, "00"},
        {"ZUV refuses 2 bytes", kZuvUid, "ZUV", "4113", 134, -3, ""},
        {"ZUV refuses 1 byte", kZuvUid, "ZUV", "7F", 228, -3, ""},
        {"QD needs a whole block", kQdUid, "QD", "4113", 32, -3, ""},
        {"not hex", kQdUid, "QD", "XYZ12345", 32, -3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        b.world.clearTrace();
        EXPECT_EQ(b.dll->WriteBlockToTag(b.handle, c.uid, c.data, c.block, c.family), c.result);
        const auto f = b.world.frames(QStringLiteral("FEISC_0xBF_ISOTranspCmd"));
        if (c.answer.isEmpty()) {
            EXPECT_TRUE(f.isEmpty());
            continue;
        }
        ASSERT_EQ(f.size(), 1);
        EXPECT_EQ(f[0].answer, c.answer);
        // Block 134 is 0086 hex and is sent as 8600. The UID and the block number are reversed,
        // but the data keeps the order the caller gave.
        const QString bn = Feig_Dll_Class::ReverseBytes(IntToHex(c.block, 4));
        EXPECT_EQ(f[0].request, "021F2A21" + Feig_Dll_Class::ReverseBytes(c.uid) + bn + c.data);
    }
    // The refused writes to block 32 came after the accepted one, so this also shows that they
    // left the block as it was.
    EXPECT_EQ(blockHex(*b.world.findTag(kQdUid), 32), QStringLiteral("A1B20055"));
    EXPECT_EQ(blockHex(*b.world.findTag(kZuvUid), 134), QStringLiteral("4113FFFF"));
    // A write acknowledged with 0 instead of 1 does not count as written.
    b.world.failNext(QStringLiteral("FEISC_0xBF_ISOTranspCmd"), 0);
    EXPECT_EQ(b.dll->WriteBlockToTag(b.handle, kQdUid, QStringLiteral("00000000"), 32, QStringLiteral("QD")), -3);
}

TEST(FeigTagCommands, TagLeavingTheField)
{
    feigtest::UsbBench b;
    b.world.addTag(b.reader, SimWorld::makeTag(feigtest::qdSpec()));
    ASSERT_TRUE(b.open());
    // The first read uses up the one frame left, and the identical second read meets an empty
    // field. A read passes on the no-transponder code; the write folds it into -3.
    b.world.removeTagAfterFrames(kQdUid, 1);
    QString d;
    EXPECT_EQ(b.dll->ReadBlockFromTag(b.handle, kQdUid, &d, 1, QStringLiteral("QD")), 0);
    EXPECT_EQ(b.dll->ReadBlockFromTag(b.handle, kQdUid, &d, 1, QStringLiteral("QD")), feiglib::kNoTransponder);
    EXPECT_EQ(b.dll->WriteBlockToTag(b.handle, kQdUid, QStringLiteral("00000000"), 32, QStringLiteral("QD")), -3);
    // An empty field is a successful inventory. Starting from -1 shows that the call itself sets
    // the count to 0.
    int count = -1;
    QStringList uids;
    EXPECT_EQ(b.dll->Feig_Identify(b.handle, &uids, &count), 0);
    EXPECT_EQ(count, 0);
}

TEST(FeigTagCommands, Inventory)
{
    feigtest::UsbBench b;
    b.world.addTag(b.reader, SimWorld::makeTag(feigtest::qdSpec()));
    // This UID starts with E1 instead of E0. The inventory counts the tag but does not list it,
    // hence a count of 3 with two UIDs added; the count is not the length of the list.
    b.world.addTag(b.reader, SimWorld::makeTag(feigtest::qdSpec(QStringLiteral("E10211223344556F"))));
    b.world.addTag(b.reader, SimWorld::makeTag(feigtest::morvathelSpec()));
    ASSERT_TRUE(b.open());
    // Found UIDs are appended behind what the list already holds, so a caller that wants just the
    // new ones has to pass an empty list.
    QStringList uids{QStringLiteral("kept")};
    int count = 0;
    EXPECT_EQ(b.dll->Feig_Identify(b.handle, &uids, &count), 0);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(uids, (QStringList{"kept", kQdUid, kMvUid}));
    auto f = b.world.frames(QStringLiteral("FEISC_0xB0_ISOCmd"));
    ASSERT_EQ(f.size(), 2);
    EXPECT_EQ(f[0].request, QStringLiteral("0100"));
    EXPECT_EQ(f[1].request, QStringLiteral("2600"));

    struct FailCase {
        const char* name;
        int injected;
        int expected;
        int frames;  // B0 frames sent (a failed inventory sends no reset)
    } fails[] = {{"inventory fails", 0x83, -2, 1}, {"library error", -1232, -2, 1}, {"no answer data", 0, -3, 1}};
    // The injected value replaces the return of the next B0 call. Error codes of either sign come
    // out as -2, a return of 0 without tag data as -3.
    for (const FailCase& c : fails) {
        SCOPED_TRACE(c.name);
        b.world.clearTrace();
        b.world.failNext(QStringLiteral("FEISC_0xB0_ISOCmd"), c.injected);
        EXPECT_EQ(b.dll->Feig_Identify(b.handle, &uids, &count), c.expected);
        EXPECT_EQ(b.world.frames(QStringLiteral("FEISC_0xB0_ISOCmd")).size(), c.frames);
    }
}

TEST(FeigTagCommands, BluetoothPreparationAndFailedInventory)
{
    SimWorld w;
    w.setSerialComm(QStringLiteral("\\Device\\USBSER000"), QStringLiteral("COM4"));
    SimWorld::Reader* r = w.addBluetoothPort(4, QStringLiteral("12AB34CD"), QStringLiteral("A1B2C3D4E5F6"));
    w.addTag(r, SimWorld::makeTag(feigtest::morvathelSpec()));
    feigConnectionKind = QStringLiteral("FeigBT");
    Feig_Dll_Class dll(&w);
    ASSERT_EQ(dll.Feig_FeigDevicesDetectStart(), 1);
    ASSERT_EQ(dll.Feig_OpenFeigDevice(0, QStringLiteral("FeigBT")), 0);
    // The caller keeps this handle, but the command goes out over a reader handle that the class
    // holds itself. The frame must therefore show btReaderHandle.
    const int caller = dll.devices[0].btFeiscHandle;
    w.clearTrace();
    QString data;
    EXPECT_EQ(dll.ReadBlockFromTag(caller, kMvUid, &data, 5, QStringLiteral("Morvathel")), 0);
    const auto f = w.frames(QStringLiteral("FEISC_0xBF_ISOTranspCmd"));
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f[0].handle, dll.btReaderHandle) << "a fresh reader handle for each command";
    EXPECT_NE(f[0].handle, caller);
    // Collects the port and reader settings made since clearTrace in call order. The comparison is
    // exact, so a setting added, dropped or moved in the preparation must be followed here.
    QStringList prep;
    for (const auto& p : w.trace)
        if (p.call == QLatin1String("FECOM_SetPortPara") || p.call == QLatin1String("FECOM_DoPortCmd") ||
            p.call == QLatin1String("FEISC_SetReaderPara"))
            prep.append(p.request);
    EXPECT_EQ(prep, (QStringList{"Baud=921600", "TxTimeControl=5", "SetDTR=ON", "SetRTS=ON", "FrameSupport=Advanced"}));

    // A failed Bluetooth inventory is a failure, not an empty field.
    QStringList uids;
    int count = -1;
    w.failNext(QStringLiteral("FEISC_0xB0_ISOCmd"), 0x83);
    EXPECT_EQ(dll.Feig_Identify(caller, &uids, &count), -2);
    EXPECT_EQ(count, 0);
    // The injected failure was used up by the call before, so the same inventory now finds the tag
    // and replaces the count of 0.
    EXPECT_EQ(dll.Feig_Identify(caller, &uids, &count), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(uids, QStringList{kMvUid});

    // Signals: success and failure patterns on the last Bluetooth handle.
    dll.Feig_Buzzer(caller, 1);
    dll.Feig_Buzzer(caller, 0);
    EXPECT_EQ(r->outputs, (QStringList{"72:01,01,410F0002", "72:01,01,410B000A"}));
    EXPECT_EQ(dll.Feig_CloseFeigDevice(0, QStringLiteral("Bluetooth")), 0);
}

TEST(FeigTagCommands, UsbSignal)
{
    feigtest::UsbBench b;
    ASSERT_TRUE(b.open());
    b.dll->Feig_Buzzer(b.handle, 1);
    b.dll->Feig_Buzzer(b.handle, 7);
    EXPECT_EQ(b.reader->outputs, (QStringList{"71:30,00,02,00", "71:30,00,04,00"}));
}

struct PasswordCase {
    const char* name;
    QString tagPassword;  // "" derived from the ident
    QString presented;    // "<derived>" for the derived one
    QString fallback;
    bool removeTag;
    int expected;
    int frames;
    bool fallbackLogged;
};

TEST(FeigTagPassword, Cases)
{
    const QString derived = QStringLiteral("<derived>");
    // The fallback is tried after a refusal by the tag, provided one is set and differs from the
    // password just refused. A tag that no longer answers gives -3 without a second attempt, and a
    // five-digit password gives -3 without a frame.
    const PasswordCase cases[] = {
        {"own password accepted", "", derived, "00000000", false, 0, 1, false},
        {"refused, fallback accepted", "00000000", derived, "00000000", false, 0, 2, true},
        {"refused twice", "11223344", "AABBCCDD", "00000000", false, -2, 2, true},
        {"refused, no fallback configured", "11223344", "AABBCCDD", "", false, -2, 1, false},
        {"refused, fallback is the same password", "11223344", "00000000", "00000000", false, -2, 1, false},
        {"tag gone: a communication error, not accepted", "", derived, "00000000", true, -3, 1, false},
        {"malformed password not sent", "", "12345", "00000000", false, -3, 0, false},
    };
    for (const PasswordCase& c : cases) {
        SCOPED_TRACE(c.name);
        feigtest::UsbBench b;
        feiglib::SimTagSpec s = feigtest::qdSpec();
        s.password = c.tagPassword;
        b.world.addTag(b.reader, SimWorld::makeTag(s));
        ASSERT_TRUE(b.open());
        b.dll->fallbackPassword = c.fallback;
        // The tag goes after the reader was opened, so the missing answer belongs to the password
        // command and not to the opening.
        if (c.removeTag)
            b.world.removeTag(kQdUid);
        const QString pw = c.presented == derived ? derivedPassword() : c.presented;
        EXPECT_EQ(b.dll->PresentPWtoTag(b.handle, kQdUid, pw), c.expected);
        const auto f = b.world.frames(QStringLiteral("FEISC_0xBF_ISOTranspCmd"));
        ASSERT_EQ(f.size(), c.frames);
        // Both attempts look alike in the trace, since asterisks stand in place of the password
        // digits. The number of frames is what shows a second attempt.
        for (const auto& fr : f) {
            EXPECT_EQ(fr.request, "021F22B302" + kQdRev + "01********");
            EXPECT_EQ(fr.mode, 2);
            EXPECT_EQ(fr.bits, 56);
        }
        bool fallbackLogged = false;
        for (const QString& line : b.logLines) {
            fallbackLogged = fallbackLogged || line.contains(QStringLiteral("fallback"));
            EXPECT_FALSE(line.contains(pw, Qt::CaseInsensitive)) << "password in the log";
            // Any text contains an empty one, so without this condition the check would fail on
            // the first log line when no fallback is set.
            if (!c.fallback.isEmpty())
                EXPECT_FALSE(line.contains(c.fallback)) << "fallback password in the log";
        }
        EXPECT_EQ(fallbackLogged, c.fallbackLogged);
    }
}

TEST(FeigTagPassword, UnlocksTheProtectedArea)
{
    feigtest::UsbBench b;
    feiglib::SimTagSpec s = feigtest::qdSpec();
    // Tag address 262 lies in block 65, which spans bytes 260 to 263. The value fills its last two
    // bytes, so the read below finds it at digits 4 to 7.
    s.rw.insert(262, QByteArray::fromHex("5E01"));
    b.world.addTag(b.reader, SimWorld::makeTag(s));
    ASSERT_TRUE(b.open());
    QString d;
    // The area has to be shown as locked first, or the successful read and write after the
    // password would prove nothing.
    EXPECT_NE(b.dll->ReadBlockFromTag(b.handle, kQdUid, &d, 40, QStringLiteral("QD")), 0);
    EXPECT_EQ(b.dll->PresentPWtoTag(b.handle, kQdUid, derivedPassword()), 0);
    EXPECT_EQ(b.dll->ReadBlockFromTag(b.handle, kQdUid, &d, 65, QStringLiteral("QD")), 0);
    EXPECT_EQ(d.mid(4, 4), QStringLiteral("5E01"));
    EXPECT_EQ(b.dll->WriteBlockToTag(b.handle, kQdUid, QStringLiteral("01020304"), 41, QStringLiteral("QD")), 1);
    // Leaving the field ends the session.
    const SimTag copy = *b.world.findTag(kQdUid);
    // The copy had to be made before this removal. The same tag then returns with its memory and
    // password, and block 40 needs the password command again.
    b.world.removeTag(kQdUid);
    b.world.addTag(b.reader, copy);
    EXPECT_NE(b.dll->ReadBlockFromTag(b.handle, kQdUid, &d, 40, QStringLiteral("QD")), 0);
    // The password command itself never shows the password in the trace.
    for (const auto& f : b.world.trace)
        EXPECT_FALSE(f.request.contains(derivedPassword()));
}

}  // namespace
