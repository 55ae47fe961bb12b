// What a page's tax controls store: edits commit through the page window
// when the focus leaves them, refused entries show their message in the
// tip and keep the user in the edit, and check boxes and radio buttons
// store as they are clicked.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "html/EntryCommit.h"
#include "html/TaxControls.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/window/Keys.h"
#include "tests/html/ControlPage.h"

using testing::ElementsAre;

namespace {

// Drives real edits, check boxes, radio buttons and lists with simulated keys, and checks what
// arrives in the fake form copies, the tip and the host's list of notices. A typical test loads a
// page, enters text and moves on with Tab. The page then stores the entry in the field, or refuses
// it, shows the tip and takes the focus back. Other tests send the commit message themselves,
// where the answer 0 means that an entry was refused and 1 that the host may go on. Field limits
// and list items are set before the page is loaded.
class PageEntry : public PageControls {
protected:
    void SetUp() override
    {
        PageControls::SetUp();
        // Amounts are kept in cents, so both copies accept up to 999,999,999.99 either way. A test
        // that wants a refusal lowers the limit itself.
        for (FakeFormCopy* c : {copy, static_cast<FakeFormCopy*>(manager.GetFormCopyAt(f, 2))}) {
            c->Field(1)->moneyMin = -99999999999;
            c->Field(1)->moneyMax = 99999999999;
        }
    }
    // The cast is unchecked: pass only controls that the page made as edits.
    CTaxEdit* Edit(CFormControl* control) { return static_cast<CTaxEditFormControl*>(control)->GetEdit(); }
    // Types into the edit as the user does, then moves on with Tab.
    void Enter(CTaxEdit* edit, const char* text)
    {
        edit->SetFocus();
        // Selects the old text so that the typed text replaces it instead of being added to it.
        edit->SetSel(0, -1);
        CTestInput::TypeText(text);
        CTestInput::PressKey(VK_TAB);
        // The commit comes from the change of focus, so the messages must have run before the
        // caller checks anything.
        CTestInput::PumpUntilIdle();
    }
    // A leaving value of 1 stands for the host about to leave the page, 0 for a plain commit.
    LRESULT Commit(WPARAM leaving = 0) { return page.SendMessage(WM_TAX_COMMITENTRY, leaving, 0); }
    CRect TipRect()
    {
        CRect r;
        page.GetTip().GetWindowRect(&r);
        // In the host's client coordinates, as the tests convert the edits' rectangles too, so
        // that the two can be compared.
        host.ScreenToClient(&r);
        return r;
    }
};

TEST_F(PageEntry, AnEditThatLosesTheFocusStoresItsEntry)
{
    const auto& controls = Load("<input field=F.M><input field=F.T>");
    Enter(Edit(controls[0]), "1234.567");
    // The third decimal is cut off, not rounded: 1234.567 becomes 123456 cents, where rounding
    // would give 123457.
    EXPECT_EQ(Field(1)->money, 123456);
    EXPECT_EQ(Edit(controls[0])->GetWindowText(), CString("1,234.56"));
    EXPECT_EQ(CWnd::GetFocus(), Edit(controls[1]));
    EXPECT_TRUE(copy->TestFlags(kCopyEnteredFlags));
    EXPECT_THAT(host.heard, testing::Contains("focus 1 1"));
}

TEST_F(PageEntry, AnEditOfAnotherCopyStoresThroughItsOwnCopy)
{
    FakeFormCopy* second = static_cast<FakeFormCopy*>(manager.GetFormCopyAt(f, 2));
    second->Field(1)->money = 500;
    const auto& controls = Load("<input field=F.M,2><input field=F.T>");
    Enter(Edit(controls[0]), "77");
    EXPECT_EQ(second->Field(1)->money, 7700);
    // Field 1 of the page's own copy must stay as it was; the ,2 in the FIELD attribute sends the
    // entry to copy 2.
    EXPECT_EQ(Field(1)->money, 0);
    EXPECT_EQ(Edit(controls[0])->GetWindowText(), CString("77.00"));
    // It never became the page's current control, and the host heard nothing of its focus.
    EXPECT_NE(page.GetDocument().GetCurrentFormControl(), controls[0]);
    EXPECT_THAT(host.heard, testing::Not(testing::Contains("focus 1 1")));
}

TEST_F(PageEntry, ARefusedEntryKeepsTheUserInTheEditWithItsMessage)
{
    // 100000 cents are the $1000.00 of the message below, so the 5000 typed here, 500000 cents, is
    // too much.
    Field(1)->moneyMax = 100000;
    const auto& controls = Load("<input field=F.M><input field=F.T>");
    CTaxEdit* edit = Edit(controls[0]);
    Enter(edit, "5000");
    EXPECT_EQ(Field(1)->money, 0);
    // A refused entry stays as typed. Only a stored one is rewritten with separators and cents.
    EXPECT_EQ(edit->GetWindowText(), CString("5000"));
    EXPECT_EQ(page.GetPendingEdit(), edit);
    EXPECT_EQ(CWnd::GetFocus(), edit);
    EXPECT_EQ(page.GetTip().GetWindowText(),
              CString("Please enter a dollar amount between $-999999999.99 and $1000.00"));
    EXPECT_TRUE(page.GetTip().IsWindowVisible());
    // The host asks before it leaves the page, and stays.
    EXPECT_EQ(Commit(1), 0);
    CTestInput::PumpUntilIdle();
    // Put right, the entry goes in and the tip goes away.
    Enter(edit, "50");
    EXPECT_EQ(Field(1)->money, 5000);
    EXPECT_EQ(page.GetPendingEdit(), nullptr);
    EXPECT_FALSE(page.GetTip().IsWindowVisible());
    EXPECT_EQ(page.GetTip().GetWindowText(), CString(""));
}

TEST_F(PageEntry, AFailedDateShowsTheDateShapeCentredUnderTheEdit)
{
    const auto& controls = Load("<input field=F.D size=40><input field=F.T>");
    CTaxEdit* edit = Edit(controls[0]);
    edit->SetFocus();
    edit->SetWindowText("02/30/2001");
    // SetWindowText resets an edit's modified mark, so it is set by hand, as typing would do.
    edit->SetModify(TRUE);
    EXPECT_EQ(Commit(), 0);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(page.GetTip().GetWindowText(), CString("Enter a date as mm/dd/yyyy."));
    CRect control;
    edit->GetWindowRect(&control);
    host.ScreenToClient(&control);
    const CRect tip = TipRect();
    EXPECT_EQ(tip.top, control.bottom);
    // An edit 200 wide with a tip 120 wide puts the tip 40 units in from the edit's left side. A
    // tip wider than the edit would stick out equally on both sides.
    EXPECT_EQ(tip.left, control.left + (control.Width() - tip.Width()) / 2);
}

TEST_F(PageEntry, TheTipGoesToTheEditThatWasRefused)
{
    // The date edit shows another copy than the page's, so the first edit
    // stays the page's current control while the user types the date.
    const auto& controls = Load("<input field=F.T><br><br><br><input field=F.D,2 size=40>");
    CTaxEdit* first = Edit(controls[0]);
    CTaxEdit* date = Edit(controls[1]);
    first->SetFocus();
    date->SetFocus();
    ASSERT_EQ(page.GetDocument().GetCurrentFormControl(), controls[0]);
    // The message carries the refused field, and the page has to find the edit from it; its
    // current control is still the first edit.
    page.SendMessage(WM_TAX_BADENTRY, kBadEntryMonth, reinterpret_cast<LPARAM>(date->binding.field));
    EXPECT_EQ(page.GetTip().GetWindowText(), CString("A month must be between 1 and 12."));
    CRect control;
    date->GetWindowRect(&control);
    host.ScreenToClient(&control);
    // The line breaks between the two edits give them different bottoms, so a tip under the first
    // edit would fail here.
    EXPECT_EQ(TipRect().top, control.bottom);
    EXPECT_EQ(CWnd::GetFocus(), date);
}

TEST_F(PageEntry, TheTipGoesAboveAnEditNearTheHostsBottom)
{
    // The page reaches past the host's bottom edge, and the edit is
    // scrolled to the page's bottom: the tip has no room under it.
    CRect client;
    host.GetClientRect(&client);
    // As high as the host but 30 units lower, so the page's last 30 units lie below the host's
    // edge.
    page.MoveWindow(0, 30, 480, client.Height());
    CString lines;
    for (int i = 0; i < 30; ++i)
        lines += "line<br>";
    const auto& controls = Load(lines + "<input field=F.D size=40>");
    CTaxEdit* edit = Edit(controls[0]);
    edit->SetFocus();
    edit->SetWindowText("13/01/2001");
    edit->SetModify(TRUE);
    EXPECT_EQ(Commit(), 0);
    CTestInput::PumpUntilIdle();
    CRect control;
    edit->GetWindowRect(&control);
    host.ScreenToClient(&control);
    const CRect tip = TipRect();
    // Guards the setup: with room under the edit the tip would rightly go below it, and the next
    // check would fail for the wrong reason.
    ASSERT_GT(control.bottom + tip.Height(), client.bottom) << "the edit must sit near the bottom";
    EXPECT_EQ(tip.bottom, control.top);
    EXPECT_TRUE(page.GetTip().IsWindowVisible());
}

TEST_F(PageEntry, TypingTellsTheHostAndHidesTheTip)
{
    Field(1)->moneyMax = 100000;
    const auto& controls = Load("<input field=F.M><input field=F.T>");
    CTaxEdit* edit = Edit(controls[0]);
    Enter(edit, "5000");
    ASSERT_TRUE(page.GetTip().IsWindowVisible());
    host.heard.clear();
    // End puts the caret behind the text and drops a selection, so Backspace takes one character:
    // 5000 becomes 500. The single notice expected below shows that End itself reports nothing.
    CTestInput::PressKey(VK_END);
    CTestInput::PressKey(VK_BACK);
    CTestInput::PumpUntilIdle();
    EXPECT_FALSE(page.GetTip().IsWindowVisible());
    EXPECT_THAT(host.heard, ElementsAre("changed 1 500"));
    // The program's own text tells nothing.
    host.heard.clear();
    edit->SetWindowText("7");
    EXPECT_TRUE(host.heard.empty());
}

TEST_F(PageEntry, EditTextShowsTheFieldsState)
{
    // The rows fix which flag wins: protected over overridden, overridden over calculated, and
    // transferred takes the calculated colour away again.
    const struct {
        uint32_t flags;
        COLORREF color;
    } cases[] = {
        {FF_PROTECTED | FF_OVERRIDDEN, RGB(128, 128, 128)},
        {FF_OVERRIDDEN | FF_CALCULATED, RGB(255, 0, 0)},
        {FF_CALCULATED, RGB(0, 0, 255)},
        {FF_CALCULATED | FF_TRANSFERRED, GetSysColor(COLOR_WINDOWTEXT)},
        {0, GetSysColor(COLOR_WINDOWTEXT)},
    };
    const auto& controls = Load("<input field=F.T>");
    CTaxEdit* edit = Edit(controls[0]);
    for (const auto& c : cases) {
        // The page is not loaded again between the rows, so the colour must be worked out from the
        // field's flags at each message.
        Field(8)->flags = c.flags;
        auto dc = CDC::Recording();
        const LRESULT brush = page.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.get()),
                                               reinterpret_cast<LPARAM>(edit->GetSafeHwnd()));
        EXPECT_EQ(dc->GetTextColor(), c.color) << std::hex << c.flags;
        EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), GetSysColorBrush(COLOR_WINDOW));
    }
}

TEST_F(PageEntry, CommitsWithoutAnEditAnswerOne)
{
    Load("<input value=plain>");
    copy->SetFlags(kCopyShown, TRUE);
    EXPECT_EQ(Commit(0), 1);
    EXPECT_EQ(Commit(1), 1);
    // Without an edit to commit, even a leaving commit keeps the flag. The next test shows the
    // other side.
    EXPECT_TRUE(copy->TestFlags(kCopyShown));
    EXPECT_TRUE(Field(1)->calls.empty());
}

TEST_F(PageEntry, LeavingThePageClearsTheCopysShownFlag)
{
    const auto& controls = Load("<input field=F.T>");
    copy->SetFlags(kCopyShown, TRUE);
    // The focus gives the commit an edit to work on; without one the flag would stay, as in the
    // test before.
    Edit(controls[0])->SetFocus();
    EXPECT_EQ(Commit(1), 1);
    EXPECT_FALSE(copy->TestFlags(kCopyShown));
}

TEST_F(PageEntry, ClearingThePageCommitsNothing)
{
    const auto& controls = Load("<input field=F.T><input field=F.M>");
    CTaxEdit* edit = Edit(controls[0]);
    edit->SetFocus();
    CTestInput::TypeText("typed");
    // Takes the edit away while it has the focus and text that is not stored. That loss of focus
    // must not count as the user leaving the edit. The edit pointer is not used after this.
    page.SetHTML("<p>next page");
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(Field(8)->calls.empty());
}

TEST_F(PageEntry, CheckBoxesStoreBothWays)
{
    const auto& controls = Load("<input field=F.C>");
    auto* box = static_cast<CTaxCheckBoxFormControl*>(controls[0])->GetButton();
    box->SetFocus();
    CTestInput::PressKey(VK_SPACE);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(Field(5)->check, 1);
    CTestInput::PressKey(VK_SPACE);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(Field(5)->check, 0);
    // Clearing the box sets the flags to 1 again, just as ticking it does, so an unticked box also
    // counts as an entry.
    EXPECT_THAT(Field(5)->calls, ElementsAre("SetCheck(1)", "SetFlags(0x120000,1)", "Changed", "SetCheck(0)",
                                             "SetFlags(0x120000,1)", "Changed"));
    EXPECT_THAT(host.heard, testing::Contains("changed 5 -"));
}

TEST_F(PageEntry, RadioSiblingsOfOneNameStoreTheirUncheck)
{
    // The field must join the form before the copy is added, so that the new copy has it; it
    // becomes field 15.
    manager.Form(f).fields.push_back({.name = "S2", .type = FT_RADIO});
    FakeFormCopy* fresh = manager.AddCopy(f);
    page.GetDocument().SetFormContext(nullptr, &manager, fresh);
    // Starts with S chosen, so that the test can see it being taken back when S2 is pressed.
    fresh->Field(7)->check = 1;
    const auto& controls = Load("<input type=radio name=A field=F.S,3><input type=radio name=A field=F.S2,3>"
                                "<input type=radio field=F.S,3>");
    ASSERT_EQ(controls.size(), 3u);
    auto* second = static_cast<CTaxRadioButtonFormControl*>(controls[1])->GetButton();
    second->SetFocus();
    CTestInput::PressKey(VK_SPACE);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(fresh->Field(15)->check, 1);
    // Choosing S2 must also write 0 to S. The two are separate fields, tied together only by the
    // NAME of their buttons.
    EXPECT_EQ(fresh->Field(7)->check, 0);
    EXPECT_FALSE(static_cast<CTaxRadioButtonFormControl*>(controls[0])->GetButton()->GetCheck());
}

TEST_F(PageEntry, DropDownListsCompleteWhatIsTypedAndStoreEachChoice)
{
    Field(13)->listItems = {"Arizona", "California", "Canada"};
    const auto& controls = Load("<input field=F.L>");
    CTaxComboBox* combo = static_cast<CTaxComboBoxFormControl*>(controls[0])->GetComboBox();
    ASSERT_EQ(combo->GetCount(), 3);
    CWnd* edit = combo->GetDlgItem(static_cast<int>(kComboEditId));
    ASSERT_NE(edit, nullptr);
    edit->SetFocus();
    CTestInput::TypeText("ca");
    CTestInput::PumpUntilIdle();
    // Both California and Canada begin with the typed letters; the first in list order is taken.
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_EQ(Field(13)->listSelection, 1);
    EXPECT_EQ(edit->GetWindowText(), CString("California"));
    // Start and end are both 2: the caret stays behind the typed letters and nothing is selected,
    // so the next letter goes on from there.
    EXPECT_EQ(combo->GetEditSel(), static_cast<DWORD>(MAKELONG(2, 2)));
    // A letter that names nothing more is dropped.
    CTestInput::TypeText("x");
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(edit->GetWindowText(), CString("California"));
    EXPECT_EQ(Field(13)->listSelection, 1);
    // Emptied, the field holds no entry and is no longer entered.
    Field(13)->calls.clear();
    edit->SendMessage(EM_SETSEL, 0, -1);
    CTestInput::PressKey(VK_DELETE);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(combo->GetCurSel(), -1);
    // Two rounds: the empty choice is first stored like any other, with the flags on, and then the
    // flags are taken off. Each round ends with its own Changed.
    EXPECT_THAT(Field(13)->calls, ElementsAre("SetListSelection(-1)", "SetFlags(0x120000,1)", "Changed",
                                              "SetFlags(0x120000,0)", "Changed"));
    EXPECT_THAT(host.heard, testing::Contains("changed 13 -"));
}

}  // namespace
