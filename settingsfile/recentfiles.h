// The five files used last (settings and model files), newest first, in the registry stand-in.
#pragma once

#include <QString>

inline constexpr int kRecentFileCount = 5;

// "Software\ZED idadaduvuvadu Zudodiva QD\Recently_Files_List", values "File1" (newest) .. "File5".
QString recentFilesKey();

enum class RecentFilesStatus { Ok, CantOpen, CantRead, CantWrite };

// Puts `path` at the head of the list; the oldest entry drops out. No test for duplicates.
RecentFilesStatus addRecentFile(const QString& path);
// Fills files[0..4] from "File1".."File5" (missing values read as ""); entries not read keep their text.
RecentFilesStatus readRecentFiles(QString (&files)[kRecentFileCount]);
// The file name's part from its last "." on, the dot included; "" when the name has no dot.
QString recentFileExtension(const QString& path);

// The menu caption of a listed path: the path itself, or, when longer than `maxChars`, the path
// cut in its middle with "\u2026" so that its start and the file name stay readable.
QString recentFileCaption(const QString& path, int maxChars = 64);
