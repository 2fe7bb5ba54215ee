// Small helpers shared by the tests.
#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

// Folder of the repository, for fixture files.
inline QString sourceDir() { return QStringLiteral(NFC_SOURCE_DIR); }
inline QString fixturePath(const QString& rel) { return sourceDir() + QStringLiteral("/tests/") + rel; }
