#include "logrun.h"

#include "app/constants.h"
#include "platform/messagebox.h"

const QString logWriteFailedT[2] = {
    QStringLiteral("The programming log could not be written:\n%1\n\nProgramming goes on. Further log errors of this "
                   "run are not shown."),
    QStringLiteral("Das Programmierprotokoll konnte nicht geschrieben werden:\n%1\n\nDie Programmierung geht weiter. "
                   "Weitere Protokollfehler dieses Laufs werden nicht angezeigt."),
};
const QString logWriteFailedLineT[2] = {
    QStringLiteral("Log database error: %1"),
    QStringLiteral("Fehler der Protokolldatenbank: %1"),
};

ProgrammingLogRun::ProgrammingLogRun(LogLine logLine, LogLocation where)
    : logLine_(std::move(logLine)), where_(std::move(where))
{
}

ProgrammingLogRun::~ProgrammingLogRun() { endRun(); }

void ProgrammingLogRun::startDataSet()
{
    endRun();
    settingsRowId_.reset();
    faultTold_ = false;
    faultCount_ = 0;
}

void ProgrammingLogRun::endRun()
{
    // Back to the usual journal: the write-ahead log is taken into the file and removed, so that the
    // file is as every other log operation knows it.
    if (drivers_ && drivers_->isOpen())
        drivers_->run(QStringLiteral("PRAGMA journal_mode=DELETE;"));
    drivers_.reset();
    settingsRow_.reset();
    settingsRowRead_ = false;
}

LogOutcome ProgrammingLogRun::logSettings(const STRUCT_XML_FILE_VARIABLES& profile, const MainState& main)
{
    LogOutcome out = FeigWriteSettingsToDatabaseInAppdata(profile, main, where_);
    settingsRowId_ = out.rowId;
    take(out);
    return out;
}

LogOutcome ProgrammingLogRun::logDriver(MainState& main, const STRUCT_XML_FILE_VARIABLES& lockProfile,
                                        const FeigDriverTag& tag)
{
    LogOutcome out;
    if (settingsRowId_ && !settingsRowRead_) {
        LogConnection settings(where_, settingsLogSchemaOfDriverEntries());
        if (settings.isOpen())
            settingsRow_ = readSettingsRow(settings, *settingsRowId_);
        settings.close();
        out.takeErrors(settings);
        // A failed read is tried again with the next driver.
        settingsRowRead_ = out.ok();
    }
    if (!drivers_) {
        drivers_ = std::make_unique<LogConnection>(where_, driversLogSchema());
        // A write-ahead log for the run: one sync a row instead of a journal made, synced and removed
        // for each; every commit is still on disk when the row counts. Where the folder cannot take
        // one (a network share), the file keeps its usual journal.
        drivers_->run(QStringLiteral("PRAGMA journal_mode=WAL;"));
    }
    const LogOutcome row = insertFeigDriverRow(*drivers_, main, lockProfile, settingsRow_, tag);
    out.errors += row.errors;
    out.rowId = row.rowId;
    // After a fault the next driver opens the file afresh (it may have been locked or replaced).
    if (!row.ok())
        endRun();
    take(out);
    return out;
}

void ProgrammingLogRun::take(const LogOutcome& outcome)
{
    if (outcome.ok())
        return;
    ++faultCount_;
    if (faultTold_)
        return;
    // Set first: the box runs the message loop, and the reader loop's timer may log the next driver.
    faultTold_ = true;
    const QString what = outcome.errors.join(QLatin1Char('\n'));
    if (logLine_)
        logLine_(tr2(logWriteFailedLineT).arg(outcome.errors.value(0)));
    showMessage(tr2(logWriteFailedT).arg(what), tr2(errorT), MsgButtons::Ok, MsgIcon::Error);
}

QList<int> profilesToLog(bool driversLogOn, const std::array<bool, 3>& slotTicked,
                         const STRUCT_XML_FILE_VARIABLES (&profiles)[3],
                         QString STRUCT_XML_FILE_VARIABLES::*deviceId, const QString& id)
{
    QList<int> r;
    if (!driversLogOn)
        return r;
    for (int i = 0; i < 3; ++i)
        if (slotTicked[static_cast<size_t>(i)] && profiles[i].*deviceId == id)
            r.append(i);
    return r;
}
