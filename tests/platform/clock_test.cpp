// One clock for the program: fixed, every "today" and "now" follows; unfixed, the system clock.
#include "platform/clock.h"

#include <gtest/gtest.h>

TEST(ProgramClock, FixedTimeIsReadAndReleased)
{
    const QDateTime t(QDate(2024, 3, 31), QTime(1, 30));
    programclock::setFixed(t);
    EXPECT_EQ(programclock::now(), t);
    EXPECT_EQ(programclock::today(), QDate(2024, 3, 31));
    programclock::setFixed(QDateTime());
    EXPECT_LE(qAbs(programclock::now().secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_EQ(programclock::today(), QDate::currentDate());
}
