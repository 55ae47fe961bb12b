// "Password" (template 598): asks for the password of a protected return.
// The message is the asker's; OK ends with the typed text in m_strPassword,
// at most 8 characters. Help asks the application for program help.
#pragma once

#include "platform/base/CString.h"
#include "platform/controls/Static.h"
#include "platform/dialogs/Dialog.h"

class CCheckPasswordDlg : public CDialog {
    DECLARE_DYNAMIC(CCheckPasswordDlg)

public:
    explicit CCheckPasswordDlg(CWnd* parent = nullptr);
    ~CCheckPasswordDlg() override;

    CStatic m_staticMessage;
    CString m_strPassword;
    CString m_strMessage;
    CString m_strNote;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnHelp();

    DECLARE_MESSAGE_MAP()
};
