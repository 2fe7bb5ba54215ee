// Hex text conversions, the CRC and the tag memory map.
#include "feig/feigdll.h"
#include "feig/feigtag.h"

#include <gtest/gtest.h>

namespace {

// Pins down the byte-level rules for reader and tag data: how hex text turns into bytes and back,
// in which order CRC bytes are stored, and how tag addresses and sizes map to four-byte blocks.
// The functions are called directly with literal inputs, without a reader or a simulated world.
// The Feig_Dll_Class conversions work on characters, the Feig_Tag_Class ones on byte values, and
// the ident record test uses the latter's CRC to build a valid record.
struct CrcCase {
    const char* hex;
    const char* crc;
};

// The results agree with TagCRC16 started at 0xFFFF: with no byte fed in, the complement of that
// start value is 0, hence 0000 for empty text.
TEST(FeigHex, Crc16OfHexText)
{
    const CrcCase cases[] = {
        {"616263", "259E"},  // "abc": CRC 0x9E25, low byte first
        {"", "0000"},
        {"A", "0000"},       // one character: no byte
        {"6162636", "259E"}, // odd last character ignored: same as "616263"
        {"6162", "DE33"},
        {"G1", "78F0"},      // a pair that is not hex counts as 0
        {"00", "78F0"},
    };
    for (const CrcCase& c : cases)
        EXPECT_EQ(Feig_Dll_Class::FeigCrc16(QString::fromLatin1(c.hex)), QString::fromLatin1(c.crc)) << c.hex;
    EXPECT_EQ(Feig_Dll_Class::FeigCrc16(QStringLiteral("ABC")), Feig_Dll_Class::FeigCrc16(QStringLiteral("AB")));
    EXPECT_EQ(Feig_Dll_Class::FeigCrc16(QStringLiteral("0a1b2c00ff")),
              Feig_Dll_Class::FeigCrc16(QStringLiteral("0A1B2C00FF")));
}

// Pairs are moved as text and not parsed, so xyZZ gives ZZxy. An odd last character belongs to no
// pair and is dropped: ABC gives AB, and A gives nothing.
TEST(FeigHex, ReverseBytes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"E0040150", "500104E0"}, {"ABC", "AB"}, {"A", ""}, {"", ""}, {"0104", "0401"}, {"xyZZ", "ZZxy"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Feig_Dll_Class::ReverseBytes(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

// The length decides, not a terminator. A zero or negative length still clears the old text and
// returns 0.
TEST(FeigHex, CopyFieldToStringKeepsZeroBytes)
{
    const unsigned char field[] = {'4', '1', 0, 'B'};
    QString out = QStringLiteral("old");
    EXPECT_EQ(Feig_Dll_Class::FeigCopyFieldToString(&out, field, 0), 0);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(Feig_Dll_Class::FeigCopyFieldToString(&out, field, -3), 0);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(Feig_Dll_Class::FeigCopyFieldToString(&out, field, 4), 0);
    ASSERT_EQ(out.size(), 4);
    EXPECT_EQ(out[2].unicode(), 0);
    EXPECT_EQ(out[3], QLatin1Char('B'));
}

// The buffer is larger than the limit of 4 and prefilled with 0xEE, so a write just past the limit
// shows in field[4]. Empty text counts as success and returns 0; a refused copy returns -1.
TEST(FeigHex, CopyStringToFieldIsBounded)
{
    unsigned char field[6];
    std::fill(std::begin(field), std::end(field), 0xEE);
    EXPECT_EQ(Feig_Dll_Class::FeigCopyStringToField(QString(), field, 4), 0);
    EXPECT_EQ(field[0], 0xEE);  // nothing written
    EXPECT_EQ(Feig_Dll_Class::FeigCopyStringToField(QStringLiteral("021F"), field, 4), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(field), 4), "021F");
    EXPECT_EQ(field[4], 0xEE);  // no terminator added
    // Longer than the buffer: refused, the buffer untouched.
    std::fill(std::begin(field), std::end(field), 0xEE);
    EXPECT_EQ(Feig_Dll_Class::FeigCopyStringToField(QStringLiteral("12345"), field, 4), -1);
    EXPECT_EQ(field[0], 0xEE);
    // Only the low 8 bits of a character are kept.
    EXPECT_EQ(Feig_Dll_Class::FeigCopyStringToField(QString(QChar(0x0141)), field, 1), 0);
    EXPECT_EQ(field[0], 0x41);
}

TEST(FeigTagRecords, TagCrcAndArrayCopies)
{
    const uint8_t abc[] = {0x61, 0x62, 0x63};
    EXPECT_EQ(Feig_Tag_Class::TagCRC16(abc, 3, 0xFFFF), 0x259E);
    EXPECT_EQ(Feig_Tag_Class::TagCRC16(abc, 0, 0xFFFF), 0x0000);
    // No bytes: the complement of the initial value, not byte-exchanged.
    EXPECT_EQ(Feig_Tag_Class::TagCRC16(abc, 0, 0x1234), 0xEDCB);
    // A null pointer is accepted with length 0: the complement of 0x00FF is 0xFF00.
    EXPECT_EQ(Feig_Tag_Class::TagCRC16(nullptr, 0, 0x00FF), 0xFF00);

    uint8_t bytes[4] = {};
    // The return value is the number of bytes written. The pair zz yields 0x00 and does not stop
    // the conversion, so FF still lands in bytes[2].
    EXPECT_EQ(Feig_Tag_Class::FeigCopyStringToFieldAry(QStringLiteral("0AzzFF"), bytes, 4), 3);
    EXPECT_EQ(bytes[0], 0x0A);
    EXPECT_EQ(bytes[1], 0x00);
    EXPECT_EQ(bytes[2], 0xFF);
    // Lower case reads as upper case; a pair with one stray character is no number.
    EXPECT_EQ(Feig_Tag_Class::FeigCopyStringToFieldAry(QStringLiteral("e0fA9g"), bytes, 4), 3);
    EXPECT_EQ(bytes[0], 0xE0);
    EXPECT_EQ(bytes[1], 0xFA);
    EXPECT_EQ(bytes[2], 0x00);
    // Puts 0A 00 FF back for the checks below. The next call needs five bytes in a buffer of four,
    // is refused, and leaves these three in place.
    EXPECT_EQ(Feig_Tag_Class::FeigCopyStringToFieldAry(QStringLiteral("0AzzFF"), bytes, 4), 3);
    EXPECT_EQ(Feig_Tag_Class::FeigCopyStringToFieldAry(QStringLiteral("0102030405"), bytes, 4), -1);
    QString out;
    Feig_Tag_Class::FeigCopyFieldAryToString(&out, bytes, 3);
    EXPECT_EQ(out, QStringLiteral("0A00FF"));
    // Two bytes starting at index 1, hence 00FF.
    Feig_Tag_Class::FeigCopyFieldAryToStringZUV(&out, bytes, 2, QStringLiteral("QD"), 1);
    EXPECT_EQ(out, QStringLiteral("00FF"));
}

TEST(FeigMemoryMap, AreaBlocksAndIdentFields)
{
    // Two CRC bytes precede the data, so the count is size + 2 rounded up to blocks of four: 7 + 2
    // = 9 needs 3 blocks, 6 + 2 = 8 needs 2, and 314 + 2 = 316 needs 79.
    EXPECT_EQ(feigmap::areaBlockCount(7), 3);
    EXPECT_EQ(feigmap::areaBlockCount(6), 2);
    EXPECT_EQ(feigmap::areaBlockCount(2), 1);
    EXPECT_EQ(feigmap::areaBlockCount(314), 79);

    uint8_t ident[32] = {};
    ident[2] = 0xA0;  // rwAdr 160
    // The size is stored low byte first, 0x013A = 314, but the serial number high byte first,
    // 0x3039 = 12345.
    ident[4] = 0x3A;  // rwSize 314
    ident[5] = 0x01;
    ident[24] = 0x30;  // serial ... 30 39 = 12345
    ident[25] = 0x39;
    // One non-zero byte here is enough to make gtinZero() false.
    ident[10] = 0x0A;
    // The CRC covers bytes 2 to 31, so it is computed after the fields are set. TagCRC16 returns
    // the bytes exchanged, so the low half of its result is the CRC's high byte and goes first.
    const uint16_t swapped = Feig_Tag_Class::TagCRC16(ident + 2, 30, 0xFFFF);
    ident[0] = uint8_t(swapped & 0xFF);  // stored high byte first
    ident[1] = uint8_t(swapped >> 8);
    const feigmap::IdentFields f = feigmap::decodeIdent(ident);
    EXPECT_EQ(f.rwAdr, 160);
    EXPECT_EQ(feigmap::areaFirstBlock(f.rwAdr), 40);
    EXPECT_EQ(f.rwSize, 314);
    EXPECT_EQ(f.serialNumber(), 12345u);
    EXPECT_TRUE(f.crcOk());
    EXPECT_FALSE(f.gtinZero());
    // One flipped bit in the last covered byte must break the CRC, which shows that the check
    // reaches byte 31.
    ident[31] ^= 1;
    EXPECT_FALSE(feigmap::decodeIdent(ident).crcOk());
}

TEST(FeigMemoryMap, FamilyRuleAndChangeFlag)
{
    EXPECT_EQ(feigmap::tagFamily(false, QStringLiteral("E01D4455667702A2")), QStringLiteral("Morvathel"));
    // The flag outranks the UID: the same UID is Morvathel with false and ZUV with true.
    EXPECT_EQ(feigmap::tagFamily(true, QStringLiteral("E01D4455667702A2")), QStringLiteral("ZUV"));
    EXPECT_EQ(feigmap::tagFamily(false, QStringLiteral("E00208112233A101")), QStringLiteral("QD"));
    EXPECT_EQ(feigmap::tagFamily(false, QStringLiteral("e01d4455667702a2")), QStringLiteral("Morvathel"));
    // The mark is 0x55 in the fourth byte; in clear the 0x55 sits in the third byte and does not
    // count.
    const uint8_t flagged[4] = {0x12, 0x34, 0xAB, 0x55};
    const uint8_t clear[4] = {0x12, 0x34, 0x55, 0x00};
    EXPECT_TRUE(feigmap::changeFlagPending(flagged));
    EXPECT_FALSE(feigmap::changeFlagPending(clear));
    // With its two CRC bytes, size 510 fills 512 bytes, exactly 128 blocks; 511 would need one
    // more. Address 162 is not a multiple of four, so it does not start a block.
    EXPECT_TRUE(feigmap::rwAreaUsable(160, 510));
    EXPECT_FALSE(feigmap::rwAreaUsable(160, 511));
    EXPECT_FALSE(feigmap::rwAreaUsable(162, 10));
    EXPECT_FALSE(feigmap::roAreaUsable(480, 255));
}

}  // namespace
