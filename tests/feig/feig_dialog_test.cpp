// The reader dialog driven like a user would, offscreen, against simulated worlds.
#include "tests/support/programstate.h"
#include "app/mainstate.h"
#include "app/profile.h"
#include "feig/gui/TForm11.h"
#include "feig/gui/TForm8.h"
#include "feigtesthelpers.h"
#include "platform/messagebox.h"
#include "tests/support/fakemainwindow.h"

#include <QTest>
#include <gtest/gtest.h>

using feiglib::SimWorld;

namespace {

// Builds a simulated world of readers, shows the real reader dialog on it, clicks rows and buttons
// with mouse events and checks what ends up in the list, the labels, the profile and the
// connection kind. The fixture installs the world as the library before it creates the dialog, and
// tests put their readers into the world before show(), which fills the list. Open handles in the
// world reveal readers left open, and recorded message boxes reveal refusals. The final test
// drives the small selection form instead, by calling its click handlers directly.
const QString kBtId = QStringLiteral("12AB34CD");
const QString kUsb1 = QStringLiteral("0001A2B3");
const QString kUsb2 = QStringLiteral("00C0FFEE");

class FeigDialog : public ::testing::Test {
protected:
    // The profile starts with marker texts, so a stored ID can be told from a profile left alone:
    // "unchanged" survives a refused confirm, "EO" must be gone after a successful one.
    // feigConnectionKind lives outside the fixture and keeps its value between tests, hence the
    // reset.
    void SetUp() override
    {
        feiglib::setLibrary(&world);
        ws.setHost(&mainWindow);
        activeSetting = 1;
        settingsVariablesField[0].feigHandHeldID = QStringLiteral("unchanged");
        settingsVariablesField[0].enOceanHandHeldID = QStringLiteral("EO");
        feigConnectionKind = QStringLiteral("FeigBT");
        dlg = std::make_unique<TForm8>(ws);
    }
    // The dialog goes first, while the library pointer still refers to a live world. The pointer
    // is cleared because world dies with the fixture.
    void TearDown() override
    {
        dlg.reset();
        feiglib::setLibrary(nullptr);
    }
    // Both calls describe one reader, on COM3 and port 3, so change the two numbers together.
    void addBluetooth()
    {
        world.setSerialComm(QStringLiteral("\\Device\\USBSER000"), QStringLiteral("COM3"));
        world.addBluetoothPort(3, kBtId, QStringLiteral("A1B2C3D4E5F6"));
    }
    // Cumulative: 2 adds kUsb1 and then kUsb2, the order in which the tests expect their rows.
    void addUsb(int n)
    {
        if (n >= 1)
            world.addUsbReader(kUsb1, QStringLiteral("ID ISC.PRH101-U"), QStringLiteral("ISC.PRH101"));
        if (n >= 2)
            world.addUsbReader(kUsb2, QStringLiteral("ID CPR30.xx"), QStringLiteral("CPR30"));
    }
    QString cell(int row, int col) const { return dlg->DevicesListView->topLevelItem(row)->text(col); }
    // visualItemRect gives viewport coordinates, so the event goes to the viewport and not to the
    // tree widget. ASSERT_NE ends only this helper when the row is missing; the calling test goes
    // on.
    void clickRow(int row)
    {
        QTreeWidgetItem* it = dlg->DevicesListView->topLevelItem(row);
        ASSERT_NE(it, nullptr);
        const QPoint pos = dlg->DevicesListView->visualItemRect(it).center();
        QTest::mouseClick(dlg->DevicesListView->viewport(), Qt::LeftButton, {}, pos);
    }

    SimWorld world;
    testsupport::FakeMainWindow mainWindow;
    WorkingState ws;
    // This reference and the next point into ws, so ws has to be declared above them.
    MainState& state = ws.shared();
    ProfileSet& settingsVariablesField = ws.profiles();
    RecordingMessageBoxes boxes;
    std::unique_ptr<TForm8> dlg;
};

// With a Bluetooth reader present, show() opens the first USB reader although the user has picked
// nothing. The test then moves to the second USB reader, so the stored ID can come only from the
// clicked row.
TEST_F(FeigDialog, TwoUsbAndOneBluetoothReaderConfirmsTheClickedRow)
{
    addBluetooth();
    addUsb(2);
    dlg->show();
    ASSERT_EQ(dlg->DevicesListView->topLevelItemCount(), 3);
    EXPECT_EQ(cell(0, TForm8::colIdHex), kBtId);
    EXPECT_EQ(cell(0, TForm8::colCommunication), QStringLiteral("Bluetooth"));
    EXPECT_EQ(cell(1, TForm8::colIdHex), kUsb1);
    EXPECT_EQ(cell(2, TForm8::colIdHex), kUsb2);
    EXPECT_EQ(cell(2, TForm8::colFamilyName), QStringLiteral("CPR30")) << "each row shows its own reader";
    EXPECT_EQ(cell(1, TForm8::colCommunication), QStringLiteral("USB")) << "the first USB reader is opened";
    EXPECT_TRUE(cell(2, TForm8::colCommunication).isEmpty());
    EXPECT_EQ(dlg->lblFeigDevice->text(), QStringLiteral("Feig device 'ID ISC.PRH101-U' selected"));
    EXPECT_EQ(state.programmingDeviceKind, 1);
    EXPECT_TRUE(boxes.calls.isEmpty());
    EXPECT_TRUE(dlg->lblFECOM->text().startsWith(QStringLiteral("FECOM Version: SIM")));

    // A click selects this reader without opening it, so the open button has to follow before
    // confirm.
    clickRow(2);
    EXPECT_EQ(dlg->lblFeigDevice->text(), QStringLiteral("Feig device 'ID CPR30.xx' selected"));
    QTest::mouseClick(dlg->btnOpenFeig, Qt::LeftButton);
    EXPECT_EQ(cell(2, TForm8::colCommunication), QStringLiteral("USB"));
    // The list shows the bare ID, while the dialog and the profile hold it with a prefix: 00C0FFEE
    // becomes 0x00C0FFEE.
    EXPECT_EQ(dlg->selectedFeigReaderId, "0x" + kUsb2);
    QTest::mouseClick(dlg->btnConfirm, Qt::LeftButton);

    EXPECT_TRUE(boxes.calls.isEmpty());
    EXPECT_EQ(settingsVariablesField[0].feigHandHeldID, "0x" + kUsb2);
    EXPECT_TRUE(settingsVariablesField[0].enOceanHandHeldID.isEmpty());
    EXPECT_EQ(feigConnectionKind, QStringLiteral("FeigUSB"));
    EXPECT_EQ(mainWindow.enabled, 1);
    EXPECT_EQ(mainWindow.shownProfiles, QList<int>{0});
    EXPECT_FALSE(dlg->feigDll);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(world.openHandleCount(), 0) << "every reader the dialog opened is closed";
    // The confirmed reader opens again by its ID.
    Feig_Dll_Class again(&world);
    // Two, although the dialog listed three rows: the Bluetooth reader is not part of this count.
    ASSERT_EQ(again.Feig_FeigDevicesDetect(), 2);
    EXPECT_EQ(again.Feig_OpenFeigDevice(1, QStringLiteral("FeigUSB")), 1);
    // Open takes the connection kind "FeigUSB", close takes the communication text "USB" as the
    // list shows it.
    EXPECT_EQ(again.Feig_CloseFeigDevice(1, QStringLiteral("USB")), 0);
}

// Confirm falls back on the reader opened during show(), kUsb1, not on the Bluetooth reader in row
// 0. The connection kind has to follow, from the fixture's FeigBT to FeigUSB.
TEST_F(FeigDialog, ConfirmWithoutClickStoresTheOpenedUsbReader)
{
    addBluetooth();
    addUsb(2);
    dlg->show();
    QTest::mouseClick(dlg->btnConfirm, Qt::LeftButton);
    EXPECT_EQ(settingsVariablesField[0].feigHandHeldID, "0x" + kUsb1);
    EXPECT_EQ(feigConnectionKind, QStringLiteral("FeigUSB"));
    EXPECT_EQ(world.openHandleCount(), 0);
}

TEST_F(FeigDialog, BluetoothRowConfirmed)
{
    addBluetooth();
    addUsb(1);
    dlg->show();
    clickRow(0);
    // A clicked Bluetooth row is labelled HF-BLE; when the dialog selects the same reader by
    // itself, as in the next test, the label reads A1B2C3D4E5F6.
    EXPECT_EQ(dlg->lblFeigDevice->text(), QStringLiteral("Feig device 'HF-BLE' selected"));
    QTest::mouseClick(dlg->btnConfirm, Qt::LeftButton);
    EXPECT_EQ(settingsVariablesField[0].feigHandHeldID, "0x" + kBtId);
    EXPECT_EQ(feigConnectionKind, QStringLiteral("FeigBT"));
    EXPECT_EQ(world.openHandleCount(), 0);
}

// A failed USB scan must not hide the Bluetooth reader: it is listed, selected without a click and
// can be confirmed at once.
TEST_F(FeigDialog, BluetoothReaderAloneWhenTheUsbScanFails)
{
    addBluetooth();
    world.setUsbScanFails(true);
    dlg->show();
    ASSERT_EQ(dlg->DevicesListView->topLevelItemCount(), 1);
    EXPECT_EQ(dlg->readerCommunication, QStringLiteral("Bluetooth"));
    EXPECT_EQ(dlg->lblFeigDevice->text(), QStringLiteral("Feig device 'A1B2C3D4E5F6' selected"));
    QTest::mouseClick(dlg->btnConfirm, Qt::LeftButton);
    EXPECT_EQ(settingsVariablesField[0].feigHandHeldID, "0x" + kBtId);
    EXPECT_EQ(feigConnectionKind, QStringLiteral("FeigBT"));
}

// With two USB readers and no Bluetooth reader, show() opens neither. Confirm depends on an open
// reader, not merely on a selected row.
TEST_F(FeigDialog, TwoUsbReadersWaitForTheUser)
{
    addUsb(2);
    dlg->show();
    ASSERT_EQ(dlg->DevicesListView->topLevelItemCount(), 2);
    EXPECT_EQ(dlg->lblFeigDevice->text(), QStringLiteral("No Feig Reader selected !!"));
    EXPECT_TRUE(cell(0, TForm8::colCommunication).isEmpty());
    EXPECT_EQ(world.openHandleCount(), 0);
    // Confirm on a reader that is not open refuses and keeps the profile.
    clickRow(1);
    QTest::mouseClick(dlg->btnConfirm, Qt::LeftButton);
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, QStringLiteral("The selected Feig device is closed. Choose or open a device."));
    EXPECT_EQ(boxes.calls[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(settingsVariablesField[0].feigHandHeldID, QStringLiteral("unchanged"));
    EXPECT_TRUE(dlg->isVisible());
    // Open, close, and confirm again: still closed.
    QTest::mouseClick(dlg->btnOpenFeig, Qt::LeftButton);
    EXPECT_EQ(cell(1, TForm8::colDeviceHandle).toInt() > 0, true);
    QTest::mouseClick(dlg->btnCloseFeig, Qt::LeftButton);
    // Closing leaves a single space in the handle column, not an empty text.
    EXPECT_EQ(cell(1, TForm8::colDeviceHandle), QStringLiteral(" "));
    QTest::mouseClick(dlg->btnConfirm, Qt::LeftButton);
    // The count adds up over the test: one refusal before the reader was opened, one after it was
    // closed.
    EXPECT_EQ(boxes.calls.size(), 2);
    EXPECT_EQ(settingsVariablesField[0].feigHandHeldID, QStringLiteral("unchanged"));
}

// Three dialogs share one working state. A single reader is opened by itself and gives device kind
// 1; an empty scan under FeigBT gives -1 and no message; a failed scan under FeigUSB gives one
// message.
TEST_F(FeigDialog, SingleUsbReaderAndEmptyOrFailedScans)
{
    addUsb(1);
    dlg->show();
    EXPECT_EQ(cell(0, TForm8::colCommunication), QStringLiteral("USB"));
    EXPECT_EQ(dlg->lblFeigDevice->text(), QStringLiteral("Feig device 'ID ISC.PRH101-U' selected"));
    EXPECT_EQ(state.programmingDeviceKind, 1);
    dlg->hide();

    SimWorld empty;
    feiglib::setLibrary(&empty);
    // Declared after empty, so d2, like d3 below, is destroyed before the world it was created on.
    auto d2 = std::make_unique<TForm8>(ws);
    feigConnectionKind = QStringLiteral("FeigBT");
    d2->show();
    EXPECT_EQ(d2->DevicesListView->topLevelItemCount(), 0);
    EXPECT_EQ(d2->lblFeigDevice->text(), QStringLiteral("No Feig device selected"));
    EXPECT_EQ(state.programmingDeviceKind, -1);
    EXPECT_TRUE(boxes.calls.isEmpty());
    d2->hide();

    empty.setUsbScanFails(true);
    auto d3 = std::make_unique<TForm8>(ws);
    feigConnectionKind = QStringLiteral("FeigUSB");
    d3->show();
    ASSERT_EQ(boxes.calls.size(), 1);
    EXPECT_EQ(boxes.calls[0].text, QStringLiteral("No Feig device detected!"));
    EXPECT_EQ(d3->DevicesListView->topLevelItemCount(), 0);
    // TearDown destroys dlg after empty has gone out of scope, so the library has to point at the
    // fixture's world again.
    feiglib::setLibrary(&world);
}

TEST(FeigDeviceSelection, ButtonsSetTheConnectionKind)
{
    WorkingState ws;
    testsupport::FakeMainWindow mainWindow;
    ws.setHost(&mainWindow);
    TForm11 f(ws);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("NFC programming device selection"));
    f.btnSelectFeigProgClick();
    EXPECT_EQ(feigConnectionKind, QStringLiteral("FeigUSB"));
    f.btnSelectQdProgClick();
    EXPECT_EQ(f.feigConnectionKind, QStringLiteral("FeigBT"));
    // Totals over both clicks, since the fake window keeps counting.
    EXPECT_EQ(mainWindow.stickPollingStops, 2);
    EXPECT_EQ(mainWindow.readerSelections, (QList<bool>{true, true}));
}

}  // namespace
