// Menus as data: items with ids, texts and states, and submenus owned by
// the item that opens them. Items are reached by position in one menu or by
// command id anywhere below it. Drawing and tracking belong to the menu
// windows (MenuBar.h, PopupMenu.h), not to this model.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/window/Handle.h"

class CWnd;

enum : UINT {
    MF_STRING = 0x0,
    MF_ENABLED = 0x0,
    MF_UNCHECKED = 0x0,
    MF_BYCOMMAND = 0x0,
    MF_GRAYED = 0x1,
    MF_DISABLED = 0x2,
    MF_CHECKED = 0x8,
    MF_POPUP = 0x10,
    // In WM_MENUSELECT only: the item is highlighted / chosen by the mouse.
    MF_HILITE = 0x80,
    MF_MOUSESELECT = 0x8000,
    // The check mark of a checked item is a radio dot.
    MF_RADIOCHECK = 0x200,
    MF_BYPOSITION = 0x400,
    MF_SEPARATOR = 0x800,
};

// Answer of the state queries for an item that does not exist.
constexpr UINT MENU_ITEM_NOT_FOUND = 0xFFFFFFFF;

class CMenu {
public:
    CMenu();
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // A menu is its own handle, as drawing objects are; FromHandle answers
    // null for a handle whose menu is gone.
    HMENU GetSafeHmenu() const { return reinterpret_cast<HMENU>(const_cast<CMenu*>(this)); }
    operator HMENU() const { return GetSafeHmenu(); }
    static CMenu* FromHandle(HMENU menu);
    // The object is the menu: these only empty it.
    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL DestroyMenu();

    // A command item, or a separator with MF_SEPARATOR. MF_POPUP needs the
    // overload that hands over the submenu; here it is refused.
    BOOL AppendMenu(UINT flags, UINT id = 0, const char* text = nullptr);
    // An item that opens the submenu, which the menu then owns.
    BOOL AppendMenu(UINT flags, std::unique_ptr<CMenu> popup, const char* text);

    // Inserts before the item named by position (MF_BYPOSITION; at or past
    // the end appends) or by command id (in whichever submenu holds it).
    BOOL InsertMenu(UINT position, UINT flags, UINT id = 0, const char* text = nullptr);
    BOOL InsertMenu(UINT position, UINT flags, std::unique_ptr<CMenu> popup, const char* text);

    // Replaces the item; a submenu it opened is destroyed.
    BOOL ModifyMenu(UINT position, UINT flags, UINT id = 0, const char* text = nullptr);
    BOOL ModifyMenu(UINT position, UINT flags, std::unique_ptr<CMenu> popup, const char* text);

    // Removes the item and destroys a submenu it opened.
    BOOL DeleteMenu(UINT position, UINT flags);
    // Removes the item; its submenu goes to *detached when asked for,
    // else it is destroyed.
    BOOL RemoveMenu(UINT position, UINT flags, std::unique_ptr<CMenu>* detached = nullptr);

    int GetMenuItemCount() const;
    // The item's command id; 0 for a separator, MENU_ITEM_NOT_FOUND for an
    // item that opens a submenu or a position past the end.
    UINT GetMenuItemID(int position) const;
    // The submenu the item opens; null for any other item.
    CMenu* GetSubMenu(int position) const;
    // The item's text and its length; 0 and an empty text when there is no
    // such item.
    int GetMenuString(UINT item, CString& text, UINT flags) const;

    // Both answer the previous state (MF_ENABLED, MF_GRAYED, MF_DISABLED /
    // MF_CHECKED, MF_UNCHECKED) or MENU_ITEM_NOT_FOUND.
    UINT EnableMenuItem(UINT item, UINT enable);
    UINT CheckMenuItem(UINT item, UINT check);
    // The item's flags; for an item that opens a submenu the submenu's item
    // count is in bits 8 to 15. MENU_ITEM_NOT_FOUND when there is no such item.
    UINT GetMenuState(UINT item, UINT flags) const;
    // Checks item with a radio dot and unchecks the others from first to
    // last (all positions, or all commands, in the menu that holds item).
    BOOL CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags);

    // Shows the menu as a popup at a screen point and tracks it until an
    // item is chosen or the menu is dismissed (PopupMenu.h has the flags).
    // With TPM_RETURNCMD answers the chosen command (0 for none); otherwise
    // the command is posted to owner as WM_COMMAND and the answer is TRUE.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT excludeRect = nullptr) const;

private:
    struct Item {
        UINT flags = 0;  // MF_ state bits, MF_SEPARATOR, MF_POPUP
        UINT id = 0;
        CString text;
        std::unique_ptr<CMenu> popup;
    };

    // The menu that holds the item and its index there, searching submenus
    // for a command id.
    bool Locate(UINT item, UINT flags, CMenu*& menu, size_t& index);
    bool Locate(UINT item, UINT flags, const CMenu*& menu, size_t& index) const;
    static bool MakeItem(UINT flags, UINT id, const char* text, std::unique_ptr<CMenu> popup, Item& out);
    BOOL Insert(UINT position, UINT flags, Item item);
    BOOL Modify(UINT position, UINT flags, Item item);

    std::vector<Item> m_items;
};
