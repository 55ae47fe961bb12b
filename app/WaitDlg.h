// The window shown while a return file opens (template 666): the program's
// icon and "Please Wait. Opening Return File..." with the file's name. It
// ends by itself after four seconds.
#pragma once

#include "platform/dialogs/Dialog.h"

constexpr UINT WAIT_DIALOG_MS = 4000;

class CWaitDlg : public CDialog {
    DECLARE_DYNAMIC(CWaitDlg)

public:
    explicit CWaitDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR id);

    DECLARE_MESSAGE_MAP()

private:
    UINT_PTR m_nTimer = 0;
};
