/*
 * Drives the report panel and the programmed drivers window by clicking their real buttons and
 * check boxes, then looks at widget states, the memo text and the recorded message boxes. The
 * fixture builds the application windows for each test and removes the database folder afterwards,
 * so every listing starts without a log. The switches on the panel decide what driverLogProfiles
 * and settingsLogOn return. The two show buttons read the log files and fill the window's memo.
 */
#include "tests/support/programstate.h"
#include "app/gui/TForm1.h"
#include "logdb/gui/ReportPanel.h"
#include "app/profile.h"
#include "app/gui/startup.h"
#include "logdb/gui/TProgrammedDrivers.h"
#include "logdb/logentries.h"
#include "platform/appdata.h"
#include "platform/messagebox.h"

#include <QDir>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {
// The recorder is a member and so exists before SetUp runs. Message boxes raised while the windows
// are built are therefore counted as well.
class ReportPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Form1 and ProgrammedDrivers are globals set by this call, so it comes before any use of
        // them. A failed ASSERT in SetUp keeps the test body from running with null windows.
        createApplicationWindows(testsupport::programState());
        ASSERT_NE(Form1, nullptr);
        ASSERT_NE(ProgrammedDrivers, nullptr);
        Form1->initLogReports();
        Form1->initLogReports();  // a second call builds nothing twice
    }
    void TearDown() override
    {
        QDir(dbFolder()).removeRecursively();
        destroyApplicationWindows();
        // These profiles are global and outlive the windows. Handheld ids left in them would
        // change the result of a later test.
        for (auto& p : settingsVariablesField) {
            p.feigHandHeldID.clear();
            p.enOceanHandHeldID.clear();
        }
    }
    // The returned path ends with a separator; the tests append file names to it directly.
    static QString dbFolder() { return Create_dir_in_Appdata(kAppDataFolder, QStringLiteral("database")); }
    QString memo() const { return ProgrammedDrivers->ProgrammedDriversMemo->toPlainText(); }
    RecordingMessageBoxes boxes;
};
}  // namespace

TEST_F(ReportPanelTest, PanelOpensWithAllSwitchesOnAndCloses)
{
    QWidget* panel = Form1->ProgrammedDriverReportPanel;
    // One box with this name, although SetUp called initLogReports twice.
    EXPECT_EQ(Form1->findChildren<QCheckBox*>(QStringLiteral("ReportDatabaseCheckBox")).size(), 1);
    // isVisibleTo asks whether the panel would show if its parent did. isVisible would be false
    // throughout, since the main window itself is not shown here.
    EXPECT_FALSE(panel->isVisibleTo(panel->parentWidget()));
    Form1->ReportButton->click();
    EXPECT_TRUE(panel->isVisibleTo(panel->parentWidget()));
    EXPECT_EQ(Form1->reportPanel->ReportDatabaseCheckBox->text(), "Write to drivers database");
    EXPECT_EQ(Form1->reportPanel->GroupBox1->title(), "Handle Id Filter");
    for (QCheckBox* c : {Form1->reportPanel->ReportDatabaseCheckBox, Form1->reportPanel->Setting1CheckBox, Form1->reportPanel->Setting2CheckBox,
                         Form1->reportPanel->Setting3CheckBox, Form1->reportPanel->SettingsDatabaseCheckBox})
        EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
    Form1->reportPanel->ReportPanelCloseButton->click();
    EXPECT_FALSE(panel->isVisibleTo(panel->parentWidget()));
}

TEST_F(ReportPanelTest, DriversSwitchTicksAndUnticksTheThreeSettingBoxes)
{
    // One box is unticked beforehand to show that switching the drivers log on again ticks all
    // three boxes and does not bring back their earlier states.
    Form1->reportPanel->Setting2CheckBox->click();
    ASSERT_FALSE(Form1->reportPanel->Setting2CheckBox->isChecked());
    Form1->reportPanel->ReportDatabaseCheckBox->click();
    for (QCheckBox* c : {Form1->reportPanel->Setting1CheckBox, Form1->reportPanel->Setting2CheckBox, Form1->reportPanel->Setting3CheckBox}) {
        EXPECT_FALSE(c->isChecked());
        // While the drivers log is off the three boxes are locked too, so none of them can be
        // ticked on its own.
        EXPECT_FALSE(c->isEnabled());
    }
    Form1->reportPanel->ReportDatabaseCheckBox->click();
    for (QCheckBox* c : {Form1->reportPanel->Setting1CheckBox, Form1->reportPanel->Setting2CheckBox, Form1->reportPanel->Setting3CheckBox}) {
        EXPECT_TRUE(c->isChecked());
        EXPECT_TRUE(c->isEnabled());
    }
}

TEST_F(ReportPanelTest, ProfilesLoggedForADriver)
{
    // The second profile differs in letter case alone. The comparison minds case, so a lookup of
    // 0xAB by the feig id gives profiles 0 and 2 and leaves out 1.
    settingsVariablesField[0].feigHandHeldID = QStringLiteral("0xAB");
    settingsVariablesField[1].feigHandHeldID = QStringLiteral("0xab");
    settingsVariablesField[2].feigHandHeldID = QStringLiteral("0xAB");
    settingsVariablesField[1].enOceanHandHeldID = QStringLiteral("0xAB");
    EXPECT_EQ(Form1->driverLogProfiles(1, QStringLiteral("0xAB")), (QList<int>{0, 2}));
    // With 0 as first argument the enOcean id is compared instead, and profile 1 is the one that
    // has it.
    EXPECT_EQ(Form1->driverLogProfiles(0, QStringLiteral("0xAB")), (QList<int>{1}));
    // The boxes count from 1 and the profiles from 0, so unticking Setting3 removes index 2 from
    // the result.
    Form1->reportPanel->Setting3CheckBox->click();
    EXPECT_EQ(Form1->driverLogProfiles(1, QStringLiteral("0xAB")), (QList<int>{0}));
    // The drivers switch overrides the single boxes and empties the list, while the settings log
    // has a switch of its own and stays on.
    Form1->reportPanel->ReportDatabaseCheckBox->click();
    EXPECT_TRUE(Form1->driverLogProfiles(1, QStringLiteral("0xAB")).isEmpty());
    EXPECT_TRUE(Form1->settingsLogOn());
    Form1->reportPanel->SettingsDatabaseCheckBox->click();
    EXPECT_FALSE(Form1->settingsLogOn());
}

TEST_F(ReportPanelTest, ReportButtonsShowTheProgrammedDriversWindow)
{
    EXPECT_FALSE(ProgrammedDrivers->isVisible());
    Form1->reportPanel->ReportPanelShowDriversButton->click();
    EXPECT_TRUE(ProgrammedDrivers->isVisible());
    EXPECT_EQ(ProgrammedDrivers->windowTitle(), "Programmed Drivers");
    // Without rows there are no column names to list, so the header consists of its first word
    // alone.
    EXPECT_EQ(memo(), "Number");
    // Asking for the report is enough to create the log file.
    EXPECT_TRUE(QFile::exists(dbFolder() + QStringLiteral("programmedDriversData_ver_1.db")));

    MainState m;
    STRUCT_XML_FILE_VARIABLES p;
    p.current.defaultValue = QStringLiteral("350");
    const LogOutcome s = FeigWriteSettingsToDatabaseInAppdata(p, m);
    // Reader id 0x5 and serial number 77 are given directly, while the 350 comes from the profile.
    // All three are looked for in the listed row below.
    FeigWriteDriversToDatabaseInAppdataWithSettings(m, p, s.rowId, {QStringLiteral("0x5"), QStringLiteral("77"), {}});
    // Pressed twice, the listing is there once.
    Form1->reportPanel->ReportPanelShowDriversButton->click();
    Form1->reportPanel->ReportPanelShowDriversButton->click();
    QStringList lines = memo().split(QLatin1Char('\n'));
    // A header and one row. If a press appended to the memo instead of replacing it, there would
    // be more lines.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Number ; datetime ; Feig_HandHeldID ; ")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral(" ; 0x5 ; NULL ; NULL ; NULL ; 77 ; 350 ; ")));

    // The same window now shows the settings log, again with one header and one row.
    Form1->reportPanel->ReportPanelShowConfigsButton->click();
    lines = memo().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Number ; datetime ; Feig_HandHeldID ; enOcean_HandHeldID ; "
                                                   "programmer_NFC_FW ; familyName ; ")));
    EXPECT_TRUE(boxes.calls.isEmpty());
    ProgrammedDrivers->hide();
}

TEST_F(ReportPanelTest, ReportOfAnUnopenableLogShowsWhyAndAnEmptyWindow)
{
    // A folder with the name of the log file makes it impossible for SQLite to open that file.
    ASSERT_TRUE(QDir(dbFolder()).mkdir(QStringLiteral("programmedSettingsData_ver_1.db")));
    Form1->reportPanel->ReportPanelShowConfigsButton->click();
    EXPECT_TRUE(ProgrammedDrivers->isVisible());
    // Entirely empty, not even the "Number" that an openable log without rows shows.
    EXPECT_EQ(memo(), QString());
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_TRUE(boxes.calls[0].text.contains(QStringLiteral("programmedSettingsData_ver_1.db")));
    ProgrammedDrivers->hide();
}
