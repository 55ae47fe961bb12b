#include <gtest/gtest.h>

#include "platform/controls/ToolTipTiming.h"

namespace {

constexpr uintptr_t kA = 1;
constexpr uintptr_t kB = 2;

TEST(ToolTipTimingTest, InitialDelayNeedsTheStillPointer)
{
    CToolTipTiming t;
    t.SetAutomatic(500);
    EXPECT_EQ(t.Initial(), 500);
    EXPECT_EQ(t.AutoPop(), 5000);
    EXPECT_EQ(t.Reshow(), 100);

    t.PointerAt(kA, true, 1000);
    EXPECT_EQ(t.NextDue(), 1500u);
    t.Tick(1499);
    EXPECT_EQ(t.Shown(), 0u);
    // A move restarts the wait; a report in place does not.
    t.PointerAt(kA, true, 1400);
    t.PointerAt(kA, false, 1800);
    t.Tick(1899);
    EXPECT_EQ(t.Shown(), 0u);
    t.Tick(1900);
    EXPECT_EQ(t.Shown(), kA);
    // Shown: moving inside the tool keeps the tip and its auto-pop time.
    t.PointerAt(kA, true, 3000);
    EXPECT_EQ(t.NextDue(), 6900u);
    t.Tick(6900);
    EXPECT_EQ(t.Shown(), 0u);
    EXPECT_EQ(t.NextDue(), CToolTipTiming::kNever);
    // It comes back only after the pointer left the tool.
    t.PointerAt(kA, true, 7000);
    EXPECT_EQ(t.NextDue(), CToolTipTiming::kNever);
    t.PointerAt(0, true, 7100);
    t.PointerAt(kA, true, 7200);
    t.Tick(7700);
    EXPECT_EQ(t.Shown(), kA);
}

TEST(ToolTipTimingTest, NeighbourToolsUseTheReshowDelay)
{
    CToolTipTiming t;
    t.SetInitial(400);
    t.SetAutoPop(2000);
    t.SetReshow(50);
    t.PointerAt(kA, true, 0);
    t.Tick(400);
    ASSERT_EQ(t.Shown(), kA);
    t.PointerAt(kB, true, 500);
    EXPECT_EQ(t.Shown(), 0u);  // the old tip goes at once
    t.Tick(550);
    EXPECT_EQ(t.Shown(), kB);
    // Through empty space the full initial delay applies again.
    t.PointerAt(0, true, 600);
    t.PointerAt(kA, true, 700);
    t.Tick(750);
    EXPECT_EQ(t.Shown(), 0u);
    t.Tick(1100);
    EXPECT_EQ(t.Shown(), kA);
}

TEST(ToolTipTimingTest, ButtonsPopAndDeactivationAndZeroDelay)
{
    CToolTipTiming t;
    t.SetInitial(0);
    t.SetAutoPop(2000);
    t.PointerAt(kA, true, 100);
    EXPECT_EQ(t.Shown(), kA);  // no initial delay: shown at once
    t.ButtonDown();
    EXPECT_EQ(t.Shown(), 0u);
    t.PointerAt(kA, true, 200);
    EXPECT_EQ(t.Shown(), 0u);
    t.PointerAt(kB, true, 300);
    EXPECT_EQ(t.Shown(), kB);
    t.Pop();
    EXPECT_EQ(t.Shown(), 0u);

    t.Activate(false);
    t.PointerAt(kA, true, 400);
    EXPECT_EQ(t.Shown(), 0u);
    EXPECT_EQ(t.Current(), 0u);
    t.Activate(true);
    t.PointerAt(kA, true, 500);
    EXPECT_EQ(t.Shown(), kA);
    t.Forget(kA);
    EXPECT_EQ(t.Shown(), 0u);
    EXPECT_EQ(t.Current(), 0u);
}

}  // namespace
