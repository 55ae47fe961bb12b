/*
 * Holds the list's items and its selection state without touching a window; the control calls it
 * and then repaints. Each item carries its own selected flag, and in Single mode m_cur names the
 * one selected item and must agree with that flag. The caret, anchor and top are indexes into the
 * same vector, so Insert and Delete adjust them as items move. Mouse and keyboard selection come
 * in through ClickItem and ToggleCaret, whose results tell the caller whether something changed.
 */
#include "platform/controls/ListBoxModel.h"

#include <algorithm>

#include "platform/controls/ControlText.h"

void CListBoxModel::SetMode(Mode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    if (mode == Mode::Single) {
        // Keep at most one: the first selected item.
        m_cur = -1;
        for (int i = 0; i < Count(); ++i) {
            if (At(i).selected && m_cur < 0)
                m_cur = i;
            else
                At(i).selected = false;
        }
    } else {
        // The other modes go by the flags alone, so the existing selection carries over and m_cur
        // is unused.
        m_cur = -1;
    }
}

int CListBoxModel::Add(Item item)
{
    if (!m_sorted)
        return Insert(-1, std::move(item));
    auto less = [this](const Item& a, const Item& b) {
        return (m_compare ? m_compare(a, b) : CompareForSort1252(a.text.str(), b.text.str())) < 0;
    };
    // upper_bound puts a new item after those that compare equal, so duplicates keep the order
    // they were added in. The items must already be in order for the search to work.
    const auto it = std::upper_bound(m_items.begin(), m_items.end(), item, less);
    return Insert(static_cast<int>(it - m_items.begin()), std::move(item));
}

int CListBoxModel::Insert(int index, Item item)
{
    // A negative index appends and an index equal to the count does too, but a larger one fails
    // with -1.
    if (index < 0 || index > Count())
        index = index < 0 ? Count() : -1;
    if (index < 0)
        return -1;
    item.selected = false;
    m_items.insert(m_items.begin() + index, std::move(item));
    // Indexes at or after the new item move up to stay on their items: with m_cur at 2, inserting
    // at 2 makes it 3. An unset -1 is not touched.
    if (m_cur >= index)
        ++m_cur;
    if (m_caret >= index)
        ++m_caret;
    if (m_anchor >= index)
        ++m_anchor;
    if (m_caret < 0 && m_mode != Mode::Single)
        m_caret = 0;
    return index;
}

int CListBoxModel::Delete(int index)
{
    if (!Valid(index))
        return -1;
    m_items.erase(m_items.begin() + index);
    // If the current item is deleted, the selection is gone. The caret and anchor instead stay on
    // the item that moves into the gap, or on the new last one: deleting item 4 of 5 leaves them
    // at 3. In an emptied list the min gives -1.
    auto shift = [&](int& v, bool clearOnHit) {
        if (v == index)
            v = clearOnHit ? -1 : std::min(v, Count() - 1);
        else if (v > index)
            --v;
    };
    shift(m_cur, true);
    shift(m_caret, false);
    shift(m_anchor, false);
    if (m_top >= Count())
        m_top = std::max(0, Count() - 1);
    return Count();
}

void CListBoxModel::Reset()
{
    m_items.clear();
    m_cur = m_caret = m_anchor = -1;
    m_top = 0;
}

int CListBoxModel::FindPrefix(int start, const CString& text) const
{
    const int n = Count();
    if (n == 0)
        return -1;
    // The search begins after start and wraps round, trying start itself last. With 5 items and a
    // start of 2 the order is 3, 4, 0, 1, 2. An invalid start such as -1 begins at 0.
    const int first = Valid(start) ? start + 1 : 0;
    for (int k = 0; k < n; ++k) {
        const int i = (first + k) % n;
        if (StartsWithNoCase1252(At(i).text.str(), text.str()))
            return i;
    }
    return -1;
}

int CListBoxModel::FindExact(int start, const CString& text) const
{
    const int n = Count();
    if (n == 0)
        return -1;
    const int first = Valid(start) ? start + 1 : 0;
    for (int k = 0; k < n; ++k) {
        const int i = (first + k) % n;
        if (EqualNoCase1252(At(i).text.str(), text.str()))
            return i;
    }
    return -1;
}

int CListBoxModel::FindData(int start, ULONG_PTR data) const
{
    const int n = Count();
    if (n == 0)
        return -1;
    const int first = Valid(start) ? start + 1 : 0;
    for (int k = 0; k < n; ++k) {
        const int i = (first + k) % n;
        if (At(i).data == data)
            return i;
    }
    return -1;
}

int CListBoxModel::CurSel() const
{
    return m_mode == Mode::Single ? m_cur : m_caret;
}

bool CListBoxModel::SetCurSel(int index)
{
    if (m_mode != Mode::Single)
        return false;
    // The old selection is cleared before the new index is checked, so an invalid index also
    // leaves nothing selected. Of those, only -1 counts as success.
    if (m_cur >= 0 && Valid(m_cur))
        At(m_cur).selected = false;
    m_cur = -1;
    if (!Valid(index))
        return index == -1;
    m_cur = index;
    At(index).selected = true;
    m_caret = index;
    return true;
}

void CListBoxModel::Select(int index, bool select)
{
    if (!Valid(index))
        return;
    if (m_mode == Mode::Single) {
        if (select)
            SetCurSel(index);
        else if (m_cur == index)
            SetCurSel(-1);
        return;
    }
    At(index).selected = select;
}

bool CListBoxModel::SetSel(int index, bool select)
{
    if (m_mode == Mode::Single)
        return false;
    if (index == -1) {
        for (Item& item : m_items)
            item.selected = select;
        return true;
    }
    if (!Valid(index))
        return false;
    At(index).selected = select;
    // Selecting moves the caret and anchor to the item; deselecting leaves both where they were.
    if (select) {
        m_caret = index;
        m_anchor = index;
    }
    return true;
}

bool CListBoxModel::SelectRange(int first, int last, bool select)
{
    if (m_mode == Mode::Single || Count() == 0)
        return false;
    if (first > last)
        std::swap(first, last);
    // The ends are cut to the list, so 3 to 99 in a list of 10 covers 3 to 9. A range wholly
    // outside changes nothing but still returns true.
    first = std::max(first, 0);
    last = std::min(last, Count() - 1);
    for (int i = first; i <= last; ++i)
        At(i).selected = select;
    return true;
}

int CListBoxModel::SelCount() const
{
    if (m_mode == Mode::Single)
        return m_cur >= 0 ? 1 : 0;
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(), [](const Item& i) { return i.selected; }));
}

std::vector<int> CListBoxModel::SelItems() const
{
    std::vector<int> out;
    for (int i = 0; i < Count(); ++i)
        if (At(i).selected)
            out.push_back(i);
    return out;
}

std::vector<bool> CListBoxModel::Snapshot() const
{
    std::vector<bool> s;
    s.reserve(m_items.size());
    for (const Item& i : m_items)
        s.push_back(i.selected);
    return s;
}

// The snapshot must come from a list of the same length, since it is indexed by the current items.
bool CListBoxModel::Differs(const std::vector<bool>& before) const
{
    for (int i = 0; i < Count(); ++i)
        if (At(i).selected != before[static_cast<size_t>(i)])
            return true;
    return false;
}

bool CListBoxModel::ClickItem(int index, bool shift, bool ctrl)
{
    if (!Valid(index))
        return false;
    const std::vector<bool> before = Snapshot();
    switch (m_mode) {
    case Mode::Single:
        SetCurSel(index);
        break;
    case Mode::Multiple:
        At(index).selected = !At(index).selected;
        break;
    case Mode::Extended:
        // Shift selects from the anchor to the clicked item and leaves the anchor in place. With
        // the anchor at 2, a shift-click on 5 selects 2 to 5, and one on 3 then leaves 2 to 3.
        // Ctrl with Shift keeps the earlier selection as well.
        if (shift) {
            if (!Valid(m_anchor))
                m_anchor = index;
            if (!ctrl)
                for (Item& item : m_items)
                    item.selected = false;
            SelectRange(m_anchor, index, true);
        } else if (ctrl) {
            At(index).selected = !At(index).selected;
            m_anchor = index;
        } else {
            for (Item& item : m_items)
                item.selected = false;
            At(index).selected = true;
            m_anchor = index;
        }
        break;
    }
    m_caret = index;
    // Compares flags, not clicks: clicking the item that is already the only one selected returns
    // false, though the caret may have moved.
    return Differs(before);
}

bool CListBoxModel::ToggleCaret()
{
    if (m_mode == Mode::Single || !Valid(m_caret))
        return false;
    At(m_caret).selected = !At(m_caret).selected;
    // A later shift-click extends from the item toggled here.
    m_anchor = m_caret;
    return true;
}
