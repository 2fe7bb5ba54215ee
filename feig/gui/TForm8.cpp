/*
 * Finds the readers, lists each connection as a row, opens and closes readers through the wrapper
 * object and writes the confirmed one into the active profile. Each showing runs FormShow(), which
 * creates the wrapper if there is none and starts a detection: a Bluetooth phase that hands over
 * to a USB phase, or the USB phase alone, depending on the shared feigConnectionKind. Later clicks
 * work on the selected row. Confirming closes the readers and releases the wrapper, so the next
 * showing begins with a new one.
 */
#include "TForm8.h"

#include "app/constants.h"
#include "app/mainstate.h"
#include "app/profile.h"
#include "platform/errorboundary.h"
#include "platform/messagebox.h"

#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QVBoxLayout>
#include <exception>

TForm8* Form8 = nullptr;

namespace {
// Entry 0 can appear in two rows, once for Bluetooth and once for USB, so the table index needs
// the Bluetooth flag beside it to identify a connection.
constexpr int kEntryRole = Qt::UserRole;
constexpr int kBluetoothRole = Qt::UserRole + 1;

void errorBox(const QString& text) { showMessage(text, tr2(errorT), MsgButtons::Ok, MsgIcon::None); }
}  // namespace

// selectedFeigReaderId is bound to the working state's own string, so assigning it here changes
// the working state at once.
TForm8::TForm8(WorkingState& state, QWidget* parent)
    : QDialog(parent), selectedFeigReaderId(state.feigReaderIdText()), state_(state)
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("settings Feig NFC Device"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(this);
    DevicesListView = new QTreeWidget(this);
    DevicesListView->setObjectName(QStringLiteral("DevicesListView"));
    DevicesListView->setColumnCount(colCount);
    DevicesListView->setHeaderLabels({QStringLiteral("Number"), QStringLiteral("Device Name"),
                                      QStringLiteral("Family Name"), QStringLiteral("Device-ID_hex"),
                                      QStringLiteral("Device-ID-dec"), QStringLiteral("iDeviceHandle"),
                                      QStringLiteral("iFeiscHandle"), QStringLiteral("Communication")});
    DevicesListView->setRootIsDecorated(false);
    DevicesListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    DevicesListView->setSelectionMode(QAbstractItemView::SingleSelection);
    DevicesListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(DevicesListView);

    auto* buttons = new QHBoxLayout;
    auto makeButton = [&](QPushButton*& b, const char* name, const char* caption) {
        b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // trigger one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    };
    makeButton(btnFeigDetect, "btnFeigDetect", "Feig Device Detect");
    makeButton(btnOpenFeig, "btnOpenFeig", "Open Device");
    makeButton(btnCloseFeig, "btnCloseFeig", "Close Device");
    makeButton(btnConfirm, "btnConfirm", "Confirm");
    layout->addLayout(buttons);

    auto makeLabel = [&](QLabel*& l, const char* name, const char* caption) {
        l = new QLabel(QString::fromLatin1(caption), this);
        l->setObjectName(QString::fromLatin1(name));
        layout->addWidget(l);
    };
    makeLabel(lblFECOM, "lblFECOM", "FECOM Version:");
    makeLabel(lblFEISC, "lblFEISC", "FEISC Version: ");
    makeLabel(lblFEUSB, "lblFEUSB", "FEUSB Version: ");
    makeLabel(lblFeigDevice, "lblFeigDevice", "No Feig Reader selected !!");
    QFont f = lblFeigDevice->font();
    f.setPixelSize(21);
    f.setBold(true);
    lblFeigDevice->setFont(f);

    connect(btnFeigDetect, &QPushButton::clicked, this, [this] { guarded([&] { btnFeigDetectClick(); }); });
    connect(btnOpenFeig, &QPushButton::clicked, this, [this] { guarded([&] { btnOpenDeviceClick(); }); });
    connect(btnCloseFeig, &QPushButton::clicked, this, [this] { guarded([&] { btnCloseFeigClick(); }); });
    connect(btnConfirm, &QPushButton::clicked, this, [this] { guarded([&] { btnConfirmClick(); }); });
    // itemClicked does not fire when code changes the selection, so the detection phases set the
    // label themselves after selectRow().
    connect(DevicesListView, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem*, int) { guarded([&] { DevicesListViewClick(); }); });
    resize(760, 320);
}

TForm8::~TForm8() = default;

void TForm8::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    guarded([&] { FormShow(); });
}

QTreeWidgetItem* TForm8::selectedRow() const
{
    const auto items = DevicesListView->selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

// A row number outside the list is ignored, because topLevelItem() returns null for it.
void TForm8::selectRow(int row)
{
    if (QTreeWidgetItem* it = DevicesListView->topLevelItem(row)) {
        DevicesListView->setCurrentItem(it);
        it->setSelected(true);
    }
}

void TForm8::setLabelSelected(const QString& name)
{
    lblFeigDevice->setText(tr2(FeigDeviceSelT) + name + tr2(selectedT));
}

// This dialog passes 1 when it has picked a reader and -1 when a detection lists none.
void TForm8::setDeviceKind(int kind)
{
    state_.shared().programmingDeviceKind = kind;
}

void TForm8::FormShow()
{
    // usbPhase() takes "BT" to mean that row 0 is a Bluetooth row, so a value from an earlier
    // showing must not survive.
    btDetectState.clear();
    if (!feigDll)
        feigDll = std::make_unique<Feig_Dll_Class>();
    char buf[256];
    feigDll->Feig_FECOM_GetDLLVersion(buf, int(sizeof buf));
    lblFECOM->setText(QStringLiteral("FECOM Version: ") + QString::fromLatin1(buf));
    feigDll->Feig_FEISC_GetDLLVersion(buf, int(sizeof buf));
    lblFEISC->setText(QStringLiteral("FEISC Version: ") + QString::fromLatin1(buf));
    feigDll->Feig_FEUSB_GetDLLVersion(buf, int(sizeof buf));
    lblFEUSB->setText(QStringLiteral("FEUSB Version: ") + QString::fromLatin1(buf));
    btnFeigDetectClick();
}

// One row per reader. Each row remembers the table entry and the connection it shows, so opening,
// closing and confirming always act on the reader that the row displays.
void TForm8::addRow(int entry, bool bluetooth)
{
    const FeigDeviceEntry& e = feigDll->devices[size_t(entry)];
    auto* it = new QTreeWidgetItem(DevicesListView);
    // The new item is already in the tree when it is counted, so subtracting one gives its
    // zero-based position: the third row shows 2.
    it->setText(colNumber, QString::number(DevicesListView->topLevelItemCount() - 1));
    if (bluetooth) {
        it->setText(colDeviceName, e.btFamilyName);
        it->setText(colFamilyName, e.btDeviceName);
        it->setText(colIdHex, e.btDeviceIdHex);
        it->setText(colIdDec, QString::number(e.btDeviceId));
    } else {
        it->setText(colDeviceName, QString::fromLatin1(e.DeviceName));
        it->setText(colFamilyName, QString::fromLatin1(e.FamilyName));
        it->setText(colIdHex, QString::fromLatin1(e.deviceIdHex));
        it->setText(colIdDec, QString::number(e.deviceId));
    }
    it->setData(0, kEntryRole, entry);
    it->setData(0, kBluetoothRole, bluetooth);
}

// bluetoothPhase() calls this again after switching the kind to "FeigUSB", so the nested call
// takes the USB branch and the recursion stops there.
void TForm8::btnFeigDetectClick()
{
    if (!feigDll) {
        errorBox(QStringLiteral("Class not available"));
        return;
    }
    if (feigConnectionKind == QLatin1String("FeigBT"))
        bluetoothPhase();
    else
        usbPhase();
}

void TForm8::bluetoothPhase()
{
    int r = feigDll->Feig_FeigDevicesDetectStart();
    // On 123 the Bluetooth phase gives way to USB. "No BT" differs from "BT", so usbPhase()
    // rebuilds the list from row 0.
    if (r == 123) {
        btDetectState = QStringLiteral("No BT");
        feigConnectionKind = QStringLiteral("FeigUSB");
        btnFeigDetectClick();
        return;
    }
    r = feigDll->Feig_FeigDevicesDetectStart();
    // The kind stays "FeigBT" on this path and when no device is counted, so the next press of the
    // detect button tries Bluetooth again.
    if (r < 0) {
        errorBox(tr2(noFeigDeviceT));
        DevicesListView->clear();
        return;
    }
    DevicesListView->clear();
    // A Bluetooth detection fills entry 0 only.
    if (feigDll->deviceCount >= 1)
        addRow(0, true);
    if (feigDll->deviceCount <= 0) {
        lblFeigDevice->setText(tr2(noFeigDeviceSelT));
        setDeviceKind(-1);
        return;
    }
    // btnOpenDeviceClick() takes its reader from the selection, so the row must be selected first.
    selectRow(0);
    btnOpenDeviceClick();
    // addRow() puts btDeviceName into colFamilyName for a Bluetooth row, so this column supplies
    // the name for the label.
    setLabelSelected(DevicesListView->topLevelItem(0)->text(colFamilyName));
    setDeviceKind(1);
    btDetectState = QStringLiteral("BT");
    feigConnectionKind = QStringLiteral("FeigUSB");
    btnFeigDetectClick();
}

// When the Bluetooth phase has found a reader, its row 0 is kept and USB rows are placed after it;
// otherwise the list is rebuilt with USB rows alone.
void TForm8::usbPhase()
{
    const int r = feigDll->Feig_FeigDevicesDetectStart();
    const bool haveBt = btDetectState == QLatin1String("BT");
    if (r == 123 && !haveBt) {
        errorBox(tr2(noFeigDeviceT));
        DevicesListView->clear();
        return;
    }
    const int r2 = feigDll->Feig_FeigDevicesDetectStart();
    // The list is left as it is, and the Bluetooth reader in row 0 remains the one in use.
    if (r2 == 123 && haveBt) {
        readerCommunication = DevicesListView->topLevelItem(0)->text(colCommunication);
        return;
    }
    try {
        // Keeps addRow() from indexing past the device table. A count of -1 becomes 0 and takes
        // the branch for no device.
        const int n = std::clamp(feigDll->deviceCount, 0, Feig_Dll_Class::kDeviceTableSize);
        if (!haveBt) {
            DevicesListView->clear();
            for (int i = 0; i < n; ++i)
                addRow(i, false);
            // With two or more USB readers and no Bluetooth one, nothing is selected or opened
            // here; the user has to pick a row.
            if (n == 0) {
                lblFeigDevice->setText(tr2(noFeigDeviceSelT));
                setDeviceKind(-1);
            } else if (n == 1) {
                selectRow(0);
                btnOpenDeviceClick();
                setLabelSelected(QString::fromLatin1(feigDll->devices[0].DeviceName));
                setDeviceKind(1);
            }
            return;
        }
        // Removes the USB rows of an earlier detection, which would otherwise be listed twice.
        // takeTopLevelItem() passes ownership to the caller, hence the delete.
        while (DevicesListView->topLevelItemCount() > 1)
            delete DevicesListView->takeTopLevelItem(1);
        for (int i = 0; i < n; ++i)
            addRow(i, false);
        if (n == 0) {
            // No USB reader beside the Bluetooth one: it stays the reader in hand.
            readerCommunication = DevicesListView->topLevelItem(0)->text(colCommunication);
            return;
        }
        // Row 0 is the Bluetooth reader, so row 1 is the first USB reader, table entry 0. When
        // both kinds are found, the USB one becomes the preselected reader.
        selectRow(1);
        btnOpenDeviceClick();
        setLabelSelected(DevicesListView->topLevelItem(1)->text(colDeviceName));
        setDeviceKind(1);
    } catch (const std::exception&) {
        errorBox(tr2(connectionExceptionT));
    }
}

void TForm8::btnOpenDeviceClick()
{
    if (!feigDll) {
        errorBox(QStringLiteral("Class not available"));
        return;
    }
    QTreeWidgetItem* row = selectedRow();
    if (!row) {
        errorBox(tr2(cantOpenDeviceT));
        return;
    }
    const int entry = row->data(0, kEntryRole).toInt();
    const bool bt = row->data(0, kBluetoothRole).toBool();
    // Opening names the connection "FeigBT" or "FeigUSB", while the closing calls use the column
    // wording, "Bluetooth" or "USB". Keep the two vocabularies apart.
    const int r = feigDll->Feig_OpenFeigDevice(entry, bt ? QStringLiteral("FeigBT") : QStringLiteral("FeigUSB"));
    if (r < 0) {
        errorBox(tr2(cantOpenDeviceT));
        return;
    }
    const FeigDeviceEntry& e = feigDll->devices[size_t(entry)];
    // These cells are filled only after a successful open. A row that was never opened has an
    // empty communication text, and that is what closing or confirming it passes on.
    row->setText(colDeviceHandle, QString::number(bt ? e.portHandle : e.usbDeviceHandle));
    row->setText(colFeiscHandle, QString::number(bt ? e.btFeiscHandle : e.usbFeiscHandle));
    row->setText(colCommunication, bt ? QStringLiteral("Bluetooth") : QStringLiteral("USB"));
    readerCommunication = row->text(colCommunication);
    // An ID cell of 1A2B, for example, is stored as 0x1A2B.
    selectedFeigReaderId = QStringLiteral("0x") + row->text(colIdHex);
}

void TForm8::btnCloseFeigClick()
{
    if (selectedFeigReaderId.isEmpty() || !feigDll)
        return;
    QTreeWidgetItem* row = selectedRow();
    if (!row)
        return;
    const int r = feigDll->Feig_CloseFeigDevice(row->data(0, kEntryRole).toInt(), row->text(colCommunication));
    // Only the handle cells are blanked. The communication text stays, so the row still tells
    // which connection it used.
    if (r >= 0) {
        row->setText(colDeviceHandle, QStringLiteral(" "));
        row->setText(colFeiscHandle, QStringLiteral(" "));
    }
}

// A click does not open the reader; it updates the communication text and the label, while
// selectedFeigReaderId keeps its value until a row is opened or confirmed.
void TForm8::DevicesListViewClick()
{
    QTreeWidgetItem* row = selectedRow();
    if (!row)
        return;
    readerCommunication = row->text(colCommunication);
    setLabelSelected(row->text(colDeviceName));
}

// Needs a live feigDll. The open flag is chosen by the row's connection, so the two rows that may
// share entry 0 are checked and closed separately.
void TForm8::closeOtherOpenRows(QTreeWidgetItem* keep)
{
    // Readers opened while choosing stay open only for the dialog's lifetime.
    for (int i = 0; i < DevicesListView->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = DevicesListView->topLevelItem(i);
        if (it == keep)
            continue;
        const bool bt = it->data(0, kBluetoothRole).toBool();
        const FeigDeviceEntry& e = feigDll->devices[size_t(it->data(0, kEntryRole).toInt())];
        if (bt ? e.btOpen : e.usbOpen)
            feigDll->Feig_CloseFeigDevice(it->data(0, kEntryRole).toInt(),
                                          bt ? QStringLiteral("Bluetooth") : QStringLiteral("USB"));
    }
}

void TForm8::btnConfirmClick()
{
    QTreeWidgetItem* row = selectedRow();
    // The test itself closes the selected reader. A negative result ends the confirmation before
    // the profile or the host is touched.
    if (!feigDll || !row ||
        feigDll->Feig_CloseFeigDevice(row->data(0, kEntryRole).toInt(), row->text(colCommunication)) < 0) {
        errorBox(tr2(deviceClosed));
        return;
    }
    if (WorkingStateHost* host = state_.host())
        host->setMainWindowEnabled(true);
    readerCommunication = row->text(colCommunication);
    selectedFeigReaderId = QStringLiteral("0x") + row->text(colIdHex);
    STRUCT_XML_FILE_VARIABLES& p = state_.activeProfile();
    // Setting the Feig ID goes together with clearing the EnOcean one, so the profile names a
    // single hand-held device.
    p.feigHandHeldID = selectedFeigReaderId;
    p.enOceanHandHeldID.clear();
    p.programmer_Nfc_FW.clear();
    if (WorkingStateHost* host = state_.host())
        host->showProfile(activeSetting - 1);
    // Detection leaves the kind at "FeigUSB" even after finding a Bluetooth reader, so it is set
    // again from the confirmed row.
    feigConnectionKind = readerCommunication == QLatin1String("Bluetooth") ? QStringLiteral("FeigBT")
                                                                           : QStringLiteral("FeigUSB");
    // Must come before the reset, because it reads the device table and closes readers through
    // feigDll. The confirmed row is skipped, having been closed above.
    closeOtherOpenRows(row);
    feigDll.reset();
    accept();
}
