/*
 * Turns the enabled parameter groups of a snapshot into tag lines, each an address in hex followed
 * by one byte in hex. generate calls one calc function per group; these convert the profile's
 * texts, check their ranges and append to a shared list through the put helpers. Each group works
 * inside runGroup, which turns an exception into a message and a count, so one bad value does not
 * stop the groups after it. Lines added before the exception stay in the list, so the result is
 * complete only when failedGroups is 0. currentField carries the field in work from the
 * conversions to that message.
 */
#include "tagimage/tagimage.h"

#include "app/constants.h"
#include "platform/conversions.h"
#include "platform/cp1252.h"
#include "platform/messagebox.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace tagimage {

namespace {

const char kHex[] = "0123456789ABCDEF";

// Index into the message text pairs: 1 for language 1, otherwise 0.
int slot(const TagImageSnapshot& s) { return s.language == 1 ? 1 : 0; }

// Values and addresses that are not numbers count as 0.
int32_t lenient(const QString& text) { return StrToIntDef(text, 0); }
// The field a group works on, for its failure message: every field passes through addressOf before
// its value is converted.
thread_local const STRUCT_XML_VARIABLES_STRUCTURE* currentField = nullptr;

// Besides reading the address this marks the field for the failure message. Where the value is
// converted by StrToInt, which has no fallback, call this in an earlier statement: the order in
// which function arguments are evaluated is not fixed, and the message could name the previous
// field.
int64_t addressOf(const STRUCT_XML_VARIABLES_STRUCTURE& b)
{
    currentField = &b;
    return StrToIntDef(b.address, 0);
}

// Finds the name by comparing addresses, so b must point into this very profile and not into a
// copy. A null pointer matches no member and gives an empty name.
QString fieldName(const STRUCT_XML_FILE_VARIABLES& p, const STRUCT_XML_VARIABLES_STRUCTURE* b)
{
    for (const ParameterInfo& info : kParameterTable)
        if (info.named() && &(p.*(info.member)) == b)
            return QString::fromLatin1(info.name);
    return QString();
}

[[noreturn]] void outOfRange(const char* what, int64_t v)
{
    // runGroup catches this without reading its text; the user sees the field's name and value
    // instead.
    throw FieldRangeError(std::string(what) + " out of range: " + std::to_string(v));
}

// One-byte field: 0..255, or -1 for "not set".
uint8_t byteOf(int64_t v, const char* what)
{
    // Both -1 and 255 end up as FF, so the two cannot be told apart on the tag. A value of 256 or
    // -2 throws instead of being cut to its low byte.
    if (v == -1)
        return 0xFF;
    if (v < 0 || v > 255)
        outOfRange(what, v);
    return static_cast<uint8_t>(v);
}

void putByte(QStringList& lines, int64_t address, int64_t v, const char* what)
{
    lines.append(tagLine(address, byteOf(v, what)));
}

// 16-bit field, low byte first; -1 is "not set" (FF FF).
void put16(QStringList& lines, int64_t address, int64_t v, const char* what)
{
    // Example: 500 is 0x01F4, so F4 goes to the address and 01 to the next one. The value 65535
    // gives the same bytes as -1.
    if (v == -1) {
        lines.append(tagLine(address, 0xFF));
        lines.append(tagLine(address + 1, 0xFF));
        return;
    }
    if (v < 0 || v > 0xFFFF)
        outOfRange(what, v);
    lines.append(tagLine(address, static_cast<uint8_t>(v & 0xFF)));
    lines.append(tagLine(address + 1, static_cast<uint8_t>(v >> 8)));
}

// w bytes, most significant first; -1 is "not set" (all FF).
void putMsbFirst(QStringList& lines, int64_t address, int64_t v, int w, const char* what)
{
    if (v == -1) {
        for (int k = 0; k < w; ++k)
            lines.append(tagLine(address + k, 0xFF));
        return;
    }
    // For w = 2 the limit is 65535. Width 8 is left out of the test because shifting by 64 bits is
    // undefined, and every non-negative int64_t fits into eight bytes anyway.
    if (v < 0 || (w < 8 && v > ((int64_t(1) << (8 * w)) - 1)))
        outOfRange(what, v);
    const uint64_t u = static_cast<uint64_t>(v);
    // The shift falls by 8 with each byte. For w = 3 the value 70000, 0x011170, is written as 01,
    // 11, 70 with shifts of 16, 8 and 0.
    for (int k = 0; k < w; ++k)
        lines.append(tagLine(address + k, static_cast<uint8_t>(u >> (8 * (w - 1 - k)))));
}

// A DALI level: 0 off, 1..100 percent, 255 (or -1) the DALI mask.
uint8_t daliLevelByte(int64_t p, const char* what)
{
    // 0 must be caught before the logarithmic formula, which has no value for it. Numbers from 101
    // to 254 are rejected, since the input is a percentage and not a finished DALI code.
    if (p == 0)
        return 0x00;
    if (p >= 1 && p <= 100)
        return daliLogCode(static_cast<int>(p));
    if (p == 255 || p == -1)
        return 0xFF;
    outOfRange(what, p);
}

// Runs one group and returns 0 for success or 1 for failure, which generate adds up. Every
// exception ends here, whether from a conversion or a range check, and lines already appended are
// not taken back.
template <class F>
int runGroup(const TagImageSnapshot& s, F&& build)
{
    // Cleared first, so that a failure before any field is marked is not blamed on the last field
    // of an earlier group.
    currentField = nullptr;
    try {
        build();
        return 0;
    } catch (...) {
        // Named, so the user knows which value to mend.
        QString text = conversionProblemT[slot(s)];
        // A non-empty name proves that currentField is not null, so it may be dereferenced in this
        // branch only.
        if (const QString name = fieldName(s.profile, currentField); !name.isEmpty())
            text += QStringLiteral(": ") + name + QStringLiteral(" = \"") + currentField->defaultValue + QLatin1Char('"');
        showMessage(text, errorT[slot(s)], MsgButtons::Ok, MsgIcon::Warning);
        return 1;
    }
}

// Converts a percentage to steps of 0.05, dropping the rest: 87.5 gives 1750 and 100 gives 2000.
int32_t cloPoint(double level)
{
    const double t = std::trunc(level * 20.0);
    // Written as a negated range test so that NaN, which fails every comparison, is rejected too.
    // NaN and infinity are reported as -1 because they have no integer value.
    if (!(t >= 0.0 && t <= 65535.0))
        outOfRange("CLO level", static_cast<int64_t>(std::isfinite(t) ? t : -1));
    return static_cast<int32_t>(t);
}

// High byte first, the reverse of put16: 1750 is 0x06D6 and is written as 06, D6. v must already
// be within 0..65535, as nothing is checked here.
void putPoint(QStringList& lines, int64_t address, int32_t v)
{
    lines.append(tagLine(address, static_cast<uint8_t>(v >> 8)));
    lines.append(tagLine(address + 1, static_cast<uint8_t>(v & 0xFF)));
}

// Tag text field: the ANSI bytes, a 0 after a shorter text, FF for the rest; "N/A" or empty: all FF.
void putText(QStringList& lines, int64_t address, const QString& value, int w)
{
    QByteArray field(w, char(0xFF));
    if (value != notAvail) {
        const QByteArray bytes = toCp1252(value);
        const int n = static_cast<int>(bytes.size());
        std::memcpy(field.data(), bytes.constData(), static_cast<size_t>(std::min(n, w)));
        // The closing 0 is written only where there is room. With w = 24 a text of 5 bytes gives
        // those 5, one 00 and 18 times FF; a text of 24 bytes or more fills the field without a 0,
        // and the excess is cut. An empty text gets no 0 either, which keeps it all FF.
        if (n >= 1 && n <= w - 1)
            field[n] = 0;
    }
    for (int k = 0; k < w; ++k)
        lines.append(tagLine(address + k, static_cast<uint8_t>(field[k])));
}

}  // namespace

// The line's address is the profile's address less 32, so 262 becomes 230 and is written "00E6".
// Profile addresses from 32 to 65567 take the quick path with exactly four digits; others go
// through IntToHex.
QString addressField(int64_t address)
{
    const int32_t a = static_cast<int32_t>(address - 32);
    if (a >= 0 && a <= 0xFFFF) {
        const char16_t d[4] = {char16_t(kHex[(a >> 12) & 0xF]), char16_t(kHex[(a >> 8) & 0xF]),
                               char16_t(kHex[(a >> 4) & 0xF]), char16_t(kHex[a & 0xF])};
        // The length is passed because the array has no terminating 0.
        return QString(reinterpret_cast<const QChar*>(d), 4);
    }
    return IntToHex(a, 4);
}

// For an address on the quick path the line has six characters: address 262 with the byte 0x64
// gives "00E664".
QString tagLine(int64_t address, uint8_t byte)
{
    QString line = addressField(address);
    line.append(QChar(char16_t(kHex[byte >> 4])));
    line.append(QChar(char16_t(kHex[byte & 0xF])));
    return line;
}

// Maps 1..100 percent to the logarithmic DALI scale as (log10(percent) + 1) * 253 / 3 + 1,
// rounded. 1 percent gives 85.33 and so 85, 10 percent gives 169.67 and so 170, and 100 percent
// gives 254, which leaves 255 free for the mask. The argument must be at least 1, because the
// logarithm of 0 is minus infinity and cannot be rounded to an integer; daliLevelByte sees to
// that.
uint8_t daliLogCode(int percent)
{
    // Single precision throughout, step by step, as the driver's tables were made.
    const float l = std::log10(static_cast<float>(percent));
    float y = l + 1.0f;
    y = y * 253.0f;
    y = y / 3.0f;
    y = y + 1.0f;
    return static_cast<uint8_t>(std::lround(y));
}

int calcCurrent(const TagImageSnapshot& s, QStringList& lines)
{
    return runGroup(s, [&] {
        const auto& c = s.profile.current;
        put16(lines, addressOf(c), lenient(c.defaultValue), "current");
    });
}

// Writes the lifetime code and five light levels in one of two layouts, chosen by the beginning of
// the family name. One layout has a single byte per value, the other repeats the lifetime and
// spreads the levels over sets of four two-byte points.
int calcClo(const TagImageSnapshot& s, QStringList& lines)
{
    return runGroup(s, [&] {
        const auto& p = s.profile;
        // Marked by hand, because the step and the code are checked before addressOf is called for
        // this field.
        currentField = &p.lifeTime;
        const int32_t life = lenient(p.lifeTime.defaultValue);
        const int32_t step = lenient(p.lifeTime.step);
        // Rules out both divisions that have no result in 32 bits: by zero, and the smallest
        // int32_t by -1.
        if (step == 0 || (step == -1 && life == std::numeric_limits<int32_t>::min()))
            outOfRange("lifetime step", step);
        // Integer division drops the remainder: a lifetime of 50999 with a step of 1000 gives 50.
        // A code too large is held at 255, but a negative one is an error.
        int32_t code = life / step;
        if (code >= 256)
            code = 255;
        if (code < 0)
            outOfRange("lifetime code", code);
        const STRUCT_XML_VARIABLES_STRUCTURE* lv[5] = {&p.Level0, &p.Level1, &p.Level2, &p.Level3, &p.Level4};
        double level[5];
        for (int k = 0; k < 5; ++k)
            level[k] = StrToFloatDef(lv[k]->defaultValue, 0.0);
        const int64_t lifeAdr = addressOf(p.lifeTime);

        if (p.familyName.startsWith(QLatin1String("ZUV"))) {
            for (int j = 0; j < 20; ++j)
                lines.append(tagLine(lifeAdr + j, static_cast<uint8_t>(code)));
            // Each of the first four levels fills four points on the way to the next level. From
            // 100 to 90 percent a is 2000, b is 1800 and st is -66, giving 2000, 1934, 1868 and
            // 1802. The rounding loss does not add up, since the next set starts afresh from its
            // own level.
            for (int k = 0; k < 4; ++k) {
                currentField = lv[k];
                const int32_t a = cloPoint(level[k]);
                const int32_t b = cloPoint(level[k + 1]);
                const int32_t st = (b - a) / 3;
                const int64_t base = addressOf(*lv[k]);
                for (int j = 0; j < 4; ++j)
                    putPoint(lines, base + 2 * j, a + j * st);
            }
            // The last level has no successor to move towards, so its four points are equal.
            currentField = lv[4];
            const int32_t e = cloPoint(level[4]);
            const int64_t base = addressOf(p.Level4);
            for (int j = 0; j < 4; ++j)
                putPoint(lines, base + 2 * j, e);
            // Leaves only the lambda, and runGroup then reports success. The single-byte layout
            // and the test mode below are not written for this family.
            return;
        }
        lines.append(tagLine(lifeAdr, static_cast<uint8_t>(code)));
        for (int k = 0; k < 5; ++k) {
            currentField = lv[k];
            // Here a level is stored in half percents in a single byte: 87.5 gives 175 and 100
            // gives 200. The negated test rejects NaN, as in cloPoint.
            const double twice = std::trunc(level[k] * 2.0);
            if (!(twice >= 0.0 && twice <= 255.0))
                outOfRange("CLO level", static_cast<int64_t>(std::isfinite(twice) ? twice : -1));
            lines.append(tagLine(addressOf(*lv[k]), static_cast<uint8_t>(twice)));
        }
        if (s.driverBrand == QLatin1String("Morvathel"))
            putByte(lines, addressOf(p.CloTestMode), lenient(p.CloTestMode.defaultValue), "CLO test mode");
    });
}

int calcDcLevel(const TagImageSnapshot& s, QStringList& lines)
{
    return runGroup(s, [&] {
        const auto& dc = s.profile.dcLevel;
        const int64_t adr = addressOf(dc);
        // The byte is written in either case. While the DC level is inactive it is FF and the
        // stored text is not converted, so a bad value there cannot fail the group.
        const uint8_t b = s.dcLevelActive ? daliLevelByte(lenient(dc.defaultValue), "DC level") : 0xFF;
        lines.append(tagLine(adr, b));
    });
}

int calcNtc(const TagImageSnapshot&, QStringList&) { return 0; }

int calcControlPhasing(const TagImageSnapshot& s, QStringList& lines)
{
    return runGroup(s, [&] {
        const auto& p = s.profile;
        putByte(lines, addressOf(p.LstLevel), lenient(p.LstLevel.defaultValue), "control phase level");
        putByte(lines, addressOf(p.LstMode), lenient(p.LstMode.defaultValue), "control phase mode");
        put16(lines, addressOf(p.LstHold), lenient(p.LstHold.defaultValue), "control phase hold");
    });
}

int calcDaliSwitch(const TagImageSnapshot& s, QStringList& lines)
{
    return runGroup(s, [&] {
        const auto& d = s.profile.DaliSwitch;
        putByte(lines, addressOf(d), lenient(d.defaultValue), "DALI switch");
    });
}

// Writes the ticked luminaire data with the most significant byte first, unlike the 16-bit fields
// of the other groups. Numbers are converted without a fallback, so text that is not a number is
// not quietly stored as 0.
int calcDali251(const TagImageSnapshot& s, QStringList& lines)
{
    return runGroup(s, [&] {
        const auto& p = s.profile;
        const auto& x = s.dali251;
        struct Numeric {
            bool ticked;
            const STRUCT_XML_VARIABLES_STRUCTURE* block;
            int width;
            // Needed where a number can exceed 32 bits: a GTIN of 14 digits takes up to 47 bits
            // and the luminaire serial has eight bytes.
            bool wide;  // 64-bit conversion
            bool naAllowed;
        };
        const auto numeric = [&](const Numeric& f) {
            if (!f.ticked)
                return;
            // The address comes first so that a failing conversion below names this field.
            const int64_t adr = addressOf(*f.block);
            // The not-available text is written as FF over the whole width. The content format
            // does not allow it, so there the text goes to the conversion like any other.
            if (f.naAllowed && f.block->defaultValue == notAvail) {
                putMsbFirst(lines, adr, -1, f.width, "");
                return;
            }
            const int64_t v = f.wide ? StrToInt64(f.block->defaultValue) : StrToInt(f.block->defaultValue);
            putMsbFirst(lines, adr, v, f.width, "luminaire data");
        };
        numeric({x.contFmtID, &p.sub251Format, 2, false, false});
        numeric({x.gtin, &p.sub251LumGtin, 6, true, true});
        numeric({x.lumID, &p.sub251LumSN, 8, true, true});
        // Without the standard content format only the three fields above are written, whatever
        // else is ticked.
        if (!x.cfidStd)
            return;
        const Numeric rest[] = {
            {x.mfgYear, &p.sub251year, 1, false, true},        {x.mfgWeek, &p.sub251week, 1, false, true},
            {x.lumNomPow, &p.sub251InputPwr, 2, false, true},  {x.lumMinPow, &p.sub251minPwr, 2, false, true},
            {x.lumMinVolt, &p.sub251ACminVolt, 2, false, true}, {x.lumMaxVolt, &p.sub251ACmaxVolt, 2, false, true},
            {x.lumLightOut, &p.sub251LightOut, 3, false, true}, {x.cri, &p.sub251CRI, 1, false, true},
            {x.cct, &p.sub251CCT, 2, false, true},              {x.ldt, &p.sub251LightType, 1, false, true},
        };
        for (const auto& f : rest)
            numeric(f);
        if (x.lumColor)
            putText(lines, addressOf(p.sub251color), p.sub251color.defaultValue, 24);
        if (x.lumIdent)
            putText(lines, addressOf(p.sub251LumIdent), p.sub251LumIdent.defaultValue, 60);
    });
}

// Writes the ticked diagnostic data of part 253. A field holding the not-available text is skipped
// entirely, where part 251 fills it with FF.
int calcDali253(const TagImageSnapshot& s, QStringList& lines)
{
    return runGroup(s, [&] {
        const auto& p = s.profile;
        const auto& x = s.dali253;
        const auto set = [](const STRUCT_XML_VARIABLES_STRUCTURE& b) { return b.defaultValue != notAvail; };
        if (x.ratUseLifetime && set(p.sub253LumLifeTime))
            putByte(lines, addressOf(p.sub253LumLifeTime), lenient(p.sub253LumLifeTime.defaultValue), "rated lifetime");
        // The stored byte is the temperature plus the field's offset: 25 with an offset of 60
        // gives 85. The sum is made in 64 bits, so two large texts cannot overflow before the
        // range check sees them.
        if (x.refTemp && set(p.sub253RefTemp))
            putByte(lines, addressOf(p.sub253RefTemp),
                    int64_t(lenient(p.sub253RefTemp.defaultValue)) + lenient(p.sub253RefTemp.offset), "reference temperature");
        if (x.ratUseStarts && set(p.sub253UsefulStarts))
            put16(lines, addressOf(p.sub253UsefulStarts), lenient(p.sub253UsefulStarts.defaultValue), "useful starts");
        // A counter is only ever reset, and only for a value that really is 0: text that is not a
        // number must not wipe the driver's counter.
        const auto isZero = [](const STRUCT_XML_VARIABLES_STRUCTURE& b) {
            int32_t v;
            return TryStrToInt(b.defaultValue, v) && v == 0;
        };
        if (x.startCntRst && set(p.sub253LedStartRes) && isZero(p.sub253LedStartRes)) {
            const int64_t adr = addressOf(p.sub253LedStartRes);
            // The whole counter is cleared: three bytes here and four for the on-time below.
            for (int k = 0; k < 3; ++k)
                lines.append(tagLine(adr + k, 0x00));
        }
        if (x.onTimeRst && set(p.sub253LedOnTimeRes) && isZero(p.sub253LedOnTimeRes)) {
            const int64_t adr = addressOf(p.sub253LedOnTimeRes);
            for (int k = 0; k < 4; ++k)
                lines.append(tagLine(adr + k, 0x00));
        }
    });
}

// Writes the DALI settings that have a value. An empty text adds no line, so that address does not
// appear in the output at all, which differs from writing FF.
int calcDali(const TagImageSnapshot& s, QStringList& lines)
{
    return runGroup(s, [&] {
        const auto& p = s.profile;
        if (!p.daAdress.defaultValue.isEmpty()) {
            const int64_t adr = addressOf(p.daAdress);
            // Short addresses run from 0 to 63; 255 and -1 both mean no address and give FF.
            // Anything between, such as 64, is an error and not cut to fit.
            const int32_t n = StrToInt(p.daAdress.defaultValue);
            uint8_t b = 0xFF;
            if (n >= 0 && n <= 63)
                b = static_cast<uint8_t>(n);
            else if (n == 255 || n == -1)
                b = 0xFF;
            else
                outOfRange("DALI address", n);
            lines.append(tagLine(adr, b));
        }
        const STRUCT_XML_VARIABLES_STRUCTURE* levels[] = {
            &p.daScene0,  &p.daScene1,  &p.daScene2,   &p.daScene3,   &p.daScene4,       &p.daScene5,
            &p.daScene6,  &p.daScene7,  &p.daScene8,   &p.daScene9,   &p.daScene10,      &p.daScene11,
            &p.daScene12, &p.daScene13, &p.daScene14,  &p.daScene15,  &p.daMaxLevel,     &p.daMinLevel,
            &p.daPowerOnLevel, &p.daSysFailLevel};
        for (const auto* b : levels) {
            if (b->defaultValue.isEmpty())
                continue;
            // Taken before the conversion in the next statement, so that text that is not a number
            // is reported under its own field.
            const int64_t adr = addressOf(*b);
            lines.append(tagLine(adr, daliLevelByte(StrToInt(b->defaultValue), "DALI level")));
        }
        const STRUCT_XML_VARIABLES_STRUCTURE* fades[] = {&p.daFadeTime, &p.daFadeRate, &p.daFastFadeTime,
                                                         &p.daExtendedFadeTimeBase, &p.daExtendedFadeTimeMult};
        for (const auto* b : fades) {
            if (b->defaultValue.isEmpty())
                continue;
            // Unlike the levels, these count text that is not a number as 0 before the offset is
            // added, so only the sum can fail.
            putByte(lines, addressOf(*b), int64_t(lenient(b->defaultValue)) + lenient(b->offset), "DALI fade value");
        }
        if (!p.daGroups.defaultValue.isEmpty())
            put16(lines, addressOf(p.daGroups), lenient(p.daGroups.defaultValue), "DALI groups");
        if (!p.DaliSwitch.defaultValue.isEmpty())
            putByte(lines, addressOf(p.DaliSwitch), lenient(p.DaliSwitch.defaultValue), "DALI switch");
    });
}

// Writes the complete schedule every time: 6 levels, 6 times, 6 speeds and 3 two-byte
// daylight-saving values, 24 lines in all when nothing fails. Unused places get FF, so shortening
// a schedule also overwrites the points it no longer has.
int calcMidnight(const TagImageSnapshot& s, QStringList& lines)
{
    return runGroup(s, [&] {
        const auto& p = s.profile;
        // Whether a point is in use comes from the profile and the number of points alone, so a
        // profile just loaded programs the same bytes as one whose schedule was edited.
        const int n = std::clamp(s.midnightScheduleCase, 0, 6);
        // A point has been given a time when it is in the schedule or holds a time other than "0".
        const auto timed = [&](int k) {
            const QString& t = p.param(6 + k).defaultValue;
            return !t.isEmpty() && (k <= n || t != QLatin1String("0"));
        };
        for (int k = 1; k <= 6; ++k) {
            const auto& b = p.param(k);  // MidnightLevel1..6
            uint8_t v = 0xFF;
            // With no points in the schedule the first level is FF even if the profile holds a
            // level of 0. The other points may still get 00 below.
            if (!(k == 1 && n == 0) && !b.defaultValue.isEmpty() && timed(k)) {
                currentField = &b;
                const int level = StrToInt(b.defaultValue);
                // With n = 3, a fifth point that has a time and a level of 0 is written as 00,
                // while a level of 80 there stays FF. Within the schedule 80 goes through the DALI
                // curve.
                if (level == 0)
                    v = 0x00;  // also for a point beyond the schedule
                else if (k <= n)
                    v = daliLevelByte(level, "Midnight level");
            }
            lines.append(tagLine(addressOf(b), v));
        }
        for (int k = 1; k <= 6; ++k) {
            const auto& b = p.param(6 + k);  // MidnightTime1..6
            const QString& v = b.defaultValue;
            // "0" is what a point without a time holds, unless the point is part of the schedule.
            const bool inUse = !(k == 1 && n == 0) && !v.isEmpty() && (k <= n || v != QLatin1String("0"));
            if (!inUse) {
                lines.append(tagLine(addressOf(b), 0xFF));
                continue;
            }
            currentField = &b;
            const int32_t step = lenient(b.step);
            if (step == 0)
                outOfRange("Midnight time step", 0);
            // The code is the time divided by the step plus the offset: 120 with a step of 15 and
            // an offset of 4 gives 12. Working in 64 bits keeps both the division and the sum from
            // overflowing. Codes above 108 are held at 108, negative ones are errors.
            int64_t code = int64_t(lenient(v)) / step + lenient(b.offset);
            if (code > 108)
                code = 108;
            if (code < 0)
                outOfRange("Midnight time code", code);
            lines.append(tagLine(addressOf(b), static_cast<uint8_t>(code)));
        }
        for (int k = 1; k <= 6; ++k) {
            const auto& b = p.param(12 + k);  // MidnightSpeed1..6
            const QString& v = b.defaultValue;
            // A speed of "0" counts as unset here, even for a point within the schedule.
            if (k <= n && !v.isEmpty() && v != QLatin1String("0"))
                putByte(lines, addressOf(b), lenient(v), "Midnight speed");
            else
                lines.append(tagLine(addressOf(b), 0xFF));
        }
        // Without the tick the three values are written as FF FF and not left out, so values
        // programmed earlier are overwritten.
        for (const auto* b : {&p.MidnightDSTOn, &p.MidnightDSTOFF, &p.MidnightDSToffset}) {
            if (!b->defaultValue.isEmpty() && s.dstChecked) {
                put16(lines, addressOf(*b), lenient(b->defaultValue), "daylight-saving value");
            } else {
                lines.append(tagLine(addressOf(*b), 0xFF));
                lines.append(tagLine(addressOf(*b) + 1, 0xFF));
            }
        }
    });
}

// The two codes are written only when their PIN texts were entered, so an untouched PIN adds no
// line. The set of restricted functions is always written, and an empty value there counts as 0
// and gives 00 00.
int calcPwLock(const TagImageSnapshot& s, QStringList& lines)
{
    return runGroup(s, [&] {
        const auto& p = s.profile;
        if (!s.pwText.isEmpty())
            put16(lines, addressOf(p.pwLock), lenient(p.pwLock.defaultValue), "lock code");
        put16(lines, addressOf(p.pwLockSet), lenient(p.pwLockSet.defaultValue), "restricted functions");
        if (!s.pwNewText.isEmpty())
            put16(lines, addressOf(p.pwLockNewPW), lenient(p.pwLockNewPW.defaultValue), "new lock code");
    });
}

// Runs the groups in a fixed order, which is also the order of the lines. A flag has to be exactly
// 1 to count. The flag for part 25x starts two groups, so it can add 2 to failedGroups.
GenerationResult generate(const TagImageSnapshot& s)
{
    GenerationResult r;
    r.lines.reserve(256);
    const auto& p = s.profile;
    const auto run = [&](int32_t flag, int (*calc)(const TagImageSnapshot&, QStringList&)) {
        if (flag == 1)
            r.failedGroups += calc(s, r.lines);
    };
    run(p.currentAdjustEnable, calcCurrent);
    run(p.cloAdjustEnable, calcClo);
    run(p.dclevelAdjustEnable, calcDcLevel);
    run(p.phaseControlEnable, calcControlPhasing);
    run(p.daliSwitchEnable, calcDaliSwitch);
    run(p.dali25xEnable, calcDali251);
    run(p.dali25xEnable, calcDali253);
    run(p.daliEnable, calcDali);
    run(p.midnightAdjustEnable, calcMidnight);
    run(p.pwLockAdjustEnable, calcPwLock);
    return r;
}

// Builds the two lines for a current alone, low byte first, at fixed addresses that already have
// the 32 taken off. 600 is 0x0258 and gives "00E658" and "00E702". There is no range check: the
// cast keeps the low 16 bits, so 65536 would be written as 0.
QStringList currentDataPackage(int current)
{
    const uint16_t v = static_cast<uint16_t>(current);
    return {QStringLiteral("00E6") + IntToHex(v & 0xFF, 2), QStringLiteral("00E7") + IntToHex(v >> 8, 2)};
}

}  // namespace tagimage
