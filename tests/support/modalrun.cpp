/*
 * Polls from a 20 ms timer started before the blocking command, since the modal window's own event
 * loop has to run the check that closes it.
 */
#include "tests/support/modalrun.h"

#include "tests/support/programstate.h"

#include <QElapsedTimer>
#include <QTimer>

namespace testsupport {

bool runModal(QWidget* window, const std::function<void()>& command, const std::function<bool()>& done, int limitMs)
{
    QElapsedTimer t;
    t.start();
    bool timedOut = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Until the window shows, neither done nor the limit is looked at, though elapsed time
        // already counts.
        if (!window->isVisible())
            return;
        const bool reached = done();
        if (!reached && t.elapsed() > limitMs)
            timedOut = true;
        if (reached || timedOut)
            window->close();
    });
    poll.start();
    command();
    poll.stop();
    return !timedOut;
}

QStringList memoLines(const QPlainTextEdit* memo) { return textLines(memo->toPlainText()); }

}  // namespace testsupport
