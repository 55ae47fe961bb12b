// "Open a form" (dialog 536): tells the user which forms a form is made
// from (its parent forms), or, after a deletion the form manager undid,
// which forms transfer information into it ("Form Recreated").
//
//   CParentDialog dlg;
//   dlg.m_address = form;
//   dlg.m_strMessage = "...";
//   dlg.m_bRecreated = TRUE;
//   dlg.DoModal();
#pragma once

#include "core/FormAddress.h"
#include "forms/FormDialogIds.h"
#include "platform/controls/Button.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/Static.h"
#include "platform/controls/TreeCtrl.h"
#include "platform/dialogs/Dialog.h"

class CParentDialog : public CDialog {
    DECLARE_DYNAMIC(CParentDialog)

public:
    explicit CParentDialog(CWnd* parent = nullptr);

    FormAddress m_address;  // module and form are used
    BYTE m_bRecreated = 0;  // 1: the forms transferring information
    CString m_strMessage;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnOkButton();
    void OnHelp();
    void OnTreeItemExpanded(NMHDR* notice, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    CImageList m_images;
    CButton m_group;
    CTreeCtrl m_tree;
    CButton m_okButton;
    CStatic m_message;
};
