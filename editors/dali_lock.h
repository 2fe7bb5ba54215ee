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
