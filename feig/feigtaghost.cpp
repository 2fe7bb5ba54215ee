#include "feig/feigtaghost.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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
    QElapsedTimer t;
    t.start();
    // Short slices, so that timers and clicks are served while the reader waits.
    do {
        processMessages();
        const qint64 left = scaled - t.elapsed();
        if (left <= 0)
            break;
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(left, 10)));
    } while (true);
}

}  // namespace feigtiming

FeigTagHost& nullFeigTagHost()
{
    static FeigTagHost host;
    return host;
}
