/*
 * Finds the per-user data folder, creating it if needed, and builds a two-level folder below it.
 */
#include "appdata.h"

#include <QDir>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>

const QString kAppDataFolder = QStringLiteral("ZED idadaduvuvadu Zudodiva QD");

QString userAppDataFolder()
{
    const QString p = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (p.isEmpty() || (!QDir(p).exists() && !QDir().mkpath(p)))
        return QString();
    return p;
}

QString Create_dir_in_Appdata(const QString& folder, const QString& subfolder)
{
    const QString base = userAppDataFolder();
    if (base.isEmpty()) {
        std::fputs("ERROR: Could not open server log - no data folder \n", stdout);
        std::fflush(stdout);
        std::exit(1);
    }
    QString path = base + QLatin1Char('/') + folder + QLatin1Char('/');
    // mkdir creates a single level, so the outer folder has to come before the subfolder. Folders
    // that already exist are left as they are.
    QDir().mkdir(path);
    path += subfolder;
    QDir().mkdir(path);
    return path + QLatin1Char('/');
}
