// Log texts: written as UTF-8 that any SQLite reader takes, and logs of the earlier 8-bit form still read.
#include "logdb/logentries.h"
#include "logdb/logreports.h"
#include "logdb/logtext.h"
#include "logdb_testutil.h"
#include "platform/cp1252.h"
#include "platform/messagebox.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStringDecoder>

namespace {
// Texts inside and outside the Windows code page, a four-byte character and a NUL among them.
const std::vector<QString>& texts()
{
    // Static, so each call returns the same vector and an index keeps meaning the same text. The
    // row ids collected later are matched to the texts by this index. The NUL and the leading
    // U+FEFF are joined as QChar, which keeps them visible in the source.
    static const std::vector<QString> t = {
        QStringLiteral("plain ASCII"),
        QStringLiteral("Ä ö ß µ € é ‰ Œ ™"),
        QStringLiteral("Łódź Ωμέγα Ж"),
        QStringLiteral("日本語 \U0001F600 ☀"),
        QStringLiteral("quote \" ' ; , tab\tline\nend"),
        QStringLiteral("before") + QChar(0) + QStringLiteral("after"),
        QChar(0xFEFF) + QStringLiteral("mark first"),
        QString(),
    };
    return t;
}

// Stateless makes the decoder report a sequence cut off at the end as an error. With state it
// would wait for the missing bytes in a further call.
bool validUtf8(const QByteArray& bytes)
{
    QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works lazily: the bytes are converted when the result becomes a QString. Without
    // this variable hasError() would be asked before anything was decoded.
    const QString decoded = d(bytes);
    return !d.hasError();
}

// The raw bytes of one column, through the bare engine.
QByteArray rawCell(const QString& path, const QString& column, qint64 id)
{
    // Any step that fails leaves out empty. Both cleanup calls may run in every case, as SQLite
    // accepts a null statement and a null handle.
    sqlite3* db = nullptr;
    QByteArray out;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // A column name cannot be bound as a parameter, so it is placed into the statement text.
        // Callers pass fixed names.
        const QByteArray q = QStringLiteral("SELECT %1 FROM ProgrammedLines WHERE id = %2;").arg(column).arg(id).toUtf8();
        // The blob pointer belongs to the statement and ends with sqlite3_finalize, so the bytes
        // are copied into out before that. Reading the cell as a blob gives the stored bytes
        // without any conversion.
        if (sqlite3_prepare_v2(db, q.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

// Tries each candidate by really running it with the needed imports, so an interpreter without
// sqlite3 is passed over as well. A program that cannot be started makes waitForFinished fail.
// Returns an empty string when no candidate works, and the caller then skips.
QString python3()
{
    for (const QString& p : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess check;
        check.start(p, {QStringLiteral("-c"), QStringLiteral("import sqlite3, json")});
        if (check.waitForFinished(20000) && check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0)
            return p;
    }
    return QString();
}

// Puts the text into three columns. The one with "T:" in front is never empty, even for the empty
// text. The reader id is the same for every profile, so looking up the newest row by it has to
// choose between rows.
STRUCT_XML_FILE_VARIABLES profileWith(const QString& text)
{
    STRUCT_XML_FILE_VARIABLES p;
    p.feigHandHeldID = QStringLiteral("0xC0FFEE");
    p.familyName = text;
    p.type = QStringLiteral("T:") + text;
    p.sub251LightType.defaultValue = text;
    p.current.defaultValue = QStringLiteral("350");
    return p;
}

TEST(LogText, BytesOfTheEngineToText)
{
    // The bytes are first taken as UTF-8; if they are not valid, the whole text is read as
    // Windows-1252. For example ED A0 80 would be a surrogate, which UTF-8 forbids, so it becomes
    // three characters: í, a no-break space and €. The literal for µ10 is split because the hex
    // escape would otherwise swallow the digits 1 and 0.
    struct C {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"", QString()},
        {"abc", QStringLiteral("abc")},
        {"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", QStringLiteral("ä€\U0001F600")},
        // No valid UTF-8: the bytes of the earlier logs, Windows-1252.
        {"\xE4", QStringLiteral("ä")},
        {"\x80\x8A\x9F", QStringLiteral("€ŠŸ")},
        {"\xB5" "10", QStringLiteral("µ10")},
        {"\xC3", QStringLiteral("Ã")},                 // cut sequence
        {"\xC0\x80", QStringLiteral("À€")},            // overlong NUL
        {"\xED\xA0\x80", QStringLiteral("í\u00A0€")},  // surrogate
        {"ok \xE4 \xC3\xA4", QStringLiteral("ok ä Ã¤")},  // one bad byte makes the whole text 8-bit
    };
    for (const auto& c : cases)
        EXPECT_EQ(logTextFromBytes(c.bytes.constData(), c.bytes.size()), c.text) << c.bytes.toHex().toStdString();
    // The way back: for each text the written bytes are plain UTF-8 and decode to the same text,
    // including the embedded NUL, since the length is passed along.
    for (const QString& t : texts()) {
        const QByteArray b = logTextBytes(t);
        EXPECT_EQ(b, t.toUtf8());
        EXPECT_EQ(logTextFromBytes(b.constData(), b.size()), t);
    }
    // A null pointer reads as empty text.
    EXPECT_EQ(logTextFromBytes(nullptr), QString());
}

TEST_F(LogFolderTest, EveryTextReadsBackUnchangedThroughTheProgramTheEngineAndPython)
{
    RecordingMessageBoxes boxes;
    std::vector<qint64> ids;
    for (const QString& t : texts()) {
        // Each text gets its own row in the same log, and ids[i] remembers the row of texts()[i].
        const LogOutcome out = FeigWriteSettingsToDatabaseInAppdata(profileWith(t), MainState{}, where());
        ASSERT_TRUE(out.ok()) << out.errors.join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(out.rowId);
        ids.push_back(*out.rowId);
    }

    // The program's own reading: the settings row and the report.
    LogConnection log(where(), settingsLogSchema());
    ASSERT_TRUE(log.isOpen());
    const int lightType = parameterColumnIndex("sub251LightType");
    // Must be checked before the index is used: a negative value cast to size_t would point far
    // outside the row.
    ASSERT_GE(lightType, 0);
    for (size_t i = 0; i < ids.size(); ++i) {
        const auto row = readSettingsRow(log, ids[i]);
        ASSERT_TRUE(row);
        // Holds for the empty text too: it comes back as a value, not as NULL.
        EXPECT_EQ((*row)[static_cast<size_t>(lightType)], SqlValue(texts()[i])) << i;
        SQLiteAnswerClass a;
        // The id is passed as text. SQLite converts it for the comparison because the id column
        // has integer affinity.
        ASSERT_TRUE(log.run(QStringLiteral("SELECT familyName, type FROM ProgrammedLines WHERE id = ?;"),
                            {QString::number(ids[i])}, &a));
        EXPECT_EQ(a.Get(0, 0), texts()[i]) << i;
        EXPECT_EQ(a.Get(1, 0), QStringLiteral("T:") + texts()[i]) << i;
        // Looking a row up by a text finds it, which needs the same bytes on both sides.
        SQLiteAnswerClass byText;
        // SQLite compares text by its bytes, so this finds the row only if the bound value is
        // encoded exactly like the stored one.
        ASSERT_TRUE(log.run(QStringLiteral("SELECT id FROM ProgrammedLines WHERE familyName = ?;"), {texts()[i]}, &byText));
        EXPECT_GE(byText.GetRowCount(), 1) << i;
    }
    log.close();
    const ReportListing report = buildLogReport(LogReport::Settings, where());
    ASSERT_TRUE(report.errors.isEmpty());
    // The empty text is left out since every string contains it, and texts with a NUL or a line
    // break are not looked for in the line-based listing.
    for (size_t i = 0; i < ids.size(); ++i)
        if (!texts()[i].isEmpty() && !texts()[i].contains(QChar(0)) && !texts()[i].contains(QLatin1Char('\n')))
            EXPECT_TRUE(report.lines.join(QLatin1Char('\n')).contains(texts()[i])) << i;

    // The bare engine: valid UTF-8 bytes, exactly those of the text.
    for (size_t i = 0; i < ids.size(); ++i) {
        // Bypasses the program's decoding, which would also accept 8-bit bytes and so could not
        // prove that UTF-8 was written.
        const QByteArray raw = rawCell(settingsPath(), QStringLiteral("familyName"), ids[i]);
        EXPECT_TRUE(validUtf8(raw)) << i;
        EXPECT_EQ(raw, texts()[i].toUtf8()) << i;
    }

    // An independent reader, which insists on UTF-8.
    const QString py = python3();
    // Skipping ends the test at this point; the checks above have already run.
    if (py.isEmpty())
        GTEST_SKIP() << "no python3 with its sqlite3 module";
    QProcess proc;
    proc.start(py, {QStringLiteral("-c"),
                    QStringLiteral("import sqlite3, json, sys\n"
                                   "c = sqlite3.connect(sys.argv[1])\n"
                                   "rows = c.execute('SELECT familyName, type, sub251LightType FROM ProgrammedLines "
                                   "ORDER BY id').fetchall()\n"
                                   "print(json.dumps([list(r) for r in rows], ensure_ascii=True))\n"),
                    settingsPath()});
    ASSERT_TRUE(proc.waitForFinished(30000));
    ASSERT_EQ(proc.exitCode(), 0) << proc.readAllStandardError().toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(proc.readAllStandardOutput()).array();
    // The log holds just the rows written above, and ORDER BY id gives them in the order of
    // texts(), so row i belongs to text i.
    ASSERT_EQ(rows.size(), static_cast<int>(texts().size()));
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonArray r = rows[i].toArray();
        EXPECT_EQ(r[0].toString(), texts()[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(r[1].toString(), QStringLiteral("T:") + texts()[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(r[2].toString(), texts()[static_cast<size_t>(i)]) << i;
    }
    EXPECT_TRUE(boxes.calls.isEmpty());
}

TEST_F(LogFolderTest, LogOfTheEarlierWindowsBytesReadsRightBesideNewRows)
{
    RecordingMessageBoxes boxes;
    const QString old = QStringLiteral("Ä ö ß µ € é ‰ Œ ™");
    // Every character has to exist in the code page, otherwise toCp1252 could not represent the
    // text and the comparison later would fail for the wrong reason.
    ASSERT_TRUE(isCp1252(old));
    // A log written before: the same texts as Windows-1252 bytes in the text columns.
    ASSERT_TRUE(FeigWriteSettingsToDatabaseInAppdata(profileWith(QStringLiteral("x")), MainState{}, where()).ok());
    {
        // The bytes are written through the engine itself, because the program's own writing would
        // turn them into UTF-8. SQLite stores bound text without checking its encoding.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(settingsPath()).constData(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        // ?1 stands in three places and is bound once. The date of 2015 makes this row clearly
        // older than the one written next, so which row is the newest does not depend on two equal
        // timestamps.
        ASSERT_EQ(sqlite3_prepare_v2(db,
                                     "UPDATE ProgrammedLines SET familyName = ?1, type = ?1, sub251LightType = ?1, "
                                     "datetime = '2015-01-01 00:00:00' WHERE id = 1;",
                                     -1, &st, nullptr),
                  SQLITE_OK);
        const QByteArray bytes = toCp1252(old);
        // Makes sure the fallback is really used: Ä is the single byte C4, and the space after it
        // is no continuation byte, so UTF-8 decoding fails.
        ASSERT_FALSE(validUtf8(bytes));
        // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes.
        sqlite3_bind_text(st, 1, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    // A row written now stands beside it.
    const QString now = QStringLiteral("Łódź Ä");
    ASSERT_TRUE(FeigWriteSettingsToDatabaseInAppdata(profileWith(now), MainState{}, where()).ok());

    LogConnection log(where(), settingsLogSchema());
    SQLiteAnswerClass a;
    ASSERT_TRUE(log.run(QStringLiteral("SELECT familyName, sub251LightType FROM ProgrammedLines ORDER BY id;"), {}, &a));
    ASSERT_EQ(a.GetRowCount(), 2);
    // Get takes the column first and then the row, so row 0 is the old entry and row 1 the new
    // one. The encoding is decided per text, which lets both forms stand in one file.
    EXPECT_EQ(a.Get(0, 0), old);
    EXPECT_EQ(a.Get(1, 0), old);
    EXPECT_EQ(a.Get(0, 1), now);
    // Both rows carry this reader id, so the result must be the later row with the UTF-8 text.
    const auto newest = readNewestSettingsRow(log, SettingsKey::FeigReader, QStringLiteral("0xC0FFEE"));
    ASSERT_TRUE(newest);
    EXPECT_EQ((*newest)[static_cast<size_t>(parameterColumnIndex("sub251LightType"))], SqlValue(now));
    log.close();
    // The old bytes stay as they are; nothing rewrites a log.
    EXPECT_EQ(rawCell(settingsPath(), QStringLiteral("familyName"), 1), toCp1252(old));

    const ReportListing report = buildLogReport(LogReport::Settings, where());
    ASSERT_TRUE(report.errors.isEmpty());
    const QString all = report.lines.join(QLatin1Char('\n'));
    // Both forms appear properly decoded in one listing.
    EXPECT_TRUE(all.contains(old));
    EXPECT_TRUE(all.contains(now));
    EXPECT_TRUE(boxes.calls.isEmpty());
}
}  // namespace
