// The drivers log of a programming run when its file goes away or cannot be written, a driver found
// holding its data set without its row, and the wait for a log another program holds.
#include "feig/feigdataset.h"
#include "feig/feigtag.h"
#include "logdb/logrun.h"
#include "logdb_testutil.h"
#include "logrun_helper.h"
#include "platform/messagebox.h"
#include "tests/feig/feigtesthelpers.h"

#include <QThread>
#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>

using namespace logrunhelper;

namespace {

const QString kReader = QStringLiteral("0x") + kReaderId;

int driverRows(const QString& path)
{
    if (!QFile::exists(path))
        return 0;
    return query(path, QStringLiteral("SELECT count(*) FROM ProgrammedLines;"))[0][0].value_or(QString()).toInt();
}

QStringList texts(const QList<MessageBoxCall>& calls, MsgButtons buttons)
{
    QStringList t;
    for (const MessageBoxCall& c : calls)
        if (c.buttons == buttons)
            t << c.text;
    return t;
}

// No file may grow past 1 KiB: the disk is full for the log.
class FullDisk {
public:
    FullDisk()
    {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = before_;
        // Not even a journal fits.
        r.rlim_cur = 1024;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &r) == 0;
    }
    ~FullDisk() { undo(); }
    void undo()
    {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    bool ok() const { return ok_; }

private:
    rlimit before_{};
    void (*previousHandler_)(int) = nullptr;
    bool ok_ = false;
};

// A fault that undo() takes back, as a function that undoes it; none when it cannot be made here.
template <class Fault, class... Args>
std::function<void()> undoable(const Args&... args)
{
    auto f = std::make_shared<Fault>(args...);
    return f->ok() ? std::function<void()>([f] { f->undo(); }) : std::function<void()>();
}

struct RunLog : LogFolderTest {
    RecordingMessageBoxes boxes;
    QStringList lines;
    std::unique_ptr<ProgrammingLogRun> run;
    MainState main;
    STRUCT_XML_FILE_VARIABLES profile = runProfile();
    int next = 1;
    void SetUp() override
    {
        run = std::make_unique<ProgrammingLogRun>([this](const QString& l) { lines << l; }, where());
        run->startDataSet();
        ASSERT_TRUE(run->logSettings(profile, main).ok());
    }
    ProgrammingLogRun::DriverLogged driver(bool alreadyHeld = false)
    {
        return run->logProgrammedDriver(main, profile, {kReader, QString::number(next++), {}}, 1, alreadyHeld);
    }
};

// A fault applied to the drivers log during a run, and taken back.
struct LogFault {
    const char* name;
    // Applies it; the answer undoes it (empty when it cannot be made here).
    std::function<std::function<void()>(const QString& folder, const QString& file)> apply;
    bool fileMadeAnew;  // the next row goes into a new file in its place; else rows fail meanwhile
    bool rowsKept;      // the new file holds the rows of the old one
};

std::vector<LogFault> logFaults()
{
    return {
        {"deleted",
         [](const QString&, const QString& file) {
             EXPECT_TRUE(QFile::remove(file));
             return std::function<void()>([] {});
         },
         true, false},
        {"moved away",
         [](const QString&, const QString& file) {
             EXPECT_TRUE(QFile::rename(file, file + QStringLiteral(".old")));
             return std::function<void()>([] {});
         },
         true, false},
        {"replaced by a copy",
         [](const QString&, const QString& file) {
             EXPECT_TRUE(QFile::copy(file, file + QStringLiteral(".copy")));
             EXPECT_TRUE(QFile::remove(file));
             EXPECT_TRUE(QFile::rename(file + QStringLiteral(".copy"), file));
             return std::function<void()>([] {});
         },
         true, true},
        {"file read-only", [](const QString&, const QString& file) { return undoable<Unwritable>(file); }, false, true},
        {"data folder read-only", [](const QString& folder, const QString&) { return undoable<Unwritable>(folder); },
         false, true},
        {"disk full", [](const QString&, const QString&) { return undoable<FullDisk>(); }, false, true},
        {"not a database any more",
         [](const QString&, const QString& file) {
             QFile f(file);
             EXPECT_TRUE(f.open(QIODevice::ReadWrite));
             const QByteArray before = f.readAll();
             f.seek(0);
             f.write(QByteArray(before.size(), 'x'));
             f.close();
             // The same file gets its bytes back.
             return std::function<void()>([file, before] {
                 QFile g(file);
                 EXPECT_TRUE(g.open(QIODevice::ReadWrite));
                 g.write(before);
             });
         },
         false, true},
    };
}

}  // namespace

// Each fault arrives between two drivers. A file that went away is made anew at the next row and the
// user told; a file that cannot be written leaves every driver "not logged" and asks once whether to
// go on; the first row written again ends it, and a later fault asks again.
TEST_F(RunLog, DriversLogThatGoesAwayOrCannotBeWrittenIsNoticedAtTheNextRow)
{
    for (const LogFault& fault : logFaults()) {
        SCOPED_TRACE(fault.name);
        QTemporaryDir folder;
        run = std::make_unique<ProgrammingLogRun>([this](const QString& l) { lines << l; },
                                                  LogLocation{folder.path() + QLatin1Char('/')});
        const QString file = folder.path() + QStringLiteral("/programmedDriversData_ver_1.db");
        run->startDataSet();
        ASSERT_TRUE(run->logSettings(profile, main).ok());
        boxes.calls.clear();
        lines.clear();
        // Enough rows that the file has no room left in its pages when the disk is full.
        for (int k = 0; k < 12; ++k)
            ASSERT_TRUE(driver().logged);
        const int before = driverRows(file);

        std::function<void()> undo = fault.apply(folder.path(), file);
        if (!undo) {
            std::printf("[ SKIPPED  ] %s: cannot be made here\n", fault.name);
            continue;
        }
        QList<ProgrammingLogRun::DriverLogged> during;
        for (int k = 0; k < 3; ++k)
            during << driver();
        if (fault.fileMadeAnew) {
            for (const auto& d : during)
                EXPECT_TRUE(d.logged && d.goOn);
            ASSERT_EQ(texts(boxes.calls, MsgButtons::Ok).size(), 1);
            EXPECT_TRUE(texts(boxes.calls, MsgButtons::Ok)[0].contains(QStringLiteral("deleted or moved")));
            EXPECT_TRUE(texts(boxes.calls, MsgButtons::YesNo).isEmpty());
            EXPECT_EQ(driverRows(file), fault.rowsKept ? before + 3 : 3);
            EXPECT_EQ(columnsOf(file).size(), 101);
            EXPECT_FALSE(run->unlogged());
            if (QFile::exists(file + QStringLiteral(".old")))
                EXPECT_EQ(driverRows(file + QStringLiteral(".old")), before);
            continue;
        }
        for (const auto& d : during) {
            EXPECT_FALSE(d.logged);
            EXPECT_TRUE(d.goOn);
        }
        const QStringList asked = texts(boxes.calls, MsgButtons::YesNo);
        ASSERT_EQ(asked.size(), 1) << boxes.calls.size();
        EXPECT_TRUE(asked[0].startsWith(QStringLiteral("The drivers log could not be written:\n"))) << asked[0].toStdString();
        EXPECT_TRUE(asked[0].contains(QStringLiteral("programmedDriversData_ver_1.db")));
        EXPECT_TRUE(asked[0].endsWith(QStringLiteral("Go on programming?")));
        EXPECT_EQ(lines.filter(QStringLiteral("Log database error: ")).size(), 3);
        EXPECT_TRUE(run->unlogged());

        // Writable again: the next driver is logged, and the next fault asks again.
        undo();
        EXPECT_TRUE(driver().logged);
        EXPECT_FALSE(run->unlogged());
        EXPECT_EQ(driverRows(file), before + 1);
        undo = nullptr;
        undo = fault.apply(folder.path(), file);
        EXPECT_FALSE(driver().logged);
        EXPECT_EQ(texts(boxes.calls, MsgButtons::YesNo).size(), 2);
        undo();
        EXPECT_TRUE(texts(boxes.calls, MsgButtons::Ok).isEmpty()) << texts(boxes.calls, MsgButtons::Ok).join('\n').toStdString();
    }
}

// Another program changes the drivers log between two drivers of a run: each next driver still gets
// its row, and the file is brought up to date again as at the run's first row.
TEST_F(RunLog, DriversLogChangedByAnotherProgramBetweenDriversIsTakenAsItIsNow)
{
    const QString file = driversPath();
    const auto indexes = [&] {
        return query(file, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index';"))[0][0];
    };
    ASSERT_TRUE(driver().logged);
    const Cell allIndexes = indexes();
    struct Change {
        const char* name;
        QString sql;
    };
    const Change changes[] = {
        {"a row of its own", QStringLiteral("INSERT INTO ProgrammedLines (serialNumber) VALUES ('other');")},
        {"an index dropped", QStringLiteral("DROP INDEX ProgrammedLines_serialNumber;")},
        {"a column added", QStringLiteral("ALTER TABLE ProgrammedLines ADD COLUMN otherProgram TEXT;")},
        {"every row deleted", QStringLiteral("DELETE FROM ProgrammedLines;")},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        execRaw(file, c.sql);
        const int before = driverRows(file);
        EXPECT_TRUE(driver().logged);
        EXPECT_TRUE(driver().logged);
        EXPECT_EQ(driverRows(file), before + 2);
        EXPECT_EQ(indexes(), allIndexes);
    }
    EXPECT_TRUE(boxes.calls.isEmpty());
    EXPECT_TRUE(lines.filter(QStringLiteral("Log database error")).isEmpty()) << lines.join('\n').toStdString();
}

// Declining the question ends the run's willingness: the answer says stop, and the next start asks again.
TEST_F(RunLog, DecliningTheQuestionStopsAndTheNextStartAsksAgain)
{
    ASSERT_TRUE(driver().logged);
    Unwritable ro(driversPath());
    if (!ro.ok())
        GTEST_SKIP() << "cannot make a file read-only here";
    boxes.answers = {MsgResult::No};
    const auto d = driver();
    EXPECT_FALSE(d.logged);
    EXPECT_FALSE(d.goOn);
    const auto again = driver();
    EXPECT_FALSE(again.logged);
    EXPECT_TRUE(again.goOn);
    EXPECT_EQ(texts(boxes.calls, MsgButtons::YesNo).size(), 2);
}

// A driver that already held the data set gets its row only when the log lacks it: as many as the
// profiles that log it, never one more.
TEST_F(RunLog, DriverHoldingItsDataSetGetsOnlyTheRowsTheLogLacks)
{
    const FeigDriverTag tag{kReader, QStringLiteral("0000000000000042"), QStringLiteral("7000")};
    struct Step {
        int rows;
        bool alreadyHeld;
        int rowsAfter;
    };
    // Written for one profile; held again for one, then for two profiles; then programmed anew.
    for (const Step& s : {Step{1, false, 1}, Step{1, true, 1}, Step{2, true, 2}, Step{2, true, 2}, Step{1, false, 3}}) {
        EXPECT_TRUE(run->logProgrammedDriver(main, profile, tag, s.rows, s.alreadyHeld).logged);
        EXPECT_EQ(driverRows(driversPath()), s.rowsAfter);
    }
    // Another luminaire serial number is another data set: its row is missing.
    EXPECT_TRUE(run->logProgrammedDriver(main, profile, {kReader, tag.serialNumber, QStringLiteral("7001")}, 1, true).logged);
    EXPECT_EQ(driverRows(driversPath()), 4);
    EXPECT_EQ(lines.filter(QStringLiteral("already held this data set but had no row")).size(), 2);
    EXPECT_TRUE(boxes.calls.isEmpty());
}

// An error met on a connection leaves its wait for a locked log as it was: a later statement still
// waits for the other program instead of failing at once.
TEST_F(LogFolderTest, ConnectionKeepsWaitingForALockedLogAfterAnError)
{
    RecordingMessageBoxes boxes;
    LogConnection log(where(), driversLogSchema());
    ASSERT_TRUE(log.isOpen());
    EXPECT_FALSE(log.run(QStringLiteral("SELECT nothing FROM nowhere;")));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(driversPath()).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    QThread* release = QThread::create([other] {
        QThread::msleep(300);
        sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    });
    release->start();
    EXPECT_TRUE(log.run(QStringLiteral("INSERT INTO ProgrammedLines (serialNumber) VALUES (?);"), {QStringLiteral("1")}));
    release->wait();
    delete release;
    sqlite3_close(other);
    EXPECT_TRUE(boxes.calls.isEmpty());
}

// ---- through the programming cycle ----

namespace {

struct CycleLogHost : FeigTagHost {
    ProgrammingLogRun& run;
    MainState main;
    STRUCT_XML_FILE_VARIABLES lock;
    QStringList results;
    explicit CycleLogHost(ProgrammingLogRun& r) : run(r) {}
    QString readerIdText() const override { return kReaderId; }
    QList<int> driverLogProfiles(const QString&) const override { return {0}; }
    DriverLogged logDriverRows(const QString& reader, const QString& serial, const QString& lum,
                               const QList<int>& profiles, bool alreadyHeld) override
    {
        const auto r = run.logProgrammedDriver(main, lock, {reader, serial, lum}, int(profiles.size()), alreadyHeld);
        return {r.logged, r.goOn};
    }
    void driverResult(const DriverReport& r) override { results << driverResultLine(r); }
    void pause(int) override {}
    void processMessages() override {}
};

struct CycleLog : ::testing::Test {
    QTemporaryDir dir;
    RecordingMessageBoxes boxes;
    feigtest::UsbBench bench;
    ProgrammingLogRun run{{}, LogLocation{dir.path() + QStringLiteral("/db/")}};
    CycleLogHost host{run};
    std::unique_ptr<Feig_Tag_Class> ft;
    QString drivers() const { return dir.path() + QStringLiteral("/db/programmedDriversData_ver_1.db"); }
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/db")));
        ASSERT_TRUE(bench.open());
        feigtiming::pauseScalePercent = 0;
        newStart();
    }
    // As after a start of the program: a new tag object, the data set from the profile as it was sent.
    void newStart()
    {
        ft = std::make_unique<Feig_Tag_Class>(bench.handle, bench.dll.get());
        ft->setHost(&host);
        FeigDataPackage pkg;
        ASSERT_EQ(takeDataPackage(runProfile(), runLines(), pkg), PackageResult::Taken);
        ASSERT_EQ(buildDriverData(pkg, *ft, {}), BuildResult::Built);
        ft->loopRun = true;
        run.startDataSet();
        ASSERT_TRUE(run.logSettings(runProfile(), host.main).ok());
    }
    void field(int from, int to)
    {
        for (int i = from; i < to; ++i)
            bench.world.addTag(bench.reader, feiglib::SimWorld::makeTag(tagSpec(i)));
    }
};

}  // namespace

// Drivers the log cannot take are "programmed, not logged" until it can again; declining the question
// ends the cycle after the driver in hand, so no further driver is programmed unlogged.
TEST_F(CycleLog, UnloggedDriversSaySoAndTheUserDecidesWhetherToGoOn)
{
    field(0, 1);
    ASSERT_EQ(ft->FeigHandlingSeq(), 0);
    Unwritable ro(drivers());
    if (!ro.ok())
        GTEST_SKIP() << "cannot make a file read-only here";
    bench.world.removeTag(tagSpec(0).uid);
    field(1, 3);
    ASSERT_EQ(ft->FeigHandlingSeq(), 0);  // the question answered Yes
    ro.undo();
    bench.world.removeTag(tagSpec(1).uid);
    bench.world.removeTag(tagSpec(2).uid);
    field(3, 4);
    ASSERT_EQ(ft->FeigHandlingSeq(), 0);
    EXPECT_EQ(host.results, QStringList({tagSpec(0).uid + ": programmed (serial number 7000, DALI address 0)",
                                         tagSpec(1).uid + ": programmed, not logged (serial number 7001, DALI address 1)",
                                         tagSpec(2).uid + ": programmed, not logged (serial number 7002, DALI address 2)",
                                         tagSpec(3).uid + ": programmed (serial number 7003, DALI address 3)"}));
    EXPECT_EQ(texts(boxes.calls, MsgButtons::YesNo).size(), 1);
    EXPECT_EQ(driverRows(drivers()), 2);

    // Answered No: the cycle ends after that driver; the one after it stays untouched.
    Unwritable ro2(drivers());
    bench.world.removeTag(tagSpec(3).uid);
    field(4, 6);
    boxes.answers = {MsgResult::No};
    host.results.clear();
    EXPECT_EQ(ft->FeigHandlingSeq(), -1);
    EXPECT_EQ(host.results, QStringList({tagSpec(4).uid + ": programmed, not logged (serial number 7004, DALI address 4)"}));
    EXPECT_FALSE(ft->okList.contains(tagSpec(5).uid));
    EXPECT_NE(uint8_t(bench.world.findTag(tagSpec(5).uid)->memory[kChangeFlagByte]), 0x55);
}

// A driver programmed but killed before its row: put in again, it already holds the data set and gets
// its row; put in once more, it gets none.
TEST_F(CycleLog, DriverHoldingTheDataSetWithoutItsRowGetsItsRow)
{
    field(0, 1);
    ASSERT_EQ(ft->FeigHandlingSeq(), 0);
    execRaw(drivers(), QStringLiteral("DELETE FROM ProgrammedLines;"));
    for (int again = 0; again < 2; ++again) {
        newStart();
        ASSERT_EQ(ft->FeigHandlingSeq(), 0);
        EXPECT_EQ(host.results.last(),
                  tagSpec(0).uid + ": programmed (already held this data set, serial number 7000, DALI address 0)");
        EXPECT_EQ(query(drivers(), QStringLiteral("SELECT serialNumber, sub251LumSN FROM ProgrammedLines;")),
                  (Rows{{Cell(loggedSerial(0)), Cell(QStringLiteral("7000"))}}));
    }
    EXPECT_TRUE(boxes.calls.isEmpty());
}
