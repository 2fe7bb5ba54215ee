// Start to shown main window against a bare Qt window of the same size, both as processes started in
// turn. "Start to shown" runs from just before the process is started to the moment it reports after
// its window's first paint (the system's monotonic clock); the whole process, with its ending, is
// printed beside it: for the program that includes the windows it makes after that first paint.
// Run it under xvfb-run (without a display the offscreen platform is used).
#include "bench/common/childenv.h"
#include "bench/common/sidebyside.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
long long nowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

struct Times {
    double shown = 0;  // seconds from start to the first paint
    double whole = 0;  // seconds from start to the end of the process
};

Times runOnce(const QString& program, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    const long long start = nowNs();
    p.start(program, {});
    const bool finished = p.waitForFinished(30000);
    const long long end = nowNs();
    const QByteArray out = p.readAllStandardOutput();
    const qsizetype at = out.indexOf("shown ");
    if (!finished || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || at < 0) {
        std::fprintf(stderr, "%s did not start, show and quit\n", qPrintable(program));
        std::exit(1);
    }
    const long long shown = out.mid(at + 6).trimmed().split('\n').value(0).toLongLong();
    return {(shown - start) / 1e9, (end - start) / 1e9};
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    QProcessEnvironment env = privateHomeEnvironment(home.path());
    env.insert(QStringLiteral("NFC_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   env.value(QStringLiteral("DISPLAY")).isEmpty() ? QStringLiteral("offscreen") : QStringLiteral("xcb"));
    std::printf("platform: %s\n", qPrintable(env.value(QStringLiteral("QT_QPA_PLATFORM"))));
    const QString program = QStringLiteral(NFC_EXECUTABLE);
    const QString bare = QStringLiteral(NFC_BARE_WINDOW);

    runOnce(program, env);
    runOnce(bare, env);
    std::vector<double> a, b, ra, wa, wb, rw;
    for (int i = 0; i < 30; ++i) {
        Times tp, tb;
        if (i % 2 == 0) {
            tp = runOnce(program, env);
            tb = runOnce(bare, env);
        } else {
            tb = runOnce(bare, env);
            tp = runOnce(program, env);
        }
        a.push_back(tp.shown);
        b.push_back(tb.shown);
        ra.push_back(tp.shown / tb.shown);
        wa.push_back(tp.whole);
        wb.push_back(tb.whole);
        rw.push_back(tp.whole / tb.whole);
    }
    using sidebyside::median;
    const double r = median(ra);
    std::printf("%-44s program %9.3f ms   reference %9.3f ms   ratio %.3f (target 1.50, %s)\n",
                "start to shown main window", median(a) * 1e3, median(b) * 1e3, r, r <= 1.5 ? "met" : "NOT met");
    std::printf("%-44s program %9.3f ms   reference %9.3f ms   ratio %.3f\n", "  whole process (with its ending)",
                median(wa) * 1e3, median(wb) * 1e3, median(rw));
    return 0;
}
