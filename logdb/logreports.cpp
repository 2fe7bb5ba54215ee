#include "logreports.h"

#include "logdb/logtext.h"

#include <QDir>
#include <algorithm>
#include <sqlite3.h>
#include <vector>

namespace {
const QString kSeparator = QStringLiteral(" ; ");
}

QStringList reportLines(const SQLiteAnswerClass& answer, int maxRows)
{
    const int columns = answer.GetColoumCount();
    const int rows = std::min(answer.GetRowCount(), maxRows);
    QStringList lines;
    lines.reserve(rows + 1);
    QString header = QStringLiteral("Number");
    for (int c = 0; c < columns; ++c)
        header += kSeparator + answer.GetHeader(c);
    lines.append(header);
    // A full report has fifty thousand cells: each line is sized first and then written in one pass.
    for (int r = 0; r < rows; ++r) {
        const QString number = QString::number(r);
        qsizetype size = number.size() + qsizetype(columns) * kSeparator.size();
        for (int c = 0; c < columns; ++c)
            size += answer.GetSizeBound(c, r);
        QString line(size, Qt::Uninitialized);
        QChar* const begin = line.data();
        QChar* out = std::copy(number.begin(), number.end(), begin);
        for (int c = 0; c < columns; ++c) {
            out = std::copy(kSeparator.begin(), kSeparator.end(), out);
            out = answer.GetInto(c, r, out);
        }
        line.truncate(out - begin);
        lines.append(std::move(line));
    }
    return lines;
}

QString reportQuery(LogReport which)
{
    const QStringList& cols = which == LogReport::Drivers ? driversReportColumns() : settingsReportColumns();
    // Ties within one second come newest id first; the datetime index delivers both orders without a sort.
    return QStringLiteral("SELECT ") + cols.join(QLatin1Char(',')) +
           QStringLiteral(" FROM ProgrammedLines ORDER BY datetime DESC, id DESC LIMIT ") +
           QString::number(kReportRowLimit) + QLatin1Char(';');
}

namespace {
// The report's lines as the engine delivers the rows: each cell goes from the engine's text straight
// into its line (the same lines reportLines makes of a result table), with no table of fifty thousand
// cells in between.
class ReportLineBuilder {
public:
    void take(sqlite3_stmt* st)
    {
        const int columns = sqlite3_column_count(st);
        if (lines_.isEmpty()) {
            QString header = QStringLiteral("Number");
            for (int c = 0; c < columns; ++c) {
                const char* name = sqlite3_column_name(st, c);
                header += kSeparator + (name ? logTextFromBytes(name) : QString());
            }
            lines_.reserve(kReportRowLimit + 1);
            lines_.append(header);
        }
        const int row = static_cast<int>(lines_.size()) - 1;
        if (row >= kReportRowLimit)
            return;
        cells_.resize(static_cast<size_t>(columns));
        const QString number = QString::number(row);
        qsizetype size = number.size() + qsizetype(columns) * kSeparator.size();
        for (int c = 0; c < columns; ++c) {
            Cell& cell = cells_[static_cast<size_t>(c)];
            cell.text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            // Only SQL NULL (or a conversion without memory) gives no text.
            cell.isNull = !cell.text && sqlite3_column_type(st, c) == SQLITE_NULL;
            cell.size = cell.text ? sqlite3_column_bytes(st, c) : 0;
            size += cell.isNull ? kNullText.size() : cell.size;
        }
        // Sized by bytes: a decoding never gives more characters than bytes.
        QString line(size, Qt::Uninitialized);
        QChar* const begin = line.data();
        QChar* out = std::copy(number.begin(), number.end(), begin);
        for (const Cell& cell : cells_) {
            out = std::copy(kSeparator.begin(), kSeparator.end(), out);
            out = cell.isNull ? std::copy(kNullText.begin(), kNullText.end(), out)
                              : logTextInto(cell.text, cell.size, out);
        }
        line.truncate(out - begin);
        lines_.append(std::move(line));
    }
    QStringList result() { return lines_.isEmpty() ? QStringList{QStringLiteral("Number")} : std::move(lines_); }

private:
    struct Cell {
        const char* text = nullptr;
        qsizetype size = 0;
        bool isNull = false;
    };
    const QString kNullText = QStringLiteral("NULL");
    std::vector<Cell> cells_;
    QStringList lines_;
};
}  // namespace

ReportListing buildLogReport(LogReport which, const LogLocation& where)
{
    ReportListing out;
    LogConnection log(where, which == LogReport::Drivers ? driversLogSchema() : settingsLogSchema());
    if (log.isOpen()) {
        ReportLineBuilder lines;
        log.runRows(reportQuery(which), {}, [&lines](sqlite3_stmt* st) { lines.take(st); });
        out.lines = lines.result();
    }
    log.close();
    const QString file = QDir::toNativeSeparators(log.path());
    for (const QString& e : log.errors())
        out.errors.append(file + QStringLiteral(": ") + e);
    return out;
}
