// "Detailed Information" (dialog 157): a field's supporting details, a list
// of up to 250 rows of date, description and amount and a free comment.
// The rows are edited in a scratch copy of the federal form "FDetails"
// shown in an embedded form window, whose form manager keeps their total in
// "HIDDENTOTAL". OK stores the list and note records of the field in the
// return; nothing is written otherwise.
//
//   CDetailedInfoDlg dlg;                  // no parent
//   dlg.m_pField = field;
//   dlg.m_pAddress = &address;             // module, form, copy and field
//   if (dlg.DoModal() == IDOK) ... dlg.GetTotalText(), dlg.HasAmounts() ...
//   dlg.ReleaseDetailsCopy();              // whatever the answer
#pragma once

#include <string>

#include "core/FormAddress.h"
#include "forms/DetailedInfoDialogIds.h"
#include "forms/FormWnd.h"
#include "platform/controls/Button.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Static.h"
#include "platform/dialogs/Dialog.h"

class CTaxField;
class CTaxFormCopy;

class CDetailedInfoDlg : public CDialog {
    DECLARE_DYNAMIC(CDetailedInfoDlg)

public:
    CDetailedInfoDlg();

    // Set by the caller before DoModal; not owned: the field whose details
    // are edited and its module, form, copy and field.
    CTaxField* m_pField = nullptr;
    FormAddress* m_pAddress = nullptr;

    CFormWnd& GetFormWnd() { return m_formWnd; }
    // The details copy: module 1, the form "FDetails", the copy the form
    // manager made for this run.
    const FormAddress& GetDetailsAddress() const { return m_detailsAddress; }
    // A save or a print found a nonzero amount (cleared only by Clear).
    BOOL HasAmounts() const { return m_bHasAmounts; }
    // The total as shown, with thousands separators; read after OK.
    const CString& GetTotalText() const { return m_strTotal; }

    // The caller's last step, whatever the answer: the form window leaves
    // the details copy alone when it goes, and the copy is discarded.
    void ReleaseDetailsCopy();

    // Records into the details copy and the comment.
    void LoadDetails();
    // The details copy and the comment into the records, or both records
    // deleted after Clear when nothing was entered since.
    void SaveDetails();
    // The list body of the details copy, for save and print.
    std::string BuildDetailRows();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    // Stores the row being edited; FALSE when the form window refused it.
    virtual BOOL CommitPendingEntry();

    int OnCreate(LPCREATESTRUCT cs);
    void OnClear();
    void OnPrint();
    void OnHelp();
    LRESULT OnReturnChanged(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    CTaxFormCopy* DetailsCopy() const;
    // Adds the fresh details copy and points the details address at it.
    BOOL MakeDetailsCopy();
    // The form window lets the copy it shows go without touching it, so
    // that the copy can be discarded under it.
    void LetFormWindowGo();
    // OK writes the records: the details copy holds entries or the
    // comment was changed.
    BOOL WritesOnSave() const;
    BOOL NeedsOverrideWarning() const;

    CFormWnd m_formWnd;
    FormAddress m_detailsAddress;
    BOOL m_bCleared = FALSE;
    BOOL m_bHasAmounts = FALSE;
    BOOL m_bWarned = FALSE;
    CStatic m_total;
    CButton m_okButton;
    CEdit m_comment;
    CString m_strTotal;
};
