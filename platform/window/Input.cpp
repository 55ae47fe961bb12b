/*
 * Turns queued input events into messages. QueueInput stamps an event, updates asyncKeyState at
 * once and wakes the backend; TakeInput later removes the oldest event, and TakeKey or TakeMouse
 * updates keyState and fills the MSG. GetKeyState therefore matches the input taken so far, while
 * GetAsyncKeyState already counts events still waiting. TakeInput answers false for an empty queue
 * and also for an event that was used up without giving a message, so false alone doesn't mean the
 * queue is empty.
 */
#include <cstdlib>

#include "platform/base/Clock.h"
#include "platform/window/Cursor.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowClassRegistry.h"
#include "platform/window/WindowSystem.h"

namespace {

bool IsKey(InputEvent::Kind k)
{
    return k == InputEvent::Kind::KeyDown || k == InputEvent::Kind::KeyUp || k == InputEvent::Kind::Char;
}

// The generic code of a left or right modifier key.
UINT GenericKey(UINT vk)
{
    if (vk == VK_LSHIFT || vk == VK_RSHIFT)
        return VK_SHIFT;
    if (vk == VK_LCONTROL || vk == VK_RCONTROL)
        return VK_CONTROL;
    if (vk == VK_LMENU || vk == VK_RMENU)
        return VK_MENU;
    return vk;
}

// Bit 0x80 means held and bit 0x01 is the toggle, which flips only when the key goes from up to
// down, so auto-repeat leaves it alone. Starting from 0x00, press, release, press, release gives
// 0x81, 0x01, 0x80, 0x00.
void SetKey(BYTE* state, UINT vk, bool down)
{
    vk &= 0xFF;
    if (down) {
        if (!(state[vk] & 0x80))
            state[vk] ^= 0x01;
        state[vk] |= 0x80;
    } else {
        state[vk] &= static_cast<BYTE>(~0x80);
    }
    // A left or right modifier also updates its generic key. The recursion stops after one step
    // because a generic code maps to itself.
    const UINT generic = GenericKey(vk);
    if (generic != vk)
        SetKey(state, generic, down);
}

UINT MouseKeyFlags(const BYTE* state)
{
    UINT f = 0;
    if (state[VK_LBUTTON] & 0x80)
        f |= MK_LBUTTON;
    if (state[VK_RBUTTON] & 0x80)
        f |= MK_RBUTTON;
    if (state[VK_MBUTTON] & 0x80)
        f |= MK_MBUTTON;
    if (state[VK_SHIFT] & 0x80)
        f |= MK_SHIFT;
    if (state[VK_CONTROL] & 0x80)
        f |= MK_CONTROL;
    return f;
}

// Indexed by button number. The order matches the button messages, which lie 3 apart:
// WM_LBUTTONDOWN is 0x0201, WM_RBUTTONDOWN 0x0204 and WM_MBUTTONDOWN 0x0207.
const UINT kButtonKeys[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};

LPARAM ScreenLParam(POINT p)
{
    return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

bool TakeKey(const InputEvent& e, MSG* msg)
{
    WindowSystem& ws = WindowSystem::Get();
    const UINT vk = e.vk & 0xFF;
    if (e.kind == InputEvent::Kind::Char) {
        HWND target = IsWindow(ws.focus) ? ws.focus : nullptr;
        if (!target || e.chars.empty())
            return false;
        *msg = MSG{};
        msg->hwnd = target;
        msg->message = WM_CHAR;
        // Going through unsigned char keeps bytes above 0x7F from being sign-extended: 0xE9 stays
        // 0xE9.
        msg->wParam = static_cast<unsigned char>(e.chars[0]);
        msg->lParam = 1;
        msg->time = e.time;
        msg->pt = ws.cursorPos;
        ws.messageTime = e.time;
        return true;
    }
    const bool down = e.kind == InputEvent::Kind::KeyDown;
    // Must be read before SetKey overwrites the state, since bit 30 of lParam reports whether the
    // key was down already.
    const bool wasDown = (ws.keyState[vk] & 0x80) != 0;
    SetKey(ws.keyState, vk, down);
    const bool alt = (ws.keyState[VK_MENU] & 0x80) != 0;
    const bool ctrl = (ws.keyState[VK_CONTROL] & 0x80) != 0;
    HWND target = IsWindow(ws.focus) ? ws.focus : nullptr;
    // Ctrl+Alt together counts as ordinary typing. Releasing Alt has already cleared alt here, so
    // the last test is what still makes that release a WM_SYSKEYUP.
    bool sys = (alt && !ctrl) || vk == VK_F10 || GenericKey(vk) == VK_MENU;
    // With no focus window, keys go to the active top-level, and as system keys.
    if (!target) {
        target = IsWindow(ws.active) ? ws.active : nullptr;
        sys = true;
    }
    if (!target)
        return false;
    // The low word is the repeat count, bits 16 to 23 the scan code, 24 extended, 29 Alt, 30
    // previously down, 31 released. For scan code 0x1E a first press gives 0x001E0001 and the
    // release 0xC01E0001.
    LPARAM lp = 1 | (static_cast<LPARAM>(e.scan & 0xFF) << 16);
    if (e.extended)
        lp |= 1 << 24;
    if (alt)
        lp |= 1 << 29;
    if (down) {
        if (wasDown)
            lp |= 1 << 30;
    } else {
        lp |= static_cast<LPARAM>(3u) << 30;
    }
    *msg = MSG{};
    msg->hwnd = target;
    msg->message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    msg->wParam = vk;
    msg->lParam = static_cast<LPARAM>(static_cast<uint32_t>(lp));
    msg->time = e.time;
    msg->pt = ws.cursorPos;
    ws.messageTime = e.time;
    ws.messagePos = ws.cursorPos;
    if (down) {
        ws.lastKeyDown = *msg;
        ws.lastKeyChars = e.chars;
        ws.lastKeyValid = true;
    }
    return true;
}

bool TakeMouse(const InputEvent& e, MSG* msg)
{
    WindowSystem& ws = WindowSystem::Get();
    // Updated ahead of the early returns below, so an event that gives no message still moves the
    // cursor position.
    ws.cursorPos = e.screen;
    ws.messagePos = e.screen;
    ws.messageTime = e.time;
    const bool isDown = e.kind == InputEvent::Kind::ButtonDown;
    const bool isUp = e.kind == InputEvent::Kind::ButtonUp;
    const int button = e.button < 0 || e.button > 2 ? 0 : e.button;
    // Done before MouseKeyFlags is read, so a button-down message carries its own MK_ flag and the
    // button-up message no longer does.
    if (isDown || isUp)
        SetKey(ws.keyState, kButtonKeys[button], isDown);
    if (ScrollBarTrackingMouse(e))
        return false;

    if (e.kind == InputEvent::Kind::Wheel) {
        // The wheel follows the focus and falls back to the window under the pointer only when
        // there is none. Its lParam stays in screen coordinates.
        HWND target = IsWindow(ws.focus) ? ws.focus : RouteMouseTarget(e.topLevel, e.screen);
        if (!target)
            return false;
        *msg = MSG{};
        msg->hwnd = target;
        msg->message = WM_MOUSEWHEEL;
        msg->wParam = MAKEWPARAM(static_cast<WORD>(MouseKeyFlags(ws.keyState)), static_cast<WORD>(e.wheelDelta));
        msg->lParam = ScreenLParam(e.screen);
        msg->time = e.time;
        msg->pt = e.screen;
        return true;
    }

    UINT clientMessage = WM_MOUSEMOVE;
    if (isDown)
        clientMessage = WM_LBUTTONDOWN + 3 * static_cast<UINT>(button);
    else if (isUp)
        clientMessage = WM_LBUTTONUP + 3 * static_cast<UINT>(button);

    // A capture window takes the event without hit testing, activation or WM_SETCURSOR. As hit
    // stays HTCLIENT it gets client messages even when the pointer is outside it, where the client
    // coordinates may be negative.
    HWND target = IsWindow(ws.capture) ? ws.capture : nullptr;
    int hit = HTCLIENT;
    if (!target) {
        target = RouteMouseTarget(e.topLevel, e.screen);
        if (!target)
            return false;
        hit = static_cast<int>(SendMessage(target, WM_NCHITTEST, 0, ScreenLParam(e.screen)));
        if (hit == HTTRANSPARENT) {
            // Only a real child passes the hit on. GetParent may answer the owner of a top-level,
            // which is why the node's own parent is checked too.
            if (HWND parent = GetParent(target); parent && NodeOf(target) && NodeOf(target)->parent)
                target = parent;
            hit = static_cast<int>(SendMessage(target, WM_NCHITTEST, 0, ScreenLParam(e.screen)));
        }
        if (!IsWindow(target))
            return false;
        if (isDown) {
            const HWND top = GetAncestorTopLevel(target);
            if (top != ws.active || !ws.appActive) {
                const LRESULT how = SendMessage(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                                MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(clientMessage)));
                if (how == MA_ACTIVATE || how == MA_ACTIVATEANDEAT)
                    ActivateTopLevel(top, WA_CLICKACTIVE);
                // An eaten click gives no message, though the key state above already shows the
                // button as down.
                if (how == MA_ACTIVATEANDEAT || how == MA_NOACTIVATEANDEAT)
                    return false;
                if (!IsWindow(target))
                    return false;
            }
        }
        // While a wait cursor is counted, windows aren't asked for their own cursor.
        if (WaitCursorCount() == 0) {
            SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                        MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(clientMessage)));
            if (!IsWindow(target))
                return false;
        }
    }

    UINT message = clientMessage;
    if (isDown) {
        WindowNode* node = NodeOf(target);
        const bool dblClass = node && node->cls && (node->cls->style & CS_DBLCLKS);
        const bool nonClient = hit != HTCLIENT;
        // The metric is the full width of a rectangle centred on the first click, so a width of 4
        // allows 2 pixels to either side.
        const int cx = GetSystemMetrics(SM_CXDOUBLECLK) / 2;
        const int cy = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        const bool second = ws.lastClickWindow == target && ws.lastClickButton == button &&
                            e.time - ws.lastClickTime <= GetDoubleClickTime() &&
                            std::abs(e.screen.x - ws.lastClickPos.x) <= cx &&
                            std::abs(e.screen.y - ws.lastClickPos.y) <= cy;
        // Outside the client area a double click doesn't depend on the class having CS_DBLCLKS.
        if (second && (dblClass || nonClient)) {
            message = WM_LBUTTONDBLCLK + 3 * static_cast<UINT>(button);
            // Forgetting the click makes the next press a first one again, so three quick clicks
            // give down, double click, down.
            ws.lastClickWindow = nullptr;
            ws.lastClickButton = -1;
        } else {
            ws.lastClickWindow = target;
            ws.lastClickButton = button;
            ws.lastClickTime = e.time;
            ws.lastClickPos = e.screen;
        }
    }

    *msg = MSG{};
    msg->hwnd = target;
    msg->time = e.time;
    msg->pt = e.screen;
    if (hit != HTCLIENT) {
        // Non-client messages keep the same spacing from their own base: WM_LBUTTONDOWN, 0x0201 -
        // 0x0200 + 0x00A0, becomes 0x00A1, WM_NCLBUTTONDOWN.
        msg->message = message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
        msg->wParam = static_cast<WPARAM>(static_cast<UINT>(hit));
        msg->lParam = ScreenLParam(e.screen);
    } else {
        POINT p = e.screen;
        ScreenToClient(target, &p);
        msg->message = message;
        msg->wParam = MouseKeyFlags(ws.keyState);
        msg->lParam = MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
    }
    return true;
}

}  // namespace

void QueueInput(InputEvent event)
{
    WindowSystem& ws = WindowSystem::Get();
    // A time of 0 means the sender gave none.
    if (event.time == 0)
        event.time = GetTickCount();
    if (event.kind == InputEvent::Kind::KeyDown)
        SetKey(ws.asyncKeyState, event.vk, true);
    else if (event.kind == InputEvent::Kind::KeyUp)
        SetKey(ws.asyncKeyState, event.vk, false);
    else if (event.kind == InputEvent::Kind::ButtonDown || event.kind == InputEvent::Kind::ButtonUp)
        SetKey(ws.asyncKeyState, kButtonKeys[event.button < 0 || event.button > 2 ? 0 : event.button],
               event.kind == InputEvent::Kind::ButtonDown);
    ws.input.push_back(std::move(event));
    Backend().Wake();
}

bool TakeInput(MSG* msg)
{
    WindowSystem& ws = WindowSystem::Get();
    if (ws.input.empty())
        return false;
    InputEvent e = std::move(ws.input.front());
    ws.input.pop_front();
    return IsKey(e.kind) ? TakeKey(e, msg) : TakeMouse(e, msg);
}

// Forgets the last click only, so the next press can't complete a double click begun earlier. Key
// states and queued events stay as they are.
void ResetInputState()
{
    WindowSystem& ws = WindowSystem::Get();
    ws.lastClickWindow = nullptr;
    ws.lastClickButton = -1;
    ws.lastClickTime = 0;
}

SHORT GetKeyState(int virtualKey)
{
    const BYTE s = WindowSystem::Get().keyState[virtualKey & 0xFF];
    // 0xFF80 makes the result negative while the key is held, so a test for < 0 works. A key both
    // held and toggled gives 0xFF81.
    return static_cast<SHORT>(((s & 0x80) ? 0xFF80 : 0) | (s & 0x01));
}

SHORT GetAsyncKeyState(int virtualKey)
{
    const BYTE s = WindowSystem::Get().asyncKeyState[virtualKey & 0xFF];
    // The toggle bit kept in asyncKeyState isn't reported here.
    return static_cast<SHORT>((s & 0x80) ? 0x8000 : 0);
}

BOOL GetKeyboardState(BYTE* state)
{
    if (!state)
        return FALSE;
    const BYTE* s = WindowSystem::Get().keyState;
    for (int i = 0; i < 256; ++i)
        state[i] = s[i];
    return TRUE;
}
