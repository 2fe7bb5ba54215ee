/*
 * Holds the rules of the configuration lock: which functions can be restricted, how their bits add
 * up to one value, which PIN texts are usable and what the panel shows. Selecting a radio button
 * runs the bit of its lockRows entry through applyRestriction, and planLockPanel turns the
 * resulting value into the panel's state. PIN texts go through checkPin, whose result
 * pinRefusalText words for the field that pinFieldFor chose from the stored code. Apart from the
 * setting read for the default password, the results depend on the arguments alone.
 */
#include "editors/dali_lock.h"

#include "editors/dali_values.h"
#include "platform/appsettings.h"

namespace dali {

// The index of a row is the row number lockRowOffered switches on, so both must change together.
// The bits are distinct powers of two, which applyRestriction relies on; all seven restricted add
// up to 127.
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

// Only the value 1 counts as offered here, unlike pagesFor, where a flag other than 0 is set. The
// supply row has three flags and needs just one of them.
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

// Testing the bit first makes repeated calls harmless: 5 with bit 2 restricted becomes 7, stays 7
// on a second call, and returns to 5 when allowed. bit must be a single bit, since adding a partly
// set one would carry into its neighbours.
int applyRestriction(int count, int bit, bool restricted)
{
    if (restricted)
        return (count & bit) ? count : count + bit;
    return (count & bit) ? count - bit : count;
}

// Leading zeros do not count, so "000012" is 12. An empty text is NotANumber, and so is a number
// beyond 32 bits because it does not convert; 1000000 and -5 are OutOfRange.
PinCheck checkPin(const QString& text)
{
    const auto v = parseInt32(text);
    if (!v)
        return PinCheck::NotANumber;
    if (*v < 0 || *v > 999999)
        return PinCheck::OutOfRange;
    return PinCheck::Ok;
}

bool noLockStored(const QString& storedCode)
{
    // parseInt32 skips leading spaces but fails on trailing ones, which would make a locked driver
    // look unlocked, hence the trim. Codes 1 to 65534 count as a lock.
    const auto v = parseInt32(storedCode.trimmed());
    return !v || *v <= 0 || *v >= 0xFFFF;
}

PinField pinFieldFor(const QString& storedCode) { return noLockStored(storedCode) ? PinField::New : PinField::Current; }

QString lockText(LockText t, int language)
{
    // Indexed by the enum value, so the rows must keep the order of LockText and a new enumerator
    // needs its row at the same place. Any language other than 1 reads the English column.
    static const char* const kTexts[][2] = {
        {"Current PIN of the driver (0 to 999999)", "Aktuelle PIN des Treibers (0 bis 999999)"},
        {"New PIN: the driver has no lock yet (0 to 999999)", "Neue PIN: der Treiber hat noch keine Sperre (0 bis 999999)"},
        {"New PIN (0 to 999999)", "Neue PIN (0 bis 999999)"},
        {"Enter the current PIN first", "Zuerst die aktuelle PIN eingeben"},
        {"No lock yet: the PIN above locks the driver", "Noch keine Sperre: die PIN oben sperrt den Treiber"},
        {"Wrong password! Please enter the current PIN of the driver.",
         "Falsches Passwort! Bitte die aktuelle PIN des Treibers eingeben."},
        {"Password missing! Please enter the current PIN of the driver.",
         "Passwort fehlt! Bitte die aktuelle PIN des Treibers eingeben."},
        {"Password missing! The driver has no lock yet: enter a new PIN (0 to 999999) to lock it.",
         "Passwort fehlt! Der Treiber hat noch keine Sperre: zum Sperren eine neue PIN (0 bis 999999) eingeben."},
    };
    return QString::fromUtf8(kTexts[int(t)][language == 1 ? 1 : 0]);
}

namespace {
const char* fieldName(PinField f, int language)
{
    // The German names fit both as the subject of a sentence and after "für", so the refusal and
    // the unusable texts can share them.
    static const char* const kNames[2][2] = {{"the current PIN", "die aktuelle PIN"}, {"the new PIN", "die neue PIN"}};
    return kNames[f == PinField::New ? 1 : 0][language == 1 ? 1 : 0];
}
}  // namespace

QString pinRefusalText(PinCheck c, PinField field, int language)
{
    const int l = language == 1 ? 1 : 0;
    static const char* const kRange[2] = {"The value is out of range: %1 must lie between 0 and 999999.",
                                          "Der Wert liegt ausserhalb des Bereichs: %1 muss zwischen 0 und 999999 liegen."};
    static const char* const kFormat[2] = {"Wrong number format: %1 must be a whole number from 0 to 999999.",
                                           "Falsches Zahlenformat: %1 muss eine ganze Zahl von 0 bis 999999 sein."};
    if (c == PinCheck::Ok)
        return QString();
    return QString::fromUtf8(c == PinCheck::OutOfRange ? kRange[l] : kFormat[l]).arg(QString::fromUtf8(fieldName(field, l)));
}

QString pinUnusableText(PinField field, int language)
{
    static const char* const kText[2] = {"This PIN would leave the driver without a lock: please choose another for %1.",
                                         "Diese PIN ließe den Treiber ohne Sperre: bitte für %1 eine andere wählen."};
    const int l = language == 1 ? 1 : 0;
    return QString::fromUtf8(kText[l]).arg(QString::fromUtf8(fieldName(field, l)));
}

QString defaultLockPasswordText()
{
    const QString fallback = QStringLiteral("000000");
    // Kept as text, because a number would lose leading zeros: "001234" must stay six digits.
    const QString s = appSetting(QStringLiteral("lockDefaultPassword"), fallback).toString();
    // Only six digits will do; anything else falls back rather than lock drivers with a stray text.
    if (s.size() != 6)
        return fallback;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return fallback;
    return s;
}

// Before the first commit the value comes from the stored text, with 0 for one that does not
// convert; afterwards the passed lockSetValue is used. Text "5" with no restrictions pending gives
// value 5, mask 5 and an open password edit.
LockPanelPlan planLockPanel(int lockCommitCount, int lockSetValue, const QString& pwLockSetText,
                            int restrictedFunctionCount)
{
    LockPanelPlan plan;
    int v = lockSetValue;
    if (lockCommitCount == 0)
        v = intDef(pwLockSetText, 0);
    plan.lockSetValue = v;
    const int c = restrictedFunctionCount;
    // The password edit stays closed only when nothing is locked and nothing is pending.
    if (v == c && c == 0) {
        plan.mask = 0;
        plan.passwordOpen = false;
    } else {
        // Pending restrictions take precedence over the stored value: value 5 with 20 pending
        // shows 20, while lockSetValue remains 5.
        plan.mask = c != 0 ? c : v;
        plan.passwordOpen = true;
    }
    return plan;
}

}  // namespace dali
