/*
 * Builds a dialog whose single panel starts hidden.
 */
#include "TFormTagInfo.h"

#include <QVBoxLayout>

TFormTagInfo* FormTagInfo = nullptr;

TFormTagInfo::TFormTagInfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormTagInfo"));
    setWindowTitle(QStringLiteral("Tag Info"));
    auto* layout = new QVBoxLayout(this);
    ReadDriverHexDataPanel = new QWidget(this);
    ReadDriverHexDataPanel->setObjectName(QStringLiteral("ReadDriverHexDataPanel"));
    layout->addWidget(ReadDriverHexDataPanel);
    // Hidden explicitly, so showing the dialog leaves it hidden until the panel itself is made
    // visible.
    ReadDriverHexDataPanel->setVisible(false);
}
