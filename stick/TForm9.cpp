#include "TForm9.h"

#include <QVBoxLayout>

TForm9* Form9 = nullptr;

TForm9::TForm9(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("settings QD NFC programming device"));
    auto* layout = new QVBoxLayout(this);
    Develoop_Button = new QPushButton(QStringLiteral("Developer menu"), this);
    Develoop_Button->setObjectName(QStringLiteral("Develoop_Button"));
    layout->addWidget(Develoop_Button);
    Develoop_Button->setEnabled(false);
}

// Discards input pending on the gateway port; nothing to do while no port is open.
void TForm9::CloseSoftware() {}
