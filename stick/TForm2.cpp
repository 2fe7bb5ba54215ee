/*
 * Sets up a bare dialog with an object name and title.
 */
#include "TForm2.h"

#include <QVBoxLayout>

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Firmware Updater"));
}
