/*
 * Checks the two log tables from two sides: the column lists and CREATE texts as plain data, and
 * the database files that the log functions leave on disk. The tests on files write entries or
 * build a report first, then read the file with their own SQL through the helpers columnsOf, query
 * and rowById. That order matters, because opening a log is what creates the file, adds missing
 * columns and adds missing indexes. expectedColumns gives the full column order that new files and
 * upgraded files are compared with.
 */
#include "logdb/logentries.h"
#include "logdb/logreports.h"
#include "logdb/logschema.h"
#include "logdb_testutil.h"
#include "platform/appdata.h"
#include "platform/messagebox.h"

#include <QFileInfo>
#include <QSet>

namespace {
// Joins the parts in table order: id, the columns of the CREATE text, then the upkeep columns.
// Comparisons with this list therefore fail on a column in the wrong place as well as on a missing
// one.
QStringList expectedColumns(const QStringList& createColumns)
{
    return QStringList{QStringLiteral("id")} + createColumns + upkeepColumns();
}
}  // namespace

TEST(LogSchema, ColumnListsAndCreateTexts)
{
    EXPECT_EQ(upkeepColumns().size(), 82);
    // Putting the names into a set drops repeats, so a size of 82 here as well proves that no name
    // occurs twice. SQLite refuses a second column of the same name.
    EXPECT_EQ(QSet<QString>(upkeepColumns().begin(), upkeepColumns().end()).size(), 82);
    EXPECT_EQ(settingsCreateColumns().size(), 23);
    EXPECT_EQ(driversCreateColumns().size(), 18);
    // The counts hang together: 18 + 82 = 100 for the drivers report, and 23 + 82 = 105 for the
    // settings report, less the two names checked as absent below, gives 103. Adding a column to a
    // list means changing these numbers too.
    EXPECT_EQ(driversReportColumns().size(), 100);
    EXPECT_EQ(settingsReportColumns().size(), 103);
    EXPECT_FALSE(settingsReportColumns().contains(QStringLiteral("lifeTime")));
    EXPECT_FALSE(settingsReportColumns().contains(QStringLiteral("sub253LumLifeTime")));
    // Start and end are compared letter by letter, including the two spaces after INTEGER, so even
    // a change of spacing in the CREATE text fails here.
    EXPECT_TRUE(driversLogSchema().createText.startsWith(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS [ProgrammedLines] ([id] INTEGER  NOT NULL PRIMARY KEY AUTOINCREMENT, [datetime] text "
        "NULL, [enOcean_HandHeldID] text NULL, [programmer_NFC_FW] text NULL, [programmerID] text NULL,")));
    EXPECT_TRUE(driversLogSchema().createText.endsWith(QStringLiteral("[extNTC_CutOffTemp] text NULL );")));
    // The two settings layouts spell this column with a different first letter. contains() minds
    // case, so each line accepts just its own spelling, although SQLite would treat both as the
    // same column.
    EXPECT_TRUE(settingsLogSchemaOfDriverEntries().createText.contains(QStringLiteral("[ExtNTC_Level1] text NULL")));
    EXPECT_TRUE(settingsLogSchema().createText.contains(QStringLiteral("[extNTC_Level1] text NULL")));
    // Every parameter column of a drivers row is a column of both tables.
    for (const ParameterColumn& c : kParameterColumns) {
        const QString n = QString::fromLatin1(c.name);
        EXPECT_TRUE(driversReportColumns().contains(n)) << c.name;
        EXPECT_TRUE(expectedColumns(settingsCreateColumns()).contains(n)) << c.name;
        // Exactly one of param and mainText must be set. The != between the two null checks fails
        // both when a column has no source and when it has two.
        EXPECT_TRUE((c.param == nullptr) != (c.mainText == nullptr)) << c.name;
    }
}

TEST_F(LogFolderTest, FirstEntriesCreateFoldersFilesAndFullTables)
{
    // The per-user folder of this test run (HOME and XDG folders are private to the test binary).
    const QString base = userAppDataFolder() + QStringLiteral("/ZED idadaduvuvadu Zudodiva QD");
    // The file must not exist yet, otherwise the row id of 1 and the full column list below would
    // say nothing about a newly created file.
    ASSERT_FALSE(QFileInfo::exists(base + QStringLiteral("/database/programmedSettingsData_ver_1.db")));
    RecordingMessageBoxes boxes;
    MainState main;
    STRUCT_XML_FILE_VARIABLES p;
    p.feigHandHeldID = QStringLiteral("0x1234");
    // No folder is passed here, unlike in the tests that pass where(), so this takes the default
    // path below the per-user folder.
    const LogOutcome s = FeigWriteSettingsToDatabaseInAppdata(p, main);
    EXPECT_TRUE(s.ok()) << s.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(s.rowId, 1);
    // The id of the settings row is handed on to the drivers entry, so the settings have to be
    // written first.
    const LogOutcome d = FeigWriteDriversToDatabaseInAppdataWithSettings(main, p, s.rowId,
                                                                         {QStringLiteral("0x1234"), QStringLiteral("1"), {}});
    EXPECT_TRUE(d.ok()) << d.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(d.rowId, 1);
    const QString folder = base + QStringLiteral("/database/");
    // Compares names and order in one go, against the list that starts with id and ends with the
    // upkeep columns.
    EXPECT_EQ(columnsOf(folder + QStringLiteral("programmedSettingsData_ver_1.db")),
              expectedColumns(settingsCreateColumns()));
    EXPECT_EQ(columnsOf(folder + QStringLiteral("programmedDriversData_ver_1.db")),
              expectedColumns(driversCreateColumns()));
    // 1 id + 23 created + 82 upkeep columns = 106; for the drivers file below, 1 + 18 + 82 = 101.
    EXPECT_EQ(columnsOf(folder + QStringLiteral("programmedSettingsData_ver_1.db")).size(), 106);
    EXPECT_EQ(columnsOf(folder + QStringLiteral("programmedDriversData_ver_1.db")).size(), 101);
    // 0 is SQLite's value for no automatic vacuum. The setting is stored in the file, so reading
    // it on another connection shows what the file was created with.
    EXPECT_EQ(query(folder + QStringLiteral("programmedDriversData_ver_1.db"), QStringLiteral("PRAGMA auto_vacuum;"))[0][0],
              Cell(QStringLiteral("0")));
    EXPECT_TRUE(boxes.calls.isEmpty());
}

TEST_F(LogFolderTest, OlderDriversFileGainsUpkeepColumnsAndKeepsItsRows)
{
    copyFixture(QStringLiteral("drivers_18_columns.db"), driversPath());
    // Taken before the program opens the file, because building the report already performs the
    // upgrade.
    const Rows before = query(driversPath(), QStringLiteral("SELECT * FROM ProgrammedLines ORDER BY id;"));
    const ReportListing r = buildLogReport(LogReport::Drivers, where());
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(columnsOf(driversPath()), expectedColumns(driversCreateColumns()));
    // The old cells are unchanged, the added ones NULL; the 8-bit text reads back in its code page.
    const Rows after = query(driversPath(), QStringLiteral("SELECT * FROM ProgrammedLines ORDER BY id;"));
    ASSERT_EQ(after.size(), 2u);
    for (size_t r2 = 0; r2 < after.size(); ++r2) {
        // SQLite appends added columns at the end, so the width of the old row is the border:
        // cells before it must be equal, cells from it onwards must be NULL.
        for (size_t c = 0; c < before[r2].size(); ++c)
            EXPECT_EQ(after[r2][c], before[r2][c]) << "row " << r2 << " col " << c;
        for (size_t c = before[r2].size(); c < after[r2].size(); ++c)
            EXPECT_FALSE(after[r2][c].has_value()) << "row " << r2 << " col " << c;
    }
    // The stored byte for µ is not valid UTF-8 on its own, so the cell is right only if the helper
    // falls back to the 8-bit code page.
    EXPECT_EQ(rowById(driversPath(), 1)[QStringLiteral("extNTC_CutOffTemp")], Cell(QStringLiteral("µ10")));
    // One header line and the two rows of the fixture.
    ASSERT_EQ(r.lines.size(), 3);
    EXPECT_TRUE(r.lines[1].startsWith(QStringLiteral("0 ; 2015-03-02 11:00:00 ; NULL ; NULL ; NULL ; 0x0A0B0C0D ; "
                                                     "0000000000000043 ; 700 ; NULL")))
        << r.lines[1].toStdString();
    EXPECT_TRUE(r.lines[2].contains(QStringLiteral(" ; µ10 ; NULL ; ")));

    // A second connection adds nothing and changes nothing.
    const QString schemaBefore =
        query(driversPath(), QStringLiteral("SELECT sql FROM sqlite_master WHERE name='ProgrammedLines';"))[0][0].value();
    // Comparing the stored CREATE text afterwards shows any column added a second time, since
    // ALTER TABLE rewrites that text in sqlite_master.
    buildLogReport(LogReport::Drivers, where());
    EXPECT_EQ(query(driversPath(), QStringLiteral("SELECT sql FROM sqlite_master WHERE name='ProgrammedLines';"))[0][0],
              Cell(schemaBefore));
    EXPECT_EQ(query(driversPath(), QStringLiteral("SELECT * FROM ProgrammedLines ORDER BY id;")), after);
}

TEST_F(LogFolderTest, SettingsLogOfDriverEntryLayoutTakesEveryOperation)
{
    copyFixture(QStringLiteral("settings_driver_entry_layout.db"), settingsPath());
    MainState main;
    STRUCT_XML_FILE_VARIABLES p;
    p.feigHandHeldID = QStringLiteral("0xAB12");
    p.ExtNTCLevel1.defaultValue = QStringLiteral("91");
    const LogOutcome s = FeigWriteSettingsToDatabaseInAppdata(p, main, where());
    ASSERT_TRUE(s.ok()) << s.errors.join(QLatin1Char('\n')).toStdString();
    // The fixture already holds row 1, so the new entry gets id 2.
    EXPECT_EQ(s.rowId, 2);
    // Still 106 columns: names that differ from the expected ones in case alone count as present
    // and are not added again.
    EXPECT_EQ(columnsOf(settingsPath()).size(), 106);
    EXPECT_EQ(rowById(settingsPath(), 2)[QStringLiteral("ExtNTC_Level1")], Cell(QStringLiteral("91")));
    // The old row holds NULL in the columns that came with the upgrade.
    EXPECT_EQ(rowById(settingsPath(), 1)[QStringLiteral("daScene0")], Cell());
    EXPECT_EQ(rowById(settingsPath(), 1)[QStringLiteral("LstLevel")], Cell(QString()));

    const ReportListing r = buildLogReport(LogReport::Settings, where());
    ASSERT_EQ(r.lines.size(), 3);
    // The header shows the spelling that this file uses, with a capital E, not the spelling of the
    // normal settings layout.
    EXPECT_TRUE(r.lines[0].contains(QStringLiteral(" ; ExtNTC_Level1 ; extNTC_Temp2 ; ExtNTC_Level2 ; ExtNTC_CutOffTemp ; ")))
        << r.lines[0].toStdString();
}

TEST_F(LogFolderTest, ReportWalksTheDatetimeIndex)
{
    for (LogReport which : {LogReport::Drivers, LogReport::Settings}) {
        // Building the report first creates the file with its indexes; without it there would be
        // no table to ask for a plan.
        buildLogReport(which, where());
        const QString path = which == LogReport::Drivers ? driversPath() : settingsPath();
        QStringList plan;
        // The last column of each EXPLAIN QUERY PLAN row is the readable step, which names the
        // index in use.
        for (const auto& row : query(path, QStringLiteral("EXPLAIN QUERY PLAN ") + reportQuery(which)))
            plan.append(row.back().value_or(QString()));
        const QString p = plan.join(QLatin1Char('|'));
        EXPECT_TRUE(p.contains(QStringLiteral("ProgrammedLines_datetime"))) << p.toStdString();
        // SQLite reports a TEMP B-TREE when it has to sort the rows itself. Its absence shows that
        // the index already delivers the order.
        EXPECT_FALSE(p.contains(QStringLiteral("TEMP B-TREE"))) << p.toStdString();
    }
    // The stick's lookup of the newest settings row of an id has its index too.
    QStringList plan;
    // An index on the id text and datetime also covers the last sort key: id is the INTEGER
    // PRIMARY KEY, hence the rowid, which SQLite keeps at the end of every index entry.
    for (const auto& row :
         query(settingsPath(), QStringLiteral("EXPLAIN QUERY PLAN SELECT nomCurrent FROM ProgrammedLines WHERE "
                                              "enOcean_HandHeldID = 'x' ORDER BY datetime DESC, id DESC LIMIT 1;")))
        plan.append(row.back().value_or(QString()));
    EXPECT_TRUE(plan.join(QLatin1Char('|')).contains(QStringLiteral("ProgrammedLines_enOcean_datetime")))
        << plan.join(QLatin1Char('|')).toStdString();
}

// An index that an older version did not make is added where the file can be written; a file that
// cannot be written is still listed without it, and without a fault.
TEST_F(LogFolderTest, MissingIndexIsAddedOnlyWhereTheFileCanBeWritten)
{
    RecordingMessageBoxes boxes;
    { LogConnection made(where(), driversLogSchema()); }
    // Leaves the table with one of its two named indexes, like a file made before this index
    // existed.
    execRaw(driversPath(), QStringLiteral("DROP INDEX ProgrammedLines_serialNumber;"));
    const auto indexes = [&] {
        return query(driversPath(), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                                                   "name LIKE 'ProgrammedLines_%';"))[0][0];
    };
    {
        Unwritable ro(driversPath());
        // File permissions do not stop every account, root for example, so the test is skipped
        // where the file stays writable.
        if (!ro.ok())
            GTEST_SKIP() << "cannot make a file read-only here";
        const ReportListing r = buildLogReport(LogReport::Drivers, where());
        EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(QLatin1Char('\n')).toStdString();
        // The report came without errors, yet the count is still 1: the index could not be added
        // and that is not treated as a fault.
        EXPECT_EQ(indexes(), Cell(QStringLiteral("1")));
    }
    // Outside the block the file can be written again, and the same call now brings the count back
    // to 2.
    const ReportListing r = buildLogReport(LogReport::Drivers, where());
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(indexes(), Cell(QStringLiteral("2")));
    EXPECT_TRUE(boxes.calls.isEmpty());
}
