// File > Password: adding, changing and deleting the open return's
// password. Each saves the return at once.
#include <optional>
#include <vector>

#include "app/AddPasswordDlg.h"
#include "app/PasswordRecord.h"
#include "app/TaxApp.h"
#include "core/AppServices.h"
#include "core/DataFile.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/framework/WinApp.h"

namespace {

// The main window saves the return as File Save does: an untitled return
// asks for its name first.
void SaveOpenReturn()
{
    if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
        main->SendMessage(WM_COMMAND, ID_FILE_SAVE);
}

// Asks for the new password; TRUE with it stored hashed in the open return.
// Nothing is written when no random salt can be drawn for it.
BOOL AskAndStorePassword(BOOL isNew)
{
    CAddPassword dlg;
    dlg.m_bNew = isNew;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    const std::optional<std::vector<uint8_t>> body = BuildPasswordRecord(dlg.m_strConfirm.str());
    if (!body || !theReturnFile.WriteRecord(PASSWORD_RECORD, body->data(), static_cast<uint32_t>(body->size()))) {
        AfxMessageBox("The password was not set: no random salt could be drawn to protect it. The return is "
                      "unchanged.",
                      MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    return TRUE;
}

}  // namespace

void CTaxApp::OnPasswordAdd()
{
    if (!CheckPassword("", theReturnFile) || !AskAndStorePassword(TRUE))
        return;
    SetModified(TRUE);
    SaveOpenReturn();
}

void CTaxApp::OnPasswordChange()
{
    if (!CheckPassword("Before assigning a new password, you must enter the old password below.", theReturnFile) ||
        !AskAndStorePassword(FALSE))
        return;
    SetModified(TRUE);
    SaveOpenReturn();
}

void CTaxApp::OnPasswordDelete()
{
    if (!CheckPassword("To delete the current password, enter the password below and click the OK button.",
                       theReturnFile))
        return;
    if (!theReturnFile.DeleteRecord(PASSWORD_RECORD))
        return;
    SetModified(TRUE);
    AfxMessageBox("Warning: This file is no longer password protected.", MB_OK | MB_ICONEXCLAMATION);
    SaveOpenReturn();
}

void CTaxApp::OnUpdatePasswordAdd(CCmdUI* cmdUI) { cmdUI->Enable(!theReturnFile.HasRecord(PASSWORD_RECORD)); }

void CTaxApp::OnUpdatePasswordChange(CCmdUI* cmdUI) { cmdUI->Enable(theReturnFile.HasRecord(PASSWORD_RECORD)); }

void CTaxApp::OnUpdatePasswordDelete(CCmdUI* cmdUI) { cmdUI->Enable(theReturnFile.HasRecord(PASSWORD_RECORD)); }

BOOL CTaxApp::TakeRecordRewritten()
{
    const BOOL rewritten = m_bPasswordRewritten;
    m_bPasswordRewritten = FALSE;
    return rewritten;
}
