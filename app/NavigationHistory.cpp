// Moving through the navigation history: Back and Forward, the entries the
// form window and the forms explorer keep up to date, the way back to the
// interview and the history pane.
#include "app/TaxApp.h"

#include "app/OpenFormsExplorer.h"
#include "core/TaxDoc.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "interview/HistoryEntryChecks.h"
#include "kit/TaxMessages.h"
#include "platform/framework/CmdUI.h"
#include "platform/window/Cursor.h"
#include "platform/window/CWnd.h"

namespace {

// The update hint that turns the pane view to the history list.
constexpr LPARAM HINT_SHOW_HISTORY = 1;

}  // namespace

CHistoryItem* CTaxApp::HistoryEntry(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_arrHistory.size())
        return nullptr;
    return m_arrHistory[static_cast<size_t>(index)].get();
}

void CTaxApp::SetHistoryFormTitle(int index, const FormAddress& address)
{
    CHistoryItem* item = HistoryEntry(index);
    FormAddress* kept = item ? item->GetAddress() : nullptr;
    if (!kept)
        return;
    *kept = address;
    if (!FindFormCopy(&address))
        return;
    CTaxModule* module = theModuleList.GetModule(address.module);
    CString name, title;
    module->GetDisplayName(name);
    module->GetFormTitle(title, address.form);
    item->m_strTitle = name + " " + title;
}

void CTaxApp::SetHistoryFormRef(int index, const FormAddress& address)
{
    CHistoryItem* item = HistoryEntry(index);
    if (FormAddress* kept = item ? item->GetAddress() : nullptr)
        *kept = address;
}

void CTaxApp::OnGoBack()
{
    CWaitCursor wait;
    for (int index = m_nHistoryIndex - 1; index >= 0; --index) {
        CHistoryItem* item = HistoryEntry(index);
        if (item && IsUsableHistoryEntry(*item, TRUE)) {
            m_nHistoryIndex = index;
            item->Replay(0);
            return;
        }
    }
    // Nothing to go back to: the view shown keeps its entry, so that the
    // next move does not cut it off.
}

void CTaxApp::OnGoForward()
{
    if (CWnd* top = GetTopView())
        top->SendMessage(WM_TAX_COMMITENTRY, 0, 0);
    CWaitCursor wait;
    const int last = static_cast<int>(m_arrHistory.size()) - 1;
    for (int index = m_nHistoryIndex + 1; index <= last; ++index) {
        CHistoryItem* item = HistoryEntry(index);
        if (item && IsUsableHistoryEntry(*item, FALSE)) {
            m_nHistoryIndex = index;
            item->Replay(0);
            return;
        }
    }
}

void CTaxApp::OnUpdateGoBack(CCmdUI* cmdUI) { cmdUI->Enable(m_nHistoryIndex >= 1); }

void CTaxApp::OnUpdateGoForward(CCmdUI* cmdUI)
{
    CHistoryItem* next = HistoryEntry(m_nHistoryIndex + 1);
    BOOL enable = next != nullptr;
    if (next && next->GetKind() == CHistoryItem::HK_FORMDETAIL && !FindFormCopy(next->GetAddress()))
        enable = FALSE;
    cmdUI->Enable(enable);
}

void CTaxApp::GoBack() { OnGoBack(); }

void CTaxApp::ReopenLastInterviewEntry()
{
    TheService<IFormsExplorerHost>().HideStatusBar();
    for (auto item = m_arrHistory.rbegin(); item != m_arrHistory.rend(); ++item) {
        if (*item && (*item)->GetKind() == CHistoryItem::HK_PAGE) {
            (*item)->Replay(TRUE);
            return;
        }
    }
}

void CTaxApp::OnViewHistory()
{
    if (CTaxDoc* document = GetDocument())
        document->UpdateAllViews(nullptr, HINT_SHOW_HISTORY);
}

void CTaxApp::OnUpdateViewHistory(CCmdUI* cmdUI) { cmdUI->Enable(!m_arrHistory.empty()); }
