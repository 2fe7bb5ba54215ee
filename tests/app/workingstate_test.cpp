// The working state: one place for the profiles, the choices, the image lines and the device;
// a choice signals only a real change.
#include "app/profile.h"
#include "app/workingstate.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(WorkingState, OwnsTheProfilesUnderTheirOldName)
{
    WorkingState& ws = WorkingState::instance();
    EXPECT_EQ(&settingsVariablesField[0], &ws.profiles()[0]);
    EXPECT_EQ(&settingsVariablesField[2], &ws.profiles()[2]);
    EXPECT_EQ(std::size(settingsVariablesField), 3u);
}

TEST(WorkingState, SignalsOnlyRealChanges)
{
    WorkingState& ws = WorkingState::instance();
    QSignalSpy choices(&ws, &WorkingState::choicesChanged);

    ProgrammingChoices c = ws.choices();
    c.radSNIndex = c.radSNIndex == 1 ? 0 : 1;
    c.dali251.cri = !c.dali251.cri;
    ws.setChoices(c);
    ws.setChoices(c);
    EXPECT_EQ(choices.count(), 1);
    EXPECT_EQ(ws.choices(), c);

    ws.setFeigReaderId(QStringLiteral("0x0001A2B3"));
    EXPECT_EQ(ws.feigReaderId(), QStringLiteral("0x0001A2B3"));
    ws.feigReaderIdText().clear();  // what the reader dialog's member does
    EXPECT_TRUE(ws.feigReaderId().isEmpty());
}

TEST(WorkingState, SharedMembersStandAloneWithoutAMainWindow)
{
    WorkingState& ws = WorkingState::instance();
    ASSERT_EQ(ws.host(), nullptr);
    ws.shared().identifyMode = true;
    EXPECT_TRUE(ws.shared().identifyMode);
    ws.shared().identifyMode = false;
}
