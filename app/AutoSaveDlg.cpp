/*
 * Reads the check box for both answers; OnCancel calls UpdateData itself because the base class
 * would not.
 */
#include "app/AutoSaveDlg.h"

#include "app/AutoSaveDlgIds.h"

CAutoSaveDlg::CAutoSaveDlg(CWnd* parent) : CDialog(IDD_AUTOSAVE, parent) {}

void CAutoSaveDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_AUTOSAVE_DONTASK, m_bDontAsk);
}

void CAutoSaveDlg::OnCancel()
{
    UpdateData(TRUE);
    EndDialog(IDCANCEL);
}
