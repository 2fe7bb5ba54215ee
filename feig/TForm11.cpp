/*
 * Names and titles an otherwise empty dialog; Form11 starts out null.
 */
#include "TForm11.h"

#include <QVBoxLayout>

TForm11* Form11 = nullptr;

TForm11::TForm11(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form11"));
    setWindowTitle(QStringLiteral("NFC programming device selection"));
}
