// Log state of one programming run, held by the window that runs the reader loop: the settings row of
// the data set that the drivers rows refer to, and whether the user was told of a log fault yet.
#pragma once

#include "logdb/logentries.h"

#include <functional>
#include <memory>

extern const QString logWriteFailedT[2];  // box text, %1 the engine's message with its file
extern const QString logWriteFailedLineT[2];  // log line, %1 as above

class ProgrammingLogRun {
public:
    using LogLine = std::function<void(const QString&)>;
    explicit ProgrammingLogRun(LogLine logLine = {}, LogLocation where = {});

    ~ProgrammingLogRun();
    ProgrammingLogRun(const ProgrammingLogRun&) = delete;
    ProgrammingLogRun& operator=(const ProgrammingLogRun&) = delete;

    // A new data set is handed to the reader: a new run, with no settings row and no fault told yet.
    void startDataSet();
    // The run is over.
    void endRun();
    // The settings entry of the data set (the caller asks only while settings logging is on).
    LogOutcome logSettings(const STRUCT_XML_FILE_VARIABLES& profile, const MainState& main);

    // What the drivers log made of one programmed driver.
    struct DriverLogged {
        bool logged = true;  // every row the driver needs is in the drivers log
        bool goOn = true;    // false: the user chose to stop programming
    };
    // The drivers rows of one programmed driver, `rows` of them (one for each profile that logs it), in
    // one transaction and in the file itself when this returns. A driver that already held the data set
    // gets only the rows the log lacks: an earlier run ended between its tag and its row. The file is
    // looked at for each driver: one deleted or moved meanwhile is made anew where it was (and the user
    // is told); one changed by another program is opened again. When the rows cannot be written the driver is not logged; the first such driver since
    // the last row written asks the user whether to go on.
    DriverLogged logProgrammedDriver(MainState& main, const STRUCT_XML_FILE_VARIABLES& lockProfile,
                                     const FeigDriverTag& tag, int rows, bool alreadyHeld);
    // One drivers row as above, without a question: the outcome tells, and a fault goes to take().
    LogOutcome logDriver(MainState& main, const STRUCT_XML_FILE_VARIABLES& lockProfile, const FeigDriverTag& tag);

    // A log outcome of the run that needs no answer: the first fault gets one log line and one box,
    // later ones are counted.
    void take(const LogOutcome& outcome);

    std::optional<qint64> settingsRowId() const { return settingsRowId_; }
    bool faultTold() const { return faultTold_; }
    int faultCount() const { return faultCount_; }
    // Since the last row written, a driver could not be logged.
    bool unlogged() const { return unlogged_; }

private:
    // The settings row of the data set, read once per run; a failed read is tried again next time.
    const std::optional<SettingsRow>& settingsRow();
    // Writes the rows in one transaction; *written gets how many were added.
    LogOutcome writeRows(MainState& main, const STRUCT_XML_FILE_VARIABLES& lockProfile, const FeigDriverTag& tag,
                         int rows, bool alreadyHeld, int* written);
    struct FileIdentity {
        quint64 device = 0, inode = 0;
        bool operator==(const FileIdentity&) const = default;
    };
    // The identity and what changes with any write, rename or change of mode made to the file since.
    struct FileStamp {
        FileIdentity identity;
        quint64 mode = 0, size = 0;
        qint64 changedSec = 0, changedNsec = 0;
        bool operator==(const FileStamp&) const = default;
    };
    static std::optional<FileStamp> stampOf(const QString& path);
    static std::optional<FileIdentity> identityOf(const QString& path);
    // The drivers log's connection: the one kept from the last row while the file is exactly as that
    // row left it, else a new one (which checks and upgrades the file's schema).
    LogConnection& driversConnection(const QString& path);

    LogLine logLine_;
    LogLocation where_;
    std::optional<qint64> settingsRowId_;
    bool faultTold_ = false;
    int faultCount_ = 0;
    std::optional<SettingsRow> settingsRow_;
    bool settingsRowRead_ = false;
    // The drivers log as the last row of the run found it.
    std::optional<FileIdentity> driversFile_;
    bool unlogged_ = false;
    std::unique_ptr<LogConnection> kept_;
    std::optional<FileStamp> keptStamp_;
};

// Profiles (0-based) on whose behalf a programmed driver is logged: none while driver logging is off,
// else each ticked slot whose profile's device id equals the device's id, letter case included.
QList<int> profilesToLog(bool driversLogOn, const std::array<bool, 3>& slotTicked,
                         const STRUCT_XML_FILE_VARIABLES (&profiles)[3],
                         QString STRUCT_XML_FILE_VARIABLES::*deviceId, const QString& id);
