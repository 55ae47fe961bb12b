// Focus and capture: the order of the messages, the windows they carry, and
// windows that take the focus while hidden.
#include "tests/platform/window/WindowTestSupport.h"

#include "platform/window/Focus.h"

namespace {

// Moves focus, activation and mouse capture between small logging windows and compares the
// messages they receive, in order, with an expected list. The windows of a test share one Log, so
// its sequence shows how messages to different windows interleave. The log is cleared after the
// setup, leaving just the step under test. Where a message names another window, the entry carries
// that window's name, or null for none.
class FocusTest : public WindowTest {};

TEST_F(FocusTest, KillFocusCompletesBeforeSetFocusAndEachNamesTheOther)
{
    // Declared before the windows that hold its address, so it is destroyed after them.
    Log log;
    const std::set<UINT> watch{WM_SETFOCUS, WM_KILLFOCUS};
    CLogWnd top("T", &log, watch), a("A", &log, watch), b("B", &log, watch);
    // Adds an entry with a slash when a message has been handled. This is what shows A's handling
    // finished before B was told.
    a.logReturns = b.logReturns = true;
    CreateTop(top);
    CreateChild(a, top, CRect(0, 0, 10, 10), 1);
    CreateChild(b, top, CRect(0, 0, 10, 10), 2);
    a.SetFocus();
    log.clear();
    bool focusDuringKill = false;
    a.onMessage = [&](UINT m, WPARAM, LPARAM, LRESULT*) {
        // While A is being told of its loss, GetFocus already answers B.
        if (m == WM_KILLFOCUS)
            focusDuringKill = CWnd::GetFocus() == &b;
        return false;
    };
    // Returns the window that had the focus before.
    EXPECT_EQ(b.SetFocus(), &a);
    EXPECT_EQ(log, (Log{"A:WM_KILLFOCUS(B)", "A:/WM_KILLFOCUS", "B:WM_SETFOCUS(A)", "B:/WM_SETFOCUS"}));
    EXPECT_TRUE(focusDuringKill);
    EXPECT_EQ(CWnd::GetFocus(), &b);
    log.clear();
    EXPECT_EQ(b.SetFocus(), &b);   // nothing happens
    EXPECT_TRUE(log.empty());
}

TEST_F(FocusTest, AFocusMovedDuringKillFocusWins)
{
    Log log;
    const std::set<UINT> watch{WM_SETFOCUS, WM_KILLFOCUS};
    CLogWnd top("T", &log, watch), a("A", &log, watch), b("B", &log, watch), c("C", &log, watch);
    CreateTop(top);
    CreateChild(a, top, CRect(0, 0, 10, 10), 1);
    CreateChild(b, top, CRect(0, 0, 10, 10), 2);
    CreateChild(c, top, CRect(0, 0, 10, 10), 3);
    a.SetFocus();
    // Takes the focus elsewhere while B's SetFocus is still under way.
    a.onMessage = [&](UINT m, WPARAM, LPARAM, LRESULT*) {
        if (m == WM_KILLFOCUS)
            c.SetFocus();
        return false;
    };
    log.clear();
    b.SetFocus();
    // C is told it took over from B, because B already held the focus when A was notified. B
    // itself gets no message, since the change was overtaken before its turn came.
    EXPECT_EQ(log, (Log{"A:WM_KILLFOCUS(B)", "C:WM_SETFOCUS(B)"}));
    EXPECT_EQ(CWnd::GetFocus(), &c);
}

TEST_F(FocusTest, HiddenAndDestroyedWindows)
{
    Log log;
    const std::set<UINT> watch{WM_SETFOCUS, WM_KILLFOCUS};
    CLogWnd top("T", &log, watch), hidden("H", &log, watch);
    CreateTop(top);
    // Leaves out WS_VISIBLE and lies above the parent's client area, yet the window can still take
    // the focus.
    CreateChild(hidden, top, CRect(0, -400, 10, -390), 1, WS_CHILD | WS_TABSTOP);
    log.clear();
    hidden.SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), &hidden);
    EXPECT_EQ(log, (Log{"T:WM_KILLFOCUS(H)", "H:WM_SETFOCUS(T)"}));

    // Destroying the focus window leaves no focus, after telling it.
    log.clear();
    hidden.DestroyWindow();
    EXPECT_EQ(GetFocus(), nullptr);
    // No successor is chosen, so the message names null, and the parent does not get the focus
    // back.
    EXPECT_EQ(log, (Log{"H:WM_KILLFOCUS(null)"}));

    // Disabling the focus window takes the focus away too.
    CLogWnd d("D", &log, watch);
    CreateChild(d, top, CRect(0, 0, 10, 10), 2);
    d.SetFocus();
    log.clear();
    d.EnableWindow(FALSE);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(log, (Log{"D:WM_KILLFOCUS(null)"}));
}

TEST_F(FocusTest, FocusInAnotherTopLevelActivatesIt)
{
    Log log;
    const std::set<UINT> watch{WM_SETFOCUS, WM_KILLFOCUS, WM_ACTIVATE, WM_ACTIVATEAPP};
    CLogWnd one("One", &log, watch), two("Two", &log, watch), field("F", &log, watch);
    CreateTop(one);
    // Created last, so this window is the active one at the start.
    CreateTop(two, WS_POPUP | WS_VISIBLE, CRect(600, 100, 700, 200));
    CreateChild(field, one, CRect(0, 0, 10, 10), 1);
    EXPECT_EQ(GetActiveWindow(), two.m_hWnd);
    log.clear();
    field.SetFocus();
    EXPECT_EQ(GetActiveWindow(), one.m_hWnd);
    // Activation is settled first, with the old window told before the new one, and then the focus
    // moves. No WM_ACTIVATEAPP appears, as both windows belong to the same application.
    EXPECT_EQ(log, (Log{"Two:WM_ACTIVATE", "One:WM_ACTIVATE", "Two:WM_KILLFOCUS(F)", "F:WM_SETFOCUS(Two)"}));

    // Losing the application's activation takes the focus away.
    log.clear();
    CTestInput::DeactivateApp();
    EXPECT_FALSE(IsApplicationActive());
    EXPECT_EQ(GetFocus(), nullptr);
    // WM_ACTIVATE goes to the active window alone, WM_ACTIVATEAPP to both top-level windows, and
    // the loss of focus comes last.
    EXPECT_EQ(log, (Log{"One:WM_ACTIVATE", "One:WM_ACTIVATEAPP", "Two:WM_ACTIVATEAPP", "F:WM_KILLFOCUS(null)"}));
}

TEST_F(FocusTest, CaptureChangesAreReported)
{
    Log log;
    const std::set<UINT> watch{WM_CAPTURECHANGED, WM_MOUSEMOVE, WM_LBUTTONUP};
    CLogWnd top("T", &log, watch), a("A", &log, watch), b("B", &log, watch);
    CreateTop(top);
    CreateChild(a, top, CRect(0, 0, 50, 50), 1);
    // Starts 60 pixels to the right of A, which lies at the parent's origin.
    CreateChild(b, top, CRect(60, 0, 110, 50), 2);
    EXPECT_EQ(a.SetCapture(), nullptr);
    EXPECT_EQ(CWnd::GetCapture(), &a);
    // With the capture, the mouse over another window still talks to A,
    // in A's coordinates.
    a.logParams = true;
    log.clear();
    CTestInput::MouseMove(b, CPoint(5, 5));
    // Runs the message loop so that the mouse move is delivered before the log is read.
    CTestInput::PumpUntilIdle();
    // Point (5,5) in B is x = 60 + 5 = 65, y = 5 seen from A.
    EXPECT_EQ(log, (Log{"A:WM_MOUSEMOVE(0," + std::to_string(MAKELPARAM(65, 5)) + ")"}));
    a.logParams = false;
    log.clear();
    EXPECT_EQ(b.SetCapture(), &a);
    // The window losing the capture is told who takes it; the new owner gets no message.
    EXPECT_EQ(log, (Log{"A:WM_CAPTURECHANGED(B)"}));
    log.clear();
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(log, (Log{"B:WM_CAPTURECHANGED(null)"}));
    EXPECT_EQ(GetCapture(), nullptr);
    log.clear();
    // Releasing when nobody holds the capture still succeeds and sends nothing.
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_TRUE(log.empty());
}

}  // namespace
