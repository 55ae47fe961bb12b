// The application, its frame, the splitter and command routing, driven
// headless through injected input and the scripted prompter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Paths.h"
#include "platform/base/Settings.h"
#include "platform/controls/MenuBar.h"
#include "platform/controls/PopupMenu.h"
#include "platform/controls/ToolTip.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/framework/RecentFileList.h"
#include "platform/window/Cursor.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/platform/framework/SampleApp.h"

namespace {

using Strings = std::vector<std::string>;

// Starts a small sample application and drives it with injected messages, keys and mouse moves,
// then checks its windows and what its parts wrote into SampleLog. Commands and update requests
// travel through view, document, frame and application, and Sample() holds the switches that say
// which of them respond. A test clears the log just before the action it is about, so that earlier
// entries cannot satisfy a check. Where a loop of its own would block the test, as in AfxWinMain
// or an open menu, a wait hook looks at the state and supplies the next input.
bool Logged(const std::string& entry)
{
    for (const std::string& e : SampleLog())
        if (e == entry)
            return true;
    return false;
}

// Looks the item up by its command id, so the checks do not depend on where it stands in the menu.
UINT StateOf(CMenu* menu, UINT id)
{
    return menu->GetMenuState(id, MF_BYCOMMAND);
}

}  // namespace

// Runs the real entry point from start to exit. The test gets control only through the wait hook
// until AfxWinMain returns.
TEST_F(SampleAppTest, RunsFromStartToShutdown)
{
    // An array and not a literal, because argv hands out writable text. The list ends in a null
    // pointer as it does for main.
    char arg0[] = "sample";
    char* argv[] = {arg0, nullptr};
    // What the hook saw is copied here, because the frame and its views no longer exist when the
    // checks run.
    struct Seen {
        CString title;
        CString status;
        bool topIsA = false;
        bool bottomIsBottom = false;
        bool activeIsTop = false;
        bool visible = false;
    } seen;
    int calls = 0;
    CTestInput::SetWaitHook([&] {
        // Only the first call looks and closes; each later one answers false.
        if (calls++ > 0)
            return false;
        // The loop has run idle: the frame is up and waits for the user.
        CSampleFrame* frame = Frame();
        if (!frame)
            return false;
        seen.title = frame->GetWindowText();
        seen.status = frame->m_wndStatusBar.Text();
        // The casts tell the actual class of each pane: row 0 is the top view and row 1 the bottom
        // one.
        seen.topIsA = dynamic_cast<CTopViewA*>(frame->m_wndSplitter.GetPane(0, 0)) != nullptr;
        seen.bottomIsBottom = dynamic_cast<CBottomView*>(frame->m_wndSplitter.GetPane(1, 0)) != nullptr;
        seen.activeIsTop = frame->GetActiveView() == frame->m_wndSplitter.GetPane(0, 0);
        seen.visible = frame->IsWindowVisible() != FALSE;
        // Posted, not sent, so that the frame is destroyed by the message loop and not while the
        // hook is still using it.
        frame->PostMessage(WM_CLOSE);
        return true;
    });
    const int code = AfxWinMain(1, argv);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(seen.title, "Sample File - Sample App");
    EXPECT_EQ(seen.status, "Ready");
    EXPECT_TRUE(seen.topIsA);
    EXPECT_TRUE(seen.bottomIsBottom);
    EXPECT_TRUE(seen.activeIsTop);
    EXPECT_TRUE(seen.visible);
    EXPECT_EQ(m_app->m_nExitCalls, 1);
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_EQ(Sample().viewsAlive, 0);
    Strings steps;
    // Update entries are left out because their number depends on how often the loop went idle.
    // rfind with position 0 is a test for the prefix.
    for (const std::string& e : SampleLog())
        if (e.rfind("update:", 0) != 0)
            steps.push_back(e);
    EXPECT_EQ(steps, (Strings{"app:init", "doc:new", "app:exit"}));
}

// A start that fails must still reach the exit step exactly once. "doc:new" is missing from the
// log, so no document was begun.
TEST_F(SampleAppTest, FailedStartStillShutsDown)
{
    m_app->m_bFailStart = true;
    char arg0[] = "sample";
    char* argv[] = {arg0, nullptr};
    EXPECT_EQ(AfxWinMain(1, argv), 0);
    EXPECT_EQ(m_app->m_nExitCalls, 1);
    EXPECT_EQ(SampleLog(), (Strings{"app:init", "app:exit"}));
}

TEST_F(SampleAppTest, FirstShowUsesTheApplicationsShowCommand)
{
    m_app->m_nCmdShow = SW_MAXIMIZE;
    Start();
    EXPECT_TRUE(Frame()->IsZoomed());
    // The command is used up by the first show. It is -1 afterwards, so a later show does not
    // maximize the frame again.
    EXPECT_EQ(m_app->m_nCmdShow, -1);
    EXPECT_EQ(::GetMainWindow(), Frame()->m_hWnd);
}

// Replaces the top view through its runtime class and checks that document, frame, layout and
// command route all follow the change.
TEST_F(SampleAppTest, TopViewIsSwappedByClass)
{
    Start();
    CSampleFrame* frame = Frame();
    auto* first = dynamic_cast<CTopViewA*>(frame->m_wndSplitter.GetPane(0, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_nInitialUpdates, 1);
    // The top and the bottom view, both attached to the one document.
    EXPECT_EQ(Doc()->GetViews().size(), 2u);

    // By name, as a program keeps its view classes.
    const CRuntimeClass* byName = CRuntimeClass::FromName("CTopViewB");
    // The lookup by name must give the same class object as the macro, so the pointers themselves
    // are compared.
    ASSERT_EQ(byName, RUNTIME_CLASS(CTopViewB));
    EXPECT_TRUE(byName->IsDerivedFrom(RUNTIME_CLASS(CView)));
    CView* second = frame->SwapTopView(byName);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(dynamic_cast<CTopViewB*>(frame->m_wndSplitter.GetPane(0, 0)), nullptr);
    EXPECT_EQ(frame->GetActiveView(), second);
    EXPECT_EQ(second->GetDocument(), Doc());
    // One view was made and one destroyed, so the number is unchanged. A first view that lived on
    // would make it 3.
    EXPECT_EQ(Sample().viewsAlive, 2);   // the first top view is gone
    EXPECT_EQ(Doc()->GetViews().size(), 2u);

    // The top row keeps the height the new view was made with.
    int current = 0, minimum = 0;
    frame->m_wndSplitter.GetRowInfo(0, current, minimum);
    CRect top, bottom;
    frame->m_wndSplitter.GetPane(0, 0)->GetWindowRect(&top);
    frame->m_wndSplitter.GetPane(1, 0)->GetWindowRect(&bottom);
    EXPECT_GT(current, 0);
    // Strictly above, because the splitter bar lies between the panes.
    EXPECT_LT(top.bottom, bottom.top);

    // Routed commands reach the new view.
    frame->SendMessage(WM_COMMAND, ID_SAMPLE_VIEWCMD);
    EXPECT_TRUE(Logged("viewB:9601"));
}

// Sets ideal and minimum heights for the rows and checks the heights the layout really gives them.
TEST_F(SampleAppTest, SplitterLayoutGivesTheLastRowTheRest)
{
    Start();
    CSplitterWnd& s = Frame()->m_wndSplitter;
    CRect client;
    s.GetClientRect(&client);
    const int h = client.Height();
    const int gap = s.m_cySplitterGap;
    // The expected heights follow from the client height, so they hold for any window size. In the
    // third case only 10 is left below against a minimum of 20, so the bottom row goes to 0. In
    // the fourth, 10 is less than the top row's minimum of 20, so the top row goes to 0.
    struct Case {
        int ideal0, min0, min1;
        int top, bottom;
    } cases[] = {
        {100, 0, 0, 100, h - 100 - gap},
        {h, 0, 0, h, 0},                     // all the room to the top: nothing left below
        {h - gap - 10, 0, 20, h - gap, 0},   // below its minimum: hidden, its room to the top
        {10, 20, 0, 0, h - gap},             // the top row wanted below its minimum is not shown
    };
    for (const Case& c : cases) {
        s.SetRowInfo(0, c.ideal0, c.min0);
        // The last row's ideal height is 0 in each case and yet it gets all that is left over, so
        // its ideal plays no part here.
        s.SetRowInfo(1, 0, c.min1);
        s.RecalcLayout();
        int cur0 = 0, cur1 = 0, m = 0;
        s.GetRowInfo(0, cur0, m);
        s.GetRowInfo(1, cur1, m);
        EXPECT_EQ(cur0, c.top) << c.ideal0 << "/" << c.min0 << "/" << c.min1;
        EXPECT_EQ(cur1, c.bottom) << c.ideal0 << "/" << c.min0 << "/" << c.min1;
    }
}

TEST_F(SampleAppTest, DraggingTheBarResizesTheRows)
{
    Start();
    CSplitterWnd& s = Frame()->m_wndSplitter;
    s.SetRowInfo(0, 80, 0);
    s.RecalcLayout();
    // Read after the layout, because the bar moves with the height of the row above it.
    const CRect bar = s.GetRowBarRect(0);
    const CPoint grab(bar.CenterPoint());
    CTestInput::MouseDown(s.m_hWnd, grab);
    CTestInput::MouseMove(s.m_hWnd, CPoint(grab.x, grab.y + 40));
    CTestInput::MouseUp(s.m_hWnd, CPoint(grab.x, grab.y + 40));
    CTestInput::PumpUntilIdle();
    int current = 0, minimum = 0;
    s.GetRowInfo(0, current, minimum);
    // The row began at 80 and the mouse went down by 40.
    EXPECT_EQ(current, 120);
}

// Sends one command that all four levels can handle and switches the levels off one by one, which
// shows the order in which they are asked.
TEST_F(SampleAppTest, CommandsGoToTheViewDocumentFrameAndApplicationInTurn)
{
    Start();
    // Each row silences one more level from the front, so the command falls through to the next.
    // In the last row nobody takes it and the log stays empty.
    struct Case {
        bool view, doc, frame, app;
        const char* handled;   // the first level that takes it, or null
    } cases[] = {
        {true, true, true, true, "view:shared"},
        {false, true, true, true, "doc:shared"},
        {false, false, true, true, "frame:shared"},
        {false, false, false, true, "app:shared"},
        {false, false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        Sample().viewTakes = c.view;
        Sample().docTakes = c.doc;
        Sample().frameTakes = c.frame;
        Sample().appTakes = c.app;
        // Cleared for each case, so the whole log can be compared; a second level running the
        // command as well would show.
        SampleLog().clear();
        Frame()->SendMessage(WM_COMMAND, ID_SAMPLE_SHARED);
        if (c.handled)
            EXPECT_EQ(SampleLog(), Strings{c.handled});
        else
            EXPECT_TRUE(SampleLog().empty());
    }
    // Each level's own command, as menus, keys and code send them.
    SampleLog().clear();
    for (UINT id : {ID_SAMPLE_VIEWCMD, ID_SAMPLE_DOCCMD, ID_SAMPLE_FRAMECMD, ID_SAMPLE_APPCMD})
        Frame()->SendMessage(WM_COMMAND, id);
    EXPECT_EQ(SampleLog(), (Strings{"viewA:9601", "doc:9602", "frame:9603", "app:9604"}));

    // With the bottom view active the top view's command has no taker.
    auto* bottom = dynamic_cast<CView*>(Frame()->m_wndSplitter.GetPane(1, 0));
    // The route begins at the active view, so making the bottom view active takes the top view's
    // handler out of it.
    Frame()->SetActiveView(bottom);
    SampleLog().clear();
    Frame()->SendMessage(WM_COMMAND, ID_SAMPLE_VIEWCMD);
    EXPECT_TRUE(SampleLog().empty());
    // The document still routes through the bottom view.
    Frame()->SendMessage(WM_COMMAND, ID_SAMPLE_DOCCMD);
    EXPECT_EQ(SampleLog(), Strings{"doc:9602"});
}

// Checks that a key reaches its command by the usual route, and that an update handler which
// disables a command also keeps it from running.
TEST_F(SampleAppTest, AcceleratorsRouteAndDisabledCommandsDoNotRun)
{
    Start();
    CTestInput::PressKey(VK_F5);
    CTestInput::PressKey('F', CTestInput::kCtrl);
    CTestInput::PressKey('D', CTestInput::kCtrl);   // disabled by its update handler
    // Must simply do nothing, and must not disturb the keys pressed before it.
    CTestInput::PressKey('U', CTestInput::kCtrl);   // nobody handles it
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(Logged("viewA:9601"));
    EXPECT_TRUE(Logged("frame:9603"));
    EXPECT_FALSE(Logged("frame:disabled-ran"));
    // Sent from code, a disabled command is refused just the same.
    Frame()->SendMessage(WM_COMMAND, ID_SAMPLE_DISABLED);
    EXPECT_FALSE(Logged("frame:disabled-ran"));
}

// Opens a menu with the mouse and walks through it with the keyboard. The item states can be read
// only while the popup is open, so they are collected in the wait hook and checked afterwards.
TEST_F(SampleAppTest, PopupItemsAreUpdatedWhenTheMenuOpens)
{
    Start();
    Sample().checked = true;
    Sample().renameTo = "Renamed &Item";
    // Index 0 is the File menu; these are the second and third popups of the bar.
    CMenu* test = Frame()->GetMenu()->GetSubMenu(1);
    CMenu* more = Frame()->GetMenu()->GetSubMenu(2);
    ASSERT_NE(test, nullptr);
    ASSERT_NE(more, nullptr);
    CMenuBar* bar = Frame()->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    struct Seen {
        UINT view = 0, doc = 0, frame = 0, app = 0, nobody = 0, shared = 0, check = 0, disabled = 0;
        CString renamed;
        CString status;
    } seen;
    // Counts the waits. Each wait handles one stage, and a key pressed in one stage has been
    // processed by the time the next one begins.
    int step = 0;
    CTestInput::SetWaitHook([&] {
        switch (step++) {
        case 0:
            // The popup is open: its update handlers have run.
            seen.view = StateOf(test, ID_SAMPLE_VIEWCMD);
            seen.doc = StateOf(test, ID_SAMPLE_DOCCMD);
            seen.frame = StateOf(test, ID_SAMPLE_FRAMECMD);
            seen.app = StateOf(test, ID_SAMPLE_APPCMD);
            seen.nobody = StateOf(test, ID_SAMPLE_NOBODY);
            seen.shared = StateOf(test, ID_SAMPLE_SHARED);
            CTestInput::PressKey(VK_DOWN);   // lights the first item
            return true;
        case 1:
            // Read one stage after the key, because the prompt appears only once the highlight has
            // moved.
            seen.status = Frame()->m_wndStatusBar.Text();
            CTestInput::PressKey(VK_RIGHT);   // on to the next menu of the bar
            return true;
        case 2:
            seen.check = StateOf(more, ID_SAMPLE_CHECK);
            seen.disabled = StateOf(more, ID_SAMPLE_DISABLED);
            // Fetched with its '&', since the menu text keeps the mnemonic mark.
            more->GetMenuString(ID_SAMPLE_RENAME, seen.renamed, MF_BYCOMMAND);
            CTestInput::PressKey(VK_ESCAPE);
            return true;
        // Further Escapes for the levels that may still be open: one closes a popup, another
        // leaves the bar.
        case 3:
        case 4:
            CTestInput::PressKey(VK_ESCAPE);
            return true;
        default:
            return false;
        }
    });
    // Rectangle 1 belongs to the same entry as GetSubMenu(1) above.
    const CRect item = bar->ItemRects()[1];
    CTestInput::Click(bar->m_hWnd, item.CenterPoint());
    CTestInput::PumpUntilIdle();
    // The hook refers to local variables, so it is removed before they go out of scope.
    CTestInput::SetWaitHook(nullptr);

    // Either bit is enough to make an item unavailable, so both are tested together.
    constexpr UINT kGrey = MF_GRAYED | MF_DISABLED;
    EXPECT_EQ(seen.view & kGrey, 0u);
    EXPECT_EQ(seen.doc & kGrey, 0u);
    EXPECT_EQ(seen.frame & kGrey, 0u);
    EXPECT_EQ(seen.app & kGrey, 0u);
    EXPECT_NE(seen.nobody & kGrey, 0u);
    // Handlers that may decline (ON_COMMAND_EX) count as handlers.
    EXPECT_EQ(seen.shared & kGrey, 0u);
    EXPECT_NE(seen.check & MF_CHECKED, 0u);
    EXPECT_NE(seen.disabled & kGrey, 0u);
    EXPECT_EQ(seen.renamed, "Renamed &Item");
    EXPECT_EQ(seen.status, "Runs the view's command");
    // The prompt lasted only as long as the menu; afterwards the idle message is back.
    EXPECT_EQ(Frame()->m_wndStatusBar.Text(), "Ready");
    EXPECT_FALSE(IsMenuTracking());
}

// Bar buttons have no moment of opening as a menu has, so they are brought up to date in idle
// time. The test causes that with an empty message.
TEST_F(SampleAppTest, BarChildrenAreUpdatedOnIdle)
{
    Start();
    CSampleBar& bar = Frame()->m_wndToolBar;
    SampleLog().clear();
    Sample().checked = true;
    Frame()->PostMessage(WM_NULL);   // a message, then the idle time after it
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(bar.m_btnView.IsWindowEnabled());
    EXPECT_FALSE(bar.m_btnNobody.IsWindowEnabled());
    EXPECT_TRUE(bar.m_btnBarOwn.IsWindowEnabled());   // the bar's own handler counts
    EXPECT_TRUE(bar.m_label.IsWindowEnabled());       // not a push button: left alone
    EXPECT_EQ(bar.m_btnCheck.GetCheck(), 1);
    // The bar's own update handler runs before the frame's route.
    EXPECT_TRUE(Logged("update:bar:view"));
    EXPECT_TRUE(Logged("update:frame:check"));

    // The top view's command has no taker once the bottom view is active.
    Frame()->SetActiveView(dynamic_cast<CView*>(Frame()->m_wndSplitter.GetPane(1, 0)));
    // The check state and the active view change together, and one idle pass must show both.
    Sample().checked = false;
    Frame()->PostMessage(WM_NULL);
    CTestInput::PumpUntilIdle();
    EXPECT_FALSE(bar.m_btnView.IsWindowEnabled());
    EXPECT_EQ(bar.m_btnCheck.GetCheck(), 0);

    // A click on a bar button travels as a command.
    SampleLog().clear();
    // Client coordinates, because the click is aimed at the button's own window.
    CRect r;
    bar.m_btnBarOwn.GetClientRect(&r);
    CTestInput::Click(bar.m_btnBarOwn.m_hWnd, r.CenterPoint());
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(Logged("bar:own"));
}

// Follows one button through hover, click and leaving: prompt, command, and the idle message
// again.
TEST_F(SampleAppTest, BarButtonsRouteToTheFrameAndShowTheirPrompts)
{
    Start();
    CSampleBar& bar = Frame()->m_wndToolBar;
    CRect r;
    bar.m_btnView.GetClientRect(&r);
    SampleLog().clear();
    CTestInput::MouseMove(bar.m_btnView.m_hWnd, r.CenterPoint());
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(Frame()->m_wndStatusBar.Text(), "Runs the view's command");
    CTestInput::Click(bar.m_btnView.m_hWnd, r.CenterPoint());
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(Logged("viewA:9601"));
    // Away from the bar the prompt gives way to the idle message.
    CRect client;
    Frame()->GetActiveView()->GetClientRect(&client);
    CTestInput::MouseMove(Frame()->GetActiveView()->m_hWnd, client.CenterPoint());
    // The prompt is withdrawn only after some time, so the clock of the test is moved on instead
    // of waiting.
    CTestInput::AdvanceTime(500);
    EXPECT_EQ(Frame()->m_wndStatusBar.Text(), "Ready");
}

// Hides and shows the status bar by command, and checks the room it frees and the mark in the
// menu.
TEST_F(SampleAppTest, ViewMenuTogglesTheBars)
{
    Start();
    CSampleFrame* frame = Frame();
    CRect before;
    frame->m_wndSplitter.GetWindowRect(&before);
    frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(frame->m_wndStatusBar.IsWindowVisible());
    CRect after;
    frame->m_wndSplitter.GetWindowRect(&after);
    CRect bar;
    frame->m_wndStatusBar.GetWindowRect(&bar);
    // The splitter takes over exactly the height of the hidden bar. A hidden window keeps its
    // rectangle, so that height can still be measured.
    EXPECT_EQ(after.bottom, before.bottom + bar.Height());
    CTestCmdUI state;
    state.m_nID = ID_VIEW_STATUS_BAR;
    // Asks the update handler directly, without opening the menu; 0 means that the item is shown
    // unchecked.
    frame->OnCmdMsg(ID_VIEW_STATUS_BAR, CN_UPDATE_COMMAND_UI, &state, nullptr);
    EXPECT_EQ(state.m_nCheck, 0);
    frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(frame->m_wndStatusBar.IsWindowVisible());
}

// Opens two files, checks the list and the menu made from it, reopens one of them from the menu
// and finally lets one disappear.
TEST_F(SampleAppTest, RecentFilesFillTheFileMenuAndReopen)
{
    const CString folder = MakeScratchFolder();
    const CString first = JoinPath(folder, "first.smp");
    // The '&' in the name tests that the menu text doubles it, while the window title and the path
    // keep it single.
    const CString second = JoinPath(folder, "second & more.smp");
    WriteTextFile(first, "1");
    WriteTextFile(second, "2");
    Start();
    m_prompter.QueueFileDialog(TRUE, first);
    Frame()->SendMessage(WM_COMMAND, ID_FILE_OPEN);
    m_prompter.QueueFileDialog(TRUE, second);
    Frame()->SendMessage(WM_COMMAND, ID_FILE_OPEN);
    EXPECT_EQ(Doc()->GetPathName(), second);
    EXPECT_EQ(Frame()->GetWindowText(), "second & more - Sample App");
    // The latest file comes first.
    EXPECT_EQ(TheRecentFileList().GetEntries(), (std::vector<CString>{second, first}));
    EXPECT_EQ(m_prompter.Asked().front().request.title, "Open");

    CMenu* file = Frame()->GetMenu()->GetSubMenu(0);
    // The menu is not open, so its items are brought up to date by hand before they are read.
    Frame()->UpdateMenuItems(file);
    CString text;
    file->GetMenuString(ID_FILE_MRU_FILE1, text, MF_BYCOMMAND);
    EXPECT_EQ(text, RecentFileMenuText(0, second));
    EXPECT_EQ(text.Left(3), "&1 ");
    EXPECT_NE(text.Find("&&"), -1);   // the file's own '&' is no mnemonic
    file->GetMenuString(ID_FILE_MRU_FILE1 + 1, text, MF_BYCOMMAND);
    EXPECT_EQ(text, RecentFileMenuText(1, first));
    EXPECT_EQ(file->GetMenuState(ID_FILE_MRU_FILE1 + 1, MF_BYCOMMAND) & MF_GRAYED, 0u);
    const int count = file->GetMenuItemCount();
    Frame()->UpdateMenuItems(file);   // again: the items are replaced, not added
    EXPECT_EQ(file->GetMenuItemCount(), count);

    // The second entry reopens the first file and moves it up.
    Frame()->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 1);
    EXPECT_EQ(Doc()->GetPathName(), first);
    EXPECT_EQ(TheRecentFileList().GetEntries(), (std::vector<CString>{first, second}));

    // A file that is gone leaves the list.
    RemoveFile(second);
    // The reopening has moved the removed file to second place, so the same command number now
    // means that one. The open fails, the document stays as it was and the entry goes.
    Frame()->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 1);
    EXPECT_EQ(Doc()->GetPathName(), first);
    EXPECT_EQ(TheRecentFileList().GetEntries(), std::vector<CString>{first});
}

// With no recent files the menu must keep its one item with its own text, greyed, and must neither
// lose it nor gain another.
TEST_F(SampleAppTest, EmptyRecentFileListShowsOneGreyItem)
{
    Start();
    CMenu* file = Frame()->GetMenu()->GetSubMenu(0);
    const int count = file->GetMenuItemCount();
    Frame()->UpdateMenuItems(file);
    EXPECT_EQ(file->GetMenuItemCount(), count);
    CString text;
    file->GetMenuString(ID_FILE_MRU_FILE1, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "Recent File");
    EXPECT_NE(file->GetMenuState(ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

// Asks the same question by three routes: the end of the session, the close box and a plain
// WM_CLOSE. Cancel must leave everything as it was.
TEST_F(SampleAppTest, CloseAndEndOfSessionAskToSaveAndMayBeCancelled)
{
    Start();
    CSampleFrame* frame = Frame();
    // The handle is kept because the frame object may not be used once its window is destroyed; a
    // handle can still be tested.
    const HWND hwnd = frame->m_hWnd;
    // The modified mark is what brings up the question, so it is set before the first attempt.
    Doc()->SetModifiedFlag(TRUE);

    m_prompter.QueueMessageBox(IDCANCEL);
    // FALSE tells the system that the session may not end.
    EXPECT_FALSE(frame->SendMessage(WM_QUERYENDSESSION));
    // The user's close box, answered with Cancel.
    m_prompter.QueueMessageBox(IDCANCEL);
    CTestInput::CloseBox(hwnd);
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(::IsWindow(hwnd));
    EXPECT_TRUE(Doc()->IsModified());
    ASSERT_EQ(m_prompter.Asked().size(), 2u);
    EXPECT_EQ(m_prompter.Asked()[0].text, "Save changes to Sample File?");

    m_prompter.QueueMessageBox(IDNO);
    EXPECT_TRUE(frame->SendMessage(WM_QUERYENDSESSION));
    // Agreeing to the end of the session neither closes the frame nor settles the changes, so
    // WM_CLOSE asks once more and needs its own answer.
    m_prompter.QueueMessageBox(IDNO);
    frame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    CTestInput::PumpUntilIdle();
    int code = -1;
    // Closing the main window also asks the message loop to end, with exit code 0.
    EXPECT_TRUE(CTestInput::QuitSeen(&code));
    EXPECT_EQ(code, 0);
}

// WM_ENDSESSION with TRUE means that the session is really ending. The frame goes at once, no
// answer is queued, and the views are destroyed with it.
TEST_F(SampleAppTest, EndOfSessionClosesWithoutAsking)
{
    Start();
    const HWND hwnd = Frame()->m_hWnd;
    Frame()->SendMessage(WM_ENDSESSION, TRUE);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(Sample().viewsAlive, 0);
}

// A new document goes into the existing frame and views. The initial update runs once for each
// document and not when an open file is asked for again.
TEST_F(SampleAppTest, ReopeningKeepsTheFrameAndRunsTheInitialUpdateAgain)
{
    const CString folder = MakeScratchFolder();
    const CString path = JoinPath(folder, "again.smp");
    WriteTextFile(path, "x");
    Start({path});
    CSampleFrame* frame = Frame();
    EXPECT_EQ(Doc()->GetPathName(), path);
    EXPECT_EQ(frame->GetWindowText(), "again - Sample App");
    auto* top = dynamic_cast<CSampleView*>(frame->m_wndSplitter.GetPane(0, 0));
    EXPECT_EQ(top->m_nInitialUpdates, 1);
    // The same file again is the document already open.
    EXPECT_EQ(m_app->OpenDocumentFile(path), Doc());
    EXPECT_EQ(top->m_nInitialUpdates, 1);
    Frame()->SendMessage(WM_COMMAND, ID_FILE_NEW);
    // The same frame object as before: only its contents have been replaced.
    EXPECT_EQ(Frame(), frame);
    EXPECT_EQ(top->m_nInitialUpdates, 2);
    EXPECT_EQ(frame->GetWindowText(), "Sample File - Sample App");
}

// The first argument is the program's name and the second the file to open. A failed open must
// leave neither a main window nor a view behind.
TEST_F(SampleAppTest, CommandLineFileThatFailsToOpenFailsTheStart)
{
    m_app->m_arguments = {"sample", JoinPath(MakeScratchFolder(), "missing.smp")};
    EXPECT_FALSE(m_app->InitInstance());
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_EQ(Sample().viewsAlive, 0);
}

// Writes through the application and reads through the profile object, so both must reach the same
// store.
TEST_F(SampleAppTest, ProfileCallsUseTheProgramsSettings)
{
    Start();
    EXPECT_EQ(m_app->m_strRegistryKey, "Sample Makers");
    // Nothing is stored yet, so the default comes back.
    EXPECT_EQ(m_app->GetProfileInt("DATA", "AUTOSAVE", 1), 1);
    EXPECT_TRUE(m_app->WriteProfileInt("DATA", "AUTOSAVE", 0));
    // The default is 7 here, so the 0 can only be the stored value.
    EXPECT_EQ(theProfile().GetProfileInt("DATA", "AUTOSAVE", 7), 0);
    EXPECT_TRUE(m_app->WriteProfileString("DATA", "LAST FILE OPENED", "/x/y.vl1"));
    EXPECT_EQ(m_app->GetProfileString("DATA", "LAST FILE OPENED"), "/x/y.vl1");
    EXPECT_EQ(m_app->GetProfileString("DATA", "NOTHING", "fallback"), "fallback");
    // Removed again so that the values do not reach a later test.
    theProfile().DeleteSection("DATA");
}

// Checks two things about time between messages: the updating is done on the first idle call only,
// and busy cursors are counted and not just switched.
TEST_F(SampleAppTest, IdleUpdatesOncePerBurstAndTheBusyCursorNests)
{
    Start();
    // The framework's part asks for one more idle call, then is done.
    EXPECT_TRUE(m_app->OnIdle(0));
    EXPECT_FALSE(m_app->OnIdle(1));
    SampleLog().clear();
    m_app->OnIdle(0);
    EXPECT_TRUE(Logged("update:frame:check"));
    SampleLog().clear();
    m_app->OnIdle(1);
    EXPECT_FALSE(Logged("update:frame:check"));

    // Compared with the count at the start, so the test does not depend on its being 0.
    const int before = WaitCursorCount();
    m_app->DoWaitCursor(1);
    Frame()->BeginWaitCursor();
    // The application and the frame raise the same count, so each must take back its own before
    // the cursor returns to normal.
    EXPECT_EQ(WaitCursorCount(), before + 2);
    Frame()->EndWaitCursor();
    m_app->DoWaitCursor(-1);
    EXPECT_EQ(WaitCursorCount(), before);
}

// The first command opens a topic made from the frame's resource id plus HID_BASE_RESOURCE; the
// second has no topic, and so logs 0 there.
TEST_F(SampleAppTest, HelpCommandsReachTheMainWindowsWinHelp)
{
    Start();
    SampleLog().clear();
    Frame()->SendMessage(WM_COMMAND, ID_HELP);
    Frame()->SendMessage(WM_COMMAND, ID_HELP_FINDER);
    EXPECT_EQ(SampleLog(), (Strings{"help:" + std::to_string(HID_BASE_RESOURCE + IDR_SAMPLE) + ":1", "help:0:11"}));
}

TEST_F(SampleAppTest, BarChildrenShowTheTipOfTheirString)
{
    Start();
    CSampleBar& bar = Frame()->m_wndToolBar;
    CRect r;
    bar.m_btnView.GetClientRect(&r);
    CTestInput::MouseMove(bar.m_btnView.m_hWnd, r.CenterPoint());
    // A second move by one pixel lets the mouse come to rest over the button, after which the
    // clock is moved past the delay.
    CTestInput::MouseMove(bar.m_btnView.m_hWnd, CPoint(r.CenterPoint().x + 1, r.CenterPoint().y));
    CTestInput::AdvanceTime(1500);
    CToolTipCtrl* tip = GetSharedToolTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->IsWindowVisible());
    // The status bar shows a different text for this same button, "Runs the view's command", so
    // the tip must not take that one.
    EXPECT_EQ(tip->GetWindowText(), "View command");   // the tip shows its text as its window text
}
