/*
 * Keeps all timers in one list in WindowSystem and finds those that are due. Ordinary timers
 * become WM_TIMER messages, made by TakeDueTimer when the queue is asked for one, while system
 * timers run a callback directly. Killing a timer only marks its entry, and Compact erases the
 * marked ones later, so a callback can kill timers while the list is being walked.
 */
#include "platform/window/Timers.h"

#include <algorithm>

#include "platform/base/Clock.h"
#include "platform/window/WindowSystem.h"

namespace {

constexpr UINT kMinimumElapse = 10;

void Compact()
{
    auto& timers = WindowSystem::Get().timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(), [](const TimerEntry& t) { return t.removed; }),
                 timers.end());
}

}  // namespace

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    WindowSystem& ws = WindowSystem::Get();
    if (hwnd && !IsWindow(hwnd))
        return 0;
    elapse = std::max(elapse, kMinimumElapse);
    const uint64_t due = CClock::TickCount() + elapse;
    for (TimerEntry& t : ws.timers) {
        // Setting a live timer again restarts it in place. A timer without a window and with id 0
        // always gets a new entry and a fresh id.
        if (!t.removed && !t.system && t.hwnd == hwnd && t.id == id && (hwnd || id)) {
            t.elapse = elapse;
            t.due = due;
            t.proc = proc;
            Backend().Wake();
            return hwnd ? (id ? id : 1) : id;
        }
    }
    TimerEntry t;
    t.hwnd = hwnd;
    t.id = hwnd ? id : ws.nextThreadTimerId++;
    t.elapse = elapse;
    t.due = due;
    t.proc = proc;
    ws.timers.push_back(t);
    Backend().Wake();
    // An id of 0 on a window is answered as 1, because 0 means failure.
    return hwnd ? (id ? id : 1) : t.id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    for (TimerEntry& t : WindowSystem::Get().timers) {
        if (!t.removed && !t.system && t.hwnd == hwnd && t.id == id) {
            t.removed = true;
            return TRUE;
        }
    }
    return FALSE;
}

UINT_PTR SetSystemTimer(HWND hwnd, UINT elapse, std::function<void()> callback)
{
    WindowSystem& ws = WindowSystem::Get();
    TimerEntry t;
    t.hwnd = hwnd;
    t.id = ws.nextSystemTimerId++;
    t.elapse = std::max(elapse, kMinimumElapse);
    t.due = CClock::TickCount() + t.elapse;
    t.system = std::move(callback);
    ws.timers.push_back(std::move(t));
    Backend().Wake();
    return ws.timers.back().id;
}

void KillSystemTimer(UINT_PTR id)
{
    for (TimerEntry& t : WindowSystem::Get().timers) {
        if (t.system && t.id == id)
            t.removed = true;
    }
}

void KillTimersOf(HWND hwnd)
{
    for (TimerEntry& t : WindowSystem::Get().timers) {
        // Takes the window's system timers too; the check for null spares the timers that belong
        // to no window.
        if (t.hwnd == hwnd && hwnd)
            t.removed = true;
    }
}

uint64_t NextTimerDue()
{
    // Stays at the largest value when no timer is live, which callers can compare like any other
    // due time.
    uint64_t next = UINT64_MAX;
    for (const TimerEntry& t : WindowSystem::Get().timers) {
        if (!t.removed)
            next = std::min(next, t.due);
    }
    return next;
}

bool TakeDueTimer(MSG* msg, bool remove)
{
    WindowSystem& ws = WindowSystem::Get();
    const uint64_t now = CClock::TickCount();
    if (remove) {
        // Callbacks may add or kill timers: go by index and copy first.
        for (size_t i = 0; i < ws.timers.size(); ++i) {
            if (ws.timers[i].removed || !ws.timers[i].system || ws.timers[i].due > now)
                continue;
            // Moved on before the callback runs, so that a callback which pumps messages doesn't
            // find its own timer still due.
            ws.timers[i].due = now + ws.timers[i].elapse;
            std::function<void()> callback = ws.timers[i].system;
            callback();
        }
    }
    int best = -1;
    for (size_t i = 0; i < ws.timers.size(); ++i) {
        const TimerEntry& t = ws.timers[i];
        if (t.removed || t.system || t.due > now)
            continue;
        // The earliest due timer wins; on a tie, the one nearer the front of the list.
        if (best < 0 || t.due < ws.timers[static_cast<size_t>(best)].due)
            best = static_cast<int>(i);
    }
    if (best < 0) {
        Compact();
        return false;
    }
    TimerEntry& t = ws.timers[static_cast<size_t>(best)];
    *msg = MSG{};
    msg->hwnd = t.hwnd;
    msg->message = WM_TIMER;
    msg->wParam = t.id;
    msg->lParam = reinterpret_cast<LPARAM>(t.proc);
    msg->time = static_cast<DWORD>(now);
    msg->pt = ws.cursorPos;
    // Counted from now, not from the missed time, so late ticks don't pile up: a 100 ms timer due
    // at 1000 but taken at 1250 gives one message and is next due at 1350. A mere peek leaves it
    // due.
    if (remove)
        t.due = now + t.elapse;
    return true;
}
