/*
 * Returns the fixed time while one is valid, otherwise the system time.
 */
#include "platform/clock.h"

namespace programclock {
namespace {
QDateTime g_fixed;
}

QDateTime now() { return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime(); }
QDate today() { return now().date(); }
void setFixed(const QDateTime& t) { g_fixed = t; }

}  // namespace programclock
