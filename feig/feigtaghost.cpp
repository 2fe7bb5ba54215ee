#include "feig/feigtaghost.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QThread>

namespace feigtiming {

int pauseScalePercent = 100;

void processMessages()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void pause(int ms)
{
    const qint64 scaled = qint64(ms) * std::max(0, pauseScalePercent) / 100;
    processMessages();
    if (scaled <= 0)
        return;
    if (!QCoreApplication::instance()) {
        QThread::msleep(static_cast<unsigned long>(scaled));
        return;
    }
    // Asleep until a message comes or the time is up: timers and clicks are served as they come,
    // and nothing wakes the process in between.
    QDeadlineTimer deadline(scaled, Qt::PreciseTimer);
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    while (!deadline.hasExpired()) {
        if (!wake.isActive())
            wake.start(std::max<qint64>(1, deadline.remainingTime()));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

}  // namespace feigtiming

FeigTagHost& nullFeigTagHost()
{
    static FeigTagHost host;
    return host;
}
