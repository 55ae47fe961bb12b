// Keyboard and mouse input as message sequences: key down, character and
// key up with repeat counts and the previous-state bit, Ctrl codes, key
// states, double clicks only for classes that ask, WM_SETCURSOR on every
// move, the wheel, and PreTranslateMessage.
#include "tests/platform/window/WindowTestSupport.h"

#include "platform/base/Clock.h"
#include "platform/window/Cursor.h"
#include "platform/window/Focus.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageLoop.h"

namespace {

class InputTest : public WindowTest {};

// Records key messages as "KEYDOWN 41 r1 p0", "CHAR 'a'", ...
class CKeyLog : public CWnd {
public:
    std::vector<std::string> log;
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
    {
        static const std::pair<UINT, const char*> names[] = {
            {WM_KEYDOWN, "KEYDOWN"}, {WM_KEYUP, "KEYUP"}, {WM_CHAR, "CHAR"},
            {WM_SYSKEYDOWN, "SYSKEYDOWN"}, {WM_SYSKEYUP, "SYSKEYUP"}, {WM_SYSCHAR, "SYSCHAR"},
        };
        for (const auto& [msg, name] : names) {
            if (m != msg)
                continue;
            char buf[64];
            const unsigned lp = static_cast<unsigned>(l);
            // Characters are logged as decimal codes and keys as two hex digits, so typing "a"
            // gives "KEYDOWN 41" but "CHAR 97". Character entries leave out the lParam.
            if (m == WM_CHAR || m == WM_SYSCHAR)
                std::snprintf(buf, sizeof buf, "%s %u", name, static_cast<unsigned>(w));
            else
                std::snprintf(buf, sizeof buf, "%s %02X r%u p%u", name, static_cast<unsigned>(w), lp & 0xFFFF, (lp >> 30) & 1);
            log.push_back(buf);
            // A negative state means the key is down. It's sampled inside the handler because by
            // then the release of Shift may already be waiting in the queue; the state must match
            // the message being handled.
            if (m == WM_KEYDOWN && w == VK_TAB)
                shiftAtTab = GetKeyState(VK_SHIFT) < 0;
        }
        // Logged messages still get their default handling, so recording doesn't change the
        // behaviour under test.
        return CWnd::WindowProc(m, w, l);
    }
    bool shiftAtTab = false;
};

TEST_F(InputTest, TypingGivesKeyDownCharKeyUp)
{
    CKeyLog w;
    CreateTop(w);
    w.SetFocus();
    // The capital needs Shift, whose own key-down and key-up (hex 10) enclose those of B. The tab
    // arrives both as a key and as character 9.
    CTestInput::TypeText("aB\t");
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(w.log, (std::vector<std::string>{
                         "KEYDOWN 41 r1 p0", "CHAR 97", "KEYUP 41 r1 p1",
                         "KEYDOWN 10 r1 p0", "KEYDOWN 42 r1 p0", "CHAR 66", "KEYUP 42 r1 p1", "KEYUP 10 r1 p1",
                         "KEYDOWN 09 r1 p0", "CHAR 9", "KEYUP 09 r1 p1",
                     }));
}

TEST_F(InputTest, ControlCodesAndSpecialKeys)
{
    CKeyLog w;
    CreateTop(w);
    w.SetFocus();
    struct Case {
        UINT vk;
        UINT mods;
        std::vector<unsigned> chars;
    } cases[] = {
        {'A', CTestInput::kCtrl, {1}},
        {'Z', CTestInput::kCtrl, {26}},
        {VK_RETURN, 0, {13}},
        {VK_BACK, 0, {8}},
        {VK_ESCAPE, 0, {27}},
        {VK_TAB, CTestInput::kShift, {9}},
        {VK_LEFT, 0, {}},
        {VK_F2, 0, {}},
        {'7', CTestInput::kShift, {'&'}},
        {VK_OEM_2, 0, {'/'}},
    };
    for (const Case& c : cases) {
        // Without clearing, characters of the previous case would be counted again.
        w.log.clear();
        CTestInput::PressKey(c.vk, c.mods);
        CTestInput::PumpUntilIdle();
        std::vector<unsigned> chars;
        for (const std::string& s : w.log) {
            // The match is anchored at the start, so a "SYSCHAR 102" entry wouldn't pass for a
            // character. Five is the length of "CHAR ", leaving just the number.
            if (s.rfind("CHAR ", 0) == 0)
                chars.push_back(static_cast<unsigned>(std::stoul(s.substr(5))));
        }
        EXPECT_EQ(chars, c.chars) << "key " << c.vk;
    }
    EXPECT_TRUE(w.shiftAtTab);   // the key state is that of the message handled
}

TEST_F(InputTest, HoldingAKeyRepeatsWithThePreviousStateBit)
{
    CKeyLog w;
    CreateTop(w);
    w.SetFocus();
    CTestInput::KeyDown(VK_SPACE);
    // The flag marks an automatic repeat. Each repeat stays a message of its own with count 1 and
    // its own character, not one key-down with a higher count; only the previous-state bit sets it
    // apart from the first press.
    CTestInput::KeyDown(VK_SPACE, true);
    CTestInput::KeyDown(VK_SPACE, true);
    CTestInput::KeyUp(VK_SPACE);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(w.log, (std::vector<std::string>{"KEYDOWN 20 r1 p0", "CHAR 32", "KEYDOWN 20 r1 p1", "CHAR 32",
                                               "KEYDOWN 20 r1 p1", "CHAR 32", "KEYUP 20 r1 p1"}));
    // After the release the high bit is clear, so the state is no longer negative.
    EXPECT_GE(GetKeyState(VK_SPACE), 0);
}

TEST_F(InputTest, AltMakesSystemKeysAndCharsGoWhereTheFocusIsWhenTheyComeUp)
{
    CKeyLog a, b;
    CreateTop(a);
    CreateChild(b, a, CRect(0, 0, 10, 10), 1);
    a.SetFocus();
    // Alt itself (hex 12) comes as a system key too, both down and up. F keeps its key code 46,
    // while its character is the lower-case 102, as no Shift is held.
    CTestInput::PressKey('F', CTestInput::kAlt);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(a.log, (std::vector<std::string>{"SYSKEYDOWN 12 r1 p0", "SYSKEYDOWN 46 r1 p0", "SYSCHAR 102",
                                               "SYSKEYUP 46 r1 p1", "SYSKEYUP 12 r1 p1"}));
    // A key-down handler moving the focus: the character still goes to the
    // window that had the key-down, the key-up to the new focus.
    a.log.clear();
    // Both events are queued before any focus change, so the test can show that the key-up's
    // target is settled only when it is taken out.
    CTestInput::KeyDown('X');
    CTestInput::KeyUp('X');
    MSG msg;
    // The key-down is taken out by hand to stop between it and the rest. TranslateMessage queues
    // the character for a, the window of the key-down; only then does the focus move to b, and the
    // pump delivers what is left.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    b.SetFocus();
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(a.log, (std::vector<std::string>{"KEYDOWN 58 r1 p0", "CHAR 120"}));
    EXPECT_EQ(b.log, (std::vector<std::string>{"KEYUP 58 r1 p1"}));
}

TEST_F(InputTest, DoubleClicksOnlyForClassesThatAskAndSetCursorOnEveryMove)
{
    Log log;
    const std::set<UINT> watch{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_SETCURSOR, WM_MOUSEMOVE};
    CLogWnd top("T", &log, watch);
    CreateTop(top);
    CLogWnd plain("P", &log, watch);
    // Class style 0 means no double clicks, and the I-beam gives this window a cursor that can be
    // told from the arrow. The other child uses the test class, which does ask for double clicks.
    ASSERT_TRUE(plain.CreateEx(0, RegisterWindowClass(0, LoadCursor(nullptr, IDC_IBEAM)), "", WS_CHILD | WS_VISIBLE,
                               CRect(0, 0, 50, 50), &top, 1));
    CLogWnd dbl("D", &log, watch);
    CreateChild(dbl, top, CRect(60, 0, 110, 50), 2);

    log.clear();
    // Each button event yields three entries: WM_SETCURSOR at the child, the same at the parent,
    // since the child's default asks it first, then the button message. Four events on two windows
    // make 24 entries. The second press is another WM_LBUTTONDOWN for P but a WM_LBUTTONDBLCLK for
    // D. WM_MOUSEMOVE is watched as well, so its absence shows that these clicks send none.
    CTestInput::DoubleClick(plain, CPoint(5, 5));
    CTestInput::DoubleClick(dbl, CPoint(5, 5));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(log, (Log{"P:WM_SETCURSOR", "T:WM_SETCURSOR", "P:WM_LBUTTONDOWN", "P:WM_SETCURSOR", "T:WM_SETCURSOR",
                        "P:WM_LBUTTONUP", "P:WM_SETCURSOR", "T:WM_SETCURSOR", "P:WM_LBUTTONDOWN", "P:WM_SETCURSOR",
                        "T:WM_SETCURSOR", "P:WM_LBUTTONUP", "D:WM_SETCURSOR", "T:WM_SETCURSOR", "D:WM_LBUTTONDOWN",
                        "D:WM_SETCURSOR", "T:WM_SETCURSOR", "D:WM_LBUTTONUP", "D:WM_SETCURSOR", "T:WM_SETCURSOR",
                        "D:WM_LBUTTONDBLCLK", "D:WM_SETCURSOR", "T:WM_SETCURSOR", "D:WM_LBUTTONUP"}));
    // The last events were over D, so the cursor is the one of its class.
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));

    // Slow clicks are two single clicks.
    log.clear();
    CTestInput::Click(dbl, CPoint(5, 5));
    CTestInput::PumpUntilIdle();
    // The first click must be pumped before the clock moves, and one unit past the limit is enough
    // to separate the two. Had they been joined, the second press would be a WM_LBUTTONDBLCLK and
    // the count would stay at 1.
    CClock::Advance(GetDoubleClickTime() + 1);
    CTestInput::Click(dbl, CPoint(5, 5));
    CTestInput::PumpUntilIdle();
    int downs = 0;
    for (const std::string& s : log)
        downs += s == "D:WM_LBUTTONDOWN";
    EXPECT_EQ(downs, 2);

    // Moving over a window shows its class cursor.
    CTestInput::MouseMove(plain, CPoint(10, 10));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_IBEAM));
}

TEST_F(InputTest, AParentAnsweringSetCursorKeepsItsShapeAndTheWaitCursorNests)
{
    CLogWnd top("T", nullptr, {WM_NULL});
    CreateTop(top);
    CWnd child;
    CreateChild(child, top, CRect(0, 0, 50, 50), 1);
    const HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
    // Returning true ends the handling with *r as the answer. TRUE from the parent tells the
    // child's default to leave the cursor alone; otherwise the child would put its class cursor
    // over the hand.
    top.onMessage = [&](UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (m != WM_SETCURSOR)
            return false;
        SetCursor(hand);
        *r = TRUE;
        return true;
    };
    CTestInput::MouseMove(child, CPoint(5, 5));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(GetCursor(), hand);

    int setCursors = 0;
    // This replaces the hook above and only counts; returning false lets the default handling go
    // on.
    top.onMessage = [&](UINT m, WPARAM, LPARAM, LRESULT*) {
        setCursors += m == WM_SETCURSOR;
        return false;
    };
    // The calls are counted: 1 + 1 - 1 leaves one wait active, so the move to (6, 6) must not ask
    // any window for a cursor. After the last -1 the count is 0 and the next move asks once.
    DoWaitCursor(1);
    DoWaitCursor(1);
    DoWaitCursor(-1);
    CTestInput::MouseMove(child, CPoint(6, 6));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(setCursors, 0);   // the wait cursor stays while any is active
    EXPECT_EQ(WaitCursorCount(), 1);
    DoWaitCursor(-1);
    CTestInput::MouseMove(child, CPoint(7, 7));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(setCursors, 1);
}

TEST_F(InputTest, MouseParametersCaptureAndWheel)
{
    Log log;
    CLogWnd top("T", &log, {WM_MOUSEWHEEL, WM_RBUTTONDOWN, WM_CONTEXTMENU});
    CreateTop(top);
    CLogWnd w("W", &log, {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP, WM_MOUSEWHEEL, WM_RBUTTONDOWN, WM_RBUTTONUP});
    // Parameters are logged for w alone, which is why the parent's entries are bare names.
    w.logParams = true;
    CreateChild(w, top, CRect(20, 30, 120, 130), 1);
    w.SetFocus();
    // Drops whatever was logged during creation and the focus change.
    log.clear();
    // Capture lasts from the press to the release, so the move and release aimed at top still go
    // to w. Without it they would go to top and the log would lack both.
    w.onMessage = [&](UINT m, WPARAM, LPARAM, LRESULT*) {
        if (m == WM_LBUTTONDOWN)
            w.SetCapture();
        if (m == WM_LBUTTONUP)
            ReleaseCapture();
        return false;
    };
    CTestInput::MouseDown(w, CPoint(3, 4));
    CTestInput::MouseMove(top, CPoint(0, 0));   // outside: negative client coordinates
    CTestInput::MouseUp(top, CPoint(0, 0));
    // Aimed at top, yet w hears it first because the wheel follows the focus. As w returns false,
    // the default passes it on to the parent.
    CTestInput::Wheel(top, CPoint(1, 1), -WHEEL_DELTA);
    CTestInput::PumpUntilIdle();
    // Coordinates are packed as 16-bit words. With w at (20, 30) in its parent, the parent's (0,
    // 0) is (-20, -30) for w, and the cast turns -20 into 65516, just as the message carries it.
    auto lp = [](int x, int y) { return std::to_string(MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y))); };
    // Wheel messages carry screen coordinates, unlike the others here: (1, 1) in the client area
    // of top is (101, 101) on the screen.
    POINT screen{101, 101};
    EXPECT_EQ(log, (Log{"W:WM_LBUTTONDOWN(1," + lp(3, 4) + ")", "W:WM_MOUSEMOVE(1," + lp(-20, -30) + ")",
                        "W:WM_LBUTTONUP(0," + lp(-20, -30) + ")",
                        // The wheel goes to the focus window and on to its parent.
                        "W:WM_MOUSEWHEEL(" + std::to_string(MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA))) + "," +
                            lp(screen.x, screen.y) + ")",
                        "T:WM_MOUSEWHEEL"}));
    log.clear();
    // The last argument picks the right button, seen as 2 in wParam while it is down and 0 once
    // released. The context menu request follows from the default handling of the release. w
    // doesn't watch that message, so only the parent's entry shows.
    CTestInput::Click(w, CPoint(5, 5), 1);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(log, (Log{"W:WM_RBUTTONDOWN(2," + lp(5, 5) + ")", "W:WM_RBUTTONUP(0," + lp(5, 5) + ")",
                        "T:WM_CONTEXTMENU"}));
}

// An application hook and a window hook on the way out of the queue.
class CEatingClient : public CMessageLoopClient {
public:
    std::vector<UINT> seen;
    BOOL PreTranslateMessage(MSG* msg) override
    {
        seen.push_back(msg->message);
        // TRUE takes the message out of the loop, so it is neither translated nor dispatched. For
        // the rest, the base call must be made: it gives the windows' own hooks their turn.
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_F2)
            return TRUE;
        return CMessageLoopClient::PreTranslateMessage(msg);
    }
};

class CTabEater : public CKeyLog {
public:
    // Eats only the key-down of Tab; its release passes.
    BOOL PreTranslateMessage(MSG* msg) override { return msg->message == WM_KEYDOWN && msg->wParam == VK_TAB; }
};

TEST_F(InputTest, PreTranslateMessageSeesMessagesBeforeDispatchFromTheWindowUp)
{
    CTabEater dialog;
    CreateTop(dialog);
    CKeyLog field;
    CreateChild(field, dialog, CRect(0, 0, 10, 10), 1);
    field.SetFocus();
    CEatingClient client;
    SetMessageLoopClient(&client);
    CTestInput::PressKey(VK_F2);
    // The message is addressed to the field, but the hook that eats it belongs to the parent. This
    // works because the hooks are asked from the target window upwards.
    CTestInput::PressKey(VK_TAB);
    CTestInput::PressKey('Q');
    CTestInput::PumpUntilIdle();
    // F2 and Tab are eaten before translation: no key-down, no character.
    EXPECT_EQ(field.log, (std::vector<std::string>{"KEYUP 71 r1 p1", "KEYUP 09 r1 p1", "KEYDOWN 51 r1 p0", "CHAR 113",
                                                   "KEYUP 51 r1 p1"}));
    EXPECT_TRUE(dialog.log.empty());
    // The client is a local object, so it must be unregistered before it goes out of scope.
    SetMessageLoopClient(nullptr);
}

}  // namespace
