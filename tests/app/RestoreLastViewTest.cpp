// The running program coming back to the view the user left, by the kind
// of the entry before the home page; an entry of a module that left the
// return empties the history and leaves the interview's page alone; and
// Back and Forward reached from the main window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppCommandIds.h"
#include "app/MainFrame.h"
#include "core/HistoryItem.h"
#include "core/module/FormFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxFormCopy.h"
#include "forms/FormsExpView.h"
#include "forms/FormsView.h"
#include "interview/TaxView.h"
#include "platform/base/MessageBox.h"
#include "platform/window/TestInput.h"
#include "tests/app/StartupFixture.h"

namespace {

// Runs the started program and checks which view comes up when theApp reopens what the user left.
// The helpers build form addresses and history entries, and Left installs them as a three-entry
// history whose middle entry is the one to come back to. A test then calls RestoreLastView, pumps
// the queued window work until it is idle, and looks at the frame's top view and both histories.
// The last two tests reach the same views through posted Back and Forward commands and through a
// save, a shutdown and a second start.
class RestoreLastView : public StartupFixture {
protected:
    // The base SetUp can return early with the test skipped or failed, so that is checked before
    // anything starts. The two scripts must be in the program folder before start-up, because the
    // tests move between the pages they define.
    void SetUp() override
    {
        StartupFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The interview's home page and one more page.
        WriteBytes(JoinPath(m_program, "IV_USInterview.ivs"), "<Name>\nHomePage\n\n</Question>\n</SCRIPT>\n");
        WriteBytes(JoinPath(m_program, "IV_USBasic.ivs"), "<Name>\nStart\n\n</Question>\n</SCRIPT>\n");
        CTestInput::Begin();
        StartShowingTheReturn();
    }
    // The base class shuts the program down first, so its windows are destroyed while the test
    // input is still in place; only then is the input reset.
    void TearDown() override
    {
        StartupFixture::TearDown();
        CTestInput::Reset();
    }
    // Also used for a second start within one test. The answer is queued after Start and before
    // the pump, since the question comes up while messages are pumped. A failed assertion here
    // ends only this helper, not its caller.
    void StartShowingTheReturn()
    {
        ASSERT_TRUE(Start());
        // California is offered once the first return shows.
        m_prompter.QueueMessageBox(IDNO);
        CTestInput::PumpUntilIdle();
        FailOnUnexpected();
    }

    // The module must be loaded, as its pointer is used unchecked. Copy 0, the default, gives an
    // address that names a form but no particular copy.
    static FormAddress Form(uint8_t module, const char* name, uint16_t copy = 0)
    {
        FormAddress a;
        a.module = module;
        a.form = theModuleList.GetModule(module)->GetFormManager()->GetFormId(name);
        a.copy = copy;
        return a;
    }
    // A federal W-2 copy that exists, and stays when its view closes.
    static FormAddress W2()
    {
        CFormManager* federal = theModuleList.GetModule(1)->GetFormManager();
        FormAddress a = Form(1, "USFW2");
        CTaxFormCopy* copy = federal->GetFormCopy(a.form, 1);
        // An existing first copy is reused, so repeated calls do not pile up copies. The number is
        // read back from the copy instead of being taken as 1, and is 0 if no copy could be made.
        if (!copy)
            copy = federal->AddFormCopy(a.form, TRUE);
        if (copy)
            copy->SetFlags(CF_HASENTRIES, TRUE);
        a.copy = copy ? copy->GetCopyNumber() : 0;
        return a;
    }
    static std::unique_ptr<CHistoryItem> Entry(uint8_t kind, const FormAddress& a, const char* module,
                                               int32_t detail = 0)
    {
        auto item = std::make_unique<CHistoryItem>(kind, 0, a, detail);
        item->m_strModule = module;
        return item;
    }
    // Builds a page entry, whose InterviewPage the history item then owns. The module name is
    // FEDERAL even when the address points to another module, as in the California page case,
    // where only the address names module 2.
    static std::unique_ptr<CHistoryItem> Page(const char* script, const char* name, const FormAddress& a)
    {
        auto page = std::make_unique<InterviewPage>();
        page->m_bFromRecord = 1;
        page->m_bClosed = 1;
        page->m_strScript = script;
        page->m_strName = name;
        page->m_address = a;
        auto item = std::make_unique<CHistoryItem>(0, std::move(page));
        item->m_strModule = "FEDERAL";
        return item;
    }
    // The history as start-up leaves it: an earlier entry, the one left,
    // and the home page the open added.
    static void Left(std::unique_ptr<CHistoryItem> left)
    {
        // The old history is dropped, so the result does not depend on earlier cases. The index,
        // 2, stands on the home page and the entry to restore is at 1, just before it. The report
        // entry at 0 brings the count to three; with two entries nothing is restored.
        theApp.m_arrHistory.clear();
        theApp.m_arrHistory.push_back(std::make_unique<CHistoryItem>(CHistoryItem::HK_REPORT, 1));
        theApp.m_arrHistory.push_back(std::move(left));
        theApp.m_arrHistory.push_back(Page("IV_USInterview", "HomePage", FormAddress{}));
        theApp.m_nHistoryIndex = 2;
    }
    static CTaxView* Interview()
    {
        CWnd* top = Frame()->GetTopView();
        return top && top->IsKindOf(RUNTIME_CLASS(CTaxView)) ? static_cast<CTaxView*>(top) : nullptr;
    }
    static CString CurrentPage()
    {
        CTaxView* view = Interview();
        const InterviewPage* page = view ? view->m_engine.GetCurrentPage() : nullptr;
        return page ? page->m_strName : CString("<none>");
    }
    static CFormsView* FormsView()
    {
        CWnd* top = Frame()->GetTopView();
        return top && top->IsKindOf(RUNTIME_CLASS(CFormsView)) ? static_cast<CFormsView*>(top) : nullptr;
    }
};

}  // namespace

TEST_F(RestoreLastView, EachKindReopensItsView)
{
    ASSERT_EQ(CurrentPage(), "HomePage");
    const FormAddress w2 = W2();
    // The address given to the pages that did open their form. Two cases below share the script
    // IV_USBasic and the page Start and differ only in this address: with it Start comes back,
    // with an empty one the interview stays on HomePage.
    const FormAddress federalForm{1, 0, w2.form, w2.copy, 0};
    struct {
        const char* what;
        std::unique_ptr<CHistoryItem> left;
        const CRuntimeClass* view;
        const char* page;  // the interview's page, for the interview
    } cases[] = {
        {"a form", Entry(CHistoryItem::HK_FORM, w2, "FEDERAL"), RUNTIME_CLASS(CFormsView), nullptr},
        {"a form with a detail", Entry(CHistoryItem::HK_FORMDETAIL, w2, "FEDERAL", 1), RUNTIME_CLASS(CFormsView),
         nullptr},
        {"an explorer position", Entry(CHistoryItem::HK_EXPLORER, Form(1, "USFW2"), "FEDERAL"),
         RUNTIME_CLASS(CFormsExpView), nullptr},
        {"an interview page", Page("IV_USBasic", "Start", federalForm), RUNTIME_CLASS(CTaxView), "Start"},
        {"the interview's exit page", Page("IV_USSTEP7", "EXIT", federalForm), RUNTIME_CLASS(CTaxView),
         "HomePage"},
        {"a page that never opened its form", Page("IV_USBasic", "Start", FormAddress{}), RUNTIME_CLASS(CTaxView),
         "HomePage"},
    };
    // Taken by reference because each entry is moved out of the table into the history, so a case
    // can run only once.
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins from the home page, so a view left by the previous case cannot pass for
        // a restored one. Left comes after the pump and replaces whatever entries this step added.
        theApp.OnViewHomePage();
        CTestInput::PumpUntilIdle();
        ASSERT_EQ(CurrentPage(), "HomePage");
        Left(std::move(c.left));
        theApp.RestoreLastView();
        CTestInput::PumpUntilIdle();
        CWnd* top = Frame()->GetTopView();
        ASSERT_NE(top, nullptr);
        EXPECT_TRUE(top->IsKindOf(c.view)) << top->GetRuntimeClass()->m_lpszClassName;
        if (c.page) {
            EXPECT_EQ(CurrentPage(), c.page);
        }
        // Reached only with a CFormsView on top. The view's class alone would not show that the
        // right W-2 copy was opened.
        if (CFormsView* forms = FormsView()) {
            EXPECT_EQ(forms->m_address.copy, w2.copy);
        }
        EXPECT_GE(theApp.m_arrHistory.size(), 3u);
    }
}

TEST_F(RestoreLastView, TwoEntriesRestoreNothing)
{
    theApp.m_arrHistory.clear();
    // Filled by hand because Left makes three entries. The same form entry is reopened in the test
    // above, so here only the shorter history keeps the interview in front.
    theApp.m_arrHistory.push_back(Entry(CHistoryItem::HK_FORM, W2(), "FEDERAL"));
    theApp.m_arrHistory.push_back(Page("IV_USInterview", "HomePage", FormAddress{}));
    theApp.RestoreLastView();
    CTestInput::PumpUntilIdle();
    EXPECT_NE(Interview(), nullptr);
    EXPECT_EQ(theApp.m_arrHistory.size(), 2u);
}

// The state left the return: nothing is reopened, the navigation history
// goes, and the interview goes on on the page it shows, which the page
// stack still holds.
TEST_F(RestoreLastView, AnEntryOfAStateNoLongerInTheReturnEmptiesTheHistoryOnly)
{
    ASSERT_GE(theModuleList.GetCount(), 2);
    CTaxModule* california = theModuleList.GetModule(2);
    const FormAddress caForm = Form(2, "CAF540", 1);
    struct {
        const char* what;
        std::unique_ptr<CHistoryItem> left;
    } cases[] = {
        {"a form", Entry(CHistoryItem::HK_FORM, caForm, "CA")},
        {"an explorer position", Entry(CHistoryItem::HK_EXPLORER, caForm, "CA")},
        {"a form with a detail whose copy is gone", Entry(CHistoryItem::HK_FORMDETAIL, caForm, "CA", 1)},
        {"a page", Page("IV_CAInterview", "Start", caForm)},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case depends on California being out of the return, so this is checked anew for each
        // entry, along with the starting page.
        ASSERT_FALSE(california->IsInReturn());
        ASSERT_EQ(CurrentPage(), "HomePage");
        // Counted before the restore, because the two histories must part ways: m_arrHistory goes
        // from three entries to none and its index from 2 to 0, while m_arrPageHistory keeps its
        // size.
        const size_t pages = theApp.m_arrPageHistory.size();
        ASSERT_GT(pages, 0u);
        Left(std::move(c.left));
        theApp.RestoreLastView();
        CTestInput::PumpUntilIdle();
        EXPECT_TRUE(theApp.m_arrHistory.empty());
        EXPECT_EQ(theApp.m_nHistoryIndex, 0);
        EXPECT_EQ(theApp.m_arrPageHistory.size(), pages);
        EXPECT_EQ(CurrentPage(), "HomePage");
        // The interview reads its page again.
        theApp.OnViewHomePage();
        CTestInput::PumpUntilIdle();
        EXPECT_NE(Interview(), nullptr);
    }
}

// From the main window, as the tool bar and the page buttons send them.
TEST_F(RestoreLastView, BackAndForwardFromTheMainWindow)
{
    // At least one entry is needed for Back to have somewhere to go. With one entry, opening the
    // form makes two, Back moves the index to 0, and Forward returns to the form with the count
    // still two.
    const size_t before = theApp.m_arrHistory.size();
    ASSERT_GE(before, 1u);
    FormAddress w2 = W2();
    ASSERT_TRUE(theApp.OpenFormView(&w2, TRUE, FORM_PARENT_NONE));
    CTestInput::PumpUntilIdle();
    ASSERT_NE(FormsView(), nullptr);
    ASSERT_EQ(theApp.m_arrHistory.size(), before + 1);

    // Posted, not called, so the command runs only when the queue is pumped, by way of the main
    // window.
    Frame()->PostMessage(WM_COMMAND, ID_GO_BACK, 0);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(CurrentPage(), "HomePage");
    EXPECT_EQ(theApp.m_nHistoryIndex, int(before) - 1);

    Frame()->PostMessage(WM_COMMAND, ID_GO_FORWARD, 0);
    CTestInput::PumpUntilIdle();
    ASSERT_NE(FormsView(), nullptr);
    EXPECT_EQ(FormsView()->m_address.copy, w2.copy);
    EXPECT_EQ(theApp.m_arrHistory.size(), before + 1);
}

// The return saved while a form showed opens on that form at the next start.
TEST_F(RestoreLastView, TheNextStartComesBackToTheFormLeft)
{
    FormAddress w2 = W2();
    ASSERT_TRUE(theApp.OpenFormView(&w2, TRUE, FORM_PARENT_NONE));
    CTestInput::PumpUntilIdle();
    theApp.GetDocument()->SetModifiedFlag(FALSE);
    const CString path = Path("left-on-a-form.vl1");
    ASSERT_TRUE(theApp.GetDocument()->OnSaveDocument(path));
    Shutdown();
    // Written after the shutdown, so nothing the ending run stores under this key can replace it.
    // The next start gets no arguments and finds the saved return through this value.
    theProfile().WriteProfileString("DATA", "LAST FILE OPENED", path);

    StartShowingTheReturn();
    ASSERT_NE(FormsView(), nullptr);
    EXPECT_EQ(FormsView()->m_address.form, w2.form);
}
