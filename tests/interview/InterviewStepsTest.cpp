// The interview view driven as the user drives it, over fake federal and
// California modules with scripts in the program folder: the step
// commands and the Step 1 reminder, Continue over glue pages, and the
// messages by which other windows move the interview.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/FormAddress.h"
#include "core/InterviewPage.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "html/HTMLWnd.h"
#include "html/TaxControls.h"
#include "interview/InterviewHost.h"
#include "interview/InterviewSteps.h"
#include "interview/TaxView.h"
#include "interview/WindowView.h"
#include "kit/TaxMessages.h"
#include "platform/base/Paths.h"
#include "platform/base/Prompter.h"
#include "platform/framework/CreateContext.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/SplitterWnd.h"
#include "platform/window/Cursor.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/TestInput.h"
#include "tests/interview/InterviewStepsScene.h"

namespace {

const char* const kReminderAsked = kStepOneReminderText;

// Each test starts with the form and field the reminder looks up, an audit form whose calculations
// are counted, and one script with a page for every target the step commands use here. A command
// that goes astray therefore shows up as a wrong page name rather than as a failed load.
class InterviewSteps : public InterviewScene {
protected:
    void SetUp() override
    {
        InterviewScene::SetUp();
        m_interviewA = m_fed->AddForm({.name = "USFInterviewA", .maxCopies = 1, .fields = {{.name = "Step1Comp"}}});
        // Field numbers count from 1, while the fields list of a form counts from 0: Field(1) here
        // and fields[0] further down are the same Step1Comp.
        m_stepOneDone = m_fed->AddCopy(m_interviewA)->Field(1);
        // A set check means Step 1 is done, which keeps the reminder quiet. The tests that want
        // the question clear it first, so the others need no queued answer.
        m_stepOneDone->check = 1;
        m_audit = m_fed->AddForm({.name = "USFAudit", .maxCopies = 1});
        m_auditCopy = m_fed->AddCopy(m_audit);
        std::string pages;
        for (const char* step : {"Step1", "Step2", "Step3", "Step5", "Step6", "Step7", "Step4ca", "Step4al",
                                 "Step4SC", "Step4wv", "Step4NoState", "StateQnA"})
            pages += Page({.name = step});
        Script("IV_USInterview.ivs", pages);
    }

    uint16_t m_interviewA = 0, m_audit = 0;
    FakeField* m_stepOneDone = nullptr;
    FakeFormCopy* m_auditCopy = nullptr;
};

}  // namespace

TEST_F(InterviewSteps, EachStepCommandOpensItsScript)
{
    // 119 leads to the no-state page here because no LivesIn flag is set and California is not in
    // the return. The page names are in upper case because that is how the reference of a page
    // loaded from a script file reads.
    struct {
        UINT command;
        const char* page;
    } steps[] = {{116, "STEP1"}, {117, "STEP2"}, {118, "STEP3"}, {119, "STEP4NOSTATE"},
                 {120, "STEP5"}, {121, "STEP6"}, {123, "STEP7"}};
    for (const auto& s : steps) {
        Command(s.command);
        const std::string expected = std::string("IV_USINTERVIEW_") + s.page;
        EXPECT_EQ(Current(), expected) << s.command;
        ASSERT_FALSE(m_frame->shown.empty());
        EXPECT_EQ(m_frame->shown.back(), expected) << s.command;
        // The history index is the page's own entry.
        EXPECT_EQ(m_view->m_nHistoryIndex, static_cast<int32_t>(m_host.added.size())) << s.command;
    }
    // Seven commands ran without a question, since SetUp marked Step 1 as done.
    EXPECT_TRUE(TakeAsked().empty());
    // The review brings the audit form up to date first.
    EXPECT_EQ(m_auditCopy->calculateCalls, 1);

    // A script that is not there leaves the view as it was.
    const size_t shown = m_frame->shown.size();
    std::remove(ToSystemPath(JoinPath(m_folder, "IV_USInterview.ivs")).c_str());
    Command(116);
    EXPECT_EQ(m_frame->shown.size(), shown);
    // The loop ended with command 123, so Step 7 has to be still current after the failed 116.
    EXPECT_EQ(Current(), "IV_USINTERVIEW_STEP7");
}

TEST_F(InterviewSteps, TheStepFourRuleChoosesTheStateScript)
{
    // The cases with two flags settle which state wins: AL over CA and SC over WV, although the
    // flags are listed the other way round. An unknown state such as XX counts as no state. The
    // last case has the CA flag as well, but a state already in the return comes before any flag
    // and gives StateQnA.
    struct {
        std::vector<const char*> flags;
        bool stateInReturn;
        const char* script;  // as asked of the engine
    } cases[] = {
        {{"LivesInCA"}, false, "IV_USINTERVIEW_Step4ca"},
        {{"LivesInCA", "LivesInAL"}, false, "IV_USINTERVIEW_Step4al"},
        {{"LivesInWV", "LivesInSC"}, false, "IV_USINTERVIEW_Step4SC"},
        {{"LivesInWV"}, false, "IV_USINTERVIEW_Step4wv"},
        {{}, false, "IV_USInterview_Step4NoState"},
        {{"LivesInXX"}, false, "IV_USInterview_Step4NoState"},
        {{"LivesInCA"}, true, "IV_USInterview_StateQnA"},
    };
    CTaxModule* california = theModuleList.GetModule(2);
    ASSERT_NE(california, nullptr);
    for (const auto& c : cases) {
        // Flags left from the case before would change the result: with LivesInAL still set from
        // the second case, the third would give Step4al instead of Step4SC.
        m_fed->namedFlags.clear();
        for (const char* flag : c.flags)
            m_fed->namedFlags[flag] = 1;
        california->SetInReturn(c.stateInReturn);
        // The federal module is in the return throughout, so the count is 1 alone and 2 with
        // California. The rule takes this count, not the state module itself.
        ASSERT_EQ(theModuleList.CountInReturn(), c.stateInReturn ? 2 : 1);
        EXPECT_EQ(StateStepScript(theModuleList.GetModule(1), theModuleList.CountInReturn()), c.script);
        // The engine finds the script whatever the case.
        Command(119);
        CString expected = c.script;
        expected.MakeUpper();
        EXPECT_EQ(Current(), expected.c_str()) << c.script;
    }
    // These two entries pin the table at both places: a state added or dropped between them moves
    // WV away from index 42. The order matters because the choice between two flagged states
    // follows it.
    EXPECT_EQ(std::string(kStepFourStates[0]), "AL");
    EXPECT_EQ(std::string(kStepFourStates[42]), "WV");
}

TEST_F(InterviewSteps, TheStepOneReminderComesOncePerRunWhateverTheAnswer)
{
    m_stepOneDone->check = 0;
    // Step 1 itself does not remind.
    Command(116);
    EXPECT_TRUE(TakeAsked().empty());

    // The answer is queued before the command, because the question is asked and answered while
    // the command runs.
    m_prompter.QueueMessageBox(IDNO);
    Command(117);
    EXPECT_EQ(TakeAsked(), std::vector<std::string>{kReminderAsked});
    EXPECT_EQ(Current(), "IV_USINTERVIEW_STEP2");
    // Step 1 is still not done, but the question has been used up for this run. No was the answer,
    // and the reminder stays away all the same.
    Command(118);
    EXPECT_TRUE(TakeAsked().empty());
    EXPECT_EQ(Current(), "IV_USINTERVIEW_STEP3");

    // A new run; Yes on Step 4 opens Step 1, not the state script.
    CTaxView::ResetProgramFlagsForTests();
    m_fed->namedFlags["LivesInCA"] = 1;
    m_prompter.QueueMessageBox(IDYES);
    Command(119);
    EXPECT_EQ(TakeAsked(), std::vector<std::string>{kReminderAsked});
    EXPECT_EQ(Current(), "IV_USINTERVIEW_STEP1");
    // The same command again now reaches the state script: the reminder turned it aside once, and
    // California's flag is still set.
    Command(119);
    EXPECT_TRUE(TakeAsked().empty());
    EXPECT_EQ(Current(), "IV_USINTERVIEW_STEP4CA");

    // Yes on Step 5: the audit form was calculated before the question.
    CTaxView::ResetProgramFlagsForTests();
    m_prompter.QueueMessageBox(IDYES);
    Command(120);
    EXPECT_EQ(TakeAsked(), std::vector<std::string>{kReminderAsked});
    // The user never got to the Step 5 page, yet the count is 1, so the calculation does not wait
    // for the answer.
    EXPECT_EQ(m_auditCopy->calculateCalls, 1);
    EXPECT_EQ(Current(), "IV_USINTERVIEW_STEP1");
}

TEST_F(InterviewSteps, WithoutTheStepOneFieldThereIsNoReminder)
{
    m_stepOneDone->check = 0;
    // Each case spoils one of the two names and leaves the other right, so both have to match
    // before the reminder comes.
    struct {
        const char* formName;
        const char* fieldName;
    } cases[] = {{"Other", "Step1Comp"}, {"USFInterviewA", "Other"}};
    for (const auto& c : cases) {
        // The form is renamed in place. Its copy and the cleared check stay as they were, so it is
        // the lookup by name that fails.
        m_fed->Form(m_interviewA).name = c.formName;
        m_fed->Form(m_interviewA).fields[0].name = c.fieldName;
        Command(121);
        EXPECT_TRUE(TakeAsked().empty()) << c.formName << "." << c.fieldName;
        EXPECT_EQ(Current(), "IV_USINTERVIEW_STEP6");
    }
    // Nor without copy 1 of the form.
    m_fed->Form(m_interviewA).name = "USFInterviewA";
    // Both names are right again before the copy goes, so the missing copy alone accounts for the
    // silence.
    m_fed->Form(m_interviewA).fields[0].name = "Step1Comp";
    m_fed->DeleteFormCopy(m_fed->GetFormCopy(m_interviewA, 1));
    Command(123);
    EXPECT_TRUE(TakeAsked().empty());
    EXPECT_EQ(Current(), "IV_USINTERVIEW_STEP7");
}

// ---- Continue ------------------------------------------------------------------

namespace {

// Scenes for the Continue command: a wage form that may have several copies, a flag form to see
// page settings take effect, and two forms that glue pages add copies to.
class Continue : public InterviewScene {
protected:
    void SetUp() override
    {
        InterviewScene::SetUp();
        m_w2 = m_fed->AddForm({.name = "USW2", .fields = {{.name = "Wages", .type = FT_MONEY}}});
        m_flags = m_fed->AddForm({.name = "USFLAGS", .maxCopies = 1, .fields = {{.name = "G1"}, {.name = "G2"}}});
        m_g1 = m_fed->AddForm({.name = "USG1", .maxCopies = 1});
        m_g2 = m_fed->AddForm({.name = "USG2", .maxCopies = 1});
        // Only the flag form gets a copy here. USG1 and USG2 start with none, so a count of 1
        // later proves that a glue page made it.
        m_flagsCopy = m_fed->AddCopy(m_flags);
    }
    // The view on a page, as a forward move to it leaves it.
    void GoTo(const char* script, const char* name)
    {
        InterviewPage request;
        request.m_strScript = script;
        request.m_strName = name;
        // A failed ASSERT leaves just this helper and not the test that called it, which is why
        // tests check the page they landed on. The request can live on the stack because the
        // message is answered before Send returns.
        ASSERT_EQ(Send(WM_TAX_GOTOQUESTION, 0, reinterpret_cast<LPARAM>(&request)), 1);
        CTestInput::PumpUntilIdle();
    }
    // Gives the first tax edit in the page's control order, or null when the page has none, so
    // callers check before they use it.
    CTaxEdit* FirstEdit()
    {
        for (CFormControl* control : m_view->m_wndPage.GetDocument().GetControls())
            if (auto* edit = dynamic_cast<CTaxEditFormControl*>(control))
                return edit->GetEdit();
        return nullptr;
    }
    // Counts the calls and not the state: setting a check twice leaves it at 1, but leaves two
    // entries in the call list.
    int SetChecks(uint16_t field)
    {
        int n = 0;
        for (const std::string& call : m_flagsCopy->Field(field)->calls)
            n += call == "SetCheck(1)";
        return n;
    }

    uint16_t m_w2 = 0, m_flags = 0, m_g1 = 0, m_g2 = 0;
    FakeFormCopy* m_flagsCopy = nullptr;
};

}  // namespace

TEST_F(Continue, ARefusedCommitOrNoNextPageStays)
{
    // With this limit the 5000 typed below is refused and the 50 typed later is taken.
    m_fed->AddCopy(m_w2)->Field(1)->moneyMax = 100000;
    Script("IV_USMain.ivs", Page({.name = "A", .conditions = "GOTO B\n", .form = "USW2,1",
                                  .text = "<P>Wages <input field=USW2.Wages></P>"}) +
                                Page({.name = "B", .conditions = "TRUE\n"}));
    GoTo("IV_USMain", "A");
    ASSERT_EQ(Current(), "IV_USMAIN_A");
    CTaxEdit* edit = FirstEdit();
    ASSERT_NE(edit, nullptr);
    edit->SetFocus();
    edit->SetWindowText("5000");
    // Setting the text from code does not count as typing, so the modified mark is set by hand to
    // give Continue an edit to commit.
    edit->SetModify(TRUE);
    const size_t shown = m_frame->shown.size();
    // Leftovers of an earlier walk are planted here. Continue has to clear both even when the
    // refused commit keeps it from walking at all.
    m_view->m_engine.m_bFellBack = 1;
    m_view->m_engine.m_addrBranch = FormAddress{1, 0, m_w2, 1, 0};
    Command(ID_TAXVIEW_CONTINUE);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(Current(), "IV_USMAIN_A");
    EXPECT_EQ(m_frame->shown.size(), shown);
    EXPECT_EQ(m_view->m_engine.m_bFellBack, 0);
    EXPECT_EQ(m_view->m_engine.m_addrBranch.form, 0);
    // A count of 0 shows that the wait cursor was given back on the early way out too.
    EXPECT_EQ(WaitCursorCount(), 0);

    // Put right, the page goes on.
    edit->SetWindowText("50");
    edit->SetModify(TRUE);
    Command(ID_TAXVIEW_CONTINUE);
    EXPECT_EQ(Current(), "IV_USMAIN_B");
    EXPECT_EQ(m_frame->shown.back(), "IV_USMAIN_B");
    EXPECT_EQ(m_view->m_nHistoryIndex, static_cast<int32_t>(m_host.added.size()));

    // A page whose script is gone has nowhere to go: the walk falls back
    // through nothing and the page stays.
    auto gone = std::make_unique<InterviewPage>();
    gone->m_strScript = "IV_USGone";
    gone->m_strName = "X";
    gone->m_strWindows = "ID_HTMLWND";
    // With the stack emptied first, there is no open branch point left that the walk could fall
    // back to.
    m_host.GetPageStack().clear();
    ASSERT_TRUE(m_view->m_engine.PushPage(std::move(gone)));
    m_view->DisplayQuestion(m_view->m_engine.GetCurrentPage());
    const size_t before = m_frame->shown.size();
    Command(ID_TAXVIEW_CONTINUE);
    EXPECT_EQ(m_frame->shown.size(), before);
    EXPECT_EQ(m_view->m_engine.m_bFellBack, 0);
    EXPECT_EQ(WaitCursorCount(), 0);
}

TEST_F(Continue, TheNextCopyMovesThePageToIt)
{
    const uint16_t first = m_fed->AddCopy(m_w2)->GetCopyNumber();
    const uint16_t second = m_fed->AddCopy(m_w2)->GetCopyNumber();
    // The first line is true while another W-2 copy follows the page's own, and leads back to W.
    // FIRSTCOPY starts the page on the first copy, so two copies give W, W, B.
    Script("IV_USMain.ivs", Page({.name = "W", .conditions = "IF(HAVENEXTCOPY(USW2)) GOTO W\nGOTO B\n",
                                  .form = "USW2,FIRSTCOPY"}) +
                                Page({.name = "B", .conditions = "TRUE\n"}));
    GoTo("IV_USMain", "W");
    ASSERT_EQ(m_view->m_addrPageForm.copy, first);
    Command(ID_TAXVIEW_CONTINUE);
    ASSERT_EQ(Current(), "IV_USMAIN_W");
    EXPECT_EQ(m_view->m_engine.GetCurrentPage()->m_address.copy, second);
    EXPECT_EQ(m_view->m_engine.GetCurrentPage()->m_address.module, 1);
    EXPECT_EQ(m_view->m_addrPageForm.copy, second);
    // Next raises this flag for a copy step, and it has to be down again once the view has moved.
    // Left up, it could pass for another copy step on the next Continue.
    EXPECT_EQ(m_view->m_engine.m_bNextCopy, 0);
    // On the last copy the walk goes on.
    Command(ID_TAXVIEW_CONTINUE);
    EXPECT_EQ(Current(), "IV_USMAIN_B");
}

TEST_F(Continue, GluePagesArePassedOverWithTheirSettingsAndCopies)
{
    // The glue names come in both cases on purpose, since the prefix is matched whatever its case.
    // Each glue page also sets a field and asks for a new copy, so passing over it without running
    // it would be noticed.
    Script("IV_USMain.ivs",
           Page({.name = "A", .conditions = "GOTO AUDIT-GLUE-1\n"}) +
               Page({.name = "AUDIT-GLUE-1", .conditions = "GOTO audit-glue-2\n", .setField = "USFLAGS.G1,1,1",
                     .form = "USG1,NEWCOPY"}) +
               Page({.name = "audit-glue-2", .conditions = "GOTO C\n", .setField = "USFLAGS.G2,1,1",
                     .form = "USG2,NEWCOPY"}) +
               Page({.name = "C", .conditions = "TRUE\n"}));
    GoTo("IV_USMain", "A");
    Command(ID_TAXVIEW_CONTINUE);
    EXPECT_EQ(Current(), "IV_USMAIN_C");
    EXPECT_EQ(m_frame->shown, (std::vector<std::string>{"IV_USMAIN_A", "IV_USMAIN_C"}));
    EXPECT_EQ(m_flagsCopy->Field(1)->check, 1);
    EXPECT_EQ(m_flagsCopy->Field(2)->check, 1);
    EXPECT_EQ(m_fed->GetCopyCount(m_g1), 1);
    EXPECT_EQ(m_fed->GetCopyCount(m_g2), 1);
    // Neither joined the history.
    EXPECT_EQ(m_host.added, (std::vector<std::string>{"IV_USMAIN_A", "IV_USMAIN_C"}));
}

TEST_F(Continue, GluePagesInARingEndAfterTheBound)
{
    // Both glue pages set the same field, so every page passed over adds one SetCheck(1) and the
    // number of calls is the number of pages walked. Neither page leads out of the ring, so
    // nothing but the bound can stop it.
    Script("IV_USMain.ivs", Page({.name = "A", .conditions = "GOTO AUDIT-GLUE-1\n"}) +
                                Page({.name = "AUDIT-GLUE-1", .conditions = "GOTO AUDIT-GLUE-2\n",
                                      .setField = "USFLAGS.G1,1,1"}) +
                                Page({.name = "AUDIT-GLUE-2", .conditions = "GOTO AUDIT-GLUE-1\n",
                                      .setField = "USFLAGS.G1,1,1"}));
    GoTo("IV_USMain", "A");
    const int32_t index = m_view->m_nHistoryIndex;
    Command(ID_TAXVIEW_CONTINUE);
    EXPECT_EQ(SetChecks(1), kMaxGluePagesPerContinue);
    // The page shown stays, and so does its place in the history.
    EXPECT_EQ(m_frame->shown, std::vector<std::string>{"IV_USMAIN_A"});
    EXPECT_EQ(m_view->m_nHistoryIndex, index);
    EXPECT_EQ(WaitCursorCount(), 0);
}
