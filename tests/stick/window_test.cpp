// The stick windows offscreen, with the simulated gateway, stick and bootloader behind the serial code.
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
#include <gtest/gtest.h>

using sticksim::StickSimulator;

namespace {
class StickWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("NFC_CONNECTIVITYPROBE", "0");
        QFile::remove(TRegistry::storePath());
        languageIndex = 0;
        resetStickReception();
    }
    void start(const sticksim::Config& c = {})
    {
        sim = std::make_unique<StickSimulator>(c);
        ASSERT_TRUE(sim->ok());
        createApplicationWindows();
        ASSERT_TRUE(Form9 && FormTagInfo && Form2 && Form1);
    }
    void TearDown() override
    {
        destroyApplicationWindows();
        sim.reset();
        resetStickReception();
        for (auto& p : settingsVariablesField)
            p = STRUCT_XML_FILE_VARIABLES{};
        languageIndex = 0;
    }
    int versionRequests() const
    {
        int n = 0;
        for (const QByteArray& f : sim->gatewayFrames())
            n += f == QByteArray::fromHex("5500010005700309");
        return n;
    }
    RecordingMessageBoxes boxes;
    std::unique_ptr<StickSimulator> sim;
};
}  // namespace

TEST_F(StickWindowTest, ShowOpensTheGatewayAndPairsWithTheStick)
{
    start();
    STRUCT_XML_FILE_VARIABLES& p = settingsVariablesField[0];
    p.memoData = QStringLiteral("00E62C;00E701");
    p.feigHandHeldID = QStringLiteral("0xC0FFEE");
    p.enOceanHandHeldID = QString();
    Form9->show();
    EXPECT_EQ(Form9->ComboBoxComPort->currentText(), QStringLiteral("COM5"));
    EXPECT_EQ(Form9->statusPanel(0), QStringLiteral("Port 5 opened"));
    EXPECT_EQ(Form9->OpenPortButton->text(), QStringLiteral("Close Port"));
    EXPECT_EQ(Form9->MemoData->toPlainText(), QStringLiteral("00E62C\n00E701"));
    EXPECT_EQ(Form9->height(), Form9->ScaleDimension(180));
    ASSERT_TRUE(pumpUntil([&] { return Form9->link->ownId == sim->config().gatewayId; }));
    EXPECT_TRUE(Form9->MemoReceive->toPlainText().contains(QStringLiteral("-> send 0x 55 00 01 00 05 70 03 09")));

    Form9->SendPairingRequestButton->click();
    ASSERT_TRUE(pumpUntil([&] { return Form9->EditReceiverId->text() == QStringLiteral("0x0194ABCD"); }));
    EXPECT_EQ(Form9->EditReceiverFW->text(), QStringLiteral("2.12"));
    EXPECT_EQ(Form1->programmingDeviceKind, 0);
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
    EXPECT_EQ(versionRequests(), 1);
    EXPECT_EQ(Form9->EditReceiverId->text(), QStringLiteral("0x0194ABCD"));
    Form9->close();
}

TEST_F(StickWindowTest, OldStickFirmwareOffersTheUpdate)
{
    sticksim::Config c;
    c.fwMajor = 2;
    c.fwMinor = 9;
    start(c);
    Form9->show();
    ASSERT_TRUE(pumpUntil([&] { return Form9->link->ownId != 0; }));
    boxes.answers = {MsgResult::No};
    Form9->SendPairingRequestButton->click();
    ASSERT_TRUE(pumpUntil([&] { return !boxes.calls.isEmpty(); }));
    EXPECT_TRUE(boxes.calls[0].text.contains(QStringLiteral("Min version is V2.10")));
    EXPECT_TRUE(Form9->EditReceiverId->text().isEmpty());
    EXPECT_TRUE(Form9->EditReceiverFW->text().isEmpty());
    EXPECT_EQ(Form9->link->targetId, 0u);
    Form9->close();
}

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
    Form1->developMode = 1;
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
    // The stick reads a tag through the gateway.
    QByteArray rw = QByteArray::fromHex("BC02") + QByteArray(8, '\x11');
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
    p.editHW = QStringLiteral("0305");
    p.current.defaultValue = QStringLiteral("350");
    FormTagInfo->btnRefresh->click();
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_TRUE(boxes.calls[0].text.startsWith(QStringLiteral("Downloaded values don't match the current profile.")));
    EXPECT_TRUE(FormTagInfo->UserFriendlyDataMemo->toPlainText().isEmpty());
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
    c.registerStickUsb = false;
    start(c);
    boxes.answers = {MsgResult::Ok, MsgResult::Cancel};
    Form2->show();
    ASSERT_EQ(boxes.calls.size(), 2);
    EXPECT_TRUE(boxes.calls[0].text.startsWith(QStringLiteral("USB cable connection to nfc programming device not found!")));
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
