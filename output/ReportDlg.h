// The report window: one HTML document (a help-book page, or a page built
// for the caller) filling a modal dialog, with Print and Close under it.
// The page is bound to the return through the dialog's form address, so
// that its directives and tax-bound controls read and write that module's
// data.
#pragma once

#include <optional>

#include "core/FormAddress.h"
#include "output/CalcScenario.h"
#include "html/HTMLWnd.h"
#include "kit/DIBButton.h"
#include "platform/base/CString.h"
#include "platform/dialogs/Dialog.h"

class CTaxModule;

// The documents the dialog shows.
enum ReportDlgMode : int {
    REPORT_NONE = 0,
    REPORT_EFILE_INSTRUCTIONS = 1,
    REPORT_NEXT_YEAR_PLANNING = 6,
    REPORT_LOAN_SCHEDULE = 7,
    REPORT_SAVINGS_SCHEDULE = 8,
    REPORT_PRIOR_YEAR_COMPARISON = 10,
    REPORT_JOINT_VS_SEPARATE = 11,
    REPORT_NATIONAL_AVERAGES = 12,
    REPORT_EFILE_CHECK_LIST = 57,
    REPORT_PAPER_FILING = 58,
};

// The page a mode opens ("Tax Guide/pycomp.htm") and the window title; the
// modes that name a module read it, the others take null. Both empty for a
// mode without a help-book page.
struct ReportDocument {
    CString link;
    CString title;
};
ReportDocument ReportDocumentOf(int mode, const CTaxModule* module);
// Whether the mode needs the module of the form address.
bool ReportModeNamesModule(int mode);

// Where the dialog puts its buttons (each of buttonSize) and its page in a
// client area of that size.
struct ReportLayout {
    CPoint print;
    CPoint close;
    CRect page;
};
ReportLayout ReportLayoutFor(CSize client, CSize buttonSize);

// The most pages Print sends.
constexpr int REPORT_MAX_PRINT_PAGES = 10000;

// Asks for a printer over the parent and prints every page of the page
// window on it; nothing on Cancel.
void PrintReportPages(CHTMLWnd& page, CWnd* parent);

class CReportDlg : public CDialog {
    DECLARE_DYNAMIC(CReportDlg)

public:
    explicit CReportDlg(CWnd* parent = nullptr);
    ~CReportDlg() override;

    // Set by the caller before the dialog runs: the mode, and the address
    // (its module number for modes 1, 57 and 58).
    int m_nMode = REPORT_NONE;
    FormAddress m_address{};
    // The calculator's scenario of modes 7 and 8, a copy of the caller's.
    // Without one the page stays empty.
    std::optional<CalcScenario> m_scenario;

    CHTMLWnd& GetPageWindow() { return m_wndPage; }
    CDIBButton& GetPrintButton() { return m_btnPrint; }
    CDIBButton& GetCloseButton() { return m_btnClose; }

protected:
    BOOL OnInitDialog() override;
    // Print: the dialog stays open.
    void OnOK() override;
    // Close and Esc: the page's pending entry is stored first; a refused
    // one keeps the dialog open with its message.
    void OnCancel() override;
    BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateButtons();
    void OpenDocument(const CTaxModule* module);

    CHTMLWnd m_wndPage;
    CDIBButton m_btnClose;
    CDIBButton m_btnPrint;
};
