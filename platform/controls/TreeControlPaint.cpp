// The tree view's drawing: the dotted lines, the expand buttons, the
// images and the labels with the selection.
#include <algorithm>

#include "platform/controls/TreeControl.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/window/Paint.h"

namespace {

// Paints the visible rows downwards from the top one over a background it fills itself. Each row
// is built from back to front, with lines, button, image, selection bar, label and focus frame, so
// the order decides what covers what. The dotted lines set only pixels whose x + y is even, which
// lets pieces drawn by different rows, and lines that cross, join without a break in the pattern.
void DottedV(CDC& dc, int x, int y0, int y1, COLORREF c)
{
    for (int y = y0; y < y1; ++y)
        if (((x + y) & 1) == 0)
            dc.SetPixelV(x, y, c);
}

// The end x1 is left out: from 5 to 10 at y = 10, only pixels 6 and 8 are set.
void DottedH(CDC& dc, int x0, int x1, int y, COLORREF c)
{
    for (int x = x0; x < x1; ++x)
        if (((x + y) & 1) == 0)
            dc.SetPixelV(x, y, c);
}

}  // namespace

void CTreeControl::DrawRow(CDC& dc, HTREEITEM item, int y, int h, const CRect& client)
{
    const CTreeModel::Item* it = m_model.Get(item);
    const DWORD style = Style();
    const int level = m_model.Level(item);
    const int left = ItemLeft(item);
    // The middle of the indent column before the item: with left at 38 and an indent of 19, cx is
    // 29.
    const int cx = left - m_indent / 2;
    const int cy = y + h / 2;
    // Top-level items get lines and buttons only when the root shift leaves them a column.
    const bool connected = level > 0 || RootShift();
    const bool fullRow = (style & TVS_FULLROWSELECT) != 0;
    if ((style & TVS_HASLINES) && !fullRow && connected) {
        const COLORREF line = GetSysColor(COLOR_GRAYTEXT);
        DottedH(dc, cx, left, cy, line);
        // The first top-level item has nothing above it, so its line starts at the middle of the
        // row.
        if (m_model.PrevSibling(item) || level > 0)
            DottedV(dc, cx, y, cy, line);
        if (m_model.NextSibling(item))
            DottedV(dc, cx, cy, y + h, line);
        // An ancestor with a later sibling has its line pass through this row, in the ancestor's
        // own column. The walk stops at a top level that has no column.
        for (HTREEITEM a = m_model.Parent(item); a; a = m_model.Parent(a)) {
            if (m_model.Level(a) == 0 && !RootShift())
                break;
            if (m_model.NextSibling(a))
                DottedV(dc, ItemLeft(a) - m_indent / 2, y, y + h, line);
        }
    }
    if ((style & TVS_HASBUTTONS) && connected && m_model.HasChildren(item)) {
        // The right and bottom edges are exclusive, hence the + 1: with cy at 20 the box covers 16
        // to 24, nine pixels. Filling it hides the lines behind.
        CRect box(cx - kButtonHalf, cy - kButtonHalf, cx + kButtonHalf + 1, cy + kButtonHalf + 1);
        dc.FillSolidRect(&box, GetSysColor(COLOR_WINDOW));
        CBrush frame(GetSysColor(COLOR_GRAYTEXT));
        dc.FrameRect(&box, &frame);
        const COLORREF sign = GetSysColor(COLOR_WINDOWTEXT);
        // This bar alone is the minus sign; the upright one makes it a plus for a collapsed item.
        dc.FillSolidRect(cx - 2, cy, 5, 1, sign);
        if (!m_model.IsExpanded(item))
            dc.FillSolidRect(cx, cy - 2, 1, 5, sign);
    }
    const bool selected = item == m_selected;
    const int img = ImageWidth();
    if (img) {
        const CSize size = m_images->GetImageSize();
        const UINT drawStyle = ILD_TRANSPARENT | (item == m_drop ? ILD_SELECTED : 0);
        m_images->Draw(&dc, selected ? it->selectedImage : it->image, CPoint(left, y + (h - size.cy) / 2), drawStyle);
    }
    CRect text;
    TextRect(item, &text);
    if (fullRow)
        text.right = std::max(text.right, client.right);
    const bool enabled = IsWindowEnabled(m_hwnd) != FALSE;
    COLORREF color = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    // The drop target is highlighted with or without the focus. A selected row without the focus
    // turns grey under TVS_SHOWSELALWAYS and otherwise looks like any other row.
    if (item == m_drop || (selected && m_focused)) {
        dc.FillSolidRect(&text, GetSysColor(COLOR_HIGHLIGHT));
        color = GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else if (selected && (style & TVS_SHOWSELALWAYS)) {
        dc.FillSolidRect(&text, GetSysColor(COLOR_BTNFACE));
        color = GetSysColor(COLOR_BTNTEXT);
    }
    dc.SetTextColor(color);
    CFont* old = dc.SelectObject((it->state & TVIS_BOLD) ? BoldFont() : Font());
    CRect inner = text;
    inner.left += 2;
    // DT_NOPREFIX shows an ampersand in a label as it is instead of underlining the next letter.
    dc.DrawText(it->text, &inner, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    dc.SelectObject(old);
    if (selected && m_focused)
        look::DrawFocusFrame(dc, text);
}

void CTreeControl::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(m_hwnd, &ps);
    if (dc) {
        CRect client;
        GetClientRect(m_hwnd, &client);
        dc->FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
        dc->SetBkMode(TRANSPARENT);
        CFont* old = dc->SelectObject(Font());
        const int h = ItemHeight();
        int y = 0;
        // The test uses the top of the row, so a last row that fits only partly is drawn too.
        for (HTREEITEM item = m_model.VisibleAt(m_top); item && y < client.bottom; item = m_model.NextVisible(item)) {
            DrawRow(*dc, item, y, h, client);
            y += h;
        }
        // The earlier font goes back in before EndPaint gives up the device context.
        dc->SelectObject(old);
    }
    EndPaint(m_hwnd, &ps);
}
