/*
 * Runs the firmware update dialog, from the search for the stick's port to the closing message.
 * Each showing starts afresh in FormShow, which searches until a port is listed or the user gives
 * up. The handlers share comPort: it is created at the first opening, then closed and restarted as
 * the same object. The magic code goes out first and the port is closed behind it, so the firmware
 * step opens it again before it walks the script. Log lines run the message loop, so other clicks
 * can arrive in the middle of a handler.
 */
#include "TForm2.h"

#include "app/constants.h"
#include "app/profile.h"
#include "platform/errorboundary.h"
#include "platform/messagebox.h"
#include "stick/firmware.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Firmware Updater"));
    auto* v = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("NFC programming device Firmware Update"), this);
    QFont big = Label1->font();
    big.setBold(true);
    big.setPixelSize(19);
    Label1->setFont(big);
    v->addWidget(Label1);
    auto* row = new QHBoxLayout;
    ComboBoxComPortFW = new QComboBox(this);
    ComboBoxComPortFW->setObjectName(QStringLiteral("ComboBoxComPortFW"));
    row->addWidget(ComboBoxComPortFW);
    // Takes the member pointer by reference and fills it; the order of the calls below is the
    // order of the buttons in the row.
    const auto button = [&](QPushButton*& b, const char* name, const QString& text) {
        b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
    };
    button(ButtonSearchComPortsFW, "ButtonSearchComPortsFW", QStringLiteral("Search COM"));
    button(ButtonSendMC_FW, "ButtonSendMC_FW", QStringLiteral("Send MC + FW"));
    button(ButtonSendMagicCode, "ButtonSendMagicCode", QStringLiteral("Send MagicCode"));
    button(ButtonSendFirmware, "ButtonSendFirmware", QStringLiteral("Send Firmware"));
    button(ButtonOpenComPortsFW, "ButtonOpenComPortsFW", QStringLiteral("Open port"));
    button(ButtonRefreshCOMListFW, "ButtonRefreshCOMListFW", QStringLiteral("Refresh"));
    v->addLayout(row);
    MemoLogg = new QPlainTextEdit(this);
    MemoLogg->setObjectName(QStringLiteral("MemoLogg"));
    MemoLogg->setReadOnly(true);
    v->addWidget(MemoLogg);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    v->addWidget(ProgressBar1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    statusPanel = new QLabel(StatusBar1);
    statusPanel->setMinimumWidth(50);
    StatusBar1->addWidget(statusPanel);
    v->addWidget(StatusBar1);

    // An exception must not leave a Qt slot, and loadFirmwareResource throws, so every handler is
    // called inside guarded. The method pointer is captured by value because the connection
    // outlives this lambda's call.
    const auto onClick = [this](QPushButton* b, void (TForm2::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { guarded([&] { (this->*f)(); }); });
    };
    onClick(ButtonSearchComPortsFW, &TForm2::ButtonSearchComPortsFWClick);
    onClick(ButtonSendMC_FW, &TForm2::ButtonSendMC_FWClick);
    onClick(ButtonSendMagicCode, &TForm2::ButtonSendMagicCodeClick);
    onClick(ButtonSendFirmware, &TForm2::ButtonSendFirmwareClick);
    onClick(ButtonOpenComPortsFW, &TForm2::ButtonOpenComPortsFWClick);
    onClick(ButtonRefreshCOMListFW, &TForm2::ButtonRefreshCOMListFWClick);
}

TForm2::~TForm2()
{
    // FormDestroy.
    comPort.reset();
}

void TForm2::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The window system also sends show events, for example after minimising. They must not reset
    // the port or start the search again.
    if (e->spontaneous())
        return;
    // Stays true if FormShow ends with an exception, so only the user's giving up closes the
    // dialog.
    bool found = true;
    guarded([&] { found = FormShow(); });
    // exec enters its loop only after the show event. The zero timer lets reject run inside that
    // loop, where it can end it.
    if (!found)
        QTimer::singleShot(0, this, [this] { reject(); });
}

bool TForm2::FormShow()
{
    // The dialog object is used again for later showings, so a port left from the last one is
    // released before the search.
    comPort.reset();
    comPortList.clear();
    // These buttons disappear, but their handlers stay in use: "Send MC + FW" runs the magic code
    // and firmware handlers, and these open the port.
    ButtonSendMagicCode->hide();
    ButtonSendFirmware->hide();
    ButtonRefreshCOMListFW->hide();
    ButtonOpenComPortsFW->hide();
    ButtonSendMC_FW->setEnabled(true);
    ButtonSearchComPortsFWClick();
    // The user may give up instead of searching for ever.
    while (ComboBoxComPortFW->currentIndex() < 0) {
        // The box stops the loop until the user answers, so the stick can be plugged in before OK
        // starts the next search.
        if (showMessage(tr2(usbConnectionErrorT), tr2(errorT), MsgButtons::OkCancel, MsgIcon::Error) != MsgResult::Ok)
            return false;
        ButtonSearchComPortsFWClick();
    }
    return true;
}

void TForm2::ButtonRefreshCOMListFWClick() { comPortList = presentComPorts(); }

void TForm2::ButtonSearchComPortsFWClick()
{
    ComboBoxComPortFW->clear();
    ComboBoxComPortFW->setCurrentIndex(-1);
    ButtonRefreshCOMListFWClick();
    const QStringList ports = findStickPorts();
    ComboBoxComPortFW->addItems(ports);
    // Index -1 stands for no stick found; FormShow repeats its search on exactly this value.
    ComboBoxComPortFW->setCurrentIndex(ports.isEmpty() ? -1 : 0);
}

void TForm2::NewLog(const QString& text, bool flag)
{
    MemoLogg->appendPlainText(text);
    // With flag set, any log line can let another click run, so a caller must not rely on window
    // state staying unchanged across it.
    if (flag) {
        MemoLogg->verticalScrollBar()->setValue(MemoLogg->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
    }
}

void TForm2::setSendButtonsEnabled(bool on)
{
    ButtonSendMagicCode->setEnabled(on);
    ButtonSendFirmware->setEnabled(on);
    ButtonSendMC_FW->setEnabled(on);
}

// Works as a switch with three cases. Without a port object it creates one from the selected
// entry, an open port is closed, and a closed one is restarted.
void TForm2::ButtonOpenComPortsFWClick()
{
    if (!comPort) {
        const QString entry = ComboBoxComPortFW->currentText();
        if (ComboBoxComPortFW->currentIndex() < 0 || entry.isEmpty())
            return;
        // The number follows the first three letters, so "COM12" gives 12. Any other entry leaves
        // comPort null and ends in the error message.
        if (entry.startsWith(QStringLiteral("COM")))
            comPort = std::make_unique<TComClass>(entry.mid(3).toInt(), kFirmwareBaud);
        NewLog(tr2(comOpenedT));
        if (comPort) {
            setSendButtonsEnabled(true);
            statusPanel->setText(comPort->GetComStateText());
            ButtonOpenComPortsFW->setText(tr2(closePortT));
        } else {
            showMessage(tr2(connectErrorT), applicationTitle());
        }
        return;
    }
    // Closes the port but keeps the object, so that a later click can restart it.
    const auto closed = [this] {
        comPort->Close();
        ButtonOpenComPortsFW->setText(tr2(openPortT));
        NewLog(tr2(comClosedT));
        statusPanel->setText(comPort->GetComStateText());
        setSendButtonsEnabled(false);
    };
    if (comPort->isOpen()) {
        closed();
    } else if (comPort->RestartCom()) {
        NewLog(tr2(comReopenedT));
        ButtonOpenComPortsFW->setText(tr2(closePortT));
        statusPanel->setText(comPort->GetComStateText());
        setSendButtonsEnabled(true);
    } else {
        closed();
    }
}

// Needs an existing comPort. The result of RestartCom is not passed on, so ButtonSendFirmwareClick
// asks isOpen afterwards.
void TForm2::reopen()
{
    comPort->RestartCom();
    NewLog(tr2(comReopenedT));
    ButtonOpenComPortsFW->setText(tr2(closePortT));
    statusPanel->setText(comPort->GetComStateText());
}

void TForm2::ButtonSendMagicCodeClick()
{
    if (!comPort) {
        // Opens the port of the selected entry; if nothing is selected, comPort stays null and
        // nothing is sent.
        ButtonOpenComPortsFWClick();
        if (!comPort)
            return;
    }
    if (!comPort->isOpen())
        reopen();
    QCoreApplication::processEvents();
    uint8_t code[4];
    // Shifting gives the low byte first whatever the byte order of the computer: 3C C3 A5 5A.
    for (int k = 0; k < 4; ++k)
        code[k] = static_cast<uint8_t>(kMagicCode >> (8 * k));
    if (comPort->WriteCom(code, 4) == 1) {
        NewLog(tr2(sendingMagicCodeT));
    } else {
        NewLog(tr2(magicCodeWriteErrorT));
        showMessage(tr2(comWriteErrorT), applicationTitle());
    }
    // Closes after success and failure alike. The object remains, which ButtonSendFirmwareClick
    // needs, as it does nothing without one.
    comPort->Close();
    NewLog(tr2(comClosedT));
    ButtonOpenComPortsFW->setText(tr2(openPortT));
    statusPanel->setText(comPort->GetComStateText());
    QCoreApplication::processEvents();
}

void TForm2::ButtonSendMC_FWClick()
{
    ButtonSendMagicCodeClick();
    // Answering No leaves the dialog open with the port closed.
    if (showMessage(tr2(deviceInBootloaderT), tr2(pleaseConfirmT), MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes)
        ButtonSendFirmwareClick();
}

void TForm2::ButtonSendFirmwareClick()
{
    // A walk runs the message loop; a second click must not start another on the same port.
    if (!comPort || walking_)
        return;
    if (!comPort->isOpen()) {
        reopen();
        if (!comPort->isOpen())
            return;
    }
    // Loading may throw, so it comes before walking_ is set and the port object stays usable for
    // another try.
    const QByteArray script = firmwareScriptOverride.isEmpty() ? loadFirmwareResource() : firmwareScriptOverride;
    NewLog(QStringLiteral("Filesize: ") + QString::number(script.size()));
    walking_ = true;
    // Clears walking_ on every way out, exceptions included. It lasts to the end of the method, so
    // clicks arriving during the final messages are refused too.
    struct Reset {
        bool& f;
        ~Reset() { f = false; }
    } reset{walking_};
    QString lastLine;
    bool errorShown = false;
    FirmwareWalkIo io;
    // The walk returns only true or false; its last log line is kept as the reason for the failure
    // message. Capturing locals by reference works because the walk calls back only before it
    // returns.
    io.log = [this, &lastLine](const QString& t) {
        lastLine = t;
        NewLog(t);
    };
    io.progress = [this](int p) { ProgressBar1->setValue(p); };
    io.errorBox = [&errorShown](const QString& t) {
        errorShown = true;
        showMessage(t, tr2(errorT), MsgButtons::Ok, MsgIcon::Error);
    };
    const bool ok = walkFirmwareScript(script, *comPort, io);
    if (ok)
        NewLog(tr2(finishedT));
    // Closed before the final message, so the port is not held while the user reads it.
    comPort->Close();
    NewLog(tr2(comClosedT));
    ButtonOpenComPortsFW->setText(tr2(openPortT));
    statusPanel->setText(comPort->GetComStateText());
    QCoreApplication::processEvents();
    if (ok)
        showMessage(tr2(finishedT), QStringLiteral("Info"), MsgButtons::Ok, MsgIcon::Information);
    else if (!errorShown)  // the window closes: the user must not take a broken update for a finished one
        showMessage(tr2(firmwareFailedT).arg(lastLine), tr2(errorT), MsgButtons::Ok, MsgIcon::Error);
    // The user may have closed the dialog while the log lines ran the message loop; then there is
    // nothing left to accept.
    if (isVisible())
        accept();
}
