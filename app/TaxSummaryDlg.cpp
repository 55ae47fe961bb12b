/*
 * Runs the tax summary dialog, which shows one module's summary form at a time and picks the
 * module from a list. OnInitDialog collects a calculated form copy for each listed module, and the
 * addresses in m_items then drive both the list and the form window. Choosing a row loads another
 * address without releasing the previous copy. However the dialog ends, LetSummariesGo must run
 * before EndDialog so that the copies' open marks are cleared. Keyboard input is filtered before
 * it can reach the form.
 */
#include "app/TaxSummaryDlg.h"

#include <tuple>

#include "app/MainFrame.h"
#include "app/TaxApp.h"
#include "app/TaxSummaryDialogIds.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FormFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxFormCopy.h"
#include "forms/FormCopyViews.h"
#include "kit/DIBitmap.h"
#include "output/PrintForm.h"
#include "platform/controls/Static.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/window/Keys.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowFlags.h"
#include "platform/window/WindowTree.h"

namespace {

constexpr COLORREF kButtonText = RGB(230, 228, 220);
constexpr COLORREF kButtonHotText = RGB(255, 255, 255);
// The form starts a little left of its page edge, as in the other dialogs
// that embed one.
constexpr int32_t kOriginX = -50;
// From the client's horizontal centre to each button.
constexpr int kButtonGap = 12;
constexpr int kButtonBottomMargin = 2;

// Null when the position holds no module or the module has no form manager.
CFormManager* ManagerAt(uint8_t position)
{
    CTaxModule* module = theModuleList.GetModule(position);
    return module ? module->GetFormManager() : nullptr;
}

}  // namespace

// A module with the id "CA", for example, is looked up as "CASummary". A null module or a missing
// manager gives 0, which CollectTaxSummaries treats as no summary.
WORD SummaryFormOf(CTaxModule* module)
{
    CFormManager* manager = module ? module->GetFormManager() : nullptr;
    if (!manager)
        return 0;
    const CString name = module->GetId() + "Summary";
    return manager->GetFormId(name);
}

std::vector<TaxSummaryItem> CollectTaxSummaries()
{
    std::vector<TaxSummaryItem> items;
    const int count = theModuleList.GetCount();
    // Positions start at 1. The cap is there because FormAddress receives the position as a
    // uint8_t, where 256 would wrap to 0.
    for (int position = 1; position <= count && position <= 0xFF; ++position) {
        CTaxModule* module = theModuleList.GetModule(static_cast<WORD>(position));
        if (!module || !module->IsInReturn())
            continue;
        const WORD form = SummaryFormOf(module);
        if (form == 0)
            continue;
        CFormManager* manager = module->GetFormManager();
        CTaxFormCopy* copy = manager->GetFormCopyAt(form, 1);
        // A return without a summary copy gets one here, so opening the dialog can add a form copy
        // to the return.
        if (!copy)
            copy = manager->AddFormCopy(form, TRUE);
        if (!copy)
            continue;
        const uint16_t number = copy->GetCopyNumber();
        copy->Calculate();
        CString name;
        module->GetDisplayName(name);
        // The display name "Federal" becomes "Federal Return".
        items.push_back({name + " Return", FormAddress{static_cast<uint8_t>(position), 0, form, number, 0}});
    }
    return items;
}

// Copies are looked up again by address instead of through kept pointers, so one that has
// disappeared in the meantime is skipped.
void ReleaseTaxSummaries(const std::vector<TaxSummaryItem>& items)
{
    for (const TaxSummaryItem& item : items) {
        CFormManager* manager = ManagerAt(item.address.module);
        CTaxFormCopy* copy = manager ? manager->GetFormCopy(item.address.form, item.address.copy) : nullptr;
        if (!copy)
            continue;
        // A forms view behind the dialog may show the same copy; it keeps
        // the copy open until it closes itself.
        if (FormCopyViewCount(copy) == 0)
            copy->SetFlags(CF_OPEN, FALSE);
        // Runs for copies still shown elsewhere too; just the clearing of CF_OPEN depends on the
        // view count.
        manager->UpdateFormCopy(copy);
    }
}

IMPLEMENT_DYNAMIC(CTaxSummaryDlg, CDialog)

BEGIN_MESSAGE_MAP(CTaxSummaryDlg, CDialog)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_CONTROL(CBN_SELCHANGE, IDC_SUMMARY_RETURNS, OnSelChangeModule)
    ON_COMMAND(IDC_SUMMARY_PRINT, OnPrint)
END_MESSAGE_MAP()

CTaxSummaryDlg::CTaxSummaryDlg(CWnd* parent) : CDialog(IDD_TAXSUMMARY, parent) {}

CTaxSummaryDlg::~CTaxSummaryDlg() = default;

void CTaxSummaryDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Attaches m_cboModule to the list control. The base OnInitDialog triggers this exchange, so
    // the list can be filled only after that call.
    DDX_Control(pDX, IDC_SUMMARY_RETURNS, m_cboModule);
}

int CTaxSummaryDlg::OnCreate(LPCREATESTRUCT cs)
{
    if (CDialog::OnCreate(cs) == -1)
        return -1;
    CTaxModule* federal = theModuleList.GetModule(1);
    // A provisional address that assumes copy 1; OnInitDialog replaces it with the collected one
    // when the federal summary is listed. The 100 by 100 rectangle below is provisional as well,
    // until the window is moved onto its placeholder.
    m_addrStart = FormAddress{1, 0, SummaryFormOf(federal), 1, 0};
    // The bar reaches the lines below the first screenful.
    if (!m_wndForm.Create(nullptr, "Tax Summary", WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 100, 100), this,
                          IDC_SUMMARY_FORM))
        return -1;
    m_wndForm.SetSendCaption(FALSE);
    return 0;
}

BOOL CTaxSummaryDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_items = CollectTaxSummaries();
    for (size_t i = 0; i < m_items.size(); ++i) {
        const int index = m_cboModule.AddString(m_items[i].name);
        // A sorting list may insert the row somewhere other than position i, so the row carries
        // its own index into m_items.
        m_cboModule.SetItemData(index, static_cast<DWORD_PTR>(i));
    }
    m_cboModule.SetTopIndex(0);
    m_cboModule.SetCurSel(0);

    // The federal summary as its copy was found, not as copy 1, which
    // deleted copies may have left without a successor.
    for (const TaxSummaryItem& item : m_items)
        if (item.address.module == m_addrStart.module && item.address.form == m_addrStart.form)
            m_addrStart = item.address;
    ShowSummary(m_addrStart);
    if (CWnd* frame = GetDlgItem(IDC_SUMMARY_FRAME)) {
        CRect r;
        frame->GetClientRect(&r);
        // The rectangle goes through screen coordinates into the dialog's, because the form window
        // is a child of the dialog and not of the placeholder.
        frame->ClientToScreen(&r);
        ScreenToClient(&r);
        m_wndForm.MoveWindow(&r);
    }
    // EndDialog does not pass through OnOK or OnCancel, so the copies have to be released here.
    if (!CreateButtons()) {
        LetSummariesGo();
        EndDialog(IDCANCEL);
        return FALSE;
    }
    // Posted so that it takes effect after the dialog manager has set its default focus, which
    // returning TRUE asks for. With lParam TRUE, wParam is the window to focus.
    PostMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_wndForm.m_hWnd), TRUE);
    return TRUE;
}

// The buttons are created at 0, 0 and measured afterwards, since their sizes are needed to place
// them. In a client 400 wide with a Print button 80 wide, Print starts at 200 - 12 - 80 = 108 and
// ends at 188, and Close starts at 212, leaving 24 pixels between them.
BOOL CTaxSummaryDlg::CreateButtons()
{
    for (auto [button, id, text] :
         {std::tuple{&m_btnPrint, UINT(IDC_SUMMARY_PRINT), "Print"}, std::tuple{&m_btnClose, UINT(IDOK), "Close"}}) {
        if (!button->CreatePush(0, 0, this, id, "IDB_SLTBTN", BTN_ALLIMAGES, text, 1))
            return FALSE;
        button->SetFont("Arial", 8, TRUE, FALSE);
        button->SetTextColor(kButtonText);
        button->SetHotTextColor(kButtonHotText);
    }
    CRect client, print, close;
    GetClientRect(&client);
    m_btnPrint.GetWindowRect(&print);
    m_btnClose.GetWindowRect(&close);
    const int centre = client.Width() / 2;
    const UINT place = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    m_btnPrint.SetWindowPos(nullptr, centre - kButtonGap - print.Width(),
                            client.bottom - print.Height() - kButtonBottomMargin, 0, 0, place);
    m_btnClose.SetWindowPos(nullptr, centre + kButtonGap, client.bottom - close.Height() - kButtonBottomMargin, 0, 0,
                            place);
    return TRUE;
}

void CTaxSummaryDlg::ShowSummary(const FormAddress& address)
{
    // The copy shown so far stays marked open: the dialog lets every listed
    // copy go at once when it ends.
    m_wndForm.m_bReleased = TRUE;
    // The old layout is freed before the address changes, and the address and origin are set
    // before LoadForm.
    m_wndForm.FreeLayout();
    m_wndForm.SetAddress(&address);
    m_wndForm.SetOrigin(kOriginX, 0);
    m_wndForm.LoadForm();
}

void CTaxSummaryDlg::OnSelChangeModule()
{
    const int index = m_cboModule.GetCurSel();
    // GetCurSel gives -1 when nothing is selected.
    if (index < 0)
        return;
    const size_t item = static_cast<size_t>(m_cboModule.GetItemData(index));
    // This also rejects CB_ERR from GetItemData, which becomes a huge value as a size_t.
    if (item >= m_items.size())
        return;
    ShowSummary(m_items[item].address);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_ALLCHILDREN);
}

void CTaxSummaryDlg::OnPrint()
{
    if (CTaxFormCopy* copy = m_wndForm.GetFormCopy())
        PrintFormPackage(copy, FALSE);
    // Makes the dialog the active window again, whether or not there was a copy to print.
    SetActiveWindow();
}

BOOL CTaxSummaryDlg::FocusOnControls() const
{
    const CWnd* focus = CWnd::GetFocus();
    if (!focus)
        return FALSE;
    for (const CWnd* control : {static_cast<const CWnd*>(&m_cboModule), static_cast<const CWnd*>(&m_btnPrint),
                                static_cast<const CWnd*>(&m_btnClose)}) {
        // A combo box can hold the focus in an inner edit window, so children count too. A control
        // without a window is passed over, since IsChild needs a valid parent.
        if (control->m_hWnd && (focus->m_hWnd == control->m_hWnd || ::IsChild(control->m_hWnd, focus->m_hWnd)))
            return TRUE;
    }
    return FALSE;
}

BOOL CTaxSummaryDlg::PreTranslateMessage(MSG* msg)
{
    const bool key = msg && (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP || msg->message == WM_CHAR ||
                             msg->message == WM_DEADCHAR);
    if (!key || FocusOnControls())
        return CDialog::PreTranslateMessage(msg);
    // In WM_CHAR, wParam is a character code, and VK_F1 (0x70) equals the letter "p". Without the
    // message test, typing "p" would be taken for F1.
    if (msg->wParam == VK_F1 && msg->message != WM_CHAR)
        return CDialog::PreTranslateMessage(msg);
    // Escape goes through OnOK as well, so here it ends the dialog with IDOK. Acting on WM_KEYDOWN
    // alone keeps the matching release from closing it a second time.
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        OnOK();
    // Nothing typed reaches the form.
    return TRUE;
}

void CTaxSummaryDlg::LetSummariesGo()
{
    // The window leaves the copy's flags alone; they are cleared below for
    // every copy the list held.
    m_wndForm.m_bReleased = TRUE;
    // The form window lets go of its copy before the flags are cleared and the managers updated.
    // Emptying m_items afterwards makes a repeated call release nothing.
    m_wndForm.SetFormCopy(nullptr);
    m_wndForm.FreeLayout();
    ReleaseTaxSummaries(m_items);
    m_items.clear();
    // The list has no window until the data exchange has attached it.
    if (m_cboModule.GetSafeHwnd())
        m_cboModule.ResetContent();
}

// Ends the dialog directly instead of through CDialog::OnOK, so no closing data exchange takes
// place.
void CTaxSummaryDlg::OnOK()
{
    LetSummariesGo();
    EndDialog(IDOK);
}

void CTaxSummaryDlg::OnCancel()
{
    LetSummariesGo();
    EndDialog(IDCANCEL);
}

BOOL CTaxSummaryDlg::OnEraseBkgnd(CDC* dc)
{
    CMainFrame* frame = theApp.GetMainFrame();
    CDIBitmap* tile = frame ? frame->GetTileBitmap() : nullptr;
    // A missing tile, or one with a zero width or height, leaves the erasing to the base class.
    if (tile && tile->GetWidth() > 0 && tile->GetHeight() > 0) {
        CRect client;
        GetClientRect(&client);
        tile->Tile(dc, client);
        return TRUE;
    }
    return CDialog::OnEraseBkgnd(dc);
}

HBRUSH CTaxSummaryDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    if (ctlColor == CTLCOLOR_STATIC) {
        // Transparent text and an empty brush let the tiled background show through static
        // controls. The brush is a stock object, so nobody has to delete it.
        dc->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    return CDialog::OnCtlColor(dc, wnd, ctlColor);
}

// ---- The application's Tax Summary command ----

void CTaxApp::OnTaxSummary()
{
    CTaxSummaryDlg dialog;
    dialog.DoModal();
}
