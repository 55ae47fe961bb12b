/*
 * Shows a report in the top pane of the main window and reaches that window only through
 * IReportViewHost. OpenReport leaves the type in theRequestedType, the host creates the view, and
 * OnCreate copies the type into m_nType before anything depends on it. The type then decides which
 * buttons exist, how OnSize places them and whether OnInitialUpdate builds a depreciation page or
 * loads the e-file page. The caption bar's earlier text is held in theSavedCaption while a report
 * is up and handed back in OnDestroy.
 */
#include "output/ReportView.h"

#include <tuple>

#include "core/TaxModuleList.h"
#include "kit/DIBitmap.h"
#include "kit/TaxMessages.h"
#include "output/ReportDlg.h"
#include "output/ReportDlgTile.h"
#include "output/ReportViewHost.h"
#include "output/TaxPrintView.h"
#include "platform/base/Paths.h"
#include "platform/dialogs/PrintDialog.h"
#include "platform/framework/SplitterWnd.h"
#include "platform/framework/WinApp.h"
#include "platform/window/Cursor.h"
#include "platform/window/MessageMap.h"

namespace {

constexpr COLORREF kButtonText = RGB(230, 228, 220);
constexpr COLORREF kButtonHotText = RGB(255, 255, 255);
constexpr COLORREF kPageBackground = RGB(239, 231, 214);
constexpr WPARAM kPaneShow = 5;
constexpr UINT kHistoryListId = 113;  // the lower pane's history list

// The type the next report view takes when it is created, and the caption
// bar's text from before the first report view replaced it.
int theRequestedType = 0;
CString theSavedCaption;

// The class is checked before the cast, so a pane whose parent is no splitter gives null, as does
// a null pane.
CSplitterWnd* SplitterOf(const CWnd* pane)
{
    CWnd* parent = pane ? pane->GetParent() : nullptr;
    return parent && parent->IsKindOf(RUNTIME_CLASS(CSplitterWnd)) ? static_cast<CSplitterWnd*>(parent) : nullptr;
}

}  // namespace

// Any type other than the two depreciation ones gets the e-file title; ReportCaption follows the
// same rule.
const char* ReportHistoryTitle(int type)
{
    switch (type) {
    case REPORT_VIEW_DEPRECIATION: return "Depreciation Summary";
    case REPORT_VIEW_NEXT_YEAR_DEPRECIATION: return "Next Year's Depreciation Summary";
    default: return "Electronic Filing Error Report";
    }
}

const char* ReportCaption(int type)
{
    return type == REPORT_VIEW_DEPRECIATION || type == REPORT_VIEW_NEXT_YEAR_DEPRECIATION
               ? "Depreciation Summary Report"
               : "Electronic Filing Error Report";
}

IMPLEMENT_DYNCREATE(CReportView, CFormView)

BEGIN_MESSAGE_MAP(CReportView, CFormView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_COMMAND(ID_REPORT_PRINT, OnPrint)
    ON_COMMAND(ID_REPORT_SORT_NAME, OnSortByName)
    ON_COMMAND(ID_REPORT_SORT_DATE, OnSortByDate)
    ON_COMMAND(ID_REPORT_BACK, OnBack)
    ON_COMMAND(ID_REPORT_FORMS, OnForms)
    ON_COMMAND(ID_REPORT_RESTART_EFILE, OnRestartEFile)
    ON_MESSAGE(WM_TAX_LINKCLICKED, OnLinkClicked)
    ON_MESSAGE(WM_TAX_COMMITENTRY, OnCommitEntry)
END_MESSAGE_MAP()

CReportView::CReportView() : CFormView(IDD_REPORT_VIEW), m_wndPage(&theModuleList) {}

CReportView::~CReportView() = default;

void CReportView::OpenReport(int type, BOOL noHistory)
{
    IReportViewHost& host = TheService<IReportViewHost>();
    host.HideStatusBar();
    if (auto* shown = DYNAMIC_DOWNCAST(CReportView, host.GetTopView()); shown && shown->m_nType == type)
        return;

    // The host makes the view from its runtime class, which takes no constructor arguments, so the
    // type waits here for OnCreate. It must be set before ReplaceTopView.
    theRequestedType = type;
    if (!host.ReplaceTopView(RUNTIME_CLASS(CReportView))) {
        // The old view is gone: the pane is never left empty.
        host.ReopenInterview();
        return;
    }
    // A report replacing a report gave the caption back as it went.
    theSavedCaption = host.ShowReportBars(ReportCaption(type));
    if (!noHistory)
        host.AddReportHistory(type, ReportHistoryTitle(type));
}

CDIBButton& CReportView::GetButton(UINT id)
{
    const struct {
        UINT id;
        CDIBButton* button;
    } buttons[] = {{ID_REPORT_SORT_NAME, &m_btnByName}, {ID_REPORT_SORT_DATE, &m_btnByDate},
                   {ID_REPORT_PRINT, &m_btnPrint},      {ID_REPORT_BACK, &m_btnBack},
                   {ID_REPORT_FORMS, &m_btnForms},      {ID_REPORT_RESTART_EFILE, &m_btnRestart}};
    for (const auto& b : buttons)
        if (b.id == id)
            return *b.button;
    // An unknown id yields the Print button, because the function returns a reference and has no
    // null to give.
    return m_btnPrint;
}

BOOL CReportView::CreateButtons()
{
    struct Button {
        CDIBButton* button;
        UINT id;
        const char* text;
    };
    auto look = [](CDIBButton& button) {
        button.SetFont("Arial", 8, TRUE, FALSE);
        button.SetTextColor(kButtonText);
        button.SetHotTextColor(kButtonHotText);
    };
    // Only the buttons of the current type are created; the others stay without a window, which is
    // why OnSize tests each handle.
    if (IsDepreciation()) {
        for (auto [button, id, first] : {std::tuple{&m_btnByName, ID_REPORT_SORT_NAME, TRUE},
                                         std::tuple{&m_btnByDate, ID_REPORT_SORT_DATE, FALSE}}) {
            if (!button->CreateStateButton(0, 0, this, id, "IDB_SLTBTN", BTN_ALLIMAGES,
                                           id == ID_REPORT_SORT_NAME ? "Sort By Name" : "Sort By Date", first))
                return FALSE;
            look(*button);
        }
        for (const Button& b : {Button{&m_btnPrint, ID_REPORT_PRINT, "Print"}, Button{&m_btnBack, ID_REPORT_BACK, "Back"}}) {
            if (!b.button->CreatePush(0, 0, this, b.id, "IDB_SLTBTN", BTN_ALLIMAGES, b.text))
                return FALSE;
            look(*b.button);
        }
        // Sorting by name is the starting order; the first BuildReport, from OnInitialUpdate,
        // reads this check.
        m_btnByName.SetCheck(TRUE);
        return TRUE;
    }
    for (const Button& b : {Button{&m_btnForms, ID_REPORT_FORMS, "Forms"},
                            Button{&m_btnRestart, ID_REPORT_RESTART_EFILE, "Restart E-File"},
                            Button{&m_btnPrint, ID_REPORT_PRINT, "Print"}}) {
        if (!b.button->CreatePush(0, 0, this, b.id, "IDB_SLTBTN", BTN_ALLIMAGES, b.text))
            return FALSE;
        look(*b.button);
    }
    return TRUE;
}

int CReportView::OnCreate(LPCREATESTRUCT cs)
{
    // Returning -1 here or below makes the creation of the window fail.
    if (CFormView::OnCreate(cs) == -1)
        return -1;
    // This has to come before CreateButtons, which picks its set of buttons by type.
    m_nType = theRequestedType;
    if (!CreateButtons())
        return -1;
    // The small rectangle is only a placeholder; OnSize gives the page its real place.
    if (!m_wndPage.Create(CRect(10, 10, 20, 20), this, IDC_REPORT_VIEW_PAGE))
        return -1;
    m_wndPage.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    m_wndPage.SetBackgroundColor(kPageBackground);
    return 0;
}

void CReportView::OnSize(UINT type, int cx, int cy)
{
    CFormView::OnSize(type, cx, cy);
    // A size message can arrive before OnCreate has made the page, and then there is nothing to
    // lay out.
    if (!m_wndPage.GetSafeHwnd())
        return;
    // The page starts at 10 and is cy - 70 high, so it ends at cy - 60, 10 above the button row at
    // cy - 50.
    m_wndPage.SetWindowPos(nullptr, 10, 10, cx - 20, cy - 70, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect print;
    m_btnPrint.GetWindowRect(&print);
    const int w = print.Width();
    const int top = cy - 50;
    auto place = [top](CDIBButton& button, int x) {
        if (button.GetSafeHwnd())
            button.SetWindowPos(nullptr, x, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    if (IsDepreciation()) {
        // With cx 800 and buttons 100 wide, the four start at 150, 260, 400 and 510: gaps of 10
        // inside each pair and 40 between the sort pair and the Print and Back pair.
        place(m_btnByName, cx / 2 - (2 * w + 50));
        place(m_btnByDate, cx / 2 - (w + 40));
        place(m_btnPrint, cx / 2);
        place(m_btnBack, cx / 2 + w + 10);
    } else {
        // With the same sizes the three start at 230, 350 and 470, centred on Restart with gaps of
        // 20.
        place(m_btnForms, cx / 2 - (w + w / 2 + 20));
        place(m_btnRestart, cx / 2 - w / 2);
        place(m_btnPrint, cx / 2 + w / 2 + 20);
    }
}

void CReportView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    if (IsDepreciation()) {
        BuildReport();
        return;
    }
    // When the lookup finds no path, the page is still given a full one in the program folder.
    const CString page = ResolveProgramFile(EFILE_ERROR_PAGE);
    m_wndPage.LoadFile(page.IsEmpty() ? JoinPath(ProgramFolder(), EFILE_ERROR_PAGE) : page);
}

void CReportView::BuildReport()
{
    CWaitCursor wait;
    // Only the by-name button's check is passed on, so it alone stands for the order.
    m_wndPage.SetHTML(BuildDepreciationHtml(&theModuleList, m_nType, m_btnByName.GetCheck()));
}

void CReportView::OnUpdate(CView*, LPARAM hint, CObject*)
{
    // Hint 1 toggles the history in the lower pane. Other hints are ignored, including the 0 that
    // the base OnInitialUpdate sends.
    if (hint != 1)
        return;
    CSplitterWnd* splitter = SplitterOf(this);
    // Row 1 is asked for only when the splitter has a second row; without one there is no pane to
    // toggle.
    CWnd* pane = splitter && splitter->GetRowCount() > 1 ? splitter->GetPane(1, 0) : nullptr;
    if (!pane)
        return;
    int height = 0, minimum = 0;
    splitter->GetRowInfo(1, height, minimum);
    // There are three cases: a closed pane is opened with the history in it, an open pane already
    // showing the history is closed, and an open pane showing something else is switched to the
    // history at its present height.
    if (height == 0) {
        pane->SendMessage(WM_TAX_ZOOMPANE, kPaneShow, 0);
        pane->SendMessage(WM_TAX_SHOWHISTORYPANE, kPaneShow, 0);
    } else if (CWnd* list = pane->GetDlgItem(kHistoryListId); list && list->IsWindowVisible()) {
        pane->SendMessage(WM_TAX_ZOOMPANE, 0, 0);
        pane->SendMessage(WM_TAX_SHOWHISTORYPANE, 0, 0);
    } else {
        pane->SendMessage(WM_TAX_SHOWHISTORYPANE, kPaneShow, 0);
    }
}

// Nothing is drawn here, since the page and the buttons are child windows that paint themselves.
void CReportView::OnDraw(CDC*) {}

BOOL CReportView::OnEraseBkgnd(CDC* dc)
{
    CDIBitmap* tile = TheService<IMainFrameTile>().GetTileBitmap();
    if (!tile || tile->GetWidth() <= 0 || tile->GetHeight() <= 0)
        return TRUE;
    CRect client;
    GetClientRect(&client);
    // The clip region is changed below to keep the tile from painting over the page, so the DC's
    // state is saved first and restored afterwards.
    const int saved = dc->SaveDC();
    if (m_wndPage.GetSafeHwnd()) {
        CRect page;
        m_wndPage.GetWindowRect(&page);
        // GetWindowRect gives screen coordinates, while the clip region needs those of this view.
        ScreenToClient(&page);
        dc->ExcludeClipRect(&page);
    }
    tile->Tile(dc, client);
    dc->RestoreDC(saved);
    return TRUE;
}

void CReportView::OnDestroy()
{
    // When one report replaces another, this runs inside ReplaceTopView, before OpenReport saves
    // the caption again, so the saved text is never that of a report.
    TheService<IReportViewHost>().RestoreCaption(theSavedCaption);
    theSavedCaption.Empty();
    CFormView::OnDestroy();
}

void CReportView::OnPrint() { PrintReportPages(m_wndPage, this); }

void CReportView::OnSortByName()
{
    // The check is set first because BuildReport reads the order from the button.
    m_btnByName.SetCheck(TRUE);
    BuildReport();
}

void CReportView::OnSortByDate()
{
    m_btnByDate.SetCheck(TRUE);
    BuildReport();
}

void CReportView::OnBack() { TheService<IReportViewHost>().GoBack(); }

void CReportView::OnForms() { TheService<IReportViewHost>().OpenFormsExplorer(); }

LRESULT CReportView::OnLinkClicked(WPARAM link, LPARAM)
{
    // A copy: opening a form may take this view and its page away.
    const CString text = link ? reinterpret_cast<const char*>(link) : "";
    TheService<IPrintPageLinks>().OpenPageLink(text, &m_wndPage);
    return 0;
}
