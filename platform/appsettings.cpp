/*
 * Reads settings from an environment variable first and from the user's ini file otherwise;
 * writing goes to the ini file.
 */
#include "appsettings.h"

#include <QSettings>
#include <QStandardPaths>

QString appSettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/ZED idadaduvuvadu Zudodiva QD/nfcconfig.ini");
}

QVariant appSetting(const QString& key, const QVariant& defaultValue)
{
    // Key "probe" is looked up as NFC_PROBE. A variable set to empty text still overrides the
    // file.
    const QByteArray env = "NFC_" + key.toUpper().toLatin1();
    if (qEnvironmentVariableIsSet(env.constData()))
        return QString::fromLocal8Bit(qgetenv(env.constData()));
    QSettings s(appSettingsPath(), QSettings::IniFormat);
    return s.value(key, defaultValue);
}

void setAppSetting(const QString& key, const QVariant& value)
{
    QSettings s(appSettingsPath(), QSettings::IniFormat);
    s.setValue(key, value);
}
