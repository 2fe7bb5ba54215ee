// The "settings QD NFC programming device" window: the gateway port, pairing with the programming
// stick, the device data of the active profile and, in the developer view, the raw link.
#pragma once

#include "app/workingstate.h"
#include "stick/programmer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <array>
#include <memory>

// The forward declaration is enough for the rgSens pointer; code that calls into the group box has
// to include its header itself.
class QGroupBox;

// One object is both the dialog and the ProgrammerHost. Code working through that interface reads
// its inputs from these widgets and writes its results back to them, so renaming or removing a
// widget also means changing the override that uses it.
class TForm9 : public QDialog, public ProgrammerHost {
    Q_OBJECT
public:
    // `state`: the program's working state, which outlives this window.
    explicit TForm9(WorkingState& state, QWidget* parent = nullptr);
    ~TForm9() override;

    // Handlers that are not part of the link itself.
    void FormCreate();
    void FormShow();
    void FormClose();
    void Advanced_ButtonClick();
    void Develoop_ButtonClick();
    void StartButton_PortFormClick();
    void SaveTagDataButtonClick();
    void ViewTagInfoButtonClick();
    void ButtonFirmwareUpdateClick();
    void CleanReceiveButtonClick();
    void Button1Click();
    // Uses link unchecked, and link starts as null, so it has to be set before this is called.
    void SendToUserMessageInfo() { link->SendToUserMessageInfo(); }
    void CloseSoftware();
    int ScaleDimension(int value) const;

    ProgrammerLink* link = nullptr;
    // The 110 ms receive timer (the FEIG device selection stops it).
    QTimer* Timer1 = nullptr;

    // Top strip.
    QComboBox* ComboBoxComPort = nullptr;
    QPushButton* ButtonSearchComPorts = nullptr;
    QPushButton* OpenPortButton = nullptr;
    QWidget* Panel4 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* EditReceiverId = nullptr;
    QLabel* Label14 = nullptr;
    QLineEdit* EditReceiverFW = nullptr;
    QPushButton* SendPairingRequestButton = nullptr;
    QPushButton* Develoop_Button = nullptr;
    QPushButton* Advanced_Button = nullptr;
    QPushButton* StartButton_PortForm = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    // Starts as four null pointers, to be filled before use; valid indexes are 0 to 3.
    std::array<QLabel*, 4> statusPanels{};
    // Panel2: sensitivity and calibration.
    QWidget* Panel2 = nullptr;
    QPushButton* SelectNFCsensitivityButton = nullptr;
    QGroupBox* rgSens = nullptr;
    QRadioButton* rgSensHigh = nullptr;
    QRadioButton* rgSensLow = nullptr;
    QPushButton* CalibrationButton = nullptr;
    // Panel1: developer view.
    QWidget* Panel1 = nullptr;
    QLabel* Label9 = nullptr;
    QPushButton* NFCsettingsSaveButton = nullptr;
    QPushButton* GetStickVersionButton = nullptr;
    QPushButton* Button14 = nullptr;
    QPushButton* ReadIniButton = nullptr;
    QLabel* Label13 = nullptr;
    QLineEdit* EditReceiverVersion = nullptr;
    QPushButton* ViewTagInfoButton = nullptr;
    QPushButton* CleanReceiveButton = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* EditUserText = nullptr;
    QPushButton* Button7 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPlainTextEdit* MemoReceive = nullptr;
    // Panel3.
    QWidget* Panel3 = nullptr;
    QPushButton* SwitchProgButton = nullptr;
    QPushButton* SwichReadButton = nullptr;
    // sendDelayTicked() reads this box at the moment of the call, so a changed tick counts from
    // the next query on. CheckBox2 works the same way for useOwnIdTicked().
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QPushButton* ButtonFirmwareUpdate = nullptr;
    // Panel5: tag ident and data lines.
    QWidget* Panel5 = nullptr;
    // TFormTagInfo::CopyTagIdentButtonClick() writes this field and EditFW, EditSerial and EditHW
    // directly, with the same texts it puts into the active profile.
    QLineEdit* EditGTIN = nullptr;
    QLineEdit* EditFW = nullptr;
    QLineEdit* EditSerial = nullptr;
    QLineEdit* EditHW = nullptr;
    QPushButton* SaveTagDataButton = nullptr;
    QPlainTextEdit* MemoData = nullptr;
    QLabel* Label7 = nullptr;
    QPushButton* SendTagButton = nullptr;
    QPushButton* SendTagDataButton = nullptr;
    QPushButton* SendProgrammingData = nullptr;
    QLabel* LabelTotal = nullptr;

    int advancedTag = 0;
    int developTag = 0;

    // ProgrammerHost.
    void outputLog(const QString& line) override;
    void processEvents() override;
    // The edit field itself is the store: this returns whatever text it holds now, whether or not
    // setReceiverId() put it there. The text is passed on as it stands, without trimming or a
    // format check.
    QString receiverId() const override { return EditReceiverId->text(); }
    void setReceiverId(const QString& t) override { EditReceiverId->setText(t); }
    QString receiverFw() const override { return EditReceiverFW->text(); }
    void setReceiverFw(const QString& t) override { EditReceiverFW->setText(t); }
    // Not the same value as setReceiverFw(): this fills the field in the developer view, the other
    // one the field in the top strip, and neither setter updates the other.
    void setReceiverVersion(const QString& t) override { EditReceiverVersion->setText(t); }
    QString receiverVersion() const override { return EditReceiverVersion->text(); }
    QStringList memoDataLines() const override;
    QString tagEdit(int which) const override;
    QString userText() const override { return EditUserText->text(); }
    int sensitivityIndex() const override;
    bool sendDelayTicked() const override { return CheckBox1->isChecked(); }
    bool useOwnIdTicked() const override { return CheckBox2->isChecked(); }
    void setStatusPanel(int i, const QString& t) override;
    QString statusPanel(int i) const override;
    void setStickInfo(const QString& t) override { Label9->setText(t); }
    void setDutyCycleButtonEnabled(bool on) override { Button14->setEnabled(on); }
    void setLabelTotal(const QString& t) override { LabelTotal->setText(t); }
    void setOpenButtonCaption(const QString& t) override { OpenPortButton->setText(t); }
    void setPortItems(const QStringList& items, int selected) override;
    // A combo box that is not editable gives an empty string while no item is selected, so callers
    // have to handle that case.
    QString selectedPortText() const override { return ComboBoxComPort->currentText(); }
    bool settingsLogOn() const override;
    QList<int> driverLogProfiles(const QString& id) const override;
    // Hands out a reference, not a copy, so a caller's change acts on the working state at once.
    // TFormTagInfo::ShowData() takes its identifyMode flag from the same accessor.
    MainState& mainState() override { return state_.shared(); }
    ProfileSet& profiles() override { return state_.profiles(); }
    void showFirmwareUpdater() override;
    void setSendersEnabled(bool on) override;

protected:
    void showEvent(QShowEvent* e) override;
    // In QDialog, accept() and reject() both end in done(), and Escape and the close box of a
    // visible dialog go through reject(). Overriding this one method therefore covers all these
    // ways of closing.
    void done(int r) override;

private:
    WorkingState& state_;
    void place(QWidget* w, int x, int y, int width = -1, int height = -1);
    // Height comes first here, the reverse of QWidget::resize(width, height). Both are int, so the
    // compiler does not notice swapped arguments.
    void setWindowSize(int height, int width);
    bool closing_ = false;
};

// Can be null, so code outside this window tests it before use, as TFormTagInfo does.
extern TForm9* Form9;
