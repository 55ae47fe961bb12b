// How a menu is read and walked, apart from any window: an item's text
// splits into its label (with the mnemonic marked by '&') and the
// shortcut shown at the right after a tab; arrow keys step over
// separators, wrapping; a typed letter finds the items whose mnemonic it
// is. Greyed items can be highlighted but never chosen.
#pragma once

#include "platform/base/CString.h"
#include "platform/controls/Menu.h"

struct MenuItemText {
    CString label;      // as drawn, with '&' marking the mnemonic ("&&" a plain '&')
    CString shortcut;   // after the tab, empty when none
    char mnemonic = 0;  // the marked letter, upper-cased; 0 when none
};

MenuItemText SplitMenuItemText(const CString& text);

bool IsMenuSeparator(const CMenu& menu, int position);
// Not greyed or disabled (separators never are).
bool IsMenuItemEnabled(const CMenu& menu, int position);

// The next item that is not a separator, step +1 down and -1 up, wrapping
// around; from -1 starts before the first (or after the last) item.
// -1 when the menu holds none.
int StepMenuItem(const CMenu& menu, int from, int step);

struct MenuMnemonicHit {
    int position = -1;   // the item to highlight, -1 for none
    bool unique = false; // the only item with this mnemonic: it is chosen at once
};
// The items whose mnemonic is ch (any case), searched after current and
// wrapping, so that repeated letters cycle through them.
MenuMnemonicHit FindMenuMnemonic(const CMenu& menu, char ch, int current);
