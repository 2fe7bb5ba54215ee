#include "logreports.h"

#include <QDir>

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
    for (int r = 0; r < rows; ++r) {
        QString line = QString::number(r);
        for (int c = 0; c < columns; ++c)
            line += kSeparator + answer.Get(c, r);
        lines.append(line);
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
        log.run(reportQuery(which), {}, &answer);
        out.lines = reportLines(answer);
    }
    log.close();
    const QString file = QDir::toNativeSeparators(log.path());
    for (const QString& e : log.errors())
        out.errors.append(file + QStringLiteral(": ") + e);
    return out;
}
