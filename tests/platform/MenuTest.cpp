/*
 * Exercises CMenu on a small nested menu bar that is built afresh for each test, so edits made in
 * one cannot leak into another. Items are addressed either by position, which looks at one menu
 * only, or by command id, which also searches the submenus below. Submenus are handed over as
 * unique_ptr and belong to their parent item, so the raw pointers that GetSubMenu returns stay
 * usable only while that item exists.
 */
#include <gtest/gtest.h>

#include "platform/controls/Menu.h"

namespace {

// File (New 1, separator, Exit 2), Edit (Undo 3, Recent > (Last 4)).
std::unique_ptr<CMenu> MakeBar()
{
    auto bar = std::make_unique<CMenu>();
    // Each submenu is filled before it is attached, because std::move leaves the local pointer
    // null.
    auto file = std::make_unique<CMenu>();
    file->AppendMenu(MF_STRING, 1, "&New");
    file->AppendMenu(MF_SEPARATOR);
    file->AppendMenu(MF_STRING, 2, "E&xit");
    auto recent = std::make_unique<CMenu>();
    recent->AppendMenu(MF_STRING, 4, "Last");
    auto edit = std::make_unique<CMenu>();
    edit->AppendMenu(MF_STRING | MF_GRAYED, 3, "&Undo");
    edit->AppendMenu(MF_POPUP, std::move(recent), "Recent");
    bar->AppendMenu(MF_POPUP, std::move(file), "&File");
    bar->AppendMenu(MF_POPUP, std::move(edit), "&Edit");
    return bar;
}

TEST(MenuTest, ItemsByPositionAndById)
{
    auto bar = MakeBar();
    ASSERT_EQ(bar->GetMenuItemCount(), 2);
    CMenu* file = bar->GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(bar->GetMenuItemID(0), MENU_ITEM_NOT_FOUND);  // opens a submenu
    EXPECT_EQ(file->GetMenuItemID(0), 1u);
    EXPECT_EQ(file->GetMenuItemID(1), 0u);  // separator
    // Positions 0 to 2 exist, so 3 is just past the end. A separator answers 0 instead, which
    // keeps the two cases apart.
    EXPECT_EQ(file->GetMenuItemID(3), MENU_ITEM_NOT_FOUND);
    EXPECT_EQ(file->GetSubMenu(0), nullptr);
    EXPECT_EQ(bar->GetSubMenu(-1), nullptr);

    CString text;
    // The result is the length of the text, not the id: "Last" has 4 characters, and "&Edit" gives
    // 5 because the ampersand counts.
    EXPECT_EQ(bar->GetMenuString(4, text, MF_BYCOMMAND), 4);  // two submenus down
    EXPECT_EQ(text, "Last");
    EXPECT_EQ(bar->GetMenuString(1, text, MF_BYPOSITION), 5);
    EXPECT_EQ(text, "&Edit");
    // A failed lookup also clears the text, which still held "&Edit" here.
    EXPECT_EQ(bar->GetMenuString(99, text, MF_BYCOMMAND), 0);
    EXPECT_TRUE(text.IsEmpty());

    EXPECT_EQ(bar->GetMenuState(3, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(file->GetMenuState(1, MF_BYPOSITION), MF_SEPARATOR);
    // A submenu item: its count in bits 8 to 15 beside its flags.
    EXPECT_EQ(bar->GetMenuState(1, MF_BYPOSITION), (2u << 8) | MF_POPUP);
    EXPECT_EQ(bar->GetMenuState(99, MF_BYCOMMAND), MENU_ITEM_NOT_FOUND);
}

TEST(MenuTest, EnableAndCheckAnswerThePreviousState)
{
    auto bar = MakeBar();
    // Each call returns the state before the change, so the second one reports what the first one
    // set.
    EXPECT_EQ(bar->EnableMenuItem(3, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(bar->EnableMenuItem(3, MF_BYCOMMAND | MF_DISABLED), MF_ENABLED);
    EXPECT_EQ(bar->GetMenuState(3, MF_BYCOMMAND), MF_DISABLED);
    EXPECT_EQ(bar->CheckMenuItem(4, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(bar->CheckMenuItem(4, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    // Checking leaves the enabled state alone, and the other way round.
    bar->CheckMenuItem(3, MF_BYCOMMAND | MF_CHECKED);
    EXPECT_EQ(bar->GetMenuState(3, MF_BYCOMMAND), MF_DISABLED | MF_CHECKED);
    // Position 0 of File is the item with id 1, so the next line reads the same item through the
    // bar.
    EXPECT_EQ(bar->GetSubMenu(0)->EnableMenuItem(0, MF_BYPOSITION | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(bar->GetMenuState(1, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(bar->EnableMenuItem(77, MF_BYCOMMAND), MENU_ITEM_NOT_FOUND);
    // A position never descends into submenus: the bar has only 0 and 1.
    EXPECT_EQ(bar->CheckMenuItem(5, MF_BYPOSITION), MENU_ITEM_NOT_FOUND);
}

TEST(MenuTest, InsertModifyDeleteAndRemove)
{
    auto bar = MakeBar();
    CMenu* file = bar->GetSubMenu(0);
    // By command the insertion lands in the submenu that holds the id.
    EXPECT_TRUE(bar->InsertMenu(2, MF_BYCOMMAND, 5, "Save"));
    // The new item goes in front of id 2, giving New, separator, Save, Exit.
    ASSERT_EQ(file->GetMenuItemCount(), 4);
    EXPECT_EQ(file->GetMenuItemID(2), 5u);
    EXPECT_EQ(file->GetMenuItemID(3), 2u);
    EXPECT_TRUE(file->InsertMenu(100, MF_BYPOSITION, 6, "Tail"));  // past the end appends
    EXPECT_EQ(file->GetMenuItemID(4), 6u);
    EXPECT_TRUE(file->InsertMenu(0, MF_BYPOSITION, 7, "Head"));
    EXPECT_EQ(file->GetMenuItemID(0), 7u);
    EXPECT_FALSE(bar->InsertMenu(99, MF_BYCOMMAND, 8, "Nowhere"));
    // MF_POPUP needs a real submenu; an id or a null pointer in its place is refused.
    EXPECT_FALSE(file->AppendMenu(MF_POPUP, 9, "no submenu given"));
    EXPECT_FALSE(file->AppendMenu(MF_POPUP, std::unique_ptr<CMenu>(), "null"));

    // Modifying can change the id as well, after which the old id is no longer found.
    EXPECT_TRUE(bar->ModifyMenu(5, MF_BYCOMMAND | MF_CHECKED, 15, "Save As"));
    CString text;
    bar->GetMenuString(15, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "Save As");
    EXPECT_EQ(bar->GetMenuState(15, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(bar->GetMenuState(5, MF_BYCOMMAND), MENU_ITEM_NOT_FOUND);

    // A submenu replaced by a plain item is gone with it.
    CMenu* edit = bar->GetSubMenu(1);
    EXPECT_TRUE(edit->ModifyMenu(1, MF_BYPOSITION, 16, "Flat"));
    EXPECT_EQ(edit->GetSubMenu(1), nullptr);
    EXPECT_EQ(bar->GetMenuState(4, MF_BYCOMMAND), MENU_ITEM_NOT_FOUND);
    auto fresh = std::make_unique<CMenu>();
    fresh->AppendMenu(MF_STRING, 17, "Inner");
    EXPECT_TRUE(edit->ModifyMenu(16, MF_BYCOMMAND, std::move(fresh), "Deep"));
    EXPECT_EQ(bar->GetMenuItemID(1), MENU_ITEM_NOT_FOUND);
    // Id 17 now sits two submenus below the bar, inside the item that replaced the plain one.
    EXPECT_NE(bar->GetMenuState(17, MF_BYCOMMAND), MENU_ITEM_NOT_FOUND);

    EXPECT_TRUE(bar->DeleteMenu(7, MF_BYCOMMAND));
    EXPECT_EQ(file->GetMenuItemID(0), 1u);
    EXPECT_FALSE(bar->DeleteMenu(7, MF_BYCOMMAND));

    // Removing hands the submenu back when asked for.
    std::unique_ptr<CMenu> detached;
    EXPECT_TRUE(bar->RemoveMenu(0, MF_BYPOSITION, &detached));
    ASSERT_NE(detached, nullptr);
    EXPECT_EQ(detached->GetMenuItemID(0), 1u);
    // Edit moves from position 1 to 0, but the edit pointer stays good because its own item was
    // not removed.
    EXPECT_EQ(bar->GetMenuItemCount(), 1);
    EXPECT_FALSE(bar->RemoveMenu(3, MF_BYPOSITION));

    // Deleting position 0 moves the rest up, so the same index empties the menu.
    while (edit->GetMenuItemCount() > 0)
        EXPECT_TRUE(edit->DeleteMenu(0, MF_BYPOSITION));
    EXPECT_EQ(edit->GetMenuItemCount(), 0);
}

}  // namespace
