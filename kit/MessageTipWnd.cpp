/*
 * Shows one line of text in a small disabled child window. ShowMessage stores the text as the
 * window text and sizes the box, Show raises and draws it, and OnPaint reads the text back.
 * Measuring and painting must use the same stock font, or the text would not fit the box.
 */
#include "kit/MessageTipWnd.h"

#include "platform/controls/ControlClasses.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/window/Cursor.h"
#include "platform/window/PaintDC.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowClass.h"

namespace {

constexpr DWORD kTipStyle = WS_CHILD | WS_DISABLED | WS_BORDER;
static_assert(kTipStyle == 0x48800000u, "the tip's style");

// The static-text class's style, cursor and icon, with the tooltip
// background; registered once and shared by every tip.
LPCTSTR TipClass()
{
    // The initialiser runs on the first call only; later calls return the stored name.
    static LPCTSTR name = [] {
        RegisterStandardControls();
        WNDCLASS wc;
        if (!GetClassInfo(nullptr, kStaticClass, &wc)) {
            wc = WNDCLASS();
            wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        }
        // Win32 takes a system colour index plus one in place of a background brush.
        return RegisterWindowClass(wc.style, wc.hCursor, reinterpret_cast<HBRUSH>(COLOR_INFOBK + 1), wc.hIcon);
    }();
    return name;
}

}  // namespace

IMPLEMENT_DYNAMIC(CMessageTipWnd, CWnd)

BEGIN_MESSAGE_MAP(CMessageTipWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CMessageTipWnd::Create(const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(TipClass(), "", kTipStyle, rect, parent, id);
}

void CMessageTipWnd::ShowMessage(LPCTSTR text)
{
    const CString message(text);
    CSize extent;
    {
        CClientDC dc(this);
        CGdiObject* old = dc.SelectStockObject(ANSI_VAR_FONT);
        extent = message.IsEmpty() ? CSize(0, 0) : dc.GetTextExtent(message);
        if (old)
            dc.SelectObject(old);
    }
    SetWindowText(message);
    // Borders and margins count on both sides: a text 100 wide with 1-pixel borders needs 100 + 2
    // + 4 = 106.
    const int width = extent.cx + 2 * GetSystemMetrics(SM_CXBORDER) + 2 * kMargin;
    const int height = extent.cy + 2 * GetSystemMetrics(SM_CYBORDER) + 2 * kMargin;
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}

void CMessageTipWnd::Show(BOOL show)
{
    if (!show) {
        ShowWindow(SW_HIDE);
        return;
    }
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(SW_SHOWNOACTIVATE);
    // ShowMessage resizes without redrawing, so a tip already visible needs its frame, background
    // and text renewed here; RDW_UPDATENOW paints before the call returns.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

void CMessageTipWnd::OnPaint()
{
    CPaintDC dc(this);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_INFOTEXT));
    dc.SelectStockObject(ANSI_VAR_FONT);
    // Client coordinates begin inside the border, so the margin alone is the offset.
    dc.TextOut(kMargin, kMargin, GetWindowText());
}
