/*
 * Checks the platform layer against real files, folders and environment variables: Windows-1252
 * text, the registry store, the data folder, the error boundary and language files. The registry
 * tests share one store file; the first expects no Language value in it yet, and the second takes
 * the file away and leaves none. The folder test compares with XDG_DATA_HOME, which must be set
 * before the run. Language files live in a temporary folder of their own.
 */
#include "platform/appdata.h"
#include "platform/cp1252.h"
#include "platform/errorboundary.h"
#include "platform/languagemodule.h"
#include "platform/messagebox.h"
#include "platform/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Cp1252, RoundTripsTheHighRangeAndReplacesOthers)
{
    const QByteArray bytes("\x80\x8A\x9F\xC4\xE4\xDF\x41", 7);
    const QString text = fromCp1252(bytes);
    EXPECT_EQ(text, QStringLiteral("\u20AC\u0160\u0178\u00C4\u00E4\u00DFA"));
    EXPECT_EQ(toCp1252(text), bytes);
    EXPECT_TRUE(isCp1252(text));
    // U+4E2D has no place in the code page and becomes one question mark; isCp1252 tells of such a
    // loss beforehand.
    EXPECT_EQ(toCp1252(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
    EXPECT_FALSE(isCp1252(QStringLiteral("\u4E2D")));
    // Unassigned bytes keep their value.
    EXPECT_EQ(toCp1252(fromCp1252(QByteArray("\x81\x8D", 2))), QByteArray("\x81\x8D", 2));
}

TEST(Registry, IntegerRoundTripAndMissingValues)
{
    {
        // The inner block ends this object before the next one reads, so the values must outlast
        // the object that wrote them.
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kRegistryRootKey + QStringLiteral("\\General_Settings"), true));
        EXPECT_FALSE(reg.ValueExists(QStringLiteral("Language")));
        EXPECT_THROW(reg.ReadInteger(QStringLiteral("Language")), ERegistryException);
        reg.WriteInteger(QStringLiteral("Language"), 1);
        reg.WriteString(QStringLiteral("Text"), QStringLiteral("x"));
        reg.CloseKey();
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kRegistryRootKey + QStringLiteral("\\General_Settings"), false));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Language")), 1);
    // Text holds x, so asking for it as an integer throws instead of giving 0.
    EXPECT_THROW(reg.ReadInteger(QStringLiteral("Text")), ERegistryException);
    // Another subkey holds nothing of this one.
    TRegistry other;
    // Without the create flag a missing key is refused; the same call with true makes it.
    EXPECT_FALSE(other.OpenKey(kRegistryRootKey + QStringLiteral("\\NFC_model"), false));
    ASSERT_TRUE(other.OpenKey(kRegistryRootKey + QStringLiteral("\\NFC_model"), true));
    EXPECT_FALSE(other.ValueExists(QStringLiteral("Language")));
    EXPECT_TRUE(TRegistry::storePath().startsWith(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))));
}

TEST(Registry, UnusableStoreCannotBeOpened)
{
    // A folder where the store file should be makes it unusable.
    QFile::remove(TRegistry::storePath());
    // mkpath fails while a file holds the path, hence the removal first; where no file exists,
    // that removal just returns false.
    ASSERT_TRUE(QDir().mkpath(TRegistry::storePath()));
    TRegistry reg;
    EXPECT_FALSE(reg.OpenKey(kRegistryRootKey + QStringLiteral("\\General_Settings"), true));
    // Frees the path so that a later test can have a store file there again.
    QDir(TRegistry::storePath()).removeRecursively();
}

TEST(AppData, CreatesTheTwoLevelsAndEndsWithSeparator)
{
    const QString p = Create_dir_in_Appdata(kAppDataFolder, QStringLiteral("settings"));
    const QString base = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
    EXPECT_EQ(p, base + QStringLiteral("/ZED idadaduvuvadu Zudodiva QD/settings/"));
    EXPECT_TRUE(QFileInfo(p).isDir());
    // Again: an existing folder is no error.
    EXPECT_EQ(Create_dir_in_Appdata(kAppDataFolder, QStringLiteral("settings")), p);
    // A file in the way is not reported; the path comes back all the same.
    QFile f(base + QStringLiteral("/ZED idadaduvuvadu Zudodiva QD/print"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(Create_dir_in_Appdata(kAppDataFolder, QStringLiteral("print")),
              base + QStringLiteral("/ZED idadaduvuvadu Zudodiva QD/print/"));
}

TEST(AppDataDeathTest, NoDataFolderEndsTheProgram)
{
    // The threadsafe style starts the test program anew for the child, and the changed variables
    // stay in that child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            qputenv("XDG_DATA_HOME", "/proc/nonexistent/none");
            qputenv("HOME", "/proc/nonexistent");
            Create_dir_in_Appdata(kAppDataFolder, QStringLiteral("database"));
        },
        ::testing::ExitedWithCode(1), "");
}

TEST(ErrorBoundary, ShowsTheMessageAndSwallowsTheException)
{
    RecordingMessageBoxes boxes;
    setApplicationTitle(QStringLiteral("App"));
    guarded([] { throw std::runtime_error("'x' is not a valid integer value"); });
    // An int carries no message: the boundary still catches it and shows an empty text.
    guarded([] { throw 42; });
    ASSERT_EQ(boxes.calls.size(), 2);
    EXPECT_EQ(boxes.calls[0].text, QStringLiteral("'x' is not a valid integer value."));
    EXPECT_EQ(boxes.calls[0].caption, QStringLiteral("App"));
    EXPECT_EQ(boxes.calls[0].icon, MsgIcon::Error);
    EXPECT_EQ(boxes.calls[1].text, QString());
}

TEST(LanguageModule, FindsThreeLetterThenTwoLetterFiles)
{
    QTemporaryDir dir;
    auto write = [&](const QString& name, const QByteArray& content) {
        QFile f(dir.path() + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    };
    // The file mixes a comment, both line ends, a written \n that must become a real line break,
    // and a line without '=' that must not stop the load.
    write(QStringLiteral("prog.DEU"), "# comment\r\nForm1.lblWelcome=willkommen\r\nForm3.Label1=a\\nb\r\nbroken\n");
    write(QStringLiteral("prog.FR"), "Form1.lblWelcome=bienvenue\n");
    LanguageModule m;
    EXPECT_FALSE(m.load(1033, dir.path(), QStringLiteral("prog")));
    EXPECT_FALSE(m.loaded());
    ASSERT_TRUE(m.load(1031, dir.path(), QStringLiteral("prog")));
    EXPECT_EQ(m.text(QStringLiteral("Form1"), QStringLiteral("lblWelcome")), QStringLiteral("willkommen"));
    EXPECT_EQ(m.text(QStringLiteral("Form3"), QStringLiteral("Label1")), QStringLiteral("a\nb"));
    EXPECT_TRUE(m.text(QStringLiteral("Form1"), QStringLiteral("missing")).isNull());
    // No three-letter file exists for 1036, so the search goes on to prog.FR.
    ASSERT_TRUE(m.load(1036, dir.path(), QStringLiteral("prog")));
    EXPECT_EQ(m.text(QStringLiteral("Form1"), QStringLiteral("lblWelcome")), QStringLiteral("bienvenue"));
    // A failed load keeps the module in force.
    EXPECT_FALSE(m.load(1049, dir.path(), QStringLiteral("prog")));
    EXPECT_EQ(m.lcid(), 1036);
}

}  // namespace
