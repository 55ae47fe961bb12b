// CDialog: a window made from a dialog template, run modally (DoModal) or
// modelessly (Create).
//
//   class CNameDlg : public CDialog {
//   public:
//       CNameDlg(CWnd* parent) : CDialog(IDD_NAME, parent) {}
//       CString m_name;
//   protected:
//       void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_NAME, m_name); }
//       BOOL OnInitDialog() override;    // CDialog::OnInitDialog loads the data first
//       DECLARE_MESSAGE_MAP()
//   };
//   CNameDlg dlg(this);
//   if (dlg.DoModal() == IDOK) ... dlg.m_name ...
//
// DoModal disables the owner (the parent's top-level, else the main
// window, or the modal window already on top of it), centres the dialog on
// it unless OnInitDialog placed the dialog itself, runs a nested message
// loop (timers and posted messages keep firing) until EndDialog, then
// enables the owner again and answers EndDialog's value, or -1 when the
// template is missing or the dialog could not be made. OK saves the data
// (UpdateData) and ends with IDOK; Cancel, Esc and the close box end with
// IDCANCEL. Commands the dialog does not handle (the Help button's, menu
// commands) go on to its owner, then to the application.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/dialogs/DialogStyles.h"
#include "platform/dialogs/ResourceScript.h"
#include "platform/window/CWnd.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    CDialog();
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    explicit CDialog(LPCTSTR templateName, CWnd* parent = nullptr);
    ~CDialog() override;

    // Modal.
    virtual INT_PTR DoModal();
    // A template made in code (kept by pointer) in place of the resource one.
    BOOL InitModalIndirect(const DialogTemplate* dialogTemplate, CWnd* parent = nullptr);
    // Any value; DoModal answers it. A modeless dialog is hidden.
    void EndDialog(int result);

    // Modeless: made (and shown when the template says WS_VISIBLE); the
    // caller destroys it.
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    virtual BOOL Create(LPCTSTR templateName, CWnd* parent = nullptr);
    virtual BOOL CreateIndirect(const DialogTemplate* dialogTemplate, CWnd* parent = nullptr);
    using CWnd::Create;

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    // Loads the controls from the members (FALSE) or saves them back (TRUE).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* control);
    void SetDefID(UINT id);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT rect) const;
    BOOL IsDialogMessage(LPMSG msg);

    // Buttons by id.
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int firstId, int lastId, int checkId);
    int GetCheckedRadioButton(int firstId, int lastId) const;

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo) override;
    BOOL ContinueModal() override;

    // The template in use: a numbered or named resource, or one given in code.
    UINT m_nIDTemplate = 0;
    CString m_strTemplateName;
    const DialogTemplate* m_lpDialogTemplate = nullptr;
    CWnd* m_pParentWnd = nullptr;
    UINT m_nIDHelp = 0;

    // Whether DoModal is running this dialog.
    bool IsModal() const { return m_bModal; }

protected:
    const DialogTemplate* FindTemplate() const;
    // The window DoModal disables and centres on.
    HWND ModalOwner() const;
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    bool m_bModal = false;
    bool m_bEnded = false;
    CRect m_rectBeforeInit;
};

// The application object (set by the framework) gets the commands that a
// dialog and its owner leave unhandled.
void SetApplicationCommandTarget(CCmdTarget* target);
CCmdTarget* GetApplicationCommandTarget();

// Buttons of any dialog-like window.
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
