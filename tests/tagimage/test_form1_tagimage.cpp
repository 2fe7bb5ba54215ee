// The main window's thin tag image methods read the right controls and fill the memos.
#include "tests/support/programstate.h"
#include "app/gui/TForm1.h"
#include "editors/gui/ControlPhaseLockPanel.h"
#include "editors/gui/MainEditorsPanel.h"
#include "app/profile.h"
#include "app/gui/startup.h"
#include "feig/gui/TFeigTagDisplay.h"
#include "platform/messagebox.h"
#include "tagimage/lockcode.h"
#include "tagimage/tagimage.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// The fixture creates the real windows for each test and switches the groups off in profile slot
// 0, so that a test gets lines just from the groups it enables itself. A test then sets profile
// values and controls, calls a Form1 method and compares the memo text line by line. The slot is
// shared global state, so it is saved before the changes and put back before the windows are
// destroyed.
class Form1TagImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        createApplicationWindows(testsupport::programState());
        ASSERT_NE(Form1, nullptr);
        // The copy is taken before the flags are cleared, so TearDown brings back the original
        // choices as well as the values the tests overwrite.
        saved_ = settingsVariablesField[0];
        auto& p = settingsVariablesField[0];
        p.currentAdjustEnable = p.cloAdjustEnable = p.dclevelAdjustEnable = p.ExtNTCAdjustEnable = 0;
        p.phaseControlEnable = p.daliSwitchEnable = p.dali25xEnable = p.daliEnable = 0;
        p.midnightAdjustEnable = p.pwLockAdjustEnable = 0;
    }
    void TearDown() override
    {
        settingsVariablesField[0] = saved_;
        destroyApplicationWindows();
    }
    QStringList memoLines(QPlainTextEdit* m) const
    {
        const QString t = m->toPlainText();
        // Splitting an empty text would give a list with one empty string, so an empty memo is
        // turned into an empty list here.
        return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
    }
    // As a member it spans the whole test, so calls add up over several generations instead of
    // starting again with each one.
    RecordingMessageBoxes boxes;
    STRUCT_XML_FILE_VARIABLES saved_;
};

TEST_F(Form1TagImageTest, LockLinesFollowTheEditTextNotItsHint)
{
    auto& p = settingsVariablesField[0];
    p.pwLockAdjustEnable = 1;
    p.pwLock.defaultValue = QStringLiteral("4660");
    p.pwLock.address = QStringLiteral("1111");
    p.pwLockSet.defaultValue = QStringLiteral("3");
    p.pwLockSet.address = QStringLiteral("1113");
    Form1->setPinText(Form1->cpLockPanel->pwEdit, {});
    Form1->setPinText(Form1->cpLockPanel->pwNewEdit, {});
    ASSERT_FALSE(Form1->cpLockPanel->pwEdit->placeholderText().isEmpty());
    EXPECT_TRUE(Form1->GenerateProgrammingData());
    // Address 1113 minus 32 is 0x0439, and the value 3 is written as 03 00. The code 4660 is left
    // out because no PIN was typed.
    EXPECT_EQ(memoLines(Form1->ProgrammedDataMemo), QStringList({"043903", "043A00"}));

    QTest::keyClicks(Form1->cpLockPanel->pwEdit, QStringLiteral("123456"));
    EXPECT_TRUE(Form1->GenerateProgrammingData());  // the memo is cleared first
    // 4660 is 0x1234 and goes out as 34 12. The bytes come from pwLock; the typed text merely
    // decides that they are written.
    EXPECT_EQ(memoLines(Form1->ProgrammedDataMemo), QStringList({"043734", "043812", "043903", "043A00"}));
}

TEST_F(Form1TagImageTest, GenerationReportsAFailedGroup)
{
    auto& p = settingsVariablesField[0];
    p.currentAdjustEnable = p.dclevelAdjustEnable = 1;
    p.current.defaultValue = QStringLiteral("300");
    p.current.address = QStringLiteral("262");
    p.dcLevel.defaultValue = QStringLiteral("150");
    p.dcLevel.address = QStringLiteral("270");
    Form1->setChoice(Form1->mainPanel->DC_level_active, true);
    EXPECT_FALSE(Form1->GenerateProgrammingData());
    EXPECT_EQ(boxes.calls.size(), 1);
    // 300 is 0x012C, so the current gives 2C 01. The ticked DC level of 150 is out of range: that
    // group adds no line and one message, and the current lines stay.
    EXPECT_EQ(memoLines(Form1->ProgrammedDataMemo), QStringList({"00E62C", "00E701"}));

    Form1->setChoice(Form1->mainPanel->DC_level_active, false);  // unticked: FF whatever the level
    EXPECT_TRUE(Form1->GenerateProgrammingData());
    EXPECT_EQ(memoLines(Form1->ProgrammedDataMemo), QStringList({"00E62C", "00E701", "00EEFF"}));

    Form1->CurrentDataPackageMemoFill(350);
    EXPECT_EQ(memoLines(Form1->DataPackageMemo), QStringList({"00E65E", "00E701"}));
}

TEST_F(Form1TagImageTest, SummaryTakesTheLastTagSerialForTheLockCode)
{
    // The serial must be set before the summary is written, because that call copies it into
    // lockSerial, from which DeriveLockCode takes it afterwards.
    FeigTagDisplay->tagSerialText = QStringLiteral("E004015012345678");
    Form1->WriteSummaryInformation();
    const QStringList lines = memoLines(Form1->SummaryMemo);
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[10], QLatin1String("Serial: E004015012345678"));
    EXPECT_EQ(Form1->ms().lockSerial, QByteArray("E004015012345678"));

    QTest::keyClicks(Form1->cpLockPanel->pwEdit, QStringLiteral("123456"));
    Form1->DeriveLockCode();
    tagimage::LockBuffer buf{};
    EXPECT_EQ(Form1->ms().lockCode, tagimage::deriveLockCode(QStringLiteral("123456"), "E004015012345678", buf,
                                                        tagimage::lockCodeSalt()));
    Form1->setPinText(Form1->cpLockPanel->pwEdit, {});  // the hint alone is an empty PIN
    Form1->DeriveLockCode();
    EXPECT_EQ(Form1->ms().lockCode, tagimage::deriveLockCode(QString(), "E004015012345678", buf, tagimage::lockCodeSalt()));
    FeigTagDisplay->tagSerialText.clear();
}

}  // namespace
