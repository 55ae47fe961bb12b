/*
 * Scrolls a view over a document of fixed size. SetScrollSizes turns the logical sizes into device
 * units once; bar positions, limits and steps then all stay in device units. Bar messages go
 * through OnScroll, which works out a distance, to OnScrollBy, which clamps it and moves the
 * window, while the wheel calls OnScrollBy directly. The scroll bars themselves hold the current
 * position, and OnPrepareDC reads it back to shift the drawing.
 */
#include "platform/framework/ScrollView.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/GdiConstants.h"
#include "platform/window/WindowTree.h"

namespace {

// OnScroll takes the horizontal code in the low byte and the vertical one
// in the next; 0xFF for a direction that does not scroll.
constexpr UINT ScrollCodes(UINT horizontal, UINT vertical)
{
    // 0 cannot mean "no scroll" because it is SB_LINEUP. A line down on the vertical bar alone
    // packs to 0x01FF.
    return (horizontal & 0xFF) | ((vertical & 0xFF) << 8);
}

}  // namespace

IMPLEMENT_DYNAMIC(CScrollView, CView)

const CSize CScrollView::sizeDefault(0, 0);

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CScrollView::CScrollView() = default;

CSize CScrollView::ToDevice(SIZE logical) const
{
    // In these modes one logical unit is one pixel, so no DC is needed.
    if (m_nMapMode == MM_TEXT || m_nMapMode == 0)
        return CSize(logical.cx, logical.cy);
    // Sizes at the screen's resolution through a DC in the mapping mode.
    auto dc = CDC::Recording();
    dc->SetMapMode(m_nMapMode);
    CSize size(logical.cx, logical.cy);
    dc->LPtoDP(&size);
    // Modes whose y axis points up give negative heights; only the extent matters here.
    return CSize(std::abs(size.cx), std::abs(size.cy));
}

void CScrollView::SetScrollSizes(int mapMode, SIZE total, const SIZE& page, const SIZE& line)
{
    m_nMapMode = mapMode;
    m_totalLog = CSize(std::max<LONG>(total.cx, 0), std::max<LONG>(total.cy, 0));
    m_totalDev = ToDevice(m_totalLog);
    m_pageDev = ToDevice(page);
    m_lineDev = ToDevice(line);
    // A zero step gets a default, the page before the line because the line derives from it: a
    // total of 1000 gives a page of 100 and a line of 10. The line is at least 1, so that small
    // documents still move.
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = std::max<LONG>(m_pageDev.cx / 10, 1);
    if (m_lineDev.cy == 0)
        m_lineDev.cy = std::max<LONG>(m_pageDev.cy / 10, 1);
    // Before the window exists there are no bars to set; OnSize sets them later.
    if (m_hWnd) {
        UpdateBars();
        Invalidate(TRUE);
    }
}

CPoint CScrollView::GetDeviceScrollPosition() const
{
    if (!m_hWnd)
        return CPoint(0, 0);
    return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
}

CPoint CScrollView::GetScrollPosition() const
{
    CPoint p = GetDeviceScrollPosition();
    if (m_nMapMode != MM_TEXT && m_nMapMode != 0) {
        auto dc = CDC::Recording();
        dc->SetMapMode(m_nMapMode);
        dc->DPtoLP(&p);
    }
    // Where the y axis points up, a scrolled position has a negative y.
    return p;
}

int CScrollView::ScrollLimit(int bar) const
{
    CRect client;
    GetClientRect(&client);
    const int total = bar == SB_HORZ ? m_totalDev.cx : m_totalDev.cy;
    const int shown = bar == SB_HORZ ? client.Width() : client.Height();
    // The largest position, which puts the document's end at the window's edge; 0 when everything
    // fits.
    return std::max(total - shown, 0);
}

void CScrollView::UpdateBars()
{
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    for (int bar : {SB_HORZ, SB_VERT}) {
        const int total = bar == SB_HORZ ? m_totalDev.cx : m_totalDev.cy;
        const int shown = bar == SB_HORZ ? client.Width() : client.Height();
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = 0;
        // The range includes both ends. With a total of 500 and 200 shown, nMax is 499 and the
        // thumb stops at 499 - 200 + 1 = 300, the same as ScrollLimit.
        info.nMax = std::max(total - 1, 0);
        info.nPage = static_cast<UINT>(std::max(shown, 0));
        // A window that grew may leave the old position past the new limit, so it is pulled back.
        info.nPos = std::min(GetScrollPos(bar), ScrollLimit(bar));
        SetScrollInfo(bar, &info, TRUE);
        ShowScrollBar(static_cast<UINT>(bar), total > shown);
    }
}

void CScrollView::ScrollToPosition(POINT point)
{
    CPoint p = point;
    if (m_nMapMode != MM_TEXT && m_nMapMode != 0) {
        auto dc = CDC::Recording();
        dc->SetMapMode(m_nMapMode);
        dc->LPtoDP(&p);
        // Accepts the negative y that GetScrollPosition returns in modes whose y axis points up.
        p.x = std::abs(p.x);
        p.y = std::abs(p.y);
    }
    const CPoint old = GetDeviceScrollPosition();
    const CPoint now(std::clamp<LONG>(p.x, 0, ScrollLimit(SB_HORZ)), std::clamp<LONG>(p.y, 0, ScrollLimit(SB_VERT)));
    // The bars are set before the window scrolls, because OnPrepareDC takes the drawing origin
    // from them.
    SetScrollPos(SB_HORZ, now.x);
    SetScrollPos(SB_VERT, now.y);
    ScrollWindow(old.x - now.x, old.y - now.y);
}

void CScrollView::FillOutsideRect(CDC* dc, CBrush* brush)
{
    CRect client;
    GetClientRect(&client);
    const CPoint pos = GetDeviceScrollPosition();
    // The document's right and bottom edges in client coordinates at the current scroll position.
    const int right = m_totalDev.cx - pos.x;
    const int bottom = m_totalDev.cy - pos.y;
    // In device units: the DC's mapping is set aside for the fill.
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetViewportOrg(0, 0);
    dc->SetWindowOrg(0, 0);
    if (right < client.right) {
        const CRect band(right, 0, client.right, client.bottom);
        dc->FillRect(&band, brush);
    }
    if (bottom < client.bottom) {
        // Stops where the right band begins, so the corner is not filled twice. A 100 by 80
        // document in a 150 by 120 window gets a right band from x 100 to 150 and a bottom band
        // from x 0 to 100.
        const CRect band(0, bottom, std::min<int>(right, client.right), client.bottom);
        dc->FillRect(&band, brush);
    }
    dc->RestoreDC(saved);
}

void CScrollView::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    if (m_nMapMode != 0)
        dc->SetMapMode(m_nMapMode);
    // Printed pages keep their origin; the screen's scroll position must not shift them. The
    // viewport origin is in device units, so the position needs no conversion.
    if (!dc->IsPrinting()) {
        const CPoint pos = GetDeviceScrollPosition();
        dc->SetViewportOrg(-pos.x, -pos.y);
    }
    CView::OnPrepareDC(dc, info);
}

BOOL CScrollView::OnScroll(UINT scrollCode, UINT pos, BOOL doScroll)
{
    const UINT horizontal = LOBYTE(scrollCode);
    const UINT vertical = HIBYTE(scrollCode);
    // Gives the signed distance for one bar. It may overshoot the ends, since OnScrollBy clamps
    // it; codes not listed move nothing.
    auto step = [&](UINT code, int bar) -> int {
        const int current = GetScrollPos(bar);
        const int page = bar == SB_HORZ ? m_pageDev.cx : m_pageDev.cy;
        const int line = bar == SB_HORZ ? m_lineDev.cx : m_lineDev.cy;
        switch (code) {
        case SB_TOP: return -current;
        case SB_BOTTOM: return ScrollLimit(bar) - current;
        case SB_LINEUP: return -line;
        case SB_LINEDOWN: return line;
        case SB_PAGEUP: return -page;
        case SB_PAGEDOWN: return page;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: return static_cast<int>(pos) - current;
        default: return 0;
        }
    };
    CSize by(horizontal == 0xFF ? 0 : step(horizontal, SB_HORZ), vertical == 0xFF ? 0 : step(vertical, SB_VERT));
    return OnScrollBy(by, doScroll);
}

BOOL CScrollView::OnScrollBy(CSize size, BOOL doScroll)
{
    const CPoint old = GetDeviceScrollPosition();
    const CPoint now(std::clamp<LONG>(old.x + size.cx, 0, ScrollLimit(SB_HORZ)),
                     std::clamp<LONG>(old.y + size.cy, 0, ScrollLimit(SB_VERT)));
    // Already at the limit, or no distance asked for: FALSE tells the caller that nothing would
    // move.
    if (now == old)
        return FALSE;
    // With doScroll false the call only tests whether a move is possible.
    if (doScroll) {
        SetScrollPos(SB_HORZ, now.x);
        SetScrollPos(SB_VERT, now.y);
        // The content moves against the position: going from 0 to 30 shifts it by -30.
        ScrollWindow(old.x - now.x, old.y - now.y);
    }
    return TRUE;
}

void CScrollView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    // The limits depend on the client size, so every resize recomputes them.
    UpdateBars();
}

void CScrollView::OnHScroll(UINT code, UINT pos, CScrollBar* bar)
{
    // A non-null bar is a scroll bar control, not the window's own bar, so it must not scroll the
    // view.
    if (bar) {
        CView::OnHScroll(code, pos, bar);
        return;
    }
    OnScroll(ScrollCodes(code, 0xFF), pos);
}

void CScrollView::OnVScroll(UINT code, UINT pos, CScrollBar* bar)
{
    if (bar) {
        CView::OnVScroll(code, pos, bar);
        return;
    }
    OnScroll(ScrollCodes(0xFF, code), pos);
}

BOOL CScrollView::OnMouseWheel(UINT, short delta, CPoint)
{
    // Turning the wheel forward gives a positive delta and scrolls up: 120 becomes -3 lines.
    const int lines = -delta / WHEEL_DELTA * 3;
    return OnScrollBy(CSize(0, lines * m_lineDev.cy));
}
