/*
 * Runs menus modally: the calling thread stays in a message loop until a command is chosen or the
 * menu is dismissed. TrackPopupMenu and TrackMenuBar each build a CMenuTracker, which keeps a
 * stack of open popup windows, takes all keyboard and mouse input and tells the owner what
 * happens. The popup windows only lay out, paint and hit-test; the tracker decides what is lit,
 * opened or chosen. g_tracker points at the running tracker, allows one at a time and lets EndMenu
 * reach it. The chosen command is posted to the owner, or returned, once the tracker is gone.
 */
#include "platform/controls/PopupMenu.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/controls/ControlLook.h"
#include "platform/controls/MenuNavigation.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/window/CWnd.h"
#include "platform/window/Cursor.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/PaintDC.h"
#include "platform/window/Sound.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowTree.h"

namespace {

// Also used when placing submenus, which overlap their parent by this much.
constexpr int kBorder = 3;
constexpr int kCheckColumn = 18;
constexpr int kArrowColumn = 16;
constexpr int kShortcutGap = 16;
constexpr int kSeparatorHeight = 9;
constexpr int kMinWidth = 60;

}  // namespace

// A stock font belongs to the system, so callers select it and never delete it.
CFont* MenuFont()
{
    return static_cast<CFont*>(GetStockObject(DEFAULT_GUI_FONT));
}

namespace {

struct PopupLayout {
    CSize size;
    // One rectangle for each menu position, separators included, so that hit tests and drawing can
    // index it by position.
    std::vector<CRect> items;  // client coordinates
    int labelLeft = 0;
    int shortcutRight = 0;
};

// Depends on the menu's texts at the time of the call. It must run after the owner has had
// WM_INITMENUPOPUP, whose handler may change them.
PopupLayout LayoutPopup(const CMenu& menu)
{
    auto dc = CDC::Recording();
    dc->SelectObject(MenuFont());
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
    PopupLayout layout;
    // A menu whose widest label is 10, with no shortcuts, comes to 6 + 18 + 10 + 16 = 50 and is
    // widened to kMinWidth, 60.
    int width = 2 * kBorder + kCheckColumn + maxLabel + (maxShortcut ? kShortcutGap + maxShortcut : 0) + kArrowColumn;
    width = std::max(width, kMinWidth);
    int y = kBorder;
    for (int i = 0; i < count; ++i) {
        const int h = IsMenuSeparator(menu, i) ? kSeparatorHeight : itemHeight;
        layout.items.emplace_back(kBorder, y, width - kBorder, y + h);
        y += h;
    }
    layout.size = CSize(width, y + kBorder);
    layout.labelLeft = kBorder + kCheckColumn;
    // The right end of the shortcuts, just before the arrow column: 157 in a popup 176 wide.
    layout.shortcutRight = width - kBorder - kArrowColumn;
    return layout;
}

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

void DrawSubmenuArrow(CDC& dc, const CRect& column, COLORREF color)
{
    const int x = column.left + column.Width() / 2 - 2;
    const int cy = column.top + column.Height() / 2;
    // Each step to the right starts one pixel lower and is two pixels shorter: 7, 5, 3, 1.
    for (int i = 0; i < 4; ++i)
        dc.FillSolidRect(x + i, cy - 3 + i, 1, 7 - 2 * i, color);
}

// The window of one open menu.
class CMenuPopupWnd : public CWnd {
    DECLARE_DYNAMIC(CMenuPopupWnd)

public:
    // The menu must not be null and must outlive the window, which keeps the pointer and reads the
    // items again at each paint. The layout is taken once, here, and later changes to the menu do
    // not move the rows.
    explicit CMenuPopupWnd(CMenu* menu) : m_menu(menu), m_layout(LayoutPopup(*menu)) {}

    BOOL CreatePopup(HWND owner, CPoint topLeft)
    {
        LPCTSTR cls = RegisterWindowClass(CS_SAVEBITS, LoadCursor(nullptr, IDC_ARROW), nullptr);
        if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, cls, "", WS_POPUP, topLeft.x, topLeft.y,
                      m_layout.size.cx, m_layout.size.cy, owner, nullptr))
            return FALSE;
        // The window is created hidden, as it lacks WS_VISIBLE, and this call shows it without
        // taking activation from the owner.
        SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        return TRUE;
    }

    CSize Size() const { return m_layout.size; }

    // A separator gives -1 just like a point outside, so pointing at one lights nothing.
    int ItemAt(POINT screen) const
    {
        CPoint p = screen;
        ScreenToClient(&p);
        for (size_t i = 0; i < m_layout.items.size(); ++i)
            if (m_layout.items[i].PtInRect(p))
                return IsMenuSeparator(*m_menu, static_cast<int>(i)) ? -1 : static_cast<int>(i);
        return -1;
    }

    CRect ItemScreenRect(int item) const
    {
        // An index out of range, such as the -1 of no highlight, gives an empty rectangle.
        if (item < 0 || static_cast<size_t>(item) >= m_layout.items.size())
            return CRect();
        CRect r = m_layout.items[static_cast<size_t>(item)];
        ClientToScreen(&r);
        return r;
    }

    int Hot() const { return m_hot; }

    void SetHot(int item)
    {
        if (item == m_hot)
            return;
        // The rectangles are marked before m_hot changes, but painting waits for UpdateWindow, so
        // DrawItem already sees the new value for both rows.
        for (int i : {m_hot, item}) {
            if (i >= 0 && static_cast<size_t>(i) < m_layout.items.size())
                InvalidateRect(&m_layout.items[static_cast<size_t>(i)], FALSE);
        }
        m_hot = item;
        UpdateWindow();
    }

    CMenu* m_menu;

protected:
    // A click in the menu must not activate it, or the owner would lose activation while its menu
    // is open.
    int OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }

    void OnPaint()
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, GetSysColor(COLOR_MENU));
        CRect edge = client;
        dc.DrawEdge(&edge, EDGE_RAISED, BF_RECT);
        CFont* oldFont = dc.SelectObject(MenuFont());
        dc.SetBkMode(TRANSPARENT);
        // A handler may change the menu while it is open; rows without a rectangle, or without an
        // item, are then left out.
        const int count = std::min<int>(m_menu->GetMenuItemCount(), static_cast<int>(m_layout.items.size()));
        for (int i = 0; i < count; ++i)
            DrawItem(dc, i);
        dc.SelectObject(oldFont);
    }

    DECLARE_MESSAGE_MAP()

private:
    void DrawItem(CDC& dc, int i)
    {
        const CRect r = m_layout.items[static_cast<size_t>(i)];
        const UINT state = m_menu->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
        if (state & MF_SEPARATOR) {
            const int y = r.top + r.Height() / 2 - 1;
            dc.FillSolidRect(r.left + 1, y, r.Width() - 2, 1, GetSysColor(COLOR_3DSHADOW));
            dc.FillSolidRect(r.left + 1, y + 1, r.Width() - 2, 1, GetSysColor(COLOR_3DHILIGHT));
            return;
        }
        const bool hot = i == m_hot;
        const bool greyed = (state & (MF_GRAYED | MF_DISABLED)) != 0;
        if (hot)
            dc.FillSolidRect(&r, GetSysColor(COLOR_HIGHLIGHT));
        // Greyed items can carry the highlight too, and the grey text on it shows that they cannot
        // be chosen.
        const COLORREF text = hot ? GetSysColor(greyed ? COLOR_GRAYTEXT : COLOR_HIGHLIGHTTEXT)
                                  : GetSysColor(COLOR_MENUTEXT);
        const bool embossed = greyed && !hot;
        const COLORREF glyph = embossed ? GetSysColor(COLOR_GRAYTEXT) : text;
        dc.SetTextColor(text);

        CString raw;
        m_menu->GetMenuString(static_cast<UINT>(i), raw, MF_BYPOSITION);
        const MenuItemText parts = SplitMenuItemText(raw);
        if (state & MF_CHECKED)
            DrawCheck(dc, CRect(r.left, r.top, r.left + kCheckColumn, r.bottom), (state & MF_RADIOCHECK) != 0, glyph);
        CRect label(m_layout.labelLeft, r.top, m_layout.shortcutRight, r.bottom);
        look::DrawControlText(dc, parts.label, label, DT_SINGLELINE | DT_VCENTER | DT_LEFT, embossed);
        if (!parts.shortcut.IsEmpty()) {
            // Set again so that the shortcut does not depend on the colour left behind by drawing
            // the label.
            dc.SetTextColor(text);
            // DT_NOPREFIX draws an '&' in the shortcut as it is, whereas in the label it marks the
            // mnemonic.
            look::DrawControlText(dc, parts.shortcut, label, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX,
                                  embossed);
        }
        if (state & MF_POPUP)
            DrawSubmenuArrow(dc, CRect(r.right - kArrowColumn, r.top, r.right, r.bottom), glyph);
    }

    PopupLayout m_layout;
    int m_hot = -1;
};

IMPLEMENT_DYNAMIC(CMenuPopupWnd, CWnd)

BEGIN_MESSAGE_MAP(CMenuPopupWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

// Keeps a popup of the given size on the work area, preferring the place
// asked for and flipping to the other side of the anchor when it would
// run off.
CPoint KeepOnScreen(CPoint at, CSize size, int flipX, int flipY)
{
    const CRect work = GetWorkArea();
    // Take a work area from 0 to 1000, a popup 200 wide and at.x 900. With flipX 900 the popup
    // ends at the anchor and starts at 700; with flipX INT32_MIN, meaning no flip, it is pushed
    // back to 800.
    if (at.x + size.cx > work.right)
        at.x = flipX != INT32_MIN && flipX - size.cx >= work.left ? flipX - size.cx : work.right - size.cx;
    if (at.y + size.cy > work.bottom)
        at.y = flipY != INT32_MIN && flipY - size.cy >= work.top ? flipY - size.cy : work.bottom - size.cy;
    // Comes last, so a popup larger than the work area shows its left and top edges and runs off
    // at the other side.
    at.x = std::max(at.x, static_cast<LONG>(work.left));
    at.y = std::max(at.y, static_cast<LONG>(work.top));
    return at;
}

class CMenuTracker;
// Set in Begin and cleared at the end of End. While it is set, a handler called from the loop
// cannot start a second menu.
CMenuTracker* g_tracker = nullptr;

// One run of a menu, from Begin through Loop to End. m_done is the single stop signal: the steps
// that send to the owner test it afterwards, because a handler can end the menu at any such point.
// With m_bar null this is a popup on its own; otherwise the bar is the level below m_levels and
// stays in use when no popup is open.
class CMenuTracker {
public:
    CMenuTracker(HWND owner, UINT flags, IMenuBarHost* bar) : m_owner(owner), m_flags(flags), m_bar(bar) {}

    ~CMenuTracker()
    {
        // After a normal End() there is nothing left to close, release or clear here.
        CloseFrom(0);
        if (m_capture && GetCapture() == m_capture)
            ReleaseCapture();
        if (g_tracker == this)
            g_tracker = nullptr;
    }

    UINT RunPopup(CMenu* menu, CPoint at)
    {
        Begin(menu);
        if (!m_done && OpenTop(menu, at))
            Loop();
        return End();
    }

    UINT RunBar(int start, bool open, bool keyboard)
    {
        Begin(m_bar->BarMenu());
        if (!m_done) {
            // A bar opened by keyboard lights the first item of its menu; one opened by mouse
            // leaves that to the pointer.
            SetBarItem(start, open, open && keyboard, keyboard);
            Loop();
        }
        return End();
    }

    // Only raises the flag, so it may be called from inside any handler. The windows stay until
    // End() runs, and the levels in use further up the call stack remain valid.
    void Cancel()
    {
        m_done = true;
        m_chosen = 0;
    }

    HWND LevelWindow(int level) const
    {
        if (level < 0 || static_cast<size_t>(level) >= m_levels.size())
            return nullptr;
        return m_levels[static_cast<size_t>(level)].wnd->m_hWnd;
    }

private:
    // The menu is borrowed, the window owned. Level 0 is the first popup and each later one is a
    // submenu of the one before.
    struct Level {
        CMenu* menu = nullptr;
        std::unique_ptr<CMenuPopupWnd> wnd;
    };

    bool Notify() const { return !(m_flags & TPM_NONOTIFY); }

    // Sends are synchronous, so the owner may be destroyed inside one; hence the test afterwards.
    // It also runs with TPM_NONOTIFY, where nothing is sent but a vanished owner still ends the
    // menu.
    void Send(UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (Notify() && IsWindow(m_owner))
            SendMessage(m_owner, message, wParam, lParam);
        if (!IsWindow(m_owner))
            Cancel();
    }

    void Begin(CMenu* menu)
    {
        // Set before the first message, so that EndMenu works from the owner's handler for it.
        g_tracker = this;
        Send(WM_ENTERMENULOOP, m_bar ? FALSE : TRUE, 0);
        if (!m_done)
            Send(WM_INITMENU, reinterpret_cast<WPARAM>(menu->GetSafeHmenu()), 0);
    }

    UINT End()
    {
        // Popups go first, so the owner gets the closing notices with no menu window left on
        // screen.
        CloseFrom(0);
        if (m_bar)
            m_bar->ShowBarState(-1, false);
        if (m_capture && GetCapture() == m_capture)
            ReleaseCapture();
        m_capture = nullptr;
        // Saved before the last two sends, since Cancel, which they can reach, clears m_chosen.
        const UINT chosen = m_chosen;
        m_done = true;
        m_chosen = 0;
        // Flags 0xFFFF with a null menu is the system's sign that the menu has closed, at which an
        // owner can clear its help line.
        Send(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        Send(WM_EXITMENULOOP, m_bar ? FALSE : TRUE, 0);
        // Cleared only after the last notice, so a handler of WM_EXITMENULOOP is still refused a
        // new menu.
        g_tracker = nullptr;
        return chosen;
    }

    // Looks each handle up again, because a handler may have destroyed a menu or window while the
    // loop was dispatching. The levels hold plain CMenu pointers that would not show this.
    bool MenusAlive() const
    {
        if (m_bar && !CMenu::FromHandle(m_bar->BarMenu()->GetSafeHmenu()))
            return false;
        for (const Level& l : m_levels)
            if (!CMenu::FromHandle(l.menu->GetSafeHmenu()) || !IsWindow(l.wnd->m_hWnd))
                return false;
        return true;
    }

    void Loop()
    {
        while (!m_done) {
            if (!IsWindow(m_owner) || !MenusAlive()) {
                Cancel();
                break;
            }
            MSG msg;
            if (!GetMessage(&msg, nullptr, 0, 0)) {
                // GetMessage returns 0 when it has taken WM_QUIT off the queue. Posting it again
                // with the same exit code lets the program's outer loop end as well.
                PostQuitMessage(static_cast<int>(msg.wParam));
                Cancel();
                break;
            }
            // Keyboard and mouse messages are used up here and never dispatched, so the windows
            // beneath get no keys or clicks while a menu is open.
            if (IsKeyboardMessage(msg.message)) {
                HandleKey(msg);
                continue;
            }
            if (IsMouseMessage(msg.message) || (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK)) {
                HandleMouse(msg);
                continue;
            }
            DispatchMessage(&msg);
            // A dispatched message may have led another window to take the capture, or to release
            // it. The menu would no longer see clicks outside itself, so it closes.
            if (m_capture && GetCapture() != m_capture)
                Cancel();
        }
    }

    // The capture goes to the first popup, or to the bar's window when no popup is open, or to
    // nobody once the run is over. Opening or closing deeper submenus leaves it where it is.
    void UpdateCapture()
    {
        HWND want = nullptr;
        if (!m_levels.empty())
            want = m_levels.front().wnd->m_hWnd;
        else if (m_bar && !m_done)
            want = m_bar->BarWindow();
        if (want == m_capture && GetCapture() == want)
            return;
        // Recorded first, because SetCapture sends messages before it returns.
        m_capture = want;
        if (want)
            SetCapture(want);
        else if (GetCapture())
            ReleaseCapture();
    }

    void CloseFrom(size_t level)
    {
        bool closed = false;
        while (m_levels.size() > level) {
            // Taken off the stack before its window is destroyed, so that code run by the
            // destruction finds only live levels in m_levels.
            Level last = std::move(m_levels.back());
            m_levels.pop_back();
            // The next capture holder first, so that losing it to our own
            // window going away is not taken for the user's doing.
            UpdateCapture();
            last.wnd->DestroyWindow();
            closed = true;
        }
        if (closed)
            UpdateCapture();
    }

    void SelectNotice(CMenu* menu, int item, bool byMouse)
    {
        if (item < 0)
            return;
        // The low byte holds the flags sent on; MF_HILITE is taken out and then set below, since
        // the item is being highlighted.
        const UINT state = menu->GetMenuState(static_cast<UINT>(item), MF_BYPOSITION) & 0xFF & ~MF_HILITE;
        const bool popup = (state & MF_POPUP) != 0;
        // A submenu has no command id, so its position is sent instead: 2 for a submenu in the
        // third place.
        const UINT id = popup ? static_cast<UINT>(item) : menu->GetMenuItemID(item);
        const UINT flags = state | MF_HILITE | (byMouse ? static_cast<UINT>(MF_MOUSESELECT) : 0u);
        Send(WM_MENUSELECT, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(flags)),
             reinterpret_cast<LPARAM>(menu->GetSafeHmenu()));
    }

    void SetHot(size_t level, int item, bool byMouse)
    {
        if (level >= m_levels.size())
            return;
        Level& l = m_levels[level];
        // Mouse moves within one item end here, so the owner gets one WM_MENUSELECT for each
        // change and not one per move.
        if (l.wnd->Hot() == item)
            return;
        l.wnd->SetHot(item);
        SelectNotice(l.menu, item, byMouse);
    }

    // Asks the owner to ready a submenu; false when tracking must stop.
    bool InitPopup(CMenu* sub, int position)
    {
        Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub->GetSafeHmenu()),
             MAKELPARAM(static_cast<WORD>(position), 0));
        // The handler may have ended the menu or destroyed this submenu or one already open, so
        // all three are checked before the caller measures anything.
        return !m_done && CMenu::FromHandle(sub->GetSafeHmenu()) && MenusAlive();
    }

    bool Push(CMenu* menu, CPoint at)
    {
        auto wnd = std::make_unique<CMenuPopupWnd>(menu);
        // Failing to open one level ends the whole menu, not just that level.
        if (!wnd->CreatePopup(m_owner, at)) {
            Cancel();
            return false;
        }
        m_levels.push_back(Level{menu, std::move(wnd)});
        UpdateCapture();
        return true;
    }

    bool OpenTop(CMenu* menu, CPoint at)
    {
        if (!InitPopup(menu, 0))
            return false;
        const CSize size = LayoutPopup(*menu).size;
        CPoint p = at;
        // The alignment flags say which part of the popup lies on the given point. Centred on x
        // 300, a popup 100 wide starts at 250.
        if (m_flags & TPM_CENTERALIGN)
            p.x -= size.cx / 2;
        else if (m_flags & TPM_RIGHTALIGN)
            p.x -= size.cx;
        if (m_flags & TPM_VCENTERALIGN)
            p.y -= size.cy / 2;
        else if (m_flags & TPM_BOTTOMALIGN)
            p.y -= size.cy;
        // The point asked for is also the anchor for flipping, so a popup without room below opens
        // upwards from the pointer.
        return Push(menu, KeepOnScreen(p, size, at.x, at.y));
    }

    // selectFirst is true for the keyboard and false for the pointer, and so also tells how the
    // parent item came to be lit.
    void OpenSubmenu(size_t level, int item, bool selectFirst)
    {
        if (level >= m_levels.size())
            return;
        CMenu* parent = m_levels[level].menu;
        CMenu* sub = parent->GetSubMenu(item);
        if (!sub || !IsMenuItemEnabled(*parent, item))
            return;
        // Already open, as on each mouse move over its item: reopening would make it flicker and
        // send WM_INITMENUPOPUP again.
        if (m_levels.size() > level + 1 && m_levels[level + 1].menu == sub) {
            if (selectFirst && m_levels[level + 1].wnd->Hot() < 0)
                SetHot(level + 1, StepMenuItem(*sub, -1, 1), false);
            return;
        }
        CloseFrom(level + 1);
        SetHot(level, item, !selectFirst);
        const CRect itemRect = m_levels[level].wnd->ItemScreenRect(item);
        CRect parentRect;
        m_levels[level].wnd->GetWindowRect(&parentRect);
        if (!InitPopup(sub, item))
            return;
        const CSize size = LayoutPopup(*sub).size;
        // Raised by the border, so the submenu's first row lines up with the parent item. Flipped
        // upwards, it ends a border below that item, and its last row lines up instead.
        const CPoint at(parentRect.right - kBorder, itemRect.top - kBorder);
        if (!Push(sub, KeepOnScreen(at, size, parentRect.left + kBorder, itemRect.bottom + kBorder)))
            return;
        if (selectFirst)
            SetHot(level + 1, StepMenuItem(*sub, -1, 1), false);
    }

    // Moves the bar to an item: closes what is open, lights the item and drops its menu if asked.
    // It also serves to open the menu of the item that is already current.
    void SetBarItem(int item, bool open, bool selectFirst, bool keyboard)
    {
        CMenu* bar = m_bar->BarMenu();
        CloseFrom(0);
        // Dropping the menu of the current item sends no second selection notice.
        const bool moved = item != m_barItem;
        m_barItem = item;
        m_barOpen = false;
        m_bar->ShowBarState(item, false);
        if (moved)
            SelectNotice(bar, item, !keyboard);
        CMenu* sub = item >= 0 ? bar->GetSubMenu(item) : nullptr;
        // Set even if this item has no menu to drop, so that passing over a plain command on the
        // bar does not stop the next menu from opening.
        if (open)
            m_barDropping = true;
        if (open && sub && IsMenuItemEnabled(*bar, item) && !m_done) {
            if (!InitPopup(sub, item))
                return;
            const CSize size = LayoutPopup(*sub).size;
            const CRect r = m_bar->BarItemScreenRect(item);
            // Hangs below the item, left edges together. Without room it ends at the item's right
            // edge, or sits on top of the bar.
            if (!Push(sub, KeepOnScreen(CPoint(r.left, r.bottom), size, r.right, r.top)))
                return;
            m_barOpen = true;
            m_bar->ShowBarState(item, true);
            if (selectFirst)
                SetHot(0, StepMenuItem(*sub, -1, 1), false);
        }
        UpdateCapture();
    }

    // Enter, a mnemonic or a click: opens a submenu, or chooses a command.
    void Choose(size_t level, int item, bool byMouse)
    {
        CMenu* menu = m_levels[level].menu;
        const UINT state = menu->GetMenuState(static_cast<UINT>(item), MF_BYPOSITION);
        // A greyed item or a separator leaves the menu open with nothing chosen.
        if (state == MENU_ITEM_NOT_FOUND || (state & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)))
            return;
        if (state & MF_POPUP) {
            // For the mouse there is nothing to do: moving over the item or pressing on it has
            // opened the submenu already.
            if (!byMouse)
                OpenSubmenu(level, item, true);
            return;
        }
        // Only noted here. Loop() ends on m_done, and the command goes out after the windows have
        // closed.
        m_chosen = menu->GetMenuItemID(item);
        m_done = true;
    }

    void ChooseBarCommand(int item)
    {
        CMenu* bar = m_bar->BarMenu();
        if (item < 0 || bar->GetSubMenu(item) || !IsMenuItemEnabled(*bar, item))
            return;
        m_chosen = bar->GetMenuItemID(item);
        m_done = true;
    }

    // Keys act on the deepest open level, or on the bar when no popup is open. Key releases are
    // ignored.
    void HandleKey(MSG& msg)
    {
        if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
            HandleChar(static_cast<char>(msg.wParam));
            return;
        }
        if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
            return;
        const UINT vk = static_cast<UINT>(msg.wParam);
        const bool inPopup = !m_levels.empty();
        const size_t deep = inPopup ? m_levels.size() - 1 : 0;
        CMenu* bar = m_bar ? m_bar->BarMenu() : nullptr;
        switch (vk) {
        case VK_MENU:
        case VK_F10:
            Cancel();
            return;
        case VK_ESCAPE:
            // Esc takes back one step: a submenu closes, then the bar's menu closes with its item
            // still lit, and then the menu ends. A popup without a bar ends at its first level.
            if (m_levels.size() > 1) {
                CloseFrom(deep);
            } else if (inPopup && m_bar) {
                CloseFrom(0);
                m_barOpen = false;
                m_barDropping = false;
                m_bar->ShowBarState(m_barItem, false);
                UpdateCapture();
            } else {
                Cancel();
            }
            return;
        case VK_UP:
        case VK_DOWN:
            if (!inPopup) {
                if (m_bar && bar->GetSubMenu(m_barItem))
                    SetBarItem(m_barItem, true, true, true);
                return;
            }
            // With nothing lit yet, Hot() is -1, so Down goes to the first item and Up to the
            // last.
            SetHot(deep, StepMenuItem(*m_levels[deep].menu, m_levels[deep].wnd->Hot(), vk == VK_DOWN ? 1 : -1),
                   false);
            return;
        case VK_HOME:
        case VK_END:
            if (inPopup)
                SetHot(deep, StepMenuItem(*m_levels[deep].menu, -1, vk == VK_HOME ? 1 : -1), false);
            return;
        case VK_RIGHT:
            // Right opens the lit submenu if it can. Otherwise, even from deep inside submenus, it
            // moves to the next item of the bar; a popup without a bar stays as it is.
            if (inPopup) {
                const int hot = m_levels[deep].wnd->Hot();
                if (hot >= 0 && m_levels[deep].menu->GetSubMenu(hot) && IsMenuItemEnabled(*m_levels[deep].menu, hot)) {
                    OpenSubmenu(deep, hot, true);
                    return;
                }
            }
            if (m_bar)
                SetBarItem(StepMenuItem(*bar, m_barItem, 1), m_barDropping, true, true);
            return;
        case VK_LEFT:
            if (m_levels.size() > 1)
                CloseFrom(deep);
            else if (m_bar)
                SetBarItem(StepMenuItem(*bar, m_barItem, -1), m_barDropping, true, true);
            return;
        case VK_RETURN:
            if (!inPopup) {
                if (m_bar) {
                    if (bar->GetSubMenu(m_barItem))
                        SetBarItem(m_barItem, true, true, true);
                    else
                        ChooseBarCommand(m_barItem);
                }
                return;
            }
            if (const int hot = m_levels[deep].wnd->Hot(); hot >= 0)
                Choose(deep, hot, false);
            return;
        default:
            // Letters come back as WM_CHAR or WM_SYSCHAR.
            TranslateMessage(&msg);
            return;
        }
    }

    // Finds the typed letter in the deepest popup, or in the bar when none is open, and beeps if
    // no item has it.
    void HandleChar(char ch)
    {
        // Drops control characters, such as the 1 that Ctrl+A gives. Without the cast, letters
        // above 127 would be negative where char is signed and would be dropped too.
        if (static_cast<unsigned char>(ch) < ' ')
            return;
        if (m_levels.empty()) {
            if (!m_bar)
                return;
            CMenu* bar = m_bar->BarMenu();
            const MenuMnemonicHit hit = FindMenuMnemonic(*bar, ch, m_barItem);
            if (hit.position < 0) {
                MessageBeep(0);
                return;
            }
            if (hit.unique && !bar->GetSubMenu(hit.position))
                ChooseBarCommand(hit.position);
            else
                SetBarItem(hit.position, hit.unique, true, true);
            return;
        }
        const size_t deep = m_levels.size() - 1;
        const MenuMnemonicHit hit = FindMenuMnemonic(*m_levels[deep].menu, ch, m_levels[deep].wnd->Hot());
        if (hit.position < 0) {
            MessageBeep(0);
            return;
        }
        // Lit before it is chosen, so the owner hears of the selection first. A greyed item is
        // lit, but Choose() then refuses it.
        SetHot(deep, hit.position, false);
        if (hit.unique)
            Choose(deep, hit.position, false);
    }

    void MouseOverLevel(size_t level, int item)
    {
        Level& l = m_levels[level];
        if (item < 0) {
            // Off the items: an open submenu stays, with its item lit.
            if (m_levels.size() == level + 1)
                SetHot(level, -1, true);
            return;
        }
        // Also true for an item without a submenu, where GetSubMenu gives null: the submenu of the
        // item just left is closed.
        if (m_levels.size() > level + 1 && m_levels[level + 1].menu != l.menu->GetSubMenu(item))
            CloseFrom(level + 1);
        SetHot(level, item, true);
        if (l.menu->GetSubMenu(item))
            OpenSubmenu(level, item, false);
    }

    void HandleMouse(const MSG& msg)
    {
        UINT m = msg.message;
        if (m == WM_MOUSEWHEEL)
            return;
        POINT p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
        if (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK)
            m = m - WM_NCMOUSEMOVE + WM_MOUSEMOVE;
        else
            ClientToScreen(msg.hwnd, &p);

        int level = -1;
        int item = -1;
        // Deepest first, because a submenu lies over the edge of its parent.
        for (int i = static_cast<int>(m_levels.size()) - 1; i >= 0; --i) {
            CRect wr;
            m_levels[static_cast<size_t>(i)].wnd->GetWindowRect(&wr);
            if (wr.PtInRect(p)) {
                level = i;
                item = m_levels[static_cast<size_t>(i)].wnd->ItemAt(p);
                break;
            }
        }
        const int barItem = level < 0 && m_bar ? m_bar->BarItemAtScreen(p) : -1;

        const bool down = m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN || m == WM_LBUTTONDBLCLK ||
                          m == WM_RBUTTONDBLCLK || m == WM_MBUTTONDBLCLK;
        const bool up = m == WM_LBUTTONUP || m == WM_RBUTTONUP;
        if (m == WM_MOUSEMOVE) {
            if (level >= 0)
                MouseOverLevel(static_cast<size_t>(level), item);
            else if (barItem >= 0 && barItem != m_barItem)
                SetBarItem(barItem, m_barDropping, false, false);
            return;
        }
        if (down) {
            if (level >= 0) {
                MouseOverLevel(static_cast<size_t>(level), item);
            } else if (barItem >= 0) {
                // A second press on the item whose menu is open puts the menu away.
                if (barItem == m_barItem && m_barOpen)
                    Cancel();
                else
                    SetBarItem(barItem, true, false, false);
            } else {
                // A press outside the menu ends it. The loop does not dispatch the press, so the
                // window under the pointer does not react to it.
                Cancel();
            }
            return;
        }
        // A release outside the items does nothing, so the menu stays open after the click that
        // brought it up.
        if (up) {
            if (m == WM_RBUTTONUP && !(m_flags & TPM_RIGHTBUTTON))
                return;
            if (level >= 0 && item >= 0)
                Choose(static_cast<size_t>(level), item, true);
            else if (barItem >= 0 && barItem == m_barItem && m == WM_LBUTTONUP)
                ChooseBarCommand(barItem);
        }
    }

    HWND m_owner;
    UINT m_flags;
    IMenuBarHost* m_bar;
    std::vector<Level> m_levels;
    // The window this tracker gave the capture to, compared with GetCapture() to notice that it
    // was lost.
    HWND m_capture = nullptr;
    int m_barItem = -1;
    // True only while the current bar item's menu is down, unlike m_barDropping, which also lasts
    // across bar items without a menu.
    bool m_barOpen = false;
    // Once a menu of the bar has dropped, moving along the bar drops the
    // next one too, until Esc goes back to the bar alone.
    bool m_barDropping = false;
    bool m_done = false;
    UINT m_chosen = 0;
};

}  // namespace

BOOL TrackPopupMenu(HMENU handle, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    CMenu* menu = CMenu::FromHandle(handle);
    if (!menu || !IsWindow(owner) || g_tracker || menu->GetMenuItemCount() == 0)
        return FALSE;
    UINT chosen = 0;
    {
        CMenuTracker tracker(owner, flags, nullptr);
        chosen = tracker.RunPopup(menu, CPoint(x, y));
    }
    // The caller gets the id itself, 0 when nothing was chosen, and no WM_COMMAND is posted.
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    // Posted, not sent, so the command runs after this function has returned. The owner is tested
    // again, as it may have gone while the menu was open.
    if (chosen && IsWindow(owner))
        PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
    return TRUE;
}

UINT TrackMenuBar(IMenuBarHost& bar, HWND owner, int start, bool open, bool keyboard)
{
    CMenu* menu = bar.BarMenu();
    if (!menu || !IsWindow(owner) || g_tracker || menu->GetMenuItemCount() == 0)
        return 0;
    // A start that is out of range or on a separator becomes the first usable item.
    if (start < 0 || start >= menu->GetMenuItemCount() || IsMenuSeparator(*menu, start))
        start = StepMenuItem(*menu, -1, 1);
    UINT chosen = 0;
    {
        CMenuTracker tracker(owner, 0, &bar);
        chosen = tracker.RunBar(start, open, keyboard);
    }
    if (chosen && IsWindow(owner))
        PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
    return chosen;
}

BOOL EndMenu()
{
    if (!g_tracker)
        return FALSE;
    // The loop sees the flag at its next turn, so the popups may still be open when this returns.
    g_tracker->Cancel();
    // Wakes the loop when it waits.
    PostMessage(nullptr, WM_NULL, 0, 0);
    return TRUE;
}

bool IsMenuTracking()
{
    return g_tracker != nullptr;
}

// Level 0 is the first popup. Null when no menu runs or none is open that deep.
HWND GetMenuWindow(int level)
{
    return g_tracker ? g_tracker->LevelWindow(level) : nullptr;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT excludeRect) const
{
    // The leading :: picks the free function, since the member of the same name hides it. A null
    // owner ends in FALSE, because IsWindow rejects a null handle.
    return ::TrackPopupMenu(GetSafeHmenu(), flags, x, y, 0, owner ? owner->GetSafeHwnd() : nullptr, excludeRect);
}
