/*
 * Puts the file name of the open document, if there is one, into the dialog's text and starts a
 * timer on initialisation; the first tick of that timer ends the dialog with result 0.
 */
#include "app/WaitDlg.h"

#include "app/StateDialogIds.h"
#include "app/TaxApp.h"
#include "core/FileFolders.h"
#include "core/TaxDoc.h"

IMPLEMENT_DYNAMIC(CWaitDlg, CDialog)

BEGIN_MESSAGE_MAP(CWaitDlg, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CWaitDlg::CWaitDlg(CWnd* parent) : CDialog(IDD_WAITDLG, parent) {}

BOOL CWaitDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString name;
    if (CTaxDoc* document = theApp.GetDocument())
        SplitFileTitle(document->GetPathName(), name, TRUE);
    SetDlgItemText(IDC_WAIT_TEXT, CString("Please Wait. Opening Return File...\n") + name);
    m_nTimer = SetTimer(1, WAIT_DIALOG_MS);
    return TRUE;
}

void CWaitDlg::OnTimer(UINT_PTR id)
{
    if (id != m_nTimer)
        return;
    // A window timer repeats until it is killed, so it is stopped before the dialog ends.
    KillTimer(m_nTimer);
    m_nTimer = 0;
    EndDialog(0);
}
