/*
 * Tracks the focus, the active top-level and the capture in the shared WindowSystem, and sends the
 * messages that go with each change. SetFocus activates the target's top-level through
 * ActivateTopLevel first and moves the focus afterwards. Message handlers run inside SendMessage
 * and may destroy windows or call back into these functions. That is why state is stored at chosen
 * points between the sends, handles are tested again after them, and top-level handles are copied
 * before being walked.
 */
#include "platform/window/Focus.h"

#include "platform/window/MessageQueue.h"
#include "platform/window/WindowSystem.h"
#include "platform/window/WindowTree.h"

namespace {

// While SetFocus activates a window's top-level, the activation must not
// put the focus on the top-level itself.
HWND g_focusTarget = nullptr;

// Tells each hosted top-level whether it holds the grab, so moving the capture from one top-level
// to another also ends the first one's grab. With a null capture no top-level matches and all of
// them let go.
void GrabFor(HWND capture)
{
    WindowSystem& ws = WindowSystem::Get();
    WindowNode* grabbing = capture ? TopLevelOf(NodeOf(capture)) : nullptr;
    for (WindowNode* t : ws.topLevels) {
        if (t->top && t->top->host)
            t->top->host->GrabMouse(t == grabbing);
    }
}

}  // namespace

bool FocusIsBeingSetWithin(HWND topLevel)
{
    return g_focusTarget && GetAncestorTopLevel(g_focusTarget) == topLevel;
}

HWND SetFocus(HWND hwnd)
{
    WindowSystem& ws = WindowSystem::Get();
    if (hwnd && !IsWindow(hwnd))
        return nullptr;
    HWND old = IsWindow(ws.focus) ? ws.focus : nullptr;
    if (hwnd == old)
        return old;
    if (hwnd) {
        const HWND top = GetAncestorTopLevel(hwnd);
        if (ws.active != top || !ws.appActive) {
            // A handler run by the activation may call SetFocus itself. Putting the saved value
            // back lets the outer call keep its own target until its activation ends.
            const HWND saved = g_focusTarget;
            g_focusTarget = hwnd;
            ActivateTopLevel(top, WA_ACTIVE);
            g_focusTarget = saved;
            if (!IsWindow(hwnd))
                return nullptr;
            // The activation may have moved the focus, even to hwnd itself, so the loser is read
            // again before any message goes out.
            old = IsWindow(ws.focus) ? ws.focus : nullptr;
            if (hwnd == old)
                return old;
        }
    }
    // focusAnnounced records whether ws.focus was sent WM_SETFOCUS. Suppose A loses the focus to B
    // and A's WM_KILLFOCUS handler calls SetFocus(C): B is still unannounced, so it gets no
    // WM_KILLFOCUS, and the outer call then finds C in ws.focus and sends B nothing.
    const bool announced = ws.focusAnnounced;
    ws.focus = hwnd;
    ws.focusAnnounced = false;
    if (old && announced)
        SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd && ws.focus == hwnd && IsWindow(hwnd)) {
        ws.focusAnnounced = true;
        SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    }
    return old;
}

HWND GetFocus()
{
    WindowSystem& ws = WindowSystem::Get();
    return IsWindow(ws.focus) ? ws.focus : nullptr;
}

HWND SetCapture(HWND hwnd)
{
    WindowSystem& ws = WindowSystem::Get();
    if (hwnd && !IsWindow(hwnd))
        return nullptr;
    HWND old = IsWindow(ws.capture) ? ws.capture : nullptr;
    if (old == hwnd)
        return old;
    ws.capture = hwnd;
    GrabFor(hwnd);
    if (old)
        SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

BOOL ReleaseCapture()
{
    WindowSystem& ws = WindowSystem::Get();
    HWND old = ws.capture;
    // Cleared before the message, so a WM_CAPTURECHANGED handler that calls ReleaseCapture again
    // finds nothing to release.
    ws.capture = nullptr;
    if (!old)
        return TRUE;
    GrabFor(nullptr);
    if (IsWindow(old))
        SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture()
{
    WindowSystem& ws = WindowSystem::Get();
    return IsWindow(ws.capture) ? ws.capture : nullptr;
}

void ActivateTopLevel(HWND hwnd, UINT how)
{
    WindowSystem& ws = WindowSystem::Get();
    WindowNode* node = NodeOf(hwnd);
    if (!node || node->parent || (node->style & WS_DISABLED))
        return;
    if (!ws.appActive) {
        ws.appActive = true;
        // WM_ACTIVATEAPP handlers may create or destroy top-levels, which would upset a walk over
        // ws.topLevels itself.
        std::vector<HWND> all;
        for (WindowNode* t : ws.topLevels)
            all.push_back(t->hwnd);
        for (HWND t : all)
            SendMessage(t, WM_ACTIVATEAPP, TRUE, 0);
        if (!IsWindow(hwnd))
            return;
    }
    HWND old = IsWindow(ws.active) ? ws.active : nullptr;
    if (old == hwnd)
        return;
    if (old) {
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old) ? 1 : 0), reinterpret_cast<LPARAM>(hwnd));
    }
    // The old window's handlers may have destroyed this one, so the node pointer from the start
    // can't be reused.
    if (!(node = NodeOf(hwnd)))
        return;
    // Stored before WM_ACTIVATE, so a handler that sets the focus inside this window finds it
    // active already and doesn't activate it a second time.
    ws.active = hwnd;
    ws.RaiseTopLevel(node);
    SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
    SendMessage(hwnd, WM_ACTIVATE, MAKEWPARAM(static_cast<WORD>(how), IsIconic(hwnd) ? 1 : 0),
                reinterpret_cast<LPARAM>(old));
}

void DeactivateApplication()
{
    WindowSystem& ws = WindowSystem::Get();
    if (!ws.appActive)
        return;
    HWND old = IsWindow(ws.active) ? ws.active : nullptr;
    if (old) {
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        SendMessage(old, WM_ACTIVATE, WA_INACTIVE, 0);
    }
    ws.active = nullptr;
    ws.appActive = false;
    std::vector<HWND> all;
    for (WindowNode* t : ws.topLevels)
        all.push_back(t->hwnd);
    for (HWND t : all)
        SendMessage(t, WM_ACTIVATEAPP, FALSE, 0);
    if (HWND focus = IsWindow(ws.focus) ? ws.focus : nullptr) {
        const bool announced = ws.focusAnnounced;
        ws.focus = nullptr;
        ws.focusAnnounced = false;
        if (announced)
            SendMessage(focus, WM_KILLFOCUS, 0, 0);
    }
}

void ForgetFocusAndCaptureIn(WindowNode* node)
{
    WindowSystem& ws = WindowSystem::Get();
    const HWND hwnd = node->hwnd;
    if (ws.focus && (ws.focus == hwnd || IsChild(hwnd, ws.focus))) {
        HWND old = ws.focus;
        const bool announced = ws.focusAnnounced;
        // Cleared before the message, so GetFocus called from the WM_KILLFOCUS handler answers
        // null rather than a window in this subtree.
        ws.focus = nullptr;
        ws.focusAnnounced = false;
        if (announced)
            SendMessage(old, WM_KILLFOCUS, 0, 0);
    }
    if (ws.capture && (ws.capture == hwnd || IsChild(hwnd, ws.capture)))
        ReleaseCapture();
}
