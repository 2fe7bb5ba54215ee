/*
 * Holds the program-wide settings state and the tables that let other code reach a profile's
 * members by position, name or field instead of spelling them out. activeProfile picks the
 * profile, param finds a parameter in it through kParameterTable, and paramField picks one text of
 * that parameter.
 */
#include "profile.h"

int32_t activeSetting = 1;
int32_t languageIndex = 0;
QString UsedFile[5];
QStringList* programmedOK = new QStringList;
QString fieldFamily;
int32_t resolution = 0;

STRUCT_XML_FILE_VARIABLES& activeProfile(ProfileSet& profiles)
{
    int i = activeSetting - 1;
    // Setting 2 gives element 1; a value outside 1 to 3, such as 0 or 4, falls back to the first
    // profile, not to the nearest.
    if (i < 0 || i > 2)
        i = 0;
    return profiles[i];
}

const char* paramFieldName(ParamField f)
{
    // Indexed by the enum value, so the order must stay that of ParamField.
    static const char* const names[kParamFieldCount] = {"list", "min", "max", "defaultValue", "unit", "address",
                                                        "size", "step", "factor", "offset", "convform"};
    return names[static_cast<int>(f)];
}

QString& paramField(STRUCT_XML_VARIABLES_STRUCTURE& p, ParamField f)
{
    switch (f) {
    case ParamField::list: return p.list;
    case ParamField::min: return p.min;
    case ParamField::max: return p.max;
    case ParamField::defaultValue: return p.defaultValue;
    case ParamField::unit: return p.unit;
    case ParamField::address: return p.address;
    case ParamField::size: return p.size;
    case ParamField::step: return p.step;
    case ParamField::factor: return p.factor;
    case ParamField::offset: return p.offset;
    case ParamField::convform: return p.convform;
    }
    // Reached only by a value outside the enum.
    return p.list;
}

const QString& paramField(const STRUCT_XML_VARIABLES_STRUCTURE& p, ParamField f)
{
    // The cast shares the switch above; that overload writes nothing, and the result is const
    // again.
    return paramField(const_cast<STRUCT_XML_VARIABLES_STRUCTURE&>(p), f);
}

namespace {
constexpr const char* unnamedOr(const char* member)
{
    // A shorter name fails at its terminating zero, so the comparison does not read past its end.
    return (member[0] == 'u' && member[1] == 'n' && member[2] == 'n' && member[3] == 'a') ? "" : member;
}
}  // namespace

// The same list declares the members of the profile, so both stay in step. Each row's pos must
// equal its index, because param goes by index while parameterPosition returns pos.
const std::array<ParameterInfo, kParameterCount> kParameterTable = {{
#define X(pos, member, group) {pos, unnamedOr(#member), ParamGroup::group, &STRUCT_XML_FILE_VARIABLES::member},
#include "parameter_members.inc"
#undef X
}};

STRUCT_XML_VARIABLES_STRUCTURE& STRUCT_XML_FILE_VARIABLES::param(int position)
{
    // at() throws std::out_of_range for a bad position; a negative one becomes a huge size_t and
    // throws as well.
    return this->*(kParameterTable.at(static_cast<size_t>(position)).member);
}

const STRUCT_XML_VARIABLES_STRUCTURE& STRUCT_XML_FILE_VARIABLES::param(int position) const
{
    return this->*(kParameterTable.at(static_cast<size_t>(position)).member);
}

int parameterPosition(const QString& name)
{
    // Unnamed rows carry an empty name, so an empty search text would otherwise match the first of
    // them.
    if (name.isEmpty())
        return -1;
    for (const auto& p : kParameterTable)
        if (name == QLatin1String(p.name))
            return p.position;
    return -1;
}

// Takes name and pointer from one spelling, so they cannot differ.
#define I(m) {#m, &STRUCT_XML_FILE_VARIABLES::m}
const std::array<IntegerMemberInfo, kProfileIntegerCount> kProfileIntegers = {{
    I(tag), I(currentAdjustEnableGlobal), I(cloAdjustEnableGlobal), I(dclevelAdjustEnableGlobal),
    I(ExtNTCAdjustEnableGlobal), I(phaseControlEnableGlobal), I(daliSwitchEnableGlobal), I(dali25xEnableGlobal),
    I(daliEnableGlobal), I(midnightAdjustEnableGlobal), I(pwLockAdjustEnableGlobal), I(currentAdjustEnable),
    I(cloAdjustEnable), I(dclevelAdjustEnable), I(ExtNTCAdjustEnable), I(phaseControlEnable), I(daliSwitchEnable),
    I(dali25xEnable), I(daliEnable), I(midnightAdjustEnable), I(pwLockAdjustEnable), I(dali251SNcount),
    I(daliAdrCount),
}};

const std::array<IdentityMemberInfo, kIdentityTextCount> kIdentityTexts = {{
    I(enOceanHandHeldID), I(programmer_Nfc_FW), I(feigHandHeldID), I(familyName), I(type), I(ref_number),
    I(editGTIN), I(programmer), I(editFW), I(editHW), I(editSerial), I(memoData),
}};
#undef I
