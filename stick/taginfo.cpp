/*
 * Turns the bytes of a received tag into display text and into profile values. identView splits
 * the ident block into a TagIdentView, whose area addresses and sizes friendlyLines and
 * copyTagToProfile then use to find parameters in the read-write and read-only buffers.
 * friendlyLines reads single parameters through an AreaReader, which yields nothing for bytes
 * outside the buffer. copyTagToProfile does not call tagCopyRefusal itself, so a caller has to ask
 * that first and copy only on an empty answer.
 */
#include "taginfo.h"

#include "app/constants.h"
#include "platform/conversions.h"
#include "tagimage/ttagdata.h"

#include <cmath>

namespace {
QString hexN(qulonglong v, int digits) { return QStringLiteral("%1").arg(v, digits, 16, QLatin1Char('0')).toUpper(); }
}  // namespace

TagIdentView identView(const uint8_t* b)
{
    TagIdentView v;
    for (int r = 0; r < 8; ++r) {
        QString row;
        for (int i = 0; i < 4; ++i)
            row += hexN(b[4 * r + i], 2) + QLatin1Char(' ');
        v.rawRows.append(row);
    }
    for (int i = 10; i <= 15; ++i)
        v.gtin += hexN(b[i], 2);
    v.fw = hexN(b[16], 2) + hexN(b[17], 2);
    v.hw = hexN(b[26], 2) + hexN(b[27], 2);
    // The serial stands high byte first, unlike the addresses and sizes below. The shift is done
    // on the unsigned value, so a set top bit cannot overflow a signed one.
    qint64 serial = 0;
    for (int i = 18; i <= 25; ++i)
        serial = static_cast<qint64>((static_cast<quint64>(serial) << 8) | b[i]);
    // Signed as the tag layer reads it; a negative serial keeps its sign before the 16 digits.
    v.serial = serial < 0 ? QStringLiteral("-%1").arg(-static_cast<qulonglong>(serial), 16, 10, QLatin1Char('0'))
                          : QStringLiteral("%1").arg(static_cast<qulonglong>(serial), 16, 10, QLatin1Char('0'));
    // Low byte first: bytes 0x10 0x02 give 16 + 256 * 2 = 528.
    v.rwAdr = b[2] + 256 * b[3];
    v.rwSize = b[4] + 256 * b[5];
    v.roAdr = b[6] + 256 * b[7];
    v.roSize = b[8] + 256 * b[9];
    return v;
}

QStringList areaRows(int start, int size, const uint8_t* buffer, int bufferSize)
{
    QStringList r;
    // The two extra rows are the CRC in front of the data, so `start` is the address of the first
    // CRC byte. The size comes from the tag and may exceed the buffer, hence the limit.
    const int n = std::min(size + 2, bufferSize);
    for (int k = 0; k < n; ++k)
        r.append(QStringLiteral("0x") + hexN(static_cast<qulonglong>(start + k) & 0xFFFF, 4) + QStringLiteral("  ") + hexN(buffer[k], 2));
    return r;
}

int daliCurveValue(uint8_t n)
{
    // Level 254 gives 10^(253 / 84.3333333 - 1) = 100, level 255 gives 102.8 and rounds to 103;
    // levels 0 and 1 both round to 0.
    return static_cast<int>(std::lround(std::pow(10.0, (static_cast<double>(n) - 1.0) / 84.3333333 - 1.0)));
}

const QString tagNotCompleteT[2] = {
    QStringLiteral("The tag was not received completely with good CRCs (%1). Nothing was copied; read the tag again."),
    QStringLiteral("Der Tag wurde nicht vollständig mit richtigen CRCs empfangen (%1). Es wurde nichts kopiert; "
                   "den Tag erneut lesen."),
};
const QString tagChangedT[2] = {
    QStringLiteral("Another tag has been received since the window was refreshed. Nothing was copied; press "
                   "\"Refresh\" first."),
    QStringLiteral("Seit der Anzeige wurde ein anderer Tag empfangen. Es wurde nichts kopiert; zuerst \"Refresh\" "
                   "drücken."),
};

QString tagCopyRefusal(const ReceivedTagStatus& now, uint32_t shownSequence)
{
    // Checked before the parts, because with another sequence number the good flags describe the
    // newer tag and not the one shown.
    if (now.sequence != shownSequence)
        return tr2(tagChangedT);
    QStringList missing;
    if (!now.identGood)
        missing << QStringLiteral("Ident");
    if (!now.rwGood)
        missing << QStringLiteral("RW");
    if (!now.roGood)
        missing << QStringLiteral("R");
    return missing.isEmpty() ? QString() : tr2(tagNotCompleteT).arg(missing.join(QStringLiteral(", ")));
}

bool identMatches(const TagIdentView& v, const STRUCT_XML_FILE_VARIABLES& p)
{
    return v.gtin == p.editGTIN && v.fw == p.editFW && v.hw == p.editHW;
}

namespace {
// Maps tag addresses to buffer positions. `start` is the address of bytes[0], the first CRC byte:
// with start 100, a parameter at address 102 is bytes[2], the first data byte.
struct AreaReader {
    const uint8_t* bytes;
    int bufferSize;
    int start;
    // Byte k of the parameter, or nothing outside the buffer.
    std::optional<int> at(const STRUCT_XML_VARIABLES_STRUCTURE& par, int k) const
    {
        // An address text that is no number counts as 0; for byte 0 of an area starting above 0
        // that gives a negative index and so no value.
        const int i = StrToIntDef(par.address, 0) - start + k;
        if (i < 0 || i >= bufferSize)
            return std::nullopt;
        return bytes[i];
    }
    // The first byte is the low one and the last byte of the parameter's size the high one: 0x2C
    // 0x01 with size 2 gives 1 * 256 + 44 = 300. Both must lie in the buffer.
    std::optional<int> le16(const STRUCT_XML_VARIABLES_STRUCTURE& par) const
    {
        const int size = StrToIntDef(par.size, 0);
        const auto lo = at(par, 0), hi = at(par, size - 1);
        if (!lo || !hi)
            return std::nullopt;
        return *hi * 256 + *lo;
    }
};

QString orNA(const std::optional<int>& v) { return v ? QString::number(*v) : QStringLiteral("N/A"); }

QString halfText(int byte)
{
    // One decimal at most, in its shortest form ("12.5", "40").
    const double v = std::round(byte * 0.5 * 10.0) / 10.0;
    return QString::number(v, 'g', 15);
}
}  // namespace

QStringList friendlyLines(const STRUCT_XML_FILE_VARIABLES& p, const TagIdentView& v, const uint8_t* rw, int rwBufferSize,
                          const uint8_t* ro, int roBufferSize)
{
    const AreaReader r{rw, rwBufferSize, v.rwAdr};
    const AreaReader o{ro, roBufferSize, v.roAdr};
    QStringList l;
    l << tr2(currentEqualsT) + orNA(r.le16(p.current));
    const auto life = r.at(p.lifeTime, 0);
    // The byte counts steps of 500, so 100 is shown as 50000.
    l << tr2(lifetimeEqualsT) + (life ? QString::number(*life * 500) : QStringLiteral("N/A"));
    const STRUCT_XML_VARIABLES_STRUCTURE* levels[] = {&p.Level0, &p.Level1, &p.Level2, &p.Level3, &p.Level4};
    for (int i = 0; i < 5; ++i) {
        const auto b = r.at(*levels[i], 0);
        l << QStringLiteral("Level%1 = ").arg(i) + (b ? halfText(*b) : QStringLiteral("N/A"));
    }
    // Curve value 103 comes from byte 255 alone, so that byte is shown as OFF and not as a level.
    const auto dc = r.at(p.dcLevel, 0);
    if (!dc)
        l << QStringLiteral("DCLevel = N/A");
    else if (daliCurveValue(static_cast<uint8_t>(*dc)) == 103)
        l << QStringLiteral("DCLevel = OFF");
    else
        l << QStringLiteral("DCLevel = ") + QString::number(daliCurveValue(static_cast<uint8_t>(*dc)));
    if (p.phaseControlEnable == 1) {
        l << QStringLiteral("Control Phase Level = ") + orNA(r.at(p.LstLevel, 0));
        l << QStringLiteral("Control Phase Mode = ") + orNA(r.at(p.LstMode, 0));
        // The value is in seconds: 3725 is shown as "1h 2m 5s".
        if (const auto t = r.le16(p.LstHold))
            l << QStringLiteral("Control Phase Time = %1h %2m %3s").arg(*t / 3600).arg((*t / 60) % 60).arg(*t % 60);
        else
            l << QStringLiteral("Control Phase Time = N/A");
    }
    if (p.daliSwitchEnable == 1)
        l << QStringLiteral("Dali Switch = ") + orNA(r.at(p.DaliSwitch, 0));
    // These two come through `o` from the read-only area; the lines above are read from the
    // read-write area.
    if (p.dali25xEnable == 1) {
        l << QStringLiteral("Sub250guarant Current = ") + orNA(o.at(p.sub250guarantI, 0));
        l << QStringLiteral("Sub250max Current = ") + orNA(o.at(p.sub250maxI, 0));
    }
    return l;
}

TagCopyResult copyTagToProfile(STRUCT_XML_FILE_VARIABLES& p, const TagIdentView& v, const uint8_t* rwImage512,
                               const uint8_t* roImage256)
{
    TagCopyResult r;
    // The layout is taken from the tag's own ident block, so the images are cut where this tag
    // says its areas lie.
    const TTagData td(v.rwAdr, v.rwSize, v.roAdr, v.roSize);
    r.conversionFailures = td.decodeProfile(p, td.rwArea(rwImage512), td.roArea(roImage256), false);
    // Runs after the decoding, so it judges the text now in the profile: 100 makes the level
    // active, 103 or a text that is no number (taken as 255) does not. With the group switched off
    // the result stays empty, which differs from false.
    if (p.dclevelAdjustEnableGlobal)
        r.dcLevelActive = StrToIntDef(p.dcLevel.defaultValue, 255) < 103;
    return r;
}
