// The message loop: idle processing once per burst, nested modal loops that
// keep timers and posted messages going, WM_QUIT, and application
// activation.
#include "tests/platform/window/WindowTestSupport.h"

#include "platform/base/Clock.h"
#include "platform/window/Focus.h"
#include "platform/window/MessageLoop.h"

namespace {

class MessageLoopTest : public WindowTest {};

class CIdleCounter : public CMessageLoopClient {
public:
    std::vector<LONG> calls;
    // With 2, counts 0 and 1 ask for another call and count 2 ends the round, giving three calls
    // in all.
    LONG wantMore = 2;   // answer TRUE for the first counts
    BOOL OnIdle(LONG count) override
    {
        calls.push_back(count);
        return count < wantMore;
    }
};

TEST_F(MessageLoopTest, IdleRunsOncePerBurstWithARisingCount)
{
    CWnd w;
    CreateTop(w);
    CIdleCounter idle;
    SetMessageLoopClient(&idle);
    // Uses up the messages and idle calls caused by creating the window, so that what is recorded
    // later belongs to the five posts alone.
    CTestInput::PumpUntilIdle();
    idle.calls.clear();
    for (int i = 0; i < 5; ++i)
        w.PostMessage(WM_USER);
    // The five messages are handled as one burst: idle starts at 0 once, not five times.
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(idle.calls, (std::vector<LONG>{0, 1, 2}));
    // Paint messages do not count as activity.
    idle.calls.clear();
    w.Invalidate();
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(idle.calls.empty());
    SetMessageLoopClient(nullptr);
}

TEST_F(MessageLoopTest, RunMessageLoopEndsWithTheQuitCode)
{
    CLogWnd w("W", nullptr, {WM_NULL});
    CreateTop(w);
    int posted = 0;
    w.onMessage = [&](UINT m, WPARAM, LPARAM, LRESULT*) {
        // The counter moves only for WM_USER, because the message is tested first. Messages 1 and
        // 2 post a successor; the third falls to the other branch and posts the quit code.
        if (m == WM_USER && ++posted < 3)
            w.PostMessage(WM_USER);
        else if (m == WM_USER)
            PostQuitMessage(7);
        return false;
    };
    w.PostMessage(WM_USER);
    EXPECT_EQ(RunMessageLoop(), 7);
    EXPECT_EQ(posted, 3);
}

TEST_F(MessageLoopTest, ModalLoopsDispatchTimersAndPostedMessagesUntilEnded)
{
    Log log;
    CLogWnd owner("O", &log, {WM_ENTERIDLE});
    CreateTop(owner);
    CLogWnd dialog("D", &log, {WM_TIMER, WM_USER, WM_KICKIDLE});
    // The owner matters here: it is the window that gets WM_ENTERIDLE while the dialog's loop has
    // nothing to do.
    ASSERT_TRUE(dialog.CreateEx(0, TestClass(), "dialog", WS_POPUP | WS_VISIBLE, 10, 10, 100, 100, owner.m_hWnd, nullptr));
    int ticks = 0;
    dialog.onMessage = [&](UINT m, WPARAM, LPARAM, LRESULT* r) {
        // EndModalLoop sets the value that RunModalLoop returns, here 5 on the third tick.
        if (m == WM_TIMER && ++ticks == 3)
            dialog.EndModalLoop(5);
        // The answer 0 says that no more idle work is wanted, so the loop can go on to wait; a
        // nonzero answer would ask for another round.
        if (m == WM_KICKIDLE) {
            *r = 0;
            return true;
        }
        return false;
    };
    dialog.PostMessage(WM_USER);
    dialog.SetTimer(1, 100);
    // With nothing to do, the modal loop's wait moves the clock on.
    CTestInput::SetWaitHook([] {
        CClock::Advance(50);
        return true;
    });
    EXPECT_EQ(dialog.RunModalLoop(), 5);
    EXPECT_EQ(ticks, 3);
    // Fatal, since the entries are indexed next. Only the start of the log is compared: the posted
    // message comes before any idling, and the owner is told before the dialog.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], "D:WM_USER");
    EXPECT_EQ(log[1], "O:WM_ENTERIDLE");
    EXPECT_EQ(log[2], "D:WM_KICKIDLE");
    EXPECT_EQ(ModalLoopDepth(), 0);
}

TEST_F(MessageLoopTest, AQuitInsideAModalLoopEndsItAndIsPostedAgain)
{
    CLogWnd dialog("D", nullptr, {WM_NULL});
    CreateTop(dialog);
    dialog.onMessage = [](UINT m, WPARAM, LPARAM, LRESULT*) {
        if (m == WM_USER)
            PostQuitMessage(3);
        return false;
    };
    dialog.PostMessage(WM_USER);
    bool ended = false;
    // The condition stays true throughout, so only the quit message can end this loop, which the
    // FALSE result reports. The quit is posted again for the loop outside; the pump after this
    // picks it up with its code 3.
    EXPECT_FALSE(RunModalLoop([&] { return !ended; }, dialog.m_hWnd));
    CTestInput::PumpUntilIdle();
    int code = 0;
    EXPECT_TRUE(CTestInput::QuitSeen(&code));
    EXPECT_EQ(code, 3);
}

TEST_F(MessageLoopTest, ALoopWithNothingToWaitForGivesUpInsteadOfHanging)
{
    CWnd dialog;
    CreateTop(dialog);
    // The condition never ends the loop, and this test posts no message and sets neither timer nor
    // wait hook. Nothing could wake it, so it must return FALSE.
    EXPECT_FALSE(RunModalLoop([] { return true; }, nullptr));
}

TEST_F(MessageLoopTest, ApplicationActivationReachesEveryTopLevel)
{
    Log log;
    CLogWnd one("One", &log, {WM_ACTIVATEAPP});
    CLogWnd two("Two", &log, {WM_ACTIVATEAPP});
    one.logParams = two.logParams = true;
    CreateTop(one);
    // Created second and so above the first, which gives the order of the log entries below.
    CreateTop(two, WS_POPUP, CRect(0, 0, 10, 10));
    log.clear();
    CTestInput::DeactivateApp();
    // Every top-level hears it, topmost first.
    EXPECT_EQ(log, (Log{"Two:WM_ACTIVATEAPP(0,0)", "One:WM_ACTIVATEAPP(0,0)"}));
    log.clear();
    // The window being activated gets no precedence: the news still goes from the top down, though
    // the active window and the focus end up at the lower one.
    CTestInput::Activate(one);
    EXPECT_EQ(log, (Log{"Two:WM_ACTIVATEAPP(1,0)", "One:WM_ACTIVATEAPP(1,0)"}));
    EXPECT_TRUE(IsApplicationActive());
    EXPECT_EQ(GetActiveWindow(), one.m_hWnd);
    EXPECT_EQ(GetFocus(), one.m_hWnd);
}

TEST_F(MessageLoopTest, TheCloseBoxAsksTheWindowToClose)
{
    Log log;
    CLogWnd w("W", &log, {WM_CLOSE, WM_DESTROY});
    CreateTop(w);
    // Takes effect without a pump. The default handling of WM_CLOSE destroys the window, which
    // also clears the handle in the object.
    CTestInput::CloseBox(w);
    EXPECT_EQ(log, (Log{"W:WM_CLOSE", "W:WM_DESTROY"}));
    EXPECT_EQ(w.m_hWnd, nullptr);
}

}  // namespace
