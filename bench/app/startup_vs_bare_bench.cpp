// Start to shown main window against a bare Qt window of the same size, as whole processes run in turn.
// Run it under xvfb-run (without a display the offscreen platform is used and the figures say so).
#include "bench/common/sidebyside.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {
void runOnce(const QString& program, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, {});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s did not start and quit\n", qPrintable(program));
        std::exit(1);
    }
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    env.insert(QStringLiteral("NFC_CONNECTIVITYPROBE"), QStringLiteral("0"));
    env.insert(QStringLiteral("NFC_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   env.value(QStringLiteral("DISPLAY")).isEmpty() ? QStringLiteral("offscreen") : QStringLiteral("xcb"));
    std::printf("platform: %s\n", qPrintable(env.value(QStringLiteral("QT_QPA_PLATFORM"))));
    const QString program = QStringLiteral(NFC_EXECUTABLE);
    const QString bare = QStringLiteral(NFC_BARE_WINDOW);
    sidebyside::compare("start to shown main window", 30, [&] { runOnce(program, env); },
                        [&] { runOnce(bare, env); }, 1.5);
    return 0;
}
