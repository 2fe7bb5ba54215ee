/*
 * Turns the raw bytes of a driver tag into profile values and works out which programming choices
 * those bytes imply. A field decoder finds its block's bytes with locate, checks the size,
 * assembles a number or text, scales it and stores it in the block's defaultValue, held within the
 * block's own min and max. Decoders return 0 when done, 1 or 2 when the min or max text was stored
 * instead, -1 for no value and -2 for a bad size. decodeProfile runs them over the groups a model
 * offers, while readChoices looks at the bytes themselves, so neither depends on the other having
 * run. applyTagChoices then copies the choices found into the profile and the main-window state.
 */
#include "tagimage/ttagdata.h"

#include "app/constants.h"
#include "platform/conversions.h"
#include "platform/cp1252.h"
#include "platform/messagebox.h"
#include "tagimage/tagimage.h"

#include <cmath>
#include <iterator>
#include <limits>

namespace {

using Block = STRUCT_XML_VARIABLES_STRUCTURE;
using Area = TTagData::Area;

// Text that is not an integer gives def. A malformed size therefore reads as 0 and ends as a
// result code in sizeResult instead of an exception.
int lenientInt(const QString& s, int def = 0) { return StrToIntDef(s, def); }

// Where a value lies in an area: the position of its first byte, or the decoder's result.
struct Located {
    // Otherwise -1 when the first byte is out of range, or -2 when the field starts inside the
    // area but runs past its end.
    int result = 0;  // 0: found
    int pos = 0;
    int size = 0;
};

// Data bytes occupy positions 2 to a.size + 1 of the image. With a.size 4 and a long enough image
// these are 2 to 5, so a two-byte field at 5 would end at 6 and gives -2. Callers that pass
// checkEnd as false accept size 1 alone, where the first byte is also the last.
Located locate(const Area& a, const Block& b, bool checkEnd = true)
{
    Located l;
    // The subtraction is done in 64 bits so that extreme addresses cannot overflow before the
    // range test.
    const int64_t pos = int64_t(lenientInt(b.address)) - a.start;
    l.size = lenientInt(b.size);
    // Positions outside the area's data bytes, or outside the image itself, hold no value.
    if (pos < 2 || pos > int64_t(a.size) + 1 || pos > a.imageSize - 1) {
        l.result = -1;
        return l;
    }
    l.pos = static_cast<int>(pos);
    // A size of 0 or less passes this test, so callers still have to check the size themselves.
    if (checkEnd) {
        const int64_t last = pos + l.size - 1;
        if (last > int64_t(a.size) + 1 || last > a.imageSize - 1) {
            l.result = -2;
            return l;
        }
    }
    return l;
}

bool oneOf(int size, std::initializer_list<int> sizes)
{
    for (int s : sizes)
        if (s == size)
            return true;
    return false;
}

// Size check after the position check: 0 is "no value", others not read are "bad size".
int sizeResult(int size, std::initializer_list<int> sizes)
{
    if (size == 0)
        return -1;
    return oneOf(size, sizes) ? 0 : -2;
}

// There is no bounds check here: locate must have accepted pos and size first. The bytes 01 02
// give 258 with bigEndian and 513 without. Up to eight bytes fit; more would push the first ones
// shifted in out of the result.
uint64_t rawOf(const Area& a, int pos, int size, bool bigEndian)
{
    uint64_t v = 0;
    if (bigEndian) {
        for (int k = 0; k < size; ++k)
            v = (v << 8) | a.bytes[pos + k];
    } else {
        for (int k = size - 1; k >= 0; --k)
            v = (v << 8) | a.bytes[pos + k];
    }
    return v;
}

// Largest value of a field, the pattern of an unprogrammed one: 255 for one byte, 65535 for two.
// Eight bytes need their own case because shifting a 64-bit number by 64 is undefined.
uint64_t allOnes(int size) { return size >= 8 ? std::numeric_limits<uint64_t>::max() : (uint64_t(1) << (8 * size)) - 1; }

// Reads signed text first and unsigned text second, which covers the whole range up to 2^64 - 1. A
// negative number wraps, so "-1" becomes 2^64 - 1. Text that fits neither form throws
// EConvertError.
uint64_t toU64(const QString& s)
{
    int64_t v;
    if (TryStrToInt64(s, v))
        return static_cast<uint64_t>(v);
    bool ok = false;
    const qulonglong u = s.trimmed().toULongLong(&ok, 10);
    // Refuses a negative number too large for the signed attempt instead of letting it wrap.
    if (ok && !s.trimmed().startsWith(QLatin1Char('-')))
        return u;
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
}

// Wrapping 64-bit arithmetic, as the unchecked original computed it, without signed overflow.
int64_t wrapMulSub(uint64_t raw, int64_t step, int64_t offset)
{
    // Raw 5, step 2 and offset 3 give 7. Raw 0 with offset 5 wraps in unsigned arithmetic and
    // becomes -5 on conversion, so a negative result survives.
    return static_cast<int64_t>(raw * static_cast<uint64_t>(step) - static_cast<uint64_t>(offset));
}

// Stores text when value lies within min and max, both included. Outside them it stores the
// block's own limit text unchanged, so its formatting is kept, and the result 1 or 2 tells which
// limit was hit.
template <class T>
int storeLimited(Block* b, T value, T min, T max, const QString& text)
{
    if (value < min) {
        b->defaultValue = b->min;
        return 1;
    }
    if (value > max) {
        b->defaultValue = b->max;
        return 2;
    }
    b->defaultValue = text;
    return 0;
}

// Limits are compared as unsigned numbers, so a limit text with a minus sign would act as a huge
// bound. Limits that do not convert throw before defaultValue is touched.
int storeUnsigned(Block* b, uint64_t value)
{
    const uint64_t min = toU64(b->min);
    const uint64_t max = toU64(b->max);
    return storeLimited<uint64_t>(b, value, min, max, QString::number(value));
}

void wrongNumberFormat()
{
    showMessage(tr2(wrongNumberFormatT), QStringLiteral("Error"), MsgButtons::Ok, MsgIcon::None);
}

// Divides by the factor after removing the offset: raw 250 with offset 0 and factor 10 gives 25.
// All conversions come before the store, so an exception leaves defaultValue as it was.
int storeFloat(Block* b, double raw, QChar sep)
{
    const double offset = StrToFloat(b->offset, sep);
    const double factor = StrToFloat(b->factor, sep);
    const double min = StrToFloat(b->min, sep);
    const double max = StrToFloat(b->max, sep);
    // A factor of 0 would make the value infinite: report it like a text that is not a number.
    if (factor == 0.0)
        throw EConvertError(QStringLiteral("factor 0"));
    // The value and both limits are narrowed to float, so that a value equal to a limit compares
    // equal despite rounding.
    const float value = static_cast<float>((raw - offset) / factor);
    return storeLimited<float>(b, value, static_cast<float>(min), static_cast<float>(max),
                               FloatToStr(static_cast<double>(value), sep));
}

// Takes a DALI code and stores the light level in percent. The limits are levels too, not codes,
// and are cut to their low byte.
int daliStore(Block* b, float code)
{
    const int level = daliLevelOfCode(code);
    // 255 stands for "no level" and bypasses the limits, which would otherwise replace it with the
    // max.
    if (level == 255) {
        b->defaultValue = QStringLiteral("255");
        return 0;
    }
    const int min = static_cast<int>(StrToUInt(b->min) & 0xFF);
    const int max = static_cast<int>(StrToUInt(b->max) & 0xFF);
    return storeLimited<int>(b, level, min, max, QString::number(level));
}

}  // namespace

// Inverse of the logarithmic DALI curve: level = 10^((code - 1) / 84.333 - 1), rounded to the
// nearest integer. Code 254 gives exponent 2 and so 100 percent; code 60 gives about 0.5007 and so
// 1, while code 59 and below round to 0.
int daliLevelOfCode(float code)
{
    const float a = code - 1.0f;
    const float b = static_cast<float>(a / 84.3333333);
    const float e = b - 1.0f;
    const float p = static_cast<float>(std::pow(10.0, static_cast<double>(e)));
    const int level = static_cast<int>(std::nearbyint(p));
    // Code 255 computes to about 102.8, which rounds to 103 and is reported as 255, the mark for
    // an unset level.
    return level >= 103 ? 255 : level;
}

TTagData::TTagData(int rwAdr, int rwSize, int roAdr, int roSize)
    : rwAdr_(rwAdr), rwSize_(rwSize), roAdr_(roAdr), roSize_(roSize)
{
}

// Multiplies the unsigned field value by step, ignoring the block's offset. There is no test for
// all ones, so an unprogrammed field is treated as a number and usually ends at the max. Step or
// limits that are not numbers throw EConvertError to the caller.
int TTagData::writeDataInt(Block* b, const Area& a, int bigEndian) const
{
    const Located l = locate(a, *b);
    if (l.result != 0)
        return l.result;
    if (const int r = sizeResult(l.size, {1, 2, 3, 4, 6, 8}); r != 0)
        return r;
    const uint64_t raw = rawOf(a, l.pos, l.size, bigEndian != 0);
    const uint64_t step = toU64(b->step);
    return storeUnsigned(b, raw * step);
}

int TTagData::writeDataIntRO(Block* b, const Area& a) const { return writeDataInt(b, a, 0); }

// Applies step and limits to a number that arrives as text, so no area is read and the address is
// not checked.
int TTagData::WriteDataIntZUV(Block* b, const QString& valueText, int) const
{
    const int size = lenientInt(b->size);
    if (size == 0)
        return -1;
    // The size only decides whether the block is accepted; it does not bound the number. That is
    // why 20, too wide for an integer field, can be listed.
    if (!oneOf(size, {1, 2, 20}))
        return -2;
    const uint64_t number = toU64(valueText);
    const uint64_t step = toU64(b->step);
    return storeUnsigned(b, number * step);
}

// Like writeDataInt, but recognises an unprogrammed field. All ones become notSet, or stay as
// their number when keepAllOnes is 1. With applyStep other than 1 the offset is still subtracted:
// raw 12 with offset 10 gives 2.
int TTagData::writeDataIntMask(Block* b, const Area& a, int bigEndian, int applyStep, int keepAllOnes) const
{
    const Located l = locate(a, *b);
    if (l.result != 0)
        return l.result;
    if (const int r = sizeResult(l.size, {1, 2, 3, 4, 6, 8}); r != 0)
        return r;
    const uint64_t raw = rawOf(a, l.pos, l.size, bigEndian != 0);
    const auto storeAllOnes = [&] {
        b->defaultValue = keepAllOnes == 1 ? QString::number(raw) : notSet;
        return 0;
    };
    // Up to four bytes fit a signed 64-bit number, so the offset may take the value below zero.
    // Six and eight bytes are stored unscaled, without step or offset.
    if (l.size <= 4) {
        // The limits are converted before the test for all ones, so a malformed limit throws even
        // when the field is unprogrammed.
        const int64_t min = StrToInt64(b->min);
        const int64_t max = StrToInt64(b->max);
        if (raw == allOnes(l.size))
            return storeAllOnes();
        const int64_t offset = StrToInt64(b->offset);
        const int64_t value = wrapMulSub(raw, applyStep == 1 ? StrToInt64(b->step) : 1, offset);
        return storeLimited<int64_t>(b, value, min, max, QString::number(value));
    }
    const uint64_t min = toU64(b->min);
    const uint64_t max = toU64(b->max);
    if (raw == allOnes(l.size))
        return storeAllOnes();
    return storeLimited<uint64_t>(b, raw, min, max, QString::number(raw));
}

// Shared first half of the two read-only decoders. It returns kReadOn when raw still has to be
// scaled; with any other result the caller is finished and must return it as it is. Eight-byte
// fields are refused here.
int TTagData::readMaskedRO(Block* b, const Area& a, int bigEndian, uint64_t& raw) const
{
    const Located l = locate(a, *b);
    if (l.result != 0)
        return l.result;
    if (const int r = sizeResult(l.size, {1, 2, 3, 4, 6}); r != 0)
        return r;
    raw = rawOf(a, l.pos, l.size, bigEndian != 0);
    // All ones and all ones minus one: the driver has no value.
    if (raw >= allOnes(l.size) - 1) {
        b->defaultValue = notAvail;
        return 0;
    }
    return kReadOn;
}

// Computes raw * step - offset; the float counterpart adds its offset instead.
int TTagData::writeDataIntMaskRO(Block* b, const Area& a, int bigEndian) const
{
    uint64_t raw = 0;
    if (const int r = readMaskedRO(b, a, bigEndian, raw); r != kReadOn)
        return r;
    const int64_t step = StrToInt64(b->step);
    const int64_t offset = StrToInt64(b->offset);
    const int64_t min = StrToInt64(b->min);
    const int64_t max = StrToInt64(b->max);
    const int64_t value = wrapMulSub(raw, step, offset);
    return storeLimited<int64_t>(b, value, min, max, QString::number(value));
}

// Handles malformed numbers itself with a message and returns 0, leaving defaultValue unchanged. A
// result of 0 therefore does not prove that a value was stored, and decodeProfile does not count
// such a failure.
int TTagData::writeDataFloat(Block* b, const Area& a, int bigEndian) const
{
    const Located l = locate(a, *b);
    if (l.result != 0)
        return l.result;
    if (const int r = sizeResult(l.size, {1, 2, 3, 4, 6, 8}); r != 0)
        return r;
    const double raw = static_cast<double>(rawOf(a, l.pos, l.size, bigEndian != 0));
    try {
        return storeFloat(b, raw, defaultDecimalSeparator());
    } catch (const EConvertError&) {
        wrongNumberFormat();
        return 0;
    }
}

// The number comes from valueText; the read-write area serves to check the block's address and
// size, and no byte of it is read, which is why it can be built on a null pointer. Malformed
// numbers are handled as in writeDataFloat.
int TTagData::WriteDataFloatZUV(Block* b, const QString& valueText, int) const
{
    const Located l = locate(rwArea(nullptr), *b);
    if (l.result != 0)
        return l.result;
    if (const int r = sizeResult(l.size, {1, 8}); r != 0)
        return r;
    try {
        return storeFloat(b, StrToFloat(valueText), defaultDecimalSeparator());
    } catch (const EConvertError&) {
        wrongNumberFormat();
        return 0;
    }
}

int TTagData::writeDataFloatMaskRO(Block* b, const Area& a, int bigEndian) const
{
    uint64_t raw = 0;
    if (const int r = readMaskedRO(b, a, bigEndian, raw); r != kReadOn)
        return r;
    try {
        // The block's numbers are read with a dot whatever the system's decimal separator is; the
        // separator matters again when the result is written as text.
        const QChar dot = QLatin1Char('.');
        const double step = StrToFloat(b->step, dot);
        const double offset = StrToFloat(b->offset, dot);
        const double min = StrToFloat(b->min, dot);
        const double max = StrToFloat(b->max, dot);
        const float r = static_cast<float>(raw);
        const float product = static_cast<float>(step * static_cast<double>(r));
        // Raw 123 with step 0.1 and offset 0 gives "12.3". The limits are tested on the value
        // before it is rounded to one decimal for the text.
        const float value = static_cast<float>(offset + static_cast<double>(product));
        QString text = QString::asprintf("%.1f", static_cast<double>(value));
        text.replace(QLatin1Char('.'), defaultDecimalSeparator());
        return storeLimited<float>(b, value, static_cast<float>(min), static_cast<float>(max), text);
    } catch (const EConvertError&) {
        wrongNumberFormat();
        return 0;
    }
}

int TTagData::writeDataDALI(Block* b, const Area& a) const
{
    const Located l = locate(a, *b, false);
    if (l.result != 0)
        return l.result;
    if (const int r = sizeResult(l.size, {1}); r != 0)
        return r;
    return daliStore(b, static_cast<float>(a.bytes[l.pos]));
}

// valueText holds a DALI code, not a percentage: "254" stores 100 if the limits allow it. Text
// that is not a number throws to the caller, unlike in WriteDataFloatZUV.
int TTagData::WriteDataDALIZUV(Block* b, const QString& valueText) const
{
    const Located l = locate(rwArea(nullptr), *b, false);
    if (l.result != 0)
        return l.result;
    if (const int r = sizeResult(l.size, {1}); r != 0)
        return r;
    return daliStore(b, static_cast<float>(StrToFloat(valueText)));
}

int TTagData::writeDataStr(Block* b, const Area& a) const
{
    const Located l = locate(a, *b);
    if (l.result != 0)
        return l.result;
    // An empty field is a valid empty text here, whereas the number decoders return -1 for size 0.
    if (l.size <= 0) {
        b->defaultValue = QString();
        return 0;
    }
    // FF in the first byte marks the whole field as unprogrammed. A first byte of 00 instead gives
    // an empty text, so the two cases stay distinct.
    if (a.bytes[l.pos] == 0xFF) {
        b->defaultValue = notSet;
        return 0;
    }
    // The text ends at its terminator (0x00) or at the unused rest of the field (0xFF).
    QByteArray text;
    // The bytes 41 42 00 FF give "AB"; a text that fills the field needs no terminator because the
    // loop stops at its size.
    for (int k = 0; k < l.size; ++k) {
        const uint8_t c = a.bytes[l.pos + k];
        if (c == 0x00 || c == 0xFF)
            break;
        text.append(static_cast<char>(c));
    }
    b->defaultValue = fromCp1252(text);
    return 0;
}

// Little-endian time field in which all ones mean notSet. The limits are converted first, so a
// malformed limit throws for an unset time as well.
int TTagData::writeDataMidnightTime(Block* b, const Area& a) const
{
    const Located l = locate(a, *b);
    if (l.result != 0)
        return l.result;
    if (const int r = sizeResult(l.size, {1, 2, 3, 4}); r != 0)
        return r;
    const uint64_t raw = rawOf(a, l.pos, l.size, false);
    const int64_t min = StrToInt64(b->min);
    const int64_t max = StrToInt64(b->max);
    if (raw == allOnes(l.size)) {
        b->defaultValue = notSet;
        return 0;
    }
    const int64_t step = StrToInt64(b->step);
    const int64_t offset = StrToInt64(b->offset);
    // Here the offset is removed before the multiplication: raw 10, offset 4 and step 3 give 18,
    // where wrapMulSub would give 26. A raw value below the offset wraps and comes out negative.
    const int64_t value = static_cast<int64_t>((raw - static_cast<uint64_t>(offset)) * static_cast<uint64_t>(step));
    return storeLimited<int64_t>(b, value, min, max, QString::number(value));
}

// Picks the decoder by the block's convform. Text that is not a number gives -2, and a number
// without a case gives -1; in both cases the block stays unchanged.
int TTagData::writeDataToSet(Block* b, const Area& a) const
{
    switch (lenientInt(b->convform, -1)) {
    case -1: return -2;
    case 0: return writeDataInt(b, a, 0);
    case 1: return writeDataDALI(b, a);
    case 2: return writeDataInt(b, a, 1);
    case 3: return writeDataStr(b, a);
    case 4: return writeDataIntMask(b, a, 0, 0, 0);
    default: return -1;
    }
}

// A one-byte field is turned into a tag line built from the block's address and its present
// defaultValue, not from the area: address 48 and value 18 give "001012". Longer fields give their
// raw number, without step, offset or limits.
int TTagData::readDataIntMask(Block* b, const Area& a, int bigEndian) const
{
    const Located l = locate(a, *b);
    if (l.result != 0)
        return l.result;
    if (const int r = sizeResult(l.size, {1, 2, 3, 4, 6, 8}); r != 0)
        return r;
    QString text;
    if (l.size == 1) {
        const int v = b->defaultValue == notAvail ? 255 : lenientInt(b->defaultValue);
        text = tagimage::addressField(lenientInt(b->address)) + IntToHex(v, 2).left(2);
    } else {
        text = QString::number(rawOf(a, l.pos, l.size, bigEndian != 0));
    }
    // A block marked notAvail keeps that mark, whatever text was built.
    if (b->defaultValue != notAvail)
        b->defaultValue = text;
    return 0;
}

// Decodes the groups the model offers, whether or not they are chosen, and overwrites the values
// in p. It returns how many fields threw a conversion error. The decoders' own result codes are
// dropped, so a field outside the area keeps its old value without being counted.
int TTagData::decodeProfile(STRUCT_XML_FILE_VARIABLES& p, const Area& rwA, const Area& roA, bool zuv,
                            bool cloTestMode) const
{
    int failures = 0;
    // Each field gets its own guard, so a malformed block costs that one field and decoding goes
    // on with the next.
    const auto guard = [&](auto&& f) {
        try {
            f();
        } catch (const EConvertError&) {
            ++failures;
        }
    };
    const auto intLE = [&](Block& b) { guard([&] { writeDataInt(&b, rwA, 0); }); };
    const auto dali = [&](Block& b) { guard([&] { writeDataDALI(&b, rwA); }); };
    const auto mask = [&](Block& b, int be, int step, int keep) { guard([&] { writeDataIntMask(&b, rwA, be, step, keep); }); };
    const auto maskRO = [&](Block& b) { guard([&] { writeDataIntMaskRO(&b, roA, 0); }); };

    if (p.currentAdjustEnableGlobal && !zuv)
        intLE(p.current);
    if (p.cloAdjustEnableGlobal && !zuv) {
        intLE(p.lifeTime);
        for (Block* b : {&p.Level0, &p.Level1, &p.Level2, &p.Level3, &p.Level4})
            guard([&] { writeDataFloat(b, rwA, 0); });
    }
    // Kept apart from the block above because the test mode value is decoded for zuv as well.
    if (p.cloAdjustEnableGlobal && cloTestMode)
        guard([&] { writeDataFloat(&p.CloTestMode, rwA, 0); });
    if (p.dclevelAdjustEnableGlobal && !zuv)
        dali(p.dcLevel);
    if (p.phaseControlEnableGlobal) {
        intLE(p.LstLevel);
        intLE(p.LstMode);
        intLE(p.LstHold);
    }
    if (p.daliSwitchEnableGlobal)
        intLE(p.DaliSwitch);
    if (p.dali25xEnableGlobal) {
        // The image writes all ones for "N/A", the value these fields hold when not available:
        // read back so, the field programs the same bytes again.
        const auto orNotAvail = [&](Block& b, auto&& decode) {
            guard([&] {
                if (decode() == 0 && b.defaultValue == notSet)
                    b.defaultValue = notAvail;
            });
        };
        // The part 251 numbers are stored high byte first, while the 253 fields below are read low
        // byte first. Swapping the flag would turn 00 E6 from 230 into 58880.
        for (Block* b : {&p.sub251Format, &p.sub251LumGtin, &p.sub251LumSN, &p.sub251year, &p.sub251week,
                         &p.sub251InputPwr, &p.sub251minPwr, &p.sub251ACminVolt, &p.sub251ACmaxVolt,
                         &p.sub251LightOut, &p.sub251CRI, &p.sub251CCT, &p.sub251LightType})
            orNotAvail(*b, [&] { return writeDataIntMask(b, rwA, 1, 1, 0); });
        for (Block* b : {&p.sub251color, &p.sub251LumIdent})
            orNotAvail(*b, [&] { return writeDataStr(b, rwA); });
        // The second member is the applyStep argument: with 0 the value has its offset removed but
        // is not multiplied.
        const std::pair<Block*, int> rw253[] = {{&p.sub253LumLifeTime, 0}, {&p.sub253UsefulStarts, 0},
                                                {&p.sub253RefTemp, 1},     {&p.sub253LedStartRes, 1},
                                                {&p.sub253LedOnTimeRes, 1}};
        // The names are captured as copies because a lambda cannot capture structured bindings
        // directly before C++20.
        for (const auto& [b, step] : rw253)
            orNotAvail(*b, [&, b = b, step = step] { return writeDataIntMask(b, rwA, 0, step, 0); });
        // These need no orNotAvail, since readMaskedRO stores notAvail itself.
        for (Block* b : {&p.sub253GearFail, &p.sub253GearUnderV, &p.sub253GearOverV, &p.sub253GearPwrLim,
                         &p.sub253GearTempDerate, &p.sub253GearTempDown, &p.sub253LedFail, &p.sub253LedShort,
                         &p.sub253LedOpen, &p.sub253LedTempDerate, &p.sub253LedTempDown, &p.sub253GearStart,
                         &p.sub253GearOp, &p.sub253LedStart, &p.sub253LedOp})
            maskRO(*b);
        maskRO(p.sub250guarantI);
        maskRO(p.sub250maxI);
        for (Block* b : {&p.sub252activIn, &p.sub252apparentIn, &p.sub252activLed})
            guard([&] { writeDataFloatMaskRO(b, roA, 0); });
    }
    // The DALI configuration: with its own group, and with the memory banks of a model that offers them.
    if (p.daliEnableGlobal == 1 || p.dali25xEnableGlobal) {
        // The last argument keeps an all-ones address as a number, so one byte FF is tried as 255
        // against the limits instead of becoming notSet.
        mask(p.daAdress, 0, 1, 1);
        for (int pos = 89; pos <= 108; ++pos)  // scenes 0..15, max, min, power-on, system failure
            dali(p.param(pos));
        // The image writes value + offset; read back without it.
        for (Block* b : {&p.daExtendedFadeTimeBase, &p.daExtendedFadeTimeMult, &p.daFadeTime, &p.daFadeRate,
                         &p.daFastFadeTime})
            mask(*b, 0, 0, 0);
        intLE(p.daGroups);
        maskRO(p.daFwMajor);
        maskRO(p.daFwMinor);
        // The configuration writes the switch too.
        if (!p.daliSwitchEnableGlobal && p.daliEnableGlobal == 1)
            intLE(p.DaliSwitch);
    }
    if (p.midnightAdjustEnableGlobal) {
        // Each point is spread over three runs of positions: point 2 has its level at 2, its time
        // at 8 and its speed at 14.
        for (int k = 1; k <= 6; ++k) {
            dali(p.param(k));  // written as DALI log codes
            guard([&] { writeDataMidnightTime(&p.param(6 + k), rwA); });
            // A point without a speed holds "0" in the profile.
            Block& speed = p.param(12 + k);
            guard([&] {
                if (writeDataIntMask(&speed, rwA, 0, 0, 0) == 0 && speed.defaultValue == notSet)
                    speed.defaultValue = QStringLiteral("0");
            });
        }
        for (Block* b : {&p.MidnightDSTOn, &p.MidnightDSTOFF, &p.MidnightDSToffset})
            mask(*b, 0, 0, 0);
    }
    if (p.pwLockAdjustEnableGlobal) {
        // A lock code never programmed (FF FF) is no lock, not a code that wants a PIN; restrictions
        // never programmed restrict nothing.
        mask(p.pwLock, 0, 1, 0);
        guard([&] {
            if (writeDataIntMask(&p.pwLockSet, rwA, 0, 1, 0) == 0 && p.pwLockSet.defaultValue == notSet)
                p.pwLockSet.defaultValue = QStringLiteral("0");
        });
    }
    return failures;
}

namespace {

// Whether the block's field holds a programmed byte (any byte not FF); nothing when the field lies
// outside the area.
std::optional<bool> fieldSet(const Area& a, const Block& b)
{
    // Sizes are not matched against a list, so text fields of any length count too. "Outside the
    // area" must stay distinct from "all FF": the first says nothing about a choice, the second
    // says it is off.
    const Located l = locate(a, b);
    if (l.result != 0 || l.size <= 0)
        return std::nullopt;
    for (int k = 0; k < l.size; ++k)
        if (a.bytes[l.pos + k] != 0xFF)
            return true;
    return false;
}

// Whether every byte of the field is 0 (a counter that was reset).
bool fieldZero(const Area& a, const Block& b)
{
    // A field outside the area counts as not zero, so a reset is not reported for a counter that
    // could not be read.
    const Located l = locate(a, b);
    if (l.result != 0 || l.size <= 0)
        return false;
    for (int k = 0; k < l.size; ++k)
        if (a.bytes[l.pos + k] != 0x00)
            return false;
    return true;
}

// Combines fieldSet over several fields. The result is empty when no field is readable, false when
// the readable ones are all FF, and true as soon as one holds another byte. Fields outside the
// area do not affect the others.
std::optional<bool> anySet(const Area& a, std::initializer_list<const Block*> blocks)
{
    std::optional<bool> r;
    for (const Block* b : blocks)
        if (const auto set = fieldSet(a, *b))
            r = r.value_or(false) || *set;
    return r;
}

}  // namespace

namespace {

// luminaireBoxesOf fills the 251 boxes and three of the 253 boxes; the two counter reset boxes are
// set by readChoices from the bytes.
struct LuminaireBoxes {
    Dali251Boxes d251;
    Dali253Boxes d253;
};

// The part 251 and 253 write boxes of the fields `has` finds set. `fromYearOn` fixes "Std." and gates the
// fields from the year on; without it "Std." is ticked when any of them is set.
template <class Has>
LuminaireBoxes luminaireBoxesOf(const STRUCT_XML_FILE_VARIABLES& p, Has has, std::optional<bool> fromYearOn)
{
    LuminaireBoxes r;
    Dali251Boxes& x = r.d251;
    x.contFmtID = has(p.sub251Format);
    x.gtin = has(p.sub251LumGtin);
    x.lumID = has(p.sub251LumSN);
    const std::pair<bool*, const Block*> rest[] = {
        {&x.mfgYear, &p.sub251year},         {&x.mfgWeek, &p.sub251week},         {&x.lumNomPow, &p.sub251InputPwr},
        {&x.lumMinPow, &p.sub251minPwr},     {&x.lumMinVolt, &p.sub251ACminVolt}, {&x.lumMaxVolt, &p.sub251ACmaxVolt},
        {&x.lumLightOut, &p.sub251LightOut}, {&x.cri, &p.sub251CRI},              {&x.cct, &p.sub251CCT},
        {&x.ldt, &p.sub251LightType},        {&x.lumColor, &p.sub251color},       {&x.lumIdent, &p.sub251LumIdent}};
    // With fromYearOn empty, has decides alone. With false, these boxes are cleared without asking
    // has, even if the fields hold values.
    for (const auto& [box, block] : rest) {
        *box = fromYearOn.value_or(true) && has(*block);
        x.cfidStd = x.cfidStd || *box;
    }
    if (fromYearOn)
        x.cfidStd = *fromYearOn;
    r.d253.ratUseLifetime = has(p.sub253LumLifeTime);
    r.d253.refTemp = has(p.sub253RefTemp);
    r.d253.ratUseStarts = has(p.sub253UsefulStarts);
    return r;
}

}  // namespace

// Judges each group by its bytes, so it needs the block addresses and sizes in p but not their
// decoded values. Results that could not be determined stay empty, and applyTagChoices then leaves
// the existing choice alone.
TagChoices TTagData::readChoices(const STRUCT_XML_FILE_VARIABLES& p, const Area& rwA, bool zuv) const
{
    using P = STRUCT_XML_FILE_VARIABLES;
    TagChoices t;
    // Records a group when it is offered and at least one of its fields could be read. Fields that
    // are all FF still give an entry, which switches the group off.
    const auto group = [&](int32_t P::*offered, int32_t P::*chosen, std::optional<bool> set) {
        if (p.*offered == 1 && set)
            t.groups.emplace_back(chosen, *set);
    };
    // For a single write box an unreadable field simply counts as not set.
    const auto set = [&](const Block& b) { return fieldSet(rwA, b).value_or(false); };
    if (!zuv) {
        group(&P::currentAdjustEnableGlobal, &P::currentAdjustEnable, anySet(rwA, {&p.current}));
        group(&P::cloAdjustEnableGlobal, &P::cloAdjustEnable,
              anySet(rwA, {&p.lifeTime, &p.Level0, &p.Level1, &p.Level2, &p.Level3, &p.Level4, &p.CloTestMode}));
        const auto dc = anySet(rwA, {&p.dcLevel});
        group(&P::dclevelAdjustEnableGlobal, &P::dclevelAdjustEnable, dc);
        if (p.dclevelAdjustEnableGlobal == 1 && dc)
            t.dcLevelActive = *dc;
    }
    group(&P::phaseControlEnableGlobal, &P::phaseControlEnable, anySet(rwA, {&p.LstLevel, &p.LstMode, &p.LstHold}));
    group(&P::daliSwitchEnableGlobal, &P::daliSwitchEnable, anySet(rwA, {&p.DaliSwitch}));

    const auto banks = anySet(rwA, {&p.sub251Format, &p.sub251LumGtin, &p.sub251LumSN, &p.sub251year, &p.sub251week,
                                    &p.sub251InputPwr, &p.sub251minPwr, &p.sub251ACminVolt, &p.sub251ACmaxVolt,
                                    &p.sub251LightOut, &p.sub251CRI, &p.sub251CCT, &p.sub251LightType, &p.sub251color,
                                    &p.sub251LumIdent, &p.sub253LumLifeTime, &p.sub253RefTemp, &p.sub253UsefulStarts,
                                    &p.sub253LedStartRes, &p.sub253LedOnTimeRes});
    group(&P::dali25xEnableGlobal, &P::dali25xEnable, banks);
    if (p.dali25xEnableGlobal == 1 && banks) {
        LuminaireBoxes b = luminaireBoxesOf(p, set, std::nullopt);
        t.dali251 = b.d251;
        Dali253Boxes& y = b.d253;
        // A reset is written as zeros, so 00 00 00 ticks the box and FF FF FF does not. Zeros also
        // differ from FF, so a reset by itself marks the group as chosen through banks.
        y.startCntRst = fieldZero(rwA, p.sub253LedStartRes);
        y.onTimeRst = fieldZero(rwA, p.sub253LedOnTimeRes);
        t.dali253 = y;
    }
    group(&P::daliEnableGlobal, &P::daliEnable,
          anySet(rwA, {&p.daAdress,  &p.daScene0,  &p.daScene1,       &p.daScene2,      &p.daScene3,   &p.daScene4,
                       &p.daScene5,  &p.daScene6,  &p.daScene7,       &p.daScene8,      &p.daScene9,   &p.daScene10,
                       &p.daScene11, &p.daScene12, &p.daScene13,      &p.daScene14,     &p.daScene15,  &p.daMaxLevel,
                       &p.daMinLevel, &p.daPowerOnLevel, &p.daSysFailLevel, &p.daFadeTime, &p.daFadeRate,
                       &p.daFastFadeTime, &p.daExtendedFadeTimeBase, &p.daExtendedFadeTimeMult, &p.daGroups}));

    if (p.midnightAdjustEnableGlobal == 1) {
        std::optional<bool> any;
        for (int pos = 1; pos <= 21; ++pos)  // levels, times, speeds, daylight saving
            if (const auto s = fieldSet(rwA, p.param(pos)))
                any = any.value_or(false) || *s;
        group(&P::midnightAdjustEnableGlobal, &P::midnightAdjustEnable, any);
        // The points in use come first, each with its level written. A point after them has FF there,
        // or 0 for a level of 0, which programs the same whether or not it counts as in use; the
        // schedule ends at the first FF.
        std::optional<int32_t> points;
        // Levels FE AA FF give 2 points. FF at the first level gives 0, and a first level outside
        // the area leaves the count empty.
        for (int k = 1; k <= 6; ++k) {
            const auto s = fieldSet(rwA, p.param(k));
            if (!s)
                break;
            // Turns "unknown" into 0 once a level was readable, before the FF test can end the
            // loop.
            points = points.value_or(0);
            if (!*s)
                break;
            points = k;
        }
        t.midnightPoints = points;
        t.dstChecked = anySet(rwA, {&p.MidnightDSTOn, &p.MidnightDSTOFF, &p.MidnightDSToffset});
    }
    group(&P::pwLockAdjustEnableGlobal, &P::pwLockAdjustEnable, anySet(rwA, {&p.pwLock, &p.pwLockSet}));
    return t;
}

// Works from the values of a loaded profile instead of tag bytes, so it yields the 251 and 253
// boxes and leaves the groups and the other choices empty. Without part 25x support the result is
// wholly empty.
TagChoices profileChoices(const STRUCT_XML_FILE_VARIABLES& p)
{
    TagChoices t;
    if (p.dali25xEnableGlobal != 1)
        return t;
    // An empty value or notAvail leaves the box clear; any other text, including notSet, ticks it.
    const auto has = [](const Block& b) { return !b.defaultValue.isEmpty() && b.defaultValue != notAvail; };
    // As the editor shows a profile: the fields from the year on belong to content format 3 alone.
    const LuminaireBoxes b = luminaireBoxesOf(p, has, p.sub251Format.defaultValue.trimmed() == QLatin1String("3"));
    t.dali251 = b.d251;
    t.dali253 = b.d253;
    return t;
}

// Overwrites just what was determined: an empty optional or a group without an entry keeps its
// present setting.
void applyTagChoices(const TagChoices& t, STRUCT_XML_FILE_VARIABLES& p, ProgrammingChoices& c, MainState& s)
{
    // The flags are pointers to members, so choices read with one profile can be applied to
    // another.
    for (const auto& [flag, on] : t.groups)
        p.*flag = on ? 1 : 0;
    if (t.midnightPoints)
        s.midnightScheduleCase = *t.midnightPoints;
    if (t.dstChecked) {
        c.dstChecked = *t.dstChecked;
        // The flag is kept in two places, as a boolean in c and as text in s; both have to change
        // together.
        s.midnightAstro = *t.dstChecked ? QStringLiteral("1") : QStringLiteral("0");
    }
    if (t.dcLevelActive)
        c.dcLevelActive = *t.dcLevelActive;
    if (t.dali251)
        c.dali251 = *t.dali251;
    if (t.dali253)
        c.dali253 = *t.dali253;
}
