/*
 * Runs the message loop over state shared in the WindowSystem singleton. PeekMessage offers posted
 * messages first, then input, quit, painting and timers, and GetMessage repeats it, waiting on the
 * backend when there is nothing to do. DispatchMessage passes what was fetched to SendMessage,
 * which calls the window directly and keeps a stack of the messages being handled.
 * TranslateMessage belongs between fetching and dispatching a key, as it queues the characters of
 * the last recorded key press.
 */
#include "platform/window/MessageQueue.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/base/Clock.h"
#include "platform/gdi/PaintPass.h"
#include "platform/window/CWnd.h"
#include "platform/window/WindowSystem.h"

namespace {

// A range of 0 to 0 means no filter.
bool InRange(UINT message, UINT min, UINT max)
{
    return (min == 0 && max == 0) || (message >= min && message <= max);
}

bool RangeTakesInput(UINT min, UINT max)
{
    if (min == 0 && max == 0)
        return true;
    // An overlap is enough, because the exact message is not known until the event is taken.
    return (min <= WM_KEYLAST && max >= WM_KEYFIRST) || (min <= WM_MOUSELAST && max >= WM_NCMOUSEMOVE);
}

// A preview of the front input event for PM_NOREMOVE: its kind and the
// window it would most likely go to, without any of the side effects of
// taking it.
void PreviewInput(const InputEvent& e, MSG* msg)
{
    WindowSystem& ws = WindowSystem::Get();
    *msg = MSG{};
    msg->time = e.time;
    msg->pt = e.screen;
    const bool key = e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp ||
                     e.kind == InputEvent::Kind::Char;
    if (key) {
        msg->hwnd = ws.focus;
        msg->message = e.kind == InputEvent::Kind::KeyUp ? WM_KEYUP : e.kind == InputEvent::Kind::Char ? WM_CHAR : WM_KEYDOWN;
        msg->wParam = e.vk;
    } else {
        // A window holding the capture gets the mouse wherever the pointer is.
        msg->hwnd = ws.capture ? ws.capture : RouteMouseTarget(e.topLevel, e.screen);
        msg->message = e.kind == InputEvent::Kind::Wheel ? WM_MOUSEWHEEL : WM_MOUSEMOVE;
    }
}

}  // namespace

LRESULT CallClassProc(WindowNode* node, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (node->proc)
        return node->proc(node->hwnd, message, wParam, lParam);
    return DefWindowProc(node->hwnd, message, wParam, lParam);
}

LRESULT DispatchToNode(WindowNode* node, UINT message, WPARAM wParam, LPARAM lParam)
{
    // An attached CWnd comes before the class procedure.
    if (CWnd* w = node->wnd)
        return w->WindowProc(message, wParam, lParam);
    return CallClassProc(node, message, wParam, lParam);
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowSystem& ws = WindowSystem::Get();
    WindowNode* node = ws.Lookup(hwnd);
    if (!node)
        return 0;
    // Declared before the pop object and so destroyed after it, covering the whole handler call.
    DispatchGuard guard(node);
    // Filled in place: a message built aside and copied in is read back
    // wider than it was written, which stalls every send.
    MSG& current = ws.dispatchStack.emplace_back();
    current.hwnd = hwnd;
    current.message = message;
    current.wParam = wParam;
    current.lParam = lParam;
    // A sent message takes the time and position of the last one fetched from the queue.
    current.time = ws.messageTime;
    current.pt = ws.messagePos;
    // The destructor removes the entry on every way out, including an exception.
    struct Pop {
        ~Pop() { WindowSystem::Get().dispatchStack.pop_back(); }
    } pop;
    return DispatchToNode(node, message, wParam, lParam);
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (proc)
        return proc(hwnd, message, wParam, lParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowSystem& ws = WindowSystem::Get();
    // A null window is allowed and posts to the loop itself; a handle that no longer exists is
    // refused.
    if (hwnd && !ws.Lookup(hwnd))
        return FALSE;
    PostedMessage p;
    p.msg.hwnd = hwnd;
    p.msg.message = message;
    p.msg.wParam = wParam;
    p.msg.lParam = lParam;
    p.msg.time = GetTickCount();
    p.msg.pt = ws.cursorPos;
    ws.posted.push_back(p);
    Backend().Wake();
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    WindowSystem& ws = WindowSystem::Get();
    // Quitting is a flag, not a queue entry, so messages already posted and input come first. A
    // second call replaces the exit code.
    ws.quitPosted = true;
    ws.quitCode = exitCode;
    Backend().Wake();
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    WindowSystem& ws = WindowSystem::Get();
    const bool remove = (removeFlags & PM_REMOVE) != 0;
    // The limit stops work that keeps creating more work from holding the caller here for ever.
    for (int rounds = 0; rounds < 64; ++rounds) {
        // Posted messages; those for windows that are gone are dropped.
        for (auto it = ws.posted.begin(); it != ws.posted.end();) {
            const MSG& m = it->msg;
            if (m.hwnd && !ws.Lookup(m.hwnd)) {
                it = ws.posted.erase(it);
                continue;
            }
            if ((!hwnd || m.hwnd == hwnd) && InRange(m.message, filterMin, filterMax)) {
                *msg = m;
                // Read before the erase below, because m refers to the queue entry itself.
                ws.messageTime = m.time;
                ws.messagePos = m.pt;
                if (remove)
                    ws.posted.erase(it);
                return TRUE;
            }
            ++it;
        }
        if (!ws.input.empty() && RangeTakesInput(filterMin, filterMax)) {
            if (!remove) {
                PreviewInput(ws.input.front(), msg);
                return TRUE;
            }
            // An event can be used up without giving a message; the next round then starts again
            // at the posted ones.
            if (TakeInput(msg))
                return TRUE;
            continue;
        }
        if (ws.quitPosted && InRange(WM_QUIT, filterMin, filterMax)) {
            *msg = MSG{};
            msg->message = WM_QUIT;
            msg->wParam = static_cast<WPARAM>(ws.quitCode);
            if (remove)
                ws.quitPosted = false;
            return TRUE;
        }
        if (InRange(WM_PAINT, filterMin, filterMax)) {
            // Nothing is removed here even with PM_REMOVE: the window is offered again until its
            // update region is cleared.
            if (WindowNode* node = FindWindowToPaint()) {
                *msg = MSG{};
                msg->hwnd = node->hwnd;
                msg->message = WM_PAINT;
                msg->time = GetTickCount();
                return TRUE;
            }
            // Painting frames may have posted something.
            if (!ws.posted.empty())
                continue;
        }
        if (InRange(WM_TIMER, filterMin, filterMax)) {
            // A due timer may yield no message yet leave new work behind, so the queue sizes are
            // compared to decide on another round.
            const size_t postedBefore = ws.posted.size();
            const size_t inputBefore = ws.input.size();
            if (TakeDueTimer(msg, remove))
                return TRUE;
            if (ws.posted.size() != postedBefore || ws.input.size() != inputBefore || AnyPaintPending())
                continue;
        }
        return FALSE;
    }
    return FALSE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    WindowSystem& ws = WindowSystem::Get();
    for (;;) {
        if (PeekMessage(msg, hwnd, filterMin, filterMax, PM_REMOVE))
            return msg->message != WM_QUIT;
        Backend().ProcessPendingEvents();
        if (HasPendingMessages())
            continue;
        int timeout = -1;
        const uint64_t due = NextTimerDue();
        // Under a virtual clock the distance to the next timer is not real time, so the wait has
        // no limit.
        if (due != UINT64_MAX && !CClock::IsVirtual()) {
            const uint64_t now = CClock::TickCount();
            // With a timer due at 1500 and the clock at 1200 the wait is 300 ms; an overdue timer
            // gives 0.
            timeout = due <= now ? 0 : static_cast<int>(std::min<uint64_t>(due - now, 0x7FFFFFFF));
        }
        if (Backend().WaitForEvents(timeout))
            continue;
        if (RunModalWaitHook())
            continue;
        // Nothing can ever arrive: end the loops rather than hang.
        std::fprintf(stderr, "veltra: a message loop waited with nothing to wait for; quitting it\n");
        // The next round fetches this as WM_QUIT if the filter admits it, and GetMessage returns
        // FALSE.
        ws.quitPosted = true;
        ws.quitCode = -1;
    }
}

BOOL TranslateMessage(const MSG* msg)
{
    WindowSystem& ws = WindowSystem::Get();
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    // Only the key press recorded last is translated, and clearing the flag below makes that
    // happen once.
    if (!ws.lastKeyValid || ws.lastKeyDown.hwnd != msg->hwnd || ws.lastKeyDown.message != msg->message ||
        ws.lastKeyDown.wParam != msg->wParam || ws.lastKeyDown.lParam != msg->lParam)
        return FALSE;
    ws.lastKeyValid = false;
    const UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    // Unsigned, so a byte such as 0xE9 becomes 233 and not a negative number.
    for (unsigned char ch : ws.lastKeyChars) {
        PostedMessage p;
        p.msg = *msg;
        p.msg.message = charMessage;
        p.msg.wParam = ch;
        ws.posted.push_back(p);
    }
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg)
        return 0;
    // A timer with a callback never reaches the window.
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, static_cast<UINT_PTR>(msg->wParam), GetTickCount());
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    if (msg->message == WM_PAINT) {
        const int before = g_beginPaintCount;
        std::optional<CPaintPass> pass;
        if (WindowNode* node = NodeOf(msg->hwnd); node && TopLevelOf(node)->top)
            pass.emplace(TopLevelOf(node)->top->image);
        LRESULT r = SendMessage(msg->hwnd, WM_PAINT, msg->wParam, msg->lParam);
        // A handler that never began painting would be asked forever.
        if (g_beginPaintCount == before) {
            // Looked up again, since the handler may have destroyed the window.
            if (WindowNode* node = NodeOf(msg->hwnd)) {
                node->update.SetRectRgn(0, 0, 0, 0);
                node->updateErase = false;
                node->internalPaint = false;
            }
        }
        return r;
    }
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL HasPendingMessages()
{
    WindowSystem& ws = WindowSystem::Get();
    if (ws.quitPosted || !ws.input.empty())
        return TRUE;
    for (const PostedMessage& p : ws.posted) {
        // Messages for vanished windows do not count, as PeekMessage would only drop them.
        if (!p.msg.hwnd || ws.Lookup(p.msg.hwnd))
            return TRUE;
    }
    if (AnyPaintPending())
        return TRUE;
    return NextTimerDue() <= CClock::TickCount();
}

DWORD GetMessageTime()
{
    return WindowSystem::Get().messageTime;
}

DWORD GetMessagePos()
{
    const POINT p = WindowSystem::Get().messagePos;
    // Negative coordinates survive as 16-bit words: -10 becomes 0xFFF6, to be read back with
    // GET_X_LPARAM.
    return MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

const MSG* GetCurrentDispatchMessage()
{
    WindowSystem& ws = WindowSystem::Get();
    // The pointer is good only while that message is being handled; outside any dispatch it is
    // null.
    return ws.dispatchStack.empty() ? nullptr : &ws.dispatchStack.back();
}

BOOL InSendMessage()
{
    return FALSE;
}
