// The telegram decoder and the senders' checks, fed with packets directly.
#include "app/profile.h"
#include "platform/messagebox.h"
#include "stick/crc.h"
#include "stick/taginfo.h"
#include "sticktestutil.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {
// Feeds hand-made stick telegrams straight into the link's decoder and checks what it stores,
// logs, flags and shows in message boxes. The fixture's helpers turn an ident or an area into
// numbered block telegrams; a derived fixture builds whole tags and sends them one after another.
// The order matters throughout: five ident blocks open the way for the RW blocks, the complete RW
// area opens it for the R blocks, and an end telegram closes the tag. Received bytes land in
// globals (tagident, tagrwdata, tagrdata, receivedTag) that outlive a test, so reception is reset
// before and after each one. The send and prompt tests use the same link with no port open.
constexpr uint32_t kGateway = 0xFF8A1234u;
constexpr uint32_t kStick = 0x0194ABCDu;

class DecoderTest : public ::testing::Test {
protected:
    // Makes the defaults of decode() pass the address checks: its destination is the link's own ID
    // and its sender is the paired stick. A test that wants a telegram dropped then has to change
    // just one of them.
    void SetUp() override
    {
        // The reception state is global, so a test that ran earlier in the same process could
        // otherwise leave blocks, flags or a sequence behind.
        resetStickReception();
        // Box and status texts are compared word for word below, so the language has to be fixed.
        languageIndex = 0;
        link.ownId = kGateway;
        host.receiverId_ = QStringLiteral("0x0194ABCD");
    }
    void TearDown() override { resetStickReception(); }
    void decode(const QByteArray& payload, uint32_t sender = kStick, uint32_t dest = kGateway)
    {
        link.DecodeRadioTelegram(radioPacket(payload, sender, dest));
    }
    // Block n carries bytes 7n to 7n+6 of the ident, so blocks 0 to 4 cover all 35 bytes. Block 2,
    // for example, holds bytes 14 to 20.
    void identBlock(int n, const uint8_t* ident35)
    {
        QByteArray p(1, '\x16');
        p.append(static_cast<char>(n));
        p.append(reinterpret_cast<const char*>(ident35 + 7 * n), 7);
        decode(p);
    }
    // Sends six bytes from offset 6k, with the block index as two bytes, high byte first. The area
    // passed in must reach to byte 6k+5 even when the block is meant to be refused, because the
    // bytes are copied before the decoder sees them.
    void dataBlock(char frame, int k, const uint8_t* area)
    {
        QByteArray p(1, frame);
        p.append(static_cast<char>(k >> 8));
        p.append(static_cast<char>(k & 0xFF));
        p.append(reinterpret_cast<const char*>(area + 6 * k), 6);
        decode(p);
    }
    // An ident block with correct CRC and the given area sizes.
    std::array<uint8_t, 35> ident(int rwSize, int roSize)
    {
        std::array<uint8_t, 35> id{};
        // Bytes 0 and 1 are left for the CRC. The sizes are stored low byte first: an RW size of
        // 510 gives 0xFE in byte 4 and 0x01 in byte 5.
        id[2] = 0x40;
        id[4] = static_cast<uint8_t>(rwSize);
        id[5] = static_cast<uint8_t>(rwSize >> 8);
        id[6] = 0x80;
        id[8] = static_cast<uint8_t>(roSize);
        id[9] = static_cast<uint8_t>(roSize >> 8);
        for (int i = 10; i < 32; ++i)
            id[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
        // The CRC covers bytes 2 to 31. Bytes 32 to 34 stay zero and lie outside it, which is why
        // later tests compare 32 bytes of the ident.
        const uint16_t c = TagCRC16(&id[2], 30, 0xFFFF);
        id[0] = static_cast<uint8_t>(c & 0xFF);
        id[1] = static_cast<uint8_t>(c >> 8);
        return id;
    }
    void allIdent(const std::array<uint8_t, 35>& id)
    {
        for (int n = 0; n < 5; ++n)
            identBlock(n, id.data());
    }
    // Declared before the link, which is built from it: members are constructed in the order of
    // their declaration.
    ProgrammerHost host;
    ProgrammerLink link{host};
    RecordingMessageBoxes boxes;
};
}  // namespace

TEST_F(DecoderTest, PairingAnswers)
{
    struct Case {
        const char* name;
        QByteArray payload;  // without CRC
        bool withCrc;
        uint32_t sender;
        // An empty string stands for a refused answer; the check of programmingDeviceKind in the
        // loop relies on that.
        const char* id;
        const char* fw;
        bool prompt;
    };
    // Builds the answer without its CRC: FrameID, the ID with its high byte first, then two
    // version bytes. A negative major leaves the version out, which makes the answer two bytes
    // shorter.
    const auto pairing = [](uint32_t id, int major, int minor) {
        QByteArray p(1, '\x10');
        for (int k = 0; k < 4; ++k)
            p.append(static_cast<char>(id >> (24 - 8 * k)));
        if (major >= 0) {
            p.append(static_cast<char>(major));
            p.append(static_cast<char>(minor));
        }
        return p;
    };
    // The version cases sit around the limit of 2.10 and show that major and minor are compared as
    // whole numbers: 2.9 is older than 2.10, and 1.20 is older despite its higher minor.
    const QList<Case> cases = {
        {"no firmware bytes keeps 0.0 and prompts", pairing(kStick, -1, 0), true, kStick, "0x0194ABCD", "0.0", true},
        {"1.20 prompts", pairing(kStick, 1, 20), true, kStick, "0x0194ABCD", "1.20", true},
        {"2.9 prompts", pairing(kStick, 2, 9), true, kStick, "0x0194ABCD", "2.9", true},
        {"2.10 does not", pairing(kStick, 2, 10), true, kStick, "0x0194ABCD", "2.10", false},
        {"2.15 does not", pairing(kStick, 2, 15), true, kStick, "0x0194ABCD", "2.15", false},
        {"3.0 does not", pairing(kStick, 3, 0), true, kStick, "0x0194ABCD", "3.0", false},
        {"wrong CRC changes nothing", pairing(kStick, 3, 0), false, kStick, "", "", false},
        {"an ID other than the sender's is refused", pairing(0x11111111u, 3, 0), true, kStick, "", "", false},
    };
    for (const Case& c : cases) {
        // All cases run inside one test, so the fixture is set up again by hand; otherwise the
        // firmware prompt flag raised by 2.9 would still be set when 2.10 is checked.
        SetUp();
        host.receiverId_.clear();
        host.receiverFw_.clear();
        // A value that acceptance does not produce: an accepted answer sets 0, so -1 afterwards
        // proves that nothing was changed.
        host.main_.programmingDeviceKind = -1;
        // The case without version bytes expects "0.0", so no version from the case before may
        // remain.
        link.stickFwMajor = link.stickFwMinor = 0;
        QByteArray p = c.payload;
        // The CRC8 leaves out the FrameID and covers only the ID and, where present, the version.
        const uint8_t crc = stick::CRC8(reinterpret_cast<const uint8_t*>(p.constData()) + 1, static_cast<size_t>(p.size() - 1));
        // XOR with a non-zero constant changes any value, so the spoilt CRC cannot match by
        // chance.
        p.append(static_cast<char>(c.withCrc ? crc : crc ^ 0x5A));
        link.expectPairing();
        decode(p, c.sender);
        EXPECT_EQ(host.receiverId_, QString::fromLatin1(c.id)) << c.name;
        EXPECT_EQ(host.receiverFw_, QString::fromLatin1(c.fw)) << c.name;
        EXPECT_EQ(nfcProgramerFW_flag, c.prompt) << c.name;
        EXPECT_EQ(host.main_.programmingDeviceKind, c.id[0] ? 0 : -1) << c.name;
    }
    // The loop does not clear the log, so the lines of the accepted and the damaged answers can
    // both be looked for here.
    EXPECT_TRUE(logHas(host.log, QStringLiteral("<- Pairing accepted with ID 0x0194ABCD FW Version: 3.0")));
    EXPECT_TRUE(logHas(host.log, QStringLiteral("Error: CRC8 data is wrong! calc: 0x")));

    // Only the first answer to a request is taken; an unsolicited one changes nothing.
    QByteArray first = pairing(kStick, 3, 0);
    // Six bytes are covered: four of the ID and two of the version.
    first.append(static_cast<char>(stick::CRC8(reinterpret_cast<const uint8_t*>(first.constData()) + 1, 6)));
    link.expectPairing();
    decode(first, kStick);
    // This answer is valid in itself, with a correct CRC and an ID equal to its sender. Only the
    // missing request can be the reason for refusing it.
    QByteArray again = pairing(0x22222222u, 3, 0);
    again.append(static_cast<char>(stick::CRC8(reinterpret_cast<const uint8_t*>(again.constData()) + 1, 6)));
    const QString before = host.receiverId_;
    decode(again, 0x22222222u);
    EXPECT_EQ(host.receiverId_, before);
    EXPECT_TRUE(host.log.last().endsWith(QStringLiteral("without a pairing request: ignored")));
    link.expectPairing();
    link.pairingWindowMs = -1;  // the request is too old
    decode(again, 0x22222222u);
    EXPECT_EQ(host.receiverId_, before);
}

TEST_F(DecoderTest, TelegramsNotForUsOrNotFromThePairedStickAreDropped)
{
    // The block sent is a good ident block 0 that would be taken from the right address, so only
    // the changed sender or destination can cause the drop.
    const auto id = ident(10, 6);
    const struct {
        const char* name;
        uint32_t sender, dest;
        const char* line;
    } cases[] = {
        {"other destination", kStick, 0x12345678u, "<- Target ID does not match! TargetID: 0x12345678 OwnID: 0xFF8A1234"},
        {"other sender", 0x0BADF00Du, kGateway, "which is not the paired device: ignored"},
    };
    for (const auto& c : cases) {
        host.log.clear();
        QByteArray p(1, '\x16');
        p.append('\0');
        p.append(reinterpret_cast<const char*>(id.data()), 7);
        decode(p, c.sender, c.dest);
        // Stops the test here if there is no line, since the next check reads log entry 0.
        ASSERT_EQ(host.log.size(), 1) << c.name;
        EXPECT_TRUE(host.log[0].contains(QString::fromLatin1(c.line))) << c.name << host.log[0].toStdString();
        EXPECT_EQ(link.identBlockState, 0) << c.name;
        // The ident built above has 0x40 in byte 2, so a zero here shows that the block was not
        // copied into the buffer.
        EXPECT_EQ(tagident[2], 0) << c.name;
    }
    // A telegram shorter than its layout is not read past its end.
    host.log.clear();
    // This FrameID needs eight serial bytes and four ID bytes behind it; only two are there.
    decode(QByteArray::fromHex("1A0102"));
    EXPECT_TRUE(logHas(host.log, QStringLiteral("too short")));
    // Not a programmer telegram: silent.
    host.log.clear();
    stick::Esp3Packet other = radioPacket(QByteArray::fromHex("10"), kStick, kGateway);
    // An ESP3 packet has six header bytes, sync byte and header CRC included, so byte 6 is the
    // first data byte, the RORG. Changing it makes this a telegram of another kind, which is
    // passed over without a log line.
    other.bytes[6] = 0xA5;
    link.DecodeRadioTelegram(other);
    EXPECT_TRUE(host.log.isEmpty());
}

TEST_F(DecoderTest, IdentBlocksInOrderOnly)
{
    const auto id = ident(10, 6);
    identBlock(0, id.data());
    // A skipped block is refused but does not undo the progress: block 1 is still taken next and
    // brings the state to 2.
    identBlock(2, id.data());
    EXPECT_EQ(host.log.last(), QStringLiteral("<- Unknown TAG Ident Block :2"));
    identBlock(1, id.data());
    EXPECT_EQ(link.identBlockState, 2);
    identBlock(0, id.data());  // starts over
    EXPECT_EQ(link.identBlockState, 1);
    for (int n = 1; n < 5; ++n)
        identBlock(n, id.data());
    EXPECT_TRUE(link.identBlocksComplete);
    EXPECT_TRUE(logHas(host.log, QStringLiteral("<- TAG Ident CRC16 okay!")));
    // The count is size / 6 + 2, here 3 blocks or 18 bytes for 2 CRC and 10 data bytes. It is not
    // the smallest number that would fit, since 12 bytes would go into two blocks; senders and
    // checks must use the same formula.
    EXPECT_EQ(link.rwBlocksExpected, 10 / 6 + 2);
    EXPECT_EQ(link.rBlocksExpected, 6 / 6 + 2);
    EXPECT_EQ(std::memcmp(tagident, id.data(), 35), 0);
    EXPECT_TRUE(boxes.calls.isEmpty());
}

TEST_F(DecoderTest, WrongIdentCrcShowsBoxAndKeepsTheRwGateClosed)
{
    // A good tag comes first, so that its values are there to be left over when the damaged one
    // follows.
    allIdent(ident(10, 6));
    auto bad = ident(60, 60);
    bad[0] ^= 0xFF;
    allIdent(bad);
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, QStringLiteral("Error: TAG Ident CRC16 wrong"));
    // Still the 3 blocks of the first tag. The 60 bytes named in the damaged ident would give 60 /
    // 6 + 2 = 12.
    EXPECT_EQ(link.rwBlocksExpected, 3);
    // Sizes from a damaged ident are no sizes: no RW block of this tag is taken.
    EXPECT_FALSE(link.identBlocksComplete);
    EXPECT_FALSE(receivedTag.identGood);
    const uint8_t area[24] = {};
    // The count of 3 alone would let index 0 in, so this shows that the gate also depends on the
    // ident being complete.
    dataBlock('\x17', 0, area);
    EXPECT_EQ(host.log.last(), QStringLiteral("<- Unknown TAG RW Block :0"));
}

TEST_F(DecoderTest, AreaBlocksGatedCountedAndChecked)
{
    // RW area of 10 bytes (3 blocks), R area of 6 bytes (3 blocks), both with correct CRCs.
    uint8_t rw[24] = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    uint8_t ro[24] = {0, 0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6};
    uint16_t c = TagCRC16(rw + 2, 10, 0xFFFF);
    rw[0] = static_cast<uint8_t>(c & 0xFF), rw[1] = static_cast<uint8_t>(c >> 8);
    c = TagCRC16(ro + 2, 6, 0xFFFF);
    ro[0] = static_cast<uint8_t>(c & 0xFF), ro[1] = static_cast<uint8_t>(c >> 8);

    dataBlock('\x17', 0, rw);  // before the ident
    EXPECT_EQ(host.log.last(), QStringLiteral("<- Unknown TAG RW Block :0"));
    allIdent(ident(10, 6));
    dataBlock('\x18', 0, ro);  // R before the RW area is complete
    EXPECT_EQ(host.log.last(), QStringLiteral("<- Unknown TAG R Block :0"));
    for (int k = 0; k < 3; ++k)
        dataBlock('\x17', k, rw);
    EXPECT_TRUE(logHas(host.log, QStringLiteral("<- All TAG RW Blocks received!")));
    EXPECT_TRUE(logHas(host.log, QStringLiteral("<- TAG RW CRC16 okay!")));
    EXPECT_TRUE(link.rwBlocksComplete);
    // The log counts blocks from one, so the last of the indexes 0 to 2 appears as block 3.
    EXPECT_EQ(host.log.filter(QStringLiteral("<- Received TAG RW-Data Block 3 received from ID 0194ABCD")).size(), 1);
    dataBlock('\x18', 3, ro);  // index too high
    EXPECT_EQ(host.log.last(), QStringLiteral("<- Unknown TAG R Block :3"));
    for (int k = 0; k < 3; ++k)
        dataBlock('\x18', k, ro);
    EXPECT_TRUE(logHas(host.log, QStringLiteral("<- TAG R CRC16 okay!")));
    // 12 bytes are the CRC and 10 data bytes; the 8 bytes below are the CRC and 6 data bytes.
    EXPECT_EQ(std::memcmp(tagrwdata, rw, 12), 0);
    EXPECT_EQ(std::memcmp(tagrdata, ro, 8), 0);
    EXPECT_TRUE(boxes.calls.isEmpty());

    // A bad end byte closes both gates.
    decode(QByteArray::fromHex("19E1"));
    EXPECT_EQ(host.log.last(), QStringLiteral("Error: QD Data CRC wrong! Should: 0xE0 read: 0xE1"));
    dataBlock('\x17', 0, rw);
    EXPECT_EQ(host.log.last(), QStringLiteral("<- Unknown TAG RW Block :0"));
}

TEST_F(DecoderTest, BlocksBeyondTheBuffersAreNeverStored)
{
    // The largest area the buffers hold: 510 bytes, 87 blocks expected; a block past them is not taken.
    allIdent(ident(510, 254));
    EXPECT_EQ(link.rwBlocksExpected, 510 / 6 + 2);
    // Room for 90 blocks, so block 87 can be read from bytes 522 to 527.
    uint8_t area[6 * 90] = {};
    // A marker value that nothing else here sends; finding it in the buffer would mean the refused
    // block was written.
    std::fill(std::begin(area), std::end(area), uint8_t{0xEE});
    // Valid indexes run from 0 to 86, so 87 is the first one past the end.
    dataBlock('\x17', 87, area);
    EXPECT_EQ(host.log.last(), QStringLiteral("<- Unknown TAG RW Block :87"));
    EXPECT_TRUE(std::all_of(std::begin(tagrwdata), std::end(tagrwdata), [](uint8_t b) { return b != 0xEE; }));
    // Sizes beyond the buffers: no area block is taken at all.
    allIdent(ident(600, 10));
    EXPECT_EQ(link.rwBlocksExpected, 0);
    EXPECT_TRUE(logHas(host.log, QStringLiteral("TAG area sizes too large")));
}

TEST_F(DecoderTest, FeedbackAndTransferComplete)
{
    // The eight serial bytes come high byte first: 0x00007048860DDF79 is 123456789012345, shown
    // with a leading zero to fill 16 digits.
    decode(QByteArray::fromHex("1A000070488" "60DDF79" "0194ABCD"));
    EXPECT_TRUE(logHas(host.log, QStringLiteral("<- Feedback Frame received! Serial: 0123456789012345 from 0x0194ABCD")));
    // A serial of 2^63 and more is shown unsigned.
    decode(QByteArray::fromHex("1AFFFFFFFFFFFFFFFF0194ABCD"));
    EXPECT_TRUE(logHas(host.log, QStringLiteral("Serial: 18446744073709551615 from")));
    // The stick ID inside must be the sender's.
    host.log.clear();
    // The telegram is sent by the paired stick and passes the sender check; only the ID inside it
    // differs.
    decode(QByteArray::fromHex("1A00000000000000010BADF00D"));
    EXPECT_TRUE(logHas(host.log, QStringLiteral(": ignored")));

    // The stick answers with the CRC8 of what it was sent, and the link compares that with this
    // stored value. The flags for the user message are raised only when the two agree.
    link.transferCrc = 0x65;
    decode(QByteArray::fromHex("1B64"));
    EXPECT_EQ(host.log.last(), QStringLiteral("Error: CRC8 data is wrong! calc: 0x65 ... CRC8 received: 0x64"));
    EXPECT_FALSE(globalInfo_flag);
    decode(QByteArray::fromHex("1B65"));
    EXPECT_EQ(host.log.last(), QStringLiteral("<- Transfer successful completed from ID 0194ABCD"));
    EXPECT_TRUE(globalInfo_flag);
    EXPECT_TRUE(sendSettingsToProgrammer_flag);
    decode(QByteArray::fromHex("14"));
    EXPECT_EQ(host.log.last(), QStringLiteral("<- Unknown QD FrameID 14!! "));
}

TEST_F(DecoderTest, PromptsTransferFirstThenUpdateQuestion)
{
    // With all three flags pending, one call must show both boxes, the transfer first, and leave
    // no flag set, or the same box would come up again on the next call.
    globalInfo_flag = sendSettingsToProgrammer_flag = nfcProgramerFW_flag = true;
    host.receiverFw_ = QStringLiteral("2.9");
    link.targetId = kStick;
    // The answers are given out in the order of the boxes: Ok for the first, No for the update
    // question.
    boxes.answers = {MsgResult::Ok, MsgResult::No};
    link.SendToUserMessageInfo();
    ASSERT_EQ(boxes.calls.size(), 2);
    EXPECT_EQ(boxes.calls[0].text, QStringLiteral("The data were sent to the NFC Programming device"));
    EXPECT_EQ(boxes.calls[1].text, QStringLiteral("A software update for the NFC programming device is necessary.\nMin version is V2.10\nWould you like to update?"));
    EXPECT_EQ(boxes.calls[1].buttons, MsgButtons::YesNo);
    EXPECT_EQ(host.updaterShown, 0);
    // Answering No also drops the pairing: receiver ID, firmware and target are cleared.
    EXPECT_TRUE(host.receiverId_.isEmpty());
    EXPECT_TRUE(host.receiverFw_.isEmpty());
    EXPECT_EQ(link.targetId, 0u);
    EXPECT_FALSE(globalInfo_flag || sendSettingsToProgrammer_flag || nfcProgramerFW_flag);
    nfcProgramerFW_flag = true;
    // One answer is enough, because the transfer flags were cleared by the first call and only the
    // update question is left.
    boxes.answers = {MsgResult::Yes};
    link.SendToUserMessageInfo();
    EXPECT_EQ(host.updaterShown, 1);
}

TEST_F(DecoderTest, SendRefusesBadPayloadsAndReceivers)
{
    host.sendDelay_ = false;
    // The number at the end of a panel text counts characters, not bytes. 20 characters are 10
    // bytes, one more than the 9 that fit; the last receiver ID is one digit short.
    const struct {
        QString hex;
        bool broadcast;
        const char* receiver;
        const char* panel;
    } cases[] = {
        {QString(), false, "0x0194ABCD", " Error: Nothing to send 0"},
        {QStringLiteral("1"), false, "0x0194ABCD", " Error: Chars not even 1"},
        {QStringLiteral("11223344556677889900"), false, "0x0194ABCD", " Error: too much to send 20"},
        {QStringLiteral("13"), false, "0x0194ABC", "  Missing / Wrong Receiver ID"},
    };
    for (const auto& c : cases) {
        host.receiverId_ = QString::fromLatin1(c.receiver);
        link.Send(c.hex, c.broadcast);
        EXPECT_TRUE(host.status_[1].endsWith(QString::fromLatin1(c.panel))) << host.status_[1].toStdString();
        EXPECT_FALSE(link.responseReceived);
    }
    // Refused input shows up in the status panel only. Without this check, a payload that got as
    // far as the closed port would go unnoticed.
    EXPECT_TRUE(boxes.calls.isEmpty());
    // 18 characters go out as 9 bytes; with no port the link says so.
    host.receiverId_ = QStringLiteral("0x0194ABCD");
    link.Send(QStringLiteral("0F00020000" "00E62C4A"), false);
    EXPECT_EQ(link.targetId, kStick);
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, QStringLiteral("COM port not open"));
    EXPECT_EQ(boxes.calls[0].caption, QStringLiteral("COM Error"));
    // The packet is logged although the port is closed. Its data length 0x0F is 15: RORG, 9
    // payload bytes, 4 sender bytes and a status byte.
    EXPECT_TRUE(logHas(host.log, QStringLiteral("-> sending 0x 55 00 0F 07 01")));
    // The pairing request checks the port itself.
    boxes.calls.clear();
    host.log.clear();
    link.SendPairingRequestButtonClick();
    ASSERT_EQ(boxes.calls.size(), 1);
    // Unlike Send, the pairing request looks at the port before it logs anything.
    EXPECT_TRUE(host.log.isEmpty());
}

namespace {
// A tag as the stick sends it: ident, RW and R areas with their CRCs (each can be spoilt).
struct WholeTag {
    std::array<uint8_t, 35> id{};
    std::vector<uint8_t> rw, ro;  // CRC and data, padded to whole blocks
    int rwBlocks = 0, roBlocks = 0;
};
}  // namespace

class TagAfterTagTest : public DecoderTest {
protected:
    // The seed sets one ident byte and the start of both data patterns, so two tags of equal sizes
    // still differ. Spoiling an area affects the data only and leaves the ident good.
    WholeTag makeWholeTag(int rwSize, int roSize, uint8_t seed, bool spoilRw = false, bool spoilRo = false)
    {
        WholeTag t;
        t.id = ident(rwSize, roSize);
        t.id[20] = seed;  // serial byte: every tag its own ident
        // ident() computed its CRC before byte 20 was changed, so it has to be computed again.
        const uint16_t ic = TagCRC16(&t.id[2], 30, 0xFFFF);
        t.id[0] = static_cast<uint8_t>(ic & 0xFF), t.id[1] = static_cast<uint8_t>(ic >> 8);
        // For 20 bytes this gives 20 / 6 + 2 = 5 blocks, or 30 bytes: 2 of CRC, 20 of data and 8
        // of padding.
        const auto area = [&](int size, bool spoil, int& blocks) {
            blocks = size / 6 + 2;
            // Padding with 0xFF makes the received tail differ from a buffer that was merely
            // cleared to zero.
            std::vector<uint8_t> a(static_cast<size_t>(6 * blocks), 0xFF);
            for (int i = 0; i < size; ++i)
                a[static_cast<size_t>(2 + i)] = static_cast<uint8_t>(seed + 3 * i);
            const uint16_t c = TagCRC16(a.data() + 2, static_cast<uint16_t>(size), 0xFFFF);
            a[0] = static_cast<uint8_t>(c & 0xFF), a[1] = static_cast<uint8_t>(c >> 8);
            // One bit is flipped after the CRC is stored, so the area arrives in full and fails
            // only the check.
            if (spoil)
                a[2] ^= 0x01;
            return a;
        };
        t.rw = area(rwSize, spoilRw, t.rwBlocks);
        t.ro = area(roSize, spoilRo, t.roBlocks);
        return t;
    }
    // Repeats affect the area blocks only; each follows its original directly. The closing 0xE0 is
    // the good end byte.
    void send(const WholeTag& t, bool repeatEveryBlock = false)
    {
        allIdent(t.id);
        for (int k = 0; k < t.rwBlocks; ++k)
            for (int r = 0; r < (repeatEveryBlock ? 2 : 1); ++r)
                dataBlock('\x17', k, t.rw.data());
        for (int k = 0; k < t.roBlocks; ++k)
            for (int r = 0; r < (repeatEveryBlock ? 2 : 1); ++r)
                dataBlock('\x18', k, t.ro.data());
        decode(QByteArray::fromHex("19E0"));
    }
};

TEST_F(TagAfterTagTest, EveryTagReadInARowCompletesOnItsOwn)
{
    // The stick stays in read mode: tag after tag without "Switch to Read" between them.
    struct Case {
        const char* name;
        int rwSize, roSize;
        bool spoilRw, spoilRo, repeat;
        bool identGood, rwGood, roGood;
    };
    const Case cases[] = {
        {"first tag", 40, 13, false, false, false, true, true, true},
        {"second tag, smaller areas", 10, 6, false, false, false, true, true, true},
        {"third tag, larger areas again", 60, 20, false, false, false, true, true, true},
        {"RW CRC wrong", 20, 8, true, false, false, true, false, true},
        {"R CRC wrong", 20, 8, false, true, false, true, true, false},
        {"every block twice (radio repeats)", 33, 12, false, false, true, true, true, true},
        {"good again after the failures", 12, 12, false, false, false, true, true, true},
        {"the largest areas, last blocks past the record", 510, 254, false, false, false, true, true, true},
        {"small again after the largest", 7, 5, false, false, false, true, true, true},
    };
    // Read from the record rather than taken as 0, so the test depends only on each tag raising it
    // by one.
    uint32_t sequence = receivedTag.sequence;
    uint8_t seed = 1;
    for (const Case& c : cases) {
        host.log.clear();
        boxes.calls.clear();
        // The seed grows by 17 for each tag and ends at 154 for the ninth, so it does not wrap and
        // no two tags share an ident.
        const WholeTag t = makeWholeTag(c.rwSize, c.roSize, seed += 17, c.spoilRw, c.spoilRo);
        send(t, c.repeat);
        EXPECT_EQ(receivedTag.sequence, ++sequence) << c.name;
        EXPECT_EQ(receivedTag.identGood, c.identGood) << c.name;
        EXPECT_EQ(receivedTag.rwGood, c.rwGood) << c.name;
        EXPECT_EQ(receivedTag.roGood, c.roGood) << c.name;
        // Holds for the repeated case too: a block that comes twice is counted once, otherwise the
        // area would seem complete too early.
        EXPECT_EQ(link.rwBlockCount, t.rwBlocks) << c.name;
        EXPECT_EQ(link.rBlockCount, t.roBlocks) << c.name;
        // One box for each area with a wrong CRC, none for the rest.
        EXPECT_EQ(boxes.calls.size(), (c.spoilRw ? 1u : 0u) + (c.spoilRo ? 1u : 0u)) << c.name;
        // The buffers hold this tag and nothing of an earlier, larger one.
        EXPECT_EQ(std::memcmp(tagident, t.id.data(), 32), 0) << c.name;
        EXPECT_EQ(std::memcmp(tagrwdata, t.rw.data(), t.rw.size()), 0) << c.name;
        EXPECT_EQ(std::memcmp(tagrdata, t.ro.data(), t.ro.size()), 0) << c.name;
        // Behind the blocks of this tag everything must be zero. After the 510-byte tag, the
        // 7-byte one fills only 18 bytes, so leftovers would be found here.
        EXPECT_TRUE(std::all_of(tagrwdata + t.rw.size(), std::end(tagrwdata), [](uint8_t b) { return b == 0; })) << c.name;
        EXPECT_TRUE(std::all_of(tagrdata + t.ro.size(), std::end(tagrdata), [](uint8_t b) { return b == 0; })) << c.name;
        EXPECT_EQ(host.log.filter(QStringLiteral("Unknown TAG")).size(), 0) << c.name;
        // For 33 and 12 bytes that is 7 + 4 = 11 repeated blocks.
        EXPECT_EQ(host.log.filter(QStringLiteral("repeated: ignored")).size(), c.repeat ? t.rwBlocks + t.roBlocks : 0)
            << c.name;
    }
}

TEST_F(TagAfterTagTest, ATagCutShortLeavesNothingToCopy)
{
    const WholeTag first = makeWholeTag(20, 8, 5);
    send(first);
    ASSERT_TRUE(receivedTag.complete());
    const uint32_t shown = receivedTag.sequence;
    // An empty text means that copying is allowed. It needs both a complete tag and the sequence
    // number the window was filled from.
    EXPECT_TRUE(tagCopyRefusal(receivedTag, shown).isEmpty());
    // The next tag breaks off after its ident and two RW blocks.
    const WholeTag second = makeWholeTag(20, 8, 9);
    allIdent(second.id);
    dataBlock('\x17', 0, second.rw.data());
    dataBlock('\x17', 1, second.rw.data());
    EXPECT_FALSE(receivedTag.complete());
    // What the window still shows belongs to the first tag; the buffers do not any more.
    EXPECT_EQ(tagCopyRefusal(receivedTag, shown),
              QStringLiteral("Another tag has been received since the window was refreshed. Nothing was copied; press "
                             "\"Refresh\" first."));
    // With the current sequence passed in, the missing parts are named instead. The ident is not
    // among them because all five of its blocks arrived with a good CRC.
    EXPECT_EQ(tagCopyRefusal(receivedTag, receivedTag.sequence),
              QStringLiteral("The tag was not received completely with good CRCs (RW, R). Nothing was copied; read the tag "
                             "again."));
    // A bad end byte from the stick spoils even a complete tag.
    send(makeWholeTag(20, 8, 11));
    ASSERT_TRUE(receivedTag.complete());
    // The end byte comes after the tag was already complete, and takes the good mark from all
    // three parts, the ident included.
    decode(QByteArray::fromHex("19E1"));
    EXPECT_EQ(tagCopyRefusal(receivedTag, receivedTag.sequence),
              QStringLiteral("The tag was not received completely with good CRCs (Ident, RW, R). Nothing was copied; read "
                             "the tag again."));
}

namespace {
// The telegrams of a whole tag in the order the stick sends them, FrameID first.
QList<QByteArray> tagTelegrams(const WholeTag& t)
{
    QList<QByteArray> r;
    for (int n = 0; n < 5; ++n) {
        QByteArray p(1, '\x16');
        p.append(static_cast<char>(n));
        p.append(reinterpret_cast<const char*>(t.id.data()) + 7 * n, 7);
        r << p;
    }
    const auto blocks = [&](char frame, const std::vector<uint8_t>& area, int count) {
        for (int k = 0; k < count; ++k) {
            QByteArray p(1, frame);
            // The high index byte is fixed at 0, which is enough for areas of fewer than 256
            // blocks.
            p.append('\0');
            p.append(static_cast<char>(k));
            p.append(reinterpret_cast<const char*>(area.data()) + 6 * k, 6);
            r << p;
        }
    };
    blocks('\x17', t.rw, t.rwBlocks);
    blocks('\x18', t.ro, t.roBlocks);
    r << QByteArray::fromHex("19E0");
    return r;
}
}  // namespace

TEST_F(TagAfterTagTest, ABlockWithOtherBytesIsAnotherTagNeverARepeat)
{
    // Tag A is read whole; then what arrives of tag B. B is of the same product as A: the first ident
    // blocks of both are alike, their serials and areas are not.
    const WholeTag a = makeWholeTag(20, 8, 5);
    const WholeTag b = makeWholeTag(20, 8, 9);
    WholeTag aAgain = a;  // A's ident with other RW data (the same driver written anew)
    // Byte 7 lies in RW block 1. The new CRC changes block 0 as well and makes the area good in
    // itself, so only comparing it with the bytes already held can show that it is not A's.
    aAgain.rw[7] ^= 0x10;
    const uint16_t c = TagCRC16(aAgain.rw.data() + 2, 20, 0xFFFF);
    aAgain.rw[0] = static_cast<uint8_t>(c & 0xFF), aAgain.rw[1] = static_cast<uint8_t>(c >> 8);
    const QList<QByteArray> ta = tagTelegrams(a), tb = tagTelegrams(b);
    // Positions in the telegram list: 5 ident blocks, then 5 RW blocks for 20 bytes, so the RW
    // blocks start at 5 and the R blocks at 10.
    const int rwFirst = 5, roFirst = 5 + b.rwBlocks;
    const auto without = [](QList<QByteArray> l, int i) {
        l.removeAt(i);
        return l;
    };
    const auto with = [](QList<QByteArray> l, int at, const QByteArray& t) {
        l.insert(at, t);
        return l;
    };
    struct Case {
        const char* name;
        QList<QByteArray> telegrams;
        const WholeTag* complete;  // the tag then complete in the buffers, or none
        bool otherTagLine;
    };
    const Case cases[] = {
        {"B whole", tb, &b, false},
        {"B without its ident block 0", without(tb, 0), nullptr, true},
        {"B without its ident blocks 0 and 1", without(without(tb, 0), 0), nullptr, true},
        {"A read again without its ident block 0", without(ta, 0), &a, false},
        {"A written anew, read without its ident block 0", without(tagTelegrams(aAgain), 0), nullptr, true},
        {"B with one of A's RW blocks inside", with(tb, rwFirst + 2, ta[rwFirst + 1]), nullptr, true},
        {"B with one of A's R blocks inside", with(tb, roFirst + 2, ta[roFirst + 1]), nullptr, true},
        {"B with A's ident block 2 after its own", with(tb, 3, ta[2]), nullptr, true},
        {"B with its own ident block 2 twice", with(tb, 3, tb[2]), &b, false},
        {"B with its own RW block twice, late", with(tb, roFirst, tb[rwFirst]), &b, false},
    };
    for (const Case& cs : cases) {
        host.log.clear();
        boxes.calls.clear();
        // Every case starts with A held in full, since the question is whether its blocks can be
        // mixed with what follows.
        for (const QByteArray& t : ta)
            decode(t);
        ASSERT_TRUE(receivedTag.complete()) << cs.name;
        const uint32_t shownA = receivedTag.sequence;
        for (const QByteArray& t : cs.telegrams)
            decode(t);
        // Compares addresses, so it is true only for the case that points at A itself.
        const bool sameAsA = cs.complete == &a;
        // A window still showing A never copies it as the tag just read, unless A is what came again.
        EXPECT_EQ(tagCopyRefusal(receivedTag, shownA).isEmpty(), sameAsA) << cs.name;
        EXPECT_EQ(receivedTag.complete(), cs.complete != nullptr) << cs.name;
        EXPECT_EQ(tagCopyRefusal(receivedTag, receivedTag.sequence).isEmpty(), cs.complete != nullptr) << cs.name;
        if (cs.complete) {
            EXPECT_EQ(std::memcmp(tagident, cs.complete->id.data(), 32), 0) << cs.name;
            EXPECT_EQ(std::memcmp(tagrwdata, cs.complete->rw.data(), cs.complete->rw.size()), 0) << cs.name;
            EXPECT_EQ(std::memcmp(tagrdata, cs.complete->ro.data(), cs.complete->ro.size()), 0) << cs.name;
        } else {
            // Only the start is compared, because the parts named in the brackets can differ from
            // case to case.
            EXPECT_TRUE(tagCopyRefusal(receivedTag, receivedTag.sequence)
                            .startsWith(QStringLiteral("The tag was not received completely with good CRCs")))
                << cs.name;
        }
        // A whole new tag does not write this line, since its ident block 0 starts the reception
        // afresh; it appears when a block contradicts the one held under the same index.
        EXPECT_EQ(host.log.filter(QStringLiteral("differs from the one received: another tag")).size() > 0, cs.otherTagLine)
            << cs.name << "\n"
            << host.log.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(boxes.calls.isEmpty()) << cs.name;
    }
}
