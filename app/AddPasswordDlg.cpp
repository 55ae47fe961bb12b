/*
 * Takes a password typed twice and leaves it in m_strPassword once both entries agree.
 * DoDataExchange moves and length-checks the texts, and OnOK compares them. The destructor wipes
 * both strings, so the caller must use the password while the dialog object still exists.
 */
#include "app/AddPasswordDlg.h"

#include "app/PasswordDialogIds.h"
#include "app/PasswordRecord.h"
#include "forms/FormDialogIds.h"
#include "platform/base/AfxMessageBox.h"

IMPLEMENT_DYNAMIC(CAddPassword, CDialog)

BEGIN_MESSAGE_MAP(CAddPassword, CDialog)
    ON_BN_CLICKED(IDHELP, OnHelp)
END_MESSAGE_MAP()

CAddPassword::CAddPassword(CWnd* parent) : CDialog(IDD_ADDPASSWORD, parent) {}

CAddPassword::~CAddPassword()
{
    WipePassword(m_strConfirm.str());
    WipePassword(m_strPassword.str());
}

BOOL CAddPassword::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_bNew)
        SetWindowText("Change Password");
    return TRUE;
}

void CAddPassword::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PASSWORD_CONFIRM, m_editConfirm);
    DDX_Control(pDX, IDC_PASSWORD_NEW, m_editPassword);
    DDX_Text(pDX, IDC_PASSWORD_CONFIRM, m_strConfirm);
    DDV_MaxChars(pDX, m_strConfirm, static_cast<int>(PASSWORD_MAX_CHARS));
    DDX_Text(pDX, IDC_PASSWORD_NEW, m_strPassword);
    DDV_MaxChars(pDX, m_strPassword, static_cast<int>(PASSWORD_MAX_CHARS));
}

void CAddPassword::OnOK()
{
    // UpdateData gives FALSE when a length check in DoDataExchange fails; the dialog then stays
    // open without the message below.
    if (!UpdateData(TRUE))
        return;
    if (m_strPassword.IsEmpty() || m_strPassword != m_strConfirm) {
        AfxMessageBox("Missing or Invalid Password", MB_OK);
        return;
    }
    // Ends the dialog directly because the fields have already been read above.
    EndDialog(IDOK);
}

void CAddPassword::OnHelp() { SendMessage(WM_COMMAND, ID_HELP_PROGRAM_HELP); }
