/*
 * Fetches two settings with built-in defaults and returns them trimmed and in upper case.
 */
#include "feig/feigsettings.h"

#include "platform/appsettings.h"

#include <QRegularExpression>

QString gtinCompanyPrefix()
{
    const QString v = appSetting(QStringLiteral("gtinCompanyPrefix"), QStringLiteral("0A1B2C")).toString();
    // hasCompanyGtin compares case-sensitively with upper-case hex text, so a lower-case prefix
    // would not match.
    return v.trimmed().toUpper();
}

QString tagPasswordFallback()
{
    const QString v = appSetting(QStringLiteral("tagPasswordFallback"), QStringLiteral("00000000")).toString().trimmed();
    static const QRegularExpression hex8(QStringLiteral("^[0-9A-Fa-f]{8}$"));
    return hex8.match(v).hasMatch() ? v.toUpper() : QString();
}
