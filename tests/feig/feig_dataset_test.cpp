// The driver data set from the tag image lines: hand-over into the window's package, then the build.
#include "feigseqhelpers.h"

#include <gtest/gtest.h>

using namespace feigtest;

namespace {

// One hand-over: the lines that go in, the result and the rows the package must hold afterwards.
// The expected rows are plain numbers, while the package keeps address and data as text.
struct LineCase {
    // GoogleTest takes this as the test name, so it must be unique in the suite and hold letters
    // and digits only.
    const char* name;
    QStringList lines;
    PackageResult result;
    QList<QList<int>> rows;  // line index, address, data
};

class PackageLines : public ::testing::TestWithParam<LineCase> {};

// The package starts with a row of an earlier hand-over, so each case also shows whether
// takeDataPackage replaces the old rows, empties them or leaves them alone.
TEST_P(PackageLines, RowsFollowTheSixCharacterLines)
{
    const LineCase& c = GetParam();
    FeigDataPackage pkg;
    pkg.rows = {{9, QStringLiteral("1"), QStringLiteral("2")}};  // an earlier package
    const PackageResult r = takeDataPackage(identityProfile(qdSpec()), c.lines, pkg);
    EXPECT_EQ(r, c.result);
    QList<QList<int>> rows;
    // toInt reads the text as decimal and gives 0 for text that is no number.
    for (const auto& row : pkg.rows)
        rows.append({row.line, row.address.toInt(), row.data.toInt()});
    EXPECT_EQ(rows, c.rows);
    // This holds for BadLine and NoLines too: the ident row is filled whatever becomes of the
    // lines.
    EXPECT_EQ(pkg.identRow, QStringList({"0A1B2C000101", "0103", "0201", "0000000000003039", ""}));
}

// The first four hex digits are the address less 32, the last two the data: 00E62C gives 230 + 32
// = 262 and 44. FFFF gives 65535 + 32 = 65567, which wraps to 31. A skipped line still uses up its
// index, so the third case keeps 1 and 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackageLines,
    ::testing::Values(
        LineCase{"CurrentBytes", {"00E62C", "00E701"}, PackageResult::Taken, {{0, 262, 44}, {1, 263, 1}}},
        LineCase{"AddressWrapsAt16Bits", {"FFFF05"}, PackageResult::Taken, {{0, 31, 5}}},
        LineCase{"OtherLengthsSkippedIndexesKept", {"00E62", "00E62C", "00E62C0", "00E701"}, PackageResult::Taken,
                 {{1, 262, 44}, {3, 263, 1}}},
        LineCase{"LowerCaseHexTaken", {"00e6ff"}, PackageResult::Taken, {{0, 262, 255}}},
        // A line that is not hex stops the hand-over, and nothing half-taken remains.
        LineCase{"NotHexEmptiesTheRows", {"00E62C", "00E6ZZ", "00E701"}, PackageResult::BadLine, {}},
        LineCase{"NoLinesKeepsTheEarlierRows", {}, PackageResult::NoLines, {{9, 1, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataPackage, CountUpFieldsComeFromTheProfileWhenChosen)
{
    STRUCT_XML_FILE_VARIABLES p = identityProfile(qdSpec());
    p.dali251SNcount = 1;
    p.sub251LumSN.defaultValue = QStringLiteral("12344");
    p.sub251LumSN.address = QStringLiteral("465");
    p.sub251LumSN.size = QStringLiteral("8");
    p.daliAdrCount = 1;
    p.daAdress.defaultValue = QStringLiteral("7");
    p.daAdress.address = QStringLiteral("300");
    p.daAdress.size = QStringLiteral("1");
    FeigDataPackage pkg;
    ASSERT_EQ(takeDataPackage(p, {"00E62C"}, pkg), PackageResult::Taken);
    EXPECT_EQ(pkg.lumSerial, QLatin1String("12344"));
    // The profile holds decimal text, the package fixed-width hex: 465 becomes 01D1 and size 8
    // becomes 08. Likewise 300 becomes 012C below.
    EXPECT_EQ(pkg.snAdr + pkg.snSize, QLatin1String("01D108"));
    EXPECT_EQ(pkg.daliAdr, QLatin1String("7"));
    EXPECT_EQ(pkg.daAdr + pkg.daSize, QLatin1String("012C01"));

    // The same package is used again, so the serial fields of the first hand-over must be cleared
    // once the count is 0, or they would go into the next data set.
    p.dali251SNcount = 0;
    p.daAdress.address = QStringLiteral("abc");  // no number: address 0
    ASSERT_EQ(takeDataPackage(p, {"00E62C"}, pkg), PackageResult::Taken);
    EXPECT_TRUE(pkg.lumSerial.isEmpty() && pkg.snAdr.isEmpty() && pkg.snSize.isEmpty());
    EXPECT_EQ(pkg.daAdr, QLatin1String("0000"));
}

// The smallest package the cases build on: ident row and two rows, with the count-up fields empty.
// Each test changes only what it is about.
FeigDataPackage basePackage()
{
    FeigDataPackage pkg;
    // The last two ident fields may stay empty; the build still succeeds without them.
    pkg.identRow = {"0A1B2C000101", "0103", "0201", "", ""};
    pkg.rows = {{0, "262", "44"}, {1, "263", "1"}};
    return pkg;
}

TEST(DataSetBuild, IdentPairsAndCounters)
{
    FeigDataPackage pkg = basePackage();
    pkg.lumSerial = "12344";
    pkg.snAdr = "01D1";
    pkg.snSize = "08";
    pkg.daliAdr = "5";
    pkg.daAdr = "012C";
    pkg.daSize = "01";
    Feig_Tag_Class ft(1, nullptr);
    QStringList log;
    ASSERT_EQ(buildDriverData(pkg, ft, [&](const QString& t, int) { log << t; }), BuildResult::Built);
    const auto& d = ft.driverData;
    EXPECT_TRUE(d.isSet());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(d.drvGtin), 6), QByteArray::fromHex("0A1B2C000101"));
    // Each pair of hex digits becomes one byte in reading order, so 0103 is stored as 01, 03.
    EXPECT_EQ(d.drvFw[0], 0x01);
    EXPECT_EQ(d.drvFw[1], 0x03);
    EXPECT_EQ(d.drvHw[0], 0x02);
    ASSERT_EQ(d.dataPairCount, 2);
    EXPECT_EQ(d.dataPairs[0].address, 262);
    EXPECT_EQ(d.dataPairs[0].data, 44);
    EXPECT_EQ(ft.serialCounter, 12344u);
    // Address and size are joined into one entry: 01D1 and 08 give 01D108. The start value goes
    // separately into serialCounter.
    EXPECT_EQ(ft.modDataSN, QStringList({"01D108"}));
    EXPECT_EQ(ft.daliAddressCounter, 5);
    EXPECT_EQ(ft.modDataAdr, QStringList({"012C01"}));
    EXPECT_TRUE(log.contains("GTIN set to: 0A1B2C000101"));
}

struct BuildCase {
    const char* name;
    // Edits a fresh basePackage before the build, so no case sees the changes of another.
    std::function<void(FeigDataPackage&)> change;
    BuildResult result;
    std::function<void(const Feig_Tag_Class&)> check;
};

class DataSetBuildCases : public ::testing::TestWithParam<BuildCase> {};

// Not each case is refused: some return Built and check what the data set then lacks. The empty
// log argument means the build must also run without a log callback.
TEST_P(DataSetBuildCases, Refusals)
{
    FeigDataPackage pkg = basePackage();
    GetParam().change(pkg);
    Feig_Tag_Class ft(1, nullptr);
    EXPECT_EQ(buildDriverData(pkg, ft, {}), GetParam().result);
    GetParam().check(ft);
}

// Result and isSet() answer different questions. A 13-character GTIN returns Built with the set
// unset, while a package without rows returns NoRows with the ident already set. A caller needs
// both.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataSetBuildCases,
    ::testing::Values(
        BuildCase{"GtinOf13CharactersLeavesTheSetUnset", [](FeigDataPackage& p) { p.identRow[0] = "0A1B2C0001012"; },
                  BuildResult::Built, [](const Feig_Tag_Class& ft) { EXPECT_FALSE(ft.driverData.isSet()); }},
        BuildCase{"NoIdentRow", [](FeigDataPackage& p) { p.identRow.clear(); }, BuildResult::NoIdent,
                  [](const Feig_Tag_Class& ft) { EXPECT_EQ(ft.driverData.dataPairCount, 0); }},
        BuildCase{"NoRows", [](FeigDataPackage& p) { p.rows.clear(); }, BuildResult::NoRows,
                  [](const Feig_Tag_Class& ft) { EXPECT_TRUE(ft.driverData.isSet()); }},
        BuildCase{"ValuesOutOfRangeKeepZeroFields",
                  [](FeigDataPackage& p) { p.rows = {{0, "70000", "5"}, {1, "263", "300"}}; }, BuildResult::Built,
                  [](const Feig_Tag_Class& ft) {
                      // A row with a bad value still takes its place, so the pair count stays 2.
                      EXPECT_EQ(ft.driverData.dataPairCount, 2);
                      EXPECT_EQ(ft.driverData.dataPairs[0].address, 0);
                      // 70000 does not fit 16 bits, and the valid data 5 of that row is dropped
                      // along with the address.
                      EXPECT_EQ(ft.driverData.dataPairs[0].data, 0);
                      EXPECT_EQ(ft.driverData.dataPairs[1].address, 263);
                      // 300 does not fit a byte; here the address, which is in range, is kept.
                      EXPECT_EQ(ft.driverData.dataPairs[1].data, 0);
                  }},
        // More bytes than a data set holds would program an incomplete driver: nothing is built.
        BuildCase{"MoreThan510Rows",
                  [](FeigDataPackage& p) {
                      p.rows.clear();
                      // 511 is one row too many. The addresses run from 162 to 461 and start again
                      // at i = 300, so the refusal goes by the number of rows, not of different
                      // addresses.
                      for (int i = 0; i < 511; ++i)
                          p.rows.append({i, QString::number(162 + i % 300), "1"});
                  },
                  BuildResult::TooManyRows, [](const Feig_Tag_Class& ft) { EXPECT_FALSE(ft.driverData.isSet()); }},
        BuildCase{"SerialThatIsNoNumber",
                  [](FeigDataPackage& p) {
                      p.lumSerial = "12a";
                      p.snAdr = "01D1";
                      p.snSize = "08";
                      // The address fields are valid on purpose: the bad serial alone must keep
                      // modDataAdr empty as well.
                      p.daliAdr = "3";
                      p.daAdr = "012C";
                      p.daSize = "01";
                  },
                  // No half data set: a cycle on it would give every driver the same values.
                  BuildResult::BadSerialNumber,
                  [](const Feig_Tag_Class& ft) {
                      EXPECT_FALSE(ft.driverData.isSet());
                      EXPECT_EQ(ft.driverData.dataPairCount, 0);
                      EXPECT_TRUE(ft.modDataSN.isEmpty());
                      EXPECT_TRUE(ft.modDataAdr.isEmpty());
                  }},
        BuildCase{"ModelDefaultSerialNA",
                  [](FeigDataPackage& p) {
                      // A text default from the model is treated like any other serial that is no
                      // number, not as a wish for no serial.
                      p.lumSerial = "N/A";
                      p.snAdr = "01D1";
                      p.snSize = "08";
                  },
                  BuildResult::BadSerialNumber,
                  [](const Feig_Tag_Class& ft) { EXPECT_FALSE(ft.driverData.isSet()); }},
        BuildCase{"DaliAddressThatIsNoNumber",
                  [](FeigDataPackage& p) {
                      // The serial fields stay empty here, which switches that counter off, so the
                      // refusal comes from the address alone.
                      p.daliAdr = "x";
                      p.daAdr = "012C";
                      p.daSize = "01";
                  },
                  BuildResult::BadDaliAddress,
                  [](const Feig_Tag_Class& ft) {
                      EXPECT_FALSE(ft.driverData.isSet());
                      EXPECT_TRUE(ft.modDataAdr.isEmpty());
                  }},
        BuildCase{"EmptySizeFieldMeansNoCountUp",
                  [](FeigDataPackage& p) {
                      p.lumSerial = "1";
                      // snSize stays empty. Without it there is no complete entry to count up, so
                      // the valid serial 1 is left out and the build goes on.
                      p.snAdr = "01D1";
                  },
                  BuildResult::Built, [](const Feig_Tag_Class& ft) { EXPECT_TRUE(ft.modDataSN.isEmpty()); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
