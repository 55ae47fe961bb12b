// The report view in the top pane of a two-row splitter, through a host of
// the test's own: opening each type, the same report again, a failed
// creation, the caption given back, the sort buttons, the e-file error
// page found in any letter case, and its pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TaxApp.h"
#include "core/HistoryItem.h"
#include "core/Money.h"
#include "core/TaxDate.h"
#include "core/TaxModuleList.h"
#include "core/module/FieldTypes.h"
#include "kit/DIBitmap.h"
#include "output/ReportDlgTile.h"
#include "output/ReportView.h"
#include "output/ReportViewHost.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/framework/CreateContext.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/SplitterWnd.h"
#include "platform/framework/View.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowTree.h"
#include "tests/output/PrintTestSupport.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/support/Gallery.h"

// What the panes hold before a report comes.
class CReportTestPaneView : public CView {
    // The splitter makes its panes from a runtime class, so this view needs dynamic creation to be
    // usable with RUNTIME_CLASS in CreateView.
    DECLARE_DYNCREATE(CReportTestPaneView)

public:
    void OnDraw(CDC*) override {}
};

IMPLEMENT_DYNCREATE(CReportTestPaneView, CView)

namespace {

// Sends the command a button click would send straight to the window. SendMessage returns only
// after the handler has run, so a caller can test the outcome on the next line. The button itself
// is not clicked, so a changed check mark comes from the handler.
void Press(CWnd* window, int id) { window->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED)); }

class ReportFrame : public CFrameWnd {
public:
    CSplitterWnd m_wndSplitter;

    // Runs inside the frame's Create, so both panes exist once Create has returned. The top row
    // gets 70 percent of the height: a cy of 600 gives rows of 420 and 180. Returning FALSE when
    // the splitter or either pane fails makes the frame's creation fail too.
    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override
    {
        if (!m_wndSplitter.CreateStatic(this, 2, 1))
            return FALSE;
        const int top = cs->cy * 70 / 100;
        return m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CReportTestPaneView), CSize(cs->cx, top), context) &&
               m_wndSplitter.CreateView(1, 0, RUNTIME_CLASS(CReportTestPaneView), CSize(cs->cx, cs->cy - top),
                                        context);
    }
};

// The main window's side, as the application gives it, over the frame.
class TestHost : public IReportViewHost {
public:
    // Not owned here. SetUp must set it before the first report is opened, because most of the
    // host's calls go through it.
    ReportFrame* frame = nullptr;
    // Makes ReplaceTopView give up after the old pane has been deleted, which leaves the top row
    // empty until ReopenInterview fills it.
    bool failCreation = false;
    int interviews = 0;
    // The text the tests expect to see again once no report is shown.
    CString caption = "Federal Interview";
    std::vector<std::pair<int, std::string>> history;

    CWnd* GetTopView() override { return frame->m_wndSplitter.GetPane(0, 0); }
    // Swaps the top pane: the old view is destroyed, the new one created from its class, given its
    // first update, and then laid out. A null result means the top pane is empty, and the caller
    // has to get it filled again.
    CView* ReplaceTopView(const CRuntimeClass* viewClass) override
    {
        CSplitterWnd& splitter = frame->m_wndSplitter;
        CRect client;
        frame->GetClientRect(&client);
        // The old view must go first, since a splitter pane holds one view at a time. Destroying a
        // report view can call RestoreCaption on this host, so the caption may change at this
        // point.
        splitter.DeleteView(0, 0);
        if (failCreation)
            return nullptr;
        CCreateContext context;
        context.m_pNewViewClass = viewClass;
        context.m_pCurrentFrame = frame;
        if (!splitter.CreateView(0, 0, viewClass, client.Size(), &context))
            return nullptr;
        // The class passed in must derive from CView, because the result of the cast is used at
        // once.
        auto* view = dynamic_cast<CView*>(splitter.GetPane(0, 0));
        view->OnInitialUpdate();
        // Asks for a top row as high as the whole client area, with no minimum, which leaves the
        // bottom row no room. The new height takes effect only in the RecalcLayout that follows.
        splitter.SetRowInfo(0, client.Height(), 0);
        splitter.RecalcLayout();
        return view;
    }
    // Puts the plain pane view back in the top row. It relies on that row being empty, as a failed
    // ReplaceTopView leaves it. The counter lets the tests tell how often the interview was asked
    // for.
    void ReopenInterview() override
    {
        ++interviews;
        CCreateContext context;
        CRect client;
        frame->GetClientRect(&client);
        frame->m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CReportTestPaneView), client.Size(), &context);
    }
    CString ShowReportBars(const CString& text) override
    {
        // Taken before the overwrite, so that the caller gets the earlier text and can hand it
        // back later through RestoreCaption.
        const CString before = caption;
        caption = text;
        return before;
    }
    void RestoreCaption(const CString& text) override { caption = text; }
    void AddReportHistory(int type, const CString& title) override { history.emplace_back(type, title.c_str()); }
};

class ReportViewTest : public TaxPrintTest {
protected:
    void SetUp() override
    {
        // The base fixture and the loaded return come first, since the forms below are added to
        // the manager of module 1, which must already be in the list.
        TaxPrintTest::SetUp();
        LoadReturn(false);
        m_federal = FakeManagerOf(theModuleList.GetModule(1));
        m_business = m_federal->AddForm({.name = "USWSCHC"});
        m_group = m_federal->AddForm({.name = "USW4562"});
        std::vector<FakeFieldDef> fields;
        // The fields are grouped by type: text, one date, then money. AddAsset looks them up by
        // these names, so a name changed here must be changed there as well.
        for (const char* name : {"BUSNAME", "ASSETNAME", "LIFE", "CONV", "METHOD"})
            fields.push_back({.name = name, .type = FT_TEXT});
        fields.push_back({.name = "DPIS", .type = FT_DATE});
        for (const char* name : {"BASIS", "PRIOR", "DEPR", "NYDEPR"})
            fields.push_back({.name = name, .type = FT_MONEY});
        m_depr = m_federal->AddForm({.name = "USWDEPR", .fields = fields});

        m_host.frame = new ReportFrame;  // deletes itself with its window
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CReportTestPaneView);
        ASSERT_TRUE(m_host.frame->Create(nullptr, "Veltra 2001", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                         CRect(0, 0, 800, 600), nullptr, nullptr, 0, &context));
        // Lets the messages left from creating the window run out, so that they don't mix with
        // what a test does.
        CTestInput::PumpUntilIdle();
    }
    void TearDown() override
    {
        // The window is destroyed while the host is still installed, because a report view that is
        // still open gives its caption back as it goes. The base fixture is taken down only
        // afterwards.
        if (::IsWindow(m_host.frame->m_hWnd))
            m_host.frame->DestroyWindow();
        TaxPrintTest::TearDown();
    }
    // An asset of a new business, or of the owner's.
    FakeFormCopy* AddAsset(const char* business, const char* name, int32_t date, FakeFormCopy* owner = nullptr,
                           int64_t basis = 0)
    {
        // Without an owner, a new business copy is made with a group copy under it, and the asset
        // goes under that group. The group is returned, so passing it to the next call puts a
        // second asset in the same business.
        if (!owner)
            owner = m_federal->AddCopy(m_group, m_federal->AddCopy(m_business));
        FakeFormCopy* copy = m_federal->AddCopy(m_depr, owner);
        // Writes the text, date and money of a field together. Whatever is not passed becomes 0,
        // so a text field carries no stale number.
        auto set = [&](const char* field, const std::string& text, int32_t day = 0, int64_t money = 0) {
            FakeField* f = copy->Field(m_federal->GetFieldId(m_depr, field, 0));
            f->text = text;
            f->date = day;
            f->money = money;
        };
        // Derives the text from the same number that is stored, so the two forms of the amount
        // agree.
        auto amount = [&](const char* field, int64_t cents) {
            CString text;
            FormatMoney(0, cents, text);
            set(field, text.c_str(), 0, cents);
        };
        // The other amounts follow from the basis by integer division, which drops the remainder.
        // A basis of 1250000 gives 125000 prior, 250000 depreciation and 208333 for next year.
        amount("BASIS", basis);
        amount("PRIOR", basis / 10);
        amount("DEPR", basis / 5);
        amount("NYDEPR", basis / 6);
        set("BUSNAME", business);
        set("ASSETNAME", name);
        set("DPIS", CTaxDate(date).FormatShort().c_str(), date);
        set("LIFE", "5");
        set("CONV", "HY");
        set("METHOD", "200DB");
        return owner;
    }
    // Null when the top pane holds the plain pane view instead of a report, which is how the tests
    // tell the two apart.
    CReportView* Shown() { return dynamic_cast<CReportView*>(m_host.GetTopView()); }
    // Builds the page anew from the type and sort button of the open view. It does not read what
    // the window displays, and gives an empty string when no report is open.
    std::string Html()
    {
        CReportView* view = Shown();
        return view ? std::string(BuildDepreciationHtml(&theModuleList, view->GetType(),
                                                        view->GetButton(ID_REPORT_SORT_NAME).GetCheck()))
                    : std::string();
    }

    FakeFormManager* m_federal = nullptr;
    uint16_t m_business = 0, m_group = 0, m_depr = 0;
    TestHost m_host;
    // Declared after m_host, whose address it holds: members are destroyed in reverse order, so
    // the scope ends while the host still exists.
    CServiceScope<IReportViewHost> m_hostScope{&m_host};
};

}  // namespace

TEST_F(ReportViewTest, OpeningRecordsOnceAndReplacesAnotherType)
{
    CReportView::OpenReport(REPORT_VIEW_DEPRECIATION, FALSE);
    CReportView* first = Shown();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetType(), REPORT_VIEW_DEPRECIATION);
    EXPECT_EQ(m_host.caption, "Depreciation Summary Report");
    EXPECT_EQ(first->GetPageWindow().GetPageTitle(), "Depreciation Summary");

    // The same report again: nothing changes.
    CReportView::OpenReport(REPORT_VIEW_DEPRECIATION, FALSE);
    // The same pointer shows that the view was kept and not created again.
    EXPECT_EQ(Shown(), first);

    CReportView::OpenReport(REPORT_VIEW_NEXT_YEAR_DEPRECIATION, FALSE);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Shown()->GetType(), REPORT_VIEW_NEXT_YEAR_DEPRECIATION);
    EXPECT_EQ(Shown()->GetPageWindow().GetPageTitle(), "Next Year's Depreciation Summary");

    // From the history: no entry.
    CReportView::OpenReport(REPORT_VIEW_EFILE_ERRORS, TRUE);
    EXPECT_EQ(m_host.caption, "Electronic Filing Error Report");
    // Four calls leave two entries: the repeated report adds none, and neither does the one opened
    // with TRUE.
    EXPECT_EQ(m_host.history, (std::vector<std::pair<int, std::string>>{
                                  {REPORT_VIEW_DEPRECIATION, "Depreciation Summary"},
                                  {REPORT_VIEW_NEXT_YEAR_DEPRECIATION, "Next Year's Depreciation Summary"}}));
    EXPECT_EQ(m_host.interviews, 0);
}

TEST_F(ReportViewTest, AHistoryEntryReopensItsReportWithoutAnotherEntry)
{
    // The replay goes through the application's main views, as Back does.
    CServiceScope<IMainViews> views(&theApp);
    CHistoryItem entry(CHistoryItem::HK_REPORT, REPORT_VIEW_NEXT_YEAR_DEPRECIATION);
    entry.Replay(FALSE);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Shown()->GetType(), REPORT_VIEW_NEXT_YEAR_DEPRECIATION);
    EXPECT_TRUE(m_host.history.empty());
}

TEST_F(ReportViewTest, AFailedCreationGivesTheInterviewBack)
{
    m_host.failCreation = true;
    CReportView::OpenReport(REPORT_VIEW_DEPRECIATION, FALSE);
    EXPECT_EQ(m_host.interviews, 1);
    // The top row is filled again, but with the plain pane view, so Shown gives null.
    EXPECT_TRUE(m_host.GetTopView());
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(m_host.history.empty());
    EXPECT_EQ(m_host.caption, "Federal Interview");
}

TEST_F(ReportViewTest, TheCaptionComesBackWhenTheViewGoes)
{
    CReportView::OpenReport(REPORT_VIEW_DEPRECIATION, FALSE);
    CReportView::OpenReport(REPORT_VIEW_EFILE_ERRORS, FALSE);
    EXPECT_EQ(m_host.caption, "Electronic Filing Error Report");
    // The second report was opened over the first, yet the caption that returns is the one from
    // before both, not the title of the first report.
    m_host.frame->m_wndSplitter.DeleteView(0, 0);
    EXPECT_EQ(m_host.caption, "Federal Interview");
}

TEST_F(ReportViewTest, SortButtonsRebuildThePage)
{
    // Names and dates run in opposite order: "b" is of 1 March and "a" of 1 June, so sorting by
    // name and by date gives different pages.
    AddAsset("Shop", "b", CTaxDate::DmyToDayCount(1, 3, 2001));
    AddAsset("Shop", "a", CTaxDate::DmyToDayCount(1, 6, 2001));
    CReportView::OpenReport(REPORT_VIEW_DEPRECIATION, FALSE);
    CReportView* view = Shown();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->GetButton(ID_REPORT_SORT_NAME).GetCheck());
    Press(view, ID_REPORT_SORT_DATE);
    EXPECT_TRUE(view->GetButton(ID_REPORT_SORT_DATE).GetCheck());
    EXPECT_FALSE(view->GetButton(ID_REPORT_SORT_NAME).GetCheck());
    Press(view, ID_REPORT_SORT_NAME);
    EXPECT_TRUE(view->GetButton(ID_REPORT_SORT_NAME).GetCheck());
    EXPECT_NE(Html().find("Shop"), std::string::npos);
}

TEST_F(ReportViewTest, TheErrorPageIsFoundInAnyLetterCase)
{
    // The name is in small letters here, while the gallery test below writes it in capitals. The
    // title "Checked" occurs only in this page, so finding it in the view proves that this file
    // was loaded.
    WriteTextFile(JoinPath(ProgramFolder(), "efcheck.htm"),
                  "<HTML><HEAD><TITLE>Checked</TITLE></HEAD><BODY><P>Nothing to mend.</P></BODY></HTML>");
    CReportView::OpenReport(REPORT_VIEW_EFILE_ERRORS_AGAIN, FALSE);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Shown()->GetPageWindow().GetPageTitle(), "Checked");
    EXPECT_EQ(m_host.history, (std::vector<std::pair<int, std::string>>{
                                  {REPORT_VIEW_EFILE_ERRORS_AGAIN, "Electronic Filing Error Report"}}));
}

TEST_F(ReportViewTest, GalleryPictures)
{
    SetTestFontMetrics(false);
    // Supplies the background tile from a resource for the time of this test. It must outlive the
    // scope that installs it, so it is declared first.
    struct Tile : IMainFrameTile {
        Tile() { tile.LoadFromResource("IDB_GTILE3"); }
        CDIBitmap* GetTileBitmap() override { return &tile; }
        CDIBitmap tile;
    } tile;
    CServiceScope<IMainFrameTile> installed(&tile);
    // The group returned for the oven is reused for the van, so both fall under one business. The
    // third asset gets its own, with a date of 0 and with "&", "<" and ">" in its texts,
    // characters that have a meaning in HTML.
    FakeFormCopy* bakery = AddAsset("Main Street Bakery", "Oven", CTaxDate::DmyToDayCount(15, 3, 2001), nullptr, 1250000);
    AddAsset("Main Street Bakery", "Delivery van", CTaxDate::DmyToDayCount(2, 7, 1999), bakery, 2890000);
    AddAsset("Corner Office & Co", "Desk <oak>", 0, nullptr, 84000);
    const std::string page = std::string(VELTRA_TEST_SOURCE_DIR) + "/../data/EFCHECK.HTM";
    WriteTextFile(JoinPath(ProgramFolder(), "EFCHECK.HTM"), ReadTextFile(CString(page.c_str())));
    struct Shot {
        int type;
        const char* name;
    } shots[] = {{REPORT_VIEW_DEPRECIATION, "output-reportview-depreciation.png"},
                 {REPORT_VIEW_NEXT_YEAR_DEPRECIATION, "output-reportview-next-year.png"},
                 {REPORT_VIEW_EFILE_ERRORS, "output-reportview-efile-errors.png"}};
    for (const Shot& shot : shots) {
        CReportView::OpenReport(shot.type, TRUE);
        CTestInput::PumpUntilIdle();
        // RDW_UPDATENOW paints the frame and its children before the call returns, so the picture
        // taken next shows the report just opened.
        m_host.frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        EXPECT_TRUE(SaveToGallery(*GetWindowImage(m_host.frame->m_hWnd), shot.name));
    }
}
