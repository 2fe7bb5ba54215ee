/*
 * Runs the settings window of the programming device and is the host through which ProgrammerLink
 * reads input and shows results. The constructor places the widgets, creates the link, connects
 * the buttons and starts the link's timer last. Each showing fills the fields from the active
 * profile in FormShow; closing goes through done, which has FormClose store the device data.
 * Buttons that talk to the device pass the click to link, while window size, profile and the other
 * dialogs are handled here. Positions are design units that pass through ScaleDimension.
 */
#include "TForm9.h"

#include "app/workingstate.h"
#include "app/constants.h"
#include "app/profile.h"
#include "platform/errorboundary.h"
#include "platform/messagebox.h"
#include "stick/gui/TForm2.h"
#include "stick/gui/TFormTagInfo.h"

#include <QApplication>
#include <QShowEvent>
#include <QFont>
#include <QGroupBox>
#include <QScreen>
#include <QVBoxLayout>

TForm9* Form9 = nullptr;

namespace {
// Runs f inside guarded, so that handlers share one error boundary. The button is also the context
// object, so the connection ends with it, and f is kept as a copy.
template <typename F>
void onClick(QPushButton* b, F f)
{
    QObject::connect(b, &QPushButton::clicked, b, [f] { guarded(f); });
}
}  // namespace

TForm9::TForm9(WorkingState& state, QWidget* parent) : QDialog(parent), state_(state)
{
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("settings QD NFC programming device"));
    // Set before any child is created: the children inherit it, and place measures labels with it.
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);

    auto button = [this](QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h) {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(QString::fromLatin1(name));
        place(b, x, y, w, h);
        return b;
    };
    // Gives no size, so place fits the label to its text.
    auto label = [this](QWidget* parent, const char* name, const QString& text, int x, int y) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QString::fromLatin1(name));
        place(l, x, y);
        return l;
    };
    auto edit = [this](QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h, int maxLen = 0) {
        auto* e = new QLineEdit(text, parent);
        e->setObjectName(QString::fromLatin1(name));
        // A maxLen of 0 leaves the field at Qt's own limit.
        if (maxLen > 0)
            e->setMaxLength(maxLen);
        place(e, x, y, w, h);
        return e;
    };
    auto panel = [this](const char* name, int x, int y, int w, int h) {
        auto* p = new QWidget(this);
        p->setObjectName(QString::fromLatin1(name));
        place(p, x, y, w, h);
        return p;
    };

    ComboBoxComPort = new QComboBox(this);
    ComboBoxComPort->setObjectName(QStringLiteral("ComboBoxComPort"));
    place(ComboBoxComPort, 8, 8, 145, 21);
    ButtonSearchComPorts = button(this, "ButtonSearchComPorts", QStringLiteral("Search EnOcean ports"), 170, 8, 150, 21);
    OpenPortButton = button(this, "OpenPortButton", QStringLiteral("Open port"), 340, 8, 80, 21);
    Panel4 = panel("Panel4", 8, 35, 413, 9);
    Label2 = label(this, "Label2", QStringLiteral("NFC  ID (EnOcean)"), 8, 50);
    EditReceiverId = edit(this, "EditReceiverId", QStringLiteral("0x12345678"), 8, 67, 91, 21, 10);
    EditReceiverId->setReadOnly(true);
    Label14 = label(this, "Label14", QStringLiteral("NFC FW"), 111, 50);
    EditReceiverFW = edit(this, "EditReceiverFW", QStringLiteral("0.0"), 111, 67, 42, 21);
    EditReceiverFW->setReadOnly(true);
    SendPairingRequestButton = button(this, "SendPairingRequestButton", QStringLiteral("Send pairing request"), 159, 65, 135, 25);
    Develoop_Button = button(this, "Develoop_Button", QStringLiteral("Developer menu"), 300, 65, 123, 25);
    Develoop_Button->setEnabled(false);
    Advanced_Button = button(this, "Advanced_Button", QStringLiteral("Advanced Settings"), 8, 94, 415, 25);
    StartButton_PortForm = button(this, "StartButton_PortForm", QStringLiteral("Start"), 8, 123, 415, 25);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    const int widths[4] = {200, 400, 180, 200};
    for (int i = 0; i < 4; ++i) {
        statusPanels[static_cast<size_t>(i)] = new QLabel(StatusBar1);
        // Widths are design units as well; the index is the one setStatusPanel and statusPanel
        // use, 0 to 3.
        statusPanels[static_cast<size_t>(i)]->setMinimumWidth(ScaleDimension(widths[i]));
        StatusBar1->addWidget(statusPanels[static_cast<size_t>(i)]);
    }

    Panel2 = panel("Panel2", 8, 149, 415, 109);
    SelectNFCsensitivityButton = button(Panel2, "SelectNFCsensitivityButton", QStringLiteral("Select NFC sensitivity"), 129, 5, 157, 26);
    rgSens = new QGroupBox(QStringLiteral("Sensivity"), Panel2);
    rgSens->setObjectName(QStringLiteral("rgSens"));
    place(rgSens, 129, 37, 157, 36);
    auto* sensLayout = new QHBoxLayout(rgSens);
    sensLayout->setContentsMargins(4, 0, 4, 0);
    rgSensHigh = new QRadioButton(QStringLiteral("High"), rgSens);
    rgSensLow = new QRadioButton(QStringLiteral("Low"), rgSens);
    sensLayout->addWidget(rgSensHigh);
    sensLayout->addWidget(rgSensLow);
    CalibrationButton = button(Panel2, "CalibrationButton", QStringLiteral("Calibration"), 129, 79, 157, 25);

    Panel1 = panel("Panel1", 436, 8, 470, 458);
    Label9 = label(Panel1, "Label9", QStringLiteral("Stick Info:"), 16, 4);
    // place fitted the label to its short caption; the width is set by hand so that a longer text
    // fits later.
    Label9->resize(ScaleDimension(330), Label9->height());
    NFCsettingsSaveButton = button(Panel1, "NFCsettingsSaveButton", QStringLiteral("NFC settings save to field"), 15, 20, 222, 25);
    GetStickVersionButton = button(Panel1, "GetStickVersionButton", QStringLiteral("Get Stick Version"), 349, 7, 109, 21);
    Button14 = button(Panel1, "Button14", QStringLiteral("Get DutyCycle Info"), 349, 29, 109, 21);
    Button14->setEnabled(false);
    ReadIniButton = button(Panel1, "ReadIniButton", QStringLiteral("readIni"), 349, 51, 109, 21);
    Label13 = label(Panel1, "Label13", QStringLiteral("Firmware Version:"), 16, 62);
    EditReceiverVersion = edit(Panel1, "EditReceiverVersion", QString(), 119, 59, 61, 21);
    ViewTagInfoButton = button(Panel1, "ViewTagInfoButton", QStringLiteral("View TagInfo"), 349, 72, 109, 21);
    CleanReceiveButton = button(Panel1, "CleanReceiveButton", QStringLiteral("Clear Receive"), 349, 94, 109, 21);
    Label8 = label(Panel1, "Label8", QStringLiteral("Send UserText (max 22 chars)"), 16, 112);
    EditUserText = edit(Panel1, "EditUserText", QStringLiteral("Test"), 16, 132, 275, 21, 24);
    Button7 = button(Panel1, "Button7", QStringLiteral("send"), 297, 130, 75, 25);
    Label1 = label(Panel1, "Label1", QStringLiteral("Send Hex Code"), 16, 169);
    Edit1 = edit(Panel1, "Edit1", QString(), 16, 188, 345, 21);
    Button1 = button(Panel1, "Button1", QStringLiteral("send"), 367, 186, 75, 25);
    MemoReceive = new QPlainTextEdit(Panel1);
    // A noisy line logs a lot; the oldest lines go.
    MemoReceive->setMaximumBlockCount(5000);
    MemoReceive->setObjectName(QStringLiteral("MemoReceive"));
    MemoReceive->setReadOnly(true);
    MemoReceive->setLineWrapMode(QPlainTextEdit::NoWrap);
    place(MemoReceive, 16, 240, 441, 201);

    Panel3 = panel("Panel3", 435, 472, 470, 81);
    SwitchProgButton = button(Panel3, "SwitchProgButton", QStringLiteral("Switch to Prog"), 10, 13, 119, 25);
    SwichReadButton = button(Panel3, "SwichReadButton", QStringLiteral("Switch to Read"), 10, 44, 119, 25);
    CheckBox1 = new QCheckBox(QStringLiteral("10s Send Delay"), Panel3);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    place(CheckBox1, 148, 13);
    CheckBox2 = new QCheckBox(QStringLiteral("Use OwnId"), Panel3);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setChecked(true);
    place(CheckBox2, 148, 36);
    ButtonFirmwareUpdate = button(Panel3, "ButtonFirmwareUpdate", QStringLiteral("Firmware Update"), 288, 16, 121, 25);

    Panel5 = panel("Panel5", 10, 273, 415, 280);
    QFont bold = font();
    bold.setBold(true);
    for (QLabel* l : {label(Panel5, "Label11", QStringLiteral("TAG  RW data"), 10, 12),
                      label(Panel5, "Label10", QStringLiteral("TAG Ident data"), 207, 12)}) {
        l->setFont(bold);
        l->adjustSize();  // sized for the bold text
    }
    label(Panel5, "Label3", QStringLiteral("GTIN"), 10, 41);
    EditGTIN = edit(Panel5, "EditGTIN", QStringLiteral("001122334455"), 46, 38, 121, 21, 12);
    label(Panel5, "Label4", QStringLiteral("FW"), 10, 68);
    EditFW = edit(Panel5, "EditFW", QStringLiteral("0011"), 46, 65, 121, 21, 4);
    label(Panel5, "Label5", QStringLiteral("Serial"), 10, 93);
    EditSerial = edit(Panel5, "EditSerial", QStringLiteral("0011223344556677"), 46, 90, 121, 21, 16);
    label(Panel5, "Label6", QStringLiteral("HW"), 10, 120);
    EditHW = edit(Panel5, "EditHW", QStringLiteral("0011"), 46, 117, 121, 21, 4);
    SaveTagDataButton = button(Panel5, "SaveTagDataButton", QStringLiteral("Save Tag Data To setting"), 11, 145, 158, 29);
    SaveTagDataButton->setEnabled(false);
    MemoData = new QPlainTextEdit(Panel5);
    MemoData->setObjectName(QStringLiteral("MemoData"));
    QFont courier(QStringLiteral("Courier New"));
    courier.setPixelSize(13);
    // A fixed-pitch font keeps the hex digits of address and data in columns.
    MemoData->setFont(courier);
    MemoData->setLineWrapMode(QPlainTextEdit::NoWrap);
    // By the format named in Label7, 00E62C is address 00E6 with data 2C.
    MemoData->setPlainText(QStringLiteral("00E62C\n00E701"));
    place(MemoData, 174, 37, 169, 137);
    Label7 = label(Panel5, "Label7", QStringLiteral("Data Format: Addr (2 Bytes), Data (1 Byte) (all in Hex)"), 174, 180);
    Label7->setWordWrap(true);
    // Placed a second time with a fixed box, because the first call sized the label as a single
    // unwrapped line.
    place(Label7, 174, 180, 106, 39);
    SendTagButton = button(Panel5, "SendTagButton", QStringLiteral("send Tag"), 10, 219, 60, 25);
    SendTagDataButton = button(Panel5, "SendTagDataButton", QStringLiteral("Send Tag and Data"), 73, 219, 119, 25);
    SendProgrammingData = button(Panel5, "SendProgrammingData", QStringLiteral("Send Programming Data"), 196, 218, 123, 25);
    LabelTotal = label(Panel5, "LabelTotal", QStringLiteral("-"), 11, 263);
    LabelTotal->resize(ScaleDimension(400), LabelTotal->height());

    // The link gets this window as its host, so it is created only after the widgets its calls
    // read and write. As a child object it is deleted after the destructor's body, which can
    // therefore still use it.
    link = new ProgrammerLink(*this, this);
    Timer1 = &link->timer1();

    onClick(ButtonSearchComPorts, [this] { link->ButtonSearchComPortsClick(); });
    onClick(OpenPortButton, [this] { link->OpenPortButtonClick(); });
    onClick(SendPairingRequestButton, [this] { link->SendPairingRequestButtonClick(); });
    onClick(Develoop_Button, [this] { Develoop_ButtonClick(); });
    onClick(Advanced_Button, [this] { Advanced_ButtonClick(); });
    onClick(StartButton_PortForm, [this] { StartButton_PortFormClick(); });
    onClick(SelectNFCsensitivityButton, [this] { link->SelectNFCsensitivityButtonClick(); });
    onClick(CalibrationButton, [this] { link->CalibrationButtonClick(); });
    onClick(GetStickVersionButton, [this] { link->GetStickVersionButtonClick(); });
    onClick(Button14, [this] { link->Button14Click(); });
    onClick(ViewTagInfoButton, [this] { ViewTagInfoButtonClick(); });
    onClick(CleanReceiveButton, [this] { CleanReceiveButtonClick(); });
    onClick(Button7, [this] { link->Button7Click(); });
    onClick(Button1, [this] { Button1Click(); });
    onClick(SwitchProgButton, [this] { link->SwitchProgButtonClick(); });
    onClick(SwichReadButton, [this] { link->SwichReadButtonClick(); });
    onClick(ButtonFirmwareUpdate, [this] { ButtonFirmwareUpdateClick(); });
    onClick(SaveTagDataButton, [this] { SaveTagDataButtonClick(); });
    onClick(SendTagButton, [this] { link->SendTagButtonClick(); });
    onClick(SendTagDataButton, [this] { link->SendTagDataButtonClick(); });
    onClick(SendProgrammingData, [this] { link->SendProgrammingDataClick(); });

    // Brings the window to its compact size before the timer starts, so no tick meets a half-built
    // window.
    FormCreate();
    link->timer1().start();
}

TForm9::~TForm9()
{
    // FormDestroy: the gateway port closes with the window.
    link->timer1().stop();
    // Comes after the timer is stopped, so no further tick works on the closed port.
    link->CloseCom();
}

// Converts design units to pixels by the ratio of screen to window resolution, rounding to the
// nearest by adding half the divisor. With 144 and 96 dpi, 21 becomes (3024 + 48) / 96 = 32; with
// equal values it stays 21. Without a usable resolution 96 is taken.
int TForm9::ScaleDimension(int value) const
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    const int screenDpi = primary ? static_cast<int>(primary->logicalDotsPerInch()) : 96;
    const int ownDpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
    return static_cast<int>((static_cast<qint64>(value) * screenDpi + ownDpi / 2) / ownDpi);
}

void TForm9::place(QWidget* w, int x, int y, int width, int height)
{
    // A negative width asks for the widget's natural size. That is already in pixels, so below it
    // is used without scaling.
    if (width < 0)
        w->adjustSize();
    w->setGeometry(ScaleDimension(x), ScaleDimension(y), width < 0 ? w->width() : ScaleDimension(width),
                   height < 0 ? w->height() : ScaleDimension(height));
}

// Height comes first: setWindowSize(180, 435) gives a window 435 wide and 180 high.
void TForm9::setWindowSize(int height, int width)
{
    setFixedSize(ScaleDimension(width), ScaleDimension(height));
    // The status bar is in no layout, so every change of size has to move it to the bottom edge.
    // The new size must be set before, as height and width are read from the window.
    StatusBar1->setGeometry(0, this->height() - ScaleDimension(19), this->width(), ScaleDimension(19));
}

// Sets the compact view. Its positions and size are the same as in the first branch of
// Advanced_ButtonClick and must change together with them; advancedTag is 0 to match the hidden
// Panel2.
void TForm9::FormCreate()
{
    StartButton_PortForm->move(StartButton_PortForm->x(), ScaleDimension(123));
    Panel2->move(Panel2->x(), ScaleDimension(149));
    advancedTag = 0;
    Panel2->hide();
    setWindowSize(180, 435);
    Panel1->hide();
    Panel3->hide();
    Panel5->hide();
    StatusBar1->hide();
}

void TForm9::FormShow()
{
    link->ButtonSearchComPortsClick();
    // Four characters are the shortest full port name, such as "COM1". A port still open from
    // before is left alone, so showing the window again does not disturb it.
    if (ComboBoxComPort->currentText().size() >= 4 && !link->portOpen())
        link->OpenPortButtonClick();
    // The choice is not kept: each showing starts with High.
    rgSensHigh->setChecked(true);
    const STRUCT_XML_FILE_VARIABLES& p = state_.activeProfile();
    EditReceiverFW->setText(p.programmer_Nfc_FW);
    EditReceiverId->setText(p.enOceanHandHeldID);
    EditGTIN->setText(p.editGTIN);
    EditFW->setText(p.editFW);
    EditSerial->setText(p.editSerial);
    EditHW->setText(p.editHW);
    // Delimited text: ";" separates the lines, a line may be quoted with "+".
    QStringList lines;
    QString cur;
    bool quoted = false;
    for (QChar c : p.memoData) {
        if (c == QLatin1Char('+')) {
            quoted = !quoted;
        } else if (c == QLatin1Char(';') && !quoted) {
            lines << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last line has no ";" behind it and is added here. "A;" therefore gives "A" and an empty
    // line, while an empty text gives no line at all.
    if (!cur.isEmpty() || !p.memoData.isEmpty())
        lines << cur;
    MemoData->setPlainText(lines.join(QLatin1Char('\n')));
}

void TForm9::FormClose()
{
    // The host may be null, so each use of it is tested.
    WorkingStateHost* host = state_.host();
    if (host)
        host->setMainWindowEnabled(true);
    // A reference, so the assignments below change the profile itself.
    STRUCT_XML_FILE_VARIABLES& p = state_.activeProfile();
    p.enOceanHandHeldID = EditReceiverId->text();
    p.programmer_Nfc_FW = EditReceiverFW->text();
    // Cleared wherever enOceanHandHeldID is stored, so that the profile does not keep both ids.
    p.feigHandHeldID.clear();
    // Comes after the assignments, so that whatever reacts to the change finds the new values.
    state_.profileChange(ProfileChange::DeviceWindowClosed);
    // That leaves the welcome panel for the working view, which is used through its tool bar.
    if (host)
        host->showToolBar();
}

void TForm9::Advanced_ButtonClick()
{
    // advancedTag is 0 for the compact view and 1 while Panel2 is shown. In the larger view Panel2
    // starts at 122 and is 109 high, so it ends at 231, just above the Start button at 233.
    if (advancedTag != 0) {
        setWindowSize(180, 435);
        StartButton_PortForm->move(StartButton_PortForm->x(), ScaleDimension(123));
        Panel2->move(Panel2->x(), ScaleDimension(149));
        advancedTag = 0;
        Panel2->hide();
    } else {
        setWindowSize(290, 435);
        StartButton_PortForm->move(StartButton_PortForm->x(), ScaleDimension(233));
        Panel2->move(Panel2->x(), ScaleDimension(122));
        advancedTag = 1;
        Panel2->show();
    }
}

void TForm9::Develoop_ButtonClick()
{
    // developTag tells what the next click does: 1 opens the wide developer view, anything else
    // gives the narrow window without the panels. Each click then sets it for the opposite step.
    const bool developerView = developTag == 1;
    if (developerView)
        setWindowSize(620, 920);
    else
        setWindowSize(320, 435);
    // The cast gives all list entries the same type; without it the loop could not deduce one from
    // QWidget and QStatusBar pointers.
    for (QWidget* w : {Panel1, Panel3, Panel5, static_cast<QWidget*>(StatusBar1)})
        w->setVisible(developerView);
    developTag = developerView ? 0 : 1;
}

void TForm9::StartButton_PortFormClick()
{
    // Asked before the window closes, because closing stores device data in the profile and
    // announces the change. A refusal does not stop the closing; it is shown as a warning once the
    // window is gone.
    const QString refusal = link->startRefusal();
    if (WorkingStateHost* host = state_.host())
        host->setMainWindowEnabled(true);
    // Ends in done, so FormClose has run by the time the graphs are repainted.
    close();
    if (WorkingStateHost* host = state_.host())
        host->repaintGraphs();
    if (!refusal.isEmpty())
        showMessage(refusal, tr2(errorT), MsgButtons::Ok, MsgIcon::Warning);
}

// FormClose does not store the four tag fields, and the next FormShow fills them from the profile
// again, so edits are lost unless they are saved here. The link still reads unsaved edits, since
// tagEdit takes them from the fields.
void TForm9::SaveTagDataButtonClick()
{
    try {
        STRUCT_XML_FILE_VARIABLES& p = state_.activeProfile();
        p.enOceanHandHeldID = EditReceiverId->text();
        p.feigHandHeldID.clear();
        p.programmer_Nfc_FW = EditReceiverFW->text();
        p.editGTIN = EditGTIN->text();
        p.editFW = EditFW->text();
        p.editSerial = EditSerial->text();
        p.editHW = EditHW->text();
    } catch (...) {
        showMessage(tr2(writingTagProblemT), tr2(errorT));
    }
}

void TForm9::ViewTagInfoButtonClick()
{
    // The dialog may not have been created; then the click does nothing.
    if (FormTagInfo)
        FormTagInfo->exec();
}

void TForm9::ButtonFirmwareUpdateClick()
{
    if (Form2)
        Form2->exec();
}

void TForm9::CleanReceiveButtonClick() { MemoReceive->clear(); }

void TForm9::Button1Click() { link->Send(Edit1->text(), false); }

void TForm9::CloseSoftware() { link->CloseSoftware(); }

void TForm9::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Show events from the window system, as after minimising, must not overwrite the fields with
    // profile values or try to open the port again.
    if (e->spontaneous())
        return;
    // Reset before FormShow, so that a close arriving while FormShow runs still stores the data.
    closing_ = false;
    guarded([&] { FormShow(); });
}

void TForm9::done(int r)
{
    // Every way of closing (close box, Escape, "Start") stores the device data once.
    if (!closing_) {
        // Set before FormClose runs, so that a second close arriving meanwhile does not store and
        // announce the data again.
        closing_ = true;
        guarded([&] { FormClose(); });
    }
    // Comes last, because it ends exec: the caller then finds the profile already updated.
    QDialog::done(r);
}

// ---- ProgrammerHost ----

void TForm9::outputLog(const QString& line)
{
    MemoReceive->appendPlainText(line);
    // Makes the line visible during long work, but also lets clicks and timers run inside the
    // logging call, so callers must expect that.
    processEvents();
}

void TForm9::processEvents() { QCoreApplication::processEvents(); }

QStringList TForm9::memoDataLines() const
{
    QStringList lines = MemoData->toPlainText().split(QLatin1Char('\n'));
    // Only blank lines at the end are removed: 00E62C, 00E701 and two empty lines give two
    // entries. A blank line in between stays, and the caller gets it as an entry.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

QString TForm9::tagEdit(int which) const
{
    // 0 is GTIN, 1 firmware, 2 serial number; any other value gives the hardware field.
    switch (which) {
    case 0: return EditGTIN->text();
    case 1: return EditFW->text();
    case 2: return EditSerial->text();
    default: return EditHW->text();
    }
}

// 0 means High, 1 Low and -1 that neither is chosen.
int TForm9::sensitivityIndex() const { return rgSensLow->isChecked() ? 1 : (rgSensHigh->isChecked() ? 0 : -1); }

void TForm9::setStatusPanel(int i, const QString& t)
{
    // An index outside 0 to 3 is ignored here, and reading one gives an empty text.
    if (i >= 0 && i < 4)
        statusPanels[static_cast<size_t>(i)]->setText(t);
}

QString TForm9::statusPanel(int i) const
{
    return i >= 0 && i < 4 ? statusPanels[static_cast<size_t>(i)]->text() : QString();
}

void TForm9::setPortItems(const QStringList& items, int selected)
{
    // addItems only appends, so the old entries must go first. The index is set last, as it refers
    // to the new list; -1 selects nothing.
    ComboBoxComPort->clear();
    ComboBoxComPort->addItems(items);
    ComboBoxComPort->setCurrentIndex(selected);
}

bool TForm9::settingsLogOn() const
{
    const WorkingStateHost* host = state_.host();
    // Without a host the log counts as switched off.
    return host && host->settingsLogOn();
}

QList<int> TForm9::driverLogProfiles(const QString& id) const
{
    const WorkingStateHost* host = state_.host();
    return host ? host->driverLogProfiles(0, id) : QList<int>{};
}


void TForm9::setSendersEnabled(bool on)
{
    // These buttons are locked and released together. A new button that must follow them has to be
    // added to this list by hand.
    for (QPushButton* b : {SendPairingRequestButton, SelectNFCsensitivityButton, CalibrationButton, Button7, Button1,
                           SwitchProgButton, SwichReadButton, SendTagButton, SendTagDataButton, SendProgrammingData})
        b->setEnabled(on);
}

void TForm9::showFirmwareUpdater()
{
    // Opens the same dialog as the firmware button, for callers that reach this window as a host.
    // exec returns only when the updater has closed.
    if (Form2)
        Form2->exec();
}
