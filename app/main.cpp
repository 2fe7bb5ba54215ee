// Program entry: creates the windows and runs the message loop.
#include "app/TForm1.h"
#include "app/appfont.h"
#include "app/smalldialogs.h"
#include "app/windowtour.h"
#include "app/startup.h"
#include "platform/errorboundary.h"
#include "platform/messagebox.h"
#include "platform/qtmessageboxes.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    installApplicationFont();
    QtMessageBoxes boxes;
    setMessageBoxes(&boxes);
    try {
        createApplicationWindows();
        Form1->show();
        // The splash was shown first; it stays above the main window for its two seconds.
        if (SplashScreen && SplashScreen->isVisible())
            SplashScreen->raise();
        // For start-up measurements: leave as soon as the main window has been shown.
        if (qEnvironmentVariableIsSet("NFC_QUIT_WHEN_SHOWN"))
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        // For tools/screenshots.sh: every window and panel into PNG files, then leave.
        if (const QString shots = qEnvironmentVariable("NFC_SCREENSHOT_DIR"); !shots.isEmpty()) {
            QTimer::singleShot(1000, qApp, [shots] { saveStartScreenshot(shots); });
            QTimer::singleShot(2500, qApp, [shots] {
                std::printf("%d screenshots in %s\n", saveTourScreenshots(shots), qPrintable(shots));
                QCoreApplication::quit();
            });
        }
        QApplication::exec();
    } catch (...) {
        showCurrentException();
    }
    destroyApplicationWindows();
    setMessageBoxes(nullptr);
    return 0;
}
