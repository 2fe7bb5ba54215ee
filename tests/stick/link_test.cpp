// The link against the simulated gateway and stick on a pseudo-terminal, through the real serial code.
#include "app/profile.h"
#include "logdb/logschema.h"
#include "platform/messagebox.h"
#include "stick/crc.h"
#include "stick/serialdevices.h"
#include "stick/sim/sticksim.h"
#include "stick/taginfo.h"
#include "sticktestutil.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <sqlite3.h>

using sticksim::StickSimulator;

namespace {
// Upper case without blanks, the spelling in which received telegrams stand in the log, so a test
// can build the expected log line from the bytes.
QString hexOf(const QByteArray& b) { return QString::fromLatin1(b.toHex().toUpper()); }

// One text cell of the newest row of a log file, or "<none>".
QString newestCell(const QString& path, const char* column)
{
    sqlite3* db = nullptr;
    QString r = QStringLiteral("<none>");
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // The column goes into the statement as it stands, which lets a caller pass an expression
        // such as COUNT(*). Callers must therefore hand in fixed text only.
        const QByteArray q = QByteArray("SELECT ") + column + " FROM ProgrammedLines ORDER BY id DESC LIMIT 1;";
        if (sqlite3_prepare_v2(db, q.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            r = sqlite3_column_type(st, 0) == SQLITE_NULL
                    ? QStringLiteral("<NULL>")
                    : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        // The statement must go before the connection, which otherwise refuses to close.
        // Finalizing a null statement is allowed, so this also holds when the prepare failed.
        sqlite3_finalize(st);
    }
    // SQLite usually hands out a connection even when opening fails, so it is closed on both
    // paths.
    sqlite3_close(db);
    return r;
}

// Puts a real ProgrammerLink between a recording host and a simulated gateway with a stick. Clicks
// are made by calling the link's handlers; replies come in through its timer, so a test has to
// pump the event loop before it can see them.
class LinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tag buffers and the reception state are globals, so a tag read by one test would
        // otherwise be seen by the next.
        resetStickReception();
        languageIndex = 0;
        for (auto& p : host.ownProfiles_)
            p = STRUCT_XML_FILE_VARIABLES{};
        // Setting 1 is the slot that the tests fill as ownProfiles_[0].
        activeSetting = 1;
        // The simulator has to exist before a port search, since it provides the ports that the
        // link finds.
        sim = std::make_unique<StickSimulator>();
        ASSERT_TRUE(sim->ok());
        link = std::make_unique<ProgrammerLink>(host);
        // Log files go into a temporary directory of this test, so the row counts checked below
        // start from nothing.
        link->logLocation = LogLocation{dir.path() + QLatin1Char('/')};
        // This timer drives the receive steps. A test that stops it must call Timer1Timer itself
        // or nothing is read.
        link->timer1().start();
    }
    void TearDown() override
    {
        // The link goes first because it may still hold a port open whose other end belongs to the
        // simulator.
        link.reset();
        sim.reset();
        resetStickReception();
        for (auto& p : host.ownProfiles_)
            p = STRUCT_XML_FILE_VARIABLES{};
    }
    // Searches, opens and waits until the gateway has told its ID. An ASSERT in here leaves only
    // this helper; the calling test goes on after the failure.
    void openGateway()
    {
        link->ButtonSearchComPortsClick();
        link->OpenPortButtonClick();
        ASSERT_TRUE(link->portOpen());
        ASSERT_TRUE(pumpUntil([&] { return link->ownId != 0; }));
    }
    // Needs openGateway first, because the request carries the gateway's own ID. It is done when
    // the host shows the simulated stick's ID.
    void pair()
    {
        link->SendPairingRequestButtonClick();
        ASSERT_TRUE(pumpUntil([&] { return host.receiverId_ == QStringLiteral("0x0194ABCD"); }));
    }
    QTemporaryDir dir;
    RecordingMessageBoxes boxes;
    // Declared before the link, which is built on it, so that it also outlives the link.
    ProgrammerHost host;
    std::unique_ptr<StickSimulator> sim;
    std::unique_ptr<ProgrammerLink> link;
};
}  // namespace

TEST_F(LinkTest, OpensTheGatewayAndTakesItsId)
{
    link->ButtonSearchComPortsClick();
    EXPECT_EQ(host.portItems_, QStringList{QStringLiteral("COM5")});
    EXPECT_EQ(host.selectedPortText(), QStringLiteral("COM5"));
    openGateway();
    EXPECT_EQ(host.status_[0], QStringLiteral("Port 5 opened"));
    EXPECT_EQ(host.openCaption_, QStringLiteral("Close Port"));
    EXPECT_EQ(link->ownId, 0xFF8A1234u);
    EXPECT_EQ(host.status_[3], QStringLiteral("Own ID : 0xFF8A1234"));
    EXPECT_EQ(host.stickInfo_, QStringLiteral("USB300 Stick info: APP Version: 2.6.3b1 API Version: 2.6.3b1"));
    EXPECT_TRUE(host.dutyCycleEnabled_);
    // The version request: sync 55, data length 1, no optional data, packet type 5, header CRC 70,
    // the data byte 03 and its CRC 09.
    EXPECT_EQ(sim->gatewayFrames().value(0), QByteArray::fromHex("5500010005700309"));
    EXPECT_EQ(sim->gatewayBaud(), 57600);
    EXPECT_TRUE(logHas(host.log, QStringLiteral("-> send 0x 55 00 01 00 05 70 03 09")));

    link->Button14Click();
    EXPECT_TRUE(pumpUntil([&] { return logHas(host.log, QStringLiteral("Duty Cycle Info: Available %: 100 % Slots: 20 Slot period: 3600 s, Time left: 300 s, Avail after Slot: 90 %.")); }));
    // A second version reply is not taken while the own ID is known.
    host.stickInfo_.clear();
    link->GetStickVersionButtonClick();
    // A reply that must have no effect gives nothing to wait for, so the test pumps for a fixed
    // time and then looks.
    pumpFor(300);
    EXPECT_TRUE(host.stickInfo_.isEmpty());

    // The same button closes an open port. The ID goes back to 0 with it, and that is what lets
    // the version reply be taken at the next opening.
    link->OpenPortButtonClick();
    EXPECT_FALSE(link->portOpen());
    EXPECT_EQ(host.openCaption_, QStringLiteral("Open Port"));
    EXPECT_EQ(link->ownId, 0u);
    EXPECT_EQ(host.status_[0], QStringLiteral("Port closed"));
}

TEST_F(LinkTest, SearchListsEveryGatewayAndSelectsTheLast)
{
    sticksim::Config second;
    second.gatewayCom = 12;
    // The stick's USB entry stays with the simulator of the fixture; this one only adds a second
    // gateway.
    second.registerStickUsb = false;
    StickSimulator other(second);
    ASSERT_TRUE(other.ok());
    link->ButtonSearchComPortsClick();
    // COM5 stands before COM12, an order that sorting the names as text would reverse.
    EXPECT_EQ(host.portItems_, (QStringList{QStringLiteral("COM5"), QStringLiteral("COM12")}));
    EXPECT_EQ(host.selectedPortText(), QStringLiteral("COM12"));
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, QStringLiteral("There are more EnOcean ports available. Choose one of them"));
    link->OpenPortButtonClick();
    EXPECT_TRUE(pumpUntil([&] { return link->ownId != 0; }));
    EXPECT_EQ(host.status_[0], QStringLiteral("Port 12 opened"));
}

TEST_F(LinkTest, PairingThroughTheGateway)
{
    openGateway();
    pair();
    EXPECT_EQ(host.receiverFw_, QStringLiteral("2.12"));
    EXPECT_EQ(host.receiverVersion_, QStringLiteral("2.12"));
    EXPECT_EQ(host.main_.programmingDeviceKind, 0);
    EXPECT_FALSE(nfcProgramerFW_flag);
    // The request went out as a broadcast from the gateway's own ID.
    const QList<QByteArray> frames = sim->gatewayFrames();
    // Frame 0 is the version request from opening the port, so the pairing request is frame 1.
    ASSERT_GE(frames.size(), 2);
    // Seven data bytes (D1, the command 10, the sender FF8A1234, a status of 00) and seven
    // optional ones with the broadcast address FFFFFFFF. The last byte is taken from the frame
    // itself, so this line leaves the data CRC to the next one.
    EXPECT_EQ(frames[1], QByteArray::fromHex("55000707017AD110FF8A12340003FFFFFFFFFF00") + frames[1].right(1));
    // The data CRC covers the 7 + 7 = 14 bytes behind the six-byte header.
    EXPECT_EQ(static_cast<uint8_t>(frames[1].back()), stick::CRC8(reinterpret_cast<const uint8_t*>(frames[1].constData()) + 6, 14));
    EXPECT_TRUE(logHas(host.log, QStringLiteral("<- ok")));
    EXPECT_TRUE(link->responseReceived);
}

TEST_F(LinkTest, TransferOfIdentAndDataIsConfirmedAndLogged)
{
    openGateway();
    pair();
    // The four fields hold 12 + 4 + 16 + 4 = 36 hex digits, or 18 bytes, which go out as three
    // parts of six bytes each.
    host.tagEdits_ = {QStringLiteral("001122334455"), QStringLiteral("0011"), QStringLiteral("0011223344556677"),
                      QStringLiteral("0011")};
    // The blank in the second line is on purpose: it is sent as 00E701 all the same.
    host.memoData_ = {QStringLiteral("00E62C"), QStringLiteral("00E7 01")};
    host.settingsLogOn_ = true;
    STRUCT_XML_FILE_VARIABLES& p = host.ownProfiles_[0];
    p.enOceanHandHeldID = host.receiverId_;
    p.programmer_Nfc_FW = host.receiverFw_;
    p.current.defaultValue = QStringLiteral("700");
    link->SendTagDataButtonClick();
    // Set by the click itself, before any answer. The check against deviceTransferCrc below shows
    // that the stick got the same value.
    EXPECT_EQ(link->transferCrc, 0x65);
    ASSERT_TRUE(pumpUntil([&] { return sendSettingsToProgrammer_flag || !globalInfo_flag; }));
    ASSERT_TRUE(pumpUntil([&] { return logHas(host.log, QStringLiteral("<- Transfer successful completed from ID 0194ABCD")); }));
    QStringList sent;
    for (const QByteArray& t : sim->stickTelegrams())
        sent << hexOf(t);
    // mid(1) skips the pairing telegram. The ident is cut every six bytes without regard to its
    // fields: the second telegram holds all of 0011 and the first four bytes of the next field,
    // the third holds the rest.
    EXPECT_EQ(sent.mid(1), (QStringList{QStringLiteral("0E0000112233445 5BF").remove(' '), QStringLiteral("0E0100110011 2233A9").remove(' '),
                                         QStringLiteral("0E024455667700 11A9").remove(' '), QStringLiteral("0F00020000 00E62C4A").remove(' '),
                                         QStringLiteral("0F00020001 00E7018A").remove(' ')}));
    EXPECT_EQ(sim->deviceTransferCrc(), 0x65);
    // The prompt comes at the next tick.
    ASSERT_TRUE(pumpUntil([&] { return !boxes.calls.isEmpty(); }));
    EXPECT_EQ(boxes.calls[0].text, QStringLiteral("The data were sent to the NFC Programming device"));
    const QString settings = dir.path() + QStringLiteral("/programmedSettingsData_ver_1.db");
    EXPECT_EQ(newestCell(settings, "enOcean_HandHeldID"), QStringLiteral("0x0194ABCD"));
    EXPECT_EQ(newestCell(settings, "programmer_NFC_FW"), QStringLiteral("2.12"));
    EXPECT_EQ(newestCell(settings, "nomCurrent"), QStringLiteral("700"));
    // A real NULL and not an empty text, which newestCell keeps apart.
    EXPECT_EQ(newestCell(settings, "Feig_HandHeldID"), QStringLiteral("<NULL>"));
}

TEST_F(LinkTest, TagReadByTheStickFillsTheBuffers)
{
    openGateway();
    pair();
    // Sends do not wait for the gateway's acknowledgement here.
    host.sendDelay_ = false;
    // One area counts up in threes and the other counts down from F0, so swapped or shifted areas
    // cannot compare equal.
    QByteArray rw, ro;
    for (int i = 0; i < 40; ++i)
        rw.append(static_cast<char>(i * 3));
    for (int i = 0; i < 13; ++i)
        ro.append(static_cast<char>(0xF0 - i));
    const auto tag = sticksim::makeTag(QStringLiteral("4012345ABCDE"), QStringLiteral("0102"), QStringLiteral("0304"),
                                       123456789, 0x60, rw, 0x120, ro);
    // The tag is in place before the switch to read mode, so the simulated stick has something to
    // report as soon as it gets there.
    sim->setTag(tag);
    link->SwichReadButtonClick();
    ASSERT_TRUE(pumpUntil([&] { return logHas(host.log, QStringLiteral("<- End Tag Frame received from ID 0194ABCD")); }))
        << host.log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(logHas(host.log, QStringLiteral("<- TAG Ident CRC16 okay!")));
    EXPECT_TRUE(logHas(host.log, QStringLiteral("<- TAG RW CRC16 okay!")));
    EXPECT_TRUE(logHas(host.log, QStringLiteral("<- TAG R CRC16 okay!")));
    // The ident arrives as five telegrams of seven bytes, 35 in all, of which only the first 32
    // belong to it.
    EXPECT_EQ(std::memcmp(tagident, tag.ident.data(), 32), 0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(tagrwdata), static_cast<int>(tag.rw.size())), tag.rw);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(tagrdata), static_cast<int>(tag.ro.size())), tag.ro);
    // 40 / 6 + 2 = 8 blocks for the RW area and 13 / 6 + 2 = 4 for the R area. The two extra cover
    // the rounding and the CRC bytes in front of the data, so the last block may be mere padding.
    EXPECT_EQ(link->rwBlockCount, 40 / 6 + 2);
    EXPECT_EQ(link->rBlockCount, 13 / 6 + 2);
    EXPECT_TRUE(boxes.calls.isEmpty());
}

TEST_F(LinkTest, FeedbackFrameWritesOneDriversRowPerMatchingSlot)
{
    openGateway();
    pair();
    // Slots 0 and 1 name the paired stick and differ in their firmware, which tells later whose
    // row was written last.
    host.ownProfiles_[0].enOceanHandHeldID = QStringLiteral("0x0194ABCD");
    host.ownProfiles_[0].programmer_Nfc_FW = QStringLiteral("2.12");
    host.ownProfiles_[1].enOceanHandHeldID = QStringLiteral("0x0194ABCD");
    host.ownProfiles_[1].programmer_Nfc_FW = QStringLiteral("9.9");
    host.ownProfiles_[2].enOceanHandHeldID = QStringLiteral("0x0194abcd");  // other case: no match
    host.driversLogOn_ = true;
    // All slots are ticked, so only the ID decides which of them get a row.
    host.slotTicked_ = {true, true, true};
    // The number is 123456789012345 in decimal; it is logged and stored with a leading zero to
    // fill 16 digits.
    sim->sendFeedback(0x00007048860DDF79ull);
    ASSERT_TRUE(pumpUntil([&] { return logHas(host.log, QStringLiteral("Serial: 0123456789012345 from 0x0194ABCD")); }));
    const QString drivers = dir.path() + QStringLiteral("/programmedDriversData_ver_1.db");
    EXPECT_EQ(newestCell(drivers, "COUNT(*)"), QStringLiteral("2"));
    // Rows are written in slot order, so the newest one comes from slot 1.
    EXPECT_EQ(newestCell(drivers, "programmer_NFC_FW"), QStringLiteral("9.9"));
    // In the drivers log this column holds the gateway's own ID and programmerID holds the
    // stick's. In the settings log the column of the same name holds the stick's ID.
    EXPECT_EQ(newestCell(drivers, "enOcean_HandHeldID"), QStringLiteral("0xFF8A1234"));
    EXPECT_EQ(newestCell(drivers, "programmerID"), QStringLiteral("0x0194ABCD"));
    EXPECT_EQ(newestCell(drivers, "serialNumber"), QStringLiteral("0123456789012345"));

    // With driver logging off nothing more is written.
    host.driversLogOn_ = false;
    host.log.clear();
    sim->sendFeedback(1);
    // The log line proves that the frame was handled, so an unchanged row count below means that
    // no row was written and not that the frame is still on its way.
    ASSERT_TRUE(pumpUntil([&] { return logHas(host.log, QStringLiteral("Serial: 0000000000000001")); }));
    EXPECT_EQ(newestCell(drivers, "COUNT(*)"), QStringLiteral("2"));
}

TEST_F(LinkTest, UserTextSensitivityAndSwitches)
{
    openGateway();
    pair();
    host.sendDelay_ = false;
    // The umlaut has no place in the stick's character set and goes out as '~', as the expected
    // first part shows.
    host.userText_ = QStringLiteral("Test\u00e4");
    link->Button7Click();
    host.sensitivity_ = -1;
    link->SelectNFCsensitivityButtonClick();
    host.sensitivity_ = 1;
    link->SelectNFCsensitivityButtonClick();
    // The first calibration click is cancelled and sends nothing; only the second one gives a
    // telegram.
    boxes.answers = {MsgResult::Cancel, MsgResult::Ok};
    link->CalibrationButtonClick();
    link->CalibrationButtonClick();
    link->SwitchProgButtonClick();
    // Nine telegrams: the pairing, four parts of user text, two sensitivities, one calibration and
    // one switch to programming.
    ASSERT_TRUE(pumpUntil([&] { return sim->stickTelegrams().size() >= 9; }));
    QStringList sent;
    for (const QByteArray& t : sim->stickTelegrams().mid(1))
        sent << hexOf(t);
    // A text part is 15, the part number and six characters padded with blanks. The CRC behind it
    // covers all eight bytes.
    const uint8_t first[8] = {0x15, 0x00, 'T', 'e', 's', 't', '~', ' '};
    EXPECT_EQ(sent.value(0), hexOf(QByteArray(reinterpret_cast<const char*>(first), 8)) +
                                 QStringLiteral("%1").arg(stick::CRC8(first, 8), 2, 16, QLatin1Char('0')).toUpper());
    EXPECT_EQ(sent.value(1), QStringLiteral("1501202020202020") + QStringLiteral("2B"));
    // Sensitivity -1 goes out as 30 and 1 as 40 behind the 11; then follow the calibration 12 and
    // the switch 14.
    EXPECT_EQ(sent.mid(4), (QStringList{QStringLiteral("1130"), QStringLiteral("1140"), QStringLiteral("12"), QStringLiteral("14")}));
}

TEST(StickLinkPlain, UserTextOfTheExample)
{
    // "Test" padded with blanks: the first two parts as the stick expects them.
    const uint8_t part0[8] = {0x15, 0x00, 'T', 'e', 's', 't', ' ', ' '};
    EXPECT_EQ(stick::CRC8(part0, 8), 0xEF);
    const uint8_t part1[8] = {0x15, 0x01, ' ', ' ', ' ', ' ', ' ', ' '};
    EXPECT_EQ(stick::CRC8(part1, 8), 0x2B);
}

namespace {
// The line in front of each packet the gateway sends, as a radio link and a USB cable spoil it.
QByteArray goodAck() { return stick::buildPacket(stick::Response, QByteArray(1, '\0'), {}); }
// Only the last byte is changed, and the XOR with a value other than zero makes sure that it
// differs. The header stays valid, so the parser must take the full length before it can see the
// damage.
QByteArray badCrcAck()
{
    QByteArray a = goodAck();
    a[a.size() - 1] = static_cast<char>(a.back() ^ 0x5A);
    return a;
}
}  // namespace

TEST_F(LinkTest, StrayBytesAndDamagedFramesBeforeEveryReply)
{
    openGateway();
    pair();
    const uint8_t pairing = 0x10;
    // Nine bytes are the complete header and three bytes of data. The header is valid and promises
    // more, so the bytes of the real reply behind it first look like its missing rest.
    const QByteArray radioHead = stick::buildRadioErp1(&pairing, 1, 0x01020304, 0xFFFFFFFF).left(9);
    // Each noise either looks like the start of a packet or is none at all; the last case puts
    // several kinds in a row.
    const struct {
        const char* name;
        QByteArray noise;
    } cases[] = {
        {"junk bytes", QByteArray::fromHex("00FFA5")},
        {"a stray sync byte", QByteArray::fromHex("55")},
        {"sync and length bytes", QByteArray::fromHex("5500")},
        {"the cut-off head of a packet", radioHead},
        {"a packet with a bad data CRC", badCrcAck()},
        {"a header with a bad CRC", goodAck().left(5) + '\x00'},
        {"all of them", QByteArray::fromHex("55") + radioHead + badCrcAck() + QByteArray::fromHex("5500")},
    };
    host.sendDelay_ = true;  // each send waits for the gateway's acknowledgement, up to 10 s
    for (const auto& c : cases) {
        sim->setLineNoise(c.noise);
        host.log.clear();
        const int before = static_cast<int>(sim->stickTelegrams().size());
        QElapsedTimer t;
        t.start();
        // With the delay on, a click waits for the acknowledgement of the send before it, so three
        // clicks depend on every reply being found behind the noise.
        for (int i = 0; i < 3; ++i)
            link->SwitchProgButtonClick();
        // The acknowledgement behind the damage is parsed in the step that brought it.
        ASSERT_TRUE(pumpUntil([&] { return link->responseReceived; })) << c.name;
        // One lost acknowledgement alone would cost up to 10 s, so the limit of 3 s shows that
        // none was missed.
        EXPECT_LT(t.elapsed(), 3000) << c.name;
        EXPECT_EQ(sim->stickTelegrams().size(), before + 3) << c.name;
        EXPECT_EQ(host.log.filter(QStringLiteral("<- ok")).size(), 3) << c.name;
    }
    // A tag read through the same line arrives whole.
    sim->setLineNoise(QByteArray::fromHex("55") + radioHead);
    const auto tag = sticksim::makeTag(QStringLiteral("4012345ABCDE"), QStringLiteral("0102"), QStringLiteral("0304"), 7,
                                       0x60, QByteArray(30, '\x42'), 0x120, QByteArray(12, '\x24'));
    sim->setTag(tag);
    link->SwichReadButtonClick();
    ASSERT_TRUE(pumpUntil([&] { return logHas(host.log, QStringLiteral("<- End Tag Frame received")); }));
    EXPECT_TRUE(receivedTag.complete()) << host.log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(boxes.calls.isEmpty());
}

TEST_F(LinkTest, TagAfterTagWhileTheStickStaysInReadMode)
{
    openGateway();
    pair();
    host.sendDelay_ = false;
    link->SwichReadButtonClick();
    ASSERT_TRUE(pumpUntil([&] { return sim->inReadMode(); }));
    const struct {
        const char* gtin;
        // The sizes go down and up again: the second tag is smaller than the first, which would
        // reveal bytes left over from it.
        int rwSize, roSize;
        uint64_t serial;
    } tags[] = {{"4012345ABCDE", 40, 13, 1}, {"4012345ABCDF", 10, 6, 2}, {"4012345ABCE0", 55, 20, 3}};
    // The counter must go up by exactly one for each tag; the loop counts along from the value
    // before the first.
    uint32_t sequence = receivedTag.sequence;
    for (const auto& t : tags) {
        QByteArray rw, ro;
        for (int i = 0; i < t.rwSize; ++i)
            rw.append(static_cast<char>(t.serial * 31 + i));
        for (int i = 0; i < t.roSize; ++i)
            ro.append(static_cast<char>(0xF0 - t.serial - i));
        const auto tag = sticksim::makeTag(QString::fromLatin1(t.gtin), QStringLiteral("0102"), QStringLiteral("0304"),
                                           t.serial, 0x60, rw, 0x120, ro);
        host.log.clear();
        sim->presentTag(tag);  // no "Switch to Read" in between
        ASSERT_TRUE(pumpUntil([&] { return logHas(host.log, QStringLiteral("<- End Tag Frame received")); })) << t.gtin;
        EXPECT_EQ(receivedTag.sequence, ++sequence) << t.gtin;
        EXPECT_TRUE(receivedTag.complete()) << t.gtin << host.log.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(logHas(host.log, QStringLiteral("<- TAG RW CRC16 okay!"))) << t.gtin;
        EXPECT_TRUE(logHas(host.log, QStringLiteral("<- TAG R CRC16 okay!"))) << t.gtin;
        EXPECT_EQ(std::memcmp(tagident, tag.ident.data(), 32), 0) << t.gtin;
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(tagrwdata), static_cast<int>(tag.rw.size())), tag.rw) << t.gtin;
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(tagrdata), static_cast<int>(tag.ro.size())), tag.ro) << t.gtin;
        // Nothing of a larger tag before it is left behind its blocks.
        EXPECT_EQ(tagrwdata[6 * (t.rwSize / 6 + 2)], 0) << t.gtin;
        // For the second tag this is index 6 * (6 / 6 + 2) = 18, a byte that the four blocks of
        // the first tag, 24 bytes, had covered.
        EXPECT_EQ(tagrdata[6 * (t.roSize / 6 + 2)], 0) << t.gtin;
        EXPECT_EQ(link->rwBlockCount, t.rwSize / 6 + 2) << t.gtin;
    }
    EXPECT_TRUE(boxes.calls.isEmpty());
}

TEST_F(LinkTest, BadIdentOrDataLinesSendNothing)
{
    openGateway();
    pair();
    host.sendDelay_ = false;
    const QStringList goodIdent{QStringLiteral("001122334455"), QStringLiteral("0011"), QStringLiteral("0011223344556677"),
                                QStringLiteral("0011")};
    const QStringList goodLines{QStringLiteral("00E62C"), QStringLiteral("00E701")};
    // Which of the three send buttons a case presses.
    enum Command { Tag, Data, TagAndData };
    const struct {
        const char* name;
        Command command;
        QStringList ident;
        QStringList lines;
        // Part of the log line that must give the reason for the refusal.
        const char* why;
    } cases[] = {
        {"ident one digit short", Tag, {"00112233445", "0011", "0011223344556677", "0011"}, goodLines, "is not 36 hex digits"},
        {"ident one digit long", Tag, {"0011223344556", "0011", "0011223344556677", "0011"}, goodLines, "is not 36 hex digits"},
        {"ident with a letter that is no hex", Tag, {"00112233445G", "0011", "0011223344556677", "0011"}, goodLines,
         "is not 36 hex digits"},
        {"ident with a blank", Tag, {"0011223344 5", "0011", "0011223344556677", "0011"}, goodLines, "is not 36 hex digits"},
        {"empty ident", Tag, {"", "", "", ""}, goodLines, "is not 36 hex digits"},
        {"data line of 5 digits", Data, goodIdent, {"00E62C", "00E70"}, "data line 2 '00E70' is not 6 hex digits"},
        {"data line of 8 digits", Data, goodIdent, {"00E62C01", "00E701"}, "data line 1 '00E62C01' is not 6 hex digits"},
        {"data line that is no hex", Data, goodIdent, {"00E62C", "00E7ZZ"}, "data line 2 '00E7ZZ' is not 6 hex digits"},
        {"no data lines", Data, goodIdent, {}, "no data lines"},
        {"tag and data, bad ident", TagAndData, {"0011223344", "0011", "0011223344556677", "0011"}, goodLines,
         "is not 36 hex digits"},
        {"tag and data, bad last line: not even the ident goes", TagAndData, goodIdent, {"00E62C", "00E701", "1"},
         "data line 3 '1' is not 6 hex digits"},
    };
    // A value put in from outside. A transfer that got started would replace it, as the good one
    // at the end does with 0x65.
    link->transferCrc = 0x5C;
    for (const auto& c : cases) {
        host.log.clear();
        // Cleared for each case, so that "Length Error" cannot be left over from the one before.
        host.status_[1].clear();
        for (int i = 0; i < 4; ++i)
            host.tagEdits_[static_cast<size_t>(i)] = c.ident.value(i);
        host.memoData_ = c.lines;
        const int before = static_cast<int>(sim->stickTelegrams().size());
        switch (c.command) {
        case Tag: link->SendTagButtonClick(); break;
        case Data: link->SendProgrammingDataClick(); break;
        case TagAndData: link->SendTagDataButtonClick(); break;
        }
        // Time for a telegram that should not exist to reach the stick.
        pumpFor(150);
        // For the combined command this means that both parts are checked before the first
        // telegram leaves: the case with a bad third line must not even send its good ident.
        EXPECT_EQ(sim->stickTelegrams().size(), before) << c.name;
        EXPECT_FALSE(logHas(host.log, QStringLiteral("-> sending"))) << c.name;
        EXPECT_TRUE(logHas(host.log, QString::fromLatin1(c.why))) << c.name << host.log.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(host.status_[1], QStringLiteral("Length Error")) << c.name;
        EXPECT_EQ(link->transferCrc, 0x5C) << c.name;  // no transfer was started
    }
    // Good parts still go out: three ident telegrams and the two lines.
    host.tagEdits_ = {goodIdent[0], goodIdent[1], goodIdent[2], goodIdent[3]};
    host.memoData_ = goodLines;
    const int before = static_cast<int>(sim->stickTelegrams().size());
    link->SendTagDataButtonClick();
    ASSERT_TRUE(pumpUntil([&] { return sim->stickTelegrams().size() == before + 5; }));
    // The same value as in the transfer test, where the second line was typed with a blank.
    EXPECT_EQ(link->transferCrc, 0x65);
}

TEST_F(LinkTest, ACommandDuringASendWaitIsRefused)
{
    openGateway();
    pair();
    host.sendDelay_ = true;
    // Short enough for a test, yet longer than the 300 ms after which the clicks below come, so
    // they fall into the first wait.
    link->sendWaitMs = 700;
    sim->setAckRadio(false);  // no acknowledgement: every send after the first waits its full time
    host.tagEdits_ = {QStringLiteral("001122334455"), QStringLiteral("0011"), QStringLiteral("0011223344556677"),
                      QStringLiteral("0011")};
    host.memoData_ = {QStringLiteral("00E62C"), QStringLiteral("00E701")};
    const int before = static_cast<int>(sim->stickTelegrams().size());
    // Both start with the opposite of what is expected, so the checks also fail if the timer never
    // fires.
    bool enabledDuringWait = true;
    bool sendingDuringWait = false;
    // Clicks while the first command waits between its telegrams.
    QTimer::singleShot(300, [&] {
        // This runs inside SendTagButtonClick, which handles events while it waits. That is why a
        // click can arrive in the middle of a send at all.
        enabledDuringWait = host.sendersEnabled;
        sendingDuringWait = link->sending();
        link->SendProgrammingDataClick();
        link->SwitchProgButtonClick();
        link->Send(QStringLiteral("13"), false);
        link->SendTagButtonClick();
    });
    // Comes back only after all three ident telegrams have been handed over, so the senders must
    // be enabled again by the next lines.
    link->SendTagButtonClick();
    EXPECT_FALSE(enabledDuringWait);
    EXPECT_TRUE(sendingDuringWait);
    EXPECT_TRUE(host.sendersEnabled);
    EXPECT_FALSE(link->sending());
    // Lets the last telegram reach the stick before the list is read.
    pumpFor(200);
    const QList<QByteArray> sent = sim->stickTelegrams().mid(before);
    ASSERT_EQ(sent.size(), 3);
    for (int f = 0; f < 3; ++f)
        EXPECT_EQ(static_cast<uint8_t>(sent[f][1]), f);  // the ident frames in order, nothing between them
    // One line for each of the four commands tried during the wait.
    EXPECT_EQ(host.log.filter(QStringLiteral("Another send is still running: command ignored")).size(), 4);
    // The value for the ident alone; ident and data together would give 0x65. So the refused data
    // command left the running transfer untouched.
    EXPECT_EQ(link->transferCrc, 0x47);
}

TEST_F(LinkTest, PairingNamesTheDeviceInTheProfileAndInTheLogRows)
{
    // The profile remembers another stick from an earlier session.
    STRUCT_XML_FILE_VARIABLES& p = host.ownProfiles_[0];
    p.enOceanHandHeldID = QStringLiteral("0x11111111");
    p.programmer_Nfc_FW = QStringLiteral("1.0");
    p.current.defaultValue = QStringLiteral("700");
    openGateway();
    pair();
    // Pairing replaces the remembered ID and firmware in the active profile.
    EXPECT_EQ(p.enOceanHandHeldID, QStringLiteral("0x0194ABCD"));
    EXPECT_EQ(p.programmer_Nfc_FW, QStringLiteral("2.12"));
    host.sendDelay_ = false;
    host.settingsLogOn_ = true;
    host.driversLogOn_ = true;
    // Only the first slot is ticked, so the feedback further down can write a row for that profile
    // alone.
    host.slotTicked_ = {true, false, false};
    host.tagEdits_ = {QStringLiteral("001122334455"), QStringLiteral("0011"), QStringLiteral("0011223344556677"),
                      QStringLiteral("0011")};
    host.memoData_ = {QStringLiteral("00E62C"), QStringLiteral("00E701")};
    // Someone puts the old ID back into the profile: the row still names the device that confirmed.
    p.enOceanHandHeldID = QStringLiteral("0x11111111");
    link->SendTagDataButtonClick();
    ASSERT_TRUE(pumpUntil([&] { return logHas(host.log, QStringLiteral("<- Transfer successful completed")); }));
    const QString settings = dir.path() + QStringLiteral("/programmedSettingsData_ver_1.db");
    // The profile held 0x11111111 when the button was pressed, so this ID can only come from the
    // stick that answered.
    EXPECT_EQ(newestCell(settings, "enOcean_HandHeldID"), QStringLiteral("0x0194ABCD"));
    EXPECT_EQ(newestCell(settings, "programmer_NFC_FW"), QStringLiteral("2.12"));
    // The stick programs a driver: its row finds the settings row by the paired ID.
    p.enOceanHandHeldID = QStringLiteral("0x0194ABCD");
    sim->sendFeedback(4711);
    ASSERT_TRUE(pumpUntil([&] { return logHas(host.log, QStringLiteral("Serial: 0000000000004711")); }));
    const QString drivers = dir.path() + QStringLiteral("/programmedDriversData_ver_1.db");
    EXPECT_EQ(newestCell(drivers, "programmerID"), QStringLiteral("0x0194ABCD"));
    // The 700 was entered before the transfer and is now found in the row of the programmed
    // driver.
    EXPECT_EQ(newestCell(drivers, "nomCurrent"), QStringLiteral("700"));
}

TEST_F(LinkTest, AWriteFailureClosesThePortAndAReopenTakesTheNewGatewaysId)
{
    openGateway();
    pair();
    host.sendDelay_ = false;
    // The gateway is pulled while nothing reads: the next send fails in its write.
    link->timer1().stop();
    // With the receive timer stopped, no receive step can notice the loss first, so it is the
    // write that has to deal with it.
    sim->unplugGateway();
    link->SwitchProgButtonClick();
    EXPECT_FALSE(link->portOpen());
    // The old ID must not stay, because a version reply is taken only while the own ID is 0.
    EXPECT_EQ(link->ownId, 0u);
    EXPECT_EQ(host.openCaption_, QStringLiteral("Open Port"));
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_TRUE(boxes.calls[0].text.startsWith(QStringLiteral("Error: Failed with error"))) << boxes.calls[0].text.toStdString();
    // Another gateway goes into the same socket; the user opens the port again.
    sim->plugGateway(0xFF8A9999u);
    // Needed again before opening, since the version reply with the new ID is read in the timer
    // steps.
    link->timer1().start();
    link->ButtonSearchComPortsClick();
    link->OpenPortButtonClick();
    ASSERT_TRUE(link->portOpen());
    ASSERT_TRUE(pumpUntil([&] { return link->ownId == 0xFF8A9999u; }));
    // Telegrams to the new gateway are ours.
    host.log.clear();
    // Addressed to the new gateway. A link that still held the old ID would log that the target
    // does not match.
    sim->sendFeedback(1);
    ASSERT_TRUE(pumpUntil([&] { return logHas(host.log, QStringLiteral("<- Feedback Frame received! Serial: 0000000000000001")); }))
        << host.log.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(logHas(host.log, QStringLiteral("Target ID does not match")));
}

TEST_F(LinkTest, LostRepeatedOrLateTelegramsNeverPassOneTagForAnother)
{
    openGateway();
    pair();
    host.sendDelay_ = false;
    link->timer1().setInterval(5);  // the simulated line is quick; the cases stay fast
    link->SwichReadButtonClick();
    ASSERT_TRUE(pumpUntil([&] { return sim->inReadMode(); }));
    // Two drivers of one product read one after the other; areas with zero bytes, as unwritten ones are.
    const auto makeTag = [](uint64_t serial, char fill) {
        // Zero but for one byte in each area, so the two tags differ only in serial number and
        // fill. Blocks left over from one would look quite plausible in the other.
        QByteArray rw(10, '\0'), ro(6, '\0');
        rw[3] = fill;
        ro[1] = fill;
        return sticksim::makeTag(QStringLiteral("4012345ABCDE"), QStringLiteral("0102"), QStringLiteral("0304"), serial,
                                 0x60, rw, 0x120, ro);
    };
    const sticksim::SimTag a = makeTag(1, '\x11'), b = makeTag(2, '\x22');
    // 10 / 6 + 2 = 3 and 6 / 6 + 2 = 3 blocks, which makes 5 + 3 + 3 + 1 = 12 telegrams for a tag.
    const int rwBlocks = 10 / 6 + 2, roBlocks = 6 / 6 + 2;
    const int count = 5 + rwBlocks + roBlocks + 1;  // ident, RW, R, end
    // Telegrams 0 to 4 give 0 for the ident, 5 to 7 give 1 for RW, 8 to 10 give 2 for R, and 11
    // gives 3 for the end frame.
    const auto areaOf = [&](int i) { return i < 5 ? 0 : i < 5 + rwBlocks ? 1 : i < count - 1 ? 2 : 3; };
    const QByteArray marker = QByteArray::fromHex("1C");  // a telegram the decoder only logs
    // Sends a tag under the given faults and then the marker. Once the marker is logged,
    // everything before it has been handled; the end frame cannot serve for this, as it may be the
    // one that is lost.
    const auto read = [&](const sticksim::SimTag& tag, const sticksim::RadioFaults& faults) {
        host.log.clear();
        sim->setRadioFaults(faults);
        sim->presentTag(tag);
        sim->sendTelegram(marker);
        return pumpUntil([&] { return logHas(host.log, QStringLiteral("<- Unknown QD FrameID 1C")); });
    };
    // Compares all three buffers with the tag, so a mixture of two tags does not count as either.
    const auto holds = [](const sticksim::SimTag& t) {
        return std::memcmp(tagident, t.ident.data(), 32) == 0 &&
               QByteArray(reinterpret_cast<const char*>(tagrwdata), static_cast<int>(t.rw.size())) == t.rw &&
               QByteArray(reinterpret_cast<const char*>(tagrdata), static_cast<int>(t.ro.size())) == t.ro;
    };
    struct Case {
        QString name;
        // The three lists are the telegrams lost, repeated and late, by their index within the
        // tag.
        sticksim::RadioFaults faults;
        bool complete;
    };
    // Examples for the late cases: 5 swaps places with 6 inside RW and the tag completes; 4 lets
    // RW start before the ident is whole, and 7 lets R start before RW is whole, so both fail. 10
    // only changes places with the end frame and completes.
    QList<Case> cases;
    for (int i = 0; i < count; ++i) {
        // Only the end frame carries nothing of the tag.
        cases.append({QStringLiteral("telegram %1 lost").arg(i), {{i}, {}, {}}, i == count - 1});
        cases.append({QStringLiteral("telegram %1 repeated").arg(i), {{}, {i}, {}}, true});
        // Blocks of one area may come in any order; ident blocks must not, nor may an area start early.
        if (i + 1 < count)
            cases.append({QStringLiteral("telegram %1 late").arg(i), {{}, {}, {i}},
                          (areaOf(i) == areaOf(i + 1) && areaOf(i) != 0) || i + 1 == count - 1});
    }
    QList<int> all, allButFirst;
    // Index 0 goes into all and the others into allButFirst; joining the lists afterwards gives 0
    // to 11.
    for (int i = 0; i < count; ++i)
        (i ? allButFirst : all) << i;
    all += allButFirst;
    cases.append({QStringLiteral("every telegram repeated"), {{}, all, {}}, true});
    // Five or more ident telegrams arrive here although one block is missing, so merely counting
    // them would take the ident for whole.
    cases.append({QStringLiteral("ident block 0 lost, every other one repeated"), {{0}, allButFirst, {}}, false});
    for (const Case& c : cases) {
        const std::string name = c.name.toStdString();
        // Tag A is read without faults first, so that the buffers hold a complete tag whose bytes
        // could fill the gaps in B.
        ASSERT_TRUE(read(a, {})) << name;
        ASSERT_TRUE(receivedTag.complete()) << name << host.log.join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(holds(a)) << name;
        // Stands for a window that was filled from A and is still open when B arrives.
        const uint32_t shownA = receivedTag.sequence;
        ASSERT_TRUE(read(b, c.faults)) << name;
        // Whatever came of B, a window that shows A copies nothing.
        EXPECT_EQ(tagCopyRefusal(receivedTag, shownA), tr2(tagChangedT)) << name;
        EXPECT_EQ(receivedTag.complete(), c.complete) << name << "\n" << host.log.join(QLatin1Char('\n')).toStdString();
        // A tag reported as complete has to be B in every byte, and only then may a window showing
        // it copy the data.
        if (receivedTag.complete()) {
            EXPECT_TRUE(holds(b)) << name;
            EXPECT_TRUE(tagCopyRefusal(receivedTag, receivedTag.sequence).isEmpty()) << name;
        } else {
            EXPECT_TRUE(tagCopyRefusal(receivedTag, receivedTag.sequence)
                            .startsWith(QStringLiteral("The tag was not received completely with good CRCs")))
                << name;
        }
    }
    EXPECT_TRUE(boxes.calls.isEmpty());
}

TEST_F(LinkTest, ATelegramSplitOverReadsIsTakenAndALostRestGoesWhenTheLineIsQuiet)
{
    openGateway();
    pair();
    link->timer1().stop();  // the receive steps by hand, each after its bytes are on the line
    pumpFor(50);
    // Puts the bytes on the line, waits until they have all been sent, and runs exactly one
    // receive step. That fixes which bytes each step finds.
    const auto step = [&](const QByteArray& bytes) {
        const int before = sim->bytesSent();
        sim->sendRaw(bytes);
        ASSERT_TRUE(StickSimulator::waitUntil([&] { return sim->bytesSent() == before + bytes.size(); }, 2000));
        link->Timer1Timer();
    };
    // The last blocks of a zeroed 510-byte area: 55 00 00 00 00 00 00 inside the telegram.
    const QByteArray block85 = radioFrame(QByteArray::fromHex("170055000000000000"), 0x0194ABCDu, link->ownId);
    // Six header bytes, 15 of data, 7 optional and one CRC. The 55 with six zeros inside would be
    // a well-formed empty packet of its own, as the CRC8 of zeros is 0.
    ASSERT_EQ(block85.size(), 29);
    host.log.clear();
    // The cut falls behind the tenth data byte, so the whole false packet is in the buffer while
    // the real one is still incomplete. The parser has to wait and must not start again at the
    // inner 55.
    step(block85.left(16));
    step(block85.mid(16));
    EXPECT_TRUE(logHas(host.log, QStringLiteral("<- ") + hexOf(block85))) << host.log.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(logHas(host.log, QStringLiteral("Incomplete frame dropped")));
    EXPECT_TRUE(link->ring.empty());

    // A packet whose rest was lost waits while bytes come, and goes at the first step that brings none.
    const QByteArray ack = QByteArray::fromHex("5500010002650000");
    host.log.clear();
    // Reset, so that only the acknowledgement sent below can set it.
    link->responseReceived = false;
    // 10 + 8 = 18 bytes are fewer than the 29 that the header promises, so the acknowledgement
    // counts as part of the cut-off packet for now. The ten bytes also end in a 55, a false sync
    // right in front of the real one.
    step(block85.left(10) + ack);
    EXPECT_FALSE(link->responseReceived);
    EXPECT_TRUE(logHas(host.log, QStringLiteral("Warning: Not enough chars in buffer for complete frame!")));
    // No new bytes this time: the step drops the incomplete frame, searches on behind its start
    // and finds the acknowledgement.
    link->Timer1Timer();
    EXPECT_TRUE(logHas(host.log, QStringLiteral("Warning: Incomplete frame dropped, the rest of it did not come!")));
    EXPECT_TRUE(link->responseReceived);
    EXPECT_TRUE(link->ring.empty());
}

TEST_F(LinkTest, TagOfZeroAreasOfTheLargestSizeCompletes)
{
    openGateway();
    pair();
    host.sendDelay_ = false;
    // 510 / 6 + 2 = 87 blocks for RW and 254 / 6 + 2 = 44 for R; with five ident telegrams and the
    // end frame that makes 137. Only RW reaches block 85, whose number 0x55 followed by zeros
    // looks like a packet.
    const auto tag = sticksim::makeTag(QStringLiteral("4012345ABCDE"), QStringLiteral("0102"), QStringLiteral("0304"), 7, 0x60,
                                       QByteArray(510, '\0'), 0x300, QByteArray(254, '\0'));
    sim->setTag(tag);
    link->timer1().setInterval(5);  // 137 telegrams; the simulated line is quick
    link->SwichReadButtonClick();
    ASSERT_TRUE(pumpUntil([&] { return logHas(host.log, QStringLiteral("<- End Tag Frame received")); }))
        << host.log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(receivedTag.complete()) << host.log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(tagrwdata), static_cast<int>(tag.rw.size())), tag.rw);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(tagrdata), static_cast<int>(tag.ro.size())), tag.ro);
    // A parser misled by that block would have left a frame unfinished and dropped it.
    EXPECT_FALSE(logHas(host.log, QStringLiteral("Incomplete frame dropped")));
}
