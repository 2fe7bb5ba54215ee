// Program entry: creates the windows and runs the message loop.
#include "app/gui/TForm1.h"
#include "app/gui/appfont.h"
#include "app/gui/firstpaint.h"
#include "app/gui/smalldialogs.h"
#include "app/gui/windowtour.h"
#include "app/gui/startup.h"
#include "platform/errorboundary.h"
#include "platform/messagebox.h"
#include "platform/gui/qtmessageboxes.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    FontCatalogueWarmUp fonts;
    QApplication app(argc, argv);
    fonts.finish();
    installApplicationFont();
    QtMessageBoxes boxes;
    setMessageBoxes(&boxes);
    // What the whole program works on, made once; every window is given it.
    WorkingState state;
    try {
        // The windows hidden at start are made just after the main window's first paint.
        createApplicationWindows(state, StartMode::Quick);
        QuitAfterFirstPaint quitWhenShown;
        // Leaves with the start complete, so the whole process includes what followed the paint.
        quitWhenShown.beforeLeaving = [] { completeApplicationStart(); };
        if (qEnvironmentVariableIsSet("NFC_QUIT_WHEN_SHOWN"))
            Form1->installEventFilter(&quitWhenShown);
        Form1->show();
        // The splash was shown first; it stays above the main window for its two seconds.
        if (SplashScreen && SplashScreen->isVisible())
            SplashScreen->raise();
#ifdef NFC_SCREENSHOT_TOUR
        // The tour program of tools/screenshots.sh only: every window and panel into PNG files, then
        // leave. The shipped program has no such way of clicking through its windows by itself.
        if (const QString shots = qEnvironmentVariable("NFC_SCREENSHOT_DIR"); !shots.isEmpty()) {
            QTimer::singleShot(1000, qApp, [shots] { saveStartScreenshot(shots); });
            QTimer::singleShot(2500, qApp, [shots] {
                std::printf("%d screenshots in %s\n", saveTourScreenshots(shots), qPrintable(shots));
                QCoreApplication::quit();
            });
        }
#endif
        QApplication::exec();
    } catch (...) {
        showCurrentException();
    }
    destroyApplicationWindows();
    setMessageBoxes(nullptr);
    return 0;
}
