// For start-up measurements: once the watched window has been painted for the first time, the moment
// (the system's monotonic clock, in nanoseconds) goes to the output as "shown <ns>" and the program
// leaves. Header only: the benchmark's bare reference window uses it as the program does.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <functional>

class QuitAfterFirstPaint : public QObject {
public:
    // Runs after the moment is written, before leaving.
    std::function<void()> beforeLeaving;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            QTimer::singleShot(0, qApp, [this] {
                timespec t{};
                clock_gettime(CLOCK_MONOTONIC, &t);
                std::printf("shown %lld\n", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
                std::fflush(stdout);
                if (beforeLeaving)
                    beforeLeaving();
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(o, e);
    }

private:
    bool painted_ = false;
};
