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
    // The run is over: its log files are closed.
    void endRun();
    // The settings entry of the data set (the caller asks only while settings logging is on).
    LogOutcome logSettings(const STRUCT_XML_FILE_VARIABLES& profile, const MainState& main);
    // One drivers row for the driver just programmed. The drivers log stays open for the run (its
    // schema upkeep runs once); each row is committed, and so on disk, before this returns.
    LogOutcome logDriver(MainState& main, const STRUCT_XML_FILE_VARIABLES& lockProfile, const FeigDriverTag& tag);

    // Any log outcome of the run: the first fault gets one log line and one box, later ones are counted.
    void take(const LogOutcome& outcome);

    std::optional<qint64> settingsRowId() const { return settingsRowId_; }
    bool faultTold() const { return faultTold_; }
    int faultCount() const { return faultCount_; }

private:
    LogLine logLine_;
    LogLocation where_;
    std::optional<qint64> settingsRowId_;
    bool faultTold_ = false;
    int faultCount_ = 0;
    // The settings row of the data set, read once per run, and the open drivers log.
    std::optional<SettingsRow> settingsRow_;
    bool settingsRowRead_ = false;
    std::unique_ptr<LogConnection> drivers_;
};

// Profiles (0-based) on whose behalf a programmed driver is logged: none while driver logging is off,
// else each ticked slot whose profile's device id equals the device's id, letter case included.
QList<int> profilesToLog(bool driversLogOn, const std::array<bool, 3>& slotTicked,
                         const STRUCT_XML_FILE_VARIABLES (&profiles)[3],
                         QString STRUCT_XML_FILE_VARIABLES::*deviceId, const QString& id);
