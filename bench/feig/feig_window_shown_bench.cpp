// Host CPU per programmed driver with the "Feig Tag Handling Window" on screen, as a bench user runs
// it: the Send layout shown on a private Xvfb, its own loop timer and the sequence's pauses at their
// shipped length, one driver after another brought to the simulated reader. The reference runs the
// same data set, reader and pauses through a host that shows and logs nothing. Each side is a process
// of its own (this program started again), the sides in turn; CPU time is the process's own
// (getrusage) from the end of the first driver, which opens the run's log files, to the last.
//   feig_window_shown_bench [rounds] [drivers per process]
#include "bench/common/childenv.h"
#include "bench/common/sidebyside.h"
#include "bench/common/xvfb.h"
#include "bench/feig/windowprogram.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>

namespace {

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Times the process gave up or lost the processor: each is a wake-up, which costs CPU of its own.
long switches()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_nvcsw + u.ru_nivcsw;
}

// Shows nothing, logs nothing; waits as the window's sequence waits.
struct QuietHost : FeigTagHost {
    bool showsLevel(int) const override { return false; }
};

// The shipped pace unless told (percent of the nominal pauses).
int pace() { return qEnvironmentVariableIsSet("NFC_BENCH_PACE") ? qEnvironmentVariableIntValue("NFC_BENCH_PACE") : 100; }

struct Figures {
    double cpuPerDriverMs = -1;
    double wallPerDriverS = 0;
    double switchesPerDriver = 0;
};

// Runs until `drivers` drivers and one before them are programmed. The first one opens the run's log
// files; the clocks start when it is done and the next is brought.
Figures drive(WindowProgram& b, int drivers, const std::function<bool()>& programmed, QTimer* afterTick)
{
    Figures f;
    double cpu0 = 0;
    long switches0 = 0;
    QElapsedTimer wall;
    int done = -1;
    QObject::connect(afterTick, &QTimer::timeout, qApp, [&] {
        if (!programmed())
            return;
        if (++done == 0) {
            cpu0 = cpuSeconds();
            switches0 = switches();
            wall.start();
        } else if (done == drivers) {
            f.cpuPerDriverMs = (cpuSeconds() - cpu0) * 1e3 / drivers;
            f.wallPerDriverS = wall.elapsed() / 1e3 / drivers;
            f.switchesPerDriver = double(switches() - switches0) / drivers;
            QCoreApplication::quit();
            return;
        }
        b.nextDriver();
    });
    QTimer::singleShot(500, qApp, [&] { b.nextDriver(); });
    QTimer::singleShot((drivers + 1) * 20000, qApp, [] { QCoreApplication::quit(); });
    QApplication::exec();
    return f;
}

Figures runWindow(int drivers)
{
    WindowProgram b(pace());
    TFeigTagDisplay* w = FeigTagDisplay;
    // Shown as the Send command shows it; its showing opens the reader, builds the data set and
    // starts the loop.
    w->show();
    // After the window's own tick handler: the timer's later connections run behind it.
    const Figures f = drive(b, drivers, [&] { return w->ft && w->ft->okList.contains(b.spec.uid); }, w->Timer4);
    if (!w->isVisible())
        std::fprintf(stderr, "the window was closed\n");
    w->close();
    return f;
}

Figures runReference(int drivers)
{
    WindowProgram b(pace());
    TFeigTagDisplay* w = FeigTagDisplay;
    w->FormShow();  // opens the reader and builds the data set, hidden
    w->Timer4->stop();
    if (!w->ft)
        return {};
    Feig_Tag_Class& ft = *w->ft;
    QuietHost quiet;
    ft.setHost(&quiet);
    ft.loopRun = true;
    // The window's rhythm: a tick every 2000 ms, the next 2000 ms after a tick that handled tags.
    QTimer tick;
    tick.setSingleShot(true);
    tick.setInterval(2000);
    QObject::connect(&tick, &QTimer::timeout, qApp, [&] {
        ft.FeigHandlingSeq();
        feigtiming::pause(100);
        tick.start();
    });
    tick.start();
    const Figures f = drive(b, drivers, [&] { return ft.okList.contains(b.spec.uid); }, &tick);
    ft.setHost(w);
    return f;
}

int child(const QString& side, int drivers)
{
    const Figures f = side == QLatin1String("window") ? runWindow(drivers) : runReference(drivers);
    std::printf("cpu_per_driver_ms %.4f wall_per_driver_s %.3f switches_per_driver %.1f\n", f.cpuPerDriverMs,
                f.wallPerDriverS, f.switchesPerDriver);
    return f.cpuPerDriverMs < 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--side") == 0) {
        QApplication app(argc, argv);
        return child(QString::fromLatin1(argv[2]), std::max(1, std::atoi(argv[3])));
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int drivers = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    benchxvfb::Server xvfb;
    if (xvfb.display().empty()) {
        std::fprintf(stderr, "no Xvfb could be started\n");
        return 1;
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    QProcessEnvironment env = privateHomeEnvironment(home.path());
    env.insert(QStringLiteral("DISPLAY"), QString::fromStdString(xvfb.display()));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const auto run = [&](const char* side, double* wall, double* switchCount) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--side"), QString::fromLatin1(side), QString::number(drivers)});
        const bool ok = p.waitForFinished(drivers * 30000 + 30000) && p.exitCode() == 0;
        const QList<QByteArray> words = p.readAllStandardOutput().simplified().split(' ');
        if (!ok || words.size() < 4) {
            std::fprintf(stderr, "%s side failed: %s\n", side, p.readAllStandardError().constData());
            std::exit(1);
        }
        *wall = words[3].toDouble();
        *switchCount = words.size() >= 6 ? words[5].toDouble() : 0;
        return words[1].toDouble();
    };
    std::vector<double> window, reference, ratios, wallWindow, wallReference;
    for (int r = 0; r < rounds; ++r) {
        double w = 0, ref = 0, ww = 0, wr = 0, sw = 0, sr = 0;
        if (r % 2 == 0) {
            w = run("window", &ww, &sw);
            ref = run("reference", &wr, &sr);
        } else {
            ref = run("reference", &wr, &sr);
            w = run("window", &ww, &sw);
        }
        std::printf("round %d: window %.3f ms, reference %.3f ms of CPU per driver (%.2f s, %.2f s a driver; %.0f, %.0f "
                    "wake-ups a driver)\n",
                    r + 1, w, ref, ww, wr, sw, sr);
        std::fflush(stdout);
        window.push_back(w);
        reference.push_back(ref);
        ratios.push_back(w / ref);
    }
    using sidebyside::median;
    const double m = median(window);
    std::printf("CPU per driver, window shown: median %.3f ms (min %.3f, max %.3f; target 2.00, %s)\n", m,
                *std::min_element(window.begin(), window.end()), *std::max_element(window.begin(), window.end()),
                m < 2.0 ? "met" : "NOT met");
    std::printf("CPU per driver, quiet reference host: median %.3f ms (min %.3f, max %.3f)\n", median(reference),
                *std::min_element(reference.begin(), reference.end()),
                *std::max_element(reference.begin(), reference.end()));
    std::printf("ratio window / reference: median %.2f (min %.2f, max %.2f)\n", median(ratios),
                *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
    return 0;
}
