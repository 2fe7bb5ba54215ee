#include "logconnection.h"

#include "logdb/logtext.h"

#include "platform/appdata.h"
#include "platform/messagebox.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <sqlite3.h>

namespace {
// Another program holding the log (a second copy of this one, a database browser) gets this long before
// a statement gives up; the programming cycle waits meanwhile. Every statement of a connection keeps it.
constexpr int kBusyTimeoutMs = 2000;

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

namespace {
// Binds the values to a prepared statement and steps it to its end; the statement is reset afterwards
// (its bindings cleared), so that it can run again.
bool runPrepared(sqlite3* db, sqlite3_stmt* st, const QList<SqlValue>& values,
                 const std::function<void(sqlite3_stmt*)>& onRow, QString* error)
{
    const auto fail = [&] {
        deliver(engineText(db), error);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return false;
    };
    const int expected = sqlite3_bind_parameter_count(st);
    if (expected != values.size()) {
        deliver(QStringLiteral("statement expects %1 values, %2 given").arg(expected).arg(values.size()), error);
        return false;
    }
    int rc = SQLITE_OK;
    for (int i = 0; i < values.size(); ++i) {
        const SqlValue& v = values[i];
        if (!v) {
            rc = sqlite3_bind_null(st, i + 1);
        } else {
            const QByteArray bytes = logTextBytes(*v);
            rc = sqlite3_bind_text(st, i + 1, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            return fail();
    }
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        if (onRow)
            onRow(st);
    if (rc != SQLITE_DONE)
        return fail();
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return true;
}

sqlite3_stmt* prepare(sqlite3* db, const QString& sql, QString* error)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray text = logTextBytes(sql);
    if (sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &st, nullptr) != SQLITE_OK) {
        deliver(engineText(db), error);
        sqlite3_finalize(st);
        return nullptr;
    }
    return st;
}
}  // namespace

bool ExecBoundRows(sqlite3* db, const QString& sql, const QList<SqlValue>& values,
                   const std::function<void(sqlite3_stmt*)>& onRow, QString* error)
{
    if (!db)
        return false;
    sqlite3_stmt* st = prepare(db, sql, error);
    if (!st)
        return false;
    const bool ok = runPrepared(db, st, values, onRow, error);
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

namespace {
// The columns of the table as the file holds them now. The first statement reads the file, so that the
// connection's picture of the schema is the file's, also when another program has just changed it.
QSet<QString> freshColumnsOf(sqlite3* db, const QString& table, QString* error)
{
    SQLiteAnswerClass probe;
    if (!ExecInt(QStringLiteral("SELECT count(*) FROM sqlite_master;"), &probe, db, error))
        return {};
    return columnsOf(db, table, error);
}

// Inside a write transaction: adds each column of the list that the table lacks now.
int addMissingColumns(sqlite3* db, const QString& table, const QStringList& columns, const QString& type,
                      QStringList* errors)
{
    QString e;
    QSet<QString> present = freshColumnsOf(db, table, &e);
    if (!e.isEmpty()) {
        if (errors)
            errors->append(e);
        return 0;
    }
    int added = 0;
    for (const QString& c : columns) {
        if (present.contains(c.toLower()))
            continue;
        present.insert(c.toLower());
        if (ExecInt(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD COLUMN ") + c + QLatin1Char(' ') +
                        type + QLatin1Char(';'),
                    nullptr, db, &e))
            ++added;
        else if (errors)
            errors->append(e);
    }
    return added;
}

// Runs `work` in one immediate transaction: the write lock is taken first (waiting for another writer
// as long as the busy timeout allows), so what `work` reads cannot change before it writes.
bool inImmediateTransaction(sqlite3* db, QStringList* errors, const std::function<bool()>& work)
{
    QString e;
    if (!ExecInt(QStringLiteral("BEGIN IMMEDIATE;"), nullptr, db, &e)) {
        if (errors)
            errors->append(e);
        return false;
    }
    if (work() && ExecInt(QStringLiteral("COMMIT;"), nullptr, db, &e))
        return true;
    if (!e.isEmpty() && errors)
        errors->append(e);
    ExecInt(QStringLiteral("ROLLBACK;"), nullptr, db, &e);
    return false;
}

QString indexName(const QString& createIndexText)
{
    const qsizetype open = createIndexText.indexOf(QLatin1Char('['));
    const qsizetype close = createIndexText.indexOf(QLatin1Char(']'), open + 1);
    return open < 0 || close < 0 ? QString() : createIndexText.mid(open + 1, close - open - 1).toLower();
}

enum class FileState { UpToDate, IndexMissing, Behind };

// How far the file holds the table with every column and index of the schema; read only.
FileState stateOf(sqlite3* db, const LogFileSchema& schema, const QStringList& columns)
{
    QString e;
    SQLiteAnswerClass objects;
    if (!ExecInt(QStringLiteral("SELECT lower(name) FROM sqlite_master;"), &objects, db, &e))
        return FileState::Behind;
    QSet<QString> names;
    for (int r = 0; r < objects.GetRowCount(); ++r)
        names.insert(objects.Get(0, r));
    if (!names.contains(kLogTable.toLower()))
        return FileState::Behind;
    const QSet<QString> present = columnsOf(db, kLogTable, &e);
    for (const QString& c : columns)
        if (!present.contains(c.toLower()))
            return FileState::Behind;
    if (!e.isEmpty())
        return FileState::Behind;
    for (const QString& t : schema.indexTexts)
        if (!names.contains(indexName(t)))
            return FileState::IndexMissing;
    return FileState::UpToDate;
}
}  // namespace

int CreateColoumsIfNotExist(sqlite3* db, const QString& table, const QStringList& columns, const QString& type,
                            QStringList* errors)
{
    QString e;
    const QSet<QString> present = columnsOf(db, table, &e);
    if (!e.isEmpty()) {
        if (errors)
            errors->append(e);
        return 0;
    }
    if (std::all_of(columns.begin(), columns.end(), [&](const QString& c) { return present.contains(c.toLower()); }))
        return 0;
    // One transaction: an old file is upgraded with one sync instead of one per column. The columns are
    // read again inside it, where no other program can add them any more.
    int added = 0;
    QStringList failed;
    if (!inImmediateTransaction(db, &failed, [&] {
            added = addMissingColumns(db, table, columns, type, &failed);
            return failed.isEmpty();
        }))
        added = 0;
    if (errors)
        *errors += failed;
    return added;
}

void upgradeLogFile(sqlite3* db, const LogFileSchema& schema, QStringList* errors)
{
    const QStringList& upkeep = upkeepColumns();
    const FileState state = stateOf(db, schema, upkeep);
    // An index only speeds things up: a file that cannot be written (a copy on a share, say) is read
    // and listed without it.
    if (state == FileState::UpToDate || (state == FileState::IndexMissing && sqlite3_db_readonly(db, "main") == 1))
        return;
    QStringList failed;
    inImmediateTransaction(db, &failed, [&] {
        QString e;
        if (!ExecInt(schema.createText, nullptr, db, &e)) {
            failed.append(e);
            return false;
        }
        addMissingColumns(db, kLogTable, upkeep, kLogColumnType, &failed);
        for (const QString& s : schema.indexTexts)
            if (!ExecInt(s, nullptr, db, &e))
                failed.append(e);
        return failed.isEmpty();
    });
    if (errors)
        *errors += failed;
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
    // A file that a run of an older version left in write-ahead mode returns to the usual journal, so
    // that the file alone holds every row; another program holding it may refuse, which harms nothing.
    QString ignored;
    ExecInt(QStringLiteral("PRAGMA journal_mode=DELETE;"), nullptr, db_, &ignored);
    QString e;
    for (const QString& s : {QStringLiteral("PRAGMA auto_vacuum=0;"), QStringLiteral("PRAGMA foreign_keys = ON;"),
                             QStringLiteral("PRAGMA synchronous=FULL;")})
        if (!ExecInt(s, nullptr, db_, &e))
            note(e);
    QStringList upkeepErrors;
    upgradeLogFile(db_, schema, &upkeepErrors);
    for (const QString& u : upkeepErrors)
        note(u);
}

LogConnection::~LogConnection() { close(); }

void LogConnection::close()
{
    for (sqlite3_stmt* st : std::as_const(statements_))
        sqlite3_finalize(st);
    statements_.clear();
    if (db_)
        sqlite3_close(db_);
    db_ = nullptr;
}

void LogConnection::note(const QString& error)
{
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
    // Each text is prepared once per connection; the engine prepares it again by itself when another
    // program has changed the file's schema meanwhile.
    sqlite3_stmt*& st = statements_[sql];
    if (!st)
        st = prepare(db_, sql, &e);
    const bool ok = st && runPrepared(db_, st, values, onRow, &e);
    if (!ok)
        note(e);
    if (!st)
        statements_.remove(sql);
    return ok;
}

qint64 LogConnection::lastInsertId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

bool LogConnection::transaction(const std::function<bool()>& work)
{
    if (!db_)
        return false;
    QStringList failed;
    const bool ok = inImmediateTransaction(db_, &failed, work);
    for (const QString& e : failed)
        note(e);
    return ok;
}
