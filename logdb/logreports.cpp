#include "logreports.h"

#include <QDir>
#include <algorithm>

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
