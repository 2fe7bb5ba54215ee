// Opening a model file and listing its models against a plain pugixml parse of the same file: the time at
// 5,000 models, side by side in this process and in fresh child processes in turn (the time around the
// call), and the peak memory at 20,000 models in child processes (VmHWM of /proc/self/status).
// In one long process the parse's time swings by up to a factor of two with what the allocator kept from
// the round before; a fresh process opens the file as the program does after its start, with nothing kept.
// Each comparison has a control, the plain parse against itself: how far from 1 pairs fall with no
// difference at all.
#include "bench/common/realisticmodel.h"
#include "bench/common/sidebyside.h"
#include "driverselect/driverselectsession.h"
#include "tests/modelfile/modelxml.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <pugixml.hpp>
#include <string>

namespace {

// Made once in the temp folder; reference numbers repeat every 250 models.
QString modelFileOf(int models)
{
    const QString path = QDir::tempPath() + QStringLiteral("/nfc-bench-models-%1.xml").arg(models);
    if (QFile::exists(path))
        return path;
    const QString part = path + QStringLiteral(".part");
    QFile f(part);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    const QByteArray whole = modelFile(QByteArray("@"));
    const qsizetype at = whole.indexOf('@');
    f.write(whole.left(at));
    for (int i = 0; i < models; ++i)
        f.write(realisticModel(i, "REF" + QByteArray::number(i % 250).rightJustified(4, '0')));
    f.write(whole.mid(at + 1));
    f.close();
    QFile::rename(part, path);
    return path;
}

qint64 peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// What the "Driver select" window does when it opens a file: parse, list the rows and items, fill its model.
int openAndList(const QString& path)
{
    DriverSelectSession s;
    if (!s.open(path).ok)
        return -1;
    DriverListModel model;
    model.setListing(s.listing());
    return model.rowCount() + static_cast<int>(s.referenceNumbers().size());
}

int plainParse(const QString& path)
{
    pugi::xml_document doc;
    if (!doc.load_file(QFile::encodeName(path).constData()))
        return -1;
    return doc.document_element().empty() ? 0 : 1;
}

int child(const QString& what, const QString& path)
{
    const auto t0 = std::chrono::steady_clock::now();
    const int r = what == QLatin1String("open") ? openAndList(path) : plainParse(path);
    const auto t1 = std::chrono::steady_clock::now();
    if (r < 0)
        return 1;
    std::printf("%lld %lld\n", static_cast<long long>(peakKiB()),
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count()));
    return 0;
}

struct ChildRun {
    qint64 peakKiB = -1;
    double seconds = 0;
};

ChildRun childRun(const QString& what, const QString& path)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), what, path});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::fprintf(stderr, "a child process failed\n");
        std::exit(1);
    }
    const QList<QByteArray> f = p.readAllStandardOutput().trimmed().split(' ');
    return {f.value(0).toLongLong(), f.value(1).toLongLong() / 1e9};
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--child"))
        return child(args[2], args[3]);

    const QString small = modelFileOf(5000);
    std::printf("5,000 models: %.1f MB\n", static_cast<double>(QFile(small).size()) / 1e6);
    int sink = 0;
    sidebyside::compare("open and list, 5,000 models, one process", 21, [&] { sink += openAndList(small); },
                        [&] { sink += plainParse(small); }, 1.05);
    sidebyside::compare("  control: plain parse against itself", 21, [&] { sink += plainParse(small); },
                        [&] { sink += plainParse(small); }, 1.05);
    const auto inChild = [&](const QString& what) { return [&, what] { return childRun(what, small).seconds; }; };
    sidebyside::compareMeasured("open and list, 5,000 models, fresh process", 21, inChild(QStringLiteral("open")),
                                inChild(QStringLiteral("plain")), 1.05);
    sidebyside::compareMeasured("  control: plain parse against itself", 21, inChild(QStringLiteral("plain")),
                                inChild(QStringLiteral("plain")), 1.05);

    // With NFC_BENCH_BREAKDOWN=1: what the listing after the parse is made of.
    if (qEnvironmentVariableIntValue("NFC_BENCH_BREAKDOWN") == 1) {
        DriverSelectSession s;
        s.open(small);
        const auto each = [&](const char* what, const std::function<void()>& f) {
            std::printf("  %-20s %7.3f ms\n", what, sidebyside::secondsOf([&] {
                            for (int i = 0; i < 20; ++i)
                                f();
                        }) / 20 * 1e3);
        };
        each("bind root", [&] { sink += TXMLModelSelectionType(s.root()->node()).GetCount(); });
        each("listing", [&] { sink += DriverListing(nullptr, *s.root()).count(); });
        each("list model", [&] {
            DriverListModel m;
            m.setListing(s.listing());
            sink += m.rowCount();
        });
        // What a view showing its first screen of rows asks for.
        each("first 30 rows shown", [&] {
            for (int row = 0; row < 30; ++row)
                for (int c = 0; c < DriverListing::ColumnCount; ++c)
                    sink += static_cast<int>(s.listing()->text(row, c).size());
        });
    }

    const QString big = modelFileOf(20000);
    std::printf("20,000 models: %.1f MB\n", static_cast<double>(QFile(big).size()) / 1e6);
    std::vector<double> ratios;
    qint64 lastOpen = 0, lastPlain = 0;
    for (int i = 0; i < 3; ++i) {
        lastOpen = childRun(QStringLiteral("open"), big).peakKiB;
        lastPlain = childRun(QStringLiteral("plain"), big).peakKiB;
        ratios.push_back(static_cast<double>(lastOpen) / static_cast<double>(lastPlain));
    }
    const double r = sidebyside::median(ratios);
    std::printf("%-44s program %9.1f MiB   reference %9.1f MiB   ratio %.3f (target 1.05, %s)\n",
                "peak memory, open and list, 20,000 models", lastOpen / 1024.0, lastPlain / 1024.0, r,
                r <= 1.05 ? "met" : "NOT met");
    return sink == 0 ? 1 : 0;
}
