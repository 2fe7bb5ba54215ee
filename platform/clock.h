// The program's clock: every "now" and "today" of the program comes from here, so that a test
// fixes the time in one place.
#pragma once

#include <QDate>
#include <QDateTime>

namespace programclock {

QDateTime now();
QDate today();
// Fixes the clock at `t`; an invalid time lets it follow the system clock again.
void setFixed(const QDateTime& t);

}  // namespace programclock
