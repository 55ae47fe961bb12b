/*
 * Shows the asker's message and returns the typed password without judging it. Set m_strMessage
 * before DoModal, because the first data exchange copies it to the control; read m_strPassword
 * before the object is destroyed, because the destructor wipes it.
 */
#include "app/CheckPasswordDlg.h"

#include "app/PasswordDialogIds.h"
#include "app/PasswordRecord.h"
#include "forms/FormDialogIds.h"

IMPLEMENT_DYNAMIC(CCheckPasswordDlg, CDialog)

BEGIN_MESSAGE_MAP(CCheckPasswordDlg, CDialog)
    ON_BN_CLICKED(IDHELP, OnHelp)
END_MESSAGE_MAP()

CCheckPasswordDlg::CCheckPasswordDlg(CWnd* parent) : CDialog(IDD_CHECKPASSWORD, parent) {}

CCheckPasswordDlg::~CCheckPasswordDlg() { WipePassword(m_strPassword.str()); }

void CCheckPasswordDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PASSWORD_MESSAGE, m_staticMessage);
    DDX_Text(pDX, IDC_PASSWORD_NEW, m_strPassword);
    DDV_MaxChars(pDX, m_strPassword, static_cast<int>(PASSWORD_MAX_CHARS));
    DDX_Text(pDX, IDC_PASSWORD_MESSAGE, m_strMessage);
    DDX_Text(pDX, IDC_PASSWORD_NOTE, m_strNote);
    // The note has its own limit of ten characters.
    DDV_MaxChars(pDX, m_strNote, 10);
}

void CCheckPasswordDlg::OnHelp() { SendMessage(WM_COMMAND, ID_HELP_PROGRAM_HELP); }
