// Cost of writing and reading one settings file (1,272 keys).
#include "app/defaults.h"
#include "platform/inifile.h"
#include "settingsfile/settingsio.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// Shared input for the benchmarks: the default profile and state, and the file bytes they turn
// into. The order in the constructor counts, since writeSettingsKeys reads profile and state, so
// both are filled before it runs.
struct Fixture {
    STRUCT_XML_FILE_VARIABLES profile;
    MainState state;
    QByteArray bytes;
    Fixture()
    {
        fillDefaultProfile(profile);
        applyDefaultMidnightMembers(state);
        IniFile ini = IniFile::fromBytes(QByteArray());
        writeSettingsKeys(ini, profile, state);
        bytes = ini.toBytes();
    }
};
const Fixture& fixture()
{
    // Built on the first call and kept for the whole process. Each benchmark asks for it ahead of
    // its loop, so the set-up never counts in the measured time.
    static const Fixture f;
    return f;
}

void BM_WriteKeysIntoNewObject(benchmark::State& st)
{
    const Fixture& f = fixture();
    for (auto _ : st) {
        // Starting from empty bytes in each iteration keeps keys of the previous round out of this
        // one.
        IniFile ini = IniFile::fromBytes(QByteArray());
        writeSettingsKeys(ini, f.profile, f.state);
        benchmark::DoNotOptimize(ini.toBytes());
    }
}
BENCHMARK(BM_WriteKeysIntoNewObject);

void BM_RewriteExistingFile(benchmark::State& st)
{
    const Fixture& f = fixture();
    for (auto _ : st) {
        // The parse of the existing bytes is part of the measured time here; BM_ParseFile gives
        // that share alone.
        IniFile ini = IniFile::fromBytes(f.bytes);
        writeSettingsKeys(ini, f.profile, f.state);
        benchmark::DoNotOptimize(ini.toBytes());
    }
}
BENCHMARK(BM_RewriteExistingFile);

void BM_ParseFile(benchmark::State& st)
{
    const Fixture& f = fixture();
    for (auto _ : st)
        benchmark::DoNotOptimize(IniFile::fromBytes(f.bytes));
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * f.bytes.size());
}
BENCHMARK(BM_ParseFile);

void BM_ReadProfile(benchmark::State& st)
{
    const Fixture& f = fixture();
    const IniFile ini = IniFile::fromBytes(f.bytes);
    for (auto _ : st) {
        // Fresh targets per iteration, so no read starts from values left by the one before. Their
        // construction is timed too.
        STRUCT_XML_FILE_VARIABLES p;
        MainState s;
        benchmark::DoNotOptimize(readSettingsFile(ini, p, s));
    }
}
BENCHMARK(BM_ReadProfile);

// The same read with the check of what showing the profile would refuse (the tag image groups).
void BM_ReadProfileWithDisplayCheck(benchmark::State& st)
{
    const Fixture& f = fixture();
    const IniFile ini = IniFile::fromBytes(f.bytes);
    const SettingsDisplayCheck check = tagImageDisplayCheck(TagImageSnapshot{});
    for (auto _ : st) {
        STRUCT_XML_FILE_VARIABLES p;
        MainState s;
        if (!readSettingsFile(ini, p, s, check).ok()) {
            // SkipWithError does not leave the loop by itself, hence the break.
            st.SkipWithError("the default file was refused");
            break;
        }
    }
}
BENCHMARK(BM_ReadProfileWithDisplayCheck);

void BM_SaveToDisk(benchmark::State& st)
{
    const Fixture& f = fixture();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.set"));
    for (auto _ : st) {
        IniFile ini(path);
        // The fixture is const and shared, so the save works on its own copy, and the copying is
        // timed with it.
        STRUCT_XML_FILE_VARIABLES p = f.profile;
        writeSettingsFile(ini, p, f.state, QStringLiteral("0"), QStringLiteral("-"));
    }
}
BENCHMARK(BM_SaveToDisk);
}  // namespace

BENCHMARK_MAIN();
