// Reading log files back with the bare engine, independent of the code under test.
#pragma once

#include "app/mainstate.h"
#include "app/profile.h"
#include "logdb/logconnection.h"
#include "platform/cp1252.h"
#include "tests/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <optional>
#include <sqlite3.h>
#include <vector>

using Cell = std::optional<QString>;
using Rows = std::vector<std::vector<Cell>>;

// Runs a query on the file and returns the rows: cells as UTF-8, or Windows-1252 where a log written
// before holds such bytes.
inline Rows query(const QString& path, const QString& sql, QStringList* names = nullptr)
{
    sqlite3* db = nullptr;
    Rows rows;
    // Read-only, so a missing file is reported as a failure and not created empty. Failures here
    // are non-fatal: the caller goes on with an empty result, which looks the same as a query
    // without matches.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        // SQLite usually hands out a handle even when opening fails, and it must be closed too.
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    const QByteArray q = sql.toUtf8();
    if (sqlite3_prepare_v2(db, q.constData(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql.toStdString();
        sqlite3_close(db);
        return rows;
    }
    // Filled before the first step, so the names are there even when no row matches.
    if (names) {
        names->clear();
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            names->append(QString::fromUtf8(sqlite3_column_name(st, i)));
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<Cell> row;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            // NULL becomes an empty optional, which keeps it distinct from an empty string.
            if (sqlite3_column_type(st, i) == SQLITE_NULL) {
                row.emplace_back(std::nullopt);
            } else {
                // The text call must precede the byte count: it converts the value to UTF-8, and
                // the count then applies to that form. Numbers arrive as text too, 5 as "5".
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                const QByteArray b(t, sqlite3_column_bytes(st, i));
                const QString u = QString::fromUtf8(b);
                // A round trip detects invalid UTF-8. The single byte E4 decodes to the
                // replacement character, which encodes as EF BF BD, so the bytes differ and
                // Windows-1252 is used; C3 A4 comes back unchanged and stays UTF-8.
                row.emplace_back(u.toUtf8() == b ? u : fromCp1252(b));
            }
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// Opens for writing and creates the file if it is missing; sql may hold several statements. A
// failed ASSERT leaves only this function, not the calling test.
inline void execRaw(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

inline QStringList columnsOf(const QString& path)
{
    QStringList names;
    // In a table_info row, column 0 is the position and column 1 the name. A missing table gives
    // no rows and so an empty list.
    for (const auto& r : query(path, QStringLiteral("PRAGMA table_info(ProgrammedLines);")))
        names.append(r[1].value_or(QString()));
    return names;
}

// One row as a map from column name to cell.
inline std::map<QString, Cell> rowById(const QString& path, qint64 id)
{
    QStringList names;
    const Rows rows = query(path, QStringLiteral("SELECT * FROM ProgrammedLines WHERE id = %1;").arg(id), &names);
    std::map<QString, Cell> m;
    // A missing row fails the test without stopping it, and the caller gets an empty map.
    if (rows.size() != 1) {
        ADD_FAILURE() << "no row " << id << " in " << path.toStdString();
        return m;
    }
    for (int i = 0; i < names.size(); ++i)
        m[names[i]] = rows[0][static_cast<size_t>(i)];
    return m;
}

// A folder of its own for each test's log files.
class LogFolderTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    LogLocation where() const { return LogLocation{dir.path() + QLatin1Char('/')}; }
    QString settingsPath() const { return dir.path() + QStringLiteral("/programmedSettingsData_ver_1.db"); }
    QString driversPath() const { return dir.path() + QStringLiteral("/programmedDriversData_ver_1.db"); }
    void copyFixture(const QString& name, const QString& to)
    {
        ASSERT_TRUE(QFile::copy(fixturePath(QStringLiteral("logdb/fixtures/") + name), to));
        // The copy takes over the permissions of the fixture, so a read-only source would
        // otherwise give a log that cannot be written.
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    }
};

// Makes a file or folder unwritable for the test, also for root (immutable flag), and undoes it at the end.
class Unwritable {
public:
    // The old permissions are saved before the body changes them, for undo to restore.
    explicit Unwritable(const QString& path) : path_(path), before_(QFile::permissions(path))
    {
        // Root is not held back by permission bits, hence the immutable flag below. A folder keeps
        // its execute bit so that the files in it stay reachable.
        if (geteuid() != 0) {
            ok_ = QFile::setPermissions(path, QFileInfo(path).isDir() ? QFile::ReadOwner | QFile::ExeOwner
                                                                      : QFile::ReadOwner);
            return;
        }
        // Fails on file systems without this flag or when the capability is lacking, so a test
        // should check ok() before relying on it.
        ok_ = setImmutable(true);
    }
    ~Unwritable() { undo(); }
    // May be called early; the destructor's second call repeats the same state. The flag has to go
    // first, because an immutable file refuses permission changes.
    void undo()
    {
        if (geteuid() == 0)
            setImmutable(false);
        QFile::setPermissions(path_, before_);
    }
    bool ok() const { return ok_; }

private:
    bool setImmutable(bool on)
    {
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        // The current flags are read first so that only the immutable bit changes and the others
        // survive.
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }
    QString path_;
    QFile::Permissions before_;
    bool ok_ = false;
};

// Quotes values so that an empty string prints as "" and cannot be confused with <NULL>.
inline std::ostream& operator<<(std::ostream& os, const Cell& c)
{
    return os << (c ? ("\"" + c->toStdString() + "\"") : std::string("<NULL>"));
}
