/*
 * Builds the main tool bar from a table of bitmap buttons and paints a tiled background with two
 * etched separators behind them. OnCreate makes the buttons in table order at the origin, and
 * OnSize later measures them and spreads them out from left to right. The separators are drawn
 * from the buttons' current positions, so they follow the layout. Tab and Return pressed on a
 * button go to its parent as messages, and the Back and Forward states come from the application's
 * own update handlers.
 */
#include "app/TaxToolBar.h"

#include "app/AppCommandIds.h"
#include "app/TaxApp.h"
#include "interview/PageCommandIds.h"
#include "kit/TaxMessages.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/window/Keys.h"
#include "platform/window/PaintDC.h"
#include "platform/window/WindowFlags.h"

namespace {

// Normal, pressed, hot and disabled looks.
constexpr DWORD kToolImages = BTN_NORMAL | BTN_RUN | BTN_HOT | BTN_DISABLED;
constexpr COLORREF kEtchDark = RGB(49, 80, 81);
constexpr COLORREF kEtchLight = RGB(255, 255, 255);
constexpr int kForwardIndex = 1;
// These are positions in kTaxToolButtons, so reordering that table means changing them too.
constexpr int kFormsIndex = 6;

// The etched separators' dark lines (the white one is a pixel to the right)
// after Forward and after Forms, from those buttons' right edges.
constexpr int kForwardSeparator = 4;
// Both separators fit inside the gaps of the table. Forward has a gap of 10 and lines at 4 and 5;
// Forms has a gap of 20 and lines at 9 and 10.
constexpr int kFormsSeparator = 9;

bool IsBarKey(UINT ch) { return ch == VK_TAB || ch == VK_RETURN; }

}  // namespace

// The order here is the order on screen, and the last value is the space in pixels to the next
// button. OnUpdateGoBack also relies on Back being entry 0.
const TaxToolButtonDef kTaxToolButtons[kTaxToolButtonCount] = {
    {ID_GO_BACK, "IDB_MTBACK", 5},
    {ID_GO_FORWARD, "IDB_MTFORWARD", 10},
    {ID_FILE_SAVE, "IDB_MTSAVE", 5},
    {ID_VIEW_HOME_PAGE, "IDB_MTHOME", 5},
    {ID_FEDERAL_QNA, "IDB_MTQNA", 5},
    {ID_RUN_ALERTS, "IDB_MTALERT", 5},
    {ID_OPEN_FORMS_EXPLORER, "IDB_MTFORMS", 20},
    {ID_TAX_SUMMARY, "IDB_MTSUMMARY", 5},
    {ID_FILE_PAPER, "IDB_MTPRINT", 5},
    {ID_EFILE, "IDB_MTEF", 5},
    {ID_VIEW_HISTORY, "#407", 5},  // a numbered bitmap
    {ID_ONLINE_TAX_CENTER, "IDB_MTWWW", 5},
    {ID_HELP, "IDB_MTHELP", 5},
};

// Both arrays need kTaxToolButtonCount entries. With every width 24, the first button is at 5, the
// second at 5 + 24 + 5 = 34 and the third at 34 + 24 + 10 = 68.
void TaxToolBarPositions(const int* widths, int* lefts)
{
    int x = 5;
    for (int i = 0; i < kTaxToolButtonCount; ++i) {
        lefts[i] = x;
        x += widths[i] + kTaxToolButtons[i].gapAfter;
    }
}

// ---- The button ------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTaxToolBarButton, CDIBButton)
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
END_MESSAGE_MAP()

void CTaxToolBarButton::OnKeyDown(UINT ch, UINT repeat, UINT flags)
{
    if (!IsBarKey(ch)) {
        CDIBButton::OnKeyDown(ch, repeat, flags);
        return;
    }
    CWnd* bar = GetParent();
    if (!bar)
        return;
    // GetKeyState is negative while the key is down, so wParam is 1 for Shift+Tab and 0 for Tab
    // alone. CTaxToolBar's own map routes this message and WM_TAX_GOBACK to OnIgnored.
    if (ch == VK_TAB)
        bar->SendMessage(WM_TAX_MOVEFOCUS, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
    else
        bar->SendMessage(WM_TAX_GOBACK, 0, 0);
}

void CTaxToolBarButton::OnKeyUp(UINT ch, UINT repeat, UINT flags)
{
    // The base did not see the press of Tab or Return, so it is not given the release either.
    if (!IsBarKey(ch))
        CDIBButton::OnKeyUp(ch, repeat, flags);
}

// ---- The bar ---------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTaxToolBar, CToolBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
    ON_MESSAGE(WM_TAX_MOVEFOCUS, OnIgnored)
    ON_MESSAGE(WM_TAX_GOBACK, OnIgnored)
    ON_UPDATE_COMMAND_UI(ID_GO_BACK, OnUpdateGoBack)
    ON_UPDATE_COMMAND_UI(ID_GO_FORWARD, OnUpdateGoForward)
END_MESSAGE_MAP()

int CTaxToolBar::OnCreate(LPCREATESTRUCT cs)
{
    if (CToolBar::OnCreate(cs) == -1)
        return -1;
    if (!m_bmpTile.LoadFromResource("IDB_GTILE3"))
        return -1;
    // A button that cannot be made returns -1, which makes the creation of the whole bar fail.
    for (int i = 0; i < kTaxToolButtonCount; ++i)
        if (!m_buttons[i].Create(0, 0, this, kTaxToolButtons[i].id, kTaxToolButtons[i].bitmap, kToolImages))
            return -1;
    return 0;
}

void CTaxToolBar::OnSize(UINT type, int cx, int cy)
{
    CToolBar::OnSize(type, cx, cy);
    // Sizing can happen before OnCreate has made the buttons. The last one is created last, so its
    // handle shows that all of them exist.
    if (!m_buttons[kTaxToolButtonCount - 1].GetSafeHwnd())
        return;
    int widths[kTaxToolButtonCount];
    int lefts[kTaxToolButtonCount];
    for (int i = 0; i < kTaxToolButtonCount; ++i) {
        CRect r;
        m_buttons[i].GetWindowRect(&r);
        widths[i] = r.Width();
    }
    TaxToolBarPositions(widths, lefts);
    for (int i = 0; i < kTaxToolButtonCount; ++i)
        m_buttons[i].SetWindowPos(nullptr, lefts[i], 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CTaxToolBar::DrawBackground(CDC* dc, const CRect& client)
{
    if (m_bmpTile.IsLoaded())
        m_bmpTile.Tile(dc, CRect(0, 0, client.right + 10, client.bottom));
    // Forms is created after Forward, so this one test covers both buttons used below. Without
    // them the tile is drawn alone.
    if (!m_buttons[kFormsIndex].GetSafeHwnd())
        return;
    CPen dark(PS_SOLID, 1, kEtchDark);
    CPen light(PS_SOLID, 1, kEtchLight);
    CPen* old = dc->SelectObject(&dark);
    for (const int index : {kForwardIndex, kFormsIndex}) {
        CRect r;
        m_buttons[index].GetWindowRect(&r);
        ScreenToClient(&r);
        // With Forward's right edge at 100, the dark line is at 104 and the white one at 105.
        const int line = r.right + (index == kForwardIndex ? kForwardSeparator : kFormsSeparator);
        dc->SelectObject(&dark);
        dc->MoveTo(line, r.top);
        dc->LineTo(line, r.bottom);
        dc->SelectObject(&light);
        dc->MoveTo(line + 1, r.top);
        dc->LineTo(line + 1, r.bottom);
    }
    // The original pen must be back in the device context before the two local pens are destroyed,
    // because a selected pen cannot be deleted.
    dc->SelectObject(old);
}

BOOL CTaxToolBar::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    DrawBackground(dc, client);
    // TRUE tells Windows that the background has been erased, so no default brush is painted over
    // the tile.
    return TRUE;
}

// The background is all the bar shows, drawn by the erase the paint
// brings on.
void CTaxToolBar::OnPaint() { CPaintDC dc(this); }

HBRUSH CTaxToolBar::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    // The base call's brush is dropped: every control type gets the empty stock brush, so the tile
    // stays visible behind the buttons.
    CToolBar::OnCtlColor(dc, wnd, ctlColor);
    dc->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

void CTaxToolBar::Repaint(int index)
{
    m_buttons[index].Invalidate();
    UpdateWindow();
}

// The application's own rules, so that the buttons agree with the menu.
void CTaxToolBar::OnUpdateGoBack(CCmdUI* cmdUI)
{
    // The application sets the button's state first, so the repaint that follows shows the new
    // look. The repaint runs on every update, even when the state is unchanged.
    theApp.OnUpdateGoBack(cmdUI);
    Repaint(0);
}

void CTaxToolBar::OnUpdateGoForward(CCmdUI* cmdUI)
{
    theApp.OnUpdateGoForward(cmdUI);
    Repaint(kForwardIndex);
}
