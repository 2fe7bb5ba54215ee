// The "Tag Info" window: the tag that the programming stick last reported, and its copy into the
// active profile.
#pragma once

#include "app/workingstate.h"
#include "stick/taginfo.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <array>

class TFormTagInfo : public QDialog {
    Q_OBJECT
public:
    // `state`: the program's working state, which outlives this window.
    explicit TFormTagInfo(WorkingState& state, QWidget* parent = nullptr);

    void ShowData();
    void ShowUserFriendlyData();
    void CopyReadDataToProfile();
    void CopyTagIdentButtonClick();
    int CheckTAGadr(int address, int areaFlag) const;
    void CleanTagInfoPanel();

    QLabel* lblTItagIdent = nullptr;
    QLineEdit* txtGTIN = nullptr;
    QLineEdit* txtSerial = nullptr;
    QLineEdit* txtFW = nullptr;
    QLineEdit* txtHW = nullptr;
    QListWidget* lstTagIdent = nullptr;
    QPushButton* CopyTagIdentButton = nullptr;
    QPushButton* CopyDataToProfileButton = nullptr;
    QPushButton* btnRefresh = nullptr;
    QWidget* panTIAdjPara = nullptr;
    QPlainTextEdit* UserFriendlyDataMemo = nullptr;
    QWidget* ReadDriverHexDataPanel = nullptr;
    QLineEdit* txtRWsize = nullptr;
    QLineEdit* txtRsize = nullptr;
    QListWidget* lstTagRW = nullptr;
    QListWidget* lstTagR = nullptr;

    int rwAdr = 0, rwSize = 0, roAdr = 0, roSize = 0;
    std::array<uint8_t, 512> rwImageCopy{};
    std::array<uint8_t, 256> roImageCopy{};

protected:
    void showEvent(QShowEvent* e) override;

private:
    WorkingState& state_;
    TagIdentView shown_;
    uint32_t shownSequence_ = 0;  // of the tag in the buffers when ShowData ran
};

extern TFormTagInfo* FormTagInfo;
