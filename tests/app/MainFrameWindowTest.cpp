// The main window itself, made over a recording top view: its bars and
// place, the command path (state entries, the commit, the routing), the
// state entries never greyed, help, the legend and the relays, and close
// and the end of the session refused by an entry that is not valid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FieldLegend.h"
#include "app/FramePlacement.h"
#include "app/MainFrame.h"
#include "app/MainFrameIds.h"
#include "app/MainFrameTile.h"
#include "app/TaxApp.h"
#include "app/StateCommands.h"
#include "core/module/FieldFlags.h"
#include "forms/FormDialogIds.h"
#include "forms/FormsView.h"
#include "interview/WindowView.h"
#include "kit/TaxMessages.h"
#include "platform/controls/Menu.h"
#include "platform/framework/CreateContext.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/window/MessageMap.h"
#include "platform/window/Styles.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowTree.h"
#include "platform/window/Paint.h"
#include "tests/support/FakeFormManager.h"
#include "tests/support/Gallery.h"

namespace {

// Every recorder in this test pushes into this one list, so the order of its entries shows the
// order of events across the views and the menu actions.
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// The top view: it records what the frame asks of it and the commands that
// reach it, and answers the commit as told.
class CFrameTopView : public CWindowView {
    DECLARE_DYNCREATE(CFrameTopView)

public:
    // Static because the frame makes the view itself from the runtime class, and a test sets the
    // answer without holding the object. 0 refuses the entry and 1 accepts it.
    static LRESULT s_commit;
    // What the view answers for its module; the bars read the module's
    // amount when the return changes, so a made-up one is dropped first.
    static LRESULT s_module;

protected:
    LRESULT OnCommitEntry(WPARAM wParam, LPARAM lParam)
    {
        // Both parameters go into the log because they tell the callers apart: the command path
        // sends 0,1, closing sends 1,0 and the session end sends 0,0.
        Log().push_back("commit " + std::to_string(wParam) + "," + std::to_string(lParam));
        return s_commit;
    }
    LRESULT OnGetCurModule(WPARAM, LPARAM) { return s_module; }
    void OnPlaceholder() { Log().push_back("routed"); }
    void OnProgramHelp() { Log().push_back("program help"); }
    DECLARE_MESSAGE_MAP()
};
LRESULT CFrameTopView::s_commit = 1;
LRESULT CFrameTopView::s_module = 7;
IMPLEMENT_DYNCREATE(CFrameTopView, CWindowView)
BEGIN_MESSAGE_MAP(CFrameTopView, CWindowView)
    ON_MESSAGE(WM_TAX_COMMITENTRY, OnCommitEntry)
    ON_MESSAGE(WM_TAX_GETCURMODULE, OnGetCurModule)
    ON_COMMAND(ID_TOOLBAR_PLACEHOLDER, OnPlaceholder)
    ON_COMMAND(ID_HELP_PROGRAM_HELP, OnProgramHelp)
END_MESSAGE_MAP()

// The forms view's stand-in, for closing.
class CFrameFormsView : public CFormsView {
    DECLARE_DYNCREATE(CFrameFormsView)

protected:
    LRESULT OnCommitEntry(WPARAM wParam, LPARAM lParam)
    {
        Log().push_back("forms commit " + std::to_string(wParam) + "," + std::to_string(lParam));
        return CFrameTopView::s_commit;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CFrameFormsView, CFormsView)
BEGIN_MESSAGE_MAP(CFrameFormsView, CFormsView)
    ON_MESSAGE(WM_TAX_COMMITENTRY, OnCommitEntry)
END_MESSAGE_MAP()

class CRecordingActions : public IStateMenuActions {
public:
    void ShowStateInstructions(int module) override { Log().push_back("instructions " + std::to_string(module)); }
};

// Each test calls Make with the view class it needs. The window handle is kept apart from the
// frame pointer, since the frame deletes itself with its window and the pointer then dangles.
class MainFrameWindow : public testing::Test {
protected:
    void SetUp() override
    {
        CTestInput::Begin();
        Log().clear();
        // The answers are static and outlive a test, so one that refused the commit must not leave
        // its 0 for the next.
        CFrameTopView::s_commit = 1;
        CFrameTopView::s_module = 7;
    }
    void TearDown() override
    {
        // The saved handle is asked, not the frame, because a test that closed the window has also
        // deleted the frame. The null check covers a test that never got as far as Make.
        if (m_frame && ::IsWindow(m_hwnd))
            m_frame->DestroyWindow();
        CTestInput::Reset();
        Log().clear();
    }
    void Make(const CRuntimeClass* topView)
    {
        m_frame = new CMainFrame;  // deletes itself with its window
        CCreateContext context;
        context.m_pNewViewClass = topView;
        ASSERT_TRUE(m_frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, nullptr, 0,
                                    &context));
        m_hwnd = m_frame->m_hWnd;
        // Commands go down the route through the active view, so without this the recording view's
        // handlers would not be reached.
        m_frame->SetActiveView(static_cast<CView*>(m_frame->GetTopView()));
        // Creation may leave messages behind. They are run out before the log is cleared, so a
        // test sees only the entries it causes itself.
        CTestInput::PumpUntilIdle();
        Log().clear();
    }
    CStatusBar* StatusBar() { return static_cast<CStatusBar*>(m_frame->GetControlBar(AFX_IDW_STATUS_BAR)); }

    CMainFrame* m_frame = nullptr;
    HWND m_hwnd = nullptr;
    CRecordingActions m_actions;
    // Registers m_actions as the service for the length of a test. It is declared after the object
    // it points to, so it is destroyed first and the service does not outlive that object.
    CServiceScope<IStateMenuActions> m_actionsScope{&m_actions};
};

}  // namespace

TEST_F(MainFrameWindow, ItsBarsAndItsPlaceOnTheScreen)
{
    Make(RUNTIME_CLASS(CFrameTopView));
    for (UINT id : {AFX_IDW_TOOLBAR, AFX_IDW_STATUS_BAR, ID_FORMS_BAR, ID_INTERVIEW_BAR, ID_SUMMARY_BAR})
        EXPECT_NE(m_frame->GetControlBar(id), nullptr) << id;
    EXPECT_FALSE(m_frame->GetControlBar(ID_FORMS_BAR)->IsWindowVisible());
    // Made with no module loaded: the step bar is there, its list empty
    // until the federal module is.
    EXPECT_EQ(m_frame->GetControlBar(ID_INTERVIEW_BAR), &m_frame->GetInterviewBar());
    EXPECT_EQ(m_frame->GetInterviewBar().GetStepList().GetCount(), 0);
    auto* tools = static_cast<CToolBar*>(m_frame->GetControlBar(AFX_IDW_TOOLBAR));
    // 51 by 38 is the 44 by 32 image with 7 added across and 6 down.
    EXPECT_EQ(tools->GetButtonSize(), CSize(51, 38));
    EXPECT_EQ(tools->GetImageSize(), CSize(44, 32));
    for (UINT id : {ID_FORMS_BAR, ID_INTERVIEW_BAR, ID_SUMMARY_BAR}) {
        auto* bar = static_cast<CToolBar*>(m_frame->GetControlBar(id));
        EXPECT_EQ(bar->GetButtonSize(), CSize(30, 30)) << id;
        ASSERT_EQ(bar->GetCount(), 1);
        EXPECT_EQ(bar->GetItemID(0), static_cast<UINT>(ID_TOOLBAR_PLACEHOLDER));
        EXPECT_TRUE(bar->GetBarStyle() & CBRS_TOOLTIPS);
    }

    // The legend's pane is seven times as wide as the framework made it.
    CStatusBar plain;
    // A bare bar with the same two indicators gives the width to compare with, so the test holds
    // no pixel number that would depend on the font.
    ASSERT_TRUE(plain.Create(m_frame, WS_CHILD | CBRS_BOTTOM, 4321));
    const UINT ids[] = {ID_SEPARATOR, ID_INDICATOR_FIELD};
    ASSERT_TRUE(plain.SetIndicators(ids, 2));
    UINT id = 0, style = 0;
    int framework = 0, wide = 0;
    plain.GetPaneInfo(1, id, style, framework);
    StatusBar()->GetPaneInfo(1, id, style, wide);
    EXPECT_EQ(id, static_cast<UINT>(ID_INDICATOR_FIELD));
    // A width of 0 would let the comparison below pass with 7 times nothing.
    EXPECT_GT(framework, 0);
    EXPECT_EQ(wide, 7 * framework);
    plain.DestroyWindow();

    // Placed on the screen whatever was asked, and never made smaller.
    const FramePlacement p =
        PlaceMainFrame(GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN), 96);
    CRect placed;
    m_frame->GetWindowRect(&placed);
    EXPECT_EQ(placed, CRect(p.left, p.top, p.left + p.width, p.top + p.height));
    // Zeroed first, so that the minimum sizes read below can only be the frame's answer.
    MINMAXINFO info{};
    m_frame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, p.width);
    EXPECT_EQ(info.ptMinTrackSize.y, p.height);
}

// The report window's background is the program's main window's tile, and
// none before there is one.
TEST_F(MainFrameWindow, TheReportWindowTakesTheMainWindowsTile)
{
    Make(RUNTIME_CLASS(CFrameTopView));
    // The frame exists by now but is not yet the program's main window, and that is what the tile
    // is looked up through.
    EXPECT_EQ(AppMainFrameTile().GetTileBitmap(), nullptr);
    theApp.m_pMainWnd = m_frame;
    EXPECT_EQ(AppMainFrameTile().GetTileBitmap(), m_frame->GetTileBitmap());
    // theApp outlives the test while TearDown destroys the frame, so the pointer must not stay.
    theApp.m_pMainWnd = nullptr;
}

TEST_F(MainFrameWindow, CommandsCommitFirstAndADroppedOneIsNotRouted)
{
    Make(RUNTIME_CLASS(CFrameTopView));
    m_frame->SendMessage(WM_COMMAND, ID_TOOLBAR_PLACEHOLDER, 0);
    m_frame->SendMessage(WM_COMMAND, 33042, 0);
    // The first command commits and then reaches the view's handler. The second is a state entry:
    // 33042 comes out as module 2, and its instructions are shown before the commit is asked for.
    EXPECT_EQ(Log(), (std::vector<std::string>{"commit 0,1", "routed", "instructions 2", "commit 0,1"}));

    Log().clear();
    CFrameTopView::s_commit = 0;
    m_frame->SendMessage(WM_COMMAND, ID_TOOLBAR_PLACEHOLDER, 0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"commit 0,1"}));

    // Help of any kind is Program Help, through the same path.
    Log().clear();
    CFrameTopView::s_commit = 1;
    m_frame->WinHelp(0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"commit 0,1", "program help"}));
}

TEST_F(MainFrameWindow, StateEntriesAreNeverGreyed)
{
    Make(RUNTIME_CLASS(CFrameTopView));
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    const UINT ids[] = {181, 223, 33042, 33084, 33085, 33127, 33128, 33170, 33171};
    for (UINT id : ids)
        menu.AppendMenu(MF_STRING, id, "entry");
    // The update greys an entry that finds no handler on the command route. State entries must
    // stay enabled all the same, so the check below expects grey exactly where IsStateMenuCommand
    // says no.
    m_frame->UpdateMenuItems(&menu);
    for (UINT id : ids)
        EXPECT_EQ((menu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0, !IsStateMenuCommand(id)) << id;
}

TEST_F(MainFrameWindow, TheLegendAndTheRelaysAnswer)
{
    Make(RUNTIME_CLASS(CFrameTopView));
    FakeFormManager manager;
    const uint16_t form = manager.AddForm({.name = "F", .fields = {{.name = "A"}}});
    FakeField* field = manager.AddCopy(form)->Field(1);
    // Three flags are set at once to show which one the legend goes by: overridden wins over
    // protected and calculated.
    field->flags = FF_OVERRIDDEN | FF_PROTECTED | FF_CALCULATED;
    EXPECT_EQ(m_frame->SendMessage(WM_TAX_FIELDSTATUS, 0, reinterpret_cast<LPARAM>(field)), 1);
    EXPECT_EQ(StatusBar()->GetPaneText(1), "Overridden field");
    // Calculated together with transferred reads as user entered, and the new words replace the
    // old ones in the pane.
    field->flags = FF_CALCULATED | FF_TRANSFERRED;
    m_frame->SendMessage(WM_TAX_FIELDSTATUS, 0, reinterpret_cast<LPARAM>(field));
    EXPECT_EQ(StatusBar()->GetPaneText(1), "User entered field");

    EXPECT_EQ(m_frame->SendMessage(WM_TAX_GETCURMODULE), 7);
    CFrameTopView::s_module = 0;
    const std::pair<UINT, LRESULT> answers[] = {
        {WM_TAX_RETURNCHANGED, 1}, {WM_TAX_SETFORMCAPTION, 1}, {WM_TAX_ADDSTATES, 1},
        {WM_TAX_SHOWWAIT, 1},      {WM_TAX_QUESTIONSHOWN, 1},  {WM_TAX_STATEMODULEINSTALLED, 1},
    };
    for (const auto& [message, answer] : answers)
        EXPECT_EQ(m_frame->SendMessage(message, 0, 0), answer) << message;

    // Activation is remembered.
    m_frame->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(m_frame->IsAppActive());
    m_frame->SendMessage(WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_TRUE(m_frame->IsAppActive());
}

TEST_F(MainFrameWindow, ClosingAndTheSessionEndWaitForAValidEntry)
{
    Make(RUNTIME_CLASS(CFrameFormsView));
    CFrameTopView::s_commit = 0;
    m_frame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(::IsWindow(m_hwnd));
    EXPECT_FALSE(m_frame->SendMessage(WM_QUERYENDSESSION));
    // Closing asks with 1,0 and the session end then asks with 0,0. Each refusal leaves the window
    // standing.
    EXPECT_EQ(Log(), (std::vector<std::string>{"forms commit 1,0", "forms commit 0,0"}));

    CFrameTopView::s_commit = 1;
    EXPECT_TRUE(m_frame->SendMessage(WM_QUERYENDSESSION));
    m_frame->SendMessage(WM_CLOSE);
    // The frame has deleted itself by now, so only the saved handle may be used.
    EXPECT_FALSE(::IsWindow(m_hwnd));
}

// The main window with each of its three tax bars shown in turn, under the
// tool bar.
TEST_F(MainFrameWindow, GalleryTheMainWindowWithEachTaxBar)
{
    Make(RUNTIME_CLASS(CFrameTopView));
    m_frame->MoveWindow(0, 0, 1000, 500);
    m_frame->ShowWindow(SW_SHOW);
    m_frame->SendMessage(WM_TAX_SETFORMCAPTION, 0, reinterpret_cast<LPARAM>("Form 1040 Page 1"));
    const std::pair<UINT, const char*> shown[] = {{ID_INTERVIEW_BAR, "app-main-interviewbar.png"},
                                                  {ID_FORMS_BAR, "app-main-formsbar.png"},
                                                  {ID_SUMMARY_BAR, "app-main-summarybar.png"}};
    for (const auto& [id, name] : shown) {
        // All three calls are made on each pass, so the bar of the pass before is hidden again as
        // the new one is shown.
        m_frame->ShowFormsBar(id == ID_FORMS_BAR);
        m_frame->ShowInterviewBar(id == ID_INTERVIEW_BAR);
        m_frame->ShowSummaryBar(id == ID_SUMMARY_BAR);
        m_frame->RecalcLayout();
        CTestInput::PumpUntilIdle();
        for (UINT bar : {ID_INTERVIEW_BAR, ID_FORMS_BAR, ID_SUMMARY_BAR})
            EXPECT_EQ((m_frame->GetControlBar(bar)->GetStyle() & WS_VISIBLE) != 0, bar == id) << name;
        const CImageBuffer* window = GetWindowImage(m_hwnd);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(SaveToGallery(*window, name));
    }
}
