/*
 * Lays out a menu's top-level items in a child window, paints them, and turns clicks and Alt keys
 * into menu tracking or a posted command. Layout measures the items into rectangles that painting
 * and hit testing share, so a changed menu needs DrawMenuBar before they match it again. Tracking
 * receives the bar itself, and ShowBarState sets the hot and open state that OnPaint draws. A map
 * from frame window to bar serves the lookups by frame.
 */
#include "platform/controls/MenuBar.h"

#include <algorithm>
#include <unordered_map>

#include "platform/controls/ControlLook.h"
#include "platform/controls/MenuNavigation.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/PaintDC.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowTree.h"

namespace {

constexpr int kItemPad = 7;

std::unordered_map<HWND, CMenuBar*>& Bars()
{
    static auto* bars = new std::unordered_map<HWND, CMenuBar*>;
    return *bars;
}

int RowHeight()
{
    return GetSystemMetrics(SM_CYMENU);
}

}  // namespace

CMenu* GetWindowMenu(HWND frame)
{
    CMenuBar* bar = GetMenuBar(frame);
    return bar ? bar->GetMenu() : nullptr;
}

CMenuBar* GetMenuBar(HWND frame)
{
    auto it = Bars().find(frame);
    if (it == Bars().end() || !IsWindow(it->second->m_hWnd))
        return nullptr;
    return it->second;
}

IMPLEMENT_DYNAMIC(CMenuBar, CWnd)

BEGIN_MESSAGE_MAP(CMenuBar, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CMenuBar::CMenuBar() = default;

CMenuBar::~CMenuBar()
{
    Unregister();
    DestroyWindow();
}

void CMenuBar::Unregister()
{
    auto it = Bars().find(m_frame);
    // A later bar created for the same frame overwrites the entry, and the older bar must not
    // erase it. The check also lets OnDestroy and the destructor both call this.
    if (it != Bars().end() && it->second == this)
        Bars().erase(it);
}

BOOL CMenuBar::Create(CWnd* frame, CMenu* menu, UINT id)
{
    if (!frame || !frame->GetSafeHwnd())
        return FALSE;
    // Set before the window exists, because CalcHeight measures this menu.
    m_menu = menu;
    CRect client;
    frame->GetClientRect(&client);
    const int height = CalcHeight(client.Width());
    if (!CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, client.Width(), height), frame,
                      id))
        return FALSE;
    m_frame = frame->GetSafeHwnd();
    Bars()[m_frame] = this;
    Relayout();
    return TRUE;
}

void CMenuBar::OnDestroy()
{
    Unregister();
    CWnd::OnDestroy();
}

void CMenuBar::SetMenu(CMenu* menu)
{
    m_menu = menu;
    // The old indexes mean nothing in the new menu. The window keeps its height, even if the new
    // items need more rows.
    m_hot = -1;
    m_open = false;
    DrawMenuBar();
}

void CMenuBar::DrawMenuBar()
{
    Relayout();
    if (m_hWnd)
        Invalidate();
}

std::vector<CRect> CMenuBar::Layout(int width) const
{
    std::vector<CRect> items;
    if (!m_menu)
        return items;
    auto dc = CDC::Recording();
    dc->SelectObject(MenuFont());
    const int h = RowHeight();
    int x = 0;
    int y = 0;
    const int count = m_menu->GetMenuItemCount();
    for (int i = 0; i < count; ++i) {
        CString text;
        m_menu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        CRect r(0, 0, 0, 0);
        dc->DrawText(SplitMenuItemText(text).label, &r, DT_SINGLELINE | DT_CALCRECT);
        const int w = r.Width() + 2 * kItemPad;
        // At width 100, items 60 and 50 wide would reach 110, so the second starts a new row.
        // Testing x > 0 keeps an item wider than the bar from leaving an empty row above it.
        if (x > 0 && x + w > width) {
            x = 0;
            y += h;
        }
        items.emplace_back(x, y, x + w, y + h);
        x += w;
    }
    return items;
}

int CMenuBar::CalcHeight(int width) const
{
    const std::vector<CRect> items = Layout(width);
    // Rows only go down, so the last item has the lowest bottom: two rows of 20 give 41. Without
    // items the bar still gets one row.
    return items.empty() ? RowHeight() : items.back().bottom + 1;
}

void CMenuBar::Relayout()
{
    CRect client(0, 0, 0, 0);
    if (m_hWnd)
        GetClientRect(&client);
    m_items = Layout(client.Width());
}

void CMenuBar::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    Relayout();
    Invalidate();
}

BOOL CMenuBar::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased because OnPaint fills the whole client area; erasing it as
    // well could flicker.
    return TRUE;
}

void CMenuBar::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_MENU));
    if (!m_menu)
        return;
    CFont* old = dc.SelectObject(MenuFont());
    dc.SetBkMode(TRANSPARENT);
    // The menu may have gained or lost items since the last layout; the smaller count keeps both
    // lookups in range.
    const int count = std::min<int>(m_menu->GetMenuItemCount(), static_cast<int>(m_items.size()));
    for (int i = 0; i < count; ++i) {
        CRect r = m_items[static_cast<size_t>(i)];
        if (i == m_hot) {
            CRect e = r;
            dc.DrawEdge(&e, m_open ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        }
        if (i == m_hot && m_open)
            r.OffsetRect(1, 1);
        CString text;
        m_menu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        dc.SetTextColor(GetSysColor(COLOR_MENUTEXT));
        look::DrawControlText(dc, SplitMenuItemText(text).label, r, DT_SINGLELINE | DT_CENTER | DT_VCENTER,
                              !IsMenuItemEnabled(*m_menu, i));
    }
    dc.SelectObject(old);
}

int CMenuBar::BarItemAtScreen(POINT screen) const
{
    if (!m_hWnd)
        return -1;
    CPoint p = screen;
    ScreenToClient(&p);
    CRect client;
    GetClientRect(&client);
    // Wrapped rows can lie below the window's edge, where a point must not hit them.
    if (!client.PtInRect(p))
        return -1;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].PtInRect(p))
            return static_cast<int>(i);
    return -1;
}

CRect CMenuBar::BarItemScreenRect(int item) const
{
    if (item < 0 || static_cast<size_t>(item) >= m_items.size())
        return CRect();
    CRect r = m_items[static_cast<size_t>(item)];
    ClientToScreen(&r);
    return r;
}

void CMenuBar::ShowBarState(int hot, bool open)
{
    if (hot == m_hot && open == m_open)
        return;
    m_hot = hot;
    m_open = open;
    if (m_hWnd) {
        Invalidate(FALSE);
        // Paints at once instead of waiting for a later paint message.
        UpdateWindow();
    }
}

void CMenuBar::OnLButtonDown(UINT, CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    const int item = BarItemAtScreen(screen);
    if (item >= 0)
        TrackMenuBar(*this, m_frame, item, true, false);
}

void CMenuBar::KeyMenu(char ch)
{
    if (!m_menu || m_menu->GetMenuItemCount() == 0 || !IsWindow(m_frame))
        return;
    if (ch == 0) {
        TrackMenuBar(*this, m_frame, 0, false, true);
        return;
    }
    const MenuMnemonicHit hit = FindMenuMnemonic(*m_menu, ch, -1);
    if (hit.position < 0)
        return;
    // With no submenu to drop, the command goes straight to the frame. A disabled item does
    // nothing, and tracking does not start either.
    if (!m_menu->GetSubMenu(hit.position) && hit.unique) {
        if (IsMenuItemEnabled(*m_menu, hit.position))
            ::PostMessage(m_frame, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(m_menu->GetMenuItemID(hit.position)), 0), 0);
        return;
    }
    TrackMenuBar(*this, m_frame, hit.position, hit.unique, true);
}

// m_altAlone means that Alt went down and nothing has followed. Alt down then up calls KeyMenu(0);
// with Alt+F the F clears the flag, and its WM_SYSCHAR picks the item instead.
BOOL CMenuBar::TranslateMenuKey(const MSG* msg)
{
    if (!msg || !m_menu || !IsWindowVisible())
        return FALSE;
    switch (msg->message) {
    case WM_SYSKEYDOWN:
        if (msg->wParam == VK_MENU) {
            // A held key repeats: only the first press starts an Alt alone.
            if (!(msg->lParam & (1 << 30)))
                m_altAlone = true;
            return FALSE;
        }
        m_altAlone = false;
        // F10 arrives as a system key even without Alt. Shift+F10 is passed on, as it customarily
        // asks for a context menu.
        if (msg->wParam == VK_F10 && !(GetKeyState(VK_SHIFT) & 0x8000)) {
            KeyMenu(0);
            return TRUE;
        }
        return FALSE;
    case WM_SYSKEYUP:
        if (msg->wParam == VK_MENU && m_altAlone) {
            m_altAlone = false;
            KeyMenu(0);
            return TRUE;
        }
        return FALSE;
    case WM_SYSCHAR: {
        m_altAlone = false;
        const char ch = static_cast<char>(msg->wParam);
        // Alt+Space belongs to the window's system menu, and a letter that no item uses is left
        // for other handlers.
        if (ch == ' ' || FindMenuMnemonic(*m_menu, ch, -1).position < 0)
            return FALSE;
        KeyMenu(ch);
        return TRUE;
    }
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        // After another key or a click, releasing Alt must not light the bar.
        m_altAlone = false;
        return FALSE;
    default:
        return FALSE;
    }
}
