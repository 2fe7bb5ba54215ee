// The statement layer under the log files and the connection that opens, upgrades and closes one of them.
#pragma once

#include "logdb/logschema.h"
#include "logdb/sqliteanswer.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// A value handed to a statement: a text, or SQL NULL.
using SqlValue = std::optional<QString>;

// Runs pragma and schema texts (never values). With a result table the rows are collected into it.
// A rejected text puts the engine's message into *error, or shows it in a box when error is null.
bool ExecInt(const QString& sql, SQLiteAnswerClass* answer, sqlite3* db, QString* error = nullptr);

// Runs one statement whose values are bound parameters (texts with their length, so NUL survives).
bool ExecBound(sqlite3* db, const QString& sql, const QList<SqlValue>& values, SQLiteAnswerClass* answer,
               QString* error = nullptr);
// The same, handing each result row to onRow as the engine delivers it.
bool ExecBoundRows(sqlite3* db, const QString& sql, const QList<SqlValue>& values,
                   const std::function<void(sqlite3_stmt*)>& onRow, QString* error = nullptr);

// Adds the column when the table lacks it; true when it was there already. SQLite matches column names
// without regard to ASCII case, and so does this check.
bool CreateColoumIfNotExists(sqlite3* db, const QString& table, const QString& column, const QString& type,
                             QString* error = nullptr);

// Adds every missing column of the list, in order, in one immediate transaction that reads the columns
// again; answers how many were added. Another copy of the program may upgrade the same file at once.
int CreateColoumsIfNotExist(sqlite3* db, const QString& table, const QStringList& columns, const QString& type,
                            QStringList* errors = nullptr);

// Brings a log file up to date: its table, the upkeep columns and the indexes. Writes nothing when the
// file has them all; otherwise one immediate transaction does it all, checking again inside it.
void upgradeLogFile(sqlite3* db, const LogFileSchema& schema, QStringList* errors);

// Where the log files lie.
struct LogLocation {
    QString folder;  // with a trailing separator; empty: the "database" folder of the per-user data folder
    QString resolvedFolder() const;
    QString pathOf(const QString& fileName) const { return resolvedFolder() + fileName; }
};

// One log file from open to close. Opening runs the pragmas and brings the file up to date; failures
// are collected (the engine's own texts) rather than shown, so nothing modal runs while the file is
// open and the caller decides how to tell the user. Files keep the usual journal: a committed row is in
// the file itself.
class LogConnection {
public:
    LogConnection(const LogLocation& where, const LogFileSchema& schema);
    ~LogConnection();
    LogConnection(const LogConnection&) = delete;
    LogConnection& operator=(const LogConnection&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    sqlite3* handle() const { return db_; }
    const QString& path() const { return path_; }
    const QStringList& errors() const { return errors_; }

    bool run(const QString& sql, const QList<SqlValue>& values = {}, SQLiteAnswerClass* answer = nullptr);
    bool runRows(const QString& sql, const QList<SqlValue>& values, const std::function<void(sqlite3_stmt*)>& onRow);
    qint64 lastInsertId() const;
    // Runs work in one immediate transaction, committed when work answers true; false when anything
    // failed (the errors are collected), and then nothing of it stays.
    bool transaction(const std::function<bool()>& work);
    void close();
    // Forgets the errors collected so far: a connection kept open for the next use starts clean.
    void clearErrors() { errors_.clear(); }

private:
    void note(const QString& error);
    QString path_;
    sqlite3* db_ = nullptr;
    QStringList errors_;
    QHash<QString, sqlite3_stmt*> statements_;
};
