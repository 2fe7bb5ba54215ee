// Reception cost of the stick link: cutting ESP3 packets out of the ring and decoding tag blocks, and
// the drivers-log entry that each reported driver runs.
#include "app/profile.h"
#include "logdb/stickentries.h"
#include "stick/crc.h"
#include "stick/esp3.h"
#include "stick/programmer.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
QByteArray tagBlock(int k)
{
    QByteArray data(1, static_cast<char>(stick::kRorgProgrammer));
    data.append('\x17');
    data.append(static_cast<char>(k >> 8));
    data.append(static_cast<char>(k));
    data.append(QByteArray(6, static_cast<char>(k)));
    data.append(QByteArray::fromHex("0194ABCD00"));
    return stick::buildPacket(stick::RadioErp1, data, QByteArray::fromHex("01FF8A1234C000"));
}

// One tag's worth of RW blocks (87, the largest area) through ring, parser and decoder.
void BM_ParseAndDecodeTagBlocks(benchmark::State& state)
{
    QByteArray stream;
    for (int k = 0; k < 87; ++k)
        stream += tagBlock(k);
    ProgrammerHost host;
    host.receiverId_ = QStringLiteral("0x0194ABCD");
    ProgrammerLink link(host);
    link.ownId = 0xFF8A1234u;
    for (auto _ : state) {
        link.identBlocksComplete = true;
        link.rwBlocksExpected = 87;
        link.rwBlockCount = 0;
        host.log.clear();
        for (qsizetype at = 0; at < stream.size(); at += 200) {
            for (char c : stream.mid(at, 200))
                link.ring.write(static_cast<uint8_t>(c));
            link.ProcessUsartData();
        }
        benchmark::DoNotOptimize(link.rwBlockCount);
    }
    state.SetItemsProcessed(state.iterations() * 87);
}
BENCHMARK(BM_ParseAndDecodeTagBlocks)->Unit(benchmark::kMicrosecond);

void BM_TagCRC16Area(benchmark::State& state)
{
    uint8_t area[510];
    for (int i = 0; i < 510; ++i)
        area[i] = static_cast<uint8_t>(i * 13);
    for (auto _ : state)
        benchmark::DoNotOptimize(TagCRC16(area, 510, 0xFFFF));
    state.SetBytesProcessed(state.iterations() * 510);
}
BENCHMARK(BM_TagCRC16Area);

// A reported driver with a settings log of the given number of rows, a tenth of them from the stick.
void BM_StickDriverEntry(benchmark::State& state)
{
    QTemporaryDir dir;
    const LogLocation where{dir.path() + QLatin1Char('/')};
    STRUCT_XML_FILE_VARIABLES p;
    for (int i = 0; i < kParameterCount; ++i)
        p.param(i).defaultValue = QString::number(i);
    MainState m;
    for (int64_t r = 0; r < state.range(0); ++r) {
        p.enOceanHandHeldID = r % 10 == 0 ? QStringLiteral("0x0194ABCD") : QStringLiteral("0x%1").arg(r, 8, 16, QLatin1Char('0'));
        WriteSettingsToDatabaseInAppdata(p, m, where);
    }
    for (auto _ : state) {
        const LogOutcome out = WriteDriversToDatabaseInAppdataWithSettings(
            m, QStringLiteral("2.12"), QStringLiteral("0xFF8A1234"), QStringLiteral("0x0194ABCD"), QStringLiteral("0000000000000001"), where);
        benchmark::DoNotOptimize(out.rowId);
    }
}
BENCHMARK(BM_StickDriverEntry)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
