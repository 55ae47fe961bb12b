// List boxes in windows: items, the three selection modes with the mouse
// and the keys, notifications only for the user's changes, scrolling,
// owner-drawn items and check list boxes.
#include "tests/platform/controls/ControlTestSupport.h"

#include "platform/controls/Button.h"
#include "platform/controls/ListBox.h"
#include "platform/window/Keys.h"

namespace {

// Drives real list box windows with simulated input and checks both their state and what the
// parent hears. Make creates a list under m_parent, fills it and empties the parent's log, so a
// test sees just the notifications it causes. Input is sent through CTestInput and must be pumped
// until idle before results are read. Take returns the log and clears it, so each check covers the
// time since the last one. AdvanceTime between clicks keeps two of them from counting as a double
// click.
class ListBoxTest : public ControlTest {
protected:
    // 5 rows of kLineHeight, no border.
    void Make(CListBox& list, DWORD style, std::initializer_list<const char*> items = {"alpha", "beta", "gamma",
                                                                                       "delta", "epsilon", "zeta",
                                                                                       "eta"})
    {
        // With no border and exactly five rows of height, the seven default items overflow by two.
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | style, CRect(10, 10, 150, 10 + 5 * kLineHeight), &m_parent, 200));
        // Row and the height above count in kLineHeight, so the list needs this font before a test
        // clicks on a row.
        list.SetFont(&m_font);
        for (const char* item : items)
            list.AddString(item);
        m_parent.Take();
    }

    // The middle of a visible row, counted from the top of the window. After scrolling, row 0 is
    // no longer item 0.
    CPoint Row(int row) const { return CPoint(20, row * kLineHeight + kLineHeight / 2); }

    static std::vector<int> Selected(const CListBox& list)
    {
        // GetCount and GetSelItems can return LB_ERR, which is -1. Without the max, the cast would
        // turn it into an enormous size. A single-selection list therefore gives an empty result.
        std::vector<int> items(static_cast<size_t>(std::max(0, list.GetCount())));
        const int n = list.GetSelItems(static_cast<int>(items.size()), items.data());
        items.resize(static_cast<size_t>(std::max(0, n)));
        return items;
    }
};

}  // namespace

TEST_F(ListBoxTest, ItemsTextsAndData)
{
    CListBox list;
    Make(list, LBS_NOTIFY, {"one", "two"});
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.InsertString(1, "one and a half"), 1);
    // -1 appends, and the index of the new item comes back: the list now holds one, one and a
    // half, two, three.
    EXPECT_EQ(list.InsertString(-1, "three"), 3);
    EXPECT_EQ(list.InsertString(9, "nine"), LB_ERR);
    CString text;
    list.GetText(1, text);
    EXPECT_EQ(text, "one and a half");
    EXPECT_EQ(list.GetTextLen(3), 5);
    EXPECT_EQ(list.SetItemData(2, 0x1234), 0);
    EXPECT_EQ(list.GetItemData(2), 0x1234u);
    // The error is widened to DWORD_PTR, so item data of the same value could not be told apart
    // from a failure.
    EXPECT_EQ(list.GetItemData(7), static_cast<DWORD_PTR>(LB_ERR));
    // The result is the number of items left, not an index. The item with data moves from 2 to 1
    // and keeps its data.
    EXPECT_EQ(list.DeleteString(0), 3);
    EXPECT_EQ(list.DeleteString(5), LB_ERR);
    // An item with data tells the parent it goes.
    m_parent.deletedItems.clear();
    // Three items go, but just the one with nonzero data is reported.
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(m_parent.deletedItems, std::vector<ULONG_PTR>{0x1234});
}

TEST_F(ListBoxTest, SortedListAndCaseInsensitiveSearch)
{
    CListBox list;
    Make(list, LBS_SORT, {"Canada", "arizona", "California", "Alaska"});
    CString first;
    list.GetText(0, first);
    EXPECT_EQ(first, "Alaska");
    // Sorted, the items are Alaska, arizona, California, Canada, so the first match after -1 is 2.
    EXPECT_EQ(list.FindString(-1, "CA"), 2);
    EXPECT_EQ(list.FindString(2, "ca"), 3);
    EXPECT_EQ(list.FindString(3, "ca"), 2);      // wraps round
    EXPECT_EQ(list.FindStringExact(-1, "canada"), 3);
    EXPECT_EQ(list.FindStringExact(-1, "Can"), LB_ERR);
    EXPECT_EQ(list.SelectString(-1, "ari"), 1);
    EXPECT_EQ(list.GetCurSel(), 1);
}

TEST_F(ListBoxTest, SingleSelectionNotifiesUserChangesOnly)
{
    CListBox list;
    Make(list, LBS_NOTIFY);
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
    EXPECT_EQ(list.SetCurSel(2), 2);
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(list.SetSel(1, TRUE), LB_ERR);   // for the multiple modes only
    // The calls from the program above have changed the selection without a word to the parent.
    EXPECT_TRUE(m_parent.Take().empty());
    CTestInput::Click(list, Row(1));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(CWnd::GetFocus(), &list);
    EXPECT_EQ(m_parent.Take(), (std::vector<std::string>{"LBN_SETFOCUS", "LBN_SELCHANGE"}));
    // No time is advanced since the first click, so this one is a double click. The item was
    // already selected, hence no LBN_SELCHANGE.
    CTestInput::Click(list, Row(1));   // the same item: no change
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(m_parent.Take(), std::vector<std::string>{"LBN_DBLCLK"});
    // Down goes from 1 to 2 and End from 2 to 6, one notification for each step.
    CTestInput::PressKey(VK_DOWN);
    CTestInput::PressKey(VK_END);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(list.GetCurSel(), 6);
    EXPECT_EQ(m_parent.Take(), (std::vector<std::string>{"LBN_SELCHANGE", "LBN_SELCHANGE"}));
    // Seven items less five visible rows leave 2 as the top index.
    EXPECT_EQ(list.GetTopIndex(), 2);   // the last item came into view
    // The search goes on from item 6, wraps round and finds "gamma" at 2.
    CTestInput::TypeText("g");
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(list.GetCurSel(), 2);
    list.SetCurSel(-1);
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
}

TEST_F(ListBoxTest, WithoutNotifyStyleTheParentHearsNoSelection)
{
    CListBox list;
    Make(list, 0);
    CTestInput::Click(list, Row(2));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(list.GetCurSel(), 2);
    // Other entries may be in the log, so the test rules out this one instead of expecting an
    // empty log.
    for (const std::string& entry : m_parent.Take())
        EXPECT_NE(entry, "LBN_SELCHANGE");
}

TEST_F(ListBoxTest, MultipleSelectionTogglesWithClicksAndSpace)
{
    CListBox list;
    Make(list, LBS_NOTIFY | LBS_MULTIPLESEL);
    CTestInput::Click(list, Row(0));
    CTestInput::AdvanceTime(1000);
    CTestInput::Click(list, Row(3));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(Selected(list), (std::vector<int>{0, 3}));
    EXPECT_EQ(list.GetSelCount(), 2);
    // The click on row 3 left the caret there, so Down puts it on 4 and Space then toggles 4.
    CTestInput::PressKey(VK_DOWN);   // the caret moves alone
    CTestInput::PressKey(VK_SPACE);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(Selected(list), (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(list.GetCaretIndex(), 4);
    list.SetSel(-1, FALSE);
    EXPECT_EQ(list.GetSelCount(), 0);
    EXPECT_EQ(list.SetCurSel(1), LB_ERR);
    const auto log = m_parent.Take();
    // Two clicks and Space make three. Moving the caret and the SetSel call add none.
    EXPECT_EQ(std::count(log.begin(), log.end(), "LBN_SELCHANGE"), 3);
}

TEST_F(ListBoxTest, ExtendedSelectionWithShiftAndCtrl)
{
    CListBox list;
    // Both styles: extended selection wins, as dialogs expect.
    Make(list, LBS_NOTIFY | LBS_MULTIPLESEL | LBS_EXTENDEDSEL);
    CTestInput::Click(list, Row(1));
    CTestInput::PumpUntilIdle();
    CTestInput::AdvanceTime(1000);
    CTestInput::KeyDown(VK_SHIFT);
    CTestInput::Click(list, Row(3));
    CTestInput::KeyUp(VK_SHIFT);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(Selected(list), (std::vector<int>{1, 2, 3}));
    CTestInput::AdvanceTime(1000);
    CTestInput::KeyDown(VK_CONTROL);
    // Item 2 is switched off but becomes the anchor all the same, which the Shift step below
    // relies on.
    CTestInput::Click(list, Row(2));
    CTestInput::KeyUp(VK_CONTROL);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(Selected(list), (std::vector<int>{1, 3}));
    // The new range replaces the old selection, so item 1 drops out.
    CTestInput::PressKey(VK_DOWN, CTestInput::kShift);   // from the anchor (2) to 3
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(Selected(list), (std::vector<int>{2, 3}));
    // Dragging selects a range.
    CTestInput::AdvanceTime(1000);
    // A press without modifiers discards the selection and sets the anchor at 0; the move to row 2
    // then stretches the range.
    CTestInput::MouseDown(list, Row(0));
    CTestInput::MouseMove(list, Row(2));
    CTestInput::MouseUp(list, Row(2));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(Selected(list), (std::vector<int>{0, 1, 2}));
}

TEST_F(ListBoxTest, ADisabledListKeepsItsSelectionGreyed)
{
    CListBox list;
    Make(list, LBS_NOTIFY);
    list.SetCurSel(1);
    // The point lies near the right edge of a list 140 wide, clear of the short texts, so the
    // background is sampled and not a letter.
    const CPoint selected(130, Row(1).y);
    const CPoint other(130, Row(2).y);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(PixelOf(list, selected), GetSysColor(COLOR_HIGHLIGHT));
    list.EnableWindow(FALSE);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(PixelOf(list, selected), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(PixelOf(list, other), GetSysColor(COLOR_WINDOW));
}

TEST_F(ListBoxTest, TopIndexScrollBarAndWheel)
{
    CListBox list;
    Make(list, WS_VSCROLL);
    // The result 0 means success; it is not the former top index.
    EXPECT_EQ(list.SetTopIndex(2), 0);
    EXPECT_EQ(list.GetTopIndex(), 2);
    list.SetTopIndex(6);                 // no further than a full last page
    EXPECT_EQ(list.GetTopIndex(), 2);
    SCROLLINFO si;
    ASSERT_TRUE(list.GetScrollInfo(SB_VERT, &si));
    // nMax is the last index, not the count. The highest position is nMax - nPage + 1, here 6 - 5
    // + 1 = 2, which matches the limit above.
    EXPECT_EQ(si.nMax, 6);
    EXPECT_EQ(si.nPage, 5u);
    EXPECT_EQ(si.nPos, 2);
    list.SendMessage(WM_VSCROLL, SB_LINEUP);
    EXPECT_EQ(list.GetTopIndex(), 1);
    CRect r;
    list.GetItemRect(1, &r);
    // Item rectangles follow the scrolling: item 1 is on top now, so it starts at 0.
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.Height(), kLineHeight);
    BOOL outside = TRUE;
    // One pixel into the second visible row, with item 1 on top, gives item 2. outside starts as
    // TRUE so that the check below proves the call wrote to it.
    EXPECT_EQ(list.ItemFromPoint(CPoint(5, kLineHeight + 1), outside), 2u);
    EXPECT_FALSE(outside);
    list.SetFocus();
    // From 1 the list can go down by one row at most, so this shows the direction and the limit
    // but not how many lines a notch moves.
    CTestInput::Wheel(list, CPoint(5, 5), -WHEEL_DELTA);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(list.GetTopIndex(), 2);
}

TEST_F(ListBoxTest, IntegralHeightKeepsWholeRows)
{
    CListBox list;
    // The 5 extra pixels do not make a row, so the list drops them. The check comes after SetFont
    // because the row height depends on the font.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 150, 10 + 3 * kLineHeight + 5), &m_parent, 201));
    list.SetFont(&m_font);
    CRect c;
    list.GetClientRect(&c);
    EXPECT_EQ(c.Height(), 3 * kLineHeight);
    CListBox loose;
    ASSERT_TRUE(loose.Create(WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT, CRect(10, 100, 150, 100 + 3 * kLineHeight + 5),
                             &m_parent, 202));
    loose.SetFont(&m_font);
    loose.GetClientRect(&c);
    EXPECT_EQ(c.Height(), 3 * kLineHeight + 5);
}

TEST_F(ListBoxTest, OwnerDrawnFixedAndVariableItems)
{
    // The handlers below hold references to both vectors. The lists are declared later and so are
    // destroyed first, while the vectors still exist.
    std::vector<std::pair<UINT, UINT>> measured;   // item, type
    std::vector<std::pair<UINT, UINT>> drawn;      // item, state
    m_parent.onMeasureItem = [&](MEASUREITEMSTRUCT* mi) {
        measured.emplace_back(mi->itemID, mi->CtlType);
        mi->itemHeight = 10 + mi->itemID * 5;
    };
    m_parent.onDrawItem = [&](DRAWITEMSTRUCT* di) { drawn.emplace_back(di->itemID, di->itemState); };

    CListBox fixed;
    ASSERT_TRUE(fixed.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                             CRect(10, 10, 150, 100), &m_parent, 210));
    // A fixed-height list asks once, while it is being created, and uses the answer for all its
    // rows. The itemID is 0, so the height is 10.
    ASSERT_EQ(measured.size(), 1u);
    EXPECT_EQ(measured[0].second, static_cast<UINT>(ODT_LISTBOX));
    fixed.AddString("a");
    fixed.AddString("b");
    fixed.SetCurSel(1);
    EXPECT_EQ(measured.size(), 1u);
    EXPECT_EQ(fixed.GetItemHeight(0), 10);
    CTestInput::PumpUntilIdle();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], std::make_pair(0u, 0u));
    // State is tested by bit here, since a selected item may carry other flags as well.
    EXPECT_EQ(drawn[1].first, 1u);
    EXPECT_TRUE(drawn[1].second & ODS_SELECTED);

    measured.clear();
    CListBox variable;
    ASSERT_TRUE(variable.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_NOINTEGRALHEIGHT,
                                CRect(200, 10, 350, 100), &m_parent, 211));
    // With variable heights there is nothing to ask until an item is added; then each AddString
    // asks once.
    EXPECT_TRUE(measured.empty());
    variable.AddString(reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(0x11)));
    variable.AddString(reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(0x22)));
    variable.AddString(reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(0x33)));
    EXPECT_EQ(measured.size(), 3u);
    CRect r;
    variable.GetItemRect(2, &r);
    // The heights are 10, 15 and 20 for items 0 to 2, so item 2 starts at 25.
    EXPECT_EQ(r.top, 10 + 15);
    EXPECT_EQ(r.Height(), 20);
    // Without texts, items are found by their data.
    EXPECT_EQ(variable.FindString(-1, reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(0x22))), 1);
    EXPECT_EQ(variable.GetItemData(2), 0x33u);
}

TEST_F(ListBoxTest, CheckListBoxTogglesByClickOnTheBoxAndSpace)
{
    CCheckListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, CRect(10, 10, 200, 120),
                            &m_parent, 220));
    list.SetFont(&m_font);
    list.AddString("California");
    list.AddString("New York");
    list.AddString("Oregon");
    list.Enable(2, FALSE);
    m_parent.Take();
    // Read from the list instead of assumed, as rows may be taller than kLineHeight to make room
    // for the box. The click points below are built from it.
    const int h = list.GetItemHeight(0);
    EXPECT_GE(h, kLineHeight);
    // A click on the text selects; on the box it checks.
    CTestInput::Click(list, CPoint(100, h / 2));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(list.GetCheck(0), 0);
    EXPECT_EQ(list.GetCurSel(), 0);
    CTestInput::AdvanceTime(1000);
    // x = 5 falls on the box and h + h / 2 is the middle of row 1. The click also selects that
    // row, so Space acts on it next.
    CTestInput::Click(list, CPoint(5, h + h / 2));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(list.GetCheck(1), 1);
    EXPECT_EQ(list.GetCurSel(), 1);
    CTestInput::PressKey(VK_SPACE);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(list.GetCheck(1), 0);
    CTestInput::AdvanceTime(1000);
    CTestInput::Click(list, CPoint(5, 2 * h + h / 2));   // a disabled line
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(list.GetCheck(2), 0);
    const auto log = m_parent.Take();
    // The click on the box and Space count. The click on the text and the one on the disabled line
    // do not.
    EXPECT_EQ(std::count(log.begin(), log.end(), "CLBN_CHKCHANGE"), 2);
    // Disabling a line stops the user, not the program: SetCheck still works and leaves the line
    // disabled.
    list.SetCheck(2, BST_CHECKED);
    EXPECT_EQ(list.GetCheck(2), 1);
    EXPECT_FALSE(list.IsEnabled(2));
}

TEST_F(ListBoxTest, SubclassedCheckListBoxFromAWindowMadeByName)
{
    // As a dialog template makes it: an owner-drawn list attached later.
    HWND h = CreateWindowEx(0, kListBoxClass, "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                            10, 10, 150, 100, m_parent, reinterpret_cast<HMENU>(230), nullptr, nullptr);
    ASSERT_TRUE(h);
    CCheckListBox list;
    ASSERT_TRUE(list.SubclassWindow(h));
    // The list is still empty, so the row height must be known without any item, and already right
    // for a window created before the class was attached.
    EXPECT_GE(list.GetItemHeight(0), 15);
    list.AddString("Arizona");
    list.SetCheck(0, 1);
    CTestInput::PumpUntilIdle();
    // The check box is drawn: its inside at the box's place is the window colour with a dark mark.
    EXPECT_EQ(PixelOf(list, CPoint(2, 2)), GetSysColor(COLOR_3DSHADOW));
}

TEST_F(ListBoxTest, ParentMayTakeKeysFirst)
{
    CListBox list;
    Make(list, LBS_NOTIFY | LBS_WANTKEYBOARDINPUT);
    std::vector<std::pair<UINT, int>> asked;
    // The parent takes Delete, sends Down to item 5 and leaves the rest.
    list.SetFocus();
    // Focus and selection are set before the handler is installed, so asked records just the three
    // keys, the first with the caret at 0.
    list.SetCurSel(0);
    m_parent.Take();
    auto keys = [&](UINT message, WPARAM wParam, LPARAM) -> LRESULT {
        if (message != WM_VKEYTOITEM)
            return -3;
        // The high word is the caret index. Going through short keeps a caret of -1 negative
        // instead of turning it into 65535.
        asked.emplace_back(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
        if (LOWORD(wParam) == VK_DELETE)
            return -2;
        if (LOWORD(wParam) == VK_DOWN)
            return 5;
        return -1;
    };
    m_parent.onMessage = keys;
    CTestInput::PressKey(VK_DELETE);
    CTestInput::PressKey(VK_DOWN);
    CTestInput::PressKey(VK_END);
    CTestInput::PumpUntilIdle();
    // The handler refers to the local asked, so it is taken off before the test ends.
    m_parent.onMessage = nullptr;
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0], std::make_pair(static_cast<UINT>(VK_DELETE), 0));
    EXPECT_EQ(asked[1].second, 0);
    // Delete left the caret at 0 and the answer to Down put it on 5, where the default would have
    // given 1. End is left to the list, which goes to 6.
    EXPECT_EQ(asked[2].second, 5);
    EXPECT_EQ(list.GetCurSel(), 6);
}
