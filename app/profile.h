// Settings profile record, program-wide state and the parameter position table.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// One parameter of a driver model; every number is kept as decimal text.
struct STRUCT_XML_VARIABLES_STRUCTURE {
    QString list;
    QString min;
    QString max;
    QString defaultValue;
    QString unit;
    QString address;
    QString size;
    QString step;
    QString factor;
    QString offset;
    QString convform;

    bool operator==(const STRUCT_XML_VARIABLES_STRUCTURE&) const = default;
};

// Field of STRUCT_XML_VARIABLES_STRUCTURE, in declaration order.
enum class ParamField { list, min, max, defaultValue, unit, address, size, step, factor, offset, convform };
inline constexpr int kParamFieldCount = 11;
const char* paramFieldName(ParamField f);
QString& paramField(STRUCT_XML_VARIABLES_STRUCTURE& p, ParamField f);
const QString& paramField(const STRUCT_XML_VARIABLES_STRUCTURE& p, ParamField f);

// Function group a parameter belongs to.
enum class ParamGroup { None, Current, Midnight, Clo, DcLevel, Ntc, ControlPhase, DaliSwitch, Dali25x, Dali, ConfigurationLock };

// One settings profile; a value type that owns its texts.
struct STRUCT_XML_FILE_VARIABLES {
    int32_t tag = 0;
    int32_t currentAdjustEnableGlobal = 0;
    int32_t cloAdjustEnableGlobal = 0;
    int32_t dclevelAdjustEnableGlobal = 0;
    int32_t ExtNTCAdjustEnableGlobal = 0;
    int32_t phaseControlEnableGlobal = 0;
    int32_t daliSwitchEnableGlobal = 0;
    int32_t dali25xEnableGlobal = 0;
    int32_t daliEnableGlobal = 0;
    int32_t midnightAdjustEnableGlobal = 0;
    int32_t pwLockAdjustEnableGlobal = 0;
    int32_t currentAdjustEnable = 0;
    int32_t cloAdjustEnable = 0;
    int32_t dclevelAdjustEnable = 0;
    int32_t ExtNTCAdjustEnable = 0;
    int32_t phaseControlEnable = 0;
    int32_t daliSwitchEnable = 0;
    int32_t dali25xEnable = 0;
    int32_t daliEnable = 0;
    int32_t midnightAdjustEnable = 0;
    int32_t pwLockAdjustEnable = 0;
    int32_t dali251SNcount = 0;
    int32_t daliAdrCount = 0;

    QString enOceanHandHeldID;
    QString programmer_Nfc_FW;
    QString feigHandHeldID;
    QString familyName;
    QString type;
    QString ref_number;
    QString editGTIN;
    QString programmer;
    QString editFW;
    QString editHW;
    QString editSerial;
    QString memoData;

#define X(pos, member, group) STRUCT_XML_VARIABLES_STRUCTURE member;
#include "parameter_members.inc"
#undef X

    bool operator==(const STRUCT_XML_FILE_VARIABLES&) const = default;

    // Parameter by its fixed position 0..119.
    STRUCT_XML_VARIABLES_STRUCTURE& param(int position);
    const STRUCT_XML_VARIABLES_STRUCTURE& param(int position) const;
};

inline constexpr int kParameterCount = 120;
inline constexpr int kIdentityTextCount = 12;
inline constexpr int kProfileIntegerCount = 23;

// The shared table of parameter positions: the settings file, the model loader and the logs use it.
struct ParameterInfo {
    int position;
    const char* name;  // empty for the unnamed positions
    ParamGroup group;
    STRUCT_XML_VARIABLES_STRUCTURE STRUCT_XML_FILE_VARIABLES::*member;
    bool named() const { return name[0] != '\0'; }
};
extern const std::array<ParameterInfo, kParameterCount> kParameterTable;
// Position of a named parameter, or -1.
int parameterPosition(const QString& name);

struct IntegerMemberInfo {
    const char* name;
    int32_t STRUCT_XML_FILE_VARIABLES::*member;
};
extern const std::array<IntegerMemberInfo, kProfileIntegerCount> kProfileIntegers;

struct IdentityMemberInfo {
    const char* name;
    QString STRUCT_XML_FILE_VARIABLES::*member;
};
extern const std::array<IdentityMemberInfo, kIdentityTextCount> kIdentityTexts;

// The three profiles of a program (settingsVariablesField); they belong to the working state.
using ProfileSet = STRUCT_XML_FILE_VARIABLES[3];
// Program-wide state shared by all windows.
extern int32_t activeSetting;  // 1-based
extern int32_t languageIndex;  // 0 English, 1 German
extern QString UsedFile[5];    // recent files, entry 0 newest
extern QStringList* programmedOK;
// Tag family of the reader field: "ZUV", "Morvathel" or "QD" (empty counts as "QD").
extern QString fieldFamily;
extern int32_t resolution;

// The active profile of three (element activeSetting - 1, clamped to the array).
STRUCT_XML_FILE_VARIABLES& activeProfile(ProfileSet& profiles);

// Entry of a message pair for the current language; any index but 1 reads English.
inline int languageSlot() { return languageIndex == 1 ? 1 : 0; }
inline const QString& tr2(const QString (&pair)[2]) { return pair[languageSlot()]; }
