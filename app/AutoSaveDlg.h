// "Save your data": the reminder the auto-save timer shows. Yes is IDOK,
// No is IDCANCEL; either way the check box "do not display this message
// again" is read into m_bDontAsk.
#pragma once

#include "platform/dialogs/Dialog.h"

class CAutoSaveDlg : public CDialog {
public:
    explicit CAutoSaveDlg(CWnd* parent = nullptr);

    BOOL m_bDontAsk = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // No reads the check box too.
    void OnCancel() override;
};
