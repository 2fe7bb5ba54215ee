// Writer and reader of settings files ("*.set"): profile 1 and the main window's Midnight values.
#pragma once

#include "app/mainstate.h"
#include "app/profile.h"

#include <QString>

class IniFile;

// What the writer puts into the file for a text: line breaks become blanks, so no value can
// start a new key or section.
QString settingsFileValue(const QString& text);

// Copies the two DALI power-supply edits into the profile, writes all keys into `ini` in file
// order, then writes `ini` to its file. Throws EIniFileError when the file cannot be written.
void writeSettingsFile(IniFile& ini, STRUCT_XML_FILE_VARIABLES& profile, const MainState& state,
                       const QString& guarantIText, const QString& maxIText);
// Only the keys, without writing the file.
void writeSettingsKeys(IniFile& ini, const STRUCT_XML_FILE_VARIABLES& profile, const MainState& state);

struct SettingsLoadResult {
    enum class Outcome {
        Loaded,
        OldVersion,     // no current version marker: nothing read
        Incomplete,     // the file's last key is missing (a cut file): nothing read
        FormatProblem   // a key holds no usable whole number: nothing changed
    };
    Outcome outcome = Outcome::Loaded;
    QString failedKey;    // the key that holds no usable whole number, or the missing last key
    QString failedValue;  // and its text
    bool ok() const { return outcome == Outcome::Loaded; }
};

// Reads a settings file into `profile` and the Midnight members of `state`. The whole file is read
// into a copy first; only a complete read changes anything. On success it also sets
// programmingDeviceKind to -1 and midnightTimeMinutes / midnightSpeedCode of points 1..6 from the
// stored values. The Midnight time and speed members keep their stored (whole number) forms.
SettingsLoadResult readSettingsFile(const IniFile& ini, STRUCT_XML_FILE_VARIABLES& profile, MainState& state);
