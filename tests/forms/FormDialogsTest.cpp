// The supporting-form, related-forms and parent-form dialogs, driven as
// the user would through the program's own modules and the prompter.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/HistoryItem.h"
#include "app/OpenFormView.h"
#include "app/TaxApp.h"
#include "core/module/FormFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxFormCopy.h"
#include "forms/DeleteFormCopy.h"
#include "forms/FormDialogIds.h"
#include "forms/OpenSupportingForm.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/Keys.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowTree.h"
#include "tests/forms/DialogSteps.h"
#include "tests/support/ModuleScene.h"
#include "tests/forms/TestFormViewHost.h"

namespace {

using Lines = std::vector<std::string>;

// The main window: the commands a dialog leaves unhandled reach it.
class COwnerWnd : public CWnd {
public:
    // The command ids in the order they arrived.
    std::vector<UINT> commands;
    // A null pHandlerInfo means the command is to be carried out, not that a caller is asking who
    // handles it. Such a command is recorded and claimed as handled with TRUE; queries and other
    // notification codes take the normal path.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo) override
    {
        if (nCode == CN_COMMAND && !pHandlerInfo) {
            commands.push_back(nID);
            return TRUE;
        }
        return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

// Sets up a return for John Smith, a main window and a form view host that records what it is told
// to show. The tests then call the dialogs directly, with the user's steps and message box answers
// lined up beforehand, because the dialog calls do not return until the dialog is closed.
class FormDialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Scripted input begins before the first window is created, so window activation already
        // goes through it.
        CTestInput::Begin();
        ASSERT_TRUE(m_scene.Load());
        ASSERT_TRUE(m_owner.CreateEx(0, RegisterWindowClass(CS_DBLCLKS), "Veltra", WS_OVERLAPPED | WS_VISIBLE, 0, 0,
                                     800, 600, nullptr, nullptr));
        // The dialogs' unhandled commands are expected at this window, so it is made the main
        // window before the application's services are installed.
        SetMainWindow(m_owner.m_hWnd);
        m_owner.SetActiveWindow();
        CTestInput::PumpUntilIdle();
        theApp.InstallServices();
        m_scene.Enter(FEDERAL, F1040(), "FName", "John");
        m_scene.Enter(FEDERAL, F1040(), "LName", "Smith");
        // Gives each test a return without the modified mark, so a later IsModified tells about
        // the test's own actions.
        m_scene.ClearModified();
    }
    void TearDown() override
    {
        theApp.InstallServices(FALSE);
        CTestInput::Reset();
    }

    // Looks the copy up on each call rather than keeping a pointer, so a test can also use it to
    // ask whether the copy still exists.
    CTaxFormCopy* F1040() const { return m_scene.Copy(FEDERAL, "USF1040"); }
    // A null employer leaves the name unentered; the supporting form dialog lists such a copy as
    // "Untitled copy".
    CTaxFormCopy* W2(const char* employer) const
    {
        CTaxFormCopy* copy = m_scene.AddCopy(FEDERAL, "USFW2");
        if (employer)
            m_scene.Enter(FEDERAL, copy, "EmployerName", employer);
        return copy;
    }
    // Receipts go on L1. With an amount such as 20000 there, the return comes to hold a Schedule
    // SE, which the test of recreated forms builds on.
    CTaxFormCopy* Business(const char* name, const char* receipts = nullptr) const
    {
        CTaxFormCopy* copy = m_scene.AddCopy(FEDERAL, "USFSchC");
        m_scene.Enter(FEDERAL, copy, "BusinessName", name);
        if (receipts)
            m_scene.Enter(FEDERAL, copy, "L1", receipts);
        return copy;
    }
    // Calls the deletion with a callback that counts how often the views would be refreshed. The
    // tests expect one call when something was deleted, however many copies went, and none when
    // the copy was refused or kept.
    DeleteResult Delete(uint8_t module, CTaxFormCopy* copy)
    {
        return DeleteFormCopyWithCheck(m_scene.Address(module, copy), m_scene.Module(module),
                                       m_scene.Manager(module), [this] { ++m_refreshed; });
    }
    size_t Count(uint8_t module, const char* form) const { return m_scene.CopyNumbers(module, form).size(); }

    CModuleScene m_scene;
    COwnerWnd m_owner;
    CTestFormViewHost m_host;
    // Declared after m_host and so destroyed before it: the host is alive for as long as it is
    // registered.
    CServiceScope<IFormViewHost> m_hostScope{&m_host};
    int m_refreshed = 0;
};

}  // namespace

TEST_F(FormDialogsTest, ASingleEntryIsOpenedWithoutShowingTheDialog)
{
    // The test adds no W-2 of its own. Opening from line L7 has to settle on one copy by itself,
    // and afterwards that copy is the form's sole one.
    const FormAddress field = m_scene.Address(FEDERAL, F1040(), "L7");
    // An empty list of steps, as no dialog is expected to come up.
    CDialogSteps none({});
    EXPECT_TRUE(OpenSupportingFormDialog(&field));
    ASSERT_EQ(m_host.shown.size(), 1u);
    const FormAddress opened = m_host.shown[0].address;
    EXPECT_EQ(opened.form, m_scene.FormId(FEDERAL, "USFW2"));
    EXPECT_EQ(m_scene.CopyNumbers(FEDERAL, "USFW2"), (std::vector<uint16_t>{opened.copy}));
    // Going to the supporting form leaves one item in the history, of the kind for a form.
    ASSERT_EQ(theApp.m_arrHistory.size(), 1u);
    EXPECT_EQ(theApp.m_arrHistory[0]->GetKind(), CHistoryItem::HK_FORM);
}

TEST_F(FormDialogsTest, TheUserOpensOneOfSeveralCopies)
{
    CTaxFormCopy* acme = W2("Acme");
    W2(nullptr);
    const FormAddress field = m_scene.Address(FEDERAL, F1040(), "L7");
    // Each function is one step of the user while the dialog is up. A click ends its step, and
    // what it changed is checked at the start of the next.
    CDialogSteps steps({
        [&] {
            EXPECT_EQ(TextOf(TopDialog()), "Open a Supporting Form");
            // The outline shows one line for each node, with two blanks for each level. "New Copy"
            // stands after the existing copies.
            EXPECT_EQ(TreeOutline(IDC_ORIGFORM_TREE),
                      (Lines{"Form W-2 - Wage and Tax Statement", "  Acme", "  Untitled copy", "  New Copy"}));
            // Nothing that can be opened or deleted is chosen yet, so both buttons start out
            // disabled.
            EXPECT_FALSE(Enabled(IDOK));
            EXPECT_FALSE(Enabled(IDC_ORIGFORM_DELETE));
            EXPECT_TRUE(ClickTreeItem(IDC_ORIGFORM_TREE, "New Copy"));
        },
        [&] {
            // "New Copy" can be opened, which makes a copy, but there is nothing behind it to
            // delete. An existing copy below allows both.
            EXPECT_TRUE(Enabled(IDOK));
            EXPECT_FALSE(Enabled(IDC_ORIGFORM_DELETE));
            EXPECT_TRUE(ClickTreeItem(IDC_ORIGFORM_TREE, "Acme"));
        },
        [&] {
            EXPECT_TRUE(Enabled(IDOK));
            EXPECT_TRUE(Enabled(IDC_ORIGFORM_DELETE));
            Press(IDOK);
        },
    });
    EXPECT_TRUE(OpenSupportingFormDialog(&field));
    ASSERT_EQ(m_host.shown.size(), 1u);
    EXPECT_EQ(m_host.shown[0].address.copy, acme->GetCopyNumber());
    // Choosing an existing copy opens it without making another, so the two W-2s from the start
    // remain.
    EXPECT_EQ(Count(FEDERAL, "USFW2"), 2u);
}

TEST_F(FormDialogsTest, AFormNodeShowsItsFolderOpenOrClosed)
{
    W2("Acme");
    W2("Globex");
    const FormAddress field = m_scene.Address(FEDERAL, F1040(), "L7");
    const std::string form = "Form W-2 - Wage and Tax Statement";
    // Answers the node's ordinary image and the one shown while it is selected. Both start at -1,
    // so a lookup that fills in nothing cannot match the expected numbers.
    auto images = [&](const std::string& text) {
        CTreeCtrl* tree = Tree(IDC_ORIGFORM_TREE);
        int image = -1, selected = -1;
        tree->GetItemImage(FindTreeItem(*tree, tree->GetRootItem(), text), image, selected);
        return std::make_pair(image, selected);
    };
    CDialogSteps steps({
        // A double click on a form node opens nothing; the node closes.
        [&] { EXPECT_TRUE(ClickTreeItem(IDC_ORIGFORM_TREE, form, true)); },
        [&] {
            EXPECT_NE(TopDialog(), nullptr);
            // The outline still lists the children of a closed node, so it shows that the node's
            // content is intact and not whether it is open. The images tell that.
            EXPECT_EQ(TreeOutline(IDC_ORIGFORM_TREE), (Lines{form, "  Acme", "  Globex", "  New Copy"}));
            // Closing the node changes its selected image to 3, and opening it again below brings
            // it back to 1. The ordinary image is 2 both times.
            EXPECT_EQ(images(form), std::make_pair(2, 3));
            EXPECT_TRUE(ClickTreeItem(IDC_ORIGFORM_TREE, form, true));
        },
        [&] {
            EXPECT_EQ(images(form), std::make_pair(2, 1));
            EXPECT_EQ(images("Acme"), std::make_pair(4, 4));
            Press(IDCANCEL);
        },
    });
    // Cancelling answers FALSE, and the form view host is never told to show anything.
    EXPECT_FALSE(OpenSupportingFormDialog(&field));
    EXPECT_TRUE(m_host.shown.empty());
}

TEST_F(FormDialogsTest, ACopyShownInAFormWindowCanBeNeitherOpenedNorDeleted)
{
    CTaxFormCopy* acme = W2("Acme");
    W2("Globex");
    // The flag alone stands for a form window showing the copy; no such window is created here.
    acme->SetFlags(CF_OPEN, TRUE);
    const FormAddress field = m_scene.Address(FEDERAL, F1040(), "L7");
    CDialogSteps steps({
        [&] { EXPECT_TRUE(ClickTreeItem(IDC_ORIGFORM_TREE, "Acme")); },
        [&] {
            // Disabled buttons are not enough: a double click and the Delete key reach the same
            // actions without them. The step tries both, and the dialog has to ignore each one.
            EXPECT_FALSE(Enabled(IDOK));
            EXPECT_FALSE(Enabled(IDC_ORIGFORM_DELETE));
            EXPECT_TRUE(ClickTreeItem(IDC_ORIGFORM_TREE, "Acme", true));
            CTestInput::PressKey(VK_DELETE);
        },
        [&] {
            EXPECT_NE(TopDialog(), nullptr);  // still open
            Press(IDCANCEL);
        },
    });
    EXPECT_FALSE(OpenSupportingFormDialog(&field));
    EXPECT_TRUE(m_host.shown.empty());
    // Both copies are still there, and no question was lined up for the Delete key, which has to
    // be refused before it asks.
    EXPECT_EQ(Count(FEDERAL, "USFW2"), 2u);
}

TEST_F(FormDialogsTest, ANewCopyIsMadeUnderTheCopyTheUserWorksIn)
{
    m_scene.JoinCalifornia();
    CTaxFormCopy* estimates = m_scene.Copy(CALIFORNIA, "CAWEstimates");
    ASSERT_NE(estimates, nullptr);
    // The existing payment is added with the estimates copy as its parent. That makes it one of
    // the entries the dialog lists beside "New Copy".
    CTaxFormCopy* payment = m_scene.AddCopy(CALIFORNIA, "CAWEstPayment", estimates);
    ASSERT_NE(payment, nullptr);
    // Tells the dialog through the host which copy the user is working in. The copy made below is
    // expected to get this one as its parent.
    m_host.location = m_scene.Address(CALIFORNIA, estimates);
    const FormAddress field = m_scene.Address(CALIFORNIA, estimates, "Total");
    CDialogSteps steps({
        [&] {
            EXPECT_EQ(TreeOutline(IDC_ORIGFORM_TREE),
                      (Lines{"Form 540-ES - Estimated Tax for Individuals", "  Untitled copy", "  New Copy"}));
            // A double click on a copy's node chooses and opens it in one go, so no step presses
            // OK.
            EXPECT_TRUE(ClickTreeItem(IDC_ORIGFORM_TREE, "New Copy", true));
        },
    });
    EXPECT_TRUE(OpenSupportingFormDialog(&field));
    ASSERT_EQ(m_host.shown.size(), 1u);
    // Finds the copy by the number the host was given, then checks that it is a new one and not
    // the payment added above, and that it hangs under the estimates.
    CTaxFormCopy* made = m_scene.Copy(CALIFORNIA, "CAWEstPayment", m_host.shown[0].address.copy);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, payment);
    EXPECT_EQ(made->GetParentCopy(), estimates);
    ASSERT_EQ(theApp.m_arrHistory.size(), 1u);
    // The history item is of the detail kind here, while opening a W-2 from Form 1040 leaves one
    // of kind HK_FORM.
    EXPECT_EQ(theApp.m_arrHistory[0]->GetKind(), CHistoryItem::HK_FORMDETAIL);
}

TEST_F(FormDialogsTest, DeletingFromTheSupportingFormDialogRefillsIt)
{
    W2("Acme");
    W2(nullptr);
    const FormAddress field = m_scene.Address(FEDERAL, F1040(), "L7");
    CDialogSteps steps({
        [&] { EXPECT_TRUE(ClickTreeItem(IDC_ORIGFORM_TREE, "Untitled copy")); },
        [&] {
            // The answer is lined up before the key is pressed, because the question appears while
            // the key is being handled and needs its answer at once.
            m_scene.Prompter().QueueMessageBox(IDYES);
            CTestInput::PressKey(VK_DELETE);
        },
        [&] {
            // The tree was filled again without the deleted copy. Nothing that can be deleted is
            // chosen after that, so the Delete button is disabled.
            EXPECT_EQ(TreeOutline(IDC_ORIGFORM_TREE), (Lines{"Form W-2 - Wage and Tax Statement", "  Acme", "  New Copy"}));
            EXPECT_FALSE(Enabled(IDC_ORIGFORM_DELETE));
            Press(IDCANCEL);
        },
    });
    EXPECT_FALSE(OpenSupportingFormDialog(&field));
    // The question names the form alone, since this copy has no employer; a named one is asked
    // about as "Form W-2 - Acme".
    EXPECT_EQ(m_scene.TakeAsked(), (Lines{"Do you wish to delete Federal Form W-2?"}));
    EXPECT_EQ(Count(FEDERAL, "USFW2"), 1u);
    // Cancelling the dialog does not undo the deletion, so the return stays marked as modified.
    EXPECT_TRUE(m_scene.IsModified());
}

TEST_F(FormDialogsTest, ARequiredCopyIsNeverDeleted)
{
    // The refusal is a message with nothing but OK to answer, and it still needs a lined-up reply.
    m_scene.Prompter().QueueMessageBox(IDOK);
    EXPECT_EQ(Delete(FEDERAL, F1040()), DeleteResult::Refused);
    EXPECT_EQ(m_scene.TakeAsked(), (Lines{"Federal Form 1040 - Smith is a required form and may not be deleted."}));
    EXPECT_NE(F1040(), nullptr);
    // A refusal touches nothing: the copy is there, no view is refreshed and the return is not
    // marked.
    EXPECT_EQ(m_refreshed, 0);
    EXPECT_FALSE(m_scene.IsModified());
}

TEST_F(FormDialogsTest, ACopyWithoutDependentsIsDeletedAfterOneQuestion)
{
    CTaxFormCopy* acme = W2("Acme");
    CTaxFormCopy* globex = W2("Globex");
    // One record for each copy, told apart by the copy number in the name. Deleting copy 001 must
    // take its own record and leave that of 002.
    m_scene.WriteRecord("DL_FEDERAL_USFW2_001_Wages_000");
    m_scene.WriteRecord("DL_FEDERAL_USFW2_002_Wages_000");
    // The record names above have the numbers written out, so the test makes sure that Acme really
    // is copy 1.
    ASSERT_EQ(acme->GetCopyNumber(), 1);

    // The same deletion is tried twice, first answered with No and then with Yes. That is why the
    // question appears twice in the list below.
    m_scene.Prompter().QueueMessageBox(IDNO);
    EXPECT_EQ(Delete(FEDERAL, acme), DeleteResult::Kept);
    EXPECT_EQ(Count(FEDERAL, "USFW2"), 2u);
    m_scene.Prompter().QueueMessageBox(IDYES);
    EXPECT_EQ(Delete(FEDERAL, acme), DeleteResult::Deleted);
    EXPECT_EQ(m_scene.TakeAsked(),
              (Lines{"Do you wish to delete Federal Form W-2 - Acme?", "Do you wish to delete Federal Form W-2 - Acme?"}));
    EXPECT_EQ(m_scene.CopyNumbers(FEDERAL, "USFW2"), (std::vector<uint16_t>{globex->GetCopyNumber()}));
    EXPECT_FALSE(m_scene.HasRecord("DL_FEDERAL_USFW2_001_Wages_000"));
    EXPECT_TRUE(m_scene.HasRecord("DL_FEDERAL_USFW2_002_Wages_000"));
    // One refresh for the two attempts: the one answered with No caused none.
    EXPECT_EQ(m_refreshed, 1);
    EXPECT_TRUE(m_scene.IsModified());
}

TEST_F(FormDialogsTest, DependentsAreListedAndDeletedWithTheirCopy)
{
    // Builds three levels: the Schedule C holds a Form 4562, which holds three worksheets of two
    // kinds. The second business, Garage, stays outside this tree and has to survive.
    CTaxFormCopy* diner = Business("Diner");
    CTaxFormCopy* depreciation = m_scene.AddCopy(FEDERAL, "USF4562", diner);
    CTaxFormCopy* truck = m_scene.AddCopy(FEDERAL, "USWDEPR", depreciation);
    m_scene.Enter(FEDERAL, truck, "ASSETNAME", "Truck");
    CTaxFormCopy* desk = m_scene.AddCopy(FEDERAL, "USWDEPR", depreciation);
    m_scene.Enter(FEDERAL, desk, "ASSETNAME", "Desk");
    CTaxFormCopy* barn = m_scene.AddCopy(FEDERAL, "USWACRS", depreciation);
    m_scene.Enter(FEDERAL, barn, "ASSETNAME", "Barn");
    Business("Garage");
    // Three of the records belong to copies under Diner, at different depths. The last belongs to
    // Schedule C number 002, Garage, and shows that deletion goes by copy and not by form.
    for (const char* record : {"DL_FEDERAL_USFSCHC_001_L8_000", "DL_FEDERAL_USF4562_001_L22_000",
                               "DN_FEDERAL_USWDEPR_002_BASIS_000", "DL_FEDERAL_USFSCHC_002_L8_000"})
        m_scene.WriteRecord(record);

    // The expected list is indented by depth, with copies of one form together in the order they
    // were added. Form 4562 has no name of its own here and is listed with that of its parent,
    // Diner.
    const Lines related = {"Federal Schedule C - Diner", "  Federal Form 4562 - Diner",
                           "    Federal Depreciation Worksheet - Truck", "    Federal Depreciation Worksheet - Desk",
                           "    Federal ACRS Depreciation Worksheet - Barn"};
    CDialogSteps steps({
        [&] {
            EXPECT_EQ(TextOf(TopDialog()), "Deleting Form(s)");
            EXPECT_EQ(TextOf(Control(IDC_DELETE_NOTE)),
                      "You have elected to delete your Federal Schedule C - Diner. \n\nBy doing so you will also "
                      "delete all of the forms related to it. \nPlease review the forms in the list below before "
                      "deleting.");
            EXPECT_EQ(TreeOutline(IDC_DELETE_TREE), related);
            EXPECT_TRUE(Enabled(IDC_DELETE_FORMS));
            // The first press of the button is answered with No, which returns to the list. The
            // second, answered with Yes in the next step, deletes.
            m_scene.Prompter().QueueMessageBox(IDNO);
            Press(IDC_DELETE_FORMS);
        },
        [&] {
            // No keeps the dialog open, with nothing deleted.
            EXPECT_EQ(TextOf(TopDialog()), "Deleting Form(s)");
            EXPECT_EQ(Count(FEDERAL, "USWDEPR"), 2u);
            m_scene.Prompter().QueueMessageBox(IDYES);
            Press(IDC_DELETE_FORMS);
        },
    });
    // The call returns after the dialog has closed, so the checks from here on see the finished
    // deletion.
    EXPECT_EQ(Delete(FEDERAL, diner), DeleteResult::Deleted);
    EXPECT_EQ(m_scene.TakeAsked(), (Lines{"Are you sure you want to delete the forms listed?",
                                          "Are you sure you want to delete the forms listed?"}));
    EXPECT_EQ(Count(FEDERAL, "USFSchC"), 1u);
    for (const char* form : {"USF4562", "USWDEPR", "USWACRS"})
        EXPECT_EQ(Count(FEDERAL, form), 0u) << form;
    // The supporting details of every copy deleted went with it.
    EXPECT_FALSE(m_scene.HasRecord("DL_FEDERAL_USFSCHC_001_L8_000"));
    EXPECT_FALSE(m_scene.HasRecord("DL_FEDERAL_USF4562_001_L22_000"));
    EXPECT_FALSE(m_scene.HasRecord("DN_FEDERAL_USWDEPR_002_BASIS_000"));
    EXPECT_TRUE(m_scene.HasRecord("DL_FEDERAL_USFSCHC_002_L8_000"));
    // Five copies were deleted together, with a single refresh at the end.
    EXPECT_EQ(m_refreshed, 1);
    EXPECT_TRUE(m_scene.IsModified());
}

TEST_F(FormDialogsTest, LeavingTheRelatedFormsDialogDeletesNothing)
{
    CTaxFormCopy* diner = Business("Diner");
    m_scene.AddCopy(FEDERAL, "USF4562", diner);
    // Cancel, and Enter (which ends the dialog through OK) alike.
    for (int how : {IDCANCEL, IDOK}) {
        // The steps are made anew on each round, because every call of Delete brings up its own
        // dialog.
        CDialogSteps steps({[&] { Press(how); }});
        EXPECT_EQ(Delete(FEDERAL, diner), DeleteResult::Kept) << how;
    }
    EXPECT_EQ(Count(FEDERAL, "USFSchC"), 1u);
    EXPECT_EQ(Count(FEDERAL, "USF4562"), 1u);
    EXPECT_EQ(m_refreshed, 0);
    // Leaving the dialog asks no question. No answer was lined up for one.
    EXPECT_TRUE(m_scene.TakeAsked().empty());
    EXPECT_FALSE(m_scene.IsModified());
}

TEST_F(FormDialogsTest, AStateCopyUnderAFederalCopyGoesWithIt)
{
    m_scene.JoinCalifornia();
    CTaxFormCopy* acme = W2("Acme");
    // Entering CA as the state makes the California module add its own W-2 under the federal one.
    // The next line makes sure of that, since the rest of the test depends on it.
    m_scene.Enter(FEDERAL, acme, "State", "CA");
    ASSERT_EQ(Count(CALIFORNIA, "CAW2"), 1u);
    CDialogSteps steps({
        [&] {
            // The line starts with the module's name and goes on with the form's own title, which
            // begins with California as well; hence the word appears twice.
            EXPECT_EQ(TreeOutline(IDC_DELETE_TREE),
                      (Lines{"Federal Form W-2 - Acme", "  California California W-2 - Acme"}));
            m_scene.Prompter().QueueMessageBox(IDYES);
            Press(IDC_DELETE_FORMS);
        },
    });
    EXPECT_EQ(Delete(FEDERAL, acme), DeleteResult::Deleted);
    EXPECT_EQ(Count(FEDERAL, "USFW2"), 0u);
    EXPECT_EQ(Count(CALIFORNIA, "CAW2"), 0u);
}

TEST_F(FormDialogsTest, ACopyTheFormManagerRecreatesIsAnnounced)
{
    Business("Diner", "20000");
    // The Schedule SE was not added by the test but came from the receipts of 20000. With at(0)
    // the test stops with an exception if there is none, rather than reading past an empty list.
    CTaxFormCopy* se = m_scene.Copy(FEDERAL, "USFSchSE", m_scene.CopyNumbers(FEDERAL, "USFSchSE").at(0));
    // Answers the ordinary delete question, which comes before the dialog about the recreated
    // form.
    m_scene.Prompter().QueueMessageBox(IDYES);
    CDialogSteps steps({
        [&] {
            EXPECT_EQ(TextOf(TopDialog()), "Form Recreated");
            EXPECT_EQ(TextOf(Control(IDC_PARENT_GROUP)), "Forms Transferring Information");
            EXPECT_EQ(TextOf(Control(IDC_PARENT_MESSAGE)),
                      "Due to previous entries on forms listed below Federal  Schedule SE - Self-Employment Tax "
                      "will be automatically recreated.");
            // The list names the form whose entries call for the Schedule SE, grouped under its
            // module.
            EXPECT_EQ(TreeOutline(IDC_PARENT_TREE),
                      (Lines{"Federal", "  Federal Schedule C - Profit or Loss From Business"}));
            // The form is already back when this dialog appears, so there is nothing to cancel and
            // the button is hidden.
            EXPECT_FALSE(Control(IDCANCEL)->IsWindowVisible());
            // Help does not close the dialog. Its command travels on to the main window, where
            // COwnerWnd records it.
            Press(IDC_PARENT_HELP);
        },
        [&] {
            // Help asks the application for "Program Help".
            EXPECT_EQ(m_owner.commands, (std::vector<UINT>{ID_HELP_PROGRAM_HELP}));
            Press(IDC_PARENT_OK);
        },
    });
    EXPECT_EQ(Delete(FEDERAL, se), DeleteResult::Recreated);
    EXPECT_EQ(m_scene.TakeAsked(), (Lines{"Do you wish to delete Federal Schedule SE - John Smith?"}));
    // One copy again: the deletion took place and the form manager made a replacement. The views
    // were refreshed once for both.
    EXPECT_EQ(Count(FEDERAL, "USFSchSE"), 1u);
    EXPECT_EQ(m_refreshed, 1);
}

TEST_F(FormDialogsTest, NothingIsDeletedWhileItOrACopyGoingWithItIsShown)
{
    CTaxFormCopy* diner = Business("Diner");
    CTaxFormCopy* depreciation = m_scene.AddCopy(FEDERAL, "USF4562", diner);
    CTaxFormCopy* truck = m_scene.AddCopy(FEDERAL, "USWDEPR", depreciation);
    m_scene.Enter(FEDERAL, truck, "ASSETNAME", "Truck");

    // The worksheet is two levels below the copy to be deleted, so the check has to go through the
    // whole tree. No dialog steps are lined up, since the refusal comes before the list is shown.
    truck->SetFlags(CF_OPEN, TRUE);
    m_scene.Prompter().QueueMessageBox(IDOK);
    EXPECT_EQ(Delete(FEDERAL, diner), DeleteResult::Refused);
    truck->SetFlags(CF_OPEN, FALSE);
    // Now the copy itself is the open one and nothing below it is. The two cases are kept apart
    // because their messages differ.
    diner->SetFlags(CF_OPEN, TRUE);
    m_scene.Prompter().QueueMessageBox(IDOK);
    EXPECT_EQ(Delete(FEDERAL, diner), DeleteResult::Refused);
    diner->SetFlags(CF_OPEN, FALSE);
    EXPECT_EQ(m_scene.TakeAsked(),
              (Lines{"Federal Schedule C - Diner may not be deleted while Federal Depreciation Worksheet - Truck, "
                     "which would be deleted with it, is open in a form window.\n\nPlease close that form first.",
                     "Federal Schedule C - Diner is open in a form window and may not be deleted.\n\nPlease close "
                     "the form first."}));

    // A form window that opens one of them while the list is shown.
    CDialogSteps steps({
        [&] {
            // The flag is set while the list is already on the screen, after the first check has
            // passed. Pressing the button has to check again, or a copy shown in a window would be
            // deleted.
            depreciation->SetFlags(CF_OPEN, TRUE);
            m_scene.Prompter().QueueMessageBox(IDOK);
            Press(IDC_DELETE_FORMS);
        },
        [&] {
            EXPECT_EQ(TextOf(TopDialog()), "Deleting Form(s)");
            Press(IDCANCEL);
        },
    });
    // The outcome is Kept and not Refused, because the refusal merely returned to the list and the
    // user then left it with Cancel.
    EXPECT_EQ(Delete(FEDERAL, diner), DeleteResult::Kept);
    // TakeAsked empties its list on each call, so this one holds just the message from the dialog.
    EXPECT_EQ(m_scene.TakeAsked(),
              (Lines{"Federal Schedule C - Diner may not be deleted while Federal Form 4562 - Diner, which would be "
                     "deleted with it, is open in a form window.\n\nPlease close that form first."}));
    EXPECT_EQ(Count(FEDERAL, "USFSchC"), 1u);
    EXPECT_EQ(Count(FEDERAL, "USF4562"), 1u);
    EXPECT_EQ(Count(FEDERAL, "USWDEPR"), 1u);
    EXPECT_EQ(m_refreshed, 0);
}
