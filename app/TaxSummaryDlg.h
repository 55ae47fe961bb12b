// "Tax Summary" (template 253): the summary form of each module in the
// return, shown read-only in a form window, a list to choose the module and
// a Print button. Keys typed into the form close the dialog (Enter,
// Escape) or are dropped, so the summary can be neither edited nor walked.
//
//   CTaxSummaryDlg dlg;   // no parent
//   dlg.DoModal();
#pragma once

#include <vector>

#include "core/FormAddress.h"
#include "forms/FormWnd.h"
#include "kit/DIBButton.h"
#include "platform/base/CString.h"
#include "platform/controls/ComboBox.h"
#include "platform/dialogs/Dialog.h"

// One line of the summary's list: "<display name> Return" and the summary
// copy it shows.
struct TaxSummaryItem {
    CString name;
    FormAddress address;
};

// The form whose name is the module's id followed by "Summary"; 0 when the
// module's form manager has none.
WORD SummaryFormOf(CTaxModule* module);

// The summaries of the modules in the return, in module order, skipping a
// module without a summary form. Each module's first summary copy is taken
// (made when there is none) and calculated; the item names that copy by its
// own number, which after deleted copies need not be the copy count.
std::vector<TaxSummaryItem> CollectTaxSummaries();

// The summary copies handed back to their form managers as the dialog ends:
// each loses its open-in-a-window mark unless some other window still shows
// it.
void ReleaseTaxSummaries(const std::vector<TaxSummaryItem>& items);

class CTaxSummaryDlg : public CDialog {
    DECLARE_DYNAMIC(CTaxSummaryDlg)

public:
    explicit CTaxSummaryDlg(CWnd* parent = nullptr);
    ~CTaxSummaryDlg() override;

    CFormWnd& GetFormWnd() { return m_wndForm; }
    const std::vector<TaxSummaryItem>& GetItems() const { return m_items; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // Both end the same way: every summary copy listed is let go.
    void OnOK() override;
    void OnCancel() override;

    int OnCreate(LPCREATESTRUCT cs);
    void OnSelChangeModule();
    void OnPrint();
    BOOL OnEraseBkgnd(CDC* dc);
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateButtons();
    // Shows the summary at the address; the copy shown before stays marked
    // open until the dialog ends.
    void ShowSummary(const FormAddress& address);
    // The form window forgets its copy and the listed copies are released.
    void LetSummariesGo();
    // The focus is on the list or one of the buttons, which take keys as usual.
    BOOL FocusOnControls() const;

    CFormWnd m_wndForm;
    FormAddress m_addrStart;
    CDIBButton m_btnPrint;
    CDIBButton m_btnClose;
    CComboBox m_cboModule;
    std::vector<TaxSummaryItem> m_items;  // the list's item data index this
};
