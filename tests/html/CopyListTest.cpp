// The copy list of a page: the copies of a form, or of a child form under
// the page's copy, with "New Copy" while another is allowed; the NEWFORM,
// REVIEWFORM and DELETEFORM buttons of its page form follow its selection,
// open copies through the interview view and delete them through the
// forms' deletion.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TaxModuleList.h"
#include "forms/DeleteFormCopy.h"
#include "html/PageCopyDeletion.h"
#include "html/TaxControls.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/Prompter.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/window/Keys.h"
#include "platform/window/Paint.h"
#include "tests/html/ControlPage.h"
#include "tests/support/Gallery.h"

using testing::ElementsAre;

namespace {

// The order matters: LoadCopyPage takes the first control for the copy list and the next three for
// the buttons. ReviewForm is in mixed case on purpose of the checks below, which expect the page's
// own spelling back in the command message. DELETEFORM has no script.
constexpr const char* kCopyPage =
    "<form><input type=copylist form=USW2><br>"
    "<input type=button name=NEWFORM text=\"New\" src=IDB_PAGEBUTTON script=W2_NEW>"
    "<input type=button name=ReviewForm text=\"Review\" src=IDB_PAGEBUTTON script=W2_REVIEW>"
    "<input type=button name=DELETEFORM text=\"Delete\" src=IDB_PAGEBUTTON></form>";

// USW2 allows three copies. ModulePage adds two and SetUp a third, so each test starts with a full
// form and has to delete a copy before "New Copy" can appear.
class CopyList : public ModulePage {
protected:
    void SetUp() override
    {
        ModulePage::SetUp();
        federal->AddCopy(w2);
        // Places count from 1, so this names the middle copy; the first and third show as
        // "Untitled Copy".
        static_cast<FakeFormCopy*>(federal->GetFormCopyAt(w2, 2))->copyName = "Acme Tools";
        // A message box that no test has queued an answer for fails the test.
        m_prompter.SetUnexpectedHandler([](const CString& d) { ADD_FAILURE() << d.c_str(); });
    }
    // Loads the page; the tree and the NEWFORM, REVIEWFORM, DELETEFORM buttons.
    void LoadCopyPage(const CString& html = kCopyPage)
    {
        const auto& controls = Load(html);
        ASSERT_EQ(controls.size(), 4u);
        tree = static_cast<CTaxCopyListFormControl*>(controls[0])->GetTree();
        for (size_t i = 0; i < 3; ++i)
            buttons[i] = controls[i + 1]->GetWindow();
    }
    // The item texts, the root first, then its children.
    std::vector<std::string> Items() const
    {
        // Stays empty when the tree has no root, which is what an unknown form gives.
        std::vector<std::string> texts;
        const HTREEITEM root = tree->GetRootItem();
        if (!root)
            return texts;
        texts.push_back(tree->GetItemText(root).c_str());
        for (HTREEITEM i = tree->GetChildItem(root); i; i = tree->GetNextSiblingItem(i))
            texts.push_back(tree->GetItemText(i).c_str());
        return texts;
    }
    // Counts from 0 below the root, while copies count from 1: Child(1) is copy 2. Past the last
    // item the result is null.
    HTREEITEM Child(int n) const
    {
        HTREEITEM item = tree->GetChildItem(tree->GetRootItem());
        while (item && n-- > 0)
            item = tree->GetNextSiblingItem(item);
        return item;
    }
    // TRUE asks for the rectangle of the item's text alone, so a click at its centre hits the
    // label and not the blank part of the row.
    CPoint Centre(HTREEITEM item) const
    {
        CRect r;
        tree->GetItemRect(item, &r, TRUE);
        return r.CenterPoint();
    }
    // Pumping until idle lets messages still queued after the click run before the caller checks
    // anything.
    void ClickItem(HTREEITEM item)
    {
        CTestInput::Click(tree->GetSafeHwnd(), Centre(item));
        CTestInput::PumpUntilIdle();
    }
    // NEWFORM, REVIEWFORM, DELETEFORM enabled.
    std::vector<bool> Enabled() const
    {
        return {buttons[0]->IsWindowEnabled() != 0, buttons[1]->IsWindowEnabled() != 0,
                buttons[2]->IsWindowEnabled() != 0};
    }
    // Space presses the button that has the focus, so the focus moves there first. The tree keeps
    // its selection meanwhile, and the buttons act on it. The index follows buttons: 0 NEWFORM, 1
    // REVIEWFORM, 2 DELETEFORM.
    void Press(int button)
    {
        buttons[button]->SetFocus();
        CTestInput::PressKey(VK_SPACE);
        CTestInput::PumpUntilIdle();
    }

    // Declared before m_scope, which holds its address: members are destroyed in reverse order, so
    // the scope ends while the prompter still exists.
    CScriptedPrompter m_prompter;
    CPrompterScope m_scope{&m_prompter};
    // Connects the page's delete button to the forms' own deletion for the life of the fixture.
    CServiceScope<IPageCopyDeletion> m_deletion{PageCopyDeletionThrough<&DeleteFormCopyWithCheck>()};
    CTaxTreeCtrl* tree = nullptr;
    CWnd* buttons[3] = {};
};

// With 3 of 3 copies the list has no "New Copy" and NEWFORM stays disabled even with a copy
// selected. Deleting one leaves 2 of 3, which brings both back.
TEST_F(CopyList, AFullFormOffersNoNewCopyUntilOneIsDeleted)
{
    LoadCopyPage();
    EXPECT_THAT(Items(), ElementsAre("FEDERAL About USW2", "FEDERAL Title of USW2 - Untitled Copy",
                                     "FEDERAL Title of USW2 - Acme Tools", "FEDERAL Title of USW2 - Untitled Copy"));
    EXPECT_THAT(Enabled(), ElementsAre(false, false, false));
    ClickItem(Child(1));
    EXPECT_THAT(Enabled(), ElementsAre(false, true, true));

    // Queued before the press, because the question is asked while the press is being handled.
    m_prompter.QueueMessageBox(IDYES);
    Press(2);
    ASSERT_EQ(m_prompter.Asked().size(), 1u);
    EXPECT_EQ(m_prompter.Asked()[0].text, CString("Do you wish to delete FEDERAL Title of USW2 - Acme Tools?"));
    EXPECT_EQ(federal->GetCopyCount(w2), 2);
    EXPECT_THAT(Items(), ElementsAre("FEDERAL About USW2", "FEDERAL Title of USW2 - Untitled Copy",
                                     "FEDERAL Title of USW2 - Untitled Copy", "New Copy"));
    // The deleted copy was the selected one, and no other copy takes over the selection, so review
    // and delete are off again.
    EXPECT_THAT(Enabled(), ElementsAre(true, false, false));
}

TEST_F(CopyList, AnsweringNoChangesNothing)
{
    LoadCopyPage();
    ClickItem(Child(0));
    m_prompter.QueueMessageBox(IDNO);
    Press(2);
    EXPECT_EQ(m_prompter.Asked().size(), 1u);
    EXPECT_EQ(federal->GetCopyCount(w2), 3);
    EXPECT_EQ(Items().size(), 4u);
    // An item's data is kCopyItemBase plus the place of its copy, here 1 for the first.
    EXPECT_EQ(tree->GetItemData(Child(0)), kCopyItemBase + 1);
}

TEST_F(CopyList, NewCopyAndReviewGoToTheInterviewView)
{
    // Makes room for one more copy. The children are then copy 1, copy 2 and "New Copy", so
    // Child(2) below is the "New Copy" item.
    federal->DeleteFormCopy(federal->GetFormCopyAt(w2, 3));
    // Makes the host report the class name CTaxView, by which it passes for the interview view.
    host.interviewView = true;
    LoadCopyPage();
    ASSERT_EQ(Items().back(), "New Copy");
    const std::string w = W2();

    // Selecting "New Copy" disables review and delete; a double click on
    // it is the NEWFORM button's.
    ClickItem(Child(1));
    EXPECT_THAT(Enabled(), ElementsAre(true, true, true));
    ClickItem(Child(2));
    EXPECT_THAT(Enabled(), ElementsAre(true, false, false));
    // Drops the lines left by the earlier clicks, so the list holds just what the double click
    // causes.
    host.heard.clear();
    CTestInput::DoubleClick(tree->GetSafeHwnd(), Centre(Child(2)));
    CTestInput::PumpUntilIdle();
    // After "goto" come wParam 0, module 1, the form and copy 0, which asks for a new copy. The
    // button's script W2_NEW arrives split at the underscore as W2 and NEW; the command message
    // that follows carries it whole.
    EXPECT_THAT(host.heard, ElementsAre("goto 0 1 " + w + " 0 W2|NEW", "command NEWFORM W2_NEW"));

    // Enter on a copy is the REVIEWFORM button's, with its own NAME.
    ClickItem(Child(1));
    host.heard.clear();
    CTestInput::PressKey(VK_RETURN);
    CTestInput::PumpUntilIdle();
    EXPECT_THAT(host.heard, ElementsAre("goto 0 1 " + w + " 2 W2|REVIEW", "command ReviewForm W2_REVIEW"));

    // The buttons ask the tree: NEWFORM always for a new copy.
    host.heard.clear();
    // Child(1) is still selected here, yet the request says copy 0 and not 2.
    Press(0);
    EXPECT_THAT(host.heard, ElementsAre("goto 0 1 " + w + " 0 W2|NEW", "command NEWFORM W2_NEW"));
    ClickItem(Child(0));
    host.heard.clear();
    Press(1);
    EXPECT_THAT(host.heard, ElementsAre("goto 0 1 " + w + " 1 W2|REVIEW", "command ReviewForm W2_REVIEW"));

    // Tab leaves the tree for the next control of the page.
    tree->SetFocus();
    CTestInput::PressKey(VK_TAB);
    CTestInput::PumpUntilIdle();
    // NEWFORM can take the focus because with two of three copies it is enabled.
    EXPECT_EQ(CWnd::GetFocus(), buttons[0]);
}

// The limit of 2 counts per parent. The business copy has Truck and Van and is full, so its list
// ends there; the other has Desk alone, so its list ends with "New Copy".
TEST_F(CopyList, ChildCopiesAreListedUnderTheirParent)
{
    const uint16_t parentForm = federal->AddForm({.name = "USF1040SCHC"});
    const uint16_t childForm = federal->AddForm({.name = "USF4562", .maxPerParent = 2});
    FakeFormCopy* business = federal->AddCopy(parentForm);
    FakeFormCopy* other = federal->AddCopy(parentForm);
    FakeFormCopy* asset = federal->AddCopy(childForm, business, "Truck");
    federal->AddCopy(childForm, business, "Van");
    federal->AddCopy(childForm, other, "Desk");
    struct Case {
        CTaxFormCopy* pageCopy;
        const char* html;
        std::vector<std::string> items;
    };
    // The lower-case childform shows that form names match in any case. An unknown form still
    // makes a control, but its tree has no items.
    const Case cases[] = {
        {business, "<input type=copylist childform=usf4562>",
         {"FEDERAL About USF4562", "FEDERAL Title of USF4562 - Truck", "FEDERAL Title of USF4562 - Van"}},
        {other, "<input type=copylist childform=USF4562>",
         {"FEDERAL About USF4562", "FEDERAL Title of USF4562 - Desk", "New Copy"}},
        // A page of a child copy lists its parent's copies of the form.
        {asset, "<input type=copylist form=USF4562>",
         {"FEDERAL About USF4562", "FEDERAL Title of USF4562 - Truck", "FEDERAL Title of USF4562 - Van"}},
        {business, "<input type=copylist childform=NOSUCHFORM>", {}},
    };
    for (const Case& c : cases) {
        // The page's copy decides what is listed, so the context is set before Only loads the
        // HTML. The tree is fetched again after each load, since it belongs to the control just
        // loaded.
        page.GetDocument().SetFormContext(theModuleList.GetModule(1), federal, c.pageCopy);
        CFormControl* control = Only(c.html);
        ASSERT_NE(control, nullptr) << c.html;
        tree = static_cast<CTaxCopyListFormControl*>(control)->GetTree();
        EXPECT_EQ(Items(), c.items) << c.html;
    }
}

TEST_F(CopyList, APageWithACopyListInTheGallery)
{
    // Turns off the test metrics that SetUp turned on, so text sizes may differ and the checks
    // below use lower bounds.
    SetTestFontMetrics(false);
    host.MoveWindow(0, 0, 640, 300);
    page.MoveWindow(0, 0, 640, 300);
    LoadCopyPage("<body bgcolor=#FFFFF0><h3>Your Forms W-2</h3><p>Choose a Form W-2 to review or delete, or add a "
                 "new one.<form><input type=copylist form=USW2><br>"
                 "<input type=button name=NEWFORM text=\"New\" src=IDB_PAGEBUTTON script=W2_NEW> "
                 "<input type=button name=REVIEWFORM text=\"Review\" src=IDB_PAGEBUTTON script=W2_REVIEW> "
                 "<input type=button name=DELETEFORM text=\"Delete\" src=IDB_PAGEBUTTON></form>");
    ClickItem(Child(1));
    // Repaints the host and its child windows before the call returns, so the picture shows the
    // selection made above.
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    CTestInput::PumpUntilIdle();
    // Sixty letters wide and eight lines high.
    CRect r;
    tree->GetWindowRect(&r);
    EXPECT_GT(r.Width(), 200);
    EXPECT_GT(r.Height(), 80);
    const CImageBuffer* image = GetWindowImage(host.GetSafeHwnd());
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(SaveToGallery(*image, "html-copy-list.png"));
}

}  // namespace
