/*
 * Names and titles an otherwise empty dialog; Form8 starts out null.
 */
#include "TForm8.h"

#include <QVBoxLayout>

TForm8* Form8 = nullptr;

TForm8::TForm8(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("settings Feig NFC Device"));
}
