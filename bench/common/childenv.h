// The environment of a benchmark's child process: a private home of its own and no network probe.
#pragma once

#include <QProcessEnvironment>
#include <QString>

inline QProcessEnvironment privateHomeEnvironment(const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    env.insert(QStringLiteral("NFC_CONNECTIVITYPROBE"), QStringLiteral("0"));
    return env;
}
