// TTagData decoders: bytes in, texts and result codes out.
#include "app/constants.h"
#include "app/defaults.h"
#include "platform/conversions.h"
#include "platform/messagebox.h"
#include "tagimage/ttagdata.h"
#include "tagtestsupport.h"

#include <array>

namespace {

using Rw = std::array<uint8_t, kTagRwImageSize>;
using Ro = std::array<uint8_t, kTagRoImageSize>;

// Area from tag byte 32 with 100 data bytes: image index = address - 32.
const TTagData td(32, 100, 32, 100);

// The bytes go in from index address - 32 upwards, so address 40 starts at index 8. The rest stays
// 0xFF, which several decoders take as "no value" or as the end of a text. The index is not
// checked: address must be at least 32 and the bytes must fit into the image.
Rw rwWith(int address, std::initializer_list<int> bytes)
{
    Rw img;
    img.fill(0xFF);
    int i = address - 32;
    for (int b : bytes)
        img[static_cast<size_t>(i++)] = static_cast<uint8_t>(b);
    return img;
}

// Same index rule and 0xFF filling as rwWith, for the decoders that take an Ro image.
Ro roWith(int address, std::initializer_list<int> bytes)
{
    Ro img;
    img.fill(0xFF);
    int i = address - 32;
    for (int b : bytes)
        img[static_cast<size_t>(i++)] = static_cast<uint8_t>(b);
    return img;
}

// The numbers are stored as texts because the decoders convert them themselves, which lets a test
// pass "abc" or "" to provoke a conversion error. The default limits span the whole unsigned
// 64-bit range, so nothing is clamped unless a test narrows them.
STRUCT_XML_VARIABLES_STRUCTURE blk(int address, int size, const char* min = "0", const char* max = "18446744073709551615",
                                   const char* step = "1", const char* offset = "0", const char* factor = "1")
{
    STRUCT_XML_VARIABLES_STRUCTURE b;
    b.address = QString::number(address);
    b.size = QString::number(size);
    b.min = QLatin1String(min);
    b.max = QLatin1String(max);
    b.step = QLatin1String(step);
    b.offset = QLatin1String(offset);
    b.factor = QLatin1String(factor);
    // A marker no decoder produces here: finding it afterwards proves that the call left the value
    // alone.
    b.defaultValue = QStringLiteral("unchanged");
    return b;
}

// Expected return code and text of one call. In these tables 0 is a value within its limits, 1 one
// raised to min and 2 one lowered to max.
struct Outcome {
    int result;
    QString value;
};

}  // namespace

// The data bytes start two bytes after the area start, so 100 of them cover addresses 34 to 133.
// An address outside them or a size of 0 gives -1. A size that runs past the end, such as 2 bytes
// at 133, or an unsupported width, such as 5 or 7, gives -2.
TEST(TagDataLocate, AreaBoundsAndSizes)
{
    const Rw img = rwWith(34, {});
    const struct {
        int address;
        int size;
        int result;
    } cases[] = {
        {33, 1, -1}, {34, 1, 0}, {133, 1, 0}, {133, 2, -2}, {134, 1, -1}, {34, 0, -1},
        {34, 5, -2}, {34, 7, -2}, {34, -1, -2}, {34, 8, 0},
    };
    for (const auto& c : cases) {
        auto b = blk(c.address, c.size);
        EXPECT_EQ(td.WriteDataInt(&b, &img, 0), c.result) << c.address << "/" << c.size;
        // A negative code must leave the old text in place, so a caller can keep what it had.
        if (c.result < 0)
            EXPECT_EQ(b.defaultValue, QLatin1String("unchanged"));
        auto f = blk(c.address, c.size);
        EXPECT_EQ(td.WriteDataFloat(&f, &img, 0), c.result) << "float " << c.address << "/" << c.size;
    }
    // The DALI decoder takes exactly one byte: 0 is rejected as for the integers, and 2 is
    // rejected although both bytes lie inside the area.
    auto d = blk(34, 0);
    EXPECT_EQ(td.WriteDataDALI(&d, &img), -1);
    d = blk(34, 2);
    EXPECT_EQ(td.WriteDataDALI(&d, &img), -2);
    // An empty text field is valid, unlike an empty number: the result is 0 and the old text is
    // replaced by an empty one.
    auto s = blk(34, 0);
    EXPECT_EQ(td.WriteDataStr(&s, &img), 0);
    EXPECT_EQ(s.defaultValue, QString());
    // The masked Ro decoders refuse 8 bytes, a width WriteDataInt accepts at the same address.
    const Ro ro = roWith(34, {});
    auto r = blk(34, 8);
    EXPECT_EQ(td.WriteDataIntMaskRO(&r, &ro, 0), -2);
    r = blk(34, 8);
    EXPECT_EQ(td.WriteDataFloatMaskRO(&r, &ro, 0), -2);
}

TEST(TagDataLocate, AreaLargerThanTheImageReadsNothingOutside)
{
    // Both areas claim more data than the images hold, so the image size has to be the effective
    // limit. Index 511 is the last readable Rw byte: one byte there works, two give -2, and
    // starting at 512 gives -1. For Ro, index 256 is already outside.
    const TTagData big(32, 700, 32, 400);
    const Rw img = rwWith(34, {});
    auto b = blk(32 + 511, 1);
    EXPECT_EQ(big.WriteDataInt(&b, &img, 0), 0);
    b = blk(32 + 511, 2);
    EXPECT_EQ(big.WriteDataInt(&b, &img, 0), -2);
    b = blk(32 + 512, 1);
    EXPECT_EQ(big.WriteDataInt(&b, &img, 0), -1);
    const Ro ro = roWith(34, {});
    auto r = blk(32 + 256, 1);
    EXPECT_EQ(big.WriteDataIntMaskRO(&r, &ro, 0), -1);
}

// The bytes 5E 01 are 0x015E = 350 in little-endian order and 0x5E01 = 24065 in big-endian order.
// The step is multiplied in before the limits are checked: 255 * 500 = 127500 passes a max of
// 127500 but is cut to 100000 with result 2. The 8-byte row needs unsigned arithmetic throughout.
TEST(TagDataInt, ByteOrderStepAndLimits)
{
    const struct {
        std::initializer_list<int> bytes;
        int size;
        int bigEndian;
        const char* step;
        const char* min;
        const char* max;
        Outcome out;
    } cases[] = {
        {{0x5E, 0x01}, 2, 0, "1", "0", "65535", {0, "350"}},
        {{0x5E, 0x01}, 2, 1, "1", "0", "65535", {0, "24065"}},
        {{0x80, 0x00, 0x00, 0x01}, 4, 1, "1", "0", "4294967295", {0, "2147483649"}},
        {{0x64}, 1, 0, "500", "0", "127500", {0, "50000"}},
        {{0xFF}, 1, 0, "500", "0", "127500", {0, "127500"}},
        {{0xFF}, 1, 0, "500", "0", "100000", {2, "100000"}},
        {{0x10}, 1, 0, "1", "20", "100", {1, "20"}},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 8, 0, "1", "0", "18446744073709551615", {0, "18446744073709551615"}},
    };
    for (const auto& c : cases) {
        const Rw img = rwWith(40, c.bytes);
        auto b = blk(40, c.size, c.min, c.max, c.step);
        EXPECT_EQ(td.WriteDataInt(&b, &img, c.bigEndian), c.out.result);
        EXPECT_EQ(b.defaultValue, c.out.value);
    }
    // An empty step is not taken as 1: the conversion error reaches the caller as an exception,
    // not as a result code.
    const Rw img = rwWith(40, {1});
    auto b = blk(40, 1, "0", "10", "");
    EXPECT_THROW(td.WriteDataInt(&b, &img, 0), EConvertError);

    // This variant has no byte order argument and reads little-endian.
    const Ro ro = roWith(40, {0x5E, 0x01});
    auto r = blk(40, 2, "0", "65535");
    EXPECT_EQ(td.WriteDataIntRO(&r, &ro), 0);
    EXPECT_EQ(r.defaultValue, QLatin1String("350"));
}

// All ones in the field's full width means an empty text, unless keepAllOnes asks for the number;
// FE FF is an ordinary 65534. The offset is subtracted even when applyStep is 0: 0x13 = 19 with
// offset 16 gives 3, and the step of 5 has no effect.
TEST(TagDataIntMask, AllOnesStepAndOffset)
{
    const struct {
        std::initializer_list<int> bytes;
        int size;
        int bigEndian, applyStep, keepAllOnes;
        const char* step;
        const char* offset;
        Outcome out;
    } cases[] = {
        {{0xFF}, 1, 0, 1, 0, "1", "0", {0, ""}},
        {{0xFF}, 1, 0, 1, 1, "1", "0", {0, "255"}},
        {{0xFF, 0xFF}, 2, 0, 0, 0, "1", "0", {0, ""}},
        {{0xFE, 0xFF}, 2, 0, 0, 0, "1", "0", {0, "65534"}},
        {{0x55}, 1, 0, 1, 0, "1", "60", {0, "25"}},
        {{0x13}, 1, 0, 0, 0, "5", "16", {0, "3"}},
        {{0x80, 0x00, 0x00, 0x01}, 4, 1, 1, 0, "1", "0", {0, "2147483649"}},
        {{0x00, 0x00, 0x00, 0x00, 0x01, 0x02}, 6, 1, 1, 0, "7", "9", {0, "258"}},  // no step or offset at 6 bytes
    };
    for (const auto& c : cases) {
        const Rw img = rwWith(40, c.bytes);
        // The limits are wide enough for every row, so each result is 0 and only the decoding is
        // tested.
        auto b = blk(40, c.size, c.size >= 6 ? "0" : "-1000", "4294967295", c.step, c.offset);
        EXPECT_EQ(td.WriteDataIntMask(&b, &img, c.bigEndian, c.applyStep, c.keepAllOnes), c.out.result);
        EXPECT_EQ(b.defaultValue, c.out.value);
    }
    // min and max are converted first, even for an all-ones value.
    const Rw img = rwWith(40, {0xFF});
    auto b = blk(40, 1, "abc", "10");
    EXPECT_THROW(td.WriteDataIntMask(&b, &img, 0, 1, 0), EConvertError);
}

// Here the two highest codes of a 1- or 4-byte field both mean "N/A", whereas WriteDataIntMask
// singles out only the highest. So 0xFD is still 253, and FD FF FF FF is still 4294967293.
TEST(TagDataIntMaskRO, NotAvailable)
{
    const struct {
        std::initializer_list<int> bytes;
        int size;
        const char* value;
    } cases[] = {
        {{0xFD}, 1, "253"},
        {{0xFE}, 1, "N/A"},
        {{0xFF}, 1, "N/A"},
        {{0xFE, 0xFF, 0xFF, 0xFF}, 4, "N/A"},
        {{0xFD, 0xFF, 0xFF, 0xFF}, 4, "4294967293"},
        {{0x10, 0x00, 0x00, 0x00, 0x00, 0x00}, 6, "16"},
    };
    for (const auto& c : cases) {
        const Ro ro = roWith(40, c.bytes);
        // The max lies above 4294967293, so the largest plain 4-byte value is not clamped.
        auto b = blk(40, c.size, "0", "9999999999");
        EXPECT_EQ(td.WriteDataIntMaskRO(&b, &ro, 0), 0);
        EXPECT_EQ(b.defaultValue, QLatin1String(c.value));
    }
    // "N/A" is stored without converting any text.
    const Ro ro = roWith(40, {0xFF});
    // Each of these texts would fail to convert, so a result of 0 shows that the code is tested
    // before the limits are read, the opposite order to WriteDataIntMask.
    auto b = blk(40, 1, "abc", "abc", "abc", "abc");
    EXPECT_EQ(td.WriteDataIntMaskRO(&b, &ro, 0), 0);
    EXPECT_EQ(b.defaultValue, notAvail);
}

// The levels are rounded to whole percent and follow 10^((code - 1) * 3 / 253 - 1): code 229 gives
// about 50.5, hence 51. Low codes such as 50 round down to 0. Code 255 is passed through as 255
// instead of being turned into a level.
TEST(TagDataDali, InverseLogCode)
{
    const struct {
        int code;
        const char* value;
    } rows[] = {{0, "0"},   {1, "0"},   {50, "0"},  {85, "1"},  {127, "3"},  {170, "10"},
                {200, "23"}, {229, "51"}, {250, "90"}, {253, "97"}, {254, "100"}, {255, "255"}};
    for (const auto& r : rows) {
        const Rw img = rwWith(40, {r.code});
        auto b = blk(40, 1, "0", "255");
        EXPECT_EQ(td.WriteDataDALI(&b, &img), 0);
        EXPECT_EQ(b.defaultValue, QLatin1String(r.value)) << r.code;
    }
    // 255 skips the max of 100. The other limits are compared by their low 8 bits, but the text
    // stored on clamping is the limit's full number: 300 - 256 = 44 is below 100, so the result is
    // 2 and the value "300".
    const struct {
        int code;
        const char* min;
        const char* max;
        Outcome out;
    } limits[] = {
        {0xFF, "0", "100", {0, "255"}}, {0xFE, "0", "100", {0, "100"}}, {0x00, "1", "100", {1, "1"}},
        {0xFE, "0", "356", {0, "100"}},  // 356 compares as 100
        {0xFE, "0", "300", {2, "300"}},  // 300 compares as 44
    };
    for (const auto& c : limits) {
        const Rw img = rwWith(40, {c.code});
        auto b = blk(40, 1, c.min, c.max);
        EXPECT_EQ(td.WriteDataDALI(&b, &img), c.out.result);
        EXPECT_EQ(b.defaultValue, c.out.value);
    }
    // Every code the image writes for a level decodes to a level that writes the same code.
    for (int p = 1; p <= 100; ++p) {
        const int back = daliLevelOfCode(tagimage::daliLogCode(p));
        // Codes are compared, not levels, because rounding to whole percent may lose detail that
        // does not matter as long as the written byte is the same.
        EXPECT_EQ(tagimage::daliLogCode(back), tagimage::daliLogCode(p)) << p;
    }
}

// A text ends at the first 0x00 or 0xFF, or at the field size if neither occurs. A leading 0xFF
// therefore gives an empty text, and "ABCD" fills its four bytes without a terminator.
TEST(TagDataStr, TextEndsAtItsTerminator)
{
    const struct {
        std::initializer_list<int> bytes;
        const char* value;
    } cases[] = {
        {{0x41, 0x42, 0xFF, 0xFF}, "AB"},
        {{0xFF, 0x41, 0x42, 0x43}, ""},
        {{0x41, 0x00, 0x43, 0x44}, "A"},
        {{0x41, 0x42, 0x43, 0x44}, "ABCD"},
    };
    for (const auto& c : cases) {
        const Rw img = rwWith(40, c.bytes);
        auto b = blk(40, 4);
        EXPECT_EQ(td.WriteDataStr(&b, &img), 0);
        EXPECT_EQ(b.defaultValue, QLatin1String(c.value));
        EXPECT_FALSE(b.defaultValue.contains(QChar(0)));
    }
    // Each byte is one Latin-1 character, so 0xFC is "ü"; read as UTF-8 it would be invalid. The
    // 0x00 ends the text well before the field size of 24.
    const Rw img = rwWith(40, {0x47, 0x72, 0xFC, 0x6E, 0x00});
    auto b = blk(40, 24);
    td.WriteDataStr(&b, &img);
    EXPECT_EQ(b.defaultValue, QStringLiteral("Grün"));
}

// The raw number is divided by the factor in single precision and printed with up to 15 digits. 23
// / 20 therefore shows as 1.14999997615814, while 151 / 2 = 75.5 is exact in binary.
TEST(TagDataFloat, FormatAndConversionErrors)
{
    RecordingMessageBoxes boxes;
    const Rw img = rwWith(40, {23});
    auto b = blk(40, 1, "0", "100", "1", "0", "20");
    EXPECT_EQ(td.WriteDataFloat(&b, &img, 0), 0);
    EXPECT_EQ(b.defaultValue, QLatin1String("1.14999997615814"));
    const Rw img2 = rwWith(40, {151});
    b = blk(40, 1, "50", "100", "1", "0", "2");
    EXPECT_EQ(td.WriteDataFloat(&b, &img2, 0), 0);
    EXPECT_EQ(b.defaultValue, QLatin1String("75.5"));
    EXPECT_TRUE(boxes.calls.isEmpty());

    // A conversion error is caught inside the decoder: it shows a message and still returns 0, so
    // the return code alone does not reveal it. The message follows languageIndex, the caption
    // does not.
    for (int lang : {0, 1}) {
        languageIndex = lang;
        b = blk(40, 1, "abc", "100", "1", "0", "20");
        EXPECT_EQ(td.WriteDataFloat(&b, &img, 0), 0);
        EXPECT_EQ(b.defaultValue, QLatin1String("unchanged"));
        // Must stop the test here, since last() on an empty list is undefined.
        ASSERT_FALSE(boxes.calls.isEmpty());
        EXPECT_EQ(boxes.calls.last().text, lang == 0 ? QLatin1String("Wrong number format") : QLatin1String("Falsches Zahlenformat"));
        EXPECT_EQ(boxes.calls.last().caption, QLatin1String("Error"));
    }
    // The index is global, so it is put back before other tests read it.
    languageIndex = 0;
    // A factor of 0 is reported like a text that is not a number.
    b = blk(40, 1, "0", "100", "1", "0", "0");
    const auto before = boxes.calls.size();
    EXPECT_EQ(td.WriteDataFloat(&b, &img, 0), 0);
    EXPECT_EQ(b.defaultValue, QLatin1String("unchanged"));
    EXPECT_EQ(boxes.calls.size(), before + 1);
}

TEST(TagDataFloat, RegionalSeparator)
{
    RecordingMessageBoxes boxes;
    // The separator is shared by the whole process and has to be restored, or later tests would
    // format and parse with a comma.
    const QChar saved = defaultDecimalSeparator();
    setDefaultDecimalSeparator(QLatin1Char(','));
    const Rw img = rwWith(40, {23});
    // With a comma as separator the factor "0.5" is not a number, so one message appears and the
    // value stays.
    auto b = blk(40, 1, "0", "100", "1", "0", "0.5");
    td.WriteDataFloat(&b, &img, 0);
    EXPECT_EQ(b.defaultValue, QLatin1String("unchanged"));
    EXPECT_EQ(boxes.calls.size(), 1);

    // The step "0.5" is read with its point even now, while the result is written with the comma:
    // 25 * 0.5 = "12,5".
    const Ro ro = roWith(40, {25});
    auto r = blk(40, 1, "0", "100", "0.5", "0");
    EXPECT_EQ(td.WriteDataFloatMaskRO(&r, &ro, 0), 0);
    EXPECT_EQ(r.defaultValue, QLatin1String("12,5"));
    setDefaultDecimalSeparator(saved);

    // FE FF is 65534, the second highest 2-byte code, so the "N/A" rule holds for floats as well.
    const Ro na = roWith(40, {0xFE, 0xFF});
    r = blk(40, 2, "0", "100", "0.5", "0");
    EXPECT_EQ(td.WriteDataFloatMaskRO(&r, &na, 0), 0);
    EXPECT_EQ(r.defaultValue, notAvail);
}

// These variants take the raw number as a text instead of from an image, then scale it as usual:
// 100 * 500 = 50000 and 1700 / 20 = 85. Their checks differ: the integer one accepts address 9999
// with size 20, the float one accepts size 8 but not 2, and the DALI one still rejects address 20.
TEST(TagDataZuv, RegisterValues)
{
    auto b = blk(9999, 20, "0", "127500", "500");
    EXPECT_EQ(td.WriteDataIntZUV(&b, QStringLiteral("100")), 0);
    EXPECT_EQ(b.defaultValue, QLatin1String("50000"));
    b = blk(40, 3);
    EXPECT_EQ(td.WriteDataIntZUV(&b, QStringLiteral("1")), -2);
    b = blk(40, 0);
    EXPECT_EQ(td.WriteDataIntZUV(&b, QStringLiteral("1")), -1);

    b = blk(40, 8, "50", "100", "1", "0", "20");
    EXPECT_EQ(td.WriteDataFloatZUV(&b, QStringLiteral("1700")), 0);
    EXPECT_EQ(b.defaultValue, QLatin1String("85"));
    b = blk(40, 2, "50", "100", "1", "0", "20");
    EXPECT_EQ(td.WriteDataFloatZUV(&b, QStringLiteral("1700")), -2);

    b = blk(40, 1, "0", "100");
    EXPECT_EQ(td.WriteDataDALIZUV(&b, QStringLiteral("229")), 0);
    EXPECT_EQ(b.defaultValue, QLatin1String("51"));
    b = blk(20, 1, "0", "100");
    EXPECT_EQ(td.WriteDataDALIZUV(&b, QStringLiteral("229")), -1);
}

// The minutes are (byte - offset) * step: 0x2A = 42 gives (42 - 54) * 10 = -120. 0x6D gives 550
// and is cut to 540 with result 2. 0xFF is tested before the limits, so it yields an empty text
// with result 0, not a clamped 2010.
TEST(TagDataMidnightTime, InverseOfValueByStepPlusOffset)
{
    const struct {
        int byte;
        Outcome out;
    } cases[] = {{0x2A, {0, "-120"}}, {0x42, {0, "120"}}, {0x36, {0, "0"}}, {0xFF, {0, ""}}, {0x6C, {0, "540"}}, {0x6D, {2, "540"}}, {0x00, {0, "-540"}}};
    for (const auto& c : cases) {
        const Rw img = rwWith(40, {c.byte});
        auto b = blk(40, 1, "-540", "540", "10", "54");
        EXPECT_EQ(td.WriteDataMidnightTime(&b, &img), c.out.result);
        EXPECT_EQ(b.defaultValue, c.out.value) << c.byte;
    }
}

// An empty convform gives -2 and an unknown one -1. Form "2" reads big-endian, so 5E 01 becomes
// 24065.
TEST(TagDataDispatch, ConvformAndReadDataIntMask)
{
    const Rw img = rwWith(40, {0x5E, 0x01});
    const struct {
        const char* convform;
        int result;
    } cases[] = {{"", -2}, {"7", -1}, {"0", 0}, {"2", 0}};
    for (const auto& c : cases) {
        auto b = blk(40, 2, "0", "65535");
        b.convform = QLatin1String(c.convform);
        EXPECT_EQ(td.WriteDataToSet(&b, &img), c.result) << c.convform;
    }
    auto b = blk(40, 2, "0", "65535");
    b.convform = QStringLiteral("2");
    td.WriteDataToSet(&b, &img);
    EXPECT_EQ(b.defaultValue, QLatin1String("24065"));

    b = blk(262, 1);
    // Address 262 lies past the end of td's data, so a longer area is needed. The result joins the
    // image index, 262 - 32 = 230 = 00E6, and the value 44 = 2C as hex digits. "N/A" is left as it
    // is.
    const TTagData wide(32, 400, 32, 100);
    b.defaultValue = QStringLiteral("44");
    EXPECT_EQ(wide.ReadDataIntMask(&b, &img, 0), 0);
    EXPECT_EQ(b.defaultValue, QLatin1String("00E62C"));
    b.defaultValue = notAvail;
    EXPECT_EQ(wide.ReadDataIntMask(&b, &img, 0), 0);
    EXPECT_EQ(b.defaultValue, notAvail);
    b = blk(40, 2);
    // For this block the text is replaced by the number in the image, 0x015E = 350.
    EXPECT_EQ(td.ReadDataIntMask(&b, &img, 0), 0);
    EXPECT_EQ(b.defaultValue, QLatin1String("350"));
    EXPECT_EQ(td.ReadDataInt(&b, &img), 0);
    EXPECT_EQ(td.ReadDataStr(&b, &img), 0);
    const Ro ro{};
    QString t = QStringLiteral("x");
    EXPECT_EQ(td.ConvertInt2HMS(&t, &ro), 0);
    EXPECT_EQ(t, QLatin1String("x"));
}

// A settings file holds no luminaire-data boxes: the Load derives them from the fields with a value,
// as the read-out does from the tag. With the fields left out holding "N/A" (as the read-out leaves
// them), the derived boxes program the same lines as the boxes that were ticked.
TEST(ProfileChoices, BoxesOfTheFieldsWithAValueProgramTheSameLines)
{
    struct Case {
        const char* name;
        const char* format;
        Dali251Boxes x;
        Dali253Boxes y;
    } cases[] = {
        {"nothing", "N/A", {}, {}},
        {"format 1", "1", {.contFmtID = true, .gtin = true, .lumID = true}, {}},
        {"format 2 without serial", "2", {.contFmtID = true, .gtin = true}, {.refTemp = true}},
        {"standard, some fields", "3",
         {.contFmtID = true, .cfidStd = true, .mfgYear = true, .lumLightOut = true, .lumIdent = true},
         {.ratUseLifetime = true, .ratUseStarts = true}},
        {"standard, every field", "3",
         {true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true},
         {.ratUseLifetime = true, .refTemp = true, .ratUseStarts = true}},
    };
    RecordingMessageBoxes quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TagImageSnapshot ticked;
        fillDefaultProfile(ticked.profile);
        // A reference into the snapshot: the field values set through it are the ones the group
        // runs use.
        auto& p = ticked.profile;
        p.dali25xEnableGlobal = p.dali25xEnable = 1;
        // A field without its box gets "N/A", the mark from which profileChoices has to conclude
        // that the box is off.
        const auto field = [](STRUCT_XML_VARIABLES_STRUCTURE& b, bool on, const char* value) {
            b.defaultValue = on ? QLatin1String(value) : notAvail;
        };
        p.sub251Format.defaultValue = QLatin1String(c.format);
        field(p.sub251LumGtin, c.x.gtin, "401234567890");
        field(p.sub251LumSN, c.x.lumID, "77");
        field(p.sub251year, c.x.mfgYear, "24");
        field(p.sub251week, c.x.mfgWeek, "17");
        field(p.sub251InputPwr, c.x.lumNomPow, "40");
        field(p.sub251minPwr, c.x.lumMinPow, "4");
        field(p.sub251ACminVolt, c.x.lumMinVolt, "198");
        field(p.sub251ACmaxVolt, c.x.lumMaxVolt, "264");
        field(p.sub251LightOut, c.x.lumLightOut, "4200");
        field(p.sub251CRI, c.x.cri, "80");
        field(p.sub251CCT, c.x.cct, "4000");
        field(p.sub251LightType, c.x.ldt, "2");
        field(p.sub251color, c.x.lumColor, "warm white");
        field(p.sub251LumIdent, c.x.lumIdent, "Street 40");
        field(p.sub253LumLifeTime, c.y.ratUseLifetime, "50");
        field(p.sub253RefTemp, c.y.refTemp, "25");
        field(p.sub253UsefulStarts, c.y.ratUseStarts, "100");
        // A counter of 0 is no reset: a reset stays a choice made for the drivers at hand.
        p.sub253LedStartRes.defaultValue = p.sub253LedOnTimeRes.defaultValue = QStringLiteral("0");
        ticked.dali251 = c.x;
        ticked.dali253 = c.y;

        // Only the profile goes in, so the boxes set in the snapshot above cannot influence what
        // is derived.
        const TagChoices t = profileChoices(p);
        ASSERT_TRUE(t.dali251 && t.dali253);
        EXPECT_TRUE(*t.dali251 == c.x);
        EXPECT_TRUE(*t.dali253 == c.y);
        // The copy differs from the ticked snapshot in its boxes alone, so a difference in the
        // lines can only come from them.
        TagImageSnapshot derived = ticked;
        derived.dali251 = *t.dali251;
        derived.dali253 = *t.dali253;
        const GroupRun a = runGroup(tagimage::calcDali251, ticked), b = runGroup(tagimage::calcDali251, derived);
        // Without this, two runs that failed alike would pass the comparison.
        EXPECT_EQ(a.result, 0);
        EXPECT_EQ(b.lines, a.lines);
        EXPECT_EQ(runGroup(tagimage::calcDali253, derived).lines, runGroup(tagimage::calcDali253, ticked).lines);
        // Guards against a comparison of two empty outputs when a format is chosen.
        EXPECT_FALSE(a.lines.isEmpty() && c.x.contFmtID);

        // A model without the memory banks leaves the boxes alone.
        p.dali25xEnableGlobal = 0;
        // dali25xEnable is still 1 here, so the model's global switch alone must be enough to
        // leave both choices unset.
        const TagChoices none = profileChoices(p);
        EXPECT_FALSE(none.dali251 || none.dali253);
    }
}
