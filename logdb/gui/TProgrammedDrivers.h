// The "Programmed Drivers" window: a memo that the report commands fill.
#pragma once

#include <QDialog>

class QPlainTextEdit;

class TProgrammedDrivers : public QDialog {
    Q_OBJECT
public:
    explicit TProgrammedDrivers(QWidget* parent = nullptr);
    QPlainTextEdit* ProgrammedDriversMemo = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool placed_ = false;
};

extern TProgrammedDrivers* ProgrammedDrivers;
