// The states of the return as the application's commands see them: the
// state selection, the review of state forms and the state reset.
#include "app/StateModules.h"

#include "app/AddStates.h"
#include "app/NewStateOffer.h"
#include "app/ResetStateDataDlg.h"
#include "app/TaxApp.h"
#include "core/TaxDoc.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "platform/framework/CmdUI.h"

namespace {

void UpdateStateViews()
{
    if (CTaxDoc* document = theApp.GetDocument())
        document->UpdateAllViews(nullptr, HINT_STATES_CHANGED);
}

// The federal module is counted too, so one module alone means no states.
bool StatesInstalled() { return theModuleList.GetCount() > 1; }

class CNewStateChoice final : public INewStateChoice {
public:
    BOOL ChooseNewStates() override { return ChooseStates(TRUE); }
};

}  // namespace

BOOL ChooseStates(BOOL newState)
{
    CAddStates dialog(theApp.m_pMainWnd);
    // Set before DoModal, because the dialog runs and closes within that call.
    dialog.m_bNewState = newState ? 1 : 0;
    return dialog.DoModal() == IDOK;
}

INewStateChoice& AppNewStateChoice()
{
    // Built on the first call and kept until the program ends, so the installed service can go on
    // pointing to it.
    static CNewStateChoice choice;
    return choice;
}

// IDOK means the selection was confirmed and the views were told; no offer and a cancelled dialog
// both give IDCANCEL, with the views left alone.
int CTaxApp::AddRemoveStates(BOOL offer)
{
    if (!offer)
        return IDCANCEL;
    if (!ChooseStates(FALSE))
        return IDCANCEL;
    UpdateStateViews();
    return IDOK;
}

BOOL CTaxApp::AnyStateInReturn() const
{
    // Starts at 2 to pass over the federal module, and the count itself is the last valid
    // position.
    for (int position = 2; position <= theModuleList.GetCount(); ++position) {
        CTaxModule* module = theModuleList.GetModule(static_cast<WORD>(position));
        if (module && module->IsInReturn())
            return TRUE;
    }
    return FALSE;
}

void CTaxApp::OnStateSelect()
{
    if (StatesInstalled())
        AddRemoveStates(TRUE);
}

// The item stays enabled even without states; OnStateSelect makes that test itself.
void CTaxApp::OnUpdateStateSelect(CCmdUI* cmdUI) { cmdUI->Enable(TRUE); }

void CTaxApp::OnStateReviewForms()
{
    if (!StatesInstalled())
        return;
    // The answer is not looked at: the explorer opens even when the selection was cancelled.
    if (!AnyStateInReturn())
        AddRemoveStates(TRUE);
    OpenFormsExplorer(nullptr, FALSE, TRUE);
}

void CTaxApp::OnStateResetData()
{
    if (!StatesInstalled())
        return;
    CResetStateDataDlg dialog(m_pMainWnd);
    dialog.DoModal();
    // The dialog may have reset states before a later one was refused.
    UpdateStateViews();
}
