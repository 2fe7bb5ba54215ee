// The Midnight panel on its own, without the main window: it reaches its frame only through the
// panel host, and its choice and values live in the working state.
#include "editors/gui/MidnightEditorPanel.h"

#include "app/profile.h"
#include "editors/dstcalculator.h"
#include "editors/gui/midnight_paintbox.h"
#include "platform/messagebox.h"
#include "tests/editors/midnight_fixture.h"
#include "tests/support/programstate.h"
#include "tests/support/recordingpanelhost.h"

#include <QComboBox>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>


namespace {

using RecordingHost = RecordingPanelHost;

// Runs the panel against the working state that outlives each test, with a recording host in place
// of the main window. SetUp and TearDown both reset that state, so no test depends on which one
// ran before it.
class MidnightPanelTest : public ::testing::Test {
protected:
    // The state and profile are filled before the panel is built on them. The area is then shown
    // and waited for, because focus, key and paint events need an exposed window.
    void SetUp() override
    {
        languageIndex = 0;
        resolution = 0;
        activeSetting = 1;
        state().setChoices(ProgrammingChoices{});
        state().shared() = MainState{};
        P = STRUCT_XML_FILE_VARIABLES{};
        fillMidnightTestProfile(P);
        state().profiles()[0] = P;
        area.resize(1110, 600);
        groupEdit = new TGroupEdit(QStringLiteral("Midnight"), &area);
        panel = std::make_unique<MidnightEditorPanel>(state(), host, &area, groupEdit);
        area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    }
    // The panel goes first, while the state it was given still holds the test's values; the state
    // is wiped afterwards. The null date undoes any pinned day.
    void TearDown() override
    {
        panel.reset();
        state().setChoices(ProgrammingChoices{});
        state().shared() = MainState{};
        for (auto& p : state().profiles())
            p = STRUCT_XML_FILE_VARIABLES{};
        resolution = 0;
        DSTCalculator::setToday(QDate());
    }
    static WorkingState& state() { return testsupport::programState(); }
    // Keys are added to the text already in the field, so callers clear it first when they want to
    // replace the value.
    static void type(QLineEdit* e, const QString& keys)
    {
        e->setFocus();
        QTest::keyClicks(e, keys);
    }

    RecordingMessageBoxes boxes;
    RecordingHost host;
    QWidget area;
    TGroupEdit* groupEdit = nullptr;
    // Declared after host and area, so it is destroyed before them even if TearDown has not
    // released it.
    std::unique_ptr<MidnightEditorPanel> panel;
    STRUCT_XML_FILE_VARIABLES P;
};

// A refused opening is still recorded as a request, but nothing is drawn and openEnded stays 0.
// After the second, granted call there are two requests and one completed opening.
TEST_F(MidnightPanelTest, OpenerDrawsOnlyWhatTheHostLetsItOpen)
{
    panel->show(P);
    host.openAllowed = false;
    panel->DaliEditEnter();
    ASSERT_EQ(host.opened.size(), 1);
    EXPECT_EQ(host.opened[0].first, groupEdit);
    EXPECT_EQ(host.opened[0].second, QList<QWidget*>{&area});
    EXPECT_EQ(host.openEnded, 0);
    EXPECT_TRUE(panel->GraphRangeLevelPaintBox->drawing().isEmpty());
    EXPECT_TRUE(panel->GraphRangeSpeedPaintBox->drawing().isEmpty());

    host.openAllowed = true;
    panel->DaliEditEnter();
    EXPECT_EQ(host.opened.size(), 2);
    EXPECT_EQ(host.openEnded, 1);
    EXPECT_FALSE(panel->GraphRangeLevelPaintBox->drawing().isEmpty());
    EXPECT_FALSE(panel->GraphRangeSpeedPaintBox->drawing().isEmpty());
    EXPECT_EQ(panel->DALIGraphPaintBox->drawing().size(), 1);
    EXPECT_TRUE(boxes.calls.isEmpty());
}

// Each edit asks the host for Save and is pending until stored; the profile then holds it and
// nothing is pending. A time typed without a schedule click is computed by Save's check.
TEST_F(MidnightPanelTest, EditsAskForSaveAndAreWhatIsStored)
{
    // Each case pairs an edit through the widgets with a check of the stored text. Parameters 1 to
    // 6 are levels, 7 to 12 times and 13 to 18 speeds, so the first point owns 1, 7 and 13.
    struct Case {
        const char* name;
        std::function<void(MidnightEditorPanel&)> edit;
        std::function<void(const STRUCT_XML_FILE_VARIABLES&)> check;
    };
    const Case cases[] = {
        {"level typed",
         [](MidnightEditorPanel& m) {
             m.levelEdit[1]->clear();
             type(m.levelEdit[1], "65");
         },
         [](const STRUCT_XML_FILE_VARIABLES& p) { EXPECT_EQ(p.param(1).defaultValue, "65"); }},
        {"time typed, no schedule click",
         [](MidnightEditorPanel& m) {
             // The digits are typed without a colon. 21:45 is minute 1305, and 1305 - 1440 gives
             // the stored -135.
             m.timeEdit[1]->clear();
             type(m.timeEdit[1], "2145");
         },
         [](const STRUCT_XML_FILE_VARIABLES& p) { EXPECT_EQ(p.param(7).defaultValue, "-135"); }},
        {"speed set on the bar",
         [](MidnightEditorPanel& m) {
             // The speed reached depends on the bar's geometry, so the check asks just for
             // something other than the fixture's 5.
             QTest::mousePress(m.SpeedGraphPaintBox, Qt::LeftButton, {}, QPoint(5, 78));
             QTest::mouseRelease(m.SpeedGraphPaintBox, Qt::LeftButton, {}, QPoint(5, 78));
         },
         [](const STRUCT_XML_FILE_VARIABLES& p) { EXPECT_NE(p.param(13).defaultValue, "5"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that one stored edit does not become the next one's
        // starting point.
        STRUCT_XML_FILE_VARIABLES profile = P;
        panel->show(profile);
        panel->StatusChecker(0);
        ASSERT_FALSE(panel->differs(profile));
        // Cleared after show and StatusChecker, so that the count covers the edit alone.
        host.saveShown = 0;
        c.edit(*panel);
        EXPECT_GT(host.saveShown, 0);
        EXPECT_TRUE(panel->differs(profile));
        // Has to come before store, since this check turns the typed time into its minutes.
        ASSERT_TRUE(panel->readyToStore());
        panel->store(profile);
        c.check(profile);
        EXPECT_FALSE(panel->differs(profile));
        // Shown again, the stored profile is what the controls hold.
        panel->show(profile);
        EXPECT_FALSE(panel->differs(profile));
    }
    EXPECT_TRUE(boxes.calls.isEmpty());
}

TEST_F(MidnightPanelTest, AstroBasedIsTheStatesChoiceAndTheBoxShowsIt)
{
    // Going back to true after false shows that the box follows the state in both directions, and
    // leaves it ticked for the click below.
    for (const bool astro : {true, false, true}) {
        SCOPED_TRACE(astro);
        state().shared().midnightAstro = astro ? QStringLiteral("1") : QStringLiteral("0");
        panel->show(P);
        EXPECT_EQ(state().choices().dstChecked, astro);
        EXPECT_EQ(panel->DSTCheckBox->isChecked(), astro);
        EXPECT_EQ(panel->latitudeEdit->isEnabled(), astro);
    }
    // A click is the user's choice: into the state, the place fields follow, Save appears.
    host.saveShown = 0;
    // Aimed near the left edge, where the tick mark sits, because a click on the empty part of a
    // wide check box may not toggle it.
    QTest::mouseClick(panel->DSTCheckBox, Qt::LeftButton, {}, QPoint(6, panel->DSTCheckBox->height() / 2));
    EXPECT_FALSE(state().choices().dstChecked);
    EXPECT_FALSE(panel->DSTCheckBox->isChecked());
    EXPECT_FALSE(panel->timeZoneComboBox->isEnabled());
    EXPECT_EQ(host.saveShown, 1);
    // Stored unticked, the profile shown again keeps it off.
    panel->store(P);
    // Although store is handed the profile, the choice is written to the shared state, and the
    // next show reads it back from there.
    EXPECT_EQ(state().shared().midnightAstro, "0");
    panel->show(P);
    EXPECT_FALSE(state().choices().dstChecked);
}

}  // namespace
