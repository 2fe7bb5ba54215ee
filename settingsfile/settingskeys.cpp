/*
 * Builds the ordered key table of a settings file and holds the number rule for its texts. The
 * first settingsFileKeys() call runs buildKeys, which turns the name tables into SettingsKey
 * entries: head integers, identity texts, then eleven keys for each parameter stem, with two
 * counters and the main-window keys put in between. An entry carries a pointer to member instead
 * of a value, so the one table serves whichever profile or main state it is applied to. A name
 * that the profile tables do not know, or a wrong total, throws std::logic_error.
 */
#include "settingskeys.h"

#include "platform/conversions.h"

#include <QSet>
#include <stdexcept>

namespace {
// The order here is the file order. buildKeys puts further keys in after the 22nd, 60th and 110th
// stem, so adding or moving a stem can shift those places too. A list shorter than
// kSettingsStemCount still compiles and leaves null pointers at its end.
const char* const kStems[kSettingsStemCount] = {
    "current", "lifeTime", "Level0", "Level1", "Level2", "Level3", "Level4", "LEDTime", "CloTestMode", "dcLevel",
    "Temp1", "ExtNTCLevel1", "Temp2", "ExtNTCLevel2", "CutOffTemp", "NTCType", "LstLevel", "LstMode", "LstHold",
    "DaliSwitch", "sub251Format", "sub251LumGtin",
    // dali251SNcount
    "sub251LumSN", "sub251year", "sub251week", "sub251InputPwr", "sub251minPwr", "sub251ACminVolt",
    "sub251ACmaxVolt", "sub251LightOut", "sub251CRI", "sub251CCT", "sub251LightType", "sub251color",
    "sub251LumIdent", "sub253RefTemp", "sub253LumLifeTime", "sub253LedStartRes", "sub253UsefulStarts",
    "sub253LedOnTimeRes", "sub253LedOp", "sub253LedStart", "sub253LedFail", "sub253LedTempDerate",
    "sub253LedTempDown", "sub253LedShort", "sub253LedOpen", "sub252activLed", "sub253GearOp", "sub253GearStart",
    "sub253GearFail", "sub253GearTempDerate", "sub253GearTempDown", "sub253GearUnderV", "sub253GearOverV",
    "sub253GearPwrLim", "sub252apparentIn", "sub252activIn", "sub250guarantI", "sub250maxI",
    // daliAdrCount
    "daAdress", "daScene0", "daScene1", "daScene2", "daScene3", "daScene4", "daScene5", "daScene6", "daScene7",
    "daScene8", "daScene9", "daScene10", "daScene11", "daScene12", "daScene13", "daScene14", "daScene15",
    "daMaxLevel", "daMinLevel", "daPowerOnLevel", "daSysFailLevel", "daExtendedFadeTimeBase",
    "daExtendedFadeTimeMult", "daFadeTime", "daFadeRate", "daGroups", "daFastFadeTime", "daFwMajor", "daFwMinor",
    "MidnightLevel1", "MidnightLevel2", "MidnightLevel3", "MidnightLevel4", "MidnightLevel5", "MidnightLevel6",
    "MidnightTime1", "MidnightTime2", "MidnightTime3", "MidnightTime4", "MidnightTime5", "MidnightTime6",
    "MidnightSpeed1", "MidnightSpeed2", "MidnightSpeed3", "MidnightSpeed4", "MidnightSpeed5", "MidnightSpeed6",
    "MidnightDSTOn", "MidnightDSTOFF", "MidnightDSToffset",
    // the seven main-window keys
    "pwLock", "pwLockSet"};

// The integers at the head of the file: tag, the ten offered groups, the ten chosen ones.
const char* const kHeadIntegers[21] = {
    "tag", "currentAdjustEnableGlobal", "cloAdjustEnableGlobal", "dclevelAdjustEnableGlobal",
    "ExtNTCAdjustEnableGlobal", "phaseControlEnableGlobal", "daliSwitchEnableGlobal", "dali25xEnableGlobal",
    "daliEnableGlobal", "midnightAdjustEnableGlobal", "pwLockAdjustEnableGlobal", "currentAdjustEnable",
    "cloAdjustEnable", "dclevelAdjustEnable", "ExtNTCAdjustEnable", "phaseControlEnable", "daliSwitchEnable",
    "dali25xEnable", "daliEnable", "midnightAdjustEnable", "pwLockAdjustEnable"};

// This order sets the file order; that of kIdentityTexts plays no part, because identityMember
// searches it by name.
const char* const kIdentityKeys[10] = {"programmer_Nfc_FW", "familyName", "type", "ref_number", "editGTIN",
                                       "programmer", "editFW", "editHW", "editSerial", "memoData"};

// Ties a key to a MainState text by pointer to member, so no MainState has to exist while the
// table is built.
struct MainKey {
    const char* name;
    QString MainState::*member;
};
// The ".defaultValue" endings are part of the literal names: these keys stand alone, without the
// ten sibling keys that a parameter stem gets.
const MainKey kMainKeys[6] = {
    {"MidnightAstro.defaultValue", &MainState::midnightAstro},
    {"MidnightTimeZoneDefaultValue.defaultValue", &MainState::midnightTimeZone},
    {"MidnightTimeZoneHoursDefaultValue.defaultValue", &MainState::midnightTimeZoneHours},
    {"MidnightTimeZoneMinutesDefaultValue.defaultValue", &MainState::midnightTimeZoneMinutes},
    {"MidnightLongitudeDefaultValue.defaultValue", &MainState::midnightLongitude},
    {"MidnightLatitudeDefaultValue.defaultValue", &MainState::midnightLatitude},
};

// Order of a stem's eleven member keys. The two arrays differ only in whether factor or offset
// comes first; each must name every ParamField once, or a member would be lost or doubled without
// changing the key count.
const ParamField kStandardOrder[kParamFieldCount] = {
    ParamField::list, ParamField::min,    ParamField::max,    ParamField::defaultValue,
    ParamField::unit, ParamField::address, ParamField::size, ParamField::step,
    ParamField::factor, ParamField::offset, ParamField::convform};
const ParamField kOffsetFirstOrder[kParamFieldCount] = {
    ParamField::list, ParamField::min,    ParamField::max,    ParamField::defaultValue,
    ParamField::unit, ParamField::address, ParamField::size, ParamField::step,
    ParamField::offset, ParamField::factor, ParamField::convform};

// Exact, case-sensitive search. A miss is an error in the name tables, not in a user's file, so it
// throws rather than return a null member pointer that must not be applied to a profile.
int32_t STRUCT_XML_FILE_VARIABLES::*integerMember(const QString& name)
{
    for (const auto& i : kProfileIntegers)
        if (name == QLatin1String(i.name))
            return i.member;
    throw std::logic_error("unknown profile integer " + name.toStdString());
}

QString STRUCT_XML_FILE_VARIABLES::*identityMember(const QString& name)
{
    for (const auto& i : kIdentityTexts)
        if (name == QLatin1String(i.name))
            return i.member;
    throw std::logic_error("unknown identity text " + name.toStdString());
}

// Point 1..6 when `stem` is prefix followed by one digit 1..6, else 0.
int pointOf(const QString& stem, QLatin1String prefix)
{
    // The length test comes first, so back() never meets an empty text and "MidnightTime12" fails.
    // "MidnightTime3" has 12 + 1 characters and gives 3; an ending such as 0, 7 or a letter gives
    // 0, meaning no point.
    if (stem.size() != prefix.size() + 1 || !stem.startsWith(prefix))
        return 0;
    const int d = stem.back().unicode() - '0';
    return d >= 1 && d <= 6 ? d : 0;
}

void addInteger(std::vector<SettingsKey>& keys, const char* name)
{
    SettingsKey k;
    k.name = QLatin1String(name);
    k.kind = SettingsKeyKind::ProfileInteger;
    k.integer = integerMember(k.name);
    keys.push_back(k);
}

// Parameters whose value is a text: the luminaire colour and identification, the two power-supply
// edits (free text) and the NTC type (a choice of its list).
bool holdsTextValue(const QString& stem)
{
    return stem == QLatin1String("sub251color") || stem == QLatin1String("sub251LumIdent") ||
           stem == QLatin1String("sub250guarantI") || stem == QLatin1String("sub250maxI") ||
           stem == QLatin1String("NTCType");
}

// holdsTextValue decides for defaultValue alone: the free-text stems still have numeric min and
// max, and only NTCType has text limits as well. A ParamField added later would fall to the
// default branch and count as text.
bool numericField(const QString& stem, ParamField f)
{
    switch (f) {
    case ParamField::defaultValue: return !holdsTextValue(stem);
    case ParamField::min:
    case ParamField::max: return stem != QLatin1String("NTCType");
    case ParamField::address:
    case ParamField::size:
    case ParamField::step:
    case ParamField::factor:
    case ParamField::offset:
    case ParamField::convform: return true;  // the decoder picks its conversion by number
    default: return false;                    // list, unit
    }
}

// Members that may hold fractions: a model file's description values (limits, step, factor,
// offset), the CLO and Midnight levels, the CLO test level and the energy counters as the
// read-out writes them ("12.5").
bool readAsFraction(const QString& stem, ParamField f)
{
    // Address, size and convform take the default branch and stay whole for every stem. Only
    // defaultValue depends on the stem: Level0 may hold "12.5", LEDTime may not.
    switch (f) {
    case ParamField::min:
    case ParamField::max:
    case ParamField::step:
    case ParamField::factor:
    case ParamField::offset: return true;
    case ParamField::defaultValue: break;
    default: return false;
    }
    static const QSet<QString> fractionValues = {
        QStringLiteral("Level0"),         QStringLiteral("Level1"),           QStringLiteral("Level2"),
        QStringLiteral("Level3"),         QStringLiteral("Level4"),           QStringLiteral("CloTestMode"),
        QStringLiteral("sub252activLed"), QStringLiteral("sub252apparentIn"), QStringLiteral("sub252activIn")};
    return fractionValues.contains(stem) || pointOf(stem, QLatin1String("MidnightLevel")) > 0;
}

void addStem(std::vector<SettingsKey>& keys, const QString& stem)
{
    const int pos = parameterPosition(stem);
    if (pos < 0)
        throw std::logic_error("unknown parameter " + stem.toStdString());
    const ParamField* order = stemHasOffsetFirst(stem) ? kOffsetFirstOrder : kStandardOrder;
    for (int f = 0; f < kParamFieldCount; ++f) {
        SettingsKey k;
        k.name = stem + QLatin1Char('.') + QLatin1String(paramFieldName(order[f]));
        k.kind = SettingsKeyKind::Parameter;
        k.param = kParameterTable[static_cast<size_t>(pos)].member;
        k.field = order[f];
        k.numeric = numericField(stem, order[f]);
        // The numeric test is needed because readAsFraction accepts limits for every stem: without
        // it NTCType.min, a text, would be marked as a fraction.
        k.fraction = k.numeric && readAsFraction(stem, order[f]);
        // The lock came last: its keys follow the Midnight keys.
        k.currentVersionOnly = stem == QLatin1String("pwLock") || stem == QLatin1String("pwLockSet");
        // Only the defaultValue key gets a point number, so strictInteger() is true for
        // MidnightTime3.defaultValue but false for MidnightTime3.min.
        if (order[f] == ParamField::defaultValue) {
            k.midnightTimePoint = pointOf(stem, QLatin1String("MidnightTime"));
            k.midnightSpeedPoint = pointOf(stem, QLatin1String("MidnightSpeed"));
        }
        keys.push_back(k);
    }
}

std::vector<SettingsKey> buildKeys()
{
    std::vector<SettingsKey> keys;
    keys.reserve(kSettingsKeyCount);
    for (const char* n : kHeadIntegers)
        addInteger(keys, n);
    for (const char* n : kIdentityKeys) {
        SettingsKey k;
        k.name = QLatin1String(n);
        k.kind = SettingsKeyKind::IdentityText;
        k.text = identityMember(k.name);
        keys.push_back(k);
    }
    const auto& stems = settingsFileStems();
    for (int s = 0; s < kSettingsStemCount; ++s) {
        addStem(keys, stems[static_cast<size_t>(s)]);
        // s + 1 is the number of stems added so far: dali251SNcount follows sub251LumGtin,
        // daliAdrCount follows sub250maxI, and the main-window keys follow MidnightDSToffset,
        // ahead of the lock.
        if (s + 1 == 22)
            addInteger(keys, "dali251SNcount");
        else if (s + 1 == 60)
            addInteger(keys, "daliAdrCount");
        else if (s + 1 == 110) {
            for (const MainKey& m : kMainKeys) {
                SettingsKey k;
                k.name = QLatin1String(m.name);
                k.kind = SettingsKeyKind::MainText;
                k.mainText = m.member;
                keys.push_back(k);
            }
            SettingsKey k;
            k.name = QStringLiteral("MidnightScheduleCase.defaultValue");
            k.kind = SettingsKeyKind::ScheduleCase;
            keys.push_back(k);
        }
    }
    // 21 head integers + 10 identity texts + 112 stems * 11 members + 2 counters + 6 main texts +
    // 1 schedule case = 1272. A new key needs a new kSettingsKeyCount, or the first use of the
    // table throws.
    if (keys.size() != static_cast<size_t>(kSettingsKeyCount))
        throw std::logic_error("settings file key table has the wrong size");
    return keys;
}
}  // namespace

bool settingsValueIsNumber(const QString& text, bool fraction)
{
    // Empty and "N/A" pass here only; settingsTextIsNumber has no such exception for them.
    if (text.isEmpty() || text == QLatin1String("N/A"))
        return true;
    return settingsTextIsNumber(text, fraction);
}

bool settingsTextIsNumber(const QString& text, bool fraction)
{
    // Whole numbers exactly as the program converts them: blanks before, a sign, decimal digits
    // or "$" / "0x" hex.
    int64_t n = 0;
    if (TryStrToInt64(text, n))
        return true;
    // The empty test also protects text.back() below, which needs at least one character.
    if (!fraction || text.isEmpty())
        return false;
    // Fractions as the editors and the read-out write them: the same blanks before, a point or the
    // number format's decimal separator; no exponent and nothing after the digits.
    const QChar last = text.back();
    // Checked before the conversion, so that "1e5", "12.5 " and texts ending in a letter are
    // refused whatever TryStrToFloat would accept.
    if (!(last.isDigit() || last == QLatin1Char('.') || last == defaultDecimalSeparator()) ||
        text.contains(QLatin1Char('e'), Qt::CaseInsensitive) || text.contains(QLatin1Char('\t')))
        return false;
    double d = 0;
    // With a comma as the number format's separator, "12.5" passes the first try and "12,5" the
    // second.
    return TryStrToFloat(text, d, QLatin1Char('.')) || TryStrToFloat(text, d, defaultDecimalSeparator());
}

QString settingsSectionName()
{
    return QStringLiteral("settings") + QString::number(1) + QStringLiteral("_variables");
}

const std::vector<QString>& settingsFileStems()
{
    static const std::vector<QString> stems = [] {
        std::vector<QString> v;
        for (const char* s : kStems)
            v.push_back(QLatin1String(s));
        return v;
    }();
    return stems;
}

bool stemHasOffsetFirst(const QString& stem)
{
    // Six named stems plus 6 * 3 Midnight ones make 24; the other 88 use kStandardOrder.
    static const QSet<QString> offsetFirst = [] {
        QSet<QString> s{QStringLiteral("current"), QStringLiteral("MidnightDSTOn"), QStringLiteral("MidnightDSTOFF"),
                        QStringLiteral("MidnightDSToffset"), QStringLiteral("pwLock"), QStringLiteral("pwLockSet")};
        for (int i = 1; i <= 6; ++i) {
            s.insert(QStringLiteral("MidnightLevel%1").arg(i));
            s.insert(QStringLiteral("MidnightTime%1").arg(i));
            s.insert(QStringLiteral("MidnightSpeed%1").arg(i));
        }
        return s;
    }();
    return offsetFirst.contains(stem);
}

const std::vector<SettingsKey>& settingsFileKeys()
{
    // Built once, even when first calls run at the same time, and constant afterwards, so
    // references to its keys stay valid. If buildKeys throws, the next call builds again.
    static const std::vector<SettingsKey> keys = buildKeys();
    return keys;
}
