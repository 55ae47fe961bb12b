// The report main view: one report in the top pane as a page with a row
// of buttons under it. The depreciation summaries (this year's and next
// year's) are built on the spot and sorted by name or by date; the e-file
// error report is the page the program folder holds.
#pragma once

#include "html/HTMLWnd.h"
#include "kit/DIBButton.h"
#include "output/DepreciationHtml.h"
#include "platform/framework/FormView.h"

// The report view's template and child ids, shared with the resource script.
#include "output/ReportIds.h"

// The e-file error report's page in the program folder.
constexpr const char* EFILE_ERROR_PAGE = "EFCHECK.HTM";

// The title of the history entry, and the caption, of a report type.
const char* ReportHistoryTitle(int type);
const char* ReportCaption(int type);

class CReportView : public CFormView {
    DECLARE_DYNCREATE(CReportView)

public:
    CReportView();
    ~CReportView() override;

    // Shows the report of the type in the top pane, with a history entry
    // unless noHistory. The same report already shown stays as it is.
    static void OpenReport(int type, BOOL noHistory);

    // The depreciation page anew, in the order of the checked sort button.
    void BuildReport();

    int GetType() const { return m_nType; }
    CHTMLWnd& GetPageWindow() { return m_wndPage; }
    CDIBButton& GetButton(UINT id);

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* pHint) override;
    void OnDraw(CDC* dc) override;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnDestroy();
    void OnPrint();
    void OnSortByName();
    void OnSortByDate();
    void OnBack();
    void OnForms();
    void OnRestartEFile() {}
    LRESULT OnLinkClicked(WPARAM wParam, LPARAM lParam);
    LRESULT OnCommitEntry(WPARAM, LPARAM) { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateButtons();
    bool IsDepreciation() const { return m_nType == REPORT_VIEW_DEPRECIATION || m_nType == REPORT_VIEW_NEXT_YEAR_DEPRECIATION; }

    int m_nType = 0;
    CHTMLWnd m_wndPage;
    CDIBButton m_btnByName;
    CDIBButton m_btnByDate;
    CDIBButton m_btnPrint;
    CDIBButton m_btnBack;
    CDIBButton m_btnForms;
    CDIBButton m_btnRestart;
};
