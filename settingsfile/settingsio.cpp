#include "settingsio.h"

#include "app/constants.h"
#include "platform/conversions.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "app/defaults.h"
#include "settingsfile/settingskeys.h"
#include "tagimage/ttagdata.h"

#include <QFileInfo>

namespace {
const QString kMissing = QStringLiteral("0");

// The stored form of a Midnight time or speed: a whole number, so the file always loads again.
QString storedInteger(const QString& text)
{
    int32_t n = 0;
    return TryStrToInt(text, n) ? IntToStr(n) : kMissing;
}

QString valueOf(const SettingsKey& k, const STRUCT_XML_FILE_VARIABLES& p, const MainState& s)
{
    switch (k.kind) {
    case SettingsKeyKind::ProfileInteger: return IntToStr(p.*(k.integer));
    case SettingsKeyKind::IdentityText: return p.*(k.text);
    case SettingsKeyKind::Parameter: {
        const QString& v = paramField(p.*(k.param), k.field);
        return k.strictInteger() ? storedInteger(v) : v;
    }
    case SettingsKeyKind::MainText: return s.*(k.mainText);
    case SettingsKeyKind::ScheduleCase: return IntToStr(s.midnightScheduleCase);
    }
    return QString();
}
}  // namespace

QString settingsFileValue(const QString& text)
{
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString v = text;
    v.replace(QLatin1String("\r\n"), QLatin1String(" "));
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return v;
}

void writeSettingsKeys(IniFile& ini, const STRUCT_XML_FILE_VARIABLES& profile, const MainState& state)
{
    const QString section = settingsSectionName();
    for (const SettingsKey& k : settingsFileKeys())
        ini.WriteString(section, k.name, settingsFileValue(valueOf(k, profile, state)));
}

void writeSettingsFile(IniFile& ini, STRUCT_XML_FILE_VARIABLES& profile, const MainState& state,
                       const QString& guarantIText, const QString& maxIText)
{
    profile.sub250guarantI.defaultValue = guarantIText;
    profile.sub250maxI.defaultValue = maxIText;
    writeSettingsKeys(ini, profile, state);
    ini.UpdateFile();
}

SettingsLoadResult readSettingsFile(const IniFile& ini, STRUCT_XML_FILE_VARIABLES& profile, MainState& state,
                                    const SettingsDisplayCheck& displayRefuses)
{
    SettingsLoadResult r;
    const QString section = settingsSectionName();
    if (ini.ReadString(section, QStringLiteral("programmer_Nfc_FW"), kMissing) == kMissing) {
        r.outcome = SettingsLoadResult::Outcome::OldVersion;
        return r;
    }
    const auto& keys = settingsFileKeys();
    // The writer always writes the lock's keys last. A file with the last key is of the current
    // version and must hold every key; an older one ends before the lock's keys, which then read
    // as "0"; a file that holds only some of them was cut short.
    bool older = !ini.ValueExists(section, keys.back().name);
    for (const SettingsKey& k : keys)
        if (older && k.currentVersionOnly && ini.ValueExists(section, k.name))
            older = false;

    // Everything goes into copies first and is checked whole, so a file that fails changes nothing.
    STRUCT_XML_FILE_VARIABLES p = profile;
    MainState s = state;

    auto fail = [&](const QString& key, const QString& text) {
        r.outcome = SettingsLoadResult::Outcome::FormatProblem;
        r.failedKey = key;
        r.failedValue = text;
        return r;
    };

    for (const SettingsKey& k : keys) {
        const bool present = ini.ValueExists(section, k.name);
        if (!present && !(k.currentVersionOnly && older)) {
            r.outcome = SettingsLoadResult::Outcome::Incomplete;
            r.failedKey = k.name;
            return r;
        }
        const QString text = present ? ini.ReadString(section, k.name, kMissing) : kMissing;
        switch (k.kind) {
        case SettingsKeyKind::ProfileInteger: {
            int32_t n = 0;
            if (!TryStrToInt(text, n))
                return fail(k.name, text);
            p.*(k.integer) = n;
            break;
        }
        case SettingsKeyKind::IdentityText: p.*(k.text) = text; break;
        case SettingsKeyKind::Parameter:
            if (k.strictInteger()) {
                int32_t n = 0;
                if (!TryStrToInt(text, n))
                    return fail(k.name, text);
                paramField(p.*(k.param), k.field) = IntToStr(n);
                if (k.midnightTimePoint > 0)
                    s.midnightTimeMinutes[static_cast<size_t>(k.midnightTimePoint)] = n;
                else
                    s.midnightSpeedCode[static_cast<size_t>(k.midnightSpeedPoint)] =
                        n >= 0 && n <= 255 ? static_cast<uint8_t>(n) : uint8_t{0};
            } else {
                if (k.numeric && !settingsValueIsNumber(text, k.fraction))
                    return fail(k.name, text);
                paramField(p.*(k.param), k.field) = text;
            }
            break;
        case SettingsKeyKind::MainText: s.*(k.mainText) = text; break;
        case SettingsKeyKind::ScheduleCase:
            // The number of points indexes the six Midnight points: anything else is no schedule.
            if (!TryStrToInt(text, s.midnightScheduleCase) || s.midnightScheduleCase < 0 ||
                s.midnightScheduleCase > 6)
                return fail(k.name, text);
            break;
        }
    }

    // What the display would refuse is refused here, before anything changes.
    if (displayRefuses) {
        const QString key = displayRefuses(p, s);
        if (!key.isEmpty())
            return fail(key, ini.ReadString(section, key, kMissing));
    }

    profile = p;
    state.midnightAstro = s.midnightAstro;
    state.midnightTimeZone = s.midnightTimeZone;
    state.midnightTimeZoneHours = s.midnightTimeZoneHours;
    state.midnightTimeZoneMinutes = s.midnightTimeZoneMinutes;
    state.midnightLongitude = s.midnightLongitude;
    state.midnightLatitude = s.midnightLatitude;
    state.midnightScheduleCase = s.midnightScheduleCase;
    state.midnightTimeMinutes = s.midnightTimeMinutes;
    state.midnightSpeedCode = s.midnightSpeedCode;
    state.programmingDeviceKind = -1;
    return r;
}

namespace {
// The groups of the tag image in the order the display computes them, each with its flag.
struct ImageGroup {
    int32_t STRUCT_XML_FILE_VARIABLES::*chosen;
    int (*calc)(const TagImageSnapshot&, QStringList&);
    const char* firstKey;  // named when no single key is to blame
};
const ImageGroup kImageGroups[] = {
    {&STRUCT_XML_FILE_VARIABLES::currentAdjustEnable, tagimage::calcCurrent, "current.defaultValue"},
    {&STRUCT_XML_FILE_VARIABLES::cloAdjustEnable, tagimage::calcClo, "lifeTime.defaultValue"},
    {&STRUCT_XML_FILE_VARIABLES::dclevelAdjustEnable, tagimage::calcDcLevel, "dcLevel.defaultValue"},
    {&STRUCT_XML_FILE_VARIABLES::phaseControlEnable, tagimage::calcControlPhasing, "LstLevel.defaultValue"},
    {&STRUCT_XML_FILE_VARIABLES::daliSwitchEnable, tagimage::calcDaliSwitch, "DaliSwitch.defaultValue"},
    {&STRUCT_XML_FILE_VARIABLES::dali25xEnable, tagimage::calcDali251, "sub251Format.defaultValue"},
    {&STRUCT_XML_FILE_VARIABLES::dali25xEnable, tagimage::calcDali253, "sub253RefTemp.defaultValue"},
    {&STRUCT_XML_FILE_VARIABLES::daliEnable, tagimage::calcDali, "daAdress.defaultValue"},
    {&STRUCT_XML_FILE_VARIABLES::midnightAdjustEnable, tagimage::calcMidnight, "MidnightLevel1.defaultValue"},
    {&STRUCT_XML_FILE_VARIABLES::pwLockAdjustEnable, tagimage::calcPwLock, "pwLock.defaultValue"},
};

bool groupPasses(const ImageGroup& g, const TagImageSnapshot& s)
{
    QStringList lines;
    return g.calc(s, lines) == 0;
}
}  // namespace

SettingsDisplayCheck tagImageDisplayCheck(const TagImageSnapshot& window)
{
    return [window](const STRUCT_XML_FILE_VARIABLES& p, const MainState& st) -> QString {
        TagImageSnapshot s = window;
        s.profile = p;
        s.midnightScheduleCase = st.midnightScheduleCase;
        s.midnightTimeZone = st.midnightTimeZone;
        s.midnightLongitude = st.midnightLongitude;
        s.midnightLatitude = st.midnightLatitude;
        // The choices as showing the profile leaves them: the states it derives from the profile,
        // and the luminaire-data boxes, which the file does not hold, as the Load derives them.
        s.dcLevelActive = p.dcLevel.defaultValue != QLatin1String("255");
        const TagChoices boxes = profileChoices(p);
        if (boxes.dali251)
            s.dali251 = *boxes.dali251;
        if (boxes.dali253)
            s.dali253 = *boxes.dali253;
        if (st.midnightAstro == QLatin1String("1") || st.midnightAstro == QLatin1String("0"))
            s.dstChecked = st.midnightAstro == QLatin1String("1");
        const bool standard = StrToIntDef(p.sub251Format.defaultValue, 0) == 3;
        // Unticking "Std." unticks every luminaire box.
        if (s.dali251.cfidStd && !standard)
            s.dali251 = Dali251Boxes{};
        s.dali251.cfidStd = standard;
        // The lock code is checked whatever was typed for the profile shown before; the new code is
        // never in the file.
        s.pwText = QStringLiteral("x");
        s.pwNewText.clear();

        // Showing a DC level outside its limits would move it into them, in the profile too.
        if (p.dclevelAdjustEnable != 0 && p.dcLevel.defaultValue != QLatin1String("255")) {
            const int32_t v = StrToIntDef(p.dcLevel.defaultValue, 0);
            if (v > StrToIntDef(p.dcLevel.max, 100) || v < StrToIntDef(p.dcLevel.min, 0))
                return QStringLiteral("dcLevel.defaultValue");
        }

        // The group's reports are the display's business; this trial shows nothing.
        RecordingMessageBoxes quiet;
        STRUCT_XML_FILE_VARIABLES defaults;
        fillDefaultProfile(defaults);
        for (const ImageGroup& g : kImageGroups) {
            if (p.*(g.chosen) != 1 || groupPasses(g, s))
                continue;
            // The key to name: the one whose default value makes the group pass.
            for (const SettingsKey& k : settingsFileKeys()) {
                if (k.kind != SettingsKeyKind::Parameter)
                    continue;
                const QString& mine = paramField(p.*(k.param), k.field);
                const QString& def = paramField(defaults.*(k.param), k.field);
                if (mine == def)
                    continue;
                TagImageSnapshot t = s;
                paramField(t.profile.*(k.param), k.field) = def;
                if (groupPasses(g, t))
                    return k.name;
            }
            return QLatin1String(g.firstKey);
        }
        return QString();
    };
}

namespace {
// A value as the box quotes it: short enough for one line.
QString quoted(const QString& v)
{
    const int kMax = 40;
    return QLatin1Char('\'') + (v.size() > kMax ? v.left(kMax) + QStringLiteral("...") : v) + QLatin1Char('\'');
}
}  // namespace

QString settingsLoadRefusalText(const SettingsLoadResult& r)
{
    switch (r.outcome) {
    case SettingsLoadResult::Outcome::Loaded: return QString();
    case SettingsLoadResult::Outcome::OldVersion: return tr2(oldVersionFileT);
    case SettingsLoadResult::Outcome::Incomplete:
        return tr2(settingsRefusedT) + QLatin1Char('\n') + tr2(settingsMissingKeyT).arg(r.failedKey);
    case SettingsLoadResult::Outcome::FormatProblem:
        return tr2(settingsRefusedT) + QLatin1Char('\n') +
               tr2(settingsBadValueT).arg(r.failedKey, quoted(r.failedValue));
    }
    return QString();
}

SettingsFileOpening openSettingsFileForLoad(const QString& path)
{
    SettingsFileOpening o;
    try {
        auto ini = std::make_shared<IniFile>(path);
        // A path where nothing exists reads as an empty object: for a load that is no file.
        if (!QFileInfo::exists(path) && ini->sections().isEmpty()) {
            o.problem = SettingsFileOpening::Problem::Missing;
            return o;
        }
        o.ini = std::move(ini);
    } catch (const EIniFileError& e) {
        switch (e.problem()) {
        case IniFileProblem::Folder: o.problem = SettingsFileOpening::Problem::Folder; break;
        case IniFileProblem::NotRegular: o.problem = SettingsFileOpening::Problem::Special; break;
        case IniFileProblem::NoAccess: o.problem = SettingsFileOpening::Problem::NoAccess; break;
        case IniFileProblem::LinkLoop: o.problem = SettingsFileOpening::Problem::LinkLoop; break;
        case IniFileProblem::TooLarge: o.problem = SettingsFileOpening::Problem::TooLarge; break;
        case IniFileProblem::Other: o.problem = SettingsFileOpening::Problem::Unreadable; break;
        }
        o.detail = e.message();
    }
    return o;
}

QString settingsOpeningRefusalText(const QString& path, const SettingsFileOpening& o)
{
    QString why;
    switch (o.problem) {
    case SettingsFileOpening::Problem::None: return QString();
    case SettingsFileOpening::Problem::Missing: why = tr2(settingsPathMissingT).arg(path); break;
    case SettingsFileOpening::Problem::Folder: why = tr2(settingsPathFolderT).arg(path); break;
    case SettingsFileOpening::Problem::Special: why = tr2(settingsPathSpecialT).arg(path); break;
    case SettingsFileOpening::Problem::NoAccess: why = tr2(settingsPathNoAccessT).arg(path); break;
    case SettingsFileOpening::Problem::LinkLoop: why = tr2(settingsPathLoopT).arg(path); break;
    case SettingsFileOpening::Problem::TooLarge:
        why = tr2(settingsPathTooLargeT).arg(path).arg(IniFile::kMaxBytes / (1024 * 1024));
        break;
    case SettingsFileOpening::Problem::Unreadable: why = tr2(settingsPathUnreadableT).arg(path, o.detail); break;
    }
    return tr2(settingsRefusedT) + QLatin1Char('\n') + why;
}
