// Tag detection: family, ident fields, CRC, password, identity check and the wait for a tag to read.
#include "app/profile.h"
#include "feigseqhelpers.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace feigtest;
using feiglib::SimFamily;

namespace {

// One tag model with the values detection must read from it. The three hex texts serve twice: GTIN
// and firmware are loaded as the wanted identity, and all three are compared with the table entry.
struct FamilyCase {
    const char* name;
    feiglib::SimTagSpec spec;
    const char* family;
    // Must be 12 hex digits, and fw four, because the test copies 6 and 2 bytes out of the decoded
    // arrays without checking their length.
    const char* gtin;
    const char* fw;
    const char* hw;
    // Address and size in decimal, first of the read-write area, then of the read-only one. They
    // are all 0 for ZUV.
    int rwAdr, rwSize, roAdr, roSize;
    const char* identFlags;  // flags byte of the ident read
};

class DetectFamilies : public ::testing::TestWithParam<FamilyCase> {};

// Detects a single tag whose identity was loaded into driverData beforehand, then compares the
// table entry, the family and the first request sent.
TEST_P(DetectFamilies, IdentFieldsAndFamily)
{
    const FamilyCase& c = GetParam();
    Cycle cy;
    cy.addTag(c.spec);
    // The identity must be in place before detection, which compares the tag with it. The hardware
    // version is not loaded, and the match is still reported as result 0.
    memcpy(cy.ft->driverData.drvGtin, QByteArray::fromHex(c.gtin).constData(), 6);
    memcpy(cy.ft->driverData.drvFw, QByteArray::fromHex(c.fw).constData(), 2);
    EXPECT_EQ(cy.ft->TagsDetectNew(&cy.ft->tagTable, &cy.ft->uidList, 1), 1);
    ASSERT_EQ(cy.ft->uidList, QStringList({c.spec.uid}));
    const STRUCT_TAG_ENTRY_STRUCTURE& e = cy.ft->tagTable.tags[0];
    QString gtin, fw, hw;
    Feig_Tag_Class::FeigCopyFieldAryToString(&gtin, e.tagGtin, 6);
    Feig_Tag_Class::FeigCopyFieldAryToString(&fw, e.tagFw, 2);
    Feig_Tag_Class::FeigCopyFieldAryToString(&hw, e.tagHw, 2);
    EXPECT_EQ(gtin, QLatin1String(c.gtin));
    EXPECT_EQ(fw, QLatin1String(c.fw));
    EXPECT_EQ(hw, QLatin1String(c.hw));
    EXPECT_EQ(e.rwAdr, c.rwAdr);
    EXPECT_EQ(e.rwSize, c.rwSize);
    EXPECT_EQ(e.roAdr, c.roAdr);
    EXPECT_EQ(e.roSize, c.roSize);
    EXPECT_EQ(cy.ft->familyOf(0), QLatin1String(c.family));
    // fieldFamily is shared by the whole field, familyOf belongs to one entry. They agree here
    // because there is only one tag.
    EXPECT_EQ(fieldFamily, QLatin1String(c.family));
    EXPECT_TRUE(cy.host.logged(QStringLiteral(" matches IdentData! Result : 0")));
    const QStringList req = cy.bench.transparentRequests();
    ASSERT_FALSE(req.isEmpty());
    // Characters 4 and 5 of the request are the flags byte, 6 and 7 the command, 23 for the ident
    // read.
    EXPECT_EQ(req[0].mid(4, 4), QLatin1String(c.identFlags) + QStringLiteral("23"));
    // The password never leaves the table in clear.
    for (const QString& l : cy.host.lines)
        EXPECT_FALSE(l.contains(e.passwordText()) && e.passwordText() != QLatin1String("00000000"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DetectFamilies,
    ::testing::Values(FamilyCase{"QD", qdSpec(), "QD", "0A1B2C000101", "0103", "0201", 160, 314, 480, 62, "2A"},
                      FamilyCase{"Morvathel", morvathelSpec(), "Morvathel", "0A1B2C000202", "0210", "0102", 160, 314,
                                 480, 62, "22"},
                      FamilyCase{"ZUV", zuvSpec(), "ZUV", "0A1B2C000303", "0301", "0301", 0, 0, 0, 0, "2A"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Detect, PasswordIsBuiltFromTheIdentAndOpensTheTag)
{
    Cycle cy;
    cy.addTag(qdSpec());
    // The last argument is 0, so the tag is accepted although no driver data was loaded to compare
    // it with.
    ASSERT_EQ(cy.ft->TagsDetectNew(&cy.ft->tagTable, &cy.ft->uidList, 0), 1);
    const STRUCT_TAG_ENTRY_STRUCTURE& e = cy.ft->tagTable.tags[0];
    // The password is the CRC text of the GTIN followed by that of the serial. Both are taken over
    // the hex text, so leading zeros and letter case change the result.
    EXPECT_EQ(e.passwordText(), Feig_Dll_Class::FeigCrc16("0A1B2C000101") + Feig_Dll_Class::FeigCrc16("0000000000003039"));
    EXPECT_EQ(e.sidText(), QLatin1String("0000000000003039"));
    // The read goes by table index and succeeds only after detection has filled entry 0.
    EXPECT_EQ(cy.ft->FeigReadTagRW2(cy.bench.handle, 0), 0);
}

// Describes a field and how its tags must be split between the accepted and the refused list.
struct RefuseCase {
    const char* name;
    std::function<void(Cycle&)> setUp;
    // Refused tags count too: one bad and one good tag give 2, a single refused tag gives 1. Only
    // uidList tells whether a tag can be used.
    int result;        // of TagsDetectNew
    QStringList uids;  // accepted
    QStringList refused;
    const char* logPart;
};

class DetectRefusals : public ::testing::TestWithParam<RefuseCase> {};

TEST_P(DetectRefusals, RefusedTagsLandInTheNotSupportedList)
{
    const RefuseCase& c = GetParam();
    Cycle cy;
    STRUCT_XML_FILE_VARIABLES p = identityProfile(qdSpec());
    // Builds the data set for the QD model, which is the identity the tags are then measured
    // against. One data line is enough, as without lines the build would have no rows.
    ASSERT_EQ(cy.build(p, {line(262, 1)}), BuildResult::Built);
    // Runs after the build, so tags and prepared failures meet the detection.
    c.setUp(cy);
    EXPECT_EQ(cy.ft->TagsDetectNew(&cy.ft->tagTable, &cy.ft->uidList, 1), c.result);
    EXPECT_EQ(cy.ft->uidList, c.uids);
    EXPECT_EQ(cy.ft->notSupportedList, c.refused);
    EXPECT_TRUE(cy.host.logged(QString::fromLatin1(c.logPart))) << cy.host.lines.join('\n').toStdString();
    // A refused tag leaves no gap: the good tag that was added second still lands in entry 0.
    if (!c.uids.isEmpty())
        EXPECT_EQ(cy.ft->tagTable.tags[0].uidText(), c.uids[0]);
    // Entries past the accepted tags are empty, not left from an earlier detection.
    for (int i = int(c.uids.size()); i < 32; ++i)
        EXPECT_EQ(cy.ft->tagTable.tags[i].tagUid[0], '\0');
}

// Takes the spec by value, so the caller's tag stays as it was. The cases overwrite the start of
// the ident with 0000 to make its CRC wrong.
feiglib::SimTagSpec withRaw(feiglib::SimTagSpec s, int at, const char* hex)
{
    s.raw[at] = QByteArray::fromHex(hex);
    return s;
}

// The GTIN is compared before the firmware: the Morvathel and ZUV tags differ in both and report
// -1, while -2 appears only when the GTIN matches.
INSTANTIATE_TEST_SUITE_P(
    Cases, DetectRefusals,
    ::testing::Values(
        RefuseCase{"WrongIdentCrcThenAGoodTag",
                   [](Cycle& cy) {
                       cy.addTag(withRaw(qdSpec("E00208112233A102"), 0, "0000"));
                       cy.addTag(qdSpec());
                   },
                   2, {"E00208112233A101"}, {"E00208112233A102"}, " has wrong CRC in IdentData"},
        RefuseCase{"FailedIdentReadCountsAsWrongCrc",
                   [](Cycle& cy) {
                       cy.addTag(qdSpec());
                       // Fails the next transparent command, which is the ident read. A read error
                       // is therefore logged as a wrong CRC, not under a text of its own.
                       cy.bench.world.failNext("FEISC_0xBF_ISOTranspCmd", feiglib::kNoTransponder);
                   },
                   1, {}, {"E00208112233A101"}, " has wrong CRC in IdentData"},
        RefuseCase{"OtherFirmware",
                   [](Cycle& cy) {
                       auto s = qdSpec();
                       // Only the firmware differs from the data set's 0103, so the check gets
                       // past the GTIN.
                       s.fw = "0104";
                       cy.addTag(s);
                   },
                   1, {}, {"E00208112233A101"}, " Tag FW does not match IdentData! Result : -2"},
        RefuseCase{"OtherGtin",
                   [](Cycle& cy) { cy.addTag(morvathelSpec()); }, 1, {}, {"E01D4455667702A2"},
                   " Tag GTIN does not match IdentData! Result : -1"},
        // A register driver of another model is not programmed with this data set either.
        RefuseCase{"ZuvOfAnotherModel", [](Cycle& cy) { cy.addTag(zuvSpec()); }, 1, {}, {"E00401AABBCC0303"},
                   " Tag GTIN does not match IdentData! Result : -1"},
        RefuseCase{"AreaLargerThanTheImage",
                   [](Cycle& cy) {
                       auto s = qdSpec();
                       // GTIN and firmware still match, so the size of 600 instead of 314 is the
                       // only ground for refusal.
                       s.rwSize = 600;
                       cy.addTag(s);
                   },
                   1, {}, {"E00208112233A101"}, "area layout"}),
    [](const auto& info) { return std::string(info.param.name); });

// The order of the tags matters, since each one follows a tag of another family and must not be
// read with the settings of the one before.
TEST(Detect, MixedFieldKeepsEachTagsFamily)
{
    Cycle cy;
    cy.addTag(zuvSpec());
    cy.addTag(morvathelSpec());
    cy.addTag(qdSpec());
    ASSERT_EQ(cy.ft->TagsDetectNew(&cy.ft->tagTable, &cy.ft->uidList, 0), 3);
    EXPECT_EQ(cy.ft->familyOf(0), QLatin1String("ZUV"));
    EXPECT_EQ(cy.ft->familyOf(1), QLatin1String("Morvathel"));
    EXPECT_EQ(cy.ft->familyOf(2), QLatin1String("QD"));
    EXPECT_EQ(fieldFamily, QLatin1String("QD"));
    // The Morvathel ident after a ZUV tag goes with one-byte block numbers, the QD one after it with two.
    QStringList identReads;
    for (const QString& r : cy.bench.transparentRequests())
        if (r.mid(6, 2) == QLatin1String("23"))
            identReads << r.mid(4, 2);
    // Four reads for three tags: an ident may take more than one read, so the requests cannot be
    // used to count tags.
    EXPECT_EQ(identReads, QStringList({"2A", "2A", "22", "2A"}));
}

// The arg call gives the 33 tags different UIDs, ending in 00 to 20 hex.
TEST(Detect, MoreThan32TagsFillNoEntry)
{
    Cycle cy;
    for (int i = 0; i < 33; ++i)
        cy.addTag(qdSpec(QStringLiteral("E0020811223300%1").arg(i, 2, 16, QLatin1Char('0')).toUpper()));
    EXPECT_EQ(cy.ft->TagsDetectNew(&cy.ft->tagTable, &cy.ft->uidList, 0), -1);
    // tagCount keeps the number found even though detection failed and read no ident. Check the
    // result before using it as a loop limit, because the table is full at 32.
    EXPECT_EQ(cy.ft->tagTable.tagCount, 33);
    EXPECT_TRUE(cy.host.logged(QStringLiteral("Max TAG count reached!!32")));
    EXPECT_EQ(cy.bench.transparentRequests().size(), 0);
}

TEST(ReadTag, TriesAndStop)
{
    Cycle cy;
    EXPECT_EQ(cy.ft->ReadTag(101, 0), -1);
    EXPECT_EQ(cy.host.readActiveSets, 0);
    cy.ft->readGo = true;
    // An empty field uses up all three tries and gives -2, and the host is told that reading has
    // ended.
    EXPECT_EQ(cy.ft->ReadTag(3, 0), -2);
    EXPECT_FALSE(cy.host.readActive);
    EXPECT_EQ(cy.bench.world.frames("FEISC_0xB0_ISOCmd").size(), 6);  // inventory and reset, three times

    // Tries 0 waits until the read-out is stopped (the window's close clears readGo).
    int passes = 0;
    // Called once in each pass of the wait. Clearing readGo in the fifth pass ends a wait that has
    // no limit of its own.
    cy.host.onProcess = [&] {
        if (++passes == 5)
            cy.ft->readGo = false;
    };
    // A stopped wait also returns 0, so 0 alone does not prove that a tag was read.
    EXPECT_EQ(cy.ft->ReadTag(0, 0), 0);
    EXPECT_EQ(passes, 5);

    // Only refused tags in the field: the tries still run out.
    cy.host.onProcess = nullptr;
    // The callback cleared it, so it has to be set again before the next read-out.
    cy.ft->readGo = true;
    cy.addTag(withRaw(qdSpec(), 0, "0000"));
    EXPECT_EQ(cy.ft->ReadTag(4, 0), -2);
}

TEST(ReadTag, ReadsBothAreasOfTheFirstTag)
{
    Cycle cy;
    auto s = qdSpec();
    s.rw[262] = QByteArray::fromHex("5E01");
    s.ro[482] = QByteArray::fromHex("07");
    cy.addTag(s);
    cy.ft->readGo = true;
    ASSERT_EQ(cy.ft->ReadTag(100, 0), 0);
    // The images are indexed from the start of their area: 262 - 160 is index 102, and 482 - 480
    // is index 2.
    EXPECT_EQ(cy.ft->rwReadImage.data[262 - 160], 0x5E);
    EXPECT_EQ(cy.ft->rwReadImage.data[263 - 160], 0x01);
    EXPECT_EQ(cy.ft->roImage.data[482 - 480], 0x07);
    // 316 bytes are compared, two more than the 314 of the area, so the image is also filled just
    // past its end.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(cy.ft->rwReadImage.data), 316), cy.bytes(s.uid, 160, 316));
    EXPECT_EQ(cy.bench.reader->outputs.last(), QLatin1String("71:30,00,02,00"));

    // Mode 1 takes the ident only.
    cy.bench.world.clearTrace();
    // The trace was cleared first, so the one request counted below belongs to this call.
    ASSERT_EQ(cy.ft->ReadTag(100, 1), 0);
    EXPECT_EQ(cy.bench.transparentRequests().size(), 1);
}

}  // namespace
