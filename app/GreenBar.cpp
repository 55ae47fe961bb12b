#include "app/GreenBar.h"

#include "platform/gdi/GdiConstants.h"
#include "platform/window/PaintDC.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowTree.h"

BEGIN_MESSAGE_MAP(CGreenBar, CToolBar)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CRect CGreenBar::ChildRect(CWnd& child) const
{
    CRect r;
    child.GetWindowRect(&r);
    ScreenToClient(&r);
    return r;
}

int CGreenBar::OnCreate(LPCREATESTRUCT cs)
{
    if (CToolBar::OnCreate(cs) == -1 || !m_bmpBack.LoadFromResource("IDB_DKGREEN2"))
        return -1;
    ModifyStyle(WS_CLIPCHILDREN, 0);
    return 0;
}

void CGreenBar::TileBackground(CDC* dc, int extraRows)
{
    CRect client;
    GetClientRect(&client);
    client.bottom += extraRows;
    m_bmpBack.Tile(dc, client);
}

void CGreenBar::TileUnder(CDC* dc, CWnd& child)
{
    const int w = m_bmpBack.GetWidth(), h = m_bmpBack.GetHeight();
    if (w <= 0 || h <= 0)
        return;
    const CRect area = ChildRect(child);
    // The tile's first whole copy at or before the child's corner, in the
    // child's own coordinates.
    const int left = area.left >= 0 ? area.left / w * w : (area.left - w + 1) / w * w;
    const int top = area.top >= 0 ? area.top / h * h : (area.top - h + 1) / h * h;
    m_bmpBack.Tile(dc, CRect(left - area.left, top - area.top, area.Width(), area.Height()));
}

BOOL CGreenBar::OnEraseBkgnd(CDC* dc)
{
    TileBackground(dc);
    return TRUE;
}

void CGreenBar::OnPaint() { CPaintDC dc(this); }

HBRUSH CGreenBar::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    CToolBar::OnCtlColor(dc, wnd, ctlColor);
    dc->SetBkMode(TRANSPARENT);
    // A label repaints alone when its text changes: the green goes under
    // it first, so a shorter amount leaves nothing of a longer one.
    if (ctlColor == CTLCOLOR_STATIC && wnd && wnd->GetSafeHwnd() && ::GetParent(wnd->GetSafeHwnd()) == m_hWnd)
        TileUnder(dc, *wnd);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}
