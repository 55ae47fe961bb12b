// Back and Forward over the navigation history of the program's modules:
// which entries can still be reopened, where the current entry ends, the
// update handlers, the entries the form window and the explorer keep up to
// date, and the interview's page stack following the history's numbering.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppCommandIds.h"
#include "app/TaxApp.h"
#include "core/HistoryItem.h"
#include "core/TaxModule.h"
#include "core/module/FormManager.h"
#include "core/module/TaxFormCopy.h"
#include "interview/HistoryEntryChecks.h"
#include "interview/MainViews.h"
#include "platform/framework/CmdUI.h"
#include "tests/support/ModuleScene.h"

namespace {

// Stands for the main window: records which view each replay asks for.
class CRecordingViews : public IMainViews, public IShellViews {
public:
    // The BOOL is not recorded, so a test sees just the page name and the back and branch numbers,
    // for instance "page Wages back 1 branch 0".
    void OpenInterview(InterviewPage* request, WORD back, BOOL, WORD branch) override
    {
        opened.push_back("page " + request->m_strName.str() + " back " + std::to_string(back) + " branch " +
                         std::to_string(branch));
    }
    // A null position is written as form 0, and the last flag is dropped.
    void OpenFormsExplorer(const FormAddress* position, BOOL fromHistory, BOOL) override
    {
        opened.push_back("explorer " + std::to_string(position ? position->form : 0) +
                         (fromHistory ? " from history" : ""));
    }
    void OpenReport(int reportType, BOOL) override { opened.push_back("report " + std::to_string(reportType)); }
    BOOL OpenFormView(FormAddress* address, BOOL, int parentMode) override
    {
        opened.push_back("form " + std::to_string(address->form) + "/" + std::to_string(address->copy) + " mode " +
                         std::to_string(parentMode));
        // TRUE is answered for each address, so whether an entry can be reopened has to be settled
        // before the view is asked.
        return TRUE;
    }
    std::vector<std::string> opened;
};

// Loads the scene, puts the recording views in place of the program's own and keeps one federal
// and one California address at hand. The history lives in the global theApp, which outlasts the
// test, so SetUp and TearDown both clear it.
class HistoryNavigation : public testing::Test {
protected:
    void SetUp() override
    {
        // A failed load ends SetUp here and skips the test body, but googletest still runs
        // TearDown.
        ASSERT_TRUE(m_scene.Load());
        // After the scene's services, which are the running program's.
        InstallService<IMainViews>(&m_views);
        InstallService<IShellViews>(&m_views);
        m_scene.JoinCalifornia();
        theApp.ClearHistory();
        m_w2 = m_scene.Address(FEDERAL, m_scene.AddCopy(FEDERAL, "USFW2"));
        // A copy is added only if the scene has none yet; the first number listed is then used
        // either way.
        if (m_scene.CopyNumbers(CALIFORNIA, "CAF540").empty())
            m_scene.AddCopy(CALIFORNIA, "CAF540");
        m_caForm = m_scene.Address(CALIFORNIA, m_scene.Copy(CALIFORNIA, "CAF540", m_scene.CopyNumbers(CALIFORNIA, "CAF540")[0]));
        // Form 0 is also what the setter test prints for an entry without an address, so a zero
        // here would make its results ambiguous.
        ASSERT_NE(m_caForm.form, 0);
    }
    void TearDown() override
    {
        theApp.ClearHistory();
        // m_views is destroyed with the fixture right after this. The services must point back at
        // theApp first, or the next user would follow a dangling pointer.
        InstallService<IMainViews>(&theApp);
        InstallService<IShellViews>(&theApp);
    }

    // The constructor's second argument stays 0; the module is told by the name put into
    // m_strModule afterwards. The default kind 1 is a plain form, and detail matters for
    // HK_FORMDETAIL.
    static std::unique_ptr<CHistoryItem> Form(const FormAddress& a, const char* module, uint8_t kind = 1,
                                              int32_t detail = 0)
    {
        auto item = std::make_unique<CHistoryItem>(kind, 0, a, detail);
        item->m_strModule = module;
        return item;
    }
    static std::unique_ptr<CHistoryItem> Page(const char* name, const FormAddress& a, const char* module = "FEDERAL")
    {
        // The address goes into the page, not into the entry. GetAddress() of such an entry is
        // null, and the form has to be reached through GetPage().
        auto page = std::make_unique<InterviewPage>();
        page->m_strScript = "IV_USInterview";
        page->m_strName = name;
        page->m_address = a;
        auto item = std::make_unique<CHistoryItem>(0, std::move(page));
        item->m_strModule = module;
        return item;
    }
    static std::unique_ptr<CHistoryItem> Report(uint8_t type)
    {
        // The type ends up in the entry's m_nModule, where the tests read it back to tell one
        // report from another. No module name is set.
        return std::make_unique<CHistoryItem>(CHistoryItem::HK_REPORT, type);
    }
    // The entries appended in turn, the last one current.
    static void Fill(std::vector<std::unique_ptr<CHistoryItem>> items)
    {
        theApp.ClearHistory();
        // AddHistory answers the new position but leaves the current index alone, and it cuts
        // whatever lies after that index. Moving the index after each append keeps the earlier
        // entries: three items give 0, 1, 2.
        for (auto& item : items)
            theApp.SetHistoryIndex(theApp.AddHistory(std::move(item)));
    }
    static FormAddress Gone(FormAddress a)
    {
        // Form and module stay valid and just the copy number changes, so a refusal can come from
        // the copy alone. The tests count on the scene having no copy 40.
        a.copy = 40;
        return a;
    }

    CModuleScene m_scene;
    CRecordingViews m_views;
    FormAddress m_w2, m_caForm;
};

}  // namespace

// Each row is asked twice, once for Back and once for Forward. The answers differ in one row: a
// page whose form copy is gone is refused going back but still accepted going forward. The row for
// another state differs from the plain state form only in the module name "AZ", so that name alone
// makes it unusable.
TEST_F(HistoryNavigation, WhichEntriesBackAndForwardMayStopAt)
{
    const FormAddress none{};
    FormAddress noModule = m_w2;
    // Form and copy still name the W-2. With module 0 and an empty module name the entry counts as
    // usable.
    noModule.module = 0;
    const struct {
        const char* what;
        std::unique_ptr<CHistoryItem> item;
        bool californiaInReturn;
        bool back, forward;
    } cases[] = {
        {"federal form", Form(m_w2, "FEDERAL"), true, true, true},
        {"form without module", Form(noModule, ""), true, true, true},
        {"state form", Form(m_caForm, "CA"), true, true, true},
        {"state form, state taken out", Form(m_caForm, "CA"), false, false, false},
        {"state form made for another state", Form(m_caForm, "AZ"), true, false, false},
        {"page before its form opened", Page("A", none), true, true, true},
        {"page of a copy that is gone", Page("A", Gone(m_w2)), true, false, true},
        {"state page, state taken out", Page("A", m_caForm, "CA"), false, false, false},
        {"explorer", Form(m_caForm, "CA", CHistoryItem::HK_EXPLORER), false, true, true},
        {"report", Report(1), false, true, true},
        {"form with detail", Form(m_w2, "FEDERAL", CHistoryItem::HK_FORMDETAIL, 1), true, true, true},
        {"form with detail, copy deleted", Form(Gone(m_w2), "FEDERAL", CHistoryItem::HK_FORMDETAIL, 1), true,
         false, false},
        {"unknown kind", std::make_unique<CHistoryItem>(8, 0), true, false, false},
    };
    // The rows own their entries through unique_ptr and cannot be copied, hence the reference.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set for each row, since the row before may have left California out.
        m_scene.Module(CALIFORNIA)->SetInReturn(c.californiaInReturn);
        EXPECT_EQ(IsUsableHistoryEntry(*c.item, TRUE) != FALSE, c.back);
        EXPECT_EQ(IsUsableHistoryEntry(*c.item, FALSE) != FALSE, c.forward);
    }
}

// Starts at entry 3. The first Back passes over 2 and 1 and lands on 0; the second finds nothing
// before 0 and stays. Forward then passes over 1, stops at 2, which is usable in this direction,
// and the last one reaches 3.
TEST_F(HistoryNavigation, BackAndForwardSkipWhatCannotBeReopened)
{
    std::vector<std::unique_ptr<CHistoryItem>> items;
    items.push_back(Form(m_w2, "FEDERAL"));
    items.push_back(Form(m_caForm, "CA"));          // California leaves the return
    items.push_back(Page("Wages", Gone(m_w2)));      // skipped going back only
    items.push_back(Report(2));
    Fill(std::move(items));
    // Taken out only after the entries are in place, as happens when a state is removed while the
    // history still names it.
    m_scene.Module(CALIFORNIA)->SetInReturn(FALSE);

    theApp.OnGoBack();
    theApp.OnGoBack();
    EXPECT_EQ(theApp.m_nHistoryIndex, 0);
    theApp.OnGoForward();
    EXPECT_EQ(theApp.m_nHistoryIndex, 2);
    theApp.OnGoForward();
    EXPECT_EQ(theApp.m_nHistoryIndex, 3);
    const std::string w2 = "form " + std::to_string(m_w2.form) + "/" + std::to_string(m_w2.copy) + " mode 0";
    // The W-2 appears once, which shows that the second Back opened nothing. The page is replayed
    // with back 1 although it was reached by Forward.
    EXPECT_EQ(m_views.opened, (std::vector<std::string>{w2, "page Wages back 1 branch 0", "report 2"}));
}

// With nothing usable the view shown keeps its entry, so the next move
// appends after it instead of cutting it off.
TEST_F(HistoryNavigation, NothingUsableLeavesTheCurrentEntry)
{
    const struct {
        const char* what;
        bool forward;
        int start;
    } cases[] = {{"back from 1 over a state form", false, 1}, {"forward from 0 over a state form", true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous row took California out of the return, so it is put back before the entries
        // are built.
        m_scene.Module(CALIFORNIA)->SetInReturn(TRUE);
        std::vector<std::unique_ptr<CHistoryItem>> items;
        // The report sits at the start index in both rows and the state form on the side the move
        // goes to: entries 0 and 1 are form and report for Back, report and form for Forward.
        items.push_back(c.forward ? Report(1) : Form(m_caForm, "CA"));
        items.push_back(c.forward ? Form(m_caForm, "CA") : Report(1));
        Fill(std::move(items));
        // Fill leaves the index on the last entry, 1, which is wrong for the forward row.
        theApp.m_nHistoryIndex = c.start;
        m_scene.Module(CALIFORNIA)->SetInReturn(FALSE);
        m_views.opened.clear();

        c.forward ? theApp.OnGoForward() : theApp.OnGoBack();
        EXPECT_EQ(theApp.m_nHistoryIndex, c.start);
        EXPECT_TRUE(m_views.opened.empty());
        theApp.SetHistoryIndex(theApp.AddHistory(Report(2)));
        // Going back from 1 keeps both entries and appends a third, 1 + 2 = 3. Going forward from
        // 0 loses the state form ahead, and the new report takes its place, 0 + 2 = 2.
        ASSERT_EQ(theApp.m_arrHistory.size(), size_t(c.start) + 2);
        // Still the report of type 1 that was current before the move.
        EXPECT_EQ(theApp.m_arrHistory[c.start]->m_nModule, 1);
    }
}

// Reports are usable in both directions, so in the table the position alone decides. With index -1
// entry 0 still lies ahead, which leaves Forward enabled and Back greyed.
TEST_F(HistoryNavigation, TheButtonsFollowTheEntriesAroundTheCurrentOne)
{
    const struct {
        const char* what;
        int entries;
        int index;
        bool back, forward, history;
    } cases[] = {
        {"empty", 0, 0, false, false, false},     {"one", 1, 0, false, false, true},
        {"three, at the first", 3, 0, false, true, true}, {"three, in the middle", 3, 1, true, true, true},
        {"three, at the last", 3, 2, true, false, true},  {"no entry current", 3, -1, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::unique_ptr<CHistoryItem>> items;
        for (int i = 0; i < c.entries; ++i)
            items.push_back(Report(1));
        Fill(std::move(items));
        // Replaces the index Fill set. The empty row gets 0, an index with no entry behind it.
        theApp.m_nHistoryIndex = c.index;
        for (const auto& [id, enabled] : {std::pair{ID_GO_BACK, c.back}, std::pair{ID_GO_FORWARD, c.forward},
                                          std::pair{ID_VIEW_HISTORY, c.history}}) {
            // A new object for each button, so that the state left by one handler cannot pass for
            // the answer of the next.
            CTestCmdUI ui;
            ui.m_nID = id;
            // An id without a handler would also end up disabled, so the result is checked to tell
            // that from a handler that greys the button.
            EXPECT_TRUE(ui.DoUpdate(&theApp, TRUE)) << id;
            EXPECT_EQ(ui.m_bEnabled != FALSE, enabled) << id;
        }
    }

    // Forward is greyed before a form with a detail whose copy was deleted.
    std::vector<std::unique_ptr<CHistoryItem>> items;
    items.push_back(Report(1));
    items.push_back(Form(m_w2, "FEDERAL", CHistoryItem::HK_FORMDETAIL, 2));
    Fill(std::move(items));
    theApp.m_nHistoryIndex = 0;
    CTestCmdUI ui;
    ui.m_nID = ID_GO_FORWARD;
    theApp.OnUpdateGoForward(&ui);
    EXPECT_TRUE(ui.m_bEnabled);
    m_scene.Manager(FEDERAL)->DeleteFormCopy(m_scene.Copy(FEDERAL, "USFW2", m_w2.copy));
    // The same object is used again and is still enabled from the first call, so the handler has
    // to clear it. The history itself was not touched: the entry ahead is judged afresh at each
    // update.
    theApp.OnUpdateGoForward(&ui);
    EXPECT_FALSE(ui.m_bEnabled);
}

// Entries name pages by index: when a move cuts the entries ahead, the
// pages of the cut entries have none any more.
TEST_F(HistoryNavigation, ANewViewAfterTwoBacksCutsTwoEntriesAndTheirPages)
{
    std::vector<std::unique_ptr<CHistoryItem>> items;
    for (int i = 0; i < 4; ++i)
        items.push_back(Report(1));
    Fill(std::move(items));
    // Added after Fill, whose ClearHistory would have emptied the page list too. The -1 stands for
    // a page that names no entry.
    for (int32_t id : {0, 1, 2, 3, -1}) {
        auto page = std::make_unique<InterviewPage>();
        page->m_nPageId = id;
        theApp.m_arrPageHistory.push_back(std::move(page));
    }
    theApp.OnGoBack();
    theApp.OnGoBack();
    ASSERT_EQ(theApp.m_nHistoryIndex, 1);

    // From index 1 the entries 2 and 3 are cut and the form becomes the new entry 2, leaving
    // three.
    EXPECT_EQ(theApp.AddFormHistory(&m_w2, 0), 2);
    ASSERT_EQ(theApp.m_arrHistory.size(), 3u);
    EXPECT_EQ(theApp.m_arrHistory[2]->GetKind(), CHistoryItem::HK_FORM);
    std::vector<int32_t> ids;
    for (const auto& page : theApp.m_arrPageHistory.Pages())
        ids.push_back(page->m_nPageId);
    // The page that named 2 must not keep that number, or it would now point at the form just
    // added.
    EXPECT_EQ(ids, (std::vector<int32_t>{0, 1, -1, -1, -1}));
}

// A null address, a module that is not loaded and a missing copy are each refused before the
// history is touched, so the size stays 1 and the index 0.
TEST_F(HistoryNavigation, NothingAddedAnswersMinusOneAndKeepsTheCurrentEntry)
{
    Fill({});
    theApp.SetHistoryIndex(theApp.AddHistory(Report(1)));
    FormAddress unloaded = m_w2;
    unloaded.module = 9;
    EXPECT_EQ(theApp.AddFormHistory(nullptr, 0), -1);
    EXPECT_EQ(theApp.AddFormHistory(&unloaded, 0), -1);
    const FormAddress gone = Gone(m_w2);
    EXPECT_EQ(theApp.AddFormHistory(&gone, 1), -1);
    EXPECT_EQ(theApp.AddInterviewHistory(nullptr), -1);
    EXPECT_EQ(theApp.AddExplorerHistory(nullptr), -1);
    EXPECT_EQ(theApp.AddExplorerHistory(&unloaded), -1);
    EXPECT_EQ(theApp.m_arrHistory.size(), 1u);
    EXPECT_EQ(theApp.m_nHistoryIndex, 0);

    // A detail other than 0 gives the entry the kind HK_FORMDETAIL; with 0 it is a plain form.
    EXPECT_EQ(theApp.AddFormHistory(&m_w2, 2), 1);
    EXPECT_EQ(theApp.m_arrHistory[1]->GetKind(), CHistoryItem::HK_FORMDETAIL);
    EXPECT_EQ(theApp.m_arrHistory[1]->GetTitle(), "Federal Form W-2");
    // Answering 2 shows that AddFormHistory moved the current index itself, unlike AddHistory. Had
    // it stayed at 0, the W-2 entry would have been cut and the answer would be 1.
    EXPECT_EQ(theApp.AddExplorerHistory(&m_caForm), 2);
    EXPECT_EQ(theApp.m_nHistoryIndex, 2);
}

// Addresses go into the entries of forms, explorer positions and forms
// with a detail; a page address into an interview entry; nothing else
// and no index out of range changes.
TEST_F(HistoryNavigation, EachSetterWritesOnlyIntoItsKinds)
{
    std::vector<std::unique_ptr<CHistoryItem>> items;
    items.push_back(Form(m_w2, "FEDERAL"));
    items.push_back(Page("A", FormAddress{}));
    items.push_back(Form(m_w2, "FEDERAL", CHistoryItem::HK_EXPLORER));
    items.push_back(Report(1));
    items.push_back(Form(m_w2, "FEDERAL", CHistoryItem::HK_FORMDETAIL, 1));
    Fill(std::move(items));

    // What each entry holds, the address form (or its page's) and its title.
    auto held = [](size_t i) {
        // Entries with an address of their own come first, then pages; a report has neither and
        // gives form 0. With an empty title the text ends in a space, as in "0 ".
        CHistoryItem& item = *theApp.m_arrHistory[i];
        uint16_t form = 0;
        if (const FormAddress* a = item.GetAddress())
            form = a->form;
        else if (const InterviewPage* page = item.GetPage())
            form = page->m_address.form;
        return std::to_string(form) + " " + item.GetTitle().str();
    };
    const std::string ca = std::to_string(m_caForm.form) + " ";
    const std::string w2 = std::to_string(m_w2.form) + " ";
    CString name, title;
    m_scene.Module(CALIFORNIA)->GetDisplayName(name);
    m_scene.Module(CALIFORNIA)->GetFormTitle(title, m_caForm.form);
    // The expected title is the module's display name, a space and the form's title, taken from
    // the module itself.
    const std::string caTitled = ca + (name + " " + title).str();
    // The setters are called through plain function pointers, which works because the lambdas
    // capture nothing and theApp is global. Each list gives the outcome for entries 0 to 4 in
    // order.
    const struct {
        const char* what;
        void (*set)(int, const FormAddress&);
        std::vector<std::string> after;
    } cases[] = {
        {"form ref", [](int i, const FormAddress& a) { theApp.SetHistoryFormRef(i, a); },
         {ca, "0 ", ca, "0 ", ca}},
        {"form title", [](int i, const FormAddress& a) { theApp.SetHistoryFormTitle(i, a); },
         {caTitled, "0 ", caTitled, "0 ", caTitled}},
        {"page address", [](int i, const FormAddress& a) { theApp.SetHistoryPageAddress(i, a); },
         {w2, ca, w2, "0 ", w2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes what the previous row wrote: titles are emptied, addresses go back to the W-2 and
        // the page's address to zero.
        for (size_t i = 0; i < theApp.m_arrHistory.size(); ++i) {
            CHistoryItem& item = *theApp.m_arrHistory[i];
            item.m_strTitle.Empty();
            if (FormAddress* a = item.GetAddress())
                *a = m_w2;
            else if (InterviewPage* page = item.GetPage())
                page->m_address = FormAddress{};
        }
        // Five entries make 0 to 4 valid, so -1 and 5 try both ends out of range.
        for (int i = -1; i <= 5; ++i)
            c.set(i, m_caForm);
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(held(i), c.after[i]) << i;
    }
    // The page carries the position of its entry, given when it was added, and writing an address
    // leaves that number alone.
    EXPECT_EQ(theApp.m_arrHistory[1]->GetPage()->m_nPageId, 1);
}
