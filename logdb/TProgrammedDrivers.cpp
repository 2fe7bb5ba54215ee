/*
 * Creates a dialog with only an object name and a title; its global pointer starts null.
 */
#include "TProgrammedDrivers.h"

#include <QVBoxLayout>

TProgrammedDrivers* ProgrammedDrivers = nullptr;

TProgrammedDrivers::TProgrammedDrivers(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ProgrammedDrivers"));
    setWindowTitle(QStringLiteral("Programmed Drivers"));
}
