// The list of the five files used last, in the registry stand-in.
#include "settingsfile/recentfiles.h"

#include "platform/registry.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
// The list lives in a store file that outlasts a single test, so it is removed before and after
// each one. Otherwise entries added by one test would appear in the next.
class RecentFilesTest : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(TRegistry::storePath()); }
    void TearDown() override { QFile::remove(TRegistry::storePath()); }
    static QStringList list()
    {
        // The status is checked with EXPECT because the ASSERT macros return without a value and
        // cannot be used in a function that returns a list.
        QString files[kRecentFileCount];
        EXPECT_EQ(readRecentFiles(files), RecentFilesStatus::Ok);
        return QStringList(std::begin(files), std::end(files));
    }
};

TEST_F(RecentFilesTest, FirstRunCreatesTheKeyAndReadsEmpty)
{
    // The array starts filled so that the test proves the read overwrites all five entries with
    // empty text, rather than leaving them untouched.
    QString files[kRecentFileCount] = {"a", "b", "c", "d", "e"};
    EXPECT_EQ(readRecentFiles(files), RecentFilesStatus::Ok);
    for (const QString& f : files)
        EXPECT_TRUE(f.isEmpty());
}

TEST_F(RecentFilesTest, NewestFirstAndAtMostFive)
{
    // Six additions to five places push out f1, the oldest.
    for (int i = 1; i <= 6; ++i)
        ASSERT_EQ(addRecentFile(QStringLiteral("/s/f%1.set").arg(i)), RecentFilesStatus::Ok);
    EXPECT_EQ(list(), (QStringList{"/s/f6.set", "/s/f5.set", "/s/f4.set", "/s/f3.set", "/s/f2.set"}));

    // Reading the values directly pins down the stored layout: File1 is the newest, File5 the
    // oldest, and no sixth value is written. Passing false keeps OpenKey from creating the key, so
    // the assertion fails if adding did not store it.
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(recentFilesKey(), false));
    EXPECT_EQ(reg.ReadString("File1"), "/s/f6.set");
    EXPECT_EQ(reg.ReadString("File5"), "/s/f2.set");
    EXPECT_FALSE(reg.ValueExists("File6"));
}

TEST_F(RecentFilesTest, EmptyEntriesMoveDownAndRepeatsStay)
{
    ASSERT_EQ(addRecentFile("/a.set"), RecentFilesStatus::Ok);
    EXPECT_EQ(list(), (QStringList{"/a.set", "", "", "", ""}));
    // Adding the same path again makes a second entry instead of moving the first.
    ASSERT_EQ(addRecentFile("/a.set"), RecentFilesStatus::Ok);
    ASSERT_EQ(addRecentFile(QStringLiteral("/\u0434\u0430\u043D\u043D\u044B\u0435/m.xml")), RecentFilesStatus::Ok);
    // Paths keep every character: a path that the list cannot give back could not be opened.
    EXPECT_EQ(list(), (QStringList{QStringLiteral("/\u0434\u0430\u043D\u043D\u044B\u0435/m.xml"), "/a.set", "/a.set",
                                   "", ""}));
}

TEST(RecentFileExtension, Cases)
{
    // The extension starts at the last dot after the last slash or backslash and keeps its case. A
    // dot in a folder name does not count, and a name such as .set is all extension.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"/x/a.set", ".set"},       {"/x/a.SET", ".SET"},      {"C:\\d\\m.xml", ".xml"},
        {"/x/a.b.set", ".set"},     {"/x/noext", ""},          {"/x.y/noext", ""},
        {"C:\\x.y\\noext", ""},     {"", ""},                  {"/x/.set", ".set"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(recentFileExtension(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}
}  // namespace

namespace {
TEST(RecentFileCaption, LongPathsAreCutInTheMiddleKeepingTheFileName)
{
    // The ellipsis is a single character, so it takes one place of the permitted length.
    const QChar e(0x2026);
    // With a limit of 20, /file.set takes 9 characters and the ellipsis 1, leaving 10 for
    // /home/user. When the name itself does not fit, both ends share the room equally: a limit of
    // 11 gives 5 + 1 + 5. A path exactly at the limit, like the one of 31 characters, stays whole.
    struct C {
        QString path;
        int max;
        QString caption;
    } cases[] = {
        {"/short/path.set", 64, "/short/path.set"},
        {"/home/user/settings/exactly.set", 31, "/home/user/settings/exactly.set"},
        {"/home/user/a/b/c/d/e/file.set", 20, QStringLiteral("/home/user") + e + "/file.set"},
        {"C:\\Users\\bench\\settings\\file.set", 20, QStringLiteral("C:\\Users\\b") + e + "\\file.set"},
        // A file name too long to keep whole is cut too.
        {"/x/" + QString(40, 'n') + ".set", 21, QStringLiteral("/x/nnnnnnn") + e + "nnnnnn.set"},
        {QString(30, 'n'), 11, QStringLiteral("nnnnn") + e + "nnnnn"},
    };
    for (const C& c : cases) {
        const QString got = recentFileCaption(c.path, c.max);
        EXPECT_EQ(got, c.caption) << c.path.toStdString();
        EXPECT_LE(got.size(), c.max);
    }
}
}  // namespace
