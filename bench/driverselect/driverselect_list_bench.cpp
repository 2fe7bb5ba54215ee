// Listing and filtering a model file of 5,000 models that offer every element group.
#include "bench/common/realisticmodel.h"
#include "driverselect/driverselectsession.h"
#include "tests/modelfile/modelxml.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kModels = 5000;

// 5,000 models with every parameter element; reference numbers repeat every 250 models, so a filter
// shows 20 rows and the box holds 250 items.
const QString& generatedFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("models5000.xml"));
        QByteArray models;
        for (int i = 0; i < kModels; ++i)
            models += realisticModel(i, "REF" + QByteArray::number(i % 250).rightJustified(4, '0'));
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(modelFile(models));
        return p;
    }();
    return path;
}

// Open: read and parse the file, then list the rows and the reference-number items.
void BM_OpenAndList(benchmark::State& state)
{
    const QString path = generatedFile();
    for (auto _ : state) {
        DriverSelectSession s;
        if (!s.open(path).ok)
            state.SkipWithError("open failed");
        DriverListModel model;
        model.setListing(s.listing());
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["file_MB"] = static_cast<double>(QFile(path).size()) / 1e6;
}
BENCHMARK(BM_OpenAndList)->Unit(benchmark::kMillisecond)->Iterations(5);

// Reading and parsing alone, for comparison.
void BM_ParseOnly(benchmark::State& state)
{
    const QString path = generatedFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(ModelFileDocument::loadFile(path));
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

// Listing an open document: the rows through the binding, the items and the view's model.
void BM_ListOpenDocument(benchmark::State& state)
{
    DriverSelectSession s;
    s.open(generatedFile());
    for (auto _ : state) {
        auto listing = std::make_shared<const DriverListing>(nullptr, *s.root());
        const qsizetype items = listing->referenceNumbers().size();
        DriverListModel model;
        model.setListing(std::move(listing));
        benchmark::DoNotOptimize(items);
    }
}
BENCHMARK(BM_ListOpenDocument)->Unit(benchmark::kMillisecond);

// A change of the reference-number filter, and back to "All".
void BM_Refilter(benchmark::State& state)
{
    DriverSelectSession s;
    s.open(generatedFile());
    DriverListModel model;
    model.setListing(s.listing());
    const QStringList items = s.referenceNumbers();
    int i = 0;
    for (auto _ : state) {
        model.setFilter(items[i++ % items.size()].toLower());
        benchmark::DoNotOptimize(model.rowCount());
        model.showAll();
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_Refilter)->Unit(benchmark::kMicrosecond);

// Loading one model with every group into a profile.
void BM_LoadModel(benchmark::State& state)
{
    DriverSelectSession s;
    s.open(generatedFile());
    STRUCT_XML_FILE_VARIABLES p;
    int i = 0;
    for (auto _ : state) {
        const ModelLoadResult r = loadModelIntoProfile(*s.root(), (i++ * 997) % kModels, p, QStringLiteral("QD"));
        benchmark::DoNotOptimize(r.status);
    }
}
BENCHMARK(BM_LoadModel)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
