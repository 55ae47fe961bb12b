// The tree view's class procedure: the items (TreeModel.h), the rows it
// shows, drawing, the mouse and the keys, and the notifications.
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/controls/ControlWindowProc.h"
#include "platform/controls/CommonControls.h"
#include "platform/controls/ControlLook.h"
#include "platform/controls/ControlText.h"
#include "platform/controls/TreeCtrl.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Paint.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/WindowTree.h"

namespace {

constexpr int kDefaultIndent = 19;
constexpr int kButtonHalf = 4;  // the expand button is 9 pixels square
// In milliseconds, the unit of GetMessageTime. A longer gap between two typed characters makes
// Char start a new search string.
constexpr DWORD kSearchPause = 1000;

// Keeps a view (selection, first row, press and search state) over the items in m_model, and
// Handle turns messages into calls on both. Notify runs the parent's handler before it returns,
// and that handler may delete items or destroy this window. Code that goes on using members after
// a notification therefore keeps the window handle in a local, tests Alive with it and checks its
// item handles with IsItem again. Whatever alters the number or height of rows ends in Changed.
class CTreeControl : public CWindowExtra {
public:
    explicit CTreeControl(HWND hwnd) : m_hwnd(hwnd) {}
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    DWORD Style() const { return static_cast<DWORD>(GetWindowLongPtr(m_hwnd, GWL_STYLE)); }
    // Compares only the pointer stored for the window with this and reads no member. The handle
    // must come from a local copy taken before the notification, because m_hwnd goes away with the
    // object.
    bool Alive(HWND self) const { return GetWindowExtraAs<CTreeControl>(self) == this; }
    CFont* Font() const { return m_font ? m_font : look::DefaultControlFont(); }
    CFont* BoldFont();
    int TextHeight() const;
    int ItemHeight() const;
    int RowsPerPage() const;
    int RootShift() const;
    int ItemLeft(HTREEITEM item) const;
    // Zero stands for no usable image list, and the layout code then leaves out the gap after the
    // image too.
    int ImageWidth() const { return m_images && m_images->IsCreated() ? m_images->GetImageSize().cx : 0; }
    int TextWidth(HTREEITEM item);
    CRect RowRect(int row) const;
    bool TextRect(HTREEITEM item, CRect* rect);

    LRESULT Notify(UINT code, NMHDR& header);
    void FillItem(TVITEM& out, HTREEITEM item) const;

    HTREEITEM Insert(const TVINSERTSTRUCT& insert);
    bool DeleteItem(HTREEITEM item);
    bool DeleteAll();
    bool Select(HTREEITEM item, UINT action, bool forced);
    bool Expand(HTREEITEM item, UINT code, bool byUser);
    bool EnsureVisible(HTREEITEM item);
    void ScrollTo(int top);
    void ClampTop();
    void UpdateScroll();
    void Changed();
    void InvalidateItem(HTREEITEM item);

    HTREEITEM NextItem(HTREEITEM item, UINT code) const;
    bool GetItem(TVITEM& item) const;
    bool SetItem(const TVITEM& item);
    HTREEITEM HitTest(POINT point, UINT* flags);
    bool ItemRect(HTREEITEM item, bool textOnly, CRect* rect);

    void Paint();
    void DrawRow(CDC& dc, HTREEITEM item, int y, int h, const CRect& client);
    void ButtonDown(CPoint point, bool dblClk);
    void ButtonUp(CPoint point);
    void KeyDown(UINT vk);
    void Char(char ch);
    void VScroll(UINT code);

    HWND m_hwnd;
    CTreeModel m_model;
    // Mirrored by the TVIS_SELECTED bit in the item's state. Select changes both together, so a
    // new selection should go through it.
    HTREEITEM m_selected = nullptr;
    HTREEITEM m_drop = nullptr;
    // An index into the rows currently shown, not an item, so expanding, collapsing or deleting
    // above it changes which item is first. ClampTop keeps it in range.
    int m_top = 0;
    // Both image lists belong to the caller: TVM_SETIMAGELIST swaps the pointer and hands back the
    // old one, and nothing here deletes them.
    CImageList* m_images = nullptr;
    CImageList* m_stateImages = nullptr;
    int m_indent = kDefaultIndent;
    // A value of zero or less makes ItemHeight work the height out from the font and the images.
    int m_fixedHeight = -1;
    CFont* m_font = nullptr;
    std::unique_ptr<CFont> m_bold;
    // The font m_bold was derived from, kept to notice when Font() returns another one.
    CFont* m_boldFrom = nullptr;
    bool m_focused = false;
    // True between a left press and its release. m_pressed is the item that release may select, or
    // null when the press should lead to a click without a selection.
    bool m_pressing = false;
    bool m_rightPressing = false;
    HTREEITEM m_pressed = nullptr;
    // Set when the parent returned nonzero to TVN_KEYDOWN, so that Char drops the character
    // belonging to that key.
    bool m_charIgnored = false;
    CString m_search;
    DWORD m_searchTime = 0;
};

// Derives the bold face from the control's font on first use and keeps it. The result is owned by
// m_bold and stays valid only until a call finds a different base font.
CFont* CTreeControl::BoldFont()
{
    CFont* base = Font();
    if (!m_bold || m_boldFrom != base) {
        LOGFONT lf = base->LogFont();
        lf.lfWeight = FW_BOLD;
        m_bold = std::make_unique<CFont>();
        m_bold->CreateFontIndirect(&lf);
        m_boldFrom = base;
    }
    return m_bold.get();
}

int CTreeControl::TextHeight() const
{
    auto dc = CDC::Recording();
    dc->SelectObject(Font());
    return look::LineHeight(*dc);
}

// Takes the larger of text plus 3 and image plus 1, then rounds up to even. Text of 13 pixels
// gives 16; with 16-pixel images the larger value is 17, which becomes 18. A fixed height was
// already made even by TVM_SETITEMHEIGHT.
int CTreeControl::ItemHeight() const
{
    if (m_fixedHeight > 0)
        return m_fixedHeight;
    int h = TextHeight() + 3;
    if (m_images && m_images->IsCreated())
        h = std::max(h, static_cast<int>(m_images->GetImageSize().cy) + 1);
    // Even, so that the dotted lines meet from row to row.
    return h + (h & 1);
}

// Counts whole rows only, so 100 pixels with 16-pixel rows give 6. The minimum of 1 keeps paging
// and the scroll range meaningful when the window is lower than one row.
int CTreeControl::RowsPerPage() const
{
    CRect client;
    GetClientRect(m_hwnd, &client);
    return std::max(1, client.Height() / ItemHeight());
}

// Returns 1 when top-level items get an indent column of their own for lines and buttons,
// otherwise 0. The style TVS_LINESATROOT alone is not enough; lines or buttons must be on as well.
int CTreeControl::RootShift() const
{
    const DWORD style = Style();
    return (style & TVS_LINESATROOT) && (style & (TVS_HASLINES | TVS_HASBUTTONS)) ? 1 : 0;
}

// The left edge of the image, or of the text if there are no images. With the default indent of
// 19, an item at level 2 with the root column starts at (2 + 1) * 19 = 57.
int CTreeControl::ItemLeft(HTREEITEM item) const
{
    return (m_model.Level(item) + RootShift()) * m_indent;
}

int CTreeControl::TextWidth(HTREEITEM item)
{
    const CTreeModel::Item* it = m_model.Get(item);
    if (!it)
        return 0;
    auto dc = CDC::Recording();
    dc->SelectObject((it->state & TVIS_BOLD) ? BoldFont() : Font());
    return dc->GetTextExtent(it->text).cx;
}

// Takes an index among all shown rows and gives client coordinates. With m_top 10 and 16-pixel
// rows, row 12 spans 32 to 48. A row scrolled out of view gets a rectangle outside the client
// area.
CRect CTreeControl::RowRect(int row) const
{
    CRect client;
    GetClientRect(m_hwnd, &client);
    const int h = ItemHeight();
    return CRect(0, (row - m_top) * h, client.right, (row - m_top + 1) * h);
}

// Fails, leaving the rectangle alone, for an item that has no row. The 4 extra pixels give the
// text a margin of 2 on both sides, which DrawRow relies on when it insets the text by 2.
bool CTreeControl::TextRect(HTREEITEM item, CRect* rect)
{
    const int row = m_model.VisibleIndex(item);
    if (row < 0)
        return false;
    const CRect r = RowRect(row);
    const int img = ImageWidth();
    const int x = ItemLeft(item) + (img ? img + 2 : 0);
    *rect = CRect(x, r.top, x + TextWidth(item) + 4, r.bottom);
    return true;
}

// Sends WM_NOTIFY synchronously, so the handler has finished when this returns. Without a parent
// the result is 0, which the callers take as no objection.
LRESULT CTreeControl::Notify(UINT code, NMHDR& header)
{
    header.hwndFrom = m_hwnd;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(m_hwnd));
    header.code = code;
    const HWND parent = GetParent(m_hwnd);
    return parent ? SendMessage(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) : 0;
}

// The text pointer refers to the item's own string and is not a copy, so it holds only while the
// item exists and its text is unchanged. An item not found leaves the handle and values at their
// defaults, though the masks are still set.
void CTreeControl::FillItem(TVITEM& out, HTREEITEM item) const
{
    out = TVITEM();
    out.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM | TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    out.stateMask = 0xFFFF;
    if (const CTreeModel::Item* it = m_model.Get(item)) {
        out.hItem = item;
        out.state = it->state;
        out.lParam = it->data;
        out.pszText = const_cast<LPSTR>(it->text.c_str());
        out.cchTextMax = it->text.GetLength() + 1;
        out.iImage = it->image;
        out.iSelectedImage = it->selectedImage;
    }
}

void CTreeControl::Changed()
{
    // Clamping comes first because UpdateScroll publishes m_top as the scroll bar position.
    ClampTop();
    UpdateScroll();
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

void CTreeControl::InvalidateItem(HTREEITEM item)
{
    const int row = m_model.VisibleIndex(item);
    if (row < 0)
        return;
    const CRect r = RowRect(row);
    InvalidateRect(m_hwnd, &r, TRUE);
}

void CTreeControl::ClampTop()
{
    // With 10 rows and 4 to a page the last allowed top is 6, which leaves the final page full.
    // When everything fits, it is 0.
    const int maxTop = std::max(0, m_model.VisibleCount() - RowsPerPage());
    m_top = std::clamp(m_top, 0, maxTop);
}

void CTreeControl::UpdateScroll()
{
    if (Style() & TVS_NOSCROLL)
        return;
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    // The range is inclusive, so it ends at the last row's index. With 10 rows and a page of 4,
    // the bar stops at 9 - 4 + 1 = 6, the same limit as in ClampTop.
    si.nMax = std::max(0, m_model.VisibleCount() - 1);
    si.nPage = static_cast<UINT>(RowsPerPage());
    si.nPos = m_top;
    SetScrollInfo(m_hwnd, SB_VERT, &si, TRUE);
}

// Accepts any value, even a negative one or one past the end, since ClampTop brings it into range.
// Nothing is redrawn if the clamped position equals the old one.
void CTreeControl::ScrollTo(int top)
{
    const int old = m_top;
    m_top = top;
    ClampTop();
    if (m_top != old) {
        UpdateScroll();
        InvalidateRect(m_hwnd, nullptr, TRUE);
    }
}

HTREEITEM CTreeControl::Insert(const TVINSERTSTRUCT& insert)
{
    CTreeModel::Item item;
    const TVITEM& in = insert.item;
    // The pointer value -1 is the standard marker for text supplied by callback. It must not be
    // read as a string, so the item keeps an empty text.
    if ((in.mask & TVIF_TEXT) && in.pszText && in.pszText != reinterpret_cast<LPSTR>(-1))
        item.text = in.pszText;
    if (in.mask & TVIF_IMAGE)
        item.image = in.iImage;
    if (in.mask & TVIF_SELECTEDIMAGE)
        item.selectedImage = in.iSelectedImage;
    if (in.mask & TVIF_PARAM)
        item.data = in.lParam;
    // Selection, focus and drop highlight are kept out because they follow the control's own
    // members; an item inserted with TVIS_SELECTED would otherwise disagree with m_selected.
    if (in.mask & TVIF_STATE)
        item.state = in.state & in.stateMask & ~(TVIS_SELECTED | TVIS_FOCUSED | TVIS_DROPHILITED);
    HTREEITEM parent = insert.hParent;
    if (parent == TVI_ROOT)
        parent = nullptr;
    HTREEITEM after = insert.hInsertAfter ? insert.hInsertAfter : TVI_LAST;
    HTREEITEM h = m_model.Insert(parent, after, std::move(item));
    if (h)
        Changed();
    return h;
}

// Changes the selection in two stages: TVN_SELCHANGING lets the parent refuse, then TVN_SELCHANGED
// reports the result. DeleteItem and Expand pass forced, because the old selection is about to
// vanish or be hidden and a refusal can't be honoured. A null item clears the selection.
bool CTreeControl::Select(HTREEITEM item, UINT action, bool forced)
{
    if (item && !m_model.IsItem(item))
        return false;
    // Selecting the current item again sends no notification and only brings it back into view.
    if (item == m_selected) {
        if (item)
            EnsureVisible(item);
        return true;
    }
    const HWND self = m_hwnd;
    NMTREEVIEW nm;
    nm.action = action;
    FillItem(nm.itemOld, m_selected);
    FillItem(nm.itemNew, item);
    const LRESULT refused = Notify(TVN_SELCHANGING, nm.hdr);
    // The handler may have destroyed the window or deleted the new item, so both are checked
    // before either is touched.
    if (!Alive(self) || (refused && !forced) || (item && !m_model.IsItem(item)))
        return false;
    // The selection is read again because the handler may have changed it or deleted the old item.
    HTREEITEM old = m_model.IsItem(m_selected) ? m_selected : nullptr;
    if (CTreeModel::Item* it = m_model.Get(old))
        it->state &= ~TVIS_SELECTED;
    m_selected = item;
    if (CTreeModel::Item* it = m_model.Get(item))
        it->state |= TVIS_SELECTED;
    InvalidateItem(old);
    if (item)
        EnsureVisible(item);
    InvalidateItem(item);
    // Filled in afresh, since the state bits have changed and the handler of the first
    // notification may have replaced a text that the earlier pointers referred to.
    FillItem(nm.itemOld, old);
    FillItem(nm.itemNew, item);
    Notify(TVN_SELCHANGED, nm.hdr);
    return true;
}

// Moves the selection out of the subtree, clears the other handles that point into it, and only
// then deletes. Null and TVI_ROOT both mean the whole tree.
bool CTreeControl::DeleteItem(HTREEITEM item)
{
    if (!item || item == TVI_ROOT)
        return DeleteAll();
    if (!m_model.IsItem(item))
        return false;
    const HWND self = m_hwnd;
    auto inSubtree = [&](HTREEITEM h) { return h && (h == item || m_model.IsAncestor(item, h)); };
    // The selection goes to the next sibling, else the previous one, else the parent. With
    // siblings A, B and C, deleting B selects C and deleting C selects B.
    if (inSubtree(m_selected)) {
        HTREEITEM next = m_model.NextSibling(item);
        if (!next)
            next = m_model.PrevSibling(item);
        if (!next)
            next = m_model.Parent(item);
        Select(next, TVC_UNKNOWN, true);
        // If the selection handler has already deleted the item, the request is fulfilled and
        // there is nothing left to do.
        if (!Alive(self) || !m_model.IsItem(item))
            return true;
        // A handler that put the selection back inside loses it.
        if (inSubtree(m_selected))
            m_selected = nullptr;
    }
    // Cleared before the model deletes anything, so that a notification handler or a later mouse
    // release doesn't meet a handle to a deleted item.
    if (inSubtree(m_drop))
        m_drop = nullptr;
    if (inSubtree(m_pressed))
        m_pressed = nullptr;
    // The callback tells the parent about the items being deleted through itemOld, giving it the
    // chance to free what it keeps in lParam.
    m_model.Delete(item, [&](HTREEITEM h) {
        NMTREEVIEW nm;
        FillItem(nm.itemOld, h);
        Notify(TVN_DELETEITEM, nm.hdr);
    });
    if (!Alive(self))
        return true;
    if (!m_model.IsItem(m_selected))
        m_selected = nullptr;
    Changed();
    return true;
}

bool CTreeControl::DeleteAll()
{
    const HWND self = m_hwnd;
    // Goes through DeleteItem for one top-level item at a time, so the selection and the
    // notifications are handled as for a single deletion.
    while (HTREEITEM root = m_model.Root()) {
        DeleteItem(root);
        if (!Alive(self))
            return true;
        // The same first item again means that the deletion made no progress, and the loop would
        // never end.
        if (m_model.Root() == root)
            break;
    }
    m_top = 0;
    Changed();
    return true;
}

// Returns true if the item was opened or closed, and false if there was nothing to do or the
// parent refused. Mouse and keys pass byUser, which sends the two notifications; TVM_EXPAND passes
// false and sends neither of them.
bool CTreeControl::Expand(HTREEITEM item, UINT code, bool byUser)
{
    if (!m_model.IsItem(item))
        return false;
    const bool expanded = m_model.IsExpanded(item);
    // TVE_TOGGLE is 3, the bits of collapse (1) and expand (2) together, so it also serves as the
    // mask that strips flags such as TVE_COLLAPSERESET from the action.
    UINT op = code & TVE_TOGGLE;
    if (op == TVE_TOGGLE)
        op = expanded ? TVE_COLLAPSE : TVE_EXPAND;
    if (op == TVE_EXPAND && (expanded || !m_model.HasChildren(item)))
        return false;
    if (op == TVE_COLLAPSE && !expanded) {
        if (code & TVE_COLLAPSERESET)
            while (HTREEITEM child = m_model.FirstChild(item))
                if (!DeleteItem(child))
                    break;
        return false;
    }
    const HWND self = m_hwnd;
    NMTREEVIEW nm;
    if (byUser) {
        nm.action = op;
        FillItem(nm.itemNew, item);
        if (Notify(TVN_ITEMEXPANDING, nm.hdr) || !Alive(self) || !m_model.IsItem(item))
            return false;
    }
    m_model.SetExpanded(item, op == TVE_EXPAND);
    // A selection inside the closed branch would have no row, so it moves to the item itself. This
    // comes after the collapse; EnsureVisible, called by Select, opens only ancestors, so the item
    // stays closed.
    if (op == TVE_COLLAPSE && m_selected && m_model.IsAncestor(item, m_selected)) {
        Select(item, TVC_UNKNOWN, true);
        if (!Alive(self) || !m_model.IsItem(item))
            return true;
    }
    if (op == TVE_COLLAPSE && (code & TVE_COLLAPSERESET)) {
        while (HTREEITEM child = m_model.FirstChild(item))
            if (!DeleteItem(child) || !Alive(self))
                return true;
    }
    Changed();
    if (byUser) {
        FillItem(nm.itemNew, item);
        Notify(TVN_ITEMEXPANDED, nm.hdr);
    }
    return true;
}

// Opens the closed ancestors, without notifying the parent, and scrolls as little as possible.
// With top 5 and 4 rows to a page, row 10 moves the top to 7, row 3 moves it to 3, and row 6
// leaves it alone.
bool CTreeControl::EnsureVisible(HTREEITEM item)
{
    if (!m_model.IsItem(item))
        return false;
    bool expanded = false;
    for (HTREEITEM p = m_model.Parent(item); p; p = m_model.Parent(p)) {
        if (!m_model.IsExpanded(p)) {
            m_model.SetExpanded(p, true);
            expanded = true;
        }
    }
    // Must follow the loop: until the ancestors are open the item has no row index.
    const int row = m_model.VisibleIndex(item);
    const int rows = RowsPerPage();
    int top = m_top;
    if (row < top)
        top = row;
    else if (row >= top + rows)
        top = row - rows + 1;
    // Opening an ancestor changes the number of rows, so the scroll range and the window need
    // refreshing even if the top stays the same. ScrollTo would skip that.
    if (expanded) {
        m_top = top;
        Changed();
    } else {
        ScrollTo(top);
    }
    return true;
}

HTREEITEM CTreeControl::NextItem(HTREEITEM item, UINT code) const
{
    switch (code) {
    case TVGN_ROOT: return m_model.Root();
    case TVGN_NEXT: return m_model.NextSibling(item);
    case TVGN_PREVIOUS: return m_model.PrevSibling(item);
    case TVGN_PARENT: return m_model.Parent(item);
    case TVGN_CHILD: return (!item || item == TVI_ROOT) ? m_model.Root() : m_model.FirstChild(item);
    case TVGN_FIRSTVISIBLE: return m_model.VisibleAt(m_top);
    case TVGN_NEXTVISIBLE: return m_model.NextVisible(item);
    case TVGN_PREVIOUSVISIBLE: return m_model.PrevVisible(item);
    // Stored handles are checked before they are given out, so a caller gets null and not a
    // deleted item.
    case TVGN_DROPHILITE: return m_model.IsItem(m_drop) ? m_drop : nullptr;
    case TVGN_CARET: return m_model.IsItem(m_selected) ? m_selected : nullptr;
    case TVGN_LASTVISIBLE: return m_model.LastVisible();
    default: return nullptr;
    }
}

bool CTreeControl::GetItem(TVITEM& item) const
{
    const CTreeModel::Item* it = m_model.Get(item.hItem);
    if (!it)
        return false;
    if (item.mask & TVIF_TEXT) {
        if (item.pszText && item.cchTextMax > 0) {
            // Leaves room for the terminator: a buffer of 5 receives the first 4 characters of a
            // 7-character text and a zero.
            const int n = std::min(it->text.GetLength(), item.cchTextMax - 1);
            std::memcpy(item.pszText, it->text.c_str(), static_cast<size_t>(n));
            item.pszText[n] = 0;
        }
    }
    if (item.mask & TVIF_IMAGE)
        item.iImage = it->image;
    if (item.mask & TVIF_SELECTEDIMAGE)
        item.iSelectedImage = it->selectedImage;
    if (item.mask & TVIF_PARAM)
        item.lParam = it->data;
    // A state mask of zero is taken as a request for all 16 low bits.
    if (item.mask & TVIF_STATE)
        item.state = it->state & (item.stateMask ? item.stateMask : 0xFFFFu);
    if (item.mask & TVIF_CHILDREN)
        item.cChildren = m_model.HasChildren(item.hItem) ? 1 : 0;
    return true;
}

bool CTreeControl::SetItem(const TVITEM& item)
{
    CTreeModel::Item* it = m_model.Get(item.hItem);
    if (!it)
        return false;
    if ((item.mask & TVIF_TEXT) && item.pszText && item.pszText != reinterpret_cast<LPSTR>(-1))
        it->text = item.pszText;
    if (item.mask & TVIF_IMAGE)
        it->image = item.iImage;
    if (item.mask & TVIF_SELECTEDIMAGE)
        it->selectedImage = item.iSelectedImage;
    if (item.mask & TVIF_PARAM)
        it->data = item.lParam;
    if (item.mask & TVIF_STATE) {
        // The selection and expansion have their own ways in.
        const UINT mask = item.stateMask & ~(TVIS_SELECTED | TVIS_FOCUSED | TVIS_DROPHILITED | TVIS_EXPANDEDONCE);
        const UINT before = it->state;
        it->state = (it->state & ~mask) | (item.state & mask);
        if ((before ^ it->state) & TVIS_EXPANDED) {
            const bool expand = (it->state & TVIS_EXPANDED) != 0;
            // The old expansion bit is put back first so that SetExpanded meets the item as it was
            // and makes the change itself. Changed then refreshes everything, because the number
            // of rows may differ.
            it->state = (it->state & ~TVIS_EXPANDED) | (before & TVIS_EXPANDED);
            m_model.SetExpanded(item.hItem, expand);
            Changed();
            return true;
        }
    }
    InvalidateItem(item.hItem);
    return true;
}

// Outside the client area no item is returned and the flags name the sides, two of them at a
// corner. Inside, the row comes from the height and the part of the row from the horizontal
// position.
HTREEITEM CTreeControl::HitTest(POINT point, UINT* flags)
{
    CRect client;
    GetClientRect(m_hwnd, &client);
    UINT f = 0;
    if (point.x < client.left)
        f |= TVHT_TOLEFT;
    else if (point.x >= client.right)
        f |= TVHT_TORIGHT;
    if (point.y < client.top)
        f |= TVHT_ABOVE;
    else if (point.y >= client.bottom)
        f |= TVHT_BELOW;
    HTREEITEM item = nullptr;
    if (!f) {
        const int row = m_top + point.y / ItemHeight();
        item = m_model.VisibleAt(row);
        if (!item) {
            f = TVHT_NOWHERE;
        } else {
            const int left = ItemLeft(item);
            // Half an indent left of the content, the same centre DrawRow uses for the button; the
            // two must change together. At level 1 without the root column, left is 19 and the
            // centre is 19 - 9 = 10.
            const int cx = left - m_indent / 2;
            const CRect rowRect = RowRect(row);
            const int cy = rowRect.top + rowRect.Height() / 2;
            const bool button = (Style() & TVS_HASBUTTONS) && m_model.HasChildren(item) &&
                                (m_model.Level(item) > 0 || RootShift());
            CRect text;
            TextRect(item, &text);
            // Tested before the indent because the button lies within it. The target reaches 5
            // pixels each way from the centre, one more than the drawn button.
            if (button && std::abs(point.x - cx) <= kButtonHalf + 1 && std::abs(point.y - cy) <= kButtonHalf + 1)
                f = TVHT_ONITEMBUTTON;
            else if (point.x < left)
                f = TVHT_ONITEMINDENT;
            else if (point.x < left + ImageWidth())
                f = TVHT_ONITEMICON;
            else if (point.x < text.right)
                f = TVHT_ONITEMLABEL;
            else
                f = TVHT_ONITEMRIGHT;
        }
    }
    if (flags)
        *flags = f;
    return item;
}

// Succeeds for an item that is scrolled out of view as well; only one without a row, such as a
// child of a closed item, fails.
bool CTreeControl::ItemRect(HTREEITEM item, bool textOnly, CRect* rect)
{
    const int row = m_model.VisibleIndex(item);
    if (row < 0)
        return false;
    if (textOnly)
        return TextRect(item, rect);
    *rect = RowRect(row);
    return true;
}

// Whether a pixel is set depends on x + y and not on the distance from the start, so pieces drawn
// separately, here and in DottedH, join in one pattern. The end coordinate is excluded.
void DottedV(CDC& dc, int x, int y0, int y1, COLORREF c)
{
    for (int y = y0; y < y1; ++y)
        if (((x + y) & 1) == 0)
            dc.SetPixelV(x, y, c);
}

void DottedH(CDC& dc, int x0, int x1, int y, COLORREF c)
{
    for (int x = x0; x < x1; ++x)
        if (((x + y) & 1) == 0)
            dc.SetPixelV(x, y, c);
}

// Draws from back to front: lines, button, image, then text. The button must come after the lines
// because its filled box covers the place where they cross.
void CTreeControl::DrawRow(CDC& dc, HTREEITEM item, int y, int h, const CRect& client)
{
    const CTreeModel::Item* it = m_model.Get(item);
    const DWORD style = Style();
    const int level = m_model.Level(item);
    const int left = ItemLeft(item);
    const int cx = left - m_indent / 2;
    const int cy = y + h / 2;
    const bool connected = level > 0 || RootShift();
    const bool fullRow = (style & TVS_FULLROWSELECT) != 0;
    if ((style & TVS_HASLINES) && !fullRow && connected) {
        const COLORREF line = GetSysColor(COLOR_GRAYTEXT);
        DottedH(dc, cx, left, cy, line);
        // Only the first top-level item has nothing above it to connect to, so it alone goes
        // without the upper half.
        if (m_model.PrevSibling(item) || level > 0)
            DottedV(dc, cx, y, cy, line);
        if (m_model.NextSibling(item))
            DottedV(dc, cx, cy, y + h, line);
        // Each ancestor with a later sibling needs its vertical line carried through this row, in
        // that ancestor's own column, to reach the sibling further down.
        for (HTREEITEM a = m_model.Parent(item); a; a = m_model.Parent(a)) {
            if (m_model.Level(a) == 0 && !RootShift())
                break;
            if (m_model.NextSibling(a))
                DottedV(dc, ItemLeft(a) - m_indent / 2, y, y + h, line);
        }
    }
    if ((style & TVS_HASBUTTONS) && connected && m_model.HasChildren(item)) {
        // The right and bottom edges are excluded, hence the + 1: a centre at 10 gives 6 to 15,
        // which is 9 pixels.
        CRect box(cx - kButtonHalf, cy - kButtonHalf, cx + kButtonHalf + 1, cy + kButtonHalf + 1);
        dc.FillSolidRect(&box, GetSysColor(COLOR_WINDOW));
        CBrush frame(GetSysColor(COLOR_GRAYTEXT));
        dc.FrameRect(&box, &frame);
        const COLORREF sign = GetSysColor(COLOR_WINDOWTEXT);
        // The horizontal bar makes the minus sign, and the vertical one added for a closed item
        // turns it into a plus.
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
    // The drop target looks like a focused selection. Without focus the selected row is marked
    // only under TVS_SHOWSELALWAYS, and then in the button colours.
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
    dc.DrawText(it->text, &inner, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    dc.SelectObject(old);
    if (selected && m_focused)
        look::DrawFocusFrame(dc, text);
}

void CTreeControl::Paint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(m_hwnd, &ps);
    if (dc) {
        CRect client;
        GetClientRect(m_hwnd, &client);
        // The whole client area is filled here because WM_ERASEBKGND reports itself done without
        // drawing.
        dc->FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
        dc->SetBkMode(TRANSPARENT);
        CFont* old = dc->SelectObject(Font());
        const int h = ItemHeight();
        int y = 0;
        // The test uses the row's top edge, so a last row that is only partly in view is still
        // drawn.
        for (HTREEITEM item = m_model.VisibleAt(m_top); item && y < client.bottom; item = m_model.NextVisible(item)) {
            DrawRow(*dc, item, y, h, client);
            y += h;
        }
        dc->SelectObject(old);
    }
    EndPaint(m_hwnd, &ps);
}

void CTreeControl::ButtonDown(CPoint point, bool dblClk)
{
    const HWND self = m_hwnd;
    if (GetFocus() != self) {
        // Focus changes send messages that reach the parent, so the window may be gone afterwards.
        SetFocus(self);
        if (!Alive(self))
            return;
    }
    UINT flags = 0;
    HTREEITEM item = HitTest(point, &flags);
    if (flags & TVHT_ONITEMBUTTON) {
        // The button acts on the press. With m_pressed null, the release still sends NM_CLICK but
        // selects nothing. Both are set before Expand, whose handlers may destroy the window.
        m_pressing = !dblClk;
        m_pressed = nullptr;
        Expand(item, TVE_TOGGLE, true);
        return;
    }
    const bool onItem = (flags & TVHT_ONITEM) ||
                        ((Style() & TVS_FULLROWSELECT) && (flags & (TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT)));
    if (dblClk) {
        m_pressing = false;
        NMHDR nm;
        // A nonzero answer from the parent suppresses the default action, which is to open or
        // close the item.
        const LRESULT handled = Notify(NM_DBLCLK, nm);
        if (Alive(self) && !handled && onItem && m_model.IsItem(item) && m_model.HasChildren(item))
            Expand(item, TVE_TOGGLE, true);
        return;
    }
    m_pressing = true;
    m_pressed = onItem ? item : nullptr;
    // Capture brings the release here even if the mouse has left the window; otherwise m_pressing
    // could stay set.
    SetCapture(self);
}

void CTreeControl::ButtonUp(CPoint point)
{
    if (!m_pressing)
        return;
    const HWND self = m_hwnd;
    m_pressing = false;
    // Copied and cleared before the capture is released, since that triggers WM_CAPTURECHANGED,
    // which resets both press members.
    HTREEITEM pressed = m_pressed;
    m_pressed = nullptr;
    if (GetCapture() == self)
        ReleaseCapture();
    NMHDR nm;
    const LRESULT handled = Notify(NM_CLICK, nm);
    if (!Alive(self) || handled || !m_model.IsItem(pressed))
        return;
    UINT flags = 0;
    // The press selects only if it is released over the same item, so dragging off an item cancels
    // the selection.
    if (HitTest(point, &flags) == pressed)
        Select(pressed, TVC_BYMOUSE, false);
}

void CTreeControl::KeyDown(UINT vk)
{
    const HWND self = m_hwnd;
    NMTVKEYDOWN nm;
    nm.wVKey = static_cast<WORD>(vk);
    // The answer affects only the character that follows; the key itself is still carried out
    // below.
    m_charIgnored = Notify(TVN_KEYDOWN, nm.hdr) != 0;
    if (!Alive(self))
        return;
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
        // One row less than a page, so that a row of context remains. With 10 rows to a page, Page
        // Down from row 3 goes to row 12, or to the last row if there are fewer.
        const int rows = std::max(1, RowsPerPage() - 1);
        const int row = sel ? m_model.VisibleIndex(sel) : 0;
        const int last = m_model.VisibleCount() - 1;
        // In an empty tree last is -1; std::clamp needs an upper bound not below the lower one, so
        // it is raised to 0.
        target = m_model.VisibleAt(std::clamp(vk == VK_NEXT ? row + rows : row - rows, 0, std::max(last, 0)));
        break;
    }
    // Left closes an open branch first and moves to the parent only when there is nothing to
    // close. Right mirrors this: it opens first, then enters the first child.
    case VK_LEFT:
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
    // The handler of an earlier notification may have destroyed the window. Keys that only open or
    // close an item leave target null.
    if (target && Alive(self))
        Select(target, TVC_BYKEYBOARD, false);
}

void CTreeControl::Char(char ch)
{
    if (m_charIgnored) {
        m_charIgnored = false;
        return;
    }
    // Keeps Enter, Backspace and other control characters out of the search. The cast matters
    // because characters above 127 are negative where char is signed and would be dropped as well.
    if (static_cast<unsigned char>(ch) < ' ')
        return;
    const DWORD now = GetMessageTime();
    // Unsigned subtraction gives the right gap even when the millisecond counter has wrapped
    // round.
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
    // Visits at most as many rows as are shown, wrapping from the last to the first, so a search
    // without a match ends and leaves the selection alone.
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

void CTreeControl::VScroll(UINT code)
{
    const int rows = RowsPerPage();
    switch (code) {
    case SB_LINEUP: ScrollTo(m_top - 1); break;
    case SB_LINEDOWN: ScrollTo(m_top + 1); break;
    case SB_PAGEUP: ScrollTo(m_top - rows); break;
    case SB_PAGEDOWN: ScrollTo(m_top + rows); break;
    case SB_TOP: ScrollTo(0); break;
    // One past the last row is deliberate enough: ClampTop turns it into the last full page.
    case SB_BOTTOM: ScrollTo(m_model.VisibleCount()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO si;
        si.fMask = SIF_TRACKPOS;
        // The position is fetched from the scroll bar because the message carries only 16 bits of
        // it.
        GetScrollInfo(m_hwnd, SB_VERT, &si);
        ScrollTo(si.nTrackPos);
        break;
    }
    default: break;
    }
}

LRESULT CTreeControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case TVM_INSERTITEM:
        return lParam ? reinterpret_cast<LRESULT>(Insert(*reinterpret_cast<const TVINSERTSTRUCT*>(lParam))) : 0;
    case TVM_DELETEITEM:
        return DeleteItem(reinterpret_cast<HTREEITEM>(lParam));
    case TVM_EXPAND:
        return Expand(reinterpret_cast<HTREEITEM>(lParam), static_cast<UINT>(wParam), false);
    case TVM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect)
            return FALSE;
        // On entry the caller's rectangle holds the item handle in its first bytes, so it is
        // copied out before anything is written. The rectangle is overwritten only on success.
        HTREEITEM item = nullptr;
        std::memcpy(&item, static_cast<const void*>(rect), sizeof(item));
        CRect r;
        if (!ItemRect(item, wParam != 0, &r))
            return FALSE;
        *rect = r;
        return TRUE;
    }
    case TVM_GETCOUNT:
        return static_cast<LRESULT>(m_model.Count());
    case TVM_GETINDENT:
        return m_indent;
    case TVM_SETINDENT:
        // The minimum is 2 * 4 + 3 = 11, which keeps the 9-pixel button inside its indent column.
        m_indent = std::max(static_cast<int>(wParam), 2 * kButtonHalf + 3);
        Changed();
        return 0;
    case TVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(wParam == static_cast<WPARAM>(TVSIL_STATE) ? m_stateImages : m_images);
    case TVM_SETIMAGELIST: {
        // A reference to the chosen member, so that one piece of code swaps either list.
        CImageList*& slot = wParam == static_cast<WPARAM>(TVSIL_STATE) ? m_stateImages : m_images;
        CImageList* old = slot;
        slot = reinterpret_cast<CImageList*>(lParam);
        Changed();
        return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETNEXTITEM:
        return reinterpret_cast<LRESULT>(NextItem(reinterpret_cast<HTREEITEM>(lParam), static_cast<UINT>(wParam)));
    case TVM_SELECTITEM: {
        auto item = reinterpret_cast<HTREEITEM>(lParam);
        if (item && !m_model.IsItem(item))
            return FALSE;
        switch (wParam) {
        case TVGN_CARET:
            return Select(item, TVC_UNKNOWN, false);
        case TVGN_DROPHILITE:
            // Called before and after the change, because the old target has to lose its highlight
            // and the new one gain it.
            InvalidateItem(m_drop);
            m_drop = item;
            InvalidateItem(m_drop);
            return TRUE;
        case TVGN_FIRSTVISIBLE:
            if (!item)
                return FALSE;
            // Opens the ancestors first, so that the item has a row index to scroll to. The item
            // ends up on the first row unless it lies within the last page, where ClampTop stops
            // earlier.
            EnsureVisible(item);
            ScrollTo(m_model.VisibleIndex(item));
            return TRUE;
        default:
            return FALSE;
        }
    }
    case TVM_GETITEM:
        return lParam && GetItem(*reinterpret_cast<TVITEM*>(lParam));
    case TVM_SETITEM:
        return lParam && SetItem(*reinterpret_cast<const TVITEM*>(lParam));
    case TVM_GETITEMSTATE: {
        const CTreeModel::Item* it = m_model.Get(reinterpret_cast<HTREEITEM>(wParam));
        return it ? static_cast<LRESULT>(it->state & static_cast<UINT>(lParam)) : 0;
    }
    case TVM_GETITEMTEXTSTRING: {
        const CTreeModel::Item* it = m_model.Get(reinterpret_cast<HTREEITEM>(wParam));
        auto* out = reinterpret_cast<CString*>(lParam);
        if (!out)
            return FALSE;
        *out = it ? it->text : CString();
        return it != nullptr;
    }
    case TVM_GETVISIBLECOUNT: {
        CRect client;
        GetClientRect(m_hwnd, &client);
        // Not RowsPerPage, which never goes below 1: here a window lower than one row reports 0.
        return client.Height() / ItemHeight();
    }
    case TVM_HITTEST: {
        auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
        if (!info)
            return 0;
        info->hItem = HitTest(info->pt, &info->flags);
        return reinterpret_cast<LRESULT>(info->hItem);
    }
    case TVM_SORTCHILDREN: {
        auto item = reinterpret_cast<HTREEITEM>(lParam);
        if (item && item != TVI_ROOT && !m_model.IsItem(item))
            return FALSE;
        m_model.SortChildren(item == TVI_ROOT ? nullptr : item);
        Changed();
        return TRUE;
    }
    case TVM_ENSUREVISIBLE:
        return EnsureVisible(reinterpret_cast<HTREEITEM>(lParam));
    case TVM_SETITEMHEIGHT: {
        const int old = ItemHeight();
        // Read as a signed 16-bit value, so -1 returns to the automatic height. An odd height is
        // rounded up, 17 becoming 18, and the previous height is the result.
        const int h = static_cast<short>(LOWORD(wParam));
        m_fixedHeight = h > 0 ? h + (h & 1) : -1;
        Changed();
        return old;
    }
    case TVM_GETITEMHEIGHT:
        return ItemHeight();

    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE:
        Changed();
        return 0;
    case WM_SETFONT:
        m_font = reinterpret_cast<CFont*>(wParam);
        // Without a redraw request the top row is still clamped, since another font can change the
        // row height and with it the number of rows to a page.
        if (LOWORD(lParam))
            Changed();
        else
            ClampTop();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_SETFOCUS: {
        m_focused = true;
        // The highlight depends on m_focused, so the selected row is repainted. The parent is told
        // last, and no member is used after that.
        InvalidateItem(m_selected);
        NMHDR nm;
        Notify(NM_SETFOCUS, nm);
        return 0;
    }
    case WM_KILLFOCUS: {
        m_focused = false;
        InvalidateItem(m_selected);
        NMHDR nm;
        Notify(NM_KILLFOCUS, nm);
        return 0;
    }
    case WM_ENABLE:
    case WM_STYLECHANGED:
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        ButtonDown(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), message == WM_LBUTTONDBLCLK);
        return 0;
    case WM_LBUTTONUP:
        ButtonUp(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    // Losing the capture cancels the press, so a later release neither sends NM_CLICK nor selects.
    case WM_CAPTURECHANGED:
        m_pressing = false;
        m_pressed = nullptr;
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        if (GetFocus() != m_hwnd)
            SetFocus(m_hwnd);
        m_rightPressing = true;
        return 0;
    case WM_RBUTTONUP: {
        if (!m_rightPressing)
            return 0;
        m_rightPressing = false;
        const HWND self = m_hwnd;
        NMHDR nm;
        // A nonzero answer to NM_RCLICK means that the parent has dealt with the click, and no
        // context menu is requested.
        if (Notify(NM_RCLICK, nm) || !Alive(self))
            return 0;
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(self, &p);
        // WM_CONTEXTMENU carries screen coordinates, hence the conversion above. Handle has no
        // case for it, so it ends in DefWindowProc.
        SendMessage(self, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(self),
                    MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
        return 0;
    }
    case WM_MOUSEWHEEL: {
        const int steps = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        // A positive delta means the wheel turned away from the user and moves the view up: 240 is
        // two steps, or six rows.
        ScrollTo(m_top - 3 * steps);
        return 0;
    }
    case WM_VSCROLL:
        VScroll(LOWORD(wParam));
        return 0;
    case WM_KEYDOWN:
        KeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR:
        Char(static_cast<char>(wParam));
        return 0;
    case WM_GETDLGCODE:
        // Inside a dialog this makes arrow keys and characters come to the control instead of
        // moving the focus or acting as mnemonics.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default:
        return DefWindowProc(m_hwnd, message, wParam, lParam);
    }
}

}  // namespace

LRESULT TreeViewWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProc<CTreeControl>(hwnd, message, wParam, lParam);
}
