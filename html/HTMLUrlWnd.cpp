/*
 * Gives a link on the page a child window of its own, so that it can take keyboard focus. Gaining
 * or losing focus invalidates the link on the page. Keys are passed on: scrolling keys and Tab go
 * to the page, while Return and Space send the link's address to the page's parent.
 */
#include "html/HTMLUrlWnd.h"

#include "html/HTMLWnd.h"
#include "kit/TaxMessages.h"
#include "platform/window/Keys.h"
#include "platform/window/Styles.h"

IMPLEMENT_DYNAMIC(CHTMLUrlWnd, CWnd)

BEGIN_MESSAGE_MAP(CHTMLUrlWnd, CWnd)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

BOOL CHTMLUrlWnd::Create()
{
    // Takes the first free id from kFirstChildId up, so no two children of the page share one.
    UINT id = CHTMLWnd::kFirstChildId;
    while (m_page->GetDlgItem(static_cast<int>(id)))
        ++id;
    // The rectangle lies above the page's client area, so the window itself is not seen.
    return CWnd::Create(nullptr, "", WS_CHILD | WS_TABSTOP, CRect(0, -400, 10, -390), m_page, id);
}

void CHTMLUrlWnd::OnSetFocus(CWnd* oldWnd)
{
    CWnd::OnSetFocus(oldWnd);
    const CHTMLLinkInfo link(m_url, CString(), m_linkId);
    // Scrolls only when focus comes from another child of the page; coming back from elsewhere
    // leaves the scroll position alone.
    if (oldWnd && oldWnd->GetParent() == m_page)
        m_page->ScrollLinkIntoView(link);
    m_page->InvalidateLink(link);
}

void CHTMLUrlWnd::OnKillFocus(CWnd* newWnd)
{
    CWnd::OnKillFocus(newWnd);
    m_page->InvalidateLink(CHTMLLinkInfo(m_url, CString(), m_linkId));
}

void CHTMLUrlWnd::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
        m_page->SendMessage(WM_KEYDOWN, key, 0);
        return;
    case VK_TAB:
        m_page->SendMessage(WM_TAX_MOVEFOCUS, GetKeyState(VK_SHIFT) < 0 ? 1 : 0,
                            reinterpret_cast<LPARAM>(GetSafeHwnd()));
        return;
    case VK_RETURN:
    case VK_SPACE: {
        // The host may clear the page, and this window with it, while it
        // handles the message: it gets a copy of the address, and nothing
        // here is touched afterwards.
        const CString url = m_url;
        if (CWnd* host = m_page->GetParent())
            host->SendMessage(WM_TAX_LINKCLICKED, reinterpret_cast<WPARAM>(url.c_str()), 0);
        return;
    }
    default:
        CWnd::OnKeyDown(key, repeat, flags);
        return;
    }
}

UINT CHTMLUrlWnd::OnGetDlgCode()
{
    UINT code = static_cast<UINT>(Default());
    // Claims keys from the dialog manager only while one of these is down; a negative key state
    // means pressed.
    for (UINT key : {VK_RETURN, VK_TAB, VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT})
        if (GetKeyState(static_cast<int>(key)) < 0)
            code |= DLGC_WANTALLKEYS;
    return code;
}
