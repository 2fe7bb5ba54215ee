// One boundary around every event handler: an exception never leaves a Qt slot; its message is shown
// the way the application's default handler does.
#pragma once

#include <QString>
#include <exception>
#include <utility>

// Application title used as the caption of the default error box.
QString applicationTitle();
void setApplicationTitle(const QString& title);

// Shows the message of the current exception (call from a catch block).
void showCurrentException();

template <typename F>
void guarded(F&& f) noexcept
{
    try {
        std::forward<F>(f)();
    } catch (...) {
        showCurrentException();
    }
}
