// Links followed on the question page, and the tips of the interview
// view's buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AppServices.h"
#include "core/FormAddress.h"
#include "core/InterviewPage.h"
#include "core/module/FieldTypes.h"
#include "html/HTMLWnd.h"
#include "interview/HelpWindowHost.h"
#include "interview/TaxView.h"
#include "interview/WindowView.h"
#include "kit/TaxMessages.h"
#include "kit/WebBrowser.h"
#include "platform/base/Paths.h"
#include "platform/base/Process.h"
#include "platform/base/Settings.h"
#include "platform/controls/ToolTip.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowFlags.h"
#include "tests/interview/HelpBookMaker.h"
#include "tests/interview/InterviewStepsScene.h"

namespace {

// Takes the place of the help window: each request to show a page is appended to a list that the
// tests compare, so an empty list means the page went somewhere else or nowhere.
class CHelpWindowRecord : public IHelpWindowHost {
public:
    void ShowHelpWindow(const CString& bookPath, const CString& page) override
    {
        // Only the file name of the book is kept, because the book lies in a scratch folder; a
        // click on wages.htm is recorded as "Tax Guide.dat WAGES.HTM".
        shown.push_back(std::string(PathFileName(bookPath).c_str()) + " " + page.c_str());
    }
    std::vector<std::string> shown;
};

// The forms view, which a form link opens in place of the interview: the
// view goes, and with it the page window whose text the link is.
class CFormViewSwitch : public IShellViews {
public:
    BOOL OpenFormView(FormAddress* address, BOOL, int) override
    {
        // The form is noted before anything is destroyed, so reading the address cannot depend on
        // the view.
        opened.push_back(address->form);
        // Frees the very characters the message's WPARAM points to, while the handler of that
        // message is still running.
        linkText.reset();
        if (view && ::IsWindow(view->GetSafeHwnd()))
            view->DestroyWindow();
        // Reports success, so the caller carries on as it would after a real switch of views.
        return TRUE;
    }
    // Not owned; the test sets it before the click, and without it only the link text is released.
    CWnd* view = nullptr;
    std::unique_ptr<std::string> linkText;
    std::vector<uint16_t> opened;
};

// Sets up the places a link can lead to (the pane's help page, the help window, the browser and a
// form) and replaces the help window and the process launcher by recorders. The pane starts in a
// known state, so a test can also show that a link left it alone.
class TaxViewLinks : public InterviewScene {
protected:
    void SetUp() override
    {
        // The base comes first: it provides the federal module and the pane used below.
        InterviewScene::SetUp();
        m_w2 = m_fed->AddForm({.name = "USW2", .fields = {{.name = "Wages", .type = FT_MONEY}}});
        // With one copy present, "USW2,1" in a link or a page names an existing form copy.
        m_fed->AddCopy(m_w2);
        // The title inside each page tells the tests which one was loaded: following wages.htm
        // must end with the title "Wages".
        MakeHelpBook(MakeScratchFolder(), "Tax Guide.dat",
                     {{"TOPICS", HelpTopicTable({"default", "guide.htm"})},
                      {"FILE_GUIDE", HelpPage("Guide")},
                      {"FILE_WAGES", HelpPage("Wages")}});
        // Choosing the other browser makes the command line below the one in use, with %URL
        // replaced by the address, so what is started can be predicted to the letter.
        theProfile().WriteProfileInt(kBrowserSection, kBrowserChoiceKey, BROWSER_OTHER);
        theProfile().WriteProfileString(kBrowserSection, kBrowserOtherKey, "browser %URL");
        // Nothing is really started. The lambda holds this fixture's pointer, so TearDown has to
        // remove it before the fixture goes.
        SetProcessLauncherForTests([this](const std::vector<CString>& argv) {
            std::string line;
            for (const CString& a : argv)
                line += (line.empty() ? "" : " ") + std::string(a.c_str());
            m_started.push_back(line);
            return TRUE;
        });
        // The title "Before" and the checked Form button are the marks of an untouched pane.
        m_pane->m_wndHelp.SetHTML("<TITLE>Before</TITLE>");
        m_pane->m_btnForm.SetCheck(TRUE);
    }
    // The launcher goes first because it refers to this fixture, and the browser settings are
    // deleted so that they don't reach later tests; the base cleans up last.
    void TearDown() override
    {
        SetProcessLauncherForTests(nullptr);
        theProfile().DeleteSection(kBrowserSection);
        InterviewScene::TearDown();
    }
    // The link travels as a bare pointer, so its text must live until Send returns; the literals
    // used here do.
    LRESULT Click(const char* link) { return Send(WM_TAX_LINKCLICKED, reinterpret_cast<WPARAM>(link)); }

    CHelpWindowRecord m_help;
    // Declared after the recorder it registers, so it is destroyed first and the service never
    // points to a dead object.
    CServiceScope<IHelpWindowHost> m_helpScope{&m_help};
    uint16_t m_w2 = 0;
    std::vector<std::string> m_started;
};

}  // namespace

TEST_F(TaxViewLinks, AHelpPageGoesToThePaneWhileItOffersHelp)
{
    // The page's form shows in the pane.
    Script("IV_USWages.ivs", Page({.name = "W", .conditions = "TRUE\n", .form = "USW2,1",
                                   .text = "<P>See <A HREF=\"Tax Guide/wages.htm\">wages</A></P>"}));
    InterviewPage request;
    request.m_strScript = "IV_USWages";
    request.m_strName = "W";
    ASSERT_EQ(Send(WM_TAX_GOTOQUESTION, 0, reinterpret_cast<LPARAM>(&request)), 1);
    // The state of the Help button decides where a help link goes; the next test disables it and
    // gets the help window instead.
    for (CDIBButton* tab : {&m_pane->m_btnForm, &m_pane->m_btnHistory, &m_pane->m_btnHelp})
        tab->EnableWindow(TRUE);
    m_pane->SendMessage(WM_TAX_LAYOUTPANE, 5);
    CTestInput::PumpUntilIdle();
    // Without this the later checks could pass on a pane that had shown help all along.
    ASSERT_TRUE(m_pane->m_wndForm.IsWindowVisible());
    // Set again right before the click, so that "Wages" afterwards can only come from following
    // the link.
    m_pane->m_wndHelp.SetHTML("<TITLE>Before</TITLE>");
    EXPECT_EQ(Click("Tax Guide/wages.htm"), 0);
    EXPECT_EQ(m_pane->m_wndHelp.GetPageTitle(), CString("Wages"));
    EXPECT_TRUE(m_pane->m_wndHelp.IsWindowVisible());
    EXPECT_EQ(m_pane->GetPaneShown(), CWindowView::PANE_HELP);
    EXPECT_TRUE(m_pane->m_btnHelp.GetCheck());
    EXPECT_FALSE(m_pane->m_btnForm.GetCheck());
    EXPECT_FALSE(m_pane->m_btnHistory.GetCheck());
    EXPECT_TRUE(m_help.shown.empty());
}

// The only difference that matters from the test above is the disabled Help button: the same link
// now reaches the recorder, and the pane keeps its title and its Form button.
TEST_F(TaxViewLinks, WithoutThePanesHelpAPageGoesToTheHelpWindow)
{
    m_pane->m_btnHelp.EnableWindow(FALSE);
    EXPECT_EQ(Click("Tax Guide/wages.htm"), 0);
    EXPECT_EQ(m_help.shown, std::vector<std::string>{"Tax Guide.dat WAGES.HTM"});
    EXPECT_EQ(m_pane->m_wndHelp.GetPageTitle(), CString("Before"));
    EXPECT_TRUE(m_pane->m_btnForm.GetCheck());
}

TEST_F(TaxViewLinks, AWebLinkGoesToTheBrowserAndLeavesThePaneAlone)
{
    // Help is on offer here, so it is the kind of link, not a disabled button, that keeps the pane
    // out of it.
    m_pane->m_btnHelp.EnableWindow(TRUE);
    // Read beforehand and compared afterwards, so the test doesn't depend on which pane is shown
    // at the start.
    const uint8_t pane = m_pane->GetPaneShown();
    EXPECT_EQ(Click("http://www.example.com/"), 0);
    EXPECT_EQ(m_started, std::vector<std::string>{"browser http://www.example.com/"});
    EXPECT_EQ(m_pane->m_wndHelp.GetPageTitle(), CString("Before"));
    EXPECT_EQ(m_pane->GetPaneShown(), pane);
    EXPECT_TRUE(m_pane->m_btnForm.GetCheck());
    EXPECT_FALSE(m_pane->m_btnHelp.GetCheck());
}

// The forms view takes the interview's place while the click is handled;
// the link's text goes with the page window (the address sanitizer sees
// any later use of either).
TEST_F(TaxViewLinks, AFormLinkMayTakeTheViewAwayWhileItIsFollowed)
{
    m_pane->m_btnHelp.EnableWindow(TRUE);
    CFormViewSwitch forms;
    CServiceScope<IShellViews> scope(&forms);
    forms.view = m_view;
    forms.linkText = std::make_unique<std::string>("taxform:USW2,1");
    // The pointer passed is the heap string that OpenFormView frees during this very call; the
    // handler must still return 0 with both text and window gone.
    EXPECT_EQ(m_view->SendMessage(WM_TAX_LINKCLICKED, reinterpret_cast<WPARAM>(forms.linkText->c_str())), 0);
    EXPECT_EQ(forms.opened, std::vector<uint16_t>{m_w2});
    EXPECT_EQ(m_pane->m_wndHelp.GetPageTitle(), CString("Before"));
    EXPECT_FALSE(m_pane->m_btnHelp.GetCheck());
}

// ---- Tips ------------------------------------------------------------------

namespace {

// Asks the view's hit test directly for a tip instead of waiting for a tip window to appear.
class TaxViewTips : public InterviewScene {
protected:
    // The tip at the centre of the child, or -1 and "".
    std::pair<INT_PTR, std::string> TipAt(CWnd& child)
    {
        // The hit test takes client coordinates of the view, while GetWindowRect answers in screen
        // coordinates.
        CRect r;
        child.GetWindowRect(&r);
        m_view->ScreenToClient(&r);
        return TipAt(r.CenterPoint());
    }
    std::pair<INT_PTR, std::string> TipAt(CPoint point)
    {
        TOOLINFO info{};
        const INT_PTR id = m_view->OnToolHitTest(point, &info);
        // The text is copied into the pair before info goes out of scope; a missing tool and a
        // tool without text both give "".
        return {id, id == -1 || !info.lpszText ? "" : info.lpszText};
    }
};

}  // namespace

TEST_F(TaxViewTips, EachButtonExplainsItself)
{
    struct {
        CDIBButton& button;
        const char* tip;
    } cases[] = {
        {m_view->m_btnAdvisor, "Click here for expert tax advice"},
        {m_view->m_btnDelete, "Click to delete a form"},
        {m_view->m_btnOpenSupForm, "Click to open a supporting form"},
        {m_view->m_btnDetails, "Click to add supporting details to this field"},
        {m_view->m_btnStep[0], "Click to begin the Basic Information step"},
        {m_view->m_btnStep[1], "Click to begin the Life Events step"},
        {m_view->m_btnStep[2], "Click to begin the Federal Question and Answer step"},
        {m_view->m_btnStep[3], "Click to begin the State Question and Answer step"},
        {m_view->m_btnStep[4], "Click to begin the Review step"},
        {m_view->m_btnStep[5], "Click to begin the Filing step"},
        {m_view->m_btnStep[6], "Click to finish your tax return"},
    };
    for (const auto& c : cases) {
        // Restored at the end of the round, so a button raised for its own case doesn't cover a
        // later one.
        const BOOL visible = c.button.IsWindowVisible();
        // Hidden, it has no tip.
        c.button.ShowWindow(SW_HIDE);
        // Another control may lie under the hidden button and have a tip of its own, so only a
        // different text is asked for, not none.
        EXPECT_NE(TipAt(c.button).second, c.tip);
        // Raised to the top as well as shown, so that no overlapping sibling takes the hit; the
        // zeros are ignored because of the no-move and no-size flags.
        c.button.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        EXPECT_EQ(TipAt(c.button), std::make_pair(static_cast<INT_PTR>(c.button.GetDlgCtrlID()), std::string(c.tip)));
        c.button.ShowWindow(visible ? SW_SHOW : SW_HIDE);
    }
    // The tool is the button's window, on the view.
    TOOLINFO info{};
    CRect r;
    m_view->m_btnContinue.GetWindowRect(&r);
    m_view->ScreenToClient(&r);
    ASSERT_EQ(m_view->OnToolHitTest(r.CenterPoint(), &info), static_cast<INT_PTR>(ID_TAXVIEW_CONTINUE));
    EXPECT_EQ(info.hwnd, m_view->GetSafeHwnd());
    EXPECT_EQ(info.uId, reinterpret_cast<UINT_PTR>(m_view->m_btnContinue.GetSafeHwnd()));
    EXPECT_TRUE(info.uFlags & TTF_IDISHWND);
    // Nothing to fill: no tip.
    EXPECT_EQ(m_view->OnToolHitTest(r.CenterPoint(), nullptr), -1);
}

// Changing the page kind alone changes the answer, so the tip must be chosen at the time of the
// hit test and not stored with the button.
TEST_F(TaxViewTips, ContinueTellsWhereItGoesByThePageKind)
{
    struct {
        uint8_t kind;
        const char* tip;
    } cases[] = {{2, "Click here to move to the next question"}, {4, "Click here to move to the next Alert"}};
    for (const auto& c : cases) {
        m_view->m_nPageKind = c.kind;
        EXPECT_EQ(TipAt(m_view->m_btnContinue).second, c.tip) << int(c.kind);
    }
}

TEST_F(TaxViewTips, ThePageAndItsPicturesHaveNone)
{
    auto page = std::make_unique<InterviewPage>();
    page->m_strScript = "IV_USMain";
    page->m_strName = "Pictured";
    page->m_strWindows = "ID_HTMLWND";
    page->m_strRhControls = "ID_CONTINUE";
    page->m_strLhImages = "IDB_HTMLROUND,NULL,NULL,NULL,NULL";
    page->m_strText = "Pictured";
    // The engine takes ownership of the page; the test reaches it again through GetCurrentPage.
    ASSERT_TRUE(m_view->m_engine.PushPage(std::move(page)));
    m_view->DisplayQuestion(m_view->m_engine.GetCurrentPage());
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(TipAt(m_view->m_wndPage).first, -1);
    // The picture's rectangle is already in the view's client coordinates, so its centre goes to
    // the hit test unconverted.
    const CRect picture = m_view->m_images[0].m_rect;
    // An empty rectangle would put the point anywhere, and the check for no tip would prove
    // nothing.
    ASSERT_FALSE(picture.IsRectEmpty());
    EXPECT_EQ(TipAt(picture.CenterPoint()).first, -1);
}
