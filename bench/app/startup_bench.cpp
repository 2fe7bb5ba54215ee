// Time from process start to the shown main window (the program quits right after showing it).
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Each iteration launches the built program as a child process and waits for it to end, so the
// measured time covers process creation and exit as well as start-up.
static void BM_StartToShownMainWindow(benchmark::State& state)
{
    // Created once, outside the loop: later runs find whatever earlier ones left in this home.
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    env.insert("XDG_DATA_HOME", home.path() + "/data");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("NFC_CONNECTIVITYPROBE", "0");
    env.insert("NFC_QUIT_WHEN_SHOWN", "1");
    for (auto _ : state) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(NFC_EXECUTABLE), {});
        // Also reached when the wait exceeds 30 seconds.
        if (!p.waitForFinished(30000) || p.exitCode() != 0) {
            state.SkipWithError("program did not start and quit");
            break;
        }
    }
}
BENCHMARK(BM_StartToShownMainWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
