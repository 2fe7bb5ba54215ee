// A programming run as its own process, for the tests that kill it or run two at once: the real
// programming cycle and drivers log on the simulated reader, with tags whose memory lives in files, so
// that it outlives the process as a real tag's does.
//
//   logrun_helper program <folder> <tag count> [<die after transparent frame>]
//     programs the tags one after another (each alone in the field), logging each driver;
//     the tags' memory is in <folder>/tags, the logs in <folder>/db, what happened in <folder>/results.
//   logrun_helper log <folder> <rows> <name>
//     waits for <folder>/go, then logs <rows> drivers of its own into <folder>/db; faults on stdout.
#include "logrun_helper.h"

#include "app/mainstate.h"
#include "feig/feigdataset.h"
#include "feig/feigdll.h"
#include "feig/feigtag.h"
#include "feig/feigtaghost.h"
#include "logdb/logrun.h"
#include "platform/feiglib/simworld.h"
#include "platform/messagebox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <memory>

using namespace logrunhelper;

namespace {

// Appends one line to the results file at once: a kill must not lose what was told before it.
class Results {
public:
    explicit Results(const QString& path) : file_(path) { file_.open(QIODevice::Append | QIODevice::Text); }
    void add(const QString& kind, const QString& text)
    {
        file_.write((kind + QLatin1Char('\t') + QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')) +
                     QLatin1Char('\n'))
                        .toUtf8());
        file_.flush();
    }

private:
    QFile file_;
};

// Every box is recorded and answered Yes, as an operator who goes on.
class BoxesToResults : public MessageBoxes {
public:
    explicit BoxesToResults(Results& r) : results_(r) { setMessageBoxes(this); }
    ~BoxesToResults() override { setMessageBoxes(nullptr); }
    MsgResult show(const QString& text, const QString&, MsgButtons, MsgIcon) override
    {
        results_.add(QStringLiteral("BOX"), text);
        return MsgResult::Yes;
    }

private:
    Results& results_;
};

// The simulated world whose tags keep their memory in files after every command that reaches them.
class FileTagWorld : public feiglib::SimWorld {
public:
    FileTagWorld(QString tagFolder, int dieAfter) : folder_(std::move(tagFolder)), dieAfter_(dieAfter) {}

    // The tag as its file holds it, or a new one.
    feiglib::SimTag load(int index)
    {
        feiglib::SimTag t = feiglib::SimWorld::makeTag(tagSpec(index));
        QFile f(tagFile(folder_, t.uidText()));
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray m = f.readAll();
            if (m.size() == t.memory.size())
                t.memory = m;
        }
        return t;
    }

    int FEISC_0xBF_ISOTranspCmd(int reader, uint8_t busAdr, int mode, int answerBits, const char* request,
                                int requestLen, char* answer, int capacity, int* answerLen, int dataFormat) override
    {
        const int r = SimWorld::FEISC_0xBF_ISOTranspCmd(reader, busAdr, mode, answerBits, request, requestLen, answer,
                                                        capacity, answerLen, dataFormat);
        keep();
        if (++frames_ == dieAfter_)
            std::raise(SIGKILL);
        return r;
    }

    int frames() const { return frames_; }

private:
    // Written aside and renamed: a file holds the memory before or after a command, never half of it.
    void keep()
    {
        for (Reader* r : usbReaders())
            for (const feiglib::SimTag& t : r->field) {
                QByteArray& last = kept_[t.uidText()];
                if (last == t.memory)
                    continue;
                const QString path = tagFile(folder_, t.uidText());
                QFile f(path + QStringLiteral(".new"));
                if (f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(t.memory) == t.memory.size()) {
                    f.close();
                    std::rename(QFile::encodeName(f.fileName()).constData(), QFile::encodeName(path).constData());
                    last = t.memory;
                }
            }
    }
    QString folder_;
    int dieAfter_;
    int frames_ = 0;
    QMap<QString, QByteArray> kept_;
};

class RunHost : public FeigTagHost {
public:
    RunHost(ProgrammingLogRun& run, Results& results) : run_(run), results_(results) {}
    QString readerIdText() const override { return kReaderId; }
    QList<int> driverLogProfiles(const QString&) const override { return {0}; }
    DriverLogged logDriverRows(const QString& readerText, const QString& serialText, const QString& luminaireSerial,
                               const QList<int>& profiles, bool alreadyHeld) override
    {
        const auto r = run_.logProgrammedDriver(main_, lockProfile_, {readerText, serialText, luminaireSerial},
                                                int(profiles.size()), alreadyHeld);
        return {r.logged, r.goOn};
    }
    void driverResult(const DriverReport& report) override
    {
        results_.add(QStringLiteral("RESULT"), driverResultLine(report));
    }
    void pause(int) override {}
    void processMessages() override {}

private:
    ProgrammingLogRun& run_;
    Results& results_;
    MainState main_;
    STRUCT_XML_FILE_VARIABLES lockProfile_;
};

int program(const QString& folder, int tags, int dieAfter)
{
    QDir().mkpath(folder + QStringLiteral("/tags"));
    QDir().mkpath(folder + QStringLiteral("/db"));
    Results results(folder + QStringLiteral("/results"));
    BoxesToResults boxes(results);
    feigtiming::pauseScalePercent = 0;
    feigConnectionKind = QStringLiteral("FeigUSB");

    FileTagWorld world(folder + QStringLiteral("/tags"), dieAfter);
    feiglib::SimWorld::Reader* reader =
        world.addUsbReader(kReaderId, QStringLiteral("ID ISC.PRH101-U"), QStringLiteral("ISC.PRH101"));
    Feig_Dll_Class dll(&world);
    if (dll.Feig_FeigDevicesDetectStart() != 1 || dll.Feig_OpenFeigDevice(0, QStringLiteral("FeigUSB")) != 0)
        return 3;

    // As after a start of the program: the profile holds what the last Send was given.
    const STRUCT_XML_FILE_VARIABLES profile = runProfile();
    ProgrammingLogRun run([&](const QString& l) { results.add(QStringLiteral("LINE"), l); },
                          LogLocation{folder + QStringLiteral("/db/")});
    RunHost host(run, results);
    Feig_Tag_Class ft(dll.devices[0].usbFeiscHandle, &dll);
    ft.setHost(&host);
    FeigDataPackage pkg;
    if (takeDataPackage(profile, runLines(), pkg) != PackageResult::Taken || buildDriverData(pkg, ft, {}) != BuildResult::Built)
        return 4;
    run.startDataSet();
    if (!run.logSettings(profile, MainState{}).ok())
        return 5;

    // One driver after another into the field, as an operator puts them.
    ft.loopRun = true;
    for (int i = 0; i < tags; ++i) {
        world.addTag(reader, world.load(i));
        const int r = ft.FeigHandlingSeq();
        if (r < 0)
            return 6;
        world.removeTag(tagSpec(i).uid);
    }
    results.add(QStringLiteral("FRAMES"), QString::number(world.frames()));
    results.add(QStringLiteral("DONE"), QString::number(tags));
    return 0;
}

int logOnly(const QString& folder, int rows, const QString& name)
{
    const QString db = folder + QStringLiteral("/db/");
    QDir().mkpath(db);
    // Both copies start together, so that both find the new file without its columns.
    while (!QFile::exists(folder + QStringLiteral("/go")))
        QThread::usleep(200);
    Results results(folder + QStringLiteral("/results-") + name);
    BoxesToResults boxes(results);
    ProgrammingLogRun run([&](const QString& l) { results.add(QStringLiteral("LINE"), l); }, LogLocation{db});
    run.startDataSet();
    const STRUCT_XML_FILE_VARIABLES profile = runProfile();
    int faults = 0;
    MainState main;
    for (int i = 0; i < rows; ++i) {
        // Halfway, a settings row: both copies bring the settings log up to date at once as well.
        if (i == rows / 2 && !run.logSettings(profile, MainState{}).ok())
            ++faults;
        const auto r = run.logProgrammedDriver(main, profile,
                                               {QStringLiteral("0x") + kReaderId, name + QString::number(i), {}}, 1,
                                               false);
        if (!r.logged) {
            std::printf("not logged: %s%d\n", name.toUtf8().constData(), i);
            ++faults;
        }
    }
    std::fflush(stdout);
    return faults == 0 ? 0 : 7;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() >= 4 && a[1] == QLatin1String("program"))
        return program(a[2], a[3].toInt(), a.size() > 4 ? a[4].toInt() : -1);
    if (a.size() >= 5 && a[1] == QLatin1String("log"))
        return logOnly(a[2], a[3].toInt(), a[4]);
    std::fprintf(stderr, "usage: logrun_helper program <folder> <tags> [<frame>] | log <folder> <rows> <name>\n");
    return 2;
}
