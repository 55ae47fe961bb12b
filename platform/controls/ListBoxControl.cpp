// The list box's working: the items' heights and places, scrolling, the
// items themselves with the owner's measuring and deleting, and what the
// user's keys and clicks select. A combo box's list tells the combo box's
// parent as if the combo box spoke, follows the pointer while dropped and
// reports a choice to the combo box.
#include "platform/controls/ListBoxControl.h"

#include <algorithm>

#include "platform/controls/ControlLook.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Paint.h"
#include "platform/window/ScrollBars.h"

namespace {

// GetKeyState sets the top bit of its 16-bit result while the key is down, which makes the value
// negative.
bool KeyDown(int vk)
{
    return GetKeyState(vk) < 0;
}

}  // namespace

CListBoxModel::Mode CListBoxControl::ModeOf(DWORD style)
{
    // Extended is tested first, so a list given both styles gets ranges rather than plain
    // toggling.
    if (style & LBS_EXTENDEDSEL)
        return Mode::Extended;
    if (style & LBS_MULTIPLESEL)
        return Mode::Multiple;
    return Mode::Single;
}

HWND CListBoxControl::OwnerWindow() const
{
    return GetParent(m_combo ? m_combo : m_hwnd);
}

UINT CListBoxControl::OwnerId() const
{
    return static_cast<UINT>(GetDlgCtrlID(m_combo ? m_combo : m_hwnd));
}

void CListBoxControl::NotifyOwner(UINT code)
{
    if (m_combo) {
        // The combo box turns its list's news into its own.
        return;
    }
    // Focus and check changes go out even without LBS_NOTIFY; selection changes and double clicks
    // need the style.
    if (Notifies() || code == LBN_SETFOCUS || code == LBN_KILLFOCUS || code == CLBN_CHKCHANGE)
        Notify(code);
}

// ---- geometry ------------------------------------------------------------

int CListBoxControl::ClientHeight() const
{
    CRect c;
    GetClientRect(m_hwnd, &c);
    return c.Height();
}

int CListBoxControl::ClientWidth() const
{
    CRect c;
    GetClientRect(m_hwnd, &c);
    return c.Width();
}

// The height is at least 1 whatever the owner answered, so VisibleCount can divide by it and loops
// that add up rows make progress. An index that is not in the list gets the common height.
int CListBoxControl::HeightOf(int index) const
{
    if (Variable() && m_model.Valid(index))
        return std::max(1, m_model.At(index).height);
    return std::max(1, m_itemHeight);
}

// The rectangle is in client coordinates, counted from the top index, and is not clipped. With
// rows of 16 and top index 3, item 5 spans y 32 to 48 and item 1 starts at -32. Variable lists add
// up the rows in between, since each may have its own height.
CRect CListBoxControl::ItemRect(int index) const
{
    const int top = m_model.TopIndex();
    int y = 0;
    if (Variable()) {
        if (index >= top) {
            for (int i = top; i < index; ++i)
                y += HeightOf(i);
        } else {
            for (int i = index; i < top; ++i)
                y -= HeightOf(i);
        }
    } else {
        y = (index - top) * HeightOf(0);
    }
    return CRect(0, y, ClientWidth(), y + HeightOf(index));
}

// Finds the nearest item, and returns -1 just for an empty list. TrackMouse relies on this to
// scroll while dragging past an edge, so callers that want a true hit must look at outside.
int CListBoxControl::ItemAt(CPoint p, bool* outside) const
{
    const int n = m_model.Count();
    bool out = p.x < 0 || p.x >= ClientWidth() || p.y < 0 || p.y >= ClientHeight();
    int found = -1;
    if (n > 0) {
        if (p.y < 0) {
            // Above the client area the answer is the row just before the top one, so a drag
            // upwards brings in one row at a time.
            found = std::max(0, m_model.TopIndex() - 1);
            out = true;
        } else {
            int y = 0;
            // The walk does not stop at the bottom edge: a point below the client area finds the
            // row that would lie there, with out already set. A point past the last row ends up at
            // the last item.
            for (int i = m_model.TopIndex(); i < n; ++i) {
                y += HeightOf(i);
                if (p.y < y) {
                    found = i;
                    break;
                }
            }
            if (found < 0) {
                found = n - 1;
                out = true;
            }
        }
    }
    if (outside)
        *outside = out;
    return found;
}

int CListBoxControl::VisibleCount() const
{
    const int h = ClientHeight();
    int used = 0, count = 0;
    for (int i = m_model.TopIndex(); i < m_model.Count(); ++i) {
        used += HeightOf(i);
        if (used > h)
            break;
        ++count;
    }
    // With fixed rows the answer depends on the height alone, not on how many items there are: a
    // client height of 100 and rows of 16 give 6. Variable lists use the count of whole rows from
    // the top index.
    if (!Variable())
        return std::max(1, h / HeightOf(0));
    return std::max(1, count);
}

int CListBoxControl::LastTop() const
{
    // The highest top index that still fills the client area.
    const int n = m_model.Count();
    if (n == 0)
        return 0;
    const int h = ClientHeight();
    int used = 0;
    int top = n;
    // Works back from the end while whole rows fit. Ten rows of 16 in a height of 100 take six
    // rows (96), giving 4.
    while (top > 0 && used + HeightOf(top - 1) <= h) {
        used += HeightOf(top - 1);
        --top;
    }
    // If even the last row is taller than the client area, top is still n here, and the last item
    // becomes the top.
    return std::min(top, n - 1);
}

// Clamps any request, so callers may pass an index too large or negative. The scroll bar is
// brought up to date even when the top stays, because the item count or the client height may have
// changed.
void CListBoxControl::SetTop(int top)
{
    top = std::clamp(top, 0, LastTop());
    if (top != m_model.TopIndex()) {
        m_model.SetTopIndex(top);
        InvalidateRect(m_hwnd, nullptr, FALSE);
    }
    UpdateScrollBar();
}

void CListBoxControl::EnsureVisible(int index)
{
    if (!m_model.Valid(index))
        return;
    if (index < m_model.TopIndex()) {
        SetTop(index);
        return;
    }
    const CRect r = ItemRect(index);
    if (r.bottom <= ClientHeight())
        return;
    int top = m_model.TopIndex();
    int bottom = r.bottom;
    // Drops rows from the top until the item's bottom fits, which scrolls no further than needed.
    // With rows of 16, height 100 and top 0, item 7 ends at 128; dropping two rows gives 96, so
    // the top becomes 2. A row taller than the window stops at top == index and shows its
    // beginning.
    while (top < index && bottom > ClientHeight()) {
        bottom -= HeightOf(top);
        ++top;
    }
    SetTop(top);
}

void CListBoxControl::UpdateScrollBar()
{
    const DWORD style = Style();
    if (m_vscroll) {
        SCROLLINFO si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        if (style & LBS_DISABLENOSCROLL)
            si.fMask |= SIF_DISABLENOSCROLL;
        si.nMin = 0;
        // The vertical bar counts items, and its range includes both ends. Ten items with a page
        // of 6 give nMax 9 and a furthest position of 9 - 6 + 1 = 4, the same as LastTop for fixed
        // rows.
        si.nMax = std::max(0, m_model.Count() - 1);
        si.nPage = static_cast<UINT>(m_model.Count() ? VisibleCount() : 1);
        if (m_model.Count() == 0)
            si.nMax = 0;
        si.nPos = m_model.TopIndex();
        ::SetScrollInfo(m_hwnd, SB_VERT, &si, TRUE);
    }
    if (m_hscroll && m_extent > 0) {
        SCROLLINFO si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        if (style & LBS_DISABLENOSCROLL)
            si.fMask |= SIF_DISABLENOSCROLL;
        si.nMin = 0;
        // The horizontal bar counts pixels: an extent of 200 in a width of 150 scrolls from 0 to
        // 50.
        si.nMax = m_extent - 1;
        si.nPage = static_cast<UINT>(std::max(1, ClientWidth()));
        si.nPos = m_scrollX;
        ::SetScrollInfo(m_hwnd, SB_HORZ, &si, TRUE);
    }
}

void CListBoxControl::FitIntegralHeight()
{
    // Whole items only, as dialogs lay lists out.
    if (m_inFit || m_combo || (Style() & (LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWVARIABLE)) || m_itemHeight <= 0)
        return;
    const int client = ClientHeight();
    // The first height seen is kept and later fits start from it, not from the fitted one. A
    // wanted 100 gives 96 with rows of 16, and 100 again if the rows become 20; starting from 96
    // would give 80.
    if (m_wantedHeight < 0)
        m_wantedHeight = client;
    const int want = std::max(1, m_wantedHeight / m_itemHeight) * m_itemHeight;
    m_fittedHeight = want;
    if (want == client || m_wantedHeight <= 0)
        return;
    CRect window;
    GetWindowRect(m_hwnd, &window);
    // SetWindowPos sends size messages before it returns, and the flag makes a nested call to this
    // method return at once.
    m_inFit = true;
    // The window changes by the client area's difference, so borders and bars keep their size. A
    // client height below one row grows to a full row.
    SetWindowPos(m_hwnd, nullptr, 0, 0, window.Width(), window.Height() - (client - want),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_inFit = false;
}

int CListBoxControl::DefaultItemHeight()
{
    return FontLineHeight();
}

void CListBoxControl::MeasureFixed()
{
    MEASUREITEMSTRUCT mi;
    mi.CtlType = CtlType();
    mi.CtlID = OwnerId();
    mi.itemID = 0;
    mi.itemWidth = static_cast<UINT>(ClientWidth());
    // The font's line height is filled in beforehand, so it stands if the owner leaves the message
    // unanswered.
    mi.itemHeight = static_cast<UINT>(DefaultItemHeight());
    if (HWND owner = OwnerWindow())
        SendMessage(owner, WM_MEASUREITEM, mi.CtlID, reinterpret_cast<LPARAM>(&mi));
    m_itemHeight = std::max<int>(1, static_cast<int>(mi.itemHeight));
}

void CListBoxControl::MeasureItem(int index)
{
    if (!Variable() || !m_model.Valid(index))
        return;
    MEASUREITEMSTRUCT mi;
    mi.CtlType = CtlType();
    mi.CtlID = OwnerId();
    mi.itemID = static_cast<UINT>(index);
    mi.itemWidth = static_cast<UINT>(ClientWidth());
    mi.itemHeight = static_cast<UINT>(m_itemHeight);
    mi.itemData = m_model.At(index).data;
    // The owner's handler may destroy the list or remove the item. The handle is copied first so
    // that it can be tested afterwards without touching this object.
    const HWND hwnd = m_hwnd;
    if (HWND owner = OwnerWindow())
        SendMessage(owner, WM_MEASUREITEM, mi.CtlID, reinterpret_cast<LPARAM>(&mi));
    if (IsWindow(hwnd) && m_model.Valid(index))
        m_model.At(index).height = std::max<int>(1, static_cast<int>(mi.itemHeight));
}

// ---- items ---------------------------------------------------------------

void CListBoxControl::Changed()
{
    // Setting the same top index clamps it again, so the list scrolls back when fewer rows remain
    // below.
    SetTop(m_model.TopIndex());
    UpdateScrollBar();
    if (!(Style() & LBS_NOREDRAW))
        InvalidateRect(m_hwnd, nullptr, FALSE);
}

// lParam is the text when the list holds strings, with null taken as empty; otherwise it is the
// item's data value. index counts just for unsorted insertion.
int CListBoxControl::AddItem(int index, LPARAM lParam, bool sorted)
{
    CListBoxModel::Item item;
    if (HasStrings()) {
        const char* text = reinterpret_cast<const char*>(lParam);
        item.text = text ? text : "";
    } else {
        item.data = static_cast<ULONG_PTR>(lParam);
    }
    item.height = m_itemHeight;
    const int at = sorted ? m_model.Add(std::move(item)) : m_model.Insert(index, std::move(item));
    if (at < 0)
        return LB_ERR;
    const HWND hwnd = m_hwnd;
    // Measuring comes after insertion because WM_MEASUREITEM names the item by its index, which a
    // sorted list settles during the insertion. Until then the item carries the common height.
    MeasureItem(at);
    if (!IsWindow(hwnd))
        return at;
    Changed();
    return at;
}

// Must run while the item is still in the model, since its data goes into the message. The index
// has to be valid. A list that is not owner-drawn sends nothing for items whose data is zero.
void CListBoxControl::SendDelete(int index)
{
    const CListBoxModel::Item& item = m_model.At(index);
    if (!OwnerDraw() && item.data == 0)
        return;
    DELETEITEMSTRUCT di;
    di.CtlType = CtlType();
    di.CtlID = OwnerId();
    di.itemID = static_cast<UINT>(index);
    di.hwndItem = ItemWindow();
    di.itemData = item.data;
    if (HWND owner = OwnerWindow())
        SendMessage(owner, WM_DELETEITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
}

int CListBoxControl::DeleteItem(int index)
{
    if (!m_model.Valid(index))
        return LB_ERR;
    const HWND hwnd = m_hwnd;
    SendDelete(index);
    // The index is checked again because the owner may have removed items, or the whole list,
    // while handling WM_DELETEITEM.
    if (!IsWindow(hwnd) || !m_model.Valid(index))
        return LB_ERR;
    const int left = m_model.Delete(index);
    if (m_hot >= m_model.Count())
        m_hot = -1;
    Changed();
    return left;
}

void CListBoxControl::ResetItems()
{
    const HWND hwnd = m_hwnd;
    // The owner hears about every item before the model is emptied in one step, so indices stay
    // put during the round. The loop ends early if a handler destroys the window.
    for (int i = 0; i < m_model.Count() && IsWindow(hwnd); ++i)
        SendDelete(i);
    if (!IsWindow(hwnd))
        return;
    m_model.Reset();
    m_hot = -1;
    m_scrollX = 0;
    Changed();
}

// ---- user selection ------------------------------------------------------

void CListBoxControl::UserSelect(int index, bool shift, bool ctrl, bool notify)
{
    if (!m_model.Valid(index) || (Style() & LBS_NOSEL))
        return;
    // Read before ClickItem moves the caret: a click that leaves the selection alone may still
    // move the focus rectangle and need a redraw.
    const int oldCaret = m_model.Caret();
    const bool changed = m_model.ClickItem(index, shift, ctrl);
    EnsureVisible(index);
    if (changed || oldCaret != index)
        InvalidateRect(m_hwnd, nullptr, FALSE);
    // Notifying comes last because the parent may destroy the list in its handler; callers test
    // the window before going on.
    if (changed && notify)
        NotifyOwner(LBN_SELCHANGE);
}

void CListBoxControl::KeyDownMove(UINT vk)
{
    const int n = m_model.Count();
    if (n == 0)
        return;
    const int caret = m_model.Valid(m_model.Caret()) ? m_model.Caret() : -1;
    // A page keeps one row in common with the previous view: six visible rows move the caret by
    // five.
    const int page = std::max(1, VisibleCount() - 1);
    int target = caret;
    switch (vk) {
    case VK_UP:
    // Without a valid caret, the arrow and page keys start at the first item.
    case VK_LEFT: target = caret < 0 ? 0 : caret - 1; break;
    case VK_DOWN:
    case VK_RIGHT: target = caret < 0 ? 0 : caret + 1; break;
    case VK_PRIOR: target = caret < 0 ? 0 : caret - page; break;
    case VK_NEXT: target = caret < 0 ? 0 : caret + page; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = n - 1; break;
    default: return;
    }
    target = std::clamp(target, 0, n - 1);
    const bool shift = KeyDown(VK_SHIFT);
    const bool ctrl = KeyDown(VK_CONTROL);
    const Mode mode = m_model.GetMode();
    if (mode == Mode::Multiple || (mode == Mode::Extended && ctrl && !shift)) {
        // The caret moves alone.
        m_model.SetCaret(target);
        EnsureVisible(target);
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return;
    }
    // Pressing a key at either end of a single-selection list would choose the same item again, so
    // it just scrolls into view and the parent hears nothing.
    if (mode == Mode::Single && target == m_model.CurSel()) {
        EnsureVisible(target);
        return;
    }
    UserSelect(target, shift && mode == Mode::Extended, false, true);
}

void CListBoxControl::TypeAhead(unsigned char ch)
{
    if (!HasStrings() || ch < 0x20)
        return;
    const char text[2] = {static_cast<char>(ch), 0};
    // Each key searches afresh for one letter, starting after the caret, so pressing it repeatedly
    // steps through the items that begin with it.
    const int found = m_model.FindPrefix(m_model.Caret(), text);
    if (found < 0)
        return;
    if (m_model.GetMode() == Mode::Multiple) {
        m_model.SetCaret(found);
        EnsureVisible(found);
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return;
    }
    UserSelect(found, false, false, true);
}

void CListBoxControl::TrackMouse(CPoint p)
{
    bool outside = false;
    const int index = ItemAt(p, &outside);
    if (index < 0)
        return;
    const Mode mode = m_model.GetMode();
    if (mode == Mode::Multiple) {
        m_model.SetCaret(index);
        EnsureVisible(index);
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return;
    }
    if (mode == Mode::Single && index == m_model.CurSel())
        return;
    // In extended mode a drag acts as a Shift+click, stretching the range to the item under the
    // pointer.
    UserSelect(index, mode == Mode::Extended, false, true);
}

// While dropped the list follows the pointer with its hot item, and a
// click outside it cancels.
void CListBoxControl::DroppedMove(CPoint p)
{
    CRect client;
    GetClientRect(m_hwnd, &client);
    // Leaving the client area keeps the last hot item.
    if (!client.PtInRect(p))
        return;
    const int index = ItemAt(p, nullptr);
    if (index != m_hot) {
        m_hot = index;
        InvalidateRect(m_hwnd, nullptr, FALSE);
    }
}

// A press outside the window cancels, one on the window's own frame goes to the scroll bar, and
// one on the rows just marks the hot item. The choice itself is made in DroppedButtonUp.
void CListBoxControl::DroppedButtonDown(CPoint p)
{
    const HWND hwnd = m_hwnd;
    CRect client;
    GetClientRect(hwnd, &client);
    POINT screen = p;
    ClientToScreen(hwnd, &screen);
    CRect window;
    GetWindowRect(hwnd, &window);
    if (!window.PtInRect(screen)) {
        SendMessage(m_combo, CBX_LISTCANCEL, 0, MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
        return;
    }
    if (!client.PtInRect(p)) {
        // The list's own scroll bar.
        const LPARAM sp = MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
        // The press arrived as a client message, so the hit test is asked for here; its answer
        // tells the default handling which part of the bar was pressed.
        const LRESULT hit = DefWindowProc(hwnd, WM_NCHITTEST, 0, sp);
        DefWindowProc(hwnd, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), sp);
        return;
    }
    m_hot = ItemAt(p, nullptr);
    InvalidateRect(hwnd, nullptr, FALSE);
}

void CListBoxControl::DroppedButtonUp(CPoint p)
{
    CRect client;
    GetClientRect(m_hwnd, &client);
    if (!client.PtInRect(p))
        return;
    const int index = ItemAt(p, nullptr);
    if (index >= 0)
        SendMessage(m_combo, CBX_LISTPICK, static_cast<WPARAM>(index), 1);
}

void CListBoxControl::ButtonDown(UINT flags, CPoint p, bool dblClk)
{
    if (m_dropped) {
        DroppedButtonDown(p);
        return;
    }
    if (m_combo)
        return;
    const HWND hwnd = m_hwnd;
    if (!m_focused) {
        // SetFocus runs focus handlers before it returns, and they may destroy the list. The item
        // is looked up afterwards, so it matches any scrolling or item changes they made.
        SetFocus(hwnd);
        if (!IsWindow(hwnd))
            return;
    }
    bool outside = false;
    const int index = ItemAt(p, &outside);
    if (index >= 0 && !outside)
        UserSelect(index, (flags & MK_SHIFT) != 0, (flags & MK_CONTROL) != 0, true);
    if (!IsWindow(hwnd))
        return;
    // Tracking and capture begin even when the press hit no item, so a drag from empty space can
    // still select.
    m_tracking = true;
    SetCapture(hwnd);
    if (dblClk && index >= 0 && !outside)
        NotifyOwner(LBN_DBLCLK);
}

int CListBoxControl::FindItem(WPARAM start, LPARAM key, bool exact)
{
    // A start of -1 arrives as a huge unsigned WPARAM, and the casts turn it back into -1, meaning
    // from the top.
    const int from = static_cast<int>(static_cast<INT_PTR>(start));
    // Without strings the key is compared with the items' data, and exact makes no difference.
    if (!HasStrings())
        return m_model.FindData(from, static_cast<ULONG_PTR>(key));
    const char* text = reinterpret_cast<const char*>(key);
    const CString s(text ? text : "");
    return exact ? m_model.FindExact(from, s) : m_model.FindPrefix(from, s);
}
