// A drivers log grown for years (1,000,000 rows): the newest-500 report and one driver entry.
#include "grownlogs.h"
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
// The drivers log gets the large count because the listings read it; the settings log only has to
// supply one row for the driver entry to refer to.
constexpr int kDriverRows = 1000000;
constexpr int kSettingsRows = 20000;

using grownlogs::fill;

// Filled anew in each process, unlike the kept folder of grownlogs::location, and deleted with its
// QTemporaryDir when the process ends.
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
        // serialNumber has to stay third: fill() binds the time to column 1 and the unique
        // 16-digit number to column 3, and repeats short numbers in the others.
        QStringList driverCols{QStringLiteral("datetime"), QStringLiteral("Feig_HandHeldID"),
                               QStringLiteral("serialNumber")};
        QStringList settingsCols{QStringLiteral("datetime"), QStringLiteral("Feig_HandHeldID")};
        for (const ParameterColumn& c : kParameterColumns) {
            driverCols.append(QString::fromLatin1(c.name));
            settingsCols.append(QString::fromLatin1(c.name));
        }
        fill(where.pathOf(kDriversLogFile), driverCols, kDriverRows);
        fill(where.pathOf(kSettingsLogFile), settingsCols, kSettingsRows);
        // 20000 / 2 = 10000, a row in the middle of the settings log when ids count up from 1.
        settingsRowId = kSettingsRows / 2;
    }
};

GrownLogs& logs()
{
    // Built on the first call and shared by the benchmarks. Each calls it before its timed loop,
    // so the fill is never measured, and repeated runs of a benchmark do not fill again.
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
    // Padded to 16 digits, as in 0000000000000001, so these stay below the filled serials, which
    // start at 1000000000000000. The count restarts whenever the library calls this function
    // again.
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
    // The replacement needs this exact text, spaces included. If the query were worded differently
    // it would stay unchanged, and the indexed listing would be timed instead.
    const QString sql = reportQuery(LogReport::Drivers)
                            .replace(QStringLiteral(" FROM ProgrammedLines "), QStringLiteral(" FROM ProgrammedLines NOT INDEXED "));
    for (auto _ : state) {
        // Opened inside the loop, so the cost of connecting is part of the figure.
        LogConnection log(g.where, driversLogSchema());
        SQLiteAnswerClass a;
        log.run(sql, {}, &a);
        if (a.GetRowCount() != kReportRowLimit)
            state.SkipWithError("listing incomplete");
    }
}
// A fixed count keeps the library from repeating this slow sort until its minimum time is reached.
BENCHMARK(BM_FullSortWithoutIndex)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

BENCHMARK_MAIN();
