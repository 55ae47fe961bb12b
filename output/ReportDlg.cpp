/*
 * Runs the modal report window, from choosing a document to printing it. OnInitDialog makes the
 * buttons, measures them, lays out the page window, binds it to m_address and then has
 * OpenDocument fill it, either with a schedule built from m_scenario or with a help-book page
 * chosen by ReportDocumentOf. The caller must set the mode, address and scenario before the dialog
 * runs, because they are read during that start. Printing is a free function, so other windows
 * with an HTML page can use it too.
 */
#include "output/ReportDlg.h"

#include <tuple>

#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "kit/DIBitmap.h"
#include "kit/TaxMessages.h"
#include "output/CalcSchedule.h"
#include "output/ReportDlgIds.h"
#include "output/ReportDlgTile.h"
#include "output/TaxPrintView.h"
#include "platform/dialogs/PrintDialog.h"
#include "platform/framework/WinApp.h"
#include "platform/window/Cursor.h"
#include "platform/window/MessageMap.h"

namespace {

constexpr COLORREF kButtonText = RGB(230, 228, 220);
constexpr COLORREF kButtonHotText = RGB(255, 255, 255);
constexpr COLORREF kPageBackground = RGB(239, 231, 214);
constexpr int kButtonGap = 20;
constexpr int kButtonBottomMargin = 5;

// Null is allowed, since ReportDocumentOf asks for the name before it looks at the mode.
CString DisplayNameOf(const CTaxModule* module)
{
    CString name;
    if (module)
        module->GetDisplayName(name);
    return name;
}

}  // namespace

// OnInitDialog looks up a module, and gives up without one, only for these modes.
bool ReportModeNamesModule(int mode)
{
    return mode == REPORT_EFILE_INSTRUCTIONS || mode == REPORT_EFILE_CHECK_LIST || mode == REPORT_PAPER_FILING;
}

ReportDocument ReportDocumentOf(int mode, const CTaxModule* module)
{
    // The reports of the return, on pages of the tax guide.
    static const struct {
        int mode;
        const char* link;
        const char* title;
    } kGuidePages[] = {
        {REPORT_NEXT_YEAR_PLANNING, "Tax Guide/PREVISTA.htm", "Prevista 2002"},
        {REPORT_PRIOR_YEAR_COMPARISON, "Tax Guide/pycomp.htm", "Prior Year Comparison Report"},
        {REPORT_JOINT_VS_SEPARATE, "Tax Guide/jtvssep.htm", "Joint vs Separate Report"},
        {REPORT_NATIONAL_AVERAGES, "Tax Guide/average.htm", "National Averages Report"},
    };
    for (const auto& page : kGuidePages)
        if (page.mode == mode)
            return {page.link, page.title};

    // The filing instructions of one module: the federal module's in the
    // tax guide, a state's in its own book.
    const CString id = module ? module->GetId() : CString();
    const CString name = DisplayNameOf(module);
    if (mode == REPORT_EFILE_INSTRUCTIONS)
        return {"Tax Guide/efinstructions.htm", name + " Electronic Filing Instructions"};
    if (mode == REPORT_EFILE_CHECK_LIST) {
        // A module with the id "XX" gets "XX instructions/XXWEFFilingInst.htm".
        const CString link = id == "FEDERAL" ? CString("Tax Guide/USWEFFilingInst.htm")
                                             : id + " instructions/" + id + "WEFFilingInst.htm";
        return {link, name + " Electronic Filing Final Check list"};
    }
    if (mode == REPORT_PAPER_FILING) {
        // The choice here rests on IsState and not on the id, so a null module also gets the tax
        // guide's page.
        const CString link = module && module->IsState() ? id + " Instructions/" + id + "FilingInst.htm"
                                                         : CString("Tax Guide/USWFilingInst.htm");
        return {link, name + " Paper Filing Instructions"};
    }
    // The schedule modes and unknown modes end here; OpenDocument takes the empty link as nothing
    // to open.
    return {};
}

ReportLayout ReportLayoutFor(CSize client, CSize button)
{
    ReportLayout layout;
    // In a client area of 600 by 400 with buttons of 100 by 25, top is 370, Print starts at 190
    // and Close at 310, so the pair is centred with 20 between them. The page then spans 10 to 590
    // across and 15 to 355 down, which ends 15 above the buttons.
    const int top = client.cy - button.cy - kButtonBottomMargin;
    layout.print = CPoint(client.cx / 2 - (2 * button.cx + kButtonGap) / 2, top);
    layout.close = CPoint(layout.print.x + button.cx + kButtonGap, top);
    layout.page = CRect(10, 15, client.cx - 10, client.cy - 45);
    return layout;
}

IMPLEMENT_DYNAMIC(CReportDlg, CDialog)

BEGIN_MESSAGE_MAP(CReportDlg, CDialog)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CReportDlg::CReportDlg(CWnd* parent) : CDialog(IDD_REPORT, parent), m_wndPage(&theModuleList) {}

CReportDlg::~CReportDlg() = default;

BOOL CReportDlg::CreateButtons()
{
    // Both buttons start at 0, 0 because OnInitDialog needs their finished size before it can
    // place them. Their ids, IDOK and IDCANCEL, bring clicks to OnOK and OnCancel without message
    // map entries.
    for (auto [button, id, text] : {std::tuple{&m_btnPrint, IDOK, "Print"}, std::tuple{&m_btnClose, IDCANCEL, "Close"}}) {
        if (!button->CreatePush(0, 0, this, id, "IDB_SLTBTN", BTN_ALLIMAGES, text))
            return FALSE;
        button->SetFont("Arial", 8, TRUE, FALSE);
        button->SetTextColor(kButtonText);
        button->SetHotTextColor(kButtonHotText);
    }
    return TRUE;
}

BOOL CReportDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!CreateButtons()) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    CRect client;
    GetClientRect(&client);
    CRect button;
    m_btnPrint.GetWindowRect(&button);
    const ReportLayout layout = ReportLayoutFor(client.Size(), button.Size());
    // With SWP_NOSIZE the zero width and height passed below are ignored and the buttons keep
    // their own size.
    const UINT place = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    m_btnPrint.SetWindowPos(nullptr, layout.print.x, layout.print.y, 0, 0, place);
    m_btnClose.SetWindowPos(nullptr, layout.close.x, layout.close.y, 0, 0, place);

    if (!m_wndPage.Create(layout.page, this, IDC_REPORT_PAGE)) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    m_wndPage.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    // The form address is bound before OpenDocument, so the page already has its context when the
    // content arrives.
    m_wndPage.SetFormContext(&m_address);

    const CTaxModule* module = nullptr;
    if (ReportModeNamesModule(m_nMode)) {
        module = theModuleList.GetModule(m_address.module);
        if (!module) {
            EndDialog(IDCANCEL);
            return FALSE;
        }
    }
    OpenDocument(module);
    m_wndPage.SetBackgroundColor(kPageBackground);
    m_wndPage.Invalidate();
    m_btnPrint.SetFocus();
    // FALSE keeps the focus just given to Print; TRUE would let Windows move it to the default
    // control.
    return FALSE;
}

void CReportDlg::OpenDocument(const CTaxModule* module)
{
    // The schedules of modes 7 and 8 are built here from the calculator's
    // scenario; every other mode without a page keeps the template's
    // caption over an empty page.
    if (m_nMode == REPORT_LOAN_SCHEDULE || m_nMode == REPORT_SAVINGS_SCHEDULE) {
        if (!m_scenario)
            return;
        CWaitCursor wait;
        const CalcSchedulePage page =
            BuildCalcScheduleHtml(*m_scenario, m_nMode == REPORT_SAVINGS_SCHEDULE ? CALC_SAVINGS : CALC_LOAN);
        m_wndPage.SetHTML(page.html);
        SetWindowText(page.title);
        return;
    }
    const ReportDocument document = ReportDocumentOf(m_nMode, module);
    if (document.link.IsEmpty())
        return;
    TheService<IPrintPageLinks>().OpenPageLink(document.link, &m_wndPage);
    SetWindowText(document.title);
}

void PrintReportPages(CHTMLWnd& page, CWnd* parent)
{
    // FALSE asks for the Print dialog and not Print Setup. The flags turn off page numbers and
    // selection, so the user cannot choose a part and the full range below fits what was offered.
    CPrintDialog dialog(FALSE,
                        PD_ALLPAGES | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                            PD_NOSELECTION,
                        parent);
    CWinApp* app = AfxGetApp();
    if (!app || app->DoPrintDialog(&dialog) != IDOK)
        return;
    // The dialog object keeps the DC and lets it go with itself.
    if (CDC* dc = dialog.CreatePrinterDC())
        page.PrintRange(dc, 1, REPORT_MAX_PRINT_PAGES);
}

// The base OnOK is not called, as it would end the dialog.
void CReportDlg::OnOK() { PrintReportPages(m_wndPage, this); }

void CReportDlg::OnCancel()
{
    // The page writes into the return: an entry still being typed is
    // stored, or kept with its message, before the page goes.
    if (m_wndPage.GetSafeHwnd() && !m_wndPage.SendMessage(WM_TAX_COMMITENTRY, 1, 0))
        return;
    // Reached when there is no page window or the page accepted the commit; a zero answer returns
    // above and leaves the dialog open.
    CDialog::OnCancel();
}

BOOL CReportDlg::OnEraseBkgnd(CDC* dc)
{
    CDIBitmap* tile = TheService<IMainFrameTile>().GetTileBitmap();
    if (tile && tile->GetWidth() > 0 && tile->GetHeight() > 0) {
        CRect client;
        GetClientRect(&client);
        tile->Tile(dc, client);
    }
    // TRUE tells Windows that erasing is done even when no tile was drawn, so no background brush
    // is painted.
    return TRUE;
}
