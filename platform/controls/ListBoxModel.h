// The items of a list box (or a combo box's list) and their selection,
// without any window: texts and item data, sorted insertion, prefix and
// exact search, and the three selection modes.
//
//   single    one selected item or none (the current selection)
//   multiple  every item toggles on its own
//   extended  a click selects one item, Shift extends from the anchor,
//             Ctrl toggles
//
// The caret is the item with the focus rectangle; the anchor is where a
// Shift range starts.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/window/Handle.h"

class CListBoxModel {
public:
    enum class Mode { Single, Multiple, Extended };

    struct Item {
        CString text;
        ULONG_PTR data = 0;
        bool selected = false;
        int height = 0;       // variable-height owner-drawn items
        int check = 0;        // check list boxes: 0, 1 or 2
        bool enabled = true;  // check list boxes
    };

    // <0 when a goes before b; for sorted lists. Defaults to the text order
    // of CompareForSort1252.
    using Compare = std::function<int(const Item& a, const Item& b)>;

    explicit CListBoxModel(Mode mode = Mode::Single) : m_mode(mode) {}

    Mode GetMode() const { return m_mode; }
    void SetMode(Mode mode);
    void SetSorted(bool sorted) { m_sorted = sorted; }
    bool Sorted() const { return m_sorted; }
    void SetCompare(Compare compare) { m_compare = std::move(compare); }

    int Count() const { return static_cast<int>(m_items.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    const Item& At(int index) const { return m_items[static_cast<size_t>(index)]; }
    Item& At(int index) { return m_items[static_cast<size_t>(index)]; }

    // Appends (or inserts in order when sorted); answers the index.
    int Add(Item item);
    // index -1 appends. Never sorts. Answers the index or -1.
    int Insert(int index, Item item);
    // Answers the count left, or -1.
    int Delete(int index);
    void Reset();

    // Searches from the item after `start` (start -1: from the first),
    // wrapping round to start itself; case-insensitive. Prefix search
    // matches texts that begin with `text`. -1 when nothing matches.
    int FindPrefix(int start, const CString& text) const;
    int FindExact(int start, const CString& text) const;
    // For lists without texts: the item whose data equals `data`.
    int FindData(int start, ULONG_PTR data) const;

    // Single mode: the selected item or -1. Other modes: the caret item,
    // as list boxes answer there.
    int CurSel() const;
    // Single mode only; -1 selects nothing. Answers false for a bad index
    // (the selection is then cleared when index is -1 only).
    bool SetCurSel(int index);
    bool IsSelected(int index) const { return Valid(index) && At(index).selected; }
    // Multiple and extended modes; index -1 is every item.
    bool SetSel(int index, bool select);
    bool SelectRange(int first, int last, bool select);
    int SelCount() const;
    std::vector<int> SelItems() const;

    int Caret() const { return m_caret; }
    void SetCaret(int index) { m_caret = Valid(index) ? index : (Count() ? 0 : -1); }
    int Anchor() const { return m_anchor; }
    void SetAnchor(int index) { m_anchor = Valid(index) ? index : -1; }

    // What a click (or the keys moving the caret) does in this mode; the
    // caret moves to index. Answers whether the selection changed.
    bool ClickItem(int index, bool shift, bool ctrl);
    // Space in multiple mode toggles the caret item; in extended mode with
    // Ctrl as well. Answers whether the selection changed.
    bool ToggleCaret();

    int TopIndex() const { return m_top; }
    void SetTopIndex(int index) { m_top = Count() ? (index < 0 ? 0 : (index >= Count() ? Count() - 1 : index)) : 0; }

private:
    void Select(int index, bool select);
    std::vector<bool> Snapshot() const;
    bool Differs(const std::vector<bool>& before) const;

    Mode m_mode;
    bool m_sorted = false;
    Compare m_compare;
    std::vector<Item> m_items;
    int m_cur = -1;      // single mode
    int m_caret = -1;
    int m_anchor = -1;
    int m_top = 0;
};
