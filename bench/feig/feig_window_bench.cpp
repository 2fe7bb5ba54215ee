// One driver after another through the "Feig Tag Handling Window" itself: the loop tick with the
// window as host, the drivers log written for every driver. Reported per driver: reader commands,
// the air time those commands take under ISO/IEC 15693 (modelled), the pauses the sequence waits and
// the host CPU time. Beside it, the drivers log alone: a run that keeps its files open against the
// entry that opens both files for every driver.
#include "bench/feig/windowprogram.h"
#include "logdb/logentries.h"
#include "logdb/logrun.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// ISO/IEC 15693 at the high data rate: reader to tag 1-out-of-4 coding at 26.48 kbit/s with its SOF
// and EOF, tag to reader one subcarrier at 26.48 kbit/s with its SOF and EOF; t1 before each answer,
// t2 before the next request; a block write waits for the tag's EEPROM (a typical 5 ms, the standard
// fixes none).
constexpr double kRequestBitUs = 1e6 / 26480.0, kAnswerBitUs = 1e6 / 26480.0;
constexpr double kRequestFramingUs = 75.52 + 37.76, kAnswerFramingUs = 56.64 + 56.64;
constexpr double kT1Us = 320.9, kT2Us = 309.2, kEepromWriteUs = 5000.0;

double airTimeUs(const feiglib::SimFrame& f)
{
    int request = 0, answer = 0;
    bool write = false;
    if (f.call == QLatin1String("FEISC_0xBF_ISOTranspCmd")) {
        request = int(f.request.size() - 4) / 2;  // after the reader's own prefix
        answer = int(f.answer.size()) / 2;
        write = f.request.mid(6, 2) == QLatin1String("21");
    } else if (f.request == QLatin1String("0100")) {
        request = 3;  // flags, inventory, mask length; one slot, 10 answer bytes a tag
        answer = 10 * std::max(1, f.answer.left(2).toInt(nullptr, 16));
    } else {
        request = 2;
    }
    double us = (request + 2) * 8 * kRequestBitUs + kRequestFramingUs + kT1Us + kT2Us;
    if (answer > 0)
        us += (answer + 2) * 8 * kAnswerBitUs + kAnswerFramingUs;
    if (write)
        us += kEepromWriteUs;
    return us;
}

// The window as host, its loop started with the pauses at no length.
struct WindowBench : WindowProgram {
    WindowBench() : WindowProgram(0)
    {
        world.traceLimit = 5000;
        // The showing opens the reader, builds the data set (the settings row written) and starts the
        // loop; no modal loop runs.
        FeigTagDisplay->FormShow();
    }
    ~WindowBench() { FeigTagDisplay->FormClose(); }
    // The previous driver leaves, a new one comes.
    void nextDriver()
    {
        WindowProgram::nextDriver();
        FeigTagDisplay->ft->okList.clear();
        // Addresses 1 to 63 over and over: no restart question.
        FeigTagDisplay->ft->daliAddressCounter = 1 + next % 60;
        world.clearTrace();
    }
};

void BM_DriverThroughTheWindow(benchmark::State& state)
{
    WindowBench b;
    TFeigTagDisplay* w = FeigTagDisplay;
    if (!w->ft) {
        state.SkipWithError("no data set");
        return;
    }
    double commands = 0, airUs = 0;
    int drivers = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.nextDriver();
        state.ResumeTiming();
        w->Timer4Timer();
        state.PauseTiming();
        if (!w->ft || !w->ft->okList.contains(b.spec.uid)) {
            state.SkipWithError("the driver was not programmed");
            break;
        }
        ++drivers;
        for (const feiglib::SimFrame& f : b.world.trace)
            if (f.call == QLatin1String("FEISC_0xB0_ISOCmd") || f.call == QLatin1String("FEISC_0xBF_ISOTranspCmd")) {
                ++commands;
                airUs += airTimeUs(f);
            }
        state.ResumeTiming();
    }
    if (drivers > 0) {
        state.counters["reader_commands"] = commands / drivers;
        state.counters["air_time_ms"] = airUs / drivers / 1000.0;
    }
    if (!b.boxes.calls.isEmpty())
        state.SkipWithError(b.boxes.calls.first().text.toStdString().c_str());
}
BENCHMARK(BM_DriverThroughTheWindow)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// The pauses one driver's cycle waits at their nominal length (the window's virtual clock).
void BM_PausesOfOneDriver(benchmark::State& state)
{
    struct Clock : FeigTagHost {
        qint64 ms = 0;
        void pause(int p) override { ms += p; }
        void processMessages() override {}
        bool showsLevel(int level) const override { return level == 0; }
    };
    WindowBench b;
    Clock clock;
    Feig_Tag_Class& ft = *FeigTagDisplay->ft;
    ft.setHost(&clock);
    int drivers = 0;
    for (auto _ : state) {
        b.nextDriver();
        ft.loopRun = true;
        ft.FeigHandlingSeq();
        ++drivers;
    }
    ft.setHost(FeigTagDisplay);
    state.counters["pauses_ms"] = double(clock.ms) / std::max(1, drivers);
}
BENCHMARK(BM_PausesOfOneDriver)->Iterations(20)->Unit(benchmark::kMillisecond);

// The drivers log alone, per driver: the run's open files against opening both files each time.
struct LogBench {
    QTemporaryDir dir;
    MainState main;
    STRUCT_XML_FILE_VARIABLES p;
    LogLocation where{dir.path() + QLatin1Char('/')};
    std::optional<qint64> settingsRow;
    LogBench()
    {
        p.current.defaultValue = QStringLiteral("500");
        p.feigHandHeldID = QStringLiteral("0x1");
        settingsRow = FeigWriteSettingsToDatabaseInAppdata(p, main, where).rowId;
    }
};

void BM_DriverRowReference_OpenPerDriver(benchmark::State& state)
{
    RecordingMessageBoxes boxes;
    LogBench b;
    int n = 0;
    for (auto _ : state)
        FeigWriteDriversToDatabaseInAppdataWithSettings(b.main, b.p, b.settingsRow,
                                                        {QStringLiteral("0x1"), QString::number(++n), {}}, b.where);
}
BENCHMARK(BM_DriverRowReference_OpenPerDriver)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_DriverRowOfARun(benchmark::State& state)
{
    RecordingMessageBoxes boxes;
    LogBench b;
    ProgrammingLogRun run({}, b.where);
    run.startDataSet();
    run.logSettings(b.p, b.main);
    int n = 0;
    for (auto _ : state)
        run.logDriver(b.main, b.p, {QStringLiteral("0x1"), QString::number(++n), {}});
}
BENCHMARK(BM_DriverRowOfARun)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace

int main(int argc, char** argv)
{
    // A private user folder: the drivers log of the window lands there.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("NFC_CONNECTIVITYPROBE", "0");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
