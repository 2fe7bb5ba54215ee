// The two reports: the newest rows of the drivers log or of the settings log, as report lines.
#pragma once

#include "logdb/logconnection.h"

enum class LogReport { Drivers, Settings };
inline constexpr int kReportRowLimit = 500;

struct ReportListing {
    QStringList lines;   // "Number ; <column> ; ..." and then one line per row, newest first
    QStringList errors;  // engine texts, with the file
};

// The header line and up to maxRows row lines of a result table.
QStringList reportLines(const SQLiteAnswerClass& answer, int maxRows = kReportRowLimit);
// The report's query: its columns, newest first, at most kReportRowLimit rows.
QString reportQuery(LogReport which);
ReportListing buildLogReport(LogReport which, const LogLocation& where = {});
