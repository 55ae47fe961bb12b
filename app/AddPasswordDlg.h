// "Add Password" / "Change Password" (template 599): the new password and
// its confirmation, each at most 8 characters. OK with an empty password or
// a confirmation that differs says "Missing or Invalid Password" and stays
// open. Help asks the application for program help.
#pragma once

#include "platform/base/CString.h"
#include "platform/controls/Edit.h"
#include "platform/dialogs/Dialog.h"

class CAddPassword : public CDialog {
    DECLARE_DYNAMIC(CAddPassword)

public:
    explicit CAddPassword(CWnd* parent = nullptr);
    ~CAddPassword() override;

    // FALSE: the caption is "Change Password".
    BOOL m_bNew = TRUE;
    CEdit m_editConfirm;
    CEdit m_editPassword;
    CString m_strConfirm;
    CString m_strPassword;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnHelp();

    DECLARE_MESSAGE_MAP()
};
