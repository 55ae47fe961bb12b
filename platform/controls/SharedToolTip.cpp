// The framework's tooltips: one tooltip control per top-level window,
// shared by the windows that call EnableToolTips and pass their mouse
// messages to FilterToolTipMessage; the tool is whatever the window's
// OnToolHitTest answers at the pointer.
#include <memory>
#include <unordered_set>

#include "platform/controls/ToolTip.h"
#include "platform/window/Cursor.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Paint.h"
#include "platform/window/Timers.h"
#include "platform/window/WindowTree.h"

namespace {

constexpr UINT kLeaveCheck = 100; // how often the framework's tips look for the pointer

struct SharedTips {
    std::unique_ptr<CToolTipCtrl> control;
    std::unordered_set<HWND> enabled;
    HWND window = nullptr;  // whose tool is registered now
    INT_PTR hit = -1;
    TOOLINFO tool;
    UINT_PTR leaveTimer = 0;
};

SharedTips& Tips()
{
    static auto* tips = new SharedTips;
    return *tips;
}

void StopLeaveCheck()
{
    SharedTips& s = Tips();
    if (s.leaveTimer)
        KillSystemTimer(s.leaveTimer);
    s.leaveTimer = 0;
}

// Forgets the registered tool; with hide the tip goes as if the pointer
// had moved off every tool, else the next tool counts as a neighbour.
void DropTool(bool hide = true)
{
    SharedTips& s = Tips();
    StopLeaveCheck();
    if (s.control && IsWindow(s.control->m_hWnd) && s.hit != -1) {
        if (hide) {
            MSG none;
            none.hwnd = s.control->m_hWnd;
            none.message = WM_MOUSEMOVE;
            s.control->RelayEvent(&none);
        }
        s.control->SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&s.tool));
    }
    s.window = nullptr;
    s.hit = -1;
}

CToolTipCtrl* SharedControlFor(CWnd* wnd)
{
    SharedTips& s = Tips();
    HWND top = GetAncestorTopLevel(wnd->GetSafeHwnd());
    if (s.control && IsWindow(s.control->m_hWnd) && GetParent(s.control->m_hWnd) == top)
        return s.control.get();
    DropTool();
    s.control = std::make_unique<CToolTipCtrl>();
    if (!s.control->Create(CWnd::FromHandle(top), TTS_ALWAYSTIP)) {
        s.control.reset();
        return nullptr;
    }
    return s.control.get();
}

bool PointerStillIn(HWND wnd)
{
    POINT p;
    GetCursorPos(&p);
    for (HWND h = WindowFromPoint(p); h; h = GetParent(h))
        if (h == wnd)
            return true;
    return false;
}

}  // namespace

BOOL EnableToolTips(CWnd* wnd, BOOL enable)
{
    if (!wnd || !wnd->GetSafeHwnd())
        return FALSE;
    SharedTips& s = Tips();
    const bool was = s.enabled.count(wnd->GetSafeHwnd()) != 0;
    if (enable) {
        s.enabled.insert(wnd->GetSafeHwnd());
    } else {
        if (s.window == wnd->GetSafeHwnd())
            DropTool();
        s.enabled.erase(wnd->GetSafeHwnd());
    }
    return was ? TRUE : FALSE;
}

bool ToolTipsEnabled(const CWnd* wnd)
{
    return wnd && Tips().enabled.count(wnd->GetSafeHwnd()) != 0;
}

CToolTipCtrl* GetSharedToolTip()
{
    SharedTips& s = Tips();
    return s.control && IsWindow(s.control->m_hWnd) ? s.control.get() : nullptr;
}

void CancelToolTips(CWnd* wnd)
{
    if (wnd && Tips().window == wnd->GetSafeHwnd())
        DropTool();
}

void RelayToolTipMouse(CWnd* wnd, MSG* msg)
{
    if (wnd && msg && IsMouseMessage(msg->message) && ToolTipsEnabled(wnd) &&
        (msg->hwnd == wnd->m_hWnd || ::IsChild(wnd->m_hWnd, msg->hwnd)))
        FilterToolTipMessage(wnd, msg);
}

INT_PTR ChildToolHitTest(const CWnd* wnd, CPoint point, TOOLINFO* info, const char* (*tipText)(UINT id))
{
    if (!wnd || !info || !tipText)
        return -1;
    CWnd* child = wnd->ChildWindowFromPoint(point, CWP_SKIPINVISIBLE);
    if (!child || child == wnd)
        return -1;
    const UINT id = static_cast<UINT>(child->GetDlgCtrlID());
    const char* text = tipText(id);
    if (!text)
        return -1;
    info->hwnd = wnd->GetSafeHwnd();
    info->uId = reinterpret_cast<UINT_PTR>(child->GetSafeHwnd());
    info->uFlags |= TTF_IDISHWND;
    info->hinst = nullptr;
    // The tool-tip control copies the text it is given.
    info->lpszText = const_cast<char*>(text);
    return static_cast<INT_PTR>(id);
}

void FilterToolTipMessage(CWnd* wnd, MSG* msg)
{
    if (!wnd || !msg || !ToolTipsEnabled(wnd))
        return;
    const UINT m = msg->message;
    const bool mouse = m == WM_MOUSEMOVE || m == WM_NCMOUSEMOVE || m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN ||
                       m == WM_MBUTTONDOWN || m == WM_LBUTTONUP || m == WM_RBUTTONUP || m == WM_MBUTTONUP ||
                       m == WM_LBUTTONDBLCLK || m == WM_RBUTTONDBLCLK;
    if (!mouse)
        return;
    SharedTips& s = Tips();
    const HWND self = wnd->GetSafeHwnd();
    POINT screen{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
    if (m != WM_NCMOUSEMOVE)
        ClientToScreen(msg->hwnd, &screen);
    POINT client = screen;
    ScreenToClient(self, &client);

    TOOLINFO ti;
    const INT_PTR hit = wnd->OnToolHitTest(CPoint(client), &ti);
    if (!IsWindow(self))
        return;
    CToolTipCtrl* tip = SharedControlFor(wnd);
    if (!tip)
        return;
    if (hit != s.hit || self != s.window) {
        DropTool(hit == -1);
        if (hit != -1) {
            if (!ti.hwnd)
                ti.hwnd = self;
            if (!ti.lpszText)
                ti.lpszText = LPSTR_TEXTCALLBACK;
            tip->SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
            s.tool = TOOLINFO();
            s.tool.hwnd = ti.hwnd;
            s.tool.uId = ti.uId;
            s.tool.uFlags = ti.uFlags;
            s.window = self;
            s.hit = hit;
            // The pointer may leave for a window that never passes its
            // messages here; the tip then goes on the next check.
            s.leaveTimer = SetSystemTimer(tip->m_hWnd, kLeaveCheck, [self] {
                if (!IsWindow(self) || !PointerStillIn(self))
                    DropTool();
            });
        }
    }
    if (s.hit == -1)
        return;
    // Relay in the coordinates of the window the tool belongs to.
    MSG relay = *msg;
    relay.hwnd = (s.tool.uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(s.tool.uId) : s.tool.hwnd;
    POINT p = screen;
    ScreenToClient(relay.hwnd, &p);
    relay.message = m == WM_NCMOUSEMOVE ? WM_MOUSEMOVE : m;
    relay.lParam = MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
    tip->RelayEvent(&relay);
}
