/*
 * Sets up a bare dialog; Form10 starts null and stays so here.
 */
#include "TForm10.h"

#include <QVBoxLayout>

TForm10* Form10 = nullptr;

TForm10::TForm10(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("Driver select"));
}
