#include "settingsio.h"

#include "platform/conversions.h"
#include "platform/inifile.h"
#include "settingsfile/settingskeys.h"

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

SettingsLoadResult readSettingsFile(const IniFile& ini, STRUCT_XML_FILE_VARIABLES& profile, MainState& state)
{
    SettingsLoadResult r;
    const QString section = settingsSectionName();
    if (ini.ReadString(section, QStringLiteral("programmer_Nfc_FW"), kMissing) == kMissing) {
        r.outcome = SettingsLoadResult::Outcome::OldVersion;
        return r;
    }
    // The writer always writes this key last: without it the file was cut short.
    const SettingsKey& last = settingsFileKeys().back();
    if (!ini.ValueExists(section, last.name)) {
        r.outcome = SettingsLoadResult::Outcome::Incomplete;
        r.failedKey = last.name;
        return r;
    }

    // Everything goes into copies first, so a file that fails half-way changes nothing.
    STRUCT_XML_FILE_VARIABLES p = profile;
    QString mainTexts[6];
    QString MainState::*const mainMembers[6] = {&MainState::midnightAstro,         &MainState::midnightTimeZone,
                                                &MainState::midnightTimeZoneHours, &MainState::midnightTimeZoneMinutes,
                                                &MainState::midnightLongitude,     &MainState::midnightLatitude};
    for (int i = 0; i < 6; ++i)
        mainTexts[i] = state.*mainMembers[i];
    int32_t scheduleCase = 0;
    std::array<int32_t, 7> minutes = state.midnightTimeMinutes;
    std::array<uint8_t, 7> speeds = state.midnightSpeedCode;

    auto fail = [&](const SettingsKey& k, const QString& text) {
        r.outcome = SettingsLoadResult::Outcome::FormatProblem;
        r.failedKey = k.name;
        r.failedValue = text;
        return r;
    };

    for (const SettingsKey& k : settingsFileKeys()) {
        const QString text = ini.ReadString(section, k.name, kMissing);
        switch (k.kind) {
        case SettingsKeyKind::ProfileInteger: p.*(k.integer) = StrToIntDef(text, 0); break;
        case SettingsKeyKind::IdentityText: p.*(k.text) = text; break;
        case SettingsKeyKind::Parameter:
            if (k.strictInteger()) {
                int32_t n = 0;
                if (!TryStrToInt(text, n))
                    return fail(k, text);
                paramField(p.*(k.param), k.field) = IntToStr(n);
                if (k.midnightTimePoint > 0)
                    minutes[static_cast<size_t>(k.midnightTimePoint)] = n;
                else
                    speeds[static_cast<size_t>(k.midnightSpeedPoint)] =
                        n >= 0 && n <= 255 ? static_cast<uint8_t>(n) : uint8_t{0};
            } else {
                paramField(p.*(k.param), k.field) = text;
            }
            break;
        case SettingsKeyKind::MainText:
            for (int i = 0; i < 6; ++i)
                if (k.mainText == mainMembers[i])
                    mainTexts[i] = text;
            break;
        case SettingsKeyKind::ScheduleCase:
            // The number of points indexes the six Midnight points: anything else is no schedule.
            if (!TryStrToInt(text, scheduleCase) || scheduleCase < 0 || scheduleCase > 6)
                return fail(k, text);
            break;
        }
    }

    profile = p;
    for (int i = 0; i < 6; ++i)
        state.*mainMembers[i] = mainTexts[i];
    state.midnightScheduleCase = scheduleCase;
    state.midnightTimeMinutes = minutes;
    state.midnightSpeedCode = speeds;
    state.programmingDeviceKind = -1;
    return r;
}
