// Rules of the in-memory INI file that settings files rely on.
#include "platform/inifile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <iostream>
#include <sys/wait.h>
#include <sys/resource.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {
QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file gives empty bytes, so a caller sees it as a difference in
    // content and not as an error.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct ReadCase {
    const char* name;
    QByteArray file;
    const char* section;
    const char* key;
    QString expected;  // default is "<def>"
};

class IniReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, ReadsKey)
{
    const ReadCase& c = GetParam();
    const IniFile ini = IniFile::fromBytes(c.file);
    EXPECT_EQ(ini.ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QStringLiteral("<def>")),
              c.expected);
}

// Must be the same text as the default given in ReadsKey; a row that expects it says that the key
// is not found.
const QString kDef = QStringLiteral("<def>");

// Every row parses its own bytes, so the rows do not affect one another. Literals such as
// "\xC3\x9F" "e" are split because a hex escape would otherwise take the following e as one more
// digit. A line that is valid UTF-8 is read as such, another as Windows-1252: a lone C3 byte gives
// U+00C3 while C3 A4 on the next line gives U+00E4. The row names become test names and must be
// unique, made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, IniReadTest,
    ::testing::Values(
        ReadCase{"missingKeyGivesDefault", "[s]\r\na=1\r\n", "s", "b", kDef},
        ReadCase{"missingSectionGivesDefault", "[s]\r\na=1\r\n", "t", "a", kDef},
        ReadCase{"emptyFileGivesDefault", "", "s", "a", kDef},
        ReadCase{"presentEmptyKeyGivesEmpty", "[s]\r\na=\r\n", "s", "a", QString()},
        ReadCase{"valueKeepsBlanks", "[s]\r\na=  x y  \r\n", "s", "a", QStringLiteral("  x y  ")},
        ReadCase{"valueKeepsQuotes", "[s]\r\na=\"q\"\r\n", "s", "a", QStringLiteral("\"q\"")},
        ReadCase{"valueKeepsBackslashesAndSemicolons", "[s]\r\na=C:\\x;y\\n\r\n", "s", "a",
                 QStringLiteral("C:\\x;y\\n")},
        ReadCase{"valueKeepsFurtherEquals", "[s]\r\na=b=c\r\n", "s", "a", QStringLiteral("b=c")},
        ReadCase{"lfLineEnds", "[s]\na=1\nb=2\n", "s", "b", QStringLiteral("2")},
        ReadCase{"crLineEnds", "[s]\ra=1\rb=2", "s", "b", QStringLiteral("2")},
        ReadCase{"lastLineWithoutLineEnd", "[s]\r\na=1\r\nb=2", "s", "b", QStringLiteral("2")},
        ReadCase{"utf8WithBom", "\xEF\xBB\xBF[s]\r\na=Gr\xC3\xBC\xC3\x9F" "e\r\n", "s", "a",
                 QStringLiteral("Gr\u00FC\u00DFe")},
        ReadCase{"utf8WithoutBom", "[s]\r\na=\xE2\x82\xAC 5\r\n", "s", "a", QStringLiteral("\u20AC 5")},
        ReadCase{"windows1252WhenNotUtf8", "[s]\r\na=Gr\xFC\xDF" "e \x80\r\n", "s", "a",
                 QStringLiteral("Gr\u00FC\u00DFe \u20AC")},
        // Each line is decoded on its own: a stray Windows byte elsewhere garbles no UTF-8 value.
        ReadCase{"strayByteInACommentLeavesUtf8Values", "[s]\r\n; caf\xE9\r\na=Stra\xC3\x9F" "enleuchte\r\n", "s",
                 "a", QStringLiteral("Stra\u00DFenleuchte")},
        ReadCase{"strayByteInAnotherValueLeavesThisOne", "[s]\r\na=Stra\xC3\x9F" "e\r\nb=Gr\xFC\xDF" "e\r\n", "s", "a",
                 QStringLiteral("Stra\u00DF" "e")},
        ReadCase{"windowsValueBesideUtf8Values", "[s]\r\na=Stra\xC3\x9F" "e\r\nb=Gr\xFC\xDF" "e\r\n", "s", "b",
                 QStringLiteral("Gr\u00FC\u00DF" "e")},
        ReadCase{"strayByteInAnotherSectionLeavesThisOne", "[x]\r\nk=\xE4\r\n[s]\r\na=\xE2\x82\xAC\r\n", "s", "a",
                 QStringLiteral("\u20AC")},
        ReadCase{"cutUtf8SequenceReadsAsWindows", "[s]\r\na=\xC3\r\nb=\xC3\xA4\r\n", "s", "a", QStringLiteral("\u00C3")},
        ReadCase{"utf8AfterACutSequence", "[s]\r\na=\xC3\r\nb=\xC3\xA4\r\n", "s", "b", QStringLiteral("\u00E4")},
        ReadCase{"bomThenWindowsLine", "\xEF\xBB\xBF[s]\r\na=\xE4\r\n", "s", "a", QStringLiteral("\u00E4")},
        ReadCase{"sectionIgnoresAsciiCase", "[Settings1_VARIABLES]\r\na=1\r\n", "settings1_variables", "a",
                 QStringLiteral("1")},
        ReadCase{"keyIgnoresAsciiCase", "[s]\r\nMidnightDSTOFF=7\r\n", "s", "midnightdstoff", QStringLiteral("7")},
        ReadCase{"nonAsciiCaseIsKept", "[s]\r\n\xC3\x84=1\r\n", "s", "\xC3\xA4", kDef},
        ReadCase{"firstDuplicateKeyWins", "[s]\r\na=first\r\nA=second\r\n", "s", "a", QStringLiteral("first")},
        ReadCase{"keyOfRepeatedSection", "[s]\r\na=1\r\n[t]\r\n[s]\r\nb=2\r\n", "s", "b", QStringLiteral("2")},
        ReadCase{"blanksAroundKeyName", "[s]\r\n  a  =v\r\n", "s", "a", QStringLiteral("v")},
        ReadCase{"commentIsNoKey", "[s]\r\n;a=1\r\n", "s", ";a", kDef},
        ReadCase{"keyBeforeAnySectionIsNoKey", "a=1\r\n[s]\r\n", "s", "a", kDef}),
    [](const auto& info) { return std::string(info.param.name); });

struct RewriteCase {
    const char* name;
    QByteArray file;
    // Applied in this order; an empty list just reads the file and writes it out again.
    std::vector<std::tuple<const char*, const char*, const char*>> writes;
    QByteArray expected;
};

class IniRewriteTest : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(IniRewriteTest, WritesText)
{
    const RewriteCase& c = GetParam();
    IniFile ini = IniFile::fromBytes(c.file);
    for (const auto& [s, k, v] : c.writes)
        ini.WriteString(QString::fromUtf8(s), QString::fromUtf8(k), QString::fromUtf8(v));
    EXPECT_EQ(ini.toBytes(), c.expected);
    // What was written reads back the same.
    EXPECT_EQ(IniFile::fromBytes(ini.toBytes()).toBytes(), c.expected);
}

// The written form has CRLF line ends, UTF-8 text and a blank line after each section; lines
// before the first section get none. A new key goes to the end of its own section: writing s.b,
// s.a, t.x and s.c puts c behind a, ahead of [t]. An existing key keeps its line and its spelling,
// and only the value changes.
INSTANTIATE_TEST_SUITE_P(
    Rules, IniRewriteTest,
    ::testing::Values(
        RewriteCase{"newFileInCallOrder",
                    "",
                    {{"s", "b", "2"}, {"s", "a", "1"}, {"t", "x", ""}, {"s", "c", "3"}},
                    "[s]\r\nb=2\r\na=1\r\nc=3\r\n\r\n[t]\r\nx=\r\n\r\n"},
        RewriteCase{"existingKeyKeepsItsLine",
                    "[s]\nb=2\na=1\nc=3\n",
                    {{"s", "a", "9"}},
                    "[s]\r\nb=2\r\na=9\r\nc=3\r\n\r\n"},
        RewriteCase{"newKeyEndsItsSectionNotTheFile",
                    "[s]\na=1\n[t]\nx=1\n",
                    {{"s", "b", "2"}},
                    "[s]\r\na=1\r\nb=2\r\n\r\n[t]\r\nx=1\r\n\r\n"},
        RewriteCase{"newSectionsAtTheEndInCallOrder",
                    "[s]\na=1\n",
                    {{"z", "k", "1"}, {"y", "k", "2"}, {"z", "m", "3"}},
                    "[s]\r\na=1\r\n\r\n[z]\r\nk=1\r\nm=3\r\n\r\n[y]\r\nk=2\r\n\r\n"},
        RewriteCase{"writeIgnoresCaseAndKeepsSpelling",
                    "[Sec]\nKey=1\n",
                    {{"SEC", "KEY", "2"}},
                    "[Sec]\r\nKey=2\r\n\r\n"},
        RewriteCase{"duplicateKeysSurviveFirstIsSet",
                    "[s]\na=1\na=2\n",
                    {{"s", "a", "3"}},
                    "[s]\r\na=3\r\na=2\r\n\r\n"},
        RewriteCase{"otherSectionsCommentsAndLinesSurvive",
                    "; head\n[other]\nq=\"x\"\n; note\nloose line\n[s]\na=1\n",
                    {{"s", "a", "2"}},
                    "; head\r\n[other]\r\nq=\"x\"\r\n; note\r\nloose line\r\n\r\n[s]\r\na=2\r\n\r\n"},
        RewriteCase{"valuesVerbatim",
                    "",
                    {{"s", "a", "  x  "}, {"s", "b", "\"q\""}, {"s", "c", "a=b"}, {"s", "d", "\xC3\xBC"}},
                    "[s]\r\na=  x  \r\nb=\"q\"\r\nc=a=b\r\nd=\xC3\xBC\r\n\r\n"},
        RewriteCase{"windows1252FileIsWrittenAsUtf8",
                    "[s]\na=\xFC\n",
                    {},
                    "[s]\r\na=\xC3\xBC\r\n\r\n"},
        RewriteCase{"mixedLinesAreAllWrittenAsUtf8",
                    "[s]\n; \xE9t\xE9\na=\xC3\xBC\nb=\xFC\n",
                    {},
                    "[s]\r\n; \xC3\xA9t\xC3\xA9\r\na=\xC3\xBC\r\nb=\xC3\xBC\r\n\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, RefusesWritesThatBreakTheStructure)
{
    IniFile ini = IniFile::fromBytes("[s]\na=1\n");
    // These do not fit the line format. A value x\ny would be cut at the break, and key k=v with
    // value 1 would come back as key k with value v=1.
    const std::vector<std::tuple<QString, QString, QString>> bad = {
        {"s", "a", "x\ny"},  {"s", "a", "x\ry"},  {"s", "k=v", "1"}, {"s", "", "1"},
        {"s", "[t]", "1"},   {"s", ";c", "1"},    {"s]", "a", "1"},   {"s\nt", "a", "1"},
        {"", "a", "1"},      {"s", "a\nb", "1"},
    };
    for (const auto& [s, k, v] : bad)
        EXPECT_THROW(ini.WriteString(s, k, v), EIniFileError) << s.toStdString() << "/" << k.toStdString();
    // The refusal has to come before any change: not even the new section of a refused write may
    // remain.
    EXPECT_EQ(ini.toBytes(), QByteArray("[s]\r\na=1\r\n\r\n"));
}

TEST(IniFile, ExistsAndListings)
{
    const IniFile ini = IniFile::fromBytes("[s]\na=\nB=1\n[t]\n");
    EXPECT_TRUE(ini.SectionExists("S"));
    EXPECT_TRUE(ini.SectionExists("t"));
    EXPECT_FALSE(ini.SectionExists("u"));
    EXPECT_TRUE(ini.ValueExists("s", "a"));
    EXPECT_TRUE(ini.ValueExists("s", "b"));
    EXPECT_FALSE(ini.ValueExists("t", "a"));
    EXPECT_EQ(ini.sections(), (QStringList{"s", "t"}));
    EXPECT_EQ(ini.keys("s"), (QStringList{"a", "B"}));
}

class IniFileOnDisk : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    // Lists files, hidden ones too, but no folders. The checks for left-over copies rest on this,
    // and a folder such as later does not show up in them.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot); }
};

TEST_F(IniFileOnDisk, MissingFileIsEmptyAndUpdateCreatesIt)
{
    IniFile ini(path("new.set"));
    EXPECT_TRUE(ini.sections().isEmpty());
    EXPECT_FALSE(QFile::exists(path("new.set")));
    ini.WriteString("s", "a", "1");
    ini.UpdateFile();
    EXPECT_EQ(readAll(path("new.set")), QByteArray("[s]\r\na=1\r\n\r\n"));
    EXPECT_EQ(entries(), QStringList{"new.set"});  // no temporary file left behind
}

TEST_F(IniFileOnDisk, RewriteKeepsEverythingOfTheFile)
{
    writeAll(path("a.set"), "\xEF\xBB\xBF[x]\r\nk=v\r\n[s]\r\na=1\r\n");
    IniFile ini(path("a.set"));
    ini.WriteString("s", "a", "2");
    ini.UpdateFile();
    EXPECT_EQ(readAll(path("a.set")), QByteArray("[x]\r\nk=v\r\n\r\n[s]\r\na=2\r\n\r\n"));
    EXPECT_EQ(IniFile(path("a.set")).ReadString("x", "k", "-"), "v");
}

TEST_F(IniFileOnDisk, UnwritableTargetsThrowAndLeaveNoFile)
{
    writeAll(path("plain"), "x");
    // A folder that appears at the path after the object was made, a path below a plain file,
    // and a path in a missing folder.
    for (const QString& target : {path("later"), path("plain/inside.set"), path("nodir/inside.set")}) {
        // The object for later is made while nothing stands there; the folder comes after, because
        // opening a folder would throw already here and not in UpdateFile.
        IniFile ini(target);
        ini.WriteString("s", "a", "1");
        if (target.endsWith("later"))
            QDir(dir.path()).mkdir("later");
        EXPECT_THROW(ini.UpdateFile(), EIniFileError) << target.toStdString();
    }
    EXPECT_EQ(entries(), QStringList{"plain"});
    EXPECT_EQ(readAll(path("plain")), QByteArray("x"));
}

TEST_F(IniFileOnDisk, FolderCannotBeOpened)
{
    QDir(dir.path()).mkdir("folder");
    EXPECT_THROW(IniFile{path("folder")}, EIniFileError);
}

TEST_F(IniFileOnDisk, FailedWriteLeavesTheOldFileWhole)
{
    // A file size limit makes the write fail half-way; the old file must stay as it was.
    const QByteArray old = "[s]\r\na=old\r\n";
    writeAll(path("a.set"), old);
    IniFile ini(path("a.set"));
    // 64 KiB, sixteen times the limit set below, so the new text cannot fit.
    ini.WriteString("s", "big", QString(64 * 1024, QLatin1Char('x')));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Passing the limit raises SIGXFSZ, which by default ends the process. Ignored, it turns into
    // a failed write that the save can report.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit goes down; the hard one stays, so the old value can be restored without
    // special rights.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The outcome is kept and checked after the limit is lifted, since test output that goes to a
    // file falls under the same limit.
    bool threw = false;
    try {
        ini.UpdateFile();
    } catch (const EIniFileError&) {
        threw = true;
    }
    // The limit is lifted before the signal gets its old handler back, so no write in between can
    // end the process.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_TRUE(threw);
    EXPECT_EQ(readAll(path("a.set")), old);
    EXPECT_EQ(entries(), QStringList{"a.set"});
}

TEST_F(IniFileOnDisk, ReadOnlyFileIsNotReplaced)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    writeAll(path("ro.set"), "[s]\r\na=1\r\n");
    // A rename asks for rights on the folder and not on the file it replaces, so the save must
    // look at the file itself to refuse.
    QFile::setPermissions(path("ro.set"), QFileDevice::ReadOwner);
    IniFile ini(path("ro.set"));
    ini.WriteString("s", "a", "2");
    EXPECT_THROW(ini.UpdateFile(), EIniFileError);
    EXPECT_EQ(readAll(path("ro.set")), QByteArray("[s]\r\na=1\r\n"));
}

// A copy named as a save of process `pid` on this computer would name it.
QString copyOf(const QString& file, qint64 pid) { return IniFile::temporaryPath(file, pid, 0x1234abcdu); }

void setAge(const QString& path, int seconds)
{
    QFile f(path);
    // Setting a file time needs an open file. ReadWrite keeps the content, where WriteOnly alone
    // would empty it.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-seconds), QFileDevice::FileModificationTime));
}

TEST_F(IniFileOnDisk, EachSaveHasACopyOfItsOwnBesideTheFile)
{
    const QString a = IniFile::temporaryPath(path("a.set"), 42, 1);
    EXPECT_TRUE(a.startsWith(path("a.set") + "."));
    EXPECT_TRUE(a.endsWith(".saving"));
    // The process number and the last argument each change the name, so two processes, or two
    // saves with different numbers, do not share a copy.
    EXPECT_NE(a, IniFile::temporaryPath(path("a.set"), 43, 1));
    EXPECT_NE(a, IniFile::temporaryPath(path("a.set"), 42, 2));
    // The same folder normally means the same file system, where a rename can replace the file in
    // one step.
    EXPECT_EQ(QFileInfo(a).absolutePath(), QFileInfo(path("a.set")).absolutePath());
}

TEST_F(IniFileOnDisk, OnlyStaleCopiesOfThisFileAreRemoved)
{
    writeAll(path("a.set"), "[s]\r\na=1\r\n");
    // A live process that is not this one: a child that waits.
    const pid_t sleeper = fork();
    ASSERT_GE(sleeper, 0);
    // The child must not run on into the rest of the test: it sleeps until a signal comes, and
    // _exit ends it without the parent's buffered output or exit handlers.
    if (sleeper == 0) {
        pause();
        _exit(0);
    }
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        _exit(0);
    // Reaped here, for until then an ended child still holds its process number and could pass for
    // a running one.
    waitpid(gone, nullptr, 0);

    // The same live number under another computer's mark: a process number tells nothing about a
    // process elsewhere, so such copies go by age. The row with process 1, two hours old, is
    // removed although a process 1 runs here too.
    const QString otherHost = path("a.set") + ".0000beef-" + QString::number(sleeper) + "-00000001.saving";
    struct C {
        QString name;
        int ageSeconds;
        bool removed;
    } cases[] = {
        {copyOf(path("a.set"), gone), 0, true},                  // its save was killed
        {copyOf(path("a.set"), sleeper), 0, false},              // a save still running
        {copyOf(path("a.set"), getpid()), 0, false},             // this process's own
        {otherHost, 0, false},                                   // another computer's, fresh
        {path("a.set") + ".0000beef-1-00000002.saving", 7200, true},  // another computer's, two hours old
        {path("a.set.saving"), 5, false},                        // the earlier fixed name, in use
        {path("a.set.saving"), 600, true},                       // the earlier fixed name, left behind
        {copyOf(path("b.set"), gone), 0, false},                 // another file's
        {path("a.set.backup"), 9000, false},                     // no copy at all
        {path("a.set.x-1-2.saving"), 9000, false},               // not our pattern
    };
    for (const C& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The copy says a=9, so reading 1 below shows that the file itself was opened and not the
        // copy.
        writeAll(c.name, "[s]\r\na=9\r\n");
        setAge(c.name, c.ageSeconds);
        // Asked before the save, because the save removes the stale copies.
        const bool stale = IniFile::staleCopies(path("a.set")).contains(c.name);
        EXPECT_EQ(stale, c.removed);
        IniFile ini(path("a.set"));
        EXPECT_EQ(ini.ReadString("s", "a", "-"), "1");
        ini.WriteString("s", "a", "2");
        ini.UpdateFile();
        EXPECT_EQ(readAll(path("a.set")), QByteArray("[s]\r\na=2\r\n\r\n"));
        EXPECT_EQ(QFile::exists(c.name), !c.removed);
        QFile::remove(c.name);
        writeAll(path("a.set"), "[s]\r\na=1\r\n");
    }
    kill(sleeper, SIGKILL);
    waitpid(sleeper, nullptr, 0);
}

TEST_F(IniFileOnDisk, SavingThroughALinkReplacesTheFileItLeadsTo)
{
    QDir(dir.path()).mkdir("store");
    writeAll(path("store/real.set"), "[s]\r\na=1\r\n");
    ASSERT_TRUE(QFile::link(path("store/real.set"), path("link.set")));
    IniFile ini(path("link.set"));
    ini.WriteString("s", "a", "2");
    ini.UpdateFile();
    EXPECT_TRUE(QFileInfo(path("link.set")).isSymLink());
    EXPECT_EQ(readAll(path("store/real.set")), QByteArray("[s]\r\na=2\r\n\r\n"));
    // link.set is listed since it leads to a file; the folder store is not. The second listing
    // covers the folder of the real file, where a copy could also remain.
    EXPECT_EQ(entries(), QStringList{"link.set"});
    EXPECT_EQ(QDir(path("store")).entryList(QDir::Files | QDir::Hidden), QStringList{"real.set"});
}

TEST_F(IniFileOnDisk, FailedSaveRemovesItsCopy)
{
    IniFile ini(path("later"));
    ini.WriteString("s", "a", "1");
    QDir(dir.path()).mkdir("later");
    EXPECT_THROW(ini.UpdateFile(), EIniFileError);
    EXPECT_EQ(entries(), QStringList{});
}

// Rounds of the loops below; fewer under the sanitizers, which make each save slow.
int rounds(int normal)
{
#if defined(__SANITIZE_ADDRESS__)
    // 60 rounds become 15 and 200 saves become 50.
    return normal / 4;
#else
    return normal;
#endif
}

TEST_F(IniFileOnDisk, SaveKilledAtAnyMomentLeavesOneWholeFileAndNoCopyPilesUp)
{
    // A child saves two versions in turn and is killed at some moment: the file is always one
    // whole version, at most the child's copy lies beside it, and the next save clears that.
    IniFile small(path("k.set"));
    small.WriteString("s", "v", "small");
    IniFile big(path("k.set"));
    // 2000 lines, about 95,000 bytes, so that a save of big lasts long enough for a kill to fall
    // into it.
    for (int i = 0; i < 2000; ++i)
        big.WriteString("s", QStringLiteral("k%1").arg(i), QString(40, QLatin1Char('a' + i % 26)));
    // The file exists before the first child starts, so a kill ahead of its first save still finds
    // a whole version.
    small.UpdateFile();
    int roundsWithCopy = 0;
    const int n = rounds(60);
    for (int round = 0; round < n; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                big.UpdateFile();
                small.UpdateFile();
            }
        }
        // Spreads the kill over 300 to 6299 microseconds in a fixed sequence: rounds 0 to 3 wait
        // 300, 2219, 4138 and 6057.
        usleep(static_cast<useconds_t>(300 + (round * 7919) % 6000));
        kill(child, SIGKILL);
        int status = 0;
        // Only after the wait is the child surely gone: it can write no more, and its process
        // number no longer counts as running when the next save looks for stale copies.
        waitpid(child, &status, 0);
        const QByteArray now = readAll(path("k.set"));
        EXPECT_TRUE(now == small.toBytes() || now == big.toBytes()) << "round " << round << ": " << now.size();
        QStringList files = entries();
        // The child's copy ends in a number that is not known here, so the name is cut after the
        // process number and compared as a beginning. The listing is sorted, which puts k.set
        // before its copy.
        const QString copy = QFileInfo(copyOf(path("k.set"), child)).fileName().section('-', 0, 1);
        if (files.size() == 2 && files[1].startsWith(copy))
            ++roundsWithCopy;
        else
            EXPECT_EQ(files, QStringList{"k.set"}) << "round " << round;
        small.UpdateFile();
        EXPECT_EQ(entries(), QStringList{"k.set"}) << "round " << round;
    }
    std::cout << "rounds killed with the copy beside the file: " << roundsWithCopy << " of " << n << "\n";
}

TEST_F(IniFileOnDisk, TwoProcessesSavingTheSameFileNeverLeaveItEmptyOrPartial)
{
    // Two programs save their own version of one file in a loop while a third reads it: every read
    // finds one whole version, and no copy is left once both are done.
    IniFile first(path("shared.set"));
    IniFile second(path("shared.set"));
    for (int i = 0; i < 600; ++i) {
        first.WriteString("s", QStringLiteral("k%1").arg(i), QString(30, QLatin1Char('a')));
        second.WriteString("s", QStringLiteral("k%1").arg(i), QString(30, QLatin1Char('b')));
    }
    // Makes the second text longer than the first; were the file written over in place without
    // being emptied, a shorter save would leave a tail that matches neither.
    second.WriteString("s", "longer", QString(5000, QLatin1Char('b')));
    // Written once before the savers start, so the first read already finds a whole version.
    first.UpdateFile();
    const int saves = rounds(200);
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            int failures = 0;
            for (int i = 0; i < saves; ++i) {
                // A failure is counted and not thrown on, so the child gets through all its saves
                // and does not fall back into the test code.
                try {
                    (c == 0 ? first : second).UpdateFile();
                } catch (const EIniFileError&) {
                    ++failures;
                }
            }
            // The exit status carries the result to the parent, which checks it after the loop.
            _exit(failures == 0 ? 0 : 1);
        }
    }
    int reads = 0, bad = 0, firstSeen = 0, secondSeen = 0;
    const QByteArray a = first.toBytes(), b = second.toBytes();
    bool done[2] = {false, false};
    int status[2] = {0, 0};
    for (;;) {
        int running = 0;
        for (int c = 0; c < 2; ++c) {
            // WNOHANG returns 0 while the child runs, so reading goes on. Once a child is
            // collected it must not be waited for again; that call would fail and never match its
            // number.
            if (!done[c])
                done[c] = waitpid(children[c], &status[c], WNOHANG) == children[c];
            running += done[c] ? 0 : 1;
        }
        // Read after the check on the children, so there is one more read once both have ended.
        const QByteArray now = readAll(path("shared.set"));
        ++reads;
        if (now == a)
            ++firstSeen;
        else if (now == b)
            ++secondSeen;
        else
            ++bad;
        if (running == 0)
            break;
    }
    for (int c = 0; c < 2; ++c)
        EXPECT_TRUE(WIFEXITED(status[c]) && WEXITSTATUS(status[c]) == 0) << "saver " << c << " had failed saves";
    EXPECT_EQ(bad, 0) << "of " << reads << " reads";
    EXPECT_GT(firstSeen + secondSeen, 0);
    EXPECT_EQ(entries(), QStringList{"shared.set"});
    std::cout << reads << " reads during " << 2 * saves << " saves: " << firstSeen << " first, " << secondSeen
              << " second, " << bad << " neither\n";
}

TEST(IniFile, UnboundObjectCannotBeWritten)
{
    // fromBytes gives the object no path, so there is nothing to save to.
    IniFile ini = IniFile::fromBytes("");
    EXPECT_THROW(ini.UpdateFile(), EIniFileError);
}
}  // namespace
