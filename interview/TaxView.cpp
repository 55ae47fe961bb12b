/*
 * Shows the interview's current page: the engine supplies an InterviewPage, and the view turns its
 * strings into step buttons, pictures, page text and a form in the lower pane. OnCreate makes the
 * controls, OnInitialUpdate fetches the first page, and DisplayQuestion shows it. PlaceButtons and
 * LayoutButtons then set positions from the window's width and the controls' sizes. The lower pane
 * belongs to the splitter and is looked up before use, then driven mostly by messages.
 * m_addrPageForm holds the form address that goes with the page. When pages change, the old page's
 * controls must let go before a form copy is deleted or opened.
 */
#include "interview/TaxView.h"

#include <cstdlib>

#include "core/AppServices.h"
#include "core/DataFile.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/TextHelpers.h"
#include "core/module/FieldTypes.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "forms/DeleteFormCopy.h"
#include "forms/DetailRecords.h"
#include "interview/InterviewHost.h"
#include "interview/SupportKeys.h"
#include "interview/TaxViewIds.h"
#include "interview/WindowView.h"
#include "kit/FieldEditMenu.h"
#include "kit/TaxMessages.h"
#include "platform/base/Settings.h"
#include "platform/controls/ToolTip.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/framework/SplitterWnd.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowFlags.h"

namespace {

constexpr DWORD kButtonImages = BTN_ALLIMAGES;
constexpr int kShowCode = 5;  // SW_SHOW
constexpr uint32_t kFieldHasSupportingForm = 0x10;

// Used twice: as the resource names of the seven step buttons and as the words looked for in a
// page's m_strRhControls. The order is that of m_btnStep.
const char* const kStepBitmaps[7] = {"IDB_INTRO",  "IDB_LIFEEVENTS", "IDB_QNA",     "IDB_STATE",
                                     "IDB_REVIEW", "IDB_FILING",     "IDB_NEXTYEAR"};

// With these flags a move leaves size, stacking and activation alone, so MoveTo can pass zeros for
// the size.
constexpr UINT kMoveFlags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;

// The child's place in the parent's client coordinates, which are the ones MoveTo and the painting
// code work in.
CRect ChildRect(const CWnd& parent, const CWnd& child)
{
    CRect r;
    child.GetWindowRect(&r);
    parent.ScreenToClient(&r);
    return r;
}

BOOL Exists(const CWnd& wnd) { return wnd.GetSafeHwnd() != nullptr; }

void MoveTo(CWnd& wnd, int x, int y) { wnd.SetWindowPos(nullptr, x, y, 0, 0, kMoveFlags); }

// Moves a control so that its centre is at x, its top at y.
void CentreAt(CWnd& parent, CWnd& wnd, int x, int y)
{
    if (Exists(wnd))
        MoveTo(wnd, x - ChildRect(parent, wnd).Width() / 2, y);
}

// A plain search within the text, not for whole words: "~ID_CONTINUE" also has "ID_CONTINUE".
// DisplayQuestion relies on this.
BOOL Has(const CString& text, const char* name) { return text.Find(name) >= 0; }

CString Token(const char* text, int n, char separator)
{
    CString token;
    GetToken(token, text, n, separator);
    token.Trim();
    return token;
}

}  // namespace

// Both measures must fall short: 640 by 450 is small, 800 by 550 is not.
BOOL IsSmallInterviewScreen(int fullScreenWidth, int fullScreenHeight)
{
    return fullScreenHeight < 600 && fullScreenWidth < 800;
}

int PageFontSize(int fullScreenWidth) { return fullScreenWidth <= 640 ? 10 : 14; }

// Shared by all views of this class, so they outlast a view that is closed and made again.
int32_t CTaxView::s_bFirstResize = 1;
int32_t CTaxView::s_bQuestionShown = 0;
int32_t CTaxView::s_bStepOneReminder = 0;

void CTaxView::ResetProgramFlagsForTests()
{
    s_bFirstResize = 1;
    s_bQuestionShown = 0;
    s_bStepOneReminder = 0;
}

IMPLEMENT_DYNCREATE(CTaxView, CFormView)

BEGIN_MESSAGE_MAP(CTaxView, CFormView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_TAX_GETCURMODULE, OnGetCurModule)
    ON_MESSAGE(WM_TAX_GETLOCATION, OnGetLocation)
    ON_MESSAGE(WM_TAX_REMEMBERPAGE, OnRememberPage)
    ON_MESSAGE(WM_TAX_GOTOQUESTION, OnGoToQuestion)
    ON_MESSAGE(WM_TAX_GOTOPAGE, OnGoToPage)
    ON_MESSAGE(WM_TAX_GOTOFORM, OnGoToForm)
    ON_MESSAGE(WM_TAX_COMMITENTRY, OnCommitEntry)
    ON_MESSAGE(WM_TAX_RETURNCHANGED, OnReturnChanged)
    ON_MESSAGE(WM_TAX_FIELDCHANGED, OnFieldNotice)
    ON_MESSAGE(WM_TAX_FIELDFOCUS, OnFieldNotice)
    ON_MESSAGE(WM_TAX_GETFIELDMAXLEN, OnGetFieldMaxLen)
    ON_COMMAND(ID_TAXVIEW_STEP[0], OnStep1)
    ON_COMMAND(ID_TAXVIEW_STEP[1], OnStep2)
    ON_COMMAND(ID_TAXVIEW_STEP[2], OnStep3)
    ON_COMMAND(ID_TAXVIEW_STEP[3], OnStep4)
    ON_COMMAND(ID_TAXVIEW_STEP[4], OnStep5)
    ON_COMMAND(ID_TAXVIEW_STEP[5], OnStep6)
    ON_COMMAND(ID_TAXVIEW_STEP[6], OnStep7)
    ON_COMMAND(ID_TAXVIEW_CONTINUE, OnContinue)
    ON_COMMAND(ID_TAXVIEW_ADVISOR, OnAdvisor)
    ON_COMMAND(ID_TAXVIEW_DETAILS, OnDetails)
    ON_COMMAND(fieldcmd::kAddDetails, OnDetails)
    ON_COMMAND(ID_TAXVIEW_OPENSUPFORM, OnOpenSupportingForm)
    ON_UPDATE_COMMAND_UI(ID_TAXVIEW_OPENSUPFORM, OnUpdateOpenSupportingForm)
    ON_COMMAND(ID_TAXVIEW_DELETE, OnDelete)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
    // The Edit menu's field commands, the link clicks and the support keys.
    ON_COMMAND(fieldcmd::kMarkEstimate, OnMarkEstimate)
    ON_UPDATE_COMMAND_UI(fieldcmd::kMarkEstimate, OnUpdateMarkEstimate)
    ON_COMMAND(fieldcmd::kOverride, OnOverrideField)
    ON_UPDATE_COMMAND_UI(fieldcmd::kOverride, OnUpdateOverrideField)
    ON_COMMAND(fieldcmd::kClearOverride, OnClearOverride)
    ON_UPDATE_COMMAND_UI(fieldcmd::kClearOverride, OnUpdateClearOverride)
    ON_UPDATE_COMMAND_UI(fieldcmd::kAddDetails, OnUpdateAddDetails)
    ON_COMMAND(fieldcmd::kCut, OnEditCut)
    ON_UPDATE_COMMAND_UI(fieldcmd::kCut, OnUpdateEditCut)
    ON_COMMAND(fieldcmd::kCopy, OnEditCopy)
    ON_UPDATE_COMMAND_UI(fieldcmd::kCopy, OnUpdateEditCopy)
    ON_COMMAND(fieldcmd::kPaste, OnEditPaste)
    ON_UPDATE_COMMAND_UI(fieldcmd::kPaste, OnUpdateEditPaste)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, OnUpdateFilePrint)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, OnUpdateFilePrintPreview)
    ON_MESSAGE(WM_TAX_LINKCLICKED, OnLinkClicked)
    ON_COMMAND(ID_EFILE_BYPASS, OnSetEFileBypass)
    ON_COMMAND(ID_SUPPORT_KEY_D, OnClearEFileAlerted)
    ON_COMMAND(ID_SUPPORT_KEY_C, OnSupportKeyC)
    ON_COMMAND(ID_SUPPORT_KEY_T, OnSupportKeyT)
    ON_COMMAND(ID_SUPPORT_KEY_W, OnSupportKeyW)
    // The page's push buttons.
    ON_MESSAGE(WM_TAX_PAGECOMMAND, OnPageCommand)
END_MESSAGE_MAP()

CTaxView::CTaxView() : CFormView(IDD_TAXVIEW), m_wndPage(&theModuleList) {}

CTaxView::~CTaxView()
{
    // Written whenever a view goes away, whichever page it showed.
    theProfile().WriteProfileString("DATA", "LAST VIEW OPENED", "Interview");
}

CSize CTaxView::FullScreenSize() const
{
    // The client area of a full-screen window, not the whole screen, so the height is less than
    // the screen's by at least the caption.
    return CSize(GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN));
}

// ---- Creation and the start page -----------------------------------------

int CTaxView::OnCreate(LPCREATESTRUCT cs)
{
    if (CFormView::OnCreate(cs) == -1)
        return -1;
    // Set here at creation, so another page to resume must be set after this and before
    // OnInitialUpdate uses it.
    m_strResumePage = "IV_USInterview_HomePage";
    if (!m_bmpTile.LoadFromResource("IDB_GTILE3"))
        return -1;
    // The first control that cannot be made ends the chain, and the -1 makes the creation of the
    // view itself fail.
    if (!m_btnAdvisor.Create(0, 0, this, ID_TAXVIEW_ADVISOR, "IDB_ADVISOR", kButtonImages) ||
        !m_btnDelete.Create(0, 0, this, ID_TAXVIEW_DELETE, "IDB_DELETE", kButtonImages) ||
        !m_btnOpenSupForm.Create(0, 0, this, ID_TAXVIEW_OPENSUPFORM, "IDB_OPENSUPFORM", kButtonImages) ||
        !m_btnDetails.Create(0, 0, this, ID_TAXVIEW_DETAILS, "IDB_DETAILS", kButtonImages) ||
        !m_wndPage.Create(CRect(0, 0, 100, 100), this, IDC_TAXVIEW_PAGE) ||
        !m_btnContinue.Create(0, 0, this, ID_TAXVIEW_CONTINUE, "IDB_CONTINUE", kButtonImages))
        return -1;
    const CSize screen = FullScreenSize();
    const BOOL small = IsSmallInterviewScreen(screen.cx, screen.cy);
    for (int i = 0; i < 7; ++i) {
        // Small screens take the smaller set of pictures: "IDB_INTRO" becomes "IDB_INTRO_M".
        const CString name = small ? CString(kStepBitmaps[i]) + "_M" : CString(kStepBitmaps[i]);
        if (!m_btnStep[i].Create(0, 0, this, ID_TAXVIEW_STEP[i], name, kButtonImages))
            return -1;
    }
    EnableToolTips(this, TRUE);
    m_engine.SetOwner(this);
    // OnDraw paints its hint while this step is visible, so hiding it also holds the hint back
    // until a page asks for the step.
    m_btnStep[3].ShowWindow(SW_HIDE);
    return 0;
}

void CTaxView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    // Called for its side effect: it fills m_pWindowView.
    PaneView();
    m_engine.SetOwner(this);
    if (!m_engine.GoTo(m_strResumePage, m_bResume, 0, FALSE))
        return;
    InterviewPage* page = m_engine.GetCurrentPage();
    if (!page)
        return;
    // The page's id becomes the history position. On a resume the page's own form address is taken
    // over too, before DisplayQuestion works with it.
    m_nHistoryIndex = page->m_nPageId;
    if (m_bResume)
        m_addrPageForm = page->m_address;
    DisplayQuestion(page);
}

CSplitterWnd* CTaxView::Splitter() const
{
    // Null when the view's direct parent is no splitter; callers then do without the lower pane.
    CWnd* parent = GetParent();
    return parent && parent->IsKindOf(RUNTIME_CLASS(CSplitterWnd)) ? static_cast<CSplitterWnd*>(parent) : nullptr;
}

CWindowView* CTaxView::PaneView()
{
    // Looked up each time: the pane is the splitter's, not the view's.
    CSplitterWnd* splitter = Splitter();
    // Row 1, column 0 is the pane below the view. A window of another class there counts as no
    // pane.
    CWnd* pane = splitter ? splitter->GetPane(1, 0) : nullptr;
    m_pWindowView = pane && pane->IsKindOf(RUNTIME_CLASS(CWindowView)) ? static_cast<CWindowView*>(pane) : nullptr;
    return m_pWindowView;
}

int CTaxView::TopRowHeight() const
{
    CSplitterWnd* splitter = Splitter();
    if (!splitter)
        return 0;
    int current = 0, minimum = 0;
    splitter->GetRowInfo(0, current, minimum);
    return current;
}

LRESULT CTaxView::ShowFormPane(InterviewPage*, BOOL show)
{
    // The page argument is not used. FALSE asks the pane to put its form away, which
    // DeletePendingCopy needs before it deletes a copy.
    CWindowView* pane = PaneView();
    return pane ? pane->SendMessage(WM_TAX_SYNCFORMPANE, show ? 1 : 0, 0) : 0;
}

// ---- Layout ---------------------------------------------------------------

void CTaxView::PlaceButtons(int width, BOOL resize)
{
    CRect client;
    GetClientRect(&client);
    // The caller's width replaces the measured one, so OnSize can lay out for the width it was
    // just given.
    client.right = client.left + width;
    const int half = width / 2, q = half / 4;
    const int fullWidth = FullScreenSize().cx;

    // The right column.
    int yR = 0, yC = 0;
    // yR is the height used so far by the buttons placed in the right column, yC the height kept
    // free above Continue. yC also counts a button the page kind leaves out, so Continue does not
    // jump between kinds. With buttons 30 high on a screen at least 800 wide, the two upper ones
    // stand at 5 and 40, and Continue at 35 + 35 + 35 + 10 = 115 for either kind.
    if (Exists(m_btnOpenSupForm)) {
        const CRect r = ChildRect(*this, m_btnOpenSupForm);
        if (m_nPageKind == 4) {
            MoveTo(m_btnOpenSupForm, client.right - r.Width() - 10, client.top + yR + 5);
            yR += r.Height() + 5;
        }
        yC += r.Height() + 5;
    }
    if (Exists(m_btnDetails)) {
        const CRect r = ChildRect(*this, m_btnDetails);
        MoveTo(m_btnDetails, client.right - r.Width() - 10, client.top + yR + 5);
        yR += r.Height() + 5;
        yC += r.Height() + 5;
    }
    if (Exists(m_btnAdvisor)) {
        const CRect r = ChildRect(*this, m_btnAdvisor);
        if (m_nPageKind == 2) {
            MoveTo(m_btnAdvisor, client.right - r.Width() - 10, client.top + yR + 5);
            yR += r.Height() + 5;
        }
        // On narrower screens Continue moves up by one button, as at most two of the three stand
        // above it: in the same example it is at 80, and the second button ends at 70.
        if (fullWidth >= 800)
            yC += r.Height() + 5;
    }
    if (Exists(m_btnContinue))
        MoveTo(m_btnContinue, client.right - ChildRect(*this, m_btnContinue).Width() - 5, client.top + yC + 10);

    // The margin's pictures, stacked.
    int y = 5;
    // The logo, at LOGO_IMAGE, is left out because it is placed among the steps. Absent pictures
    // take no room, so the others close up.
    for (int i = 0; i < LOGO_IMAGE; ++i) {
        CPageImage& image = m_images[i];
        if (!image.IsPresent())
            continue;
        image.m_rect = CRect(0, y, image.m_bitmap.GetWidth(), y + image.m_bitmap.GetHeight());
        y = image.m_rect.bottom + 5;
    }

    CDIBButton* const step = m_btnStep;
    // Centres the logo under the second step, halfway between verticalTop and the top of the
    // sixth. It reads where those buttons stand at the moment of the call, so its result depends
    // on when it runs.
    auto placeLogo = [&](int verticalTop) {
        CPageImage& logo = m_images[LOGO_IMAGE];
        if (!logo.IsPresent() || !Exists(step[1]) || !Exists(step[5]))
            return;
        const int w = logo.m_bitmap.GetWidth(), h = logo.m_bitmap.GetHeight();
        const int cx = ChildRect(*this, step[1]).CenterPoint().x;
        const int cy = (verticalTop + ChildRect(*this, step[5]).top) / 2;
        logo.m_rect = CRect(cx - w / 2, cy - h / 2, cx - w / 2 + w, cy - h / 2 + h);
    };
    // Outside a resize the logo is placed from the buttons' present positions, before the moves
    // below; in a resize it is placed after them.
    if (!resize && Exists(step[1]))
        placeLogo(ChildRect(*this, step[1]).bottom);

    // The steps in an arch over the logo.
    if (!Exists(step[2]) || !Exists(step[3]))
        return;
    // For a width of 800, half is 400 and q is 100. The upper three steps are centred at 200, 400
    // and 600, the lower four at 100, 300, 500 and 700.
    CentreAt(*this, step[0], half / 2, client.top + 5);
    CentreAt(*this, step[1], half, client.top);
    CentreAt(*this, step[2], 3 * (half / 2), client.top + 5);
    // Measured after the third step has moved, as the lower four hang from its bottom edge.
    const int b3 = ChildRect(*this, step[2]).bottom;
    const int h4 = ChildRect(*this, step[3]).Height();
    const int gap = resize ? 0 : 5;
    CentreAt(*this, step[3], q, b3 + gap);
    // The middle two of the lower steps hang lower than the outer two. With b3 at 70, buttons 60
    // high and a gap of 5 they start at 135 on a screen wider than 800, else at 70 + 30 + 15 =
    // 115, while the outer two start at 75.
    const int y5 = fullWidth > 800 ? b3 + h4 + gap : b3 + h4 / 2 + 15;
    CentreAt(*this, step[4], 3 * q, y5);
    CentreAt(*this, step[5], 5 * q, y5);
    CentreAt(*this, step[6], 7 * q, b3 + gap);
    if (resize && Exists(step[0]))
        placeLogo(ChildRect(*this, step[0]).bottom);
}

void CTaxView::LayoutButtons()
{
    CRect client;
    GetClientRect(&client);
    // Must come first: the page window ends where Continue begins, so Continue has to be in place
    // before it is measured.
    PlaceButtons(client.Width(), FALSE);
    if (!Exists(m_wndPage))
        return;
    // Without a page there is no Continue to leave room for.
    const int left = m_images[0].IsPresent() ? m_images[0].m_bitmap.GetWidth() : 0;
    const BOOL continueShown = m_engine.GetCurrentPage() && m_engine.PageHasControl("ID_CONTINUE");
    // With a picture 100 wide and Continue at 690, the page window runs from 100 to 690, so it is
    // 590 wide. Without Continue it reaches the client's right edge.
    const int right = continueShown && Exists(m_btnContinue) ? ChildRect(*this, m_btnContinue).left : client.right;
    m_wndPage.SetWindowPos(nullptr, left, 5, right - left, TopRowHeight(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTaxView::OnSize(UINT type, int cx, int cy)
{
    CFormView::OnSize(type, cx, cy);
    // The last step button is the last control OnCreate makes. Sizes that arrive before it exists
    // are left alone, as the controls are not all there yet.
    if (!Exists(m_btnStep[6]))
        return;
    PlaceButtons(cx, TRUE);
    // The page window is laid out here only for the first resize after a question was shown. Later
    // resizes move the buttons and the logo alone, until the next DisplayQuestion lays out again.
    if (s_bFirstResize && s_bQuestionShown) {
        LayoutButtons();
        s_bFirstResize = 0;
    }
}

// ---- Painting -------------------------------------------------------------

BOOL CTaxView::OnEraseBkgnd(CDC* dc)
{
    // Pictures are drawn first and then cut out of the clip region with the visible children, so
    // the tiles fill only what is left and nothing is painted twice.
    for (CPageImage& image : m_images)
        if (image.IsPresent())
            image.m_bitmap.Draw(dc, image.m_rect.left, image.m_rect.top);
    const int w = m_bmpTile.GetWidth(), h = m_bmpTile.GetHeight();
    if (w <= 0 || h <= 0)
        return TRUE;
    // Saved because the cut-outs below would otherwise stay in the DC for whatever is painted
    // next.
    const int saved = dc->SaveDC();
    // A child control left out of this list would have tiles painted over it before it draws
    // itself, and would flicker.
    CWnd* children[] = {&m_btnAdvisor, &m_btnOpenSupForm, &m_btnDelete, &m_btnDetails, &m_btnContinue, &m_wndPage,
                        &m_btnStep[0], &m_btnStep[1], &m_btnStep[2], &m_btnStep[3], &m_btnStep[4], &m_btnStep[5],
                        &m_btnStep[6]};
    for (CWnd* child : children)
        if (Exists(*child) && child->IsWindowVisible()) {
            const CRect r = ChildRect(*this, *child);
            dc->ExcludeClipRect(&r);
        }
    for (const CPageImage& image : m_images)
        if (image.IsPresent())
            dc->ExcludeClipRect(&image.m_rect);
    CRect client;
    GetClientRect(&client);
    m_bmpTile.SetPaletteSelected(dc->GetSafeHdc(), TRUE);
    // Steps by the tile's size from the top left corner. The tiles at the right and bottom may run
    // past the client area, where they are clipped.
    for (int y = 0; y < client.bottom; y += h)
        for (int x = 0; x < client.right; x += w)
            m_bmpTile.Draw(dc, x, y);
    m_bmpTile.SetPaletteSelected(dc->GetSafeHdc(), FALSE);
    dc->RestoreDC(saved);
    return TRUE;
}

void CTaxView::OnDraw(CDC* dc)
{
    // The hint goes with the page that shows the fourth step; on other pages nothing is drawn
    // here.
    if (!Exists(m_btnStep[3]) || !m_btnStep[3].IsWindowVisible())
        return;
    CFont font;
    // The negative height asks for characters 12 units high, without the space above them that a
    // positive one would count.
    if (!font.CreateFont(-12, 0, 0, 0, 600, TRUE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial"))
        return;
    CFont* old = dc->SelectObject(&font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(PALETTERGB(24, 104, 96));
    CRect client;
    GetClientRect(&client);
    const CSize size = dc->GetTextExtent(kStartHint);
    dc->TextOut((client.Width() - size.cx) / 2, ChildRect(*this, m_btnStep[4]).bottom, kStartHint);
    // The old font goes back first, since a font still selected into a DC must not be deleted.
    dc->SelectObject(old);
    font.DeleteObject();
}

void CTaxView::OnMouseMove(UINT flags, CPoint point) { CFormView::OnMouseMove(flags, point); }

void CTaxView::OnUpdate(CView*, LPARAM hint, CObject*)
{
    // Hint 1 is the history command; the others concern the pane alone.
    if (hint != 1)
        return;
    CWindowView* pane = PaneView();
    CSplitterWnd* splitter = Splitter();
    if (!pane || !splitter)
        return;
    int bottom = 0, minimum = 0;
    // A height of zero means that the lower pane is folded away.
    splitter->GetRowInfo(1, bottom, minimum);
    pane->m_btnHistory.EnableWindow(TRUE);
    const BOOL listShown = pane->m_wndHistory.IsWindowVisible();
    // Repeated use of the history command steps through the pane's states. A folded pane opens
    // with the list. A shown list gives way to the form if the form button is enabled, else the
    // list is hidden and the pane folds. A pane showing something else changes to the list.
    if (bottom == 0) {
        pane->SendMessage(WM_TAX_ZOOMPANE, kShowCode);
        pane->SendMessage(WM_TAX_SHOWHISTORYPANE, kShowCode);
    } else if (listShown && pane->m_btnForm.IsWindowEnabled()) {
        pane->SendMessage(WM_TAX_SHOWFORMPANE, kShowCode);
    } else if (listShown) {
        pane->SendMessage(WM_TAX_ZOOMPANE, 0);
        pane->SendMessage(WM_TAX_SHOWHISTORYPANE, 0);
    } else {
        pane->SendMessage(WM_TAX_SHOWHISTORYPANE, kShowCode);
    }
}

// ---- Keyboard and printing --------------------------------------------------

BOOL CTaxView::PreTranslateMessage(MSG* msg)
{
    if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_TAB) {
        HWND focus = ::GetFocus();
        CWnd* focused = CWnd::FromHandle(focus);
        // Only a direct child of the view is handled; with the focus on a control inside the page
        // window, the parent is not this view and the key takes its normal way.
        if (focused && focused->GetParent() == this) {
            const BOOL shift = GetKeyState(VK_SHIFT) < 0;
            // Shift+Tab from Continue and Tab from Details both enter the page window. The 1 or 0
            // sent along tells it which way the focus was moving.
            if (shift && focus == m_btnContinue.GetSafeHwnd()) {
                m_wndPage.SendMessage(WM_TAX_MOVEFOCUS, 1, reinterpret_cast<LPARAM>(focus));
                // TRUE marks the key as used; passed on, it would move the focus a second time.
                return TRUE;
            }
            if (!shift && focus == m_btnDetails.GetSafeHwnd()) {
                m_wndPage.SendMessage(WM_TAX_MOVEFOCUS, 0, reinterpret_cast<LPARAM>(focus));
                return TRUE;
            }
        }
    }
    return CFormView::PreTranslateMessage(msg);
}

BOOL CTaxView::OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }

void CTaxView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CTaxView::OnEndPrinting(CDC*, CPrintInfo*) {}

LRESULT CTaxView::OnGetCurModule(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_pCurModule); }

// Hands out the address of the member itself, not a copy: what the receiver reads changes with the
// page, and the pointer is good only while the view lives.
LRESULT CTaxView::OnGetLocation(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(&m_addrPageForm); }

// ---- Showing a question -----------------------------------------------------

void CTaxView::LoadPageImages(const InterviewPage& page)
{
    // Tokens count from 1 and m_images from 0, so token n goes into entry n - 1.
    for (int n = 1; n <= PAGE_IMAGES; ++n) {
        CString token = Token(page.m_strLhImages, n, ',');
        // Alert pages carry their kind as the first picture; they share one.
        if (n == 1 && (Has(token, "IDB_EFALERT") || Has(token, "IDB_OVERRIDE") || Has(token, "IDB_EFQUALALERT")))
            token = "IDB_REDALERT";
        // The word NULL keeps a place empty, so that a later picture can still stand in its own
        // position.
        if (token.IsEmpty() || Has(token, "NULL"))
            continue;
        // From the logo's position on, the token only says that the logo is wanted. The name in it
        // is not used; the screen size picks the picture.
        if (n <= LOGO_IMAGE) {
            m_images[n - 1].m_bitmap.LoadFromResource(token);
        } else {
            const CSize screen = FullScreenSize();
            m_images[LOGO_IMAGE].m_bitmap.LoadFromResource(IsSmallInterviewScreen(screen.cx, screen.cy)
                                                               ? "IDB_VIEWLOGO_M"
                                                               : "IDB_VIEWLOGO");
        }
    }
}

void CTaxView::DeletePendingCopy()
{
    if (!m_bDeletePending || !m_addrDeleteCopy.form)
        return;
    // Nothing may hold the copy while it goes: the pane's form window
    // closes it and the page's controls, bound to it, go with the page.
    const FormAddress doomed = m_addrDeleteCopy;
    // Cleared before the work starts: the steps below send messages, and a call that came back
    // here through them would find no form and return at once.
    m_addrDeleteCopy = FormAddress{};
    CTaxModule* module = theModuleList.GetModule(doomed.module);
    CFormManager* manager = module ? module->GetFormManager() : nullptr;
    if (!manager || !manager->GetFormCopy(doomed.form, doomed.copy))
        return;
    // First the page's controls go, then the pane's form window, then the page's form context, so
    // that none of them still points at the copy when it is deleted.
    m_wndPage.Clear();
    ShowFormPane(nullptr, FALSE);
    m_wndPage.SetFormContext(nullptr);
    // Closing its form window may already have taken an empty copy away.
    DeleteFormCopyWithCheck(doomed, module, manager, {});
    // The manager is asked again because the deletion's outcome is not taken from the call. If the
    // copy is still there, the return is not marked as changed.
    if (!manager->GetFormCopy(doomed.form, doomed.copy))
        MarkReturnModified(TRUE);
}

void CTaxView::SetHelpTopicOf(const InterviewPage& page)
{
    CWindowView* pane = PaneView();
    if (!pane)
        return;
    CString book, topic;
    if (!page.m_strHelpId.IsEmpty()) {
        topic = page.m_strHelpId;
        // The help id may name a book before its topic: "GUIDE/Wages" gives book "GUIDE" and topic
        // "Wages". A backslash is looked for only when there is no slash, and an id with neither
        // is a topic of the tax guide.
        int cut = topic.Find('/');
        if (cut < 0)
            cut = topic.Find('\\');
        if (cut >= 0) {
            book = topic.Left(cut);
            topic = topic.Mid(cut + 1);
        } else {
            book = "TAX GUIDE";
        }
    } else if (m_addrPageForm.form) {
        CTaxModule* module = theModuleList.GetModule(m_addrPageForm.module);
        CFormManager* manager = module ? module->GetFormManager() : nullptr;
        if (manager) {
            // One byte more than the length passed on, and that byte is set to zero below, so the
            // text ends inside the buffer even when it fills it.
            char buffer[256] = {};
            manager->GetFormHelpTopic(buffer, 255, m_addrPageForm.form);
            buffer[255] = '\0';
            topic = buffer;
            // A module that is not federal has its own book, named by its id: the id "XX" gives
            // "XX INSTRUCTIONS".
            book = manager->IsFederal() ? CString("TAX GUIDE") : module->GetId() + " INSTRUCTIONS";
        }
    }
    if (book.IsEmpty())
        book = "TAX GUIDE";
    // Catches a form without a topic as well as an id that ends at its slash, such as "GUIDE/".
    if (topic.IsEmpty())
        topic = "default";
    pane->SetHelpTopic(book, topic);
    // The topic is always set, but the help pane is brought up to date only while its button is
    // down, so a page change does not open help by itself.
    if (pane->m_btnHelp.GetCheck())
        pane->SendMessage(WM_TAX_SHOWHELPPANE, kShowCode);
}

void CTaxView::DisplayQuestion(InterviewPage* page)
{
    if (!page)
        return;
    if (CFrameWnd* frame = GetParentFrame())
        frame->SendMessage(WM_TAX_QUESTIONSHOWN, 1, reinterpret_cast<LPARAM>(page));
    // Scripts with "IV_" in their name are kind 2, which may have the advisor button; the others
    // are kind 4, which keeps a place for the supporting form button. PlaceButtons reads the kind,
    // so it is set before the layout.
    m_nPageKind = page->m_strScript.Find("IV_") >= 0 ? 2 : 4;
    // Painting stays off while controls are shown, hidden and moved. There is no return between
    // here and the matching call below; one added would leave the view frozen.
    SetRedraw(FALSE);
    // Released for all entries because LoadPageImages fills only those the new page names; the
    // rest would keep the last page's pictures.
    for (CPageImage& image : m_images)
        image.Release();
    LoadPageImages(*page);

    const CString& controls = page->m_strRhControls;
    for (int i = 0; i < 7; ++i)
        m_btnStep[i].ShowWindow(Has(controls, kStepBitmaps[i]) ? SW_SHOW : SW_HIDE);
    const BOOL hasContinue = Has(controls, "ID_CONTINUE");
    m_btnContinue.ShowWindow(hasContinue ? SW_SHOW : SW_HIDE);
    // "~ID_CONTINUE" shows the button but disables it, since the search above for "ID_CONTINUE"
    // matches it too. Plain "ID_CONTINUE" shows it enabled, and neither word hides it.
    m_btnContinue.EnableWindow(!Has(controls, "~ID_CONTINUE"));
    m_btnDetails.ShowWindow(hasContinue ? SW_SHOW : SW_HIDE);
    // Stays disabled until UpdateFieldButtons finds a field that can have details.
    m_btnDetails.EnableWindow(FALSE);
    m_btnDelete.ShowWindow(SW_HIDE);
    m_btnOpenSupForm.ShowWindow(SW_HIDE);
    if (m_nPageKind == 2) {
        const BOOL advisor = Has(controls, "ID_ADVISOR");
        m_btnAdvisor.ShowWindow(advisor ? SW_SHOW : SW_HIDE);
        m_btnAdvisor.EnableWindow(advisor);
    } else {
        m_btnAdvisor.ShowWindow(SW_HIDE);
        m_btnDelete.EnableWindow(Has(controls, "ID_DELETE"));
        m_btnOpenSupForm.EnableWindow(FALSE);
    }

    const CString& windows = page->m_strWindows;
    const BOOL pageShown = Has(windows, "ID_HTMLWND");
    m_wndPage.ShowWindow(pageShown ? SW_SHOW : SW_HIDE);
    // Copied before the form is opened and the fields are set, so the text shown later is the
    // page's text as it was at this point.
    const CString text = page->m_strText;

    // The last page's controls let go of their copies before the pane
    // does: the pane deletes a copy it showed that holds no entries.
    m_wndPage.Clear();
    // A copy the last page's Delete asked for goes before the new page's
    // copy is chosen: that may be the very copy.
    if (pageShown)
        DeletePendingCopy();

    if (!m_bKeepPageForm) {
        OpenPageForm(page, FALSE, TRUE, TRUE);
    } else {
        // The form address is already settled, so no form is chosen for the page; history and
        // engine are told of the kept one instead. The flag holds for one page, or the next would
        // be tied to the same form.
        TheService<IInterviewHost>().SetHistoryPageAddress(m_nHistoryIndex, m_addrPageForm);
        m_engine.SetPageFormAddress(page, m_addrPageForm);
        m_bKeepPageForm = 0;
    }
    // Comes after both branches above, when the page's form address is settled.
    if (!page->m_strSetField.IsEmpty())
        ApplySetField(page, -1);

    const BOOL form = Has(windows, "ID_FORMWND");
    BOOL help = Has(windows, "ID_HELPWND");
    BOOL history = Has(windows, "ID_HISTORYWND");
    // Help and history go together: a page that names either one gets both buttons enabled.
    if (help)
        history = TRUE;
    else if (history)
        help = TRUE;
    CWindowView* pane = PaneView();
    if (pane) {
        pane->m_btnForm.EnableWindow(form);
        pane->m_btnHelp.EnableWindow(help);
        pane->m_btnHistory.EnableWindow(history);
        pane->SetRedraw(FALSE);
        ShowFormPane(page, TRUE);
        // The pane opens when at least one of the three has something to show, and folds
        // otherwise.
        pane->SendMessage(WM_TAX_ZOOMPANE, form || help || history ? 1 : 0, 0);
        pane->SetRedraw(TRUE);
    }

    if (pageShown) {
        m_wndPage.SetBackgroundImage("IDB_GTILE3");
        m_wndPage.SetBaseFontSize(PageFontSize(FullScreenSize().cx));
        m_wndPage.SetTextColor(RGB(33, 82, 82));
        m_wndPage.SetHTML(text);
    }
    if (help)
        SetHelpTopicOf(*page);

    // Needs the pictures loaded and the pane's height set, as the page window's left edge and
    // height come from them.
    LayoutButtons();
    // From now on the first resize may lay out the page window as well; see OnSize.
    s_bQuestionShown = 1;
    SetRedraw(TRUE);
    Invalidate(TRUE);
    if (pane) {
        pane->Invalidate(TRUE);
        pane->UpdateWindow();
    }
    // A hidden window cannot usefully take the focus, so a page without page text gives it to the
    // first step.
    if (m_wndPage.IsWindowVisible())
        m_wndPage.SetFocus();
    else
        m_btnStep[0].SetFocus();
}

void CTaxView::UpdateFieldButtons()
{
    if (!Exists(m_wndPage))
        return;
    // The page window answers with a pointer to the address of its current field. With no address,
    // or no such form copy, the buttons stay as they are.
    const auto* address = reinterpret_cast<const FormAddress*>(m_wndPage.SendMessage(WM_TAX_GETLOCATION));
    if (!address)
        return;
    CTaxModule* module = theModuleList.GetModule(address->module);
    CFormManager* manager = module ? module->GetFormManager() : nullptr;
    CTaxFormCopy* copy = manager ? manager->GetFormCopy(address->form, address->copy) : nullptr;
    if (!copy)
        return;
    // A field number of 0 or below means that no field is chosen; the two buttons below are then
    // disabled.
    CTaxField* field = address->field > 0 ? copy->GetField(address->field) : nullptr;
    m_btnOpenSupForm.EnableWindow(field && field->TestFlags(kFieldHasSupportingForm));
    const int32_t type = field ? field->GetType() : 0;
    // Radio buttons, check boxes and lists take no details, as their value is a choice and not an
    // amount or text to be itemized.
    m_btnDetails.EnableWindow(field && type != FT_RADIO && type != FT_CHECK && type != FT_LIST);
    BOOL held = FALSE;
    if (field) {
        char formName[64] = {}, fieldName[64] = {};
        manager->GetFormName(formName, sizeof formName, address->form);
        manager->GetFieldName(fieldName, sizeof fieldName, address->form, field->GetFieldId());
        formName[sizeof formName - 1] = fieldName[sizeof fieldName - 1] = '\0';
        // The record names are built from module, form, copy, field and index, so details of one
        // copy of a form do not show up on another.
        const DetailRecordNames names =
            FormatDetailRecordNames(module->GetId(), formName, address->copy, fieldName, field->GetFieldIndex());
        // A list or a note alone is enough to show the button's "has details" picture.
        held = theReturnFile.HasRecord(names.list) || theReturnFile.HasRecord(names.note);
    }
    // The picture is changed inside the button, which does not repaint it, so the button is
    // invalidated and drawn at once.
    m_btnDetails.m_image.LoadFromResource(held ? "IDB_NVHAVEDETAILS" : "IDB_DETAILS");
    m_btnDetails.Invalidate();
    m_btnDetails.UpdateWindow();
}
