// The navigation history list: which entries it lists, how each kind is
// reopened, the checks a double-click and Enter make before they reopen an
// entry, and how a line is drawn.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/AppServices.h"
#include "core/HistoryItem.h"
#include "core/TaxModule.h"
#include "interview/HistoryWnd.h"
#include "interview/InterviewHost.h"
#include "interview/MainViews.h"
#include "kit/TaxMessages.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/window/Cursor.h"
#include "platform/window/Keys.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowClass.h"
#include "tests/support/Gallery.h"
#include "tests/support/ModuleScene.h"

namespace {

// Tests compare each message whole with what the prompter was asked, so the line break and the
// space after it count too.
constexpr const char* kFormGone = "The form selected from the history list no longer exists.\r\n ";
constexpr const char* kStateGone = "You no longer have the state module attached to this return.\r\n ";

// Where the replayed entries went: the view switches and the forms view.
class Switches : public IMainViews, public IShellViews {
public:
    CWnd* GetTopView() override { return top; }
    // Notes the call as the name followed by back, relayout and branch, so a page named Wages
    // opened with 1, TRUE and 1 reads "interview Wages 1 1 1". Tests match these strings exactly,
    // so changing the format means changing the expected calls.
    void OpenInterview(InterviewPage* page, WORD back, BOOL relayout, WORD branch) override
    {
        calls.push_back("interview " + std::string(page->m_strName.c_str()) + " " + std::to_string(back) + " " +
                        std::to_string(relayout) + " " + std::to_string(branch));
    }
    void OpenFormsExplorer(const FormAddress* position, BOOL fromHistory, BOOL stateMode) override
    {
        calls.push_back("explorer " + std::to_string(position->form) + " " + std::to_string(fromHistory) + " " +
                        std::to_string(stateMode));
    }
    void OpenReport(int type, BOOL noHistory) override
    {
        calls.push_back("report " + std::to_string(type) + " " + std::to_string(noHistory));
    }
    BOOL OpenFormView(FormAddress* address, BOOL addToHistory, int parentMode) override
    {
        // The address is written as module/form/copy, followed by the history flag and the parent
        // mode. A form replayed from the history is expected to end in "0 0": not added again, and
        // without a parent mode.
        calls.push_back("form " + std::to_string(address->module) + "/" + std::to_string(address->form) + "/" +
                        std::to_string(address->copy) + " " + std::to_string(addToHistory) + " " +
                        std::to_string(parentMode));
        return TRUE;
    }

    // SetUp points this at the top window. Null stands for having no main window to ask.
    CWnd* top = nullptr;
    std::vector<std::string> calls;
};

// The history the shell keeps.
class History : public IInterviewHost {
public:
    const CHistoryArray& GetHistory() override { return entries; }
    void SetHistoryIndex(int index) override { current = index; }

    CHistoryArray entries;
    // Minus one means that no entry was reopened. A replay from the list moves it to the index of
    // the entry, which is 0 when the history holds just one.
    int current = -1;
};

// The top view, which stores its pending entry or refuses to.
class TopView : public CWnd {
public:
    // Nonzero lets the list go on to reopen an entry; zero is the refusal to leave the current
    // one.
    LRESULT answer = 1;
    int asked = 0;

protected:
    LRESULT OnCommitEntry(WPARAM, LPARAM)
    {
        // Counted before answering, so a refused request shows up as well.
        ++asked;
        return answer;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TopView, CWnd)
    ON_MESSAGE(WM_TAX_COMMITENTRY, OnCommitEntry)
END_MESSAGE_MAP()

std::unique_ptr<CHistoryItem> FormEntry(const char* title, const char* module, const FormAddress& a,
                                        uint8_t kind = CHistoryItem::HK_FORM, int32_t detail = 0)
{
    auto item = std::make_unique<CHistoryItem>(kind, 0, a, detail);
    item->m_strTitle = title;
    item->m_strModule = module;
    return item;
}

// The title is what the list shows, while the name belongs to the page itself and is what
// OpenInterview receives. The script name is the same for all pages made here.
std::unique_ptr<CHistoryItem> PageEntry(const char* title, const char* module, const FormAddress& a,
                                        const char* name = "Wages")
{
    auto page = std::make_unique<InterviewPage>();
    page->m_strScript = "IV_USWages";
    page->m_strName = name;
    page->m_address = a;
    // The item takes over the page, so the page lives as long as its history entry.
    auto item = std::make_unique<CHistoryItem>(0, std::move(page));
    item->m_strTitle = title;
    item->m_strModule = module;
    return item;
}

std::unique_ptr<CHistoryItem> ReportEntry(const char* title, uint8_t type)
{
    auto item = std::make_unique<CHistoryItem>(CHistoryItem::HK_REPORT, type);
    item->m_strTitle = title;
    return item;
}

class HistoryList : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_scene.Load());
        // From here on the services resolve to the test's own objects. One Switches object stands
        // for both kinds of views, so the calls of either end up in one list, in order.
        m_historyScope = std::make_unique<CServiceScope<IInterviewHost>>(&m_history);
        m_shellScope = std::make_unique<CServiceScope<IShellViews>>(&m_switches);
        m_viewsScope = std::make_unique<CServiceScope<IMainViews>>(&m_switches);
        CTestInput::Begin();
        LPCTSTR cls = RegisterWindowClass(0, LoadCursor(nullptr, IDC_ARROW),
                                          static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ASSERT_TRUE(m_host.CreateEx(0, cls, "host", WS_POPUP | WS_VISIBLE, 100, 100, 320, 200, nullptr, nullptr));
        // The top window is never shown. It has to be a real window because the request to commit
        // the pending entry reaches it through its message map.
        ASSERT_TRUE(m_top.CreateEx(0, cls, "top", WS_CHILD, 0, 0, 10, 10, m_host.GetSafeHwnd(), nullptr));
        m_switches.top = &m_top;
        ASSERT_TRUE(m_list.Create(CRect(0, 0, 300, 160), &m_host, 113));
        m_list.ShowWindow(SW_SHOW);
        // AddCopy makes a W-2 copy for the test, while the 1040 address uses a copy the loaded
        // return already has.
        m_w2 = m_scene.Address(FEDERAL, m_scene.AddCopy(FEDERAL, "USFW2"));
        m_1040 = m_scene.Address(FEDERAL, m_scene.Copy(FEDERAL, "USF1040"));
        JoinCalifornia();
    }
    // California in the return with a copy of its Form 540.
    void JoinCalifornia()
    {
        m_scene.JoinCalifornia();
        // The check keeps repeated calls from adding another Form 540 each time, since one test
        // calls this before every run.
        if (m_scene.CopyNumbers(CALIFORNIA, "CAF540").empty())
            m_scene.AddCopy(CALIFORNIA, "CAF540");
        m_540 = m_scene.Address(CALIFORNIA, m_scene.Copy(CALIFORNIA, "CAF540", m_scene.CopyNumbers(CALIFORNIA, "CAF540")[0]));
    }
    void TearDown() override
    {
        // The list is a child of the host, so it goes first, while its parent still exists.
        m_list.DestroyWindow();
        m_host.DestroyWindow();
        CTestInput::Reset();
    }
    std::vector<std::string> Listed()
    {
        std::vector<std::string> titles;
        for (int i = 0; i < m_list.GetList().GetCount(); ++i) {
            CString text;
            m_list.GetList().GetText(i, text);
            titles.push_back(text.c_str());
        }
        return titles;
    }
    // The history as the only entry, listed and selected.
    void Only(std::unique_ptr<CHistoryItem> item)
    {
        // Clearing destroys the old items while lines of the list still point at them. Refill has
        // to follow before the list is drawn or used again.
        m_history.entries.clear();
        m_history.entries.push_back(std::move(item));
        m_history.current = -1;
        m_list.Refill();
        // Enter acts on the selected line, so the entry is selected here; a double-click selects
        // by its position.
        m_list.GetList().SetCurSel(0);
        m_switches.calls.clear();
    }
    void DoubleClick()
    {
        CRect line;
        m_list.GetList().GetItemRect(0, &line);
        CTestInput::DoubleClick(m_list.GetList().GetSafeHwnd(), line.CenterPoint());
        CTestInput::PumpUntilIdle();
    }
    void PressEnter()
    {
        // A key press goes to the window with the focus, so the list box must have it first.
        m_list.GetList().SetFocus();
        CTestInput::PressKey(VK_RETURN);
        CTestInput::PumpUntilIdle();
    }

    CModuleScene m_scene;
    // Declared before the scopes that refer to it. Members are destroyed in reverse order, so the
    // scopes end while the history and the switches still exist.
    History m_history;
    Switches m_switches;
    // After the scene, which installs the application's own services.
    std::unique_ptr<CServiceScope<IInterviewHost>> m_historyScope;
    std::unique_ptr<CServiceScope<IShellViews>> m_shellScope;
    std::unique_ptr<CServiceScope<IMainViews>> m_viewsScope;
    CWnd m_host;
    TopView m_top;
    CHistoryWnd m_list;
    FormAddress m_w2, m_1040, m_540;
};

}  // namespace

TEST_F(HistoryList, RefillListsWhatCanBeGoneBackTo)
{
    // An address left as constructed names no form, which is enough to keep a page off the list.
    FormAddress noForm;
    FormAddress deleted = m_1040;
    // The form itself exists, but no copy has this number. It tells a page of a deleted copy from
    // a page that never had a form.
    deleted.copy = 99;
    m_history.entries.push_back(FormEntry("Federal Form W-2", "FEDERAL", m_w2));
    m_history.entries.push_back(FormEntry("Forms Explorer - Federal", "FEDERAL", m_1040, CHistoryItem::HK_EXPLORER));
    m_history.entries.push_back(PageEntry("Your wages", "FEDERAL", m_1040));
    m_history.entries.push_back(PageEntry("glue", "FEDERAL", m_1040, "IV_USX_Audit-Glue"));
    // The address is that of an existing form, so what keeps this page off the list is its name or
    // title and not a missing copy.
    m_history.entries.back()->m_strTitle = "Check audit-glue";
    m_history.entries.push_back(PageEntry("A page without a form", "FEDERAL", noForm));
    m_history.entries.push_back(PageEntry("A page of a deleted copy", "FEDERAL", deleted));
    m_history.entries.push_back(FormEntry("California Form 540", "CA", m_540));
    m_history.entries.push_back(ReportEntry("Depreciation Summary", 1));
    m_list.Refill();
    // Four of the eight entries remain, in the order of the history. The explorer entry, the glue
    // page, the page without a form and the page of a deleted copy drop out.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Federal Form W-2", "Your wages", "California Form 540",
                                                  "Depreciation Summary"}));
    // Each line keeps its entry, which stays owned by the history.
    EXPECT_EQ(m_list.GetList().GetItemDataPtr(1), m_history.entries[2].get());
}

TEST_F(HistoryList, RefillScrollsNearTheEnd)
{
    // Three lines fit in the list and must not scroll; thirty do not fit and must.
    for (const int count : {3, 30}) {
        m_history.entries.clear();
        for (int i = 0; i < count; ++i)
            m_history.entries.push_back(ReportEntry(("Report " + std::to_string(i)).c_str(), 1));
        m_list.Refill();
        ASSERT_EQ(m_list.GetList().GetCount(), count);
        CRect client, last;
        m_list.GetList().GetClientRect(&client);
        m_list.GetList().GetItemRect(count - 1, &last);
        if (count == 3) {
            EXPECT_EQ(m_list.GetList().GetTopIndex(), 0);
        } else {
            EXPECT_GE(m_list.GetList().GetTopIndex(), 15) << "the last entries are in view";
            // With 30 entries the first visible line must lie between 15 and 25, which leaves room
            // for a change of font or line height without pinning the exact position.
            EXPECT_LE(m_list.GetList().GetTopIndex(), count - 5);
        }
        // The last line may end at most one line height below the visible area, so it is in view
        // or just under the edge.
        EXPECT_LE(last.bottom, client.bottom + last.Height()) << count;
    }
}

TEST_F(HistoryList, ReplayOpensEachKindWhereItBelongs)
{
    FormAddress detail = m_w2;
    // Each entry is replayed directly, without the list and its checks. An empty call means that
    // Replay still returns TRUE but opens no view, as for the item of kind 8.
    struct {
        std::unique_ptr<CHistoryItem> item;
        std::string call;
    } cases[] = {
        {FormEntry("W-2", "FEDERAL", m_w2), "form 1/" + std::to_string(m_w2.form) + "/" + std::to_string(m_w2.copy) + " 0 0"},
        {PageEntry("Wages", "FEDERAL", m_1040), "interview Wages 1 1 1"},
        {FormEntry("Forms Explorer - Federal", "FEDERAL", m_1040, CHistoryItem::HK_EXPLORER),
         "explorer " + std::to_string(m_1040.form) + " 1 0"},
        {ReportEntry("Depreciation", 2), "report 2 1"},
        {FormEntry("W-2 detail", "FEDERAL", detail, CHistoryItem::HK_FORMDETAIL, 2),
         "form 1/" + std::to_string(m_w2.form) + "/" + std::to_string(m_w2.copy) + " 0 2"},
        {std::make_unique<CHistoryItem>(8, 0), ""},
    };
    for (auto& c : cases) {
        m_switches.calls.clear();
        EXPECT_TRUE(c.item->Replay(TRUE));
        // An empty expectation has to become an empty vector. A vector holding one empty string
        // would stand for a recorded call and never match.
        EXPECT_EQ(m_switches.calls, c.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.call})
            << c.item->GetTitle().c_str();
    }
}

TEST_F(HistoryList, DoubleClickAndEnterCheckTheEntryFirst)
{
    FormAddress deletedDetail = m_w2;
    // No W-2 copy has this number, so the detail points at a form that is gone.
    deletedDetail.copy = 77;
    struct Case {
        const char* name;
        // Entries are made on demand because each case runs twice and Only takes the item over.
        // The lambdas capture by reference, so they also read m_540 as JoinCalifornia has just set
        // it.
        std::function<std::unique_ptr<CHistoryItem>()> make;
        bool removeCalifornia;
        const char* message;  // null: the entry is replayed
    };
    // A removed state gives two different messages: its form is reported as no longer existing,
    // its interview page as lacking the state module. The report belongs to no form and is
    // replayed even with California gone.
    const Case cases[] = {
        {"federal form", [&] { return FormEntry("W-2", "FEDERAL", m_w2); }, false, nullptr},
        {"state form of a state in the return", [&] { return FormEntry("540", "CA", m_540); }, false, nullptr},
        {"state form of a removed state", [&] { return FormEntry("540", "CA", m_540); }, true, kFormGone},
        {"state page of a removed state", [&] { return PageEntry("CA wages", "CA", m_540); }, true, kStateGone},
        {"form with a detail of a deleted copy",
         [&] { return FormEntry("W-2", "FEDERAL", deletedDetail, CHistoryItem::HK_FORMDETAIL, 1); }, false, kFormGone},
        {"report", [&] { return ReportEntry("Depreciation", 1); }, true, nullptr},
    };
    for (const Case& c : cases) {
        for (const bool enter : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (enter ? " by Enter" : " by double-click"));
            // Brings back the state that the run before may have removed.
            JoinCalifornia();
            // A page entry is only listed while its form copy exists: the
            // state leaves the return once the list holds its entry.
            Only(c.make());
            if (c.removeCalifornia)
                m_scene.Module(CALIFORNIA)->SetInReturn(FALSE);
            // The answer must be queued before the input, since the message box comes up while the
            // input is being handled.
            if (c.message)
                m_scene.Prompter().QueueMessageBox(IDOK);
            ASSERT_EQ(m_list.GetList().GetCount(), 1);
            enter ? PressEnter() : DoubleClick();
            EXPECT_EQ(m_top.asked > 0, true);
            if (c.message) {
                EXPECT_EQ(m_scene.TakeAsked(), std::vector<std::string>{c.message});
                EXPECT_TRUE(m_switches.calls.empty());
                // A refused entry must leave the history position alone; moving it before the
                // checks would break this.
                EXPECT_EQ(m_history.current, -1);
            } else {
                EXPECT_TRUE(m_scene.TakeAsked().empty());
                EXPECT_EQ(m_switches.calls.size(), 1u);
                EXPECT_EQ(m_history.current, 0);
            }
        }
    }
}

TEST_F(HistoryList, AnEntryTheTopViewCannotLeaveOpensNothing)
{
    for (const bool enter : {false, true}) {
        Only(FormEntry("W-2", "FEDERAL", m_w2));
        // The entry itself is valid, so only the refusal of the top view can stop it.
        m_top.answer = 0;
        m_top.asked = 0;
        enter ? PressEnter() : DoubleClick();
        // Exactly one request per attempt: neither a double-click nor Enter may ask twice.
        EXPECT_EQ(m_top.asked, 1);
        EXPECT_TRUE(m_switches.calls.empty());
        EXPECT_EQ(m_history.current, -1);
    }
    // Without a main window to ask, nothing opens either.
    m_switches.top = nullptr;
    Only(FormEntry("W-2", "FEDERAL", m_w2));
    DoubleClick();
    EXPECT_TRUE(m_switches.calls.empty());
}

TEST_F(HistoryList, EachLineIsDrawnOffScreenWithThePictureOfItsKind)
{
    m_history.entries.push_back(FormEntry("Federal Form W-2", "FEDERAL", m_w2));
    m_history.entries.push_back(PageEntry("Your wages", "FEDERAL", m_1040));
    m_list.Refill();
    auto target = CDC::Recording();
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_LISTBOX;
    item.CtlID = CHistoryWnd::kListId;
    item.itemID = 1;
    item.hDC = target->GetSafeHdc();
    item.rcItem = CRect(0, 15, 200, 30);
    item.itemData = reinterpret_cast<UINT_PTR>(m_history.entries[1].get());
    item.itemState = ODS_SELECTED;
    // Drawn once before the item DC starts recording; the calls checked below come from the second
    // draw.
    m_list.DrawEntry(&item);
    target->StartRecording();
    m_list.GetItemDC().StartRecording();
    m_list.DrawEntry(&item);
    std::vector<std::string> drawn;
    // Keeps fills and texts only, so the calls that draw the picture do not affect the first and
    // last entries checked.
    for (const CDrawCall& call : m_list.GetItemDC().RecordedCalls())
        if (call.name == "FillSolidRect" || call.name == "TextOut")
            drawn.push_back(call.ToString().c_str());
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    ASSERT_FALSE(drawn.empty());
    // The line lies at 15 to 30 in the target but is drawn from 0 in the off-screen DC, hence a
    // fill of 200 by 15 at the origin.
    EXPECT_EQ(drawn.front(), "FillSolidRect(0,0,200,15," + std::to_string(highlight) + ")");
    EXPECT_EQ(drawn.back(), "TextOut(15,0,\"Your wages\")");
    ASSERT_FALSE(target->RecordedCalls().empty());
    // Finding the text at position 0 makes this a prefix check. It fixes where the finished line
    // is copied, at 0,15 with a size of 200 by 15, and leaves the other arguments open.
    EXPECT_EQ(std::string(target->RecordedCalls().back().ToString().c_str()).rfind("BitBlt(0,15,200,15", 0), 0u)
        << target->RecordedCalls().back().ToString().c_str();

    // As the user sees it: the list with the second line selected, its
    // lines as wide as the list, which is wider than the first line drawn.
    m_list.GetList().SetCurSel(1);
    m_list.Invalidate();
    CTestInput::PumpUntilIdle();
    const CImageBuffer& window = *GetWindowImage(m_host.m_hWnd);
    // The point is inside the 300 wide list but past the 200 drawn above, so it shows the
    // highlight reaching the full width. The mask drops the top byte, which is not part of the
    // colour.
    EXPECT_EQ(window.Pixel(290, 20) & 0xFFFFFF, highlight & 0xFFFFFF);
    EXPECT_EQ(window.Pixel(290, 6) & 0xFFFFFF, CHistoryWnd::kBackColor);
    EXPECT_TRUE(SaveToGallery(window, "interview-history-list.png"));
}
