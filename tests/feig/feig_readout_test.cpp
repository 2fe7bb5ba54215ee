// The read-out: company and identity checks, and decoding a programmed tag back into profile 1.
#include "driverselect/modelloader.h"
#include "feig/feigreadout.h"
#include "feigseqhelpers.h"
#include "modelfile/modelfile.h"
#include "platform/messagebox.h"
#include "tagimage/tagimage.h"
#include "tagimage/ttagdata.h"
#include "tests/testsupport.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace feigtest;

namespace {

// A tag of `spec` that carries the identity of profile `p`.
feiglib::SimTagSpec withIdentityOf(feiglib::SimTagSpec spec, const STRUCT_XML_FILE_VARIABLES& p)
{
    spec.gtin = p.editGTIN;
    spec.fw = p.editFW;
    spec.hw = p.editHW;
    return spec;
}

// Reads the tags of the field into `ftc` the way the read-out does, logging to `host`.
int readField(Feig_Tag_Class& ftc, RecordingHost& host)
{
    ftc.setHost(&host);
    ftc.readGo = true;
    return ftc.ReadTag(100, 0);
}

struct GtinCase {
    const char* gtin;
    bool valid;
};

class CompanyGtin : public ::testing::TestWithParam<GtinCase> {};

TEST_P(CompanyGtin, PrefixComparedExactly)
{
    EXPECT_EQ(hasCompanyGtin(QString::fromLatin1(GetParam().gtin), QStringLiteral("0A1B2C")), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Cases, CompanyGtin,
                         ::testing::Values(GtinCase{"0A1B2C000101", true}, GtinCase{"0a1b2c000101", false},
                                           GtinCase{"0A1B2D000101", false}, GtinCase{"0A1B2C00010", false},
                                           GtinCase{"000000000000", false}));

TEST(ReadOutIdentity, ExactComparisonWithTheProfile)
{
    STRUCT_XML_FILE_VARIABLES p = identityProfile(qdSpec());
    const TagIdentity id{"0A1B2C000101", "0103", "0201"};
    EXPECT_TRUE(identityMatchesProfile(id, p));
    p.editFW = QStringLiteral("010a");
    EXPECT_FALSE(identityMatchesProfile({"0A1B2C000101", "010A", "0201"}, p));  // case counts here
}

TEST(ReadOut, ProgrammedTagDecodesBackIntoTheProfile)
{
    RecordingMessageBoxes boxes;
    QString brand;
    STRUCT_XML_FILE_VARIABLES p = sampleProfile(0, &brand);
    ASSERT_EQ(brand, QLatin1String("QD"));
    ASSERT_EQ(p.currentAdjustEnableGlobal, 1);
    p.current.defaultValue = QStringLiteral("420");
    TagImageSnapshot s;
    s.profile = p;
    s.driverBrand = brand;
    s.dcLevelActive = true;
    const auto gen = tagimage::generate(s);
    ASSERT_TRUE(gen.ok());
    ASSERT_FALSE(gen.lines.isEmpty());

    Cycle cy;
    auto spec = withIdentityOf(qdSpec(), p);
    cy.addTag(spec);
    ASSERT_EQ(cy.build(p, gen.lines), BuildResult::Built);
    cy.ft->loopRun = true;
    ASSERT_EQ(cy.ft->FeigHandlingSeq(), 0);
    ASSERT_TRUE(boxes.calls.isEmpty()) << boxes.calls.value(0).text.toStdString();

    // Read it back into a profile whose values differ.
    Feig_Tag_Class ftc(cy.bench.handle, cy.bench.dll.get());
    RecordingHost host;
    ASSERT_EQ(readField(ftc, host), 0);
    const TagIdentity id = tagIdentity(ftc.tagTable.tags[0]);
    EXPECT_TRUE(identityMatchesProfile(id, p));
    STRUCT_XML_FILE_VARIABLES back = p;
    back.current.defaultValue = QStringLiteral("100");
    back.lifeTime.defaultValue = QStringLiteral("1");
    EXPECT_EQ(decodeReadOut(back, ftc, ftc.familyOf(0), cy.bench.handle, [&](const QString& t, int l) {
                  host.WriteToLog(t, l);
              }),
              0);
    EXPECT_EQ(back.current.defaultValue, QLatin1String("420"));
    EXPECT_EQ(back.lifeTime.defaultValue, p.lifeTime.defaultValue);
    EXPECT_EQ(back.dcLevel.defaultValue, p.dcLevel.defaultValue);
    EXPECT_TRUE(host.logged(QStringLiteral("Profile current :100")));
    EXPECT_TRUE(host.logged(QStringLiteral("Read current :420")));
}

TEST(ReadOut, RegisterDriverDecodesFromItsRegisters)
{
    RecordingMessageBoxes boxes;
    QString brand;
    STRUCT_XML_FILE_VARIABLES p = sampleProfile(2, &brand);
    ASSERT_EQ(brand, QLatin1String("ZUV"));
    Cycle cy;
    auto spec = withIdentityOf(zuvSpec(), p);
    spec.raw[96 * 4] = QByteArray::fromHex("FFFF01F4");  // 500 mA
    cy.addTag(spec);
    Feig_Tag_Class ftc(cy.bench.handle, cy.bench.dll.get());
    RecordingHost host;
    ASSERT_EQ(readField(ftc, host), 0);
    ASSERT_EQ(ftc.familyOf(0), QLatin1String("ZUV"));
    STRUCT_XML_FILE_VARIABLES back = p;
    back.current.defaultValue = QStringLiteral("1");
    cy.bench.world.clearTrace();
    decodeReadOut(back, ftc, ftc.familyOf(0), cy.bench.handle, [&](const QString& t, int l) { host.WriteToLog(t, l); });
    if (p.currentAdjustEnableGlobal == 1)
        EXPECT_EQ(back.current.defaultValue.toInt(), std::clamp(500, p.current.min.toInt(), p.current.max.toInt()));
    // One read each for current and lifetime, two for each curve point and the DC level.
    const int expected = (p.currentAdjustEnableGlobal == 1 ? 1 : 0) + (p.cloAdjustEnableGlobal == 1 ? 11 : 0) +
                         (p.dclevelAdjustEnableGlobal == 1 ? 2 : 0);
    EXPECT_EQ(cy.bench.transparentRequests().size(), expected);
}

}  // namespace

namespace {

TEST(ReadOut, RegisterThatCannotBeReadCopiesNothing)
{
    RecordingMessageBoxes boxes;
    QString brand;
    STRUCT_XML_FILE_VARIABLES p = sampleProfile(2, &brand);
    ASSERT_EQ(p.cloAdjustEnableGlobal, 1);
    Cycle cy;
    auto spec = withIdentityOf(zuvSpec(), p);
    cy.addTag(spec);
    Feig_Tag_Class ftc(cy.bench.handle, cy.bench.dll.get());
    RecordingHost host;
    ASSERT_EQ(readField(ftc, host), 0);
    // Each register read of the decoding fails in turn: no value is taken, the model maximum included.
    const int reads = (p.currentAdjustEnableGlobal == 1 ? 1 : 0) + 11 + (p.dclevelAdjustEnableGlobal == 1 ? 2 : 0);
    for (int n = 0; n < reads; ++n) {
        STRUCT_XML_FILE_VARIABLES back = p;
        back.current.defaultValue = QStringLiteral("222");
        back.Level2.defaultValue = QStringLiteral("77");
        const STRUCT_XML_FILE_VARIABLES before = back;
        cy.bench.world.injectFrameFault(n, feiglib::FrameFault::ReadFails);
        int unread = 0;
        EXPECT_EQ(decodeReadOut(back, ftc, ftc.familyOf(0), cy.bench.handle, {}, &unread), 0);
        EXPECT_EQ(unread, 1) << n;
        for (int pos = 0; pos < kParameterCount; ++pos)
            EXPECT_EQ(back.param(pos).defaultValue, before.param(pos).defaultValue) << n << " " << pos;
    }
    cy.bench.world.injectFrameFault(-1, feiglib::FrameFault::None);
    int unread = -1;
    STRUCT_XML_FILE_VARIABLES back = p;
    back.current.defaultValue = QStringLiteral("222");
    decodeReadOut(back, ftc, ftc.familyOf(0), cy.bench.handle, {}, &unread);
    EXPECT_EQ(unread, 0);
    EXPECT_EQ(back.current.defaultValue, QLatin1String("350"));  // the factory register
}

// The read-out decodes the DALI configuration with its own group or the memory-bank group, and the
// CLO test mode of the family that has one.
TEST(ReadOutGates, DaliConfigurationAndCloTestMode)
{
    STRUCT_TAGS_RW_STRUCTURE rw;
    std::memset(rw.data, 0x07, sizeof rw.data);
    STRUCT_TAGS_RO_STRUCTURE ro;
    std::memset(ro.data, 0x07, sizeof ro.data);
    const TTagData td(160, 314, 480, 62);
    STRUCT_XML_FILE_VARIABLES p;
    p.daAdress = {QString(), "0", "255", "9", QString(), "276", "1", "1", "1", "0", "0"};
    p.CloTestMode = {QString(), "0", "100", "9", QString(), "270", "1", "1", "1", "0", "0"};
    p.cloAdjustEnableGlobal = 1;
    struct Case {
        int dali, dali25x;
        bool cloTestMode;
        const char* address;
        const char* testMode;
    } cases[] = {
        {1, 0, false, "7", "9"},  // DALI offered without memory banks (a QD model)
        {0, 0, true, "9", "7"},
        {0, 1, false, "7", "9"},
        {1, 1, true, "7", "7"},
    };
    for (const Case& c : cases) {
        STRUCT_XML_FILE_VARIABLES q = p;
        q.daliEnableGlobal = c.dali;
        q.dali25xEnableGlobal = c.dali25x;
        td.DecodeProfile(q, &rw, &ro, false, c.cloTestMode);
        EXPECT_EQ(q.daAdress.defaultValue, QLatin1String(c.address)) << c.dali << c.dali25x;
        EXPECT_EQ(q.CloTestMode.defaultValue.toDouble(), QString::fromLatin1(c.testMode).toDouble()) << c.cloTestMode;
    }
}

}  // namespace

// ---- register drivers: what was programmed reads back, wherever the model puts its parameters ----

namespace {

// The sample register model, with its parameters moved by `shift` bytes when asked.
STRUCT_XML_FILE_VARIABLES zuvModel(int shift)
{
    QString brand;
    STRUCT_XML_FILE_VARIABLES p = sampleProfile(2, &brand);
    EXPECT_EQ(brand, QLatin1String("ZUV"));
    for (STRUCT_XML_VARIABLES_STRUCTURE* b : {&p.current, &p.lifeTime, &p.Level0, &p.Level1, &p.Level2, &p.Level3,
                                              &p.Level4, &p.dcLevel})
        b->address = QString::number(b->address.toInt() + shift);
    return p;
}

// Programs the profile into a fresh register driver of the field and returns its register blocks.
QStringList programZuv(Cycle& cy, const STRUCT_XML_FILE_VARIABLES& p, const QString& uid, const QStringList& extra = {})
{
    TagImageSnapshot s;
    s.profile = p;
    s.driverBrand = QStringLiteral("ZUV");
    s.dcLevelActive = true;
    const auto gen = tagimage::generate(s);
    EXPECT_TRUE(gen.ok());
    for (const QString& other : cy.bench.world.findTag(uid) ? QStringList() : QStringList{uid})
        cy.addTag(withIdentityOf(zuvSpec(other), p));
    EXPECT_EQ(cy.build(p, gen.lines + extra), BuildResult::Built);
    cy.ft->okList.clear();
    cy.ft->loopRun = true;
    EXPECT_EQ(cy.ft->FeigHandlingSeq(), 0);
    EXPECT_TRUE(cy.ft->okList.contains(uid));
    QStringList blocks;
    for (int b : {96, 228, 232, 233, 234, 235, 236, 237, 238, 239, 240, 241, 242, 243, 244, 245, 246, 247, 292})
        blocks << QString::fromLatin1(cy.bytes(uid, b * 4, 4).toHex().toUpper());
    blocks << QString::fromLatin1(cy.bytes(uid, 134 * 4, 2).toHex().toUpper());
    return blocks;
}

TEST(ReadOutZuv, ReadBackEqualsWhatWasProgrammedAndProgramsTheSameRegisters)
{
    RecordingMessageBoxes boxes;
    QStringList reference;
    // The sample layout, and the same parameters 100 bytes further on: both program the same registers.
    for (int shift : {0, 100}) {
        SCOPED_TRACE(shift);
        STRUCT_XML_FILE_VARIABLES p = zuvModel(shift);
        p.current.defaultValue = QStringLiteral("420");
        const char* levels[] = {"100", "92", "86", "74", "80"};
        STRUCT_XML_VARIABLES_STRUCTURE* lv[] = {&p.Level0, &p.Level1, &p.Level2, &p.Level3, &p.Level4};
        for (int k = 0; k < 5; ++k)
            lv[k]->defaultValue = QString::fromLatin1(levels[k]);
        p.dcLevel.defaultValue = QStringLiteral("70");
        p.lifeTime.defaultValue = QStringLiteral("50000");

        Cycle cy;
        const QStringList first = programZuv(cy, p, QStringLiteral("E00401AABBCC0303"));
        EXPECT_TRUE(boxes.calls.isEmpty()) << boxes.calls.value(0).text.toStdString();
        EXPECT_EQ(first.value(0), QLatin1String("FFFF01A4"));  // 420 mA
        EXPECT_EQ(first.value(7), QLatin1String("FF07D007"));  // the curve from 100 %
        if (reference.isEmpty())
            reference = first;
        EXPECT_EQ(first, reference);

        // Read back into a profile whose values were edited since.
        Feig_Tag_Class ftc(cy.bench.handle, cy.bench.dll.get());
        RecordingHost host;
        ASSERT_EQ(readField(ftc, host), 0);
        STRUCT_XML_FILE_VARIABLES back = p;
        back.current.defaultValue = QStringLiteral("200");
        for (STRUCT_XML_VARIABLES_STRUCTURE* b : {&back.Level0, &back.Level1, &back.Level2, &back.Level3, &back.Level4})
            b->defaultValue = QStringLiteral("60");
        back.dcLevel.defaultValue = QStringLiteral("50");
        back.lifeTime.defaultValue = QStringLiteral("30000");
        int unread = -1;
        QString notHeld;
        EXPECT_EQ(decodeReadOut(back, ftc, ftc.familyOf(0), cy.bench.handle, {}, &unread, &notHeld), 0);
        EXPECT_EQ(unread, 0);
        EXPECT_EQ(back.current.defaultValue, QLatin1String("420"));
        const STRUCT_XML_VARIABLES_STRUCTURE* bl[] = {&back.Level0, &back.Level1, &back.Level2, &back.Level3, &back.Level4};
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(bl[k]->defaultValue, QLatin1String(levels[k])) << k;
        EXPECT_EQ(back.dcLevel.defaultValue, QLatin1String("70"));
        // The driver has no lifetime: said, and the profile's value stays instead of 255 steps.
        EXPECT_EQ(back.lifeTime.defaultValue, QLatin1String("30000"));
        EXPECT_EQ(notHeld, tr2(zuvLifeTimeNotHeldT).arg(QStringLiteral("30000"), back.lifeTime.unit));

        // What was read programs the next driver with the same registers.
        EXPECT_EQ(programZuv(cy, back, QStringLiteral("E00401AABBCC0304")), first);
        EXPECT_TRUE(boxes.calls.isEmpty()) << boxes.calls.value(0).text.toStdString();
    }
}


// Whether a register driver got its curve shows in the lifetime byte, which only the curve's write
// sets FF: a driver read back into a profile with every group chosen chooses the curve as the driver
// got it, so the next driver keeps the lifetime byte of the first when the first kept its own.
TEST(ReadOutZuv, TheCurveIsChosenAsTheDriverGotIt)
{
    RecordingMessageBoxes boxes;
    for (const bool curve : {false, true}) {
        SCOPED_TRACE(curve);
        STRUCT_XML_FILE_VARIABLES p = zuvModel(0);
        p.cloAdjustEnable = curve ? 1 : 0;
        p.current.defaultValue = QStringLiteral("420");
        Cycle cy;
        const QStringList first = programZuv(cy, p, QStringLiteral("E00401AABBCC0303"));

        Feig_Tag_Class ftc(cy.bench.handle, cy.bench.dll.get());
        RecordingHost host;
        ASSERT_EQ(readField(ftc, host), 0);
        STRUCT_XML_FILE_VARIABLES back = p;
        back.currentAdjustEnable = back.cloAdjustEnable = back.dclevelAdjustEnable = 1;
        TagChoices read;
        int unread = -1;
        EXPECT_EQ(decodeReadOut(back, ftc, ftc.familyOf(0), cy.bench.handle, {}, &unread, nullptr, &read), 0);
        EXPECT_EQ(unread, 0);
        ProgrammingChoices c;
        MainState state;
        applyTagChoices(read, back, c, state);
        EXPECT_EQ(back.cloAdjustEnable, curve ? 1 : 0);
        EXPECT_EQ(programZuv(cy, back, QStringLiteral("E00401AABBCC0304")), first);
    }
}

// Each group's bytes go to the registers of that group: a group left out leaves its registers alone,
// and a group no register takes keeps no driver from being programmed.
TEST(ZuvPlacement, EachGroupLandsInItsOwnRegisters)
{
    RecordingMessageBoxes boxes;
    const QString uid = QStringLiteral("E00401AABBCC0303");
    Cycle ref;
    const QStringList all = programZuv(ref, zuvModel(0), uid);
    struct Case {
        const char* name;
        bool current;
        QStringList extra;
    } cases[] = {
        {"current not chosen", false, {}},
        {"one more group", true, {line(470, 0x12), line(471, 0x34)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        STRUCT_XML_FILE_VARIABLES p = zuvModel(0);
        p.currentAdjustEnable = c.current ? 1 : 0;
        Cycle cy;
        QStringList want = all;
        if (!c.current)
            want[0] = QStringLiteral("FFFF015E");  // the driver's own current
        EXPECT_EQ(programZuv(cy, p, uid, c.extra), want);
        EXPECT_TRUE(boxes.calls.isEmpty()) << boxes.calls.value(0).text.toStdString();
    }
}

}  // namespace
