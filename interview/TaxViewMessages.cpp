// What the application, the main frame, the pane and the page's controls
// ask of the interview view: the page to resume, a question or page to go
// to, a form copy to open, and the relays to the page window and the pane.
#include <cstdlib>

#include "core/TextHelpers.h"
#include "interview/TaxView.h"
#include "interview/WindowView.h"
#include "kit/TaxMessages.h"

namespace {

// A page whose field setting put a MODE field on every copy: going back
// out of its script takes the setting back.
BOOL SetsModeOnAllCopies(const InterviewPage& page)
{
    CString upper = page.m_strSetField;
    upper.MakeUpper();
    return upper.Find(".MODE,ALLCOPIES") >= 0;
}

int SetValueOf(const InterviewPage& page)
{
    CString value;
    GetToken(value, page.m_strSetField, 3, ',');
    value.Trim();
    return std::atoi(value.c_str());
}

}  // namespace

LRESULT CTaxView::OnRememberPage(WPARAM resume, LPARAM lParam)
{
    const auto* page = reinterpret_cast<const InterviewPage*>(lParam);
    if (!page)
        return 1;
    m_strResumePage = PageReference(*page);
    m_bResume = static_cast<int32_t>(resume);
    if (resume)
        m_addrPageForm = page->m_address;
    return 1;
}

LRESULT CTaxView::OnGoToQuestion(WPARAM words, LPARAM lParam)
{
    PaneView();
    if (!lParam)
        return 1;
    // A copy: the request may be an entry of the stack that the move frees.
    const InterviewPage request = *reinterpret_cast<const InterviewPage*>(lParam);
    const BOOL back = LOWORD(words) != 0;
    const WORD branch = HIWORD(words);
    // A request without a script names a page of the current script.
    const BOOL sameScript = request.m_strScript.IsEmpty();
    const CString target = sameScript ? request.m_strName : PageReference(request);
    InterviewPage* cur = m_engine.GetCurrentPage();
    const BOOL otherScript = cur && !sameScript && request.m_strScript.CompareNoCase(cur->m_strScript) != 0;

    if (back && otherScript) {
        if (branch) {
            m_engine.FindBranchParent(&request, 1, branch);
        } else {
            if (SetsModeOnAllCopies(*cur))
                ApplySetField(cur, SetValueOf(*cur) != 0 ? 0 : 1);
            m_engine.FindBranchParent(&request, 0, 0);
        }
    } else if (back && branch && cur) {
        cur->m_bClosed = 1;
    } else if (!back && otherScript && cur->m_bBranchPoint) {
        cur->m_bClosed = 0;
    }

    if (!m_engine.GoTo(target, back, branch, FALSE))
        return 1;
    InterviewPage* page = m_engine.GetCurrentPage();
    if (!page)
        return 1;
    if (back) {
        m_nHistoryIndex = request.m_nPageId;
        page->m_strParentRef = request.m_strParentRef;
        page->m_nPageId = request.m_nPageId;
        page->m_address = request.m_address;
    } else {
        m_nHistoryIndex = page->m_nPageId;
    }
    DisplayQuestion(page);
    return 1;
}

LRESULT CTaxView::OnGoToPage(WPARAM, LPARAM lParam)
{
    if (!lParam)
        return 0;
    const CString name(reinterpret_cast<const char*>(lParam));
    if (!m_engine.GoTo(name, FALSE, 0, FALSE))
        return 0;
    InterviewPage* page = m_engine.GetCurrentPage();
    if (!page)
        return 0;
    m_bResume = 0;
    m_nHistoryIndex = page->m_nPageId;
    m_strResumePage = name;
    DisplayQuestion(page);
    return 1;
}

LRESULT CTaxView::OnGoToForm(WPARAM kind, LPARAM lParam)
{
    if (!lParam)
        return 1;
    if (kind == 1) {
        // The engine stepped to another copy; the next page display shows it.
        m_addrPageForm = *reinterpret_cast<const FormAddress*>(lParam);
        return 1;
    }
    m_bKeepPageForm = 1;
    OpenPageForm(reinterpret_cast<InterviewPage*>(lParam), FALSE, FALSE, FALSE);
    return 1;
}

LRESULT CTaxView::OnCommitEntry(WPARAM, LPARAM)
{
    // Without a page nothing waits to be stored.
    return m_wndPage.GetSafeHwnd() ? m_wndPage.SendMessage(WM_TAX_COMMITENTRY, 0, 0) : 1;
}

LRESULT CTaxView::OnReturnChanged(WPARAM, LPARAM) { return 1; }

LRESULT CTaxView::OnFieldNotice(WPARAM wParam, LPARAM lParam)
{
    UpdateFieldButtons();
    const MSG* message = GetCurrentMessage();
    CWindowView* pane = PaneView();
    return pane && message ? pane->SendMessage(message->message, wParam, lParam) : 0;
}

LRESULT CTaxView::OnGetFieldMaxLen(WPARAM wParam, LPARAM lParam)
{
    CWindowView* pane = PaneView();
    return pane ? pane->SendMessage(WM_TAX_GETFIELDMAXLEN, wParam, lParam) : 0;
}
