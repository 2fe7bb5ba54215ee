// The newest-500 drivers report against the sqlite3 library running the same query text on the same file,
// the way the command-line client prints it (list mode, .headers on, .nullvalue NULL: cells joined by '|').
// 1,000,000 rows always; 5,000,000 rows with NFC_BENCH_5M=1 (the file is about 2.5 GB, made once).
#include "bench/common/sidebyside.h"
#include "grownlogs.h"

#include <QFile>
#include <string>

namespace {

std::string clientListing(const QString& path, const QByteArray& query, int extraOpenFlags = 0)
{
    std::string out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | extraOpenFlags, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, query.constData(), static_cast<int>(query.size()), &st, nullptr) == SQLITE_OK) {
        const int n = sqlite3_column_count(st);
        for (int i = 0; i < n; ++i) {
            if (i)
                out += '|';
            out += sqlite3_column_name(st, i);
        }
        out += '\n';
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < n; ++i) {
                if (i)
                    out += '|';
                if (const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i)))
                    out.append(t, static_cast<size_t>(sqlite3_column_bytes(st, i)));
                else
                    out += "NULL";
            }
            out += '\n';
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// --profile-program / --profile-reference: one side alone, many times, for a profiler.
int g_profileSide = 0;

void run(int rows, int rounds)
{
    const LogLocation where = grownlogs::location(rows, 1000);
    const QString path = where.pathOf(kDriversLogFile);
    const QByteArray query = reportQuery(LogReport::Drivers).toLatin1();

    // The same rows both ways: the report's first row line is the client's first row with the report's
    // number and separator.
    const ReportListing check = buildLogReport(LogReport::Drivers, where);
    const std::string listing = clientListing(path, query);
    const size_t firstEnd = listing.find('\n');
    const QString clientRow0 = QString::fromLatin1(listing.substr(firstEnd + 1, listing.find('\n', firstEnd + 1) - firstEnd - 1));
    if (check.lines.size() != kReportRowLimit + 1 || !check.errors.isEmpty() ||
        check.lines[1] != QStringLiteral("0 ; ") + QString(clientRow0).replace(QLatin1Char('|'), QStringLiteral(" ; "))) {
        std::fprintf(stderr, "the report and the client disagree at %d rows\n", rows);
        std::exit(1);
    }

    size_t sink = 0;
    if (g_profileSide) {
        for (int i = 0; i < 1000; ++i)
            sink += g_profileSide == 1 ? static_cast<size_t>(buildLogReport(LogReport::Drivers, where).lines.size())
                                       : clientListing(path, query).size();
        std::printf("%zu\n", sink);
        return;
    }
    sidebyside::compare(
        "newest-500 drivers report, " + std::to_string(rows) + " rows", rounds,
        [&] { sink += static_cast<size_t>(buildLogReport(LogReport::Drivers, where).lines.size()); },
        [&] { sink += clientListing(path, query).size(); }, 1.3);
    // For reading the figure above: the program opens its logs without the engine's per-call locking
    // (one thread per connection); here the library is given the same.
    sidebyside::compare("  the same, library also without locking", rounds,
        [&] { sink += static_cast<size_t>(buildLogReport(LogReport::Drivers, where).lines.size()); },
        [&] { sink += clientListing(path, query, SQLITE_OPEN_NOMUTEX).size(); }, 1.3);
    if (sink == 0)
        std::fprintf(stderr, "nothing listed\n");
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string side = argc > 1 ? argv[1] : "";
    g_profileSide = side == "--profile-program" ? 1 : side == "--profile-reference" ? 2 : 0;
    run(1000000, 200);
    if (qEnvironmentVariableIntValue("NFC_BENCH_5M") == 1)
        run(5000000, 200);
    else
        std::printf("(5,000,000 rows: run with NFC_BENCH_5M=1)\n");
    return 0;
}
