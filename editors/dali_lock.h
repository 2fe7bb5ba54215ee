// Configuration lock: the lockable functions, the pending restriction value and the password range.
#pragma once

#include "app/profile.h"

#include <QString>
#include <array>

namespace dali {

struct LockRow {
    const char* label;
    const char* allowedName;
    const char* restrictedName;
    int bit;
};
inline constexpr int kLockRowCount = 7;
const std::array<LockRow, kLockRowCount>& lockRows();

// Whether the driver model offers the function of lock row `row`.
bool lockRowOffered(const STRUCT_XML_FILE_VARIABLES& p, int row);

// The pending restriction value after a radio button of `bit` became selected.
int applyRestriction(int count, int bit, bool restricted);

enum class PinCheck { Ok, NotANumber, OutOfRange };
PinCheck checkPin(const QString& text);

// A stored lock code that locks nothing: none, the model files' 0, an erased tag's FFFF, or a
// text that is no whole number between them. Such a driver gets its first lock from a new PIN.
bool noLockStored(const QString& storedCode);

// The PIN the password edit asks for: the driver's current one, or a new one for a first lock.
enum class PinField { Current, New };
PinField pinFieldFor(const QString& storedCode);

// Texts of the lock panel and its messages, in the language of `language` (0 English, 1 German).
enum class LockText {
    CurrentPinHint,    // the password edit of a locked driver
    FirstPinHint,      // the password edit of a driver without a lock
    NewPinHint,        // the change edit, open
    NewPinClosedHint,  // the change edit before the current PIN was entered
    NoLockToChange,    // the change edit of a driver without a lock
    WrongCurrentPin,
    MissingCurrentPin,
    MissingFirstPin,
};
QString lockText(LockText t, int language);
// Why a PIN text was refused, naming the field and the range.
QString pinRefusalText(PinCheck c, PinField field, int language);
// A PIN whose code reads as "no lock" would leave the driver open: the message asks for another.
QString pinUnusableText(PinField field, int language);

// The password text that replaces an unusable entry: six digits, a setting of the installation.
QString defaultLockPasswordText();

// What entering the lock group prepares: the value shown and whether the password edit is open.
struct LockPanelPlan {
    int mask = 0;
    int lockSetValue = 0;
    bool passwordOpen = false;
};
LockPanelPlan planLockPanel(int lockCommitCount, int lockSetValue, const QString& pwLockSetText,
                            int restrictedFunctionCount);

}  // namespace dali
