/*
 * Reports are built from the two logs and their text lines are checked against the rows. A listing
 * starts with a header line, followed by at most 500 rows, newest first, numbered from 0 and with
 * cells joined by " ; ". The tests put rows in through the log entries or raw SQL, call
 * buildLogReport, and compare with a query of their own or with reportLines on the same query's
 * result table. A log that cannot be used gives errors and no lines.
 */
#include "logdb/logentries.h"
#include "logdb/logreports.h"
#include "logdb_testutil.h"
#include "platform/messagebox.h"

TEST_F(LogFolderTest, ReportOfAMissingLogCreatesItAndListsNoRow)
{
    for (LogReport which : {LogReport::Drivers, LogReport::Settings}) {
        const ReportListing r = buildLogReport(which, where());
        EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(QLatin1Char('\n')).toStdString();
        // With no rows the header is the word "Number" alone, without the column names that a
        // filled log shows.
        EXPECT_EQ(r.lines, QStringList{QStringLiteral("Number")});
    }
    // The report has created both files with their full column sets, so a later entry finds them
    // ready.
    EXPECT_EQ(columnsOf(driversPath()).size(), 101);
    EXPECT_EQ(columnsOf(settingsPath()).size(), 106);
}

TEST_F(LogFolderTest, ReportListsTheNewest500NewestFirst)
{
    execRaw(driversPath(), driversLogSchema().createText);
    // 520 rows over a few seconds, several in one second, written out of time order.
    QString sql = QStringLiteral("BEGIN;");
    // Since 7 and 60 share no factor, the seconds run through all 60 values in mixed order: 0, 7,
    // 14 and so on. 520 rows give each second eight or nine rows, so ties are common.
    for (int i = 0; i < 520; ++i)
        sql += QStringLiteral("INSERT INTO ProgrammedLines (datetime, serialNumber) VALUES ('2024-01-01 00:00:%1', '%2');")
                   .arg((i * 7) % 60, 2, 10, QLatin1Char('0'))
                   .arg(i);
    // One transaction around all inserts spares a separate commit for each of the 520 rows.
    sql += QStringLiteral("COMMIT;");
    execRaw(driversPath(), sql);
    const ReportListing r = buildLogReport(LogReport::Drivers, where());
    // The header and 500 rows; the 20 oldest are left out.
    ASSERT_EQ(r.lines.size(), 501);
    // The id settles ties within a second. Second 59 belongs to the serials 17, 77 and so on up to
    // 497, so 497 comes first.
    const Rows expected = query(driversPath(), QStringLiteral("SELECT datetime, serialNumber FROM ProgrammedLines "
                                                              "ORDER BY datetime DESC, id DESC LIMIT 500;"));
    for (int k = 0; k < 500; ++k) {
        const QStringList cells = r.lines[k + 1].split(QStringLiteral(" ; "));
        ASSERT_EQ(cells.size(), 101);
        EXPECT_EQ(cells[0], QString::number(k));
        EXPECT_EQ(cells[1], expected[static_cast<size_t>(k)][0].value());
        // Cell 6 is the serial number: the row number, the time and four id columns come before
        // it.
        EXPECT_EQ(cells[6], expected[static_cast<size_t>(k)][1].value());
    }
    EXPECT_TRUE(r.lines[1].startsWith(QStringLiteral("0 ; 2024-01-01 00:00:59 ; ")));
}

TEST_F(LogFolderTest, ReportLinesShowHeaderNullAndEmptyCells)
{
    STRUCT_XML_FILE_VARIABLES p;
    p.current.defaultValue = QStringLiteral("350");
    p.lifeTime.defaultValue = QStringLiteral("50000");
    p.sub253LumLifeTime.defaultValue = QStringLiteral("hidden");
    // Contains the separator itself, to show that cells are written without any escaping.
    p.familyName = QStringLiteral("Fam ; ily");
    MainState m;
    const LogOutcome s = FeigWriteSettingsToDatabaseInAppdata(p, m, where());
    ASSERT_TRUE(s.ok());
    FeigWriteDriversToDatabaseInAppdataWithSettings(m, p, s.rowId, {QStringLiteral("0x9"), QStringLiteral("0042"), {}},
                                                    where());

    const ReportListing d = buildLogReport(LogReport::Drivers, where());
    ASSERT_EQ(d.lines.size(), 2);
    EXPECT_EQ(d.lines[0], QStringLiteral("Number ; ") + driversReportColumns().join(QStringLiteral(" ; ")));
    EXPECT_TRUE(d.lines[0].startsWith(QStringLiteral("Number ; datetime ; Feig_HandHeldID ; enOcean_HandHeldID ; "
                                                     "programmer_NFC_FW ; programmerID ; serialNumber ; nomCurrent ; "
                                                     "lifeTime ; CLO_L1 ; ")));
    // NULL is spelled out, while the empty CLO_L1 leaves nothing between its separators, which
    // gives two blanks in a row.
    EXPECT_TRUE(d.lines[1].contains(QStringLiteral(" ; 0x9 ; NULL ; NULL ; NULL ; 0042 ; 350 ; 50000 ;  ; ")))
        << d.lines[1].toStdString();

    const ReportListing s2 = buildLogReport(LogReport::Settings, where());
    ASSERT_EQ(s2.lines.size(), 2);
    EXPECT_EQ(s2.lines[0], QStringLiteral("Number ; ") + settingsReportColumns().join(QStringLiteral(" ; ")));
    // The settings row does hold the life time, since the driver's row copied it from there, but
    // the settings report does not list that column.
    EXPECT_FALSE(s2.lines[1].contains(QStringLiteral("50000")));
    EXPECT_FALSE(s2.lines[1].contains(QStringLiteral("hidden")));
    EXPECT_TRUE(s2.lines[1].contains(QStringLiteral(" ;  ; NULL ; NULL ; Fam ; ily ; ")));
}

TEST_F(LogFolderTest, ReportOfAnUnusableLogSaysWhy)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("programmedDriversData_ver_1.db")));
    RecordingMessageBoxes boxes;
    const ReportListing r = buildLogReport(LogReport::Drivers, where());
    // Not even the header is returned, which sets a failed report apart from one of an empty log.
    EXPECT_TRUE(r.lines.isEmpty());
    ASSERT_FALSE(r.errors.isEmpty());
    EXPECT_TRUE(r.errors[0].contains(QStringLiteral("programmedDriversData_ver_1.db")));
    EXPECT_TRUE(boxes.calls.isEmpty());
}

// The lines made as the rows arrive are the lines of the result table of the same query, for cells
// that are NULL, empty, Windows-1252 text, the NULL marker's text, or hold a NUL character.
TEST_F(LogFolderTest, ReportLinesEqualThoseOfTheResultTable)
{
    for (LogReport which : {LogReport::Drivers, LogReport::Settings}) {
        SCOPED_TRACE(which == LogReport::Drivers ? "drivers" : "settings");
        const QString path = which == LogReport::Drivers ? driversPath() : settingsPath();
        // Called only to create the log, so that the raw INSERT below finds its table.
        buildLogReport(which, where());
        // The bytes 80 E4 B5 are the euro sign, a-umlaut and micro sign in Windows-1252 and are
        // not valid UTF-8. The cast stores them as text without converting them.
        execRaw(path, QStringLiteral(
                          "INSERT INTO ProgrammedLines (datetime, Feig_HandHeldID, nomCurrent, CLO_L1, CLO_L2) VALUES "
                          "('2024-01-01 00:00:01', '', CAST(x'80E4B5' AS TEXT), '_Null', 'a' || char(0) || 'b'),"
                          "('2024-01-01 00:00:02', NULL, ' ; ', 'NULL', ''),"
                          "('2024-01-01 00:00:02', '0x1', '350', NULL, 'x');"));
        const ReportListing r = buildLogReport(which, where());
        ASSERT_TRUE(r.errors.isEmpty()) << r.errors.join(QLatin1Char('\n')).toStdString();
        LogConnection log(where(), which == LogReport::Drivers ? driversLogSchema() : settingsLogSchema());
        SQLiteAnswerClass a;
        ASSERT_TRUE(log.run(reportQuery(which), {}, &a));
        // Both ways of making lines must agree, so a change to how a cell is shown has to be made
        // in both.
        EXPECT_EQ(r.lines, reportLines(a));
        ASSERT_EQ(r.lines.size(), 4);
        EXPECT_TRUE(r.lines[3].contains(QString::fromUtf8(" ; \xE2\x82\xAC\xC3\xA4\xC2\xB5 ; ")));
        // The text "_Null" must come through as it is and not turn into the marker for NULL, and
        // the NUL character must not cut the cell.
        EXPECT_TRUE(r.lines[3].contains(QStringLiteral(" ; _Null ; a") + QChar(0) + QStringLiteral("b ; ")));
        EXPECT_TRUE(r.lines[2].startsWith(QStringLiteral("1 ; 2024-01-01 00:00:02 ; NULL ; ")));
    }
}
