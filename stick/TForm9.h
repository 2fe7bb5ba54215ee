// The "settings QD NFC programming device" window.
#pragma once

#include <QDialog>
#include <QPushButton>

class TForm9 : public QDialog {
    Q_OBJECT
public:
    explicit TForm9(QWidget* parent = nullptr);
    void CloseSoftware();
    QPushButton* Develoop_Button = nullptr;
};

extern TForm9* Form9;
