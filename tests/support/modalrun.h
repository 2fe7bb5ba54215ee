// Running a command that shows a modal window, in window tests.
#pragma once

#include <QPlainTextEdit>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace testsupport {

// Runs `command`, which shows `window` modally, and closes the window once `done` holds or after
// `limitMs`; false when the limit was reached.
bool runModal(QWidget* window, const std::function<void()>& command, const std::function<bool()>& done,
              int limitMs = 20000);
// The memo's lines, empty lines left out.
QStringList memoLines(const QPlainTextEdit* memo);

}  // namespace testsupport
