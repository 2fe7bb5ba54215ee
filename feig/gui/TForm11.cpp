/*
 * Shows a dialog with two buttons that decide whether the reader is reached over Bluetooth or USB.
 * Both click handlers end in choose(), which stores the program-wide connection kind, closes the
 * dialog and has the host stop stick polling and show the reader selection. The kind is stored
 * first because the detection in TForm8 branches on that same string.
 */
#include "TForm11.h"

#include "app/workingstate.h"
#include "feig/gui/TForm8.h"
#include "platform/errorboundary.h"

#include <QGridLayout>

TForm11* Form11 = nullptr;

TForm11::TForm11(WorkingState& state, QWidget* parent) : QDialog(parent), state_(state)
{
    setObjectName(QStringLiteral("Form11"));
    setWindowTitle(QStringLiteral("NFC programming device selection"));
    auto* layout = new QGridLayout(this);
    lblHeaderReaderSelecton = new QLabel(QStringLiteral("Choose your NFC programming device"), this);
    lblHeaderReaderSelecton->setObjectName(QStringLiteral("lblHeaderReaderSelecton"));
    layout->addWidget(lblHeaderReaderSelecton, 0, 0, 1, 2);
    imgQdProg = new QLabel(this);
    imgQdProg->setObjectName(QStringLiteral("imgQdProg"));
    imgFeigProg = new QLabel(this);
    imgFeigProg->setObjectName(QStringLiteral("imgFeigProg"));
    layout->addWidget(imgQdProg, 1, 0);
    layout->addWidget(imgFeigProg, 1, 1);
    btnSelectQdProg = new QPushButton(QStringLiteral("Feig NFC programming device (BT)"), this);
    btnSelectQdProg->setObjectName(QStringLiteral("btnSelectQdProg"));
    btnSelectFeigProg = new QPushButton(QStringLiteral("Feig NFC programming device (USB)"), this);
    btnSelectFeigProg->setObjectName(QStringLiteral("btnSelectFeigProg"));
    layout->addWidget(btnSelectQdProg, 2, 0);
    layout->addWidget(btnSelectFeigProg, 2, 1);
    connect(btnSelectQdProg, &QPushButton::clicked, this, [this] { guarded([&] { btnSelectQdProgClick(); }); });
    connect(btnSelectFeigProg, &QPushButton::clicked, this, [this] { guarded([&] { btnSelectFeigProgClick(); }); });
}

// The spelling matters: TForm8 compares the kind with "FeigBT" and treats every other value as
// USB.
void TForm11::btnSelectQdProgClick() { choose(QStringLiteral("FeigBT")); }
void TForm11::btnSelectFeigProgClick() { choose(QStringLiteral("FeigUSB")); }

void TForm11::choose(const QString& kind)
{
    feigConnectionKind = kind;
    close();
    // Without a host the choice is still stored and the dialog closed, but no reader selection
    // follows.
    if (WorkingStateHost* host = state_.host()) {
        host->stopStickPolling();
        host->showReaderSelection(true);
    }
}
