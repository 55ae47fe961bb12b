/*
 * Builds a main menu bar in memory, has the code under test fill its four state lists, and
 * compares the id and text of what they then hold. The lists start with stale items, so a rebuild
 * that appended without clearing would be caught. The fixture installs three fake state modules
 * and a federal one, and the tests move states in and out of the return through the shared module
 * list. Two tests call the rebuild directly; another registers the bar as host and lets joining,
 * leaving and a new return trigger it. The last test checks the lookup that tells which
 * jurisdictions can be e-filed.
 */
#include <gtest/gtest.h>

#include <utility>

#include "tests/support/FakeModules.h"
#include "core/EFileStates.h"
#include "core/StateMenus.h"
#include "core/TaxModuleList.h"
#include "platform/controls/Menu.h"

namespace {

using Items = std::vector<std::pair<UINT, std::string>>;

// Children are appended before the stale items, so a child's index in the vector is also its
// position in the popup, which the paths given to ItemsAt rely on. Stale ids count up from 9000,
// an id that no expected list contains.
std::unique_ptr<CMenu> Popup(std::vector<std::unique_ptr<CMenu>> children, int staleItems = 0)
{
    auto menu = std::make_unique<CMenu>();
    int i = 0;
    for (auto& child : children)
        menu->AppendMenu(MF_POPUP, std::move(child), ("Sub " + std::to_string(i++)).c_str());
    for (int k = 0; k < staleItems; ++k)
        menu->AppendMenu(MF_STRING, 9000 + k, "stale");
    return menu;
}

std::unique_ptr<CMenu> Leaf(const char* text)
{
    auto menu = std::make_unique<CMenu>();
    menu->AppendMenu(MF_STRING, 1, text);
    return menu;
}

// File, Edit, Federal, State (Step 7 at 6: File Electronically, File Paper),
// Reports (Filing Instructions: Federal, State; Electronic Filing
// Checklist: Federal, State). The state lists hold stale items of
// different counts.
std::unique_ptr<CMenu> MainMenu(bool withReports = true)
{
    auto bar = std::make_unique<CMenu>();
    bar->AppendMenu(MF_POPUP, Leaf("New"), "&File");
    bar->AppendMenu(MF_POPUP, Leaf("Copy"), "&Edit");
    bar->AppendMenu(MF_POPUP, Leaf("Step 1"), "F&ederal");
    std::vector<std::unique_ptr<CMenu>> steps;
    // Six one-item popups take positions 0 to 5, so the Step 7 popup pushed after them lands at 6.
    for (int s = 0; s < 6; ++s)
        steps.push_back(Leaf("step"));
    std::vector<std::unique_ptr<CMenu>> step7;
    step7.push_back(Popup({}, 2));  // File Electronically
    step7.push_back(Popup({}, 5));  // File Paper
    steps.push_back(Popup(std::move(step7)));
    bar->AppendMenu(MF_POPUP, Popup(std::move(steps)), "&State");
    if (withReports) {
        std::vector<std::unique_ptr<CMenu>> instructions;
        instructions.push_back(Leaf("Federal"));
        instructions.push_back(Popup({}, 1));
        std::vector<std::unique_ptr<CMenu>> checklist;
        checklist.push_back(Leaf("Federal"));
        checklist.push_back(Popup({}, 3));
        std::vector<std::unique_ptr<CMenu>> reports;
        reports.push_back(Popup(std::move(instructions)));
        reports.push_back(Popup(std::move(checklist)));
        bar->AppendMenu(MF_POPUP, Popup(std::move(reports)), "&Reports");
    }
    return bar;
}

// Follows zero-based positions down from the bar: {3, 6, 1} is State, Step 7, File Paper. If a
// step is no submenu, the result is one marker entry, which a failed comparison then prints.
Items ItemsAt(CMenu& bar, std::initializer_list<int> path)
{
    CMenu* menu = &bar;
    for (int position : path) {
        menu = menu->GetSubMenu(position);
        if (!menu)
            return {{0, "(no submenu)"}};
    }
    Items items;
    for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
        CString text;
        // Without MF_BYPOSITION the index would be taken for a command id.
        menu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        items.emplace_back(menu->GetMenuItemID(i), text.str());
    }
    return items;
}

const Items kSelect = {{ID_STEP3_SELECT_STATE, "Select a state"}};

class StateMenusTest : public FakeModuleTest {
protected:
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        const std::pair<const char*, const char*> states[] = {
            {"CA", "California"}, {"NV", "Nevada"}, {"NY", "New York"}};
        for (const auto& [prefix, name] : states) {
            Install(prefix);
            FakeSetup(prefix).displayName = name;
        }
        ListStates({"CA", "NV", "NY"});
        InitFederal();
        // The federal module and the three states make four. A failed assertion here keeps the
        // test body from running, where Join counts on its lookup finding a module.
        ASSERT_EQ(theModuleList.GetCount(), 4);
        ASSERT_TRUE(theModuleList.NewReturn());
    }

    void Join(const char* id) { theModuleList.FindByName(id)->SetInReturn(TRUE); }
};

// The cases fill these members by position, and the order of the lists here is not their order in
// the menu.
struct MenuCase {
    const char* what;
    std::vector<const char*> inReturn;
    Items instructions, paper, electronic, checklist;
};

// The ids in a list run on from that list's own base: 33042 for instructions, 181 for paper, 33085
// for electronic and 33128 for the checklist. With Nevada and New York in the return, New York is
// second on paper and gets 182, but first in the electronic list, which leaves Nevada out, and
// gets 33085.
TEST_F(StateMenusTest, ListsTheStatesInTheReturn)
{
    const MenuCase cases[] = {
        {"no state", {}, kSelect, kSelect, kSelect, kSelect},
        {"one state that cannot be filed electronically",
         {"NV"},
         {{33042, "Nevada"}},
         {{181, "Nevada"}},
         kSelect,
         kSelect},
        {"two states",
         {"CA", "NY"},
         {{33042, "California"}, {33043, "New York"}},
         {{181, "California"}, {182, "New York"}},
         {{33085, "California"}, {33086, "New York"}},
         {{33128, "California"}, {33129, "New York"}}},
        {"e-file lists number their own entries",
         {"NV", "NY"},
         {{33042, "Nevada"}, {33043, "New York"}},
         {{181, "Nevada"}, {182, "New York"}},
         {{33085, "New York"}},
         {{33128, "New York"}}},
    };
    for (const MenuCase& c : cases) {
        // Takes the states of the previous case out of the return again.
        ASSERT_TRUE(theModuleList.NewReturn());
        for (const char* id : c.inReturn)
            Join(id);
        auto bar = MainMenu();
        RebuildStateMenus(*bar, theModuleList);
        EXPECT_EQ(ItemsAt(*bar, {4, 0, 1}), c.instructions) << c.what;
        EXPECT_EQ(ItemsAt(*bar, {3, 6, 1}), c.paper) << c.what;
        EXPECT_EQ(ItemsAt(*bar, {3, 6, 0}), c.electronic) << c.what;
        EXPECT_EQ(ItemsAt(*bar, {4, 1, 1}), c.checklist) << c.what;
        // The rest of the menu is left as it was.
        EXPECT_EQ(ItemsAt(*bar, {4, 0, 0}), (Items{{1, "Federal"}})) << c.what;
        EXPECT_EQ(ItemsAt(*bar, {3, 5}), (Items{{1, "step"}})) << c.what;
    }
}

TEST_F(StateMenusTest, JoiningAndLeavingRebuildsTheMainMenu)
{
    auto bar = MainMenu();
    SetStateMenuHost(bar.get());
    Join("CA");
    EXPECT_EQ(ItemsAt(*bar, {3, 6, 0}), (Items{{33085, "California"}}));
    theModuleList.FindByName("CA")->SetInReturn(FALSE);
    EXPECT_EQ(ItemsAt(*bar, {3, 6, 0}), kSelect);
    Join("NV");
    EXPECT_EQ(ItemsAt(*bar, {3, 6, 1}), (Items{{181, "Nevada"}}));
    ASSERT_TRUE(theModuleList.NewReturn());
    EXPECT_EQ(ItemsAt(*bar, {3, 6, 1}), kSelect);
    // The host is a plain pointer, so it is taken back before the bar is destroyed at the end of
    // the test.
    SetStateMenuHost(nullptr);
    Join("NY");  // no main menu: nothing to do
}

// Without Reports the bar ends at position 3, so the paths starting with 4 lead nowhere. The
// rebuild must skip those two lists and add no menu of its own.
TEST_F(StateMenusTest, MissingSubmenuLeavesTheOtherListsFilled)
{
    Join("CA");
    auto bar = MainMenu(/*withReports=*/false);
    RebuildStateMenus(*bar, theModuleList);
    EXPECT_EQ(ItemsAt(*bar, {3, 6, 0}), (Items{{33085, "California"}}));
    EXPECT_EQ(ItemsAt(*bar, {3, 6, 1}), (Items{{181, "California"}}));
    EXPECT_EQ(bar->GetMenuItemCount(), 4);
}

// A code or a full name has to match as a whole, apart from case: "FED" and "OHIO " with its
// trailing blank are refused, as are empty and null text.
TEST(EFileStatesTest, CodesNamesAndFederalInAnyCase)
{
    const struct {
        const char* text;
        BOOL efile;
    } cases[] = {
        {"ohio", TRUE},  {"OH", TRUE},      {"Federal", TRUE},        {"ca", TRUE},
        {"California", TRUE}, {"new york", TRUE}, {"SOUTH CAROLINA", TRUE}, {"CO", TRUE},
        {"TX", FALSE},   {"ALASKA", FALSE}, {"Nevada", FALSE},        {"", FALSE},
        {nullptr, FALSE}, {"FED", FALSE},   {"OHIO ", FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsEFileState(c.text), c.efile) << (c.text ? c.text : "(null)");
}

}  // namespace
