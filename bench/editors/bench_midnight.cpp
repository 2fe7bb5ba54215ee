// The work one schedule selection does per point: an astronomical point time with its three
// sunrises and host time conversions, and the chart of six points.
#include "editors/dstcalculator.h"
#include "editors/midnight_chart.h"

#include <benchmark/benchmark.h>

namespace {

void BM_AstroPoint(benchmark::State& state)
{
    std::array<int32_t, 7> times{};
    int on = 0, off = 0, h = 0, m = 0;
    for (auto _ : state) {
        const int r = DSTCalculator::TimeCalc(22, 30, 1, true, 52.52, -13.405, QStringLiteral("0"),
                                              QStringLiteral("52.52"), QStringLiteral("-13.405"), 1, 0, on, off, times,
                                              h, m);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_AstroPoint);

void BM_SunriseOfDate(benchmark::State& state)
{
    int day = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DSTCalculator::sunriseOfDate(2024, 6, day, 52.52, -13.405));
        day = day % 28 + 1;
    }
}
BENCHMARK(BM_SunriseOfDate);

void BM_ChartOfSixPoints(benchmark::State& state)
{
    midnight::PointData p;
    const int hours[] = {0, 18, 20, 22, 0, 2, 5};
    for (int k = 1; k <= 6; ++k) {
        p.hours[size_t(k)] = hours[k];
        p.level[size_t(k)] = 100 - 15 * k;
        p.rampHours[size_t(k)] = 0.01 * k;
    }
    for (auto _ : state) {
        auto c = midnight::chartDrawing(911, 281, 75, 32, 6, p);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_ChartOfSixPoints);

}  // namespace

BENCHMARK_MAIN();
