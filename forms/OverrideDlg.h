// The questions around overriding a calculated field.
//
// COverrideDlg (template 242) is asked when the user starts to change a
// calculated field: open its supporting forms (the preferred way) or
// override the value. DoModal answers 1027 (Override Value), 1026 (Open
// Supporting Form) or 2 (Cancel); the caller acts on the answer, the dialog
// changes no flag. For a module that can be filed electronically, Override
// Value shows the electronic-filing warning first, and No keeps the dialog
// open.
//
// COverrideWarnDlg (template 575) tells that supporting details entered on
// a calculated or transferred field override it; DoModal returns on OK.
#pragma once

#include "platform/base/Types.h"
#include "platform/dialogs/Dialog.h"

class CTaxField;

class COverrideDlg : public CDialog {
    DECLARE_DYNAMIC(COverrideDlg)

public:
    explicit COverrideDlg(CWnd* parent = nullptr);

    CTaxField* m_pField = nullptr;
    // The asking editor sits in the window pane below the interview: the
    // supporting forms are not offered from there.
    BOOL m_bInPane = FALSE;

protected:
    BOOL OnInitDialog() override;
    void OnOverrideValue();
    void OnOpenSupportingForm();
    void OnHelp();

    DECLARE_MESSAGE_MAP()
};

class COverrideWarnDlg : public CDialog {
    DECLARE_DYNAMIC(COverrideWarnDlg)

public:
    explicit COverrideWarnDlg(CWnd* parent = nullptr);
};
