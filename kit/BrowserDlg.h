// "Select Browser": the user's choice of the browser that web pages open
// in (the system default, a named browser when one was found, or another
// program with %URL where the address goes), kept in the profile.
#pragma once

#include "platform/dialogs/Dialog.h"

class CBrowserDlg : public CDialog {
    DECLARE_DYNAMIC(CBrowserDlg)

public:
    explicit CBrowserDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    // Stores the choice and the other command.
    void OnOK() override;
    void OnChoose(UINT id);
    void OnBrowse();
    void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    void EnableOther(BOOL enable);
};

// The shell's browser command: runs the dialog.
void SelectBrowser();
