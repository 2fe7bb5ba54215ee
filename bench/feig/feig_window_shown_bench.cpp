// Host CPU per programmed driver with the "Feig Tag Handling Window" on screen, as a bench user runs
// it: the Send layout shown on a private Xvfb, its own loop timer and the sequence's pauses at their
// shipped length, one driver after another brought to the simulated reader. The reference runs the
// same data set, reader and pauses through a host that shows and logs nothing. Each side is a process
// of its own (this program started again), the sides in turn; CPU time is the process's own
// (getrusage), counted in the steady state: from the first driver done after the process has run
// 35 s (the start-up's idle helper threads end 30 s after it) to the last.
// A third process measures what one wake-up of the sequence's pause costs on this machine, the floor
// under both sides: a driver's sequence sleeps and wakes some twenty times.
// A side run alone (--side window|reference N) also prints the CPU of each driver after the first.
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
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <vector>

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
    std::vector<double> eachMs;  // CPU of each driver in turn
};

constexpr qint64 kSettleMs = 35000;

// Runs until `drivers` drivers are programmed after the process has settled. The clocks start when
// the first driver done after kSettleMs is programmed (it also opened the run's log files).
Figures drive(WindowProgram& b, int drivers, const std::function<bool()>& programmed, QTimer* afterTick,
              const QElapsedTimer& sinceStart)
{
    Figures f;
    double cpu0 = 0;
    long switches0 = 0;
    QElapsedTimer wall;
    int done = -1;
    double last = 0;
    QObject::connect(afterTick, &QTimer::timeout, qApp, [&] {
        if (!programmed())
            return;
        const double now = cpuSeconds();
        if (last > 0)
            f.eachMs.push_back((now - last) * 1e3);
        last = now;
        if (done < 0 && sinceStart.elapsed() < kSettleMs) {
            b.nextDriver();
            return;
        }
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
    QTimer::singleShot(kSettleMs + (drivers + 1) * 20000, qApp, [] { QCoreApplication::quit(); });
    QApplication::exec();
    return f;
}

Figures runWindow(int drivers)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    WindowProgram b(pace());
    TFeigTagDisplay* w = FeigTagDisplay;
    // Shown as the Send command shows it; its showing opens the reader, builds the data set and
    // starts the loop.
    w->show();
    // After the window's own tick handler: the timer's later connections run behind it.
    const Figures f = drive(b, drivers, [&] { return w->ft && w->ft->okList.contains(b.spec.uid); }, w->Timer4, sinceStart);
    if (!w->isVisible())
        std::fprintf(stderr, "the window was closed\n");
    w->close();
    return f;
}

Figures runReference(int drivers)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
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
    const Figures f = drive(b, drivers, [&] { return ft.okList.contains(b.spec.uid); }, &tick, sinceStart);
    ft.setHost(w);
    return f;
}

// CPU of one wake-up of the sequence's pause (200 ms) in a process that does nothing else, a small
// window shown.
double wakeUpMicroseconds()
{
    QWidget w;
    w.resize(300, 200);
    w.show();
    feigtiming::pause(500);
    const int n = 40;
    const double c0 = cpuSeconds();
    for (int i = 0; i < n; ++i)
        feigtiming::pause(200);
    return (cpuSeconds() - c0) * 1e6 / n;
}

int child(const QString& side, int drivers)
{
    if (side == QLatin1String("wakeup")) {
        std::printf("wakeup_us %.1f\n", wakeUpMicroseconds());
        return 0;
    }
    const Figures f = side == QLatin1String("window") ? runWindow(drivers) : runReference(drivers);
    std::printf("cpu_per_driver_ms %.4f wall_per_driver_s %.3f switches_per_driver %.1f\n", f.cpuPerDriverMs,
                f.wallPerDriverS, f.switchesPerDriver);
    // Each driver after the first, the settling ones too: a one-off shows as one driver apart.
    for (double ms : f.eachMs)
        std::printf(" %.2f", ms);
    std::printf("\n");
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
    struct Side {
        double cpuMs = 0, wallS = 0, switches = 0;
    };
    const auto run = [&](const char* side) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--side"), QString::fromLatin1(side), QString::number(drivers)});
        const bool ok = p.waitForFinished(int(kSettleMs) + drivers * 30000 + 30000) && p.exitCode() == 0;
        const QList<QByteArray> words = p.readAllStandardOutput().simplified().split(' ');
        if (!ok || words.size() < 2) {
            std::fprintf(stderr, "%s side failed: %s\n", side, p.readAllStandardError().constData());
            std::exit(1);
        }
        Side s;
        s.cpuMs = words[1].toDouble();
        if (words.size() >= 6) {
            s.wallS = words[3].toDouble();
            s.switches = words[5].toDouble();
        }
        return s;
    };
    const auto range = [](const std::vector<double>& v) {
        return std::make_pair(*std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
    };
    std::vector<double> window, reference, ratios, wakeUps, referenceSwitches;
    for (int r = 0; r < rounds; ++r) {
        Side w, ref;
        if (r % 2 == 0) {
            w = run("window");
            ref = run("reference");
        } else {
            ref = run("reference");
            w = run("window");
        }
        const double wake = run("wakeup").cpuMs;
        std::printf("round %d: window %.3f ms, reference %.3f ms of CPU per driver (%.2f s, %.2f s a driver; %.0f, %.0f "
                    "wake-ups a driver); one pause wake-up %.0f us\n",
                    r + 1, w.cpuMs, ref.cpuMs, w.wallS, ref.wallS, w.switches, ref.switches, wake);
        std::fflush(stdout);
        window.push_back(w.cpuMs);
        reference.push_back(ref.cpuMs);
        ratios.push_back(w.cpuMs / ref.cpuMs);
        wakeUps.push_back(wake);
        referenceSwitches.push_back(ref.switches);
    }
    using sidebyside::median;
    const double m = median(window);
    std::printf("CPU per driver, window shown: median %.3f ms (min %.3f, max %.3f; target 2.00, %s)\n", m,
                range(window).first, range(window).second, m < 2.0 ? "met" : "NOT met");
    std::printf("CPU per driver, quiet reference host: median %.3f ms (min %.3f, max %.3f)\n", median(reference),
                range(reference).first, range(reference).second);
    std::printf("ratio window / reference: median %.2f (min %.2f, max %.2f)\n", median(ratios), range(ratios).first,
                range(ratios).second);
    // What the quiet host's wake-ups alone cost here, whatever either side does between them.
    std::printf("one wake-up of the pause on this machine: median %.0f us; the reference's %.0f wake-ups a driver: "
                "%.2f ms\n",
                median(wakeUps), median(referenceSwitches), median(wakeUps) * median(referenceSwitches) / 1e3);
    return 0;
}
