// The tree view's message map: the TVM_ requests, the mouse, the keys
// with the type-ahead search, scrolling and focus, and the class
// procedure.
#include <algorithm>
#include <cstring>

#include "platform/controls/CommonControls.h"
#include "platform/controls/ControlText.h"
#include "platform/controls/TreeControl.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Paint.h"
#include "platform/window/ScrollBars.h"

// Turns window messages into calls on the model and on the control's own operations. The TVM_
// handlers unpack the two parameters, turn down null pointers where they would have to follow
// them, and hand on the rest. Mouse and key handlers keep a little state from one message to the
// next: a button press records the item that the release may select, and a key press decides
// whether its character reaches the search. Clicks are reported to the owner before the default
// action, which runs only if the answer was zero and the control still exists.
BEGIN_MESSAGE_MAP(CTreeControl, CControlWindow)
    ON_MESSAGE(TVM_INSERTITEM, OnInsertItem)
    ON_MESSAGE(TVM_DELETEITEM, OnDeleteItem)
    ON_MESSAGE(TVM_EXPAND, OnExpand)
    ON_MESSAGE(TVM_GETITEMRECT, OnGetItemRect)
    ON_MESSAGE(TVM_GETCOUNT, OnGetCount)
    ON_MESSAGE(TVM_GETINDENT, OnGetIndent)
    ON_MESSAGE(TVM_SETINDENT, OnSetIndent)
    ON_MESSAGE(TVM_GETIMAGELIST, OnGetImageList)
    ON_MESSAGE(TVM_SETIMAGELIST, OnSetImageList)
    ON_MESSAGE(TVM_GETNEXTITEM, OnGetNextItem)
    ON_MESSAGE(TVM_SELECTITEM, OnSelectItem)
    ON_MESSAGE(TVM_GETITEM, OnGetItem)
    ON_MESSAGE(TVM_SETITEM, OnSetItem)
    ON_MESSAGE(TVM_GETITEMSTATE, OnGetItemState)
    ON_MESSAGE(TVM_GETITEMTEXTSTRING, OnGetItemTextString)
    ON_MESSAGE(TVM_GETVISIBLECOUNT, OnGetVisibleCount)
    ON_MESSAGE(TVM_HITTEST, OnHitTest)
    ON_MESSAGE(TVM_SORTCHILDREN, OnSortChildren)
    ON_MESSAGE(TVM_ENSUREVISIBLE, OnEnsureVisible)
    ON_MESSAGE(TVM_SETITEMHEIGHT, OnSetItemHeight)
    ON_MESSAGE(TVM_GETITEMHEIGHT, OnGetItemHeight)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_ENABLE()
    ON_WM_STYLECHANGED()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONDBLCLK()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEWHEEL()
    ON_WM_VSCROLL()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

// ---- the TVM_ requests ---------------------------------------------------

LRESULT CTreeControl::OnInsertItem(WPARAM, LPARAM lParam)
{
    return lParam ? reinterpret_cast<LRESULT>(Insert(*reinterpret_cast<const TVINSERTSTRUCT*>(lParam))) : 0;
}

LRESULT CTreeControl::OnDeleteItem(WPARAM, LPARAM lParam)
{
    return DeleteItem(reinterpret_cast<HTREEITEM>(lParam));
}

// The last argument is false because a program asked for this; the mouse and key handlers pass
// true.
LRESULT CTreeControl::OnExpand(WPARAM wParam, LPARAM lParam)
{
    return Expand(reinterpret_cast<HTREEITEM>(lParam), static_cast<UINT>(wParam), false);
}

LRESULT CTreeControl::OnGetItemRect(WPARAM wParam, LPARAM lParam)
{
    auto* rect = reinterpret_cast<RECT*>(lParam);
    if (!rect)
        return FALSE;
    HTREEITEM item = nullptr;
    // The item handle arrives in the first bytes of the same RECT that receives the result, so it
    // must be taken out before the rectangle is written. Copying bytes avoids reading a RECT
    // through a pointer to another type.
    std::memcpy(&item, static_cast<const void*>(rect), sizeof(item));
    CRect r;
    if (!ItemRect(item, wParam != 0, &r))
        return FALSE;
    *rect = r;
    return TRUE;
}

LRESULT CTreeControl::OnGetCount(WPARAM, LPARAM)
{
    return static_cast<LRESULT>(m_model.Count());
}

LRESULT CTreeControl::OnGetIndent(WPARAM, LPARAM)
{
    return m_indent;
}

LRESULT CTreeControl::OnSetIndent(WPARAM wParam, LPARAM)
{
    // The smallest indent is 2 * 4 + 3 = 11, which leaves the 9 pixel button one pixel free on
    // each side. A request for 5 therefore stores 11.
    m_indent = std::max(static_cast<int>(wParam), 2 * kButtonHalf + 3);
    Changed();
    return 0;
}

LRESULT CTreeControl::OnGetImageList(WPARAM wParam, LPARAM)
{
    return reinterpret_cast<LRESULT>(wParam == static_cast<WPARAM>(TVSIL_STATE) ? m_stateImages : m_images);
}

LRESULT CTreeControl::OnSetImageList(WPARAM wParam, LPARAM lParam)
{
    // A reference to the chosen member lets one path serve both lists. The previous pointer goes
    // back to the caller and is not deleted here; a null list simply removes the images.
    CImageList*& slot = wParam == static_cast<WPARAM>(TVSIL_STATE) ? m_stateImages : m_images;
    CImageList* old = slot;
    slot = reinterpret_cast<CImageList*>(lParam);
    Changed();
    return reinterpret_cast<LRESULT>(old);
}

LRESULT CTreeControl::OnGetNextItem(WPARAM wParam, LPARAM lParam)
{
    return reinterpret_cast<LRESULT>(NextItem(reinterpret_cast<HTREEITEM>(lParam), static_cast<UINT>(wParam)));
}

LRESULT CTreeControl::OnSelectItem(WPARAM wParam, LPARAM lParam)
{
    auto item = reinterpret_cast<HTREEITEM>(lParam);
    // Null passes this test on purpose: with TVGN_DROPHILITE it clears the drop highlight.
    if (item && !m_model.IsItem(item))
        return FALSE;
    switch (wParam) {
    case TVGN_CARET:
        return Select(item, TVC_UNKNOWN, false);
    case TVGN_DROPHILITE:
        // The old row has to be invalidated before m_drop changes, or its highlight would stay on
        // the screen.
        InvalidateItem(m_drop);
        m_drop = item;
        InvalidateItem(m_drop);
        return TRUE;
    case TVGN_FIRSTVISIBLE:
        if (!item)
            return FALSE;
        // VisibleIndex needs an item that has a row, so the item is brought into view first and
        // only then scrolled to the top.
        EnsureVisible(item);
        ScrollTo(m_model.VisibleIndex(item));
        return TRUE;
    default:
        return FALSE;
    }
}

LRESULT CTreeControl::OnGetItem(WPARAM, LPARAM lParam)
{
    return lParam && GetItem(*reinterpret_cast<TVITEM*>(lParam));
}

LRESULT CTreeControl::OnSetItem(WPARAM, LPARAM lParam)
{
    return lParam && SetItem(*reinterpret_cast<const TVITEM*>(lParam));
}

LRESULT CTreeControl::OnGetItemState(WPARAM wParam, LPARAM lParam)
{
    const CTreeModel::Item* it = m_model.Get(reinterpret_cast<HTREEITEM>(wParam));
    // An unknown item gives 0, the same answer as an item with none of the asked bits set.
    return it ? static_cast<LRESULT>(it->state & static_cast<UINT>(lParam)) : 0;
}

LRESULT CTreeControl::OnGetItemTextString(WPARAM wParam, LPARAM lParam)
{
    const CTreeModel::Item* it = m_model.Get(reinterpret_cast<HTREEITEM>(wParam));
    auto* out = reinterpret_cast<CString*>(lParam);
    if (!out)
        return FALSE;
    *out = it ? it->text : CString();
    return it != nullptr;
}

LRESULT CTreeControl::OnGetVisibleCount(WPARAM, LPARAM)
{
    CRect client;
    GetClientRect(m_hwnd, &client);
    // Counts whole rows only: a client height of 100 with rows of 16 gives 6, though painting also
    // draws the partly visible seventh.
    return client.Height() / ItemHeight();
}

LRESULT CTreeControl::OnHitTest(WPARAM, LPARAM lParam)
{
    auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
    if (!info)
        return 0;
    info->hItem = HitTest(info->pt, &info->flags);
    return reinterpret_cast<LRESULT>(info->hItem);
}

LRESULT CTreeControl::OnSortChildren(WPARAM, LPARAM lParam)
{
    auto item = reinterpret_cast<HTREEITEM>(lParam);
    // TVI_ROOT is a special value and not an item of the model, so it is let through before IsItem
    // is asked. Both it and null sort the top level.
    if (item && item != TVI_ROOT && !m_model.IsItem(item))
        return FALSE;
    m_model.SortChildren(item == TVI_ROOT ? nullptr : item);
    Changed();
    return TRUE;
}

LRESULT CTreeControl::OnEnsureVisible(WPARAM, LPARAM lParam)
{
    return EnsureVisible(reinterpret_cast<HTREEITEM>(lParam));
}

LRESULT CTreeControl::OnSetItemHeight(WPARAM wParam, LPARAM)
{
    const int old = ItemHeight();
    const int h = static_cast<short>(LOWORD(wParam));
    // The height is read as a signed 16-bit value, so -1 in wParam goes back to the automatic
    // height, as 0 does. Odd heights are rounded up: 17 becomes 18.
    m_fixedHeight = h > 0 ? h + (h & 1) : -1;
    Changed();
    return old;
}

LRESULT CTreeControl::OnGetItemHeight(WPARAM, LPARAM)
{
    return ItemHeight();
}

// ---- the window ----------------------------------------------------------

BOOL CTreeControl::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased because OnPaint fills the whole client area; erasing here
    // as well would only add flicker.
    return TRUE;
}

void CTreeControl::OnSize(UINT, int, int)
{
    Changed();
}

LRESULT CTreeControl::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    m_font = reinterpret_cast<CFont*>(wParam);
    // A zero low word in lParam asks for no redraw. The top row is still clamped then, because
    // another font can change the row height and with it the number of rows that fit.
    if (LOWORD(lParam))
        Changed();
    else
        ClampTop();
    return 0;
}

LRESULT CTreeControl::OnGetFont(WPARAM, LPARAM)
{
    // Null when no font was set; the default that Font falls back on is not reported.
    return reinterpret_cast<LRESULT>(m_font);
}

void CTreeControl::OnSetFocus(HWND)
{
    m_focused = true;
    // The selected row looks different with and without the focus, so it is redrawn on both
    // changes.
    InvalidateItem(m_selected);
    NMHDR nm;
    Notify(NM_SETFOCUS, nm);
}

void CTreeControl::OnKillFocus(HWND)
{
    m_focused = false;
    InvalidateItem(m_selected);
    NMHDR nm;
    Notify(NM_KILLFOCUS, nm);
}

void CTreeControl::OnEnable(BOOL)
{
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

void CTreeControl::OnStyleChanged(int, STYLESTRUCT*)
{
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

UINT CTreeControl::OnGetDlgCode()
{
    // Inside a dialog the arrow keys would otherwise move the focus to another control, and typed
    // characters could be taken as mnemonics instead of reaching the search.
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

// ---- mouse ---------------------------------------------------------------

void CTreeControl::ButtonDown(CPoint point, bool dblClk)
{
    // SetFocus and the notifications can run code that destroys this control, so the handle is
    // kept in a local for the Alive tests.
    const HWND self = m_hwnd;
    if (GetFocus() != self) {
        SetFocus(self);
        if (!Alive(self))
            return;
    }
    UINT flags = 0;
    HTREEITEM item = HitTest(point, &flags);
    if (flags & TVHT_ONITEMBUTTON) {
        // The press state is set before Expand, after which this object is not touched again. The
        // button toggles on the press, and the release then only reports NM_CLICK since no item is
        // recorded. A double click toggles once more, so two fast clicks act as two.
        m_pressing = !dblClk;
        m_pressed = nullptr;
        Expand(item, TVE_TOGGLE, true);
        return;
    }
    // With full row selection, the indent and the space right of the label count as the item too.
    const bool onItem = (flags & TVHT_ONITEM) ||
                        ((Style() & TVS_FULLROWSELECT) && (flags & (TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT)));
    if (dblClk) {
        // Clearing this keeps the release that ends a double click from sending another NM_CLICK.
        m_pressing = false;
        NMHDR nm;
        const LRESULT handled = Notify(NM_DBLCLK, nm);
        // Alive must come first, as the tests after it read members. The item is checked again
        // because the owner may have deleted it while handling NM_DBLCLK.
        if (Alive(self) && !handled && onItem && m_model.IsItem(item) && m_model.HasChildren(item))
            Expand(item, TVE_TOGGLE, true);
        return;
    }
    m_pressing = true;
    m_pressed = onItem ? item : nullptr;
    // Capture brings the release here even when the pointer has left the window.
    SetCapture(self);
}

void CTreeControl::OnLButtonDown(UINT, CPoint point)
{
    ButtonDown(point, false);
}

void CTreeControl::OnLButtonDblClk(UINT, CPoint point)
{
    ButtonDown(point, true);
}

void CTreeControl::OnLButtonUp(UINT, CPoint point)
{
    if (!m_pressing)
        return;
    const HWND self = m_hwnd;
    m_pressing = false;
    // Copied before ReleaseCapture, which sends WM_CAPTURECHANGED at once; OnCaptureChanged then
    // clears m_pressed.
    HTREEITEM pressed = m_pressed;
    m_pressed = nullptr;
    if (GetCapture() == self)
        ReleaseCapture();
    NMHDR nm;
    const LRESULT handled = Notify(NM_CLICK, nm);
    if (!Alive(self) || handled || !m_model.IsItem(pressed))
        return;
    UINT flags = 0;
    // Selects only if the button comes up over the item it went down on, so dragging off an item
    // cancels the click.
    if (HitTest(point, &flags) == pressed)
        Select(pressed, TVC_BYMOUSE, false);
}

void CTreeControl::OnCaptureChanged(HWND)
{
    // Losing the capture abandons the press, and a later release is then ignored.
    m_pressing = false;
    m_pressed = nullptr;
}

void CTreeControl::RightButtonDown()
{
    if (GetFocus() != m_hwnd)
        SetFocus(m_hwnd);
    // Lets OnRButtonUp ignore a release whose press went to another window.
    m_rightPressing = true;
}

void CTreeControl::OnRButtonDown(UINT, CPoint)
{
    RightButtonDown();
}

void CTreeControl::OnRButtonDblClk(UINT, CPoint)
{
    RightButtonDown();
}

void CTreeControl::OnRButtonUp(UINT, CPoint point)
{
    if (!m_rightPressing)
        return;
    m_rightPressing = false;
    const HWND self = m_hwnd;
    NMHDR nm;
    if (Notify(NM_RCLICK, nm) || !Alive(self))
        return;
    POINT p = point;
    ClientToScreen(self, &p);
    // WM_CONTEXTMENU carries screen coordinates in two 16-bit halves. The WORD casts keep negative
    // positions, found on monitors left of or above the primary one, from spilling into the other
    // half.
    SendMessage(self, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(self),
                MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

BOOL CTreeControl::OnMouseWheel(UINT, short delta, CPoint)
{
    const int steps = delta / WHEEL_DELTA;
    // One notch away from the user is a delta of 120, so steps is 1 and the view moves up three
    // rows.
    ScrollTo(m_top - 3 * steps);
    return FALSE;
}

void CTreeControl::OnVScroll(UINT code, UINT, HWND)
{
    // The targets below may lie outside the rows, such as -1 for SB_LINEUP at the top or the row
    // count for SB_BOTTOM, so ScrollTo has to bring them into range.
    const int rows = RowsPerPage();
    switch (code) {
    case SB_LINEUP: ScrollTo(m_top - 1); break;
    case SB_LINEDOWN: ScrollTo(m_top + 1); break;
    case SB_PAGEUP: ScrollTo(m_top - rows); break;
    case SB_PAGEDOWN: ScrollTo(m_top + rows); break;
    case SB_TOP: ScrollTo(0); break;
    case SB_BOTTOM: ScrollTo(m_model.VisibleCount()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO si;
        // The position is asked for because the message itself carries only 16 bits of it, too few
        // for a very long tree.
        si.fMask = SIF_TRACKPOS;
        GetScrollInfo(m_hwnd, SB_VERT, &si);
        ScrollTo(si.nTrackPos);
        break;
    }
    default: break;
    }
}

// ---- keys ----------------------------------------------------------------

void CTreeControl::OnKeyDown(UINT vk, UINT, UINT)
{
    const HWND self = m_hwnd;
    NMTVKEYDOWN nm;
    nm.wVKey = static_cast<WORD>(vk);
    // A non-zero answer holds back only the character that follows; the key's own action below
    // still runs.
    m_charIgnored = Notify(TVN_KEYDOWN, nm.hdr) != 0;
    if (!Alive(self))
        return;
    // Looked up after the notification, since the owner may have deleted the selected item in it.
    HTREEITEM sel = m_model.IsItem(m_selected) ? m_selected : nullptr;
    HTREEITEM target = nullptr;
    switch (vk) {
    case VK_UP:
        target = sel ? m_model.PrevVisible(sel) : m_model.Root();
        break;
    case VK_DOWN:
        target = sel ? m_model.NextVisible(sel) : m_model.Root();
        break;
    case VK_HOME:
        target = m_model.Root();
        break;
    case VK_END:
        target = m_model.LastVisible();
        break;
    case VK_PRIOR:
    case VK_NEXT: {
        // A page step is one row short of a full page, so one row stays as context. With 8 rows
        // per page, Page Down from row 10 goes to 17 and Page Up to 3. In an empty tree last is
        // -1, and the inner max keeps the bounds of clamp in order.
        const int rows = std::max(1, RowsPerPage() - 1);
        const int row = sel ? m_model.VisibleIndex(sel) : 0;
        const int last = m_model.VisibleCount() - 1;
        target = m_model.VisibleAt(std::clamp(vk == VK_NEXT ? row + rows : row - rows, 0, std::max(last, 0)));
        break;
    }
    case VK_LEFT:
        // The first press closes an open item and the next one moves to its parent; a top-level
        // item has no parent, so nothing happens there.
        if (sel && m_model.IsExpanded(sel) && m_model.HasChildren(sel))
            Expand(sel, TVE_COLLAPSE, true);
        else if (sel)
            target = m_model.Parent(sel);
        break;
    case VK_RIGHT:
        if (sel && m_model.HasChildren(sel)) {
            if (!m_model.IsExpanded(sel))
                Expand(sel, TVE_EXPAND, true);
            else
                target = m_model.FirstChild(sel);
        }
        break;
    case VK_ADD:
        if (sel)
            Expand(sel, TVE_EXPAND, true);
        break;
    case VK_SUBTRACT:
        if (sel)
            Expand(sel, TVE_COLLAPSE, true);
        break;
    case VK_BACK:
        if (sel)
            target = m_model.Parent(sel);
        break;
    case VK_RETURN: {
        NMHDR ret;
        Notify(NM_RETURN, ret);
        break;
    }
    default:
        break;
    }
    // Target stays null when a key only expands, collapses or notifies, and when there is no row
    // to move to; the selection is then left alone.
    if (target && Alive(self))
        Select(target, TVC_BYKEYBOARD, false);
}

void CTreeControl::OnChar(UINT code, UINT, UINT)
{
    const char ch = static_cast<char>(code);
    if (m_charIgnored) {
        m_charIgnored = false;
        return;
    }
    // The unsigned cast keeps accented characters from 0x80 up, which are negative in a signed
    // char, from being dropped along with Backspace, Enter and Escape.
    if (static_cast<unsigned char>(ch) < ' ')
        return;
    const DWORD now = GetMessageTime();
    // Unsigned subtraction gives the right gap even when the tick counter wraps: from 0xFFFFFF00
    // to 0x100 is 512 milliseconds, still the same search.
    if (now - m_searchTime > kSearchPause)
        m_search.Empty();
    m_searchTime = now;
    m_search += ch;
    const int count = m_model.VisibleCount();
    if (count == 0)
        return;
    HTREEITEM sel = m_model.IsItem(m_selected) ? m_selected : nullptr;
    // A new search starts after the selected item; a longer one may stay on it.
    HTREEITEM start = sel;
    if (!start)
        start = m_model.Root();
    else if (m_search.GetLength() == 1)
        start = m_model.NextVisible(start) ? m_model.NextVisible(start) : m_model.Root();
    HTREEITEM h = start;
    // Goes round the visible rows at most once, wrapping from the last to the first. For a new
    // search the selected row is thus tested last; with no match the selection stays and the typed
    // text is kept.
    for (int i = 0; i < count; ++i) {
        if (StartsWithNoCase1252(m_model.Get(h)->text.str(), m_search.str())) {
            Select(h, TVC_BYKEYBOARD, false);
            return;
        }
        h = m_model.NextVisible(h);
        if (!h)
            h = m_model.Root();
    }
}

LRESULT TreeViewWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProc<CTreeControl>(hwnd, message, wParam, lParam);
}
