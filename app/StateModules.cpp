// The states of the return as the application's commands see them: the
// state selection, the review of state forms and the state reset.
#include "app/AddStates.h"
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

bool StatesInstalled() { return theModuleList.GetCount() > 1; }

}  // namespace

int CTaxApp::AddRemoveStates(BOOL offer)
{
    if (!offer)
        return IDCANCEL;
    CAddStates dialog(m_pMainWnd);
    dialog.m_bNewState = 0;
    const INT_PTR result = dialog.DoModal();
    if (result == IDOK)
        UpdateStateViews();
    return static_cast<int>(result);
}

BOOL CTaxApp::AnyStateInReturn() const
{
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

void CTaxApp::OnUpdateStateSelect(CCmdUI* cmdUI) { cmdUI->Enable(TRUE); }

void CTaxApp::OnStateReviewForms()
{
    if (!StatesInstalled())
        return;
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
