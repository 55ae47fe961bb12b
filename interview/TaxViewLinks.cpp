// A link the user followed on the question page. Help pages go to the
// pane's help page while the pane offers one, else to the help window;
// every other kind of link is OpenLink's alone.
#include "interview/HelpBooks.h"
#include "interview/TaxView.h"
#include "interview/WindowView.h"
#include "kit/TaxMessages.h"
#include "platform/window/WindowFlags.h"

LRESULT CTaxView::OnLinkClicked(WPARAM link, LPARAM)
{
    // A copy, and nothing of the view afterwards: a form link replaces this
    // view, and with it the page window that holds the link's text, before
    // OpenLink returns.
    const CString address = link ? reinterpret_cast<const char*>(link) : "";
    CWindowView* pane = PaneView();
    if (!pane || !pane->m_btnHelp.GetSafeHwnd() || !pane->m_btnHelp.IsWindowEnabled()) {
        OpenLink(address, nullptr, nullptr);
        return 0;
    }
    int kind = 0;
    OpenLink(address, &kind, &pane->m_wndHelp);
    // A help page leaves the views in place.
    if (kind == LINK_HELP) {
        pane->m_btnHelp.SetCheck(TRUE);
        pane->SendMessage(WM_TAX_SHOWHELPPANE, SW_SHOWNORMAL, 0);
    }
    return 0;
}
