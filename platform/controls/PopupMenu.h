// Popup menus: a menu shown in a top-level window of its own that never
// takes the activation or the focus, tracked in a loop of its own until an
// item is chosen or the menu is dismissed.
//
// While a menu is tracked its owner gets, unless TPM_NONOTIFY is given:
//   WM_ENTERMENULOOP (wParam TRUE for TrackPopupMenu, FALSE for the bar),
//   WM_INITMENU (the menu) once at the start,
//   WM_INITMENUPOPUP (the submenu, MAKELPARAM(position, FALSE)) before each
//     popup opens, so that update handlers can grey and check its items,
//   WM_MENUSELECT (MAKEWPARAM(id, or position of an item that opens a
//     submenu, MF_ state | MF_HILITE | MF_POPUP | MF_MOUSESELECT), the menu)
//     as items are highlighted: the status bar's prompt,
//   WM_MENUSELECT (MAKEWPARAM(0, 0xFFFF), 0) and WM_EXITMENULOOP at the end.
// The chosen command is then posted as WM_COMMAND (id, code 0, lParam 0),
// or answered instead with TPM_RETURNCMD.
//
// Keys: Up and Down step over separators, Right opens a submenu (or the
// next menu of the bar), Left closes one, Enter chooses, Esc closes one
// level, Alt or F10 closes all; a letter chooses the item it is the
// mnemonic of, or, when several share it, highlights the next. Mouse:
// moving highlights and opens submenus, releasing the button over an
// enabled item chooses it (the right button too with TPM_RIGHTBUTTON), a
// press outside every menu dismisses the menu and is eaten.
#pragma once

#include "platform/base/Types.h"
#include "platform/controls/Menu.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/Handle.h"

constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_VCENTERALIGN = 0x0010;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

// x, y in screen coordinates; the menu is kept on the work area. FALSE
// when the menu or the owner is not valid or a menu is already tracked.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* excludeRect);
// Dismisses the menu being tracked, as a click outside would.
BOOL EndMenu();
bool IsMenuTracking();
// The window of the open popup at depth level (0 the first menu), null
// when there is none: for tests and pictures of open menus.
HWND GetMenuWindow(int level);

// The font of menus and menu bars.
CFont* MenuFont();

// The menu bar's side of tracking (MenuBar.cpp implements it).
class IMenuBarHost {
public:
    virtual ~IMenuBarHost() = default;
    virtual CMenu* BarMenu() const = 0;
    virtual HWND BarWindow() const = 0;
    // The bar item under a screen point; -1 off the items.
    virtual int BarItemAtScreen(POINT screen) const = 0;
    virtual CRect BarItemScreenRect(int item) const = 0;
    // hot: the highlighted item (-1 none); open: its menu is shown.
    virtual void ShowBarState(int hot, bool open) = 0;
};

// Runs the menu loop of a menu bar for owner, from bar item start: with
// open its menu drops at once (a click, Alt with a letter), else the item
// is only highlighted (F10, Alt alone); keyboard also lights the first
// item of a menu that drops. Answers the command chosen (posted to owner
// already), 0 for none.
UINT TrackMenuBar(IMenuBarHost& bar, HWND owner, int start, bool open, bool keyboard);
