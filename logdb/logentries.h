// The log entries of the FEIG path: one settings row per data set, one drivers row per programmed driver.
#pragma once

#include "logdb/logconnection.h"

#include <array>
#include <optional>

// What a log operation did; programming goes on either way.
struct LogOutcome {
    QStringList errors;           // "<file>: <engine text>" for each failed step
    std::optional<qint64> rowId;  // id of the row written
    bool ok() const { return errors.isEmpty(); }
    void takeErrors(const LogConnection& c);
};

// Values of the 94 parameter columns, from a profile and the main window's zone and position texts.
// The new configuration-lock code stays out of the log, as it stays out of settings files.
std::array<SqlValue, kParameterColumnCount> parameterValues(const STRUCT_XML_FILE_VARIABLES& profile,
                                                            const MainState& main);

// INSERT text: datetime('now') followed by one bound value for each column.
QString insertTextFor(const QStringList& columnsAfterDatetime);

// The parameter columns of one settings row; nothing when the file holds no such row.
using SettingsRow = std::array<SqlValue, kParameterColumnCount>;
std::optional<SettingsRow> readSettingsRow(LogConnection& settingsLog, qint64 id);
// The newest settings row whose device id column equals the key exactly.
enum class SettingsKey { FeigReader, Stick };
std::optional<SettingsRow> readNewestSettingsRow(LogConnection& settingsLog, SettingsKey column, const QString& key);
// The drivers row's parameter values from a settings row. Columns that mirror a main-window text take
// the row's text into `main` (an empty one keeps the main window's own) and log that text.
SettingsRow driverParametersFromSettingsRow(const SettingsRow& row, MainState& main);

// Appends one settings row: the leading device values, then the identity texts and the parameters.
LogOutcome insertSettingsRow(const QString& insertText, QList<SqlValue> leadingValues,
                             const STRUCT_XML_FILE_VARIABLES& profile, const MainState& main,
                             const LogLocation& where);

// Appends the settings row of a data set about to be handed to a FEIG reader; rowId is the data set's
// settings row, which the drivers rows of the run refer to.
LogOutcome FeigWriteSettingsToDatabaseInAppdata(STRUCT_XML_FILE_VARIABLES profile, const MainState& main,
                                                const LogLocation& where = {});

// The driver that the reader loop has just written, flagged and verified.
struct FeigDriverTag {
    QString readerId;         // "0x" and the reader's device id, as in a profile's feigHandHeldID
    QString serialNumber;     // the tag's serial, decimal, at least 16 digits
    QString luminaireSerial;  // the loop's luminaire serial counter, or empty when the data set has none
};

// Appends one drivers row. Its parameters come from the settings row of the current data set
// (settingsRowId) and are NULL when none was written; the lock and CLO test-mode columns come from
// lockProfile (the profile that the OK command took). A looked-up zone or position text that is not
// empty becomes the main window's text, as the Midnight editor shows the zone it was programmed with.
// The same row through an open drivers log and an already read settings row (a programming run keeps
// both for all its drivers). The outcome carries every error the connection has collected.
LogOutcome insertFeigDriverRow(LogConnection& drivers, MainState& main, const STRUCT_XML_FILE_VARIABLES& lockProfile,
                               const std::optional<SettingsRow>& settingsRow, const FeigDriverTag& tag);
// The values of that row after datetime, in the order of its INSERT text; the pieces of it, for a
// caller that checks the log first.
QList<SqlValue> feigDriverRowValues(MainState& main, const STRUCT_XML_FILE_VARIABLES& lockProfile,
                                    const std::optional<SettingsRow>& settingsRow, const FeigDriverTag& tag);
// How many rows hold exactly these values (datetime and id aside); nothing when the query fails.
std::optional<int> countFeigDriverRows(LogConnection& drivers, const QList<SqlValue>& values);
bool insertFeigDriverValues(LogConnection& drivers, const QList<SqlValue>& values);
LogOutcome FeigWriteDriversToDatabaseInAppdataWithSettings(MainState& main, STRUCT_XML_FILE_VARIABLES lockProfile,
                                                           std::optional<qint64> settingsRowId,
                                                           const FeigDriverTag& tag, const LogLocation& where = {});
