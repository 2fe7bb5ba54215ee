/*
 * Builds and writes the ProgrammedLines rows of the settings log and the drivers log, and reads
 * settings rows back. Column texts and value lists are made separately and meet only by position,
 * so both keep the parameter order behind their leading columns. A settings row is written from
 * the profile first; its id later fetches the parameters for the drivers rows. Failures end up as
 * texts in a LogOutcome.
 */
#include "logentries.h"

#include <QDir>

void LogOutcome::takeErrors(const LogConnection& c)
{
    const QString file = QDir::toNativeSeparators(c.path());
    for (const QString& e : c.errors())
        errors.append(file + QStringLiteral(": ") + e);
}

namespace {
const int kPwLockNew = parameterColumnIndex("PWLockNew");
const int kPwLock = parameterColumnIndex("PWLock");
const int kPwLockSet = parameterColumnIndex("PWLockSet");
const int kCloTestMode = parameterColumnIndex("CloTestMode");
const int kLumSerial = parameterColumnIndex("sub251LumSN");

// The order is a contract with insertSettingsRow: reader id, identity texts, parameters. A change
// on one side only would put values into the wrong columns or leave the counts unequal.
const QString& settingsInsertText()
{
    static const QString t = [] {
        QStringList cols{QStringLiteral("Feig_HandHeldID")};
        for (const IdentityColumn& c : kIdentityColumns)
            cols.append(QString::fromLatin1(c.name));
        return insertTextFor(cols + parameterColumnNames());
    }();
    return t;
}

const QString& driversInsertText()
{
    static const QString t =
        insertTextFor(QStringList{QStringLiteral("Feig_HandHeldID"), QStringLiteral("serialNumber")} +
                      parameterColumnNames());
    return t;
}

const QString& selectParameters()
{
    static const QString t = QStringLiteral("SELECT ") + parameterColumnNames().join(QLatin1Char(',')) +
                             QStringLiteral(" FROM ProgrammedLines");
    return t;
}

std::optional<SettingsRow> firstRow(const SQLiteAnswerClass& a)
{
    if (a.GetRowCount() < 1 || a.GetColoumCount() < kParameterColumnCount)
        return std::nullopt;
    SettingsRow row;
    for (int k = 0; k < kParameterColumnCount; ++k)
        row[static_cast<size_t>(k)] = a.Value(k, 0);
    return row;
}
}  // namespace

// For columns a and b the text is INSERT INTO ProgrammedLines (datetime,a,b) VALUES
// (datetime('now'),?,?); and SQLite supplies the time in UTC. At least one column is needed,
// because the comma after datetime is always written.
QString insertTextFor(const QStringList& columnsAfterDatetime)
{
    QString t = QStringLiteral("INSERT INTO ProgrammedLines (datetime,") + columnsAfterDatetime.join(QLatin1Char(',')) +
                QStringLiteral(") VALUES (datetime('now')");
    for (int i = 0; i < columnsAfterDatetime.size(); ++i)
        t += QStringLiteral(",?");
    t += QStringLiteral(");");
    return t;
}

std::array<SqlValue, kParameterColumnCount> parameterValues(const STRUCT_XML_FILE_VARIABLES& profile,
                                                            const MainState& main)
{
    std::array<SqlValue, kParameterColumnCount> v;
    for (int k = 0; k < kParameterColumnCount; ++k) {
        const ParameterColumn& c = kParameterColumns[static_cast<size_t>(k)];
        v[static_cast<size_t>(k)] = c.param ? (profile.*c.param).defaultValue : main.*c.mainText;
    }
    // Must follow the loop, which has just copied the code from the profile. The value is an empty
    // text, not the empty optional that means NULL.
    v[static_cast<size_t>(kPwLockNew)] = QString();
    return v;
}

// Values are bound as texts, so id 12 travels as the digits 12 and is cast back for the
// comparison. A failed query and a missing row both answer nothing; only the connection's errors
// tell them apart.
std::optional<SettingsRow> readSettingsRow(LogConnection& settingsLog, qint64 id)
{
    SQLiteAnswerClass a;
    if (!settingsLog.run(selectParameters() + QStringLiteral(" WHERE id = CAST(? AS INTEGER);"),
                         {QString::number(id)}, &a))
        return std::nullopt;
    return firstRow(a);
}

// The stored time has a resolution of one second, so the id breaks ties: of rows 7 and 8 written
// in the same second, 8 is answered.
std::optional<SettingsRow> readNewestSettingsRow(LogConnection& settingsLog, SettingsKey column, const QString& key)
{
    const QString keyColumn =
        column == SettingsKey::Stick ? QStringLiteral("enOcean_HandHeldID") : QStringLiteral("Feig_HandHeldID");
    SQLiteAnswerClass a;
    if (!settingsLog.run(selectParameters() + QStringLiteral(" WHERE ") + keyColumn +
                             QStringLiteral(" = ? ORDER BY datetime DESC, id DESC LIMIT 1;"),
                         {key}, &a))
        return std::nullopt;
    return firstRow(a);
}

SettingsRow driverParametersFromSettingsRow(const SettingsRow& row, MainState& main)
{
    SettingsRow params;
    for (int k = 0; k < kParameterColumnCount; ++k) {
        const ParameterColumn& c = kParameterColumns[static_cast<size_t>(k)];
        const SqlValue& cell = row[static_cast<size_t>(k)];
        // For a main-window column, a NULL cell is logged as NULL and leaves the window alone; a
        // text such as Z1 goes to both the window and the log; an empty one logs what the window
        // already holds.
        if (c.mainText && cell) {
            // An empty text keeps the main window's own.
            if (!cell->isEmpty())
                main.*c.mainText = *cell;
            params[static_cast<size_t>(k)] = main.*c.mainText;
        } else {
            params[static_cast<size_t>(k)] = cell;
        }
    }
    return params;
}

LogOutcome insertSettingsRow(const QString& insertText, QList<SqlValue> values,
                             const STRUCT_XML_FILE_VARIABLES& profile, const MainState& main, const LogLocation& where)
{
    LogOutcome out;
    LogConnection log(where, settingsLogSchema());
    if (log.isOpen()) {
        for (const IdentityColumn& c : kIdentityColumns)
            values.append(profile.*c.member);
        for (const SqlValue& v : parameterValues(profile, main))
            values.append(v);
        // The id has to be read while the connection is open; the errors are taken after close, so
        // that those of closing are included.
        if (log.run(insertText, values))
            out.rowId = log.lastInsertId();
    }
    log.close();
    out.takeErrors(log);
    return out;
}

LogOutcome FeigWriteSettingsToDatabaseInAppdata(STRUCT_XML_FILE_VARIABLES profile, const MainState& main,
                                                const LogLocation& where)
{
    return insertSettingsRow(settingsInsertText(), {profile.feigHandHeldID}, profile, main, where);
}

QList<SqlValue> feigDriverRowValues(MainState& main, const STRUCT_XML_FILE_VARIABLES& lockProfile,
                                    const std::optional<SettingsRow>& settingsRow, const FeigDriverTag& tag)
{
    std::array<SqlValue, kParameterColumnCount> params;  // all NULL: no settings row for this data set
    if (settingsRow)
        params = driverParametersFromSettingsRow(*settingsRow, main);
    // These overrides come after the settings row so that they win over it, and they are set even
    // when there is no such row.
    params[static_cast<size_t>(kPwLock)] = lockProfile.pwLock.defaultValue;
    params[static_cast<size_t>(kPwLockSet)] = lockProfile.pwLockSet.defaultValue;
    params[static_cast<size_t>(kPwLockNew)] = QString();
    params[static_cast<size_t>(kCloTestMode)] = lockProfile.CloTestMode.defaultValue;
    if (!tag.luminaireSerial.isEmpty())
        params[static_cast<size_t>(kLumSerial)] = tag.luminaireSerial;
    QList<SqlValue> values{tag.readerId, tag.serialNumber};
    for (const SqlValue& v : params)
        values.append(v);
    return values;
}

// Answers nothing on failure rather than 0, since a caller that fills up missing rows would take 0
// as leave to insert them all. The values must be in the order of feigDriverRowValues.
std::optional<int> countFeigDriverRows(LogConnection& drivers, const QList<SqlValue>& values)
{
    static const QString text = [] {
        QStringList cols{QStringLiteral("Feig_HandHeldID"), QStringLiteral("serialNumber")};
        cols += parameterColumnNames();
        // IS: NULL equals NULL, text compares exactly.
        return QStringLiteral("SELECT count(*) FROM ProgrammedLines WHERE ") +
               cols.join(QStringLiteral(" IS ? AND ")) + QStringLiteral(" IS ?;");
    }();
    SQLiteAnswerClass a;
    if (!drivers.isOpen() || !drivers.run(text, values, &a) || a.GetRowCount() != 1)
        return std::nullopt;
    return a.GetInt(0, 0, 0);
}

bool insertFeigDriverValues(LogConnection& drivers, const QList<SqlValue>& values)
{
    return drivers.isOpen() && drivers.run(driversInsertText(), values);
}

LogOutcome insertFeigDriverRow(LogConnection& drivers, MainState& main, const STRUCT_XML_FILE_VARIABLES& lockProfile,
                               const std::optional<SettingsRow>& settingsRow, const FeigDriverTag& tag)
{
    LogOutcome out;
    // The values are built before the insert checks for an open file, so the main window takes
    // over the zone and position texts even when no row can be written.
    if (insertFeigDriverValues(drivers, feigDriverRowValues(main, lockProfile, settingsRow, tag)))
        out.rowId = drivers.lastInsertId();
    out.takeErrors(drivers);
    return out;
}

LogOutcome FeigWriteDriversToDatabaseInAppdataWithSettings(MainState& main, STRUCT_XML_FILE_VARIABLES lockProfile,
                                                           std::optional<qint64> settingsRowId,
                                                           const FeigDriverTag& tag, const LogLocation& where)
{
    LogOutcome out;
    std::optional<SettingsRow> row;
    // A settings row that cannot be read does not hold back the drivers row: its parameters stay
    // NULL apart from the overrides, and the outcome can then carry both a row id and errors.
    if (settingsRowId) {
        LogConnection settings(where, settingsLogSchemaOfDriverEntries());
        if (settings.isOpen())
            row = readSettingsRow(settings, *settingsRowId);
        settings.close();
        out.takeErrors(settings);
    }
    LogConnection drivers(where, driversLogSchema());
    LogOutcome written = insertFeigDriverRow(drivers, main, lockProfile, row, tag);
    drivers.close();
    out.errors += written.errors;
    out.rowId = written.rowId;
    return out;
}
