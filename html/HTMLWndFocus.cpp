// The page window's links under the mouse and the keyboard focus walk
// through the page's link and control windows.
#include "html/HTMLUrlWnd.h"
#include "html/HTMLWnd.h"
#include "kit/TaxMessages.h"
#include "platform/window/Cursor.h"
#include "platform/window/ScrollInfo.h"
#include "platform/window/WindowTree.h"

BOOL CHTMLWnd::HitLink(CPoint point, CHTMLLinkInfo* link)
{
    CDC* dc = GetDC();
    if (!dc)
        return FALSE;
    // Drawing recorded x as drawn, the horizontal scroll in it already.
    m_document.SetScrollPos(GetScrollPos(SB_VERT));
    CFormControl* control = nullptr;
    m_document.HitTestWindowPoint(dc, point, link, &control);
    ReleaseDC(dc);
    return link->m_id != 0;
}

CHTMLUrlWnd* CHTMLWnd::FindLinkWindow(WORD id) const
{
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetNextWindow(GW_HWNDNEXT)) {
        auto* link = DYNAMIC_DOWNCAST(CHTMLUrlWnd, CWnd::FromHandlePermanent(child->GetSafeHwnd()));
        if (link && link->GetLinkId() == id)
            return link;
    }
    return nullptr;
}

BOOL CHTMLWnd::CanTakeFocus(CWnd* child) const
{
    if (!child || !child->IsWindowEnabled())
        return FALSE;
    for (const CFormControl* control : m_document.GetControls())
        if (control->GetWindow() && control->GetWindow()->GetSafeHwnd() == child->GetSafeHwnd())
            return control->IsInText();
    return TRUE;
}

BOOL CHTMLWnd::IsLinkFocused(const CHTMLLinkInfo& link) const
{
    CWnd* focus = GetFocus();
    if (!focus || focus->GetParent() != this)
        return FALSE;
    const auto* window = DYNAMIC_DOWNCAST(CHTMLUrlWnd, CWnd::FromHandlePermanent(focus->GetSafeHwnd()));
    return window && window->GetLinkId() == link.m_id;
}

void CHTMLWnd::OnLButtonDown(UINT flags, CPoint point)
{
    CHTMLLinkInfo link;
    m_pressedLink = 0;
    if (HitLink(point, &link)) {
        // The press is remembered by its link, so that links without a
        // window of their own (the later areas of a map) answer as well.
        m_pressedLink = link.m_id;
        if (CHTMLUrlWnd* window = FindLinkWindow(link.m_id))
            window->SetFocus();
    }
    CWnd::OnLButtonDown(flags, point);
}

void CHTMLWnd::OnLButtonUp(UINT flags, CPoint point)
{
    CHTMLLinkInfo link;
    const WORD pressed = m_pressedLink;
    m_pressedLink = 0;
    if (pressed != 0 && HitLink(point, &link) && link.m_id == pressed) {
        // The host may load another page while it handles the message: the
        // text it gets is a copy of its own.
        const CString url = link.m_href;
        if (CWnd* host = GetParent())
            host->SendMessage(WM_TAX_LINKCLICKED, reinterpret_cast<WPARAM>(url.c_str()), 0);
        return;
    }
    CWnd::OnLButtonUp(flags, point);
}

BOOL CHTMLWnd::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    if (wnd == this && hitTest == HTCLIENT) {
        CPoint point;
        GetCursorPos(&point);
        ScreenToClient(&point);
        CHTMLLinkInfo link;
        if (HitLink(point, &link)) {
            ::SetCursor(LoadCursor(nullptr, IDC_HAND));
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(wnd, hitTest, message);
}

void CHTMLWnd::OnSetFocus(CWnd* oldWnd)
{
    CWnd::OnSetFocus(oldWnd);
    if (m_clearing)
        return;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    GetScrollInfo(SB_VERT, &info, SIF_RANGE | SIF_PAGE | SIF_POS);
    CWnd* first = GetWindow(GW_CHILD);
    while (first && !CanTakeFocus(first))
        first = first->GetNextWindow(GW_HWNDNEXT);
    if (m_initialFocus && ::IsWindow(m_initialFocus->GetSafeHwnd()) && CanTakeFocus(m_initialFocus)) {
        CWnd* control = m_initialFocus;
        m_initialFocus = nullptr;
        control->SetFocus();
    } else if (first) {
        first->SetFocus();
    } else if (info.nMax == 0) {
        // Nothing to scroll and nothing to focus: the focus moves on, back
        // the way it came when it came from the next control.
        CWnd* parent = GetParent();
        if (!parent)
            return;
        const BOOL backward = oldWnd && parent->GetNextDlgTabItem(this, FALSE) == oldWnd;
        parent->SendMessage(WM_NEXTDLGCTL, backward ? 1 : 0, 0);
    }
}

LRESULT CHTMLWnd::OnMoveFocus(WPARAM direction, LPARAM sender)
{
    const HWND from = reinterpret_cast<HWND>(sender);
    if (!from || !::IsWindow(from) || direction > 1)
        return 0;
    const BOOL backward = direction == 1;
    CWnd* start = nullptr;
    if (::GetParent(from) == GetSafeHwnd()) {
        start = CWnd::FromHandle(from)->GetNextWindow(backward ? GW_HWNDPREV : GW_HWNDNEXT);
    } else {
        CWnd* first = GetWindow(GW_CHILD);
        start = first && backward ? first->GetWindow(GW_HWNDLAST) : first;
    }
    for (CWnd* w = start; w; w = w->GetNextWindow(backward ? GW_HWNDPREV : GW_HWNDNEXT)) {
        if (CanTakeFocus(w)) {
            w->SetFocus();
            return 0;
        }
    }
    if (::GetParent(from) == GetSafeHwnd())
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_NEXTDLGCTL, direction, 0);
    return 0;
}
