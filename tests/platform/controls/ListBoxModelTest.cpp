// The list box's items and selection modes, without windows.
#include <gtest/gtest.h>

#include "platform/controls/ControlText.h"
#include "platform/controls/ListBoxModel.h"

namespace {

// Checks the item store, search and selection rules of CListBoxModel, and the text comparisons for
// Windows-1252. Make turns sorting on before it adds the texts, so each one is placed in order as
// it arrives. The tests then change the model through clicks or direct calls and read the result
// back as indexes. What CurSel reports depends on the mode: the selected item in Single, the caret
// in Multiple.
CListBoxModel Make(CListBoxModel::Mode mode, std::initializer_list<const char*> texts, bool sorted = false)
{
    CListBoxModel m(mode);
    m.SetSorted(sorted);
    for (const char* t : texts) {
        CListBoxModel::Item item;
        item.text = t;
        m.Add(item);
    }
    return m;
}

std::vector<int> Selected(const CListBoxModel& m)
{
    return m.SelItems();
}

}  // namespace

TEST(ControlText, FoldsWindows1252Letters)
{
    EXPECT_TRUE(EqualNoCase1252("CALIFORNIA", "california"));
    // A hex escape takes in each hex digit that follows it. T and t are not hex digits, so the
    // escapes end where they should; a letter from a to f there would change the byte.
    EXPECT_TRUE(EqualNoCase1252("\xC9T\xC9", "\xE9t\xE9"));   // accented capitals fold too
    EXPECT_FALSE(EqualNoCase1252("\xE9", "e"));              // but accents still count
    EXPECT_TRUE(StartsWithNoCase1252("Alabama", "ALA"));
    EXPECT_FALSE(StartsWithNoCase1252("Al", "Ala"));
    // Plain byte order would put "Banana" first, since B is 0x42 and a is 0x61.
    EXPECT_LT(CompareForSort1252("apple", "Banana"), 0);
    EXPECT_LT(CompareForSort1252("\xC9lan", "Ferry"), 0);      // accented letters sort with their plain ones
    EXPECT_NE(CompareForSort1252("abc", "ABC"), 0);           // total order for equal-looking texts
}

TEST(ListBoxModel, SortedAddAndSearch)
{
    CListBoxModel m = Make(CListBoxModel::Mode::Single, {"Canada", "arizona", "California", "Alaska"}, true);
    ASSERT_EQ(m.Count(), 4);
    EXPECT_EQ(m.At(0).text, "Alaska");
    EXPECT_EQ(m.At(1).text, "arizona");
    EXPECT_EQ(m.At(2).text, "California");
    EXPECT_EQ(m.At(3).text, "Canada");

    // The search begins after start and goes round to the top. From 3, "ca" passes Alaska and
    // arizona and finds California at 2. A start beyond the end, such as 99, behaves like -1.
    struct Case {
        int start;
        const char* text;
        int prefix, exact;
    } cases[] = {
        {-1, "ca", 2, -1}, {-1, "CANADA", 3, 3}, {2, "ca", 3, -1}, {3, "ca", 2, -1},   // wraps round
        {-1, "x", -1, -1}, {-1, "", 0, -1},         {99, "al", 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m.FindPrefix(c.start, c.text), c.prefix) << c.start << " " << c.text;
        EXPECT_EQ(m.FindExact(c.start, c.text), c.exact) << c.start << " " << c.text;
    }
}

TEST(ListBoxModel, InsertAndDeleteKeepTheSelectionOnItsItem)
{
    CListBoxModel m = Make(CListBoxModel::Mode::Single, {"a", "b", "c"});
    m.SetCurSel(1);
    CListBoxModel::Item x;
    x.text = "x";
    // The new item pushes "b" from 1 to 2, and the selection goes with it.
    EXPECT_EQ(m.Insert(0, x), 0);
    EXPECT_EQ(m.CurSel(), 2);
    EXPECT_EQ(m.At(2).text, "b");
    EXPECT_EQ(m.Insert(9, x), -1);
    m.Delete(0);
    EXPECT_EQ(m.CurSel(), 1);
    // This removes the selected item itself, so no neighbour takes over and CurSel becomes -1.
    m.Delete(1);
    EXPECT_EQ(m.CurSel(), -1);
    EXPECT_EQ(m.Delete(5), -1);
}

TEST(ListBoxModel, SingleSelection)
{
    CListBoxModel m = Make(CListBoxModel::Mode::Single, {"a", "b", "c"});
    EXPECT_EQ(m.CurSel(), -1);
    // The result tells whether the selection changed, not whether the click hit an item.
    EXPECT_TRUE(m.ClickItem(2, false, false));
    EXPECT_FALSE(m.ClickItem(2, false, false));   // no change
    EXPECT_EQ(m.CurSel(), 2);
    EXPECT_TRUE(m.ClickItem(0, true, true));      // modifiers mean nothing here
    EXPECT_EQ(Selected(m), std::vector<int>{0});
    EXPECT_FALSE(m.SetSel(1, true));              // only for the multiple modes
    // -1 clears the selection and counts as success, while an index past the end is refused.
    EXPECT_TRUE(m.SetCurSel(-1));
    EXPECT_EQ(m.SelCount(), 0);
    EXPECT_FALSE(m.SetCurSel(7));
}

TEST(ListBoxModel, MultipleSelectionTogglesEachItem)
{
    CListBoxModel m = Make(CListBoxModel::Mode::Multiple, {"a", "b", "c", "d"});
    m.ClickItem(1, false, false);
    m.ClickItem(3, false, false);
    EXPECT_EQ(Selected(m), (std::vector<int>{1, 3}));
    m.ClickItem(1, false, false);
    EXPECT_EQ(Selected(m), std::vector<int>{3});
    // Item 1 was just switched off, yet CurSel still names it.
    EXPECT_EQ(m.CurSel(), 1);   // the caret
    m.SetCaret(0);
    EXPECT_TRUE(m.ToggleCaret());
    EXPECT_EQ(Selected(m), (std::vector<int>{0, 3}));
    m.SetSel(-1, true);
    EXPECT_EQ(m.SelCount(), 4);
    EXPECT_FALSE(m.SetCurSel(1));
}

TEST(ListBoxModel, ExtendedSelectionRangesAndToggles)
{
    CListBoxModel m = Make(CListBoxModel::Mode::Extended, {"a", "b", "c", "d", "e"});
    m.ClickItem(1, false, false);
    EXPECT_EQ(Selected(m), std::vector<int>{1});
    m.ClickItem(3, true, false);                   // Shift: the anchor to here
    EXPECT_EQ(Selected(m), (std::vector<int>{1, 2, 3}));
    m.ClickItem(0, true, false);                   // a new range from the same anchor
    EXPECT_EQ(Selected(m), (std::vector<int>{0, 1}));
    m.ClickItem(4, false, true);                   // Ctrl toggles and moves the anchor
    EXPECT_EQ(Selected(m), (std::vector<int>{0, 1, 4}));
    // The anchor is 4 since the Ctrl click, so the range is 3 to 4, and 0 and 1 stay selected.
    m.ClickItem(3, true, true);                    // Ctrl+Shift adds a range
    EXPECT_EQ(Selected(m), (std::vector<int>{0, 1, 3, 4}));
    m.ClickItem(2, false, false);
    EXPECT_EQ(Selected(m), std::vector<int>{2});
    EXPECT_EQ(m.Anchor(), 2);
}

TEST(ListBoxModel, ChangingTheModeToSingleKeepsOneItem)
{
    CListBoxModel m = Make(CListBoxModel::Mode::Multiple, {"a", "b", "c"});
    m.SetSel(1, true);
    m.SetSel(2, true);
    // Items 1 and 2 are selected here; 1 is the one that stays.
    m.SetMode(CListBoxModel::Mode::Single);
    EXPECT_EQ(m.CurSel(), 1);
    EXPECT_EQ(m.SelCount(), 1);
}
