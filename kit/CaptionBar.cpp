/*
 * Loads a font and a tile at creation, then paints in two steps: OnEraseBkgnd lays the tile and
 * OnPaint draws the text twice, one pixel apart. SizeToText and OnPaint both measure with the font
 * from FontInUse and both add one pixel for the shadow, so the two sums must stay in step.
 */
#include "kit/CaptionBar.h"

#include <algorithm>

#include "kit/CaptionStyle.h"
#include "platform/window/PaintDC.h"

IMPLEMENT_DYNAMIC(CCaptionBar, CWnd)

namespace {

constexpr int kMinLeftMargin = 4;

}  // namespace

BEGIN_MESSAGE_MAP(CCaptionBar, CWnd)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

int CCaptionBar::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    SetWindowText("Forms Explorer");
    if (!CreateCaptionFont(m_titleFont, -16))
        return -1;
    // The tile is picked once, here; changing m_active later does not change the background.
    if (!m_background.LoadFromResource(m_active ? "IDB_GTILE3" : "IDB_DKGREEN2"))
        return -1;
    return 0;
}

void CCaptionBar::SizeToText()
{
    CSize extent;
    {
        // The inner block gives the device context back before the window is resized.
        CClientDC dc(this);
        CFont* old = dc.SelectObject(FontInUse());
        extent = dc.GetTextExtent(GetWindowText());
        if (old)
            dc.SelectObject(old);
    }
    SetWindowPos(nullptr, 0, 0, extent.cx + 1, extent.cy + 1, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CCaptionBar::OnEraseBkgnd(CDC* dc)
{
    const int w = m_background.GetWidth(), h = m_background.GetHeight();
    if (w <= 0 || h <= 0)
        return TRUE;
    CRect client;
    GetClientRect(&client);
    m_background.Tile(dc, client);
    return TRUE;
}

void CCaptionBar::OnPaint()
{
    CPaintDC dc(this);
    CFont* old = dc.SelectObject(FontInUse());
    dc.SetBkMode(TRANSPARENT);
    const CString text = GetWindowText();
    // A bar sized to its text shows it at its corner; a larger one centres
    // it on the height and keeps it off the left edge by as much.
    CRect client;
    GetClientRect(&client);
    const CSize extent = dc.GetTextExtent(text);
    const int spareX = client.Width() - (extent.cx + 1);
    const int spareY = client.Height() - (extent.cy + 1);
    const int top = std::max(0, spareY / 2);
    // Text of 100 by 16 in a client of 200 by 31 leaves 99 and 14 spare, so top and left are both
    // 7. With nothing spare both are 0.
    const int left = std::max(0, std::min(std::max(kMinLeftMargin, top), spareX));
    dc.SetTextColor(kCaptionShadowColor);
    dc.TextOut(left + 1, top + 1, text);
    dc.SetTextColor(kCaptionTextColor);
    dc.TextOut(left, top, text);
    if (old)
        dc.SelectObject(old);
}

void CCaptionBar::OnDestroy()
{
    CWnd::OnDestroy();
    if (m_titleFont.IsCreated())
        m_titleFont.DeleteObject();
    // The owner's font is deleted here too, along with the bar's own.
    if (m_ownerFont.IsCreated())
        m_ownerFont.DeleteObject();
}
