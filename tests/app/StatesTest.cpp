// The states of a return as the user changes them: "Selecting a State"
// with its refusals, Reset State Data, the two tests on the module list
// other commands use, and the window shown while a return opens.
#include <functional>
#include <memory>

#include "app/AddStates.h"
#include "app/WaitDlg.h"
#include "core/HistoryItem.h"
#include "core/module/FormFlags.h"
#include "forms/FormsExpView.h"
#include "forms/FormsView.h"
#include "interview/TaxView.h"
#include "platform/base/Clock.h"
#include "platform/framework/Document.h"
#include "platform/window/Paint.h"
#include "tests/app/StatesFixture.h"
#include "tests/support/Gallery.h"

namespace {

// Runs the state commands of a started program and checks what they leave in the return: the
// states in it, form copies, detail records, and the hints sent to the views. A command that opens
// a dialog does not return until it closes, so the test hands its clicks to CModalSteps first and
// then calls the command. Module positions start with the federal module at 1, which makes
// California 2 and New York 3, while the lines in the dialogs start at 0. The last test has a
// fixture of its own, with the federal module alone.
constexpr const char* kCloseNewYork =
    "You must close all NY state forms before removing the NY state module from your return.";

// Outside the fixture because the handler that fills it captures nothing. It lives on from one
// test to the next, so SetUp clears it.
std::vector<LPARAM>& Hints()
{
    static std::vector<LPARAM> hints;
    return hints;
}

class StatesTest : public StatesFixture {
protected:
    void SetUp() override
    {
        // The program starts here, before the list is cleared and the handler set, so hints sent
        // during start-up are not counted.
        StatesFixture::SetUp();
        Hints().clear();
        m_previous = SetViewUpdateHandler([](CView*, CView*, LPARAM hint, CObject*) { Hints().push_back(hint); });
    }
    void TearDown() override
    {
        // Put back before the base closes the window, so that hints sent on the way out no longer
        // reach the list.
        SetViewUpdateHandler(m_previous);
        StatesFixture::TearDown();
    }

    // A copy of a form of the state, made for the test.
    static FakeFormCopy* StateCopy(int position)
    {
        FakeFormManager* manager = FakeManagerOf(State(position));
        // The first call for a state adds the form; later calls find it and only add another copy.
        const uint16_t form = manager->GetFormCount() ? 1 : manager->AddForm({.name = "StateForm"});
        return manager->AddCopy(form);
    }
    static uint16_t Copies(int position)
    {
        FakeFormManager* manager = FakeManagerOf(State(position));
        return manager->GetFormCount() ? manager->GetCopyCount(1) : 0;
    }
    // Both states in the return, each with a copy and supporting details.
    void BothStatesWithData()
    {
        State(2)->SetInReturn(TRUE);
        State(3)->SetInReturn(TRUE);
        StateCopy(2);
        StateCopy(3);
        // The content does not matter, since Details() only asks whether the records exist.
        const BYTE body[4] = {1, 2, 3, 4};
        for (const char* name : {"DL_CA_1_1", "DN_CA_1_1", "DL_NY_1_1", "DN_NY_1_1"})
            ASSERT_TRUE(theReturnFile.WriteRecord(name, body, sizeof body));
        // Putting the states in may itself have sent hints; what follows should see only those of
        // the command under test.
        Hints().clear();
    }
    static std::vector<bool> Details()
    {
        // California's two records come first, then New York's: {true, true, false, false} means
        // that only New York's are gone.
        std::vector<bool> have;
        for (const char* name : {"DL_CA_1_1", "DN_CA_1_1", "DL_NY_1_1", "DN_NY_1_1"})
            have.push_back(theReturnFile.HasRecord(name));
        return have;
    }
    // "Selecting a State" run by the application, with the lines unchecked
    // before OK.
    int SelectWithout(std::vector<int> lines)
    {
        // The lines count from 0, so {1} unchecks New York. OK is clicked last because it ends the
        // dialog.
        CModalSteps steps({[lines] {
            for (int line : lines)
                StateList()->SetCheck(line, BST_UNCHECKED);
            Click(IDOK);
        }});
        return theApp.AddRemoveStates(TRUE);
    }

    // The views heard that the states changed, and nothing else.
    static void ExpectOneStatesHint()
    {
        // Checked first, because the loop below would pass over an empty list without testing
        // anything.
        EXPECT_FALSE(Hints().empty());
        for (LPARAM hint : Hints())
            EXPECT_EQ(hint, HINT_STATES_CHANGED);
        Hints().clear();
    }

    // The dialog on top, as the user sees it.
    static void Snapshot(const char* name)
    {
        // Lets the window finish its pending painting before its image is taken.
        CTestInput::PumpUntilIdle();
        const CImageBuffer* image = GetWindowImage(TopDialog()->m_hWnd);
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(SaveToGallery(*image, name));
    }

    ViewUpdateHandler m_previous = nullptr;
};

TEST_F(StatesTest, TheSelectionListsTheStatesInModuleOrderAndCancelChangesNothing)
{
    State(3)->SetInReturn(TRUE);
    std::vector<std::pair<std::string, int>> lines;
    CString text;
    {
        // Texts and checks are read while the dialog exists and compared after it has closed. The
        // enclosing block ends these steps before the second dialog gets its own.
        CModalSteps steps({[&] {
            lines = Lines();
            text = TopDialog()->GetDlgItem(IDC_ADDSTATES_TEXT)->GetWindowText();
            Snapshot("app-select-states.png");
            Click(IDCANCEL);
        }});
        EXPECT_EQ(theApp.AddRemoveStates(TRUE), IDCANCEL);
    }
    using Lines = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(lines, (Lines{{"California", BST_UNCHECKED}, {"New York", BST_CHECKED}}));
    EXPECT_EQ(text, "To add a state to this return select the checkbox for the state you wish to include.");
    EXPECT_TRUE(Hints().empty());
    EXPECT_FALSE(State(2)->IsInReturn());

    // Offered for a newly installed state, the first line says so.
    CAddStates offer;
    // This flag alone changes the text; the dialog is run directly here instead of through the
    // application.
    offer.m_bNewState = 1;
    CModalSteps steps({[&] {
        text = TopDialog()->GetDlgItem(IDC_ADDSTATES_TEXT)->GetWindowText();
        Click(IDCANCEL);
    }});
    offer.DoModal();
    EXPECT_EQ(text, "We have detected that you have installed a new state. If you would like to include this state "
                    "into your return place a check mark beside the state you wish to include and click on OK");
}

TEST_F(StatesTest, CheckingAndUncheckingStatesFromTheFormsExplorer)
{
    BothStatesWithData();
    // The removal is made from the Forms Explorer, where the refusals tested further down do not
    // apply.
    theApp.OpenWindowView(RUNTIME_CLASS(CFormsExpView));
    ASSERT_NE(dynamic_cast<CFormsExpView*>(theApp.GetTopView()), nullptr);
    EXPECT_EQ(SelectWithout({1}), IDOK);
    EXPECT_TRUE(State(2)->IsInReturn());
    EXPECT_FALSE(State(3)->IsInReturn());
    // Taking New York out deletes its detail records and leaves California's alone.
    EXPECT_EQ(Details(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(Copies(2), 1);
    ExpectOneStatesHint();

    // Checked again, the state comes back with an empty return.
    CModalSteps steps({[] {
        StateList()->SetCheck(1, BST_CHECKED);
        Click(IDOK);
    }});
    EXPECT_EQ(theApp.AddRemoveStates(TRUE), IDOK);
    EXPECT_TRUE(State(3)->IsInReturn());
    // The copy made earlier was lost with the removal, and checking the state again does not bring
    // it back.
    EXPECT_EQ(Copies(3), 0);
}

// The interview refuses taking out any state while it shows a state's
// page or form; a state form shown anywhere refuses its own state, and a
// first state unchecked with it keeps its data too. The dialog ends as
// Cancel with nothing changed.
TEST_F(StatesTest, RemovalIsRefusedWhileTheUserIsInsideTheStatesWork)
{
    struct Case {
        const char* where;
        std::function<void()> arrange;
        std::vector<int> unchecked;
        const char* refusal;
    };
    const Case cases[] = {
        {"a state page in the interview",
         [] {
             auto page = std::make_unique<InterviewPage>();
             // Module 3 is New York. An interview page of that module as the latest history entry
             // counts as being inside the state's work.
             page->m_address.module = 3;
             theApp.AddHistory(std::make_unique<CHistoryItem>(3, std::move(page)));
         },
         {1},
         "You can not remove the NY state module while in the QnA process.\r\n You may only remove state modules "
         "from the Forms Explorer."},
        {"the interview's current form in the state",
         [] { dynamic_cast<CTaxView*>(theApp.GetTopView())->m_engine.m_address.module = 3; },
         {1},
         "You can not remove the NY state module while running the Alerts.\r\n You may only remove state modules "
         "from the Forms Explorer."},
        {"a state form in the forms view",
         [] {
             theApp.OpenWindowView(RUNTIME_CLASS(CFormsView));
             dynamic_cast<CFormsView*>(theApp.GetTopView())->m_address.module = 3;
         },
         {0, 1},
         kCloseNewYork},
        {"a state form in the pane's form window",
         [] { FakeManagerOf(State(3))->GetFormCopyAt(1, 1)->SetFlags(CF_OPEN, 1); },
         {0, 1},
         kCloseNewYork},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Earlier passes leave another view or a history entry behind, so each pass begins in the
        // interview with an empty history.
        theApp.OpenWindowView(RUNTIME_CLASS(CTaxView));
        theApp.ClearHistory();
        BothStatesWithData();
        // Comes after the data is made, since the last case marks New York's form copy as open and
        // needs it to exist.
        c.arrange();
        m_prompter.QueueMessageBox(IDOK);
        // With {0, 1} California is unchecked too, although only New York has a form open. The
        // refusal stops both, so the checks below find both states with their data.
        EXPECT_EQ(SelectWithout(c.unchecked), IDCANCEL);
        EXPECT_EQ(Asked(), (std::vector<std::string>{c.refusal}));
        EXPECT_TRUE(State(2)->IsInReturn());
        EXPECT_TRUE(State(3)->IsInReturn());
        EXPECT_EQ(Details(), (std::vector<bool>{true, true, true, true}));
        EXPECT_EQ(Copies(2), 1);
        EXPECT_EQ(Copies(3), 1);
        EXPECT_TRUE(Hints().empty());
        // Takes both states out, so that the next pass puts them in afresh and again finds one
        // copy each.
        State(2)->SetInReturn(FALSE);
        State(3)->SetInReturn(FALSE);
    }
}

TEST_F(StatesTest, AnyAndAllStatesInTheReturn)
{
    struct Case {
        BOOL california, newYork, any, all;
    };
    // All four combinations of the two states: one is enough for any, while all needs both.
    for (const Case& c : {Case{FALSE, FALSE, FALSE, FALSE}, Case{TRUE, FALSE, TRUE, FALSE},
                          Case{FALSE, TRUE, TRUE, FALSE}, Case{TRUE, TRUE, TRUE, TRUE}}) {
        SCOPED_TRACE(testing::Message() << c.california << c.newYork);
        State(2)->SetInReturn(c.california);
        State(3)->SetInReturn(c.newYork);
        EXPECT_EQ(theApp.AnyStateInReturn(), c.any);
        EXPECT_EQ(theApp.AllStatesInReturn(), c.all);
    }
}

TEST_F(StatesTest, ResetStartsOnlyTheCheckedStatesAfresh)
{
    struct Case {
        const char* what;
        std::vector<int> checked;
        bool californiaOpen;
        UINT button;
        std::vector<std::string> asked;
        // The copies expected afterwards: 1 where the state kept its data, 0 where it was reset.
        uint16_t californiaCopies, newYorkCopies;
    };
    const Case cases[] = {
        {"only the second", {1}, false, IDOK, {}, 1, 0},
        {"both, the first with a form open",
         {0, 1},
         true,
         IDOK,
         {"You must first close all California state forms prior to re-setting its data."},
         1,
         0},
        {"none", {}, false, IDOK, {}, 1, 1},
        {"cancelled", {0, 1}, false, IDCANCEL, {}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BothStatesWithData();
        if (c.californiaOpen) {
            // An open form protects only its own state. California is refused with one message and
            // keeps its copy, while New York, checked in the same run, is still reset.
            FakeManagerOf(State(2))->GetFormCopyAt(1, 1)->SetFlags(CF_OPEN, 1);
            m_prompter.QueueMessageBox(IDOK);
        }
        std::vector<std::pair<std::string, int>> lines;
        {
            CModalSteps steps({[&] {
                lines = Lines();
                for (int line : c.checked)
                    StateList()->SetCheck(line, BST_CHECKED);
                if (c.californiaOpen)
                    Snapshot("app-reset-state-data.png");
                Click(c.button);
            }});
            theApp.OnStateResetData();
        }
        using Lines = std::vector<std::pair<std::string, int>>;
        // The dialog opens with nothing checked even though both states are in the return, so a
        // plain OK resets nothing.
        EXPECT_EQ(lines, (Lines{{"California", BST_UNCHECKED}, {"New York", BST_UNCHECKED}}));
        EXPECT_EQ(Asked(), c.asked);
        EXPECT_EQ(Copies(2), c.californiaCopies);
        EXPECT_EQ(Copies(3), c.newYorkCopies);
        const bool newYorkKept = c.newYorkCopies != 0;
        // California's details survive in all four cases, as it is either not checked, refused or
        // cancelled; New York's go together with its copies.
        EXPECT_EQ(Details(), (std::vector<bool>{true, true, newYorkKept, newYorkKept}));
        // A reset empties the state's data but does not take the state out of the return.
        EXPECT_TRUE(State(2)->IsInReturn());
        EXPECT_TRUE(State(3)->IsInReturn());
        // The hint is sent in each case, after Cancel as well, unlike the selection dialog, where
        // Cancel sends none.
        ExpectOneStatesHint();
        for (int position : {2, 3}) {
            State(position)->SetInReturn(FALSE);
            // Drops the remaining copies, so that the next pass counts from zero.
            FakeManagerOf(State(position))->ClearReturn();
        }
    }
}

TEST_F(StatesTest, TheWaitWindowNamesTheFileAndEndsAfterFourSeconds)
{
    // Gives the open return a name with a space, which the window must show without its folder.
    SaveAndOpen("Smith Return.vl1");
    CString text;
    bool openBeforeTime = false;
    CWaitDlg wait;
    // The clock moves between the modal loop's waits: a step that ran
    // again finds the window still waiting.
    CModalSteps steps({[&] {
                           text = TopDialog()->GetDlgItem(IDC_WAIT_TEXT)->GetWindowText();
                           Snapshot("app-wait.png");
                           // Stops one millisecond short of the limit. The second step then has to
                           // find the window still open before it adds the last one, which closes
                           // it.
                           CClock::Advance(WAIT_DIALOG_MS - 1);
                       },
                       [&] {
                           openBeforeTime = TopDialog() != nullptr;
                           CClock::Advance(1);
                       }});
    // Nobody clicks anything: the 0 is the result when the time runs out.
    EXPECT_EQ(wait.DoModal(), 0);
    EXPECT_EQ(text, "Please Wait. Opening Return File...\nSmith Return.vl1");
    EXPECT_TRUE(openBeforeTime);
    EXPECT_TRUE(steps.Done());
}

// With the federal module alone there are no state commands to answer.
class FederalOnlyTest : public FakeModuleTest {
protected:
    CScriptedPrompter m_prompter;
    CPrompterScope m_scope{&m_prompter};
};

TEST_F(FederalOnlyTest, TheStateCommandsDoNothing)
{
    Install("FED");
    ASSERT_NE(InitFederal(), nullptr);
    EXPECT_FALSE(theApp.AnyStateInReturn());
    // With no states at all the answer is FALSE, not the "all of none" that a bare loop over the
    // states would give.
    EXPECT_FALSE(theApp.AllStatesInReturn());
    // An empty list of steps, as none of the commands below is expected to open a dialog.
    CModalSteps none({});
    EXPECT_EQ(theApp.AddRemoveStates(FALSE), IDCANCEL);
    theApp.OnStateSelect();
    theApp.OnStateReviewForms();
    theApp.OnStateResetData();
    // No question was put either; the fixture sets no handler for unexpected ones, so the record
    // is checked here.
    EXPECT_TRUE(m_prompter.Asked().empty());
}

}  // namespace
