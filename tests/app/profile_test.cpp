/*
 * Checks a profile record whose 120 parameter slots can be reached by position or by member name,
 * and whose integers and identity texts are listed in tables of member pointers. The layout tests
 * pin positions, names and groups, so a moved or renamed slot shows up here. The other tests fill
 * a record with defaults, clear it and compare the texts. Clearing is tested on a filled record
 * because it keeps addresses and several other fields, so its result depends on what was there
 * before.
 */
#include "app/constants.h"
#include "app/defaults.h"
#include "app/profile.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(ProfileLayout, PositionsNamesAndUnnamedSlots)
{
    ASSERT_EQ(kParameterTable.size(), 120u);
    // The seven slots without a name still take up a position. With 120 slots that leaves 120 - 7
    // = 113 names, and the set built in the loop reaches that size only if no name occurs twice.
    const QSet<int> unnamed = {22, 23, 24, 44, 68, 70, 72};
    QSet<QString> names;
    for (int i = 0; i < kParameterCount; ++i) {
        EXPECT_EQ(kParameterTable[i].position, i);
        EXPECT_EQ(!kParameterTable[i].named(), unnamed.contains(i)) << i;
        if (kParameterTable[i].named())
            names.insert(QString::fromLatin1(kParameterTable[i].name));
    }
    EXPECT_EQ(names.size(), 113);
    struct C {
        int pos;
        const char* name;
        ParamGroup group;
    } spots[] = {{0, "current", ParamGroup::Current},        {1, "MidnightLevel1", ParamGroup::Midnight},
                 {12, "MidnightTime6", ParamGroup::Midnight},  {18, "MidnightSpeed6", ParamGroup::Midnight},
                 {21, "MidnightDSToffset", ParamGroup::Midnight}, {25, "lifeTime", ParamGroup::Clo},
                 {33, "dcLevel", ParamGroup::DcLevel},         {39, "NTCType", ParamGroup::Ntc},
                 {43, "DaliSwitch", ParamGroup::DaliSwitch},   {47, "sub251Format", ParamGroup::Dali25x},
                 {67, "sub252activIn", ParamGroup::Dali25x},   {69, "sub252apparentIn", ParamGroup::Dali25x},
                 {88, "daAdress", ParamGroup::Dali},           {104, "daScene15", ParamGroup::Dali},
                 {116, "daFwMinor", ParamGroup::Dali},         {119, "pwLockNewPW", ParamGroup::ConfigurationLock}};
    for (const auto& s : spots) {
        EXPECT_STREQ(kParameterTable[s.pos].name, s.name);
        EXPECT_EQ(kParameterTable[s.pos].group, s.group) << s.name;
        EXPECT_EQ(parameterPosition(QString::fromLatin1(s.name)), s.pos);
    }
    // A slot without a name must not be found by an empty one, and the lookup respects case:
    // "current" is position 0 while "Current" gives -1.
    EXPECT_EQ(parameterPosition(QString()), -1);
    EXPECT_EQ(parameterPosition(QStringLiteral("Current")), -1);

    STRUCT_XML_FILE_VARIABLES p;
    // param(88) and daAdress must be the same storage, since a value written by position is read
    // back through the member. The loops over positions further down rely on this.
    p.param(88).defaultValue = QStringLiteral("5");
    EXPECT_EQ(p.daAdress.defaultValue, QStringLiteral("5"));
    EXPECT_EQ(kProfileIntegers.size(), 23u);
    EXPECT_EQ(kIdentityTexts.size(), 12u);
}

TEST(ProfileLayout, CopyIsIndependent)
{
    STRUCT_XML_FILE_VARIABLES a;
    fillDefaultProfile(a);
    // The copy is taken after filling, so both records start from 350 and DefaultFamily. One
    // parameter slot and one plain text are changed in b, and neither change may reach a.
    STRUCT_XML_FILE_VARIABLES b = a;
    b.current.defaultValue = QStringLiteral("500");
    b.familyName = QStringLiteral("x");
    EXPECT_EQ(a.current.defaultValue, QStringLiteral("350"));
    EXPECT_EQ(a.familyName, QStringLiteral("DefaultFamily"));
    EXPECT_FALSE(a == b);
}

TEST(Defaults, FillDefaultProfile)
{
    STRUCT_XML_FILE_VARIABLES p;
    p.tag = 77;
    fillDefaultProfile(p);
    EXPECT_EQ(p.tag, 77);
    // Compares the whole entry, so the fields given as {} have to be empty too. The extra
    // parentheses keep the commas of the braces from splitting the macro arguments.
    EXPECT_EQ(p.current, (STRUCT_XML_VARIABLES_STRUCTURE{{}, "350", "700", "350", {}, "262", {}, {}, {}, {}, {}}));
    EXPECT_EQ(p.lifeTime.min, QStringLiteral("0"));
    EXPECT_EQ(p.lifeTime.max, QStringLiteral("127500"));
    EXPECT_EQ(p.lifeTime.defaultValue, QStringLiteral("127500"));
    EXPECT_EQ(p.lifeTime.step, QStringLiteral("500"));
    EXPECT_EQ(p.lifeTime.address, QStringLiteral("264"));
    EXPECT_EQ(p.pwLock.address, QStringLiteral("1111"));
    EXPECT_EQ(p.pwLockSet.address, QStringLiteral("1113"));
    EXPECT_EQ(p.MidnightTime3.min, QStringLiteral("-540"));
    EXPECT_EQ(p.MidnightTime3.address, QStringLiteral("1088"));
    EXPECT_EQ(p.MidnightSpeed6.address, QStringLiteral("1097"));
    EXPECT_EQ(p.Level4.address, QStringLiteral("269"));
    EXPECT_EQ(p.Level4.defaultValue, QStringLiteral("100"));
    // The values are texts, which lets this one exceed a signed 32-bit int and lets others hold
    // N/A or leading zeros.
    EXPECT_EQ(p.LEDTime.defaultValue, QStringLiteral("4294967295"));
    EXPECT_TRUE(p.LEDTime.min.isEmpty());
    EXPECT_EQ(p.dcLevel.defaultValue, QStringLiteral("100"));
    EXPECT_EQ(p.ExtNTCLevel1.defaultValue, QStringLiteral("100"));
    EXPECT_TRUE(p.Temp1.address.isEmpty());
    EXPECT_EQ(p.sub250maxI.defaultValue, QStringLiteral("N/A"));
    EXPECT_EQ(p.sub251LumGtin.min, QStringLiteral("000000000000"));
    EXPECT_EQ(p.sub253GearOp.defaultValue, QStringLiteral("N/A"));
    EXPECT_TRUE(p.sub253GearOp.min.isEmpty());
    EXPECT_EQ(p.daFwMinor.defaultValue, QStringLiteral("N/A"));
    EXPECT_TRUE(p.daAdress.defaultValue.isEmpty());
    EXPECT_EQ(p.daAdress.max, QStringLiteral("63"));
    EXPECT_EQ(p.daScene7.max, QStringLiteral("254"));
    EXPECT_EQ(p.daGroups.max, QStringLiteral("65535"));
    // Never set by the defaults.
    EXPECT_TRUE(p.NTCType.defaultValue.isEmpty());
    EXPECT_TRUE(p.pwLockNewPW.defaultValue.isEmpty());
    for (int pos : {22, 23, 24, 44, 68, 70, 72})
        EXPECT_EQ(p.param(pos), STRUCT_XML_VARIABLES_STRUCTURE{}) << pos;
    // Flags: current, CLO and DC offered and chosen, nothing else.
    EXPECT_EQ(p.currentAdjustEnableGlobal + p.cloAdjustEnableGlobal + p.dclevelAdjustEnableGlobal, 3);
    // With flags of 0 or 1, a sum of 3 over three flags means each one is set, and the sum of 0
    // below means none is.
    EXPECT_EQ(p.currentAdjustEnable + p.cloAdjustEnable + p.dclevelAdjustEnable, 3);
    EXPECT_EQ(p.midnightAdjustEnableGlobal + p.daliEnable + p.pwLockAdjustEnable + p.ExtNTCAdjustEnable, 0);
    EXPECT_EQ(p.ref_number, QStringLiteral("123456"));
    EXPECT_EQ(p.memoData, QStringLiteral("00E62C;00E701"));
    EXPECT_EQ(p.editSerial, QStringLiteral("0000000000000000"));
}

TEST(Defaults, ClearProfileForModel)
{
    STRUCT_XML_FILE_VARIABLES p;
    fillDefaultProfile(p);
    p.tag = 5;
    p.daliEnable = 1;
    p.daliAdrCount = 1;
    // These marks go into fields that clearing has to leave alone: they are compared again after
    // the call. The two integers set to 1 above are the opposite case and must return to 0.
    p.NTCType.defaultValue = QStringLiteral("keep");
    p.current.unit = QStringLiteral("mA");
    p.MidnightLevel1.step = QStringLiteral("9");
    const STRUCT_XML_FILE_VARIABLES before = p;
    clearProfileForModel(p, QString());
    EXPECT_EQ(p.tag, 5);
    for (const auto& i : kProfileIntegers)
        if (QLatin1String(i.name) != QLatin1String("tag"))
            EXPECT_EQ(p.*(i.member), 0) << i.name;
    for (const auto& i : kIdentityTexts)
        EXPECT_TRUE((p.*(i.member)).isEmpty()) << i.name;
    // Addresses and the fields it does not touch stay.
    for (int pos = 0; pos < kParameterCount; ++pos)
        EXPECT_EQ(p.param(pos).address, before.param(pos).address) << pos;
    EXPECT_EQ(p.current.unit, QStringLiteral("mA"));
    EXPECT_EQ(p.MidnightLevel1.step, QStringLiteral("9"));
    EXPECT_TRUE(p.current.defaultValue.isEmpty());
    EXPECT_TRUE(p.lifeTime.step.isEmpty());
    EXPECT_TRUE(p.LEDTime.defaultValue.isEmpty());
    EXPECT_EQ(p.LEDTime.address, QStringLiteral("258"));
    // Cleared fields come in two kinds: some take the text passed as second argument, others a
    // fixed 0. daAdress gets 0 for both limits, replacing the default maximum of 63, while its
    // default value stays empty.
    EXPECT_EQ(p.MidnightTime1.min, QStringLiteral("0"));
    EXPECT_EQ(p.MidnightTime1.defaultValue, QStringLiteral("0"));
    EXPECT_EQ(p.sub251color.defaultValue, QStringLiteral("0"));
    EXPECT_EQ(p.sub253RefTemp.defaultValue, QStringLiteral("0"));
    EXPECT_EQ(p.daAdress.min, QStringLiteral("0"));
    EXPECT_EQ(p.daAdress.max, QStringLiteral("0"));
    EXPECT_TRUE(p.daAdress.defaultValue.isEmpty());
    EXPECT_TRUE(p.DaliSwitch.defaultValue.isEmpty());
    // Read-only counters, firmware and the NTC type keep their content.
    EXPECT_EQ(p.sub253GearOp.defaultValue, QStringLiteral("N/A"));
    EXPECT_EQ(p.sub252activLed.defaultValue, QStringLiteral("N/A"));
    EXPECT_EQ(p.daFwMajor.defaultValue, QStringLiteral("N/A"));
    EXPECT_EQ(p.NTCType.defaultValue, QStringLiteral("keep"));

    // A visible text shows where the second argument ends up: familyName and pwLockSet.max take
    // it, while MidnightLevel2.max still comes out as 0.
    clearProfileForModel(p, QStringLiteral("x"));
    EXPECT_EQ(p.familyName, QStringLiteral("x"));
    EXPECT_EQ(p.pwLockSet.max, QStringLiteral("x"));
    EXPECT_EQ(p.MidnightLevel2.max, QStringLiteral("0"));
}

}  // namespace
