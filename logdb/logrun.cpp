/*
 * Carries the logging of a programming run from driver to driver: the settings row, the open
 * drivers connection, and what the user has been told. startDataSet clears all of it, logSettings
 * then sets the row id, and logDriver and logProgrammedDriver add rows through writeRows. endRun
 * drops the cached row and the connection but keeps the row id. Message boxes run the message
 * loop, so calls can nest, and the flags are set before a box is shown.
 */
#include "logrun.h"

#include "app/constants.h"
#include "platform/messagebox.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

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
    settingsRow_.reset();
    settingsRowRead_ = false;
    driversFile_.reset();
    unlogged_ = false;
    kept_.reset();
    keptStamp_.reset();
}

// A failed write also clears the id, and the drivers rows then go without the settings. Call this
// after startDataSet: a row that settingsRow has already cached is not dropped here.
LogOutcome ProgrammingLogRun::logSettings(const STRUCT_XML_FILE_VARIABLES& profile, const MainState& main)
{
    LogOutcome out = FeigWriteSettingsToDatabaseInAppdata(profile, main, where_);
    settingsRowId_ = out.rowId;
    take(out);
    return out;
}

const std::optional<SettingsRow>& ProgrammingLogRun::settingsRow()
{
    if (settingsRowId_ && !settingsRowRead_) {
        LogOutcome out;
        LogConnection settings(where_, settingsLogSchemaOfDriverEntries());
        if (settings.isOpen())
            settingsRow_ = readSettingsRow(settings, *settingsRowId_);
        settings.close();
        out.takeErrors(settings);
        // A read without errors is final, even if it found no row; after a failure the next driver
        // tries again. Set before take, whose box may let the next driver in.
        settingsRowRead_ = out.ok();
        // The drivers row is still written, without the settings.
        take(out);
    }
    return settingsRow_;
}

std::optional<ProgrammingLogRun::FileStamp> ProgrammingLogRun::stampOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileStamp{{quint64(st.st_dev), quint64(st.st_ino)}, quint64(st.st_mode), quint64(st.st_size),
                     qint64(st.st_ctim.tv_sec), qint64(st.st_ctim.tv_nsec)};
}

// Device and inode stay the same while rows are added, so a difference here means another file at
// the path, whereas the stamp changes with the writes as well.
std::optional<ProgrammingLogRun::FileIdentity> ProgrammingLogRun::identityOf(const QString& path)
{
    const std::optional<FileStamp> s = stampOf(path);
    return s ? std::optional<FileIdentity>(s->identity) : std::nullopt;
}

// A missing file has no stamp, and two empty stamps would compare equal, hence the separate check
// of keptStamp_. The connection answered may have failed to open, so callers check isOpen.
LogConnection& ProgrammingLogRun::driversConnection(const QString& path)
{
    // Anything done to the file by another program (a row, a new mode, a rename, a new file in its
    // place) changes its stamp; the connection is then opened anew, as for the first row.
    if (!kept_ || !kept_->isOpen() || kept_->path() != path || !keptStamp_ || stampOf(path) != keptStamp_) {
        // Closed first: the assignment alone would open the new connection while the old one still
        // held the file.
        kept_.reset();
        keptStamp_.reset();
        kept_ = std::make_unique<LogConnection>(where_, driversLogSchema());
    }
    return *kept_;
}

LogOutcome ProgrammingLogRun::writeRows(MainState& main, const STRUCT_XML_FILE_VARIABLES& lockProfile,
                                        const FeigDriverTag& tag, int rows, bool alreadyHeld, int* written)
{
    *written = 0;
    const std::optional<SettingsRow>& settings = settingsRow();
    LogOutcome out;
    bool committed = false;
    const QString path = where_.pathOf(kDriversLogFile);
    LogConnection& drivers = driversConnection(path);
    if (drivers.isOpen()) {
        const QList<SqlValue> values = feigDriverRowValues(main, lockProfile, settings, tag);
        int added = 0;
        // Counting and inserting share one immediate transaction, so no other writer can add rows
        // in between. With rows 3 and 1 held, 2 are added; with 5 held, max turns -2 into 0 and
        // the transaction commits without an insert.
        committed = drivers.transaction([&] {
            int missing = rows;
            if (alreadyHeld) {
                const std::optional<int> held = countFeigDriverRows(drivers, values);
                if (!held)
                    return false;
                missing = std::max(0, rows - *held);
            }
            for (; added < missing; ++added)
                if (!insertFeigDriverValues(drivers, values))
                    return false;
            return true;
        });
        if (committed) {
            *written = added;
            // Set after any commit, even one that added nothing, as logProgrammedDriver takes its
            // presence as the sign of a commit.
            out.rowId = drivers.lastInsertId();
        }
    }
    out.takeErrors(drivers);
    // A failure without an engine text still has to make ok() false, or take would pass over it;
    // the path stands in for the text.
    if (!committed && out.ok())
        out.errors.append(QDir::toNativeSeparators(drivers.path()));
    // Kept for the next row only after a clean commit; after any fault the next row opens the file anew.
    if (committed && drivers.errors().isEmpty()) {
        drivers.clearErrors();
        // Taken after the commit, since this write has changed the stamp itself; an earlier one
        // would make the next row reopen the file.
        keptStamp_ = stampOf(path);
    } else {
        kept_.reset();
        keptStamp_.reset();
    }
    return out;
}

ProgrammingLogRun::DriverLogged ProgrammingLogRun::logProgrammedDriver(MainState& main,
                                                                       const STRUCT_XML_FILE_VARIABLES& lockProfile,
                                                                       const FeigDriverTag& tag, int rows,
                                                                       bool alreadyHeld)
{
    DriverLogged r;
    if (rows <= 0)
        return r;
    // A vanished file counts as replaced too: identityOf then answers nothing, which differs from
    // the stored identity. Before the first commit driversFile_ is empty and nothing is compared.
    const QString path = where_.pathOf(kDriversLogFile);
    // Taken before the write: the write itself makes a missing file anew.
    const bool replaced = driversFile_ && identityOf(path) != driversFile_;
    int written = 0;
    const LogOutcome out = writeRows(main, lockProfile, tag, rows, alreadyHeld, &written);
    // Committed: the rows are in the file, whatever else the connection met on its way.
    if (out.rowId) {
        take(out);
        driversFile_ = identityOf(path);
        unlogged_ = false;
        if (alreadyHeld && written > 0 && logLine_)
            logLine_(tr2(driversLogRowRepairedT).arg(tag.serialNumber));
        if (replaced) {
            const QString text = tr2(driversLogReplacedT).arg(QDir::toNativeSeparators(path));
            if (logLine_)
                logLine_(text);
            showMessage(text, tr2(warningT), MsgButtons::Ok, MsgIcon::Warning);
        }
        return r;
    }
    r.logged = false;
    ++faultCount_;
    if (logLine_)
        logLine_(tr2(logWriteFailedLineT).arg(out.errors.value(0)));
    // After a Yes unlogged_ stays set, so further failures give a log line but no question until
    // this method commits a row or the run ends.
    if (unlogged_)
        return r;
    // Set first: the question runs the message loop, and the reader loop's timer may log the next driver.
    unlogged_ = true;
    const MsgResult answer = showMessage(tr2(driversLogNotWrittenAskT).arg(out.errors.join(QLatin1Char('\n'))),
                                         tr2(warningT), MsgButtons::YesNo, MsgIcon::Warning);
    r.goOn = answer == MsgResult::Yes;
    // A new start asks again at its first driver that cannot be logged.
    if (!r.goOn)
        unlogged_ = false;
    return r;
}

LogOutcome ProgrammingLogRun::logDriver(MainState& main, const STRUCT_XML_FILE_VARIABLES& lockProfile,
                                        const FeigDriverTag& tag)
{
    int written = 0;
    LogOutcome out = writeRows(main, lockProfile, tag, 1, false, &written);
    take(out);
    return out;
}

void ProgrammingLogRun::take(const LogOutcome& outcome)
{
    if (outcome.ok())
        return;
    // Three faults give a count of 3 but only one line and one box, until startDataSet resets
    // faultTold_.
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
    // A slot must be both ticked and matching: if slots 0 and 2 carry the id but 2 is not ticked,
    // the answer holds just 0.
    for (int i = 0; i < 3; ++i)
        if (slotTicked[static_cast<size_t>(i)] && profiles[i].*deviceId == id)
            r.append(i);
    return r;
}
