// The invisible, focusable window of one link of a page, so that links
// take part in the keyboard focus and the Tab order like controls. The
// page reader asks the page window for one per link; it goes with the
// page's other child windows when the page is cleared.
#pragma once

#include "platform/base/CString.h"
#include "platform/window/CWnd.h"
#include "platform/window/MessageMap.h"

class CHTMLWnd;

class CHTMLUrlWnd : public CWnd {
    DECLARE_DYNAMIC(CHTMLUrlWnd)
public:
    CHTMLUrlWnd(CHTMLWnd* page, WORD linkId, const CString& url) : m_page(page), m_linkId(linkId), m_url(url) {}

    // Hidden at (0, -400) of the page, with the first free id from 100 up.
    BOOL Create();
    WORD GetLinkId() const { return m_linkId; }
    const CString& GetUrl() const { return m_url; }

protected:
    // The window tree owns link windows: the object goes with its window.
    void PostNcDestroy() override { delete this; }

    void OnSetFocus(CWnd* oldWnd);
    void OnKillFocus(CWnd* newWnd);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

private:
    CHTMLWnd* m_page;
    WORD m_linkId;
    CString m_url;
};
