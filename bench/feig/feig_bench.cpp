// Cost of the hex CRC and of reading a whole parameter area through the simulated reader.
#include "feig/feigdll.h"
#include "platform/feiglib/simworld.h"

#include <benchmark/benchmark.h>

// Two separate costs are measured: the CRC over a fixed hex string, and a loop of single-block
// reads that goes through the reader class into a simulated reader holding one tag. Setup stays
// outside the timed loops.
static void BM_FeigCrc16_Area(benchmark::State& state)
{
    // Four hex digits repeated 157 times give 628 digits, two for each byte.
    const QString hex = QString(QStringLiteral("5E01")).repeated(157);  // 314 bytes
    for (auto _ : state)
        benchmark::DoNotOptimize(Feig_Dll_Class::FeigCrc16(hex));
}
BENCHMARK(BM_FeigCrc16_Area);

static void BM_ReadParameterAreaBlockByBlock(benchmark::State& state)
{
    feiglib::SimWorld world;
    world.traceLimit = 1000;
    auto* reader = world.addUsbReader(QStringLiteral("0001A2B3"), QStringLiteral("ID ISC.PRH101-U"), QStringLiteral("X"));
    feiglib::SimTagSpec s;
    s.uid = QStringLiteral("E01D4455667702A2");
    s.family = feiglib::SimFamily::Morvathel;
    s.gtin = QStringLiteral("0A1B2C000202");
    world.addTag(reader, feiglib::SimWorld::makeTag(s));
    feigConnectionKind = QStringLiteral("FeigUSB");
    Feig_Dll_Class dll(&world);
    dll.Feig_FeigDevicesDetectStart();
    dll.Feig_OpenFeigDevice(0, QStringLiteral("FeigUSB"));
    // Taken after detection and opening, since the block reads below need the handle of the opened
    // device.
    const int h = dll.devices[0].usbFeiscHandle;
    for (auto _ : state) {
        QString all, block;
        // Blocks 40 to 118, so one iteration is 79 reads plus the joining of their text.
        for (int b = 40; b < 119; ++b) {
            dll.ReadBlockFromTag(h, s.uid, &block, b, QStringLiteral("Morvathel"));
            all += block;
        }
        benchmark::DoNotOptimize(all);
    }
}
BENCHMARK(BM_ReadParameterAreaBlockByBlock);

BENCHMARK_MAIN();
