// The round trip over the sample models: each model loaded into a profile as the driver selection
// does, every offered group chosen, programmed into a simulated tag and read back.
#include "driverselect/modelloader.h"
#include "modelfile/modelfile.h"
#include "platform/feiglib/simworld.h"
#include "platform/messagebox.h"
#include "roundtripsupport.h"
#include "tests/testsupport.h"

#include <gtest/gtest.h>

// Reads the sample model file once, then takes its models in turn, giving each a fresh snapshot so
// that no setting carries over. The brand derived from the family name goes to the loader and
// later decides whether the address check runs. Groups are chosen after the load, because the load
// fills the profile that says which are offered, and before the round trip, which needs the
// finished snapshot.
TEST(TagImageModelRoundTrip, EverySampleModel)
{
    const QString path = sourceDir() + QStringLiteral("/driverselect/nfc_model.xml");
    const auto doc = ModelFileDocument::loadFile(path);
    const TXMLModelSelectionType root = GetModelSelection(*doc);
    ASSERT_EQ(root.GetCount(), 3);
    QStringList families;
    for (int m = 0; m < root.GetCount(); ++m) {
        TagImageSnapshot s;
        const QString family = root.Get_Model(m).Get_familyname();
        // A family with neither prefix counts as QD. The families comparison at the end pins the
        // three results and their order.
        s.driverBrand = family.startsWith(QLatin1String("ZUV"))         ? QStringLiteral("ZUV")
                        : family.startsWith(QLatin1String("Morvathel")) ? QStringLiteral("Morvathel")
                                                                        : QStringLiteral("QD");
        families << s.driverBrand;
        const ModelLoadResult r = loadModelIntoProfile(root, m, s.profile, s.driverBrand);
        ASSERT_TRUE(r.complete()) << family.toStdString() << " " << r.error.toStdString();
        auto& p = s.profile;
        chooseEveryOfferedGroup(p);
        p.pwLockAdjustEnable = p.pwLockAdjustEnableGlobal;
        // The value 255 stands for a DC level that is off, so anything else makes it active.
        s.dcLevelActive = p.dcLevel.defaultValue != QLatin1String("255");
        s.midnightScheduleCase = 6;
        s.dstChecked = true;
        s.pwText = QStringLiteral("123456");
        auto& x = s.dali251;
        x.contFmtID = x.cfidStd = x.gtin = x.lumID = x.mfgYear = x.mfgWeek = x.lumNomPow = x.lumMinPow = true;
        x.lumMinVolt = x.lumMaxVolt = x.lumLightOut = x.cri = x.cct = x.ldt = x.lumColor = x.lumIdent = true;
        s.dali253 = {true, true, true, true, true};
        RecordingMessageBoxes boxes;
        roundtrip::checkRoundTrip(family.toUtf8().constData(), s);
        // The reader writes only inside the tag's read-write area; every line must land there.
        if (s.driverBrand != QLatin1String("ZUV")) {
            for (const QString& line : tagimage::generate(s).lines) {
                // The first four characters are a hex address counted from 32: 00E6 is 230, giving
                // 262. The lower bound keeps lines off the area's first two bytes, and the upper
                // bound is exclusive.
                const int address = line.left(4).toInt(nullptr, 16) + 32;
                EXPECT_GE(address, feiglib::kSimRwAdr + 2) << family.toStdString() << " " << line.toStdString();
                EXPECT_LT(address, feiglib::kSimRwAdr + feiglib::kSimRwSize) << family.toStdString() << " " << line.toStdString();
            }
        }
        EXPECT_TRUE(boxes.calls.isEmpty()) << family.toStdString();
    }
    EXPECT_EQ(families, QStringList({"QD", "Morvathel", "ZUV"}));
}
