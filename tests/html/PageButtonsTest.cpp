// A page's bitmap buttons: push buttons store their field, ask the
// interview view for a form copy at a page and tell the host their command;
// the arrows walk a group of radio buttons or check boxes round and Tab
// leaves it; a tax control that gets the focus is scrolled into view.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/EntryCommit.h"
#include "html/TaxControls.h"
#include "platform/window/Keys.h"
#include "platform/window/Messages.h"
#include "tests/html/ControlPage.h"

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

CTaxPushButton* Button(CFormControl* control)
{
    return static_cast<CTaxButtonFormControl*>(control)->GetButton();
}

// Presses the focused button with Space, as the user does.
void PressWithSpace(CWnd* button)
{
    button->SetFocus();
    CTestInput::PressKey(VK_SPACE);
    CTestInput::PumpUntilIdle();
}

TEST_F(ModulePage, PushButtonsAskTheInterviewViewForTheirCopyAndTellTheirCommand)
{
    struct Case {
        bool interviewView;
        const char* html;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {true, "<input type=button src=IDB_PAGEBUTTON name=Go form=USW2,2 script=ABC_DEF_GHI>",
         {"goto 0 1 " + W2() + " 2 ABC_DEF|GHI", "command Go ABC_DEF_GHI"}},
        {true, "<input type=button src=IDB_PAGEBUTTON name=Go form=usw2 script=GHI>", {"goto 0 1 " + W2() + " 1 |GHI", "command Go GHI"}},
        // Only the interview view opens pages.
        {false, "<input type=button src=IDB_PAGEBUTTON name=Go form=USW2,2 script=ABC_DEF_GHI>", {"command Go ABC_DEF_GHI"}},
        // No page without a SCRIPT, no copy without a FORM.
        {true, "<input type=button src=IDB_PAGEBUTTON name=Go form=USW2>", {"command Go "}},
        {true, "<input type=button src=IDB_PAGEBUTTON name=Go script=ABC_DEF_GHI>", {"command Go ABC_DEF_GHI"}},
    };
    for (const Case& c : cases) {
        host.interviewView = c.interviewView;
        host.heard.clear();
        CFormControl* control = Only(c.html);
        ASSERT_NE(control, nullptr) << c.html;
        PressWithSpace(Button(control));
        EXPECT_THAT(host.heard, ElementsAreArray(c.heard)) << c.html;
    }
}

TEST_F(PageControls, AFieldBoundPushButtonChecksItsField)
{
    CFormControl* control = Only("<input type=button src=IDB_PAGEBUTTON name=Pick field=F.G script=X>");
    ASSERT_NE(control, nullptr);
    host.heard.clear();
    PressWithSpace(Button(control));
    EXPECT_THAT(Field(6)->calls, ElementsAre("SetCheck(1)", "SelectInGroup(1)", "SetFlags(0x120000,1)", "Changed"));
    EXPECT_TRUE(copy->TestFlags(kCopyEnteredFlags));
    EXPECT_THAT(host.heard, ElementsAre("focus 6 1", "changed 6 -", "command Pick X"));

    // Pressed by the program, without the focus: stored again, no change notice.
    Field(6)->calls.clear();
    host.heard.clear();
    host.SetFocus();
    CTaxPushButton* button = Button(control);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(button->GetDlgCtrlID(), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button->GetSafeHwnd()));
    EXPECT_THAT(Field(6)->calls, ElementsAre("SetCheck(1)", "SelectInGroup(1)", "SetFlags(0x120000,1)", "Changed"));
    EXPECT_THAT(host.heard, ElementsAre("command Pick X"));
}

TEST_F(PageControls, ArrowsWalkAGroupRoundAndTabLeavesIt)
{
    // 0-2 one radio group, 3 a group of its own, 4-5 a run of check boxes,
    // 6 an edit after them.
    const auto& controls = Load("<input type=radio name=A><input type=radio name=A><input type=radio name=A>"
                                "<input type=radio name=B><input type=check><input type=check>"
                                "<input field=F.T>");
    ASSERT_EQ(controls.size(), 7u);
    struct Case {
        size_t from;
        UINT key;
        UINT modifiers;
        size_t to;
    };
    const Case cases[] = {
        {2, VK_DOWN, 0, 0},  {0, VK_UP, 0, 2},   {1, VK_RIGHT, 0, 2}, {1, VK_LEFT, 0, 0},
        {1, VK_TAB, 0, 3},   {4, VK_TAB, CTestInput::kShift, 3},      {3, VK_DOWN, 0, 3},
        {3, VK_UP, 0, 3},    {4, VK_RIGHT, 0, 5}, {5, VK_DOWN, 0, 4}, {4, VK_UP, 0, 5},
        {4, VK_TAB, 0, 5},   {5, VK_TAB, 0, 6},
    };
    for (const Case& c : cases) {
        controls[c.from]->GetWindow()->SetFocus();
        CTestInput::PressKey(c.key, c.modifiers);
        CTestInput::PumpUntilIdle();
        EXPECT_EQ(CWnd::GetFocus(), controls[c.to]->GetWindow()) << c.from << " key " << c.key;
    }
    // The arrows moved the focus only.
    for (size_t i = 0; i < 6; ++i)
        EXPECT_FALSE(static_cast<CDIBButton*>(controls[i]->GetWindow())->GetCheck()) << i;
}

TEST_F(PageControls, PushButtonsStepOnWithArrowsAndTab)
{
    const auto& controls = Load("<input field=F.T><input type=button src=IDB_PAGEBUTTON name=A><input field=F.M>");
    ASSERT_EQ(controls.size(), 3u);
    const struct {
        UINT key;
        UINT modifiers;
        size_t to;
    } cases[] = {{VK_RIGHT, 0, 2}, {VK_DOWN, 0, 2}, {VK_TAB, 0, 2},
                 {VK_LEFT, 0, 0},  {VK_UP, 0, 0},   {VK_TAB, CTestInput::kShift, 0}};
    for (const auto& c : cases) {
        controls[1]->GetWindow()->SetFocus();
        CTestInput::PressKey(c.key, c.modifiers);
        CTestInput::PumpUntilIdle();
        EXPECT_EQ(CWnd::GetFocus(), controls[c.to]->GetWindow()) << c.key;
    }
}

TEST_F(PageControls, TaxControlsThatGetTheFocusAreScrolledIntoView)
{
    CString html;
    for (int i = 0; i < 40; ++i)
        html += "line<br>";
    html += "<input field=F.T><input field=F.C><input type=button src=IDB_PAGEBUTTON name=B>"
            "<input field=F.L><input type=radio name=A>";
    const auto& controls = Load(html);
    ASSERT_EQ(controls.size(), 5u);
    CRect client;
    page.GetClientRect(&client);
    for (CFormControl* control : controls) {
        page.SendMessage(WM_VSCROLL, SB_TOP, 0);
        page.UpdateWindow();
        CWnd* window = control->GetWindow();
        CRect r;
        window->GetWindowRect(&r);
        page.ScreenToClient(&r);
        ASSERT_GT(r.bottom, client.bottom) << "the controls start below the page's end";
        window->SetFocus();
        page.UpdateWindow();
        window->GetWindowRect(&r);
        page.ScreenToClient(&r);
        EXPECT_GE(r.top, client.top) << control->GetName().c_str();
        EXPECT_LE(r.bottom, client.bottom) << control->GetName().c_str();
    }
}

}  // namespace
