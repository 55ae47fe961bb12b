// Combo boxes in windows: prefix search, programmatic selection without
// CBN_SELCHANGE, the user's choices with keys and the dropped list, the
// edit part and its subclassing, focus, heights and owner drawing, and an
// auto-completing combo box built on them the way the program's list
// fields are.
#include "tests/platform/controls/ControlTestSupport.h"

#include "platform/controls/ComboBox.h"
#include "platform/controls/Clipboard.h"
#include "platform/controls/Edit.h"
#include "platform/window/Keys.h"
#include "platform/window/WindowTree.h"

namespace {

// Exercises combo boxes as a parent window and a user meet them: searching, selecting by program
// and by key, dropping the list, editing, subclassing, sizing and drawing. Make creates and fills
// a combo on m_parent and empties the notification log, so later checks of the log see just the
// steps of the test, in order. Two helper classes extend the control: CCompletingCombo completes
// typed text to an entry through reflected notifications, and CEnterEdit takes over the edit
// part's keys. Input is pumped before its results are read, while direct calls are checked at
// once.
class ComboBoxTest : public ControlTest {
protected:
    // WS_VSCROLL and WS_TABSTOP are always added; the caller chooses the kind of combo. The height
    // of rect includes the dropped list.
    void Make(CComboBox& combo, DWORD style, std::initializer_list<const char*> items = {"Arizona", "California", "Canada"},
              UINT id = 300, CRect rect = CRect(10, 10, 160, 200))
    {
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | style, rect, &m_parent, id));
        combo.SetFont(&m_font);
        for (const char* item : items)
            combo.AddString(item);
        m_parent.Take();
    }

    static HWND ListOf(CComboBox& combo) { return GetComboBoxList(combo); }

    static CString EditText(CComboBox& combo)
    {
        CString s;
        combo.GetWindowText(s);
        return s;
    }
};

// The program's auto-completing list combo: what is typed must begin an
// entry; the text is completed to the entry with the caret after what was
// typed.
class CCompletingCombo : public CComboBox {
public:
    // Set while OnEditUpdate rewrites the text, so that an update notification raised by its own
    // changes returns at once instead of recursing.
    bool inUpdate = false;
    std::vector<int> stored;   // every selection the field would store

    // Shortens the text from the end until it is or begins an entry, then shows that entry in
    // full. With "California" shown and the caret after "Ca", typing x gives "Caxlifornia"; this
    // is cut back to "Ca", which finds California again. Text that matches nothing shrinks to
    // empty, which leaves found negative and clears the field.
    void OnEditUpdate()
    {
        if (inUpdate)
            return;
        inUpdate = true;
        CString text;
        GetWindowText(text);
        int found = -1;
        while (!text.IsEmpty()) {
            // The exact search goes first because a prefix search can stop at a longer entry: with
            // Alabama, Alaska, Al in the list, "Al" as a prefix gives index 0, but the exact entry
            // is 2.
            found = FindStringExact(-1, text);
            if (found < 0)
                found = FindString(-1, text);
            if (found >= 0)
                break;
            text = text.Left(text.GetLength() - 1);
        }
        if (found >= 0) {
            // The caret is read before the text is replaced, since replacing it may move the
            // caret. The limit drops rejected characters: after the x in "Caxlifornia" the caret
            // is at 3, but the matched text has length 2, so it goes back to 2.
            const int caret = std::min<int>(LOWORD(GetEditSel()), text.GetLength());
            // Acts on a real change only, so further letters of the same entry do not store it
            // again.
            if (found != GetCurSel()) {
                SetCurSel(found);
                // SetCurSel raises no CBN_SELCHANGE, so the handler is called directly; without
                // this the completed choice would not be stored.
                OnSelChange();
            }
            CString full;
            GetLBText(found, full);
            SetWindowText(full);
            SetEditSel(caret, caret);
        } else {
            // Clearing is reported once, when there was a selection to lose.
            if (GetCurSel() >= 0) {
                SetCurSel(-1);
                OnSelChange();
            }
            SetWindowText("");
        }
        inUpdate = false;
    }
    // Reached in two ways: by reflection of CBN_SELCHANGE when the user picks an entry, and
    // directly from OnEditUpdate.
    void OnSelChange() { stored.push_back(GetCurSel()); }
    DECLARE_MESSAGE_MAP()
};

// An edit part that keeps Enter for itself.
class CEnterEdit : public CEdit {
public:
    int enters = 0;
    // Enter is counted and not passed on, so CEdit's key handling does not see it; other keys go
    // to the base class and keep their usual effect.
    void OnKeyDown(UINT key, UINT repeat, UINT flags)
    {
        if (key == VK_RETURN)
            ++enters;
        else
            CEdit::OnKeyDown(key, repeat, flags);
    }
    DECLARE_MESSAGE_MAP()
};

// These entries route the messages to the handlers. The reflected ones below let the combo handle
// notifications that it would otherwise only send to its parent.
BEGIN_MESSAGE_MAP(CEnterEdit, CEdit)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CCompletingCombo, CComboBox)
    ON_CONTROL_REFLECT(CBN_EDITUPDATE, OnEditUpdate)
    ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

}  // namespace

TEST_F(ComboBoxTest, PrefixAndExactSearchWithoutRegardToCase)
{
    CComboBox combo;
    Make(combo, CBS_DROPDOWNLIST | CBS_HASSTRINGS, {"Al", "Alabama", "Alaska", "Arizona"});
    struct Case {
        // The search begins after this index and wraps round; -1 starts at the top. From 2, "ala"
        // looks at Arizona, wraps to Al, which is too short, and finds Alabama at 1.
        int start;
        const char* text;
        int prefix, exact;
    } cases[] = {
        {-1, "al", 0, 0},     {-1, "ALA", 1, -1},  {1, "ala", 2, -1},    {2, "ala", 1, -1},
        {-1, "alaska", 2, 2}, {-1, "x", -1, -1},   {-1, "Arizonas", -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(combo.FindString(c.start, c.text), c.prefix) << c.text;
        EXPECT_EQ(combo.FindStringExact(c.start, c.text), c.exact) << c.text;
    }
}

TEST_F(ComboBoxTest, ProgrammaticSelectionRaisesNoSelChange)
{
    CComboBox combo;
    Make(combo, CBS_DROPDOWN | CBS_HASSTRINGS);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.SetCurSel(1), 1);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(EditText(combo), "California");
    // CB_ERR is the normal result of clearing the selection, not a sign of failure; the edit text
    // is emptied with it.
    EXPECT_EQ(combo.SetCurSel(-1), CB_ERR);
    EXPECT_EQ(EditText(combo), "");
    // Only indexes 0 to 2 exist, so 7 is refused with the same value.
    EXPECT_EQ(combo.SetCurSel(7), CB_ERR);
    combo.SelectString(-1, "can");
    EXPECT_EQ(combo.GetCurSel(), 2);
    combo.SetWindowText("Arizona");
    // Setting the text to that of an entry also selects it, moving the selection from Canada at 2
    // to Arizona at 0.
    EXPECT_EQ(combo.GetCurSel(), 0);
    // Covers everything since Make: none of the calls above may have notified the parent.
    EXPECT_TRUE(m_parent.Take().empty());

    combo.SetFocus();
    // Drops the focus notification, so the key's CBN_SELCHANGE is the single entry checked below.
    m_parent.Take();
    CTestInput::PressKey(VK_DOWN);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(EditText(combo), "California");
    EXPECT_EQ(m_parent.Take(), std::vector<std::string>{"CBN_SELCHANGE"});
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_EQ(EditText(combo), "");
}

TEST_F(ComboBoxTest, DropDownListChoosesWithKeysAndTypeAhead)
{
    CComboBox combo;
    Make(combo, CBS_DROPDOWNLIST | CBS_HASSTRINGS);
    combo.SetFocus();
    EXPECT_EQ(m_parent.Take(), std::vector<std::string>{"CBN_SETFOCUS"});
    // Type-ahead moves to the next entry with that letter after the current one: the first c finds
    // California at 1, the second goes on to Canada at 2.
    CTestInput::TypeText("c");
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(combo.GetCurSel(), 1);
    CTestInput::TypeText("c");
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(combo.GetCurSel(), 2);
    CTestInput::PressKey(VK_HOME);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(combo.GetCurSel(), 0);
    CString text;
    combo.GetWindowText(text);
    EXPECT_EQ(text, "Arizona");
    // One notification for each of the three keys, since each one changed the selection.
    EXPECT_EQ(m_parent.Take(), (std::vector<std::string>{"CBN_SELCHANGE", "CBN_SELCHANGE", "CBN_SELCHANGE"}));
}

TEST_F(ComboBoxTest, ListDropsInAPopupThatTakesNeitherFocusNorActivation)
{
    CComboBox combo;
    Make(combo, CBS_DROPDOWNLIST | CBS_HASSTRINGS);
    combo.SetFocus();
    m_parent.Take();
    CTestInput::PressKey(VK_F4);
    CTestInput::PumpUntilIdle();
    ASSERT_TRUE(combo.GetDroppedState());
    HWND list = ListOf(combo);
    ASSERT_TRUE(list);
    EXPECT_TRUE(IsWindowVisible(list));
    // Without WS_CHILD the list is a top-level popup, so its parent's client area does not clip
    // it; focus and activation must still stay where they were.
    EXPECT_FALSE(GetWindowLongPtr(list, GWL_STYLE) & WS_CHILD);
    EXPECT_EQ(CWnd::GetFocus(), &combo);
    EXPECT_EQ(GetActiveWindow(), m_parent.GetSafeHwnd());
    CRect comboRect, listRect;
    combo.GetWindowRect(&comboRect);
    GetWindowRect(list, &listRect);
    EXPECT_EQ(listRect.top, comboRect.bottom);
    EXPECT_EQ(listRect.left, comboRect.left);
    EXPECT_EQ(listRect.Height(), 3 * kLineHeight + 2);   // three items and the border
    EXPECT_EQ(m_parent.Take(), std::vector<std::string>{"CBN_DROPDOWN"});

    // A click on the second item chooses it.
    CTestInput::Click(list, CPoint(10, kLineHeight + kLineHeight / 2));
    CTestInput::PumpUntilIdle();
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_EQ(combo.GetCurSel(), 1);
    // The order is part of the check: the choice is accepted and the list closed before the
    // selection change is reported.
    EXPECT_EQ(m_parent.Take(), (std::vector<std::string>{"CBN_SELENDOK", "CBN_CLOSEUP", "CBN_SELCHANGE"}));

    // A click outside closes it without a choice.
    CTestInput::AdvanceTime(1000);
    CTestInput::Click(combo, CPoint(5, 5));
    CTestInput::PumpUntilIdle();
    ASSERT_TRUE(combo.GetDroppedState());
    CTestInput::Click(m_parent, CPoint(300, 250));
    CTestInput::PumpUntilIdle();
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(m_parent.Take(), (std::vector<std::string>{"CBN_DROPDOWN", "CBN_SELENDCANCEL", "CBN_CLOSEUP"}));

    // Keys move the highlight in the dropped list; Enter takes it.
    CTestInput::PressKey(VK_DOWN, CTestInput::kAlt);
    CTestInput::PressKey(VK_DOWN);
    CTestInput::PressKey(VK_RETURN);
    CTestInput::PumpUntilIdle();
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(combo.GetCurSel(), 2);
}

TEST_F(ComboBoxTest, HeightIsTheFieldAndTheRestIsTheDroppedList)
{
    CComboBox combo;
    Make(combo, CBS_DROPDOWN | CBS_HASSTRINGS, {}, 301, CRect(10, 10, 160, 300));
    for (int i = 0; i < 20; ++i) {
        CString s;
        s.Format("Item %02d", i);
        combo.AddString(s);
    }
    CRect r;
    combo.GetWindowRect(&r);
    // The field is an item height of kLineHeight + 2 plus 6 pixels around it. Setting the item
    // height to 20 therefore gives 26 below.
    EXPECT_EQ(r.Height(), kLineHeight + 2 + 6);
    EXPECT_EQ(combo.GetItemHeight(-1), kLineHeight + 2);
    combo.SetItemHeight(-1, 20);
    combo.GetWindowRect(&r);
    EXPECT_EQ(r.Height(), 26);
    combo.GetDroppedControlRect(&r);
    EXPECT_EQ(r.Height(), 290);   // as created: the field and the list together
    EXPECT_EQ(combo.SetDroppedWidth(300), 300);
    combo.ShowDropDown(TRUE);
    HWND list = ListOf(combo);
    ASSERT_TRUE(list);
    CRect lr;
    GetWindowRect(list, &lr);
    EXPECT_EQ(lr.Width(), 300);
    EXPECT_LE(lr.Height(), 300 - (kLineHeight + 2 + 6));
    combo.ShowDropDown(FALSE);
    // MoveWindow with a larger height keeps the field and lengthens the list.
    combo.MoveWindow(10, 10, 150, 126);
    combo.GetWindowRect(&r);
    EXPECT_EQ(r.Height(), 26);
    combo.GetDroppedControlRect(&r);
    // Of the new 126 pixels the field keeps its 26, so the other 100 belong to the list.
    EXPECT_EQ(r.Height(), 126);
}

TEST_F(ComboBoxTest, EditPartNotifiesAsTheComboBoxAndCanBeSubclassed)
{
    CComboBox combo;
    Make(combo, CBS_DROPDOWN | CBS_HASSTRINGS | CBS_AUTOHSCROLL);
    CWnd* edit = combo.GetDlgItem(kComboEditId);
    ASSERT_TRUE(edit);
    EXPECT_TRUE(IsChild(combo, *edit));

    CEnterEdit subclass;
    // From here the edit window belongs to the subclass object, which is why the focus check below
    // finds that object and not the combo.
    ASSERT_TRUE(subclass.SubclassDlgItem(kComboEditId, &combo));
    combo.SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), &subclass);
    EXPECT_EQ(m_parent.Take(), std::vector<std::string>{"CBN_SETFOCUS"});
    CTestInput::TypeText("Ca");
    CTestInput::PressKey(VK_RETURN);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(subclass.enters, 1);
    EXPECT_EQ(EditText(combo), "Ca");
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);   // no entry is called "Ca"
    // Two letters give two pairs of update and change. Enter adds nothing, because the subclass
    // kept it.
    EXPECT_EQ(m_parent.Take(), (std::vector<std::string>{"CBN_EDITUPDATE", "CBN_EDITCHANGE", "CBN_EDITUPDATE",
                                                         "CBN_EDITCHANGE"}));
    // The low word is the start and the high word the end, so 2, 2 is a caret after "Ca" with
    // nothing selected.
    EXPECT_EQ(combo.GetEditSel(), static_cast<DWORD>(MAKELONG(2, 2)));
    combo.SetEditSel(0, -1);
    EXPECT_EQ(combo.GetEditSel(), static_cast<DWORD>(MAKELONG(0, 2)));
    combo.Copy();
    CString clip;
    GetClipboardText(clip);
    EXPECT_EQ(clip, "Ca");
    combo.LimitText(3);
    // The whole text is selected, so the n replaces "Ca"; a and d follow, and the limit of 3
    // refuses the last a.
    CTestInput::TypeText("nada");
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(EditText(combo), "nad");
    // Focus leaving the combo box, not moving inside it, ends its focus.
    CEdit other;
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, CRect(200, 10, 300, 30), &m_parent, 399));
    m_parent.Take();
    other.SetFocus();
    // The old control's loss of focus is reported before the new one's gain.
    EXPECT_EQ(m_parent.Take(), (std::vector<std::string>{"CBN_KILLFOCUS", "EN_SETFOCUS"}));
    // subclass is declared after combo and so is destroyed before it; it has to let go of the edit
    // window while that window still exists.
    subclass.UnsubclassWindow();
}

TEST_F(ComboBoxTest, CompletingComboSelectsAsTheUserTypes)
{
    CCompletingCombo combo;
    Make(combo, CBS_DROPDOWN | CBS_HASSTRINGS, {"Arizona", "California", "Canada"});
    combo.SetFocus();
    // After c the field shows "California" with the caret at 1. The a then makes "Caalifornia",
    // which is cut back to "Ca" and finds the same entry, so nothing new is stored.
    CTestInput::TypeText("ca");
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(EditText(combo), "California");
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(combo.GetEditSel(), static_cast<DWORD>(MAKELONG(2, 2)));
    EXPECT_EQ(combo.stored, std::vector<int>{1});   // stored once
    CTestInput::TypeText("x");
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(EditText(combo), "California");
    EXPECT_EQ(combo.GetEditSel(), static_cast<DWORD>(MAKELONG(2, 2)));
    // Emptying the text clears the selection.
    combo.SetEditSel(0, -1);
    CTestInput::PressKey(VK_DELETE);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(EditText(combo), "");
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    // Deleting everything skips the search loop, so the selection is cleared and -1 is stored.
    EXPECT_EQ(combo.stored, (std::vector<int>{1, -1}));
}

TEST_F(ComboBoxTest, CompletingComboPrefersAnExactEntry)
{
    CCompletingCombo combo;
    Make(combo, CBS_DROPDOWN | CBS_HASSTRINGS, {"Alabama", "Alaska", "Al"});
    combo.SetFocus();
    CTestInput::TypeText("Ala");
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(EditText(combo), "Alabama");
    // The caret stands after "Ala", so the s makes "Alasbama"; this is cut to "Alas", which begins
    // only Alaska.
    CTestInput::TypeText("s");
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(EditText(combo), "Alaska");
    combo.SetEditSel(0, -1);
    CTestInput::TypeText("Al");
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(combo.GetCurSel(), 2);
    combo.SetEditSel(0, -1);
    CTestInput::TypeText("x");
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(EditText(combo), "");
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    // A paste is trimmed to what begins an entry.
    SetClipboardText("alaskan");
    // Paste works through the same update handler and needs no pumping: "alaskan" loses its n and
    // matches Alaska exactly.
    combo.Paste();
    EXPECT_EQ(EditText(combo), "Alaska");
}

TEST_F(ComboBoxTest, SortedAndOwnerDrawnCombos)
{
    CComboBox sorted;
    // Sorting ignores case, giving Apple, fig, pear; index 2 is pear, with length 4.
    Make(sorted, CBS_DROPDOWNLIST | CBS_HASSTRINGS | CBS_SORT, {"pear", "Apple", "fig"});
    CString first;
    sorted.GetLBText(0, first);
    EXPECT_EQ(first, "Apple");
    EXPECT_EQ(sorted.GetLBTextLen(2), 4);

    std::vector<UINT> measured;
    std::vector<UINT> drawnStates;
    // Installed before the combo is created, because the measuring happens inside Create.
    m_parent.onMeasureItem = [&](MEASUREITEMSTRUCT* mi) {
        measured.push_back(mi->itemID);
        mi->itemHeight = 18;
    };
    m_parent.onDrawItem = [&](DRAWITEMSTRUCT* di) {
        EXPECT_EQ(di->CtlType, static_cast<UINT>(ODT_COMBOBOX));
        drawnStates.push_back(di->itemState);
    };
    CComboBox drawn;
    ASSERT_TRUE(drawn.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                             CRect(200, 10, 350, 200), &m_parent, 310));
    // The field is measured first, under item id -1 (0xFFFFFFFF unsigned), and then the list rows
    // under id 0.
    EXPECT_EQ(measured, (std::vector<UINT>{0xFFFFFFFFu, 0u}));
    EXPECT_EQ(drawn.GetItemHeight(0), 18);
    EXPECT_EQ(drawn.GetItemHeight(-1), 18);
    drawn.AddString("one");
    drawn.SetCurSel(0);
    CTestInput::PumpUntilIdle();
    ASSERT_FALSE(drawnStates.empty());
    // This flag marks drawing of the field itself, as opposed to a row of the list.
    EXPECT_TRUE(drawnStates.back() & ODS_COMBOBOXEDIT);
}

TEST_F(ComboBoxTest, ColoursOfTheEditPartComeFromTheComboBoxesParent)
{
    CComboBox combo;
    Make(combo, CBS_DROPDOWN | CBS_HASSTRINGS);
    CBrush page(RGB(239, 231, 214));
    std::vector<std::pair<UINT, HWND>> asked;
    m_parent.onCtlColor = [&](CDC*, HWND control, UINT message) -> HBRUSH {
        asked.emplace_back(message, control);
        return &page;
    };
    CWnd* edit = combo.GetDlgItem(kComboEditId);
    edit->Invalidate();
    CTestInput::PumpUntilIdle();
    bool fromEdit = false;
    // Other controls may ask for colours during the same repaint, so the loop looks for the edit
    // part's request among all of them.
    for (auto [message, control] : asked)
        if (message == WM_CTLCOLOREDIT && control == edit->GetSafeHwnd())
            fromEdit = true;
    EXPECT_TRUE(fromEdit);
    // The edit part is empty, so this pixel is pure background and must have the brush's colour.
    EXPECT_EQ(PixelOf(*edit, CPoint(60, 2)), RGB(239, 231, 214));
}

TEST_F(ComboBoxTest, DroppedListScrollsWithItsOwnScrollBar)
{
    CComboBox combo;
    // Allows 22 pixels for the field, four rows and 2 for the list's border. The 12 entries cannot
    // fit, so the scroll bar is needed.
    Make(combo, CBS_DROPDOWNLIST | CBS_HASSTRINGS, {}, 302, CRect(10, 10, 160, 10 + 22 + 4 * kLineHeight + 2));
    for (int i = 0; i < 12; ++i) {
        CString s;
        s.Format("Entry %d", i);
        combo.AddString(s);
    }
    combo.SetFocus();
    combo.ShowDropDown(TRUE);
    HWND list = GetComboBoxList(combo);
    ASSERT_TRUE(list);
    CRect client;
    GetClientRect(list, &client);
    // Without a bar the client would be 148 wide: the combo's 150 less one border pixel on each
    // side.
    ASSERT_LT(client.Width(), 148);   // room for the bar
    // A click on the bar's down arrow scrolls and leaves the list open.
    CRect window;
    GetWindowRect(list, &window);
    // Four pixels in from the bottom right corner lies on the bar's down arrow, outside the client
    // area. Click takes client coordinates, so the screen point is converted first.
    POINT arrow{window.right - 4, window.bottom - 4};
    ScreenToClient(list, &arrow);
    CTestInput::Click(list, CPoint(arrow));
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(combo.GetDroppedState());
    EXPECT_EQ(combo.GetTopIndex(), 1);
    // The list has scrolled by one, so its first visible row is entry 1; choosing index 1 and not
    // 0 shows that the click allows for the scrolling.
    CTestInput::Click(list, CPoint(10, kLineHeight / 2));
    CTestInput::PumpUntilIdle();
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(combo.GetCurSel(), 1);
}
