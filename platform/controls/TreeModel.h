// The items of a tree view as data: their links, texts, images, states and
// data values, expansion, and the walk over the rows a tree shows (the
// items whose ancestors are all expanded). Handles are numbers that never
// come back after their item is deleted, so a stale handle is simply
// "no item".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

struct HTREEITEM__;
using HTREEITEM = HTREEITEM__*;

// Places for InsertItem's "after" and the root's stand-in as a parent.
inline HTREEITEM const TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x10000));
inline HTREEITEM const TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x0FFFF));
inline HTREEITEM const TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x0FFFE));
inline HTREEITEM const TVI_SORT = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x0FFFD));

// Item states.
constexpr UINT TVIS_FOCUSED = 0x0001;
constexpr UINT TVIS_SELECTED = 0x0002;
constexpr UINT TVIS_CUT = 0x0004;
constexpr UINT TVIS_DROPHILITED = 0x0008;
constexpr UINT TVIS_BOLD = 0x0010;
constexpr UINT TVIS_EXPANDED = 0x0020;
constexpr UINT TVIS_EXPANDEDONCE = 0x0040;
constexpr UINT TVIS_OVERLAYMASK = 0x0F00;
constexpr UINT TVIS_STATEIMAGEMASK = 0xF000;

class CTreeModel {
public:
    struct Item {
        CString text;
        int image = 0;
        int selectedImage = 0;
        UINT state = 0;
        LPARAM data = 0;
    };

    CTreeModel();
    ~CTreeModel();
    CTreeModel(const CTreeModel&) = delete;
    CTreeModel& operator=(const CTreeModel&) = delete;

    // parent null or TVI_ROOT inserts at the top level; after is a sibling
    // under parent, TVI_FIRST, TVI_LAST or TVI_SORT (before the first
    // sibling whose text sorts after, ignoring case). Null when parent or
    // after is no item there.
    HTREEITEM Insert(HTREEITEM parent, HTREEITEM after, Item item);
    // Deletes the item and everything below it, deepest first; each item is
    // handed to beforeDelete while it still exists.
    bool Delete(HTREEITEM item, const std::function<void(HTREEITEM)>& beforeDelete = {});

    bool IsItem(HTREEITEM item) const;
    Item* Get(HTREEITEM item);
    const Item* Get(HTREEITEM item) const;
    size_t Count() const { return m_items.size(); }

    HTREEITEM Root() const;  // the first top-level item
    HTREEITEM Parent(HTREEITEM item) const;
    HTREEITEM FirstChild(HTREEITEM item) const;  // item null: the first root
    HTREEITEM LastChild(HTREEITEM item) const;
    HTREEITEM NextSibling(HTREEITEM item) const;
    HTREEITEM PrevSibling(HTREEITEM item) const;
    bool HasChildren(HTREEITEM item) const;
    // 0 for top-level items; -1 for no item.
    int Level(HTREEITEM item) const;
    bool IsAncestor(HTREEITEM ancestor, HTREEITEM item) const;

    bool IsExpanded(HTREEITEM item) const;
    void SetExpanded(HTREEITEM item, bool expanded);

    // Rows: the items whose ancestors are all expanded, in display order.
    bool IsVisible(HTREEITEM item) const;
    HTREEITEM NextVisible(HTREEITEM item) const;
    HTREEITEM PrevVisible(HTREEITEM item) const;
    HTREEITEM LastVisible() const;
    int VisibleCount() const;
    // The row of an item, -1 when it is hidden in a collapsed parent.
    int VisibleIndex(HTREEITEM item) const;
    HTREEITEM VisibleAt(int row) const;

    // Sorts the children of item (null: the top level) by text, ignoring case.
    void SortChildren(HTREEITEM item);

private:
    struct Node;
    Node* Find(HTREEITEM item) const;
    static HTREEITEM Handle(const Node* node);
    Node* Container(HTREEITEM parent);
    void Link(Node* parent, Node* before, Node* node);
    void Unlink(Node* node);

    std::unordered_map<uint32_t, std::unique_ptr<Node>> m_items;
    std::unique_ptr<Node> m_root;  // holds the top-level items
    uint32_t m_nextId = 1;
};
