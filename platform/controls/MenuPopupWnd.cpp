// The window of one open popup menu: its layout and drawing, and the menu
// font.
#include "platform/controls/MenuPopupWnd.h"

#include <algorithm>

#include "platform/controls/ControlLook.h"
#include "platform/controls/MenuNavigation.h"
#include "platform/controls/PopupMenu.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/window/Cursor.h"
#include "platform/window/PaintDC.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowClass.h"

IMPLEMENT_DYNAMIC(CMenuPopupWnd, CWnd)

namespace {

constexpr int kBorder = CMenuPopupWnd::kBorder;
// The check and arrow columns are counted into each popup's width even when no item has a mark or
// a submenu, so labels start at the same distance from the left edge in all menus.
constexpr int kCheckColumn = 18;
constexpr int kArrowColumn = 16;
constexpr int kShortcutGap = 16;
constexpr int kSeparatorHeight = 9;
constexpr int kMinWidth = 60;

// Draws the mark centred in the column: a filled disc for a radio item, otherwise the pattern
// below, pixel by pixel. In a column from 0 to 18 across, cx is 9 and the pattern covers x 6 to
// 12.
void DrawCheck(CDC& dc, const CRect& column, bool radio, COLORREF color)
{
    const int cx = column.left + column.Width() / 2;
    const int cy = column.top + column.Height() / 2;
    if (radio) {
        CBrush brush(color);
        CPen pen(PS_SOLID, 1, color);
        CBrush* oldBrush = dc.SelectObject(&brush);
        CPen* oldPen = dc.SelectObject(&pen);
        dc.Ellipse(cx - 3, cy - 3, cx + 3, cy + 3);
        // The old brush and pen go back before the local ones are destroyed at the end of the
        // block; a GDI object must not be deleted while it is selected.
        dc.SelectObject(oldBrush);
        dc.SelectObject(oldPen);
        return;
    }
    // A check mark seven pixels wide, three thick.
    static const char* const kMark[7] = {
        "......x", ".....xx", "x...xxx", "xx.xxx.", "xxxxx..", ".xxx...", "..x....",
    };
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            if (kMark[y][x] == 'x')
                dc.SetPixelV(cx - 3 + x, cy - 3 + y, color);
}

// Four one-pixel columns of heights 7, 5, 3 and 1 form a triangle pointing right, with its tip on
// the row's middle line.
void DrawSubmenuArrow(CDC& dc, const CRect& column, COLORREF color)
{
    const int x = column.left + column.Width() / 2 - 2;
    const int cy = column.top + column.Height() / 2;
    for (int i = 0; i < 4; ++i)
        dc.FillSolidRect(x + i, cy - 3 + i, 1, 7 - 2 * i, color);
}

}  // namespace

CFont* MenuFont()
{
    return static_cast<CFont*>(GetStockObject(DEFAULT_GUI_FONT));
}

BEGIN_MESSAGE_MAP(CMenuPopupWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CMenuPopupWnd::CMenuPopupWnd(CMenu* menu) : m_menu(menu), m_layout(LayoutOf(*menu)) {}

// Runs the same layout as the constructor, so a popup can be placed before its window exists.
CSize CMenuPopupWnd::SizeFor(const CMenu& menu)
{
    return LayoutOf(menu).size;
}

// Measures first, then stacks the rows. Separators take no part in the widths but still get a
// rectangle, so an index into items is also the item's position in the menu.
CMenuPopupWnd::Layout CMenuPopupWnd::LayoutOf(const CMenu& menu)
{
    auto dc = CDC::Recording();
    dc->SelectObject(MenuFont());
    // Five pixels of air around the line of text, and no row lower than 17.
    const int itemHeight = std::max(look::LineHeight(*dc) + 5, 17);
    int maxLabel = 0;
    int maxShortcut = 0;
    const int count = menu.GetMenuItemCount();
    for (int i = 0; i < count; ++i) {
        if (IsMenuSeparator(menu, i))
            continue;
        CString text;
        menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        const MenuItemText parts = SplitMenuItemText(text);
        CRect r(0, 0, 0, 0);
        dc->DrawText(parts.label, &r, DT_SINGLELINE | DT_LEFT | DT_CALCRECT);
        maxLabel = std::max(maxLabel, static_cast<int>(r.Width()));
        if (!parts.shortcut.IsEmpty())
            maxShortcut = std::max(maxShortcut, static_cast<int>(dc->GetTextExtent(parts.shortcut).cx));
    }
    Layout layout;
    // With a widest label of 80 and a widest shortcut of 40 this is 6 + 18 + 80 + 56 + 16 = 176.
    // Without shortcuts the gap goes too, leaving 120.
    int width = 2 * kBorder + kCheckColumn + maxLabel + (maxShortcut ? kShortcutGap + maxShortcut : 0) + kArrowColumn;
    width = std::max(width, kMinWidth);
    int y = kBorder;
    for (int i = 0; i < count; ++i) {
        const int h = IsMenuSeparator(menu, i) ? kSeparatorHeight : itemHeight;
        // Each row starts where the one before ends. With rows of 18, an item, a separator and an
        // item begin at 3, 21 and 30, and the window is 51 high.
        layout.items.emplace_back(kBorder, y, width - kBorder, y + h);
        y += h;
    }
    layout.size = CSize(width, y + kBorder);
    layout.labelLeft = kBorder + kCheckColumn;
    layout.shortcutRight = width - kBorder - kArrowColumn;
    return layout;
}

BOOL CMenuPopupWnd::CreatePopup(HWND owner, CPoint topLeft)
{
    LPCTSTR cls = RegisterWindowClass(CS_SAVEBITS, LoadCursor(nullptr, IDC_ARROW), nullptr);
    if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, cls, "", WS_POPUP, topLeft.x, topLeft.y,
                  m_layout.size.cx, m_layout.size.cy, owner, nullptr))
        return FALSE;
    // Shown without activation, so the window the user was working in keeps its active look and
    // the focus.
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return TRUE;
}

int CMenuPopupWnd::ItemAt(POINT screen) const
{
    CPoint p = screen;
    ScreenToClient(&p);
    // PtInRect leaves out the right and bottom edges, so a point on the line between two rows
    // belongs to the lower one alone.
    for (size_t i = 0; i < m_layout.items.size(); ++i)
        if (m_layout.items[i].PtInRect(p))
            return IsMenuSeparator(*m_menu, static_cast<int>(i)) ? -1 : static_cast<int>(i);
    return -1;
}

CRect CMenuPopupWnd::ItemScreenRect(int item) const
{
    if (item < 0 || static_cast<size_t>(item) >= m_layout.items.size())
        return CRect();
    CRect r = m_layout.items[static_cast<size_t>(item)];
    ClientToScreen(&r);
    return r;
}

void CMenuPopupWnd::SetHot(int item)
{
    if (item == m_hot)
        return;
    // Both the row losing the highlight and the one gaining it are marked for repainting; -1 on
    // either side means no row and is passed over.
    for (int i : {m_hot, item}) {
        if (i >= 0 && static_cast<size_t>(i) < m_layout.items.size())
            InvalidateRect(&m_layout.items[static_cast<size_t>(i)], FALSE);
    }
    m_hot = item;
    // Paints now instead of waiting for the queue to run empty, so the highlight keeps up with the
    // pointer.
    UpdateWindow();
}

int CMenuPopupWnd::OnMouseActivate(CWnd*, UINT, UINT)
{
    return MA_NOACTIVATE;
}

BOOL CMenuPopupWnd::OnEraseBkgnd(CDC*)
{
    // Claims the erase as done, since OnPaint fills the whole client area itself.
    return TRUE;
}

void CMenuPopupWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_MENU));
    CRect edge = client;
    dc.DrawEdge(&edge, EDGE_RAISED, BF_RECT);
    CFont* oldFont = dc.SelectObject(MenuFont());
    dc.SetBkMode(TRANSPARENT);
    // The layout dates from construction while the menu is read live, so the smaller count keeps
    // both lookups in range if items were added or removed since.
    const int count = std::min<int>(m_menu->GetMenuItemCount(), static_cast<int>(m_layout.items.size()));
    for (int i = 0; i < count; ++i)
        DrawItem(dc, i);
    dc.SelectObject(oldFont);
}

void CMenuPopupWnd::DrawItem(CDC& dc, int i)
{
    const CRect r = m_layout.items[static_cast<size_t>(i)];
    const UINT state = m_menu->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
    if (state & MF_SEPARATOR) {
        // A dark line with a light one below it looks engraved. In a separator 9 high they lie 3
        // and 4 pixels below its top.
        const int y = r.top + r.Height() / 2 - 1;
        dc.FillSolidRect(r.left + 1, y, r.Width() - 2, 1, GetSysColor(COLOR_3DSHADOW));
        dc.FillSolidRect(r.left + 1, y + 1, r.Width() - 2, 1, GetSysColor(COLOR_3DHILIGHT));
        return;
    }
    const bool hot = i == m_hot;
    const bool greyed = (state & (MF_GRAYED | MF_DISABLED)) != 0;
    if (hot)
        dc.FillSolidRect(&r, GetSysColor(COLOR_HIGHLIGHT));
    const COLORREF text = hot ? GetSysColor(greyed ? COLOR_GRAYTEXT : COLOR_HIGHLIGHTTEXT)
                              : GetSysColor(COLOR_MENUTEXT);
    // A greyed item is embossed only while it is not highlighted; on the highlight bar it is plain
    // grey text instead.
    const bool embossed = greyed && !hot;
    const COLORREF glyph = embossed ? GetSysColor(COLOR_GRAYTEXT) : text;
    dc.SetTextColor(text);

    CString raw;
    m_menu->GetMenuString(static_cast<UINT>(i), raw, MF_BYPOSITION);
    const MenuItemText parts = SplitMenuItemText(raw);
    if (state & MF_CHECKED)
        DrawCheck(dc, CRect(r.left, r.top, r.left + kCheckColumn, r.bottom), (state & MF_RADIOCHECK) != 0, glyph);
    // Label and shortcut share this rectangle, one aligned left and the other right. The width
    // computed in LayoutOf keeps at least kShortcutGap between them.
    CRect label(m_layout.labelLeft, r.top, m_layout.shortcutRight, r.bottom);
    look::DrawControlText(dc, parts.label, label, DT_SINGLELINE | DT_VCENTER | DT_LEFT, embossed);
    if (!parts.shortcut.IsEmpty()) {
        dc.SetTextColor(text);
        look::DrawControlText(dc, parts.shortcut, label, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX,
                              embossed);
    }
    if (state & MF_POPUP)
        DrawSubmenuArrow(dc, CRect(r.right - kArrowColumn, r.top, r.right, r.bottom), glyph);
}
