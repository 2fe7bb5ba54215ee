// The Midnight panel of the main window, offscreen: a profile with a schedule is shown, points are
// edited with keys and the mouse, and what Save stores is checked.
#include "tests/support/programstate.h"
#include "app/gui/TForm1.h"
#include "editors/gui/MainEditorsPanel.h"

#include "app/constants.h"
#include "app/defaults.h"
#include "app/profile.h"
#include "editors/dstcalculator.h"
#include "editors/gui/MidnightEditorPanel.h"
#include "editors/gui/midnight_paintbox.h"
#include "editors/midnight_schedule.h"
#include "platform/messagebox.h"
#include "tests/editors/midnight_fixture.h"
#include "tests/tzguard.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each test gets a shown window, the test profile in slot 0 and a recorder for message boxes.
// Tests mostly follow one path: show() fills the controls from the profile, clicks and keys change
// them, a schedule click checks and computes the points, and store() or OKClick() writes back. The
// profiles, the resolution and the calculator's day are global, so TearDown has to reset them or
// they would leak into the next test.
class MidnightWindowTest : public ::testing::Test {
protected:
    // The profile is filled after the window exists, because constructing the window loads the
    // defaults and would overwrite it. The recorded boxes are cleared last, so a test counts just
    // the messages its own steps cause.
    void SetUp() override
    {
        qputenv("NFC_CONNECTIVITYPROBE", "0");
        languageIndex = 0;
        resolution = 0;
        activeSetting = 1;
        window = std::make_unique<TForm1>(testsupport::programState());
        // Creating the window loads the default profiles.
        fillMidnightTestProfile(settingsVariablesField[0]);
        activeSetting = 1;
        window->ms().midnightAstro = QStringLiteral("0");
        window->mainPanel->NomCurrentEdit->setText(QStringLiteral("350"));
        window->Panel5->hide();
        window->Panel9->show();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        openPanel();
        boxes.calls.clear();
    }
    void TearDown() override
    {
        // Hidden first, so focus leaves the window while all of it still exists.
        window->hide();
        window.reset();
        // The profile array outlives the window; emptying it keeps one test's edits from showing
        // up in another.
        for (auto& p : settingsVariablesField)
            p = STRUCT_XML_FILE_VARIABLES{};
        resolution = 0;
        DSTCalculator::setToday(QDate());
    }
    STRUCT_XML_FILE_VARIABLES& profile() { return settingsVariablesField[0]; }
    // A radio button takes clicks on its mark and caption only.
    static void clickButton(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }
    // n is the number of points asked for, starting at 1, while the buttons count from 0. After
    // clickPoints(3) is accepted, item index 2 is selected and row 3 is open.
    void clickPoints(int n) { clickButton(window->midnightPanel->scheduleRadioGroup->buttons[n - 1]); }
    void type(QLineEdit* e, const QString& keys)
    {
        // The keys go in at the caret and do not replace the old text, so tests clear an edit
        // first unless they mean to continue it. The edit also has to be enabled, which means that
        // its row is the open one.
        e->setFocus();
        QTest::keyClicks(e, keys);
    }
    QStringList boxTexts() const
    {
        QStringList t;
        for (const auto& c : boxes.calls)
            t << c.text;
        return t;
    }
    // Opens the panel as entering its group edit does.
    void openPanel()
    {
        // Tests call this again after a change when they need the graphs and the chart redrawn.
        // The ASSERT below ends just this helper when it fails, not the calling test.
        window->DaliEditEnter();
        ASSERT_FALSE(window->MidnightPanel->isHidden());
    }

    // Declared before the window, so it is destroyed after it and can still record a box raised
    // while the window goes away.
    RecordingMessageBoxes boxes;
    std::unique_ptr<TForm1> window;
};

TEST_F(MidnightWindowTest, ShowsStoredPointsAsClockTimesAndSpeedsAndStoresThemBackUnchanged)
{
    window->midnightPanel->show(settingsVariablesField[0]);
    // The profile keeps minutes relative to midnight, so -120 is shown as 22:00 and -30 as 23:30.
    // Speeds are kept as bytes: 5 is five steps of 0.001 s, and 70 is 0x46, six steps of 0.01 s,
    // hence "0.06". Point 3 has a time but no speed, which several tests below rely on.
    const QStringList times = {"22:00", "23:30", "01:00", "", "", ""};
    const QStringList speeds = {"0.005", "0.06", " - ", " - ", " - ", " - "};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(window->midnightPanel->timeEdit[k]->text(), times[k - 1]) << k;
        EXPECT_EQ(window->midnightPanel->speedLabel[k]->text(), speeds[k - 1]) << k;
        EXPECT_EQ(window->midnightPanel->levelEdit[k]->text(), profile().param(k).defaultValue) << k;
    }
    EXPECT_EQ(window->midnightPanel->maxLevelLabel->text(), "100");
    EXPECT_EQ(window->midnightPanel->minLevelLabel->text(), "0");
    EXPECT_FALSE(window->midnightPanel->differs(settingsVariablesField[0]));

    // Storing what was just shown must give back the same profile in every field. Otherwise
    // looking at a schedule and saving would change it.
    const STRUCT_XML_FILE_VARIABLES before = profile();
    window->midnightPanel->store(settingsVariablesField[0]);
    EXPECT_EQ(profile(), before);
    EXPECT_TRUE(boxes.calls.isEmpty());
}

TEST_F(MidnightWindowTest, EditingPointsAndSavingStoresTimesLevelsAndSpeedBytes)
{
    window->midnightPanel->show(settingsVariablesField[0]);
    openPanel();
    // Three points asked: the first two are complete, the third has no speed yet.
    clickPoints(3);
    EXPECT_TRUE(boxes.calls.isEmpty()) << boxTexts().join("|").toStdString();
    // The count of computed points is 2, not 3: the pass stops at point 3 because its speed is
    // still " - ". The point asked for may be incomplete without a message, since its row opens
    // for filling.
    EXPECT_EQ(window->ms().midnightScheduleCase, 2);
    EXPECT_TRUE(window->midnightPanel->levelEdit[3]->isEnabled());
    // Only the row of the chosen point can be edited; the earlier ones are closed.
    EXPECT_FALSE(window->midnightPanel->levelEdit[2]->isEnabled());
    EXPECT_EQ(window->ms().midnightTimeMinutes[1], -120);
    EXPECT_EQ(window->ms().midnightTimeMinutes[2], -30);

    // Row 3: level, time and a speed in 0.01 s steps set on the speed graph.
    window->midnightPanel->levelEdit[3]->clear();
    type(window->midnightPanel->levelEdit[3], "40");
    window->midnightPanel->timeEdit[3]->clear();
    // The edit adds the colon itself, so the keys are the bare digits.
    type(window->midnightPanel->timeEdit[3], "0130");
    EXPECT_EQ(window->midnightPanel->timeEdit[3]->text(), "01:30");
    clickButton(window->midnightPanel->resolutionRadioGroup->buttons[1]);
    EXPECT_EQ(resolution, 0x40);
    openPanel();  // the panel's redraw shows the graph in ms
    EXPECT_EQ(window->midnightPanel->maxSpeedLabel->text(), "600");
    // With a graph height of 157, y 78 gives 31 steps; with resolution 0x40 the byte is 0x40 + 31
    // = 0x5F, stored further down as decimal 95.
    QTest::mousePress(window->midnightPanel->SpeedGraphPaintBox, Qt::LeftButton, {}, QPoint(5, 78));
    // 31 steps of 0.01 s: the label shows what the byte programs.
    EXPECT_EQ(window->midnightPanel->speedLabel[3]->text(), "0.31");
    EXPECT_EQ(window->ms().midnightSpeedCode[3], 0x5F);
    EXPECT_TRUE(window->OK->isVisible());

    // Asking for point 4 is what gets point 3 computed: it is complete now, so the count rises to
    // 3 and 01:30 becomes 90 minutes after midnight.
    clickPoints(4);
    EXPECT_TRUE(boxes.calls.isEmpty()) << boxTexts().join("|").toStdString();
    EXPECT_EQ(window->ms().midnightScheduleCase, 3);
    EXPECT_EQ(window->ms().midnightTimeMinutes[3], 90);
    EXPECT_TRUE(window->midnightPanel->differs(settingsVariablesField[0]));

    window->midnightPanel->store(settingsVariablesField[0]);
    EXPECT_EQ(profile().MidnightLevel3.defaultValue, "40");
    EXPECT_EQ(profile().MidnightTime1.defaultValue, "-120");
    EXPECT_EQ(profile().MidnightTime2.defaultValue, "-30");
    EXPECT_EQ(profile().MidnightTime3.defaultValue, "90");
    // Speeds are stored as the decimal text of the byte, with the resolution included: 5 is 0x05,
    // 70 is 0x46 and 95 is 0x5F.
    EXPECT_EQ(profile().MidnightSpeed1.defaultValue, "5");
    EXPECT_EQ(profile().MidnightSpeed2.defaultValue, "70");
    EXPECT_EQ(profile().MidnightSpeed3.defaultValue, "95");
    EXPECT_EQ(profile().MidnightDSTOn.defaultValue, "0");
    EXPECT_EQ(window->ms().midnightAstro, "0");
    EXPECT_FALSE(window->midnightPanel->differs(settingsVariablesField[0]));

    // The chart shows the three computed points.
    openPanel();
    // Width 2 counts as thick, other lines as thin. The totals follow the number of computed
    // points: one thin line plus three per point makes 10, and two thick ones per point plus one
    // makes 7.
    int thin = 0, thick = 0;
    for (const auto& op : window->midnightPanel->midnightPaintBox->drawing())
        if (op.kind == midnight::DrawOp::Line)
            (op.width == 2 ? thick : thin)++;
    EXPECT_EQ(thin, 1 + 3 * 3);
    EXPECT_EQ(thick, 2 * 3 + 1);
    EXPECT_FALSE(window->midnightPanel->chartImage[3]->isHidden());
    EXPECT_TRUE(window->midnightPanel->chartImage[4]->isHidden());
}

// A time or a speed changed alone is an edit not yet stored (what "send" and the save commands ask
// before they go on) until Save stores it.
TEST_F(MidnightWindowTest, ATimeOrSpeedChangedAloneIsPendingUntilSave)
{
    struct Case {
        const char* what;
        std::function<void()> edit;
        std::function<bool()> stored;
    };
    const Case cases[] = {
        {"point 1 moved to 21:00",
         [&] {
             // Row 1 must be opened before its time can be typed. The click on 2 afterwards
             // computes point 1 again, so 21:00 becomes 1260 - 1440 = -180.
             clickPoints(1);
             window->midnightPanel->timeEdit[1]->clear();
             type(window->midnightPanel->timeEdit[1], "2100");
             clickPoints(2);
         },
         [&] { return profile().MidnightTime1.defaultValue == "-180"; }},
        {"point 3 given a speed on the graph",
         [&] {
             clickPoints(3);
             QTest::mousePress(window->midnightPanel->SpeedGraphPaintBox, Qt::LeftButton, {}, QPoint(5, 78));
         },
         [&] { return profile().MidnightSpeed3.defaultValue != "0"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window->midnightPanel->show(settingsVariablesField[0]);
        openPanel();
        const STRUCT_XML_FILE_VARIABLES before = profile();
        c.edit();
        ASSERT_TRUE(boxes.calls.isEmpty()) << boxTexts().join("|").toStdString();
        // The levels must still match the profile here; otherwise differs() could be true because
        // of a level and would prove nothing about the time or the speed.
        for (int k = 1; k <= 6; ++k)
            ASSERT_EQ(window->midnightPanel->levelEdit[k]->text(), before.param(k).defaultValue) << k;
        EXPECT_TRUE(window->midnightPanel->differs(settingsVariablesField[0]));
        // Editing and computing change the window's state, not the profile; the profile changes at
        // store().
        EXPECT_EQ(profile(), before);
        window->midnightPanel->store(settingsVariablesField[0]);
        EXPECT_TRUE(c.stored());
        EXPECT_FALSE(window->midnightPanel->differs(settingsVariablesField[0]));
        // The next case starts from the same profile; show() at the top of the loop then refills
        // the controls.
        profile() = before;
    }
}

// What a time edit shows is what Save stores: a time typed with no schedule click after it is
// pending, and Save computes and stores it; a half-typed one is refused with its row open.
TEST_F(MidnightWindowTest, ATimeTypedAndSavedWithoutAScheduleClickIsStored)
{
    struct Case {
        const char* keys;
        const char* stored;  // nullptr: refused
    };
    // "2345" becomes 23:45, 15 minutes before midnight, hence "-15". "06" becomes "06:", which has
    // no minutes, so Save has no time to store.
    for (const Case& c : {Case{"2345", "-15"}, Case{"06", nullptr}}) {
        SCOPED_TRACE(c.keys);
        window->Setting1ToolButtonClick();
        openPanel();
        clickPoints(2);
        const STRUCT_XML_FILE_VARIABLES before = profile();
        boxes.calls.clear();
        window->midnightPanel->timeEdit[2]->clear();
        type(window->midnightPanel->timeEdit[2], c.keys);
        EXPECT_TRUE(window->midnightPanel->differs(settingsVariablesField[0]));
        // The comparison returns 1 while an edit is pending and 0 once the window and the profile
        // agree. A refused Save must leave it at 1, so that the user's half-typed time still
        // counts as unsaved.
        EXPECT_EQ(window->CompareInterfaceDataWithSettingsData(), 1);
        window->OKClick();
        if (c.stored) {
            EXPECT_EQ(boxTexts(), QStringList{tr2(configurationsMadeT)});
            EXPECT_EQ(profile().MidnightTime2.defaultValue, c.stored);
            EXPECT_EQ(window->midnightPanel->timeEdit[2]->text(), "23:45");
            EXPECT_EQ(window->CompareInterfaceDataWithSettingsData(), 0);
        } else {
            // Save reports a half-typed time with the time message, whereas a schedule click
            // reports it as a missing field.
            EXPECT_EQ(boxTexts(), QStringList{tr2(timeMidnightErrorT)});
            EXPECT_EQ(profile().MidnightTime2.defaultValue, before.MidnightTime2.defaultValue);
            EXPECT_TRUE(window->midnightPanel->timeEdit[2]->isEnabled());
            EXPECT_EQ(window->CompareInterfaceDataWithSettingsData(), 1);
        }
        profile() = before;
    }
}

TEST_F(MidnightWindowTest, MissingFieldIsReportedAndColouredAndItsRowOpens)
{
    profile().MidnightLevel2.defaultValue = "";
    window->midnightPanel->show(settingsVariablesField[0]);
    // Point 2 comes before the chosen point 3, so its missing level refuses the whole choice. The
    // count goes to 0, not to 1, although point 1 is complete: a refusal leaves no computed
    // schedule behind.
    clickPoints(3);
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, tr2(fieldCheckMidnightErrorT));
    EXPECT_EQ(window->midnightPanel->levelEdit[2]->palette().color(QPalette::Base), QColor(255, 170, 170));
    // The colour marks the one empty field, not the whole row.
    EXPECT_NE(window->midnightPanel->timeEdit[2]->palette().color(QPalette::Base), QColor(255, 170, 170));
    // The row of the point to fill is the one that opens, and its item is selected.
    EXPECT_TRUE(window->midnightPanel->levelEdit[2]->isEnabled());
    EXPECT_FALSE(window->midnightPanel->levelEdit[3]->isEnabled());
    EXPECT_EQ(window->midnightPanel->scheduleRadioGroup->itemIndex(), 1);
    EXPECT_EQ(window->ms().midnightScheduleCase, 0);
}

// Whatever refuses a schedule choice, the radio and the open row agree afterwards: the radio names
// the one row that can be edited.
TEST_F(MidnightWindowTest, AfterARefusedChoiceTheRadioNamesTheOpenRow)
{
    HostZone z("Europe/Berlin");
    DSTCalculator::setToday(QDate(2025, 6, 21));
    window->DALIEdit->setEnabled(true);
    // The order of the steps matters: profileHas changes the profile before show() reads it, and
    // userDid changes the window afterwards, where show() would otherwise overwrite it.
    struct Refusal {
        const char* name;
        std::function<void()> profileHas;
        std::function<void()> userDid;  // after the profile was shown
        int points;                     // the choice clicked; 0 for Save
        QString box;
    };
    // The lambdas below capture this variable by reference. When it is set to the new window's
    // panel at the end of the loop, they work on that panel and not on the destroyed one.
    auto* panel = window->midnightPanel;
    const auto nothing = [] {};
    // -150 is 21:30, half an hour before point 1 at 22:00. The Save case sets the count to 2 by
    // hand, so that Save has a schedule of two points to check without an earlier click.
    const Refusal refusals[] = {
        {"missing level", [&] { profile().MidnightLevel2.defaultValue = ""; }, nothing, 3, tr2(fieldCheckMidnightErrorT)},
        {"time order of a loaded file", [&] { profile().MidnightTime2.defaultValue = "-150"; },
         [&] { window->ms().midnightScheduleLoaded = 1; }, 2, tr2(timeMidnightErrorT)},
        {"time order on Save", [&] { profile().MidnightTime2.defaultValue = "-150"; },
         [&] { window->ms().midnightScheduleCase = 2; }, 0, tr2(timeMidnightErrorT)},
        {"place out of range", nothing,
         [&] {
             clickButton(panel->DSTCheckBox);
             panel->latitudeEdit->setText("91");
             panel->longitudeEdit->setText("13.405");
         },
         3, midnight::placeCheckMessage(midnight::PlaceCheck::LatitudeOutOfRange, 0)},
    };
    for (const Refusal& r : refusals) {
        r.profileHas();
        panel->show(settingsVariablesField[0]);
        r.userDid();
        boxes.calls.clear();
        if (r.points)
            clickPoints(r.points);
        else
            window->OKClick();
        // value(0) gives an empty string when no box was recorded, so a missing message fails the
        // comparison instead of reading past the end of the list.
        EXPECT_EQ(boxTexts().value(0), r.box) << r.name;
        // Counts the enabled rows and remembers the last one as a zero-based index, the way the
        // radio group counts. Exactly one open row is required before its index is compared with
        // the selected item.
        int open = -1, rows = 0;
        for (int k = 1; k <= 6; ++k)
            if (panel->levelEdit[size_t(k)]->isEnabled()) {
                open = k - 1;
                ++rows;
            }
        EXPECT_EQ(rows, 1) << r.name;
        EXPECT_EQ(panel->scheduleRadioGroup->itemIndex(), open) << r.name;
        // The next case in a window of its own.
        TearDown();
        SetUp();
        // TearDown cleared the calculator's day and SetUp made a new window, so the day, the
        // enabled group and the panel pointer must be set again.
        DSTCalculator::setToday(QDate(2025, 6, 21));
        window->DALIEdit->setEnabled(true);
        panel = window->midnightPanel;
    }
}

TEST_F(MidnightWindowTest, AfterALoadedFileTheTimeOrderIsChecked)
{
    profile().MidnightTime2.defaultValue = "-150";  // 21:30 after 22:00
    window->midnightPanel->show(settingsVariablesField[0]);
    window->ms().midnightScheduleLoaded = 1;
    // The click below lands on an item that is already selected; the checks must run all the same.
    window->midnightPanel->scheduleRadioGroup->setItemIndex(1);
    clickPoints(2);
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, tr2(timeMidnightErrorT));
    // The later of the two times is the one that is emptied; point 1 keeps its 22:00.
    EXPECT_EQ(window->midnightPanel->timeEdit[2]->text(), "");
    // The emptied point's row opens.
    EXPECT_EQ(window->midnightPanel->scheduleRadioGroup->itemIndex(), 1);
    EXPECT_TRUE(window->midnightPanel->timeEdit[2]->isEnabled());
    EXPECT_EQ(window->ms().midnightScheduleCase, 0);

    // Asking again reports the emptied time and opens its row; 22:00 then 23:30 is in order.
    boxes.calls.clear();
    // The emptied time now counts as a missing field, so the second click gives the other message
    // and colours the edit. The first click had reported the order.
    clickPoints(2);
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, tr2(fieldCheckMidnightErrorT));
    EXPECT_EQ(window->midnightPanel->timeEdit[2]->palette().color(QPalette::Base), QColor(255, 170, 170));
    ASSERT_TRUE(window->midnightPanel->timeEdit[2]->isEnabled());
    boxes.calls.clear();
    type(window->midnightPanel->timeEdit[2], "2330");
    clickPoints(2);
    EXPECT_TRUE(boxes.calls.isEmpty()) << boxTexts().join("|").toStdString();
    EXPECT_EQ(window->ms().midnightScheduleCase, 2);
    EXPECT_EQ(window->ms().midnightTimeMinutes[2], -30);
    // A computed point gets its colour back.
    EXPECT_NE(window->midnightPanel->timeEdit[2]->palette().color(QPalette::Base), QColor(255, 170, 170));
}

TEST_F(MidnightWindowTest, AZeroLevelStopsTheComputingPass)
{
    profile().MidnightLevel2.defaultValue = "0";
    // Gives point 3 a speed, so that the missing speed cannot be what ends the pass. The level 0
    // of point 2 ends it after one point, and without a message.
    profile().MidnightSpeed3.defaultValue = "5";
    window->midnightPanel->show(settingsVariablesField[0]);
    clickPoints(3);
    EXPECT_TRUE(boxes.calls.isEmpty());
    EXPECT_EQ(window->ms().midnightScheduleCase, 1);
}

TEST_F(MidnightWindowTest, TypingIntoThePointEdits)
{
    window->midnightPanel->show(settingsVariablesField[0]);
    // StatusChecker takes the zero-based row to open: 0 opens row 1, 1 opens row 2, and -1, used
    // in a later test, closes the six rows.
    window->StatusChecker(0);
    QLineEdit* level = window->midnightPanel->levelEdit[1];
    level->clear();
    // The cap acts while typing: "1" and "15" stay, and the third key makes 150, which is replaced
    // by 100.
    type(level, "150");
    EXPECT_EQ(level->text(), "100");
    QLineEdit* time = window->midnightPanel->timeEdit[1];
    time->clear();
    type(time, "3");
    EXPECT_EQ(time->text(), "");
    type(time, "24");
    EXPECT_EQ(time->text(), "2");
    time->clear();
    type(time, "12304");
    EXPECT_EQ(time->text(), "12:30");
    // The second Backspace takes away the 3 and the colon together, leaving "12"; the colon is not
    // put back as it would be after a typed digit.
    QTest::keyClick(time, Qt::Key_Backspace);
    EXPECT_EQ(time->text(), "12:3");
    QTest::keyClick(time, Qt::Key_Backspace);
    EXPECT_EQ(time->text(), "12");
    EXPECT_TRUE(window->OK->isVisible());
    // A level text that is no number is reported and kept.
    window->StatusChecker(1);
    QLineEdit* level2 = window->midnightPanel->levelEdit[2];
    level2->clear();
    // The x makes the text fail as a number. The failure ends in a message box, and the edit keeps
    // the text for the user to correct.
    type(level2, "5x");
    EXPECT_EQ(level2->text(), "5x");
    EXPECT_FALSE(boxes.calls.isEmpty());
}

TEST_F(MidnightWindowTest, LevelGraphSetsTheSelectedPointsLevel)
{
    window->midnightPanel->show(settingsVariablesField[0]);
    openPanel();
    // Item index 1 is point 2, so the graph writes into levelEdit[2].
    window->midnightPanel->scheduleRadioGroup->setItemIndex(1);
    QTest::mousePress(window->midnightPanel->DALIGraphPaintBox, Qt::LeftButton, {}, QPoint(5, 0));
    EXPECT_EQ(window->midnightPanel->levelEdit[2]->text(), "100");
    QTest::mouseRelease(window->midnightPanel->DALIGraphPaintBox, Qt::LeftButton, {}, QPoint(5, 0));
    // One pixel above the bottom of a bar 157 high: 156 * 100 / 157 is cut to 99, so the level is
    // 1 and not 0.
    QTest::mousePress(window->midnightPanel->DALIGraphPaintBox, Qt::LeftButton, {}, QPoint(5, 156));
    EXPECT_EQ(window->midnightPanel->levelEdit[2]->text(), "1");
    QTest::mouseRelease(window->midnightPanel->DALIGraphPaintBox, Qt::LeftButton, {}, QPoint(5, 156));
    // Without a selected point the line is drawn but no level changes.
    window->midnightPanel->scheduleRadioGroup->setItemIndex(-1);
    QTest::mousePress(window->midnightPanel->DALIGraphPaintBox, Qt::LeftButton, {}, QPoint(5, 40));
    EXPECT_EQ(window->midnightPanel->levelEdit[2]->text(), "1");
    // A redraw replaces the drawing, so there is one line and not one per press, and it lies at
    // the pointer's y.
    ASSERT_EQ(window->midnightPanel->DALIGraphPaintBox->drawing().size(), 1);
    EXPECT_EQ(window->midnightPanel->DALIGraphPaintBox->drawing()[0].a.y(), 40);
    EXPECT_TRUE(boxes.calls.isEmpty()) << boxTexts().join("|").toStdString();
}

TEST_F(MidnightWindowTest, EnteringThePanelMarksTheSelectedPoint)
{
    window->midnightPanel->show(settingsVariablesField[0]);
    window->midnightPanel->scheduleRadioGroup->setItemIndex(3);
    // An empty level on the selected point is filled with "0" on entering the panel, since the
    // level line needs a number to be drawn from.
    window->midnightPanel->levelEdit[4]->clear();
    openPanel();
    EXPECT_EQ(window->midnightPanel->levelEdit[4]->text(), "0");
    // Entering the panel counts as the start of an edit: OK appears and sending is blocked until
    // the edit is settled.
    EXPECT_TRUE(window->OK->isVisible());
    EXPECT_FALSE(window->SendButton->isEnabled());
    EXPECT_EQ(window->DALIEdit->tag, 1);
    // The red level line at level 0 lies at the bottom of the bar.
    ASSERT_EQ(window->midnightPanel->DALIGraphPaintBox->drawing().size(), 1);
    EXPECT_EQ(window->midnightPanel->DALIGraphPaintBox->drawing()[0].a.y(), window->midnightPanel->DALIGraphPaintBox->height());
    EXPECT_FALSE(window->midnightPanel->GraphRangeLevelPaintBox->drawing().isEmpty());
    EXPECT_FALSE(window->midnightPanel->GraphRangeSpeedPaintBox->drawing().isEmpty());
    // Equal level limits: one box for the level line.
    boxes.calls.clear();
    // The lower limit is "0" as well, so the range for the line is zero. The case gets one
    // message, not one for each redrawn part.
    window->midnightPanel->maxLevelLabel->setText("0");
    openPanel();
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].caption, "Info");
}

TEST_F(MidnightWindowTest, AstroPlaceAndZoneAreStoredAndShownAgain)
{
    window->midnightPanel->show(settingsVariablesField[0]);
    EXPECT_FALSE(window->midnightPanel->timeZoneComboBox->isEnabled());
    clickButton(window->midnightPanel->DSTCheckBox);
    ASSERT_TRUE(window->midnightPanel->DSTCheckBox->isChecked());
    EXPECT_TRUE(window->midnightPanel->timeZoneComboBox->isEnabled());
    EXPECT_TRUE(window->midnightPanel->latitudeEdit->isEnabled());
    window->midnightPanel->timeZoneComboBox->setCurrentIndex(36);
    // Qt sends activated just for a choice made by the user, not for setCurrentIndex, so the test
    // sends it by hand. This signal is what makes the panel take over the offset.
    emit window->midnightPanel->timeZoneComboBox->activated(36);
    // The offset is split into whole hours and a fraction of an hour: item 36 is 5 + 0.75, which
    // is 05:45.
    EXPECT_EQ(window->ms().midnightTimeZoneHours, "5");
    EXPECT_EQ(window->ms().midnightTimeZoneMinutes, "0.75");
    type(window->midnightPanel->latitudeEdit, "27.7");
    type(window->midnightPanel->longitudeEdit, "85.3");
    window->midnightPanel->store(settingsVariablesField[0]);
    EXPECT_EQ(window->ms().midnightAstro, "1");
    EXPECT_EQ(window->ms().midnightTimeZone, "36");
    EXPECT_EQ(window->ms().midnightLatitude, "27.7");
    EXPECT_EQ(window->ms().midnightLongitude, "85.3");

    // Showing the profile again (as after Save) brings the place and zone back.
    window->midnightPanel->latitudeEdit->clear();
    window->midnightPanel->timeZoneComboBox->setCurrentIndex(-1);
    window->ms().timeZoneOffsetHours = 0;
    window->midnightPanel->show(settingsVariablesField[0]);
    EXPECT_TRUE(window->midnightPanel->DSTCheckBox->isChecked());
    EXPECT_EQ(window->midnightPanel->timeZoneComboBox->currentIndex(), 36);
    EXPECT_EQ(window->ms().timeZoneOffsetHours, 5);
    EXPECT_EQ(window->midnightPanel->latitudeEdit->text(), "27.7");
    // A second store with no new input must keep the place; this would fail if show() had lost it
    // on the way to the controls.
    window->midnightPanel->store(settingsVariablesField[0]);
    EXPECT_EQ(window->ms().midnightLatitude, "27.7");

    // Astro "0" clears the place and disables its controls.
    window->ms().midnightAstro = "0";
    window->midnightPanel->show(settingsVariablesField[0]);
    EXPECT_FALSE(window->midnightPanel->DSTCheckBox->isChecked());
    EXPECT_EQ(window->midnightPanel->latitudeEdit->text(), "");
    EXPECT_EQ(window->midnightPanel->timeZoneComboBox->currentIndex(), -1);
    EXPECT_FALSE(window->midnightPanel->longitudeEdit->isEnabled());
}

TEST_F(MidnightWindowTest, EveryTimeZoneItemNamesItsOffset)
{
    ASSERT_EQ(window->midnightPanel->timeZoneComboBox->count(), 101);
    // Matches "(UTC) " and forms such as "(UTC+05:45) ". Sign, hours and minutes are captured; for
    // plain UTC the group is absent and the offset stays 0.
    const QRegularExpression re(QStringLiteral("^\\(UTC(?:([+-])(\\d\\d):(\\d\\d))?\\) "));
    for (int i = 0; i < window->midnightPanel->timeZoneComboBox->count(); ++i) {
        const QString item = window->midnightPanel->timeZoneComboBox->itemText(i);
        const auto m = re.match(item);
        ASSERT_TRUE(m.hasMatch()) << item.toStdString();
        double named = 0;
        if (m.capturedLength(1)) {
            // The sign is applied after hours and minutes are added, so an item of -03:30 gives
            // -3.5 and not -2.5.
            named = m.captured(2).toInt() + m.captured(3).toInt() / 60.0;
            if (m.captured(1) == "-")
                named = -named;
        }
        int h = 0;
        double f = 0;
        // The offset is looked up by list position, so an item inserted or moved in the combo box
        // without the same change in the calculator's table fails here.
        DSTCalculator::GetTimeZoneOffset(i, h, f);
        EXPECT_DOUBLE_EQ(h + f, named) << item.toStdString();
    }
}

TEST_F(MidnightWindowTest, LoadedSettingsComputeThePointsAndOpenTheRow)
{
    window->midnightPanel->show(settingsVariablesField[0]);
    // The loading path computes points one at a time, without a schedule click. Opening the row is
    // a separate step afterwards and follows the selected radio item, here index 2 for row 3.
    window->midnightPanel->computeLoadedPoint(1);
    window->midnightPanel->computeLoadedPoint(2);
    EXPECT_EQ(window->midnightPanel->midnightPoints.hours[2], 23);
    EXPECT_EQ(window->midnightPanel->midnightPoints.minutes[2], 30);
    EXPECT_DOUBLE_EQ(window->midnightPanel->midnightPoints.level[1], 80.0);
    window->midnightPanel->scheduleRadioGroup->setItemIndex(2);
    window->midnightPanel->openLoadedRow();
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(window->midnightPanel->timeEdit[k]->isEnabled(), k == 3) << k;
    window->StatusChecker(-1);
    for (int k = 1; k <= 6; ++k)
        EXPECT_FALSE(window->midnightPanel->levelEdit[k]->isEnabled()) << k;
    EXPECT_TRUE(boxes.calls.isEmpty()) << boxTexts().join("|").toStdString();
}

TEST_F(MidnightWindowTest, LoadedPointWithABadLevelIsReportedAndTheNextIsStillComputed)
{
    profile().MidnightLevel1.defaultValue = "half";
    window->midnightPanel->show(settingsVariablesField[0]);
    // The conversion error does not leave computeLoadedPoint; it ends as one box, so a loading
    // loop can go on to the next point.
    window->midnightPanel->computeLoadedPoint(1);
    ASSERT_EQ(boxes.calls.size(), 1);
    // The time was taken before the level failed.
    EXPECT_EQ(window->ms().midnightTimeMinutes[1], -120);
    // (With point 1 selected, redrawing the panel would report its level again.)
    window->midnightPanel->scheduleRadioGroup->setItemIndex(1);
    window->midnightPanel->computeLoadedPoint(2);
    EXPECT_EQ(boxes.calls.size(), 1);
}

TEST_F(MidnightWindowTest, SpeedOfAnotherResolutionKeepsEarlierBytes)
{
    window->midnightPanel->show(settingsVariablesField[0]);
    openPanel();
    window->midnightPanel->scheduleRadioGroup->setItemIndex(0);
    // Button 3 is the coarsest resolution, 0.9 s per step. The press at the top gives 60 steps:
    // 0xC0 + 60 = 0xFC, shown as 54.0.
    clickButton(window->midnightPanel->resolutionRadioGroup->buttons[3]);
    openPanel();
    QTest::mousePress(window->midnightPanel->SpeedGraphPaintBox, Qt::LeftButton, {}, QPoint(5, 0));
    EXPECT_EQ(window->ms().midnightSpeedCode[1], 0xFC);
    EXPECT_EQ(window->midnightPanel->speedLabel[1]->text(), "54.0");
    QTest::mouseRelease(window->midnightPanel->SpeedGraphPaintBox, Qt::LeftButton, {}, QPoint(5, 0));
    clickButton(window->midnightPanel->resolutionRadioGroup->buttons[0]);
    // The byte carries its own resolution in its top bits, so switching the radio affects later
    // presses and not speeds already set. Recomputing it here would turn 54 s into another speed
    // without the user asking.
    EXPECT_EQ(window->ms().midnightSpeedCode[1], 0xFC);
    EXPECT_EQ(window->midnightPanel->speedLabel[1]->text(), "54.0");
    window->midnightPanel->store(settingsVariablesField[0]);
    EXPECT_EQ(profile().MidnightSpeed1.defaultValue, "252");
}

TEST_F(MidnightWindowTest, TimeOrderIsCheckedOnEveryPathThatTakesASchedule)
{
    // The selection without a loaded file: 21:30 after 22:00.
    profile().MidnightTime2.defaultValue = "-150";
    window->midnightPanel->show(settingsVariablesField[0]);
    clickPoints(3);
    EXPECT_EQ(boxTexts(), QStringList{tr2(timeMidnightErrorT)});
    EXPECT_EQ(window->midnightPanel->timeEdit[2]->text(), "");
    EXPECT_TRUE(window->midnightPanel->timeEdit[2]->isEnabled());
    EXPECT_EQ(window->midnightPanel->scheduleRadioGroup->itemIndex(), 1);
    EXPECT_EQ(window->ms().midnightScheduleCase, 0);

    // Loading a file: the points up to the wrong one are computed, its row opens.
    boxes.calls.clear();
    window->midnightPanel->show(settingsVariablesField[0]);
    // The count is set by hand, as if a file with three points had been loaded. The loop reads it
    // again on each turn, so a count lowered on the way also ends the loop.
    window->ms().midnightScheduleCase = 3;
    for (int k = 1; k <= window->ms().midnightScheduleCase; ++k)
        window->midnightPanel->computeLoadedPoint(k);
    window->midnightPanel->openLoadedRow();
    EXPECT_EQ(boxTexts(), QStringList{tr2(timeMidnightErrorT)});
    // Unlike a refused click, which resets the count to 0, loading keeps the point before the
    // wrong one.
    EXPECT_EQ(window->ms().midnightScheduleCase, 1);
    EXPECT_EQ(window->midnightPanel->timeEdit[2]->text(), "");
    EXPECT_TRUE(window->midnightPanel->timeEdit[2]->isEnabled());

    // Save: a computed schedule edited out of order afterwards is not stored.
    window->DALIEdit->setEnabled(true);  // the group is chosen, so Save stores it
    profile().MidnightTime2.defaultValue = "-30";
    window->midnightPanel->show(settingsVariablesField[0]);
    boxes.calls.clear();
    clickPoints(3);
    ASSERT_EQ(window->ms().midnightScheduleCase, 2);
    // Changed with no schedule click after it, so the count of 2 is still that of the earlier,
    // valid order. Save has to check the texts as they stand now.
    window->midnightPanel->timeEdit[2]->setText("21:30");
    const STRUCT_XML_FILE_VARIABLES before = profile();
    boxes.calls.clear();
    window->OKClick();
    EXPECT_EQ(boxTexts(), QStringList{tr2(timeMidnightErrorT)});
    // The whole profile is compared, since a refused Save must not store the levels or speeds
    // either.
    EXPECT_TRUE(profile() == before);
    EXPECT_TRUE(window->midnightPanel->timeEdit[2]->isEnabled());
    // In order again, Save stores it.
    window->midnightPanel->timeEdit[2]->setText("23:00");
    clickPoints(3);
    boxes.calls.clear();
    window->OKClick();
    EXPECT_EQ(boxTexts(), QStringList{tr2(configurationsMadeT)});
    EXPECT_EQ(profile().MidnightTime2.defaultValue, "-60");
}

TEST_F(MidnightWindowTest, HalfTypedTimeIsNoPoint)
{
    window->midnightPanel->show(settingsVariablesField[0]);
    window->StatusChecker(1);
    // These become "23:", "23:3" and "2" in the edit. None has two digits on both sides of the
    // colon, so none is a complete time.
    for (const char* keys : {"23", "233", "2"}) {
        window->midnightPanel->timeEdit[2]->clear();
        type(window->midnightPanel->timeEdit[2], keys);
        ASSERT_FALSE(midnight::completeTime(window->midnightPanel->timeEdit[2]->text())) << keys;
        boxes.calls.clear();
        clickPoints(3);
        EXPECT_EQ(boxTexts(), QStringList{tr2(fieldCheckMidnightErrorT)}) << keys;
        EXPECT_EQ(window->midnightPanel->timeEdit[2]->palette().color(QPalette::Base), QColor(255, 170, 170)) << keys;
        EXPECT_TRUE(window->midnightPanel->timeEdit[2]->isEnabled()) << keys;
        EXPECT_EQ(window->ms().midnightScheduleCase, 0) << keys;
    }
    // Finished, it is taken.
    type(window->midnightPanel->timeEdit[2], "345");
    ASSERT_EQ(window->midnightPanel->timeEdit[2]->text(), "23:45");
    boxes.calls.clear();
    clickPoints(3);
    EXPECT_TRUE(boxes.calls.isEmpty()) << boxTexts().join("|").toStdString();
    EXPECT_EQ(window->ms().midnightScheduleCase, 2);
    EXPECT_EQ(window->ms().midnightTimeMinutes[2], -15);
}

TEST_F(MidnightWindowTest, ChartFillsStandUnderTheirLevels)
{
    window->midnightPanel->show(settingsVariablesField[0]);
    clickPoints(3);
    ASSERT_EQ(window->ms().midnightScheduleCase, 2);
    // The clicks computed the points; the redraw on entering the panel then places the fills from
    // them.
    openPanel();
    const QRect plot = window->midnightPanel->midnightPaintBox->geometry();
    // 80 % and 50 % of 281 pixels: the fills start one pixel under the level lines at 56 and 140.
    const int tops[] = {0, 57, 142};
    for (int k = 1; k <= 2; ++k) {
        const QRect r = window->midnightPanel->chartImage[k]->geometry();
        EXPECT_EQ(r.top(), plot.top() + tops[k]) << k;
        EXPECT_EQ(r.bottom(), plot.bottom()) << k;
        EXPECT_GT(r.width(), 0) << k;
    }
    // Side by side: point 2's fill starts where point 1's ends.
    EXPECT_EQ(window->midnightPanel->chartImage[1]->geometry().right() + 1, window->midnightPanel->chartImage[2]->geometry().left());
}

// A schedule choice refused for the place leaves the radio on the row that stays open.
TEST_F(MidnightWindowTest, RefusedScheduleChoiceKeepsRadioAndOpenRowTogether)
{
    window->midnightPanel->show(settingsVariablesField[0]);
    openPanel();
    clickPoints(2);
    ASSERT_TRUE(window->midnightPanel->levelEdit[2]->isEnabled());
    clickButton(window->midnightPanel->DSTCheckBox);
    // One degree past the pole, so the place check refuses the choice before row 3 can open.
    window->midnightPanel->latitudeEdit->setText("91");
    window->midnightPanel->longitudeEdit->setText("13.405");
    boxes.calls.clear();
    clickPoints(3);
    EXPECT_EQ(boxTexts(), QStringList{midnight::placeCheckMessage(midnight::PlaceCheck::LatitudeOutOfRange, 0)});
    // The click itself had moved the radio to item 2; the refusal has to put it back to item 1,
    // where the row is still open.
    EXPECT_EQ(window->midnightPanel->scheduleRadioGroup->itemIndex(), 1);
    EXPECT_TRUE(window->midnightPanel->levelEdit[2]->isEnabled());
    EXPECT_FALSE(window->midnightPanel->levelEdit[3]->isEnabled());
}

TEST_F(MidnightWindowTest, PlaceIsEnteredAsMapsShowItAndCheckedForRange)
{
    HostZone z("Europe/Berlin");
    DSTCalculator::setToday(QDate(2025, 6, 21));
    window->DALIEdit->setEnabled(true);
    window->midnightPanel->show(settingsVariablesField[0]);
    clickButton(window->midnightPanel->DSTCheckBox);
    window->midnightPanel->timeZoneComboBox->setCurrentIndex(4);
    emit window->midnightPanel->timeZoneComboBox->activated(4);
    type(window->midnightPanel->latitudeEdit, "52.52");
    // Noon, so that the solar offset checked further down belongs to a known clock time.
    window->midnightPanel->timeEdit[1]->setText("12:00");

    // Out of range: refused on the selection and on Save, nothing computed or stored.
    struct Refusal {
        const char* lat;
        const char* lon;
        midnight::PlaceCheck check;
    };
    // The limits are 180 degrees either way for the longitude and 90 for the latitude. A text that
    // is no number, such as "north", is answered with the range message as well.
    const Refusal refusals[] = {{"52.52", "200", midnight::PlaceCheck::LongitudeOutOfRange},
                                {"52.52", "-180.5", midnight::PlaceCheck::LongitudeOutOfRange},
                                {"91", "13.405", midnight::PlaceCheck::LatitudeOutOfRange},
                                {"north", "13.405", midnight::PlaceCheck::LatitudeOutOfRange}};
    for (const Refusal& r : refusals) {
        window->midnightPanel->latitudeEdit->setText(r.lat);
        window->midnightPanel->longitudeEdit->setText(r.lon);
        boxes.calls.clear();
        clickPoints(1);
        EXPECT_EQ(boxTexts(), QStringList{midnight::placeCheckMessage(r.check, 0)}) << r.lat << " " << r.lon;
        EXPECT_EQ(window->ms().midnightScheduleCase, 0);
        boxes.calls.clear();
        window->OKClick();
        EXPECT_EQ(boxTexts(), QStringList{midnight::placeCheckMessage(r.check, 0)});
        // The astro box is ticked in the window, but the stored flag stays "0" because Save
        // stopped at the check.
        EXPECT_EQ(window->ms().midnightAstro, "0");
    }
    EXPECT_TRUE(midnight::placeCheckMessage(midnight::PlaceCheck::LongitudeOutOfRange, 0).contains("east positive"));
    // A comma where the program's numbers take a point: the message says which separator to type.
    window->midnightPanel->latitudeEdit->setText("-33,87");
    window->midnightPanel->longitudeEdit->setText("151.21");
    const QString separator = "Wrong number format: the latitude takes a decimal point (for example 12.5).";
    boxes.calls.clear();
    clickPoints(1);
    EXPECT_EQ(boxTexts(), QStringList{separator});
    boxes.calls.clear();
    window->OKClick();
    EXPECT_EQ(boxTexts(), QStringList{separator});
    EXPECT_EQ(window->ms().midnightAstro, "0");

    // Berlin, east positive: sunrise 04:50 and 05:56 UTC on the reference dates, and at noon on
    // 21 June (summer time, UTC+1) the sun is 68 minutes behind the clock.
    window->midnightPanel->latitudeEdit->setText("52.52");
    window->midnightPanel->longitudeEdit->setText("13.405");
    boxes.calls.clear();
    clickPoints(1);
    EXPECT_TRUE(boxes.calls.isEmpty()) << boxTexts().join("|").toStdString();
    ASSERT_EQ(window->ms().midnightScheduleCase, 1);
    // The first two values fit twice the sunrise in minutes: 04:50 is 290 and 05:56 is 356, close
    // to 579 and 711. For the offset, 13.405 degrees at 4 minutes each put the sun 54 minutes
    // ahead of UTC and the summer clock is 120 ahead, which leaves 66; the equation of time adds
    // about 2 in late June.
    EXPECT_NEAR(window->ms().dstOnMinutes, 579, 2);
    EXPECT_NEAR(window->ms().dstOffMinutes, 711, 2);
    EXPECT_NEAR(window->ms().dstOffsetMinutes, 68, 2);
    window->OKClick();
    EXPECT_EQ(window->ms().midnightAstro, "1");
    EXPECT_EQ(profile().MidnightDSTOn.defaultValue.toInt(), window->ms().dstOnMinutes);

    // After the astronomical Save the offset still follows the entered longitude: Sydney.
    window->midnightPanel->timeZoneComboBox->setCurrentIndex(55);
    emit window->midnightPanel->timeZoneComboBox->activated(55);
    window->midnightPanel->latitudeEdit->setText("-33.87");
    window->midnightPanel->longitudeEdit->setText("151.21");
    {
        // The block limits the Sydney zone to this one check. In June the clock there is 600
        // minutes ahead of UTC, and 151.21 degrees are about 605 minutes, so just a few minutes
        // remain; the old Berlin longitude would give hours.
        HostZone sydney("Australia/Sydney");
        boxes.calls.clear();
        clickPoints(1);
        EXPECT_TRUE(boxes.calls.isEmpty()) << boxTexts().join("|").toStdString();
        EXPECT_NEAR(window->ms().dstOffsetMinutes, 4, 2);
    }

    // Polar night on 28 October: a message, and 0 for that daylight-saving value.
    window->midnightPanel->timeZoneComboBox->setCurrentIndex(4);
    emit window->midnightPanel->timeZoneComboBox->activated(4);
    window->midnightPanel->latitudeEdit->setText("80");
    window->midnightPanel->longitudeEdit->setText("15.6");
    boxes.calls.clear();
    clickPoints(1);
    // A missing sunrise is a notice and not a refusal: the point is still computed and the count
    // is 1, whereas a place out of range leaves it at 0. The other reference date has a sunrise at
    // this latitude, so its value stays above 0.
    EXPECT_EQ(boxTexts(), QStringList{midnight::placeCheckMessage(midnight::PlaceCheck::NoSunrise, 0)});
    EXPECT_EQ(window->ms().midnightScheduleCase, 1);
    EXPECT_EQ(window->ms().dstOffMinutes, 0);
    EXPECT_GT(window->ms().dstOnMinutes, 0);
}

}  // namespace
