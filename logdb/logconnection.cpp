#include "logconnection.h"

#include "logdb/logtext.h"

#include "platform/appdata.h"
#include "platform/messagebox.h"

#include <QFile>
#include <QSet>
#include <sqlite3.h>

namespace {
// Another program holding the log (a database browser, say) gets a moment before the write gives up;
// short, because the programming cycle waits for it.
constexpr int kBusyTimeoutMs = 500;

int execCallback(void* context, int count, char** values, char** names)
{
    static_cast<SQLiteAnswerClass*>(context)->Insert(count, values, names);
    return 0;
}

QString engineText(sqlite3* db)
{
    const char* m = db ? sqlite3_errmsg(db) : nullptr;
    return m ? logTextFromBytes(m) : QStringLiteral("out of memory");
}

void deliver(const QString& text, QString* error)
{
    if (error)
        *error = text;
    else
        showMessage(text, QString());
}
}  // namespace

bool ExecInt(const QString& sql, SQLiteAnswerClass* answer, sqlite3* db, QString* error)
{
    if (!db)
        return false;
    char* message = nullptr;
    const QByteArray text = logTextBytes(sql);
    const int rc = answer ? sqlite3_exec(db, text.constData(), execCallback, answer, &message)
                          : sqlite3_exec(db, text.constData(), nullptr, nullptr, &message);
    if (rc == SQLITE_OK)
        return true;
    const QString t = message ? logTextFromBytes(message) : engineText(db);
    sqlite3_free(message);
    deliver(t, error);
    return false;
}

bool ExecBound(sqlite3* db, const QString& sql, const QList<SqlValue>& values, SQLiteAnswerClass* answer,
               QString* error)
{
    const std::function<void(sqlite3_stmt*)> none;
    return ExecBoundRows(db, sql, values, answer ? [answer](sqlite3_stmt* st) { answer->Insert(st); } : none, error);
}

bool ExecBoundRows(sqlite3* db, const QString& sql, const QList<SqlValue>& values,
                   const std::function<void(sqlite3_stmt*)>& onRow, QString* error)
{
    if (!db)
        return false;
    sqlite3_stmt* st = nullptr;
    const QByteArray text = logTextBytes(sql);
    int rc = sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &st, nullptr);
    if (rc != SQLITE_OK) {
        deliver(engineText(db), error);
        sqlite3_finalize(st);
        return false;
    }
    const int expected = sqlite3_bind_parameter_count(st);
    if (expected != values.size()) {
        sqlite3_finalize(st);
        deliver(QStringLiteral("statement expects %1 values, %2 given").arg(expected).arg(values.size()), error);
        return false;
    }
    for (int i = 0; i < values.size(); ++i) {
        const SqlValue& v = values[i];
        if (!v) {
            rc = sqlite3_bind_null(st, i + 1);
        } else {
            const QByteArray bytes = logTextBytes(*v);
            rc = sqlite3_bind_text(st, i + 1, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) {
            deliver(engineText(db), error);
            sqlite3_finalize(st);
            return false;
        }
    }
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        if (onRow)
            onRow(st);
    const bool ok = rc == SQLITE_DONE;
    if (!ok)
        deliver(engineText(db), error);
    sqlite3_finalize(st);
    return ok;
}

namespace {
QSet<QString> columnsOf(sqlite3* db, const QString& table, QString* error)
{
    SQLiteAnswerClass info;
    ExecInt(QStringLiteral("PRAGMA table_info(") + table + QStringLiteral(");"), &info, db, error);
    QSet<QString> names;
    for (int r = 0; r < info.GetRowCount(); ++r)
        if (auto n = info.Value(1, r))
            names.insert(n->toLower());
    return names;
}
}  // namespace

bool CreateColoumIfNotExists(sqlite3* db, const QString& table, const QString& column, const QString& type,
                             QString* error)
{
    if (columnsOf(db, table, error).contains(column.toLower()))
        return true;
    ExecInt(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD COLUMN ") + column + QLatin1Char(' ') + type +
                QLatin1Char(';'),
            nullptr, db, error);
    return false;
}

int CreateColoumsIfNotExist(sqlite3* db, const QString& table, const QStringList& columns, const QString& type,
                            QStringList* errors)
{
    QString e;
    auto noteError = [&](bool ok) {
        if (!ok && errors)
            errors->append(e);
    };
    QSet<QString> present = columnsOf(db, table, &e);
    if (!e.isEmpty()) {
        noteError(false);
        return 0;
    }
    QStringList missing;
    for (const QString& c : columns)
        if (!present.contains(c.toLower())) {
            missing.append(c);
            present.insert(c.toLower());
        }
    if (missing.isEmpty())
        return 0;
    // One transaction: an old file is upgraded with one sync instead of one per column.
    const bool inTransaction = ExecInt(QStringLiteral("BEGIN;"), nullptr, db, &e);
    noteError(inTransaction);
    int added = 0;
    for (const QString& c : missing) {
        const bool ok = ExecInt(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD COLUMN ") + c +
                                    QLatin1Char(' ') + type + QLatin1Char(';'),
                                nullptr, db, &e);
        noteError(ok);
        added += ok ? 1 : 0;
    }
    if (inTransaction) {
        const bool ok = ExecInt(QStringLiteral("COMMIT;"), nullptr, db, &e);
        noteError(ok);
        if (!ok) {
            ExecInt(QStringLiteral("ROLLBACK;"), nullptr, db, &e);
            added = 0;
        }
    }
    return added;
}

QString LogLocation::resolvedFolder() const
{
    if (!folder.isEmpty())
        return folder;
    return Create_dir_in_Appdata(kAppDataFolder, QStringLiteral("database"));
}

LogConnection::LogConnection(const LogLocation& where, const LogFileSchema& schema)
    : path_(where.pathOf(schema.fileName))
{
    const QByteArray file = QFile::encodeName(path_);
    sqlite3* db = nullptr;
    // One thread uses a connection from open to close, so the engine need not lock it on every call.
    const int rc = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        note(engineText(db));
        sqlite3_close(db);
        return;
    }
    db_ = db;
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db_, 1);
    QString e;
    for (const QString& s : {QStringLiteral("PRAGMA auto_vacuum=0;"), QStringLiteral("PRAGMA foreign_keys = ON;"),
                             schema.createText})
        if (!ExecInt(s, nullptr, db_, &e))
            note(e);
    QStringList upkeepErrors;
    CreateColoumsIfNotExist(db_, kLogTable, upkeepColumns(), kLogColumnType, &upkeepErrors);
    for (const QString& u : upkeepErrors)
        note(u);
    for (const QString& s : schema.indexTexts)
        if (!ExecInt(s, nullptr, db_, &e))
            note(e);
}

LogConnection::~LogConnection() { close(); }

void LogConnection::close()
{
    if (db_)
        sqlite3_close(db_);
    db_ = nullptr;
}

void LogConnection::note(const QString& error)
{
    // One wait for a log that another program holds is enough; the rest of this connection fails at once.
    if (db_)
        sqlite3_busy_timeout(db_, 0);
    if (!errors_.contains(error))
        errors_.append(error);
}

bool LogConnection::run(const QString& sql, const QList<SqlValue>& values, SQLiteAnswerClass* answer)
{
    const std::function<void(sqlite3_stmt*)> none;
    return runRows(sql, values, answer ? [answer](sqlite3_stmt* st) { answer->Insert(st); } : none);
}

bool LogConnection::runRows(const QString& sql, const QList<SqlValue>& values,
                            const std::function<void(sqlite3_stmt*)>& onRow)
{
    if (!db_)
        return false;
    QString e;
    const bool ok = ExecBoundRows(db_, sql, values, onRow, &e);
    if (!ok)
        note(e);
    return ok;
}

qint64 LogConnection::lastInsertId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }
