/*
 * Builds a text account of a profile snapshot, one string per parameter. buildSummary writes a
 * fixed heading, then goes through the parameter groups in order and adds lines for those whose
 * enable flag is 1, leaving the larger groups to helpers that append to the same list. Nothing is
 * programmed here and the snapshot is only read. The lines are composed in English apart from a
 * few heading texts picked by language, and for language 1 a last pass rewrites the finished list.
 * That pass finds its lines by their exact wording, so the texts here and its table have to change
 * together.
 */
#include "tagimage/summary.h"

#include "app/constants.h"
#include "platform/clock.h"
#include "platform/conversions.h"
#include "platform/cp1252.h"

#include <QLocale>

namespace tagimage {

namespace {

// Language 1 selects the second text of a pair; every other value falls back to the first, so an
// unknown language cannot index outside the array.
const QString& pick(const QString (&pair)[2], const TagImageSnapshot& s) { return pair[s.language == 1 ? 1 : 0]; }

// Tells a real 0 from text that is no number. n is read only after the conversion has succeeded,
// so it needs no starting value.
bool isZero(const QString& v)
{
    int32_t n;
    return TryStrToInt(v, n) && n == 0;
}

// Lists the ticked entries of both DALI parts 251 and 253; the caller has one enable flag for the
// two. A ticked part 251 value is printed as it stands, even when it is the not-available text,
// whereas the part 253 entries leave such a value out.
void dali251Lines(const TagImageSnapshot& s, QStringList& out)
{
    const auto& p = s.profile;
    const auto& x = s.dali251;
    if (x.gtin)
        out << QStringLiteral("LumGTIN ") + p.sub251LumGtin.defaultValue;
    if (x.lumID)
        out << QStringLiteral("LumSN ") + p.sub251LumSN.defaultValue;
    out << (s.radSNIndex == 1 ? QStringLiteral("LumSN Count Up is Enabled") : QStringLiteral("LumSN Count Up is Disabled"));
    // The rows hold references into the profile, not copies, which works because the snapshot
    // outlives this function. The order of the rows is the order of the lines.
    const struct {
        bool ticked;
        const char* label;
        const QString& value;
    } rows[] = {
        {x.contFmtID, "ContentFormat ", p.sub251Format.defaultValue},
        {x.mfgYear, "MfgYear ", p.sub251year.defaultValue},
        {x.mfgWeek, "MfgWeek ", p.sub251week.defaultValue},
        {x.lumNomPow, "LumNomPow ", p.sub251InputPwr.defaultValue},
        {x.lumMinPow, "LumMinPow ", p.sub251minPwr.defaultValue},
        {x.lumMinVolt, "LumMinAcVolt ", p.sub251ACminVolt.defaultValue},
        {x.lumMaxVolt, "LumMaxAcVolt ", p.sub251ACmaxVolt.defaultValue},
        {x.lumLightOut, "LumKightOutput ", p.sub251LightOut.defaultValue},
        {x.cri, "LumCRI ", p.sub251CRI.defaultValue},
        {x.cct, "LumCCT ", p.sub251CCT.defaultValue},
        {x.ldt, "LumDeviceType ", p.sub251LightType.defaultValue},
        {x.lumColor, "LumColor ", p.sub251color.defaultValue},
        {x.lumIdent, "LumIdent ", p.sub251LumIdent.defaultValue},
    };
    for (const auto& r : rows)
        if (r.ticked)
            out << QLatin1String(r.label) + r.value;
    const auto& y = s.dali253;
    const auto avail = [](const STRUCT_XML_VARIABLES_STRUCTURE& b) { return b.defaultValue != notAvail; };
    if (avail(p.sub253LumLifeTime) && y.ratUseLifetime)
        out << QStringLiteral("LumLifeTime ") + p.sub253LumLifeTime.defaultValue;
    if (avail(p.sub253RefTemp) && y.refTemp)
        out << QStringLiteral("RefTemp ") + p.sub253RefTemp.defaultValue;
    if (avail(p.sub253UsefulStarts) && y.ratUseStarts)
        out << QStringLiteral("UsefulStarts ") + p.sub253UsefulStarts.defaultValue;
    // The two reset entries are listed only when their value is a number equal to 0, the same
    // condition under which calcDali253 writes the reset bytes. A value of 5 or plain text gives
    // no line.
    if (avail(p.sub253LedStartRes) && isZero(p.sub253LedStartRes.defaultValue) && y.startCntRst)
        out << QStringLiteral("LedStartRes ") + p.sub253LedStartRes.defaultValue;
    if (avail(p.sub253LedOnTimeRes) && isZero(p.sub253LedOnTimeRes.defaultValue) && y.onTimeRst)
        out << QStringLiteral("LedOnTimeRes ") + p.sub253LedOnTimeRes.defaultValue;
}

// Lists the DALI settings that have a value; an empty one gives no line at all, which differs from
// the "not set" lines. The value 255 gets its own wording where it has a special meaning, while
// the plain rows below print it like any other number.
void daliLines(const TagImageSnapshot& s, QStringList& out)
{
    const auto& p = s.profile;
    const QString k255 = QStringLiteral("255");
    // The comparison is made on the text, so only the exact characters 255 select the special
    // wording. A level of 80 for MaxLevel gives "MaxLevel 80", and 255 gives "MaxLevel not set".
    const auto special = [&](const STRUCT_XML_VARIABLES_STRUCTURE& b, const QString& label, const QString& at255) {
        const QString& v = b.defaultValue;
        if (v.isEmpty())
            return;
        out << (v == k255 ? at255 : label + QLatin1Char(' ') + v);
    };
    special(p.daAdress, QStringLiteral("daAdress"), QStringLiteral("daAdress not set"));
    // The sixteen scenes are reached by parameter number, 89 for Scene0 up to 104 for Scene15, so
    // this loop depends on the numbering behind param().
    for (int i = 0; i < 16; ++i) {
        const QString name = QStringLiteral("Scene") + QString::number(i);
        special(p.param(89 + i), name, name + QStringLiteral(" not set"));
    }
    special(p.daMaxLevel, QStringLiteral("MaxLevel"), QStringLiteral("MaxLevel not set"));
    special(p.daMinLevel, QStringLiteral("MinLevel"), QStringLiteral("MinLevel not set"));
    special(p.daPowerOnLevel, QStringLiteral("PowerOnLevel"), QStringLiteral("PowerOnLevel set to use last light level"));
    special(p.daSysFailLevel, QStringLiteral("SystemFailureLevel"),
            QStringLiteral("SystemFailureLevel set to use actual light level"));
    const struct {
        const STRUCT_XML_VARIABLES_STRUCTURE& b;
        const char* label;
    } plain[] = {
        {p.daExtendedFadeTimeBase, "ExtendedFadeTimeBase "}, {p.daExtendedFadeTimeMult, "ExtendedFadeTimeMulti "},
        {p.daFadeTime, "FadeTime "}, {p.daFadeRate, "FadeRate "}, {p.daGroups, "Groups "},
        {p.daFastFadeTime, "FastFadeTime "}, {p.DaliSwitch, "DaliSwitch "},
    };
    for (const auto& r : plain)
        if (!r.b.defaultValue.isEmpty())
            out << QLatin1String(r.label) + r.b.defaultValue;
}

// Lists the six points of the midnight schedule as three runs: levels from parameters 1 to 6,
// times from 7 to 12 and speeds from 13 to 18. Points 1 to 5 count as used up to the schedule's
// number of points, while point 6 is judged by the texts of its own edit fields.
void midnightLines(const TagImageSnapshot& s, QStringList& out)
{
    const auto& p = s.profile;
    const int n = s.midnightScheduleCase;
    // There are three outcomes: "not set" for an unused point or a value that means unset, the
    // value itself, or no line when a used point has an empty value that its run does not treat as
    // unset. With n = 3, point 4 reads "not set" even if the profile still holds a level of 80 for
    // it.
    const auto point = [&](const QString& name, int k, const QString& v, bool notSetValue, bool inUse) {
        if (notSetValue || !inUse)
            out << name + QString::number(k) + QStringLiteral(" not set");
        else if (!v.isEmpty())
            out << name + QString::number(k) + QLatin1Char(' ') + v;
    };
    for (int k = 1; k <= 6; ++k) {
        const QString& v = p.param(k).defaultValue;
        const bool inUse = k <= 5 ? n >= k : s.levelEdit6 != QLatin1String("0");
        point(QStringLiteral("MidnightLevel"), k, v, v == QLatin1String("255"), inUse);
    }
    for (int k = 1; k <= 6; ++k) {
        const QString& v = p.param(6 + k).defaultValue;
        const bool inUse = k <= 5 ? n >= k : !s.timeEdit6.isEmpty();
        point(QStringLiteral("MidnightTime"), k, v, v.isEmpty(), inUse);
    }
    for (int k = 1; k <= 6; ++k) {
        const QString& v = p.param(12 + k).defaultValue;
        const bool inUse = k <= 5 ? n >= k : s.speedLabel6 != QLatin1String(" - ");
        // Points 1 and 2 have no not-set text for their speed.
        point(QStringLiteral("MidnightSpeed"), k, v, k >= 3 && v.isEmpty(), inUse);
    }
    // Zone, longitude and latitude come from the snapshot, the three daylight-saving values from
    // the profile. Without the tick all six names are still listed as "not set", so the summary
    // has the same number of lines either way.
    if (s.dstChecked) {
        out << QStringLiteral("MidnightTimeZone ") + s.midnightTimeZone
            << QStringLiteral("MidnightLongitude ") + s.midnightLongitude
            << QStringLiteral("MidnightLatitude ") + s.midnightLatitude
            << QStringLiteral("MidnightDSTOn ") + p.MidnightDSTOn.defaultValue
            << QStringLiteral("MidnightDSTOFF ") + p.MidnightDSTOFF.defaultValue
            << QStringLiteral("MidnightDSToffset ") + p.MidnightDSToffset.defaultValue;
    } else {
        for (const char* name : {"MidnightTimeZone", "MidnightLongitude", "MidnightLatitude", "MidnightDSTOn",
                                 "MidnightDSTOFF", "MidnightDSToffset"})
            out << QLatin1String(name) + QStringLiteral(" not set");
    }
}

// The body's wording in German; the parameter names stay as the model files spell them.
void germanBody(QStringList& lines)
{
    // Each key must match the start of a composed line to the character, including its trailing or
    // double spaces. No key is the beginning of another, so the order of the rows does not matter;
    // a new key that breaks this must stand before the shorter one.
    static const char* const kPrefixes[][2] = {
        {"Type: ", "Typ: "},
        {"Ref.number: ", "Ref.-Nummer: "},
        {"Serial: ", "Seriennummer: "},
        {"Nominal_current ", "Nennstrom "},
        {"LumSN Count Up is Enabled", "LumSN Hochzählen eingeschaltet"},
        {"LumSN Count Up is Disabled", "LumSN Hochzählen ausgeschaltet"},
        {"PowerOnLevel set to use last light level", "PowerOnLevel: letzter Lichtwert"},
        {"SystemFailureLevel set to use actual light level", "SystemFailureLevel: aktueller Lichtwert"},
        {"DCLevel  OFF", "DCLevel  AUS"},
        {"Current PW Lock ", "Aktuelle PIN-Sperre "},
        {"Current Lock Set ", "Aktuelle Sperrfunktionen "},
        {"New PW Lock ", "Neue PIN-Sperre "},
    };
    const QString notSetEn = QStringLiteral(" not set"), notSetDe = QStringLiteral(" nicht gesetzt");
    for (QString& line : lines) {
        // The prefix and the ending are replaced independently, so one line can need both.
        // "Current PW Lock not set" first becomes "Aktuelle PIN-Sperre not set" and then "Aktuelle
        // PIN-Sperre nicht gesetzt".
        for (const auto& p : kPrefixes) {
            // The table holds umlauts, so its texts are decoded as UTF-8; the Latin-1 conversion
            // used for the ASCII labels would garble them.
            const QString en = QString::fromUtf8(p[0]);
            if (line.startsWith(en)) {
                line.replace(0, en.size(), QString::fromUtf8(p[1]));
                break;
            }
        }
        if (line.endsWith(notSetEn)) {
            line.chop(notSetEn.size());
            line += notSetDe;
        }
    }
}

}  // namespace

// Expects a complete snapshot and returns the lines together with the serial bytes for the lock
// code. A group whose flag is not exactly 1 leaves no trace in the text.
Summary buildSummary(const TagImageSnapshot& s)
{
    Summary r;
    QStringList& out = r.lines;
    const auto& p = s.profile;
    // The clock is read once, so that date and time belong to the same moment even when the
    // summary is made around midnight.
    const QDateTime now = programclock::now();
    // The date and time as the language writes them.
    const QLocale locale = s.language == 1 ? QLocale(QLocale::German, QLocale::Germany) : QLocale();
    // Each << adds one line, since + binds more tightly; the empty QString is a blank line.
    out << QStringLiteral("QD ZED idadaduvuvadu zudodiva ") + kProgramVersion
        << pick(sumInfoT, s)
        << pick(configNoT, s) + QString::number(s.activeSetting)
        << QString()
        << pick(dateT, s) + locale.toString(now.date(), QLocale::ShortFormat)
        << pick(timeT, s) + locale.toString(now.time(), QLocale::LongFormat)
        << pick(familyNameT, s) + QStringLiteral(": ") + p.familyName
        << QStringLiteral("Type: ") + p.type
        << QStringLiteral("Ref.number: ") + p.ref_number
        << QStringLiteral("GTIN: ") + p.editGTIN
        << QStringLiteral("Serial: ") + s.tagSerialText
        << QStringLiteral("FW: ") + p.editFW
        << QStringLiteral("HW: ") + p.editHW
        << QString(38, QLatin1Char('-'));
    // Taken from the snapshot and not from the "Serial: " line, so the translation cannot touch
    // it. It is filled even when the lock group is off.
    r.lockSerial = toCp1252(s.tagSerialText);

    if (p.currentAdjustEnable == 1)
        out << QStringLiteral("Nominal_current ") + p.current.defaultValue;
    if (p.cloAdjustEnable == 1) {
        out << QStringLiteral("LifeTime ") + p.lifeTime.defaultValue;
        // The profile counts the levels from 0 and the text from 1, so Level0 appears as "Level1"
        // and Level4 as "Level5".
        const STRUCT_XML_VARIABLES_STRUCTURE* lv[5] = {&p.Level0, &p.Level1, &p.Level2, &p.Level3, &p.Level4};
        for (int k = 0; k < 5; ++k)
            out << QStringLiteral("Level") + QString::number(k + 1) + QLatin1Char(' ') + lv[k]->defaultValue;
        out << QStringLiteral("LEDTime ") + p.LEDTime.defaultValue;
        if (s.driverBrand == QLatin1String("Morvathel"))
            out << QStringLiteral("CloTestMode ") + p.CloTestMode.defaultValue;
    }
    // The two spaces before OFF belong to the key in germanBody; with one space the line would
    // stay English.
    if (p.dclevelAdjustEnable == 1)
        out << (p.dcLevel.defaultValue == QLatin1String("255") ? QStringLiteral("DCLevel  OFF")
                                                               : QStringLiteral("DCLevel ") + p.dcLevel.defaultValue);
    if (p.ExtNTCAdjustEnable == 1)
        out << QStringLiteral("ExtNTCLevel1 ") + p.ExtNTCLevel1.defaultValue
            << QStringLiteral("ExtNTCLevel2 ") + p.ExtNTCLevel2.defaultValue
            << QStringLiteral("Temp1 ") + p.Temp1.defaultValue << QStringLiteral("Temp2 ") + p.Temp2.defaultValue
            << QStringLiteral("CutOffTemp ") + p.CutOffTemp.defaultValue;
    if (p.phaseControlEnable == 1)
        out << QStringLiteral("LstLevel ") + p.LstLevel.defaultValue << QStringLiteral("LstMode ") + p.LstMode.defaultValue
            << QStringLiteral("LstHold ") + p.LstHold.defaultValue;
    if (p.daliSwitchEnable == 1)
        out << QStringLiteral("DaliSwitch ") + p.DaliSwitch.defaultValue;
    if (p.dali25xEnable == 1)
        dali251Lines(s, out);
    if (p.daliEnable == 1)
        daliLines(s, out);
    if (p.midnightAdjustEnable == 1)
        midnightLines(s, out);
    if (p.pwLockAdjustEnable == 1) {
        // The current lock needs both a code in the profile and an entered PIN text; calcPwLock
        // likewise writes no current code while that PIN text is empty.
        out << (p.pwLock.defaultValue.isEmpty() || s.pwText.isEmpty() ? QStringLiteral("Current PW Lock not set")
                                                                        : QStringLiteral("Current PW Lock ") + p.pwLock.defaultValue)
            << (p.pwLockSet.defaultValue.isEmpty() ? QStringLiteral("Current Lock Set not set")
                                                   : QStringLiteral("Current Lock Set ") + p.pwLockSet.defaultValue)
            << (p.pwLockNewPW.defaultValue.isEmpty() ? QStringLiteral("New PW Lock not set")
                                                     : QStringLiteral("New PW Lock ") + p.pwLockNewPW.defaultValue);
    }
    // Has to run last, because it translates only lines that are already in the list.
    if (s.language == 1)
        germanBody(out);
    return r;
}

}  // namespace tagimage
