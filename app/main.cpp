// Program entry: creates the windows and runs the message loop.
#include "app/gui/TForm1.h"
#include "app/gui/startup.h"
#include "platform/errorboundary.h"
#include "platform/messagebox.h"
#include "platform/gui/qtmessageboxes.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QtMessageBoxes boxes;
    setMessageBoxes(&boxes);
    try {
        createApplicationWindows();
        Form1->show();
        // For start-up measurements: leave as soon as the main window has been shown.
        if (qEnvironmentVariableIsSet("NFC_QUIT_WHEN_SHOWN"))
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QApplication::exec();
    } catch (...) {
        showCurrentException();
    }
    destroyApplicationWindows();
    setMessageBoxes(nullptr);
    return 0;
}
