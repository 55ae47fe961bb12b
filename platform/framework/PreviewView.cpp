/*
 * Runs a view's printing steps against a print device that turns pages into images, and shows
 * these in the frame in place of its client. Open prepares the job, swaps the frame's windows and
 * calls ShowPages, which paging and zooming go through as well. ShowPages fills one or two slots
 * by way of RenderPage, and OnDraw only scales what the slots hold. The job's length may be
 * unknown at first, so RenderPage and PageExists ask the view and note the end in m_nLastPage.
 * Closing restores the frame at once, while the window is destroyed later by a posted message.
 */
#include "platform/framework/PreviewView.h"

#include <algorithm>

#include "platform/controls/Button.h"
#include "platform/controls/MenuBar.h"
#include "platform/dialogs/PrintDialog.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/ControlBar.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/framework/PrintInfo.h"
#include "platform/framework/WinApp.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/PaintDC.h"
#include "platform/window/WindowTree.h"

namespace {

// The hidden client wears this id, outside the pane range, so that AFX_IDW_PANE_FIRST is free for
// the preview.
constexpr UINT AFX_IDW_PANE_SAVE = 0xEA21;
// Posted by the closing preview to itself, so that its window is destroyed outside the handler
// that closed it.
constexpr UINT WM_PREVIEW_DESTROY = WM_USER + 0x3F0;
// Pixels left around the sheets and between two of them; kShadow is added to each sheet's right
// and bottom.
constexpr int kMargin = 8;
constexpr int kShadow = 3;
constexpr int kBarHeight = 30;

}  // namespace

// The pages of the preview, as the printer would get them.
class CPageCapture : public IPrintDevice {
public:
    explicit CPageCapture(const PrintPageGeometry& geometry) : m_geometry(geometry) {}
    PrintPageGeometry Geometry() const override { return m_geometry; }
    // The document and page steps simply succeed, so the view's job runs through without a printer
    // getting anything.
    BOOL StartDoc(const CString&, const CString&) override { return TRUE; }
    BOOL StartPage() override { return TRUE; }
    BOOL EndPage(const CImageBuffer& page) override
    {
        // Only the newest page is kept; RenderPage moves it into a slot right after EndPage.
        m_last = page;
        return TRUE;
    }
    BOOL EndDoc() override { return TRUE; }
    void AbortDoc() override {}
    CImageBuffer m_last;

private:
    PrintPageGeometry m_geometry;
};

namespace {

struct BarButton {
    UINT id;
    const char* text;
    const char* otherText;   // a text the button takes later, or null
};

const BarButton kButtons[] = {
    {AFX_ID_PREVIEW_PRINT, "&Print...", nullptr},  {AFX_ID_PREVIEW_NEXT, "&Next Page", nullptr},
    {AFX_ID_PREVIEW_PREV, "Pre&v Page", nullptr},  {AFX_ID_PREVIEW_NUMPAGE, "&Two Page", "&One Page"},
    {AFX_ID_PREVIEW_ZOOMIN, "Zoom &In", nullptr},  {AFX_ID_PREVIEW_ZOOMOUT, "Zoom &Out", nullptr},
    {AFX_ID_PREVIEW_CLOSE, "&Close", nullptr},
};

constexpr int kButtonPadding = 10;   // each side of a button's text
constexpr int kButtonMinWidth = 50;
constexpr int kButtonGap = 4;

// The width of a label as a button shows it: the mnemonic marks take no room.
int LabelWidth(CDC& dc, const char* text)
{
    // "Pre&v Page" is measured as "Prev Page". A doubled mark counts as one "&", and a single one
    // at the very end is kept.
    CString shown;
    for (const char* p = text; *p; ++p) {
        if (*p == '&' && p[1])
            ++p;
        shown += *p;
    }
    return dc.GetTextExtent(shown).cx;
}

// The preview's bar: its buttons send their commands to the frame, which
// routes them to the preview first. Each button is as wide as its longest
// text in the bar's font, so that all of them fit a narrow frame.
class CPreviewBar : public CControlBar {
    DECLARE_DYNAMIC(CPreviewBar)

public:
    // Lays the buttons out from left to right. If one can't be made the row stops there; those
    // already made stay in m_buttons and go with the bar.
    BOOL CreateButtons()
    {
        auto* font = static_cast<CFont*>(GetStockObject(DEFAULT_GUI_FONT));
        CClientDC dc(this);
        // Measured in the font the buttons get below. The DC's old font must go back on both ways
        // out.
        CFont* old = dc.SelectObject(font);
        int x = kButtonGap;
        for (const BarButton& b : kButtons) {
            int text = LabelWidth(dc, b.text);
            if (b.otherText)
                text = std::max(text, LabelWidth(dc, b.otherText));
            // A text 60 pixels wide gives 60 + 2 * 10 = 80; one of 20 gives only 40 and is raised
            // to 50.
            const int width = std::max(kButtonMinWidth, text + 2 * kButtonPadding);
            auto button = std::make_unique<CButton>();
            if (!button->Create(b.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(x, 4, x + width, 26), this, b.id)) {
                dc.SelectObject(old);
                return FALSE;
            }
            button->SetFont(font, FALSE);
            x += width + kButtonGap;
            m_buttons.push_back(std::move(button));
        }
        dc.SelectObject(old);
        return TRUE;
    }

private:
    // Owns the button objects, which must live as long as their windows in the bar.
    std::vector<std::unique_ptr<CButton>> m_buttons;
};

IMPLEMENT_DYNAMIC(CPreviewBar, CControlBar)

}  // namespace

IMPLEMENT_DYNCREATE(CPreviewView, CScrollView)

BEGIN_MESSAGE_MAP(CPreviewView, CScrollView)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
    ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
    ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
    ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPageChange)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, OnUpdateNextPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, OnUpdatePrevPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, OnUpdateNumPageChange)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, OnUpdateZoomIn)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, OnUpdateZoomOut)
    ON_MESSAGE(WM_PREVIEW_DESTROY, OnDestroyLater)
END_MESSAGE_MAP()

CPreviewView::CPreviewView() = default;

CPreviewView::~CPreviewView() = default;

// Looked up from the handle on each call, so a view destroyed during the preview gives null rather
// than a dangling pointer. Callers have to check.
CView* CPreviewView::GetPrintView() const
{
    return dynamic_cast<CView*>(CWnd::FromHandlePermanent(m_hPrintView));
}

CControlBar* CPreviewView::GetPreviewBar() const
{
    return m_pBar.get();
}

// The page number decides whether a slot is filled: an emptied slot has page 0 though its old
// image may still be in it.
const CImageBuffer* CPreviewView::GetPageImage(int slot) const
{
    if (slot < 0 || slot >= GetPagesShown() || m_slots[slot].page == 0)
        return nullptr;
    return &m_slots[slot].image;
}

// Until OnBeginPrinting a failure can just return, as the frame is still untouched. After it, a
// failure has to end the printing steps and undo the window swap as well.
BOOL CPreviewView::Open(CView* printView, std::unique_ptr<CPrintInfo> info)
{
    if (!printView || !printView->m_hWnd)
        return FALSE;
    CFrameWnd* frame = printView->GetParentFrame();
    if (!frame)
        frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    // A frame holds one preview at a time; a second request is refused while the first is open.
    if (!frame || frame->m_pPreviewView)
        return FALSE;
    if (!info)
        info = std::make_unique<CPrintInfo>();
    info->m_bPreview = TRUE;
    if (!printView->OnPreparePrinting(info.get()))
        return FALSE;
    // The printer's DC is needed only for its page geometry. The pages are drawn on the capture
    // DC, which has the same geometry, so the view lays them out as for the printer.
    CDC* printerDC = info->m_pPD->m_pd.hDC;
    if (!printerDC || !printerDC->GetPrintDevice())
        return FALSE;

    auto* preview = new CPreviewView;
    preview->m_pFrame = frame;
    preview->m_hPrintView = printView->m_hWnd;
    preview->m_geometry = printerDC->GetPrintDevice()->Geometry();
    auto capture = std::make_unique<CPageCapture>(preview->m_geometry);
    // Kept as a plain pointer because the DC takes the device over below; it is valid only as long
    // as m_captureDC.
    preview->m_pCapture = capture.get();
    preview->m_captureDC = std::make_unique<CDC>();
    if (!preview->m_captureDC->AttachPrintDevice(std::move(capture)) ||
        preview->m_captureDC->StartDoc("Preview") <= 0) {
        // OnBeginPrinting has not run yet, so no OnEndPrinting is due here.
        delete preview;
        return FALSE;
    }
    preview->m_pInfo = std::move(info);
    preview->m_nPages = preview->m_pInfo->m_nNumPreviewPages == 2 ? 2 : 1;
    printView->OnBeginPrinting(preview->m_captureDC.get(), preview->m_pInfo.get());

    // The frame gives its client and bars up to the preview.
    preview->m_hViewActiveOld = frame->GetActiveView() ? frame->GetActiveView()->m_hWnd : nullptr;
    // The client must give up its id before the preview window is made with the same one, or the
    // frame would have two children answering to AFX_IDW_PANE_FIRST.
    if (HWND client = ::GetDlgItem(frame->m_hWnd, static_cast<int>(AFX_IDW_PANE_FIRST))) {
        preview->m_hSavedClient = client;
        ::ShowWindow(client, SW_HIDE);
        ::SetWindowLongPtr(client, GWLP_ID, AFX_IDW_PANE_SAVE);
    }
    for (HWND c = ::GetWindow(frame->m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        const UINT id = static_cast<UINT>(::GetDlgCtrlID(c));
        const bool bar = id >= AFX_IDW_CONTROLBAR_FIRST && id <= AFX_IDW_CONTROLBAR_LAST;
        // Only bars visible now are noted, so closing the preview does not bring up a bar that was
        // hidden before it.
        if (bar && id != AFX_IDW_STATUS_BAR && id != AFX_IDW_MENUBAR &&
            (::GetWindowLongPtr(c, GWL_STYLE) & WS_VISIBLE)) {
            preview->m_hiddenBars.push_back(c);
        }
    }
    for (HWND c : preview->m_hiddenBars)
        ::ShowWindow(c, SW_HIDE);

    auto bar = std::make_unique<CPreviewBar>();
    // Made after the walk above: the preview bar's own id lies in the control-bar range, so it
    // would otherwise be hidden with the rest.
    const bool made = bar->Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_PREVIEW_BAR, kBarHeight) &&
                      bar->CreateButtons();
    // Copies for the failure path, which can't read them from the preview once that object is
    // gone.
    const HWND savedClient = preview->m_hSavedClient;
    const std::vector<HWND> hiddenBars = preview->m_hiddenBars;
    CDC* captureDC = preview->m_captureDC.get();
    CPrintInfo* printInfo = preview->m_pInfo.get();
    bool deleted = false;
    preview->m_pbDeleted = &deleted;
    if (!made || !preview->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), frame,
                                  AFX_IDW_PANE_FIRST)) {
        // Back as it was; the printing steps end as after a preview. A
        // preview whose window was made has deleted itself already.
        if (!deleted)
            printView->OnEndPrinting(captureDC, printInfo);
        bar.reset();
        for (HWND c : hiddenBars)
            ::ShowWindow(c, SW_SHOWNOACTIVATE);
        if (::IsWindow(savedClient)) {
            ::SetWindowLongPtr(savedClient, GWLP_ID, AFX_IDW_PANE_FIRST);
            ::ShowWindow(savedClient, SW_SHOW);
        }
        if (!deleted)
            delete preview;
        frame->RecalcLayout();
        return FALSE;
    }
    preview->m_pBar = std::move(bar);
    preview->m_pbDeleted = nullptr;
    frame->m_pPreviewView = preview;
    frame->SetActiveView(preview);
    frame->RecalcLayout();
    preview->ShowPages();
    return TRUE;
}

// Puts the frame's windows, ids and active view back. The object must outlive this call, since it
// is usually reached from one of the preview's own command handlers.
void CPreviewView::ClosePrintPreview()
{
    if (m_bClosed)
        return;
    // Set before anything else, so that a call coming back in during the steps below returns at
    // once.
    m_bClosed = true;
    CFrameWnd* frame = m_pFrame;
    if (frame->m_pPreviewView == this)
        frame->m_pPreviewView = nullptr;
    m_pBar.reset();
    for (HWND c : m_hiddenBars) {
        if (::IsWindow(c))
            ::ShowWindow(c, SW_SHOWNOACTIVATE);
    }
    // The preview steps aside at once and goes when the message in hand is done.
    ShowWindow(SW_HIDE);
    // The preview drops the pane id first, so that the client is the only pane with it when
    // RecalcLayout runs.
    SetDlgCtrlID(0);
    if (::IsWindow(m_hSavedClient)) {
        ::SetWindowLongPtr(m_hSavedClient, GWLP_ID, AFX_IDW_PANE_FIRST);
        ::ShowWindow(m_hSavedClient, SW_SHOW);
    }
    // The view active before may have been destroyed meanwhile; the lookup by handle then gives
    // null, and the frame is left with no active view.
    CView* old = dynamic_cast<CView*>(CWnd::FromHandlePermanent(m_hViewActiveOld));
    if (frame->GetActiveView() == this)
        frame->SetActiveView(nullptr, FALSE);
    frame->SetActiveView(old);
    frame->RecalcLayout();
    frame->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    PostMessage(WM_PREVIEW_DESTROY);
}

// Destroying the window can delete this object, so no member is touched afterwards.
LRESULT CPreviewView::OnDestroyLater(WPARAM, LPARAM)
{
    DestroyWindow();
    return 0;
}

// The print view gets the chance to end the job itself and is handed the preview to close. If that
// view is gone, the frame is still restored directly.
void CPreviewView::OnPreviewClose()
{
    if (m_bClosed)
        return;
    CView* view = GetPrintView();
    if (view)
        view->OnEndPrintPreview(m_captureDC.get(), m_pInfo.get(), CPoint(0, 0), this);
    else
        ClosePrintPreview();
}

void CPreviewView::OnPreviewPrint()
{
    if (m_bClosed)
        return;
    // The preview has to be closed first, so that the print command reaches the view and not the
    // preview. Nothing after this uses a member, as the posted destroy may be handled while the
    // job prints.
    OnPreviewClose();
    // The same job, printed through the view that is active again.
    if (CWnd* main = AfxGetMainWnd(); main && ::IsWindow(main->m_hWnd))
        main->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}

// Prints one page the way the printing loop would and leaves the slot as it was on failure;
// ShowPages then marks it empty.
bool CPreviewView::RenderPage(UINT page, Slot& slot)
{
    CView* view = GetPrintView();
    if (!view || m_bClosed || page < m_pInfo->GetMinPage() || page > m_pInfo->GetMaxPage())
        return false;
    if (m_nLastPage && page > m_nLastPage)
        return false;
    CDC* dc = m_captureDC.get();
    m_pInfo->m_nCurPage = page;
    m_pInfo->m_bContinuePrinting = TRUE;
    // This first call lets the view say whether the page exists, and sets the mapping DPtoLP needs
    // below. It is repeated after StartPage, so that the page is drawn with the view's settings.
    view->OnPrepareDC(dc, m_pInfo.get());
    if (!m_pInfo->m_bContinuePrinting) {
        // If the view stops at page 6, the last page becomes 5. A smaller end found earlier is not
        // raised.
        if (!m_nLastPage || page - 1 < m_nLastPage)
            m_nLastPage = page - 1;
        return false;
    }
    // The whole printable area in device pixels, then turned into the view's logical units.
    m_pInfo->m_rectDraw.SetRect(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
    dc->DPtoLP(&m_pInfo->m_rectDraw);
    if (dc->StartPage() <= 0)
        return false;
    view->OnPrepareDC(dc, m_pInfo.get());
    view->OnPrint(dc, m_pInfo.get());
    if (dc->EndPage() <= 0)
        return false;
    slot.page = page;
    // Moved rather than copied, since a page at printer resolution is large; the next EndPage
    // fills m_last anew.
    slot.image = std::move(m_pCapture->m_last);
    ++m_nRendered;
    return true;
}

// Answers from what is known before troubling the view: the job's range, then the last page if
// found, then the pages already in the slots. Update handlers call this often, so the order
// matters for speed.
bool CPreviewView::PageExists(UINT page)
{
    if (page < m_pInfo->GetMinPage() || page > m_pInfo->GetMaxPage())
        return false;
    if (m_nLastPage)
        return page <= m_nLastPage;
    for (const Slot& s : m_slots) {
        if (s.page == page)
            return true;
    }
    // Asked the way the printing loop asks: does the view go on?
    CView* view = GetPrintView();
    if (!view)
        return false;
    // The question must leave no trace in the job, so the current page is put back and
    // m_bContinuePrinting is set again, whatever the view answered.
    const UINT saved = m_pInfo->m_nCurPage;
    m_pInfo->m_nCurPage = page;
    m_pInfo->m_bContinuePrinting = TRUE;
    view->OnPrepareDC(m_captureDC.get(), m_pInfo.get());
    const bool exists = m_pInfo->m_bContinuePrinting != FALSE;
    m_pInfo->m_nCurPage = saved;
    m_pInfo->m_bContinuePrinting = TRUE;
    if (!exists)
        m_nLastPage = page - 1;
    return exists;
}

// Brings the slots, the message text and the scroll sizes in line with the current page, page
// count and zoom. Each change to one of these has to end here.
void CPreviewView::ShowPages()
{
    for (int i = 0; i < 2; ++i) {
        const UINT page = m_nCurrentPage + static_cast<UINT>(i);
        Slot& slot = m_slots[i];
        if (i >= GetPagesShown()) {
            // Zoomed in, only one page shows, so the second slot is emptied and its page is
            // printed again on zooming back out.
            slot.page = 0;
            continue;
        }
        // A slot is reused only for the page it already holds. Going from pages 1-2 to 2-3
        // therefore prints both, though page 2 was in the other slot.
        if (slot.page != page && !RenderPage(page, slot))
            slot.page = 0;
    }
    // The message pane tells which pages show.
    const CString desc = m_pInfo->m_strPageDesc;
    // The part before the first line break is the format for one page, the part after it for two.
    // Without a break the built-in formats serve.
    const int split = desc.Find('\n');
    CString text;
    if (GetPagesShown() == 2 && m_slots[1].page) {
        text.Format(split >= 0 ? desc.Mid(split + 1).c_str() : "Pages %d-%d", static_cast<int>(m_nCurrentPage),
                    static_cast<int>(m_nCurrentPage + 1));
    } else {
        text.Format(split >= 0 ? desc.Left(split).c_str() : "Page %d", static_cast<int>(m_nCurrentPage));
    }
    if (m_pFrame && ::IsWindow(m_pFrame->m_hWnd))
        m_pFrame->SetMessageText(text);
    UpdateLayout();
    Invalidate(TRUE);
}

void CPreviewView::OnNextPage()
{
    // With pages 1-2 showing, page 3 must exist; the view then moves to 2-3. With one page
    // showing, 1 simply becomes 2.
    const UINT next = m_nCurrentPage + static_cast<UINT>(GetPagesShown());
    if (!PageExists(next))
        return;
    // With two pages, one step on keeps the second page in view.
    m_nCurrentPage = GetPagesShown() == 2 ? m_nCurrentPage + 1 : next;
    ShowPages();
}

void CPreviewView::OnPrevPage()
{
    if (m_nCurrentPage <= m_pInfo->GetMinPage())
        return;
    --m_nCurrentPage;
    ShowPages();
}

void CPreviewView::OnNumPageChange()
{
    m_nPages = m_nPages == 2 ? 1 : 2;
    // On the last page there is no follower to fill the second slot, so the view steps back: page
    // 5 of 5 becomes pages 4-5. A job of one page stays put.
    if (m_nPages == 2 && !PageExists(m_nCurrentPage + 1) && m_nCurrentPage > m_pInfo->GetMinPage())
        --m_nCurrentPage;
    ShowPages();
}

void CPreviewView::OnZoomIn()
{
    if (m_nZoom < 2) {
        ++m_nZoom;
        ShowPages();
    }
}

void CPreviewView::OnZoomOut()
{
    if (m_nZoom > 0) {
        --m_nZoom;
        ShowPages();
    }
}

void CPreviewView::OnUpdateNextPage(CCmdUI* cmdUI)
{
    // While the job's end is unknown this may call the view's OnPrepareDC, so that function has to
    // bear being called outside a print run.
    cmdUI->Enable(!m_bClosed && PageExists(m_nCurrentPage + static_cast<UINT>(GetPagesShown())));
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* cmdUI)
{
    cmdUI->Enable(!m_bClosed && m_nCurrentPage > m_pInfo->GetMinPage());
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* cmdUI)
{
    // The button names what a click would give, not what shows now. It is off while zoomed, where
    // one page shows whatever m_nPages says.
    cmdUI->SetText(FrameworkString(m_nPages == 2 ? AFX_IDS_ONEPAGE : AFX_IDS_TWOPAGE));
    cmdUI->Enable(m_nZoom == 0);
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_nZoom < 2);
}

void CPreviewView::OnUpdateZoomOut(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_nZoom > 0);
}

// The sheet's size in window pixels for the zoom step, without its shadow. Divisors and results
// are kept at 1 or more, so a tiny window or an empty geometry can't divide by zero.
CSize CPreviewView::PaperSizeOnScreen() const
{
    CRect client;
    GetClientRect(&client);
    const CSize paper = m_geometry.paper.cx > 0 ? m_geometry.paper : m_geometry.printable.Size();
    const int dpi = std::max(m_geometry.dpi, 1);
    // Real size at 96 pixels to the inch: 2550 x 3300 dots at 300 dpi become 816 x 1056.
    if (m_nZoom == 2)
        return CSize(MulDiv(paper.cx, 96, dpi), MulDiv(paper.cy, 96, dpi));
    if (m_nZoom == 1) {
        const int width = std::max<int>(client.Width() - 2 * kMargin - kShadow, 1);
        return CSize(width, MulDiv(paper.cy, width, std::max<int>(paper.cx, 1)));
    }
    // Whole pages: as large as fits beside each other.
    const int pages = GetPagesShown();
    // In a client of 808 x 600, two pages get (808 - 8) / 2 - 8 - 3 = 389 pixels each in width,
    // and a height of 581 is free.
    const int slotWidth = std::max<int>((client.Width() - kMargin) / pages - kMargin - kShadow, 1);
    const int height = std::max<int>(client.Height() - 2 * kMargin - kShadow, 1);
    int w = slotWidth;
    int h = MulDiv(paper.cy, w, std::max<int>(paper.cx, 1));
    // Width governs until the sheet gets too tall. One 2550 x 3300 page in that client would be
    // 789 wide and 1021 high, so it is cut to 581 high and 449 wide.
    if (h > height) {
        h = height;
        w = MulDiv(paper.cx, h, std::max<int>(paper.cy, 1));
    }
    return CSize(std::max(w, 1), std::max(h, 1));
}

CRect CPreviewView::PaperRect(int slot) const
{
    const CSize size = PaperSizeOnScreen();
    CRect client;
    GetClientRect(&client);
    if (m_nZoom > 0)
        return CRect(CPoint(kMargin, kMargin), size);
    const int pages = GetPagesShown();
    // Two sheets 389 wide take 2 * 392 + 8 = 792 pixels. In a client 808 wide the first starts at
    // 8 and the second at 8 + 392 + 8 = 408.
    const int total = pages * (size.cx + kShadow) + (pages - 1) * kMargin;
    const int left = std::max<int>((client.Width() - total) / 2, kMargin);
    const int top = std::max<int>((client.Height() - size.cy - kShadow) / 2, kMargin);
    return CRect(CPoint(left + slot * (size.cx + kShadow + kMargin), top), size);
}

void CPreviewView::UpdateLayout()
{
    if (!m_hWnd)
        return;
    if (m_nZoom == 0) {
        // Whole pages always fit by their size, so there is nothing to scroll.
        SetScrollSizes(MM_TEXT, CSize(0, 0));
    } else {
        const CSize size = PaperSizeOnScreen();
        // The sheet with a margin on both sides and its shadow: 816 pixels of paper need 816 + 16
        // + 3 = 835.
        SetScrollSizes(MM_TEXT, CSize(size.cx + 2 * kMargin + kShadow, size.cy + 2 * kMargin + kShadow));
    }
}

void CPreviewView::OnSize(UINT type, int cx, int cy)
{
    CScrollView::OnSize(type, cx, cy);
    // Sizes can arrive when there is no job yet or the preview has closed; the layout is then left
    // alone.
    if (!m_bClosed && m_pInfo)
        UpdateLayout();
}

BOOL CPreviewView::OnEraseBkgnd(CDC*)
{
    // Reports the background as done, because OnDraw fills it all; erasing first would flicker.
    return TRUE;
}

void CPreviewView::OnDraw(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    const CPoint scroll = GetDeviceScrollPosition();
    // The DC is scrolled, so the visible part starts at the scroll position, not at 0. The fill
    // covers it and the whole scroll area.
    client.OffsetRect(scroll.x, scroll.y);
    const CSize total = GetTotalSize();
    CRect area = client;
    area.right = std::max<LONG>(area.right, total.cx);
    area.bottom = std::max<LONG>(area.bottom, total.cy);
    dc->FillSolidRect(&area, GetSysColor(COLOR_APPWORKSPACE));
    if (m_bClosed || !m_pInfo)
        return;
    const CSize paper = m_geometry.paper.cx > 0 ? m_geometry.paper : m_geometry.printable.Size();
    // Averages pixels when shrinking, so that thin lines and small print don't drop out of the
    // reduced page.
    dc->SetStretchBltMode(HALFTONE);
    for (int i = 0; i < GetPagesShown(); ++i) {
        const Slot& slot = m_slots[i];
        if (!slot.page)
            continue;
        const CRect r = PaperRect(i);
        // The order gives the look: shadow first, then the white sheet over it, the page image,
        // and the outline last so that the image can't cover it.
        dc->FillSolidRect(r.left + kShadow, r.top + kShadow, r.Width(), r.Height(), RGB(0, 0, 0));
        dc->FillSolidRect(&r, RGB(255, 255, 255));
        // The printed part sits where it would on the sheet.
        const CRect printable = m_geometry.printable;
        // The image holds only the printable area, so it is placed in proportion. With paper 2550
        // wide shown at 449 pixels, a printable part from 75 to 2475 runs from 13 to 436 inside
        // the sheet.
        const CRect target(r.left + MulDiv(printable.left, r.Width(), std::max<int>(paper.cx, 1)),
                           r.top + MulDiv(printable.top, r.Height(), std::max<int>(paper.cy, 1)),
                           r.left + MulDiv(printable.right, r.Width(), std::max<int>(paper.cx, 1)),
                           r.top + MulDiv(printable.bottom, r.Height(), std::max<int>(paper.cy, 1)));
        if (!slot.image.IsEmpty())
            dc->StretchBltImage(target.left, target.top, target.Width(), target.Height(), slot.image, 0, 0,
                                slot.image.Width(), slot.image.Height(), SRCCOPY);
        dc->Draw3dRect(&r, RGB(0, 0, 0), RGB(0, 0, 0));
    }
}
