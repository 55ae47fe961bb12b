// The pane view under the main view, in a frame whose splitter holds a
// recording top view in row 0 and the pane in row 1: the messages the main
// views drive it with and its answers, the splitter rows of Close and Zoom,
// the help topic loaded once, the form shown and kept, and its look.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/FormAddress.h"
#include "forms/FormWnd.h"
#include "forms/LayoutStream.h"
#include "html/HTMLWnd.h"
#include "interview/HelpBooks.h"
#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "forms/DetailedInfoDialogIds.h"
#include "kit/FieldEditServices.h"
#include "core/module/FormFlags.h"
#include "platform/framework/WinApp.h"
#include "forms/FieldCommands.h"
#include "forms/FieldToolWnd.h"
#include "forms/FormCopyViews.h"
#include "forms/FormsView.h"
#include "interview/WindowView.h"
#include "kit/FieldEditMenu.h"
#include "platform/controls/Clipboard.h"
#include "kit/TaxMessages.h"
#include "platform/controls/ToolTip.h"
#include "platform/framework/CreateContext.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/SplitterWnd.h"
#include "platform/framework/View.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/TestInput.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowTree.h"
#include "platform/framework/CmdUI.h"
#include "tests/forms/DialogSteps.h"
#include "tests/interview/HelpBookMaker.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/support/Gallery.h"
#include "tests/support/ModuleScene.h"

// The main view above the pane: it keeps the commands that reach it.
class CPaneTestTopView : public CView {
    // The splitter makes its panes from a runtime class, so the view must be dynamically
    // creatable; the kind check in SetUp uses the same class information.
    DECLARE_DYNCREATE(CPaneTestTopView)

public:
    void OnDraw(CDC*) override {}
    // Keeps the command id, the low word of wParam, and answers TRUE for whatever comes, so a
    // command that gets here counts as handled.
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    // In order of arrival. Tests compare the whole list, so a repeated, extra or misplaced command
    // fails just as a lost one does.
    std::vector<UINT> commands;
};

IMPLEMENT_DYNCREATE(CPaneTestTopView, CView)

namespace {

// The main frame as far as the pane needs it: the splitter of two rows.
class PaneFrame : public CFrameWnd {
public:
    CSplitterWnd m_wndSplitter;
    // The fields whose state the main window was told of.
    std::vector<LPARAM> statuses;

    // Listens without consuming: the message is noted and then goes to the base class, so the
    // frame behaves as it would without the record.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // For this message lParam carries the address of the field, which is why the estimate test
        // can compare the list with field pointers.
        if (message == WM_TAX_FIELDSTATUS)
            statuses.push_back(lParam);
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }

    // Runs while the frame is being created. If the splitter or a view cannot be made it returns
    // FALSE; the && leaves the pane unmade once the top view has failed.
    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override
    {
        if (!m_wndSplitter.CreateStatic(this, 2, 1))
            return FALSE;
        // The top row gets 45 percent: a frame of height 600 gives 270 to row 0 and asks 330 for
        // the pane. The zoom test works out its expected share with the same 45.
        const int top = cs->cy * 45 / 100;
        return m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CPaneTestTopView), CSize(cs->cx, top), context) &&
               m_wndSplitter.CreateView(1, 0, RUNTIME_CLASS(CWindowView), CSize(cs->cx, cs->cy - top), context);
    }
};

class PaneView : public testing::Test {
protected:
    // Builds the scene in the order the pane needs it: the tax modules, the help book and the test
    // input first, then the frame, whose creation makes both views.
    void SetUp() override
    {
        ASSERT_TRUE(m_scene.Load());
        m_folder = MakeScratchFolder();
        CTestInput::Begin();
        // The length 10 keeps the null after the nine characters of the title. A topic leads to a
        // page through the TOPICS pairs: "Wages" names wages.htm, which is stored as FILE_WAGES
        // and titled "Wages". The tests recognise a loaded page by that title.
        MakeHelpBook(m_folder, "TAX GUIDE.DAT",
                     {{"TITLE", std::string("Tax Guide", 10)},
                      {"TOPICS", HelpTopicTable({"default", "guide.htm", "Wages", "wages.htm", "Alimony", "alimony.htm"})},
                      {"FILE_GUIDE", HelpPage("Guide")},
                      {"FILE_WAGES", HelpPage("Wages", "<P>Wages, salaries and tips go on line 7.</P>")},
                      {"FILE_ALIMONY", HelpPage("Alimony")}});
        m_frame = new PaneFrame;  // deletes itself with its window
        CCreateContext context;
        // PaneFrame names its two view classes itself and merely hands this context on to them.
        context.m_pNewViewClass = RUNTIME_CLASS(CPaneTestTopView);
        ASSERT_TRUE(m_frame->Create(nullptr, "Veltra 2001", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600),
                                    nullptr, nullptr, 0, &context));
        CWnd* pane = m_frame->m_wndSplitter.GetPane(1, 0);
        CWnd* top = m_frame->m_wndSplitter.GetPane(0, 0);
        // The kinds are checked before the casts below, since GetPane returns a plain window
        // pointer.
        ASSERT_TRUE(pane && pane->IsKindOf(RUNTIME_CLASS(CWindowView)));
        ASSERT_TRUE(top && top->IsKindOf(RUNTIME_CLASS(CPaneTestTopView)));
        m_pane = static_cast<CWindowView*>(pane);
        m_top = static_cast<CPaneTestTopView*>(top);
        // Lets the messages left over from creation run out, so that a test starts from a settled
        // window.
        CTestInput::PumpUntilIdle();
    }
    void TearDown() override { CTestInput::Reset(); }

    // The enabled buttons are what the layout chooses from. Tests set them first and then send the
    // layout or zoom message that acts on them.
    void Enable(bool form, bool history, bool help)
    {
        m_pane->m_btnForm.EnableWindow(form);
        m_pane->m_btnHistory.EnableWindow(history);
        m_pane->m_btnHelp.EnableWindow(help);
    }
    // SendMessage returns when the pane has dealt with the message, so the answer and the pane's
    // new state can be checked straight away.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { return m_pane->SendMessage(message, wParam, lParam); }
    // A high word and an lParam of 0 are what a menu command carries, so no button has to be
    // clicked.
    void Command(UINT id) { m_pane->SendMessage(WM_COMMAND, id, 0); }
    int TopRow() const
    {
        int current = 0, minimum = 0;
        m_frame->m_wndSplitter.GetRowInfo(0, current, minimum);
        return current;
    }
    // The height of the whole window, caption and borders included, not of the client area; the
    // splitter share is measured against it.
    int FrameHeight() const
    {
        CRect r;
        m_frame->GetWindowRect(&r);
        return r.Height();
    }
    // Window rectangles come in screen coordinates; converting to the pane's client area makes the
    // result comparable with layout positions such as 10.
    int Left(CWnd& wnd) const
    {
        CRect r;
        wnd.GetWindowRect(&r);
        m_pane->ScreenToClient(&r);
        return r.left;
    }
    int Width(CWnd& wnd) const
    {
        CRect r;
        wnd.GetWindowRect(&r);
        return r.Width();
    }
    // Adds a copy when the return has none, so later calls give the address of the same one.
    // Callers must keep the result in a variable, because WM_TAX_GOTOFORM takes a pointer to it.
    FormAddress Form1040()
    {
        CTaxFormCopy* copy = m_scene.Copy(FEDERAL, "USF1040");
        if (!copy)
            copy = m_scene.AddCopy(FEDERAL, "USF1040");
        return m_scene.Address(FEDERAL, copy);
    }
    std::string HelpTitle() const { return m_pane->m_wndHelp.GetPageTitle().c_str(); }

    CModuleScene m_scene;
    CString m_folder;
    // None of these three is owned here: the frame deletes itself with its window, and the two
    // views can be used only while that window stands.
    PaneFrame* m_frame = nullptr;
    CWindowView* m_pane = nullptr;
    CPaneTestTopView* m_top = nullptr;
};

}  // namespace

TEST_F(PaneView, LayoutShowsThePaneTheEnabledButtonsAllow)
{
    // The cases run one after another on the same pane, so the recorded pane carries over. Form
    // comes before help and help before history, but showing the form does not change the record:
    // case 2 records help, and cases 3 and 4 still expect help although the form is visible, in
    // case 4 even with the Help button disabled.
    struct {
        bool form, history, help;
        const char* shown;  // the visible pane
        int pane;           // the pane recorded as shown last
    } cases[] = {
        {false, true, false, "history", CWindowView::PANE_HISTORY},
        {false, true, true, "help", CWindowView::PANE_HELP},
        {true, true, true, "form", CWindowView::PANE_HELP},
        {true, false, false, "form", CWindowView::PANE_HELP},
    };
    for (const auto& c : cases) {
        Enable(c.form, c.history, c.help);
        EXPECT_EQ(Send(WM_TAX_LAYOUTPANE, 5), 1);
        const std::string shown = m_pane->m_wndForm.IsWindowVisible()      ? "form"
                                  : m_pane->m_wndHelp.IsWindowVisible()    ? "help"
                                  : m_pane->m_wndHistory.IsWindowVisible() ? "history"
                                                                           : "none";
        EXPECT_EQ(shown, c.shown) << c.form << c.history << c.help;
        EXPECT_EQ(m_pane->GetPaneShown(), c.pane) << c.shown;
        CDIBButton& checked = shown == "form" ? m_pane->m_btnForm : shown == "help" ? m_pane->m_btnHelp : m_pane->m_btnHistory;
        EXPECT_TRUE(checked.GetCheck()) << c.shown;
        // Buttons of panes that are not there are hidden; the others line
        // up from the left without gaps.
        int x = 10;
        // Listed in their order from left to right. With only History enabled it stands at 10;
        // with History and Help enabled, History stands at 10 and Help at 10 plus the width of
        // History.
        for (CDIBButton* tab : {&m_pane->m_btnForm, &m_pane->m_btnHistory, &m_pane->m_btnHelp}) {
            // Comparing with FALSE turns both answers into plain truth values, so two different
            // nonzero results still count as equal.
            EXPECT_EQ(tab->IsWindowVisible() != FALSE, tab->IsWindowEnabled() != FALSE) << c.shown;
            if (tab->IsWindowEnabled()) {
                EXPECT_EQ(Left(*tab), x) << c.shown;
                x += Width(*tab);
            }
        }
        EXPECT_TRUE(m_pane->m_btnClose.IsWindowVisible());
        EXPECT_TRUE(m_pane->m_btnZoom.IsWindowVisible());
    }
    // The panes fill the room under the buttons, with a side margin on a
    // screen of more than 640 by 480.
    CRect client, pane;
    // The last case left the form visible, so its window is the one measured.
    m_pane->GetClientRect(&client);
    m_pane->m_wndForm.GetWindowRect(&pane);
    m_pane->ScreenToClient(&pane);
    // Taken from the same function and screen metrics as the running system offers, so the
    // expected rectangle fits a small screen as well as a large one.
    const int margin = PaneSideMargin(GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN));
    // The pane starts 29 pixels down and is 40 shorter than the client area, so it ends 11 pixels
    // above the bottom edge.
    EXPECT_EQ(pane, CRect(margin, 29, client.right - margin, 29 + client.bottom - 40));
    // Hidden with everything.
    EXPECT_EQ(Send(WM_TAX_LAYOUTPANE, 0), 1);
    // A wParam of 0 hides the buttons too, although they are still enabled; their enabled state
    // says what may be shown, not that it is.
    EXPECT_FALSE(m_pane->m_wndForm.IsWindowVisible());
    EXPECT_FALSE(m_pane->m_btnForm.IsWindowVisible());
    EXPECT_FALSE(m_pane->m_btnClose.IsWindowVisible());
}

TEST(PaneMargin, NoSideMarginOnASmallScreen)
{
    // One side is enough for the margin: 799 by 599 gets none, while 800 by 572 gets 10 for its
    // width and 700 by 600 gets 10 for its height.
    struct {
        int width, height, margin;
    } screens[] = {{640, 480, 0}, {640, 452, 0}, {799, 599, 0}, {800, 572, 10}, {1024, 740, 10}, {700, 600, 10}};
    for (const auto& s : screens)
        EXPECT_EQ(PaneSideMargin(s.width, s.height), s.margin) << s.width << "x" << s.height;
}

TEST_F(PaneView, TheHelpPaneLoadsEachTopicOnce)
{
    // The form stays disabled because it would come before the help pane in the layout.
    Enable(false, true, true);
    // Whether the pane loaded its topic: the page is marked, then shown.
    auto shownAfter = [&](auto&& step) {
        // A load replaces this page and with it the title. "Marked" coming back therefore means
        // that nothing was loaded, and a topic's title that it was.
        m_pane->m_wndHelp.SetHTML("<TITLE>Marked</TITLE>");
        // The step runs between the marking and the show message, so a load caused by either of
        // them is noticed.
        step();
        EXPECT_EQ(Send(WM_TAX_SHOWHELPPANE, 5), 1);
        return HelpTitle();
    };
    // Set before the page is marked: the topic is still waiting when the pane is shown, and the
    // show message loads it.
    m_pane->SetHelpTopic("TAX GUIDE", "Wages");
    EXPECT_EQ(shownAfter([] {}), "Wages");
    EXPECT_TRUE(m_pane->m_wndHelp.IsWindowVisible());
    EXPECT_TRUE(m_pane->m_btnHelp.GetCheck());
    EXPECT_EQ(m_pane->GetPaneShown(), CWindowView::PANE_HELP);
    // Shown again, or given the same topic: not loaded again.
    EXPECT_EQ(shownAfter([] {}), "Marked");
    EXPECT_EQ(shownAfter([&] { m_pane->SetHelpTopic("TAX GUIDE", "Wages"); }), "Marked");
    // Another topic.
    EXPECT_EQ(shownAfter([&] { m_pane->SetHelpTopic("TAX GUIDE", "Alimony"); }), "Alimony");
    // A link followed in the pane opens its page there, and the page's
    // topic shows again afterwards even though it has not changed.
    EXPECT_EQ(Send(WM_TAX_LINKCLICKED, reinterpret_cast<WPARAM>("wages.htm")), 0);
    // The link gives just the page name, without a book; it opens from the book in use, TAX GUIDE.
    EXPECT_EQ(HelpTitle(), "Wages");
    // Following a link forgets the topic. That is why Alimony, the topic set before the link,
    // counts as new in the next step and loads, where otherwise the title would stay "Marked".
    EXPECT_EQ(m_pane->GetHelpTopic(), "");
    EXPECT_EQ(shownAfter([&] { m_pane->SetHelpTopic("TAX GUIDE", "Alimony"); }), "Alimony");
    // Without a topic nothing loads.
    EXPECT_EQ(shownAfter([&] { m_pane->SetHelpTopic("TAX GUIDE", ""); }), "Marked");
    // The Help button shows the pane, History the list.
    Command(ID_PANE_HISTORY);
    // The buttons switch between the two panes, so each command is checked for the pane it shows
    // and for the one it hides.
    EXPECT_TRUE(m_pane->m_wndHistory.IsWindowVisible());
    EXPECT_FALSE(m_pane->m_wndHelp.IsWindowVisible());
    Command(ID_PANE_HELP);
    EXPECT_TRUE(m_pane->m_wndHelp.IsWindowVisible());
    EXPECT_FALSE(m_pane->m_wndHistory.IsWindowVisible());
}

TEST_F(PaneView, TheFormPaneShowsTheFormItWasSentAndKeepsIt)
{
    Enable(true, true, true);
    Send(WM_TAX_LAYOUTPANE, 5);
    // The message gets a pointer to this address, so it has to be a variable that outlives the
    // sends below.
    const FormAddress form = Form1040();
    EXPECT_EQ(Send(WM_TAX_GOTOFORM, 0, reinterpret_cast<LPARAM>(&form)), 1);
    // No address: nothing changes.
    EXPECT_EQ(Send(WM_TAX_GOTOFORM, 0, 0), 1);
    // The message without an address answered 1 as well, but it left the stored address as it was.
    EXPECT_EQ(m_pane->GetFormAddress().form, form.form);
    EXPECT_EQ(m_pane->GetFormAddress().copy, form.copy);
    // WM_TAX_GOTOFORM just stores the address. The form is loaded by WM_TAX_SYNCFORMPANE, and
    // until then there is no current module to name.
    EXPECT_EQ(Send(WM_TAX_GETCURMODULE), 0);

    EXPECT_EQ(Send(WM_TAX_SYNCFORMPANE, 1), 1);
    CFormWnd& wnd = m_pane->m_wndForm;
    ASSERT_TRUE(wnd.GetFormCopy());
    EXPECT_EQ(wnd.GetAddress()->form, form.form);
    // The answer is the module's pointer carried in an LRESULT; 0 stands for no form shown.
    EXPECT_EQ(reinterpret_cast<CTaxModule*>(Send(WM_TAX_GETCURMODULE)), m_scene.Module(FEDERAL));
    // A field made current stays so when the same copy is asked for: the
    // form is not loaded again.
    std::vector<uint16_t> numbers;
    // The walk goes on while the callback returns true. Records without a field are passed over,
    // and the walk ends once three field numbers are collected.
    wnd.GetLayout().Walk([&](const LayoutRecord& r) {
        if (const std::optional<LayoutFieldRef> ref = r.Field())
            numbers.push_back(static_cast<uint16_t>(ref->number));
        return numbers.size() < 3;
    });
    ASSERT_EQ(numbers.size(), 3u);
    // The third field, not the first: a reload that started the form at its first field again
    // would show up as a changed number.
    ASSERT_TRUE(wnd.ActivateField(numbers[2], FALSE));
    EXPECT_EQ(Send(WM_TAX_SYNCFORMPANE, 1), 1);
    EXPECT_EQ(wnd.GetCurrentFieldNumber(), numbers[2]);
    // A form id of 0 only closes the form shown, and so does wParam 0.
    FormAddress none{};
    // The braces zero the address, so its form id is 0 while the module is a valid one.
    none.module = FEDERAL;
    Send(WM_TAX_GOTOFORM, 0, reinterpret_cast<LPARAM>(&none));
    EXPECT_EQ(Send(WM_TAX_SYNCFORMPANE, 1), 1);
    EXPECT_FALSE(wnd.GetFormCopy());
    EXPECT_EQ(Send(WM_TAX_GETCURMODULE), 0);
    // The stored address was replaced by the empty one, so the form has to be sent again before it
    // can be shown.
    Send(WM_TAX_GOTOFORM, 0, reinterpret_cast<LPARAM>(&form));
    Send(WM_TAX_SYNCFORMPANE, 1);
    ASSERT_TRUE(wnd.GetFormCopy());
    // Here the stored address still names the form; wParam 0 alone closes it.
    Send(WM_TAX_SYNCFORMPANE, 0);
    EXPECT_FALSE(wnd.GetFormCopy());
}

TEST_F(PaneView, EntryMessagesWithoutAFormWindow)
{
    // The list shown: the form window is hidden and has nothing to store.
    Enable(false, true, false);
    Send(WM_TAX_LAYOUTPANE, 5);
    // Having nothing to store is not a failure: the answer is 1, the same as after the form window
    // is gone.
    EXPECT_EQ(Send(WM_TAX_COMMITENTRY, 1, 0), 1);
    EXPECT_EQ(Send(WM_TAX_FIELDFOCUS, 1, 1), 1);
    // Gone altogether: no field, no length.
    m_pane->m_wndForm.DestroyWindow();
    // The form window is a member of the pane, so its object outlives the destroyed window. The
    // handlers have to answer without a window handle: 0 for the length and the module, 1 for the
    // commit.
    EXPECT_EQ(Send(WM_TAX_GETFIELDMAXLEN, 1, 0), 0);
    EXPECT_EQ(Send(WM_TAX_COMMITENTRY, 1, 0), 1);
    EXPECT_EQ(Send(WM_TAX_GETCURMODULE), 0);
}

TEST_F(PaneView, CloseAndZoomShareTheFrameBetweenTheRows)
{
    Enable(true, true, true);
    // Integer arithmetic like that of the splitter: a frame of 600 gives 600 * 45 / 100 = 270.
    const int share = FrameHeight() * 45 / 100;
    EXPECT_EQ(Send(WM_TAX_ZOOMPANE, 5), 1);
    EXPECT_EQ(TopRow(), share);
    EXPECT_TRUE(m_pane->m_btnClose.IsWindowVisible());

    // Close: the main view takes the frame, the pane's buttons go.
    Command(ID_PANE_CLOSE);
    // Compared rather than matched exactly, since the height the main view ends up with also
    // depends on the frame's borders and the splitter.
    EXPECT_GT(TopRow(), share);
    EXPECT_FALSE(m_pane->m_btnClose.IsWindowVisible());
    EXPECT_FALSE(m_pane->m_wndForm.IsWindowVisible());
    EXPECT_FALSE(m_pane->IsZoomed());
    // The zoom message with a nonzero wParam also undoes Close. The buttons kept their enabled
    // state, so the form comes back without being enabled again.
    EXPECT_EQ(Send(WM_TAX_ZOOMPANE, 5), 1);
    EXPECT_EQ(TopRow(), share);
    EXPECT_TRUE(m_pane->m_wndForm.IsWindowVisible());

    // Zoom: the pane takes the frame; again: back at the share.
    CRect before;
    m_pane->GetWindowRect(&before);
    Command(ID_PANE_ZOOM);
    EXPECT_TRUE(m_pane->IsZoomed());
    CRect zoomed;
    m_pane->GetWindowRect(&zoomed);
    // The row above gives up its share, about 270 of a 600 frame. Asking for more than half of it,
    // 135, leaves room for borders and the splitter bar and still tells a zoom from a small shift.
    EXPECT_GT(zoomed.Height(), before.Height() + share / 2);
    Command(ID_PANE_ZOOM);
    EXPECT_FALSE(m_pane->IsZoomed());
    EXPECT_EQ(TopRow(), share);
    // Zoomed, the history list keeps the zoom; another pane's list hidden
    // does not.
    Command(ID_PANE_ZOOM);
    Send(WM_TAX_SHOWHISTORYPANE, 5);
    EXPECT_TRUE(m_pane->IsZoomed());
    Send(WM_TAX_SHOWHISTORYPANE, 0);
    EXPECT_FALSE(m_pane->IsZoomed());
}

TEST_F(PaneView, ButtonsHaveTipsAndFormCommandsGoToTheMainView)
{
    Enable(true, true, true);
    Send(WM_TAX_LAYOUTPANE, 5);
    struct {
        // References, because the test needs the positions and ids of the pane's own button
        // windows.
        CDIBButton& button;
        const char* tip;
    } tips[] = {
        {m_pane->m_btnForm, "Click to display the form"},
        {m_pane->m_btnHistory, "Click to display the history list"},
        {m_pane->m_btnHelp, "Click to display the help window"},
        {m_pane->m_btnClose, "Click to close this window"},
        {m_pane->m_btnZoom, "Click to maximize or minimize this window"},
    };
    for (const auto& t : tips) {
        CRect r;
        t.button.GetWindowRect(&r);
        m_pane->ScreenToClient(&r);
        TOOLINFO info;
        // The hit test takes a point in the pane's client coordinates, answers with the control's
        // id and fills in the tip text.
        EXPECT_EQ(m_pane->OnToolHitTest(r.CenterPoint(), &info), t.button.GetDlgCtrlID()) << t.tip;
        EXPECT_STREQ(info.lpszText, t.tip);
    }
    TOOLINFO info;
    // Away from the buttons the answer is -1, and the contents of info mean nothing.
    EXPECT_EQ(m_pane->OnToolHitTest(CPoint(300, 2), &info), -1);

    // The pane passes these on to the view in row 0. Comparing the lists checks that each arrives
    // once, in the order sent, with its id unchanged.
    const std::vector<UINT> forwarded = {32822, 32824, 32825, 32826, 32828, 32832, 133};
    for (UINT id : forwarded)
        Command(id);
    EXPECT_EQ(m_top->commands, forwarded);
}

TEST_F(PaneView, GalleryForm1040)
{
    Enable(true, true, true);
    Send(WM_TAX_ZOOMPANE, 5);
    const FormAddress form = Form1040();
    Send(WM_TAX_GOTOFORM, 0, reinterpret_cast<LPARAM>(&form));
    Send(WM_TAX_SYNCFORMPANE, 1);
    // Repaints the whole frame and lets the painting finish before the image is taken, so the
    // picture shows the loaded form.
    m_frame->Invalidate();
    CTestInput::PumpUntilIdle();
    const CImageBuffer* window = GetWindowImage(m_frame->m_hWnd);
    ASSERT_TRUE(window);
    // The pane sits in a two-pixel sunken frame: black, then dark grey
    // above and left; light grey, then white below and right.
    CRect pane;
    m_pane->m_wndForm.GetWindowRect(&pane);
    m_frame->ScreenToClient(&pane);
    // The middle of each side is sampled, clear of the corners where lines of different colours
    // meet.
    const int y = pane.CenterPoint().y, x = pane.CenterPoint().x;
    // A rectangle's right and bottom lie one past its last pixel. The inner frame line is
    // therefore at left - 1 on the left but at right itself on the right, and the outer one at
    // left - 2 and right + 1. The mask drops the top byte of the pixel, leaving the colour.
    EXPECT_EQ(window->Pixel(pane.left - 1, y) & 0xFFFFFF, RGB(0, 0, 0));
    EXPECT_EQ(window->Pixel(pane.left - 2, y) & 0xFFFFFF, RGB(128, 128, 128));
    EXPECT_EQ(window->Pixel(x, pane.top - 1) & 0xFFFFFF, RGB(0, 0, 0));
    EXPECT_EQ(window->Pixel(pane.right, y) & 0xFFFFFF, RGB(192, 192, 192));
    EXPECT_EQ(window->Pixel(pane.right + 1, y) & 0xFFFFFF, RGB(255, 255, 255));
    EXPECT_EQ(window->Pixel(x, pane.bottom + 1) & 0xFFFFFF, RGB(255, 255, 255));
    EXPECT_TRUE(SaveToGallery(*window, "interview-pane-form1040.png"));
}

// ---- The field commands on the form pane's active field -------------------

namespace {

// Adds to the pane an open Form 1040 and a main window, which the field commands work with: they
// act on the form's active field and report to the main window.
class PaneFieldCommands : public PaneView {
protected:
    void SetUp() override
    {
        PaneView::SetUp();
        // The platform and the application object each keep a main window; both are pointed at the
        // frame, where WindowProc records the field reports.
        SetMainWindow(m_frame->m_hWnd);
        m_app.m_pMainWnd = m_frame;
        Enable(true, true, true);
        Send(WM_TAX_LAYOUTPANE, 5);
        m_form = Form1040();
        Send(WM_TAX_GOTOFORM, 0, reinterpret_cast<LPARAM>(&m_form));
        Send(WM_TAX_SYNCFORMPANE, 1);
        ASSERT_TRUE(m_pane->m_wndForm.GetFormCopy());
        // Comes last, so that a modified mark seen by a test was made by the command under test
        // and not by opening the form.
        m_scene.ClearModified();
    }
    void TearDown() override
    {
        // Both main window pointers are cleared before the base class tears down, so neither is
        // left naming the test's frame.
        m_app.m_pMainWnd = nullptr;
        SetMainWindow(nullptr);
        PaneView::TearDown();
    }
    // Makes the first field of the form that passes the test active.
    CTaxField* ActivateWhere(bool (*test)(CTaxField*))
    {
        CFormWnd& wnd = m_pane->m_wndForm;
        CTaxField* found = nullptr;
        wnd.GetLayout().Walk([&](const LayoutRecord& r) {
            const std::optional<LayoutFieldRef> ref = r.Field();
            // The layout knows a field by name and number, the form copy by id. The name gives the
            // id, the id gives the field, and the number is what the form window activates.
            CTaxField* field = ref ? wnd.GetFormCopy()->GetField(m_scene.FieldId(FEDERAL, "USF1040", ref->name.c_str()))
                                   : nullptr;
            // A field counts as found only if the window accepts it as active. One that passes the
            // test but refuses is skipped and the walk goes on; if none is left the result is
            // null, which callers check.
            if (field && test(field) && wnd.ActivateField(static_cast<uint16_t>(ref->number), FALSE))
                found = field;
            return !found;
        });
        return found;
    }
    // Asks the pane the way a menu does before it opens: through the command's update handler,
    // without running the command. The check mark is handed back only to callers that ask for it.
    bool Enabled(UINT id, int* check = nullptr)
    {
        CTestCmdUI ui;
        ui.m_nID = id;
        ui.DoUpdate(m_pane, TRUE);
        if (check)
            *check = ui.m_nCheck;
        return ui.m_bEnabled != FALSE;
    }

    // The main window is the application's.
    CWinApp m_app{"Veltra 2001"};
    FormAddress m_form{};
};

// A plain function, because ActivateWhere takes a function pointer. It picks a money field that
// may be typed over only after an override, which both override tests start from.
bool IsCalculatedMoney(CTaxField* f)
{
    return f->GetType() == FT_MONEY && FieldNeedsOverride(f);
}

}  // namespace

TEST_F(PaneFieldCommands, OverrideAndClearOverrideMarkTheReturnModified)
{
    CTaxField* field = ActivateWhere(IsCalculatedMoney);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(Enabled(ID_FIELD_OVERRIDE));
    EXPECT_FALSE(Enabled(ID_FIELD_CLEAROVERRIDE));
    // The answer must be queued before the command: the message box comes up inside Command, which
    // does not return until it is answered.
    m_scene.Prompter().QueueMessageBox(IDYES);  // the electronic-filing warning
    Command(ID_FIELD_OVERRIDE);
    EXPECT_TRUE(field->TestFlags(FF_OVERRIDDEN));
    EXPECT_TRUE(m_scene.IsModified());
    EXPECT_FALSE(Enabled(ID_FIELD_OVERRIDE));
    EXPECT_TRUE(Enabled(ID_FIELD_CLEAROVERRIDE));

    // Cleared between the commands, so that clearing the override has to mark the return by
    // itself.
    m_scene.ClearModified();
    // Marked as entered so that there is a value to take away: clearing the override must drop the
    // value along with the override flag.
    field->SetFlags(FF_ENTERED, TRUE);
    Command(ID_FIELD_CLEAROVERRIDE);
    EXPECT_FALSE(field->TestFlags(FF_OVERRIDDEN));
    EXPECT_FALSE(field->TestFlags(FF_HASVALUE | FF_USERENTERED));
    EXPECT_TRUE(m_scene.IsModified());

    // Said No: nothing changed, nothing marked.
    m_scene.ClearModified();
    m_scene.Prompter().QueueMessageBox(IDNO);
    Command(ID_FIELD_OVERRIDE);
    EXPECT_FALSE(field->TestFlags(FF_OVERRIDDEN));
    EXPECT_FALSE(m_scene.IsModified());
}

TEST_F(PaneFieldCommands, CopyCutAndPasteReachTheShownEditor)
{
    // No editor showing: nothing to copy, cut or paste.
    m_pane->m_wndForm.Edit().ShowWindow(SW_HIDE);
    m_pane->m_wndForm.Combo().ShowWindow(SW_HIDE);
    for (UINT id : {fieldcmd::kCopy, fieldcmd::kCut, fieldcmd::kPaste})
        EXPECT_FALSE(Enabled(id)) << id;

    // Neither calculated nor protected, so activating the field brings up the edit for typing.
    CTaxField* field = ActivateWhere([](CTaxField* f) {
        return f->GetType() == FT_TEXT && !f->TestFlags(FF_CALCULATED | FF_PROTECTED);
    });
    ASSERT_NE(field, nullptr);
    CFormFieldEdit& edit = m_pane->m_wndForm.Edit();
    ASSERT_TRUE(edit.IsWindowVisible());
    edit.SetWindowText("Pat");
    // An empty selection: Copy and Cut have nothing to take, while Paste needs just a visible
    // editor.
    edit.SetSel(0, 0);
    EXPECT_FALSE(Enabled(fieldcmd::kCopy));
    EXPECT_FALSE(Enabled(fieldcmd::kCut));
    EXPECT_TRUE(Enabled(fieldcmd::kPaste));

    edit.SetSel(0, -1);
    EXPECT_TRUE(Enabled(fieldcmd::kCopy));
    Command(fieldcmd::kCopy);
    CString text;
    ASSERT_TRUE(GetClipboardText(text));
    EXPECT_EQ(text, "Pat");

    // Copying left the whole text selected, so Cut empties the edit; the Paste that follows then
    // puts "Pat" back from the clipboard.
    Command(fieldcmd::kCut);
    edit.GetWindowText(text);
    EXPECT_EQ(text, "");
    Command(fieldcmd::kPaste);
    edit.GetWindowText(text);
    EXPECT_EQ(text, "Pat");
}

TEST_F(PaneFieldCommands, ReplacedDataGiveTheFormWindowItsCopyAnew)
{
    CFormWnd& wnd = m_pane->m_wndForm;
    CTaxFormCopy* shown = wnd.GetFormCopy();
    ASSERT_NE(ActivateWhere([](CTaxField* f) { return f->GetType() == FT_TEXT && !f->TestFlags(FF_PROTECTED); }),
              nullptr);
    // Other hints, and the same copy, change nothing.
    m_pane->OnUpdate(nullptr, 1, nullptr);
    m_pane->OnUpdate(nullptr, 32, nullptr);
    // Hint 32 is the one that makes the window look up its copy again. Finding the same copy, it
    // keeps the active field too.
    EXPECT_EQ(wnd.GetFormCopy(), shown);
    EXPECT_NE(wnd.GetCurrentField(), nullptr);

    // A copy that is not there any more: the window lets go of its fields
    // and editor without storing what was typed, and paints without them.
    wnd.Edit().SetWindowText("Typed before the import");
    // Marks the text as typed but not stored, the state in which leaving a field would normally
    // write it.
    wnd.Edit().SetModify(TRUE);
    // The address is changed in place to a copy number the return does not have, as if the data
    // had been replaced by a return with fewer copies.
    wnd.GetAddress()->copy = 99;
    m_pane->OnUpdate(nullptr, 32, nullptr);
    EXPECT_EQ(wnd.GetFormCopy(), nullptr);
    EXPECT_EQ(wnd.GetCurrentField(), nullptr);
    EXPECT_FALSE(wnd.Edit().IsWindowVisible());
    // The copy itself still exists here; what has to go is the window's registration as one of its
    // viewers.
    EXPECT_EQ(FormCopyViewCount(shown), 0);
    // Paints at once, while no copy is bound, so a paint that still relied on the fields would
    // fail here.
    wnd.UpdateWindow();

    // Back to the copy of that number: bound again and counted as shown.
    wnd.GetAddress()->copy = m_form.copy;
    m_pane->OnUpdate(nullptr, 32, nullptr);
    EXPECT_EQ(wnd.GetFormCopy(), shown);
    // Exactly 1: letting go and binding again must balance, or the count would drift with each
    // replacement.
    EXPECT_EQ(FormCopyViewCount(shown), 1);
}

TEST_F(PaneFieldCommands, EstimateTogglesAndTellsTheMainWindow)
{
    CTaxField* field = ActivateWhere([](CTaxField* f) {
        return f->GetType() == FT_MONEY && !f->TestFlags(FF_CALCULATED | FF_PROTECTED | FF_OVERRIDDEN);
    });
    ASSERT_NE(field, nullptr);
    // Activating the field may have sent reports of its own; the list is emptied so that it holds
    // those of the toggles alone.
    m_frame->statuses.clear();
    // The first command turns the estimate on and the second turns it off, so the check mark reads
    // 1 and then 0, and two reports for the same field are expected.
    for (int checked : {1, 0}) {
        Command(ID_FIELD_ESTIMATE);
        int check = -1;
        EXPECT_TRUE(Enabled(ID_FIELD_ESTIMATE, &check));
        EXPECT_EQ(check, checked);
    }
    EXPECT_EQ(m_frame->statuses, (std::vector<LPARAM>{reinterpret_cast<LPARAM>(field), reinterpret_cast<LPARAM>(field)}));
    EXPECT_TRUE(m_scene.IsModified());
    // The tool strip's commands are not the menus' in the pane.
    EXPECT_FALSE(Enabled(ID_FIELD_DETAILS));
    EXPECT_FALSE(Enabled(ID_FIELD_SUPPORTFORM));
}

TEST_F(PaneFieldCommands, DetailsOnAProtectedFieldAreRefused)
{
    CTaxField* field = ActivateWhere([](CTaxField* f) { return f->TestFlags(FF_PROTECTED) != 0; });
    if (!field) {
        // The form's protected fields take no focus: one is made so.
        field = ActivateWhere([](CTaxField* f) { return f->GetType() == FT_MONEY; });
        ASSERT_NE(field, nullptr);
        // Set after the field is active, because ActivateWhere skips a field that refuses the
        // focus.
        field->SetFlags(FF_PROTECTED, TRUE);
    }
    // The refusal is a message box, so its OK has to be waiting before the command runs; TakeAsked
    // then returns the text it showed.
    m_scene.Prompter().QueueMessageBox(IDOK);
    Command(ID_FIELD_DETAILS);
    EXPECT_EQ(m_scene.TakeAsked(), std::vector<std::string>{"You may not attach details to a protected field"});
    EXPECT_FALSE(m_scene.IsModified());
}

TEST_F(PaneFieldCommands, ACalculatedMoneyTotalOverridesTheField)
{
    CTaxField* field = ActivateWhere(IsCalculatedMoney);
    ASSERT_NE(field, nullptr);
    // Two ways of answering are needed: the prompter takes the warning's message box, while the
    // dialogs after it are real windows, closed by the steps below.
    m_scene.Prompter().QueueMessageBox(IDYES);  // the electronic-filing warning
    {
        // The steps run while Command is held inside the modal dialogs, one step for each dialog
        // in turn: the first fills in the details, the other two press OK. The inner scope ends
        // them before the results are checked.
        CDialogSteps steps({[&] {
                                CWnd* dialog = TopDialog();
                                ASSERT_NE(dialog, nullptr);
                                CFormWnd* details = dynamic_cast<CFormWnd*>(dialog->GetDlgItem(IDC_DETAILS_FORMWND));
                                ASSERT_NE(details, nullptr);
                                CTaxFormCopy* copy = details->GetFormCopy();
                                ASSERT_NE(copy, nullptr);
                                CTaxField* amount =
                                    copy->GetField(m_scene.FieldId(FEDERAL, "FDetails", "Amount"));
                                ASSERT_NE(amount, nullptr);
                                // The amount is written straight into the details copy. The flags
                                // mark it as entered and the copy as stored before Changed and the
                                // message to the dialog announce it, so the total is worked out
                                // from finished data.
                                amount->SetText("640");
                                amount->SetFlags(FF_ENTERED, 1);
                                copy->SetFlags(CF_STORED, 1);
                                amount->Changed();
                                dialog->SendMessage(WM_TAX_RETURNCHANGED);
                                Press(IDOK);
                            },
                            [] { Press(IDOK); },  // the notice that details override the field
                            [] { Press(IDOK); }});
        Command(ID_FIELD_DETAILS);
    }
    // Stored as the field was made current again, in whole dollars.
    EXPECT_TRUE(field->TestFlags(FF_OVERRIDDEN));
    // Money is held in hundredths: the 640 entered in the details is 64000 here, while the editor
    // shows it as 640.
    EXPECT_EQ(field->GetMoney(), 64000);
    EXPECT_STREQ(m_pane->m_wndForm.Edit().GetWindowText(), "640");
    // The pane's address follows the active field, so going back to this address leads to the same
    // field.
    EXPECT_EQ(m_pane->GetFormAddress().field, field->GetFieldId());
    EXPECT_TRUE(m_scene.IsModified());
}

TEST_F(PaneFieldCommands, CancelledSupportingFormRefreshesTheForm)
{
    // With a W-2 in the return there is a choice to make: the dialog asks.
    m_scene.AddCopy(FEDERAL, "USFW2");
    CTaxField* field = ActivateWhere([](CTaxField* f) { return f->TestFlags(FF_SUPPORTFORM) != 0; });
    ASSERT_NE(field, nullptr);
    {
        CDialogSteps steps({[] { Press(IDCANCEL); }});
        Command(ID_FIELD_SUPPORTFORM);
    }
    MSG msg;
    // The refresh is posted to the form window, not sent, and nothing has pumped the queue since,
    // so it must still be waiting. PM_NOREMOVE looks without taking it out.
    EXPECT_TRUE(PeekMessage(&msg, m_pane->m_wndForm.m_hWnd, WM_TAX_REFRESHFORM, WM_TAX_REFRESHFORM, PM_NOREMOVE));
    // Cancelling must not lead anywhere: no command may have reached the main view.
    EXPECT_EQ(m_top->commands, std::vector<UINT>{});
}

// ---- The forms view above the pane: its history toggle -------------------

namespace {

// The same two rows as PaneFrame, but with the real forms view on top, since here it is that view
// which drives the pane.
class FormsAndPaneFrame : public CFrameWnd {
public:
    CSplitterWnd m_wndSplitter;

    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override
    {
        if (!m_wndSplitter.CreateStatic(this, 2, 1))
            return FALSE;
        const int top = cs->cy * 45 / 100;
        return m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CFormsView), CSize(cs->cx, top), context) &&
               m_wndSplitter.CreateView(1, 0, RUNTIME_CLASS(CWindowView), CSize(cs->cx, cs->cy - top), context);
    }
};

}  // namespace

TEST(FormsViewHistory, TheToggleOpensThePaneOnTheListAndHidesItAgain)
{
    CModuleScene scene;
    ASSERT_TRUE(scene.Load());
    CTestInput::Begin();
    // The forms view opens on Form 1040, so a copy must be in the return before the view is
    // initialised.
    if (!scene.Copy(FEDERAL, "USF1040"))
        scene.AddCopy(FEDERAL, "USF1040");
    auto* frame = new FormsAndPaneFrame;  // deletes itself with its window
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CFormsView);
    ASSERT_TRUE(frame->Create(nullptr, "Veltra 2001", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr,
                              nullptr, 0, &context));
    auto* view = static_cast<CFormsView*>(frame->m_wndSplitter.GetPane(0, 0));
    auto* pane = static_cast<CWindowView*>(frame->m_wndSplitter.GetPane(1, 0));
    // Called by hand once both rows exist: the view looks up the pane below it and takes the
    // address of its first form here.
    view->OnInitialUpdate();
    EXPECT_EQ(view->m_pPaneView, pane);
    EXPECT_EQ(view->m_address.form, scene.FormId(FEDERAL, "USF1040"));
    pane->SendMessage(WM_TAX_ZOOMPANE, 0);  // collapsed
    CTestInput::PumpUntilIdle();
    // The height of the pane's row, read afresh at each call; 0 means the pane is collapsed.
    auto rowOne = [&] {
        int current = 0, minimum = 0;
        frame->m_wndSplitter.GetRowInfo(1, current, minimum);
        return current;
    };
    ASSERT_EQ(rowOne(), 0);

    // Hint 1 is the history toggle. With the pane collapsed it has to open the row as well as show
    // the list.
    view->OnUpdate(nullptr, 1, nullptr);
    CTestInput::PumpUntilIdle();
    EXPECT_GT(rowOne(), 0);
    EXPECT_TRUE(pane->m_wndHistory.IsWindowVisible());
    // Opened this way the pane offers nothing but the list: the Form and Help buttons are
    // disabled.
    EXPECT_TRUE(pane->m_btnHistory.IsWindowEnabled());
    EXPECT_FALSE(pane->m_btnForm.IsWindowEnabled());
    EXPECT_FALSE(pane->m_btnHelp.IsWindowEnabled());

    // The same hint again: what it does depends on whether the list is showing, so this time it
    // hides the list and collapses the row.
    view->OnUpdate(nullptr, 1, nullptr);
    CTestInput::PumpUntilIdle();
    EXPECT_FALSE(pane->m_wndHistory.IsWindowVisible());
    EXPECT_EQ(rowOne(), 0);
    // Other hints change nothing.
    view->OnUpdate(nullptr, 2, nullptr);
    EXPECT_EQ(rowOne(), 0);
    // Destroying the window deletes the frame, so the frame and its views must not be used after
    // this. It is done while the scene, whose form the view has open, still exists.
    frame->DestroyWindow();
    CTestInput::Reset();
}
