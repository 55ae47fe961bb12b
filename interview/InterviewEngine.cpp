/*
 * Ties the engine's current page to the page stack that the shell supplies, and gives the rest of
 * the engine its small lookups. Stack fetches the shell's stack and moves the watch on m_pCurPage
 * when that stack has changed, so code that reads m_pCurPage has to call it first. PushPage hands
 * a record to the stack and makes it current. IndexOf and LastOpenPageIndex search from the newest
 * record down.
 */
#include "interview/InterviewEngine.h"

#include "core/PageStack.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "interview/InterviewHost.h"

CInterviewEngine::CInterviewEngine()
{
    Stack();
}

CInterviewEngine::~CInterviewEngine()
{
    // Goes through m_pWatched and not Stack, which could start a new watch on a member about to
    // disappear.
    if (m_pWatched)
        m_pWatched->Unwatch(&m_pCurPage);
}

CPageStack& CInterviewEngine::Stack() const
{
    CPageStack& stack = ThePageStack();
    if (m_pWatched != &stack) {
        // Another shell's stack: the current page was none of its records.
        auto* self = const_cast<CInterviewEngine*>(this);
        if (m_pWatched)
            m_pWatched->Unwatch(&self->m_pCurPage);
        self->m_pCurPage = nullptr;
        stack.Watch(&self->m_pCurPage);
        self->m_pWatched = &stack;
    }
    return stack;
}

int CInterviewEngine::IndexOf(const InterviewPage* page) const
{
    CPageStack& stack = Stack();
    for (size_t i = stack.size(); i-- > 0;) {
        if (stack[i] == page)
            return static_cast<int>(i);
    }
    return -1;
}

BOOL CInterviewEngine::SetOwner(CWnd* owner)
{
    m_pOwner = owner;
    return TRUE;
}

BOOL CInterviewEngine::PageHasControl(const char* name) const
{
    // Called for its effect: a changed stack clears m_pCurPage before it is read.
    Stack();
    return m_pCurPage && m_pCurPage->m_strRhControls.Find(name) >= 0;
}

BOOL CInterviewEngine::PageHasWindow(const char* name) const
{
    Stack();
    return m_pCurPage && m_pCurPage->m_strWindows.Find(name) >= 0;
}

BOOL CInterviewEngine::PushPage(std::unique_ptr<InterviewPage> page)
{
    if (!page)
        return FALSE;
    CPageStack& stack = Stack();
    // Taken before the move, which leaves page empty.
    InterviewPage* raw = page.get();
    try {
        stack.push_back(std::move(page));
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    m_pCurPage = raw;
    return TRUE;
}

int CInterviewEngine::LastOpenPageIndex() const
{
    CPageStack& stack = Stack();
    for (size_t i = stack.size(); i-- > 0;) {
        if (!stack[i]->m_bClosed)
            return static_cast<int>(i);
    }
    return -1;
}

// Records are matched by page id, not by pointer: the newest one with the id gets the address, and
// so does the current page if it has that id. A null page changes only m_address.
void CInterviewEngine::SetPageFormAddress(const InterviewPage* page, const FormAddress& address)
{
    m_address = address;
    if (!page)
        return;
    const int32_t id = page->m_nPageId;
    CPageStack& stack = Stack();
    for (size_t i = stack.size(); i-- > 0;) {
        if (stack[i]->m_nPageId == id) {
            stack[i]->m_address = address;
            break;
        }
    }
    if (m_pCurPage && m_pCurPage->m_nPageId == id)
        m_pCurPage->m_address = address;
}

CString PageReference(const InterviewPage& page)
{
    return page.m_strScript + "_" + page.m_strName;
}

CTaxModule* ModuleOfCode(const CString& name, int at)
{
    // Two characters are needed from the given place on: IV_US1 with 3 gives US and so the federal
    // module.
    if (name.GetLength() < at + 2)
        return nullptr;
    CString code = name.Mid(at, 2);
    code.MakeUpper();
    return theModuleList.FindByName(code == "US" ? "FEDERAL" : code.c_str());
}

BOOL CInterviewEngine::IsScriptName(const CString& script)
{
    return !script.IsEmpty() && script.Find('/') < 0 && script.Find('\\') < 0 && script.Find("..") < 0;
}
