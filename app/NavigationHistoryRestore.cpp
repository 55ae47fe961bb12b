// Start-up coming back to the view the user left when the program last ran.
#include "app/TaxApp.h"

#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "kit/TaxMessages.h"
#include "platform/window/CWnd.h"

namespace {

// The entry's module is loaded, in the return, and still the module the
// entry was made for.
BOOL ModuleInReturn(const CHistoryItem& item, uint8_t number)
{
    CTaxModule* module = theModuleList.GetModule(number);
    return module && module->IsInReturn() && module->GetId() == item.GetModuleName();
}

}  // namespace

void CTaxApp::RestoreLastView()
{
    // The open added the home page last; the view left is the one before.
    if (m_arrHistory.size() < 3)
        return;
    CHistoryItem& item = *m_arrHistory[m_arrHistory.size() - 2];
    switch (item.GetKind()) {
    case CHistoryItem::HK_FORM: {
        FormAddress address = *item.GetAddress();
        if (!ModuleInReturn(item, address.module))
            break;
        OpenFormView(&address, FALSE, FORM_PARENT_NONE);
        return;
    }
    case CHistoryItem::HK_PAGE: {
        InterviewPage* page = item.GetPage();
        // A page that never opened its form names no module to test.
        if (!page || page->m_address.module == 0)
            return;
        if (!ModuleInReturn(item, page->m_address.module))
            break;
        if (page->m_strScript == "IV_USSTEP7" && page->m_strName == "EXIT") {
            OnViewHomePage();
        } else if (CWnd* top = GetTopView()) {
            top->SendMessage(WM_TAX_GOTOQUESTION, 1, reinterpret_cast<LPARAM>(page));
        }
        return;
    }
    case CHistoryItem::HK_EXPLORER: {
        const FormAddress position = *item.GetAddress();
        if (!ModuleInReturn(item, position.module))
            break;
        OpenFormsExplorer(&position, FALSE, FALSE);
        return;
    }
    case CHistoryItem::HK_REPORT:
        OpenReport(item.m_nModule, TRUE);
        return;
    case CHistoryItem::HK_FORMDETAIL: {
        const FormAddress* address = item.GetAddress();
        CTaxModule* module = FindFormCopy(address) ? theModuleList.GetModule(address->module) : nullptr;
        if (!module || module->GetId() != item.GetModuleName())
            break;
        item.Replay(TRUE);
        return;
    }
    default:
        return;
    }
    // What the entry named has left the return; the interview keeps its
    // pages, and with them the page it shows.
    ClearNavigationList();
}
