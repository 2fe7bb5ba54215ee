// The two log files, their table, the column lists and the one mapping between log columns and a profile.
#pragma once

#include "app/mainstate.h"
#include "app/profile.h"

#include <QString>
#include <QStringList>
#include <array>

extern const QString kLogTable;         // "ProgrammedLines"
extern const QString kSettingsLogFile;  // "programmedSettingsData_ver_1.db"
extern const QString kDriversLogFile;   // "programmedDriversData_ver_1.db"
extern const QString kLogColumnType;    // "text NULL"

// What a log connection needs to bring one file up to date.
struct LogFileSchema {
    QString fileName;
    QString createText;
    QStringList indexTexts;  // CREATE INDEX IF NOT EXISTS statements, run after the column upkeep
};
// The settings log as the settings entries and the settings report create it.
const LogFileSchema& settingsLogSchema();
// The settings log as a driver entry creates it: three NTC columns spelled with an upper-case E.
const LogFileSchema& settingsLogSchemaOfDriverEntries();
const LogFileSchema& driversLogSchema();

// Columns that every connection adds where a table lacks them, in order (82).
const QStringList& upkeepColumns();

// Columns of a CREATE text after id, in order.
const QStringList& settingsCreateColumns();  // 23
const QStringList& driversCreateColumns();   // 18
QString createTextFor(const QStringList& columns);

// A logged parameter: a column fed either by a parameter's defaultValue or by a main-window text.
struct ParameterColumn {
    const char* name;
    STRUCT_XML_VARIABLES_STRUCTURE STRUCT_XML_FILE_VARIABLES::*param;  // null for a main-window text
    QString MainState::*mainText;                                      // null for a parameter
};
inline constexpr int kParameterColumnCount = 94;
extern const std::array<ParameterColumn, kParameterColumnCount> kParameterColumns;
// Index of a column in kParameterColumns, or -1.
int parameterColumnIndex(const char* name);
// The names of the parameter columns, in order.
QStringList parameterColumnNames();

// The driver-model identity texts of a settings row, after the device id column.
struct IdentityColumn {
    const char* name;
    QString STRUCT_XML_FILE_VARIABLES::*member;
};
inline constexpr int kIdentityColumnCount = 7;
extern const std::array<IdentityColumn, kIdentityColumnCount> kIdentityColumns;

// Columns of the two reports, in order.
const QStringList& driversReportColumns();   // 100
const QStringList& settingsReportColumns();  // 103
