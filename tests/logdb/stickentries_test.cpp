// The programming stick's log entries: settings rows keyed by the stick's id, drivers rows fed by the
// newest of them.
#include "logdb/stickentries.h"
#include "logdb/logentries.h"
#include "logdb_testutil.h"
#include "platform/messagebox.h"

#include <QSet>

namespace {
// Fills each profile-backed parameter with the tag plus its own column name, apart from the two
// set after the loop. With tag "s-" a column X gets "s-X", so a value that lands in the wrong
// column, or comes from another row, fails the comparison by its text.
STRUCT_XML_FILE_VARIABLES stickProfile(const QString& tag, const QString& stickId)
{
    STRUCT_XML_FILE_VARIABLES p;
    p.enOceanHandHeldID = stickId;
    p.programmer_Nfc_FW = tag + QStringLiteral("fw");
    p.feigHandHeldID = QStringLiteral("0xNOTLOGGED");
    p.familyName = tag + QStringLiteral("family \"Q\"");
    p.editGTIN = QStringLiteral("001122334455");
    // Columns whose param is null take their text from MainState instead, and going through a null
    // member pointer would be undefined.
    for (const ParameterColumn& c : kParameterColumns)
        if (c.param)
            (p.*c.param).defaultValue = tag + QString::fromLatin1(c.name);
    // Set after the loop, which would overwrite it. The quote would end a literal in SQL pasted
    // together from text, so getting this value back unchanged shows it was stored as plain data.
    p.sub251LumIdent.defaultValue = QStringLiteral("x'); DROP TABLE ProgrammedLines; --");
    p.pwLockNewPW.defaultValue = QStringLiteral("123456");
    return p;
}

// An empty tag leaves the latitude empty but gives the others their bare words, such as "zone" and
// "hours". StickDriversRowWithoutSettingsRow uses that to have one empty and one filled looked-up
// text in the same settings row.
MainState zones(const QString& tag)
{
    MainState m;
    m.midnightTimeZone = tag + QStringLiteral("zone");
    m.midnightTimeZoneHours = tag + QStringLiteral("hours");
    m.midnightTimeZoneMinutes = tag + QStringLiteral("minutes");
    m.midnightLongitude = tag + QStringLiteral("long");
    m.midnightLatitude = tag.isEmpty() ? QString() : tag + QStringLiteral("lat");
    return m;
}

// Text a written row should hold in column c: from the profile if the column has a param,
// otherwise from the main window state. PWLockNew is expected empty whatever was put in.
QString expected(const STRUCT_XML_FILE_VARIABLES& p, const MainState& m, const ParameterColumn& c)
{
    if (QLatin1String(c.name) == QLatin1String("PWLockNew"))
        return QString();
    return c.param ? (p.*c.param).defaultValue : m.*c.mainText;
}

const QString kStick = QStringLiteral("0x0194ABCD");
const QString kGateway = QStringLiteral("0xFF8A1234");
}  // namespace

TEST_F(LogFolderTest, StickSettingsRowCarriesTheStickIdentity)
{
    RecordingMessageBoxes boxes;
    const STRUCT_XML_FILE_VARIABLES p = stickProfile(QStringLiteral("s-"), kStick);
    const MainState m = zones(QStringLiteral("m-"));
    const LogOutcome out = WriteSettingsToDatabaseInAppdata(p, m, where());
    ASSERT_TRUE(out.ok()) << out.errors.join(QLatin1Char('\n')).toStdString();
    auto row = rowById(settingsPath(), *out.rowId);
    // Counted before the lookups below, since operator[] on a non-const map adds an absent key and
    // would make a missing column look like an empty one.
    EXPECT_EQ(row.size(), 106u);
    EXPECT_EQ(row[QStringLiteral("enOcean_HandHeldID")], Cell(kStick));
    EXPECT_EQ(row[QStringLiteral("programmer_NFC_FW")], Cell(QStringLiteral("s-fw")));
    EXPECT_EQ(row[QStringLiteral("Feig_HandHeldID")], Cell());
    EXPECT_EQ(row[QStringLiteral("familyName")], Cell(p.familyName));
    for (const ParameterColumn& c : kParameterColumns)
        EXPECT_EQ(row[QString::fromLatin1(c.name)], Cell(expected(p, m, c))) << c.name;
    EXPECT_TRUE(boxes.calls.isEmpty());
}

TEST_F(LogFolderTest, StickDriversRowTakesTheNewestRowOfExactlyThatStick)
{
    RecordingMessageBoxes boxes;
    const STRUCT_XML_FILE_VARIABLES older = stickProfile(QStringLiteral("old-"), kStick);
    const STRUCT_XML_FILE_VARIABLES newer = stickProfile(QStringLiteral("new-"), kStick);
    // Rows that must not match: another letter case, and a FEIG row whose reader id has the same text.
    ASSERT_TRUE(WriteSettingsToDatabaseInAppdata(older, zones(QStringLiteral("old-")), where()).ok());
    const MainState writer = zones(QStringLiteral("new-"));
    ASSERT_TRUE(WriteSettingsToDatabaseInAppdata(newer, writer, where()).ok());
    // Written after the "new-" row, as is the FEIG row below. A lookup that simply took the last
    // row, or compared ids without regard to case, would return "feig-" or "case-" texts.
    ASSERT_TRUE(WriteSettingsToDatabaseInAppdata(stickProfile(QStringLiteral("case-"), QStringLiteral("0x0194abcd")),
                                                 zones(QStringLiteral("case-")), where())
                    .ok());
    STRUCT_XML_FILE_VARIABLES feig = stickProfile(QStringLiteral("feig-"), QString());
    feig.feigHandHeldID = kStick;
    ASSERT_TRUE(FeigWriteSettingsToDatabaseInAppdata(feig, zones(QStringLiteral("feig-")), where()).ok());

    MainState main = zones(QStringLiteral("now-"));
    const LogOutcome d =
        WriteDriversToDatabaseInAppdataWithSettings(main, QStringLiteral("2.12"), kGateway, kStick,
                                                    QStringLiteral("0123456789012345"), where());
    ASSERT_TRUE(d.ok()) << d.errors.join(QLatin1Char('\n')).toStdString();
    auto row = rowById(driversPath(), *d.rowId);
    EXPECT_EQ(row.size(), 101u);
    // In the drivers row this column holds the gateway's id and programmerID the stick's, while
    // the settings row keeps the stick's id here. Likewise programmer_NFC_FW is the argument 2.12,
    // not the settings row's "new-fw".
    EXPECT_EQ(row[QStringLiteral("enOcean_HandHeldID")], Cell(kGateway));
    EXPECT_EQ(row[QStringLiteral("programmer_NFC_FW")], Cell(QStringLiteral("2.12")));
    EXPECT_EQ(row[QStringLiteral("programmerID")], Cell(kStick));
    EXPECT_EQ(row[QStringLiteral("serialNumber")], Cell(QStringLiteral("0123456789012345")));
    EXPECT_EQ(row[QStringLiteral("Feig_HandHeldID")], Cell());
    // Every parameter, the lock values and the CLO test mode included, is the newer row's.
    for (const ParameterColumn& c : kParameterColumns)
        EXPECT_EQ(row[QString::fromLatin1(c.name)], Cell(expected(newer, writer, c))) << c.name;
    // The looked-up zone and position texts became the main window's.
    EXPECT_EQ(main.midnightTimeZone, QStringLiteral("new-zone"));
    EXPECT_EQ(main.midnightLatitude, QStringLiteral("new-lat"));
    EXPECT_TRUE(boxes.calls.isEmpty());
}

TEST_F(LogFolderTest, StickDriversRowWithoutSettingsRow)
{
    RecordingMessageBoxes boxes;
    MainState main = zones(QStringLiteral("now-"));
    // No settings row exists for the stick yet. The write still succeeds and leaves the parameter
    // columns empty, even those whose text could have come from main, and main keeps its own
    // texts.
    const LogOutcome d = WriteDriversToDatabaseInAppdataWithSettings(main, QStringLiteral("fw"), kGateway, kStick,
                                                                     QStringLiteral("0000000000000007"), where());
    ASSERT_TRUE(d.ok()) << d.errors.join(QLatin1Char('\n')).toStdString();
    // Both files exist with their full tables now.
    EXPECT_EQ(columnsOf(settingsPath()).size(), 106);
    auto row = rowById(driversPath(), *d.rowId);
    for (const ParameterColumn& c : kParameterColumns)
        EXPECT_EQ(row[QString::fromLatin1(c.name)], Cell()) << c.name;
    EXPECT_EQ(row[QStringLiteral("programmerID")], Cell(kStick));
    EXPECT_EQ(main.midnightTimeZone, QStringLiteral("now-zone"));

    // An empty looked-up zone text keeps the main window's own, which the row then holds.
    STRUCT_XML_FILE_VARIABLES p = stickProfile(QStringLiteral("e-"), kStick);
    ASSERT_TRUE(WriteSettingsToDatabaseInAppdata(p, zones(QString()), where()).ok());
    MainState later = zones(QStringLiteral("later-"));
    const LogOutcome again = WriteDriversToDatabaseInAppdataWithSettings(later, QStringLiteral("fw"), kGateway, kStick,
                                                                         QStringLiteral("0000000000000008"), where());
    auto row2 = rowById(driversPath(), *again.rowId);
    // The settings row holds "zone" and an empty latitude. The latitude therefore falls back to
    // "later-lat" in the row and in the window state, while "zone" replaces "later-zone" in the
    // row.
    EXPECT_EQ(row2[QStringLiteral("MidnightDSTLatitude")], Cell(QStringLiteral("later-lat")));
    EXPECT_EQ(row2[QStringLiteral("MidnightDSTTimeZone")], Cell(QStringLiteral("zone")));
    EXPECT_EQ(later.midnightLatitude, QStringLiteral("later-lat"));
}
