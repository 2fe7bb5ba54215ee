// A drivers log grown for years (1,000,000 rows): the newest-500 report and one driver entry.
#include "logdb/logentries.h"
#include "logdb/logreports.h"
#include "platform/cp1252.h"

#include <QDateTime>
#include <QFile>
#include <QTimeZone>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace {
constexpr int kDriverRows = 1000000;
constexpr int kSettingsRows = 20000;

void check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        std::fprintf(stderr, "fill failed: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

// Fills a log with rows like the entries write: every column a short text, one row every 90 seconds.
void fill(const QString& path, const QStringList& columns, int rows)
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

struct GrownLogs {
    QTemporaryDir dir;
    LogLocation where;
    qint64 settingsRowId = 0;
    GrownLogs()
    {
        where.folder = dir.path() + QLatin1Char('/');
        // The entries create the files with their tables and indexes, as in use.
        buildLogReport(LogReport::Drivers, where);
        buildLogReport(LogReport::Settings, where);
        QStringList driverCols{QStringLiteral("datetime"), QStringLiteral("Feig_HandHeldID"),
                               QStringLiteral("serialNumber")};
        QStringList settingsCols{QStringLiteral("datetime"), QStringLiteral("Feig_HandHeldID")};
        for (const ParameterColumn& c : kParameterColumns) {
            driverCols.append(QString::fromLatin1(c.name));
            settingsCols.append(QString::fromLatin1(c.name));
        }
        fill(where.pathOf(kDriversLogFile), driverCols, kDriverRows);
        fill(where.pathOf(kSettingsLogFile), settingsCols, kSettingsRows);
        settingsRowId = kSettingsRows / 2;
    }
};

GrownLogs& logs()
{
    static GrownLogs g;
    return g;
}

void BM_NewestDriversReport(benchmark::State& state)
{
    GrownLogs& g = logs();
    for (auto _ : state) {
        ReportListing r = buildLogReport(LogReport::Drivers, g.where);
        if (r.lines.size() != kReportRowLimit + 1 || !r.errors.isEmpty())
            state.SkipWithError("report incomplete");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_NewestDriversReport)->Unit(benchmark::kMillisecond);

void BM_FeigDriverEntry(benchmark::State& state)
{
    GrownLogs& g = logs();
    MainState main;
    STRUCT_XML_FILE_VARIABLES lock;
    lock.pwLockSet.defaultValue = QStringLiteral("3");
    qint64 serial = 0;
    for (auto _ : state) {
        const LogOutcome o = FeigWriteDriversToDatabaseInAppdataWithSettings(
            main, lock, g.settingsRowId,
            {QStringLiteral("0x1A2B"), QStringLiteral("%1").arg(++serial, 16, 10, QLatin1Char('0')), QString()}, g.where);
        if (!o.ok())
            state.SkipWithError("entry failed");
    }
}
BENCHMARK(BM_FeigDriverEntry)->Unit(benchmark::kMillisecond);

// For comparison: the listing without the index, as a full sort of every row.
void BM_FullSortWithoutIndex(benchmark::State& state)
{
    GrownLogs& g = logs();
    const QString sql = reportQuery(LogReport::Drivers)
                            .replace(QStringLiteral(" FROM ProgrammedLines "), QStringLiteral(" FROM ProgrammedLines NOT INDEXED "));
    for (auto _ : state) {
        LogConnection log(g.where, driversLogSchema());
        SQLiteAnswerClass a;
        log.run(sql, {}, &a);
        if (a.GetRowCount() != kReportRowLimit)
            state.SkipWithError("listing incomplete");
    }
}
BENCHMARK(BM_FullSortWithoutIndex)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

BENCHMARK_MAIN();
