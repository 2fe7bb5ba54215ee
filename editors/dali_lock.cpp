#include "editors/dali_lock.h"

#include "editors/dali_values.h"
#include "platform/appsettings.h"

namespace dali {

const std::array<LockRow, kLockRowCount>& lockRows()
{
    static const std::array<LockRow, kLockRowCount> rows = {{
        {"Operating Current", "currentAllowedRadioButton", "currentNotAllowedRadioButton", 1},
        {"CLO", "cloAllowedRadioButton", "cloNotAllowedRadioButton", 2},
        {"DC Level", "dcLevelAllowedRadioButton", "dcLevelNotAllowedRadioButton", 4},
        {"NTC", "ntcAllowedRadioButton", "ntcNotAllowedRadioButton", 8},
        {"Control Phase", "controlPhaseAllowedRadioButton", "controlPhaseNotAllowedRadioButton", 16},
        {"Active Power Supply", "daliAllowedRadioButton", "daliNotAllowedRadioButton", 32},
        {"Midnight", "midnightAllowedRadioButton", "midnightNotAllowedRadioButton", 64},
    }};
    return rows;
}

bool lockRowOffered(const STRUCT_XML_FILE_VARIABLES& p, int row)
{
    switch (row) {
    case 0: return p.currentAdjustEnableGlobal == 1;
    case 1: return p.cloAdjustEnableGlobal == 1;
    case 2: return p.dclevelAdjustEnableGlobal == 1;
    case 3: return p.ExtNTCAdjustEnableGlobal == 1;
    case 4: return p.phaseControlEnableGlobal == 1;
    case 5: return p.daliSwitchEnableGlobal == 1 || p.dali25xEnableGlobal == 1 || p.daliEnableGlobal == 1;
    case 6: return p.midnightAdjustEnableGlobal == 1;
    default: return false;
    }
}

int applyRestriction(int count, int bit, bool restricted)
{
    if (restricted)
        return (count & bit) ? count : count + bit;
    return (count & bit) ? count - bit : count;
}

PinCheck checkPin(const QString& text)
{
    const auto v = parseInt32(text);
    if (!v)
        return PinCheck::NotANumber;
    if (*v < 0 || *v > 999999)
        return PinCheck::OutOfRange;
    return PinCheck::Ok;
}

QString defaultLockPasswordText()
{
    const QString fallback = QStringLiteral("000000");
    const QString s = appSetting(QStringLiteral("lockDefaultPassword"), fallback).toString();
    // Only six digits will do; anything else falls back rather than lock drivers with a stray text.
    if (s.size() != 6)
        return fallback;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return fallback;
    return s;
}

LockPanelPlan planLockPanel(int lockCommitCount, int lockSetValue, const QString& pwLockSetText,
                            int restrictedFunctionCount)
{
    LockPanelPlan plan;
    int v = lockSetValue;
    if (lockCommitCount == 0)
        v = intDef(pwLockSetText, 0);
    plan.lockSetValue = v;
    const int c = restrictedFunctionCount;
    if (v == c && c == 0) {
        plan.mask = 0;
        plan.passwordOpen = false;
    } else {
        plan.mask = c != 0 ? c : v;
        plan.passwordOpen = true;
    }
    return plan;
}

}  // namespace dali
