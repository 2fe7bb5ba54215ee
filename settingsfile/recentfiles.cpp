/*
 * Keeps the list as numbered registry values and rewrites them all on each addition. Nothing is
 * cached: adding and reading each open and close the key themselves and turn registry exceptions
 * into status codes. The extension and caption functions work on the path text alone.
 */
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
        // The old entries are read before File1 is overwritten, without the fifth, which drops
        // out: adding F to A, B, C, D, E gives F, A, B, C, D.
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
    // Creating is allowed even for reading, so a first run without a store gives five empty texts
    // instead of CantOpen.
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
    // A dot before the file name belongs to a folder: "a.b/file" gives "", "a.b/x.set" gives
    // ".set".
    return dot >= nameStart ? path.mid(dot) : QString();
}

QString recentFileCaption(const QString& path, int maxChars)
{
    if (path.size() <= maxChars || maxChars < 5)
        return path;
    const QChar ellipsis(0x2026);
    int sep = -1;
    for (int i = path.size() - 1; i >= 0; --i)
        if (path[i] == QLatin1Char('/') || path[i] == QLatin1Char('\\')) {
            sep = i;
            break;
        }
    // Keep the separator and the file name whole when they leave room for a readable start.
    const int minHead = 8;
    const int tail = sep >= 0 ? static_cast<int>(path.size()) - sep : 0;
    // The tail includes the separator. With 64 characters allowed and a tail of 21, the start gets
    // 64 - 1 - 21 = 42.
    if (sep > 0 && tail + 1 + minHead <= maxChars)
        return path.left(maxChars - 1 - tail) + ellipsis + path.right(tail);
    // Otherwise the cut ignores the separator: for 64 characters, the first 31, the ellipsis and
    // the last 32.
    const int head = (maxChars - 1) / 2;
    return path.left(head) + ellipsis + path.right(maxChars - 1 - head);
}
