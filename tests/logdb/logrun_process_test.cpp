// Programming runs as processes of their own: killed at random points and started again, and two
// copies logging into one new drivers log at once.
#include "logdb_testutil.h"
#include "logrun_helper.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <map>
#include <random>
#include <set>

using namespace logrunhelper;

namespace {

#ifdef NFC_FEWER_ROUNDS
constexpr int kDefaultKillRounds = 6;
constexpr int kDefaultPairRounds = 3;
#else
constexpr int kDefaultKillRounds = 40;
constexpr int kDefaultPairRounds = 10;
#endif
constexpr int kTags = 6;

int rounds(const char* variable, int fallback)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(variable, &ok);
    return ok && n > 0 ? n : fallback;
}

QString dbPath(const QString& folder) { return folder + QStringLiteral("/db/programmedDriversData_ver_1.db"); }

struct Child {
    int exitCode = -1;
    bool killed = false;
    QByteArray out;
};

// Runs the helper; with killAfterUs >= 0 it is killed that long after its start (unless it ended).
Child runHelper(const QStringList& args, qint64 killAfterUs = -1)
{
    QProcess p;
    p.setProgram(QStringLiteral(NFC_LOGRUN_HELPER));
    p.setArguments(args);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start();
    EXPECT_TRUE(p.waitForStarted(10000));
    if (killAfterUs >= 0) {
        QThread::usleep(static_cast<unsigned long>(killAfterUs));
        ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
    }
    EXPECT_TRUE(p.waitForFinished(60000));
    Child c;
    c.killed = p.exitStatus() == QProcess::CrashExit;
    c.exitCode = c.killed ? -1 : p.exitCode();
    c.out = p.readAllStandardOutput();
    return c;
}

// The lines a child wrote to its results file, which is then set aside for the next child.
QStringList takeResults(const QString& folder)
{
    QFile f(folder + QStringLiteral("/results"));
    QStringList lines;
    if (f.open(QIODevice::ReadOnly | QIODevice::Text))
        lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    f.close();
    f.remove();
    return lines;
}

int indexOfUid(const QString& uid) { return uid.right(4).toInt(nullptr, 16); }

// Drivers the results call programmed (and logged).
std::set<int> toldProgrammed(const QStringList& results)
{
    std::set<int> done;
    for (const QString& l : results)
        if (l.startsWith(QLatin1String("RESULT\t")) && l.contains(QLatin1String(": programmed")) &&
            !l.contains(QLatin1String("not logged")))
            done.insert(indexOfUid(l.mid(7, 16)));
    return done;
}

// Whether the tag of driver i holds its data set with the change flag set.
bool tagProgrammed(const QString& folder, int i)
{
    QFile f(tagFile(folder + QStringLiteral("/tags"), tagSpec(i).uid));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray m = f.readAll();
    if (m.size() <= kDaliAdr || uint8_t(m[kChangeFlagByte]) != 0x55)
        return false;
    for (const auto& [address, value] : expectedBytes(i))
        if (uint8_t(m[address]) != value)
            return false;
    return true;
}

// The drivers log file alone, copied without its -wal and -shm (with its -journal only while a commit
// was under way when the program died): intact, no driver twice, every driver of mustHold there with
// the luminaire serial number its tag holds, and each row's tag programmed.
void expectDbAloneHolds(const QString& folder, const std::set<int>& mustHold, bool whole)
{
    const QString db = dbPath(folder);
    EXPECT_FALSE(QFile::exists(db + QStringLiteral("-wal")));
    if (!QFile::exists(db)) {
        EXPECT_TRUE(mustHold.empty());
        return;
    }
    QTemporaryDir copy;
    const QString alone = copy.path() + QStringLiteral("/alone.db");
    ASSERT_TRUE(QFile::copy(db, alone));
    const bool commitUnderWay = QFileInfo(db + QStringLiteral("-journal")).size() > 0;
    if (whole)
        EXPECT_FALSE(QFile::exists(db + QStringLiteral("-journal")));
    else if (commitUnderWay)
        ASSERT_TRUE(QFile::copy(db + QStringLiteral("-journal"), alone + QStringLiteral("-journal")));
    // Opened for writing: a journal left by a commit under way is rolled back as the engine does.
    execRaw(alone, QStringLiteral("PRAGMA user_version;"));
    EXPECT_EQ(query(alone, QStringLiteral("PRAGMA integrity_check;")), (Rows{{Cell(QStringLiteral("ok"))}}));
    std::map<QString, int> bySerial;
    for (int i = 0; i < kTags; ++i)
        bySerial[loggedSerial(i)] = i;
    std::map<int, int> rowsOf;
    // A program that died while it made the file leaves it without its table: no row, and intact.
    const bool hasTable =
        !query(alone, QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'ProgrammedLines';")).empty();
    EXPECT_TRUE(hasTable || !whole);
    const Rows rows =
        hasTable ? query(alone, QStringLiteral("SELECT serialNumber, sub251LumSN FROM ProgrammedLines;")) : Rows{};
    for (const auto& row : rows) {
        const auto at = bySerial.find(row[0].value_or(QString()));
        ASSERT_NE(at, bySerial.end()) << row[0];
        const int i = at->second;
        ++rowsOf[i];
        EXPECT_EQ(row[1], Cell(QString::number(kSerialBase + uint64_t(i)))) << "driver " << i;
        EXPECT_TRUE(tagProgrammed(folder, i)) << "row of driver " << i << " whose tag is not programmed";
    }
    for (const auto& [i, n] : rowsOf)
        EXPECT_EQ(n, 1) << "driver " << i << " logged " << n << " times";
    for (int i : mustHold)
        EXPECT_EQ(rowsOf[i], 1) << "driver " << i << " programmed but not in the file alone";
}

}  // namespace

// The program is killed (SIGKILL) at a random moment of a programming run, or right after a random
// reader frame has reached the tag; it is started again, perhaps killed once more, and at last runs
// through. After every death the drivers log file alone holds every driver told programmed, once;
// after the last run every driver is programmed and logged exactly once.
TEST(LogRunKilled, EveryProgrammedDriverIsLoggedOnceInTheFileAlone)
{
    const int total = rounds("NFC_KILL_ROUNDS", kDefaultKillRounds);
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 random(seed);

    // A run that nobody kills: how long it takes and how many reader frames it sends.
    QTemporaryDir first;
    QElapsedTimer clock;
    clock.start();
    const Child whole = runHelper({QStringLiteral("program"), first.path(), QString::number(kTags)});
    const qint64 runUs = clock.nsecsElapsed() / 1000;
    ASSERT_EQ(whole.exitCode, 0);
    const QStringList wholeResults = takeResults(first.path());
    ASSERT_EQ(toldProgrammed(wholeResults).size(), size_t(kTags));
    expectDbAloneHolds(first.path(), toldProgrammed(wholeResults), true);
    int frames = 0;
    for (const QString& l : wholeResults)
        if (l.startsWith(QLatin1String("FRAMES\t")))
            frames = l.mid(7).toInt();
    ASSERT_GT(frames, kTags * 4);

    for (int r = 0; r < total && !::testing::Test::HasFailure(); ++r) {
        SCOPED_TRACE(::testing::Message() << "round " << r);
        QTemporaryDir dir;
        const QString folder = dir.path();
        // Half the rounds die at a moment, half right after a frame.
        const bool atFrame = r % 2 == 1;
        const QStringList args{QStringLiteral("program"), folder, QString::number(kTags)};
        Child c = atFrame ? runHelper(args + QStringList{QString::number(std::uniform_int_distribution<int>(1, frames)(random))})
                          : runHelper(args, std::uniform_int_distribution<qint64>(0, runUs)(random));
        expectDbAloneHolds(folder, toldProgrammed(takeResults(folder)), false);
        if (std::bernoulli_distribution(0.5)(random)) {
            c = runHelper(args, std::uniform_int_distribution<qint64>(0, runUs)(random));
            expectDbAloneHolds(folder, toldProgrammed(takeResults(folder)), false);
        }
        c = runHelper(args);
        ASSERT_EQ(c.exitCode, 0);
        const QStringList results = takeResults(folder);
        EXPECT_EQ(results.filter(QRegularExpression(QStringLiteral("^BOX\t"))), QStringList());
        EXPECT_EQ(results.filter(QStringLiteral("not logged")), QStringList());
        std::set<int> all;
        for (int i = 0; i < kTags; ++i) {
            all.insert(i);
            EXPECT_TRUE(tagProgrammed(folder, i)) << "driver " << i;
        }
        EXPECT_EQ(toldProgrammed(results), all);
        expectDbAloneHolds(folder, all, true);
        EXPECT_EQ(query(dbPath(folder), QStringLiteral("SELECT count(*) FROM ProgrammedLines;")),
                  (Rows{{Cell(QString::number(kTags))}}));
    }
}

// Two copies of the program log into one drivers log that neither has made yet: both bring the new
// file up to date at once, and both write their rows while the other does. No row is lost and no
// fault is shown.
TEST(LogRunTwoCopies, BothLogEveryRowIntoOneNewFileWithoutAFault)
{
    const int total = rounds("NFC_PAIR_ROUNDS", kDefaultPairRounds);
    constexpr int kRows = 40;
    for (int r = 0; r < total && !::testing::Test::HasFailure(); ++r) {
        SCOPED_TRACE(::testing::Message() << "round " << r);
        QTemporaryDir dir;
        const QString folder = dir.path();
        QProcess a, b;
        for (auto [p, name] : {std::pair{&a, "A"}, std::pair{&b, "B"}}) {
            p->setProgram(QStringLiteral(NFC_LOGRUN_HELPER));
            p->setArguments({QStringLiteral("log"), folder, QString::number(kRows), QString::fromLatin1(name)});
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start();
            ASSERT_TRUE(p->waitForStarted(10000));
        }
        // Both wait for this file: they start their work together.
        QThread::msleep(30);
        QFile go(folder + QStringLiteral("/go"));
        ASSERT_TRUE(go.open(QIODevice::WriteOnly));
        go.close();
        for (QProcess* p : {&a, &b}) {
            ASSERT_TRUE(p->waitForFinished(60000));
            EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardOutput().toStdString();
        }
        for (const char* name : {"A", "B"}) {
            QFile f(folder + QStringLiteral("/results-") + QLatin1String(name));
            if (f.open(QIODevice::ReadOnly))
                EXPECT_EQ(f.readAll(), QByteArray()) << name;
        }
        const QString db = folder + QStringLiteral("/db/programmedDriversData_ver_1.db");
        EXPECT_EQ(query(db, QStringLiteral("SELECT count(*), count(DISTINCT serialNumber) FROM ProgrammedLines;")),
                  (Rows{{Cell(QString::number(2 * kRows)), Cell(QString::number(2 * kRows))}}));
        EXPECT_EQ(columnsOf(db).size(), 101);
        EXPECT_EQ(query(folder + QStringLiteral("/db/programmedSettingsData_ver_1.db"),
                        QStringLiteral("SELECT count(*) FROM ProgrammedLines;")),
                  (Rows{{Cell(QStringLiteral("2"))}}));
    }
}
