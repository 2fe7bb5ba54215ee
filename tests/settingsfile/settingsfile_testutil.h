// Profiles with a distinct value in every member, for the settings file tests.
#pragma once

#include "tests/testsupport.h"

#include "app/defaults.h"
#include "app/mainstate.h"
#include "app/profile.h"
#include "platform/inifile.h"
#include "settingsfile/settingskeys.h"

#include <QFile>
#include <QString>

// Every member that a settings file holds gets a value of its own; the Midnight times and
// speeds get whole numbers, as the main window's commit leaves them, and the members that the
// program reads as numbers get numbers.
inline void fillEveryFileMember(STRUCT_XML_FILE_VARIABLES& p, MainState& s, int seed)
{
    int n = seed;
    for (const SettingsKey& k : settingsFileKeys()) {
        ++n;
        switch (k.kind) {
        case SettingsKeyKind::ProfileInteger: p.*(k.integer) = (n % 3 == 0) ? -n : n; break;
        case SettingsKeyKind::IdentityText: p.*(k.text) = QStringLiteral("id %1 \u00E4\u20AC=;\"").arg(n); break;
        case SettingsKeyKind::Parameter:
            if (k.midnightTimePoint > 0)
                paramField(p.*(k.param), k.field) = QString::number(k.midnightTimePoint % 2 ? -90 * k.midnightTimePoint
                                                                                            : 61 * k.midnightTimePoint);
            else if (k.midnightSpeedPoint > 0)
                paramField(p.*(k.param), k.field) = QString::number(40 * k.midnightSpeedPoint + seed % 5);
            else if (n % 7 == 0)
                paramField(p.*(k.param), k.field) = QString();
            else if (k.numeric)
                // Members read as numbers hold numbers: whole, negative, decimal or "N/A".
                paramField(p.*(k.param), k.field) = n % 11 == 0 ? QStringLiteral("N/A")
                                                    : n % 5 == 0 && k.fraction ? QStringLiteral("%1.5").arg(n)
                                                    : n % 3 == 0 ? QString::number(-n)
                                                                 : QString::number(n);
            else
                paramField(p.*(k.param), k.field) = QStringLiteral(" v%1 \u00E4").arg(n);
            break;
        case SettingsKeyKind::MainText: s.*(k.mainText) = QStringLiteral("m%1,5").arg(n); break;
        case SettingsKeyKind::ScheduleCase: s.midnightScheduleCase = 1 + seed % 6; break;
        }
    }
}

// The members a settings file does not hold.
inline void fillNonFileMembers(STRUCT_XML_FILE_VARIABLES& p, const QString& t)
{
    p.enOceanHandHeldID = t + QStringLiteral("-enocean");
    p.feigHandHeldID = t + QStringLiteral("-feig");
    p.pwLockNewPW.defaultValue = t + QStringLiteral("-pw");
    p.pwLockNewPW.min = t;
    for (const auto& info : kParameterTable)
        if (!info.named())
            (p.*(info.member)).defaultValue = t + QString::number(info.position);
}

// What a load of a file saved from `saved` leaves in a profile that held `before`.
inline STRUCT_XML_FILE_VARIABLES expectedAfterLoad(const STRUCT_XML_FILE_VARIABLES& saved,
                                                   const STRUCT_XML_FILE_VARIABLES& before)
{
    STRUCT_XML_FILE_VARIABLES e = saved;
    e.enOceanHandHeldID = before.enOceanHandHeldID;
    e.feigHandHeldID = before.feigHandHeldID;
    e.pwLockNewPW = before.pwLockNewPW;
    for (const auto& info : kParameterTable)
        if (!info.named())
            e.*(info.member) = before.*(info.member);
    return e;
}

inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void putFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}
