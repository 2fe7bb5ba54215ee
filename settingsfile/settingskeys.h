// The keys of a settings file, in file order, with the value behind each: shared by writer and reader.
#pragma once

#include "app/mainstate.h"
#include "app/profile.h"

#include <QString>
#include <vector>

enum class SettingsKeyKind {
    ProfileInteger,  // an integer member of the profile, decimal text
    IdentityText,    // an identity text of the profile, verbatim
    Parameter,       // one member of a named parameter, verbatim
    MainText,        // a Midnight text of the main window, verbatim
    ScheduleCase     // the main window's number of Midnight points, a whole number
};

struct SettingsKey {
    QString name;
    SettingsKeyKind kind;
    int32_t STRUCT_XML_FILE_VARIABLES::*integer = nullptr;
    QString STRUCT_XML_FILE_VARIABLES::*text = nullptr;
    STRUCT_XML_VARIABLES_STRUCTURE STRUCT_XML_FILE_VARIABLES::*param = nullptr;
    ParamField field = ParamField::list;
    QString MainState::*mainText = nullptr;
    // Midnight point 1..6 when this is the defaultValue of MidnightTimeN (time) or MidnightSpeedN (speed).
    int midnightTimePoint = 0;
    int midnightSpeedPoint = 0;
    // A parameter member that the program reads as a number: its text is empty, "N/A" or a number,
    // a whole one unless `fraction`.
    bool numeric = false;
    bool fraction = false;
    // A key that only files of the current version hold (older ones end before it).
    bool currentVersionOnly = false;

    // Keys whose text must be a whole number: a file holding anything else is refused.
    bool strictInteger() const
    {
        return kind == SettingsKeyKind::ScheduleCase || midnightTimePoint > 0 || midnightSpeedPoint > 0;
    }
};

inline constexpr int kSettingsKeyCount = 1272;
inline constexpr int kSettingsStemCount = 112;

// The one number rule of the settings file, for every key on load: the forms the editors accept
// and the program converts. A whole number: blanks before it, a sign, decimal digits or "$" / "0x"
// hex ("+600", " 650", "$9C40"). With `fraction` also a decimal fraction with "." or the number
// format's separator ("12.5", "0.0", "-.5"); no exponent, nothing after the number.
bool settingsTextIsNumber(const QString& text, bool fraction);
// A parameter member read as a number: empty, "N/A" or a number by the rule above.
bool settingsValueIsNumber(const QString& text, bool fraction);

// "settings1_variables".
QString settingsSectionName();
// The 1,272 keys in the order of a new file.
const std::vector<SettingsKey>& settingsFileKeys();
// The 112 parameter stems in file order.
const std::vector<QString>& settingsFileStems();
// True for the stems whose keys put "offset" before "factor".
bool stemHasOffsetFirst(const QString& stem);
