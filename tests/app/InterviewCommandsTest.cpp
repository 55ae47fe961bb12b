// The commands that send the user into the interview, run from the main
// window of the program over stand-in modules with scripts of their own:
// where each leads, whether it goes to the interview shown or opens it, the
// state of residence, the state selection asked first, the amount owed,
// back out of the interview, the federal module alone, and the W-4 form.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/AppCommandIds.h"
#include "app/InterviewCommands.h"
#include "app/MainFrame.h"
#include "app/StateDialogIds.h"
#include "app/TaxApp.h"
#include "core/HistoryItem.h"
#include "core/TaxDoc.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FieldFlags.h"
#include "core/module/FormFlags.h"
#include "forms/FormsView.h"
#include "interview/InterviewEngine.h"
#include "interview/MainViews.h"
#include "interview/TaxView.h"
#include "kit/TaxMessages.h"
#include "platform/base/Paths.h"
#include "platform/base/Prompter.h"
#include "platform/base/Settings.h"
#include "platform/controls/Button.h"
#include "platform/controls/ListBox.h"
#include "platform/dialogs/ModalStack.h"
#include "platform/window/Cursor.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/TestInput.h"
#include "tests/kit/ModalSteps.h"
#include "tests/support/FakeModules.h"

namespace {

// The application's view switches, with each interview they open noted.
class CRecordingViews final : public IMainViews {
public:
    struct Opened {
        std::string page;  // script and page, upper case
        WORD back;
        BOOL relayout;
        WORD branch;
        bool operator==(const Opened&) const = default;
    };

    CWnd* GetTopView() override { return theApp.GetTopView(); }
    void OpenInterview(InterviewPage* request, WORD back, BOOL relayout, WORD branch) override
    {
        CString reference = PageReference(*request);
        reference.MakeUpper();
        opened.push_back({reference.str(), back, relayout, branch});
        theApp.OpenInterview(request, back, relayout, branch);
    }
    void OpenFormsExplorer(const FormAddress* position, BOOL fromHistory, BOOL stateMode) override
    {
        theApp.OpenFormsExplorer(position, fromHistory, stateMode);
    }
    void OpenReport(int reportType, BOOL noHistory) override { theApp.OpenReport(reportType, noHistory); }

    std::vector<Opened> opened;
};

void PrintTo(const CRecordingViews::Opened& o, std::ostream* os)
{
    *os << o.page << " back " << o.back << " relayout " << o.relayout << " branch " << o.branch;
}

// The pages every command of these tests may lead to, one script per file.
const std::vector<std::pair<const char*, std::vector<const char*>>> kScripts = {
    {"IV_USInterview", {"HomePage", "Step3", "StateQnA", "Updates", "Paper", "Step4az", "Step4SC", "Step4NoState"}},
    {"IV_USAlerts", {"Updates"}},
    {"IV_USStep5", {"Updates"}},
    {"IV_USStateAlerts", {"Intro"}},
    {"IV_USStep6", {"Refund", "BalDue"}},
};

// The program started over the federal stand-in and the states named, with
// its main window, the interview on the home page and a new return, none of
// the states in it. The federal module has the interview's answer form, the
// review form, a form W-2 and the e-file answer "PiggyBackN".
class InterviewCommandsBase : public FakeModuleTest {
protected:
    explicit InterviewCommandsBase(std::vector<std::string> states) : m_states(std::move(states)) {}

    void SetUp() override
    {
        FakeModuleTest::SetUp();
        CTestInput::Begin();
        Install("FED");
        for (const std::string& state : m_states)
            Install(state);
        std::ofstream(JoinPath(m_folder, "installed").c_str());
        for (const auto& [script, pages] : kScripts)
            WriteScript(script, pages);
        theProfile().DeleteValue("DATA", "LAST FILE OPENED");
        theProfile().DeleteValue("DATA", "BACKUPDIR");
        ExpectNothingElse();
        theApp.m_arguments = {JoinPath(m_folder, "veltra")};
        ASSERT_TRUE(theApp.InitInstance());
        DropPosts();
        CTestInput::PumpUntilIdle();
        m_fed = FakeManagerOf(Federal());
        ASSERT_NE(m_fed, nullptr);
        m_interviewForm = m_fed->AddForm({.name = "USFInterview",
                                          .fields = {{.name = "AlertsFromIV"}, {.name = "LivesInCA"}}});
        m_fed->AddCopy(m_interviewForm)->Field(1)->check = 1;
        m_reviewForm = m_fed->AddForm({.name = "USFAudit"});
        m_fed->AddCopy(m_reviewForm);
        m_w2Form = m_fed->AddForm({.name = "USFW2"});
        const uint16_t efile = m_fed->AddForm({.name = "USFEFile", .fields = {{.name = "PiggyBackN"}}});
        m_fed->AddCopy(efile);
        m_fed->NameField("PiggyBackN", efile, 1);
        ASSERT_EQ(Current(), "IV_USINTERVIEW_HOMEPAGE");
        InstallService<IMainViews>(&m_views);
    }
    void TearDown() override
    {
        InstallService<IMainViews>(&theApp);
        EXPECT_EQ(WaitCursorCount(), 0);
        if (theApp.m_pMainWnd) {
            theApp.m_pMainWnd->DestroyWindow();
            theApp.m_pMainWnd = nullptr;
        }
        theApp.ExitInstance();
        theApp.InstallServices(FALSE);
        CTestInput::Reset();
        FakeModuleTest::TearDown();
    }

    void WriteScript(const char* script, const std::vector<const char*>& pages)
    {
        std::string text = "<Script>\n";
        for (const char* page : pages) {
            text += std::string("<Name>\n") + page + "\n\n<Text>\nPage " + page +
                    "\n</Text>\n<Windows>\nID_HTMLWND\n<RHControls>\nID_CONTINUE\n<Conditions>\n</Conditions>\n"
                    "</Question>\n";
        }
        std::ofstream(ToSystemPath(JoinPath(m_folder, (std::string(script) + ".ivs").c_str())), std::ios::binary)
            << text << "</SCRIPT>\n";
    }

    void ExpectNothingElse()
    {
        m_prompter.SetUnexpectedHandler([](const CString& what) { ADD_FAILURE() << "asked: " << what.c_str(); });
    }
    std::vector<std::string> Asked()
    {
        std::vector<std::string> asked;
        for (const PromptRecord& record : m_prompter.Asked())
            asked.push_back(record.text.str());
        m_prompter.Clear();
        ExpectNothingElse();
        return asked;
    }
    static void DropPosts()
    {
        MSG msg;
        while (PeekMessage(&msg, theApp.m_pMainWnd->m_hWnd, WM_TAX_FIRST, WM_TAX_LAST, PM_REMOVE)) {
        }
    }

    // The command as the menus give it, through the main window.
    static void Command(UINT id)
    {
        theApp.m_pMainWnd->SendMessage(WM_COMMAND, id, 0);
        CTestInput::PumpUntilIdle();
    }

    static CTaxModule* Federal() { return theModuleList.GetModule(1); }
    static CTaxModule* State(int position) { return theModuleList.GetModule(static_cast<WORD>(position)); }
    static CWnd* Top() { return theApp.GetTopView(); }
    // The interview's current page, upper case: "<none>" without one or
    // when the top pane holds another view.
    static std::string Current()
    {
        CWnd* top = Top();
        if (!top || !top->IsKindOf(RUNTIME_CLASS(CTaxView)))
            return "<none>";
        const InterviewPage* page = static_cast<CTaxView*>(top)->m_engine.GetCurrentPage();
        if (!page)
            return "<none>";
        CString reference = PageReference(*page);
        reference.MakeUpper();
        return reference.str();
    }
    FakeField* InterviewAnswer(uint16_t field) const
    {
        return static_cast<FakeFormCopy*>(m_fed->GetFormCopy(m_interviewForm, 1))->Field(field);
    }
    int ReviewCalculations() const
    {
        return static_cast<FakeFormCopy*>(m_fed->GetFormCopy(m_reviewForm, 1))->calculateCalls;
    }
    // A form W-2 in the forms view, in place of the interview.
    void ShowFormsView()
    {
        FormAddress w2;
        w2.module = 1;
        w2.form = m_w2Form;
        ASSERT_TRUE(theApp.OpenFormView(&w2, FALSE, FORM_PARENT_NONE));
        CTestInput::PumpUntilIdle();
        ASSERT_TRUE(Top()->IsKindOf(RUNTIME_CLASS(CFormsView)));
    }

    // Runs the command while "Selecting a State" is answered with the states
    // at those lines checked (all others unchecked), noting what had been
    // asked of the interview and the views when the dialog showed.
    void CommandChoosingStates(UINT id, std::vector<int> chosen)
    {
        CModalSteps steps({[&, chosen] {
            m_atSelection = {Current(), m_views.opened.size()};
            CWnd* dialog = CWnd::FromHandle(GetTopModalWindow());
            ASSERT_NE(dialog, nullptr);
            auto* list = dynamic_cast<CCheckListBox*>(dialog->GetDlgItem(IDC_STATE_LIST));
            ASSERT_NE(list, nullptr);
            for (int line = 0; line < list->GetCount(); ++line)
                list->SetCheck(line, BST_UNCHECKED);
            for (int line : chosen)
                list->SetCheck(line, BST_CHECKED);
            CWnd* ok = dialog->GetDlgItem(IDOK);
            ASSERT_NE(ok, nullptr);
            CTestInput::Click(ok->m_hWnd, CPoint(4, 4));
        }});
        Command(id);
        EXPECT_TRUE(steps.Done());
    }

    std::vector<std::string> m_states;
    CScriptedPrompter m_prompter;
    CPrompterScope m_scope{&m_prompter};
    CRecordingViews m_views;
    FakeFormManager* m_fed = nullptr;
    uint16_t m_interviewForm = 0;
    uint16_t m_reviewForm = 0;
    uint16_t m_w2Form = 0;
    std::pair<std::string, size_t> m_atSelection;
};

class InterviewCommands : public InterviewCommandsBase {
protected:
    InterviewCommands() : InterviewCommandsBase({"CA", "NY"}) {}
};

class InterviewCommandsFederalOnly : public InterviewCommandsBase {
protected:
    InterviewCommandsFederalOnly() : InterviewCommandsBase({}) {}
};

struct CommandCase {
    UINT id;
    const char* page;  // script and page, upper case
    BOOL relayout;
    bool clearsAlertsFromInterview;
    bool calculatesReview;
};

const CommandCase kCommands[] = {
    {ID_FEDERAL_QNA, "IV_USINTERVIEW_STEP3", TRUE, false, false},
    {ID_FEDERAL_ALERTS, "IV_USALERTS_UPDATES", FALSE, true, true},
    {ID_RUN_ALERTS, "IV_USSTEP5_UPDATES", FALSE, true, true},
    {ID_STATE_QNA, "IV_USINTERVIEW_STATEQNA", TRUE, false, false},
    {ID_STATE_ALERTS, "IV_USSTATEALERTS_INTRO", FALSE, true, false},
    {ID_FILE_PAPER, "IV_USINTERVIEW_PAPER", FALSE, false, false},
    {ID_FILE_ELECTRONICALLY, "IV_USSTEP6_REFUND", FALSE, false, false},
    {ID_EFILE, "IV_USSTEP6_REFUND", FALSE, false, false},
    {ID_ONLINE_PROGRAM_UPDATES, "IV_USINTERVIEW_UPDATES", TRUE, false, false},
};

}  // namespace

// Each command with a state in the return: while the interview shows, its
// page goes to that view; from the forms view the interview is opened on
// it, laid out anew or not as the command asks. The alert commands first
// clear the interview's "AlertsFromIV" answer, the federal ones also
// calculate the review form.
TEST_F(InterviewCommands, EachCommandLeadsToItsPageInTheInterviewShownOrOpened)
{
    State(2)->SetInReturn(TRUE);
    for (const CommandCase& c : kCommands) {
        SCOPED_TRACE(c.page);
        for (bool fromForms : {false, true}) {
            SCOPED_TRACE(fromForms ? "from the forms view" : "from the interview");
            if (fromForms)
                ShowFormsView();
            else
                Command(ID_VIEW_HOME_PAGE);
            CWnd* before = Top();
            InterviewAnswer(1)->check = 1;
            const int calculations = ReviewCalculations();
            m_views.opened.clear();

            Command(c.id);
            EXPECT_EQ(Current(), c.page);
            if (fromForms) {
                EXPECT_EQ(m_views.opened, (std::vector<CRecordingViews::Opened>{{c.page, 0, c.relayout, 1}}));
            } else {
                EXPECT_TRUE(m_views.opened.empty());
                EXPECT_EQ(Top(), before);
            }
            EXPECT_EQ(InterviewAnswer(1)->check, c.clearsAlertsFromInterview ? 0 : 1);
            EXPECT_EQ(ReviewCalculations() - calculations, c.calculatesReview ? 1 : 0);
        }
    }
}

// The Step 4 page of the state the taxpayer lives in: the first of the
// fixed order whose flag is set.
TEST_F(InterviewCommands, TheStateOfResidenceIsTheFirstFlaggedInTheFixedOrder)
{
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{"LivesInCA", "LivesInAZ"}, "Step4az"},
        {{"LivesInSC"}, "Step4SC"},
        {{"LivesInWV", "LivesInAL"}, "Step4al"},
        {{"LivesInWV"}, "Step4wv"},
        {{"LivesInXX"}, "Step4NoState"},
        {{}, "Step4NoState"},
    };
    for (const auto& [flags, page] : cases) {
        m_fed->namedFlags.clear();
        for (const char* flag : flags)
            m_fed->namedFlags[flag] = 1;
        EXPECT_EQ(StateResidencePage(Federal()), CString(page)) << page;
    }
    EXPECT_EQ(StateResidencePage(nullptr), CString("Step4NoState"));
}

// State > QnA and State > Run Alerts with no state in the return ask for the
// states before anything else. The questions then go to the state chosen's
// questions, or with none chosen to the state of residence; the alerts
// request no page.
TEST_F(InterviewCommands, WithNoStateInTheReturnTheSelectionComesFirst)
{
    const struct {
        UINT id;
        std::vector<int> chosen;
        const char* page;
    } cases[] = {
        {ID_STATE_QNA, {}, "IV_USINTERVIEW_STEP4SC"},
        {ID_STATE_QNA, {0}, "IV_USINTERVIEW_STATEQNA"},
        {ID_STATE_ALERTS, {1}, "IV_USINTERVIEW_HOMEPAGE"},
    };
    m_fed->namedFlags["LivesInSC"] = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        State(2)->SetInReturn(FALSE);
        State(3)->SetInReturn(FALSE);
        Command(ID_VIEW_HOME_PAGE);
        InterviewAnswer(1)->check = 1;
        m_views.opened.clear();
        CommandChoosingStates(c.id, c.chosen);
        EXPECT_EQ(m_atSelection, (std::pair<std::string, size_t>{"IV_USINTERVIEW_HOMEPAGE", 0}));
        EXPECT_EQ(Current(), c.page);
        EXPECT_EQ(static_cast<size_t>(theModuleList.CountInReturn()), 1 + c.chosen.size());
        // The alerts that went nowhere leave the answer as it was.
        EXPECT_EQ(InterviewAnswer(1)->check, 1);
    }
}

// File Electronically: the return's "PiggyBackN" answer is set as the user's
// entry, and an amount owed of a single cent leads to the balance due.
TEST_F(InterviewCommands, ElectronicFilingGoesToTheRefundOrTheBalanceDue)
{
    const std::pair<int64_t, const char*> cases[] = {
        {-1, "IV_USSTEP6_BALDUE"},
        {0, "IV_USSTEP6_REFUND"},
        {1, "IV_USSTEP6_REFUND"},
        {-123456789, "IV_USSTEP6_BALDUE"},
    };
    CTaxField* piggyBack = m_fed->GetNamedField("PiggyBackN");
    ASSERT_NE(piggyBack, nullptr);
    for (const auto& [owed, page] : cases) {
        Command(ID_VIEW_HOME_PAGE);
        static_cast<FakeField*>(piggyBack)->check = 0;
        piggyBack->SetFlags(FF_ENTERED, FALSE);
        m_fed->namedAmounts["RefundOwe"] = owed;
        theApp.EFileReturn();
        CTestInput::PumpUntilIdle();
        EXPECT_EQ(Current(), page) << owed;
        EXPECT_EQ(piggyBack->GetCheck(), 1);
        EXPECT_TRUE(piggyBack->TestFlags(FF_USERENTERED));
    }
}

// Back out of the interview: the newest view of the history that is not an
// interview page opens again, without a new entry, passing over a form of a
// state taken out of the return; with no such view, Home.
TEST_F(InterviewCommands, BackingOutOfTheInterviewOpensTheLastOtherViewElseHome)
{
    FormAddress w2;
    w2.module = 1;
    w2.form = m_w2Form;
    // Copies with the user's entries, which stay when their views go.
    FakeFormCopy* w2Copy = m_fed->AddCopy(m_w2Form);
    w2Copy->SetFlags(CF_HASENTRIES, TRUE);
    w2.copy = w2Copy->GetCopyNumber();
    FakeFormManager* california = FakeManagerOf(State(2));
    FormAddress ca;
    ca.module = 2;
    ca.form = california->AddForm({.name = "CA540"});

    enum Entry { pageEntry, w2Entry, caEntry };
    const struct {
        std::vector<Entry> history;  // oldest first
        BOOL californiaInReturn;
        const FormAddress* opened;   // null: Home
        bool byPageButton;           // the page's "ID_BACKOUTOFIV", else the command itself
    } cases[] = {
        {{pageEntry, pageEntry}, TRUE, nullptr, true},
        {{w2Entry, pageEntry, pageEntry}, TRUE, &w2, true},
        {{w2Entry, caEntry, pageEntry}, TRUE, &ca, false},
        {{w2Entry, caEntry, pageEntry}, FALSE, &w2, false},
        {{caEntry, pageEntry}, FALSE, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.history.size() << " entries, CA in the return " << c.californiaInReturn);
        // The state's forms are closed before it leaves the return.
        Command(ID_FEDERAL_QNA);
        ASSERT_EQ(Current(), "IV_USINTERVIEW_STEP3");
        State(2)->SetInReturn(c.californiaInReturn);
        if (c.californiaInReturn && !california->GetCopyCount(ca.form)) {
            FakeFormCopy* copy = california->AddCopy(ca.form);
            copy->SetFlags(CF_HASENTRIES, TRUE);
            ca.copy = copy->GetCopyNumber();
        }
        const uint16_t californiaCopies = california->GetCopyCount(ca.form);
        theApp.ClearHistory();
        for (Entry e : c.history) {
            std::unique_ptr<CHistoryItem> item;
            if (e == pageEntry) {
                auto request = std::make_unique<InterviewPage>();
                request->m_strScript = "IV_USInterview";
                request->m_strName = "Step3";
                item = std::make_unique<CHistoryItem>(0, std::move(request));
            } else {
                item = std::make_unique<CHistoryItem>(CHistoryItem::HK_FORM, 0, e == w2Entry ? w2 : ca);
                item->m_strModule = e == w2Entry ? "FEDERAL" : "CA";
            }
            theApp.SetHistoryIndex(theApp.AddHistory(std::move(item)));
        }

        if (c.byPageButton) {
            Top()->SendMessage(WM_TAX_PAGECOMMAND, reinterpret_cast<WPARAM>("ID_BACKOUTOFIV"), 0);
            CTestInput::PumpUntilIdle();
        } else {
            Command(ID_RETURN_TO_LAST_VIEW);
        }
        if (!c.opened) {
            EXPECT_EQ(Current(), "IV_USINTERVIEW_HOMEPAGE");
        } else {
            ASSERT_TRUE(Top()->IsKindOf(RUNTIME_CLASS(CFormsView)));
            const FormAddress shown = static_cast<CFormsView*>(Top())->m_address;
            EXPECT_EQ(shown.module, c.opened->module);
            EXPECT_EQ(shown.form, c.opened->form);
            EXPECT_EQ(shown.copy, c.opened->copy);
            EXPECT_EQ(theApp.m_arrHistory.size(), c.history.size());
        }
        // No copy is made in a state outside the return.
        EXPECT_EQ(california->GetCopyCount(ca.form), californiaCopies);
    }
}

// W-4: copy 1 of the federal "USDW4" in the forms view, with its history
// entry.
TEST_F(InterviewCommands, UpdateW4OpensCopyOneOfTheW4Form)
{
    const uint16_t w4 = m_fed->AddForm({.name = "USDW4"});
    const size_t entries = theApp.m_arrHistory.size();
    Command(ID_FEDERAL_UPDATE_W4);
    ASSERT_TRUE(Top()->IsKindOf(RUNTIME_CLASS(CFormsView)));
    const FormAddress shown = static_cast<CFormsView*>(Top())->m_address;
    EXPECT_EQ(shown.module, 1);
    EXPECT_EQ(shown.form, w4);
    EXPECT_EQ(shown.copy, 1);
    EXPECT_NE(m_fed->GetFormCopy(w4, 1), nullptr);
    ASSERT_EQ(theApp.m_arrHistory.size(), entries + 1);
    CHistoryItem& entry = *theApp.m_arrHistory.back();
    EXPECT_EQ(entry.GetKind(), CHistoryItem::HK_FORM);
    EXPECT_EQ(entry.GetAddress()->form, w4);
    EXPECT_EQ(entry.GetAddress()->copy, 1);
}

// With the federal module alone, the state questions and the state alerts
// ask nothing, leave the view and the answers as they are.
TEST_F(InterviewCommandsFederalOnly, TheStateCommandsDoNothing)
{
    for (bool fromForms : {false, true}) {
        if (fromForms)
            ShowFormsView();
        CWnd* before = Top();
        const std::string page = Current();
        for (UINT id : {ID_STATE_QNA, ID_STATE_ALERTS}) {
            Command(id);
            EXPECT_EQ(Top(), before);
            EXPECT_EQ(Current(), page);
        }
        EXPECT_TRUE(m_views.opened.empty());
        EXPECT_EQ(InterviewAnswer(1)->check, 1);
    }
}
