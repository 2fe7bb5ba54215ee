// The "NFC programming device selection" window: chooses the connection kind of the FEIG reader.
#pragma once

#include "app/workingstate.h"
#include "feig/feigdll.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

class TForm11 : public QDialog {
    Q_OBJECT
public:
    // `state`: the program's working state, which outlives this window.
    explicit TForm11(WorkingState& state, QWidget* parent = nullptr);

    QLabel* lblHeaderReaderSelecton = nullptr;
    QLabel* imgQdProg = nullptr;
    QLabel* imgFeigProg = nullptr;
    QPushButton* btnSelectQdProg = nullptr;
    QPushButton* btnSelectFeigProg = nullptr;

    // The program-wide connection kind that the reader wrapper reads ("FeigBT" at start).
    QString& feigConnectionKind = ::feigConnectionKind;

    void btnSelectQdProgClick();
    void btnSelectFeigProgClick();

private:
    WorkingState& state_;
    void choose(const QString& kind);
};

extern TForm11* Form11;
