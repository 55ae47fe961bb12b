// Reading and walking a menu: item texts with mnemonics and shortcuts,
// stepping over separators, mnemonic search, radio checks and handles.
#include <gtest/gtest.h>

#include <memory>

#include "platform/controls/MenuNavigation.h"

namespace {

TEST(MenuNavigationTest, ItemTextsSplitIntoLabelShortcutAndMnemonic)
{
    struct Case {
        const char* text;
        const char* label;
        const char* shortcut;
        char mnemonic;
    };
    // The label keeps its ampersands and the mnemonic comes back in upper case. A doubled
    // ampersand is a literal one, so "&&Fish &chips" answers C rather than F, and a single
    // ampersand at the very end marks nothing.
    const Case cases[] = {
        {"&Add Supporting Details\tCtrl+D", "&Add Supporting Details", "Ctrl+D", 'A'},
        {"E&xit", "E&xit", "", 'X'},
        {"Save && Close", "Save && Close", "", 0},
        {"&&Fish &chips", "&&Fish &chips", "", 'C'},
        {"Trailing&", "Trailing&", "", 0},
        {"\tAlt+Left", "", "Alt+Left", 0},
    };
    for (const Case& c : cases) {
        const MenuItemText parts = SplitMenuItemText(c.text);
        EXPECT_EQ(parts.label, c.label) << c.text;
        EXPECT_EQ(parts.shortcut, c.shortcut) << c.text;
        EXPECT_EQ(parts.mnemonic, c.mnemonic) << c.text;
    }
}

TEST(MenuNavigationTest, StepsSkipSeparatorsAndWrap)
{
    CMenu m;
    m.AppendMenu(MF_SEPARATOR);
    m.AppendMenu(MF_STRING, 1, "&One");
    m.AppendMenu(MF_SEPARATOR);
    m.AppendMenu(MF_STRING | MF_GRAYED, 2, "&Two");
    m.AppendMenu(MF_SEPARATOR);
    // Separators sit at 0, 2 and 4. A start of -1 stands outside the menu, so a step of 1 lands on
    // the first item, 1, and a step of -1 on the last, 3.
    EXPECT_EQ(StepMenuItem(m, -1, 1), 1);
    EXPECT_EQ(StepMenuItem(m, 1, 1), 3);   // greyed items can be lit
    EXPECT_EQ(StepMenuItem(m, 3, 1), 1);   // round past the end
    EXPECT_EQ(StepMenuItem(m, -1, -1), 3);
    EXPECT_EQ(StepMenuItem(m, 1, -1), 3);
    EXPECT_TRUE(IsMenuSeparator(m, 2));
    // The menu has five entries, so 9 is past the end and is answered as a separator, something
    // not to stop on.
    EXPECT_TRUE(IsMenuSeparator(m, 9));
    EXPECT_FALSE(IsMenuItemEnabled(m, 3));
    EXPECT_TRUE(IsMenuItemEnabled(m, 1));

    // A popup's item count sits where a plain item's separator bit does:
    // a popup of 8 to 15 items is still an item.
    CMenu bar;
    // With the count in the high byte, 8 items give 0x800, which is the value of MF_SEPARATOR, and
    // 15 give 0xF00, which contains it. Three items give 0x300, without that bit.
    for (int items : {3, 8, 15}) {
        auto popup = std::make_unique<CMenu>();
        for (int i = 0; i < items; ++i)
            popup->AppendMenu(MF_STRING, static_cast<UINT>(100 + i), "Item");
        bar.AppendMenu(MF_POPUP, std::move(popup), "&Menu");
    }
    for (int pos = 0; pos < 3; ++pos) {
        EXPECT_FALSE(IsMenuSeparator(bar, pos)) << pos;
        EXPECT_TRUE(IsMenuItemEnabled(bar, pos)) << pos;
    }
    EXPECT_EQ(StepMenuItem(bar, 0, 1), 1);

    CMenu empty;
    // With nothing to stop on, the walk ends with -1 instead of going round forever.
    EXPECT_EQ(StepMenuItem(empty, -1, 1), -1);
    CMenu lines;
    lines.AppendMenu(MF_SEPARATOR);
    EXPECT_EQ(StepMenuItem(lines, -1, 1), -1);
}

TEST(MenuNavigationTest, MnemonicsChooseOrCycle)
{
    CMenu m;
    m.AppendMenu(MF_STRING, 1, "&Open Copy");
    m.AppendMenu(MF_STRING, 2, "&Delete Copy");
    m.AppendMenu(MF_STRING, 3, "&Details");
    m.AppendMenu(MF_STRING, 4, "E&xpand");
    // The case of the typed letter does not matter, and -1 starts the search at the top.
    MenuMnemonicHit hit = FindMenuMnemonic(m, 'o', -1);
    EXPECT_EQ(hit.position, 0);
    EXPECT_TRUE(hit.unique);
    hit = FindMenuMnemonic(m, 'D', -1);
    EXPECT_EQ(hit.position, 1);
    EXPECT_FALSE(hit.unique);
    // The search begins after the given position and wraps: from 1 the next D is at 2, and from 2
    // it comes round to 1.
    EXPECT_EQ(FindMenuMnemonic(m, 'd', 1).position, 2);
    EXPECT_EQ(FindMenuMnemonic(m, 'd', 2).position, 1);
    EXPECT_EQ(FindMenuMnemonic(m, 'x', 3).position, 3);  // searched after, found again
    EXPECT_EQ(FindMenuMnemonic(m, 'q', -1).position, -1);
}

TEST(MenuNavigationTest, RadioChecksAndHandles)
{
    auto m = std::make_unique<CMenu>();
    m->AppendMenu(MF_STRING, 10, "Small");
    m->AppendMenu(MF_STRING | MF_CHECKED, 11, "Medium");
    m->AppendMenu(MF_STRING, 12, "Large");
    m->AppendMenu(MF_STRING | MF_CHECKED, 13, "Other");
    EXPECT_TRUE(m->CheckMenuRadioItem(10, 12, 12, MF_BYCOMMAND));
    EXPECT_EQ(m->GetMenuState(12, MF_BYCOMMAND), MF_CHECKED | MF_RADIOCHECK);
    EXPECT_EQ(m->GetMenuState(11, MF_BYCOMMAND), 0u);
    EXPECT_EQ(m->GetMenuState(13, MF_BYCOMMAND), MF_CHECKED);  // outside the range
    // By position, 0 to 2 are the same three items that 10 to 12 named by command.
    EXPECT_TRUE(m->CheckMenuRadioItem(0, 2, 0, MF_BYPOSITION));
    EXPECT_EQ(m->GetMenuState(0, MF_BYPOSITION), MF_CHECKED | MF_RADIOCHECK);
    EXPECT_EQ(m->GetMenuState(12, MF_BYCOMMAND), MF_RADIOCHECK);  // cleared, still a radio item
    EXPECT_EQ(m->GetMenuState(13, MF_BYCOMMAND), MF_CHECKED);
    // 99 names no item in the range, so the call fails.
    EXPECT_FALSE(m->CheckMenuRadioItem(10, 12, 99, MF_BYCOMMAND));

    HMENU h = m->GetSafeHmenu();
    EXPECT_EQ(CMenu::FromHandle(h), m.get());
    // The handle value outlives its menu here, and looking it up must answer null rather than a
    // dangling pointer.
    m.reset();
    EXPECT_EQ(CMenu::FromHandle(h), nullptr);
    EXPECT_EQ(CMenu::FromHandle(nullptr), nullptr);
}

}  // namespace
