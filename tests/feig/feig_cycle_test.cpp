// The programming cycle against the simulated reader world: changed blocks, verify, change flag,
// count-up, drivers log rows, failing tags and declined restarts.
#include "tests/support/programstate.h"
#include "app/constants.h"
#include "app/mainstate.h"
#include "feigseqhelpers.h"
#include "logdb/logrun.h"
#include "platform/messagebox.h"
#include "tests/logdb/logdb_testutil.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace feigtest;

namespace {

// The UIDs rise in the order in which the tests add them, and the expected values rely on the
// lower one being handled first.
const QString kUid1 = QStringLiteral("E00208112233A101");
const QString kUid2 = QStringLiteral("E00208112233A102");
const QString kUid3 = QStringLiteral("E00208112233A103");
// The field covers 279 to 286, clear of the current at 262 and 263 and of the address at 300.
constexpr int kSerialAdr = 279;  // 8 bytes, most significant first
constexpr int kDaliAdr = 300;

// Current 300 mA, a serial number field and a DALI address, with both count-ups on.
STRUCT_XML_FILE_VARIABLES countingProfile(uint64_t serial, int address)
{
    // The profile says where the fields lie and where counting starts, while the bytes for the
    // first driver come from countingLines. A build therefore needs both made with the same serial
    // and address, or the counter and the data would disagree.
    STRUCT_XML_FILE_VARIABLES p = identityProfile(qdSpec());
    p.dali251SNcount = 1;
    p.sub251LumSN.defaultValue = QString::number(serial);
    p.sub251LumSN.address = QString::number(kSerialAdr);
    p.sub251LumSN.size = QStringLiteral("8");
    p.daliAdrCount = 1;
    p.daAdress.defaultValue = QString::number(address);
    p.daAdress.address = QString::number(kDaliAdr);
    p.daAdress.size = QStringLiteral("1");
    return p;
}

QStringList countingLines(uint64_t serial, int address)
{
    // 300 mA is 0x012C, stored low byte first, unlike the serial number below.
    QStringList l{line(262, 0x2C), line(263, 0x01)};
    // The shift runs from 56 down to 0. For 12344, 0x3038, the first six bytes are 0, address 285
    // gets 30 and 286 gets 38.
    for (int j = 0; j < 8; ++j)
        l << line(kSerialAdr + j, int((serial >> (8 * (7 - j))) & 0xFF));
    l << line(kDaliAdr, address);
    return l;
}

// Each test starts with a data set for serial 12344 and address 5 and with message boxes that are
// recorded and answered from a list instead of being shown.
struct CycleTest : ::testing::Test {
    Cycle cy;
    RecordingMessageBoxes boxes;
    void SetUp() override
    {
        ASSERT_EQ(cy.build(countingProfile(12344, 5), countingLines(12344, 5)), BuildResult::Built);
        // Without this the cycle stops with -1 before it programs a tag.
        cy.ft->loopRun = true;
    }
    // Puts the eight bytes together again, most significant first, as the reverse of
    // countingLines.
    uint64_t serialOnTag(const QString& uid)
    {
        uint64_t v = 0;
        for (int j = 0; j < 8; ++j)
            v = (v << 8) | cy.byteAt(uid, kSerialAdr + j);
        return v;
    }
    // Lists the recorded boxes in the failure output, since an unexpected box is usually what
    // explains a failed cycle.
    QStringList boxTexts() const
    {
        QStringList t;
        for (const auto& c : boxes.calls)
            t << c.caption + ": " + c.text;
        return t;
    }
};

TEST_F(CycleTest, ProgramsVerifiesFlagsAndCountsUp)
{
    cy.addTag(sampleQd(kUid1));
    // These are profile indexes; the log counts from 1, so 0 and 2 appear there as Settings 1 and
    // 3.
    cy.host.logProfiles = {0, 2};
    // programmedOK is shared by the whole program and may be null or already filled by other
    // tests, so only the growth can be checked.
    const int totalBefore = programmedOK ? int(programmedOK->size()) : 0;
    EXPECT_EQ(cy.ft->FeigHandlingSeq(), 0);
    EXPECT_TRUE(boxes.calls.isEmpty()) << boxTexts().join('\n').toStdString();
    EXPECT_EQ(cy.byteAt(kUid1, 262), 0x2C);
    EXPECT_EQ(cy.byteAt(kUid1, 263), 0x01);
    EXPECT_EQ(serialOnTag(kUid1), 12344u);
    EXPECT_EQ(cy.byteAt(kUid1, kDaliAdr), 5);
    EXPECT_EQ(cy.byteAt(kUid1, 131), 0x55);
    // Area CRC consistent with what was written.
    const QByteArray area = cy.bytes(kUid1, 162, 314);
    // The CRC at 160 covers the 314 bytes from 162 to 475, so it must have been recalculated with
    // the counted fields in place.
    const uint16_t crc = feiglib::simCrc16(reinterpret_cast<const uint8_t*>(area.constData()), 314);
    EXPECT_EQ(cy.byteAt(kUid1, 160), crc >> 8);
    EXPECT_EQ(cy.byteAt(kUid1, 161), crc & 0xFF);

    EXPECT_EQ(cy.ft->okList, QStringList({kUid1}));
    EXPECT_TRUE(cy.ft->uidList.isEmpty());
    // This is the signal for a cycle in which every tag was done; a cycle with a failed or skipped
    // tag ends with 04 in the third position.
    EXPECT_EQ(cy.bench.reader->outputs.last(), QLatin1String("71:30,00,02,00"));
    // One row per profile that logs this reader, with the values the tag received.
    ASSERT_EQ(cy.host.rows.size(), 2);
    EXPECT_EQ(cy.host.rows[0].reader, QLatin1String("0x0001A2B3"));
    // This is the driver's own serial number, not the counted one; that it looks like the next
    // counter value, 12345, is a coincidence of the sample data.
    EXPECT_EQ(cy.host.rows[0].serial, QLatin1String("0000000000012345"));
    // The row has to show 12344, which is on the tag, even though the counter has moved on to
    // 12345 by the end of the cycle.
    EXPECT_EQ(cy.host.rows[0].luminaire, QLatin1String("12344"));
    EXPECT_TRUE(cy.host.logged("Write to DriversDB with Settings 1"));
    EXPECT_TRUE(cy.host.logged("Write to DriversDB with Settings 3"));
    ASSERT_TRUE(programmedOK);
    EXPECT_EQ(int(programmedOK->size()), totalBefore + (programmedOK->contains(kUid1) ? 1 : 0));
    EXPECT_EQ(cy.host.totalUpdated, 1);
    // The data set now carries the values of the next driver.
    EXPECT_EQ(cy.ft->serialCounter, 12345u);
    EXPECT_EQ(cy.ft->daliAddressCounter, 6);
    EXPECT_EQ(cy.host.serialShown, 12345u);
    EXPECT_EQ(cy.host.daliShown, 6);

    // The tag stays in the field; the next driver gets the next values, none skipped or repeated.
    cy.addTag(sampleQd(kUid2));
    cy.host.rows.clear();
    // kUid1 is in the OK list and is passed over before it can use up a value, so kUid2 receives
    // 12345 and address 6.
    EXPECT_EQ(cy.ft->FeigHandlingSeq(), 0);
    EXPECT_TRUE(cy.host.logged(" already in OK-List"));
    EXPECT_EQ(serialOnTag(kUid1), 12344u);
    EXPECT_EQ(serialOnTag(kUid2), 12345u);
    EXPECT_EQ(cy.byteAt(kUid2, kDaliAdr), 6);
    EXPECT_EQ(cy.host.rows.size(), 2);
    EXPECT_EQ(cy.ft->okList, QStringList({kUid1, kUid2}));
}

TEST_F(CycleTest, ThreeTagsInOneCycleGetConsecutiveValues)
{
    // Counting has to happen after each tag and not once per cycle, or all three would receive
    // 12344 and address 5.
    for (const QString& u : {kUid1, kUid2, kUid3})
        cy.addTag(sampleQd(u));
    EXPECT_EQ(cy.ft->FeigHandlingSeq(), 0);
    EXPECT_EQ(serialOnTag(kUid1), 12344u);
    EXPECT_EQ(serialOnTag(kUid2), 12345u);
    EXPECT_EQ(serialOnTag(kUid3), 12346u);
    EXPECT_EQ(cy.byteAt(kUid1, kDaliAdr), 5);
    EXPECT_EQ(cy.byteAt(kUid2, kDaliAdr), 6);
    EXPECT_EQ(cy.byteAt(kUid3, kDaliAdr), 7);
}

// The frame count decides in which step the tag disappears, and with it which error text appears.
// If the cycle sends more or fewer requests before or during the writes, the count has to be
// chosen anew.
TEST_F(CycleTest, TagLeavingMidCycleFailsAloneAndTheNextGetsItsValues)
{
    cy.addTag(sampleQd(kUid1));
    cy.addTag(sampleQd(kUid2));
    // The first tag leaves while its blocks are written.
    cy.bench.world.removeTagAfterFrames(kUid1, 86);
    // A single failed tag does not fail the cycle: the result is still 0, and the failure shows in
    // the box, the lists and the signal.
    EXPECT_EQ(cy.ft->FeigHandlingSeq(), 0);
    ASSERT_FALSE(boxes.calls.isEmpty());
    EXPECT_EQ(boxes.calls[0].caption, QLatin1String("Feig Error"));
    // It left after its first block was written; the verification finds the area incomplete.
    EXPECT_EQ(boxes.calls[0].text, tr2(errorTagRWVerifyT));
    EXPECT_EQ(cy.tag(kUid1), nullptr);
    EXPECT_EQ(cy.ft->okList, QStringList({kUid2}));
    EXPECT_EQ(cy.ft->uidList, QStringList({kUid1}));  // tried again in the next cycle
    // Values are counted on only when a tag is done, so those meant for kUid1 are free again and
    // go to kUid2.
    EXPECT_EQ(serialOnTag(kUid2), 12344u);
    EXPECT_EQ(cy.byteAt(kUid2, kDaliAdr), 5);
    EXPECT_EQ(cy.bench.reader->outputs.last(), QLatin1String("71:30,00,04,00"));  // not every tag done
}

TEST_F(CycleTest, RefusedPasswordIsAFeigErrorAndTheLoopGoesOn)
{
    auto bad = sampleQd(kUid1);
    bad.password = QStringLiteral("11223344");
    cy.addTag(bad);
    cy.addTag(sampleQd(kUid2));
    EXPECT_EQ(cy.ft->FeigHandlingSeq(), 0);
    // Exactly one box: the refused tag is given up at its first read, and no later step runs on it
    // to raise another error.
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, tr2(errorFeigTagRWReadT));
    EXPECT_EQ(boxes.calls[0].caption, QLatin1String("Feig Error"));
    EXPECT_EQ(cy.ft->okList, QStringList({kUid2}));
    // 0xFF is what the sample tag starts with, so nothing was written to it.
    EXPECT_EQ(cy.byteAt(kUid1, 262), 0xFF);
    EXPECT_TRUE(cy.host.logged("Error : Wrong Password"));
}

TEST_F(CycleTest, UnchangedTagCountsBothValuesOnWithoutARow)
{
    cy.addTag(sampleQd(kUid1));
    ASSERT_EQ(cy.ft->FeigHandlingSeq(), 0);
    // A new data set with the same values: the tag already holds it.
    ASSERT_EQ(cy.build(countingProfile(12344, 5), countingLines(12344, 5)), BuildResult::Built);
    // The new build has set the counters back to 12344 and 5, the values that are on the tag.
    cy.ft->loopRun = true;
    // Otherwise the tag would be passed over as already done and never compared with the data set.
    cy.ft->okList.clear();
    cy.host.logProfiles = {0};
    cy.host.rows.clear();
    // The first cycle did write blocks. They have to be out of the trace before the loop at the
    // end can demand that there is no write at all.
    cy.bench.world.clearTrace();
    EXPECT_EQ(cy.ft->FeigHandlingSeq(), 0);
    EXPECT_TRUE(cy.host.logged("RW data is unchanged! Writing skipped!"));
    EXPECT_EQ(cy.ft->okList, QStringList({kUid1}));
    EXPECT_TRUE(cy.host.rows.isEmpty());
    // The tag carries 12344 although nothing was written now, so the number is in use and the next
    // driver has to get 12345. The log row, in contrast, belongs to a real programming and is left
    // out.
    EXPECT_EQ(cy.ft->serialCounter, 12345u);
    EXPECT_EQ(cy.ft->daliAddressCounter, 6);
    for (const QString& r : cy.bench.transparentRequests())
        EXPECT_NE(r.mid(6, 2), QLatin1String("21")) << r.toStdString();
}

TEST_F(CycleTest, DeclinedAddressRestartStopsBeforeTheNextTag)
{
    ASSERT_EQ(cy.build(countingProfile(100, 63), countingLines(100, 63)), BuildResult::Built);
    cy.ft->loopRun = true;
    cy.addTag(sampleQd(kUid1));
    cy.addTag(sampleQd(kUid2));
    // The question comes after kUid1 has received 63, when the counter would move on to 64; it is
    // answered with No.
    boxes.answers = {MsgResult::No};
    // -3 ends the cycle for a declined address, -2 for a declined serial number.
    EXPECT_EQ(cy.ft->FeigHandlingSeq(), -3);
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, tr2(warnDaliAdrTooHighT));
    EXPECT_EQ(boxes.calls[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(cy.byteAt(kUid1, kDaliAdr), 63);
    EXPECT_EQ(cy.byteAt(kUid2, kDaliAdr), 0xFF);  // not programmed with the same address again
    // busy has to be released on this early way out as well, or the object would still look
    // occupied after the cycle.
    EXPECT_FALSE(cy.ft->busy);
}

// A run that reaches the model's highest value asks before going past it; declined, what the window
// is shown (and hands back into the profile) is the value past the range, which the next data set
// refuses with the limit, never the value the last driver received.
TEST_F(CycleTest, DeclinedRestartHandsBackNoValueAlreadyGiven)
{
    // Each case starts one below its maximum, so two drivers can still be served and the question
    // comes before the third: addresses 62 and 63 are given and 64 is asked about, or serial
    // 999999999998 and the one after it. question is one of the two-text arrays that tr2 chooses
    // from.
    struct Case {
        const char* name;
        uint64_t serial;
        int address;
        int result;
        const QString (&question)[2];
    } cases[] = {
        {"address", 100, 62, -3, warnDaliAdrTooHighT},
        {"serial", 999999999998ull, 5, -2, warnLumSerialTooHighT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A cycle of its own for each case keeps counters, OK list and tags apart. The boxes go to
        // asked while it exists, although the fixture has a recorder too.
        Cycle run;
        RecordingMessageBoxes asked;
        STRUCT_XML_FILE_VARIABLES p = countingProfile(c.serial, c.address);
        // Both maxima are set in both cases, but only one is within reach; the other value stays
        // far below its limit.
        p.sub251LumSN.max = QStringLiteral("999999999999");
        p.daAdress.max = QStringLiteral("63");
        ASSERT_EQ(run.build(p, countingLines(c.serial, c.address)), BuildResult::Built);
        run.ft->loopRun = true;
        run.addTag(sampleQd(kUid1));
        run.addTag(sampleQd(kUid2));
        run.addTag(sampleQd(kUid3));
        asked.answers = {MsgResult::No};
        EXPECT_EQ(run.ft->FeigHandlingSeq(), c.result);
        ASSERT_EQ(asked.calls.size(), 1);
        EXPECT_EQ(asked.calls[0].text, tr2(c.question));
        // Two drivers got the last two values; the third none.
        EXPECT_EQ(run.ft->okList, QStringList({kUid1, kUid2}));
        // The third tag still holds its initial 0xFF, so the cycle stopped before it and not only
        // before its counting.
        EXPECT_EQ(run.byteAt(kUid3, kDaliAdr), 0xFF);
        // A set drops duplicates, so a value given twice would leave one entry where two are
        // expected.
        QSet<uint64_t> givenSerials;
        QSet<int> givenAddresses;
        for (const QString& uid : {kUid1, kUid2}) {
            uint64_t v = 0;
            for (int j = 0; j < 8; ++j)
                v = (v << 8) | run.byteAt(uid, kSerialAdr + j);
            givenSerials.insert(v);
            givenAddresses.insert(run.byteAt(uid, kDaliAdr));
        }
        EXPECT_EQ(givenSerials, QSet<uint64_t>({c.serial, c.serial + 1}));
        EXPECT_EQ(givenAddresses, QSet<int>({c.address, c.address + 1}));
        // The shown value is what goes back into the profile. If it were one of the given values,
        // the next data set would hand out a number that a driver already has.
        EXPECT_FALSE(givenSerials.contains(run.host.serialShown));
        EXPECT_FALSE(givenAddresses.contains(run.host.daliShown));

        // The next Send starts from what was handed back: refused, with the value and the limit.
        STRUCT_XML_FILE_VARIABLES next = p;
        next.sub251LumSN.defaultValue = QString::number(run.host.serialShown);
        next.daAdress.defaultValue = QString::number(run.host.daliShown);
        FeigDataPackage pkg;
        // Taking the package succeeds even with a value beyond the range; the limit is tested in a
        // separate step by checkCountUpValues.
        ASSERT_EQ(takeDataPackage(next, countingLines(c.serial, c.address), pkg), PackageResult::Taken);
        const BuildResult r = checkCountUpValues(pkg);
        // In this case only the address is too high, 64 against 63, while the serial number is
        // near 100 and passes. The other case is the reverse, so each has its own refusal.
        if (c.result == -3) {
            EXPECT_EQ(r, BuildResult::BadDaliAddress);
            EXPECT_EQ(countUpRefusal(r, pkg), tr2(daliAddressAboveMaximumT).arg(64).arg(63));
        } else {
            EXPECT_EQ(r, BuildResult::BadSerialNumber);
            EXPECT_EQ(countUpRefusal(r, pkg),
                      tr2(serialAboveMaximumT).arg(QStringLiteral("1000000000000"), QStringLiteral("999999999999")));
        }
        // A new object has no data set yet, so isSet staying false shows that a refused build
        // leaves nothing behind that could be programmed.
        Feig_Tag_Class refused(run.bench.handle, run.bench.dll.get());
        EXPECT_EQ(buildDriverData(pkg, refused, {}), r);
        EXPECT_FALSE(refused.driverData.isSet());
    }
}

TEST_F(CycleTest, AcceptedAddressRestartGoesOnWithZero)
{
    ASSERT_EQ(cy.build(countingProfile(100, 63), countingLines(100, 63)), BuildResult::Built);
    cy.ft->loopRun = true;
    cy.addTag(sampleQd(kUid1));
    cy.addTag(sampleQd(kUid2));
    boxes.answers = {MsgResult::Yes};
    EXPECT_EQ(cy.ft->FeigHandlingSeq(), 0);
    EXPECT_EQ(cy.byteAt(kUid1, kDaliAdr), 63);
    // The restart goes on at address 0, which kUid2 receives, and the window then shows 1 for the
    // driver after it.
    EXPECT_EQ(cy.byteAt(kUid2, kDaliAdr), 0);
    EXPECT_EQ(cy.host.daliShown, 1);
}

TEST_F(CycleTest, EmptyFieldNoDataSetAndStop)
{
    // An empty field gives 1 and no output to the reader, so the buzzer stays silent while the
    // loop waits for tags.
    EXPECT_EQ(cy.ft->FeigHandlingSeq(), 1);
    EXPECT_TRUE(cy.bench.reader->outputs.isEmpty());

    cy.addTag(sampleQd(kUid1));
    cy.ft->loopRun = false;
    // A stopped loop ends before the tag is written, which the untouched byte 262 shows.
    EXPECT_EQ(cy.ft->FeigHandlingSeq(), -1);
    EXPECT_TRUE(cy.host.logged("Loop stopped!!"));
    EXPECT_EQ(cy.byteAt(kUid1, 262), 0xFF);

    // An empty GTIN marks the driver data as not set. The result is the same -1 as for a stop;
    // only the message box tells the two apart.
    cy.ft->driverData.drvGtin[0] = 0;
    EXPECT_EQ(cy.ft->FeigHandlingSeq(), -1);
    // The count covers all three calls, so neither the empty field nor the stop has raised a box.
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, tr2(errorDataSetT));
    EXPECT_FALSE(cy.ft->busy);
}

TEST_F(CycleTest, MoreThan32Tags)
{
    // The last two hex digits run from 00 to 20, which gives 33 different UIDs, one more than the
    // limit.
    for (int i = 0; i < 33; ++i)
        cy.addTag(sampleQd(QStringLiteral("E0020811223300%1").arg(i, 2, 16, QLatin1Char('0')).toUpper()));
    // The result is the same 1 as for an empty field, and no tag is programmed, not even the first
    // 32.
    EXPECT_EQ(cy.ft->FeigHandlingSeq(), 1);
    EXPECT_EQ(cy.host.maxTagText, QLatin1String("Max TAG count reached!!32"));
    EXPECT_TRUE(cy.ft->okList.isEmpty());
}

// ---- count-up ----

struct CountCase {
    const char* name;
    // Chooses the counter: true runs AdrCountUp with the address fields, false runs SNcountUp with
    // the serial ones.
    bool address;
    // Each line is hex text: four digits of address, then two for the field's length. 011708 is
    // address 279 with 8 bytes.
    QStringList list;
    uint64_t counter;
    // Empty where no question is expected.
    QList<MsgResult> answers;
    // 0 for counted, -1 without any line, -2 for a declined restart. The cycle passes a declined
    // address on as -3, so the codes differ between the two levels.
    int result;
    // The counter moves on even when no data is written, be it for a missing line, a refused
    // length or a declined restart.
    uint64_t counterAfter;
    // Only the addresses of interest are listed; a value of 0xAA means that the byte must not have
    // been touched.
    QList<QPair<int, int>> pairsAfter;  // address, data
    uint64_t maximum = 0;               // the model's highest value; 0: the field's own
};

class CountUp : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountUp, Cases)
{
    const CountCase& c = GetParam();
    RecordingMessageBoxes boxes;
    boxes.answers = c.answers;
    // Counting only changes the driver data and tells the host, so it needs neither a reader nor
    // the DLL.
    Feig_Tag_Class ft(1, nullptr);
    RecordingHost host;
    ft.setHost(&host);
    // Twelve pairs cover 279 to 290, more than the longest field, so a write past the field's end
    // would show as a lost 0xAA.
    ft.driverData.dataPairCount = 12;
    for (int j = 0; j < 12; ++j)
        ft.driverData.dataPairs[j] = {kSerialAdr + j, 0xAA};
    (c.address ? ft.modDataAdr : ft.modDataSN) = c.list;
    if (c.address)
        ft.daliAddressCounter = int32_t(c.counter);
    else
        ft.serialCounter = c.counter;
    // A maximum of 0 is not passed on; the object then keeps its own limit.
    if (c.maximum && c.address)
        ft.daliAddressMaximum = int32_t(c.maximum);
    if (c.maximum && !c.address)
        ft.serialMaximum = c.maximum;
    EXPECT_EQ(c.address ? ft.AdrCountUp() : ft.SNcountUp(), c.result);
    // The cast through uint32_t keeps a negative address from being widened with its sign when it
    // is compared as a 64-bit number.
    EXPECT_EQ(c.address ? uint64_t(uint32_t(ft.daliAddressCounter)) : ft.serialCounter, c.counterAfter);
    // What the window shows is handed back at its close: the counter, also after a declined restart.
    if (c.result != -1)
        EXPECT_EQ(c.address ? uint64_t(uint32_t(host.daliShown)) : host.serialShown, c.counterAfter);
    // The pairs were filled in address order, so the address minus 279 is the index.
    for (const auto& [a, d] : c.pairsAfter)
        EXPECT_EQ(ft.driverData.dataPairs[a - kSerialAdr].data, d) << a;
}

// 12344 counts to 12345, 0x3039, so 285 gets 30, 286 gets 39 and 287 stays AA. Four bytes of
// 0x1234568 are 01 23 45 68. 999999999999 is 0xE8D4A50FFF, which puts E8 at 282 and 0F FF at 285
// and 286. An accepted restart takes the address to 0 but the serial number to 1, and a declined
// one leaves the counter at the value asked about. A length of 9 exceeds the eight bytes of the
// counter and writes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountUp,
    ::testing::Values(
        CountCase{"SerialEightBytesMostSignificantFirst", false, {"011708"}, 12344, {}, 0, 12345,
                  {{279, 0}, {284, 0}, {285, 0x30}, {286, 0x39}, {287, 0xAA}}},
        // A shorter field takes the value's low bytes.
        CountCase{"SerialFourBytes", false, {"011704"}, 0x1234567, {}, 0, 0x1234568,
                  {{279, 0x01}, {280, 0x23}, {281, 0x45}, {282, 0x68}, {283, 0xAA}}},
        CountCase{"SerialLongerThanItsValueRefused", false, {"011709"}, 1, {}, 0, 2, {{279, 0xAA}}},
        CountCase{"NoLineStillCounts", false, {}, 7, {}, -1, 8, {{279, 0xAA}}},
        CountCase{"ShortLineSkipped", true, {"01170"}, 4, {}, 0, 5, {{279, 0xAA}}},
        CountCase{"Address", true, {"011701"}, 4, {}, 0, 5, {{279, 5}, {280, 0xAA}}},
        CountCase{"AddressRestartAccepted", true, {"011701"}, 63, {MsgResult::Yes}, 0, 0, {{279, 0}}},
        CountCase{"AddressRestartDeclined", true, {"011701"}, 63, {MsgResult::No}, -2, 64, {{279, 0xAA}}},
        CountCase{"SerialRestartDeclined", false, {"011708"}, ~uint64_t(0) - 1, {MsgResult::No}, -2, ~uint64_t(0),
                  {{286, 0xAA}}},
        CountCase{"SerialRestartAccepted", false, {"011708"}, ~uint64_t(0) - 1, {MsgResult::Yes}, 0, 1,
                  {{285, 0}, {286, 1}}},
        // The model's maximum is given; the next value past it is asked for first.
        CountCase{"SerialModelMaximumGiven", false, {"011708"}, 999999999998ull, {}, 0, 999999999999ull,
                  {{282, 0xE8}, {285, 0x0F}, {286, 0xFF}}, 999999999999ull},
        CountCase{"SerialPastModelMaximumDeclined", false, {"011708"}, 999999999999ull, {MsgResult::No}, -2,
                  1000000000000ull, {{286, 0xAA}}, 999999999999ull},
        CountCase{"AddressPastModelMaximumDeclined", true, {"011701"}, 15, {MsgResult::No}, -2, 16, {{279, 0xAA}}, 15}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- register drivers ----

TEST(CycleZuv, RegistersChangeMarkAndVerify)
{
    RecordingMessageBoxes boxes;
    Cycle cy;
    auto s = zuvSpec();
    cy.addTag(s);
    QStringList lines{line(262, 0x5E), line(263, 0x01)};
    // The positions from 2 on carry data other than zero, because a register whose bytes are all
    // zero is left unwritten.
    for (int k = 2; k < 63; ++k)
        lines << line(262 + k, k);
    ASSERT_EQ(cy.build(identityProfile(s), lines), BuildResult::Built);
    cy.ft->loopRun = true;
    EXPECT_EQ(cy.ft->FeigHandlingSeq(), 0);
    EXPECT_TRUE(boxes.calls.isEmpty());
    EXPECT_EQ(cy.bytes(s.uid, 96 * 4, 4).toHex().toUpper(), QByteArray("FFFF015E"));
    // Register drivers have no flag byte; their change mark is the first two bytes of block 134.
    EXPECT_EQ(cy.bytes(s.uid, 134 * 4, 2).toHex().toUpper(), QByteArray("4113"));
    EXPECT_EQ(cy.ft->okList, QStringList({s.uid}));
    EXPECT_EQ(cy.host.totalUpdated, 1);
}

TEST(CycleZuv, RegisterWriteThatFailsIsReported)
{
    RecordingMessageBoxes boxes;
    Cycle cy;
    auto s = zuvSpec();
    cy.addTag(s);
    QStringList lines;
    for (int k = 0; k < 63; ++k)
        lines << line(262 + k, k + 1);
    ASSERT_EQ(cy.build(identityProfile(s), lines), BuildResult::Built);
    cy.ft->loopRun = true;
    // The tag goes after so few frames that a register write fails. That is reported as a write
    // error at once, whereas the area write of the other drivers left it to the verification.
    cy.bench.world.removeTagAfterFrames(s.uid, 8);
    EXPECT_EQ(cy.ft->FeigHandlingSeq(), 0);
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, tr2(errorTagRWWriteT));
    EXPECT_TRUE(cy.ft->okList.isEmpty());
}

// ---- drivers log through the log databases ----

struct LoggingHost : RecordingHost {
    MainState main;
    ProgrammingLogRun run;
    explicit LoggingHost(const QString& folder) : run({}, LogLocation{folder}) {}
    void writeDriverRow(const QString& r, const QString& s, const QString& l) override
    {
        RecordingHost::writeDriverRow(r, s, l);
        // The settings columns come from profile 0 for every row; only the three texts depend on
        // the driver.
        run.logDriver(main, settingsVariablesField[0], FeigDriverTag{r, s, l});
    }
};

TEST(CycleLog, DriverRowsReachTheDriversLog)
{
    // Declared first and so destroyed last: the folder stays until the log run that writes into it
    // is gone.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    RecordingMessageBoxes boxes;
    Cycle cy;
    LoggingHost host(dir.path() + QLatin1Char('/'));
    // From here on the cycle reports to this host, not to the one inside Cycle, so profiles and
    // rows have to be set and read here.
    cy.ft->setHost(&host);
    STRUCT_XML_FILE_VARIABLES p = countingProfile(500, 1);
    p.feigHandHeldID = QStringLiteral("0x0001A2B3");
    p.current.defaultValue = QStringLiteral("300");
    ASSERT_EQ(cy.build(p, countingLines(500, 1)), BuildResult::Built);
    cy.ft->loopRun = true;
    // The data set is started and its settings are logged before the cycle, since the driver rows
    // are written while the cycle runs.
    host.run.startDataSet();
    ASSERT_TRUE(host.run.logSettings(p, host.main).ok());
    host.logProfiles = {0, 1};
    cy.addTag(sampleQd(kUid1));
    ASSERT_EQ(cy.ft->FeigHandlingSeq(), 0);
    EXPECT_TRUE(boxes.calls.isEmpty()) << boxes.calls.value(0).text.toStdString();
    const Rows rows = query(dir.path() + "/programmedDriversData_ver_1.db",
                            "SELECT Feig_HandHeldID, serialNumber, sub251LumSN, nomCurrent FROM ProgrammedLines");
    // One driver and two logging profiles make two rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], Cell("0x0001A2B3"));
    EXPECT_EQ(rows[0][1], Cell("0000000000012345"));
    // The serial number that was written to the tag, not the 501 the counter shows afterwards.
    EXPECT_EQ(rows[0][2], Cell("500"));
    EXPECT_EQ(rows[0][3], Cell("300"));
}

}  // namespace

namespace {

// ---- buzzer and result lines ----

TEST_F(CycleTest, BuzzerJudgesTheTagsOfThisCycleOnly)
{
    cy.addTag(sampleQd(kUid1));
    ASSERT_EQ(cy.ft->FeigHandlingSeq(), 0);
    EXPECT_EQ(cy.bench.reader->outputs.last(), QLatin1String("71:30,00,02,00"));
    // The first driver leaves; the next comes before the lists are cleared.
    cy.bench.world.removeTag(kUid1);
    cy.addTag(sampleQd(kUid2));
    ASSERT_EQ(cy.ft->FeigHandlingSeq(), 0);
    // The OK list now has two entries while one tag is in the field. Comparing the list with the
    // field would give a wrong signal, so only the tags handled in this cycle may count.
    EXPECT_EQ(cy.ft->okList, QStringList({kUid1, kUid2}));
    EXPECT_EQ(cy.bench.reader->outputs.last(), QLatin1String("71:30,00,02,00"));
}

// Keeps the reports in the order of their arrival, which the test below checks too.
struct ResultHost : RecordingHost {
    QList<DriverReport> reports;
    void driverResult(const DriverReport& r) override { reports.append(r); }
};

TEST(CycleResults, OneResultPerDriverWithValuesOrReason)
{
    RecordingMessageBoxes boxes;
    Cycle cy;
    ResultHost host;
    cy.ft->setHost(&host);
    ASSERT_EQ(cy.build(countingProfile(700, 9), countingLines(700, 9)), BuildResult::Built);
    cy.ft->loopRun = true;
    // Each of the two tags differs from the data set in one property only, so the reason in its
    // result line is unambiguous.
    auto otherModel = sampleQd(kUid2);
    otherModel.gtin = QStringLiteral("0A1B2C009999");
    auto otherFw = sampleQd(kUid3);
    otherFw.fw = QStringLiteral("0999");
    cy.addTag(sampleQd(kUid1));
    cy.addTag(otherModel);
    cy.addTag(otherFw);
    ASSERT_EQ(cy.ft->FeigHandlingSeq(), 0);
    QStringList lines;
    for (const DriverReport& r : host.reports)
        lines << driverResultLine(r);
    // The unsuitable tags are reported first, although kUid1 was added before them: they are
    // sorted out before the programming starts. They use up no values, and kUid1 gets 700 and 9.
    EXPECT_EQ(lines, QStringList({kUid2 + ": skipped (GTIN mismatch)", kUid3 + ": skipped (firmware mismatch)",
                                  kUid1 + ": programmed (serial number 700, DALI address 9)"}));
    // Mixed results: no success signal.
    EXPECT_EQ(cy.bench.reader->outputs.last(), QLatin1String("71:30,00,04,00"));

    // A driver that leaves while it is written is skipped for that reason.
    host.reports.clear();
    // Without clearing the list kUid1 would be passed over as done and would never be written a
    // second time.
    cy.ft->okList.clear();
    cy.bench.world.removeTag(kUid2);
    cy.bench.world.removeTag(kUid3);
    cy.bench.world.removeTagAfterFrames(kUid1, 10);
    ASSERT_EQ(cy.ft->FeigHandlingSeq(), 0);
    ASSERT_EQ(host.reports.size(), 1);
    // The result line gives the cause, the missing tag, and not the step in which it was noticed.
    EXPECT_EQ(driverResultLine(host.reports[0]), kUid1 + ": skipped (tag left the field)");
}

// ---- register drivers on tags of fixed 4-byte blocks ----

struct ZuvCycle {
    RecordingMessageBoxes boxes;
    Cycle cy;
    feiglib::SimTagSpec s = zuvSpec();
    // The build is checked with EXPECT_EQ because the ASSERT macros return from the function and
    // cannot be used in a constructor.
    explicit ZuvCycle(const QStringList& lines)
    {
        cy.addTag(s);
        EXPECT_EQ(cy.build(identityProfile(s), lines), BuildResult::Built);
        cy.ft->loopRun = true;
    }
    // Gives the four bytes of block n as eight upper-case hex digits.
    QString block(int n) { return QString::fromLatin1(cy.bytes(s.uid, n * 4, 4).toHex().toUpper()); }
    // Every block write the reader sent carries exactly one block of 4 bytes.
    void expectWholeBlockWrites()
    {
        // In characters: 8 up to and including the command code, 16 for the UID, 4 for the block
        // number and 8 for the data, together 36. A shorter or longer write would not fit a tag
        // with blocks of 4 bytes.
        for (const QString& r : cy.bench.transparentRequests())
            if (r.mid(6, 2) == QLatin1String("21"))
                EXPECT_EQ(r.size(), 8 + 16 + 4 + 8) << r.toStdString();
    }
};

TEST(CycleZuvBlocks, ChangeMarkIsReadModifiedAndWrittenAsAWholeBlock)
{
    QStringList lines{line(262, 0x5E), line(263, 0x01)};
    ZuvCycle z(lines);
    // The constructor has already put a tag into the field, so a change to the spec takes effect
    // only when the tag is added again.
    z.s.raw[134 * 4] = QByteArray::fromHex("0000ABCD");
    z.cy.bench.world.addTag(z.cy.bench.reader, feiglib::SimWorld::makeTag(z.s));
    EXPECT_EQ(z.cy.ft->FeigHandlingSeq(), 0);
    EXPECT_TRUE(z.boxes.calls.isEmpty()) << z.boxes.calls.value(0).text.toStdString();
    // The mark fills two bytes, but only whole blocks can be written. The other two, ABCD, must
    // therefore be read first and sent back unchanged.
    EXPECT_EQ(z.block(134), QLatin1String("4113ABCD"));
    z.expectWholeBlockWrites();
}

TEST(CycleZuvBlocks, OnlyTheRegistersOfTheChosenFunctionsAreWritten)
{
    // Only the current chosen: the light curve and the DC level keep what the driver holds.
    ZuvCycle z({line(262, 0x2C), line(263, 0x01)});
    // Taken before the cycle, so the comparison does not depend on knowing the factory values.
    const QStringList before = {z.block(232), z.block(237), z.block(240), z.block(247), z.block(292)};
    EXPECT_EQ(z.cy.ft->FeigHandlingSeq(), 0);
    EXPECT_TRUE(z.boxes.calls.isEmpty()) << z.boxes.calls.value(0).text.toStdString();
    // 300 is 0x012C; it differs from the factory value 015E, so the register was really written.
    EXPECT_EQ(z.block(96), QLatin1String("FFFF012C"));
    EXPECT_EQ(QStringList({z.block(232), z.block(237), z.block(240), z.block(247), z.block(292)}), before);
    EXPECT_EQ(z.cy.ft->okList, QStringList({z.s.uid}));
    z.expectWholeBlockWrites();

    // The DC level alone, at its own address: register 292 only.
    ZuvCycle dc({line(324, 0xB9)});
    // Address 324 is position 62 counted from 262, the one that feeds register 292; B9 is 185.
    EXPECT_EQ(dc.cy.ft->FeigHandlingSeq(), 0);
    EXPECT_EQ(dc.block(292), QLatin1String("B90100FE"));
    EXPECT_EQ(dc.block(96), QLatin1String("FFFF015E"));  // factory current kept
}

TEST(CycleZuvBlocks, EveryWrittenRegisterIsReadBack)
{
    // Each register write in turn is acknowledged without taking effect: the driver never counts.
    QStringList lines;
    // The values run from 0x40 to 0x7E. None is zero, so no register is left out for being empty.
    for (int k = 0; k < 63; ++k)
        lines << line(262 + k, 0x40 + k);
    QList<int> changingWrites;  // frame numbers of the writes that change a block
    {
        // A run without faults finds the frame numbers first; the same data set then sends the
        // same frames in each faulty run up to its fault.
        ZuvCycle clean(lines);
        // Copied before the cycle, as the memory is changed by it.
        const QByteArray factory = clean.cy.tag(clean.s.uid)->memory;
        ASSERT_EQ(clean.cy.ft->FeigHandlingSeq(), 0);
        int frame = 0;
        for (const feiglib::SimFrame& f : clean.cy.bench.world.trace) {
            // Only these two calls are counted as frames. The count has to match the one
            // injectFrameFault uses, or the fault would hit a different request.
            if (f.call != QLatin1String("FEISC_0xB0_ISOCmd") && f.call != QLatin1String("FEISC_0xBF_ISOTranspCmd"))
                continue;
            if (f.call == QLatin1String("FEISC_0xBF_ISOTranspCmd") && f.request.mid(6, 2) == QLatin1String("21")) {
                // The block number follows the UID at character 24, low byte first, so it is
                // reversed before conversion: 6000 becomes 0060, block 96.
                const int block = Feig_Dll_Class::ReverseBytes(f.request.mid(24, 4)).toInt(nullptr, 16);
                // A write that repeats what the block already holds is left out: if it were lost,
                // the block would still be right and reading it back could not show a difference.
                if (f.request.mid(28) != QString::fromLatin1(factory.mid(block * 4, 4).toHex().toUpper()))
                    changingWrites << frame;
            }
            ++frame;
        }
    }
    ASSERT_GE(changingWrites.size(), 13);  // the current, the curve points, the DC level, the change mark
    for (int frame : changingWrites) {
        // Every fault gets a new driver in its factory state, so no block is already right from an
        // earlier run.
        ZuvCycle z(lines);
        z.cy.bench.world.injectFrameFault(frame, feiglib::FrameFault::WriteNotDone);
        EXPECT_EQ(z.cy.ft->FeigHandlingSeq(), 0);
        // Makes sure that the fault was reached; otherwise the checks below would be judging a run
        // in which no write was lost.
        EXPECT_TRUE(z.cy.bench.world.frameFaultHit()) << frame;
        // The write was acknowledged, so only reading back can reveal the loss. Whichever write it
        // was, the driver must not enter the OK list or the total, and a box has to report it.
        EXPECT_TRUE(z.cy.ft->okList.isEmpty()) << "frame " << frame;
        EXPECT_EQ(z.cy.host.totalUpdated, 0) << "frame " << frame;
        EXPECT_FALSE(z.boxes.calls.isEmpty()) << "frame " << frame;
    }
}

}  // namespace
