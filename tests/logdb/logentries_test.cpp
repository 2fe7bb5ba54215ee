/*
 * Data sets and drivers are logged into two SQLite files in a test folder, and the rows are read
 * back over a separate query and compared cell by cell. A data set is written first; the row id in
 * its outcome is then handed to the driver entry, which copies the parameters from that settings
 * row and takes lock texts and serials from its own arguments. MainState goes both ways: its
 * midnight texts are written, and a driver entry can replace them with those of the data set.
 * Later tests make the files unusable and check the reported outcome, then drive
 * ProgrammingLogRun, which holds the row id itself and shows one box for the first fault of a data
 * set.
 */
#include "logdb/logentries.h"
#include "logdb/logrun.h"
#include "logdb_testutil.h"
#include "platform/messagebox.h"

#include <QRegularExpression>

namespace {
// A string of length one whose only character is NUL, so it is not empty. Code that passes text on
// as a zero-terminated string would cut the value at this point.
const QString kNul = QString(QChar(0));

// Texts that a settings row must keep exactly.
struct Special {
    // Must name an entry of kParameterColumns whose param is set, because richProfile uses the
    // index found for it and applies the member pointer without a check.
    const char* column;
    // A null QString is allowed here and is expected back as an empty text, which differs from SQL
    // NULL.
    QString value;
};
const std::vector<Special>& specials()
{
    static const std::vector<Special> s = {
        {"sub251LumIdent", QStringLiteral("Lum \"A\"; 'B', C")},
        {"sub251color", QStringLiteral("tab\there\r\nnext line")},
        {"sub251LightType", QStringLiteral("Ä ö ß µ € é")},
        {"sub251Format", QStringLiteral("before") + kNul + QStringLiteral("after")},
        {"nomCurrent", QString()},
        {"lifeTime", QStringLiteral("x'); DROP TABLE ProgrammedLines; --")},
        {"MidnightDSTOn", QStringLiteral("NULL")},
    };
    return s;
}

// A profile whose every logged parameter has a text of its own, with the special texts above.
STRUCT_XML_FILE_VARIABLES richProfile(const QString& tag)
{
    // Tag plus column name makes each text distinct, so a value written to the wrong column or
    // taken from the wrong row shows up. With the tag "s-" the column CLO_L1 gets "s-CLO_L1".
    STRUCT_XML_FILE_VARIABLES p;
    p.feigHandHeldID = QStringLiteral("0xC0FFEE");
    p.enOceanHandHeldID = QStringLiteral("0x11223344");
    p.programmer_Nfc_FW = QStringLiteral("2.1");
    p.familyName = QStringLiteral("Family \"Q\"");
    p.type = QStringLiteral("Type; 1");
    p.ref_number = QStringLiteral("R\u00e9f");
    p.editGTIN = QStringLiteral("4012345678901");
    p.editFW = QStringLiteral("0102");
    p.editHW = QString();
    // Two characters, the second one NUL: losing the last character would leave "S" and fail the
    // comparison.
    p.editSerial = QStringLiteral("S") + kNul;
    // Columns without a param member get their text from MainState, so they are left out here and
    // filled by zones().
    for (const ParameterColumn& c : kParameterColumns)
        if (c.param)
            (p.*c.param).defaultValue = tag + QString::fromLatin1(c.name);
    // Has to come after the loop above, which would otherwise overwrite the special texts with
    // tagged ones.
    for (const Special& s : specials())
        (p.*kParameterColumns[static_cast<size_t>(parameterColumnIndex(s.column))].param).defaultValue = s.value;
    // A recognisable new lock code, there to show that the PWLockNew column stays an empty text
    // even when the profile holds one.
    p.pwLockNewPW.defaultValue = QStringLiteral("123456");
    // A parameter that is not logged.
    p.daFwMajor.defaultValue = QStringLiteral("not logged");
    return p;
}

// The counterpart of richProfile for the columns whose text lives in MainState; the tag tells
// which data set or window a text came from.
MainState zones(const QString& tag)
{
    MainState m;
    m.midnightTimeZone = tag + QStringLiteral("zone");
    m.midnightTimeZoneHours = tag + QStringLiteral("hours");
    m.midnightTimeZoneMinutes = tag + QStringLiteral("minutes");
    m.midnightLongitude = tag + QStringLiteral("long");
    m.midnightLatitude = tag + QStringLiteral("lat");
    return m;
}

// Works out the expected text of one parameter column from the same table of member pointers that
// richProfile fills, so a column added to the table is checked without a change here.
QString expectedParameter(const STRUCT_XML_FILE_VARIABLES& p, const MainState& m, const ParameterColumn& c)
{
    // Has to be tested before the table is used, since the profile may hold a code while the row
    // must show an empty text.
    if (QLatin1String(c.name) == QLatin1String("PWLockNew"))
        return QString();
    // A column has its text either in the profile or in MainState. When param is null, mainText is
    // applied unchecked and so must be set.
    return c.param ? (p.*c.param).defaultValue : m.*c.mainText;
}

std::string joined(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }

}  // namespace

// Writes a profile full of awkward texts and compares the whole row, so that quoting, cutting or
// recoding of a value is noticed in the column where it happens.
TEST_F(LogFolderTest, SettingsRowHoldsEveryTextOfTheProfileUnchanged)
{
    RecordingMessageBoxes boxes;
    const STRUCT_XML_FILE_VARIABLES p = richProfile(QStringLiteral("s-"));
    const MainState m = zones(QStringLiteral("m-"));
    const LogOutcome out = FeigWriteSettingsToDatabaseInAppdata(p, m, where());
    ASSERT_TRUE(out.ok()) << joined(out.errors);
    // The tests start with an empty folder, so the first row has id 1. Stopping here keeps the
    // later lookups from reading a row that does not exist.
    ASSERT_EQ(out.rowId, 1);
    auto row = rowById(settingsPath(), 1);
    // Counts all columns of the settings log, including those that the loops below do not look at.
    EXPECT_EQ(row.size(), 106u);
    EXPECT_EQ(row[QStringLiteral("Feig_HandHeldID")], Cell(p.feigHandHeldID));
    for (const IdentityColumn& c : kIdentityColumns)
        EXPECT_EQ(row[QString::fromLatin1(c.name)], Cell(p.*c.member)) << c.name;
    // Cell(QString()) holds an empty text while Cell() stands for NULL, so this comparison also
    // fails if an empty value was stored as NULL.
    for (const ParameterColumn& c : kParameterColumns)
        EXPECT_EQ(row[QString::fromLatin1(c.name)], Cell(expectedParameter(p, m, c))) << c.name;
    // The stick's columns stay NULL; the new lock code is not kept in clear.
    EXPECT_EQ(row[QStringLiteral("enOcean_HandHeldID")], Cell());
    // NULL although richProfile gives programmer_Nfc_FW the text "2.1": this entry does not write
    // that member.
    EXPECT_EQ(row[QStringLiteral("programmer_NFC_FW")], Cell());
    EXPECT_EQ(row[QStringLiteral("PWLockNew")], Cell(QString()));
    // The time comes from the clock, so only its form can be checked. The form matters because the
    // rows are ordered by comparing this column as text.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                    .match(row[QStringLiteral("datetime")].value_or(QString()))
                    .hasMatch());
    // The empty text is a text, not NULL.
    EXPECT_EQ(row[QStringLiteral("nomCurrent")], Cell(QString()));
    EXPECT_EQ(row[QStringLiteral("editHW")], Cell(QString()));
    EXPECT_TRUE(boxes.calls.isEmpty());

    // A second set in the same second gets the next id.
    const LogOutcome again = FeigWriteSettingsToDatabaseInAppdata(p, m, where());
    // The rows have equal contents and possibly equal times, so only the id tells them apart.
    EXPECT_EQ(again.rowId, 2);
    EXPECT_EQ(query(settingsPath(), QStringLiteral("SELECT count(*) FROM ProgrammedLines;"))[0][0], Cell("2"));
}

TEST_F(LogFolderTest, TextOutsideTheCodePageIsStoredUnchanged)
{
    STRUCT_XML_FILE_VARIABLES p;
    p.familyName = QStringLiteral("\u03a9mega \u20ac");
    const LogOutcome out = FeigWriteSettingsToDatabaseInAppdata(p, MainState{}, where());
    ASSERT_TRUE(out.ok()) << joined(out.errors);
    // Omega has no place in Windows-1252, while the euro sign has one, as the single byte 80. The
    // hex check below tells the encodings apart: in UTF-8 omega is CEA9, "mega" is 6D656761, the
    // blank is 20 and the euro sign is E282AC. The blank inside the expected literal is only for
    // reading and is removed before comparing.
    EXPECT_EQ(rowById(settingsPath(), 1)[QStringLiteral("familyName")], Cell(QStringLiteral("\u03a9mega \u20ac")));
    // The bytes are UTF-8, which other programs read.
    EXPECT_EQ(query(settingsPath(), QStringLiteral("SELECT hex(familyName) FROM ProgrammedLines;"))[0][0],
              Cell(QStringLiteral("CEA96D656761 20E282AC").remove(QLatin1Char(' '))));
}

// Three sources carry different tags or values here: the data set "a-", a later data set "b-" and
// the window "now-". Each cell of the driver's row therefore shows which source it came from.
TEST_F(LogFolderTest, DriversRowTakesTheSettingsRowOfItsDataSet)
{
    RecordingMessageBoxes boxes;
    const STRUCT_XML_FILE_VARIABLES p = richProfile(QStringLiteral("a-"));
    MainState writer = zones(QStringLiteral("a-"));
    const LogOutcome dataSet = FeigWriteSettingsToDatabaseInAppdata(p, writer, where());
    ASSERT_TRUE(dataSet.ok()) << joined(dataSet.errors);
    // A newer row of the same reader, for another data set, must not feed this driver.
    FeigWriteSettingsToDatabaseInAppdata(richProfile(QStringLiteral("b-")), zones(QStringLiteral("b-")), where());

    // The profile handed to the driver entry supplies only the lock texts and CloTestMode; the
    // other parameters come from the settings row.
    STRUCT_XML_FILE_VARIABLES lock;
    lock.pwLock.defaultValue = QStringLiteral("111111");
    lock.pwLockSet.defaultValue = QStringLiteral("5");
    lock.pwLockNewPW.defaultValue = QStringLiteral("654321");
    lock.CloTestMode.defaultValue = QStringLiteral("1");
    MainState main = zones(QStringLiteral("now-"));
    // The empty third text means no luminaire serial, so sub251LumSN is expected from the data
    // set, as "a-sub251LumSN", in the loop over the columns below.
    const FeigDriverTag tag{QStringLiteral("0xC0FFEE"), QStringLiteral("0000000000012345"), QString()};
    // The row id, not the reader id, selects the data set. Both settings rows carry reader
    // 0xC0FFEE, so a search for the newest one would return the "b-" row.
    const LogOutcome d = FeigWriteDriversToDatabaseInAppdataWithSettings(main, lock, dataSet.rowId, tag, where());
    ASSERT_TRUE(d.ok()) << joined(d.errors);
    ASSERT_EQ(d.rowId, 1);
    auto row = rowById(driversPath(), 1);
    EXPECT_EQ(row.size(), 101u);
    EXPECT_EQ(row[QStringLiteral("Feig_HandHeldID")], Cell(tag.readerId));
    EXPECT_EQ(row[QStringLiteral("serialNumber")], Cell(tag.serialNumber));
    for (const char* c : {"enOcean_HandHeldID", "programmer_NFC_FW", "programmerID"})
        EXPECT_EQ(row[QString::fromLatin1(c)], Cell()) << c;
    // Columns left out of the comparison with the settings row; their expected values come from
    // the driver entry's own profile and are checked one by one below.
    const QSet<QString> fromLock{QStringLiteral("PWLock"), QStringLiteral("PWLockSet"), QStringLiteral("PWLockNew"),
                                 QStringLiteral("CloTestMode")};
    for (const ParameterColumn& c : kParameterColumns) {
        const QString n = QString::fromLatin1(c.name);
        if (!fromLock.contains(n))
            EXPECT_EQ(row[n], Cell(expectedParameter(p, writer, c))) << c.name;
    }
    EXPECT_EQ(row[QStringLiteral("PWLock")], Cell(QStringLiteral("111111")));
    EXPECT_EQ(row[QStringLiteral("PWLockSet")], Cell(QStringLiteral("5")));
    // Empty even though the lock profile holds "654321", as in the settings log.
    EXPECT_EQ(row[QStringLiteral("PWLockNew")], Cell(QString()));
    EXPECT_EQ(row[QStringLiteral("CloTestMode")], Cell(QStringLiteral("1")));
    // The data set's zone texts became the main window's.
    EXPECT_EQ(main.midnightTimeZone, "a-zone");
    // The window started with "now-lat", so this shows that the driver entry changes the MainState
    // it is given.
    EXPECT_EQ(main.midnightLatitude, "a-lat");
    EXPECT_TRUE(boxes.calls.isEmpty());
}

// Follows three kinds of cell from the settings row into the driver's row: a text, an empty text
// and NULL. The longitude is "8.5", the time zone is empty, and the latitude is set to NULL after
// the row is written.
TEST_F(LogFolderTest, DriversRowLuminaireSerialAndEmptyAndMissingCells)
{
    STRUCT_XML_FILE_VARIABLES p;
    p.sub251LumSN.defaultValue = QStringLiteral("77");
    p.current.defaultValue = QStringLiteral("350");
    MainState writer;  // zone texts empty in the settings row
    writer.midnightLongitude = QStringLiteral("8.5");
    const LogOutcome s = FeigWriteSettingsToDatabaseInAppdata(p, writer, where());
    ASSERT_TRUE(s.ok());
    // An older row misses a value: SQL NULL, which the copy keeps.
    execRaw(settingsPath(), QStringLiteral("UPDATE ProgrammedLines SET DC_level = NULL, MidnightDSTLatitude = NULL;"));

    struct Case {
        const char* name;
        QString luminaireSerial;
        // What the sub251LumSN column must hold: the serial of the tag if there is one, otherwise
        // the "77" of the data set.
        Cell lumSN;
    };
    const Case cases[] = {
        {"serial of the loop wins", QStringLiteral("1001"), Cell(QStringLiteral("1001"))},
        {"no loop serial takes the data set's", QString(), Cell(QStringLiteral("77"))},
    };
    // Both cases write into the same drivers log, so their rows get the ids 1 and 2.
    qint64 id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, because the driver entry writes "8.5" into it and the second
        // case would otherwise start with the result of the first.
        MainState main;
        main.midnightTimeZone = QStringLiteral("kept");
        main.midnightLatitude = QStringLiteral("lat kept");
        const LogOutcome d = FeigWriteDriversToDatabaseInAppdataWithSettings(
            main, p, s.rowId, {QStringLiteral("0x1"), QStringLiteral("0000000000000001"), c.luminaireSerial}, where());
        ASSERT_TRUE(d.ok()) << joined(d.errors);
        ASSERT_EQ(d.rowId, ++id);
        auto row = rowById(driversPath(), id);
        EXPECT_EQ(row[QStringLiteral("sub251LumSN")], c.lumSN);
        EXPECT_EQ(row[QStringLiteral("nomCurrent")], Cell(QStringLiteral("350")));
        // An empty text in the settings row is copied as an empty text, while the NULL of the next
        // column stays NULL.
        EXPECT_EQ(row[QStringLiteral("CLO_L1")], Cell(QString()));
        EXPECT_EQ(row[QStringLiteral("DC_level")], Cell());
        // Empty zone text: the main window's own text is kept and written.
        EXPECT_EQ(row[QStringLiteral("MidnightDSTTimeZone")], Cell(QStringLiteral("kept")));
        EXPECT_EQ(row[QStringLiteral("MidnightDSTLongitude")], Cell(QStringLiteral("8.5")));
        EXPECT_EQ(main.midnightLongitude, "8.5");
        // Missing zone text: NULL in the row, the main window keeps its text.
        EXPECT_EQ(row[QStringLiteral("MidnightDSTLatitude")], Cell());
        // A NULL latitude leaves the window's text alone but is still written as NULL, unlike the
        // empty time zone, where the window's "kept" also goes into the row.
        EXPECT_EQ(main.midnightLatitude, "lat kept");
    }
}

// Without a settings row the driver is still logged. Its parameters must then be NULL rather than
// values of an earlier data set of the same reader.
TEST_F(LogFolderTest, DriversRowWithoutSettingsRowLeavesParametersNull)
{
    // Settings logging was off for this data set, though older rows of the reader exist.
    FeigWriteSettingsToDatabaseInAppdata(richProfile(QStringLiteral("old-")), zones(QStringLiteral("old-")), where());
    STRUCT_XML_FILE_VARIABLES lock;
    lock.pwLock.defaultValue = QStringLiteral("9");
    lock.CloTestMode.defaultValue = QStringLiteral("0");
    struct Case {
        const char* name;
        std::optional<qint64> settingsRow;
    };
    // The only settings row has id 1, so 99 finds nothing. That is expected to count as success,
    // just like passing no id.
    const Case cases[] = {{"no settings row", std::nullopt}, {"settings row gone", 99}};
    qint64 id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainState main = zones(QStringLiteral("main-"));
        const LogOutcome d = FeigWriteDriversToDatabaseInAppdataWithSettings(
            main, lock, c.settingsRow, {QStringLiteral("0xC0FFEE"), QStringLiteral("0000000000000002"), QStringLiteral("5")},
            where());
        ASSERT_TRUE(d.ok()) << joined(d.errors);
        ASSERT_EQ(d.rowId, ++id);
        auto row = rowById(driversPath(), id);
        // The last branch also covers the midnight columns: they are NULL although the window has
        // texts such as "main-zone". PWLockSet is an empty text because the lock profile leaves it
        // unset, and sub251LumSN is the "5" given with the tag.
        for (const ParameterColumn& col : kParameterColumns) {
            const QString n = QString::fromLatin1(col.name);
            if (n == QLatin1String("PWLock"))
                EXPECT_EQ(row[n], Cell(QStringLiteral("9")));
            else if (n == QLatin1String("PWLockSet") || n == QLatin1String("PWLockNew"))
                EXPECT_EQ(row[n], Cell(QString()));
            else if (n == QLatin1String("CloTestMode"))
                EXPECT_EQ(row[n], Cell(QStringLiteral("0")));
            else if (n == QLatin1String("sub251LumSN"))
                EXPECT_EQ(row[n], Cell(QStringLiteral("5")));
            else
                EXPECT_EQ(row[n], Cell()) << col.name;
        }
        EXPECT_EQ(main.midnightTimeZone, "main-zone");
    }
}

// Looks rows up by key text instead of by id, and checks that neither letter case nor a missing
// prefix is forgiven.
TEST_F(LogFolderTest, NewestSettingsRowOfAKeyMatchesExactly)
{
    // The stick's driver entry finds its row by the newest datetime of an exact id text.
    STRUCT_XML_FILE_VARIABLES p;
    p.current.defaultValue = QStringLiteral("first");
    FeigWriteSettingsToDatabaseInAppdata(p, MainState{}, where());
    p.current.defaultValue = QStringLiteral("second");
    FeigWriteSettingsToDatabaseInAppdata(p, MainState{}, where());
    // Moves both rows to the stick's key and gives row 1 the later time. Row 1 is now the newest
    // by datetime and row 2 by id, so reading "first" proves that the time decides. This needs a
    // clock before 2030.
    execRaw(settingsPath(), QStringLiteral("UPDATE ProgrammedLines SET enOcean_HandHeldID = '0xAABBCCDD', Feig_HandHeldID "
                                           "= NULL; UPDATE ProgrammedLines SET datetime = '2030-01-01 00:00:00' WHERE "
                                           "id = 1;"));
    LogConnection log(where(), settingsLogSchema());
    auto row = readNewestSettingsRow(log, SettingsKey::Stick, QStringLiteral("0xAABBCCDD"));
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ((*row)[0], Cell(QStringLiteral("first")));
    // These three lookups differ from the stored key in letter case, in the 0x prefix and in the
    // column searched, where the reader id is now NULL.
    EXPECT_FALSE(readNewestSettingsRow(log, SettingsKey::Stick, QStringLiteral("0xaabbccdd")).has_value());
    EXPECT_FALSE(readNewestSettingsRow(log, SettingsKey::Stick, QStringLiteral("AABBCCDD")).has_value());
    EXPECT_FALSE(readNewestSettingsRow(log, SettingsKey::FeigReader, QStringLiteral("0xAABBCCDD")).has_value());
    // Finding no row is an ordinary answer and must not add an error.
    EXPECT_TRUE(log.errors().isEmpty()) << joined(log.errors());
}

// Logs that cannot be opened or written: the entries say so in their outcome, write nothing and show
// nothing themselves.
TEST_F(LogFolderTest, UnopenableAndUnwritableLogs)
{
    RecordingMessageBoxes boxes;
    STRUCT_XML_FILE_VARIABLES p;
    MainState m;
    const FeigDriverTag tag{QStringLiteral("0x1"), QStringLiteral("0000000000000003"), {}};

    // A folder that does not exist and cannot be made.
    const LogLocation nowhere{dir.path() + QStringLiteral("/missing/deeper/")};
    // SQLite creates a missing file but not missing folders, so opening fails here.
    LogOutcome out = FeigWriteSettingsToDatabaseInAppdata(p, m, nowhere);
    EXPECT_FALSE(out.ok());
    EXPECT_FALSE(out.rowId.has_value());
    EXPECT_TRUE(out.errors.value(0).contains(QStringLiteral("unable to open database file"))) << joined(out.errors);
    // The row id makes the entry need the settings log as well as the drivers log. Neither can be
    // opened, hence two errors.
    out = FeigWriteDriversToDatabaseInAppdataWithSettings(m, p, 1, tag, nowhere);
    EXPECT_EQ(out.errors.size(), 2) << joined(out.errors);

    // The log's name is taken by a folder.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("programmedDriversData_ver_1.db")));
    // Without a settings row id the settings log plays no part, so the first error must name the
    // drivers log.
    out = FeigWriteDriversToDatabaseInAppdataWithSettings(m, p, std::nullopt, tag, where());
    EXPECT_FALSE(out.ok());
    EXPECT_TRUE(out.errors.value(0).contains(QStringLiteral("programmedDriversData_ver_1.db"))) << joined(out.errors);
    QDir(dir.path()).rmdir(QStringLiteral("programmedDriversData_ver_1.db"));

    // A file that is no database.
    {
        // The inner block closes the file, and so writes out its bytes, before the log opens it.
        QFile f(settingsPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    out = FeigWriteSettingsToDatabaseInAppdata(p, m, where());
    EXPECT_FALSE(out.ok());
    EXPECT_FALSE(out.rowId.has_value());
    // Searches all errors, because the message need not be the first one.
    EXPECT_TRUE(out.errors.join(QLatin1Char('\n')).contains(QStringLiteral("not a database"))) << joined(out.errors);
    QFile::remove(settingsPath());
    EXPECT_TRUE(boxes.calls.isEmpty());
}

// Both logs get one good row first, so that the later counts show whether a failed write changed
// anything.
TEST_F(LogFolderTest, ReadOnlyLogKeepsItsRowsAndSaysSo)
{
    RecordingMessageBoxes boxes;
    STRUCT_XML_FILE_VARIABLES p;
    p.current.defaultValue = QStringLiteral("350");
    MainState m;
    const LogOutcome s = FeigWriteSettingsToDatabaseInAppdata(p, m, where());
    ASSERT_TRUE(s.ok());
    FeigWriteDriversToDatabaseInAppdataWithSettings(m, p, s.rowId, {QStringLiteral("0x1"), QStringLiteral("1"), {}},
                                                    where());
    Unwritable settingsRo(settingsPath()), driversRo(driversPath());
    // Some accounts and file systems ignore the read-only mark; the test has nothing to check
    // there.
    if (!settingsRo.ok() || !driversRo.ok())
        GTEST_SKIP() << "cannot make a file read-only here";

    const LogOutcome s2 = FeigWriteSettingsToDatabaseInAppdata(p, m, where());
    EXPECT_FALSE(s2.ok());
    EXPECT_FALSE(s2.rowId.has_value());
    EXPECT_TRUE(s2.errors.join(QLatin1Char('\n')).contains(QStringLiteral("readonly"))) << joined(s2.errors);
    // The driver entry still reads its settings row, but cannot write its own.
    const LogOutcome d2 = FeigWriteDriversToDatabaseInAppdataWithSettings(
        m, p, s.rowId, {QStringLiteral("0x1"), QStringLiteral("2"), {}}, where());
    EXPECT_FALSE(d2.ok());
    EXPECT_FALSE(d2.rowId.has_value());
    // Still the one row written before the file became read-only.
    EXPECT_EQ(query(driversPath(), QStringLiteral("SELECT count(*) FROM ProgrammedLines;"))[0][0], Cell("1"));
    EXPECT_TRUE(boxes.calls.isEmpty());
}

// A second SQLite connection plays the other program.
TEST_F(LogFolderTest, LogHeldByAnotherProgramFailsAfterAShortWait)
{
    // The table is made beforehand, so that the log exists and is only blocked by the lock.
    execRaw(driversPath(), driversLogSchema().createText);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(driversPath()).constData(), &other), SQLITE_OK);
    // BEGIN EXCLUSIVE takes the lock at once, without waiting for a first write, and holds it
    // until the ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    MainState m;
    const LogOutcome d = FeigWriteDriversToDatabaseInAppdataWithSettings(
        m, STRUCT_XML_FILE_VARIABLES{}, std::nullopt, {QStringLiteral("0x1"), QStringLiteral("2"), {}}, where());
    EXPECT_FALSE(d.ok());
    EXPECT_TRUE(d.errors.join(QLatin1Char('\n')).contains(QStringLiteral("locked"))) << joined(d.errors);
    // The lock must be given up before the second attempt, which would otherwise fail like the
    // first.
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Once released, the next driver is logged with the full column set.
    const LogOutcome again = FeigWriteDriversToDatabaseInAppdataWithSettings(
        m, STRUCT_XML_FILE_VARIABLES{}, std::nullopt, {QStringLiteral("0x1"), QStringLiteral("3"), {}}, where());
    EXPECT_TRUE(again.ok()) << joined(again.errors);
    EXPECT_EQ(columnsOf(driversPath()).size(), 101);
}

TEST_F(LogFolderTest, RunTellsTheFirstLogFaultOnceAndGoesOn)
{
    RecordingMessageBoxes boxes;
    QStringList lines;
    const LogLocation nowhere{dir.path() + QStringLiteral("/missing/deeper/")};
    // The callback keeps a reference to lines, so lines is declared before the run and outlives
    // it.
    ProgrammingLogRun run([&](const QString& l) { lines.append(l); }, nowhere);
    STRUCT_XML_FILE_VARIABLES p;
    MainState m;
    const FeigDriverTag tag{QStringLiteral("0x1"), QStringLiteral("1"), {}};

    run.startDataSet();
    run.logSettings(p, m);
    EXPECT_FALSE(run.settingsRowId().has_value());
    // With the one fault of the settings entry these make four. Each driver adds one fault, since
    // there is no settings row to read.
    for (int i = 0; i < 3; ++i)
        run.logDriver(m, p, tag);
    EXPECT_EQ(run.faultCount(), 4);
    ASSERT_EQ(boxes.calls.size(), 1);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(boxes.calls[0].caption, "Error");
    EXPECT_EQ(boxes.calls[0].icon, MsgIcon::Error);
    EXPECT_TRUE(boxes.calls[0].text.startsWith(QStringLiteral("The programming log could not be written:")));
    // The box names the settings log because that entry failed first; the drivers' faults are only
    // counted.
    EXPECT_TRUE(boxes.calls[0].text.contains(QStringLiteral("programmedSettingsData_ver_1.db")));
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Log database error: "))) << lines[0].toStdString();

    // The next data set is a new run: its first fault is told again.
    run.startDataSet();
    // Starting a data set clears the count as well as the mark that a fault was told.
    EXPECT_EQ(run.faultCount(), 0);
    run.logDriver(m, p, tag);
    EXPECT_EQ(boxes.calls.size(), 2);
    EXPECT_EQ(lines.size(), 2);
}

// The run remembers the settings row between logSettings and logDriver, so the caller passes no
// id. startDataSet must forget it, or the next data set would log foreign parameters.
TEST_F(LogFolderTest, RunKeepsTheSettingsRowOfItsDataSet)
{
    RecordingMessageBoxes boxes;
    int lineCount = 0;
    ProgrammingLogRun run([&](const QString&) { ++lineCount; }, where());
    STRUCT_XML_FILE_VARIABLES p;
    p.current.defaultValue = QStringLiteral("500");
    MainState m;
    run.startDataSet();
    run.logSettings(p, m);
    ASSERT_EQ(run.settingsRowId(), 1);
    // The box that the first fault shows may run the reader loop's timer: the fault is told only once.
    EXPECT_EQ(run.logDriver(m, p, {QStringLiteral("0x1"), QStringLiteral("1"), {}}).rowId, 1);
    EXPECT_EQ(rowById(driversPath(), 1)[QStringLiteral("nomCurrent")], Cell(QStringLiteral("500")));

    run.startDataSet();  // settings logging off for this one
    EXPECT_FALSE(run.settingsRowId().has_value());
    EXPECT_EQ(run.logDriver(m, p, {QStringLiteral("0x1"), QStringLiteral("2"), {}}).rowId, 2);
    // NULL although the profile still says "500": the parameters come from a settings row, and
    // this data set has none.
    EXPECT_EQ(rowById(driversPath(), 2)[QStringLiteral("nomCurrent")], Cell());
    EXPECT_TRUE(boxes.calls.isEmpty());
    EXPECT_EQ(lineCount, 0);
    EXPECT_FALSE(run.faultTold());
}

// A run keeps its drivers log open, yet every row is on disk when logDriver returns; after the run
// the file is left as every other log operation knows it.
TEST_F(LogFolderTest, RunRowsAreCommittedAtOnceAndTheFileIsPlainAfterTheRun)
{
    RecordingMessageBoxes boxes;
    ProgrammingLogRun run({}, where());
    STRUCT_XML_FILE_VARIABLES p;
    p.current.defaultValue = QStringLiteral("450");
    MainState m;
    run.startDataSet();
    run.logSettings(p, m);
    for (int i = 1; i <= 3; ++i) {
        // Each pass writes a row and then reads it over a connection of its own, which can see
        // only what has been committed.
        EXPECT_EQ(run.logDriver(m, p, {QStringLiteral("0x1"), QString::number(i), {}}).rowId, i);
        // Another connection sees the row while the run goes on.
        const auto row = rowById(driversPath(), i);
        EXPECT_EQ(row.at(QStringLiteral("serialNumber")), Cell(QString::number(i)));
        EXPECT_EQ(row.at(QStringLiteral("nomCurrent")), Cell(QStringLiteral("450")));
    }
    run.endRun();
    // Side files of SQLite's journal modes. One left behind would mean that the log was not closed
    // in full or that rows still lie outside the main file.
    for (const char* extra : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(QFile::exists(driversPath() + QLatin1String(extra))) << extra;
    // WAL mode is stored in the database file itself, so a new connection would report "wal" here
    // if the run had not switched it back.
    EXPECT_EQ(query(driversPath(), "PRAGMA journal_mode")[0][0], Cell(QStringLiteral("delete")));
    // The next run writes on, and a fault is told once again.
    run.startDataSet();
    // The id goes on from the three earlier rows, which shows that the run opens the same log
    // again after endRun.
    EXPECT_EQ(run.logDriver(m, p, {QStringLiteral("0x1"), QStringLiteral("4"), {}}).rowId, 4);
    EXPECT_TRUE(boxes.calls.isEmpty());
}

// Hands faults straight to take(), so no log file is involved. The run must mark the fault as told
// before it shows the box; otherwise the nested call would open a further box, and so on without
// end.
TEST(ProgrammingLogRun, FaultDuringTheBoxIsNotToldTwice)
{
    RecordingMessageBoxes boxes;
    ProgrammingLogRun run;
    LogOutcome fault;
    fault.errors = {QStringLiteral("f: disk I/O error")};
    // The box runs the message loop; a timer tick inside it reports the next fault.
    boxes.onShow = [&](const MessageBoxCall&) { run.take(fault); };
    run.take(fault);
    EXPECT_EQ(boxes.calls.size(), 1);
    // One fault from outside and one from inside the box: both count, only the first is shown.
    EXPECT_EQ(run.faultCount(), 2);
    languageIndex = 1;
    run.startDataSet();
    // Removes the nested report, so that the second box comes from the single take() below.
    boxes.onShow = nullptr;
    run.take(fault);
    // The language is global and is set back before the ASSERT, which leaves the function when it
    // fails and would hand German texts to the tests after it.
    languageIndex = 0;
    ASSERT_EQ(boxes.calls.size(), 2);
    EXPECT_EQ(boxes.calls[1].caption, "Fehler");
    EXPECT_TRUE(boxes.calls[1].text.contains(QStringLiteral("f: disk I/O error")));
}
