// CToolTipCtrl, the window object of the tooltip control: its calls as
// TTM_ requests.
#include "platform/controls/ToolTip.h"

#include "platform/controls/CommonControls.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowTree.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    RegisterCommonControls();
    HWND owner = parent ? GetAncestorTopLevel(parent->GetSafeHwnd()) : nullptr;
    return CWnd::CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kToolTipClass, "",
                          WS_POPUP | (style & ~(WS_VISIBLE | WS_CHILD)), 0, 0, 0, 0, owner, nullptr);
}

void CToolTipCtrl::Activate(BOOL activate)
{
    SendMessage(TTM_ACTIVATE, static_cast<WPARAM>(activate));
}

namespace {

void FillTool(TOOLINFO& ti, CWnd* wnd, LPCRECT rect, UINT_PTR id)
{
    const HWND h = wnd ? wnd->GetSafeHwnd() : nullptr;
    if (!rect && id == 0) {
        ti.uFlags = TTF_IDISHWND;
        ti.hwnd = GetParent(h) ? GetParent(h) : h;
        ti.uId = reinterpret_cast<UINT_PTR>(h);
    } else {
        ti.hwnd = h;
        ti.uId = id;
        if (rect)
            ti.rect = *rect;
    }
}

}  // namespace

BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCTSTR text, LPCRECT rect, UINT_PTR id)
{
    TOOLINFO ti;
    FillTool(ti, wnd, rect, id);
    ti.lpszText = const_cast<LPSTR>(text);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, UINT textId, LPCRECT rect, UINT_PTR id)
{
    return AddTool(wnd, MAKEINTRESOURCE(textId), rect, id);
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR id)
{
    TOOLINFO ti;
    FillTool(ti, wnd, nullptr, id);
    SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR id)
{
    TOOLINFO ti;
    FillTool(ti, wnd, nullptr, id);
    ti.lpszText = const_cast<LPSTR>(text ? text : "");
    SendMessage(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(UINT textId, CWnd* wnd, UINT_PTR id)
{
    UpdateTipText(MAKEINTRESOURCE(textId), wnd, id);
}

BOOL CToolTipCtrl::GetToolInfo(TOOLINFO& info, CWnd* wnd, UINT_PTR id) const
{
    info = TOOLINFO();
    FillTool(info, wnd, nullptr, id);
    return static_cast<BOOL>(SendMessage(TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::SetToolInfo(LPTOOLINFO info)
{
    SendMessage(TTM_SETTOOLINFO, 0, reinterpret_cast<LPARAM>(info));
}

void CToolTipCtrl::SetToolRect(CWnd* wnd, UINT_PTR id, LPCRECT rect)
{
    TOOLINFO ti;
    ti.hwnd = wnd ? wnd->GetSafeHwnd() : nullptr;
    ti.uId = id;
    if (rect)
        ti.rect = *rect;
    SendMessage(TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::GetText(CString& text, CWnd* wnd, UINT_PTR id) const
{
    TOOLINFO ti;
    FillTool(ti, wnd, nullptr, id);
    SendMessage(TTM_GETTEXTSTRING, reinterpret_cast<WPARAM>(&ti), reinterpret_cast<LPARAM>(&text));
}

int CToolTipCtrl::GetToolCount() const
{
    return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT));
}

BOOL CToolTipCtrl::HitTest(CWnd* wnd, CPoint point, LPTOOLINFO info) const
{
    TTHITTESTINFO hit;
    hit.hwnd = wnd ? wnd->GetSafeHwnd() : nullptr;
    hit.pt = point;
    const BOOL found = static_cast<BOOL>(SendMessage(TTM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (found && info)
        *info = hit.ti;
    return found;
}

void CToolTipCtrl::SetDelayTime(UINT delay)
{
    SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(delay), 0)));
}

void CToolTipCtrl::SetDelayTime(DWORD which, int time)
{
    SendMessage(TTM_SETDELAYTIME, which, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(time), 0)));
}

int CToolTipCtrl::GetDelayTime(DWORD which) const
{
    return static_cast<int>(SendMessage(TTM_GETDELAYTIME, which));
}

int CToolTipCtrl::SetMaxTipWidth(int width)
{
    return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, width));
}

int CToolTipCtrl::GetMaxTipWidth() const
{
    return static_cast<int>(SendMessage(TTM_GETMAXTIPWIDTH));
}

void CToolTipCtrl::SetTipBkColor(COLORREF color)
{
    SendMessage(TTM_SETTIPBKCOLOR, color);
}

void CToolTipCtrl::SetTipTextColor(COLORREF color)
{
    SendMessage(TTM_SETTIPTEXTCOLOR, color);
}

COLORREF CToolTipCtrl::GetTipBkColor() const
{
    return static_cast<COLORREF>(SendMessage(TTM_GETTIPBKCOLOR));
}

COLORREF CToolTipCtrl::GetTipTextColor() const
{
    return static_cast<COLORREF>(SendMessage(TTM_GETTIPTEXTCOLOR));
}

void CToolTipCtrl::SetMargin(LPRECT rect)
{
    SendMessage(TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(rect));
}

void CToolTipCtrl::GetMargin(LPRECT rect) const
{
    SendMessage(TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(rect));
}

void CToolTipCtrl::RelayEvent(LPMSG msg)
{
    SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg));
}

void CToolTipCtrl::Pop()
{
    SendMessage(TTM_POP);
}

void CToolTipCtrl::Update()
{
    SendMessage(TTM_UPDATE);
}

void CToolTipCtrl::TrackActivate(BOOL activate, LPTOOLINFO info)
{
    SendMessage(TTM_TRACKACTIVATE, static_cast<WPARAM>(activate), reinterpret_cast<LPARAM>(info));
}

void CToolTipCtrl::TrackPosition(CPoint screen)
{
    SendMessage(TTM_TRACKPOSITION, 0, MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
}
