// Image -> tag bytes -> decoder -> profile: each tag family's profile comes back with the same values,
// and the decoded profile programs the same image again.
//
// The profiles are filled here after the sample models (same addresses and attributes), one per tag
// family, with every group the family offers chosen.
#include "app/constants.h"
#include "tagimage/ttagdata.h"
#include "roundtripsupport.h"
#include "tagtestsupport.h"

#include <array>

using namespace tagimage;

namespace {

// Builds one snapshot per tag family by hand and sends it through the shared round trip check. The
// helper here fills one parameter's text attributes, qdLike and zuv use it to lay parameters out
// at tag addresses, and the test at the end runs the three results. Addresses and sizes must
// agree, since a field occupies its size in bytes from its address and may not run into the next.
// The default attributes describe a plain unsigned 16-bit number, so calls spell out bounds or
// scaling where they differ.
void model(STRUCT_XML_VARIABLES_STRUCTURE& b, const QString& value, int address, int size, const char* min = "0",
           const char* max = "65535", const char* step = "1", const char* factor = "1", const char* offset = "0")
{
    b.defaultValue = value;
    b.address = QString::number(address);
    b.size = QString::number(size);
    b.min = QLatin1String(min);
    b.max = QLatin1String(max);
    b.step = QLatin1String(step);
    b.factor = QLatin1String(factor);
    b.offset = QLatin1String(offset);
}

// A group has two flags: the Global one says it is offered, the plain one that it is chosen.
// ExtNTC is not switched on, as qdLike fills no parameters for it.
void offerAndChooseAll(STRUCT_XML_FILE_VARIABLES& p)
{
    p.currentAdjustEnableGlobal = p.cloAdjustEnableGlobal = p.dclevelAdjustEnableGlobal = 1;
    p.phaseControlEnableGlobal = p.daliSwitchEnableGlobal = p.dali25xEnableGlobal = p.daliEnableGlobal = 1;
    p.midnightAdjustEnableGlobal = p.pwLockAdjustEnableGlobal = 1;
    p.currentAdjustEnable = p.cloAdjustEnable = p.dclevelAdjustEnable = 1;
    p.phaseControlEnable = p.daliSwitchEnable = p.dali25xEnable = p.daliEnable = 1;
    p.midnightAdjustEnable = p.pwLockAdjustEnable = 1;
}

// QD and Morvathel share this layout. Their snapshots differ only in family name and brand, so a
// round trip that fails for just one of them points to handling that depends on those two.
TagImageSnapshot qdLike(const char* family, const char* brand)
{
    TagImageSnapshot s;
    auto& p = s.profile;
    offerAndChooseAll(p);
    p.familyName = QLatin1String(family);
    s.driverBrand = QLatin1String(brand);
    model(p.current, "500", 262, 2, "350", "700");
    // In steps of 500 the range ends at 127500 / 500 = 255, the largest value one byte holds;
    // 50000 is step 100.
    model(p.lifeTime, "50000", 264, 1, "0", "127500", "500");
    const char* levels[5] = {"100", "95", "90", "85", "80"};
    // Keys 26 to 30 take addresses 265 to 269, ending just below dcLevel at 270.
    for (int k = 0; k < 5; ++k)
        model(p.param(26 + k), QLatin1String(levels[k]), 265 + k, 1, "50", "100", "1", "2");
    model(p.CloTestMode, "1", 174, 1, "0", "1");
    model(p.dcLevel, "80", 270, 1, "50", "100");
    s.dcLevelActive = true;
    model(p.LstLevel, "50", 271, 1, "0", "100");
    model(p.LstMode, "1", 272, 1, "0", "2");
    model(p.LstHold, "300", 273, 2);
    model(p.DaliSwitch, "1", 275, 1, "0", "1");
    model(p.sub250guarantI, notAvail, 568, 1, "0", "250");
    model(p.sub250maxI, notAvail, 569, 1, "0", "250");

    model(p.sub251Format, "3", 310, 2, "1", "3");
    model(p.sub251LumGtin, "4012345678901", 312, 6, "000000000000", "999999999999999");
    model(p.sub251LumSN, "123456789", 318, 8, "0", "999999999999");
    model(p.sub251year, "24", 326, 1, "00", "99");
    model(p.sub251week, "12", 327, 1, "1", "53");
    model(p.sub251InputPwr, "75", 328, 2, "1", "200");
    model(p.sub251minPwr, "5", 330, 2, "1", "200");
    model(p.sub251ACminVolt, "220", 332, 2, "1", "300");
    model(p.sub251ACmaxVolt, "240", 334, 2, "1", "300");
    model(p.sub251LightOut, "3000", 336, 3, "1", "16777214");
    model(p.sub251CRI, "80", 339, 1, "0", "100");
    model(p.sub251CCT, "4000", 340, 2, "1000", "20000");
    model(p.sub251LightType, "2", 342, 1, "0", "4");
    // The ß lies outside ASCII, so this text exercises character encoding too. Its 13 characters
    // leave room to spare in the 24 bytes.
    model(p.sub251color, QStringLiteral("RAL 9016 weiß"), 343, 24);
    model(p.sub251LumIdent, QStringLiteral("Hall 3 / Row 7"), 367, 60);
    model(p.sub253LumLifeTime, "50", 427, 1, "0", "255");
    model(p.sub253RefTemp, "25", 428, 1, "0", "200", "1", "1", "60");
    model(p.sub253UsefulStarts, "500", 429, 2);
    // The maximum is two below the largest value of the width, 16777215 for three bytes. The
    // four-byte limit below and the 65533 and six-byte limits further down follow the same
    // pattern.
    model(p.sub253LedStartRes, "0", 431, 3, "0", "16777213");
    model(p.sub253LedOnTimeRes, "0", 434, 4, "0", "4294967293");
    // Fifteen two-byte fields from 514; the last one, i = 14, starts at 542.
    const int roPos[] = {73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87};
    for (int i = 0; i < 15; ++i)
        model(p.param(roPos[i]), notAvail, 514 + 2 * i, 2, "0", "65533");
    model(p.sub252activIn, notAvail, 550, 6, "0", "281474976710653");
    model(p.sub252apparentIn, notAvail, 556, 6, "0", "281474976710653");
    model(p.sub252activLed, notAvail, 562, 6, "0", "281474976710653");
    auto& x = s.dali251;
    x.contFmtID = x.cfidStd = x.gtin = x.lumID = x.mfgYear = x.mfgWeek = x.lumNomPow = x.lumMinPow = true;
    x.lumMinVolt = x.lumMaxVolt = x.lumLightOut = x.cri = x.cct = x.ldt = x.lumColor = x.lumIdent = true;
    s.dali253 = {true, true, true, true, true};

    model(p.daAdress, "5", 276, 1, "0", "63");
    const char* scene[4] = {"255", "0", "100", "10"};
    // The four values repeat over addresses 277 to 292, so 255, both ends of the percent range and
    // a low level occur four times each before the change below.
    for (int i = 0; i < 16; ++i)
        model(p.param(89 + i), QLatin1String(scene[i % 4]), 277 + i, 1, "0", "255");
    // Must follow the loop, which put 10 at this address: i = 7 gives 277 + 7 = 284.
    model(p.daScene7, "50", 284, 1, "0", "255");  // comes back as 51: the same DALI code
    model(p.daMaxLevel, "100", 293, 1, "0", "100");
    model(p.daMinLevel, "1", 294, 1, "0", "100");
    model(p.daPowerOnLevel, "255", 295, 1, "0", "255");
    model(p.daSysFailLevel, "51", 296, 1, "0", "255");
    model(p.daFadeTime, "3", 297, 1, "0", "15", "1", "1", "16");
    model(p.daFadeRate, "7", 298, 1, "1", "15");
    model(p.daFastFadeTime, "0", 299, 1, "0", "27");
    model(p.daExtendedFadeTimeBase, "2", 300, 1, "0", "15");
    model(p.daExtendedFadeTimeMult, "1", 301, 1, "0", "4");
    // 258 is 0x0102, so the two bytes differ; swapped they would read 513.
    model(p.daGroups, "258", 302, 2);
    model(p.daFwMajor, notAvail, 570, 1, "0", "255");
    model(p.daFwMinor, notAvail, 571, 1, "0", "255");

    const char* mLevel[6] = {"100", "51", "10", "60", "50", "100"};
    const char* mTime[6] = {"-240", "-120", "0", "120", "240", "360"};
    const char* mSpeed[6] = {"10", "20", "30", "0", "0", "0"};
    // Counts from 1 because keys 1 to 6 are levels, 7 to 12 times and 13 to 18 speeds. The blocks
    // start at 1080, 1086 and 1092 and end right below MidnightDSTOn at 1098.
    for (int k = 1; k <= 6; ++k) {
        model(p.param(k), QLatin1String(mLevel[k - 1]), 1079 + k, 1, "0", "100");
        // Step 10 with offset 54 maps -540 to 540 onto 0 to 108, so a signed time fits one
        // unsigned byte; -240 becomes -24 + 54 = 30.
        model(p.param(6 + k), QLatin1String(mTime[k - 1]), 1085 + k, 1, "-540", "540", "10", "1", "54");
        model(p.param(12 + k), QLatin1String(mSpeed[k - 1]), 1091 + k, 1, "0", "252");
    }
    model(p.MidnightDSTOn, "90", 1098, 2, "0", "1440");
    model(p.MidnightDSTOFF, "300", 1100, 2, "0", "1440");
    model(p.MidnightDSToffset, "60", 1102, 2, "0", "1440");
    // Agrees with the speeds above, which are nonzero for the first three points only.
    s.midnightScheduleCase = 3;
    s.dstChecked = true;

    model(p.pwLock, "4660", 1111, 2);
    model(p.pwLockSet, "3", 1113, 2);
    model(p.pwLockNewPW, "0", 1115, 2);
    s.pwText = QStringLiteral("123456");
    return s;
}

// Switches on three groups by hand instead of calling offerAndChooseAll; the other groups stay at
// their defaults.
TagImageSnapshot zuv()
{
    TagImageSnapshot s;
    auto& p = s.profile;
    p.currentAdjustEnableGlobal = p.cloAdjustEnableGlobal = p.dclevelAdjustEnableGlobal = 1;
    p.currentAdjustEnable = p.cloAdjustEnable = p.dclevelAdjustEnable = 1;
    p.familyName = QStringLiteral("ZUV LED Driver 25W");
    s.driverBrand = QStringLiteral("ZUV");
    model(p.current, "350", 262, 2, "150", "500");
    // This family's fields are wider: 20 bytes from 264 reach 284, and five levels of 8 bytes each
    // then reach 324, where dcLevel sits.
    model(p.lifeTime, "50000", 264, 20, "0", "127500", "500");
    const char* levels[5] = {"100", "95", "90", "85", "80"};
    for (int k = 0; k < 5; ++k)
        model(p.param(26 + k), QLatin1String(levels[k]), 284 + 8 * k, 8, "50", "100", "1", "20");
    model(p.dcLevel, "80", 324, 1, "50", "100");
    s.dcLevelActive = true;
    return s;
}

}  // namespace

TEST(TagImageRoundTrip, EachTagFamilyComesBack)
{
    // Has to exist before the first check so that it records boxes from all three round trips.
    RecordingMessageBoxes boxes;
    roundtrip::checkRoundTrip("QD", qdLike("QD LED Driver 40W", "QD"));
    roundtrip::checkRoundTrip("Morvathel", qdLike("Morvathel LED Driver 75W", "Morvathel"));
    roundtrip::checkRoundTrip("ZUV", zuv());
    EXPECT_TRUE(boxes.calls.isEmpty());
}
