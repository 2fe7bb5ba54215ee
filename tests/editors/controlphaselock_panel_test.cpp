// The Control Phase and lock panel on its own: no main window, a host that records what the panel
// asks of it, and profiles shown, edited, stored and shown again one after another.
#include "app/gui/controls.h"
#include "app/mainstate.h"
#include "app/profile.h"
#include "app/workingstate.h"
#include "editors/gui/ControlPhaseLockPanel.h"
#include "editors/gui/dali_widgets.h"
#include "editors/gui/panelhost.h"
#include "platform/messagebox.h"
#include "tests/support/programstate.h"
#include "tests/support/recordingpanelhost.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using RecordingHost = RecordingPanelHost;

STRUCT_XML_FILE_VARIABLES phaseProfile(const char* level, const char* mode, const char* holdSeconds)
{
    STRUCT_XML_FILE_VARIABLES p;
    p.phaseControlEnableGlobal = p.phaseControlEnable = 1;
    p.LstLevel.defaultValue = QString::fromLatin1(level);
    p.LstMode.defaultValue = QString::fromLatin1(mode);
    p.LstHold.defaultValue = QString::fromLatin1(holdSeconds);
    p.LstHold.min = QStringLiteral("0");
    p.LstHold.max = QStringLiteral("65535");
    return p;
}

class ControlPhaseLockPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedActive_ = activeSetting;
        saved_ = settingsVariablesField[0];
        activeSetting = 1;
        languageIndex = 0;
        window.resize(1200, 700);
        graph.setGeometry(8, 8, 1150, 640);
        phaseArea.setGeometry(0, 0, 100, 100);
        window.show();
        panel = std::make_unique<ControlPhaseLockPanel>(testsupport::programState(), host, &phaseArea, &lockArea, &graph,
                                                        ControlPhaseLockPanel::GroupRow{&phaseEdit, &phaseBox},
                                                        ControlPhaseLockPanel::GroupRow{&lockEdit, &lockBox});
    }
    void TearDown() override
    {
        panel.reset();
        settingsVariablesField[0] = saved_;
        activeSetting = savedActive_;
    }
    // The profile becomes the active one and the panel shows it, as the main window does.
    STRUCT_XML_FILE_VARIABLES& show(const STRUCT_XML_FILE_VARIABLES& p)
    {
        settingsVariablesField[0] = p;
        panel->show(settingsVariablesField[0]);
        return settingsVariablesField[0];
    }

    QWidget window;
    QWidget graph{&window};
    QWidget phaseArea{&window};
    QWidget lockArea{&window};
    TGroupEdit phaseEdit{QStringLiteral("Control Phase"), &window};
    QCheckBox phaseBox{&window};
    TGroupEdit lockEdit{QStringLiteral("Configuration Lock"), &window};
    QCheckBox lockBox{&window};
    RecordingHost host;
    std::unique_ptr<ControlPhaseLockPanel> panel;
    RecordingMessageBoxes boxes;

private:
    int savedActive_ = 1;
    STRUCT_XML_FILE_VARIABLES saved_;
};

// Profiles shown after each other: each shows its own values, nothing pending, and a store without an
// edit leaves the profile as it was, whatever the profile shown before held or the user typed.
TEST_F(ControlPhaseLockPanelTest, ProfilesShownOneAfterAnotherStoreUnchanged)
{
    const STRUCT_XML_FILE_VARIABLES profiles[] = {
        phaseProfile("40", "2", "600"),   phaseProfile("75", "0", "5400"), phaseProfile("50", "1", "65535"),
        phaseProfile("10", "2", "N/A"),   phaseProfile("0", "1", "0"),
    };
    for (const auto& before : profiles) {
        for (const auto& next : profiles) {
            show(before);
            // An edit left unsaved in the profile shown before.
            panel->Edit1->clear();
            QTest::keyClicks(panel->Edit1, QStringLiteral("020000"));
            panel->controlPhaseEdit1->setText(QStringLiteral("99"));
            STRUCT_XML_FILE_VARIABLES& p = show(next);
            SCOPED_TRACE((next.LstLevel.defaultValue + QLatin1Char('/') + next.LstHold.defaultValue).toStdString());
            EXPECT_FALSE(panel->differs(p));
            EXPECT_EQ(panel->controlPhaseEdit1->text(), next.LstLevel.defaultValue);
            EXPECT_EQ(QString::number(panel->PPRadioGroup->itemIndex()), next.LstMode.defaultValue);
            EXPECT_EQ(panel->Edit1->text(), dali::holdTimeTextOfStored(next.LstHold.defaultValue));
            EXPECT_EQ(panel->signalRadioGroup->isHidden(), next.LstMode.defaultValue == QLatin1String("0"));
            const STRUCT_XML_FILE_VARIABLES shown = p;
            panel->store(p);
            EXPECT_TRUE(p == shown);
        }
    }
    EXPECT_TRUE(boxes.calls.isEmpty());
}

// Typing asks for Save and is pending until stored; Enter takes a time of the range for the charts,
// and the stored seconds are shown again as the same time.
TEST_F(ControlPhaseLockPanelTest, HoldTimeTypedIsPendingUntilStoredAndShownBack)
{
    STRUCT_XML_FILE_VARIABLES& p = show(phaseProfile("40", "2", "600"));
    const int saveBefore = host.saveShown;
    panel->Edit1->clear();
    QTest::keyClicks(panel->Edit1, QStringLiteral("013000"));
    EXPECT_GT(host.saveShown, saveBefore);
    EXPECT_TRUE(panel->differs(p));
    QTest::keyClick(panel->Edit1, Qt::Key_Return);
    EXPECT_EQ(panel->holdTimeSeconds, 5400);
    panel->store(p);
    EXPECT_EQ(p.LstHold.defaultValue, QStringLiteral("5400"));
    EXPECT_FALSE(panel->differs(p));
    const STRUCT_XML_FILE_VARIABLES stored = p;
    show(phaseProfile("40", "2", "600"));
    STRUCT_XML_FILE_VARIABLES& again = show(stored);
    EXPECT_EQ(panel->Edit1->text(), QStringLiteral("01:30:00"));
    EXPECT_FALSE(panel->differs(again));
    EXPECT_TRUE(boxes.calls.isEmpty());
}

// The opener goes through the host: refused, nothing is drawn; opened, the panel takes the graph's
// place, both charts are drawn and the opening is ended once.
TEST_F(ControlPhaseLockPanelTest, OpenersGoThroughTheHost)
{
    show(phaseProfile("40", "2", "600"));
    host.openAllowed = false;
    panel->ControlPhaseEditEnter();
    panel->ConfigurationLockEditEnter();
    EXPECT_EQ(host.openEnded, 0);
    EXPECT_TRUE(panel->chartCPPaintBox->ops().isEmpty());

    host.openAllowed = true;
    host.opened.clear();
    panel->ControlPhaseEditEnter();
    EXPECT_EQ(host.opened.size(), 1);
    EXPECT_EQ(host.openEnded, 1);
    EXPECT_EQ(host.opened.last().second, QList<QWidget*>{&phaseArea});
    EXPECT_EQ(phaseArea.geometry(), graph.geometry());
    EXPECT_FALSE(panel->chartCPPaintBox->ops().isEmpty());
    EXPECT_FALSE(panel->signalChartPaintBox->ops().isEmpty());

    panel->ConfigurationLockEditEnter();
    EXPECT_EQ(host.openEnded, 2);
    EXPECT_EQ(host.opened.last().second, QList<QWidget*>{&lockArea});
    // No lock stored: the PIN edit asks for a first PIN and there is none to change.
    EXPECT_FALSE(panel->pwNewEdit->isEnabled());
}

// A restriction opens the PIN edit; the PIN typed is the working state's. The next profile shown
// starts with no restriction and no password of the driver shown before.
TEST_F(ControlPhaseLockPanelTest, LockOfTheProfileShownBeforeHasNoSay)
{
    STRUCT_XML_FILE_VARIABLES locked = phaseProfile("40", "2", "600");
    locked.pwLockAdjustEnableGlobal = locked.pwLockAdjustEnable = 1;
    locked.pwLockSet.defaultValue = QStringLiteral("0");
    show(locked);
    panel->ConfigurationLockEditEnter();
    EXPECT_FALSE(panel->pwEdit->isEnabled()) << "nothing restricted, no PIN asked";
    panel->lockRestrictedButton[4]->click();  // Control Phase, which the profile offers
    EXPECT_NE(panel->restrictedFunctionCount, 0);
    ASSERT_TRUE(panel->pwEdit->isEnabled());
    QTest::keyClicks(panel->pwEdit, QStringLiteral("123456"));
    EXPECT_EQ(testsupport::programState().choices().pwText, QStringLiteral("123456"));
    QTest::keyClick(panel->pwEdit, Qt::Key_Return);
    EXPECT_EQ(panel->lockPasswordText, QStringLiteral("123456"));

    STRUCT_XML_FILE_VARIABLES other = phaseProfile("75", "0", "5400");
    other.pwLockSet.defaultValue = QStringLiteral("4");
    show(other);
    EXPECT_EQ(panel->restrictedFunctionCount, 0);
    EXPECT_TRUE(panel->lockPasswordText.isEmpty());
    EXPECT_EQ(testsupport::programState().shared().restrictedFunctionMask, 4);
    EXPECT_EQ(testsupport::programState().shared().lockSetValue, 4);
}

}  // namespace
