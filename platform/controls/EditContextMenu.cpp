/*
 * Builds a fresh popup menu from the state it is given, shows it and waits for the choice, using
 * message numbers as the item ids so that the answer can be sent on without a lookup.
 */
#include "platform/controls/EditContextMenu.h"

#include "platform/controls/Edit.h"
#include "platform/controls/Menu.h"
#include "platform/controls/PopupMenu.h"
#include "platform/window/Messages.h"

UINT TrackEditContextMenu(HWND edit, CPoint screen, const EditMenuState& state)
{
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return 0;
    auto item = [&](bool enabled, UINT id, const char* text) {
        menu.AppendMenu(MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), id, text);
    };
    const bool canChange = !state.readOnly;
    item(state.canUndo && canChange, WM_UNDO, "&Undo");
    menu.AppendMenu(MF_SEPARATOR);
    // A password must not reach the clipboard, so Cut and Copy are greyed for it. Delete stays
    // available because it copies nothing.
    item(state.hasSelection && canChange && !state.password, WM_CUT, "Cu&t");
    item(state.hasSelection && !state.password, WM_COPY, "&Copy");
    item(state.canPaste && canChange, WM_PASTE, "&Paste");
    item(state.hasSelection && canChange, WM_CLEAR, "&Delete");
    menu.AppendMenu(MF_SEPARATOR);
    item(state.hasText && !state.allSelected, EM_SETSEL, "Select &All");
    // TPM_RETURNCMD makes the call answer with the chosen id, and TPM_NONOTIFY keeps the menu from
    // sending messages to the edit window.
    const UINT flags = TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY;
    return static_cast<UINT>(::TrackPopupMenu(menu, flags, screen.x, screen.y, 0, edit, nullptr));
}
