/*
 * Exercises the SQLite layer below the logs: SQLiteAnswerClass, which keeps a result table, and
 * the functions that run statements and fill it, ExecInt, ExecBound and CreateColoumIfNotExists.
 * Statements run against in-memory databases, and cells are read back with the column first and
 * the row second. Errors go either to a message box or to a string supplied by the caller, so many
 * tests also count the recorded boxes.
 */
#include "logdb/logconnection.h"
#include "logdb/sqliteanswer.h"
#include "platform/conversions.h"
#include "platform/messagebox.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {
// An in-memory database for statements that need no file.
struct MemoryDb {
    // Each open of ":memory:" gives a separate, empty database that vanishes on close, so tests do
    // not see each other's tables.
    sqlite3* db = nullptr;
    MemoryDb() { sqlite3_open(":memory:", &db); }
    ~MemoryDb() { sqlite3_close(db); }
};

// An ASSERT leaves just the function it stands in. After a failure here the calling test is marked
// as failed but goes on with whatever the table holds.
void fill(SQLiteAnswerClass& a, sqlite3* db, const char* sql)
{
    QString e;
    ASSERT_TRUE(ExecBound(db, QString::fromLatin1(sql), {}, &a, &e)) << e.toStdString();
}
}  // namespace

TEST(SQLiteAnswerClass, QueryWithoutRowsLeavesTableEmpty)
{
    MemoryDb m;
    SQLiteAnswerClass a;
    // The statement has a column x but yields no row. Column names are stored along with rows, so
    // the header is missing too.
    fill(a, m.db, "SELECT 1 AS x WHERE 0;");
    EXPECT_EQ(a.GetRowCount(), 0);
    EXPECT_EQ(a.GetColoumCount(), 0);
    EXPECT_EQ(a.GetHeader(0), "ERROR");
    EXPECT_EQ(a.Get(0, 0), "ERROR");
}

TEST(SQLiteAnswerClass, CellsNullEmptyAndMarkerTextAreKeptApart)
{
    MemoryDb m;
    SQLiteAnswerClass a;
    // Covers the look-alikes: a real NULL, an empty text, the texts '_Null' and 'NULL', and a text
    // with a NUL character in the middle.
    fill(a, m.db, "SELECT NULL AS n, '' AS e, '_Null' AS marker, 'NULL' AS word, 'a' || char(0) || 'b' AS nul;");
    ASSERT_EQ(a.GetColoumCount(), 5);
    EXPECT_EQ(a.GetHeader(2), "marker");
    struct Case {
        int col;
        const char* get;
        bool isNull;
    };
    // Get returns "NULL" both for column 0, a real NULL, and for column 3, the word. To tell them
    // apart a caller needs IsNull or Value.
    const Case cases[] = {{0, "NULL", true}, {1, "", false}, {2, "_Null", false}, {3, "NULL", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        EXPECT_EQ(a.Get(c.col, 0), QString::fromLatin1(c.get));
        EXPECT_EQ(a.IsNull(c.col, 0), c.isNull);
        EXPECT_EQ(a.Value(c.col, 0).has_value(), !c.isNull);
    }
    // The third argument replaces the word shown for a real NULL. An empty text is not affected by
    // it.
    EXPECT_EQ(a.Get(0, 0, QStringLiteral("-")), "-");
    EXPECT_EQ(a.Get(1, 0, QStringLiteral("-")), "");
    // A NUL inside a text is kept, not cut off.
    EXPECT_EQ(a.Get(4, 0), QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b"));
}

TEST(SQLiteAnswerClass, IndexesOutsideTheTable)
{
    MemoryDb m;
    SQLiteAnswerClass a;
    fill(a, m.db, "SELECT '7' AS a, '2.5' AS b UNION ALL SELECT '8', '3';");
    ASSERT_EQ(a.GetRowCount(), 2);
    RecordingMessageBoxes boxes;
    struct Case {
        int col, row;
    };
    // One step past the end and one before the start, for columns and for rows. Each read returns
    // its fallback, which for numbers is the caller's default.
    for (const Case c : {Case{2, 0}, Case{-1, 0}, Case{0, 2}, Case{0, -1}}) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
        EXPECT_EQ(a.Get(c.col, c.row), "ERROR");
        EXPECT_TRUE(a.IsNull(c.col, c.row));
        EXPECT_EQ(a.GetInt(c.col, c.row, -5), -5);
        EXPECT_EQ(a.GetFloat(c.col, c.row, -1.25), -1.25);
    }
    EXPECT_EQ(a.GetHeader(2), "ERROR");
    // Four cases give eight boxes, fewer than the number of reads made, so not every read outside
    // the table shows one.
    ASSERT_EQ(boxes.calls.size(), 8);
    EXPECT_EQ(boxes.calls[0].text, "SQL Spalten Zeilenazahl falsch");
    // The failed reads leave the table usable.
    EXPECT_EQ(a.Get(0, 1), "8");
}

TEST(SQLiteAnswerClass, NumbersReadWithPointWhateverTheLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Both the Qt default locale and the program's separator are process-wide, so the old values
    // are kept and put back at the end. The checks in between are EXPECTs, which do not leave the
    // test before that.
    const QChar sep = defaultDecimalSeparator();
    setDefaultDecimalSeparator(QLatin1Char(','));
    MemoryDb m;
    SQLiteAnswerClass a;
    fill(a, m.db, "SELECT '1.5', '1,5', '12', '12a', NULL, ' 3 ';");
    // With the comma set as separator, "1.5" still reads as a number and "1,5" falls back to -1. A
    // conversion that followed the locale would do the reverse.
    EXPECT_DOUBLE_EQ(a.GetFloat(0, 0, -1), 1.5);
    EXPECT_DOUBLE_EQ(a.GetFloat(1, 0, -1), -1);
    EXPECT_DOUBLE_EQ(a.GetFloat(4, 0, -1), -1);
    EXPECT_EQ(a.GetInt(2, 0, -1), 12);
    // The whole text has to be a number of the wanted kind: "12a" is not cut to 12, and "1.5" is
    // not rounded to an integer.
    EXPECT_EQ(a.GetInt(3, 0, -1), -1);
    EXPECT_EQ(a.GetInt(4, 0, -1), -1);
    EXPECT_EQ(a.GetInt(0, 0, -1), -1);
    setDefaultDecimalSeparator(sep);
    QLocale::setDefault(before);
}

TEST(SQLiteAnswerClass, RowOfOtherWidthIsCountedNotStored)
{
    SQLiteAnswerClass a;
    // Insert takes char** arrays as the callback of sqlite3_exec delivers them, hence the writable
    // arrays instead of literals.
    char n0[] = "a", n1[] = "b", v0[] = "1", v1[] = "2";
    char* names[] = {n0, n1};
    char* two[] = {v0, v1};
    char* one[] = {v0};
    a.Insert(2, two, names);
    // The first row fixed the width at 2, so this row of width 1 raises the count but stores no
    // cells.
    a.Insert(1, one, names);
    a.Insert(2, two, names);
    EXPECT_EQ(a.GetRowCount(), 3);
    EXPECT_EQ(a.GetColoumCount(), 2);
    EXPECT_EQ(a.Get(1, 0), "2");
    // The counted but unstored row reads as outside the table; the third row was stored second.
    EXPECT_EQ(a.Get(0, 2), "ERROR");
    // The count is 3 but two rows are stored. Index 1 therefore gives the row inserted last, and
    // index 2 is outside.
    EXPECT_EQ(a.Get(0, 1), "1");
    a.Clear();
    EXPECT_EQ(a.GetRowCount(), 0);
    EXPECT_EQ(a.GetColoumCount(), 0);
    EXPECT_EQ(a.GetHeader(0), "ERROR");
}

// Many rows of mixed cells, both ways of taking a row: every cell reads back as stored, with the
// Windows-1252 bytes decoded, and the cell written into a longer text is the cell that Get gives.
TEST(SQLiteAnswerClass, ManyRowsKeepEveryCell)
{
    // Numbers 0 to 2999 with NULLs and empty texts at different intervals. Row 5 is "5", "r5" and
    // empty; row 7 is "7", NULL and "€ä7", as the bytes 80 E4 are not valid UTF-8 and are read as
    // Windows-1252.
    MemoryDb m;
    const char* sql =
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999) "
        "SELECT i, CASE WHEN i % 7 = 0 THEN NULL ELSE 'r' || i END, "
        "CASE WHEN i % 5 = 0 THEN '' ELSE CAST(x'80E4' AS TEXT) || i END FROM n;";
    const auto expected = [](int i, int col) -> std::optional<QString> {
        if (col == 0)
            return QString::number(i);
        if (col == 1)
            return i % 7 == 0 ? std::nullopt : std::optional<QString>(QStringLiteral("r%1").arg(i));
        return i % 5 == 0 ? QString() : QString::fromUtf8("\xE2\x82\xAC\xC3\xA4") + QString::number(i);
    };
    // One table is filled by ExecBound and the other by ExecInt. Both ways have to give the same
    // cells.
    SQLiteAnswerClass stepped;
    fill(stepped, m.db, sql);
    SQLiteAnswerClass called;
    ASSERT_TRUE(ExecInt(QString::fromLatin1(sql), &called, m.db));
    for (const SQLiteAnswerClass* a : {&stepped, &called}) {
        ASSERT_EQ(a->GetRowCount(), 3000);
        ASSERT_EQ(a->GetColoumCount(), 3);
        for (int i = 0; i < 3000; ++i) {
            for (int col = 0; col < 3; ++col) {
                const std::optional<QString> want = expected(i, col);
                ASSERT_EQ(a->Value(col, i), want) << i << "," << col;
                ASSERT_EQ(a->Get(col, i), want.value_or(QStringLiteral("NULL")));
                // The buffer is made as long as GetSizeBound allows. GetInto returns the position
                // after the last character written, and cutting there removes the unused '#'
                // signs, so a wrong end position shows up in the comparison.
                QString into(a->GetSizeBound(col, i), QLatin1Char('#'));
                into.truncate(a->GetInto(col, i, into.data()) - into.data());
                ASSERT_EQ(into, a->Get(col, i));
            }
        }
        // Outside the table the bound has to leave room for the word ERROR, since GetInto writes
        // it like a normal cell.
        for (const auto& [col, row] : {std::pair{3, 0}, std::pair{0, 3000}, std::pair{-1, 0}}) {
            QString into(a->GetSizeBound(col, row), QLatin1Char('#'));
            into.truncate(a->GetInto(col, row, into.data()) - into.data());
            EXPECT_EQ(into, QStringLiteral("ERROR"));
        }
    }
}

TEST(ExecInt, NullHandleRunsNothingAndShowsNothing)
{
    RecordingMessageBoxes boxes;
    SQLiteAnswerClass a;
    // A null handle is refused quietly: the result is false, with no box and no rows.
    EXPECT_FALSE(ExecInt(QStringLiteral("SELECT 1;"), &a, nullptr));
    EXPECT_FALSE(ExecBound(nullptr, QStringLiteral("SELECT 1;"), {}, &a));
    EXPECT_TRUE(boxes.calls.isEmpty());
    EXPECT_EQ(a.GetRowCount(), 0);
}

TEST(ExecInt, RejectedStatementShowsEngineTextOnceOrHandsItBack)
{
    MemoryDb m;
    {
        RecordingMessageBoxes boxes;
        // Without an error string the engine's message goes to a box. The calls below pass a
        // string, and then the message is returned there and no box appears.
        EXPECT_FALSE(ExecInt(QStringLiteral("SELEKT 1;"), nullptr, m.db));
        ASSERT_EQ(boxes.calls.size(), 1);
        EXPECT_TRUE(boxes.calls[0].text.contains(QStringLiteral("syntax error"))) << boxes.calls[0].text.toStdString();
    }
    RecordingMessageBoxes boxes;
    QString e;
    EXPECT_FALSE(ExecInt(QStringLiteral("SELECT * FROM missing;"), nullptr, m.db, &e));
    EXPECT_EQ(e, "no such table: missing");
    // The statement has one placeholder and no value is given. That is an error, not a silent
    // NULL.
    EXPECT_FALSE(ExecBound(m.db, QStringLiteral("SELECT ?;"), {}, nullptr, &e));
    EXPECT_FALSE(e.isEmpty());
    EXPECT_TRUE(boxes.calls.isEmpty());
    SQLiteAnswerClass a;
    // The rows of both statements land in the same table, and the header remains that of the first
    // statement.
    EXPECT_TRUE(ExecInt(QStringLiteral("SELECT 1 AS one; SELECT 2 AS two;"), &a, m.db));
    EXPECT_EQ(a.GetRowCount(), 2);
    EXPECT_EQ(a.GetHeader(0), "one");
}

TEST(ExecBound, ValuesNeverBecomeStatementText)
{
    MemoryDb m;
    ASSERT_TRUE(ExecInt(QStringLiteral("CREATE TABLE t (v text NULL);"), nullptr, m.db));
    // Contains both kinds of quote and a complete DROP statement. Pasted into the SQL it would end
    // the value and remove the table; bound as a value it is just text.
    const QString hostile = QStringLiteral("x\"); DROP TABLE t; --'");
    const QString withNul = QStringLiteral("be") + QChar(0) + QStringLiteral("fore");
    QString e;
    // std::nullopt is bound as NULL, and the text with a NUL is bound with its full length.
    ASSERT_TRUE(ExecBound(m.db, QStringLiteral("INSERT INTO t VALUES (?),(?),(?);"), {hostile, withNul, std::nullopt},
                          nullptr, &e))
        << e.toStdString();
    SQLiteAnswerClass a;
    // Works only if the table still exists, and finds both texts by equality, so they were stored
    // unchanged. NULL needs its own IS NULL, since = never matches it.
    ASSERT_TRUE(ExecBound(m.db, QStringLiteral("SELECT v FROM t WHERE v = ? OR v = ? OR v IS NULL ORDER BY rowid;"),
                          {hostile, withNul}, &a));
    ASSERT_EQ(a.GetRowCount(), 3);
    EXPECT_EQ(a.Get(0, 0), hostile);
    EXPECT_EQ(a.Get(0, 1), withNul);
    EXPECT_TRUE(a.IsNull(0, 2));
}

TEST(CreateColoumIfNotExists, AddsOnlyWhatIsMissing)
{
    MemoryDb m;
    ASSERT_TRUE(ExecInt(QStringLiteral("CREATE TABLE T (id INTEGER PRIMARY KEY, PWLock text NULL);"), nullptr, m.db));
    RecordingMessageBoxes boxes;
    // The result tells whether the column was there before the call: true for PWLock, false for
    // LstMode when it is added, and true once it exists.
    EXPECT_TRUE(CreateColoumIfNotExists(m.db, QStringLiteral("T"), QStringLiteral("PWLock"), QStringLiteral("text NULL")));
    EXPECT_FALSE(CreateColoumIfNotExists(m.db, QStringLiteral("T"), QStringLiteral("LstMode"), QStringLiteral("text NULL")));
    EXPECT_TRUE(CreateColoumIfNotExists(m.db, QStringLiteral("T"), QStringLiteral("LstMode"), QStringLiteral("text NULL")));
    // The engine names columns without regard to case: an existing column in other case is present,
    // not a failing duplicate addition.
    EXPECT_TRUE(CreateColoumIfNotExists(m.db, QStringLiteral("T"), QStringLiteral("pwlock"), QStringLiteral("text NULL")));
    EXPECT_TRUE(boxes.calls.isEmpty());
    SQLiteAnswerClass a;
    ExecInt(QStringLiteral("PRAGMA table_info(T);"), &a, m.db);
    ASSERT_EQ(a.GetRowCount(), 3);
    EXPECT_EQ(a.Get(1, 2), "LstMode");
    EXPECT_EQ(a.Get(2, 2).toLower(), "text");

    QStringList errors;
    // Returns the number of columns added. LSTMODE exists in other case, A is new, a repeats the A
    // added just before it, and B is new, which makes 2.
    EXPECT_EQ(CreateColoumsIfNotExist(m.db, QStringLiteral("T"),
                                      {QStringLiteral("LSTMODE"), QStringLiteral("A"), QStringLiteral("a"),
                                       QStringLiteral("B")},
                                      QStringLiteral("text NULL"), &errors),
              2);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('|')).toStdString();
    // Asking again for an existing column adds nothing and returns 0.
    EXPECT_EQ(CreateColoumsIfNotExist(m.db, QStringLiteral("T"), {QStringLiteral("A")}, QStringLiteral("text NULL"),
                                      &errors),
              0);
}
