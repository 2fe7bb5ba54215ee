// Writer and reader of settings files ("*.set"): profile 1 and the main window's Midnight values.
#pragma once

#include "app/mainstate.h"
#include "app/profile.h"
#include "tagimage/tagimage.h"

#include <QString>
#include <functional>
#include <memory>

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
        Incomplete,     // a key of the file's version is missing (a cut or damaged file): nothing changed
        FormatProblem   // a key holds no usable value: nothing changed
    };
    Outcome outcome = Outcome::Loaded;
    QString failedKey;    // the key that is missing or holds no usable value
    QString failedValue;  // and its text
    bool ok() const { return outcome == Outcome::Loaded; }
};

// Given the profile and Midnight values a file would load, the key whose value showing them would
// refuse, or an empty text.
using SettingsDisplayCheck = std::function<QString(const STRUCT_XML_FILE_VARIABLES&, const MainState&)>;

// Reads a settings file into `profile` and the Midnight members of `state`. A file of the current
// version (it holds the last key) must hold every key; an older one every key but the lock's, which
// read as "0". Integer keys and the Midnight times, speeds and number of points must be whole
// numbers, the members the program reads as numbers empty, "N/A" or numbers, and `displayRefuses`
// must find nothing to refuse. The whole file is checked in copies first; only a file that passes
// changes anything. On success it also sets programmingDeviceKind to -1 and midnightTimeMinutes /
// midnightSpeedCode of points 1..6 from the stored values. The Midnight time and speed members keep
// their stored (whole number) forms.
SettingsLoadResult readSettingsFile(const IniFile& ini, STRUCT_XML_FILE_VARIABLES& profile, MainState& state,
                                    const SettingsDisplayCheck& displayRefuses = {});

// The box text for a file that the reader refused (empty for a loaded one): it says that the file
// was refused and nothing changed, and names the key and its value.
QString settingsLoadRefusalText(const SettingsLoadResult& r);

// A path read for a load: the file's object, or why the path is no settings file to read.
struct SettingsFileOpening {
    enum class Problem { None, Missing, Folder, Special, NoAccess, LinkLoop, TooLarge, Unreadable };
    std::shared_ptr<IniFile> ini;  // set when the file was read
    Problem problem = Problem::None;
    QString detail;  // the system's words, for Unreadable
    bool ok() const { return ini != nullptr; }
};
// Reads the file at `path` without blocking on pipes or devices and without following a loop.
SettingsFileOpening openSettingsFileForLoad(const QString& path);
// The box text for a path that could not be read: refused, nothing changed, and what the path is.
QString settingsOpeningRefusalText(const QString& path, const SettingsFileOpening& o);

// The display's check: the tag image groups that the loaded profile chooses, computed silently from
// the window's snapshot with the loaded values in it and the programming choices as showing the
// profile leaves them (the luminaire boxes, which the file does not hold, as profileChoices derives them).
SettingsDisplayCheck tagImageDisplayCheck(const TagImageSnapshot& window);
