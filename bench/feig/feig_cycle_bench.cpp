// Cost of one programming cycle of the reader loop against the simulated reader (pauses left out):
// a driver whose whole parameter area changes, and one that already holds the data set.
#include "feig/feigdataset.h"
#include "feig/feigdll.h"
#include "feig/feigtag.h"
#include "feig/feigtaghost.h"
#include "platform/feiglib/simworld.h"
#include "platform/messagebox.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Bench joins a simulated reader, the reader class and the tag class, with QuietHost as the tag
// class's host so that its pauses take no time. Its constructor opens the reader and builds the
// driver data from generated lines; after that a tag must be added before FeigHandlingSeq has
// something to program. The cycle benchmarks differ in whether that tag is new for each cycle or
// kept from an earlier one, while the last benchmark builds driver data without any reader.
struct QuietHost : FeigTagHost {
    void pause(int) override {}
    void processMessages() override {}
    bool showsLevel(int level) const override { return level == 0; }
};

// Members are destroyed in reverse order, so the tag class goes before the host and the reader
// class it was given pointers to, and the world goes last.
struct Bench {
    feiglib::SimWorld world;
    feiglib::SimWorld::Reader* reader = nullptr;
    std::unique_ptr<Feig_Dll_Class> dll;
    QuietHost host;
    std::unique_ptr<Feig_Tag_Class> ft;
    feiglib::SimTagSpec spec;

    explicit Bench(int lines)
    {
        world.traceLimit = 100;
        reader = world.addUsbReader(QStringLiteral("0001A2B3"), QStringLiteral("ID ISC.PRH101-U"), QStringLiteral("X"));
        feigConnectionKind = QStringLiteral("FeigUSB");
        dll = std::make_unique<Feig_Dll_Class>(&world);
        dll->Feig_FeigDevicesDetectStart();
        dll->Feig_OpenFeigDevice(0, QStringLiteral("FeigUSB"));
        ft = std::make_unique<Feig_Tag_Class>(dll->devices[0].usbFeiscHandle, dll.get());
        ft->setHost(&host);
        spec.uid = QStringLiteral("E00208112233A101");
        spec.gtin = QStringLiteral("0A1B2C000101");
        spec.fw = QStringLiteral("0103");
        spec.hw = QStringLiteral("0201");
        spec.serial = QStringLiteral("0000000000003039");
        STRUCT_XML_FILE_VARIABLES p;
        // The data set takes its GTIN, firmware and hardware texts from the same spec that makes
        // the tags, so the two agree.
        p.editGTIN = spec.gtin;
        p.editFW = spec.fw;
        p.editHW = spec.hw;
        QStringList l;
        // Each line is a four-digit hex address starting at 130 and a two-digit value that wraps
        // after 127: i = 0 gives "008200", i = 10 gives "008C0A", and i = 128 gives "010200".
        for (int i = 0; i < lines; ++i)
            l << QStringLiteral("%1%2").arg(162 + i - 32, 4, 16, QLatin1Char('0')).arg(i & 0x7F, 2, 16, QLatin1Char('0')).toUpper();
        FeigDataPackage pkg;
        takeDataPackage(p, l, pkg);
        buildDriverData(pkg, *ft, {});
        ft->loopRun = true;
    }
    void freshTag() { world.addTag(reader, feiglib::SimWorld::makeTag(spec)); }
};

void BM_CycleWholeAreaChanges(benchmark::State& state)
{
    RecordingMessageBoxes boxes;
    Bench b(int(state.range(0)));
    for (auto _ : state) {
        // Making the tag and clearing the list are kept out of the measured time.
        state.PauseTiming();
        b.freshTag();
        // Every fresh tag has the same uid, so an entry left by the previous cycle would match the
        // new tag too.
        b.ft->okList.clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(b.ft->FeigHandlingSeq());
    }
    if (!boxes.calls.isEmpty())
        state.SkipWithError("the cycle reported an error");
}
// The argument is the number of data lines, so a short and a long parameter area can be compared.
BENCHMARK(BM_CycleWholeAreaChanges)->Arg(60)->Arg(314)->Unit(benchmark::kMicrosecond);

void BM_CycleUnchangedTag(benchmark::State& state)
{
    RecordingMessageBoxes boxes;
    Bench b(314);
    b.freshTag();
    // This untimed cycle programs the tag, so the timed ones meet a tag that already holds the
    // data.
    b.ft->FeigHandlingSeq();
    for (auto _ : state) {
        b.ft->okList.clear();
        benchmark::DoNotOptimize(b.ft->FeigHandlingSeq());
    }
    // Checked once after the loop: a box recorded in any cycle, the untimed one included, marks
    // the whole result as failed.
    if (!boxes.calls.isEmpty())
        state.SkipWithError("the cycle reported an error");
}
BENCHMARK(BM_CycleUnchangedTag)->Unit(benchmark::kMicrosecond);

void BM_DataSetFromLines(benchmark::State& state)
{
    QStringList l;
    // Addresses run from 0 to 509 and the value is the address's low byte: i = 255 gives "00FFFF"
    // and i = 256 gives "010000".
    for (int i = 0; i < 510; ++i)
        l << QStringLiteral("%1%2").arg(i, 4, 16, QLatin1Char('0')).arg(i & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    STRUCT_XML_FILE_VARIABLES p;
    p.editGTIN = QStringLiteral("0A1B2C000101");
    p.editFW = QStringLiteral("0103");
    p.editHW = QStringLiteral("0201");
    Feig_Tag_Class ft(1, nullptr);
    for (auto _ : state) {
        // A new package each time, so no iteration starts from the data of the one before.
        FeigDataPackage pkg;
        takeDataPackage(p, l, pkg);
        benchmark::DoNotOptimize(buildDriverData(pkg, ft, {}));
    }
}
BENCHMARK(BM_DataSetFromLines)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
