/*
 * Fills or blanks a profile in place, each parameter entry holding a minimum, a maximum, a default
 * value and an address, all as text. fillDefaultProfile loads the built-in constants, while
 * clearProfileForModel overwrites values and limits with a caller's text or with zeros and keeps
 * the addresses. Both reach some entries by member name and others by numeric position through
 * param(), so the position ranges in the loops must stay in step with that numbering. Whichever of
 * the two runs last decides the fields they share, and fields that neither writes keep their
 * earlier content. applyDefaultMidnightMembers covers related settings that live in MainState
 * instead of the profile.
 */
#include "defaults.h"

#include "app/constants.h"

namespace {
// All four texts have the same type, so the compiler cannot catch swapped arguments; the order is
// minimum, maximum, default, address. The step field is not written.
void set(STRUCT_XML_VARIABLES_STRUCTURE& v, const QString& min, const QString& max, const QString& value,
         const QString& address)
{
    v.min = min;
    v.max = max;
    v.defaultValue = value;
    v.address = address;
}
// Leaves v.address as it was. fillDefaultProfile uses this where it has no address to supply, and
// clearProfileForModel relies on it to blank an entry without losing its address.
void set3(STRUCT_XML_VARIABLES_STRUCTURE& v, const QString& min, const QString& max, const QString& value)
{
    v.min = min;
    v.max = max;
    v.defaultValue = value;
}
}  // namespace

// Overwrites p without resetting it first, so an address, step or limit not assigned below
// survives from whatever p held before.
void fillDefaultProfile(STRUCT_XML_FILE_VARIABLES& p)
{
    // The current, clo and dclevel features start enabled, in both their global flag and their
    // plain flag; the features in the next group start disabled in both.
    p.currentAdjustEnableGlobal = p.cloAdjustEnableGlobal = p.dclevelAdjustEnableGlobal = 1;
    p.currentAdjustEnable = p.cloAdjustEnable = p.dclevelAdjustEnable = 1;
    p.ExtNTCAdjustEnableGlobal = p.phaseControlEnableGlobal = p.daliSwitchEnableGlobal = p.dali25xEnableGlobal = 0;
    p.daliEnableGlobal = p.midnightAdjustEnableGlobal = p.pwLockAdjustEnableGlobal = 0;
    p.ExtNTCAdjustEnable = p.phaseControlEnable = p.daliSwitchEnable = p.dali25xEnable = 0;
    p.daliEnable = p.midnightAdjustEnable = p.pwLockAdjustEnable = 0;

    p.programmer_Nfc_FW = defaultProgrammer_Nfc_FW;
    p.enOceanHandHeldID = defaultEnOceanHandHeldID;
    p.feigHandHeldID = defaultFeigHandHeldID;
    p.editGTIN = defaultTeditGTIN;
    p.editFW = defaultEditFW;
    p.editSerial = defaultEditSerial;
    p.editHW = defaultEditHW;
    p.programmer = defaultProgrammer;
    p.memoData = defaultMemoData;
    p.familyName = defaultFamilyName;
    p.type = defaultType;
    p.ref_number = defaultRefNumber;

    set(p.current, defaultCurrentMin, defaultCurrentMax, defaultCurrentDefaultValue, defaultCurrentAddress);
    // Pointers to the address constants let one loop serve six numbered sets without copying
    // strings. The order matters: index k must hold the constant numbered k + 1.
    const QString* levelAdr[6] = {&defaultMidnightLevel1Address, &defaultMidnightLevel2Address,
                                  &defaultMidnightLevel3Address, &defaultMidnightLevel4Address,
                                  &defaultMidnightLevel5Address, &defaultMidnightLevel6Address};
    const QString* timeAdr[6] = {&defaultMidnightTime1Address, &defaultMidnightTime2Address,
                                 &defaultMidnightTime3Address, &defaultMidnightTime4Address,
                                 &defaultMidnightTime5Address, &defaultMidnightTime6Address};
    const QString* speedAdr[6] = {&defaultMidnightSpeed1Address, &defaultMidnightSpeed2Address,
                                  &defaultMidnightSpeed3Address, &defaultMidnightSpeed4Address,
                                  &defaultMidnightSpeed5Address, &defaultMidnightSpeed6Address};
    // Levels take positions 1 to 6, times 7 to 12 and speeds 13 to 18. With k = 2, positions 3, 9
    // and 15 receive the third level, time and speed address. Limits and default are shared within
    // each group; only the address differs.
    for (int k = 0; k < 6; ++k) {
        set(p.param(1 + k), defaultMidnightLevelMin, defaultMidnightLevelMax, defaultMidnightLevelDefaultValue,
            *levelAdr[k]);
        set(p.param(7 + k), defaultMidnightTimeMin, defaultMidnightTimeMax, defaultMidnightTimeDefaultValue,
            *timeAdr[k]);
        set(p.param(13 + k), defaultMidnightSpeedMin, defaultMidnightSpeedMax, defaultMidnightSpeedDefaultValue,
            *speedAdr[k]);
    }
    set(p.MidnightDSTOn, defaultMidnightDSTOnMin, defaultMidnightDSTOnMax, defaultMidnightDSTOnDefaultValue,
        defaultMidnightDSTOnAddress);
    set(p.MidnightDSTOFF, defaultMidnightDSTOFFMin, defaultMidnightDSTOFFMax, defaultMidnightDSTOFFDefaultValue,
        defaultMidnightDSTOFFAddress);
    set(p.MidnightDSToffset, defaultMidnightDSToffsetMin, defaultMidnightDSToffsetMax,
        defaultMidnightDSToffsetDefaultValue, defaultMidnightDSToffsetAddress);

    set(p.lifeTime, QStringLiteral("0"), defaultLifeTimeMax, defaultLifeTimeMax, defaultLifeAddress);
    // The helpers have no step argument, so it is stored separately. The call above passes the
    // maximum twice, which makes lifeTime start at its upper limit.
    p.lifeTime.step = defaultLifeTimeStep;
    const QString* cloAdr[5] = {&defaultLevel0Address, &defaultLevel1Address, &defaultLevel2Address,
                                &defaultLevel3Address, &defaultLevel4Address};
    // Fills positions 26 to 30. The maximum is passed as the default too, so each level starts at
    // its upper limit.
    for (int k = 0; k < 5; ++k)
        set(p.param(26 + k), defaultCLOLevelMinValue, defaultCLOLevelMaxValue, defaultCLOLevelMaxValue, *cloAdr[k]);
    // Only the value and address are set; the minimum and maximum of LEDTime stay untouched.
    p.LEDTime.defaultValue = defaultLEDTimeDefaultValue;
    p.LEDTime.address = defaultLEDTimeAddress;
    set(p.CloTestMode, defaultCloTestModeMin, defaultCloTestModeMax, defaultCloTestModeDefaultValue,
        defaultCloTestModeAddress);
    set(p.dcLevel, defaultDcLevelMin, defaultDcLevelMax, defaultDcLevelMax, defaultDcLevelAddress);

    set3(p.Temp1, defaultTemp1MinValue, defaultTemp1MaxValue, defaultTemp1DefaultValue);
    // The default is the maximum here, whereas ExtNTCLevel2 has a default constant of its own.
    set3(p.ExtNTCLevel1, defaultExtNTCLevel1Min, defaultExtNTCLevel1Max, defaultExtNTCLevel1Max);
    set3(p.Temp2, defaultTemp2MinValue, defaultTemp2MaxValue, defaultTemp2DefaultValue);
    set3(p.ExtNTCLevel2, defaultExtNTCLevel2Min, defaultExtNTCLevel2Max, defaultExtNTCLevel2DefaultValue);
    set3(p.CutOffTemp, defaultCutOffTempMinValue, defaultCutOffTempMaxValue, defaultCutOffTempDefaultValue);
    set3(p.LstLevel, defaultLstLevelMinValue, defaultLstLevelMaxValue, defaultLstLevelDefaultValue);
    set3(p.LstMode, defaultLstModeMinValue, defaultLstModeMaxValue, defaultLstModeDefaultValue);
    set3(p.LstHold, defaultLstHoldMinValue, defaultLstHoldMaxValue, defaultLstHoldDefaultValue);
    set3(p.DaliSwitch, defaultDaliSwitchMinValue, defaultDaliSwitchMaxValue, defaultDaliSwitchDefaultValue);
    // These two entries get real limits but notAvail as their value, so code reading the default
    // must expect that marker rather than a value within the limits.
    set3(p.sub250guarantI, defaultSub250guarantIMinValue, defaultSub250guarantIMaxValue, notAvail);
    set3(p.sub250maxI, defaultSub250maxIMinValue, defaultSub250maxIMaxValue, notAvail);

    set3(p.sub251Format, defaultSub251FormatMinValue, defaultSub251FormatMaxValue, defaultSub251FormatDefaultValue);
    set3(p.sub251LumGtin, defaultSub251LumGtinMinValue, defaultSub251LumGtinMaxValue, defaultSub251LumGtinDefaultValue);
    set3(p.sub251LumSN, defaultSub251LumSNMinValue, defaultSub251LumSNMaxValue, defaultSub251LumSNDefaultValue);
    // The counter is separate from the text entries, so set3 does not reset it.
    p.dali251SNcount = 0;
    set3(p.sub251year, defaultSub251yearMinValue, defaultSub251yearMaxValue, defaultSub251yearDefaultValue);
    set3(p.sub251week, defaultSub251weekMinValue, defaultSub251weekMaxValue, defaultSub251weekDefaultValue);
    set3(p.sub251InputPwr, defaultSub251InputPwrMinValue, defaultSub251InputPwrMaxValue,
         defaultSub251InputPwrDefaultValue);
    set3(p.sub251minPwr, defaultSub251minPwrMinValue, defaultSub251minPwrMaxValue, defaultSub251minPwrDefaultValue);
    set3(p.sub251ACminVolt, defaultSub251ACminVoltMinValue, defaultSub251ACminVoltMaxValue,
         defaultSub251ACminVoltDefaultValue);
    set3(p.sub251ACmaxVolt, defaultSub251ACmaxVoltMinValue, defaultSub251ACmaxVoltMaxValue,
         defaultSub251ACmaxVoltDefaultValue);
    set3(p.sub251LightOut, defaultSub251LightOutMinValue, defaultSub251LightOutMaxValue,
         defaultSub251LightOutDefaultValue);
    set3(p.sub251CRI, defaultSub251CRIMinValue, defaultSub251CRIMaxValue, defaultSub251CRIDefaultValue);
    set3(p.sub251CCT, defaultSub251CCTMinValue, defaultSub251CCTMaxValue, defaultSub251CCTDefaultValue);
    set3(p.sub251LightType, defaultSub251LightTypeMinValue, defaultSub251LightTypeMaxValue,
         defaultSub251LightTypeDefaultValue);
    set3(p.sub251color, defaultSub251colorMinValue, defaultSub251colorMaxValue, defaultSub251colorDefaultValue);
    set3(p.sub251LumIdent, defaultSub251LumIdentMinValue, defaultSub251LumIdentMaxValue,
         defaultSub251LumIdentDefaultValue);

    // Read-only memory-bank values: only their value.
    for (int pos = 62; pos <= 87; ++pos)
        if (kParameterTable[pos].named())
            p.param(pos).defaultValue = notAvail;

    set3(p.daAdress, defaultdaAdressMinValue, defaultdaAdressMaxValue, defaultdaAdressDefaultValue);
    p.daliAdrCount = 0;
    // Sixteen entries with identical limits and default, at positions 89 (k = 0) to 104 (k = 15).
    for (int k = 0; k < 16; ++k)
        set3(p.param(89 + k), defaultdaSceneXMinValue, defaultdaSceneXMaxValue, defaultdaSceneXDefaultValue);
    set3(p.daMaxLevel, defaultdaMaxLevelMinValue, defaultdaMaxLevelMaxValue, defaultdaMaxLevelDefaultValue);
    set3(p.daMinLevel, defaultdaMinLevelMinValue, defaultdaMinLevelMaxValue, defaultdaMinLevelDefaultValue);
    set3(p.daPowerOnLevel, defaultdaPowerOnLeveMinValue, defaultdaPowerOnLeveMaxValue,
         defaultdaPowerOnLeveDefaultValue);
    set3(p.daSysFailLevel, defaultdaSysFailLevelMinValue, defaultdaSysFailLevelMaxValue,
         defaultdaSysFailLevelDefaultValue);
    set3(p.daExtendedFadeTimeBase, defaultdaExtendedFadeTimeBaseMinValue, defaultdaExtendedFadeTimeBaseMaxValue,
         defaultdaExtendedFadeTimeBaseDefaultValue);
    set3(p.daExtendedFadeTimeMult, defaultdaExtendedFadeTimeMultMinValue, defaultdaExtendedFadeTimeMultMaxValue,
         defaultdaExtendedFadeTimeMultDefaultValue);
    set3(p.daFadeTime, defaultdaFadeTimeMinValue, defaultdaFadeTimeMaxValue, defaultdaFadeTimeDefaultValue);
    set3(p.daFadeRate, defaultdaFadeRateMinValue, defaultdaFadeRateMaxValue, defaultdaFadeRateDefaultValue);
    set3(p.daGroups, defaultdaGroupsMinValue, defaultdaGroupsMaxValue, defaultdaGroupsDefaultValue);
    set3(p.daFastFadeTime, defaultdaFastFadeTimeMinValue, defaultdaFastFadeTimeMaxValue,
         defaultdaFastFadeTimeDefaultValue);
    // Only the value is marked as not available; limits and address are left alone.
    p.daFwMajor.defaultValue = notAvail;
    p.daFwMinor.defaultValue = notAvail;
    set(p.pwLock, defaultpwLockMin, defaultpwLockMax, defaultpwLockDefaultValue, defaultpwLockAddress);
    set(p.pwLockSet, defaultpwLockSetMin, defaultpwLockSetMax, defaultpwLockSetDefaultValue, defaultpwLockSetAddress);
}

// Works on MainState only, so fillDefaultProfile does not reset these values and a full reset
// needs both calls.
void applyDefaultMidnightMembers(MainState& s)
{
    s.midnightAstro = QStringLiteral("0");
    s.midnightTimeZone = defaultMidnightTimeZoneDefaultValue;
    s.midnightTimeZoneHours = defaultMidnightTimeZoneHours;
    s.midnightTimeZoneMinutes = defaultMidnightTimeZoneMinutes;
    s.midnightLongitude = defaultMidnightLongitudeDefaultValue;
    s.midnightLatitude = defaultMidnightLatitudeDefaultValue;
}

// The text t goes into the identity fields and the first group of parameters, while the remaining
// groups get "0" or an empty default. Addresses are never touched, so they remain those of the
// previously loaded profile.
void clearProfileForModel(STRUCT_XML_FILE_VARIABLES& p, const QString& t)
{
    // The table lists pointers to integer members, so an integer added there is zeroed here
    // automatically. The entry named "tag" is skipped and keeps its value; QLatin1String makes
    // this a comparison of text, not of pointers.
    for (const auto& i : kProfileIntegers)
        if (QLatin1String(i.name) != QLatin1String("tag"))
            p.*(i.member) = 0;
    for (const auto& i : kIdentityTexts)
        p.*(i.member) = t;
    // The braced list deduces a single pointer type, so every entry must be of the same structure
    // type. Minimum, maximum and default all become t.
    for (auto* v : {&p.current, &p.Level0, &p.Level1, &p.Level2, &p.Level3, &p.Level4, &p.CloTestMode, &p.dcLevel,
                    &p.Temp1, &p.ExtNTCLevel1, &p.Temp2, &p.ExtNTCLevel2, &p.CutOffTemp, &p.pwLock, &p.pwLockSet,
                    &p.lifeTime})
        set3(*v, t, t, t);
    // set3 does not cover step, so it is overwritten on its own.
    p.lifeTime.step = t;
    p.LEDTime.defaultValue = t;
    const QString zero = QStringLiteral("0");
    // Covers the level, time and speed positions 1 to 18 filled by fillDefaultProfile, plus 19 to
    // 21.
    for (int pos = 1; pos <= 21; ++pos)
        set3(p.param(pos), zero, zero, zero);
    for (auto* v : {&p.LstLevel, &p.LstMode, &p.LstHold, &p.sub250guarantI, &p.sub250maxI, &p.sub253RefTemp,
                    &p.sub253LumLifeTime, &p.sub253UsefulStarts, &p.sub253LedStartRes, &p.sub253LedOnTimeRes})
        set3(*v, zero, zero, zero);
    for (int pos = 47; pos <= 61; ++pos)
        set3(p.param(pos), zero, zero, zero);
    // The limits become "0" but the default becomes a null string, which is distinguishable from a
    // real zero: toInt reports failure for it and success for "0".
    set3(p.DaliSwitch, zero, zero, QString());
    // Same pattern as DaliSwitch for 27 positions, including the sixteen at 89 to 104.
    for (int pos = 88; pos <= 114; ++pos)
        set3(p.param(pos), zero, zero, QString());
}
