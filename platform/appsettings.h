// Settings of the implementation (web addresses, probe, simulated devices), kept per user beside the
// registry stand-in. Environment variables of the form NFC_<KEY> override them, for tests and kiosks.
#pragma once

#include <QString>
#include <QVariant>

QVariant appSetting(const QString& key, const QVariant& defaultValue);
void setAppSetting(const QString& key, const QVariant& value);
QString appSettingsPath();
