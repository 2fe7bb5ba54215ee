// One programming cycle with a fault at each of its reader frames, for every sample model and a field
// mixing families: a driver counts as programmed (OK list, result line, drivers row, count-up, total,
// buzzer) only when its tag holds the data set with its change mark, and the next cycle finishes
// what the fault left undone.
#include "feigseqhelpers.h"
#include "platform/messagebox.h"
#include "tagimage/tagimage.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace feigtest;
using feiglib::FrameFault;

namespace {

// Shows nothing, waits on a virtual clock and keeps what the cycle reports.
struct FaultHost : RecordingHost {
    QList<DriverReport> reports;
    qint64 clockMs = 0;
    void WriteToLog(const QString&, int) override {}
    bool showsLevel(int level) const override { return level == 0; }
    void pause(int ms) override { clockMs += ms; }
    void driverResult(const DriverReport& r) override { reports.append(r); }
    // The last result of a UID in this cycle.
    const DriverReport* last(const QString& uid) const
    {
        for (qsizetype i = reports.size() - 1; i >= 0; --i)
            if (reports[i].uid == uid)
                return &reports[i];
        return nullptr;
    }
};

struct FieldTag {
    feiglib::SimTagSpec spec;
    bool matches;  // of the data set's model
};

// A sample model's data set with the DALI address counted up where the model has one, and a field.
struct Field {
    const char* name;
    STRUCT_XML_FILE_VARIABLES profile;
    QString brand;
    QStringList lines;
    QList<FieldTag> tags;
};

feiglib::SimTagSpec tagOf(int model, const QString& uid)
{
    QString brand;
    const STRUCT_XML_FILE_VARIABLES p = sampleProfile(model, &brand);
    feiglib::SimTagSpec s = brand == QLatin1String("ZUV")         ? zuvSpec(uid)
                            : brand == QLatin1String("Morvathel") ? morvathelSpec(uid)
                                                                  : qdSpec(uid);
    s.gtin = p.editGTIN;
    s.fw = p.editFW;
    s.hw = p.editHW;
    return s;
}

Field field(const char* name, int model, const QList<QPair<int, QString>>& tags)
{
    Field f{name, {}, {}, {}, {}};
    f.profile = sampleProfile(model, &f.brand);
    STRUCT_XML_FILE_VARIABLES& p = f.profile;
    p.current.defaultValue = QString::number(p.current.max.toInt() - 20);
    TagImageSnapshot s;
    s.profile = p;
    s.driverBrand = f.brand;
    s.dcLevelActive = true;
    const auto gen = tagimage::generate(s);
    EXPECT_TRUE(gen.ok());
    f.lines = gen.lines;
    if (!p.daAdress.address.isEmpty()) {
        p.daliAdrCount = 1;
        p.daAdress.defaultValue = QStringLiteral("5");
        f.lines << line(p.daAdress.address.toInt(), 5);
    }
    for (const auto& [m, uid] : tags)
        f.tags.append({tagOf(m, uid), m == model});
    return f;
}

QString hex(const QByteArray& b) { return QString::fromLatin1(b.toHex().toUpper()); }

// One world with the field, its reader opened and the data set built.
struct World {
    Cycle cy;
    FaultHost host;
    RecordingMessageBoxes boxes;
    const Field& f;
    QHash<int, int> pairs;  // tag byte address -> value of the data set as built
    int daliAdr = -1;
    QHash<QString, QByteArray> before;  // each tag's memory as it entered the field

    explicit World(const Field& field) : f(field)
    {
        cy.ft->setHost(&host);
        host.logProfiles = {0};
        for (const FieldTag& t : f.tags) {
            cy.addTag(t.spec);
            before.insert(t.spec.uid, cy.tag(t.spec.uid)->memory);
        }
        EXPECT_EQ(cy.build(f.profile, f.lines), BuildResult::Built);
        cy.ft->loopRun = true;
        for (int k = 0; k < cy.ft->driverData.dataPairCount; ++k)
            pairs.insert(cy.ft->driverData.dataPairs[k].address, cy.ft->driverData.dataPairs[k].data);
        if (f.profile.daliAdrCount == 1)
            daliAdr = f.profile.daAdress.address.toInt();
    }
    feiglib::SimWorld& world() { return cy.bench.world; }
    // The tag as it is now, in the field or gone from it.
    const feiglib::SimTag* tag(const QString& uid)
    {
        if (const feiglib::SimTag* t = world().findTag(uid))
            return t;
        const QByteArray raw = QByteArray::fromHex(uid.toLatin1());
        for (const auto& [r, t] : world().leftTags)
            if (t.uid == raw)
                return &t;
        return nullptr;
    }
    // Whether the tag holds exactly the data set (the count-up byte aside) and the change mark: every
    // other byte of its area and of the change mark's block as the driver came.
    bool holds(const FieldTag& ft, int* address)
    {
        const feiglib::SimTag* t = tag(ft.spec.uid);
        if (!t)
            return false;
        const QByteArray& m = t->memory;
        if (ft.spec.family == feiglib::SimFamily::ZUV) {
            const auto b = [&](int a) { return QStringLiteral("%1").arg(pairs.value(a), 2, 16, QLatin1Char('0')).toUpper(); };
            const auto block = [&](int n) { return hex(m.mid(n * 4, 4)); };
            QList<QPair<int, QString>> want{{96, "FFFF" + b(263) + b(262)}, {237, "FF" + b(284) + b(285) + b(286)},
                                            {247, b(323) + "FFFFFF"},      {292, b(324) + "0100FE"},
                                            {232, "01FFFFFF"}};
            for (int r = 233; r <= 236; ++r)
                want.append({r, QStringLiteral("FFFFFFFF")});
            for (int r = 238; r <= 246; ++r) {
                const int a = 262 + 25 + 4 * (r - 238);
                want.append({r, b(a) + b(a + 1) + b(a + 2) + b(a + 3)});
            }
            for (const auto& [r, text] : want)
                if (block(r) != text)
                    return false;
            // The change mark: its first two bytes, the rest as the driver came.
            return block(134) == QStringLiteral("4113") + hex(before[ft.spec.uid].mid(134 * 4 + 2, 2));
        }
        const int rwAdr = ft.spec.rwAdr, rwSize = ft.spec.rwSize;
        const QByteArray& was = before[ft.spec.uid];
        for (int a = rwAdr + 2; a < rwAdr + 2 + rwSize; ++a) {
            if (a == daliAdr)
                continue;
            const auto p = pairs.constFind(a);
            if (uint8_t(m[a]) != (p != pairs.cend() ? uint8_t(p.value()) : uint8_t(was[a])))
                return false;
        }
        const auto crcFits = [&](int at, int n) {
            const uint16_t crc = feiglib::simCrc16(reinterpret_cast<const uint8_t*>(m.constData()) + at + 2, n);
            return uint8_t(m[at]) == (crc >> 8) && uint8_t(m[at + 1]) == (crc & 0xFF);
        };
        if (!crcFits(rwAdr, rwSize) || !crcFits(128, 2) || m[130] != was[130] || uint8_t(m[131]) != 0x55)
            return false;
        if (address)
            *address = daliAdr >= 0 ? uint8_t(m[daliAdr]) : -1;
        return true;
    }
};

// What one cycle reported against what the tags hold.
void checkCycle(World& run, const char* when, int position, FrameFault fault, int countedBefore, int addressBefore)
{
    SCOPED_TRACE(QStringLiteral("%1 cycle, frame %2, fault %3").arg(when).arg(position).arg(int(fault)).toStdString());
    Feig_Tag_Class& ft = *run.cy.ft;
    int newlyProgrammed = 0;
    bool allDone = true;
    for (const FieldTag& t : run.f.tags) {
        const QString& uid = t.spec.uid;
        const DriverReport* r = run.host.last(uid);
        const bool inOk = ft.okList.contains(uid);
        if (!t.matches) {
            EXPECT_FALSE(inOk) << uid.toStdString();
            EXPECT_TRUE(!r || !r->programmed()) << uid.toStdString();
            allDone = false;
            continue;
        }
        int address = -1;
        const bool holds = run.holds(t, &address);
        if (inOk)
            EXPECT_TRUE(holds) << uid.toStdString() << " counted as programmed but its tag lacks the data set";
        else
            allDone = false;
        if (r) {
            EXPECT_EQ(r->programmed(), inOk) << uid.toStdString();
            if (r->programmed()) {
                EXPECT_TRUE(holds) << uid.toStdString();
                if (r->daliAddress >= 0)
                    EXPECT_EQ(r->daliAddress, address) << uid.toStdString();
                newlyProgrammed += r->result == DriverResult::Programmed ? 1 : 0;
            }
        }
    }
    // One drivers row and one step of the total for each driver programmed, none for the others.
    EXPECT_EQ(run.host.rows.size(), newlyProgrammed);
    EXPECT_EQ(run.host.totalUpdated, newlyProgrammed);
    // The address counts up once for every driver done in this cycle.
    EXPECT_EQ(ft.daliAddressCounter - addressBefore, int(ft.okList.size()) - countedBefore);
    const QStringList& out = run.cy.bench.reader->outputs;
    if (!out.isEmpty() && out.last() == QLatin1String("71:30,00,02,00"))
        EXPECT_TRUE(allDone) << "success signalled with a driver not done";
}

// Frames of a clean cycle: (call, request) of every inventory and tag command.
QList<feiglib::SimFrame> cleanFrames(const Field& f)
{
    World run(f);
    run.world().clearTrace();
    run.world().injectFrameFault(-1, FrameFault::None);
    EXPECT_EQ(run.cy.ft->FeigHandlingSeq(), 0);
    QList<feiglib::SimFrame> frames;
    for (const feiglib::SimFrame& fr : run.world().trace)
        if (fr.call == QLatin1String("FEISC_0xB0_ISOCmd") || fr.call == QLatin1String("FEISC_0xBF_ISOTranspCmd"))
            frames.append(fr);
    EXPECT_EQ(int(frames.size()), run.world().tagFramesSeen());
    EXPECT_TRUE(run.boxes.calls.isEmpty()) << run.boxes.calls.value(0).text.toStdString();
    for (const FieldTag& t : f.tags)
        EXPECT_EQ(run.cy.ft->okList.contains(t.spec.uid), t.matches) << t.spec.uid.toStdString();
    return frames;
}

class FaultAtEveryFrame : public ::testing::TestWithParam<int> {};

TEST_P(FaultAtEveryFrame, NothingWrongCountsAndTheNextCycleRecovers)
{
    feigtiming::pauseScalePercent = 0;
    static const QList<Field> fields = {
        field("QD", 0, {{0, "E00208112233A101"}}),
        field("Morvathel", 1, {{1, "E01D4455667702A2"}}),
        field("ZUV", 2, {{2, "E00401AABBCC0303"}}),
        // Two drivers of the data set's model, with drivers of the other families between them.
        field("Mixed", 0, {{0, "E00208112233A101"}, {2, "E00401AABBCC0303"}, {0, "E00208112233A102"},
                           {1, "E01D4455667702A2"}}),
    };
    const Field& f = fields[GetParam()];
    SCOPED_TRACE(f.name);
    const QList<feiglib::SimFrame> frames = cleanFrames(f);
    ASSERT_FALSE(frames.isEmpty());
    const FrameFault faults[] = {FrameFault::TagLeaves,       FrameFault::WriteRefused,    FrameFault::WriteNotDone,
                                 FrameFault::ReadFails,       FrameFault::PasswordRefused, FrameFault::ShortAnswer,
                                 FrameFault::WrongBlockWrite, FrameFault::BitFlipWrite,    FrameFault::TornWrite};
    // Under the sanitizers the field of four drivers takes every second frame: the single-driver fields
    // still meet each one.
#if defined(__SANITIZE_ADDRESS__)
    const int stride = f.tags.size() > 1 ? 2 : 1;
#else
    const int stride = 1;
#endif
    int positions = 0, hits = 0;
    for (int i = 0; i < int(frames.size()); i += stride)
        for (FrameFault fault : faults) {
            if (!feiglib::SimWorld::frameFaultApplies(fault, frames[i]))
                continue;
            ++positions;
            World run(f);
            Feig_Tag_Class& ft = *run.cy.ft;
            run.world().injectFrameFault(i, fault);
            const int address = ft.daliAddressCounter;
            EXPECT_GE(ft.FeigHandlingSeq(), 0);
            hits += run.world().frameFaultHit() ? 1 : 0;
            checkCycle(run, "faulty", i, fault, 0, address);

            // The tag that left comes back; the next cycle programs what is not done.
            run.world().returnLeftTags();
            run.world().injectFrameFault(-1, FrameFault::None);
            run.host.reports.clear();
            run.host.rows.clear();
            run.host.totalUpdated = 0;
            const int counted = int(ft.okList.size());
            const int address2 = ft.daliAddressCounter;
            EXPECT_GE(ft.FeigHandlingSeq(), 0);
            checkCycle(run, "next", i, fault, counted, address2);
            QSet<int> addresses;
            for (const FieldTag& t : f.tags) {
                if (!t.matches)
                    continue;
                int a = -1;
                EXPECT_TRUE(ft.okList.contains(t.spec.uid)) << "frame " << i << " fault " << int(fault);
                EXPECT_TRUE(run.holds(t, &a)) << "frame " << i << " fault " << int(fault);
                // No two drivers with the same DALI address.
                if (a >= 0)
                    EXPECT_FALSE(addresses.contains(a)) << "frame " << i << " fault " << int(fault);
                addresses.insert(a);
            }
            if (::testing::Test::HasFailure())
                return;
        }
    EXPECT_EQ(hits, positions);
    RecordProperty("positions", positions);
    std::printf("%s: %d frames, %d fault positions\n", f.name, int(frames.size()), positions);
}

std::string fieldName(const ::testing::TestParamInfo<int>& info)
{
    static const char* const names[] = {"QD", "Morvathel", "ZUV", "Mixed"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Fields, FaultAtEveryFrame, ::testing::Range(0, 4), fieldName);

}  // namespace
