/*
 * Builds a dialog with a single button, which starts hidden. Constructing it does not set the
 * global FeigTagDisplay pointer.
 */
#include "TFeigTagDisplay.h"

#include <QVBoxLayout>

TFeigTagDisplay* FeigTagDisplay = nullptr;

TFeigTagDisplay::TFeigTagDisplay(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FeigTagDisplay"));
    setWindowTitle(QStringLiteral("Feig Tag Handling Window"));
    auto* layout = new QVBoxLayout(this);
    btnFeigDevelop = new QPushButton(QStringLiteral("Develop"), this);
    btnFeigDevelop->setObjectName(QStringLiteral("btnFeigDevelop"));
    layout->addWidget(btnFeigDevelop);
    // Stays hidden until other code calls setVisible(true).
    btnFeigDevelop->setVisible(false);
}
