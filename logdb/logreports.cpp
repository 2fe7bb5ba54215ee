#include "logreports.h"

#include <QDir>
#include <algorithm>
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
    std::vector<QStringView> cells(static_cast<size_t>(columns));
    for (int r = 0; r < rows; ++r) {
        const QString number = QString::number(r);
        qsizetype size = number.size() + qsizetype(columns) * kSeparator.size();
        for (int c = 0; c < columns; ++c) {
            cells[static_cast<size_t>(c)] = answer.GetView(c, r);
            size += cells[static_cast<size_t>(c)].size();
        }
        QString line(size, Qt::Uninitialized);
        QChar* out = line.data();
        const auto put = [&out](QStringView v) {
            std::copy(v.begin(), v.end(), out);
            out += v.size();
        };
        put(number);
        for (const QStringView cell : cells) {
            put(kSeparator);
            put(cell);
        }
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

ReportListing buildLogReport(LogReport which, const LogLocation& where)
{
    ReportListing out;
    LogConnection log(where, which == LogReport::Drivers ? driversLogSchema() : settingsLogSchema());
    if (log.isOpen()) {
        SQLiteAnswerClass answer;
        answer.ExpectRows(kReportRowLimit);
        log.run(reportQuery(which), {}, &answer);
        out.lines = reportLines(answer);
    }
    log.close();
    const QString file = QDir::toNativeSeparators(log.path());
    for (const QString& e : log.errors())
        out.errors.append(file + QStringLiteral(": ") + e);
    return out;
}
