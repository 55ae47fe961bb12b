// The tree view's working: its rows and their places, scrolling, the
// items with their insertion, selection, expansion and deletion, each
// with the notifications the parent hears, and hit testing.
#include "platform/controls/TreeControl.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/window/MessageQueue.h"
#include "platform/window/Paint.h"
#include "platform/window/ScrollBars.h"

// The bold font is a copy of the current one with another weight. It is kept until Font() gives a
// different object, so measuring and drawing many bold items creates it once.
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

int CTreeControl::ItemHeight() const
{
    // A height that was set is used as it is, without the rounding below.
    if (m_fixedHeight > 0)
        return m_fixedHeight;
    // A text height of 13 gives 16. With images 16 high the row needs 17, which is then rounded up
    // to 18.
    int h = TextHeight() + 3;
    if (m_images && m_images->IsCreated())
        h = std::max(h, static_cast<int>(m_images->GetImageSize().cy) + 1);
    // Even, so that the dotted lines meet from row to row.
    return h + (h & 1);
}

int CTreeControl::RowsPerPage() const
{
    CRect client;
    GetClientRect(m_hwnd, &client);
    // Counts whole rows only: a client height of 100 with rows of 18 gives 5. At least 1, so a
    // very low window can still scroll row by row.
    return std::max(1, client.Height() / ItemHeight());
}

int CTreeControl::RootShift() const
{
    const DWORD style = Style();
    // Top-level items move right by one indent only when there are lines or buttons to draw in
    // that space.
    return (style & TVS_LINESATROOT) && (style & (TVS_HASLINES | TVS_HASBUTTONS)) ? 1 : 0;
}

int CTreeControl::ItemLeft(HTREEITEM item) const
{
    // An item at level 2 with a root shift of 1 and an indent of 19 starts at 57. This is where
    // its image begins, or its text if there are no images.
    return (m_model.Level(item) + RootShift()) * m_indent;
}

int CTreeControl::TextWidth(HTREEITEM item)
{
    const CTreeModel::Item* it = m_model.Get(item);
    if (!it)
        return 0;
    auto dc = CDC::Recording();
    // Bold text is wider, so it must be measured in the font it is drawn with.
    dc->SelectObject((it->state & TVIS_BOLD) ? BoldFont() : Font());
    return dc->GetTextExtent(it->text).cx;
}

CRect CTreeControl::RowRect(int row) const
{
    CRect client;
    GetClientRect(m_hwnd, &client);
    const int h = ItemHeight();
    // Rows scrolled off the top get negative places: with m_top 5 and rows of 16, row 3 starts at
    // -32.
    return CRect(0, (row - m_top) * h, client.right, (row - m_top + 1) * h);
}

bool CTreeControl::TextRect(HTREEITEM item, CRect* rect)
{
    const int row = m_model.VisibleIndex(item);
    // An item inside a collapsed branch has no row; the caller's rectangle is then left as it was.
    if (row < 0)
        return false;
    const CRect r = RowRect(row);
    const int img = ImageWidth();
    // Two pixels lie between the image and the text rectangle, which is 4 wider than the text
    // itself.
    const int x = ItemLeft(item) + (img ? img + 2 : 0);
    *rect = CRect(x, r.top, x + TextWidth(item) + 4, r.bottom);
    return true;
}

// Takes the header of a larger notification struct; the parent gets its address and reads the rest
// from there. The answer is the handler's, 0 without a parent. The handler may delete items or
// destroy the control, so callers that go on afterwards must check Alive and the handles they
// hold.
LRESULT CTreeControl::Notify(UINT code, NMHDR& header)
{
    header.hwndFrom = m_hwnd;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(m_hwnd));
    header.code = code;
    const HWND parent = GetParent(m_hwnd);
    return parent ? SendMessage(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) : 0;
}

void CTreeControl::FillItem(TVITEM& out, HTREEITEM item) const
{
    // Clears what an earlier use left behind. An item that does not exist leaves everything but
    // the masks at its default.
    out = TVITEM();
    out.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM | TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    out.stateMask = 0xFFFF;
    if (const CTreeModel::Item* it = m_model.Get(item)) {
        out.hItem = item;
        out.state = it->state;
        out.lParam = it->data;
        // Points at the model's own string, so it holds only until that item is changed or
        // deleted.
        out.pszText = const_cast<LPSTR>(it->text.c_str());
        out.cchTextMax = it->text.GetLength() + 1;
        out.iImage = it->image;
        out.iSelectedImage = it->selectedImage;
    }
}

// To be called whenever the number of visible rows may have changed. ClampTop comes first, because
// UpdateScroll passes m_top on to the scroll bar.
void CTreeControl::Changed()
{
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
    // With 30 visible rows and 10 to a page the top row is 20 at most, so the last page stays
    // full. Fewer rows than a page give 0.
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
    // The last row, not the last top row: Windows takes the page off itself, and 29 - 10 + 1 gives
    // the same 20 that ClampTop allows.
    si.nMax = std::max(0, m_model.VisibleCount() - 1);
    si.nPage = static_cast<UINT>(RowsPerPage());
    si.nPos = m_top;
    SetScrollInfo(m_hwnd, SB_VERT, &si, TRUE);
}

void CTreeControl::ScrollTo(int top)
{
    const int old = m_top;
    m_top = top;
    ClampTop();
    // Compared after clamping, so scrolling past either end repaints nothing.
    if (m_top != old) {
        UpdateScroll();
        InvalidateRect(m_hwnd, nullptr, TRUE);
    }
}

HTREEITEM CTreeControl::Insert(const TVINSERTSTRUCT& insert)
{
    CTreeModel::Item item;
    const TVITEM& in = insert.item;
    // The value -1 is the callback marker, not an address, and must not be read as a string; such
    // an item starts with an empty text.
    if ((in.mask & TVIF_TEXT) && in.pszText && in.pszText != reinterpret_cast<LPSTR>(-1))
        item.text = in.pszText;
    if (in.mask & TVIF_IMAGE)
        item.image = in.iImage;
    if (in.mask & TVIF_SELECTEDIMAGE)
        item.selectedImage = in.iSelectedImage;
    if (in.mask & TVIF_PARAM)
        item.data = in.lParam;
    // Selection is held in m_selected and set through Select, so a new item may not bring these
    // states with it.
    if (in.mask & TVIF_STATE)
        item.state = in.state & in.stateMask & ~(TVIS_SELECTED | TVIS_FOCUSED | TVIS_DROPHILITED);
    HTREEITEM parent = insert.hParent;
    if (parent == TVI_ROOT)
        parent = nullptr;
    // Without a place given, the item goes behind its last sibling.
    HTREEITEM after = insert.hInsertAfter ? insert.hInsertAfter : TVI_LAST;
    HTREEITEM h = m_model.Insert(parent, after, std::move(item));
    if (h)
        Changed();
    return h;
}

// Asks the parent with TVN_SELCHANGING, moves the selection, then reports TVN_SELCHANGED. A null
// item clears the selection. With forced set a refusal is ignored, as when the selected item is
// about to go.
bool CTreeControl::Select(HTREEITEM item, UINT action, bool forced)
{
    if (item && !m_model.IsItem(item))
        return false;
    // Selecting the selected item again sends no notification; it only scrolls the item into view.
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
    // The handler may have destroyed the control or deleted the item, so both are checked before
    // anything is touched.
    if (!Alive(self) || (refused && !forced) || (item && !m_model.IsItem(item)))
        return false;
    // The old item may also have been deleted by the handler.
    HTREEITEM old = m_model.IsItem(m_selected) ? m_selected : nullptr;
    if (CTreeModel::Item* it = m_model.Get(old))
        it->state &= ~TVIS_SELECTED;
    m_selected = item;
    if (CTreeModel::Item* it = m_model.Get(item))
        it->state |= TVIS_SELECTED;
    InvalidateItem(old);
    if (item)
        EnsureVisible(item);
    // After EnsureVisible, which may have scrolled and given the item another place.
    InvalidateItem(item);
    // Filled again, because the selected state of both items has changed since the first
    // notification.
    FillItem(nm.itemOld, old);
    FillItem(nm.itemNew, item);
    Notify(TVN_SELCHANGED, nm.hdr);
    return true;
}

bool CTreeControl::DeleteItem(HTREEITEM item)
{
    // Null and TVI_ROOT both mean the whole tree.
    if (!item || item == TVI_ROOT)
        return DeleteAll();
    if (!m_model.IsItem(item))
        return false;
    const HWND self = m_hwnd;
    auto inSubtree = [&](HTREEITEM h) { return h && (h == item || m_model.IsAncestor(item, h)); };
    if (inSubtree(m_selected)) {
        // The selection moves out before the branch goes: to the next sibling, else the previous
        // one, else the parent. For a lone top-level item next stays null and nothing is selected.
        HTREEITEM next = m_model.NextSibling(item);
        if (!next)
            next = m_model.PrevSibling(item);
        if (!next)
            next = m_model.Parent(item);
        Select(next, TVC_UNKNOWN, true);
        // A handler may already have deleted the item, in which case the work is done.
        if (!Alive(self) || !m_model.IsItem(item))
            return true;
        // A handler that put the selection back inside loses it.
        if (inSubtree(m_selected))
            m_selected = nullptr;
    }
    // Handles into the branch must be dropped before the model frees it.
    if (inSubtree(m_drop))
        m_drop = nullptr;
    if (inSubtree(m_pressed))
        m_pressed = nullptr;
    // The parent hears TVN_DELETEITEM with the item's lParam, its chance to free what that points
    // to.
    m_model.Delete(item, [&](HTREEITEM h) {
        NMTREEVIEW nm;
        FillItem(nm.itemOld, h);
        Notify(TVN_DELETEITEM, nm.hdr);
    });
    if (!Alive(self))
        return true;
    // A handler of TVN_DELETEITEM may have selected an item that has gone since.
    if (!m_model.IsItem(m_selected))
        m_selected = nullptr;
    Changed();
    return true;
}

bool CTreeControl::DeleteAll()
{
    const HWND self = m_hwnd;
    // Takes the first top-level item each time, so no handle is held across the notifications.
    while (HTREEITEM root = m_model.Root()) {
        DeleteItem(root);
        if (!Alive(self))
            return true;
        // Stops when the first item is still the same; otherwise an item that could not be deleted
        // would keep the loop running.
        if (m_model.Root() == root)
            break;
    }
    m_top = 0;
    Changed();
    return true;
}

// Only with byUser does the parent hear of it and get to refuse. The result is false when nothing
// was to be done or the parent refused.
bool CTreeControl::Expand(HTREEITEM item, UINT code, bool byUser)
{
    if (!m_model.IsItem(item))
        return false;
    const bool expanded = m_model.IsExpanded(item);
    // Keeps the two bits for collapse and expand and drops extra flags such as TVE_COLLAPSERESET,
    // which is read from code later.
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
        // A nonzero answer refuses. The handler may also have removed the item or the control.
        if (Notify(TVN_ITEMEXPANDING, nm.hdr) || !Alive(self) || !m_model.IsItem(item))
            return false;
    }
    m_model.SetExpanded(item, op == TVE_EXPAND);
    // A selection inside the closed branch would be out of sight, so it moves up to the item.
    // Select makes the item visible by expanding its ancestors, not the item, so the branch stays
    // closed.
    if (op == TVE_COLLAPSE && m_selected && m_model.IsAncestor(item, m_selected)) {
        Select(item, TVC_UNKNOWN, true);
        if (!Alive(self) || !m_model.IsItem(item))
            return true;
    }
    // Children are deleted after the selection has moved to the item, so deleting them does not
    // move it once more.
    if (op == TVE_COLLAPSE && (code & TVE_COLLAPSERESET)) {
        while (HTREEITEM child = m_model.FirstChild(item))
            if (!DeleteItem(child) || !Alive(self))
                return true;
    }
    Changed();
    if (byUser) {
        // Filled again so that the parent sees the new expanded state.
        FillItem(nm.itemNew, item);
        Notify(TVN_ITEMEXPANDED, nm.hdr);
    }
    return true;
}

bool CTreeControl::EnsureVisible(HTREEITEM item)
{
    if (!m_model.IsItem(item))
        return false;
    bool expanded = false;
    // Opens each closed ancestor directly in the model, without asking or telling the parent.
    for (HTREEITEM p = m_model.Parent(item); p; p = m_model.Parent(p)) {
        if (!m_model.IsExpanded(p)) {
            m_model.SetExpanded(p, true);
            expanded = true;
        }
    }
    // Must come after the expansion, as the item may have had no row before it.
    const int row = m_model.VisibleIndex(item);
    const int rows = RowsPerPage();
    int top = m_top;
    // Scrolls no further than needed: with 10 rows and top 0, row 12 gives a top of 3 and so
    // becomes the last row.
    if (row < top)
        top = row;
    else if (row >= top + rows)
        top = row - rows + 1;
    // The number of rows has changed, so the scroll range and the whole window need updating even
    // if the top row stays.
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
    // The child of no item, or of TVI_ROOT, is the first top-level item.
    case TVGN_CHILD: return (!item || item == TVI_ROOT) ? m_model.Root() : m_model.FirstChild(item);
    case TVGN_FIRSTVISIBLE: return m_model.VisibleAt(m_top);
    case TVGN_NEXTVISIBLE: return m_model.NextVisible(item);
    case TVGN_PREVIOUSVISIBLE: return m_model.PrevVisible(item);
    // A stored handle may belong to an item that is gone; such a one is reported as none. The same
    // goes for the selection below.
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
        // The caller's buffer is filled, not replaced, and always ends in a zero: with room for 5,
        // "Folder" comes back as "Fold".
        if (item.pszText && item.cchTextMax > 0) {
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
    // A state mask of 0 asks for all 16 bits.
    if (item.mask & TVIF_STATE)
        item.state = it->state & (item.stateMask ? item.stateMask : 0xFFFFu);
    // Worked out from the model at each call, not from a stored count.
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
            // Puts the old expansion bit back first, so that SetExpanded makes the change itself
            // and finds the state it had before. No notification is sent on this way.
            it->state = (it->state & ~TVIS_EXPANDED) | (before & TVIS_EXPANDED);
            m_model.SetExpanded(item.hItem, expand);
            Changed();
            return true;
        }
    }
    // The number of rows is the same, so repainting this one row is enough.
    InvalidateItem(item.hItem);
    return true;
}

// Sorts a client point into the part of the row it falls on. Outside the client area there is no
// item, only the directions, and beyond a corner two of them combine.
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
            // The button sits in the middle of the indent just left of the item: left 38 and an
            // indent of 19 give 38 - 9 = 29.
            const int cx = left - m_indent / 2;
            const CRect rowRect = RowRect(row);
            const int cy = rowRect.top + rowRect.Height() / 2;
            // A top-level item has room for a button only when RootShift has moved it right.
            const bool button = (Style() & TVS_HASBUTTONS) && m_model.HasChildren(item) &&
                                (m_model.Level(item) > 0 || RootShift());
            CRect text;
            TextRect(item, &text);
            // Tested before the indent, since the button lies inside it. One extra pixel on each
            // side makes it easier to hit.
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

bool CTreeControl::ItemRect(HTREEITEM item, bool textOnly, CRect* rect)
{
    const int row = m_model.VisibleIndex(item);
    // An item in a collapsed branch has no place, and rect is left as it was.
    if (row < 0)
        return false;
    // The text rectangle starts at the text; the other one is the full row across the client area.
    if (textOnly)
        return TextRect(item, rect);
    *rect = RowRect(row);
    return true;
}
