// Program entry: creates the windows and runs the message loop.
#include "app/TForm1.h"
#include "app/startup.h"
#include "platform/errorboundary.h"
#include "platform/messagebox.h"
#include "platform/qtmessageboxes.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QtMessageBoxes boxes;
    setMessageBoxes(&boxes);
    try {
        createApplicationWindows();
        Form1->show();
        QApplication::exec();
    } catch (...) {
        showCurrentException();
    }
    destroyApplicationWindows();
    setMessageBoxes(nullptr);
    return 0;
}
