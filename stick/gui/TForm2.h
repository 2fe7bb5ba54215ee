// The "Firmware Updater" window: finds the programming stick's own USB serial port, switches the
// stick into its bootloader and walks the firmware script.
#pragma once

#include "stick/tcomclass.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStringList>
#include <memory>

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    // False when the user gave up looking for the stick's port.
    bool FormShow();
    void ButtonSearchComPortsFWClick();
    void ButtonRefreshCOMListFWClick();
    void ButtonOpenComPortsFWClick();
    void ButtonSendMagicCodeClick();
    void ButtonSendMC_FWClick();
    void ButtonSendFirmwareClick();
    void NewLog(const QString& text, bool flag = true);

    QLabel* Label1 = nullptr;
    QComboBox* ComboBoxComPortFW = nullptr;
    QPushButton* ButtonSearchComPortsFW = nullptr;
    QPushButton* ButtonSendMC_FW = nullptr;
    QPushButton* ButtonSendMagicCode = nullptr;
    QPushButton* ButtonSendFirmware = nullptr;
    QPushButton* ButtonOpenComPortsFW = nullptr;
    QPushButton* ButtonRefreshCOMListFW = nullptr;
    QPlainTextEdit* MemoLogg = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* statusPanel = nullptr;

    std::unique_ptr<TComClass> comPort;
    QStringList comPortList;
    // The script to walk; empty: the embedded resource "Resource_1".
    QByteArray firmwareScriptOverride;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void reopen();
    void setSendButtonsEnabled(bool on);
    bool walking_ = false;
};

extern TForm2* Form2;
