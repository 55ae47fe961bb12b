// Timers on the virtual clock: due times, re-arming, killing, timer
// procedures, and a timer killed or a window destroyed while due.
#include "tests/platform/window/WindowTestSupport.h"

#include "platform/base/Clock.h"
#include "platform/window/Timers.h"

namespace {

class TimerTest : public WindowTest {};

// A timer procedure gets no pointer to test data, so its ticks go into this shared list. Each test
// that uses it has to clear it first.
std::vector<std::pair<uint64_t, UINT_PTR>> g_procTicks;
void TimerProc(HWND, UINT, UINT_PTR id, DWORD)
{
    g_procTicks.emplace_back(CClock::TickCount(), id);
}

TEST_F(TimerTest, TimersFireAtTheirIntervalsOnTheVirtualClock)
{
    Log log;
    CLogWnd w("W", &log, {WM_TIMER});
    w.logParams = true;
    CreateTop(w);
    std::vector<std::pair<uint64_t, UINT_PTR>> ticks;
    // The hook notes the time seen inside the handler, and answering false lets the default
    // processing follow.
    w.onMessage = [&](UINT m, WPARAM id, LPARAM, LRESULT*) {
        if (m == WM_TIMER)
            ticks.emplace_back(CClock::TickCount(), id);
        return false;
    };
    const uint64_t t0 = CClock::TickCount();
    EXPECT_EQ(w.SetTimer(1, 100), 1u);
    EXPECT_EQ(w.SetTimer(2, 250), 2u);
    CTestInput::AdvanceTime(99);
    EXPECT_TRUE(ticks.empty());
    CTestInput::AdvanceTime(1);
    CTestInput::AdvanceTime(400);
    // One advance of 400 ms delivers each tick separately, with the clock standing at its due time
    // rather than at the end of the advance. At t0 + 500 both timers are due, and timer 1 comes
    // first.
    std::vector<std::pair<uint64_t, UINT_PTR>> expected = {
        {t0 + 100, 1}, {t0 + 200, 1}, {t0 + 250, 2}, {t0 + 300, 1}, {t0 + 400, 1}, {t0 + 500, 1}, {t0 + 500, 2},
    };
    EXPECT_EQ(ticks, expected);
}

TEST_F(TimerTest, SettingAgainRestartsAndKillingStops)
{
    // The log may be null only because the watch set is not empty and WM_USER is never sent here.
    // The hook still sees WM_TIMER, as it runs for unwatched messages too.
    CLogWnd w("W", nullptr, {WM_USER});
    CreateTop(w);
    std::vector<uint64_t> ticks;
    const uint64_t t0 = CClock::TickCount();
    w.onMessage = [&](UINT m, WPARAM, LPARAM, LRESULT*) {
        if (m == WM_TIMER) {
            ticks.push_back(CClock::TickCount() - t0);
            // Killing the timer from its own handler must end it: the clock runs on to 1060, yet
            // nothing follows the tick at 260.
            if (ticks.size() == 2)
                w.KillTimer(7);
        }
        return false;
    };
    w.SetTimer(7, 100);
    CTestInput::AdvanceTime(60);
    w.SetTimer(7, 100);   // restarts at 60: due at 160
    CTestInput::AdvanceTime(1000);
    EXPECT_EQ(ticks, (std::vector<uint64_t>{160, 260}));
    EXPECT_FALSE(w.KillTimer(7));
    EXPECT_FALSE(w.KillTimer(8));
}

TEST_F(TimerTest, ProceduresThreadTimersAndDestroyedWindows)
{
    CWnd w;
    CreateTop(w);
    g_procTicks.clear();
    const uint64_t t0 = CClock::TickCount();
    w.SetTimer(3, 50, &TimerProc);
    // Without a window the id passed in is not used. The answer is the id that the procedure
    // receives and that KillTimer needs.
    const UINT_PTR thread = SetTimer(nullptr, 0, 30, &TimerProc);
    EXPECT_NE(thread, 0u);
    CTestInput::AdvanceTime(60);
    EXPECT_EQ(g_procTicks, (std::vector<std::pair<uint64_t, UINT_PTR>>{{t0 + 30, thread}, {t0 + 50, 3}, {t0 + 60, thread}}));
    KillTimer(nullptr, thread);
    g_procTicks.clear();
    // Kept because m_hWnd is cleared by the destruction, and the last check needs the dead handle.
    const HWND gone = w.m_hWnd;
    w.DestroyWindow();   // its timers go with it
    CTestInput::AdvanceTime(500);
    EXPECT_TRUE(g_procTicks.empty());
    EXPECT_EQ(SetTimer(gone, 1, 10, nullptr), 0u);
}

TEST_F(TimerTest, ShortIntervalsCountAsTenMilliseconds)
{
    CWnd w;
    CreateTop(w);
    g_procTicks.clear();
    const uint64_t t0 = CClock::TickCount();
    w.SetTimer(1, 0, &TimerProc);
    CTestInput::AdvanceTime(25);
    // An interval of 0 becomes 10, so 25 ms hold the ticks at 10 and 20. The next would be due at
    // 30.
    EXPECT_EQ(g_procTicks, (std::vector<std::pair<uint64_t, UINT_PTR>>{{t0 + 10, 1}, {t0 + 20, 1}}));
}

}  // namespace
