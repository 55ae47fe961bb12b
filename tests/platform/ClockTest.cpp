/*
 * Drives the virtual clock by hand and checks that its local time and its tick count move together
 * on Advance but apart on SetLocalTime. The clock is static state shared by the whole process, so
 * each test switches it to virtual first and back at the end.
 */
#include <gtest/gtest.h>

#include "platform/base/Clock.h"

namespace {

// The weekday is left at 0.
SYSTEMTIME At(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second, WORD ms)
{
    SYSTEMTIME t{};
    t.wYear = year;
    t.wMonth = month;
    t.wDay = day;
    t.wHour = hour;
    t.wMinute = minute;
    t.wSecond = second;
    t.wMilliseconds = ms;
    return t;
}

}  // namespace

TEST(Clock, VirtualClockMovesOnlyWhenTold)
{
    CClock::SetVirtual(true);
    CClock::SetLocalTime(At(2002, 4, 15, 23, 59, 59, 0));
    const uint64_t t0 = CClock::TickCount();
    EXPECT_EQ(CClock::TickCount(), t0);
    // 23:59:59.000 plus 1500 ms is 00:00:00.500 on the next day, so the carry runs through
    // seconds, minutes, hours and the date.
    CClock::Advance(1500);
    EXPECT_EQ(CClock::TickCount(), t0 + 1500);
    const SYSTEMTIME now = CClock::LocalTime();
    EXPECT_EQ(now.wYear, 2002);
    EXPECT_EQ(now.wMonth, 4);
    EXPECT_EQ(now.wDay, 16);  // a second and a half past midnight
    EXPECT_EQ(now.wHour, 0);
    EXPECT_EQ(now.wSecond, 0);
    EXPECT_EQ(now.wMilliseconds, 500);
    CClock::SetVirtual(false);
    EXPECT_FALSE(CClock::IsVirtual());
}

TEST(Clock, SettingTheTimeSetsItsMillisecondsOnARunningClock)
{
    CClock::SetVirtual(true);
    // 12345 leaves 345 ms over a whole second, which would show up in the milliseconds below if
    // setting the time ignored it.
    CClock::Advance(12345);  // the clock has run a while, not on a whole second
    const uint64_t ticks = CClock::TickCount();
    for (const WORD ms : {0, 1, 999}) {
        CClock::SetLocalTime(At(2001, 12, 31, 23, 59, 59, ms));
        const SYSTEMTIME now = CClock::LocalTime();
        EXPECT_EQ(now.wSecond, 59) << ms;
        EXPECT_EQ(now.wMilliseconds, ms);
        EXPECT_EQ(CClock::TickCount(), ticks);  // ticks never jump
    }
    // The last round left 23:59:59.999 on 31 December 2001, so a single millisecond carries into
    // the new year.
    CClock::Advance(1);
    const SYSTEMTIME next = CClock::LocalTime();
    EXPECT_EQ(next.wYear, 2002);
    EXPECT_EQ(next.wMilliseconds, 0);
    CClock::SetVirtual(false);
}
