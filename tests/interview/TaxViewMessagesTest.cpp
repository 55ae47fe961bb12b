// The messages by which the application, the main frame, the pane and the
// page's controls steer the interview view, and the view's Advisor and
// Delete buttons.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/FormAddress.h"
#include "core/InterviewPage.h"
#include "core/PageStack.h"
#include "core/TaxModuleList.h"
#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "core/module/FormFlags.h"
#include "core/module/FormLinkRecord.h"
#include "forms/DetailedInfoDialogIds.h"
#include "forms/FormWnd.h"
#include "html/HTMLWnd.h"
#include "html/TaxControls.h"
#include "interview/HelpBooks.h"
#include "interview/HelpWindowHost.h"
#include "interview/SearchHelpDlg.h"
#include "interview/TaxView.h"
#include "interview/WindowView.h"
#include "kit/TaxMessages.h"
#include "platform/base/Paths.h"
#include "platform/dialogs/ModalStack.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/WinApp.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowTree.h"
#include "platform/base/MessageBox.h"
#include "tests/forms/DialogSteps.h"
#include "tests/interview/HelpBookMaker.h"
#include "tests/interview/InterviewStepsScene.h"

namespace {

// Builds the record that the navigation messages take by pointer. What isn't given stays neutral:
// no parent, id 0 and an empty address; a test that needs the form text sets it on the result.
InterviewPage Request(const char* script, const char* name, const char* parent = "", int32_t pageId = 0,
                      FormAddress address = {})
{
    InterviewPage request;
    request.m_strScript = script;
    request.m_strName = name;
    request.m_strParentRef = parent;
    request.m_nPageId = pageId;
    request.m_address = address;
    return request;
}

// Passes only the address, never ownership, so the object must outlive the Send that uses it.
LPARAM Ptr(const void* p) { return reinterpret_cast<LPARAM>(p); }

// Packs the two flags of a question request: going back in the low word, the branch in the high
// word. Words(1, 4) is 4 * 65536 + 1 = 262145.
WPARAM Words(WORD back, WORD branch) { return static_cast<WPARAM>(back) | (static_cast<WPARAM>(branch) << 16); }

// Gives the tests a form with three copies and two small scripts that lead into each other, plus
// helpers to lay out the page stack by hand and to read the copies' check boxes.
class ViewMessages : public InterviewScene {
protected:
    void SetUp() override
    {
        InterviewScene::SetUp();
        // The order of the fields matters: MODE is reached as Field(1) and Wages as Field(2)
        // throughout.
        m_w2 = m_fed->AddForm({.name = "USW2", .fields = {{.name = "MODE"}, {.name = "Wages", .type = FT_MONEY}}});
        for (int i = 0; i < 3; ++i)
            m_copies.push_back(m_fed->AddCopy(m_w2));
        // Page A holds a jump to X in the other script, while R and B simply apply; the tests thus
        // have a parent, a branch and a plain page to move between.
        Script("IV_USMain.ivs", Page({.name = "R", .conditions = "TRUE\n"}) +
                                    Page({.name = "A", .conditions = "GOTO IV_USOther_X\n", .next = "GOTO B\n"}) +
                                    Page({.name = "B", .conditions = "TRUE\n"}));
        Script("IV_USOther.ivs", Page({.name = "X", .conditions = "TRUE\n"}));
    }
    // An entry of the stack as the walk leaves it.
    InterviewPage* Push(const char* script, const char* name, const char* parent = "None", const char* setField = "")
    {
        auto page = std::make_unique<InterviewPage>();
        page->m_strScript = script;
        page->m_strName = name;
        page->m_strParentRef = parent;
        page->m_strSetField = setField;
        page->m_strWindows = "ID_HTMLWND";
        // Taken before the move, since the engine owns the page afterwards. The pointer is good
        // only while the entry stays on the stack.
        InterviewPage* raw = page.get();
        EXPECT_TRUE(m_view->m_engine.PushPage(std::move(page)));
        return raw;
    }
    // One digit for each copy, in the order of the copies: "111" means that MODE is checked on all
    // three.
    std::string Modes() const
    {
        std::string s;
        for (FakeFormCopy* copy : m_copies)
            s += std::to_string(copy->Field(1)->check);
        return s;
    }
    FormAddress Address(uint16_t copy) const { return FormAddress{1, 0, m_w2, copy, 0}; }

    uint16_t m_w2 = 0;
    std::vector<FakeFormCopy*> m_copies;
};

}  // namespace

// Either way the page's name is stored, but only with a resume flag of 1 does the view also take
// over the request's form address.
TEST_F(ViewMessages, RememberThePageToResume)
{
    const FormAddress shown = Address(1), remembered = Address(2);
    // The order counts: ending with 1 leaves m_bResume set, so the message without a record, sent
    // with 0, would show if it changed anything.
    for (WPARAM resume : {0, 1}) {
        // Reset for each round; otherwise the address taken over in one round could pass for the
        // result of the next.
        m_view->m_addrPageForm = shown;
        const InterviewPage request = Request("IV_USMain", "B", "", 0, remembered);
        EXPECT_EQ(Send(WM_TAX_REMEMBERPAGE, resume, Ptr(&request)), 1);
        EXPECT_EQ(m_view->m_strResumePage, "IV_USMain_B");
        EXPECT_EQ(m_view->m_bResume, static_cast<int32_t>(resume));
        // Copy 2 is the remembered address, copy 1 the one shown before.
        EXPECT_EQ(m_view->m_addrPageForm.copy, resume ? 2 : 1) << resume;
    }
    // No record: nothing changes.
    EXPECT_EQ(Send(WM_TAX_REMEMBERPAGE, 0, 0), 1);
    EXPECT_EQ(m_view->m_bResume, 1);
    // The next start opens it.
    m_view->OnInitialUpdate();
    // The engine gives names in capitals, while the resume page above keeps the spelling of the
    // request.
    EXPECT_EQ(Current(), "IV_USMAIN_B");
}

TEST_F(ViewMessages, GoToFormStoresAnAddressOrOpensTheRequestedCopy)
{
    // Starts at copy 1, so the first case has to change it to 3; the two null cases after it must
    // then leave the 3 in place.
    m_view->m_addrPageForm = Address(1);
    const size_t shown = m_frame->shown.size();
    const FormAddress next = Address(3);
    struct {
        WPARAM kind;
        LPARAM what;
        uint16_t copy;
    } cases[] = {{1, Ptr(&next), 3}, {1, 0, 3}, {0, 0, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(Send(WM_TAX_GOTOFORM, c.kind, c.what), 1);
        EXPECT_EQ(m_view->m_addrPageForm.copy, c.copy) << c.kind << " " << c.what;
        EXPECT_EQ(m_view->m_bKeepPageForm, 0);
    }
    // Stored only: nothing was shown.
    EXPECT_EQ(m_frame->shown.size(), shown);
    EXPECT_NE(m_pane->GetFormAddress().copy, 3);

    // A page request opens its copy in the pane and keeps it for the next page.
    InterviewPage request = Request("", "");
    // The form is named by text here, not by address: "USW2,2" has to be resolved to copy 2 of the
    // form.
    request.m_strForm = "USW2,2";
    EXPECT_EQ(Send(WM_TAX_GOTOFORM, 0, Ptr(&request)), 1);
    EXPECT_EQ(m_view->m_addrPageForm.copy, 2);
    // The address-only cases above left this at 0; only opening a copy by request sets it.
    EXPECT_EQ(m_view->m_bKeepPageForm, 1);
    EXPECT_EQ(m_pane->GetFormAddress().copy, 2);
}

TEST_F(ViewMessages, GoToQuestionForwardAndBack)
{
    // Forward from a branch point into another script opens it again.
    InterviewPage* a = Push("IV_USMain", "A");
    a->m_bBranchPoint = 1;
    // Marked closed beforehand, so that the reopening by the jump can be seen.
    a->m_bClosed = 1;
    const InterviewPage x = Request("IV_USOther", "X");
    // The low word 0 means forward; A is the page being left.
    EXPECT_EQ(Send(WM_TAX_GOTOQUESTION, Words(0, 0), Ptr(&x)), 1);
    EXPECT_EQ(Current(), "IV_USOTHER_X");
    EXPECT_EQ(a->m_bClosed, 0);
    EXPECT_EQ(m_frame->shown.back(), "IV_USOTHER_X");
    EXPECT_EQ(m_view->m_nHistoryIndex, m_view->m_engine.GetCurrentPage()->m_nPageId);
    // A new entry gets the next number of the history, which equals the count of entries the host
    // has been told of.
    EXPECT_EQ(m_view->m_engine.GetCurrentPage()->m_nPageId, static_cast<int32_t>(m_host.added.size()));

    // Back to A: the page takes the request's parent, id and address.
    const InterviewPage backToA = Request("IV_USMain", "A", "IV_USMAIN_R", 7, Address(2));
    // The low word 1 means back. Here no new number is given: the entry takes the request's id, 7,
    // and the history index follows it.
    EXPECT_EQ(Send(WM_TAX_GOTOQUESTION, Words(1, 0), Ptr(&backToA)), 1);
    ASSERT_EQ(Current(), "IV_USMAIN_A");
    const InterviewPage* page = m_view->m_engine.GetCurrentPage();
    EXPECT_EQ(page->m_strParentRef, "IV_USMAIN_R");
    EXPECT_EQ(page->m_nPageId, 7);
    EXPECT_EQ(page->m_address.copy, 2);
    EXPECT_EQ(m_view->m_nHistoryIndex, 7);
    EXPECT_EQ(m_view->m_addrPageForm.copy, 2);

    // A move that fails shows nothing.
    const size_t shown = m_frame->shown.size();
    const InterviewPage nowhere = Request("IV_USMain", "Nowhere");
    // The answer is 1 even when the page doesn't exist or no request is given, so failure shows
    // only in that the frame was not told of a new page.
    EXPECT_EQ(Send(WM_TAX_GOTOQUESTION, 0, Ptr(&nowhere)), 1);
    EXPECT_EQ(Send(WM_TAX_GOTOQUESTION, 0, 0), 1);
    EXPECT_EQ(m_frame->shown.size(), shown);
}

TEST_F(ViewMessages, BackWithinAScriptWithABranchWordClosesThePageLeft)
{
    // The page left is not the newest entry, so that it stays to be seen.
    InterviewPage* left = Push("IV_USMain", "A");
    Push("IV_USMain", "Newest");
    // Moves the current page by hand without touching the stack, as if the user had gone back
    // earlier.
    m_view->m_engine.m_pCurPage = left;
    const InterviewPage request = Request("IV_USMain", "B", "None", 3);
    // Both pages belong to the same script, and the branch word 4 is not zero: that combination
    // closes the page being left.
    EXPECT_EQ(Send(WM_TAX_GOTOQUESTION, Words(1, 4), Ptr(&request)), 1);
    EXPECT_EQ(Current(), "IV_USMAIN_B");
    EXPECT_EQ(left->m_bClosed, 1);
}

// Going back from X in one script to A in another has two sides: the check boxes that X's setting
// made are turned back, and the closed and reopened marks of A's ancestors are corrected. Which of
// it happens depends on the branch word.
TEST_F(ViewMessages, BackAcrossScriptsMendsTheBranchParents)
{
    // Undoing means the opposite value in every copy: a setting of 1 turns "111" into "000", and a
    // setting of 0 turns "000" into "111". The second row shows that case doesn't matter, the last
    // that a setting on a money field leaves the check boxes alone.
    struct {
        WORD branch;
        const char* setField;
        const char* modesBefore;
        const char* modesAfter;
        int32_t rootClosed, rootReopened;  // the root entry afterwards
    } cases[] = {
        // With a branch word the reopened ancestors close again.
        {2, "USW2.MODE,ALLCOPIES,1", "111", "111", 1, 0},
        // Without one the setting is undone and the request's ancestors reopen.
        {0, "usw2.mode,allcopies,1", "111", "000", 0, 1},
        {0, "USW2.MODE,ALLCOPIES,0", "000", "111", 0, 1},
        {0, "USW2.Wages,ALLCOPIES,1", "000", "000", 0, 1},
    };
    for (const auto& c : cases) {
        // Each case builds its own stack, so entries and pointers of the previous one must not be
        // used again.
        m_host.GetPageStack().clear();
        // Turns the digit characters into the numbers 0 and 1, one for each copy.
        for (size_t i = 0; i < m_copies.size(); ++i)
            m_copies[i]->Field(1)->check = c.modesBefore[i] - '0';
        InterviewPage* root = Push("IV_USMain", "R");
        // The root starts with the opposite of both expected marks, so a handler that did nothing
        // would fail: with branch word 2 it goes from open and reopened to closed and not
        // reopened.
        root->m_bClosed = c.branch ? 0 : 1;
        root->m_bReopened = c.branch ? 1 : 0;
        InterviewPage* a = Push("IV_USMain", "A", "IV_USMAIN_R");
        a->m_bReopened = 1;
        // The setting belongs to the page being left, and the parent references form the chain X,
        // A, R that the way back follows.
        Push("IV_USOther", "X", "IV_USMAIN_A", c.setField);
        const InterviewPage request = Request("IV_USMain", "A", "IV_USMAIN_R", 5);
        EXPECT_EQ(Send(WM_TAX_GOTOQUESTION, Words(1, c.branch), Ptr(&request)), 1);
        EXPECT_EQ(Current(), "IV_USMAIN_A") << c.setField;
        EXPECT_EQ(Modes(), c.modesAfter) << c.setField;
        ASSERT_GE(m_host.GetPageStack().size(), 1u);
        EXPECT_EQ(root->m_bClosed, c.rootClosed) << c.branch << c.setField;
        EXPECT_EQ(root->m_bReopened, c.rootReopened) << c.branch << c.setField;
        EXPECT_EQ(m_view->m_nHistoryIndex, 5);
    }
}

// A request without a script (a page command's script text without "_")
// names a page of the script shown.
TEST_F(ViewMessages, ARequestWithoutAScriptStaysInTheScript)
{
    // There has to be a current page first, since its script completes a request that names none.
    ASSERT_TRUE(m_view->m_engine.GoTo("IV_USMain_A", FALSE, 0, FALSE));
    const InterviewPage forward = Request("", "B");
    EXPECT_EQ(Send(WM_TAX_GOTOQUESTION, 0, Ptr(&forward)), 1);
    EXPECT_EQ(Current(), "IV_USMAIN_B");
    EXPECT_EQ(m_frame->shown.back(), "IV_USMAIN_B");

    // Going back it is the same script: no branch parent is looked for.
    const InterviewPage back = Request("", "A", "IV_USMAIN_R", 9);
    // The missing script counts as the current one; the page still takes the request's id, 9, as
    // in any step back.
    EXPECT_EQ(Send(WM_TAX_GOTOQUESTION, Words(1, 0), Ptr(&back)), 1);
    EXPECT_EQ(Current(), "IV_USMAIN_A");
    EXPECT_EQ(m_view->m_engine.GetCurrentPage()->m_nPageId, 9);
}

// Unlike the question request, this message reports failure: 0 for a page that can't be reached,
// and then neither the resume page nor the display changes.
TEST_F(ViewMessages, GoToPageByName)
{
    // Set beforehand, so that the cleared flag after the successful move is visible.
    m_view->m_bResume = 1;
    // The rows build on each other: the first failure keeps the resume page the view started with,
    // and the last keeps the one stored by the success before it.
    struct {
        const char* name;
        LRESULT result;
        const char* resume;
    } cases[] = {{"IV_USMain_Nowhere", 0, "IV_USInterview_HomePage"},
                 {"IV_USMain_B", 1, "IV_USMain_B"},
                 {"IV_USOther_Nowhere", 0, "IV_USMain_B"}};
    for (const auto& c : cases) {
        const size_t shown = m_frame->shown.size();
        EXPECT_EQ(Send(WM_TAX_GOTOPAGE, 0, Ptr(c.name)), c.result) << c.name;
        EXPECT_EQ(m_view->m_strResumePage, c.resume) << c.name;
        // The result doubles as the expected number of pages shown: 1 after a success, 0 after a
        // failure.
        EXPECT_EQ(m_frame->shown.size(), shown + static_cast<size_t>(c.result)) << c.name;
    }
    EXPECT_EQ(m_view->m_bResume, 0);
    EXPECT_EQ(Current(), "IV_USMAIN_B");
    EXPECT_EQ(m_view->m_nHistoryIndex, static_cast<int32_t>(m_host.added.size()));
    EXPECT_EQ(Send(WM_TAX_GOTOPAGE, 0, 0), 0);
}

TEST_F(ViewMessages, TheRelaysAnswerForThePageAndThePane)
{
    m_view->m_addrPageForm = Address(2);
    m_view->m_pCurModule = theModuleList.GetModule(1);
    // The answer is the address of the view's own member, not of a copy, so whoever asks sees
    // later changes to it too.
    EXPECT_EQ(Send(WM_TAX_GETLOCATION), Ptr(&m_view->m_addrPageForm));
    EXPECT_EQ(Send(WM_TAX_GETCURMODULE), Ptr(theModuleList.GetModule(1)));
    EXPECT_EQ(Send(WM_TAX_RETURNCHANGED), 1);
    // Nothing pending on the page: stored.
    EXPECT_EQ(Send(WM_TAX_COMMITENTRY), 1);
    // Compared with the pane's own answer rather than with fixed values: the view is only expected
    // to pass these on.
    for (UINT message : {WM_TAX_FIELDCHANGED, WM_TAX_FIELDFOCUS, WM_TAX_GETFIELDMAXLEN})
        EXPECT_EQ(Send(message, 0, 0), m_pane->SendMessage(message, 0, 0)) << message;
}

// ---- Advisor and Delete ------------------------------------------------------

namespace {

// Keeps the whole book path, with a bar before the page, so that a test can look for the page
// alone whatever the folder is.
class CRecordingHelpWindow : public IHelpWindowHost {
public:
    void ShowHelpWindow(const CString& bookPath, const CString& page) override
    {
        shown.push_back(std::string(bookPath.c_str()) + "|" + page.c_str());
    }
    std::vector<std::string> shown;
};

}  // namespace

TEST_F(ViewMessages, AdvisorFollowsThePagesAdvisorLink)
{
    CRecordingHelpWindow help;
    CServiceScope<IHelpWindowHost> scope(&help);
    const CString book = JoinPath(m_folder, "PROGRAM HELP.DAT");
    // An empty file will do: only the request handed to the help window is looked at, never the
    // book's content.
    std::ofstream(ToSystemPath(book)) << "";
    InterviewPage* page = Push("IV_USMain", "A");
    // The page has no advisor link yet, so the button must do nothing.
    Command(ID_TAXVIEW_ADVISOR);
    EXPECT_TRUE(help.shown.empty());
    page->m_strAdvisorScript = "Program Help/Wages and tips";
    Command(ID_TAXVIEW_ADVISOR);
    ASSERT_EQ(help.shown.size(), 1u);
    // The page name arrives in capitals, and the search begins at the bar because the path before
    // it depends on the scratch folder.
    EXPECT_NE(help.shown[0].find("|WAGES AND TIPS"), std::string::npos) << help.shown[0];
}

// While the search of the help topics is open over the program, Advisor
// waits for it.
TEST_F(ViewMessages, AdvisorWaitsWhileTheTopicSearchIsOpen)
{
    CRecordingHelpWindow help;
    CServiceScope<IHelpWindowHost> scope(&help);
    // The search dialog needs a book with real topics. The length 13 takes in the terminating null
    // after the 12 characters of the title.
    MakeHelpBook(m_folder, "PROGRAM HELP.DAT",
                 {{"TITLE", std::string("Program Help", 13)},
                  {"TOPICS", HelpTopicTable({"Wages", "wages.htm"})},
                  {"FILE_WAGES", HelpPage("Wages")}});
    CWinApp app{"Veltra 2001"};
    // The frame is made the program's main window, so the dialog below counts as a popup over it.
    app.m_pMainWnd = m_frame;
    SetMainWindow(m_frame->m_hWnd);
    Push("IV_USMain", "A")->m_strAdvisorScript = "Program Help/Wages";
    CSearchHelpDlg search(m_frame);
    search.m_strBookPath = HelpBookPath("PROGRAM HELP");
    {
        // Queued before DoModal, which returns only when the dialog closes; the step runs inside
        // it.
        CDialogSteps steps({[&] {
            // Makes sure that the search really is open on top, or the ignored click would prove
            // nothing.
            ASSERT_EQ(CWnd::FromHandlePermanent(GetLastActivePopup(m_frame->m_hWnd)), &search);
            Command(ID_TAXVIEW_ADVISOR);
            Press(IDCANCEL);
        }});
        search.DoModal();
    }
    // The click made during the search is dropped, not kept for later: even after the dialog has
    // closed nothing was shown.
    EXPECT_TRUE(help.shown.empty());
    Command(ID_TAXVIEW_ADVISOR);
    EXPECT_EQ(help.shown.size(), 1u);
    // Both registrations are taken back before the local application object goes, so that neither
    // carries over into later tests.
    SetMainWindow(nullptr);
    app.m_pMainWnd = nullptr;
}

TEST_F(ViewMessages, OpenSupportingFormIsDisabledWhileTheInterviewIsActive)
{
    CTestCmdUI ui;
    ui.m_nID = ID_TAXVIEW_OPENSUPFORM;
    ui.DoUpdate(m_view, TRUE);
    EXPECT_FALSE(ui.m_bEnabled);
}

TEST_F(ViewMessages, DeleteOnlySaysSo)
{
    // The answer has to be queued before the command, because the message box asks for it while
    // the command runs.
    m_prompter.QueueMessageBox(IDOK);
    Command(ID_TAXVIEW_DELETE);
    EXPECT_EQ(TakeAsked(), std::vector<std::string>{"onDelete"});
}

// ---- Details -------------------------------------------------------------------

namespace {

// Shows a page with one money input bound to Wages of copy 1, and offers a step that fills in the
// details dialog, so the tests can follow a total from the dialog into the edit and on into the
// field.
class DetailsButton : public ViewMessages {
protected:
    void SetUp() override
    {
        // The base comes first, since it creates the form and the copies used here.
        ViewMessages::SetUp();
        m_details = m_fed->AddForm(FakeDetailsForm(10));
        m_wages = m_copies[0]->Field(2);
        // Money is held in cents, so these limits are a little under a thousand million either way
        // and don't get in the way unless a test narrows them.
        m_wages->moneyMin = -99999999999;
        m_wages->moneyMax = 99999999999;
        Script("IV_USDetails.ivs", Page({.name = "W", .conditions = "TRUE\n", .form = "USW2,1",
                                         .text = "<P>Wages <input field=USW2.Wages></P>"}));
        InterviewPage request = Request("IV_USDetails", "W");
        ASSERT_EQ(Send(WM_TAX_GOTOQUESTION, 0, Ptr(&request)), 1);
        CTestInput::PumpUntilIdle();
        // The page must show copy 1, because the field watched by the tests is taken from
        // m_copies[0].
        ASSERT_EQ(m_view->m_addrPageForm.copy, 1);
    }
    // Finds the first tax edit on the page, which is the only input the script has; null if the
    // page has none. It is looked up anew for each use instead of being kept.
    CTaxEdit* WagesEdit()
    {
        for (CFormControl* control : m_view->m_wndPage.GetDocument().GetControls())
            if (auto* edit = dynamic_cast<CTaxEditFormControl*>(control))
                return edit->GetEdit();
        return nullptr;
    }
    // The dialog's step: rows with that total (none for 0), then OK.
    std::function<void()> Enter(int64_t cents)
    {
        // Runs later, while the dialog is open, so the amount is captured by value.
        return [this, cents] {
            CWnd* dialog = TopDialog();
            ASSERT_NE(dialog, nullptr);
            auto* form = dynamic_cast<CFormWnd*>(dialog->GetDlgItem(IDC_DETAILS_FORMWND));
            ASSERT_NE(form, nullptr);
            auto* copy = static_cast<FakeFormCopy*>(form->GetFormCopy());
            ASSERT_NE(copy, nullptr);
            // With 0 no row is touched, so the dialog closes as if the user had entered nothing.
            if (cents) {
                FakeField* amount = copy->Field(m_fed->GetFieldId(m_details, "Amount", 0));
                amount->money = cents;
                amount->flags |= FF_ENTERED;
                copy->flags |= CF_STORED;
                // The total is written by hand beside the single amount, so that the two agree
                // when the dialog reads them.
                copy->Field(m_fed->GetFieldId(m_details, "HIDDENTOTAL", 0))->money = cents;
            }
            // The fields were changed behind the dialog's back, so it has to be told before OK is
            // pressed.
            dialog->SendMessage(WM_TAX_RETURNCHANGED);
            Press(IDOK);
        };
    }

    uint16_t m_details = 0;
    FakeField* m_wages = nullptr;
};

}  // namespace

TEST_F(DetailsButton, TheTotalGoesIntoTheFocusedMoneyField)
{
    const auto ok = [] { Press(IDOK); };
    const auto cancel = [] { Press(IDCANCEL); };
    // The number of steps is part of the expectation: a calculated field takes two further OKs
    // after the details, while the plain, transferred and empty cases take none. In the refused
    // case 64000 exceeds the limit of 100, so the field stays at 5 while the edit keeps 640.00.
    struct {
        const char* what;
        uint32_t flags;
        int64_t pageMax;  // the most the page's edit stores
        std::vector<std::function<void()>> steps;
        int64_t money;         // the field afterwards, from 5
        const char* editText;  // the page's edit afterwards; null: not looked at
        bool overridden;
    } cases[] = {
        {"plain", 0, 99999999999, {Enter(123400)}, 123400, "1234.00", false},
        {"transferred", FF_CALCULATED | FF_TRANSFERRED, 99999999999, {Enter(123400)}, 123400, "1234.00", false},
        // The details override a calculated value, after the notice that they will.
        {"calculated", FF_CALCULATED, 99999999999, {Enter(64000), ok, ok}, 64000, "640.00", true},
        {"calculated without amounts", FF_CALCULATED, 99999999999, {Enter(0)}, 5, "", false},
        // The page refuses the total: no override is left on the field.
        {"calculated, refused", FF_CALCULATED, 100, {Enter(64000), ok, ok}, 5, "640.00", false},
        {"cancelled", FF_CALCULATED, 99999999999, {cancel}, 5, nullptr, false},
    };
    for (const auto& c : cases) {
        m_wages->flags = c.flags;
        // The value 5 matches none of the totals, so an unchanged field can be told from a written
        // one.
        m_wages->money = 5;
        m_wages->moneyMax = c.pageMax;
        CTaxEdit* edit = WagesEdit();
        ASSERT_NE(edit, nullptr);
        // The focus decides which field the details are for.
        edit->SetFocus();
        CTestInput::PumpUntilIdle();
        {
            // The steps must be in place before the command, which runs the dialogs to their end
            // before it returns.
            CDialogSteps steps(c.steps);
            Command(ID_TAXVIEW_DETAILS);
        }
        CTestInput::PumpUntilIdle();
        EXPECT_EQ(m_wages->money, c.money) << c.what;
        EXPECT_EQ(m_wages->TestFlags(FF_OVERRIDDEN) != 0, c.overridden) << c.what;
        if (c.editText) {
            EXPECT_EQ(edit->GetWindowText(), CString(c.editText)) << c.what;
        }
        // The dialog's copy is let go whatever the answer.
        EXPECT_EQ(m_fed->GetCopyCount(m_details), 0) << c.what;
        // A refused total waits in the edit with its message; put right, it goes.
        if (m_view->m_wndPage.GetPendingEdit()) {
            // Clears up after the refused case: with the limit raised again the pending entry can
            // be stored, and the next case finds no edit waiting.
            m_wages->moneyMax = 99999999999;
            edit->SetWindowText("");
            // Setting the text of an edit by program doesn't mark it as changed, so the mark is
            // set by hand; without it there would be nothing to commit.
            edit->SetModify(TRUE);
            EXPECT_EQ(Send(WM_TAX_COMMITENTRY), 1);
            CTestInput::PumpUntilIdle();
        }
    }
    // None of the cases went through the prompter; the notices were answered as dialog steps.
    EXPECT_TRUE(TakeAsked().empty());
}

// Two ways in which no total arrives: a protected field is refused before the dialog opens, and a
// check box lets the dialog run but takes nothing from it.
TEST_F(DetailsButton, AProtectedFieldIsRefusedAndACheckBoxTakesNoText)
{
    m_wages->flags = FF_PROTECTED;
    WagesEdit()->SetFocus();
    CTestInput::PumpUntilIdle();
    m_prompter.QueueMessageBox(IDOK);
    {
        // An empty list of steps: no dialog is expected, only the message box.
        CDialogSteps none({});
        Command(ID_TAXVIEW_DETAILS);
    }
    EXPECT_EQ(TakeAsked(), std::vector<std::string>{"You may not attach details to a protected field"});

    // The check box, reached through the menu's command: OK sends nothing.
    m_wages->flags = 0;
    // MODE has no control on the page, so it is made the current field directly instead of through
    // the focus.
    m_view->m_wndPage.GetDocument().SetCurrentField(m_copies[0]->Field(1));
    {
        CDialogSteps steps({Enter(123400)});
        Command(32780);
    }
    // The total must not land in the neighbouring edit either: neither its field, its text nor its
    // changed mark may show a trace of it.
    EXPECT_EQ(m_wages->money, 0);
    EXPECT_NE(WagesEdit()->GetWindowText(), CString("1234.00"));
    EXPECT_FALSE(WagesEdit()->GetModify());
    EXPECT_EQ(m_fed->GetCopyCount(m_details), 0);
}

// The one copy that feeds the field: the dialog chooses it by itself, the
// pane shows it and the page keeps its own copy.
TEST_F(DetailsButton, OpenSupportingFormShowsTheChosenCopyInThePane)
{
    const uint16_t sup = m_fed->AddForm({.name = "USSUP"});
    FakeFormCopy* supCopy = m_fed->AddCopy(sup);
    // The links are filed under the number of the field, and 2 is Wages; its single record leads
    // to the supporting form.
    m_fed->Form(m_w2).links[2] = {FormLinkRecord{0, sup, FLR_LIMIT_MAXCOPIES_NONEW, 0, 0, 0}};
    WagesEdit()->SetFocus();
    CTestInput::PumpUntilIdle();
    // Without the supporting-form mark nothing opens.
    {
        CDialogSteps none({});
        Command(ID_TAXVIEW_OPENSUPFORM);
    }
    // The link alone isn't enough: until the field carries the flag, the pane stays on the page's
    // own form.
    EXPECT_EQ(m_pane->GetFormAddress().form, m_w2);
    m_wages->flags = FF_SUPPORTFORM;
    {
        CDialogSteps none({});
        Command(ID_TAXVIEW_OPENSUPFORM);
    }
    EXPECT_EQ(m_pane->GetFormAddress().form, sup);
    EXPECT_EQ(m_pane->GetFormAddress().copy, supCopy->GetCopyNumber());
    // Only the pane moves: both the view's address and the page's own still name the first form,
    // so the interview goes on where it was.
    EXPECT_EQ(m_view->m_addrPageForm.form, m_w2);
    EXPECT_EQ(m_view->m_engine.GetCurrentPage()->m_address.form, m_w2);
}
