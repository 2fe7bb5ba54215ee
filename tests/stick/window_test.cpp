// The stick windows offscreen, with the simulated gateway, stick and bootloader behind the serial code.
#include "tests/support/programstate.h"
#include "app/gui/TForm1.h"
#include "app/profile.h"
#include "app/gui/startup.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "stick/gui/TForm2.h"
#include "stick/gui/TForm9.h"
#include "stick/gui/TFormTagInfo.h"
#include "stick/sim/sticksim.h"
#include "sticktestutil.h"

#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

using sticksim::StickSimulator;

namespace {
// Fixture for the window tests. The windows are globals made by start() and destroyed in TearDown,
// the simulator answers on the serial side, and boxes notes each message shown. SetUp leaves
// starting to the test, so that a test can first choose its own simulator configuration.
class StickWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The environment variable and the removal of the stored settings have to come before
        // start(), so that windows created there find the same state whichever test ran before.
        // Language index 0 goes with the English texts the tests compare.
        qputenv("NFC_CONNECTIVITYPROBE", "0");
        QFile::remove(TRegistry::storePath());
        languageIndex = 0;
        resetStickReception();
    }
    // The ASSERT macros return from the function they stand in, so this has to be void, and a
    // failure here ends start() itself and marks the test as failed.
    void start(const sticksim::Config& c = {})
    {
        // The simulator is built and checked before the windows, so that its ports already exist
        // when the windows are created and shown.
        sim = std::make_unique<StickSimulator>(c);
        ASSERT_TRUE(sim->ok());
        createApplicationWindows(testsupport::programState());
        ASSERT_TRUE(Form9 && FormTagInfo && Form2 && Form1);
    }
    void TearDown() override
    {
        // Reverse order of start(): the windows go first, because the link in Form9 can still be
        // using the simulated port. Resetting an already empty sim, as one test leaves it, does
        // nothing.
        destroyApplicationWindows();
        sim.reset();
        resetStickReception();
        // The profiles are global and the tests write into them, so each one goes back to its
        // default values before the next test.
        for (auto& p : settingsVariablesField)
            p = STRUCT_XML_FILE_VARIABLES{};
        languageIndex = 0;
    }
    // The active profile: a driver whose output current can be set.
    static STRUCT_XML_FILE_VARIABLES& profileWithCurrent()
    {
        // Returns a reference to the global profile 0, not a copy: what a test changes through it
        // is what the windows read. Address 98 is 0x62, two bytes past the RW area start of 96
        // that tagWithCurrent() uses, and size 2 covers the two bytes of the current. The default
        // of 350 differs from each current the tags carry, so a copy always shows.
        STRUCT_XML_FILE_VARIABLES& p = settingsVariablesField[0];
        p.editGTIN = QStringLiteral("4012345ABCDE");
        p.editFW = QStringLiteral("0102");
        p.editHW = QStringLiteral("0304");
        p.currentAdjustEnableGlobal = 1;
        p.current.address = QStringLiteral("98");
        p.current.size = QStringLiteral("2");
        p.current.step = QStringLiteral("1");
        p.current.min = QStringLiteral("100");
        p.current.max = QStringLiteral("1050");
        p.current.defaultValue = QStringLiteral("350");
        return p;
    }
    // A tag of the profile's driver whose RW area starts with the output current (little-endian hex).
    static sticksim::SimTag tagWithCurrent(const STRUCT_XML_FILE_VARIABLES& p, const char* current, uint64_t serial,
                                           char rwFill, char roFill)
    {
        // The low byte comes first: "BC02" is 0x02BC = 700, "2003" is 0x0320 = 800, "F401" is
        // 0x01F4 = 500. With the 8 filler bytes the RW data is 10 bytes long.
        const QByteArray rw = QByteArray::fromHex(current) + QByteArray(8, rwFill);
        return sticksim::makeTag(p.editGTIN, p.editFW, p.editHW, serial, 96, rw, 0x200, QByteArray(6, roFill));
    }
    // The programming device window open and paired, sending without its wait.
    void showPaired()
    {
        // The order matters: the gateway's own ID has to arrive before pairing is requested, and
        // the stick's ID has to be in the field before anything is sent to it. Both answers come
        // through the event loop, hence the pumping after each step.
        Form9->show();
        ASSERT_TRUE(pumpUntil([&] { return Form9->link->ownId != 0; }));
        Form9->SendPairingRequestButton->click();
        ASSERT_TRUE(pumpUntil([&] { return Form9->EditReceiverId->text() == QStringLiteral("0x0194ABCD"); }));
        Form9->CheckBox1->setChecked(false);
    }
    bool endTagFrameShown() const
    {
        // The log is searched as a whole, so a line left by an earlier read would satisfy this at
        // once. Clear the log before waiting for a further tag, as readOne() does.
        return pumpUntil([&] { return Form9->MemoReceive->toPlainText().contains(QStringLiteral("<- End Tag Frame")); });
    }
    // The stick, staying in read mode, reports a tag laid on it.
    bool readOne(const sticksim::SimTag& tag)
    {
        // Clearing comes before the tag is presented, otherwise the end line of the previous tag
        // would end the wait before the new one is in.
        Form9->MemoReceive->clear();
        sim->presentTag(tag);
        return endTagFrameShown();
    }
    int versionRequests() const
    {
        // Counts the frames the gateway has received since the simulator started, not since the
        // last call. A frame counts only when all its bytes match, and the comparison adds 1 or 0.
        int n = 0;
        for (const QByteArray& f : sim->gatewayFrames())
            n += f == QByteArray::fromHex("5500010005700309");
        return n;
    }
    // Stands in for the real message boxes during the whole test. Answers are queued before the
    // action that asks, because a box is answered while the click or show() is still running;
    // calls keeps the boxes in order until a test clears it.
    RecordingMessageBoxes boxes;
    std::unique_ptr<StickSimulator> sim;
};
}  // namespace

TEST_F(StickWindowTest, ShowOpensTheGatewayAndPairsWithTheStick)
{
    start();
    STRUCT_XML_FILE_VARIABLES& p = settingsVariablesField[0];
    // The semicolon separates entries in the profile; the window shows them one per line.
    p.memoData = QStringLiteral("00E62C;00E701");
    // A FEIG reader is entered only so that its removal on closing can be seen further down.
    p.feigHandHeldID = QStringLiteral("0xC0FFEE");
    p.enOceanHandHeldID = QString();
    Form9->show();
    EXPECT_EQ(Form9->ComboBoxComPort->currentText(), QStringLiteral("COM5"));
    EXPECT_EQ(Form9->statusPanel(0), QStringLiteral("Port 5 opened"));
    EXPECT_EQ(Form9->OpenPortButton->text(), QStringLiteral("Close Port"));
    EXPECT_EQ(Form9->MemoData->toPlainText(), QStringLiteral("00E62C\n00E701"));
    EXPECT_EQ(Form9->height(), Form9->ScaleDimension(180));
    // The port is already reported open when show() returns, but the gateway's ID comes as an
    // answer to the version request and needs the event loop.
    ASSERT_TRUE(pumpUntil([&] { return Form9->link->ownId == sim->config().gatewayId; }));
    EXPECT_TRUE(Form9->MemoReceive->toPlainText().contains(QStringLiteral("-> send 0x 55 00 01 00 05 70 03 09")));

    Form9->SendPairingRequestButton->click();
    ASSERT_TRUE(pumpUntil([&] { return Form9->EditReceiverId->text() == QStringLiteral("0x0194ABCD"); }));
    EXPECT_EQ(Form9->EditReceiverFW->text(), QStringLiteral("2.12"));
    EXPECT_EQ(Form1->ms().programmingDeviceKind, 0);
    // A message box could still come up after the ID is shown, so the loop runs a little longer
    // before the test concludes that there was none.
    pumpFor(250);
    EXPECT_TRUE(boxes.calls.isEmpty());

    // Closing stores the stick in the active profile and drops the FEIG reader.
    Form9->StartButton_PortForm->click();
    EXPECT_FALSE(Form9->isVisible());
    EXPECT_EQ(p.enOceanHandHeldID, QStringLiteral("0x0194ABCD"));
    EXPECT_EQ(p.programmer_Nfc_FW, QStringLiteral("2.12"));
    EXPECT_TRUE(p.feigHandHeldID.isEmpty());
    EXPECT_TRUE(Form1->isEnabled());

    // Showing again rebuilds the list but leaves the open port alone.
    Form9->show();
    pumpFor(150);
    // The count covers both times the window was shown. A reopened port would have sent a second
    // version request and made it 2.
    EXPECT_EQ(versionRequests(), 1);
    EXPECT_EQ(Form9->EditReceiverId->text(), QStringLiteral("0x0194ABCD"));
    Form9->close();
}

TEST_F(StickWindowTest, OldStickFirmwareOffersTheUpdate)
{
    // Version 2.9 is older than 2.10 because the minor numbers 9 and 10 are compared as numbers.
    // Read as decimal fractions or as text, 2.9 would pass as the newer one.
    sticksim::Config c;
    c.fwMajor = 2;
    c.fwMinor = 9;
    start(c);
    Form9->show();
    ASSERT_TRUE(pumpUntil([&] { return Form9->link->ownId != 0; }));
    // The No has to be waiting before the pairing request, since the question is asked as soon as
    // the stick's version arrives. Declining leaves the device unpaired: both fields stay empty
    // and the link has no target.
    boxes.answers = {MsgResult::No};
    Form9->SendPairingRequestButton->click();
    ASSERT_TRUE(pumpUntil([&] { return !boxes.calls.isEmpty(); }));
    EXPECT_TRUE(boxes.calls[0].text.contains(QStringLiteral("Min version is V2.10")));
    EXPECT_TRUE(Form9->EditReceiverId->text().isEmpty());
    EXPECT_TRUE(Form9->EditReceiverFW->text().isEmpty());
    EXPECT_EQ(Form9->link->targetId, 0u);
    Form9->close();
}

// Both buttons are toggles. Advanced switches between heights 180 and 290 with Panel2; the develop
// button goes first to the small view without the log, then to the large one with it. Sizes are
// compared through ScaleDimension, so the test does not depend on the screen scaling.
TEST_F(StickWindowTest, ViewsOfTheWindow)
{
    start();
    Form9->show();
    Form9->Advanced_Button->click();
    EXPECT_EQ(Form9->height(), Form9->ScaleDimension(290));
    EXPECT_TRUE(Form9->Panel2->isVisible());
    Form9->Advanced_Button->click();
    EXPECT_EQ(Form9->height(), Form9->ScaleDimension(180));
    EXPECT_FALSE(Form9->Panel2->isVisible());
    Form1->DevelopModeEnable();
    Form1->ms().developMode = 1;
    // A click on a disabled button does nothing in Qt, so without this line the two clicks below
    // would leave the size as it was.
    Form9->Develoop_Button->setEnabled(true);
    Form9->Develoop_Button->click();
    EXPECT_EQ(Form9->size(), QSize(Form9->ScaleDimension(435), Form9->ScaleDimension(320)));
    EXPECT_FALSE(Form9->MemoReceive->isVisible());
    Form9->Develoop_Button->click();
    EXPECT_EQ(Form9->size(), QSize(Form9->ScaleDimension(920), Form9->ScaleDimension(620)));
    EXPECT_TRUE(Form9->MemoReceive->isVisible());
    EXPECT_TRUE(Form9->Panel5->isVisible());
    Form9->close();
}

TEST_F(StickWindowTest, TagInfoShowsAndCopiesTheReportedTag)
{
    start();
    STRUCT_XML_FILE_VARIABLES& p = profileWithCurrent();
    // The stick reads a tag through the gateway.
    QByteArray rw = QByteArray::fromHex("BC02") + QByteArray(8, '\x11');
    // The serial is the decimal number 42 and appears as its decimal digits filled up to 16
    // places, not as the hexadecimal 2A.
    const auto tag = sticksim::makeTag(p.editGTIN, p.editFW, p.editHW, 42, 96, rw, 0x200, QByteArray(6, '\x22'));
    sim->setTag(tag);
    Form9->show();
    ASSERT_TRUE(pumpUntil([&] { return Form9->link->ownId != 0; }));
    Form9->SendPairingRequestButton->click();
    ASSERT_TRUE(pumpUntil([&] { return Form9->EditReceiverId->text() == QStringLiteral("0x0194ABCD"); }));
    Form9->CheckBox1->setChecked(false);
    Form9->SwichReadButton->click();
    ASSERT_TRUE(pumpUntil([&] { return Form9->MemoReceive->toPlainText().contains(QStringLiteral("<- End Tag Frame")); }))
        << Form9->MemoReceive->toPlainText().toStdString();

    FormTagInfo->show();
    EXPECT_EQ(FormTagInfo->txtGTIN->text(), QStringLiteral("4012345ABCDE"));
    EXPECT_EQ(FormTagInfo->txtFW->text(), QStringLiteral("0102"));
    EXPECT_EQ(FormTagInfo->txtHW->text(), QStringLiteral("0304"));
    EXPECT_EQ(FormTagInfo->txtSerial->text(), QStringLiteral("0000000000000042"));
    EXPECT_EQ(FormTagInfo->lstTagIdent->count(), 8);
    EXPECT_TRUE(FormTagInfo->lstTagIdent->item(0)->text().endsWith(QLatin1Char(' ')));
    EXPECT_EQ(FormTagInfo->txtRWsize->text(), QStringLiteral("0x000A"));
    ASSERT_EQ(FormTagInfo->lstTagRW->count(), 12);
    EXPECT_EQ(FormTagInfo->lstTagRW->item(2)->text(), QStringLiteral("0x0062  BC"));
    EXPECT_TRUE(FormTagInfo->UserFriendlyDataMemo->toPlainText().startsWith(QStringLiteral("Current = 700\n")));
    EXPECT_TRUE(boxes.calls.isEmpty());

    FormTagInfo->CopyDataToProfileButton->click();
    EXPECT_EQ(p.current.defaultValue, QStringLiteral("700"));
    ASSERT_FALSE(boxes.calls.isEmpty());
    EXPECT_EQ(boxes.calls.last().text, QStringLiteral("Dowloaded values were copied to the current profile"));

    // Another driver model: refused, nothing copied.
    boxes.calls.clear();
    // The tag still says hardware 0304, so one changed digit in the profile is enough for a
    // mismatch. The default goes back to 350 because the copy above left 700 there, which would
    // hide a wrong second copy.
    p.editHW = QStringLiteral("0305");
    p.current.defaultValue = QStringLiteral("350");
    FormTagInfo->btnRefresh->click();
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_TRUE(boxes.calls[0].text.startsWith(QStringLiteral("Downloaded values don't match the current profile.")));
    EXPECT_TRUE(FormTagInfo->UserFriendlyDataMemo->toPlainText().isEmpty());
    // Refreshing has already warned, but the copy button checks for itself and refuses with a
    // message of its own.
    FormTagInfo->CopyDataToProfileButton->click();
    EXPECT_EQ(p.current.defaultValue, QStringLiteral("350"));
    EXPECT_TRUE(boxes.calls.last().text.startsWith(QStringLiteral("The identification data of the driver does not match")));
    FormTagInfo->close();
    Form9->close();
}

TEST_F(StickWindowTest, FirmwareUpdaterTransfersTheEmbeddedScript)
{
    start();
    Form2->show();
    EXPECT_EQ(Form2->ComboBoxComPortFW->currentText(), QStringLiteral("COM6"));
    EXPECT_FALSE(Form2->ButtonSendMagicCode->isVisible());
    // Yes answers the bootloader question and Ok the final message. The whole transfer runs inside
    // the click, so the results can be checked right after it without pumping.
    boxes.answers = {MsgResult::Yes, MsgResult::Ok};
    Form2->ButtonSendMC_FW->click();
    EXPECT_TRUE(sim->firmwareStarted());
    EXPECT_EQ(sim->flashed().size(), 4);
    EXPECT_EQ(Form2->ProgressBar1->value(), 100);
    const QString log = Form2->MemoLogg->toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral("Sending Magic Code! Programmer should switch to Bootloader Mode")));
    EXPECT_TRUE(log.contains(QStringLiteral("Filesize: 327")));
    EXPECT_TRUE(log.contains(QStringLiteral("Finished successfully")));
    ASSERT_EQ(boxes.calls.size(), 2);
    EXPECT_EQ(boxes.calls[0].text, QStringLiteral("Is NFC programming device in Bootloader Mode?"));
    EXPECT_EQ(boxes.calls[1].text, QStringLiteral("Finished successfully"));
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_EQ(Form2->statusPanel->text(), QStringLiteral("Com zu"));
}

TEST_F(StickWindowTest, FirmwareUpdaterWithoutStickCanBeLeft)
{
    sticksim::Config c;
    // Without the USB entry the updater finds no port for the stick. Showing the window then
    // brings up two boxes one after the other, answered with Ok and Cancel.
    c.registerStickUsb = false;
    start(c);
    boxes.answers = {MsgResult::Ok, MsgResult::Cancel};
    Form2->show();
    ASSERT_EQ(boxes.calls.size(), 2);
    EXPECT_TRUE(boxes.calls[0].text.startsWith(QStringLiteral("USB cable connection to nfc programming device not found!")));
    // The event loop gets time to finish the closing before the window is expected to be gone.
    pumpFor(50);
    EXPECT_FALSE(Form2->isVisible());
    // "Send MC + FW" without a port: no write, the question is still asked, Yes does nothing.
    boxes.calls.clear();
    boxes.answers = {MsgResult::Yes};
    Form2->ButtonSendMC_FW->click();
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, QStringLiteral("Is NFC programming device in Bootloader Mode?"));
    EXPECT_FALSE(sim->inBootloader());
}

TEST_F(StickWindowTest, StartWithoutADeviceTellsWhyAndLeavesTheMainWindowUsable)
{
    sticksim::Config c;
    c.gatewayCom = 5;
    start(c);
    // No gateway port in the list: nothing opens.
    sim.reset();
    Form1->show();
    ASSERT_TRUE(Form1->Panel5->isVisible());  // the welcome state
    ASSERT_FALSE(Form1->ToolBar3->isVisible());
    Form9->show();
    EXPECT_FALSE(Form9->link->portOpen());
    Form9->StartButton_PortForm->click();
    EXPECT_FALSE(Form9->isVisible());
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, QStringLiteral("No EnOcean gateway port is open: the NFC programming device cannot be used."));
    // Closing took the main window to its working view: its tool bar is there to go on with.
    EXPECT_TRUE(Form1->isEnabled());
    EXPECT_TRUE(Form1->ToolBar3->isVisible());
    Form1->hide();
}

TEST_F(StickWindowTest, StartWithAnOpenPortButNoPairedDevice)
{
    start();
    // With no stored stick and no pairing done, the open port is the only thing present. That
    // separates this message from the one in the test before, where the port itself is missing.
    settingsVariablesField[0].enOceanHandHeldID.clear();
    Form1->show();
    Form9->show();
    ASSERT_TRUE(pumpUntil([&] { return Form9->link->ownId != 0; }));
    Form9->StartButton_PortForm->click();
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, QStringLiteral("No NFC programming device is paired: press \"Send pairing request\" first."));
    EXPECT_TRUE(Form1->ToolBar3->isVisible());
    // Paired, "Start" says nothing.
    boxes.calls.clear();
    Form9->show();
    Form9->SendPairingRequestButton->click();
    ASSERT_TRUE(pumpUntil([&] { return Form9->EditReceiverId->text() == QStringLiteral("0x0194ABCD"); }));
    pumpFor(150);
    Form9->StartButton_PortForm->click();
    EXPECT_TRUE(boxes.calls.isEmpty());
    EXPECT_TRUE(Form1->ToolBar3->isVisible());
    Form1->hide();
}

// The click on the send button does not return until its wait is over, but events are handled
// meanwhile. The timer uses this to look at the buttons and click them in the middle of a running
// send. showPaired() is not used here because it switches the wait off.
TEST_F(StickWindowTest, SendButtonsAreOffWhileASendWaits)
{
    start();
    Form9->show();
    ASSERT_TRUE(pumpUntil([&] { return Form9->link->ownId != 0; }));
    Form9->SendPairingRequestButton->click();
    ASSERT_TRUE(pumpUntil([&] { return Form9->EditReceiverId->text() == QStringLiteral("0x0194ABCD"); }));
    // Lets the traffic of the pairing finish, so that it is not counted among the telegrams sent
    // after the starting count is taken.
    pumpFor(150);
    // The wait must be clearly longer than the timer's 250 ms. With the radio acknowledgement off
    // as well, the send is still waiting when the timer fires.
    Form9->link->sendWaitMs = 600;
    sim->setAckRadio(false);
    Form9->EditGTIN->setText(QStringLiteral("001122334455"));
    Form9->EditFW->setText(QStringLiteral("0011"));
    Form9->EditSerial->setText(QStringLiteral("0011223344556677"));
    Form9->EditHW->setText(QStringLiteral("0011"));
    const int before = static_cast<int>(sim->stickTelegrams().size());
    QList<QPushButton*> live;
    // The lambda refers to local variables, which is possible because it runs during the click
    // below, before this function ends. Buttons found enabled are collected and checked
    // afterwards.
    QTimer::singleShot(250, [&] {
        for (QPushButton* b : {Form9->SendTagButton, Form9->SendTagDataButton, Form9->SendProgrammingData, Form9->Button1,
                               Form9->SwichReadButton, Form9->SendPairingRequestButton})
            if (b->isEnabled())
                live << b;
        // The user clicks anyway.
        Form9->SendProgrammingData->click();
        Form9->SendTagButton->click();
    });
    Form9->SendTagButton->click();
    EXPECT_TRUE(live.isEmpty());
    EXPECT_TRUE(Form9->SendProgrammingData->isEnabled());
    pumpFor(150);
    // One tag send makes three telegrams. Any more would mean that one of the two clicks during
    // the wait had started a send of its own.
    EXPECT_EQ(sim->stickTelegrams().size(), before + 3);
    Form9->close();
}

TEST_F(StickWindowTest, TagInfoCopiesOnlyTheWholeCurrentTag)
{
    start();
    STRUCT_XML_FILE_VARIABLES& p = profileWithCurrent();
    // The lambda has the same name as the fixture's function and hides it, so the call inside has
    // to name the class. It fixes the profile and the filler and leaves current and serial to the
    // caller.
    const auto tagWithCurrent = [&](const char* current, uint64_t serial) {
        return StickWindowTest::tagWithCurrent(p, current, serial, '\x11', '\x22');
    };
    showPaired();
    sim->setTag(tagWithCurrent("BC02", 1));
    Form9->SwichReadButton->click();
    ASSERT_TRUE(endTagFrameShown());
    // The second tag, read without "Switch to Read", is the one that is copied.
    ASSERT_TRUE(readOne(tagWithCurrent("2003", 2)));
    FormTagInfo->show();
    EXPECT_EQ(FormTagInfo->txtSerial->text(), QStringLiteral("0000000000000002"));
    FormTagInfo->CopyDataToProfileButton->click();
    EXPECT_EQ(p.current.defaultValue, QStringLiteral("800"));
    EXPECT_EQ(boxes.calls.last().text, QStringLiteral("Dowloaded values were copied to the current profile"));

    // A third tag arrives behind the open window: the copy refuses what the window still shows.
    p.current.defaultValue = QStringLiteral("350");
    // The window still shows serial 2 while the received tag is already serial 3. Only after a
    // refresh do both agree, and then the copy takes F401 = 500.
    ASSERT_TRUE(readOne(tagWithCurrent("F401", 3)));
    FormTagInfo->CopyDataToProfileButton->click();
    EXPECT_TRUE(boxes.calls.last().text.startsWith(QStringLiteral("Another tag has been received since the window was refreshed.")));
    EXPECT_EQ(p.current.defaultValue, QStringLiteral("350"));
    FormTagInfo->btnRefresh->click();
    FormTagInfo->CopyDataToProfileButton->click();
    EXPECT_EQ(p.current.defaultValue, QStringLiteral("500"));

    // A tag whose RW area fails its CRC is shown but not copied.
    sticksim::SimTag bad = tagWithCurrent("2C01", 4);
    // One bit is flipped after the tag was built, so the data no longer fits the CRC that belongs
    // to it. The error comes while reading, and the copy later names RW as the area that failed.
    bad.rw[3] = static_cast<char>(bad.rw[3] ^ 0x40);
    boxes.calls.clear();
    ASSERT_TRUE(readOne(bad));
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, QStringLiteral("Error: TAG RW CRC16 wrong"));
    p.current.defaultValue = QStringLiteral("350");
    FormTagInfo->btnRefresh->click();
    FormTagInfo->CopyDataToProfileButton->click();
    EXPECT_TRUE(boxes.calls.last().text.startsWith(QStringLiteral("The tag was not received completely with good CRCs (RW).")))
        << boxes.calls.last().text.toStdString();
    EXPECT_EQ(p.current.defaultValue, QStringLiteral("350"));
    FormTagInfo->close();
    Form9->close();
}

TEST_F(StickWindowTest, FirmwareScriptWithoutItsEndIsNoSuccess)
{
    start();
    // The length is given because the script contains a zero byte; without it the array would end
    // after the V. These three bytes hold no end record, which is what the updater has to notice.
    Form2->firmwareScriptOverride = QByteArray("V\0C", 3);
    Form2->show();
    boxes.answers = {MsgResult::Yes};
    Form2->ButtonSendMC_FW->click();
    const QString log = Form2->MemoLogg->toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral("The script ends without its end record")));
    EXPECT_FALSE(log.contains(QStringLiteral("Finished successfully")));
    // The bootloader question, then the failure instead of the success box.
    ASSERT_EQ(boxes.calls.size(), 2);
    EXPECT_EQ(boxes.calls[1].text,
              QStringLiteral("The firmware update did not finish:\nThe script ends without its end record"));
    EXPECT_EQ(boxes.calls[1].icon, MsgIcon::Error);
    EXPECT_EQ(Form2->statusPanel->text(), QStringLiteral("Com zu"));
    // With the override empty again, the next run takes the embedded script, so the second failure
    // comes from the bootloader's answers and not from the script.
    Form2->firmwareScriptOverride.clear();

    // The embedded script against a bootloader that refuses everything.
    sim->setBootAnswer(sticksim::kBootNack);
    boxes.calls.clear();
    boxes.answers = {MsgResult::Yes};
    Form2->show();
    Form2->ButtonSendMC_FW->click();
    EXPECT_TRUE(Form2->MemoLogg->toPlainText().contains(QStringLiteral("No Matching ACK received 0x1F")));
    ASSERT_EQ(boxes.calls.size(), 2);
    EXPECT_EQ(boxes.calls[1].text, QStringLiteral("The firmware update did not finish:\nNo Matching ACK received 0x1F"));
    EXPECT_FALSE(sim->firmwareStarted());
    EXPECT_FALSE(Form2->isVisible());
}

TEST_F(StickWindowTest, TagWhoseFirstBlockWasLostIsNotCopiedAsTheOneBefore)
{
    start();
    STRUCT_XML_FILE_VARIABLES& p = profileWithCurrent();
    // Zero filler gives both tags the same bytes apart from serial and current. What arrives of
    // the second tag therefore looks much like the first, which makes mixing the two up as easy as
    // possible.
    const auto tagWithCurrent = [&](const char* current, uint64_t serial) {
        return StickWindowTest::tagWithCurrent(p, current, serial, '\0', '\0');
    };
    showPaired();
    sim->setTag(tagWithCurrent("BC02", 1));
    Form9->SwichReadButton->click();
    ASSERT_TRUE(endTagFrameShown());
    FormTagInfo->show();
    EXPECT_EQ(FormTagInfo->txtSerial->text(), QStringLiteral("0000000000000001"));

    // The next driver's first telegram is lost on the radio.
    sim->setRadioFaults({{0}, {}, {}});
    ASSERT_TRUE(readOne(tagWithCurrent("2003", 2)));
    EXPECT_TRUE(Form9->MemoReceive->toPlainText().contains(QStringLiteral("another tag whose first blocks were lost")));
    FormTagInfo->CopyDataToProfileButton->click();
    EXPECT_TRUE(boxes.calls.last().text.startsWith(QStringLiteral("Another tag has been received since the window was refreshed.")));
    FormTagInfo->btnRefresh->click();
    FormTagInfo->CopyDataToProfileButton->click();
    // One lost telegram makes all three areas count as incomplete, so nothing kept from the first
    // tag can fill the gap. The default stays at 350, neither the 700 of the first tag nor the 800
    // of the second.
    EXPECT_TRUE(boxes.calls.last().text.startsWith(QStringLiteral("The tag was not received completely with good CRCs (Ident, RW, R).")))
        << boxes.calls.last().text.toStdString();
    EXPECT_EQ(p.current.defaultValue, QStringLiteral("350"));

    // Read again whole, it is copied.
    sim->setRadioFaults({});
    ASSERT_TRUE(readOne(tagWithCurrent("2003", 2)));
    FormTagInfo->btnRefresh->click();
    FormTagInfo->CopyDataToProfileButton->click();
    EXPECT_EQ(p.current.defaultValue, QStringLiteral("800"));
    EXPECT_EQ(FormTagInfo->txtSerial->text(), QStringLiteral("0000000000000002"));
    FormTagInfo->close();
    Form9->close();
}
