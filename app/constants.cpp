/*
 * Holds the program's fixed texts: defaults, limits and addresses as single strings, then messages
 * as language pairs, then two tables that reach them by name. The numbers are kept as text, so a
 * caller converts them before it calculates. In a pair the language number is the subscript: 0 is
 * English, 1 is German. The tables keep a spelled-out name beside a pointer, so a lookup yields
 * the same object as direct use. Strings of this file are built from top to bottom, but the order
 * between source files is open, so static objects elsewhere cannot rely on them in their
 * constructors.
 */
#include "constants.h"

// A marker in text form, to be compared before any conversion. QString::toInt on "undef" returns 0
// and reports the failure only through its ok pointer, so a caller that skips the comparison takes
// an undefined value for a real 0.
const QString unDefStr = QStringLiteral("undef");
const QString notSet = QStringLiteral("");
// Many defaults further down spell "N/A" as their own literal instead of referring to this
// constant, for example defaultSub250maxIDefaultValue. Comparing them with notAvail works because
// the texts are equal, so a new spelling here has to be carried to those literals too. The
// comparison with == is case-sensitive: "n/a" does not match.
const QString notAvail = QStringLiteral("N/A");
const QString defaultProgrammer_Nfc_FW = QStringLiteral("0.0");
// The only default here written with a 0x prefix; the address texts below are plain decimal.
// QString::toUInt with its normal base 10 rejects this text, while base 16, or base 0 with its
// prefix detection, accepts it. As text, "0x12345678" and "12345678" are different, so a
// comparison of ids needs the prefix on both sides.
const QString defaultEnOceanHandHeldID = QStringLiteral("0x12345678");
const QString defaultFeigHandHeldID = QStringLiteral("0");
// Twelve digits, the same width as the limits of defaultSub251LumGtin. As a number, 123456789012
// is above 4294967295 and so does not fit 32 bits: toInt and toUInt fail on it. Keep it as text or
// convert with a 64-bit call such as toULongLong.
const QString defaultTeditGTIN = QStringLiteral("123456789012");
// The width is part of the value: four characters. A trip through an integer turns "0000" into
// "0", which no longer equals this default, so a number has to be padded back to four places
// before it is compared or shown beside it. defaultEditHW has the same shape and is held
// separately.
const QString defaultEditFW = QStringLiteral("0000");
const QString defaultEditSerial = QStringLiteral("0000000000000000");
const QString defaultEditHW = QStringLiteral("0000");
// Lower case matters when this text is compared with ==, since QString comparison distinguishes
// "nfc" from "NFC". A setting typed or stored in another spelling needs a case-insensitive compare
// to be recognised.
const QString defaultProgrammer = QStringLiteral("nfc");
// Two items of six characters with one semicolon between them and none at the end. Splitting at
// ';' gives exactly two parts; a semicolon added at the end would give a third, empty part unless
// the split skips empty parts.
const QString defaultMemoData = QStringLiteral("00E62C;00E701");
const QString defaultFamilyName = QStringLiteral("DefaultFamily");
const QString defaultType = QStringLiteral("DefaultType");
const QString defaultNfcFW = QStringLiteral("0.0");
const QString defaultRefNumber = QStringLiteral("123456");
// First of three texts that belong together: the default has to lie between the minimum and the
// maximum. Here it sits on the lower edge, 350 <= 350 <= 700. Raising only the minimum, say to
// 400, would leave the default of 350 outside its own range, so the two have to move together.
const QString defaultCurrentMin = QStringLiteral("350");
const QString defaultCurrentDefaultValue = QStringLiteral("350");
const QString defaultCurrentMax = QStringLiteral("700");
// A decimal number without prefix. It fits between its neighbours: defaultLEDTimeAddress is 258
// and its default needs four bytes, 258 + 4 = 262, and defaultLifeAddress follows two further on
// at 264. Moving one of these addresses without the others would break this sequence.
const QString defaultCurrentAddress = QStringLiteral("262");
// One set of limits serves the six Midnight levels; only the addresses are given per level. A
// change of the maximum therefore applies to level 1 through level 6 at once. The default equals
// the minimum, 0, so a check for "still at default" cannot tell an untouched level from one set to
// 0.
const QString defaultMidnightLevelMin = QStringLiteral("0");
const QString defaultMidnightLevelDefaultValue = QStringLiteral("0");
const QString defaultMidnightLevelMax = QStringLiteral("100");
// Start of an unbroken run of eighteen addresses in three blocks of six: levels 1080 to 1085,
// times 1086 to 1091, speeds 1092 to 1097. For point n they are 1079 + n, 1085 + n and 1091 + n,
// so point 3 has 1082, 1088 and 1094. The data are grouped by kind, not by point: the three values
// of a point are six apart.
const QString defaultMidnightLevel1Address = QStringLiteral("1080");
const QString defaultMidnightLevel2Address = QStringLiteral("1081");
const QString defaultMidnightLevel3Address = QStringLiteral("1082");
const QString defaultMidnightLevel4Address = QStringLiteral("1083");
const QString defaultMidnightLevel5Address = QStringLiteral("1084");
const QString defaultMidnightLevel6Address = QStringLiteral("1085");
// The one lower limit in this list that is negative, so the value has to be read with a signed
// conversion: QString::toUInt fails on "-540". The range is symmetric about the default 0 and has
// 1081 whole numbers, more than one byte can distinguish, although the time addresses are only one
// apart. The number as shown is therefore not something to put into a single byte unchanged.
const QString defaultMidnightTimeMin = QStringLiteral("-540");
const QString defaultMidnightTimeDefaultValue = QStringLiteral("0");
const QString defaultMidnightTimeMax = QStringLiteral("540");
const QString defaultMidnightTime1Address = QStringLiteral("1086");
const QString defaultMidnightTime2Address = QStringLiteral("1087");
const QString defaultMidnightTime3Address = QStringLiteral("1088");
const QString defaultMidnightTime4Address = QStringLiteral("1089");
const QString defaultMidnightTime5Address = QStringLiteral("1090");
const QString defaultMidnightTime6Address = QStringLiteral("1091");
// The limits stop at 252 and not at 255, so the numbers 253 to 255 are outside the accepted range
// although a byte could hold them. A check against the size of a byte is not enough; it has to use
// this maximum.
const QString defaultMidnightSpeedMin = QStringLiteral("0");
const QString defaultMidnightSpeedDefaultValue = QStringLiteral("0");
const QString defaultMidnightSpeedMax = QStringLiteral("252");
const QString defaultMidnightSpeed1Address = QStringLiteral("1092");
const QString defaultMidnightSpeed2Address = QStringLiteral("1093");
const QString defaultMidnightSpeed3Address = QStringLiteral("1094");
const QString defaultMidnightSpeed4Address = QStringLiteral("1095");
const QString defaultMidnightSpeed5Address = QStringLiteral("1096");
const QString defaultMidnightSpeed6Address = QStringLiteral("1097");
// The upper limit of 1440 is above 255, so the value does not fit one byte. The addresses agree
// with that: this value is at 1098, the OFF value at 1100 and the offset at 1102, two apart, where
// the levels, times and speeds before them are one apart.
const QString defaultMidnightDSTOnMin = QStringLiteral("0");
const QString defaultMidnightDSTOnDefaultValue = QStringLiteral("0");
const QString defaultMidnightDSTOnMax = QStringLiteral("1440");
const QString defaultMidnightDSTOnAddress = QStringLiteral("1098");
// Same bounds as the On value but its own constants, so the two can be limited differently. The
// bounds test one value at a time: they do not say whether On has to come before OFF, and a check
// of that order needs both values.
const QString defaultMidnightDSTOFFMin = QStringLiteral("0");
const QString defaultMidnightDSTOFFDefaultValue = QStringLiteral("0");
const QString defaultMidnightDSTOFFMax = QStringLiteral("1440");
const QString defaultMidnightDSTOFFAddress = QStringLiteral("1100");
// The third value with the range 0 to 1440, again in constants of its own. With a minimum of 0 a
// negative offset is out of range, so a shift in the other direction cannot be expressed through
// the sign.
const QString defaultMidnightDSToffsetMin = QStringLiteral("0");
const QString defaultMidnightDSToffsetDefaultValue = QStringLiteral("0");
const QString defaultMidnightDSToffsetMax = QStringLiteral("1440");
const QString defaultMidnightDSToffsetAddress = QStringLiteral("1102");
const QString defaultMidnightTimeZoneDefaultValue = QStringLiteral("");
const QString defaultMidnightTimeZoneHours = QStringLiteral("");
const QString defaultMidnightTimeZoneMinutes = QStringLiteral("");
const QString defaultMidnightLongitudeDefaultValue = QStringLiteral("");
const QString defaultMidnightLatitudeDefaultValue = QStringLiteral("");
// 0 to 65535 is the full range of an unsigned 16-bit number, so a value that passes the check fits
// a uint16_t without loss. It does not fit a signed short, where 65535 would turn into -1. Use
// toUShort or toUInt for the conversion.
const QString defaultpwLockMin = QStringLiteral("0");
const QString defaultpwLockDefaultValue = QStringLiteral("0");
const QString defaultpwLockMax = QStringLiteral("65535");
const QString defaultpwLockAddress = QStringLiteral("1111");
// The companion of pwLock with the same range and its own address, 1113, two after 1111, so a
// 16-bit value at the first address ends just before the second. The default 0 is also the minimum
// and hence a valid number by the limits; the range alone does not mark it as "no value".
const QString defaultpwLockSetMin = QStringLiteral("0");
const QString defaultpwLockSetDefaultValue = QStringLiteral("0");
const QString defaultpwLockSetMax = QStringLiteral("65535");
const QString defaultpwLockSetAddress = QStringLiteral("1113");
// The maximum and the step belong together: 127500 / 500 = 255, the largest count that fits one
// byte. The next address agrees, with the life time at 264 and the first level at 265. A maximum
// of 128000 with the same step would give 256 and overflow a byte; a smaller step needs a smaller
// maximum for the same reason. 127500 itself is too large for a 16-bit variable.
const QString defaultLifeTimeMax = QStringLiteral("127500");
const QString defaultLifeAddress = QStringLiteral("264");
const QString defaultLifeTimeStep = QStringLiteral("500");
// Limits shared by the CLO levels; this group has no default constant of its own. The lower limit
// is 50 and not 0, so a failed conversion, which gives 0, is caught by the range check here,
// unlike in the groups whose minimum is 0.
const QString defaultCLOLevelMinValue = QStringLiteral("50");
const QString defaultCLOLevelMaxValue = QStringLiteral("100");
// The five level addresses run from 265 to 269 and are numbered 0 to 4, so level n is at 265 + n.
// The window's CLO edits are kept in an array used from 1 to 5. An index from one numbering
// therefore cannot be used in the other without adjusting it.
const QString defaultLevel0Address = QStringLiteral("265");
const QString defaultLevel1Address = QStringLiteral("266");
const QString defaultLevel2Address = QStringLiteral("267");
const QString defaultLevel3Address = QStringLiteral("268");
const QString defaultLevel4Address = QStringLiteral("269");
// 4294967295 is 2^32 - 1, the largest unsigned 32-bit number. QString::toInt fails on it because
// it is beyond 2147483647; use toUInt or a 64-bit conversion. In a signed 32-bit variable the same
// bits read as -1, which would also break comparisons such as "greater than".
const QString defaultLEDTimeDefaultValue = QStringLiteral("4294967295");
const QString defaultLEDTimeAddress = QStringLiteral("258");
// A switch written as a number with the limits 0 and 1 and off by default. Its address, 174, lies
// apart from the other CLO addresses, which are between 258 and 269, so code that handles the CLO
// data as one continuous block does not reach it.
const QString defaultCloTestModeMin = QStringLiteral("0");
const QString defaultCloTestModeDefaultValue = QStringLiteral("0");
const QString defaultCloTestModeMax = QStringLiteral("1");
const QString defaultCloTestModeAddress = QStringLiteral("174");
// The range is for an active DC level only. There is no default constant in this group, and the
// switched-off state has its own text, defaultDcLevelOff, that lies outside 50 to 100.
const QString defaultDcLevelMin = QStringLiteral("50");
const QString defaultDcLevelMax = QStringLiteral("100");
// A special value, not a level: 255 is above the maximum of 100, so it cannot be mixed up with a
// real setting. The test for it has to come before the range check; in the other order a profile
// with the DC level switched off would be reported as out of range.
const QString defaultDcLevelOff = QStringLiteral("255");
const QString defaultDcLevelAddress = QStringLiteral("270");
// The first NTC level may go from 50 to 100, the second from 0 to 100. The ranges overlap: 60 and
// 90 both pass although the second level is then the higher one. If the levels have to fall, that
// needs a comparison of the two, since these limits test them one by one.
const QString defaultExtNTCLevel1Min = QStringLiteral("50");
const QString defaultExtNTCLevel1Max = QStringLiteral("100");
const QString defaultExtNTCLevel1DefaultValue = QStringLiteral("100");
// The default stands before the limits here, while the first level lists it after them; the order
// has no effect, but the names have to be read with care when values are edited. The 20 is valid
// only for this level: it would be below the first level's minimum of 50.
const QString defaultExtNTCLevel2DefaultValue = QStringLiteral("20");
const QString defaultExtNTCLevel2Min = QStringLiteral("0");
const QString defaultExtNTCLevel2Max = QStringLiteral("100");
// The three temperature defaults rise: 50, 80, 90. That satisfies the rule in the message
// ntcOrderT, where three temperatures have to be in rising order and may be equal. Changing one
// default, for example this one to 85, would make the defaults break the rule before a user has
// entered anything.
const QString defaultTemp1DefaultValue = QStringLiteral("50");
const QString defaultTemp1MinValue = QStringLiteral("0");
const QString defaultTemp1MaxValue = QStringLiteral("120");
// Temp1, Temp2 and the cut-off have the same limits, 0 to 120. The limits therefore do not keep
// the order: 100, 40 and 90 pass the three range checks one by one. The order has to be tested in
// addition, with the three values together.
const QString defaultTemp2DefaultValue = QStringLiteral("80");
const QString defaultTemp2MinValue = QStringLiteral("0");
const QString defaultTemp2MaxValue = QStringLiteral("120");
const QString defaultCutOffTempDefaultValue = QStringLiteral("90");
const QString defaultCutOffTempMinValue = QStringLiteral("0");
const QString defaultCutOffTempMaxValue = QStringLiteral("120");
// 0 to 65535, so an unsigned 16-bit variable is just large enough and a signed one is not. The
// default 0 is the lower edge of the range.
const QString defaultLstHoldDefaultValue = QStringLiteral("0");
const QString defaultLstHoldMinValue = QStringLiteral("0");
const QString defaultLstHoldMaxValue = QStringLiteral("65535");
// One of three choices, 0, 1 or 2, with the middle one as default. Since 0 is a valid choice as
// well, a failed conversion that yields 0 would silently select another mode than the default;
// test the ok flag of the conversion.
const QString defaultLstModeDefaultValue = QStringLiteral("1");
const QString defaultLstModeMinValue = QStringLiteral("0");
const QString defaultLstModeMaxValue = QStringLiteral("2");
const QString defaultLstLevelDefaultValue = QStringLiteral("50");
const QString defaultLstLevelMinValue = QStringLiteral("0");
const QString defaultLstLevelMaxValue = QStringLiteral("100");
// A yes/no value as text. Here the default is 1, where defaultCloTestModeDefaultValue is 0, so a
// missing value must not be replaced by 0 as a general rule for switches: that would turn this one
// off.
const QString defaultDaliSwitchDefaultValue = QStringLiteral("1");
const QString defaultDaliSwitchMinValue = QStringLiteral("0");
const QString defaultDaliSwitchMaxValue = QStringLiteral("1");
const QString defaultSub250BusPowerDefaultValue = QStringLiteral("1");
const QString defaultSub250BusPowerMinValue = QStringLiteral("0");
const QString defaultSub250BusPowerMaxValue = QStringLiteral("1");
// The default is a number and equals the minimum. The neighbouring maxI has the same limits, 0 to
// 250, but the default "N/A", so the two fields cannot share a path that converts the default
// without looking at it first.
const QString defaultSub250guarantIDefaultValue = QStringLiteral("0");
const QString defaultSub250guarantIMinValue = QStringLiteral("0");
const QString defaultSub250guarantIMaxValue = QStringLiteral("250");
// A default that is not a number and does not lie within its own limits. Test for it before
// converting: toInt gives 0 for "N/A", 0 is inside the range 0 to 250, and the range check would
// then accept an unset field as a real 0. The other "N/A" defaults with numeric limits below need
// the same order.
const QString defaultSub250maxIDefaultValue = QStringLiteral("N/A");
const QString defaultSub250maxIMinValue = QStringLiteral("0");
const QString defaultSub250maxIMaxValue = QStringLiteral("250");
// "N/A" again, but with a range of 1 to 3. Here a conversion without the test gives 0, which is
// below the minimum, so an unset field shows up as a range error instead of passing unnoticed.
// Either way the text has to be compared first.
const QString defaultSub251FormatDefaultValue = QStringLiteral("N/A");
const QString defaultSub251FormatMinValue = QStringLiteral("1");
const QString defaultSub251FormatMaxValue = QStringLiteral("3");
const QString defaultSub251LumGtinDefaultValue = QStringLiteral("N/A");
// Twelve characters with leading zeros, and both limits have the same width. Equal width makes
// text order equal to number order, so a twelve-digit entry can be compared as text; a shorter one
// cannot, because "9" sorts after "000000000010". As numbers the upper limit, 999999999999, needs
// 64 bits.
const QString defaultSub251LumGtinMinValue = QStringLiteral("000000000000");
const QString defaultSub251LumGtinMaxValue = QStringLiteral("999999999999");
const QString defaultSub251LumSNDefaultValue = QStringLiteral("N/A");
// The lower limit reads as number 0, while the message for the highest serial number,
// warnLumSerialTooHighT, offers to go on with 1. A counter that runs over therefore restarts one
// above this minimum. Adding 1 to 999999999999 gives thirteen digits, so the limit has to be
// tested before the number is written back as twelve characters.
const QString defaultSub251LumSNMinValue = QStringLiteral("000000000000");
const QString defaultSub251LumSNMaxValue = QStringLiteral("999999999999");
const QString defaultSub251yearDefaultValue = QStringLiteral("N/A");
// Two digits with a leading zero, so the year 5 is "05" in this form. Only the last two digits are
// held: the century is not part of the value, and "99" sorts after "00" whatever years are meant.
const QString defaultSub251yearMinValue = QStringLiteral("00");
const QString defaultSub251yearMaxValue = QStringLiteral("99");
const QString defaultSub251weekDefaultValue = QStringLiteral("N/A");
// Unlike the year, the week has no leading zero, so its limits have different lengths, "1" and
// "53". Compared as text, "6" comes after "53" and would be refused; these limits are only usable
// as numbers.
const QString defaultSub251weekMinValue = QStringLiteral("1");
const QString defaultSub251weekMaxValue = QStringLiteral("53");
const QString defaultSub251InputPwrDefaultValue = QStringLiteral("N/A");
// The range 1 to 200 is repeated for five fields: input power, minimum power, the two voltages and
// the light output. Each has its own pair of constants, so a new limit for one of them stays with
// that field; a change meant for the group has to be made in five places.
const QString defaultSub251InputPwrMinValue = QStringLiteral("1");
const QString defaultSub251InputPwrMaxValue = QStringLiteral("200");
const QString defaultSub251minPwrDefaultValue = QStringLiteral("N/A");
// These limits bound the minimum power alone. They do not compare it with the input power: 150
// here and 100 there pass both checks. The same holds for the two voltages below, where a minimum
// above the maximum stays within the limits of both fields.
const QString defaultSub251minPwrMinValue = QStringLiteral("1");
const QString defaultSub251minPwrMaxValue = QStringLiteral("200");
const QString defaultSub251ACminVoltDefaultValue = QStringLiteral("N/A");
const QString defaultSub251ACminVoltMinValue = QStringLiteral("1");
const QString defaultSub251ACminVoltMaxValue = QStringLiteral("200");
const QString defaultSub251ACmaxVoltDefaultValue = QStringLiteral("N/A");
const QString defaultSub251ACmaxVoltMinValue = QStringLiteral("1");
const QString defaultSub251ACmaxVoltMaxValue = QStringLiteral("200");
const QString defaultSub251LightOutDefaultValue = QStringLiteral("N/A");
const QString defaultSub251LightOutMinValue = QStringLiteral("1");
const QString defaultSub251LightOutMaxValue = QStringLiteral("200");
const QString defaultSub251CRIDefaultValue = QStringLiteral("N/A");
const QString defaultSub251CRIMinValue = QStringLiteral("");
const QString defaultSub251CRIMaxValue = QStringLiteral("");
const QString defaultSub251CCTDefaultValue = QStringLiteral("N/A");
const QString defaultSub251CCTMinValue = QStringLiteral("");
const QString defaultSub251CCTMaxValue = QStringLiteral("");
const QString defaultSub251LightTypeDefaultValue = QStringLiteral("N/A");
const QString defaultSub251LightTypeMinValue = QStringLiteral("");
const QString defaultSub251LightTypeMaxValue = QStringLiteral("");
const QString defaultSub251colorDefaultValue = QStringLiteral("N/A");
const QString defaultSub251colorMinValue = QStringLiteral("");
const QString defaultSub251colorMaxValue = QStringLiteral("");
const QString defaultSub251LumIdentDefaultValue = QStringLiteral("N/A");
const QString defaultSub251LumIdentMinValue = QStringLiteral("");
const QString defaultSub251LumIdentMaxValue = QStringLiteral("");
// The 252 group has defaults only, with no minimum and no maximum. Value and scale are separate
// texts and both start as "N/A", so a calculation needs the test on both: a set value with an
// unset scale has no usable size.
const QString defaultSub252activInDefaultValue = QStringLiteral("N/A");
const QString defaultSub252activInScaleDefaultValue = QStringLiteral("N/A");
const QString defaultSub252apparentInDefaultValue = QStringLiteral("N/A");
const QString defaultSub252apparentInScaleDefaultValue = QStringLiteral("N/A");
const QString defaultSub252activLedDefaultValue = QStringLiteral("N/A");
const QString defaultSub252activLedScaleDefaultValue = QStringLiteral("N/A");
// Twenty fields of the 253 group follow with the same default and without limits. They are
// separate constants, so a single field can be given another default, but replacing the marker for
// the group means editing the twenty of them together.
const QString defaultSub253GearOpDefaultValue = QStringLiteral("N/A");
const QString defaultSub253GearStartDefaultValue = QStringLiteral("N/A");
const QString defaultSub253GearFailDefaultValue = QStringLiteral("N/A");
const QString defaultSub253GearUnderVDefaultValue = QStringLiteral("N/A");
const QString defaultSub253GearOverVDefaultValue = QStringLiteral("N/A");
const QString defaultSub253GearPwrLimDefaultValue = QStringLiteral("N/A");
const QString defaultSub253GearTempDerateDefaultValue = QStringLiteral("N/A");
const QString defaultSub253GearTempDownDefaultValue = QStringLiteral("N/A");
const QString defaultSub253LedOpDefaultValue = QStringLiteral("N/A");
const QString defaultSub253LedStartDefaultValue = QStringLiteral("N/A");
const QString defaultSub253LedFailDefaultValue = QStringLiteral("N/A");
const QString defaultSub253LedShortDefaultValue = QStringLiteral("N/A");
const QString defaultSub253LedOpenDefaultValue = QStringLiteral("N/A");
const QString defaultSub253LedTempDerateDefaultValue = QStringLiteral("N/A");
const QString defaultSub253LedTempDownDefaultValue = QStringLiteral("N/A");
const QString defaultSub253RefTempDefaultValue = QStringLiteral("N/A");
const QString defaultSub253LumLifeTimeDefaultValue = QStringLiteral("N/A");
const QString defaultSub253UsefulStartsDefaultValue = QStringLiteral("N/A");
const QString defaultSub253LedStartResDefaultValue = QStringLiteral("N/A");
const QString defaultSub253LedOnTimeDefaultValue = QStringLiteral("N/A");
const QString defaultdaAdressDefaultValue = QStringLiteral("");
const QString defaultdaAdressMinValue = QStringLiteral("0");
// 0 to 63 gives 64 addresses, which is what six bits can hold. The 63 is also written out in the
// message warnDaliAdrTooHighT; a new limit here does not change that text, so both have to be
// edited.
const QString defaultdaAdressMaxValue = QStringLiteral("63");
const QString defaultdaSceneXDefaultValue = QStringLiteral("");
const QString defaultdaSceneXMinValue = QStringLiteral("0");
// 254 and not 255: the highest number of a byte is left out of the range. For the power-on and
// system-failure levels below, 255 has a constant of its own; the scene, maximum and minimum
// levels have no such constant, so for them it is simply out of range.
const QString defaultdaSceneXMaxValue = QStringLiteral("254");
const QString defaultdaMaxLevelDefaultValue = QStringLiteral("");
// The maximum and the minimum level have identical limits, 0 to 254. A maximum level of 10 with a
// minimum level of 200 passes both range checks, so the relation of the two has to be tested
// separately.
const QString defaultdaMaxLevelMinValue = QStringLiteral("0");
const QString defaultdaMaxLevelMaxValue = QStringLiteral("254");
const QString defaultdaMinLevelDefaultValue = QStringLiteral("");
const QString defaultdaMinLevelMinValue = QStringLiteral("0");
const QString defaultdaMinLevelMaxValue = QStringLiteral("254");
const QString defaultdaPowerOnLeveDefaultValue = QStringLiteral("");
const QString defaultdaPowerOnLeveMinValue = QStringLiteral("0");
const QString defaultdaPowerOnLeveMaxValue = QStringLiteral("254");
// A value beside the range, not in it: the limits end at 254. Code that accepts 0 to 254 or this
// value needs the comparison with 255 in addition to the range check, and must not clamp: clamping
// 255 to the maximum would give 254, an ordinary level.
const QString defaultdaPowerOnLeveNCValue = QStringLiteral("255");
const QString defaultdaSysFailLevelDefaultValue = QStringLiteral("");
const QString defaultdaSysFailLevelMinValue = QStringLiteral("0");
const QString defaultdaSysFailLevelMaxValue = QStringLiteral("254");
// The same number as defaultdaPowerOnLeveNCValue, kept separately for the system-failure level.
// The rule is the same too: 255 is outside 0 to 254 and has to be recognised before the limits are
// applied.
const QString defaultdaSysFailLevelNCValue = QStringLiteral("255");
const QString defaultdaExtendedFadeTimeBaseDefaultValue = QStringLiteral("");
const QString defaultdaExtendedFadeTimeBaseMinValue = QStringLiteral("");
const QString defaultdaExtendedFadeTimeBaseMaxValue = QStringLiteral("");
const QString defaultdaExtendedFadeTimeMultDefaultValue = QStringLiteral("");
const QString defaultdaExtendedFadeTimeMultMinValue = QStringLiteral("");
const QString defaultdaExtendedFadeTimeMultMaxValue = QStringLiteral("");
const QString defaultdaFadeTimeDefaultValue = QStringLiteral("");
const QString defaultdaFadeTimeMinValue = QStringLiteral("");
const QString defaultdaFadeTimeMaxValue = QStringLiteral("");
const QString defaultdaFadeRateDefaultValue = QStringLiteral("");
const QString defaultdaFadeRateMinValue = QStringLiteral("");
const QString defaultdaFadeRateMaxValue = QStringLiteral("");
const QString defaultdaGroupsDefaultValue = QStringLiteral("");
const QString defaultdaGroupsMinValue = QStringLiteral("0");
// 65535 is 2^16 - 1, so a value within the limits fits an unsigned 16-bit number. The message
// groupsOutOfRangeT spells out "0 - 65535" itself; it does not take the number from here and has
// to be edited with it.
const QString defaultdaGroupsMaxValue = QStringLiteral("65535");
const QString defaultdaFastFadeTimeDefaultValue = QStringLiteral("");
const QString defaultdaFastFadeTimeMinValue = QStringLiteral("");
const QString defaultdaFastFadeTimeMaxValue = QStringLiteral("");
// Major and minor firmware numbers are held apart, where the two programmer versions above keep
// both in one text such as "0.0". They can be unset one by one, so test both for "N/A" before
// joining them with a dot.
const QString defaultdaFwMajorDefaultValue = QStringLiteral("N/A");
const QString defaultdaFwMinorDefaultValue = QStringLiteral("N/A");

// The pairs start here. The array has exactly two elements, so the subscript has to be 0 or 1: a
// language number of -1 or 2 would read past the array, and nothing here checks it. A third
// language would need a new size and a third text in every pair, and the same change in the
// declarations.
const QString warningT[2] = {QStringLiteral("Warning"), QStringLiteral("Warnung")};
const QString infoT[2] = {QStringLiteral("Info"), QStringLiteral("Information")};
const QString errorT[2] = {QStringLiteral("Error"), QStringLiteral("Fehler")};
const QString changedT[2] = {QStringLiteral("Changed"), QStringLiteral("Geändert")};
const QString backT[2] = {QStringLiteral("Back"), QStringLiteral("Zurück")};
const QString endT[2] = {QStringLiteral("End"), QStringLiteral("Ende")};
const QString allT[2] = {QStringLiteral("All"), QStringLiteral("Alle")};
const QString cutOffT[2] = {QStringLiteral("Cut-off"), QStringLiteral("Abschaltung")};
const QString closeConfigT[2] = {QStringLiteral("Close config-panel"), QStringLiteral("Konfiguration Schließen")};
const QString conversionProblemT[2] = {QStringLiteral("Problem during conversion of a value"), QStringLiteral("Problem beim Formatieren des Werts")};
// The space at the end belongs to the text, because a value is meant to follow directly. The next
// pairs are built the same way: configNoT followed by 2 gives "Config no 2". Trimming the literals
// would give "Config no2".
const QString sumInfoT[2] = {QStringLiteral("Summary information "), QStringLiteral("Zusammenfassung ")};
const QString configNoT[2] = {QStringLiteral("Config no "), QStringLiteral("Konfig Nr ")};
const QString dateT[2] = {QStringLiteral("Date "), QStringLiteral("Datum ")};
const QString timeT[2] = {QStringLiteral("Time "), QStringLiteral("Zeit ")};
const QString familyNameT[2] = {QStringLiteral("Family Name "), QStringLiteral("Familienname ")};
const QString selectionProblemT[2] = {QStringLiteral("Problem during selection of default settings"), QStringLiteral("Problem während Auswahl von Werkeinstellungen")};
const QString formatProblemT[2] = {QStringLiteral("Wrong format of settings data, program loaded default number"), QStringLiteral("Falsches Format Einstellungen. Program hat default Nummer geladen")};
const QString dataModifiedProblemT[2] = {QStringLiteral("Data was modified. Save the value in the field before you can save it to the file"), QStringLiteral("Daten wurden modifiziert. Wert im Feld speichern bevor es in der Datei gespeichert werden kann")};
const QString lifeTimeShortProblemT[2] = {QStringLiteral("LifeTime is too short for correct drawing of the graph"), QStringLiteral("Lebensdauer zu klein für Diagram")};
const QString lightLevelLowProblemT[2] = {QStringLiteral("Light levels are too low for correct drawing of the graph"), QStringLiteral("Lichtlevel zu klein für Diagram")};
const QString nomIFormatProblemT[2] = {QStringLiteral("Wrong numeric format of nom.current"), QStringLiteral("Falsches Nummernformat des Nom. Stroms")};
const QString outOfRangeT[2] = {QStringLiteral("The value is out of range"), QStringLiteral("Der Wert liegt ausserhalb des Bereichs")};
const QString developModeT[2] = {QStringLiteral("Develop mode enabled"), QStringLiteral("Entwicklungs Mode aktiviert")};
const QString lifeTimeFormatProblemT[2] = {QStringLiteral("Wrong numeric format of Life Time"), QStringLiteral("Falsches Nummernformat der Lebensdauer")};
const QString dataModifiedSavingProblemT[2] = {QStringLiteral("Data was modified. Save it before Saving"), QStringLiteral("Daten wurden modifiziert. Wert im Feld speichern bevor es in der Datei gespeichert werden kann")};
// Speaks of values that have been saved, so it fits only after the write has succeeded. When
// saving fails there is a pair of its own, savingProblemT.
const QString savedRecentT[2] = {QStringLiteral("Recent values saved to actual open ini file"), QStringLiteral("Aktuelle Werte im aktuellen Profil gespeichert")};
const QString configurationsMadeT[2] = {QStringLiteral("Configurations are made"), QStringLiteral("Konfigurationen sind gespeichert")};
// Ends with a space so that the caller can add the interval, for example "50-100". The limits are
// different from field to field, so the text itself names none. The pair for percentages below is
// the opposite case: it has its interval built in.
const QString wrongIntervalT[2] = {QStringLiteral("Wrong value, should be in interval "), QStringLiteral("Falscher Wert, sollte im Intervall sein ")};
const QString wrongNumberFormatT[2] = {QStringLiteral("Wrong number format"), QStringLiteral("Falsches Zahlenformat")};
// A complete sentence with a fixed interval, so it suits a field that accepts 0 to 100 and no
// other. For a percentage with a lower limit of 50, such as the CLO levels, it would tell the user
// a wrong range; use wrongIntervalT with the limits added there.
const QString wrongIntervalPercentT[2] = {QStringLiteral("Wrong value, should be in interval 0%-100%"), QStringLiteral("Falscher Wert, sollte im Intervall sein 0%-100%")};
// The rule uses <=, so equal temperatures are allowed: 80, 80, 80 is in order, and 80, 70, 90 is
// not. A check that shows this text has to use the same comparison, or users would be refused for
// values that the message permits.
const QString ntcOrderT[2] = {QStringLiteral("Start Temperature <= Stop Temperature <= cut-off Temperature"), QStringLiteral("Starttemperatur <= Stopptemperatur <= Abschalttemperatur")};
// The range is part of the text and matches defaultdaGroupsMinValue and defaultdaGroupsMaxValue.
// There is no placeholder, so the caller shows it as it stands and does not add the limits again.
const QString groupsOutOfRangeT[2] = {QStringLiteral("Groups value out of range! Valid range: 0 - 65535"), QStringLiteral("Gruppenwert außerhalb des Bereichs! Gültiger Bereich: 0 - 65535")};
const QString dataModifiedSendingProblemT[2] = {QStringLiteral("Data was modified. Save it before Sending"), QStringLiteral("Daten wurden modifiziert. Wert im Feld speichern bevor es Senden kann")};
const QString dataSentT[2] = {QStringLiteral("Data is being sent"), QStringLiteral("Daten werden gesendet")};
const QString enOceanMissingT[2] = {QStringLiteral("EnOcean Handle missing. Connect a programmer."), QStringLiteral("EnOcean Handle fehlt. Schließen Sie einen Programmierer an.")};
const QString comNotOpenT[2] = {QStringLiteral("COM port not open"), QStringLiteral("COM-Port nicht geöffnet")};
// Two lines separated by \n. A message box or a multi-line memo shows them as such; a one-line
// label grows to two lines, and in a log line the break has to be replaced if one entry is to stay
// one line.
const QString waitDriverT[2] = {QStringLiteral("Wait for the driver...\nPlease bring the NFC-Programmer close to the driver antenna until you hear a confirmation beep."), QStringLiteral("Warten Sie, bis Sie den Treiber gelesen haben ...\nBitte bringen Sie den NFC-Programmierer in die Nähe der Treiberantenne, bis Sie einen Piepton hören.")};
const QString wrongFormatNomIT[2] = {QStringLiteral("Wrong numeric format of nom. Current"), QStringLiteral("Falsches numerisches Format von nom. Strom")};
const QString wrongFormatLifeTimeT[2] = {QStringLiteral("Wrong numeric format of Life time"), QStringLiteral("Falsches numerisches Format von Lebensdauer")};
const QString cantOpenRegT[2] = {QStringLiteral("Can't open HKEY_CURRENT_USER registry"), QStringLiteral("Kann nicht öffnen HKEY_CURRENT_USER registry")};
const QString cantReadRegT[2] = {QStringLiteral("Can't read string from registry"), QStringLiteral("String kann nicht aus der Registry gelesen werden")};
const QString cantWriteRegT[2] = {QStringLiteral("Can't write string to registry"), QStringLiteral("String kann nicht in die Registry geschrieben werden")};
const QString oldVersionFileT[2] = {QStringLiteral("Settings file was created in old version of software.\nIs not compatible with actual version."), QStringLiteral("Die Einstellungsdatei wurde in der alten Softwareversion erstellt.\nIst nicht mit der aktuellen Version kompatibel.")};
const QString savingProblemT[2] = {QStringLiteral("Problem during saving of data"), QStringLiteral("Problem beim Speichern von Daten")};
// A settings file that Load refuses: the first line, then what was refused.
const QString settingsRefusedT[2] = {QStringLiteral("The settings file was refused; nothing was loaded and nothing was changed."), QStringLiteral("Die Einstellungsdatei wurde abgelehnt; nichts wurde geladen und nichts geändert.")};
// %1 is the key and %2 the value. Fill both with one call, arg(key, value): it replaces the two
// markers in a single pass. With two chained calls the second one would also search the text put
// in by the first, so a key that contains "%2" would be changed.
const QString settingsBadValueT[2] = {QStringLiteral("The key %1 holds a value the program cannot use: %2"), QStringLiteral("Der Schlüssel %1 enthält einen Wert, den das Programm nicht verwenden kann: %2")};
// One marker only. A second arg() on this text finds nothing to replace, and Qt prints a warning
// at run time. Do not add a value as is done for settingsBadValueT: for a missing key there is
// none to show.
const QString settingsMissingKeyT[2] = {QStringLiteral("The key %1 is missing: the file is incomplete or damaged."), QStringLiteral("Der Schlüssel %1 fehlt: Die Datei ist unvollständig oder beschädigt.")};
// First of the messages that say why a path cannot be used as a settings file. They separate the
// cases, from missing and folder to loop and size, so the check should name the specific one and
// leave the general pair, settingsPathUnreadableT, for the rest.
const QString settingsPathMissingT[2] = {QStringLiteral("%1 does not exist."), QStringLiteral("%1 existiert nicht.")};
// A folder exists and may even be readable, so a test for existence or for permission does not
// find this case. It needs a question about the kind of the entry, asked before the file is
// opened.
const QString settingsPathFolderT[2] = {QStringLiteral("%1 is a folder, not a settings file."), QStringLiteral("%1 ist ein Ordner, keine Einstellungsdatei.")};
// The kind has to be found out from the path's status and not by opening it: opening a pipe for
// reading can block until somebody writes to it, and the window would stop responding instead of
// showing this text.
const QString settingsPathSpecialT[2] = {QStringLiteral("%1 is a device, pipe or other special file, not a settings file."), QStringLiteral("%1 ist ein Gerät, eine Pipe oder eine andere Sonderdatei, keine Einstellungsdatei.")};
// Covers two situations, a file without read permission and a folder on the way that may not be
// entered. In the second case the system cannot look at the file at all, so a plain existence test
// can answer "no" and the user would wrongly be told that the file is missing.
const QString settingsPathNoAccessT[2] = {QStringLiteral("%1 cannot be read: no permission for the file or for a folder on its path."), QStringLiteral("%1 kann nicht gelesen werden: keine Berechtigung für die Datei oder einen Ordner auf ihrem Pfad.")};
// A link loop has no target to examine, so following the path ends in an error and tests that
// follow links report that the path does not exist. To show this text rather than
// settingsPathMissingT, the link itself has to be looked at.
const QString settingsPathLoopT[2] = {QStringLiteral("%1 is a symbolic link that leads round in a loop."), QStringLiteral("%1 ist eine symbolische Verknüpfung, die im Kreis führt.")};
// The limit is passed in as %2 and already has its unit, MB, in the text. A caller that holds the
// limit in bytes has to divide first: with 1 MB taken as 1048576 bytes, 2097152 bytes is shown as
// 2. Since the number is not written here, a new limit needs no new text.
const QString settingsPathTooLargeT[2] = {QStringLiteral("%1 is larger than %2 MB; a settings file is far smaller."), QStringLiteral("%1 ist größer als %2 MB; eine Einstellungsdatei ist viel kleiner.")};
// %2 is meant for the reason, for example the error text of the file object, so this pair can be
// used where no specific message fits. Read the reason before the file object is used again, as a
// later operation can overwrite it. Path and reason should go in with one arg() call.
const QString settingsPathUnreadableT[2] = {QStringLiteral("%1 cannot be read: %2"), QStringLiteral("%1 kann nicht gelesen werden: %2")};
const QString loadingProblemT[2] = {QStringLiteral("Problem during loading of the default settings"), QStringLiteral("Problem beim Laden der Standardeinstellungen")};
const QString cantFindDeviceT[2] = {QStringLiteral("Can't find device"), QStringLiteral("Gerät kann nicht gefunden werden")};
const QString cantHandleDeviceT[2] = {QStringLiteral("Can't handle device"), QStringLiteral("Kann nicht mit Gerät umgehen")};
const QString cantOpenDeviceT[2] = {QStringLiteral("Can't open device"), QStringLiteral("Gerät kann nicht geöffnet werden")};
const QString cantCloseDeviceT[2] = {QStringLiteral("Can't close device"), QStringLiteral("Gerät kann nicht geschlossen werden")};
const QString noFeigDeviceT[2] = {QStringLiteral("No Feig device detected!"), QStringLiteral("Kein Feig-Gerät erkannt!")};
const QString connectionExceptionT[2] = {QStringLiteral("Exception during connection to device"), QStringLiteral("Ausnahme beim Anschluss an das Gerät")};
const QString sendToProgrammerT[2] = {QStringLiteral("The data were sent to the NFC Programming device"), QStringLiteral("Die Daten wurden an den QD DOD Ezidedediz gesendet")};
// The text stops after "V" so that the version can be added directly, as in "V1.2". The added
// version is therefore a bare number; with its own "V" in front the user would read "VV1.2".
const QString updateNecessaryT[2] = {QStringLiteral("A software update for the NFC programming device is necessary.\nMin version is V"), QStringLiteral("Ein Software-Update für das NFC-Programmiergerät ist erforderlich.\nMin-Version ist V")};
// A question, where the pair before it is a statement that ends in a version number. If both are
// shown in one box, the caller has to add the line break or space between them, because neither
// text brings one.
const QString updateT[2] = {QStringLiteral("Would you like to update?"), QStringLiteral("Möchten sie updaten?")};
// Pairs of this program beyond the table below.
const QString modelUpdateQuestionT[2] = {QStringLiteral("There is a new nfc_model.xml file. Do you want to update?"), QStringLiteral("Es gibt eine neue Datei nfc_model.xml. Möchten Sie sie übernehmen?")};
// A prefix with a space at the end for the error detail. Port A and port B have their own pairs,
// so the letter is not a parameter and the caller chooses the text by port.
const QString errorPortAT[2] = {QStringLiteral("Error on com port A "), QStringLiteral("Fehler am COM-Port A ")};
const QString errorPortBT[2] = {QStringLiteral("Error on com port B "), QStringLiteral("Fehler am COM-Port B ")};
// Ends in "0x", so the calculated CRC has to be added as bare hexadecimal digits: 0x3F is passed
// as "3F". QString::number(v) without a base would give "63", and the user would read "0x63", a
// different value.
const QString headerCrcT[2] = {QStringLiteral("Error: Header CRC wrong! calc: 0x"), QStringLiteral("Error: Header CRC falsch! calc: 0x")};
// The limit of 42 is written into the text. A change of the length check in the code has to be
// repeated in both languages here, as no placeholder connects them.
const QString errorLengthT[2] = {QStringLiteral("Error: Total length > 42 chars!"), QStringLiteral("Fehler: Gesamtlänge > 42 char!")};
const QString errorFrameT[2] = {QStringLiteral("Warning: Not enough chars in buffer for complete frame!"), QStringLiteral("Warnung: Nicht genügend Zeichen im Puffer für einen vollständigen Frame!")};
// First half of a two-part message: this text, the calculated digits, then errorCrcReadT or
// errorCrcReceivedT and the other digits. Calculated 3F and read A0 give "Error: CRC8 data is
// wrong! calc: 0x3F ... CRC8 read: 0xA0". Calculated first, then read: swapped values would
// mislead the reader of the log.
const QString errorCrcT[2] = {QStringLiteral("Error: CRC8 data is wrong! calc: 0x"), QStringLiteral("Error: CRC8 data ist falsch! calc: 0x")};
// A continuation, as the leading space and dots show; it is not a message on its own. It differs
// from errorCrcReceivedT only in "read" against "received", and from errorCrcSixteenReadT in the
// width: that one names CRC16 and takes four hexadecimal digits where this one takes two.
const QString errorCrcReadT[2] = {QStringLiteral(" ... CRC8 read: 0x"), QStringLiteral(" ... CRC8 lautete: 0x")};
const QString errorCrcReceivedT[2] = {QStringLiteral(" ... CRC8 received: 0x"), QStringLiteral(" ... CRC8 empfangen: 0x")};
const QString errorCrcSixteenReadT[2] = {QStringLiteral(" ... CRC16 read: 0x"), QStringLiteral(" ... CRC16 lautete: 0x")};
const QString notSupportedT[2] = {QStringLiteral("Not supported"), QStringLiteral("Nicht unterstützt")};
const QString IDoutOfRangeT[2] = {QStringLiteral("ID out of range"), QStringLiteral("ID außerhalb des Bereichs")};
// The count of 10 is fixed in the text. The message is final for the device it concerns: it says
// that no more changes are allowed, so offering the user another try after it makes no sense.
const QString baseIDChangeT[2] = {QStringLiteral("BaseID was changed 10 times, no more changes are allowed"), QStringLiteral("Die BaseID wurde 10 Mal geändert, weitere Änderungen sind nicht zulässig")};
const QString failedWEVT[2] = {QStringLiteral("The write/erase/verify process failed, the flash page seems to be corrupted"), QStringLiteral("Der Schreib/ Lösch/ Überprüfungsprozess ist fehlgeschlagen. Die Flash-Seite scheint beschädigt zu sein")};
const QString pairingT[2] = {QStringLiteral("<- Pairing accepted with ID "), QStringLiteral("<- Paarung mit Ausweis akzeptiert ")};
// Three families of texts follow, for the Ident, RW and R blocks of a tag. Each has the same five
// parts: block received, everything received, CRC16 wrong, CRC16 calculated and unknown block. The
// texts with the block number end in a space; those that stand for themselves end without one.
const QString tagBlockT[2] = {QStringLiteral("<- Received TAG Ident Block "), QStringLiteral("<- Empfangener TAG Ident Block ")};
const QString tagBlockAllT[2] = {QStringLiteral("<- All TAG Ident Blocks received!"), QStringLiteral("<- Alle TAG Ident Blocks erhalten!")};
const QString tagIdenterrorT[2] = {QStringLiteral("Error: TAG Ident CRC16 wrong"), QStringLiteral("Fehler: TAG Ident CRC16 falsch")};
// This goes with tagIdenterrorT and gives the number behind it: the four hexadecimal digits follow
// "0x". The read value can then be added with errorCrcSixteenReadT, which starts with its own
// space and dots, so no separator is needed between the digits and that text.
const QString tagIdenterrorCRCT[2] = {QStringLiteral("Error: TAG Ident CRC16 calculated: 0x"), QStringLiteral("Fehler: TAG Ident CRC16 berechnet: 0x")};
const QString tagIdentUnknownT[2] = {QStringLiteral("<- Unknown TAG Ident Block :"), QStringLiteral("<- Unbekannter TAG-Ident-Block:")};
const QString tagRWReceivedT[2] = {QStringLiteral("<- Received TAG RW-Data Block "), QStringLiteral("<- TAG RW-Datenblock empfangen ")};
const QString tagBlockRWAllT[2] = {QStringLiteral("<- All TAG RW Blocks received!"), QStringLiteral("<- Alle TAG RW Blocks erhalten!")};
const QString tagRWerrorT[2] = {QStringLiteral("Error: TAG RW CRC16 wrong"), QStringLiteral("Fehler: TAG RW CRC16 falsch")};
const QString tagRWerrorCRCT[2] = {QStringLiteral("Error: TAG RW CRC16 calculated: 0x"), QStringLiteral("Fehler: TAG RW CRC16 berechnet: 0x")};
const QString tagRWUnknownT[2] = {QStringLiteral("<- Unknown TAG RW Block :"), QStringLiteral("<- Unbekannter TAG-RW-Block:")};
const QString tagRReceivedT[2] = {QStringLiteral("<- Received TAG R-Data Block "), QStringLiteral("<- TAG R-Datenblock empfangen ")};
const QString tagBlockRAllT[2] = {QStringLiteral("<- All TAG R Blocks received!"), QStringLiteral("<- Alle TAG R Blocks erhalten!")};
const QString tagRerrorT[2] = {QStringLiteral("Error: TAG R CRC16 wrong"), QStringLiteral("Fehler: TAG R CRC16 falsch")};
const QString tagRerrorCRCT[2] = {QStringLiteral("Error: TAG R CRC16 calculated: 0x"), QStringLiteral("Fehler: TAG R CRC16 berechnet: 0x")};
const QString tagRUnknownT[2] = {QStringLiteral("<- Unknown TAG R Block :"), QStringLiteral("<- Unbekannter TAG-R-Block:")};
// The expected value, 0xE0, is part of the text and only the read one is added after the last
// "0x". If the code ever compares with another value, the text has to be changed in both
// languages, or the log would name the wrong one.
const QString qdDataWrongT[2] = {QStringLiteral("Error: QD Data CRC wrong! Should: 0xE0 read: 0x"), QStringLiteral("Fehler: QD Data CRC falsch! Sollte: 0xE0 lesen: 0x")};
const QString endTagT[2] = {QStringLiteral("<- End Tag Frame received from ID "), QStringLiteral("<- End Tag Frame von ID empfangen ")};
const QString feedbackFrameT[2] = {QStringLiteral("<- Feedback Frame received! Serial: "), QStringLiteral("<- Feedback Frame erhalten! Seriennummer: ")};
const QString transferCompleteT[2] = {QStringLiteral("<- Transfer successful completed from ID "), QStringLiteral("<- Übertragung erfolgreich von ID abgeschlossen ")};
const QString unknownQDTagT[2] = {QStringLiteral("<- Unknown QD FrameID "), QStringLiteral("<- Unbekannte QD FrameID ")};
const QString targetProblemT[2] = {QStringLiteral("<- Target ID does not match! TargetID: 0x"), QStringLiteral("<- Ziel-ID stimmt nicht überein! Ziel-ID: 0x")};
const QString enOceanPortsT[2] = {QStringLiteral("There are more EnOcean ports available. Choose one of them"), QStringLiteral("Es sind weitere EnOcean-Ports verfügbar. Wähle einen von denen")};
const QString openPortT[2] = {QStringLiteral("Open Port"), QStringLiteral("Port Öffnen")};
// Starts with a space because the port name stands before it: "COM3" and this text give "COM3
// opened". openPortT and closePortT above and below have no space at either end, as they are
// complete captions.
const QString openedT[2] = {QStringLiteral(" opened"), QStringLiteral(" geöffnet")};
const QString closePortT[2] = {QStringLiteral("Close Port"), QStringLiteral("Port schließen")};
const QString connectErrorT[2] = {QStringLiteral("ERROR: Could not connect. May be in use?"), QStringLiteral("FEHLER: Verbindung konnte nicht hergestellt werden. Kann in Gebrauch sein?")};
const QString qdPayloadT[2] = {QStringLiteral("-> QD payload to send: "), QStringLiteral("-> QD-Nutzlast zum Senden: ")};
const QString errorNotEvenT[2] = {QStringLiteral(" Error: Chars not even "), QStringLiteral(" Fehler: Zeichen nicht einmal ")};
const QString errorNothingToSendT[2] = {QStringLiteral(" Error: Nothing to send "), QStringLiteral(" Fehler: nichts zu senden ")};
const QString errorTooMuchToSendT[2] = {QStringLiteral(" Error: too much to send "), QStringLiteral(" Fehler: zu viel zum Senden ")};
const QString missingReceiverT[2] = {QStringLiteral("  Missing / Wrong Receiver ID"), QStringLiteral(" Fehlende / falsche Empfänger-ID")};
const QString sentT[2] = {QStringLiteral(" sent: "), QStringLiteral(" geschickt: ")};
const QString sendingT[2] = {QStringLiteral("-> sending 0x"), QStringLiteral("-> 0x senden")};
const QString lengthErrorT[2] = {QStringLiteral("Length Error"), QStringLiteral("Längenfehler")};
// The text opens a single quote and leaves it open. The caller adds the data and then a closing
// "'", otherwise the end of the data cannot be seen in the log, which matters for data that ends
// in spaces. textSendT and usertextSendT are built the same way.
const QString identDataSendT[2] = {QStringLiteral("-> Ident Data to send '"), QStringLiteral("-> Zu sendende Identitätsdaten '")};
const QString textSendT[2] = {QStringLiteral("-> Text to send: '"), QStringLiteral("-> Zu sendender Text: '")};
const QString partT[2] = {QStringLiteral("-> Part "), QStringLiteral("-> Teil '")};
const QString usertextSendT[2] = {QStringLiteral(" of UserText to send: '"), QStringLiteral(" von UserText zu senden: '")};
// The bytes follow straight after "0x" as hexadecimal digits, two per byte. A byte below 16 needs
// its leading zero: 05 and A0 are "05A0", while "5A0" could not be read back.
const QString sendHexT[2] = {QStringLiteral("-> send 0x"), QStringLiteral("->  senden 0x")};
const QString newCalibrationT[2] = {QStringLiteral("Do you really want to start new calibration?"), QStringLiteral("Möchten Sie wirklich eine neue Kalibrierung starten?")};
const QString writingTagProblemT[2] = {QStringLiteral("Problem with the writing of tag values to profile"), QStringLiteral("Problem beim Schreiben von Tag-Werten in das Profil")};
const QString loadingModelDataT[2] = {QStringLiteral("Problem while loading Model Data from XML File"), QStringLiteral("Problem während Model daten laden von XML File")};
const QString driverLoadedT[2] = {QStringLiteral("Selected driver was loaded"), QStringLiteral("Ausgewählter Treiber wurde geladen")};
const QString wrongFormatXMLDataT[2] = {QStringLiteral("Wrong format of data in the XML file"), QStringLiteral("Falsches Datenformat in der XML Datei")};
const QString noSelectedDriverT[2] = {QStringLiteral("No driver selected\nPlease select a QD driver first!"), QStringLiteral("Es wurde kein Treiber ausgewählt\nBitte wählen Sie erst einen QD Treiber aus!")};
const QString magicCodeWriteErrorT[2] = {QStringLiteral("ERROR: Could not write MagicCode to COM!"), QStringLiteral("FEHLER: MagicCode konnte nicht in COM geschrieben werden!")};
const QString comWriteErrorT[2] = {QStringLiteral("ERROR: Could not write to COM. May be in use?"), QStringLiteral("Fehler: Kein schreibvorgang auf COM. In Verwendung?")};
const QString sendingMagicCodeT[2] = {QStringLiteral("Sending Magic Code! Programmer should switch to Bootloader Mode"), QStringLiteral("Senden von Magic Code! Der Programmierer sollte in den Bootloader-Modus wechseln")};
const QString comClosedT[2] = {QStringLiteral("COM port closed"), QStringLiteral("COM-Port geschlossen")};
const QString comReopenedT[2] = {QStringLiteral("COM port reopened"), QStringLiteral("COM-Port wieder geöffnet")};
const QString comOpenedT[2] = {QStringLiteral("COM port opened"), QStringLiteral("COM-Port geöffnet")};
const QString firmwareLoadT[2] = {QStringLiteral("Cannot load firmware resource"), QStringLiteral("Firmware-Ressource kann nicht geladen werden")};
const QString firmwareFindT[2] = {QStringLiteral("Cannot find firmware resource"), QStringLiteral("Firmware-Ressource kann nicht gefunden werden")};
const QString firmwareSizeT[2] = {QStringLiteral("Cannot get the size of firmware resource"), QStringLiteral("Die Größe der Firmware-Ressource kann nicht ermittelt werden")};
const QString firmwareLockT[2] = {QStringLiteral("Cannot lock firmware resource"), QStringLiteral("Firmware-Ressource kann nicht gesperrt werden")};
const QString fileVersionT[2] = {QStringLiteral("Wrong File-Version"), QStringLiteral("Falsche Dateiversion")};
// No space and no colon at the end, unlike the prefixes around it, so the caller has to add the
// separator before the number; otherwise the text reads "number5".
const QString foundDataT[2] = {QStringLiteral("Data found, number"), QStringLiteral("Daten gefunden, Nummer")};
const QString errorFirmwareTransferT[2] = {QStringLiteral("Error during Firmware Transfer!\nPlease check cable connection and retry!"), QStringLiteral("Fehler während der Firmware-Übertragung!\nBitte überprüfen Sie die Kabelverbindung und versuchen Sie es erneut!")};
const QString nullLengthT[2] = {QStringLiteral("Length Null!"), QStringLiteral("Länge Null!")};
const QString delayFoundT[2] = {QStringLiteral("Delay marker found"), QStringLiteral("Verzögerungsmarker gefunden")};
// Goes around a number together with sLeftT: "...delay " + "3" + "s left" gives "...delay 3s
// left". The unit is in the second part, so the number in between has to be whole or decimal
// seconds; a count in milliseconds has to be divided by 1000 first.
const QString delayT[2] = {QStringLiteral("...delay "), QStringLiteral("...verzögern ")};
const QString sLeftT[2] = {QStringLiteral("s left"), QStringLiteral("s übrig")};
const QString readFoundT[2] = {QStringLiteral("Read marker found"), QStringLiteral("Lesemarker gefunden")};
const QString receivedAckT[2] = {QStringLiteral("Matching ACK received "), QStringLiteral("Passende ACK erhalten")};
// Ends in "0x", so the answer that was received is added as bare hexadecimal digits. The positive
// pair, receivedAckT, has no "0x", so the two texts cannot share one line of code that adds the
// same argument to both.
const QString noReceivedAckT[2] = {QStringLiteral("No Matching ACK received 0x"), QStringLiteral("Keine passende ACK erhielt 0x")};
const QString nothingToReadT[2] = {QStringLiteral("Nothing to read"), QStringLiteral("Nichts zu lesen")};
const QString clearFoundT[2] = {QStringLiteral("Clear marker found"), QStringLiteral("Klarer Marker gefunden")};
const QString eofFoundT[2] = {QStringLiteral("EOF marker found"), QStringLiteral("EOF-Marker gefunden")};
const QString errorReadingT[2] = {QStringLiteral("Error while reading the file"), QStringLiteral("Fehler beim Lesen der Datei")};
const QString finishedT[2] = {QStringLiteral("Finished successfully"), QStringLiteral("Erfolgreich beendet")};
const QString usbConnectionErrorT[2] = {QStringLiteral("USB cable connection to nfc programming device not found!\nPlease check cable connection and retry!"), QStringLiteral("USB-Kabelverbindung zum NFC-Programmiergerät nicht gefunden!\nBitte überprüfen Sie die Kabelverbindung und versuchen Sie es erneut!")};
const QString deviceInBootloaderT[2] = {QStringLiteral("Is NFC programming device in Bootloader Mode?"), QStringLiteral("Befindet sich das NFC-Programmiergerät im Bootloader-Modus?")};
const QString sqlColumnNumberT[2] = {QStringLiteral("SQL column number incorrect"), QStringLiteral("SQL Spalten Zeilenazahl falsch")};
// A question, so it needs a box with an answer, and the download may only go on after a yes.
// permDataDontMatchT and downloadedDataDontMatchT describe mismatches as well, but are statements
// that leave no choice; a caller that swaps them would either take away the decision or ask one
// that has no effect.
const QString differentGTINT[2] = {QStringLiteral("GTIN,FW or HW of downloaded driver is different than the data in the current profile !!!\nAre you sure you want to continue?"), QStringLiteral("GTIN, FW oder HW des heruntergeladenen Treibers unterscheiden sich von den Daten im aktuellen Profil !!!\nSind Sie sicher, dass Sie fortfahren möchten?")};
const QString valuesCopiedT[2] = {QStringLiteral("Dowloaded values were copied to the current profile"), QStringLiteral("Heruntergeladene Werte wurden in das aktuelle Profil kopiert")};
const QString unexpectedErrorT[2] = {QStringLiteral("Unexpected error during download"), QStringLiteral("Unerwarteter Fehler beim Download")};
const QString downloadedDataDontMatchT[2] = {QStringLiteral("Downloaded values don't match the current profile.\nAssignment to profile data is not possible!"), QStringLiteral("Heruntergeladene Werte stimmen nicht mit dem aktuellen Profil überein.\nEine Zuordnung zu Profildaten ist nicht möglich!")};
// The spaces around "=" are in the text, so the value is added directly: "Current = 350". The unit
// is not included; when it is wanted, the caller adds it after the number.
const QString currentEqualsT[2] = {QStringLiteral("Current = "), QStringLiteral("Strom = ")};
const QString lifetimeEqualsT[2] = {QStringLiteral("LifeTime = "), QStringLiteral("Lebensdauer = ")};
const QString wrongFormatSettingsT[2] = {QStringLiteral("Wrong format of settings data"), QStringLiteral("Falsches Format der Einstellungsdaten")};
const QString readingTagT[2] = {QStringLiteral("Reading Tag : "), QStringLiteral("Tag lesen : ")};
const QString currentPasswordT[2] = {QStringLiteral("Current password : "), QStringLiteral("Derzeitiges Passwort : ")};
const QString errorWrongPassT[2] = {QStringLiteral("Error : Wrong Password"), QStringLiteral("Fehler : Falsches Passwort")};
const QString dataReadT[2] = {QStringLiteral("Data read : "), QStringLiteral("Daten gelesen : ")};
const QString errorTagConvertT[2] = {QStringLiteral("Error : Convert TAG data"), QStringLiteral("Fehler beim Konvertieren der TAG-Daten")};
const QString rwDataUnchangedT[2] = {QStringLiteral("RW data is unchanged! Writing skipped!"), QStringLiteral("RW-Daten bleiben unverändert! Schreiben übersprungen!")};
const QString writingTagT[2] = {QStringLiteral("Writing Tag : "), QStringLiteral("Tag schreiben : ")};
const QString dataToWriteT[2] = {QStringLiteral("Data to write : "), QStringLiteral("Zu schreibende Daten : ")};
// Starts a line that resultT completes: "Writing Block : " + "5" + " result : " + "0" gives
// "Writing Block : 5 result : 0". resultT begins with its own space, so the number must not bring
// another one.
const QString writingBlockT[2] = {QStringLiteral("Writing Block : "), QStringLiteral("Schreiben Block : ")};
const QString resultT[2] = {QStringLiteral(" result : "), QStringLiteral(" Ergebnis : ")};
const QString skippedWritingT[2] = {QStringLiteral("Skipped writing unmodified Block : "), QStringLiteral("Das Schreiben des unveränderten Blocks wurde übersprungen : ")};
const QString numberOfTagsT[2] = {QStringLiteral("Number of Tags found : "), QStringLiteral("Anzahl der gefundenen Tags : ")};
const QString nfcIdentT[2] = {QStringLiteral("NFC Identification started!"), QStringLiteral("Die NFC-Identifizierung wurde gestartet!")};
// Begins with a space, as it continues a line that already names the tag. The next texts, from
// notSupportedQDT to matchesIdentT, continue such a line too; shown alone they would have no
// subject.
const QString tagWithUidT[2] = {QStringLiteral(" with UID : "), QStringLiteral(" mit UID : ")};
const QString notSupportedQDT[2] = {QStringLiteral(" is not QD supported Tag!"), QStringLiteral(" wird nicht von QD unterstützt Tag!")};
const QString wrongCrcT[2] = {QStringLiteral(" has wrong CRC in IdentData"), QStringLiteral(" hat ungültige CRC in IdentData")};
// GTIN and firmware mismatches have separate texts, so the comparison has to be made field by
// field. One test of both together could not say which of the two differs. Both end in "Result : "
// and expect a result after it, as matchesIdentT does.
const QString gtinDoesNotMatchT[2] = {QStringLiteral(" Tag GTIN does not match IdentData! Result : "), QStringLiteral(" Tag GTIN stimmt nicht mit IdentData überein! Ergebnis : ")};
const QString fwDoesNotMatchT[2] = {QStringLiteral(" Tag FW does not match IdentData! Result : "), QStringLiteral(" Tag FW stimmt nicht mit IdentData überein! Ergebnis : ")};
const QString matchesIdentT[2] = {QStringLiteral(" matches IdentData! Result : "), QStringLiteral(" passt zu IdentData! Ergebnis : ")};
const QString verifyingT[2] = {QStringLiteral("Verifing Tag : "), QStringLiteral("Tag überprüfen : ")};
const QString dataToVerifyT[2] = {QStringLiteral("Data to Verify  : "), QStringLiteral("Zu überprüfende Daten : ")};
// The byte number goes between this text and doesNotMatchT: "TagRW Verify Error Byte " + "17" + "
// does not match". The trailing space here and the leading space there make the joints, so the
// number is added without spaces.
const QString verifyErrorByteT[2] = {QStringLiteral("TagRW Verify Error Byte "), QStringLiteral("Fehler Überprüfung TagRW Byte ")};
const QString doesNotMatchT[2] = {QStringLiteral(" does not match"), QStringLiteral(" stimmt nicht überein")};
const QString errorDataSetT[2] = {QStringLiteral("Error: DriverDataSet not set"), QStringLiteral("Fehler: DriverDataSet nicht gesetzt")};
const QString errorTagRWReadT[2] = {QStringLiteral("Error: Read TAGRW"), QStringLiteral("Fehler beim Lesen des TAGRW")};
const QString errorTagROReadT[2] = {QStringLiteral("Error: Read TAGRO"), QStringLiteral("Fehler beim Lesen des TAGRO")};
// The name speaks of reading, but the text tells the user that programming went wrong and asks for
// another try. Choose it by its text: for a plain reading failure errorTagRWReadT is the fitting
// pair.
const QString errorFeigTagRWReadT[2] = {QStringLiteral("Error while programming, please try again."), QStringLiteral("Fehler beim Programmieren, bitte erneut versuchen.")};
const QString errorTagRWCreateT[2] = {QStringLiteral("Error: Create New TAGRW"), QStringLiteral("Fehler beim Erstellen des Neues TAGRW")};
const QString errorTagRWWriteT[2] = {QStringLiteral("Error: Write TAGRW"), QStringLiteral("Fehler beim Schreiben des TAGRW")};
const QString errorTagRWVerifyT[2] = {QStringLiteral("Error: Verify TAGRW"), QStringLiteral("Fehler beim Überprüfen des TAGRW")};
const QString errorTagCFReadT[2] = {QStringLiteral("Error: Read TAGCF"), QStringLiteral("Fehler beim Lesen des TAGCF")};
// The block number 32 is written into this text and into verifyTagInfoBlockT, while writeTagInfoT
// leaves the number to the caller. If the block moves, the two fixed texts have to be edited, and
// only the third follows by itself.
const QString readTagInfoBlockT[2] = {QStringLiteral("Read TagInfo Block 32 : "), QStringLiteral("Lese den TagInfo Block 32 : ")};
const QString errorConvertTaginfoT[2] = {QStringLiteral("Error: Convert TAGInfo data"), QStringLiteral("Fehler beim Konvertieren der TAGInfo-Daten ")};
const QString changeFlagSetT[2] = {QStringLiteral("ChangeFlag already set! Writing skipped !"), QStringLiteral("ChangeFlag bereits gesetzt! Schreiben übersprungen!")};
const QString errorConvertTagcfDataT[2] = {QStringLiteral("Error: Convert TAGCF data"), QStringLiteral("Fehler beim Konvertieren der TAGCF-Daten")};
const QString writeT[2] = {QStringLiteral("Write : "), QStringLiteral("Schreiben : ")};
const QString writeTagInfoT[2] = {QStringLiteral("Write TagInfo Block : "), QStringLiteral("Schreibe den TagInfo-Block : ")};
const QString verifyTagInfoBlockT[2] = {QStringLiteral("Verify TagInfo Block 32 : "), QStringLiteral("Überprüfe den TagInfo-Block 32 :")};
// Offers three ways out, to go on with the first tag, to retry or to cancel, so the box needs
// three buttons. With a yes/no box one of the answers could not be given. Closing the box should
// count as cancel, because going on would pick a tag that the user has not confirmed.
const QString onlyOneDeviceT[2] = {QStringLiteral("More than 1 Tag in Reader range\nShould I continue with the first one, retry or cancel?"), QStringLiteral("Mehr als 1 Tag im Reader-Bereich festgestellt\nSoll ich mit dem ersten fortfahren wiederholen oder abbrechen?")};
const QString lengthT[2] = {QStringLiteral(" Length : "), QStringLiteral(" Länge : ")};
const QString tagNotInListT[2] = {QStringLiteral(" not in List"), QStringLiteral(" ist nicht in der Liste")};
const QString tagAlreadyInListT[2] = {QStringLiteral(" already in OK-List"), QStringLiteral(" ist bereits in der OK-Liste")};
const QString tagOverrideRWT[2] = {QStringLiteral(" override RW section"), QStringLiteral(" überschreibe RW-Bereich")};
const QString errorTagCFWriteT[2] = {QStringLiteral("Error @ writing TAGCF"), QStringLiteral("Fehler beim Schreiben des TAGCF")};
const QString tagQdSerialT[2] = {QStringLiteral("TAG QD-Serial: "), QStringLiteral("TAG QD Seriennummer: ")};
const QString clearListT[2] = {QStringLiteral("Clear StringLists"), QStringLiteral("Lösche StringListen")};
const QString noFeigDeviceSelT[2] = {QStringLiteral("No Feig device selected"), QStringLiteral("Kein Feig Gerät ausgewählt")};
// Opens a quote that selectedT closes: "Feig device '" + name + "' selected". Both parts have to
// be used in the same language, as the German halves are worded to fit each other and not the
// English ones.
const QString FeigDeviceSelT[2] = {QStringLiteral("Feig device '"), QStringLiteral(" Das Feig Gerät '")};
const QString selectedT[2] = {QStringLiteral("' selected"), QStringLiteral("' wurde ausgewählt")};
const QString errorDisplayTagIdentT[2] = {QStringLiteral("converting error during TagIdent display"), QStringLiteral("Konvertierungsfehler bei TagIdent Anzeige")};
const QString loopRunningT[2] = {QStringLiteral("running"), QStringLiteral("aktiv")};
const QString loopStoppedT[2] = {QStringLiteral("stopped"), QStringLiteral("angehalten")};
// Lower case, as it is a status word in a list or line and not a sentence. The question below
// promises the user this wording for drivers that were programmed while the log could not be
// written.
const QString notLoggedT[2] = {QStringLiteral("not logged"), QStringLiteral("nicht protokolliert")};
// %1 takes the reason; the quotes around the status are escaped inside the literal. The driver is
// already programmed when this question comes, so a "no" stops only the drivers that follow and
// undoes nothing. Because the text announces the later status itself, it is meant to be asked once
// for a failing log and not again for each driver.
const QString driversLogNotWrittenAskT[2] = {QStringLiteral("The drivers log could not be written:\n%1\n\nThe driver is programmed but not logged. Every driver programmed from now on is shown as \"programmed, not logged\" until the log can be written again.\n\nGo on programming?"), QStringLiteral("Das Treiberprotokoll konnte nicht geschrieben werden:\n%1\n\nDer Treiber ist programmiert, aber nicht protokolliert. Jeder ab jetzt programmierte Treiber wird als \"programmiert, nicht protokolliert\" angezeigt, bis das Protokoll wieder geschrieben werden kann.\n\nWeiter programmieren?")};
// %1 is the path of the log. The text is true only after the new file has been made and while the
// run is going on: it says so, and it says that the earlier rows are missing from it. When the new
// file cannot be made either, the question above is the one that fits.
const QString driversLogReplacedT[2] = {QStringLiteral("The drivers log %1 was deleted or moved during the programming run. A new one was made in its place; the rows written before are not in it."), QStringLiteral("Das Treiberprotokoll %1 wurde während des Programmierlaufs gelöscht oder verschoben. An seiner Stelle wurde ein neues angelegt; die zuvor geschriebenen Zeilen sind nicht darin.")};
// Belongs to a driver whose data were already on the tag, so programming it again has nothing to
// write, while its log row is absent. The text says the row "is written now", so it should go out
// only together with that write. %1 is the identification of the driver.
const QString driversLogRowRepairedT[2] = {QStringLiteral("Drivers log: driver %1 already held this data set but had no row; its row is written now"), QStringLiteral("Treiberprotokoll: Treiber %1 enthielt diesen Datensatz bereits, hatte aber keine Zeile; seine Zeile wird jetzt geschrieben")};
const QString noFeigDeviceDetectedT[2] = {QStringLiteral("No Feig device detected"), QStringLiteral("Kein Feig Gerät erkannt")};
// Stands for a device that is connected but has another ID than the profile; with no device at all
// noFeigDeviceDetectedT applies. The test for "nothing connected" therefore has to come first,
// otherwise a user without a reader is sent to compare IDs.
const QString wrongFeigDeviceDetectedT[2] = {QStringLiteral("Feig device ID in profile does not match the ID of connected feig devices\nPlease connect the device with the right ID or reselect the connected device in device settings"), QStringLiteral("Feig Geräte-ID im Profil entsprecht nicht der des verbundenes Gerätes\nBitte verbinden Sie das Feig Gerät mit der richtigen ID oder wählen Sie das angeschlossene Feig Gerät im Einstellungsdialog neu aus")};
const QString errorFeigReaderT[2] = {QStringLiteral("Error opening Feig device"), QStringLiteral("Fehler beim Öffnen des Feig Gerätes")};
const QString mainFormNameT[2] = {QStringLiteral("   QD ZED idadaduvuvadu zudodiva V"), QStringLiteral("   QD NFC Konfigurations Software V")};
const QString errorTagRWCrcT[2] = {QStringLiteral("Wrong CRC in TAGRW section"), QStringLiteral("Ungültige CRC in TAGRW Bereich")};
const QString errorTagInfoCrcT[2] = {QStringLiteral("Wrong CRC in TAG Info section"), QStringLiteral("Ungültige CRC in TAG Info Bereich")};
const QString feigTagFormReadT[2] = {QStringLiteral("Read config"), QStringLiteral("Lese Konfig")};
const QString feigTagFormWriteT[2] = {QStringLiteral("Write config"), QStringLiteral("Schreibe Konfig")};
const QString maxTagCntT[2] = {QStringLiteral("Max TAG count reached!!"), QStringLiteral("Maximale TAG Anzahl erreicht!!")};
const QString deviceClosed[2] = {QStringLiteral("The selected Feig device is closed. Choose or open a device."), QStringLiteral("Das ausgewählte Feig-Gerät ist geschlossen. Wählen oder öffnen Sie ein Gerät.")};
const QString pleaseConfirmT[2] = {QStringLiteral("Please confirm"), QStringLiteral("Bitte bestätigen")};
const QString cantSetReaderParaT[2] = {QStringLiteral("Can't set Reader Parameter"), QStringLiteral("Kann keinen Reader Parameter setzen")};
// The valid range is added after the trailing space, for example "0 - 63". Take the numbers from
// the limits that the check used, so that the message and the check cannot differ.
const QString invalidValueT[2] = {QStringLiteral("Invalid value was entered! Valid Range: "), QStringLiteral("Ungültiger Wert eingegeben! Gültiger Bereich: ")};
const QString permDataDontMatchT[2] = {QStringLiteral("The identification data of the driver does not match the selected profile\nLoad correct profile, first!"), QStringLiteral("Die Identifikationsdaten des Treibers passen nicht zum ausgewählten Profil\nLaden Sie zuerst das korrekte Profil!")};
// The same words in both languages. It is still a pair, because the code reads it with the
// language number like the others; a single string would need a special case. The same holds for
// advSet1T and the two device id texts further down.
const QString advSet0T[2] = {QStringLiteral("Active Power Supply"), QStringLiteral("Active Power Supply")};
const QString advSet1T[2] = {QStringLiteral("PMD"), QStringLiteral("PMD")};
const QString advSet2T[2] = {QStringLiteral("DALI configuration"), QStringLiteral("DALI Konfiguration")};
const QString noNfcDeviceSelT[2] = {QStringLiteral("No NFC device selected"), QStringLiteral("Kein NFC Gerät ausgewählt")};
const QString FeigDeviceIDT[2] = {QStringLiteral("FEIG Handheld ID"), QStringLiteral("FEIG Handheld ID")};
const QString QDDeviceIDT[2] = {QStringLiteral("EnOcean ID + NFC FW ver."), QStringLiteral("EnOcean ID + NFC FW ver.")};
// The restart value 1 is in the text, so the code that acts on a yes has to set exactly 1. Without
// the question the next number would no longer fit the twelve digits of the serial number limits.
// After a no the serial number must stay unchanged.
const QString warnLumSerialTooHighT[2] = {QStringLiteral("Luminance serial number reached highest value!\nContinue with serial '1'?"), QStringLiteral("Die Leuchenseriennnummer hat ihren höchst möglichen Wert erreicht!\n Soll ich mit Nummer '1' fortfahren?")};
// Names both the limit, 63, and the restart value, 0, which equal defaultdaAdressMaxValue and
// defaultdaAdressMinValue. Unlike the serial number, which goes on with 1, the address goes on
// with 0, since 0 is a valid address by those limits; the two counters cannot share one restart
// value.
const QString warnDaliAdrTooHighT[2] = {QStringLiteral("DALI address reached highest possible value (63)!\nContinue with address '0'?"), QStringLiteral("Die DALI-Adresse hat ihren höchsten Wert (63) erreicht!\nSoll ich mit der Adresse '0' fortfahren?")};
const QString readingTimeoutT[2] = {QStringLiteral("Reading Timeout reached"), QStringLiteral("Lesezeitfenster abgelaufen")};
const QString readingSuccessfulT[2] = {QStringLiteral("Reading successful!"), QStringLiteral("Lesevorgang erfolgreich!")};
const QString driverIdentifiedT[2] = {QStringLiteral("Driver identified!"), QStringLiteral("Treiber identifiziert!")};
const QString MoreThanOneT[2] = {QStringLiteral("> 1 Driver detected! Use first one!"), QStringLiteral("> 1 Treiber erkannt! Benutze den Ersten!")};
const QString readingInProgressT[2] = {QStringLiteral("Reading in progress..."), QStringLiteral("Lesevorgang läuft...")};
const QString waitingForActionT[2] = {QStringLiteral("Waiting for action."), QStringLiteral("Warte auf Benutzeraktion.")};
// Concerns the order of the Midnight times among each other. The limits of -540 to 540 do not
// cover it: 120 followed by 60 passes the range check twice and is still out of order when the
// times have to rise.
const QString timeMidnightErrorT[2] = {QStringLiteral("Time order is not correct, please insert correct time!"), QStringLiteral("Die Zeitreihenfolge ist nicht korrekt, bitte geben Sie die richtige Zeit ein!")};
const QString fieldCheckMidnightErrorT[2] = {QStringLiteral("Please fill necessary fields to proceed!"), QStringLiteral("Bitte füllen Sie die erforderlichen Felder aus, um fortzufahren!")};
// The limits are fixed in the text and no constants exist for them in this list, so the check has
// to carry the same numbers. It is the message for a number out of range, such as 95; input that
// is not a number has its own text in the next pair.
const QString latitudeCheckMidnightErrorT[2] = {QStringLiteral("Invalid latitude! Please enter a value between -90 and 90."), QStringLiteral("Ungültige Breitengrade! Bitte geben Sie einen Wert zwischen -90 und 90 ein.")};
const QString latitudeInfoMidnightErrorT[2] = {QStringLiteral("Invalid numeric input for latitude!"), QStringLiteral("Ungültige numerische Eingabe für Breitengrad!")};
// The longitude goes to 180 where the latitude stops at 90, so the two checks cannot share their
// limits. A swapped entry is found only in part: 120 as latitude is refused, but 50 and 10 in the
// wrong fields pass both checks.
const QString longitudeCheckMidnightErrorT[2] = {QStringLiteral("Invalid longitude! Please enter a value between -180 and 180."), QStringLiteral("Ungültiger Längengrad! Bitte geben Sie einen Wert zwischen -180 und 180 ein.")};
const QString longitudeInfoMidnightErrorT[2] = {QStringLiteral("Invalid numeric input for longitude!"), QStringLiteral("Ungültige numerische Eingabe für Längengrad!")};
const QString cloTestModeT[2] = {QStringLiteral("CLO Test Develop mode enabled"), QStringLiteral("CLO-Testentwicklungsmodus aktiviert")};

// Finds a single string by its name at run time; the 239 rows are the 239 strings above in the
// same order. The compiler checks the pointer but not the quoted name, so a renamed constant keeps
// its old key until that is edited too. A new string needs its row and a higher kSingleValueCount:
// with the count too small the code does not compile, with it too large the table ends in empty
// rows that a loop over the count would reach.
const NamedSingleValue kSingleValues[kSingleValueCount] = {
    {"unDefStr", &unDefStr},
    {"notSet", &notSet},
    {"notAvail", &notAvail},
    {"defaultProgrammer_Nfc_FW", &defaultProgrammer_Nfc_FW},
    {"defaultEnOceanHandHeldID", &defaultEnOceanHandHeldID},
    {"defaultFeigHandHeldID", &defaultFeigHandHeldID},
    {"defaultTeditGTIN", &defaultTeditGTIN},
    {"defaultEditFW", &defaultEditFW},
    {"defaultEditSerial", &defaultEditSerial},
    {"defaultEditHW", &defaultEditHW},
    {"defaultProgrammer", &defaultProgrammer},
    {"defaultMemoData", &defaultMemoData},
    {"defaultFamilyName", &defaultFamilyName},
    {"defaultType", &defaultType},
    {"defaultNfcFW", &defaultNfcFW},
    {"defaultRefNumber", &defaultRefNumber},
    {"defaultCurrentMin", &defaultCurrentMin},
    {"defaultCurrentDefaultValue", &defaultCurrentDefaultValue},
    {"defaultCurrentMax", &defaultCurrentMax},
    {"defaultCurrentAddress", &defaultCurrentAddress},
    {"defaultMidnightLevelMin", &defaultMidnightLevelMin},
    {"defaultMidnightLevelDefaultValue", &defaultMidnightLevelDefaultValue},
    {"defaultMidnightLevelMax", &defaultMidnightLevelMax},
    {"defaultMidnightLevel1Address", &defaultMidnightLevel1Address},
    {"defaultMidnightLevel2Address", &defaultMidnightLevel2Address},
    {"defaultMidnightLevel3Address", &defaultMidnightLevel3Address},
    {"defaultMidnightLevel4Address", &defaultMidnightLevel4Address},
    {"defaultMidnightLevel5Address", &defaultMidnightLevel5Address},
    {"defaultMidnightLevel6Address", &defaultMidnightLevel6Address},
    {"defaultMidnightTimeMin", &defaultMidnightTimeMin},
    {"defaultMidnightTimeDefaultValue", &defaultMidnightTimeDefaultValue},
    {"defaultMidnightTimeMax", &defaultMidnightTimeMax},
    {"defaultMidnightTime1Address", &defaultMidnightTime1Address},
    {"defaultMidnightTime2Address", &defaultMidnightTime2Address},
    {"defaultMidnightTime3Address", &defaultMidnightTime3Address},
    {"defaultMidnightTime4Address", &defaultMidnightTime4Address},
    {"defaultMidnightTime5Address", &defaultMidnightTime5Address},
    {"defaultMidnightTime6Address", &defaultMidnightTime6Address},
    {"defaultMidnightSpeedMin", &defaultMidnightSpeedMin},
    {"defaultMidnightSpeedDefaultValue", &defaultMidnightSpeedDefaultValue},
    {"defaultMidnightSpeedMax", &defaultMidnightSpeedMax},
    {"defaultMidnightSpeed1Address", &defaultMidnightSpeed1Address},
    {"defaultMidnightSpeed2Address", &defaultMidnightSpeed2Address},
    {"defaultMidnightSpeed3Address", &defaultMidnightSpeed3Address},
    {"defaultMidnightSpeed4Address", &defaultMidnightSpeed4Address},
    {"defaultMidnightSpeed5Address", &defaultMidnightSpeed5Address},
    {"defaultMidnightSpeed6Address", &defaultMidnightSpeed6Address},
    {"defaultMidnightDSTOnMin", &defaultMidnightDSTOnMin},
    {"defaultMidnightDSTOnDefaultValue", &defaultMidnightDSTOnDefaultValue},
    {"defaultMidnightDSTOnMax", &defaultMidnightDSTOnMax},
    {"defaultMidnightDSTOnAddress", &defaultMidnightDSTOnAddress},
    {"defaultMidnightDSTOFFMin", &defaultMidnightDSTOFFMin},
    {"defaultMidnightDSTOFFDefaultValue", &defaultMidnightDSTOFFDefaultValue},
    {"defaultMidnightDSTOFFMax", &defaultMidnightDSTOFFMax},
    {"defaultMidnightDSTOFFAddress", &defaultMidnightDSTOFFAddress},
    {"defaultMidnightDSToffsetMin", &defaultMidnightDSToffsetMin},
    {"defaultMidnightDSToffsetDefaultValue", &defaultMidnightDSToffsetDefaultValue},
    {"defaultMidnightDSToffsetMax", &defaultMidnightDSToffsetMax},
    {"defaultMidnightDSToffsetAddress", &defaultMidnightDSToffsetAddress},
    {"defaultMidnightTimeZoneDefaultValue", &defaultMidnightTimeZoneDefaultValue},
    {"defaultMidnightTimeZoneHours", &defaultMidnightTimeZoneHours},
    {"defaultMidnightTimeZoneMinutes", &defaultMidnightTimeZoneMinutes},
    {"defaultMidnightLongitudeDefaultValue", &defaultMidnightLongitudeDefaultValue},
    {"defaultMidnightLatitudeDefaultValue", &defaultMidnightLatitudeDefaultValue},
    {"defaultpwLockMin", &defaultpwLockMin},
    {"defaultpwLockDefaultValue", &defaultpwLockDefaultValue},
    {"defaultpwLockMax", &defaultpwLockMax},
    {"defaultpwLockAddress", &defaultpwLockAddress},
    {"defaultpwLockSetMin", &defaultpwLockSetMin},
    {"defaultpwLockSetDefaultValue", &defaultpwLockSetDefaultValue},
    {"defaultpwLockSetMax", &defaultpwLockSetMax},
    {"defaultpwLockSetAddress", &defaultpwLockSetAddress},
    {"defaultLifeTimeMax", &defaultLifeTimeMax},
    {"defaultLifeAddress", &defaultLifeAddress},
    {"defaultLifeTimeStep", &defaultLifeTimeStep},
    {"defaultCLOLevelMinValue", &defaultCLOLevelMinValue},
    {"defaultCLOLevelMaxValue", &defaultCLOLevelMaxValue},
    {"defaultLevel0Address", &defaultLevel0Address},
    {"defaultLevel1Address", &defaultLevel1Address},
    {"defaultLevel2Address", &defaultLevel2Address},
    {"defaultLevel3Address", &defaultLevel3Address},
    {"defaultLevel4Address", &defaultLevel4Address},
    {"defaultLEDTimeDefaultValue", &defaultLEDTimeDefaultValue},
    {"defaultLEDTimeAddress", &defaultLEDTimeAddress},
    {"defaultCloTestModeMin", &defaultCloTestModeMin},
    {"defaultCloTestModeDefaultValue", &defaultCloTestModeDefaultValue},
    {"defaultCloTestModeMax", &defaultCloTestModeMax},
    {"defaultCloTestModeAddress", &defaultCloTestModeAddress},
    {"defaultDcLevelMin", &defaultDcLevelMin},
    {"defaultDcLevelMax", &defaultDcLevelMax},
    {"defaultDcLevelOff", &defaultDcLevelOff},
    {"defaultDcLevelAddress", &defaultDcLevelAddress},
    {"defaultExtNTCLevel1Min", &defaultExtNTCLevel1Min},
    {"defaultExtNTCLevel1Max", &defaultExtNTCLevel1Max},
    {"defaultExtNTCLevel1DefaultValue", &defaultExtNTCLevel1DefaultValue},
    {"defaultExtNTCLevel2DefaultValue", &defaultExtNTCLevel2DefaultValue},
    {"defaultExtNTCLevel2Min", &defaultExtNTCLevel2Min},
    {"defaultExtNTCLevel2Max", &defaultExtNTCLevel2Max},
    {"defaultTemp1DefaultValue", &defaultTemp1DefaultValue},
    {"defaultTemp1MinValue", &defaultTemp1MinValue},
    {"defaultTemp1MaxValue", &defaultTemp1MaxValue},
    {"defaultTemp2DefaultValue", &defaultTemp2DefaultValue},
    {"defaultTemp2MinValue", &defaultTemp2MinValue},
    {"defaultTemp2MaxValue", &defaultTemp2MaxValue},
    {"defaultCutOffTempDefaultValue", &defaultCutOffTempDefaultValue},
    {"defaultCutOffTempMinValue", &defaultCutOffTempMinValue},
    {"defaultCutOffTempMaxValue", &defaultCutOffTempMaxValue},
    {"defaultLstHoldDefaultValue", &defaultLstHoldDefaultValue},
    {"defaultLstHoldMinValue", &defaultLstHoldMinValue},
    {"defaultLstHoldMaxValue", &defaultLstHoldMaxValue},
    {"defaultLstModeDefaultValue", &defaultLstModeDefaultValue},
    {"defaultLstModeMinValue", &defaultLstModeMinValue},
    {"defaultLstModeMaxValue", &defaultLstModeMaxValue},
    {"defaultLstLevelDefaultValue", &defaultLstLevelDefaultValue},
    {"defaultLstLevelMinValue", &defaultLstLevelMinValue},
    {"defaultLstLevelMaxValue", &defaultLstLevelMaxValue},
    {"defaultDaliSwitchDefaultValue", &defaultDaliSwitchDefaultValue},
    {"defaultDaliSwitchMinValue", &defaultDaliSwitchMinValue},
    {"defaultDaliSwitchMaxValue", &defaultDaliSwitchMaxValue},
    {"defaultSub250BusPowerDefaultValue", &defaultSub250BusPowerDefaultValue},
    {"defaultSub250BusPowerMinValue", &defaultSub250BusPowerMinValue},
    {"defaultSub250BusPowerMaxValue", &defaultSub250BusPowerMaxValue},
    {"defaultSub250guarantIDefaultValue", &defaultSub250guarantIDefaultValue},
    {"defaultSub250guarantIMinValue", &defaultSub250guarantIMinValue},
    {"defaultSub250guarantIMaxValue", &defaultSub250guarantIMaxValue},
    {"defaultSub250maxIDefaultValue", &defaultSub250maxIDefaultValue},
    {"defaultSub250maxIMinValue", &defaultSub250maxIMinValue},
    {"defaultSub250maxIMaxValue", &defaultSub250maxIMaxValue},
    {"defaultSub251FormatDefaultValue", &defaultSub251FormatDefaultValue},
    {"defaultSub251FormatMinValue", &defaultSub251FormatMinValue},
    {"defaultSub251FormatMaxValue", &defaultSub251FormatMaxValue},
    {"defaultSub251LumGtinDefaultValue", &defaultSub251LumGtinDefaultValue},
    {"defaultSub251LumGtinMinValue", &defaultSub251LumGtinMinValue},
    {"defaultSub251LumGtinMaxValue", &defaultSub251LumGtinMaxValue},
    {"defaultSub251LumSNDefaultValue", &defaultSub251LumSNDefaultValue},
    {"defaultSub251LumSNMinValue", &defaultSub251LumSNMinValue},
    {"defaultSub251LumSNMaxValue", &defaultSub251LumSNMaxValue},
    {"defaultSub251yearDefaultValue", &defaultSub251yearDefaultValue},
    {"defaultSub251yearMinValue", &defaultSub251yearMinValue},
    {"defaultSub251yearMaxValue", &defaultSub251yearMaxValue},
    {"defaultSub251weekDefaultValue", &defaultSub251weekDefaultValue},
    {"defaultSub251weekMinValue", &defaultSub251weekMinValue},
    {"defaultSub251weekMaxValue", &defaultSub251weekMaxValue},
    {"defaultSub251InputPwrDefaultValue", &defaultSub251InputPwrDefaultValue},
    {"defaultSub251InputPwrMinValue", &defaultSub251InputPwrMinValue},
    {"defaultSub251InputPwrMaxValue", &defaultSub251InputPwrMaxValue},
    {"defaultSub251minPwrDefaultValue", &defaultSub251minPwrDefaultValue},
    {"defaultSub251minPwrMinValue", &defaultSub251minPwrMinValue},
    {"defaultSub251minPwrMaxValue", &defaultSub251minPwrMaxValue},
    {"defaultSub251ACminVoltDefaultValue", &defaultSub251ACminVoltDefaultValue},
    {"defaultSub251ACminVoltMinValue", &defaultSub251ACminVoltMinValue},
    {"defaultSub251ACminVoltMaxValue", &defaultSub251ACminVoltMaxValue},
    {"defaultSub251ACmaxVoltDefaultValue", &defaultSub251ACmaxVoltDefaultValue},
    {"defaultSub251ACmaxVoltMinValue", &defaultSub251ACmaxVoltMinValue},
    {"defaultSub251ACmaxVoltMaxValue", &defaultSub251ACmaxVoltMaxValue},
    {"defaultSub251LightOutDefaultValue", &defaultSub251LightOutDefaultValue},
    {"defaultSub251LightOutMinValue", &defaultSub251LightOutMinValue},
    {"defaultSub251LightOutMaxValue", &defaultSub251LightOutMaxValue},
    {"defaultSub251CRIDefaultValue", &defaultSub251CRIDefaultValue},
    {"defaultSub251CRIMinValue", &defaultSub251CRIMinValue},
    {"defaultSub251CRIMaxValue", &defaultSub251CRIMaxValue},
    {"defaultSub251CCTDefaultValue", &defaultSub251CCTDefaultValue},
    {"defaultSub251CCTMinValue", &defaultSub251CCTMinValue},
    {"defaultSub251CCTMaxValue", &defaultSub251CCTMaxValue},
    {"defaultSub251LightTypeDefaultValue", &defaultSub251LightTypeDefaultValue},
    {"defaultSub251LightTypeMinValue", &defaultSub251LightTypeMinValue},
    {"defaultSub251LightTypeMaxValue", &defaultSub251LightTypeMaxValue},
    {"defaultSub251colorDefaultValue", &defaultSub251colorDefaultValue},
    {"defaultSub251colorMinValue", &defaultSub251colorMinValue},
    {"defaultSub251colorMaxValue", &defaultSub251colorMaxValue},
    {"defaultSub251LumIdentDefaultValue", &defaultSub251LumIdentDefaultValue},
    {"defaultSub251LumIdentMinValue", &defaultSub251LumIdentMinValue},
    {"defaultSub251LumIdentMaxValue", &defaultSub251LumIdentMaxValue},
    {"defaultSub252activInDefaultValue", &defaultSub252activInDefaultValue},
    {"defaultSub252activInScaleDefaultValue", &defaultSub252activInScaleDefaultValue},
    {"defaultSub252apparentInDefaultValue", &defaultSub252apparentInDefaultValue},
    {"defaultSub252apparentInScaleDefaultValue", &defaultSub252apparentInScaleDefaultValue},
    {"defaultSub252activLedDefaultValue", &defaultSub252activLedDefaultValue},
    {"defaultSub252activLedScaleDefaultValue", &defaultSub252activLedScaleDefaultValue},
    {"defaultSub253GearOpDefaultValue", &defaultSub253GearOpDefaultValue},
    {"defaultSub253GearStartDefaultValue", &defaultSub253GearStartDefaultValue},
    {"defaultSub253GearFailDefaultValue", &defaultSub253GearFailDefaultValue},
    {"defaultSub253GearUnderVDefaultValue", &defaultSub253GearUnderVDefaultValue},
    {"defaultSub253GearOverVDefaultValue", &defaultSub253GearOverVDefaultValue},
    {"defaultSub253GearPwrLimDefaultValue", &defaultSub253GearPwrLimDefaultValue},
    {"defaultSub253GearTempDerateDefaultValue", &defaultSub253GearTempDerateDefaultValue},
    {"defaultSub253GearTempDownDefaultValue", &defaultSub253GearTempDownDefaultValue},
    {"defaultSub253LedOpDefaultValue", &defaultSub253LedOpDefaultValue},
    {"defaultSub253LedStartDefaultValue", &defaultSub253LedStartDefaultValue},
    {"defaultSub253LedFailDefaultValue", &defaultSub253LedFailDefaultValue},
    {"defaultSub253LedShortDefaultValue", &defaultSub253LedShortDefaultValue},
    {"defaultSub253LedOpenDefaultValue", &defaultSub253LedOpenDefaultValue},
    {"defaultSub253LedTempDerateDefaultValue", &defaultSub253LedTempDerateDefaultValue},
    {"defaultSub253LedTempDownDefaultValue", &defaultSub253LedTempDownDefaultValue},
    {"defaultSub253RefTempDefaultValue", &defaultSub253RefTempDefaultValue},
    {"defaultSub253LumLifeTimeDefaultValue", &defaultSub253LumLifeTimeDefaultValue},
    {"defaultSub253UsefulStartsDefaultValue", &defaultSub253UsefulStartsDefaultValue},
    {"defaultSub253LedStartResDefaultValue", &defaultSub253LedStartResDefaultValue},
    {"defaultSub253LedOnTimeDefaultValue", &defaultSub253LedOnTimeDefaultValue},
    {"defaultdaAdressDefaultValue", &defaultdaAdressDefaultValue},
    {"defaultdaAdressMinValue", &defaultdaAdressMinValue},
    {"defaultdaAdressMaxValue", &defaultdaAdressMaxValue},
    {"defaultdaSceneXDefaultValue", &defaultdaSceneXDefaultValue},
    {"defaultdaSceneXMinValue", &defaultdaSceneXMinValue},
    {"defaultdaSceneXMaxValue", &defaultdaSceneXMaxValue},
    {"defaultdaMaxLevelDefaultValue", &defaultdaMaxLevelDefaultValue},
    {"defaultdaMaxLevelMinValue", &defaultdaMaxLevelMinValue},
    {"defaultdaMaxLevelMaxValue", &defaultdaMaxLevelMaxValue},
    {"defaultdaMinLevelDefaultValue", &defaultdaMinLevelDefaultValue},
    {"defaultdaMinLevelMinValue", &defaultdaMinLevelMinValue},
    {"defaultdaMinLevelMaxValue", &defaultdaMinLevelMaxValue},
    {"defaultdaPowerOnLeveDefaultValue", &defaultdaPowerOnLeveDefaultValue},
    {"defaultdaPowerOnLeveMinValue", &defaultdaPowerOnLeveMinValue},
    {"defaultdaPowerOnLeveMaxValue", &defaultdaPowerOnLeveMaxValue},
    {"defaultdaPowerOnLeveNCValue", &defaultdaPowerOnLeveNCValue},
    {"defaultdaSysFailLevelDefaultValue", &defaultdaSysFailLevelDefaultValue},
    {"defaultdaSysFailLevelMinValue", &defaultdaSysFailLevelMinValue},
    {"defaultdaSysFailLevelMaxValue", &defaultdaSysFailLevelMaxValue},
    {"defaultdaSysFailLevelNCValue", &defaultdaSysFailLevelNCValue},
    {"defaultdaExtendedFadeTimeBaseDefaultValue", &defaultdaExtendedFadeTimeBaseDefaultValue},
    {"defaultdaExtendedFadeTimeBaseMinValue", &defaultdaExtendedFadeTimeBaseMinValue},
    {"defaultdaExtendedFadeTimeBaseMaxValue", &defaultdaExtendedFadeTimeBaseMaxValue},
    {"defaultdaExtendedFadeTimeMultDefaultValue", &defaultdaExtendedFadeTimeMultDefaultValue},
    {"defaultdaExtendedFadeTimeMultMinValue", &defaultdaExtendedFadeTimeMultMinValue},
    {"defaultdaExtendedFadeTimeMultMaxValue", &defaultdaExtendedFadeTimeMultMaxValue},
    {"defaultdaFadeTimeDefaultValue", &defaultdaFadeTimeDefaultValue},
    {"defaultdaFadeTimeMinValue", &defaultdaFadeTimeMinValue},
    {"defaultdaFadeTimeMaxValue", &defaultdaFadeTimeMaxValue},
    {"defaultdaFadeRateDefaultValue", &defaultdaFadeRateDefaultValue},
    {"defaultdaFadeRateMinValue", &defaultdaFadeRateMinValue},
    {"defaultdaFadeRateMaxValue", &defaultdaFadeRateMaxValue},
    {"defaultdaGroupsDefaultValue", &defaultdaGroupsDefaultValue},
    {"defaultdaGroupsMinValue", &defaultdaGroupsMinValue},
    {"defaultdaGroupsMaxValue", &defaultdaGroupsMaxValue},
    {"defaultdaFastFadeTimeDefaultValue", &defaultdaFastFadeTimeDefaultValue},
    {"defaultdaFastFadeTimeMinValue", &defaultdaFastFadeTimeMinValue},
    {"defaultdaFastFadeTimeMaxValue", &defaultdaFastFadeTimeMaxValue},
    {"defaultdaFwMajorDefaultValue", &defaultdaFwMajorDefaultValue},
    {"defaultdaFwMinorDefaultValue", &defaultdaFwMinorDefaultValue},
};

// Finds a message pair by name. The array name turns into a pointer to its first text, so element
// 0 of the row's pointer is English and element 1 German; the size of two is no longer known
// there. Not every pair has a row: ntcOrderT, groupsOutOfRangeT, the settings file refusals,
// modelUpdateQuestionT, notLoggedT and the drivers log texts are reached directly only. A search
// by name therefore has to allow for no match. kMessagePairCount has to equal the number of rows,
// as in the table above.
const NamedMessagePair kMessagePairs[kMessagePairCount] = {
    {"warningT", warningT},
    {"infoT", infoT},
    {"errorT", errorT},
    {"changedT", changedT},
    {"backT", backT},
    {"endT", endT},
    {"allT", allT},
    {"cutOffT", cutOffT},
    {"closeConfigT", closeConfigT},
    {"conversionProblemT", conversionProblemT},
    {"sumInfoT", sumInfoT},
    {"configNoT", configNoT},
    {"dateT", dateT},
    {"timeT", timeT},
    {"familyNameT", familyNameT},
    {"selectionProblemT", selectionProblemT},
    {"formatProblemT", formatProblemT},
    {"dataModifiedProblemT", dataModifiedProblemT},
    {"lifeTimeShortProblemT", lifeTimeShortProblemT},
    {"lightLevelLowProblemT", lightLevelLowProblemT},
    {"nomIFormatProblemT", nomIFormatProblemT},
    {"outOfRangeT", outOfRangeT},
    {"developModeT", developModeT},
    {"lifeTimeFormatProblemT", lifeTimeFormatProblemT},
    {"dataModifiedSavingProblemT", dataModifiedSavingProblemT},
    {"savedRecentT", savedRecentT},
    {"configurationsMadeT", configurationsMadeT},
    {"wrongIntervalT", wrongIntervalT},
    {"wrongNumberFormatT", wrongNumberFormatT},
    {"wrongIntervalPercentT", wrongIntervalPercentT},
    {"dataModifiedSendingProblemT", dataModifiedSendingProblemT},
    {"dataSentT", dataSentT},
    {"enOceanMissingT", enOceanMissingT},
    {"comNotOpenT", comNotOpenT},
    {"waitDriverT", waitDriverT},
    {"wrongFormatNomIT", wrongFormatNomIT},
    {"wrongFormatLifeTimeT", wrongFormatLifeTimeT},
    {"cantOpenRegT", cantOpenRegT},
    {"cantReadRegT", cantReadRegT},
    {"cantWriteRegT", cantWriteRegT},
    {"oldVersionFileT", oldVersionFileT},
    {"savingProblemT", savingProblemT},
    {"loadingProblemT", loadingProblemT},
    {"cantFindDeviceT", cantFindDeviceT},
    {"cantHandleDeviceT", cantHandleDeviceT},
    {"cantOpenDeviceT", cantOpenDeviceT},
    {"cantCloseDeviceT", cantCloseDeviceT},
    {"noFeigDeviceT", noFeigDeviceT},
    {"connectionExceptionT", connectionExceptionT},
    {"sendToProgrammerT", sendToProgrammerT},
    {"updateNecessaryT", updateNecessaryT},
    {"updateT", updateT},
    {"errorPortAT", errorPortAT},
    {"errorPortBT", errorPortBT},
    {"headerCrcT", headerCrcT},
    {"errorLengthT", errorLengthT},
    {"errorFrameT", errorFrameT},
    {"errorCrcT", errorCrcT},
    {"errorCrcReadT", errorCrcReadT},
    {"errorCrcReceivedT", errorCrcReceivedT},
    {"errorCrcSixteenReadT", errorCrcSixteenReadT},
    {"notSupportedT", notSupportedT},
    {"IDoutOfRangeT", IDoutOfRangeT},
    {"baseIDChangeT", baseIDChangeT},
    {"failedWEVT", failedWEVT},
    {"pairingT", pairingT},
    {"tagBlockT", tagBlockT},
    {"tagBlockAllT", tagBlockAllT},
    {"tagIdenterrorT", tagIdenterrorT},
    {"tagIdenterrorCRCT", tagIdenterrorCRCT},
    {"tagIdentUnknownT", tagIdentUnknownT},
    {"tagRWReceivedT", tagRWReceivedT},
    {"tagBlockRWAllT", tagBlockRWAllT},
    {"tagRWerrorT", tagRWerrorT},
    {"tagRWerrorCRCT", tagRWerrorCRCT},
    {"tagRWUnknownT", tagRWUnknownT},
    {"tagRReceivedT", tagRReceivedT},
    {"tagBlockRAllT", tagBlockRAllT},
    {"tagRerrorT", tagRerrorT},
    {"tagRerrorCRCT", tagRerrorCRCT},
    {"tagRUnknownT", tagRUnknownT},
    {"qdDataWrongT", qdDataWrongT},
    {"endTagT", endTagT},
    {"feedbackFrameT", feedbackFrameT},
    {"transferCompleteT", transferCompleteT},
    {"unknownQDTagT", unknownQDTagT},
    {"targetProblemT", targetProblemT},
    {"enOceanPortsT", enOceanPortsT},
    {"openPortT", openPortT},
    {"openedT", openedT},
    {"closePortT", closePortT},
    {"connectErrorT", connectErrorT},
    {"qdPayloadT", qdPayloadT},
    {"errorNotEvenT", errorNotEvenT},
    {"errorNothingToSendT", errorNothingToSendT},
    {"errorTooMuchToSendT", errorTooMuchToSendT},
    {"missingReceiverT", missingReceiverT},
    {"sentT", sentT},
    {"sendingT", sendingT},
    {"lengthErrorT", lengthErrorT},
    {"identDataSendT", identDataSendT},
    {"textSendT", textSendT},
    {"partT", partT},
    {"usertextSendT", usertextSendT},
    {"sendHexT", sendHexT},
    {"newCalibrationT", newCalibrationT},
    {"writingTagProblemT", writingTagProblemT},
    {"loadingModelDataT", loadingModelDataT},
    {"driverLoadedT", driverLoadedT},
    {"wrongFormatXMLDataT", wrongFormatXMLDataT},
    {"noSelectedDriverT", noSelectedDriverT},
    {"magicCodeWriteErrorT", magicCodeWriteErrorT},
    {"comWriteErrorT", comWriteErrorT},
    {"sendingMagicCodeT", sendingMagicCodeT},
    {"comClosedT", comClosedT},
    {"comReopenedT", comReopenedT},
    {"comOpenedT", comOpenedT},
    {"firmwareLoadT", firmwareLoadT},
    {"firmwareFindT", firmwareFindT},
    {"firmwareSizeT", firmwareSizeT},
    {"firmwareLockT", firmwareLockT},
    {"fileVersionT", fileVersionT},
    {"foundDataT", foundDataT},
    {"errorFirmwareTransferT", errorFirmwareTransferT},
    {"nullLengthT", nullLengthT},
    {"delayFoundT", delayFoundT},
    {"delayT", delayT},
    {"sLeftT", sLeftT},
    {"readFoundT", readFoundT},
    {"receivedAckT", receivedAckT},
    {"noReceivedAckT", noReceivedAckT},
    {"nothingToReadT", nothingToReadT},
    {"clearFoundT", clearFoundT},
    {"eofFoundT", eofFoundT},
    {"errorReadingT", errorReadingT},
    {"finishedT", finishedT},
    {"usbConnectionErrorT", usbConnectionErrorT},
    {"deviceInBootloaderT", deviceInBootloaderT},
    {"sqlColumnNumberT", sqlColumnNumberT},
    {"differentGTINT", differentGTINT},
    {"valuesCopiedT", valuesCopiedT},
    {"unexpectedErrorT", unexpectedErrorT},
    {"downloadedDataDontMatchT", downloadedDataDontMatchT},
    {"currentEqualsT", currentEqualsT},
    {"lifetimeEqualsT", lifetimeEqualsT},
    {"wrongFormatSettingsT", wrongFormatSettingsT},
    {"readingTagT", readingTagT},
    {"currentPasswordT", currentPasswordT},
    {"errorWrongPassT", errorWrongPassT},
    {"dataReadT", dataReadT},
    {"errorTagConvertT", errorTagConvertT},
    {"rwDataUnchangedT", rwDataUnchangedT},
    {"writingTagT", writingTagT},
    {"dataToWriteT", dataToWriteT},
    {"writingBlockT", writingBlockT},
    {"resultT", resultT},
    {"skippedWritingT", skippedWritingT},
    {"numberOfTagsT", numberOfTagsT},
    {"nfcIdentT", nfcIdentT},
    {"tagWithUidT", tagWithUidT},
    {"notSupportedQDT", notSupportedQDT},
    {"wrongCrcT", wrongCrcT},
    {"gtinDoesNotMatchT", gtinDoesNotMatchT},
    {"fwDoesNotMatchT", fwDoesNotMatchT},
    {"matchesIdentT", matchesIdentT},
    {"verifyingT", verifyingT},
    {"dataToVerifyT", dataToVerifyT},
    {"verifyErrorByteT", verifyErrorByteT},
    {"doesNotMatchT", doesNotMatchT},
    {"errorDataSetT", errorDataSetT},
    {"errorTagRWReadT", errorTagRWReadT},
    {"errorTagROReadT", errorTagROReadT},
    {"errorFeigTagRWReadT", errorFeigTagRWReadT},
    {"errorTagRWCreateT", errorTagRWCreateT},
    {"errorTagRWWriteT", errorTagRWWriteT},
    {"errorTagRWVerifyT", errorTagRWVerifyT},
    {"errorTagCFReadT", errorTagCFReadT},
    {"readTagInfoBlockT", readTagInfoBlockT},
    {"errorConvertTaginfoT", errorConvertTaginfoT},
    {"changeFlagSetT", changeFlagSetT},
    {"errorConvertTagcfDataT", errorConvertTagcfDataT},
    {"writeT", writeT},
    {"writeTagInfoT", writeTagInfoT},
    {"verifyTagInfoBlockT", verifyTagInfoBlockT},
    {"onlyOneDeviceT", onlyOneDeviceT},
    {"lengthT", lengthT},
    {"tagNotInListT", tagNotInListT},
    {"tagAlreadyInListT", tagAlreadyInListT},
    {"tagOverrideRWT", tagOverrideRWT},
    {"errorTagCFWriteT", errorTagCFWriteT},
    {"tagQdSerialT", tagQdSerialT},
    {"clearListT", clearListT},
    {"noFeigDeviceSelT", noFeigDeviceSelT},
    {"FeigDeviceSelT", FeigDeviceSelT},
    {"selectedT", selectedT},
    {"errorDisplayTagIdentT", errorDisplayTagIdentT},
    {"loopRunningT", loopRunningT},
    {"loopStoppedT", loopStoppedT},
    {"noFeigDeviceDetectedT", noFeigDeviceDetectedT},
    {"wrongFeigDeviceDetectedT", wrongFeigDeviceDetectedT},
    {"errorFeigReaderT", errorFeigReaderT},
    {"mainFormNameT", mainFormNameT},
    {"errorTagRWCrcT", errorTagRWCrcT},
    {"errorTagInfoCrcT", errorTagInfoCrcT},
    {"feigTagFormReadT", feigTagFormReadT},
    {"feigTagFormWriteT", feigTagFormWriteT},
    {"maxTagCntT", maxTagCntT},
    {"deviceClosed", deviceClosed},
    {"pleaseConfirmT", pleaseConfirmT},
    {"cantSetReaderParaT", cantSetReaderParaT},
    {"invalidValueT", invalidValueT},
    {"permDataDontMatchT", permDataDontMatchT},
    {"advSet0T", advSet0T},
    {"advSet1T", advSet1T},
    {"advSet2T", advSet2T},
    {"noNfcDeviceSelT", noNfcDeviceSelT},
    {"FeigDeviceIDT", FeigDeviceIDT},
    {"QDDeviceIDT", QDDeviceIDT},
    {"warnLumSerialTooHighT", warnLumSerialTooHighT},
    {"warnDaliAdrTooHighT", warnDaliAdrTooHighT},
    {"readingTimeoutT", readingTimeoutT},
    {"readingSuccessfulT", readingSuccessfulT},
    {"driverIdentifiedT", driverIdentifiedT},
    {"MoreThanOneT", MoreThanOneT},
    {"readingInProgressT", readingInProgressT},
    {"waitingForActionT", waitingForActionT},
    {"timeMidnightErrorT", timeMidnightErrorT},
    {"fieldCheckMidnightErrorT", fieldCheckMidnightErrorT},
    {"latitudeCheckMidnightErrorT", latitudeCheckMidnightErrorT},
    {"latitudeInfoMidnightErrorT", latitudeInfoMidnightErrorT},
    {"longitudeCheckMidnightErrorT", longitudeCheckMidnightErrorT},
    {"longitudeInfoMidnightErrorT", longitudeInfoMidnightErrorT},
    {"cloTestModeT", cloTestModeT},
};
