/*
 * Answers keyboard questions about a menu without changing it: how an item's text splits, where an
 * arrow key leads and which item a letter picks. Stepping and letter search both wrap round and
 * skip separators, but they do stop at disabled items.
 */
#include "platform/controls/MenuNavigation.h"

#include <cctype>

namespace {

char Upper(char c)
{
    // toupper is undefined for most negative values, which a plain char above 127 may have.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

}  // namespace

MenuItemText SplitMenuItemText(const CString& text)
{
    MenuItemText out;
    const int tab = text.Find('\t');
    out.label = tab < 0 ? text : text.Left(tab);
    if (tab >= 0)
        out.shortcut = text.Mid(tab + 1);
    const CString& l = out.label;
    for (int i = 0; i + 1 < l.GetLength(); ++i) {
        if (l[i] != '&')
            continue;
        // A doubled & is a literal one and is stepped over whole: "R&&D &Notes" gives N, not D.
        if (l[i + 1] == '&') {
            ++i;
            continue;
        }
        out.mnemonic = Upper(l[i + 1]);
        break;
    }
    return out;
}

namespace {

// A popup's state carries its item count in the high byte, where
// MF_SEPARATOR lives for plain items; a popup is never a separator.
UINT ItemStateFlags(const CMenu& menu, int position)
{
    const UINT state = menu.GetMenuState(static_cast<UINT>(position), MF_BYPOSITION);
    // Tested first, since this value has all bits set and would pass for a popup.
    if (state == MENU_ITEM_NOT_FOUND)
        return state;
    return (state & MF_POPUP) ? (state & 0xFF) : state;
}

}  // namespace

bool IsMenuSeparator(const CMenu& menu, int position)
{
    const UINT state = ItemStateFlags(menu, position);
    return state == MENU_ITEM_NOT_FOUND || (state & MF_SEPARATOR);
}

bool IsMenuItemEnabled(const CMenu& menu, int position)
{
    const UINT state = ItemStateFlags(menu, position);
    return state != MENU_ITEM_NOT_FOUND && !(state & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED));
}

int StepMenuItem(const CMenu& menu, int from, int step)
{
    const int count = menu.GetMenuItemCount();
    if (count <= 0)
        return -1;
    step = step < 0 ? -1 : 1;
    int pos = from;
    // A start outside the menu is moved just past an end, so the first step lands on the first or
    // last item.
    if (pos < 0 || pos >= count)
        pos = step > 0 ? -1 : count;
    for (int i = 0; i < count; ++i) {
        // Adding count keeps the result from going negative: one step back from 0 in 5 items gives
        // 4.
        pos = ((pos + step) % count + count) % count;
        if (!IsMenuSeparator(menu, pos))
            return pos;
    }
    return -1;
}

MenuMnemonicHit FindMenuMnemonic(const CMenu& menu, char ch, int current)
{
    MenuMnemonicHit hit;
    const int count = menu.GetMenuItemCount();
    if (count <= 0 || ch == 0)
        return hit;
    const char want = Upper(ch);
    int matches = 0;
    for (int i = 1; i <= count; ++i) {
        // Current is tried last: with 4 items and current 2 the order is 3, 0, 1, 2. The loop goes
        // on after a hit because unique needs the full count.
        const int pos = ((current < 0 ? -1 : current) + i + count) % count;
        if (IsMenuSeparator(menu, pos))
            continue;
        CString text;
        menu.GetMenuString(static_cast<UINT>(pos), text, MF_BYPOSITION);
        if (SplitMenuItemText(text).mnemonic != want)
            continue;
        if (matches++ == 0)
            hit.position = pos;
    }
    hit.unique = matches == 1;
    return hit;
}
