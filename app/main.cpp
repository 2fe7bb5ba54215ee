// Program entry: creates the windows and runs the message loop.
#include "app/TForm1.h"
#include "app/startup.h"
#include "platform/errorboundary.h"
#include "platform/messagebox.h"
#include "platform/qtmessageboxes.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace {
// For start-up measurements: the program leaves once its main window has been painted for the first time.
struct QuitAfterFirstPaint : QObject {
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(o, e);
    }
};
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QtMessageBoxes boxes;
    setMessageBoxes(&boxes);
    try {
        createApplicationWindows();
        QuitAfterFirstPaint quitWhenShown;
        if (qEnvironmentVariableIsSet("NFC_QUIT_WHEN_SHOWN"))
            Form1->installEventFilter(&quitWhenShown);
        Form1->show();
        QApplication::exec();
    } catch (...) {
        showCurrentException();
    }
    destroyApplicationWindows();
    setMessageBoxes(nullptr);
    return 0;
}
