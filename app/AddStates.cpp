/*
 * Lists the modules from position 2 up as check boxes and turns the user's marks into membership
 * of the return. OnInitDialog fills the list from theModuleList, and OnOK reads it back by the
 * same numbering, in three passes: refuse, delete, then set the flags. RemovalRefusal looks at the
 * view on top and the open form windows to decide whether a state is in use. One refusal abandons
 * the whole change, including additions.
 */
#include "app/AddStates.h"

#include <string>

#include "app/StateDialogIds.h"
#include "app/TaxApp.h"
#include "core/FormAddress.h"
#include "core/HistoryItem.h"
#include "core/ReturnRecords.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "forms/FormDialogIds.h"
#include "forms/FormsView.h"
#include "interview/TaxView.h"
#include "kit/TaxMessages.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/dialogs/DataExchange.h"

IMPLEMENT_DYNAMIC(CAddStates, CDialog)

BEGIN_MESSAGE_MAP(CAddStates, CDialog)
    ON_CONTROL(LBN_SELCHANGE, IDC_STATE_LIST, OnSelChangeStates)
    ON_BN_CLICKED(IDHELP, OnHelp)
END_MESSAGE_MAP()

namespace {

// The text with every "%s" replaced by the module's id.
CString Formatted(const char* format, const CString& id)
{
    std::string text = format;
    // The search resumes behind the inserted id, so an id that itself held "%s" would not be
    // expanded again and the loop ends.
    for (size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + id.str().size()))
        text.replace(at, 2, id.c_str());
    return CString(text.c_str());
}

// Module 1 is the federal one, so a state's address has module 2 or higher.
bool NamesState(const FormAddress& address) { return address.module > 1; }

}  // namespace

CAddStates::CAddStates(CWnd* parent) : CDialog(IDD_ADDSTATES, parent) {}

void CAddStates::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ADDSTATES_TEXT, m_stcText);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDC_STATE_LIST, m_lstStates);
}

BOOL CAddStates::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_bNewState) {
        m_stcText.SetWindowText(CString("We have detected that you have installed a new state. ") +
                                "If you would like to include this state into your return " +
                                "place a check mark beside the state you wish to include and click on OK");
    }
    for (int position = 2; position <= theModuleList.GetCount(); ++position) {
        CTaxModule* module = theModuleList.GetModule(static_cast<WORD>(position));
        CString name;
        if (module)
            module->GetDisplayName(name);
        const int line = m_lstStates.AddString(name);
        m_lstStates.SetCheck(line, module && module->IsInReturn() ? BST_CHECKED : BST_UNCHECKED);
    }
    return TRUE;
}

// Gives the first reason that applies, going from the interview to the forms. The caller must pass
// a module that is not null, since its id is read at once.
CString CAddStates::RemovalRefusal(CTaxModule* module, int position)
{
    const CString& id = module->GetId();
    CWnd* top = theApp.GetTopView();
    if (auto* interview = DYNAMIC_DOWNCAST(CTaxView, top)) {
        const CHistoryArray& history = theApp.GetHistory();
        const CHistoryItem* newest = history.empty() ? nullptr : history.back().get();
        const InterviewPage* page = newest ? newest->GetPage() : nullptr;
        // Any state's page blocks the removal, not just a page of this module: with module 3 on
        // the newest history page, module 2 is refused too.
        if (page && NamesState(page->m_address))
            return Formatted("You can not remove the %s state module while in the QnA process.\r\n You may only "
                             "remove state modules from the Forms Explorer.",
                             id);
        if (NamesState(interview->m_engine.m_address))
            return Formatted("You can not remove the %s state module while running the Alerts.\r\n You may only "
                             "remove state modules from the Forms Explorer.",
                             id);
    }
    const char* const closeForms = "You must close all %s state forms before removing the %s state module from "
                                   "your return.";
    if (auto* forms = DYNAMIC_DOWNCAST(CFormsView, top)) {
        auto* location = reinterpret_cast<const FormAddress*>(forms->SendMessage(WM_TAX_GETLOCATION));
        // Here the form on top must belong to this very state; the message may also answer null
        // when there is no location.
        if (location && location->module == position)
            return Formatted(closeForms, id);
    }
    // A copy shown in any form window, the pane's included, would outlive
    // the return the removal clears.
    if (ModuleHasOpenForm(module))
        return Formatted(closeForms, id);
    return CString();
}

void CAddStates::OnOK()
{
    const int count = theModuleList.GetCount();
    auto leaving = [&](int position, CTaxModule* module) {
        return module && module->IsInReturn() && m_lstStates.GetCheck(position - 2) != BST_CHECKED;
    };
    // This pass changes no module, so a refusal at position 4 leaves positions 2 and 3 as they
    // were, even if they could have been removed.
    for (int position = 2; position <= count; ++position) {
        CTaxModule* module = theModuleList.GetModule(static_cast<WORD>(position));
        if (!leaving(position, module))
            continue;
        const CString refusal = RemovalRefusal(module, position);
        if (refusal.IsEmpty())
            continue;
        AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
        m_lstStates.SetCheck(position - 2, BST_CHECKED);
        EndDialog(IDCANCEL);
        return;
    }
    // The records must go before the last loop runs: leaving() asks IsInReturn, and once the flags
    // are updated it would find no state to clear.
    for (int position = 2; position <= count; ++position) {
        CTaxModule* module = theModuleList.GetModule(static_cast<WORD>(position));
        if (leaving(position, module))
            DeleteModuleDetailRecords(module);
    }
    for (int position = 2; position <= count; ++position) {
        if (CTaxModule* module = theModuleList.GetModule(static_cast<WORD>(position)))
            module->SetInReturn(m_lstStates.GetCheck(position - 2) == BST_CHECKED);
    }
    EndDialog(IDOK);
}

void CAddStates::OnHelp() { SendMessage(WM_COMMAND, ID_HELP_PROGRAM_HELP); }
