// The navigation history's entries for interview pages.
#include "app/TaxApp.h"

#include <cstring>

namespace {

// The page's background text, which names it better than its page name.
CString PageTitle(const InterviewPage& page)
{
    if (page.m_strText.IsEmpty())
        return page.m_strName;
    CString upper = page.m_strText;
    upper.MakeUpper();
    const char* key = "BACKGROUND TEXT=";
    const int at = upper.Find(key);
    if (at < 0)
        return page.m_strName;
    // One character skipped: the opening quote.
    const int start = at + static_cast<int>(strlen(key)) + 1;
    if (start >= page.m_strText.GetLength())
        return CString();
    const int end = page.m_strText.Find('"', start);
    return end < 0 ? page.m_strText.Mid(start) : page.m_strText.Mid(start, end - start);
}

}  // namespace

int32_t CTaxApp::AddInterviewHistory(InterviewPage* page)
{
    if (!page)
        return -1;
    page->m_address = FormAddress{};
    page->m_nPageId = 0;
    // The entry keeps what reopens the page; its texts come from the script.
    auto copy = std::make_unique<InterviewPage>();
    copy->m_bReshow = page->m_bReshow;
    copy->m_bFromRecord = page->m_bFromRecord;
    copy->m_bClosed = page->m_bClosed;
    copy->m_bBranchPoint = page->m_bBranchPoint;
    copy->m_bReopened = page->m_bReopened;
    copy->m_bCameBack = 1;
    copy->m_strParentRef = page->m_strParentRef;
    copy->m_strScript = page->m_strScript;
    copy->m_strName = page->m_strName;
    copy->m_strForm = page->m_strForm;
    auto item = std::make_unique<CHistoryItem>(0, std::move(copy));
    item->m_strTitle = PageTitle(*page);
    CString module = page->m_strScript.Mid(3, 2);
    module.MakeUpper();
    item->m_strModule = module == "US" ? CString("FEDERAL") : module;
    const int index = AddHistory(std::move(item));
    if (index >= 0)
        SetHistoryIndex(index);
    return index;
}

void CTaxApp::SetHistoryPageAddress(int32_t index, const FormAddress& address)
{
    CHistoryItem* item = HistoryEntry(index);
    if (InterviewPage* page = item ? item->GetPage() : nullptr) {
        page->m_address = address;
        page->m_nPageId = index;
    }
}
