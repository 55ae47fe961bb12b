/*
 * Lists the states of the return and resets the checked ones. Filling the list and handling OK
 * both walk the modules through ForEachStateInReturn, and the running line number is all that ties
 * a list line to its module. The set of states in the return must therefore stay the same while
 * the dialog is open, and the list must keep the order of insertion.
 */
#include "app/ResetStateDataDlg.h"

#include "app/StateDialogIds.h"
#include "core/FormAddress.h"
#include "core/ReturnRecords.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "forms/FormDialogIds.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/dialogs/DataExchange.h"

IMPLEMENT_DYNAMIC(CResetStateDataDlg, CDialog)

BEGIN_MESSAGE_MAP(CResetStateDataDlg, CDialog)
    ON_BN_CLICKED(IDHELP, OnHelp)
END_MESSAGE_MAP()

namespace {

// The states of the return in module order: the lines of the list.
template <class Visit>
void ForEachStateInReturn(Visit visit)
{
    int line = 0;
    for (int position = 2; position <= theModuleList.GetCount(); ++position) {
        CTaxModule* module = theModuleList.GetModule(static_cast<WORD>(position));
        if (module && module->IsInReturn())
            visit(module, line++);
    }
}

}  // namespace

CResetStateDataDlg::CResetStateDataDlg(CWnd* parent) : CDialog(IDD_RESETSTATEDATA, parent) {}

void CResetStateDataDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDC_STATE_LIST, m_lstStates);
}

BOOL CResetStateDataDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ForEachStateInReturn([this](CTaxModule* module, int) {
        CString name;
        module->GetDisplayName(name);
        m_lstStates.AddString(name);
    });
    return TRUE;
}

void CResetStateDataDlg::OnOK()
{
    ForEachStateInReturn([this](CTaxModule* module, int line) {
        if (m_lstStates.GetCheck(line) != BST_CHECKED)
            return;
        CString name;
        module->GetDisplayName(name);
        // A state with an open form is passed over by itself; the walk goes on with the next
        // checked one.
        if (ModuleHasOpenForm(module)) {
            CString text;
            text.Format("You must first close all %s state forms prior to re-setting its data.", name.c_str());
            AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        // The state is back in the return before the walk moves on, and its line is already
        // counted, so later states keep their line numbers.
        module->SetInReturn(FALSE);
        DeleteModuleDetailRecords(module);
        module->SetInReturn(TRUE);
    });
    // The dialog closes with IDOK even when checked states were passed over.
    EndDialog(IDOK);
}

void CResetStateDataDlg::OnHelp() { SendMessage(WM_COMMAND, ID_HELP_PROGRAM_HELP); }
