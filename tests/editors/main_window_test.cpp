// The main window's parameter area, offscreen: a model from the sample model file shown in the
// controls, edited through them, saved into the profile, and the refusals of wrong entries.
#include "app/profile.h"
#include "app/gui/TForm1.h"
#include "editors/gui/MainEditorsPanel.h"

#include "app/constants.h"
#include "app/defaults.h"
#include "app/gui/widgethelpers.h"
#include "driverselect/modelloader.h"
#include "editors/gui/ControlPhaseLockPanel.h"
#include "editors/gui/DaliEditorPanel.h"
#include "editors/gui/paintbox.h"
#include "modelfile/modelfile.h"
#include "platform/errorboundary.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "tests/support/modalrun.h"
#include "tests/support/programstate.h"

#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testsupport::memoLines;
using testsupport::sampleModel;

// The first sample model (current, CLO, DC level) with the NTC derating of the second.
STRUCT_XML_FILE_VARIABLES sampleProfile()
{
    // The first model supplies everything except the derating. The global flag has to be raised
    // together with the NTC values, because it tells the window that the model offers the group.
    STRUCT_XML_FILE_VARIABLES p = sampleModel(0);
    const STRUCT_XML_FILE_VARIABLES ntc = sampleModel(1);
    p.ExtNTCAdjustEnableGlobal = 1;
    p.Temp1 = ntc.Temp1;
    p.Temp2 = ntc.Temp2;
    p.CutOffTemp = ntc.CutOffTemp;
    p.ExtNTCLevel1 = ntc.ExtNTCLevel1;
    p.ExtNTCLevel2 = ntc.ExtNTCLevel2;
    p.pwLockAdjustEnable = 0;  // the lock has its own test
    return p;
}

// What a user does to an edit: type, then leave it or press Enter.
void leave(QWidget* w)
{
    // sendEvent delivers the event before it returns, so the checks made on leaving have already
    // run when the caller looks at the boxes. It also works without the window having the real
    // keyboard focus.
    QFocusEvent ev(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &ev);
}
void typeAndLeave(QLineEdit* e, const QString& text)
{
    // setText does not pass through the input filter of the edit, so texts that could not be typed
    // can be tried as well.
    e->setText(text);
    leave(e);
}
void typeAndEnter(QLineEdit* e, const QString& text)
{
    e->setText(text);
    QTest::keyClick(e, Qt::Key_Return);
}

// Gives each test a new window on a prepared program state and records message boxes instead of
// showing them. showModel() puts a profile into the first slot and presses its button, after which
// the tests work on the controls and compare them with that slot. Boxes raised before a test's own
// actions are cleared, so the counts in the tests refer to what the test did.
class MainEditorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program state has to be ready before the window is built, since the constructor
        // receives it.
        testsupport::prepareMainWindow();
        window = std::make_unique<TForm1>(testsupport::programState());
        boxes.calls.clear();
    }
    void TearDown() override
    {
        // The window was built on the program state, so it is destroyed before that state is
        // reset.
        window.reset();
        testsupport::resetProgramState();
    }
    // Profile 1 := the first sample model with the current, CLO, DC level and NTC groups chosen.
    STRUCT_XML_FILE_VARIABLES& showModel(bool chooseAll = true)
    {
        STRUCT_XML_FILE_VARIABLES p = sampleProfile();
        // The groups are chosen here explicitly, so a test does not depend on the choices stored
        // in the sample file. The lock stays off because it would make Save ask for a PIN.
        if (chooseAll) {
            p.currentAdjustEnable = p.cloAdjustEnable = p.dclevelAdjustEnable = p.ExtNTCAdjustEnable = 1;
            p.pwLockAdjustEnable = 0;
        }
        settingsVariablesField[0] = p;
        // Writing the slot changes nothing on screen. The button makes profile 1 the active one,
        // loads the controls and opens the first chosen group.
        window->Setting1ToolButtonClick();
        boxes.calls.clear();
        // This is the live slot and not a copy: a later Save is visible through the reference.
        // Tests that need the state before an action take a copy of their own.
        return settingsVariablesField[0];
    }
    QStringList boxTexts() const { return testsupport::boxTexts(boxes); }
    RecordingMessageBoxes boxes;
    std::unique_ptr<TForm1> window;
};

TEST_F(MainEditorsTest, SampleModelIsShownWithTheCurrentGroupOpen)
{
    const STRUCT_XML_FILE_VARIABLES model = sampleProfile();
    // These four guard the sample file. If it stopped offering a group, the test would end here
    // instead of failing further down in a less clear way.
    ASSERT_EQ(model.currentAdjustEnableGlobal, 1);
    ASSERT_EQ(model.cloAdjustEnableGlobal, 1);
    ASSERT_EQ(model.dclevelAdjustEnableGlobal, 1);
    ASSERT_EQ(model.ExtNTCAdjustEnableGlobal, 1);
    TForm1& w = *window;
    showModel();
    EXPECT_TRUE(boxes.calls.isEmpty());
    EXPECT_TRUE(w.Panel5->isHidden());
    EXPECT_FALSE(w.Panel9->isHidden());
    EXPECT_EQ(w.FamilyNameLabel->text(), model.familyName);
    EXPECT_EQ(w.TypeLabel->text(), model.type);
    EXPECT_EQ(w.mainPanel->MaxCurrentLabel->text(), "700");
    EXPECT_EQ(w.mainPanel->NomCurrentEdit->text(), "500");
    EXPECT_EQ(w.mainPanel->MinCurrentLabel->text(), "350");
    EXPECT_EQ(w.mainPanel->clo_LifeTimeEdit->text(), "50000");
    EXPECT_EQ(w.mainPanel->clo_L_hour_Label[2]->text(), "12500");
    // The edits count from 1 and the profile levels from 0, so clo_L_Edit[1] belongs to Level0 and
    // clo_L_Edit[2] to Level1.
    EXPECT_EQ(w.mainPanel->clo_L_Edit[1]->text(), model.Level0.defaultValue);
    EXPECT_EQ(w.mainPanel->clo_StartLevelLabel->text(), model.Level0.defaultValue);
    EXPECT_EQ(w.mainPanel->NTC_start_degree_edit->text(), "50");
    EXPECT_EQ(w.mainPanel->NTC_stop_edit->text(), "20");
    EXPECT_EQ(w.mainPanel->DC_level_Edit->text(), "80");
    // The bar runs opposite to the level: position = minimum + maximum - level, here 70 for a
    // level of 80.
    EXPECT_EQ(w.mainPanel->DC_ScrollBar->value(), 50 + 100 - 80);
    EXPECT_EQ(w.mainPanel->dcLevelMinLabel->text(), "50");
    EXPECT_EQ(w.mainPanel->dcLevelMaxLabel->text(), "100");
    EXPECT_EQ(w.findChild<QLabel*>("dcLevelMaxLabel"), w.mainPanel->dcLevelMaxLabel);

    // The first chosen group is entered: current, highlighted, with Send off and Save shown.
    EXPECT_EQ(w.CurrentEdit->tag, 1);
    for (TGroupEdit* e : w.groupEdits())
        if (e != w.CurrentEdit)
            EXPECT_EQ(e->tag, 0) << e->objectName().toStdString();
    EXPECT_EQ(w.CurrentEdit->palette().color(QPalette::Base), brandColour());
    EXPECT_FALSE(w.GraphPanel->isHidden());
    EXPECT_FALSE(w.CurrentTablePanel->isHidden());
    EXPECT_TRUE(w.CLO_Adjust_Panel->isHidden());
    EXPECT_FALSE(w.SendButton->isEnabled());
    EXPECT_FALSE(w.OK->isHidden());
    // The current is sent in two packages, low byte first: 500 is 0x01F4, so F4 follows E6 and 01
    // follows E7.
    EXPECT_EQ(memoLines(w.DataPackageMemo), (QStringList{"00E6F4", "00E701"}));
    // The nominal-current line: 500 mA on the 350..700 scale of a 553-pixel box.
    EXPECT_EQ(QColor(w.mainPanel->GraphPaintBox->image().pixel(200, 316)), QColor(Qt::red));
    EXPECT_FALSE(w.mainPanel->GraphRangesPaintBox->isBlank());

    // 0 means that the controls and the profile agree, 1 that an edit is waiting for Save. Merely
    // showing a profile must not leave anything pending.
    EXPECT_EQ(w.CompareInterfaceDataWithSettingsData(), 0);
}

TEST_F(MainEditorsTest, EditsThroughTheControlsReachTheProfileOnlyWithSave)
{
    TForm1& w = *window;
    showModel();
    // A copy, since a reference to the slot would compare the profile with itself further down.
    const STRUCT_XML_FILE_VARIABLES before = settingsVariablesField[0];
    typeAndLeave(w.mainPanel->NomCurrentEdit, "600");
    w.CLOEditEnter();
    typeAndEnter(w.mainPanel->clo_L_Edit[2], "77.3");
    // Levels move to the nearest half on entry, so 77.3 is shown and later stored as 77.5.
    EXPECT_EQ(w.mainPanel->clo_L_Edit[2]->text(), "77.5");
    typeAndEnter(w.mainPanel->clo_LifeTimeEdit, "40001");
    EXPECT_EQ(w.mainPanel->clo_L_hour_Label[5]->text(), "40001");
    EXPECT_FALSE(w.mainPanel->CLO_PaintBox->isBlank());
    w.NTCEditEnter();
    typeAndEnter(w.mainPanel->NTC_stop_edit, "30");
    // 100 respects both rules for the cut-off: not below the stop temperature of 80 and not above
    // the field's own maximum of 120.
    typeAndEnter(w.mainPanel->NTC_cut_degree_edit, "100");
    // The group has to be opened before the level is typed, because entering it loads the stored
    // level and would overwrite an earlier entry.
    w.DClevelEditEnter();
    typeAndEnter(w.mainPanel->DC_level_Edit, "70");
    EXPECT_TRUE(boxes.calls.isEmpty()) << boxTexts().join(" | ").toStdString();
    EXPECT_TRUE(settingsVariablesField[0] == before);  // nothing stored yet
    EXPECT_EQ(w.CompareInterfaceDataWithSettingsData(), 1);

    w.OK->click();
    // The one box is the confirmation, so a refusal during Save would change its text or add a
    // second box.
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, tr2(configurationsMadeT));
    const STRUCT_XML_FILE_VARIABLES& P = settingsVariablesField[0];
    EXPECT_EQ(P.current.defaultValue, "600");
    // Level1 takes the third slot of the edit array, which is the edit labelled 2, and
    // ExtNTCLevel2 takes the stop level.
    EXPECT_EQ(P.Level1.defaultValue, "77.5");
    EXPECT_EQ(P.lifeTime.defaultValue, "40001");
    EXPECT_EQ(P.ExtNTCLevel2.defaultValue, "30");
    EXPECT_EQ(P.CutOffTemp.defaultValue, "100");
    EXPECT_EQ(P.dcLevel.defaultValue, "70");
    EXPECT_EQ(P.currentAdjustEnable, 1);
    EXPECT_EQ(P.cloAdjustEnable, 1);
    EXPECT_EQ(w.CompareInterfaceDataWithSettingsData(), 0);
    // Send and Save alternate: with nothing pending, Send is available and Save is hidden. An open
    // editor with edits has it the other way round.
    EXPECT_TRUE(w.SendButton->isEnabled());
    EXPECT_TRUE(w.OK->isHidden());
    // The open group was redrawn, not changed.
    EXPECT_FALSE(w.DC_levelPanel->isHidden());
}

TEST_F(MainEditorsTest, WrongEntriesAreRefusedWithOneBoxAndRestored)
{
    TForm1& w = *window;
    // One wrong entry with the box it must raise and the text the edit must hold afterwards. A
    // null in restored means that the expected text is taken from the profile, as for the CLO
    // levels.
    struct Case {
        const char* name;
        std::function<QLineEdit*(TForm1&)> edit;
        const char* typed;
        bool enter;
        QString text;
        QString caption;
        MsgIcon icon;
        const char* restored;
    };
    const QString range0to127500 = tr2(wrongIntervalT) + "0 h - 127500 h";
    const QString level50to100 = tr2(wrongIntervalT) + "50% - 100%";
    // A range refusal names the range and what the edit holds afterwards.
    const QString currentRange = "The value is out of range: 350 to 700. The field now holds 350.";
    // Leaving and pressing Enter are separate cases because they use different texts, captions or
    // icons for the same mistake. A refused current falls back to the minimum of 350 and not to
    // the stored 500, while a refused lifetime returns to the stored 50000. In the order case 95
    // is a valid stop temperature by itself and fails only against the cut-off of 90.
    const Case cases[] = {
        {"current high, leaving", [](TForm1& f) { return f.mainPanel->NomCurrentEdit; }, "800", false, currentRange,
         tr2(errorT), MsgIcon::Warning, "350"},
        {"current high, Enter", [](TForm1& f) { return f.mainPanel->NomCurrentEdit; }, "800", true, currentRange,
         "Error", MsgIcon::None, "350"},
        {"current empty, leaving", [](TForm1& f) { return f.mainPanel->NomCurrentEdit; }, "", false,
         tr2(nomIFormatProblemT), "Info", MsgIcon::None, "350"},
        {"current empty, Enter", [](TForm1& f) { return f.mainPanel->NomCurrentEdit; }, "", true, tr2(wrongFormatNomIT),
         "Error", MsgIcon::None, "350"},
        {"lifetime high", [](TForm1& f) { return f.mainPanel->clo_LifeTimeEdit; }, "200000", false, range0to127500,
         "Info", MsgIcon::None, "50000"},
        {"lifetime empty, leaving", [](TForm1& f) { return f.mainPanel->clo_LifeTimeEdit; }, "", false,
         tr2(lifeTimeFormatProblemT), "Error", MsgIcon::None, "50000"},
        {"lifetime empty, Enter", [](TForm1& f) { return f.mainPanel->clo_LifeTimeEdit; }, "", true,
         tr2(wrongFormatLifeTimeT), "Error", MsgIcon::None, "50000"},
        {"CLO level no number", [](TForm1& f) { return f.mainPanel->clo_L_Edit[2]; }, "abc", false,
         tr2(conversionProblemT), "Error", MsgIcon::None, nullptr},
        {"CLO level below min", [](TForm1& f) { return f.mainPanel->clo_L_Edit[1]; }, "20", true, level50to100, "Info",
         MsgIcon::None, nullptr},
        {"NTC stop level high", [](TForm1& f) { return f.mainPanel->NTC_stop_edit; }, "101", true,
         tr2(wrongIntervalPercentT), "Error", MsgIcon::None, "20"},
        {"NTC stop level empty", [](TForm1& f) { return f.mainPanel->NTC_stop_edit; }, "", false,
         tr2(lifeTimeFormatProblemT), "Error", MsgIcon::None, "20"},
        {"NTC cut-off above its max", [](TForm1& f) { return f.mainPanel->NTC_cut_degree_edit; }, "130", false,
         "The value is out of range: 0 to 120. The field now holds 90.", "Error", MsgIcon::None, "90"},
        {"NTC order", [](TForm1& f) { return f.mainPanel->NTC_stop_degree_edit; }, "95", false,
         "Start Temperature <= Stop Temperature <= cut-off Temperature", "Error", MsgIcon::None, "80"},
        {"DC level not a number", [](TForm1& f) { return f.mainPanel->DC_level_Edit; }, "", false,
         tr2(wrongNumberFormatT), "Error", MsgIcon::None, "80"},
    };
    for (const Case& c : cases) {
        // The model is shown afresh for each case, because the case before may have left a
        // replaced value in its edit, such as 350 for the current.
        const STRUCT_XML_FILE_VARIABLES& P = showModel();
        QLineEdit* e = c.edit(w);
        if (c.enter)
            typeAndEnter(e, QString::fromLatin1(c.typed));
        else
            typeAndLeave(e, QString::fromLatin1(c.typed));
        // Exactly one box is part of the rule: a second message for the same entry would fail
        // here, as would silence.
        ASSERT_EQ(boxes.calls.size(), 1) << c.name << ": " << boxTexts().join(" | ").toStdString();
        EXPECT_EQ(boxes.calls[0].text, c.text) << c.name;
        EXPECT_EQ(boxes.calls[0].caption, c.caption) << c.name;
        EXPECT_EQ(boxes.calls[0].icon, c.icon) << c.name;
        // Where the table gives no text, the edit decides the source: the first level edit is
        // backed by Level0 and the second by Level1.
        const QString restored =
            c.restored ? QString::fromLatin1(c.restored)
                       : (e == w.mainPanel->clo_L_Edit[1] ? P.Level0.defaultValue : P.Level1.defaultValue);
        EXPECT_EQ(e->text(), restored) << c.name;
    }
}

TEST_F(MainEditorsTest, RefusedCurrentIsDrawnAndSentAsTheMinimum)
{
    TForm1& w = *window;
    languageIndex = 1;
    showModel();
    typeAndLeave(w.mainPanel->NomCurrentEdit, "800");
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].caption, "Fehler");
    EXPECT_EQ(w.mainPanel->NomCurrentEdit->text(), "350");
    // The packages carry the replaced value and not the typed one: 350 is 0x015E, so 5E and 01 are
    // sent.
    EXPECT_EQ(memoLines(w.DataPackageMemo), (QStringList{"00E65E", "00E701"}));
    // The line for the lower limit lies at the bottom of the box, and 552 is the last row of its
    // 553 pixels.
    EXPECT_EQ(QColor(w.mainPanel->GraphPaintBox->image().pixel(100, 552)), QColor(Qt::red));
    EXPECT_FALSE(w.OK->isHidden());
}

TEST_F(MainEditorsTest, DcLevelIsClampedWithoutABox)
{
    TForm1& w = *window;
    showModel();
    w.DClevelEditEnter();
    // Unlike the current, a level outside 50 to 100 is moved to the nearer limit without a
    // message. The bar follows, and because it runs inverted the highest level puts it at its
    // minimum.
    typeAndLeave(w.mainPanel->DC_level_Edit, "120");
    EXPECT_EQ(w.mainPanel->DC_level_Edit->text(), "100");
    EXPECT_EQ(w.mainPanel->DC_ScrollBar->value(), w.mainPanel->DC_ScrollBar->minimum());
    typeAndEnter(w.mainPanel->DC_level_Edit, "20");
    EXPECT_EQ(w.mainPanel->DC_level_Edit->text(), "50");
    EXPECT_EQ(w.mainPanel->DC_ScrollBar->value(), w.mainPanel->DC_ScrollBar->maximum());
    EXPECT_TRUE(boxes.calls.isEmpty());
    // The bar runs inverted: its top end is the maximum.
    w.mainPanel->DC_ScrollBar->setValue(60);
    // 50 + 100 - 60 = 90.
    EXPECT_EQ(w.mainPanel->DC_level_Edit->text(), "90");
    // Entering the group again brings the stored level back.
    w.DClevelEditEnter();
    // None of the levels tried above was saved, so the profile still holds 80.
    EXPECT_EQ(w.mainPanel->DC_level_Edit->text(), "80");
    // Off: the profile's maximum when ticked again.
    w.mainPanel->DC_level_active->click();
    EXPECT_FALSE(w.mainPanel->DC_level_Edit->isEnabled());
    EXPECT_TRUE(w.mainPanel->DC_level_Edit->text().isEmpty());
    // Switching the level off is an edit like any other and stays pending until Save.
    EXPECT_EQ(w.CompareInterfaceDataWithSettingsData(), 1);
    w.OK->click();
    // 255 is the stored form of "off". The empty text of the edit never reaches the profile.
    EXPECT_EQ(settingsVariablesField[0].dcLevel.defaultValue, "255");
    w.mainPanel->DC_level_active->click();
    // Ticking the box again gives the maximum of 100, not the 80 that was shown before it was
    // unticked.
    EXPECT_EQ(w.mainPanel->DC_level_Edit->text(), "100");
}

TEST_F(MainEditorsTest, ShowingAProfileTakesItsDcLevelIntoTheLimits)
{
    TForm1& w = *window;
    STRUCT_XML_FILE_VARIABLES p = sampleProfile();
    p.dclevelAdjustEnable = 1;
    p.dcLevel.defaultValue = "150";
    settingsVariablesField[0] = p;
    w.Setting1ToolButtonClick();
    // The limit is applied to the profile itself while it is being shown, without Save. Were only
    // the edit corrected, the profile would count as changed at once.
    EXPECT_EQ(settingsVariablesField[0].dcLevel.defaultValue, "100");
    EXPECT_EQ(w.mainPanel->DC_level_Edit->text(), "100");
    EXPECT_EQ(w.mainPanel->DC_ScrollBar->value(), 50 + 100 - 100);

    // 255 is also above the maximum of 100 but must not be limited, since it means "off".
    settingsVariablesField[0].dcLevel.defaultValue = "255";
    w.Setting1ToolButtonClick();
    EXPECT_FALSE(w.mainPanel->DC_level_active->isChecked());
    EXPECT_FALSE(w.mainPanel->DC_level_Edit->isEnabled());
    EXPECT_TRUE(w.mainPanel->DC_level_Edit->text().isEmpty());
    EXPECT_EQ(w.CompareInterfaceDataWithSettingsData(), 0);
}

TEST_F(MainEditorsTest, SaveRefusesTemperaturesOutOfOrder)
{
    TForm1& w = *window;
    showModel();
    const STRUCT_XML_FILE_VARIABLES before = settingsVariablesField[0];
    // setText without leaving the edit skips the check of the single field, so Save is the first
    // to see the wrong order. The current of 600 is valid and must still not be stored: a refused
    // Save writes nothing at all.
    w.mainPanel->NomCurrentEdit->setText("600");
    w.mainPanel->NTC_cut_degree_edit->setText("70");
    w.OK->click();
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, "Start Temperature <= Stop Temperature <= cut-off Temperature");
    EXPECT_TRUE(settingsVariablesField[0] == before);
    // The refusal opens the group that holds the mistake and highlights it, even though another
    // group was open.
    EXPECT_FALSE(w.NTCPanel->isHidden());
    EXPECT_EQ(w.NTCEdit->tag, 1);
    // Equal temperatures pass.
    boxes.calls.clear();
    for (QLineEdit* e :
         {w.mainPanel->NTC_start_degree_edit, w.mainPanel->NTC_stop_degree_edit, w.mainPanel->NTC_cut_degree_edit})
        e->setText("60");
    // With 60 in all three fields the order rule is met, since it allows equal values.
    w.OK->click();
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, tr2(configurationsMadeT));
    EXPECT_EQ(settingsVariablesField[0].Temp1.defaultValue, "60");
}

// A profile loaded with a temperature that is no number: Save refuses it with one box, stores nothing
// and opens the NTC panel.
TEST_F(MainEditorsTest, SaveRefusesATemperatureThatIsNoNumber)
{
    TForm1& w = *window;
    // Each of the three temperatures is emptied in turn, so a check that covers only one or two of
    // them fails.
    for (auto member : {&STRUCT_XML_FILE_VARIABLES::Temp1, &STRUCT_XML_FILE_VARIABLES::Temp2,
                        &STRUCT_XML_FILE_VARIABLES::CutOffTemp}) {
        showModel();
        (settingsVariablesField[0].*member).defaultValue.clear();
        // The value was emptied in the slot after the profile had been shown, so the profile is
        // shown again to bring the empty text into the edit.
        w.Setting1ToolButtonClick();
        // Another group is opened first. Otherwise the NTC panel might be open already and the
        // check at the end would not prove that Save opened it.
        w.CurrentEditEnter();
        // Taken after the value was emptied, so the comparison shows that Save neither stored the
        // other fields nor repaired this one.
        const STRUCT_XML_FILE_VARIABLES before = settingsVariablesField[0];
        boxes.calls.clear();
        w.OK->click();
        ASSERT_EQ(boxTexts(), QStringList{tr2(wrongNumberFormatT)});
        EXPECT_EQ(boxes.calls[0].caption, "Error");
        EXPECT_TRUE(settingsVariablesField[0] == before);
        EXPECT_FALSE(w.NTCPanel->isHidden());
    }
    // Another temperature entered meanwhile is taken without a box; the empty one still stops Save.
    showModel();
    settingsVariablesField[0].Temp2.defaultValue.clear();
    w.Setting1ToolButtonClick();
    w.NTCEditEnter();
    boxes.calls.clear();
    typeAndLeave(w.mainPanel->NTC_start_degree_edit, "45");
    EXPECT_TRUE(boxes.calls.isEmpty()) << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(w.mainPanel->NTC_start_degree_edit->text(), "45");
    w.OK->click();
    EXPECT_EQ(boxTexts(), QStringList{tr2(wrongNumberFormatT)});
}

TEST_F(MainEditorsTest, UnusableNtcTemperatureNeverGetsTheValueOfTheProfileShownBefore)
{
    TForm1& w = *window;
    showModel();
    // This puts 40 into the edit as the value to fall back on. The test then makes sure that
    // showing another profile drops it.
    settingsVariablesField[0].Temp1.defaultValue = "40";
    w.Setting1ToolButtonClick();
    ASSERT_EQ(w.mainPanel->NTC_start_degree_edit->text(), "40");
    // The next driver's profile holds no start temperature.
    settingsVariablesField[0].Temp1.defaultValue = "";
    // Showing the profile again has to replace the remembered value too, not just the visible
    // text. A leftover 40 would carry one driver's temperature into the settings of the next.
    w.Setting1ToolButtonClick();
    w.NTCEditEnter();
    boxes.calls.clear();
    typeAndLeave(w.mainPanel->NTC_start_degree_edit, "");
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_NE(w.mainPanel->NTC_start_degree_edit->text(), "40");
    // With neither a shown nor an accepted number to return to, the field falls back to the
    // minimum given in the profile.
    EXPECT_EQ(w.mainPanel->NTC_start_degree_edit->text(), settingsVariablesField[0].Temp1.min);
}

TEST_F(MainEditorsTest, UnusableNtcTemperatureGetsThePreviousValueBackAndSaveGoesOn)
{
    TForm1& w = *window;
    const QString message =
        QStringLiteral("Please enter a whole temperature from 0 to 120 \u00B0C; the previous value is restored.");
    struct Case {
        const char* name;
        // A pointer to member names the edit in the table without needing a window, and is applied
        // to the panel inside the loop.
        QLineEdit* MainEditorsPanel::*edit;
        const char* accepted;  // entered and confirmed first, so it is the previous value
        const char* typed;
    };
    // Each accepted value keeps the order with the two temperatures left at their shown values of
    // 50, 80 and 90: 85 lies between 50 and 90, for example. Otherwise the first entry would be
    // refused for its order.
    const Case cases[] = {
        {"start emptied", &MainEditorsPanel::NTC_start_degree_edit, "40", ""},
        {"stop emptied", &MainEditorsPanel::NTC_stop_degree_edit, "85", ""},
        {"cut-off emptied", &MainEditorsPanel::NTC_cut_degree_edit, "95", ""},
        {"stop not a number", &MainEditorsPanel::NTC_stop_degree_edit, "70", "7a"},
        {"cut-off blank", &MainEditorsPanel::NTC_cut_degree_edit, "100", "  "},
    };
    for (const Case& c : cases) {
        showModel();
        w.NTCEditEnter();
        QLineEdit* e = w.mainPanel->*c.edit;
        // Enter confirms the value, which makes it the one to be restored. It differs from the
        // shown value, so a field that went back to the profile would be noticed.
        typeAndEnter(e, QString::fromLatin1(c.accepted));
        ASSERT_TRUE(boxes.calls.isEmpty()) << c.name << ": " << boxTexts().join(" | ").toStdString();
        // Emptied by the user (a text the digit filter would refuse arrives as pasted), then left.
        e->setFocus();
        e->selectAll();
        // The deletion goes through the keyboard, so the edit reacts as it does for a user.
        // setText follows only when the case has a text to put in.
        QTest::keyClick(e, Qt::Key_Delete);
        if (*c.typed)
            e->setText(QString::fromLatin1(c.typed));
        leave(e);
        ASSERT_EQ(boxTexts(), QStringList{message}) << c.name;
        EXPECT_EQ(boxes.calls[0].caption, "Error") << c.name;
        EXPECT_EQ(e->text(), QString::fromLatin1(c.accepted)) << c.name;
        // Nothing blocks the next Save: it stores the restored value.
        boxes.calls.clear();
        // A refused entry must leave no trace: the restored text counts as a normal edit and is
        // stored by the next Save.
        w.OK->click();
        EXPECT_EQ(boxTexts(), QStringList{tr2(configurationsMadeT)}) << c.name;
        const STRUCT_XML_FILE_VARIABLES& P = settingsVariablesField[0];
        // The pointer that selected the edit also selects the profile field that belongs to it.
        const QString stored = c.edit == &MainEditorsPanel::NTC_start_degree_edit  ? P.Temp1.defaultValue
                               : c.edit == &MainEditorsPanel::NTC_stop_degree_edit ? P.Temp2.defaultValue
                                                                                   : P.CutOffTemp.defaultValue;
        EXPECT_EQ(stored, QString::fromLatin1(c.accepted)) << c.name;
        boxes.calls.clear();
    }
    // With no accepted entry since the profile was shown, the shown value comes back; in German too.
    languageIndex = 1;
    // Showing the profile starts over, so the values accepted in the loop are no longer the ones
    // to return to. The start temperature comes back as the shown 50.
    showModel();
    w.NTCEditEnter();
    typeAndLeave(w.mainPanel->NTC_start_degree_edit, "");
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text,
              QStringLiteral("Bitte eine ganze Temperatur von 0 bis 120 \u00B0C eingeben; der vorige Wert wird "
                             "wiederhergestellt."));
    EXPECT_EQ(w.mainPanel->NTC_start_degree_edit->text(), "50");
}

TEST_F(MainEditorsTest, PendingEditsAreFoundAlsoInGroupsNotChosen)
{
    TForm1& w = *window;
    STRUCT_XML_FILE_VARIABLES p = sampleProfile();
    p.currentAdjustEnable = 1;
    p.cloAdjustEnable = 0;
    settingsVariablesField[0] = p;
    w.Setting1ToolButtonClick();
    ASSERT_EQ(w.CompareInterfaceDataWithSettingsData(), 0);
    // The comparison reads the texts of the controls, so the edit need not be left first.
    w.mainPanel->clo_L_Edit[3]->setText("55");
    EXPECT_EQ(w.CompareInterfaceDataWithSettingsData(), 1);
    w.OK->click();  // CLO not chosen: not stored, still pending
    // Save writes the CLO values only when that group is chosen, while the comparison looks at
    // them in either case. The difference therefore survives a Save and goes away when the old
    // text is put back.
    EXPECT_EQ(w.CompareInterfaceDataWithSettingsData(), 1);
    w.mainPanel->clo_L_Edit[3]->setText(p.Level2.defaultValue);
    EXPECT_EQ(w.CompareInterfaceDataWithSettingsData(), 0);
    // Letter case and a trailing blank count.
    w.mainPanel->NomCurrentEdit->setText(p.current.defaultValue + " ");
    EXPECT_EQ(w.CompareInterfaceDataWithSettingsData(), 1);
    w.mainPanel->NomCurrentEdit->setText(p.current.defaultValue);
    w.TypeLabel->setText(p.type.toLower());
    // If the type in the sample file has no capital letters, lowering the case changes nothing and
    // 0 is right; otherwise 1 is expected.
    EXPECT_EQ(w.CompareInterfaceDataWithSettingsData(), p.type == p.type.toLower() ? 0 : 1);
}

TEST_F(MainEditorsTest, GroupNavigationHighlightsOneGroup)
{
    TForm1& w = *window;
    showModel();
    w.CLOEditEnter();
    EXPECT_FALSE(w.CLO_Adjust_Panel->isHidden());
    EXPECT_FALSE(w.CLO_adjust_panel_2->isHidden());
    EXPECT_TRUE(w.GraphPanel->isHidden());
    // The second panel is placed by the height of the first plus a gap of 10 pixels, so it moves
    // along when the first one changes its size.
    EXPECT_EQ(w.CLO_adjust_panel_2->y(), w.CLO_adjust_panel_1->y() + w.CLO_adjust_panel_1->height() + 10);
    w.CurrentEditEnter();
    // Opening a group has to undo the mark of the one before: tag, colour and panels. If one of
    // them were forgotten, two groups would look open.
    EXPECT_EQ(w.CLOEdit->tag, 0);
    EXPECT_NE(w.CLOEdit->palette().color(QPalette::Base), brandColour());
    EXPECT_EQ(w.CurrentEdit->tag, 1);
    EXPECT_TRUE(w.CLO_Adjust_Panel->isHidden());
    EXPECT_TRUE(w.CLO_adjust_panel_1->isHidden());

    // Focusing a group edit enters its group.
    w.NTCEdit->setFocus();
    // The window is not shown in this test, so setFocus may deliver no focus event. The signal is
    // emitted by hand to make sure that the opener runs.
    emit w.NTCEdit->entered();
    EXPECT_TRUE(boxes.calls.isEmpty()) << boxTexts().join(" | ").toStdString();
    EXPECT_FALSE(w.NTCPanel->isHidden());
    // The NTC table takes the place of the current table, so the two must not be visible together.
    EXPECT_EQ(w.NTC_adjust_Panel->pos(), w.CurrentTablePanel->pos());
    // A repaint draws the open group again and must not switch to another one.
    w.RepaintGraphs();
    EXPECT_FALSE(w.NTCPanel->isHidden());
    EXPECT_EQ(w.NTCEdit->tag, 1);
    EXPECT_FALSE(w.mainPanel->NTC_graph_PaintBox->isBlank());

    // Summary and back: "Back" shows the stored profile again and reopens the group.
    w.mainPanel->NomCurrentEdit->setText("600");
    // The same button closes the editors and, once the summary is shown, leads back. Its caption
    // tells which of the two the next click does.
    w.CloseInterfaceButton->click();
    EXPECT_FALSE(w.SummaryPanel->isHidden());
    EXPECT_TRUE(w.NTCPanel->isHidden());
    EXPECT_TRUE(w.OK->isHidden());
    EXPECT_EQ(w.CloseInterfaceButton->text(), tr2(backT));
    // A repaint while the summary is open must not bring an editor panel back on top of it.
    w.RepaintGraphs();
    for (QWidget* panel : {w.GraphPanel, w.CLO_Adjust_Panel, w.DC_levelPanel, w.NTCPanel})
        EXPECT_TRUE(panel->isHidden());
    w.CloseInterfaceButton->click();
    EXPECT_EQ(w.CloseInterfaceButton->text(), tr2(closeConfigT));
    // The 600 was never saved. Going back loads the profile again, so the stored 500 replaces it.
    EXPECT_EQ(w.mainPanel->NomCurrentEdit->text(), "500");
    EXPECT_TRUE(w.SummaryPanel->isHidden());
    // Showing the profile marks its first chosen group again.
    EXPECT_FALSE(w.GraphPanel->isHidden());
    EXPECT_EQ(w.CurrentEdit->tag, 1);
}

TEST_F(MainEditorsTest, OpenersDoNothingWithoutAnActiveProfile)
{
    TForm1& w = *window;
    // 0 stands for "no profile active"; the profiles count from 1. The openers have to check this
    // first, since there would be no slot to read from.
    activeSetting = 0;
    w.CurrentEditEnter();
    w.CLOEditEnter();
    w.DClevelEditEnter();
    w.NTCEditEnter();
    for (QWidget* panel : {w.GraphPanel, w.CLO_Adjust_Panel, w.DC_levelPanel, w.NTCPanel})
        EXPECT_TRUE(panel->isHidden());
    EXPECT_TRUE(w.OK->isHidden());
}

TEST_F(MainEditorsTest, GroupCheckBoxesSwitchTheChoice)
{
    TForm1& w = *window;
    STRUCT_XML_FILE_VARIABLES p = sampleProfile();
    p.cloAdjustEnable = 1;
    p.currentAdjustEnable = 1;
    settingsVariablesField[0] = p;
    w.Setting1ToolButtonClick();
    ASSERT_TRUE(w.CLOEdit->isEnabled());
    // The check box decides whether the group's edit can be used, and a second click restores it.
    w.CLOCheckBox->click();
    EXPECT_FALSE(w.CLOEdit->isEnabled());
    w.CLOCheckBox->click();
    EXPECT_TRUE(w.CLOEdit->isEnabled());
    // A group the model does not offer cannot be chosen.
    settingsVariablesField[0].cloAdjustEnableGlobal = 0;
    // A disabled check box ignores click(), so it is enabled by hand to be sure that the handler
    // runs.
    w.CLOCheckBox->setEnabled(true);
    w.CLOCheckBox->click();
    EXPECT_FALSE(w.CLOCheckBox->isChecked());
    // Unticking normally disables the edit. For a group that is not offered the handler clears the
    // box and leaves the edit alone, so it is still enabled.
    EXPECT_TRUE(w.CLOEdit->isEnabled());
}

TEST_F(MainEditorsTest, ShowingAgainKeepsTheUsersChoiceAndLifetime)
{
    TForm1& w = *window;
    STRUCT_XML_FILE_VARIABLES p = sampleProfile();
    p.currentAdjustEnable = 1;
    p.cloAdjustEnable = 0;
    // A lifetime of 0 is how a profile says that CLO is switched off, which is why the box in the
    // panel is expected to be unticked.
    p.lifeTime.defaultValue = "0";
    settingsVariablesField[0] = p;
    w.Setting1ToolButtonClick();
    // The second show is the point of the test: setting check boxes from the program must not run
    // the code meant for a user's click, or the choice and the lifetime would change.
    w.Setting1ToolButtonClick();
    EXPECT_FALSE(w.CLOCheckBox->isChecked());
    EXPECT_FALSE(w.CLOEdit->isEnabled());
    EXPECT_FALSE(w.mainPanel->CLO_EnableCheckBox->isChecked());
    EXPECT_FALSE(w.mainPanel->clo_L_Edit[1]->isEnabled());
    w.OK->click();
    // Save reads the choice back from the controls, so a box ticked by mistake during the show
    // would end up here as 1.
    EXPECT_EQ(settingsVariablesField[0].cloAdjustEnable, 0);

    settingsVariablesField[0].cloAdjustEnable = 1;
    settingsVariablesField[0].lifeTime.defaultValue = "40000";
    // The opposite direction: everything switched off by the first profile has to be enabled again
    // by this one, with hour marks computed from its lifetime, 40000 / 4 = 10000.
    w.Setting1ToolButtonClick();
    EXPECT_TRUE(w.CLOCheckBox->isChecked());
    EXPECT_TRUE(w.CLOEdit->isEnabled());
    EXPECT_TRUE(w.mainPanel->CLO_EnableCheckBox->isChecked());
    EXPECT_EQ(w.mainPanel->clo_LifeTimeEdit->text(), "40000");
    EXPECT_EQ(w.mainPanel->clo_L_hour_Label[2]->text(), "10000");
    EXPECT_TRUE(w.mainPanel->clo_L_Edit[1]->isEnabled());
    EXPECT_EQ(w.CompareInterfaceDataWithSettingsData(), 0);
    // The user's tick still gives the maximum lifetime.
    w.mainPanel->CLO_EnableCheckBox->click();
    // Unticking writes 0. Ticking again gives the maximum lifetime and not the 40000 from before.
    EXPECT_EQ(w.mainPanel->clo_LifeTimeEdit->text(), "0");
    w.mainPanel->CLO_EnableCheckBox->click();
    EXPECT_EQ(w.mainPanel->clo_LifeTimeEdit->text(), defaultLifeTimeMax);
}

TEST_F(MainEditorsTest, NoGroupChosenOpensTheCurrentPanel)
{
    TForm1& w = *window;
    STRUCT_XML_FILE_VARIABLES p = sampleProfile();
    // All group choices are cleared through pointers to members. One left set would be opened as
    // the first chosen group and hide the fallback.
    for (int32_t STRUCT_XML_FILE_VARIABLES::*f :
         {&STRUCT_XML_FILE_VARIABLES::currentAdjustEnable, &STRUCT_XML_FILE_VARIABLES::cloAdjustEnable,
          &STRUCT_XML_FILE_VARIABLES::dclevelAdjustEnable, &STRUCT_XML_FILE_VARIABLES::ExtNTCAdjustEnable,
          &STRUCT_XML_FILE_VARIABLES::phaseControlEnable, &STRUCT_XML_FILE_VARIABLES::daliSwitchEnable,
          &STRUCT_XML_FILE_VARIABLES::dali25xEnable, &STRUCT_XML_FILE_VARIABLES::daliEnable,
          &STRUCT_XML_FILE_VARIABLES::midnightAdjustEnable, &STRUCT_XML_FILE_VARIABLES::pwLockAdjustEnable})
        p.*f = 0;
    settingsVariablesField[0] = p;
    // Loading alone fills the controls and opens no group. The fallback to the current panel
    // belongs to the button that selects the profile.
    w.LoadSettingsDataToInterface(0);
    for (TGroupEdit* e : w.groupEdits())
        EXPECT_EQ(e->tag, 0);
    EXPECT_TRUE(w.GraphPanel->isHidden());
    w.Setting1ToolButtonClick();
    EXPECT_FALSE(w.GraphPanel->isHidden());
    EXPECT_EQ(w.CurrentEdit->tag, 1);
}

TEST_F(MainEditorsTest, DraggingTheCurrentLineSetsTheNominalCurrent)
{
    TForm1& w = *window;
    showModel();
    // The top row stands for the maximum, so a press there gives 700.
    QTest::mousePress(w.mainPanel->GraphPaintBox, Qt::LeftButton, {}, QPoint(10, 0));
    EXPECT_EQ(w.mainPanel->NomCurrentEdit->text(), "700");
    // 700 is 0x02BC, sent as BC and then 02.
    EXPECT_EQ(memoLines(w.DataPackageMemo), (QStringList{"00E6BC", "00E702"}));
    // 10000 is far below the box. The position is limited to its bottom edge, which gives the
    // minimum of 350.
    w.GraphPaintBoxMouseMove(10000, true);
    EXPECT_EQ(w.mainPanel->NomCurrentEdit->text(), "350");
    w.GraphPaintBoxMouseMove(0, false);  // no button: only the data package follows
    // A move to row 0 with the button held would have set 700; without it the value stays.
    EXPECT_EQ(w.mainPanel->NomCurrentEdit->text(), "350");
    EXPECT_EQ(memoLines(w.DataPackageMemo), (QStringList{"00E65E", "00E701"}));
    EXPECT_TRUE(boxes.calls.isEmpty());
    // Equal limits are reported and drawn with a span of 100.
    w.mainPanel->MinCurrentLabel->setText("500");
    w.mainPanel->MaxCurrentLabel->setText("500");
    w.GraphPaintBoxMouseDown(100, true);
    // The drawing may report the equal limits as well, so the number of boxes is left open and the
    // last one is checked.
    ASSERT_FALSE(boxes.calls.isEmpty());
    EXPECT_EQ(boxes.calls.last().text, "max current - min current can't by <= 0; GraphPaintBoxMouseMove");
    EXPECT_EQ(w.mainPanel->NomCurrentEdit->text(), "500");
}

TEST_F(MainEditorsTest, LockedProfileChecksThePassword)
{
    TForm1& w = *window;
    STRUCT_XML_FILE_VARIABLES p = sampleProfile();
    p.currentAdjustEnable = 1;
    p.pwLockAdjustEnable = 1;
    p.pwLockSet.defaultValue = "3";
    w.setPinText(w.cpLockPanel->pwEdit, QStringLiteral("4711"));
    // The window derives the code from the PIN itself. The test stores that result in the profile
    // and so needs no fixed code that depends on the derivation.
    w.DeriveLockCode();
    p.pwLock.defaultValue = w.ms().lockCode;
    settingsVariablesField[0] = p;
    // The profile has to be complete before it is shown, because showing it copies its lock code
    // into the state that Save compares with.
    w.Setting1ToolButtonClick();
    ASSERT_EQ(w.ms().storedLockCode, p.pwLock.defaultValue);
    w.mainPanel->NomCurrentEdit->setText("600");

    struct Case {
        const char* pin;
        const char* message;
        bool sendEnabled;
    };
    // The refused entries come first on purpose: the right PIN saves the 600 into the profile,
    // after which a refusal could no longer be told from a Save by that value.
    const Case cases[] = {{"", "Password missing! Please enter the current PIN of the driver.", false},
                          {"1234", "Wrong password! Please enter the current PIN of the driver.", false},
                          {"4711", nullptr, true}};
    for (const Case& c : cases) {
        boxes.calls.clear();
        // The PIN is replaced by key presses, as a user would do it. For the empty case the
        // Backspace alone does the work, and keyClicks then sends nothing.
        w.cpLockPanel->pwEdit->selectAll();
        QTest::keyClick(w.cpLockPanel->pwEdit, Qt::Key_Backspace);
        QTest::keyClicks(w.cpLockPanel->pwEdit, QString::fromLatin1(c.pin));
        w.OK->click();
        ASSERT_EQ(boxes.calls.size(), 1) << c.pin;
        EXPECT_EQ(boxes.calls[0].text, c.message ? QString::fromLatin1(c.message) : tr2(configurationsMadeT)) << c.pin;
        // A refusal keeps Save visible and Send disabled, so the edits cannot be sent without the
        // PIN. The same condition opens the edit for a new PIN.
        EXPECT_EQ(w.SendButton->isEnabled(), c.sendEnabled) << c.pin;
        EXPECT_EQ(w.OK->isHidden(), c.sendEnabled) << c.pin;
        EXPECT_EQ(w.cpLockPanel->pwNewEdit->isEnabled(), c.sendEnabled) << c.pin;
        // Refused, the change edit is closed with a hint: a text there would go to the tag as a new PIN.
        EXPECT_EQ(w.cpLockPanel->pwNewEdit->text(), QString()) << c.pin;
        EXPECT_EQ(w.cpLockPanel->pwNewEdit->placeholderText(),
                  c.sendEnabled ? QStringLiteral("New PIN (0 to 999999)") : QStringLiteral("Enter the current PIN first"))
            << c.pin;
        // Only the right password lets the edits into the profile.
        EXPECT_EQ(settingsVariablesField[0].current.defaultValue, c.sendEnabled ? QStringLiteral("600")
                                                                                : p.current.defaultValue)
            << c.pin;
    }
    EXPECT_EQ(w.ms().lockSetValue, 3);
    EXPECT_EQ(w.ms().lockCommitCount, 3);
}

TEST_F(MainEditorsTest, LoadedDcLevelReachesTheEditor)
{
    TForm1& w = *window;
    showModel();
    settingsVariablesField[0].dcLevel.defaultValue = "60";
    // The argument counts profiles from 0, unlike activeSetting. The call brings the level from
    // the slot into the editor without showing the whole profile again.
    w.DC_LevelAdjust(0);
    EXPECT_EQ(w.mainPanel->DC_level_Edit->text(), "60");
    // 50 + 100 - 60 = 90.
    EXPECT_EQ(w.mainPanel->DC_ScrollBar->value(), 90);
}

}  // namespace

namespace {
TEST_F(MainEditorsTest, DefaultsAtStartFillTheCloHourMarks)
{
    TForm1& w = *window;
    EXPECT_EQ(w.mainPanel->clo_LifeTimeEdit->text(), defaultLifeTimeMax);
    // Quarters of the maximum lifetime: 127500 / 4 = 31875, and the last mark is the lifetime
    // itself.
    const QStringList expected = {"0", "31875", "63750", "95625", "127500"};
    // The labels count from 1 and the list from 0, so label 1 is compared with the "0" at the
    // start.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(w.mainPanel->clo_L_hour_Label[static_cast<size_t>(i)]->text(), expected[i - 1]);
    EXPECT_TRUE(w.mainPanel->CLO_EnableCheckBox->isChecked());
    EXPECT_TRUE(w.mainPanel->clo_L_Edit[3]->isEnabled());
    EXPECT_TRUE(w.CurrentEdit->isEnabled());
    EXPECT_FALSE(w.NTCEdit->isEnabled());
}
}  // namespace

namespace {
TEST_F(MainEditorsTest, ModelWithoutTheCurrentGroupOpensItsPanelQuietly)
{
    TForm1& w = *window;
    STRUCT_XML_FILE_VARIABLES p;
    fillDefaultProfile(p);
    clearProfileForModel(p, QString());  // what a model without a Current element leaves
    settingsVariablesField[0] = p;
    w.Setting1ToolButtonClick();
    EXPECT_TRUE(boxes.calls.isEmpty()) << boxTexts().join(" | ").toStdString();
    EXPECT_FALSE(w.GraphPanel->isHidden());
    // Limits that are no numbers are not treated as equal limits: the graph stays blank and no
    // message appears.
    EXPECT_TRUE(w.mainPanel->GraphPaintBox->isBlank());
    // Without a number in the edit the packages carry a current of 0.
    EXPECT_EQ(memoLines(w.DataPackageMemo), (QStringList{"00E600", "00E700"}));
    // With numbers, equal limits are still reported.
    w.mainPanel->MinCurrentLabel->setText("500");
    w.mainPanel->MaxCurrentLabel->setText("500");
    w.mainPanel->NomCurrentEdit->setText("500");
    w.CurrentEditEnter();
    // The scale and the line each check the range for themselves, so equal limits give two boxes,
    // in the order in which they are drawn.
    ASSERT_EQ(boxes.calls.size(), 2);
    EXPECT_EQ(boxes.calls[0].text, "max current - min current can't by <= 0; CurrentGraphRangesDraw");
    EXPECT_EQ(boxes.calls[1].text, "max current - min current can't by <= 0; ActualNominalCurrentLineDraw");
    EXPECT_EQ(boxes.calls[0].caption, "Info");
}
}  // namespace

namespace {
// A model that offers no DC level leaves nothing to save there: Save and Send are not blocked.
TEST_F(MainEditorsTest, ModelWithoutDcLevelHasNoPendingEdits)
{
    TForm1& w = *window;
    STRUCT_XML_FILE_VARIABLES p = sampleModel(1);
    // Guards the sample file: with a model that offers a DC level the test would prove nothing.
    ASSERT_EQ(p.dclevelAdjustEnableGlobal, 0);
    // The lock is off so that Save does not stop to ask for a PIN.
    p.pwLockAdjustEnable = 0;
    settingsVariablesField[0] = p;
    w.Setting1ToolButtonClick();
    EXPECT_EQ(w.CompareInterfaceDataWithSettingsData(), 0);
    w.OK->click();
    // Checked again after Save, which must not write a DC level that then differs from the empty
    // control.
    EXPECT_EQ(w.CompareInterfaceDataWithSettingsData(), 0);
}
}  // namespace

namespace {
TEST_F(MainEditorsTest, TagFamilyDecidesBetweenTestModeAndDcLevel)
{
    TForm1& w = *window;
    showModel();
    w.mainPanel->clo_TestModeCheckBox->setChecked(!w.mainPanel->clo_TestModeCheckBox->isChecked());
    EXPECT_EQ(w.CompareInterfaceDataWithSettingsData(), 0) << "test mode counts only for that family";
    // The box is put back, so that the level changed next is the only difference left.
    w.mainPanel->clo_TestModeCheckBox->setChecked(!w.mainPanel->clo_TestModeCheckBox->isChecked());
    w.mainPanel->DC_level_Edit->setText("66");
    EXPECT_EQ(w.CompareInterfaceDataWithSettingsData(), 1);

    // The brand found on the tag decides which of the two fields is compared. It is set before the
    // profile is shown again, with a stored test mode of 0 as the starting point.
    w.ms().driverBrand = QStringLiteral("Morvathel");
    settingsVariablesField[0].CloTestMode.defaultValue = "0";
    w.Setting1ToolButtonClick();
    w.mainPanel->DC_level_Edit->setText("66");
    // The 66 in the edit differs from the stored level but is not counted here, while before the
    // brand was set it gave 1.
    EXPECT_EQ(w.CompareInterfaceDataWithSettingsData(), 0) << "DC level not compared for that family";
    w.mainPanel->clo_TestModeCheckBox->setChecked(true);
    EXPECT_EQ(w.CompareInterfaceDataWithSettingsData(), 1);
    w.OK->click();
    EXPECT_EQ(settingsVariablesField[0].CloTestMode.defaultValue, "1");
    // Test mode is stored now, and the level of 66 still in the edit goes on being left out of the
    // comparison.
    EXPECT_EQ(w.CompareInterfaceDataWithSettingsData(), 0);
}

TEST_F(MainEditorsTest, FeigReaderIdIsShownAndStored)
{
    TForm1& w = *window;
    // The kind of programming device selects which ID the shared label shows, and with it the
    // caption beside the label. It has to be set before the profile is shown.
    w.ms().programmingDeviceKind = 1;
    STRUCT_XML_FILE_VARIABLES p = sampleProfile();
    p.currentAdjustEnable = 1;
    p.feigHandHeldID = QStringLiteral("0x00A1B2C3");
    settingsVariablesField[0] = p;
    w.Setting1ToolButtonClick();
    EXPECT_EQ(w.EnOceanIDLabel->text(), "0x00A1B2C3");
    EXPECT_EQ(w.Label52->text(), tr2(FeigDeviceIDT));
    EXPECT_EQ(w.NfcFwVersion->text(), "0.0");
    EXPECT_EQ(w.CompareInterfaceDataWithSettingsData(), 0);
    w.EnOceanIDLabel->setText(QStringLiteral("0x00000001"));
    EXPECT_EQ(w.CompareInterfaceDataWithSettingsData(), 1);
    w.OK->click();
    EXPECT_EQ(settingsVariablesField[0].feigHandHeldID, "0x00000001");
    // Saving with this kind of device resets the ID of the other kind to 0x0, so the profile does
    // not keep two device IDs.
    EXPECT_EQ(settingsVariablesField[0].enOceanHandHeldID, "0x0");
    EXPECT_EQ(settingsVariablesField[0].programmer_Nfc_FW, "0.0");
}

TEST_F(MainEditorsTest, DaliFlagsDecideThePagesAndTheGroupText)
{
    TForm1& w = *window;
    ASSERT_NE(w.daliPanel->PMDPageControl, nullptr);
    // Asks the tab bar and not the page: a page that is not the current one is hidden in any case,
    // so isHidden would say nothing about its tab.
    auto tabShown = [&](QWidget* page) { return w.daliPanel->PMDPageControl->isTabVisible(w.daliPanel->PMDPageControl->indexOf(page)); };
    // Looks at the page's own state. isEnabled is also false when only a parent is disabled, and
    // would mix up the two.
    auto ownEnabled = [](QWidget* page) { return !page->testAttribute(Qt::WA_ForceDisabled); };
    STRUCT_XML_FILE_VARIABLES p = sampleProfile();
    // The model offers all three groups, so the differences between the pages come from the
    // choices set below and not from missing groups.
    p.daliSwitchEnableGlobal = p.dali25xEnableGlobal = p.daliEnableGlobal = 1;
    p.daliSwitchEnable = 0;
    p.dali25xEnable = 1;
    p.daliEnable = 1;
    settingsVariablesField[0] = p;
    w.LoadSettingsDataToInterface(0);
    EXPECT_EQ(w.PMDEdit->text(), tr2(advSet2T));
    for (QWidget* page : {w.daliPanel->tabDALI251, w.daliPanel->tabDALI252, w.daliPanel->tabDALI253, w.daliPanel->tabDALI}) {
        EXPECT_TRUE(tabShown(page)) << page->objectName().toStdString();
        EXPECT_TRUE(ownEnabled(page)) << page->objectName().toStdString();
    }
    // daliSwitchEnable is the one choice that is off, and this is the page that goes with it.
    EXPECT_FALSE(tabShown(w.daliPanel->tabDALI250));
    EXPECT_FALSE(ownEnabled(w.daliPanel->tabDALI250));
    EXPECT_EQ(w.daliPanel->PMDPageControl->currentWidget(), w.daliPanel->tabDALI);
    // Saving takes the choice back from the group edit and the pages.
    w.OK->click();
    // The three flags have to survive the way into the controls and back; a page shown by mistake
    // would be saved as a choice.
    EXPECT_EQ(settingsVariablesField[0].daliSwitchEnable, 0);
    EXPECT_EQ(settingsVariablesField[0].dali25xEnable, 1);

    settingsVariablesField[0].dali25xEnable = 0;
    settingsVariablesField[0].daliEnable = 0;
    w.LoadSettingsDataToInterface(0);
    // With all three choices off the group text changes from advSet2T to advSet0T, and the pages
    // shown before lose their tabs.
    EXPECT_EQ(w.PMDEdit->text(), tr2(advSet0T));
    EXPECT_TRUE(w.DaliSwitchExPanel->isHidden());
    for (QWidget* page : {w.daliPanel->tabDALI251, w.daliPanel->tabDALI252, w.daliPanel->tabDALI253, w.daliPanel->tabDALI})
        EXPECT_FALSE(tabShown(page)) << page->objectName().toStdString();
}
}  // namespace
