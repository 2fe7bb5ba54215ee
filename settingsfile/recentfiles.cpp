#include "recentfiles.h"

#include "platform/registry.h"

QString recentFilesKey() { return kRegistryRootKey + QStringLiteral("\\Recently_Files_List"); }

namespace {
QString valueName(int i) { return QStringLiteral("File%1").arg(i + 1); }
}  // namespace

RecentFilesStatus addRecentFile(const QString& path)
{
    TRegistry reg;
    if (!reg.OpenKey(recentFilesKey(), true))
        return RecentFilesStatus::CantOpen;
    try {
        QString old[kRecentFileCount - 1];
        for (int i = 0; i < kRecentFileCount - 1; ++i)
            old[i] = reg.ReadString(valueName(i));
        reg.WriteString(valueName(0), path);
        for (int i = 1; i < kRecentFileCount; ++i)
            reg.WriteString(valueName(i), old[i - 1]);
    } catch (...) {
        reg.CloseKey();
        return RecentFilesStatus::CantWrite;
    }
    reg.CloseKey();
    return RecentFilesStatus::Ok;
}

RecentFilesStatus readRecentFiles(QString (&files)[kRecentFileCount])
{
    TRegistry reg;
    if (!reg.OpenKey(recentFilesKey(), true))
        return RecentFilesStatus::CantOpen;
    try {
        for (int i = 0; i < kRecentFileCount; ++i)
            files[i] = reg.ReadString(valueName(i));
    } catch (...) {
        reg.CloseKey();
        return RecentFilesStatus::CantRead;
    }
    reg.CloseKey();
    return RecentFilesStatus::Ok;
}

QString recentFileExtension(const QString& path)
{
    int nameStart = 0;
    for (int i = path.size() - 1; i >= 0; --i)
        if (path[i] == QLatin1Char('/') || path[i] == QLatin1Char('\\')) {
            nameStart = i + 1;
            break;
        }
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot >= nameStart ? path.mid(dot) : QString();
}
