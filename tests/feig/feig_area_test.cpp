// Tag area access: read, build, changed blocks only, verify, change flag; the "ZUV" registers.
#include "feigseqhelpers.h"

#include <gtest/gtest.h>

using namespace feigtest;

namespace {

// Transparent requests of one command code ("20" read, "21" write, "B3" password).
QStringList requestsOf(const Cycle& cy, const char* cmd)
{
    // The requests are hex text with two characters to a byte, so characters 6 and 7 are the
    // fourth byte, which holds the command code.
    QStringList out;
    for (const QString& r : cy.bench.transparentRequests())
        if (r.mid(6, 2) == QLatin1String(cmd))
            out << r;
    return out;
}

// Detects the field (mode 0) and returns the entry count.
int detect(Cycle& cy) { return cy.ft->TagsDetectNew(&cy.ft->tagTable, &cy.ft->uidList, 0); }

// Puts pairs straight into the driver data in place of the usual data set build. The count alone
// ends the list: entries beyond it keep their old values. The list has to fit the fixed array.
void setPairs(Feig_Tag_Class& ft, const QList<QPair<int, int>>& pairs)
{
    ft.driverData.dataPairCount = int(pairs.size());
    for (int i = 0; i < pairs.size(); ++i)
        ft.driverData.dataPairs[i] = {pairs[i].first, pairs[i].second};
}

// rwSize is the number of data bytes without the two CRC bytes in front of them; blocks is how
// many single-block reads the area must take.
struct BlockCase {
    int rwSize;
    int blocks;
};

// Each case sizes the area differently, so that the last block is partly or completely filled.
class AreaBlocks : public ::testing::TestWithParam<BlockCase> {};

TEST_P(AreaBlocks, ReadTakesCeilSizePlusTwoOverFourBlocks)
{
    Cycle cy;
    auto s = qdSpec();
    s.rwSize = GetParam().rwSize;
    cy.addTag(s);
    ASSERT_EQ(detect(cy), 1);
    // Detection has its own traffic; with the trace emptied here, the counts below cover the area
    // read alone.
    cy.bench.world.clearTrace();
    EXPECT_EQ(cy.ft->FeigReadTagRW2(cy.bench.handle, 0), 0);
    const QStringList reads = requestsOf(cy, "20");
    ASSERT_EQ(reads.size(), GetParam().blocks);
    // The area starts with its CRC at byte 160, and 160 / 4 is block 40, hex 28.
    EXPECT_TRUE(reads[0].endsWith(QLatin1String("2800")));  // block 40, low byte first
    EXPECT_EQ(requestsOf(cy, "B3").size(), 1);               // the password before the read
}

// Size 7 makes 9 bytes with the CRC and needs 3 blocks; size 6 makes 8 and fills exactly 2; size 2
// makes 4 and fills 1; the full size of 314 makes 316, which is 79 blocks.
INSTANTIATE_TEST_SUITE_P(Cases, AreaBlocks, ::testing::Values(BlockCase{7, 3}, BlockCase{6, 2}, BlockCase{2, 1},
                                                              BlockCase{314, 79}));

TEST(AreaBuild, PairsOutsideTheAreaAreLeftOut)
{
    Cycle cy;
    auto s = qdSpec();
    s.rwSize = 7;
    cy.addTag(s);
    ASSERT_EQ(detect(cy), 1);
    ASSERT_EQ(cy.ft->FeigReadTagRW2(cy.bench.handle, 0), 0);
    // With size 7 the CRC lies at 160 and 161 and the data at 162 to 168. The image index is the
    // address minus 160, so 168 lands in data[8] and 162 in data[2].
    setPairs(*cy.ft, {{160 + 7 + 1, 0x11}, {162, 0x22}});
    EXPECT_EQ(cy.ft->FeigCreateNewTagRW(0), 0);
    EXPECT_EQ(cy.ft->rwNewImage.data[8], 0x11);  // the area's last byte
    EXPECT_EQ(cy.ft->rwNewImage.data[2], 0x22);
    // TagCRC16 starts from 0xFFFF, covers the data without the CRC bytes and is stored low byte
    // first. The checks that use simCrc16 expect that function's high byte first in the same
    // place, so the two results cannot be exchanged without swapping bytes.
    const uint16_t crc = Feig_Tag_Class::TagCRC16(cy.ft->rwNewImage.data + 2, 7, 0xFFFF);
    EXPECT_EQ(cy.ft->rwNewImage.data[0], crc & 0xFF);
    EXPECT_EQ(cy.ft->rwNewImage.data[1], crc >> 8);
    // 169 is the first address behind the area. 161 is inside it but belongs to the CRC, which no
    // pair may set.
    for (int outside : {160 + 7 + 2, 161}) {
        setPairs(*cy.ft, {{outside, 0x33}, {163, 0x44}});
        // Result 1 reports that a pair was left out; the image is built all the same, with 163
        // placed at index 3.
        EXPECT_EQ(cy.ft->FeigCreateNewTagRW(0), 1) << outside;
        EXPECT_EQ(cy.ft->rwNewImage.data[3], 0x44);  // the other pairs are still placed
    }
}

TEST(AreaWrite, OnlyChangedBlocksThenUnchanged)
{
    Cycle cy;
    cy.addTag(qdSpec());
    ASSERT_EQ(detect(cy), 1);
    ASSERT_EQ(cy.ft->FeigReadTagRW2(cy.bench.handle, 0), 0);
    // Both bytes fall into one block: 262 / 4 is 65, hex 41. Changing them also changes the CRC,
    // so block 40 has to be written as well, and the other 77 blocks stay untouched.
    setPairs(*cy.ft, {{262, 0x2C}, {263, 0x01}});
    ASSERT_EQ(cy.ft->FeigCreateNewTagRW(0), 0);
    cy.bench.world.clearTrace();
    EXPECT_EQ(cy.ft->FeigWriteTagRW2(cy.bench.handle, 0), 0);
    // The CRC block and the block of bytes 260-263.
    const QStringList writes = requestsOf(cy, "21");
    // The order matters for the two checks that follow: the CRC block goes out first because the
    // writes run from the lowest block up.
    ASSERT_EQ(writes.size(), 2);
    EXPECT_TRUE(writes[0].contains(QLatin1String("2800")));
    EXPECT_TRUE(writes[1].contains(QLatin1String("4100")));
    EXPECT_EQ(cy.byteAt(qdSpec().uid, 262), 0x2C);
    EXPECT_EQ(cy.ft->FeigVerifyTagRW2(cy.bench.handle, 0), 0);
    // The flag is set after the verification has passed. 0 means that it was written now, 1 would
    // mean that it was set already.
    EXPECT_EQ(cy.ft->FeigTagChangeFlag(cy.bench.handle, 0), 0);
    EXPECT_EQ(cy.byteAt(qdSpec().uid, 131), 0x55);

    // The same data set again: equal area and flag set, nothing written.
    ASSERT_EQ(cy.ft->FeigReadTagRW2(cy.bench.handle, 0), 0);
    // The pairs are still those from above, so this build gives exactly the area that has just
    // been read back.
    ASSERT_EQ(cy.ft->FeigCreateNewTagRW(0), 0);
    cy.bench.world.clearTrace();
    // 1 stands for "nothing to do", as opposed to 0 after a write; it takes both an equal area and
    // a set flag to get it.
    EXPECT_EQ(cy.ft->FeigWriteTagRW2(cy.bench.handle, 0), 1);
    EXPECT_TRUE(requestsOf(cy, "21").isEmpty());
    EXPECT_TRUE(cy.host.logged(QStringLiteral("RW data is unchanged! Writing skipped!")));
}

TEST(AreaWrite, EqualAreaWithFlagClearSetsTheFlagOnly)
{
    Cycle cy;
    cy.addTag(qdSpec());
    ASSERT_EQ(detect(cy), 1);
    ASSERT_EQ(cy.ft->FeigReadTagRW2(cy.bench.handle, 0), 0);
    setPairs(*cy.ft, {{262, 0xFF}});  // what the tag already holds
    ASSERT_EQ(cy.ft->FeigCreateNewTagRW(0), 0);
    cy.bench.world.clearTrace();
    // An equal area alone is not enough for result 1. Without the flag the tag still needs a
    // write, so the call sets the flag itself and returns 0.
    EXPECT_EQ(cy.ft->FeigWriteTagRW2(cy.bench.handle, 0), 0);
    const QStringList writes = requestsOf(cy, "21");
    ASSERT_EQ(writes.size(), 1);
    // The flag is byte 131, the last of block 32 (bytes 128 to 131), and 32 is hex 20.
    EXPECT_TRUE(writes[0].contains(QLatin1String("2000")));  // block 32 only
    EXPECT_TRUE(cy.host.logged(QStringLiteral("RW matches but ChangeFlag not valid - reprogramming")));
    EXPECT_EQ(cy.byteAt(qdSpec().uid, 131), 0x55);
}

TEST(AreaWrite, LastPartialBlockIsFilledWithFF)
{
    Cycle cy;
    auto s = qdSpec();
    s.rwSize = 7;
    cy.addTag(s);
    ASSERT_EQ(detect(cy), 1);
    ASSERT_EQ(cy.ft->FeigReadTagRW2(cy.bench.handle, 0), 0);
    // Size 7 ends the area at 168, the first byte of block 42 (hex 2A). The other three bytes of
    // that block lie outside the area and go out as FF. Block 41 is unchanged, which leaves the
    // CRC block and block 42 as the two writes.
    setPairs(*cy.ft, {{168, 0x5A}});
    ASSERT_EQ(cy.ft->FeigCreateNewTagRW(0), 0);
    cy.bench.world.clearTrace();
    ASSERT_EQ(cy.ft->FeigWriteTagRW2(cy.bench.handle, 0), 0);
    const QStringList writes = requestsOf(cy, "21");
    ASSERT_EQ(writes.size(), 2);
    EXPECT_TRUE(writes[1].endsWith(QLatin1String("2A005AFFFFFF")));
}

TEST(AreaVerify, OneDifferingByteWithAConsistentCrc)
{
    Cycle cy;
    cy.addTag(qdSpec());
    ASSERT_EQ(detect(cy), 1);
    ASSERT_EQ(cy.ft->FeigReadTagRW2(cy.bench.handle, 0), 0);
    setPairs(*cy.ft, {{262, 0x2C}});
    ASSERT_EQ(cy.ft->FeigCreateNewTagRW(0), 0);
    ASSERT_EQ(cy.ft->FeigWriteTagRW2(cy.bench.handle, 0), 0);
    // The tag holds another byte, with a CRC that fits it.
    QByteArray& m = cy.tag(qdSpec().uid)->memory;
    // The log counts from the start of the area: 300 - 160 is the byte 140 named in the expected
    // message.
    m[300] = char(0x01);
    // With a CRC that fits the altered data, the CRC check has nothing to report, and only the
    // comparison with the written image can find the difference.
    const uint16_t crc = feiglib::simCrc16(reinterpret_cast<const uint8_t*>(m.constData()) + 162, 314);
    m[160] = char(crc >> 8);
    m[161] = char(crc & 0xFF);
    EXPECT_EQ(cy.ft->FeigVerifyTagRW2(cy.bench.handle, 0), -2);
    EXPECT_TRUE(cy.host.logged(QStringLiteral("TagRW Verify Error Byte 140 does not match")));
    EXPECT_FALSE(cy.host.logged(QStringLiteral("Wrong CRC in TAGRW section")));
}

TEST(AreaVerify, BlockThatCannotBeReadCountsAsAnError)
{
    Cycle cy;
    cy.addTag(qdSpec());
    ASSERT_EQ(detect(cy), 1);
    ASSERT_EQ(cy.ft->FeigReadTagRW2(cy.bench.handle, 0), 0);
    ASSERT_EQ(cy.ft->FeigCreateNewTagRW(0), 0);
    cy.tag(qdSpec().uid)->framesLeft = 3;  // leaves after the password and two block reads
    // The code is the same -2 as for differing data; the log line is what tells a failed read from
    // a mismatch.
    EXPECT_EQ(cy.ft->FeigVerifyTagRW2(cy.bench.handle, 0), -2);
    EXPECT_TRUE(cy.host.logged(QStringLiteral("ReadBlock Error in FeigVerifyTagRW2: ")));
}

// byte2 and byte3 are the last two bytes of block 32, where a byte3 of 0x55 means the flag is set.
// result is 1 if the block may stay as it is and 0 if it was written.
struct FlagCase {
    const char* name;
    uint8_t byte2, byte3;
    bool goodCrc;
    int result;
};

class ChangeFlag : public ::testing::TestWithParam<FlagCase> {};

TEST_P(ChangeFlag, Block32)
{
    const FlagCase& c = GetParam();
    const uint8_t d[2] = {c.byte2, c.byte3};
    uint16_t crc = feiglib::simCrc16(d, 2);
    // XOR with a value other than zero always gives a different CRC, so the block is sure to be
    // inconsistent.
    if (!c.goodCrc)
        crc ^= 0x1234;
    QByteArray block;
    // The block holds its own CRC in front, high byte first, and that CRC covers only the two
    // bytes behind it.
    block.append(char(crc >> 8)).append(char(crc & 0xFF)).append(char(c.byte2)).append(char(c.byte3));
    Cycle cy;
    auto s = qdSpec();
    s.raw[128] = block;
    cy.addTag(s);
    ASSERT_EQ(detect(cy), 1);
    EXPECT_EQ(cy.ft->FeigTagChangeFlag(cy.bench.handle, 0), c.result);
    if (c.result == 0) {
        EXPECT_EQ(cy.byteAt(s.uid, 130), c.byte2);  // byte 2 is kept
        EXPECT_EQ(cy.byteAt(s.uid, 131), 0x55);
        // The new CRC has to cover the kept byte 2 together with the new 0x55; the old CRC would
        // no longer fit.
        const uint8_t now[2] = {c.byte2, 0x55};
        const uint16_t fits = feiglib::simCrc16(now, 2);
        EXPECT_EQ(cy.byteAt(s.uid, 128), fits >> 8);
        EXPECT_EQ(cy.byteAt(s.uid, 129), fits & 0xFF);
    }
}

// A set flag counts only with a fitting CRC: 7E 55 with a good CRC gives 1, while 00 55 with a
// wrong one gives 0 and is rewritten.
INSTANTIATE_TEST_SUITE_P(Cases, ChangeFlag,
                         ::testing::Values(FlagCase{"SetWithAnyByte2", 0x7E, 0x55, true, 1},
                                           FlagCase{"ClearIsWritten", 0x7E, 0x00, true, 0},
                                           // A torn block is written whole again, or the driver
                                           // would be refused on every later cycle.
                                           FlagCase{"SetButWrongCrc", 0x00, 0x55, false, 0},
                                           FlagCase{"ClearWithWrongCrc", 0x3C, 0x00, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AreaPassword, RefusedPasswordStopsTheRead)
{
    Cycle cy;
    auto s = qdSpec();
    s.password = "11223344";  // neither the derived password nor the fallback
    cy.addTag(s);
    ASSERT_EQ(detect(cy), 1);
    cy.bench.world.clearTrace();
    // -3 is the code for a refused password. It comes before any block is requested, as the empty
    // list of read requests shows.
    EXPECT_EQ(cy.ft->FeigReadTagRW2(cy.bench.handle, 0), -3);
    EXPECT_TRUE(cy.host.logged(QStringLiteral("Error : Wrong Password")));
    EXPECT_TRUE(requestsOf(cy, "20").isEmpty());
    EXPECT_EQ(cy.ft->FeigReadTagRO(cy.bench.handle, 0), -3);
}

// Unlike the password, a CRC that does not fit does not stop this read: the call returns 0 and the
// image keeps what the tag sent. The CRC is at 480 and the data starts at 482, hence index 2.
TEST(AreaReadOnly, WrongCrcIsOnlyLogged)
{
    Cycle cy;
    auto s = qdSpec();
    s.raw[480] = QByteArray::fromHex("0000");
    s.ro[482] = QByteArray::fromHex("2A");
    cy.addTag(s);
    ASSERT_EQ(detect(cy), 1);
    EXPECT_EQ(cy.ft->FeigReadTagRO(cy.bench.handle, 0), 0);
    EXPECT_EQ(cy.ft->roImage.data[2], 0x2A);
    EXPECT_TRUE(cy.host.logged(QStringLiteral("Wrong CRC in TAGRW section")));
}

// ---- registers ----

struct ZuvReadCase {
    // value is the number ReadZUV gives back; -1 stands for a block that is not a register.
    int block;
    const char* bytes;  // block contents
    int value;
};

class ZuvRead : public ::testing::TestWithParam<ZuvReadCase> {};

TEST_P(ZuvRead, RegisterValue)
{
    Cycle cy;
    auto s = zuvSpec();
    s.raw[GetParam().block * 4] = QByteArray::fromHex(GetParam().bytes);
    cy.addTag(s);
    ASSERT_EQ(detect(cy), 1);
    EXPECT_EQ(cy.ft->ReadZUV(cy.bench.handle, 0, GetParam().block), GetParam().value);
}

// Where the value sits depends on the register: 96 has 015E, 350, in its last two bytes; 292 has
// B9, 185, in its first; 237 has 01F4, 500, in the middle and gives 50, a tenth of it. Block 100
// is no register and gives -1 whatever it holds.
INSTANTIATE_TEST_SUITE_P(Cases, ZuvRead,
                         ::testing::Values(ZuvReadCase{237, "FF01F400", 50}, ZuvReadCase{232, "0005FFFF", 5},
                                           ZuvReadCase{96, "FFFF015E", 350}, ZuvReadCase{292, "B90100FE", 185},
                                           ZuvReadCase{100, "01020304", -1}));

TEST(ZuvRead, NotARegisterTag)
{
    Cycle cy;
    cy.addTag(qdSpec());
    ASSERT_EQ(detect(cy), 1);
    EXPECT_EQ(cy.ft->ReadZUV(cy.bench.handle, 0, 200), -1);  // a block outside the areas reads fine
    EXPECT_TRUE(cy.host.logged(QStringLiteral("Data read :  Length : 0")));
}

TEST(ZuvWrite, RegisterTextsFromThePairsAtTheirOffsets)
{
    Cycle cy;
    cy.addTag(zuvSpec());
    ASSERT_EQ(detect(cy), 1);
    QList<QPair<int, int>> pairs;
    // From position 22 on each pair carries its own position as data, so a register's bytes tell
    // which positions fed it: 22, 23 and 24 show up as 16, 17 and 18 in register 237.
    for (int k = 0; k < 63; ++k)
        pairs.append({262 + k, k < 22 ? 0 : k});
    pairs[0].second = 0x5E;
    pairs[1].second = 0x01;
    for (int k = 25; k <= 28; ++k)
        pairs[k].second = 0;  // register 238 all zero: not written
    setPairs(*cy.ft, pairs);
    ASSERT_EQ(cy.ft->FeigCreateNewTagRW(0), 0);
    cy.bench.world.clearTrace();
    // One call handles one register, so the whole map has to be walked to write a data set.
    for (int reg : feigmap::kZuvWriteRegisters)
        EXPECT_EQ(cy.ft->FeigWriteTagRW2_ZUV(cy.bench.handle, 0, reg), 0) << reg;
    const QString uid = zuvSpec().uid;
    // The data set has 0x015E low byte first (5E at 262, 01 at 263), the register has it high byte
    // first.
    EXPECT_EQ(cy.bytes(uid, 96 * 4, 4).toHex().toUpper(), QByteArray("FFFF015E"));
    EXPECT_EQ(cy.bytes(uid, 232 * 4, 4).toHex().toUpper(), QByteArray("01FFFFFF"));
    for (int reg = 233; reg <= 236; ++reg)
        EXPECT_EQ(cy.bytes(uid, reg * 4, 4).toHex().toUpper(), QByteArray("FFFFFFFF"));
    EXPECT_EQ(cy.bytes(uid, 237 * 4, 4).toHex().toUpper(), QByteArray("FF161718"));
    EXPECT_EQ(cy.bytes(uid, 238 * 4, 4).toHex().toUpper(), QByteArray("E803E803"));  // factory value kept
    EXPECT_EQ(cy.bytes(uid, 247 * 4, 4).toHex().toUpper(), QByteArray("3DFFFFFF"));
    // 3E is position 62, address 324; the remaining three bytes are not from the data set.
    EXPECT_EQ(cy.bytes(uid, 292 * 4, 4).toHex().toUpper(), QByteArray("3E0100FE"));
    EXPECT_EQ(cy.bytes(uid, 228 * 4, 4).toHex().toUpper(), QByteArray("00FFFFFF"));  // no data set position feeds it
    EXPECT_EQ(cy.ft->FeigVerifyTagRW2(cy.bench.handle, 0), 0);
    EXPECT_EQ(cy.ft->FeigTagChangeFlag(cy.bench.handle, 0), 0);
    EXPECT_EQ(cy.bytes(uid, 134 * 4, 2).toHex().toUpper(), QByteArray("4113"));

    // The verification finds a register that did not take what was sent.
    cy.tag(uid)->memory[96 * 4 + 3] = char(0x00);
    // Byte 387 held 5E, the low byte of 350, and is now 00. Registers that differ give the same -2
    // as a differing area.
    EXPECT_EQ(cy.ft->FeigVerifyTagRW2(cy.bench.handle, 0), -2);
}

}  // namespace
