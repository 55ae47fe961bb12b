// "Open a Supporting Form" (dialog 162): the forms that feed one field,
// with their copies and "New Copy" entries. The user opens one, or deletes
// a copy through DeleteFormCopyWithCheck. With exactly one entry the
// dialog chooses it without showing itself; when the field cannot be
// found it ends at once with IDCANCEL.
//
//   COrigFormDlg dlg;
//   dlg.m_fieldRecord.address = fieldAddress;
//   if (dlg.DoModal() == IDOK) ... *dlg.GetChosen() ...
#pragma once

#include <memory>

#include "forms/FormDialogIds.h"
#include "forms/SupportingFormRecord.h"
#include "forms/SupportingFormTree.h"
#include "platform/controls/Button.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/TreeCtrl.h"
#include "platform/dialogs/Dialog.h"

class COrigFormDlg : public CDialog {
    DECLARE_DYNAMIC(COrigFormDlg)

public:
    explicit COrigFormDlg(CWnd* parent = nullptr);
    ~COrigFormDlg() override;

    // Set by the caller before DoModal: the field (its flag is 0).
    SupportingFormRecord m_fieldRecord;
    // The entry chosen, after IDOK; null otherwise.
    const SupportingFormRecord* GetChosen() const { return m_bChosen ? &m_chosen : nullptr; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Open.
    void OnOK() override;

    void OnDeleteForm();
    void OnHelp();
    void OnTreeDblClk(NMHDR* notice, LRESULT* result);
    void OnTreeSelChanged(NMHDR* notice, LRESULT* result);
    void OnTreeItemExpanded(NMHDR* notice, LRESULT* result);
    void OnTreeKeyDown(NMHDR* notice, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    // FALSE when the fill chose the single entry by itself.
    BOOL FillTree(BOOL refill);
    // The selected node's picture and record; FALSE without a selection.
    BOOL Selected(int* image, const SupportingFormRecord** record) const;
    SupportingFormButtons SelectedButtons() const;
    void UpdateButtons();

    CImageList m_images;
    std::unique_ptr<CSupportingFormTree> m_pForms;
    SupportingFormRecord m_chosen;
    bool m_bChosen = false;
    CButton m_openButton;
    CButton m_deleteButton;
    CTreeCtrl m_tree;
};
