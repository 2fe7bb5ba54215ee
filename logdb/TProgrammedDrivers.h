// The "Programmed Drivers" window.
#pragma once

#include <QDialog>

// Adds no controls or event handling of its own to QDialog.
class TProgrammedDrivers : public QDialog {
    Q_OBJECT
public:
    explicit TProgrammedDrivers(QWidget* parent = nullptr);
};

extern TProgrammedDrivers* ProgrammedDrivers;
