/*
 * Turns simulated keys, mouse actions and window actions into the input events and host calls the
 * window layer works from. Input methods only queue; nothing reaches a window until PumpUntilIdle,
 * or AdvanceTime which calls it, takes messages out and dispatches them. The recorded beeps, the
 * quit state and the wait hook are globals that last until Reset, so a test starts with Begin.
 * Time is the virtual clock, which AdvanceTime moves from one timer to the next.
 */
#include "platform/window/TestInput.h"

#include <cstdio>

#include "platform/base/Clock.h"
#include "platform/window/HostEvents.h"
#include "platform/window/KeyChars.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowSystem.h"

namespace {

std::vector<CTestInput::BeepRecord> g_beeps;
bool g_quitSeen = false;
int g_quitCode = 0;
std::function<bool()> g_waitHook;
// Set while the wait hook runs, so a modal loop started inside the hook doesn't call it again.
bool g_inHook = false;

bool ModifierDown(UINT vk)
{
    // The high bit means the key is down; the low bit, used for Caps Lock in TypedBy, is the
    // toggle state.
    return (WindowSystem::Get().asyncKeyState[vk] & 0x80) != 0;
}

void QueueKey(UINT vk, bool down, bool autoRepeat, std::string chars)
{
    InputEvent e;
    e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    e.vk = vk;
    e.extended = IsExtendedKey(vk);
    e.autoRepeat = autoRepeat;
    e.chars = std::move(chars);
    e.screen = WindowSystem::Get().cursorPos;
    QueueInput(std::move(e));
}

// Works out the characters from the key states at the time of queueing, so Shift or Ctrl must go
// down before the key they affect.
std::string TypedBy(UINT vk)
{
    const BYTE* s = WindowSystem::Get().asyncKeyState;
    const bool shift = (s[VK_SHIFT] & 0x80) != 0;
    const bool ctrl = (s[VK_CONTROL] & 0x80) != 0;
    const bool caps = (s[VK_CAPITAL] & 0x01) != 0;
    return CharsForKey(vk, shift, ctrl, caps);
}

void QueueMouse(InputEvent::Kind kind, CPoint screen, int button, HWND topLevel, int delta = 0)
{
    InputEvent e;
    e.kind = kind;
    e.screen = screen;
    e.button = button;
    e.topLevel = topLevel;
    e.wheelDelta = delta;
    // The cursor moves when the event is queued, not when it is dispatched; key events queued
    // later carry this position.
    WindowSystem::Get().cursorPos = screen;
    QueueInput(std::move(e));
}

CPoint ToScreen(HWND hwnd, CPoint client)
{
    POINT p = client;
    ClientToScreen(hwnd, &p);
    return CPoint(p);
}

}  // namespace

void RecordBeep(DWORD frequency, DWORD duration, UINT type, bool isMessageBeep)
{
    CTestInput::BeepRecord b;
    b.frequency = frequency;
    b.duration = duration;
    b.type = type;
    b.messageBeep = isMessageBeep;
    g_beeps.push_back(b);
}

bool RunModalWaitHook()
{
    // False, with no hook set or the hook already running, tells the waiting loop that no more
    // input will come.
    if (!g_waitHook || g_inHook)
        return false;
    g_inHook = true;
    const bool more = g_waitHook();
    g_inHook = false;
    return more;
}

void CTestInput::Begin(bool toolkitWindows)
{
    // The backend and the clock are chosen first, so that Reset already runs under them.
    SetHeadlessBackend(!toolkitWindows);
    CClock::SetVirtual(true);
    Reset();
}

void CTestInput::Reset()
{
    g_waitHook = nullptr;
    SetMessageLoopClient(nullptr);
    WindowSystem::Get().Reset();
    // Comes after the windows are gone, so beeps made while they were being destroyed are dropped
    // too.
    g_beeps.clear();
    g_quitSeen = false;
    g_quitCode = 0;
}

void CTestInput::KeyDown(UINT vk, bool autoRepeat)
{
    QueueKey(vk, true, autoRepeat, TypedBy(vk));
}

void CTestInput::KeyUp(UINT vk)
{
    QueueKey(vk, false, false, {});
}

void CTestInput::PressKey(UINT vk, UINT modifiers)
{
    const struct {
        UINT flag;
        UINT vk;
    } mods[] = {{kCtrl, VK_CONTROL}, {kAlt, VK_MENU}, {kShift, VK_SHIFT}};
    for (const auto& m : mods) {
        // A modifier already held isn't pressed a second time.
        if ((modifiers & m.flag) && !ModifierDown(m.vk))
            KeyDown(m.vk);
    }
    KeyDown(vk);
    KeyUp(vk);
    // Released in reverse order: Ctrl, Alt, Shift go down and Shift, Alt, Ctrl come up.
    for (int i = 2; i >= 0; --i) {
        if (modifiers & mods[i].flag)
            KeyUp(mods[i].vk);
    }
}

void CTestInput::TypeChar(unsigned char ch)
{
    UINT vk = 0;
    bool shift = false;
    KeyForChar(ch, &vk, &shift);
    // No key types this character, so it travels as a bare Char event with no key down or up
    // around it.
    if (!vk) {
        InputEvent e;
        e.kind = InputEvent::Kind::Char;
        e.chars = std::string(1, static_cast<char>(ch));
        QueueInput(std::move(e));
        return;
    }
    // Shift is pressed and released here only if it isn't already held, so a Shift the test holds
    // down stays down.
    const bool holdShift = shift && !ModifierDown(VK_SHIFT);
    if (holdShift)
        KeyDown(VK_SHIFT);
    KeyDown(vk);
    KeyUp(vk);
    if (holdShift)
        KeyUp(VK_SHIFT);
}

void CTestInput::TypeText(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        TypeChar(static_cast<unsigned char>(text[i]));
}

void CTestInput::MouseMove(HWND hwnd, CPoint client)
{
    QueueMouse(InputEvent::Kind::MouseMove, ToScreen(hwnd, client), 0, GetAncestorTopLevel(hwnd));
}

void CTestInput::MouseDown(HWND hwnd, CPoint client, int button)
{
    QueueMouse(InputEvent::Kind::ButtonDown, ToScreen(hwnd, client), button, GetAncestorTopLevel(hwnd));
}

void CTestInput::MouseUp(HWND hwnd, CPoint client, int button)
{
    QueueMouse(InputEvent::Kind::ButtonUp, ToScreen(hwnd, client), button, GetAncestorTopLevel(hwnd));
}

void CTestInput::Click(HWND hwnd, CPoint client, int button)
{
    MouseDown(hwnd, client, button);
    MouseUp(hwnd, client, button);
}

void CTestInput::DoubleClick(HWND hwnd, CPoint client)
{
    // The clock doesn't move between the two clicks, so they fall within the double-click time.
    Click(hwnd, client);
    Click(hwnd, client);
}

void CTestInput::Wheel(HWND hwnd, CPoint client, int delta)
{
    QueueMouse(InputEvent::Kind::Wheel, ToScreen(hwnd, client), 0, GetAncestorTopLevel(hwnd), delta);
}

void CTestInput::MouseMoveScreen(CPoint screen)
{
    // With no window given, the event carries just the screen point and a null top-level window.
    QueueMouse(InputEvent::Kind::MouseMove, screen, 0, nullptr);
}

void CTestInput::MouseDownScreen(CPoint screen, int button)
{
    QueueMouse(InputEvent::Kind::ButtonDown, screen, button, nullptr);
}

void CTestInput::MouseUpScreen(CPoint screen, int button)
{
    QueueMouse(InputEvent::Kind::ButtonUp, screen, button, nullptr);
}

void CTestInput::PumpUntilIdle()
{
    CMessageLoopClient* client = GetMessageLoopClient();
    // Each round empties the queue and then does idle work, which may post more messages and so
    // need another round. The limits on rounds, messages and idle calls keep a test from hanging
    // on code that never settles.
    for (int round = 0; round < 10000; ++round) {
        bool idleDue = false;
        MSG msg;
        int dispatched = 0;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (++dispatched > 1000000) {
                std::fprintf(stderr, "veltra: messages keep coming; giving up the pump\n");
                return;
            }
            if (msg.message == WM_QUIT) {
                g_quitSeen = true;
                g_quitCode = static_cast<int>(msg.wParam);
                // The quit is only noted; the messages behind it are still dispatched.
                continue;
            }
            // A message the client has handled in PreTranslateMessage must not be dispatched as
            // well.
            if (!client->PreTranslateMessage(&msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
            if (client->IsIdleMessage(&msg))
                idleDue = true;
        }
        // Idle work runs only if some message of this round called for it. It stops when OnIdle
        // answers false or new messages wait.
        if (idleDue) {
            for (LONG count = 0; count < 1000 && !HasPendingMessages(); ++count) {
                if (!client->OnIdle(count))
                    break;
            }
        }
        if (!HasPendingMessages())
            return;
    }
}

void CTestInput::AdvanceTime(DWORD ms)
{
    PumpUntilIdle();
    // Taken after the first pump, so ms counts from the moment the waiting work is done.
    const uint64_t target = CClock::TickCount() + ms;
    for (int guard = 0; guard < 1000000; ++guard) {
        const uint64_t due = NextTimerDue();
        // With no timers left, due is UINT64_MAX and the loop ends here.
        if (due > target)
            break;
        const uint64_t now = CClock::TickCount();
        // An overdue timer fires without moving the clock; the unsigned difference would otherwise
        // wrap. For a 30 ms timer set at 1000, advancing by 100 stops at 1030, 1060 and 1090, and
        // the step after the loop goes on to 1100.
        if (due > now)
            CClock::Advance(due - now);
        PumpUntilIdle();
    }
    const uint64_t now = CClock::TickCount();
    if (target > now)
        CClock::Advance(target - now);
    PumpUntilIdle();
}

void CTestInput::Activate(HWND topLevel)
{
    HostActivated(GetAncestorTopLevel(topLevel), false);
}

void CTestInput::DeactivateApp()
{
    HostApplicationDeactivated();
}

void CTestInput::CloseBox(HWND topLevel)
{
    HostCloseRequested(topLevel);
}

void CTestInput::UserResize(HWND topLevel, int width, int height)
{
    RECT r;
    if (!GetWindowRect(topLevel, &r))
        return;
    // The top left corner stays put; width and height are those of the whole window, frame
    // included.
    HostGeometryChanged(topLevel, CRect(r.left, r.top, r.left + width, r.top + height));
}

std::vector<CTestInput::BeepRecord> CTestInput::TakeBeeps()
{
    std::vector<BeepRecord> out;
    // Swapping hands over the records and leaves the list empty for the next call.
    out.swap(g_beeps);
    return out;
}

bool CTestInput::QuitSeen(int* exitCode)
{
    // Written even when no quit was seen; the code is then 0.
    if (exitCode)
        *exitCode = g_quitCode;
    return g_quitSeen;
}

void CTestInput::SetWaitHook(std::function<bool()> hook)
{
    g_waitHook = std::move(hook);
}
