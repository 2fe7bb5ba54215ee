// The working state: one place for the profiles, the choices, the image lines and the device;
// a choice signals only a real change, and each state is a program of its own.
#include "app/profile.h"
#include "app/workingstate.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(WorkingState, TwoStatesShareNothing)
{
    WorkingState a, b;
    a.profiles()[0].editGTIN = QStringLiteral("4012345678901");
    a.activeProfile().dcLevel.defaultValue = QStringLiteral("E5");
    ProgrammingChoices c;
    c.dcLevelActive = true;
    c.dstChecked = true;
    c.pwText = QStringLiteral("1234");
    a.setChoices(c);
    a.setTagImageLines({QStringLiteral("0001")});
    a.setFeigReaderId(QStringLiteral("0x0001A2B3"));
    a.shared().identifyMode = true;

    EXPECT_TRUE(b.profiles()[0].editGTIN.isEmpty());
    EXPECT_TRUE(b.activeProfile().dcLevel.defaultValue.isEmpty());
    EXPECT_EQ(b.choices(), ProgrammingChoices{});
    EXPECT_TRUE(b.tagImageLines().isEmpty());
    EXPECT_TRUE(b.feigReaderId().isEmpty());
    EXPECT_FALSE(b.shared().identifyMode);
    EXPECT_EQ(&a.activeProfile(), &a.profiles()[activeSetting - 1]);
}

TEST(WorkingState, SignalsOnlyRealChanges)
{
    WorkingState ws;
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
    WorkingState ws;
    ASSERT_EQ(ws.host(), nullptr);
    ws.shared().identifyMode = true;
    EXPECT_TRUE(ws.shared().identifyMode);
}
