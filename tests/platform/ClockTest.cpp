#include <gtest/gtest.h>

#include "platform/base/Clock.h"

TEST(Clock, VirtualClockMovesOnlyWhenTold)
{
    CClock::SetVirtual(true);
    SYSTEMTIME set;
    set.wYear = 2002;
    set.wMonth = 4;
    set.wDay = 15;
    set.wHour = 23;
    set.wMinute = 59;
    set.wSecond = 59;
    CClock::SetLocalTime(set);
    const uint64_t t0 = CClock::TickCount();
    EXPECT_EQ(CClock::TickCount(), t0);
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
