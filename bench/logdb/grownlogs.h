// Log files grown for years, generated once into a folder of the temp directory and kept for later runs.
#pragma once

#include "logdb/logentries.h"
#include "logdb/logreports.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimeZone>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace grownlogs {

inline void check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        std::fprintf(stderr, "fill failed: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

// Fills a log with rows like the entries write: every column a short text, one row every 90 seconds.
inline void fill(const QString& path, const QStringList& columns, int rows)
{
    sqlite3* db = nullptr;
    check(sqlite3_open(QFile::encodeName(path).constData(), &db), db);
    check(sqlite3_exec(db, "PRAGMA synchronous=OFF; BEGIN;", nullptr, nullptr, nullptr), db);
    QString sql = QStringLiteral("INSERT INTO ProgrammedLines (") + columns.join(QLatin1Char(',')) +
                  QStringLiteral(") VALUES (?") + QStringLiteral(",?").repeated(columns.size() - 1) + QStringLiteral(")");
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db, sql.toLatin1().constData(), -1, &st, nullptr), db);
    const QDateTime start(QDate(2018, 1, 1), QTime(6, 0), QTimeZone::utc());
    for (int i = 0; i < rows; ++i) {
        const QByteArray when = start.addSecs(qint64(i) * 90).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
        sqlite3_bind_text(st, 1, when.constData(), static_cast<int>(when.size()), SQLITE_TRANSIENT);
        const QByteArray serial = QByteArray::number(1000000000000000LL + i);
        for (int c = 2; c <= columns.size(); ++c) {
            const QByteArray& v = c == 3 ? serial : QByteArray::number((i + c) % 1000);
            sqlite3_bind_text(st, c, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        }
        check(sqlite3_step(st), db);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    check(sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

inline QStringList driverColumns()
{
    QStringList c{QStringLiteral("datetime"), QStringLiteral("Feig_HandHeldID"), QStringLiteral("serialNumber")};
    for (const ParameterColumn& p : kParameterColumns)
        c.append(QString::fromLatin1(p.name));
    return c;
}

inline QStringList settingsColumns()
{
    QStringList c{QStringLiteral("datetime"), QStringLiteral("Feig_HandHeldID")};
    for (const ParameterColumn& p : kParameterColumns)
        c.append(QString::fromLatin1(p.name));
    return c;
}

// A folder holding a drivers log of driverRows rows and a settings log of settingsRows rows, made the
// first time it is asked for (the entries create the files with their tables and indexes, as in use).
inline LogLocation location(int driverRows, int settingsRows)
{
    const QString folder = QDir::tempPath() + QStringLiteral("/nfc-bench-logs-%1-%2/").arg(driverRows).arg(settingsRows);
    const QString done = folder + QStringLiteral("complete");
    LogLocation where;
    where.folder = folder;
    if (QFile::exists(done))
        return where;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    std::fprintf(stderr, "generating %d drivers-log rows in %s (once) ...\n", driverRows, qPrintable(folder));
    buildLogReport(LogReport::Drivers, where);
    buildLogReport(LogReport::Settings, where);
    fill(where.pathOf(kDriversLogFile), driverColumns(), driverRows);
    fill(where.pathOf(kSettingsLogFile), settingsColumns(), settingsRows);
    QFile marker(done);
    marker.open(QIODevice::WriteOnly);
    return where;
}

}  // namespace grownlogs
