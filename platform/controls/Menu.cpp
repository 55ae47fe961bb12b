/*
 * Edits and queries a tree of menus in which an item may own a submenu. MakeItem first turns the
 * arguments into an Item, or refuses them before the tree is touched; except when appending or
 * inserting by position, Locate then finds the holding menu and index to act on. One flags word
 * carries both the addressing bit and the new state, so MakeItem strips the addressing before
 * storing. A set of living menus, shared by all, lets FromHandle check a handle.
 */
#include "platform/controls/Menu.h"

#include <unordered_set>

namespace {

// The bits an item keeps; how it was addressed is not part of it.
constexpr UINT kItemBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_RADIOCHECK | MF_POPUP | MF_SEPARATOR;
constexpr UINT kEnableBits = MF_GRAYED | MF_DISABLED;

// Allocated once and never freed, so a menu with static storage can still remove itself while the
// program exits.
std::unordered_set<const CMenu*>& LiveMenus()
{
    static auto* live = new std::unordered_set<const CMenu*>;
    return *live;
}

}  // namespace

CMenu::CMenu()
{
    LiveMenus().insert(this);
}

CMenu::~CMenu()
{
    LiveMenus().erase(this);
}

CMenu* CMenu::FromHandle(HMENU menu)
{
    auto* m = reinterpret_cast<CMenu*>(menu);
    // The pointer is only looked up, not followed, so a handle whose menu is gone can be passed.
    return m && LiveMenus().count(m) ? m : nullptr;
}

BOOL CMenu::CreateMenu()
{
    m_items.clear();
    return TRUE;
}

BOOL CMenu::CreatePopupMenu()
{
    m_items.clear();
    return TRUE;
}

BOOL CMenu::DestroyMenu()
{
    m_items.clear();
    return TRUE;
}

// The popup argument decides the kind: with one, MF_POPUP is added and MF_SEPARATOR dropped;
// without one, MF_POPUP is refused. So an item has MF_POPUP exactly when it owns a submenu. On
// refusal out is left as it was.
bool CMenu::MakeItem(UINT flags, UINT id, const char* text, std::unique_ptr<CMenu> popup, Item& out)
{
    if (popup) {
        flags |= MF_POPUP;
        flags &= ~MF_SEPARATOR;
    } else if (flags & MF_POPUP) {
        return false;
    }
    out.flags = flags & kItemBits;
    out.id = (flags & (MF_POPUP | MF_SEPARATOR)) ? 0 : id;
    out.text = (flags & MF_SEPARATOR) ? CString() : CString(text);
    out.popup = std::move(popup);
    return true;
}

bool CMenu::Locate(UINT item, UINT flags, CMenu*& menu, size_t& index)
{
    const CMenu* found = nullptr;
    if (!static_cast<const CMenu*>(this)->Locate(item, flags, found, index))
        return false;
    // Casting const away is allowed here: the call began on a modifiable menu, and submenus are
    // held through non-const pointers.
    menu = const_cast<CMenu*>(found);
    return true;
}

// A position refers to this menu alone, while a command id is sought depth first. An item with a
// submenu is never matched by id, so reaching one needs MF_BYPOSITION on the menu that holds it.
bool CMenu::Locate(UINT item, UINT flags, const CMenu*& menu, size_t& index) const
{
    if (flags & MF_BYPOSITION) {
        if (item >= m_items.size())
            return false;
        menu = this;
        index = item;
        return true;
    }
    // By command: the first match in item order, each submenu searched
    // where it stands.
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Item& it = m_items[i];
        if (it.popup) {
            if (it.popup->Locate(item, flags, menu, index))
                return true;
        } else if (!(it.flags & MF_SEPARATOR) && it.id == item) {
            menu = this;
            index = i;
            return true;
        }
    }
    return false;
}

BOOL CMenu::AppendMenu(UINT flags, UINT id, const char* text)
{
    Item item;
    if (!MakeItem(flags, id, text, nullptr, item))
        return FALSE;
    m_items.push_back(std::move(item));
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT flags, std::unique_ptr<CMenu> popup, const char* text)
{
    Item item;
    if (!popup || !MakeItem(flags, 0, text, std::move(popup), item))
        return FALSE;
    m_items.push_back(std::move(item));
    return TRUE;
}

BOOL CMenu::Insert(UINT position, UINT flags, Item item)
{
    // A position is clamped, so 9 in a menu of 3 items appends at 3, but an unknown command id
    // fails. The item is then destroyed, along with any submenu the caller handed over.
    if (flags & MF_BYPOSITION) {
        const size_t at = position < m_items.size() ? position : m_items.size();
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
        return TRUE;
    }
    CMenu* menu = nullptr;
    size_t index = 0;
    if (!Locate(position, flags, menu, index))
        return FALSE;
    menu->m_items.insert(menu->m_items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    return TRUE;
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT id, const char* text)
{
    Item item;
    if (!MakeItem(flags, id, text, nullptr, item))
        return FALSE;
    return Insert(position, flags, std::move(item));
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, std::unique_ptr<CMenu> popup, const char* text)
{
    Item item;
    if (!popup || !MakeItem(flags, 0, text, std::move(popup), item))
        return FALSE;
    return Insert(position, flags, std::move(item));
}

BOOL CMenu::Modify(UINT position, UINT flags, Item item)
{
    CMenu* menu = nullptr;
    size_t index = 0;
    if (!Locate(position, flags, menu, index))
        return FALSE;
    // State bits are replaced too: a checked item ends up unchecked unless flags holds MF_CHECKED
    // again.
    menu->m_items[index] = std::move(item);
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT id, const char* text)
{
    Item item;
    if (!MakeItem(flags, id, text, nullptr, item))
        return FALSE;
    return Modify(position, flags, std::move(item));
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, std::unique_ptr<CMenu> popup, const char* text)
{
    Item item;
    if (!popup || !MakeItem(flags, 0, text, std::move(popup), item))
        return FALSE;
    return Modify(position, flags, std::move(item));
}

BOOL CMenu::DeleteMenu(UINT position, UINT flags)
{
    return RemoveMenu(position, flags, nullptr);
}

BOOL CMenu::RemoveMenu(UINT position, UINT flags, std::unique_ptr<CMenu>* detached)
{
    CMenu* menu = nullptr;
    size_t index = 0;
    if (!Locate(position, flags, menu, index))
        return FALSE;
    // Moved out first so that the submenu outlives the erase. If nobody asks for it, it dies with
    // old on return; for a plain item *detached becomes null.
    Item old = std::move(menu->m_items[index]);
    menu->m_items.erase(menu->m_items.begin() + static_cast<std::ptrdiff_t>(index));
    if (detached)
        *detached = std::move(old.popup);
    return TRUE;
}

int CMenu::GetMenuItemCount() const
{
    return static_cast<int>(m_items.size());
}

UINT CMenu::GetMenuItemID(int position) const
{
    if (position < 0 || static_cast<size_t>(position) >= m_items.size())
        return MENU_ITEM_NOT_FOUND;
    const Item& item = m_items[static_cast<size_t>(position)];
    if (item.popup)
        return MENU_ITEM_NOT_FOUND;
    return item.id;
}

CMenu* CMenu::GetSubMenu(int position) const
{
    if (position < 0 || static_cast<size_t>(position) >= m_items.size())
        return nullptr;
    return m_items[static_cast<size_t>(position)].popup.get();
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const
{
    const CMenu* menu = nullptr;
    size_t index = 0;
    if (!Locate(item, flags, menu, index)) {
        text.Empty();
        return 0;
    }
    text = menu->m_items[index].text;
    return text.GetLength();
}

UINT CMenu::EnableMenuItem(UINT item, UINT enable)
{
    CMenu* menu = nullptr;
    size_t index = 0;
    if (!Locate(item, enable, menu, index))
        return MENU_ITEM_NOT_FOUND;
    Item& it = menu->m_items[index];
    const UINT previous = it.flags & kEnableBits;
    // Both bits are replaced together, so MF_ENABLED, being 0, clears them both.
    it.flags = (it.flags & ~kEnableBits) | (enable & kEnableBits);
    return previous;
}

UINT CMenu::CheckMenuItem(UINT item, UINT check)
{
    CMenu* menu = nullptr;
    size_t index = 0;
    if (!Locate(item, check, menu, index))
        return MENU_ITEM_NOT_FOUND;
    Item& it = menu->m_items[index];
    const UINT previous = it.flags & MF_CHECKED;
    // MF_RADIOCHECK is left alone, so an item once marked by CheckMenuRadioItem keeps that bit.
    it.flags = (it.flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const
{
    const CMenu* menu = nullptr;
    size_t index = 0;
    if (!Locate(item, flags, menu, index))
        return MENU_ITEM_NOT_FOUND;
    const Item& it = menu->m_items[index];
    if (it.popup) {
        const UINT count = static_cast<UINT>(it.popup->m_items.size());
        // A grayed item whose submenu has 3 items answers 0x311. The count shares bits with
        // MF_RADIOCHECK, MF_BYPOSITION and MF_SEPARATOR, so callers must test MF_POPUP before
        // reading those.
        return ((count & 0xFF) << 8) | (it.flags & 0xFF);
    }
    return it.flags;
}

BOOL CMenu::CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags)
{
    CMenu* menu = nullptr;
    size_t index = 0;
    if (!Locate(item, flags, menu, index))
        return FALSE;
    // Submenus of the holding menu are not scanned. With commands 100 to 102 and item 101, items
    // 100 and 102 lose their check and 101 gains it.
    for (size_t i = 0; i < menu->m_items.size(); ++i) {
        Item& it = menu->m_items[i];
        if (it.flags & (MF_POPUP | MF_SEPARATOR))
            continue;
        const UINT key = (flags & MF_BYPOSITION) ? static_cast<UINT>(i) : it.id;
        // The chosen item is told apart by index, not id, so it is checked even outside the range,
        // and another item in range with the same id is unchecked.
        if (i != index && (key < first || key > last))
            continue;
        if (i == index)
            it.flags |= MF_CHECKED | MF_RADIOCHECK;
        else
            it.flags &= ~MF_CHECKED;
    }
    return TRUE;
}
