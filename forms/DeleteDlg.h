// "Deleting Form(s)" (dialog 441): the copy to delete with every copy that
// would go with it, and the last question before they are all deleted.
// The dialog ends with IDOK only when it deleted them.
//
//   CDeleteDlg dlg;
//   dlg.m_address = copy;
//   dlg.m_strMessage = "...";
//   if (dlg.DoModal() == IDOK) ... deleted ...
#pragma once

#include "core/FormAddress.h"
#include "forms/FormDialogIds.h"
#include "platform/controls/Button.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/Static.h"
#include "platform/controls/TreeCtrl.h"
#include "platform/dialogs/Dialog.h"

class CFormManager;
class CTaxFormCopy;

class CDeleteDlg : public CDialog {
    DECLARE_DYNAMIC(CDeleteDlg)

public:
    explicit CDeleteDlg(CWnd* parent = nullptr);

    FormAddress m_address;  // module, form and copy of the copy to delete
    CString m_strMessage;

    BOOL HasDeleted() const { return m_bDeleted; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnDeleteForms();
    void OnHelp();
    void OnTreeItemExpanded(NMHDR* notice, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    CImageList m_images;
    CFormManager* m_pFormManager = nullptr;  // the copy's own
    CTaxFormCopy* m_pCopy = nullptr;
    BOOL m_bDeleted = FALSE;
    CStatic m_note;
    CTreeCtrl m_tree;
    CButton m_deleteButton;
};
