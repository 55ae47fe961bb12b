// "Reset State Data" (template 256): one checked line per state in the
// return, in module order. OK starts every checked state afresh, except one
// with a form open in a window, which is named and left as it is; Cancel
// changes nothing.
#pragma once

#include "platform/controls/Button.h"
#include "platform/controls/ListBox.h"
#include "platform/dialogs/Dialog.h"

class CResetStateDataDlg : public CDialog {
    DECLARE_DYNAMIC(CResetStateDataDlg)

public:
    explicit CResetStateDataDlg(CWnd* parent = nullptr);

    CButton m_btnOK;
    CCheckListBox m_lstStates;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnHelp();

    DECLARE_MESSAGE_MAP()
};
