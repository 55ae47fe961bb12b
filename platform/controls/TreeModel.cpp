/*
 * Keeps the tree as nodes joined by raw parent, child and sibling pointers, while a map from id to
 * node owns them. Callers hold only handles, which are the ids cast to a pointer type; each public
 * call looks its handle up again, so a stale one is found missing instead of being followed. A
 * hidden root node, outside the map, carries the top-level items, which lets linking and sorting
 * treat every level alike. Insert and SortChildren place nodes through Link, and Delete takes them
 * out through Unlink before the map frees them. The row functions work out visibility from the
 * expanded bits on each call and store nothing.
 */
#include "platform/controls/TreeModel.h"

#include <algorithm>
#include <vector>

struct CTreeModel::Node {
    // 0 is kept for the root; items count up from 1, so no item's handle is null.
    uint32_t id = 0;
    Item item;
    Node* parent = nullptr;  // m_root for top-level items
    // Ends of the child list: both null for a leaf, both the same node for a single child.
    Node* first = nullptr;
    Node* last = nullptr;
    Node* next = nullptr;
    Node* prev = nullptr;
};

CTreeModel::CTreeModel() : m_root(std::make_unique<Node>())
{
    m_root->item.state = TVIS_EXPANDED;
}

// Defaulted here and not in the header because unique_ptr needs the complete Node to destroy it.
// No beforeDelete callback runs for items still present.
CTreeModel::~CTreeModel() = default;

// The root has id 0 and so comes out as null, which is how Parent answers "none" for a top-level
// item.
HTREEITEM CTreeModel::Handle(const Node* node)
{
    return node && node->id ? reinterpret_cast<HTREEITEM>(static_cast<uintptr_t>(node->id)) : nullptr;
}

CTreeModel::Node* CTreeModel::Find(HTREEITEM item) const
{
    const auto value = reinterpret_cast<uintptr_t>(item);
    // Ids are 32 bits wide. With 64-bit pointers the sign-extended TVI_ values lie above that
    // range and are turned away here, before the cast could cut them down to a plausible id.
    if (value == 0 || value > 0xFFFFFFFFu)
        return nullptr;
    auto it = m_items.find(static_cast<uint32_t>(value));
    return it == m_items.end() ? nullptr : it->second.get();
}

// Null and TVI_ROOT both mean the top level. Any other handle must name an existing item, else the
// answer is null and the callers give up.
CTreeModel::Node* CTreeModel::Container(HTREEITEM parent)
{
    if (!parent || parent == TVI_ROOT)
        return m_root.get();
    return Find(parent);
}

// Puts node ahead of before, or at the end when before is null. With children A and C, linking B
// before C gives B the prev A and the next C, then points A's next and C's prev at B. The parent's
// first or last changes only when node has no neighbour on that side.
void CTreeModel::Link(Node* parent, Node* before, Node* node)
{
    node->parent = parent;
    node->next = before;
    node->prev = before ? before->prev : parent->last;
    if (node->prev)
        node->prev->next = node;
    else
        parent->first = node;
    if (before)
        before->prev = node;
    else
        parent->last = node;
}

void CTreeModel::Unlink(Node* node)
{
    Node* parent = node->parent;
    if (node->prev)
        node->prev->next = node->next;
    else
        parent->first = node->next;
    if (node->next)
        node->next->prev = node->prev;
    else
        parent->last = node->prev;
    // The parent pointer is left as it was; only the sibling links are cleared.
    node->next = node->prev = nullptr;
}

HTREEITEM CTreeModel::Insert(HTREEITEM parent, HTREEITEM after, Item item)
{
    Node* container = Container(parent);
    if (!container)
        return nullptr;
    Node* before = nullptr;
    if (after == TVI_FIRST) {
        before = container->first;
    } else if (after == TVI_LAST || after == nullptr) {
        before = nullptr;
    } else if (after == TVI_SORT) {
        before = container->first;
        // Equal texts are stepped over, so a new item lands after those already there. Inserting
        // "B" among "a", "b" and "c" puts it before "c". The search is right only if the siblings
        // are already in order.
        while (before && before->item.text.CompareNoCase(item.text) <= 0)
            before = before->next;
    } else {
        Node* sibling = Find(after);
        // The sibling must sit directly under the chosen parent. The refusal comes before an id is
        // taken or anything is linked.
        if (!sibling || sibling->parent != container)
            return nullptr;
        before = sibling->next;
    }
    auto node = std::make_unique<Node>();
    node->id = m_nextId++;
    node->item = std::move(item);
    // A new item never arrives selected or focused, whatever state the caller passed.
    node->item.state &= ~(TVIS_SELECTED | TVIS_FOCUSED);
    // Taken before the move into the map, which leaves node empty. The Node itself stays put when
    // the map grows, so raw pointers and links remain good.
    Node* raw = node.get();
    m_items.emplace(raw->id, std::move(node));
    Link(container, before, raw);
    return Handle(raw);
}

// For A with children A1 and A2, where A1 holds X, the callback order is X, A1, A2, A. False means
// that the handle named no item at the start.
bool CTreeModel::Delete(HTREEITEM item, const std::function<void(HTREEITEM)>& beforeDelete)
{
    Node* node = Find(item);
    if (!node)
        return false;
    // Deepest first, in order, so that a callback never sees a parent
    // whose children are gone while it still names them.
    while (node->first)
        Delete(Handle(node->first), beforeDelete);
    if (beforeDelete)
        beforeDelete(item);
    // The callback may have deleted the item itself.
    node = Find(item);
    if (!node)
        return true;
    // Children that the callback added under the item go as well, each with its own callback.
    while (node->first)
        Delete(Handle(node->first), beforeDelete);
    // Unlink reads the node's parent and neighbours, so it has to run before the erase destroys
    // the node.
    Unlink(node);
    m_items.erase(node->id);
    return true;
}

bool CTreeModel::IsItem(HTREEITEM item) const
{
    return Find(item) != nullptr;
}

// The pointer leads into the node itself and is good until that item is deleted; inserting other
// items does not move it.
CTreeModel::Item* CTreeModel::Get(HTREEITEM item)
{
    Node* node = Find(item);
    return node ? &node->item : nullptr;
}

const CTreeModel::Item* CTreeModel::Get(HTREEITEM item) const
{
    const Node* node = Find(item);
    return node ? &node->item : nullptr;
}

HTREEITEM CTreeModel::Root() const
{
    return Handle(m_root->first);
}

HTREEITEM CTreeModel::Parent(HTREEITEM item) const
{
    const Node* node = Find(item);
    return node ? Handle(node->parent) : nullptr;
}

HTREEITEM CTreeModel::FirstChild(HTREEITEM item) const
{
    if (!item || item == TVI_ROOT)
        return Handle(m_root->first);
    const Node* node = Find(item);
    return node ? Handle(node->first) : nullptr;
}

HTREEITEM CTreeModel::LastChild(HTREEITEM item) const
{
    if (!item || item == TVI_ROOT)
        return Handle(m_root->last);
    const Node* node = Find(item);
    return node ? Handle(node->last) : nullptr;
}

HTREEITEM CTreeModel::NextSibling(HTREEITEM item) const
{
    const Node* node = Find(item);
    return node ? Handle(node->next) : nullptr;
}

HTREEITEM CTreeModel::PrevSibling(HTREEITEM item) const
{
    const Node* node = Find(item);
    return node ? Handle(node->prev) : nullptr;
}

// Null and TVI_ROOT give false here, although FirstChild accepts both as the top level.
bool CTreeModel::HasChildren(HTREEITEM item) const
{
    const Node* node = Find(item);
    return node && node->first;
}

int CTreeModel::Level(HTREEITEM item) const
{
    const Node* node = Find(item);
    if (!node)
        return -1;
    int level = 0;
    for (const Node* p = node->parent; p && p != m_root.get(); p = p->parent)
        ++level;
    return level;
}

// The search starts at the parent, so an item is not its own ancestor. TVI_ROOT is no item to Find
// and gives false too.
bool CTreeModel::IsAncestor(HTREEITEM ancestor, HTREEITEM item) const
{
    const Node* a = Find(ancestor);
    const Node* node = Find(item);
    if (!a || !node)
        return false;
    for (const Node* p = node->parent; p; p = p->parent)
        if (p == a)
            return true;
    return false;
}

bool CTreeModel::IsExpanded(HTREEITEM item) const
{
    const Node* node = Find(item);
    return node && (node->item.state & TVIS_EXPANDED);
}

void CTreeModel::SetExpanded(HTREEITEM item, bool expanded)
{
    if (Node* node = Find(item)) {
        // TVIS_EXPANDEDONCE is set with the first expansion and stays on when the item is
        // collapsed again.
        if (expanded)
            node->item.state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
        else
            node->item.state &= ~TVIS_EXPANDED;
    }
}

// The item's own expanded bit plays no part; only those of its ancestors below the root count.
bool CTreeModel::IsVisible(HTREEITEM item) const
{
    const Node* node = Find(item);
    if (!node)
        return false;
    for (const Node* p = node->parent; p && p != m_root.get(); p = p->parent)
        if (!(p->item.state & TVIS_EXPANDED))
            return false;
    return true;
}

HTREEITEM CTreeModel::NextVisible(HTREEITEM item) const
{
    const Node* node = Find(item);
    if (!node || !IsVisible(item))
        return nullptr;
    if (node->first && (node->item.state & TVIS_EXPANDED))
        return Handle(node->first);
    // With no open children to enter, climb until some level has a next sibling. If A is open with
    // A1 and A2, and B follows A, then A2 has no next, its parent A does, and the answer is B.
    for (const Node* n = node; n && n != m_root.get(); n = n->parent)
        if (n->next)
            return Handle(n->next);
    return nullptr;
}

HTREEITEM CTreeModel::PrevVisible(HTREEITEM item) const
{
    const Node* node = Find(item);
    if (!node || !IsVisible(item))
        return nullptr;
    if (!node->prev)
        return node->parent == m_root.get() ? nullptr : Handle(node->parent);
    const Node* n = node->prev;
    // The row above is the deepest last row of the previous sibling. Going back from B, with A
    // open over A1 and A2, gives A2, not A.
    while (n->last && (n->item.state & TVIS_EXPANDED))
        n = n->last;
    return Handle(n);
}

HTREEITEM CTreeModel::LastVisible() const
{
    const Node* n = m_root->last;
    if (!n)
        return nullptr;
    while (n->last && (n->item.state & TVIS_EXPANDED))
        n = n->last;
    return Handle(n);
}

// Nothing is cached: this walks every visible row, as VisibleIndex and VisibleAt do up to the row
// they want.
int CTreeModel::VisibleCount() const
{
    int count = 0;
    for (HTREEITEM h = Root(); h; h = NextVisible(h))
        ++count;
    return count;
}

int CTreeModel::VisibleIndex(HTREEITEM item) const
{
    if (!IsVisible(item))
        return -1;
    int row = 0;
    for (HTREEITEM h = Root(); h; h = NextVisible(h), ++row)
        if (h == item)
            return row;
    return -1;
}

HTREEITEM CTreeModel::VisibleAt(int row) const
{
    if (row < 0)
        return nullptr;
    HTREEITEM h = Root();
    // Takes row steps from the first item, so row 0 is the first item itself. A row past the end
    // runs into null.
    for (int i = 0; h && i < row; ++i)
        h = NextVisible(h);
    return h;
}

void CTreeModel::SortChildren(HTREEITEM item)
{
    Node* container = Container(item);
    if (!container)
        return;
    std::vector<Node*> children;
    for (Node* n = container->first; n; n = n->next)
        children.push_back(n);
    // A stable sort keeps items with equal texts in their earlier order.
    std::stable_sort(children.begin(), children.end(),
                     [](const Node* a, const Node* b) { return a->item.text.CompareNoCase(b->item.text) < 0; });
    // Both ends are emptied first so that Link, appending each node in turn, rebuilds the list and
    // overwrites every old sibling pointer. Only this level is sorted; grandchildren move along
    // with their parents.
    container->first = container->last = nullptr;
    for (Node* n : children)
        Link(container, nullptr, n);
}
