// The current, CLO, NTC and DC level panel on a plain window, without the main window: everything it
// asks of its frame goes through the panel host, and its choice goes into the working state.
#include "editors/gui/MainEditorsPanel.h"

#include "app/constants.h"
#include "editors/gui/paintbox.h"
#include "platform/messagebox.h"
#include "tests/support/programstate.h"
#include "tests/support/recordingpanelhost.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using RecordingHost = RecordingPanelHost;

class MainPanelHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::resetProgramState();
        frame.resize(1200, 700);
        auto area = [this](const char* name) {
            auto* w = new QWidget(&frame);
            w->setObjectName(QString::fromLatin1(name));
            w->resize(1120, 632);
            return w;
        };
        auto row = [this]() -> MainEditorsPanel::GroupRow { return {new TGroupEdit(QString(), &frame), new QCheckBox(&frame)}; };
        areas = {area("GraphPanel"), area("CurrentTablePanel"), area("CLO_Adjust_Panel"),
                 area("CLO_adjust_panel_1"), area("CLO_adjust_panel_2"), area("NTCPanel"),
                 area("NTC_adjust_Panel"), area("DC_levelPanel"), row(), row(), row(), row()};
        panel = std::make_unique<MainEditorsPanel>(testsupport::programState(), host, areas);
        // Profile 1: the first sample model with its groups chosen.
        testsupport::programState().profiles()[0] = testsupport::sampleModel(0);
        activeSetting = 1;
        panel->show(testsupport::programState().profiles()[0]);
        // The show moves the DC bar off its start, which asks for Save: counted from here on.
        host = RecordingHost();
        boxes.calls.clear();
    }
    void TearDown() override
    {
        panel.reset();
        testsupport::resetProgramState();
    }
    STRUCT_XML_FILE_VARIABLES& profile() { return testsupport::programState().profiles()[0]; }

    RecordingMessageBoxes boxes;
    RecordingHost host;
    QWidget frame;
    MainEditorsPanel::Areas areas{};
    std::unique_ptr<MainEditorsPanel> panel;
};

TEST_F(MainPanelHostTest, EachOpenerOpensItsOwnGroupThroughTheHost)
{
    using Opener = void (MainEditorsPanel::*)();
    const struct {
        const char* name;
        Opener open;
        QWidget* edit;
        QList<QWidget*> panels;
    } cases[] = {
        {"current", &MainEditorsPanel::CurrentEditEnter, areas.currentRow.edit, {areas.graph, areas.currentTable}},
        {"CLO", &MainEditorsPanel::CLOEditEnter, areas.cloRow.edit, {areas.clo, areas.cloAdjust1, areas.cloAdjust2}},
        {"DC level", &MainEditorsPanel::DClevelEditEnter, areas.dcRow.edit, {areas.dcLevel}},
        {"NTC", &MainEditorsPanel::NTCEditEnter, areas.ntcRow.edit, {areas.ntc, areas.ntcAdjust}},
    };
    for (const auto& c : cases) {
        host.openEnded = 0;
        (panel.get()->*c.open)();
        ASSERT_FALSE(host.opened.isEmpty()) << c.name;
        EXPECT_EQ(host.opened.last().first, c.edit) << c.name;
        EXPECT_EQ(host.opened.last().second, c.panels) << c.name;
        EXPECT_EQ(host.openEnded, 1) << c.name;
    }
    // The current graph is drawn on the panel's own boxes.
    EXPECT_FALSE(panel->GraphRangesPaintBox->isBlank());

    // A frame without an active profile opens nothing: the opener stops there.
    host.openAllowed = false;
    host.openEnded = 0;
    for (const auto& c : cases)
        (panel.get()->*c.open)();
    EXPECT_EQ(host.openEnded, 0);
    EXPECT_TRUE(boxes.calls.isEmpty()) << testsupport::boxTexts(boxes).join(" | ").toStdString();
}

TEST_F(MainPanelHostTest, EditsReachTheFrameOnlyThroughTheHost)
{
    // An accepted current: its data package and Save.
    panel->NomCurrentEdit->setText(QStringLiteral("600"));
    QTest::keyClick(panel->NomCurrentEdit, Qt::Key_Return);
    EXPECT_TRUE(boxes.calls.isEmpty());
    EXPECT_EQ(host.dataPackages, QList<int>{600});
    EXPECT_EQ(host.saveShown, 1);

    // Out of range and left: a message, the minimum in its place and its data package.
    panel->NomCurrentEdit->setText(QStringLiteral("9000"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(panel->NomCurrentEdit, &out);
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(panel->NomCurrentEdit->text(), panel->MinCurrentLabel->text());
    EXPECT_EQ(host.dataPackages.last(), panel->MinCurrentLabel->text().toInt());

    // Moving the DC bar writes its level and shows Save.
    const int before = host.saveShown;
    panel->DC_ScrollBar->setValue(panel->DC_ScrollBar->minimum());
    EXPECT_EQ(panel->DC_level_Edit->text(), QString::number(panel->DC_ScrollBar->maximum()));
    EXPECT_EQ(host.saveShown, before + 1);

    // Stored and shown again: the profile holds what the controls held, and nothing is pending.
    panel->store(profile());
    EXPECT_EQ(profile().current.defaultValue, panel->MinCurrentLabel->text());
    EXPECT_EQ(profile().dcLevel.defaultValue, QString::number(panel->DC_ScrollBar->maximum()));
    EXPECT_FALSE(panel->differs(profile()));
}

TEST_F(MainPanelHostTest, TheDcLevelChoiceIsTheWorkingStatesAndTheBoxShowsIt)
{
    ASSERT_NE(profile().dcLevel.defaultValue, defaultDcLevelOff);
    EXPECT_TRUE(testsupport::programState().choices().dcLevelActive);

    // Unticked by the user: the state holds it, the level goes and Save stores "off".
    panel->DC_level_active->click();
    EXPECT_FALSE(testsupport::programState().choices().dcLevelActive);
    EXPECT_TRUE(panel->DC_level_Edit->text().isEmpty());
    EXPECT_TRUE(panel->differs(profile()));
    panel->store(profile());
    EXPECT_EQ(profile().dcLevel.defaultValue, defaultDcLevelOff);

    // A profile with a level shown next: its choice comes back into the state and the box.
    STRUCT_XML_FILE_VARIABLES other = testsupport::sampleModel(0);
    panel->show(other);
    EXPECT_TRUE(testsupport::programState().choices().dcLevelActive);
    EXPECT_TRUE(panel->DC_level_active->isChecked());
    EXPECT_FALSE(panel->differs(other));
}

}  // namespace
