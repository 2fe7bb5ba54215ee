// The "settings Feig NFC Device" window: finds the FEIG readers (Bluetooth first, then USB), lists
// them, opens a single one by itself and stores the confirmed reader's ID in the active profile.
#pragma once

#include "app/workingstate.h"

#include "feig/feigdll.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <memory>

struct MainState;

class TForm8 : public QDialog {
    Q_OBJECT
public:
    // `state`: the program's working state, which outlives this window.
    explicit TForm8(WorkingState& state, QWidget* parent = nullptr);
    ~TForm8() override;

    // Columns of DevicesListView.
    enum Column { colNumber, colDeviceName, colFamilyName, colIdHex, colIdDec, colDeviceHandle, colFeiscHandle,
                  colCommunication, colCount };

    QTreeWidget* DevicesListView = nullptr;
    QPushButton* btnFeigDetect = nullptr;
    QPushButton* btnOpenFeig = nullptr;
    QPushButton* btnCloseFeig = nullptr;
    QPushButton* btnConfirm = nullptr;
    QLabel* lblFECOM = nullptr;
    QLabel* lblFEISC = nullptr;
    QLabel* lblFEUSB = nullptr;
    QLabel* lblFeigDevice = nullptr;

    std::unique_ptr<Feig_Dll_Class> feigDll;
    // The reader the user confirmed; the working state keeps it for the other windows.
    QString& selectedFeigReaderId;
    QString readerCommunication;
    QString btDetectState;

    void FormShow();
    void btnFeigDetectClick();
    void btnOpenDeviceClick();
    void btnCloseFeigClick();
    void DevicesListViewClick();
    void btnConfirmClick();

    // The selected row, or nullptr.
    QTreeWidgetItem* selectedRow() const;
    void selectRow(int row);

protected:
    void showEvent(QShowEvent* e) override;

private:
    WorkingState& state_;
    void bluetoothPhase();
    void usbPhase();
    void addRow(int entry, bool bluetooth);
    void setLabelSelected(const QString& name);
    void setDeviceKind(int kind);
    void closeOtherOpenRows(QTreeWidgetItem* keep);
};

extern TForm8* Form8;
