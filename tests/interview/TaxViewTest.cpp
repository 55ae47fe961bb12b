// The interview view in a frame whose splitter holds it in row 0 and the
// pane view in row 1, over fake federal and California modules: which
// buttons, pictures and panes a page gives, the help topic, the layout, the
// page's form copy by each road and copy word, the field settings, the
// Details and Open Supporting Form buttons, Tab, and the program-wide flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/AppServices.h"
#include "core/DataFile.h"
#include "core/FormAddress.h"
#include "core/InterviewPage.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FieldTypes.h"
#include "forms/DetailRecords.h"
#include "html/HTMLWnd.h"
#include "interview/InterviewHost.h"
#include "interview/TaxView.h"
#include "interview/WindowView.h"
#include "kit/DIBitmap.h"
#include "kit/TaxMessages.h"
#include "platform/base/Prompter.h"
#include "platform/base/Settings.h"
#include "platform/framework/CreateContext.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/SplitterWnd.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/TestInput.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/window/Paint.h"
#include "tests/support/FakeModules.h"
#include "tests/support/Gallery.h"
#include "tests/interview/ModuleViewScene.h"
#include "tests/support/ModuleScene.h"

// The view on a screen of the test's choosing.
class CTestTaxView : public CTaxView {
    // The splitter makes its panes from a runtime class rather than with new, so this class must
    // support dynamic creation to stand in for CTaxView.
    DECLARE_DYNCREATE(CTestTaxView)

public:
    // Static because the framework constructs the view and a test has no object to set it on
    // beforehand. It outlives the view, so SetUp puts it back to 1024 by 740 and a test that needs
    // another size assigns it before opening the frame or showing the page.
    static inline CSize screen{1024, 740};
    // -1 means that no resize has arrived. Once set the value stays, so a later resize cannot
    // overwrite it.
    int firstWidth = -1;  // the client width of the first resize

protected:
    // Keeps the choice of bitmaps, fonts and logo independent of the machine the tests run on.
    CSize FullScreenSize() const override { return screen; }
    // Reached through the message map below, not as a virtual function, so the base handler runs
    // only because it is called here by name.
    void OnSize(UINT type, int cx, int cy)
    {
        if (firstWidth < 0)
            firstWidth = cx;
        CTaxView::OnSize(type, cx, cy);
    }
    DECLARE_MESSAGE_MAP()
};

// Names CTaxView as the base so that RUNTIME_CLASS comparisons such as the IsKindOf check in
// OpenFrame accept the derived view.
IMPLEMENT_DYNCREATE(CTestTaxView, CTaxView)

BEGIN_MESSAGE_MAP(CTestTaxView, CTaxView)
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// The main frame as far as the views need it: the splitter of two rows.
class ViewFrame : public CFrameWnd {
public:
    CSplitterWnd m_wndSplitter;

    // Returning FALSE makes creation of the frame fail, which OpenFrame reports to the test. The
    // upper row gets 45 percent of the height in whole pixels: a height of 600 gives 270 to the
    // interview and leaves 330 for the pane.
    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override
    {
        if (!m_wndSplitter.CreateStatic(this, 2, 1))
            return FALSE;
        const int top = cs->cy * 45 / 100;
        // The && keeps the order: the pane view is created second, and not at all if the interview
        // view could not be made.
        return m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CTestTaxView), CSize(cs->cx, top), context) &&
               m_wndSplitter.CreateView(1, 0, RUNTIME_CLASS(CWindowView), CSize(cs->cx, cs->cy - top), context);
    }
};

// The defaults describe a plain interview page with no controls, panes or form, so a test names
// just the fields it cares about. Designated initializers must follow the order of declaration, so
// moving a member here breaks the callers.
struct PageFields {
    // The start of the script name decides the page kind the view reports: the tests expect kind 2
    // for an IV_ script and 4 for an AD_ script.
    const char* script = "IV_USTest";
    const char* rhControls = "";
    const char* windows = "";
    const char* lhImages = "";
    const char* form = "";
    const char* helpId = "";
    const char* setField = "";
    const char* text = "<P>Did you have <A HREF=\"wages.htm\">wages</A>?</P>";
};

// Each test starts with two fake modules, one copy of USF1040 and an open frame with no page.
// Tests then drive the view either through Show, which goes by the engine's page stack, or by
// calling its methods on a page of their own.
class TaxViewTest : public FakeModuleTest {
protected:
    // The order matters: modules are installed and the state listed before the module list is
    // initialised, a return exists before copies are added, and the frame comes last so that its
    // views find all of this in place.
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        CTestInput::Begin();
        // These flags belong to the program and not to a view, so a test that ran earlier could
        // leave them set. TearDown clears them again for the tests that follow.
        CTaxView::ResetProgramFlagsForTests();
        CTestTaxView::screen = CSize(1024, 740);
        Install("FED");
        Install("CA");
        ListStates({"CA"});
        ASSERT_TRUE(theModuleList.Init());
        ASSERT_TRUE(theModuleList.NewReturn());
        // The federal module is number 1 and California number 2. Address and the hand-written
        // FormAddress values in the tests depend on those numbers.
        m_fed = FakeManagerOf(theModuleList.GetModule(1));
        m_ca = FakeManagerOf(theModuleList.GetModule(2));
        ASSERT_TRUE(m_fed && m_ca);
        m_f1040 = m_fed->AddForm({.name = "USF1040", .maxCopies = 1, .fields = {{.name = "Wages", .type = FT_MONEY}}});
        // The tests address fields by position counted from 1: Statutory is 1, Kind 2, Kind(1) 3,
        // Box(2) 4, Wages 5 and Plan 6. Inserting a field in the middle shifts the numbers used in
        // the SETFIELD and field button tables.
        m_w2 = m_fed->AddForm({.name = "USW2",
                               .maxCopies = 3,
                               .fields = {{.name = "Statutory"},
                                          {.name = "Kind", .type = FT_RADIO, .group = 1},
                                          {.name = "Kind", .index = 1, .type = FT_RADIO, .group = 1},
                                          {.name = "Box", .index = 2},
                                          {.name = "Wages", .type = FT_MONEY, .flags = 0x10},
                                          {.name = "Plan", .type = FT_LIST}},
                               .helpTopic = "W2 help"});
        m_one = m_fed->AddForm({.name = "USONE", .maxCopies = 1});
        m_refuse = m_fed->AddForm({.name = "USREFUSE", .refusesNewCopies = true});
        // Two limits are in play for the parent tests: a copy belongs under a USF1040 copy, and
        // one parent takes at most two.
        m_sched = m_fed->AddForm({.name = "USSCHD", .maxPerParent = 2, .parents = {m_f1040}});
        m_ca540 = m_ca->AddForm({.name = "CA540", .refusesNewCopies = true});
        m_return = m_fed->AddCopy(m_f1040);
        // Drops whatever was asked during the setup, so that a test counts just its own messages.
        m_prompter.Clear();
        ASSERT_TRUE(OpenFrame());
    }
    void TearDown() override
    {
        // The views go first, while the page stack and the modules they refer to still exist; the
        // base class takes the modules down last.
        CloseFrame();
        // The page stack is shared by the whole program and survives the view, so closing the
        // frame does not empty it.
        ThePageStack().clear();
        CTestInput::Reset();
        CTaxView::ResetProgramFlagsForTests();
        FakeModuleTest::TearDown();
    }

    bool OpenFrame(CRect rect = CRect(0, 0, 800, 600))
    {
        m_frame = new ViewFrame;  // deletes itself with its window
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CTestTaxView);
        if (!m_frame->Create(nullptr, "Veltra 2001", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect, nullptr, nullptr, 0,
                             &context))
            return false;
        // The casts are unchecked here; the return statement below confirms the classes with
        // IsKindOf before a test gets to use the pointers.
        m_view = static_cast<CTaxView*>(m_frame->m_wndSplitter.GetPane(0, 0));
        m_pane = static_cast<CWindowView*>(m_frame->m_wndSplitter.GetPane(1, 0));
        // Lets the messages posted by creation run, so the test starts from a view that has
        // settled.
        CTestInput::PumpUntilIdle();
        return m_view && m_view->IsKindOf(RUNTIME_CLASS(CTaxView)) && m_pane &&
               m_pane->IsKindOf(RUNTIME_CLASS(CWindowView));
    }
    // May be called more than once: a test closes the frame itself and TearDown closes it again.
    // The pointers are cleared because the window objects go with the frame, and the null test
    // then makes the second call do nothing but pump messages.
    void CloseFrame()
    {
        if (m_frame && ::IsWindow(m_frame->GetSafeHwnd()))
            m_frame->DestroyWindow();
        m_frame = nullptr;
        m_view = nullptr;
        m_pane = nullptr;
        CTestInput::PumpUntilIdle();
    }

    // The page joins the stack, as the engine's walk puts it there, and is shown.
    InterviewPage* Show(const PageFields& fields, FormAddress remembered = {})
    {
        auto page = std::make_unique<InterviewPage>();
        page->m_strScript = fields.script;
        page->m_strName = "Page";
        page->m_strRhControls = fields.rhControls;
        page->m_strWindows = fields.windows;
        page->m_strLhImages = fields.lhImages;
        page->m_strForm = fields.form;
        page->m_strHelpId = fields.helpId;
        page->m_strSetField = fields.setField;
        page->m_strText = fields.text;
        page->m_address = remembered;
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        // The engine takes ownership of the page here, so the local pointer is empty afterwards.
        EXPECT_TRUE(m_view->m_engine.PushPage(std::move(page)));
        // Read back from the engine because the page has been moved away; the result is borrowed
        // and stays valid only as long as the stack keeps the page.
        InterviewPage* shown = m_view->m_engine.GetCurrentPage();
        m_view->DisplayQuestion(shown);
        return shown;
    }
    FormAddress Address(CTaxFormCopy* copy) const
    {
        FormAddress a{};
        // With two modules in play, a manager other than the federal one counts as California's. A
        // third fake module would need its own case here.
        a.module = copy->GetFormManager() == m_fed ? 1 : 2;
        a.form = copy->GetFormId();
        a.copy = copy->GetCopyNumber();
        return a;
    }
    // Hands over the texts asked since the last call and forgets them. Tests rely on this to tie
    // each message to the step just done, so calling it twice in a row gives an empty list the
    // second time.
    std::vector<std::string> TakeAsked()
    {
        std::vector<std::string> texts;
        for (const PromptRecord& r : m_prompter.Asked())
            texts.push_back(r.text.c_str());
        m_prompter.Clear();
        return texts;
    }
    // GetWindowRect answers in screen coordinates; converting to the parent's client area makes
    // the result comparable with the layout numbers and independent of where the frame stands.
    static CRect Place(CWnd& parent, CWnd& child)
    {
        CRect r;
        child.GetWindowRect(&r);
        parent.ScreenToClient(&r);
        return r;
    }
    CRect Place(CWnd& child) const { return Place(*m_view, child); }
    // Expected sizes are read from the resources, so replacing a picture does not break the tests.
    // A name that does not load gives 0 by 0.
    static CSize BitmapSize(const char* name)
    {
        CDIBitmap bitmap;
        return bitmap.LoadFromResource(name) ? CSize(bitmap.GetWidth(), bitmap.GetHeight()) : CSize(0, 0);
    }

    CScriptedPrompter m_prompter;
    // Declared after m_prompter because it holds its address: members are destroyed in reverse
    // order, so the scope ends before the prompter does.
    CPrompterScope m_prompterScope{&m_prompter};
    // These pointers are borrowed. The managers belong to the modules and the frame deletes
    // itself, so the fixture frees none of them.
    FakeFormManager* m_fed = nullptr;
    FakeFormManager* m_ca = nullptr;
    uint16_t m_f1040 = 0, m_w2 = 0, m_one = 0, m_refuse = 0, m_sched = 0, m_ca540 = 0;
    FakeFormCopy* m_return = nullptr;
    ViewFrame* m_frame = nullptr;
    CTaxView* m_view = nullptr;
    CWindowView* m_pane = nullptr;
};

// The names stand in the order of m_btnStep, which lets a test compare them with a string of
// flags: IDB_QNA and IDB_REVIEW are the third and fifth, hence "0010100".
const char* const kAllSteps = "IDB_INTRO,IDB_LIFEEVENTS,IDB_QNA,IDB_STATE,IDB_REVIEW,IDB_FILING,IDB_NEXTYEAR";

}  // namespace

// The cases run one after another in the same view, so each also proves that the buttons and panes
// of the page before were put back.
TEST_F(TaxViewTest, ControlsAndWindowsOfThePage)
{
    struct {
        const char* script;
        const char* controls;
        const char* windows;
        const char* steps;  // '1' for each step shown
        // Shown and enabled are separate answers. The home page leaves Continue hidden yet
        // enabled, while "~ID_CONTINUE" shows it disabled.
        bool continueShown, continueEnabled, detailsShown, advisorShown, deleteEnabled, pageShown;
        // The Form button follows ID_FORMWND. History and Help go together: naming either
        // ID_HELPWND or ID_HISTORYWND enables both.
        bool form, history, help;  // the pane's buttons enabled
    } cases[] = {
        {"IV_USHome", kAllSteps, "", "1111111", false, true, false, false, false, false, false, false, false},
        {"IV_USTest", "IDB_QNA,IDB_REVIEW,ID_CONTINUE,ID_ADVISOR", "ID_HTMLWND,ID_FORMWND", "0010100", true, true,
         true, true, false, true, true, false, false},
        {"IV_USTest", "~ID_CONTINUE", "ID_HTMLWND,ID_HELPWND", "0000000", true, false, true, false, false, true,
         false, true, true},
        {"IV_USTest", "ID_CONTINUE", "ID_HTMLWND,ID_HISTORYWND", "0000000", true, true, true, false, false, true,
         false, true, true},
        // An advisor page: no Advisor; Delete enabled, though it stays hidden.
        {"AD_USAlerts", "ID_CONTINUE,ID_ADVISOR,ID_DELETE", "ID_HTMLWND", "0000000", true, true, true, false, true,
         true, false, false, false},
    };
    for (const auto& c : cases) {
        Show({.script = c.script, .rhControls = c.controls, .windows = c.windows});
        std::string steps;
        for (CDIBButton& step : m_view->m_btnStep)
            steps += step.IsWindowVisible() ? '1' : '0';
        EXPECT_EQ(steps, c.steps) << c.controls;
        // The first letter of the script is enough to tell the two kinds in this table apart.
        EXPECT_EQ(m_view->m_nPageKind, c.script[0] == 'I' ? 2 : 4);
        EXPECT_EQ(m_view->m_btnContinue.IsWindowVisible() != FALSE, c.continueShown) << c.controls;
        EXPECT_EQ(m_view->m_btnContinue.IsWindowEnabled() != FALSE, c.continueEnabled) << c.controls;
        EXPECT_EQ(m_view->m_btnDetails.IsWindowVisible() != FALSE, c.detailsShown) << c.controls;
        // Details may be visible but stays disabled, as none of these pages opens a form whose
        // field could have details.
        EXPECT_FALSE(m_view->m_btnDetails.IsWindowEnabled()) << c.controls;
        EXPECT_EQ(m_view->m_btnAdvisor.IsWindowVisible() != FALSE, c.advisorShown) << c.controls;
        EXPECT_EQ(m_view->m_btnAdvisor.IsWindowEnabled() != FALSE, c.advisorShown) << c.controls;
        EXPECT_FALSE(m_view->m_btnDelete.IsWindowVisible()) << c.controls;
        EXPECT_FALSE(m_view->m_btnOpenSupForm.IsWindowVisible()) << c.controls;
        // deleteEnabled is compared for the advisor page alone; its value in the interview rows
        // has no effect.
        if (c.script[0] == 'A') {
            EXPECT_EQ(m_view->m_btnDelete.IsWindowEnabled() != FALSE, c.deleteEnabled);
        }
        EXPECT_EQ(m_view->m_wndPage.IsWindowVisible() != FALSE, c.pageShown) << c.windows;
        EXPECT_EQ(m_pane->m_btnForm.IsWindowEnabled() != FALSE, c.form) << c.windows;
        EXPECT_EQ(m_pane->m_btnHistory.IsWindowEnabled() != FALSE, c.history) << c.windows;
        EXPECT_EQ(m_pane->m_btnHelp.IsWindowEnabled() != FALSE, c.help) << c.windows;
        // The focus: the page when it shows, else Step 1.
        const HWND focus = ::GetFocus();
        if (c.pageShown) {
            EXPECT_TRUE(focus == m_view->m_wndPage.GetSafeHwnd() || ::IsChild(m_view->m_wndPage.GetSafeHwnd(), focus));
        } else {
            EXPECT_EQ(focus, m_view->m_btnStep[0].GetSafeHwnd());
        }
    }
    EXPECT_TRUE(CTaxView::IsQuestionShown());
    EXPECT_TRUE(m_prompter.Asked().empty());
}

// The five names in a page's list go by position. NULL, an empty place, an unknown name and a
// place past the end of the list each leave that picture out, and several alert names share the
// one red picture.
TEST_F(TaxViewTest, MarginPicturesAndTheLogo)
{
    struct {
        CSize screen;
        const char* images;
        const char* expected[5];  // the bitmap each picture shows, or null
    } cases[] = {
        {{1024, 740}, "IDB_EFALERT2,NULL,NULL,NULL,NULL", {"IDB_REDALERT", nullptr, nullptr, nullptr, nullptr}},
        {{1024, 740}, "IDB_OVERRIDE,IDB_NOSUCHPICTURE,IDB_GREENALERT,,LOGO",
         {"IDB_REDALERT", nullptr, "IDB_GREENALERT", nullptr, "IDB_VIEWLOGO"}},
        {{1024, 740}, "NULL,IDB_YELLOWALERT,IDB_HTMLROUND,IDB_GREENALERT", {nullptr, "IDB_YELLOWALERT", "IDB_HTMLROUND",
                                                                           "IDB_GREENALERT", nullptr}},
        {{640, 452}, "IDB_EFQUALALERT,,,,LOGO", {"IDB_REDALERT", nullptr, nullptr, nullptr, "IDB_VIEWLOGO_M"}},
    };
    for (const auto& c : cases) {
        // Changed without reopening the frame: the logo is picked when a page is shown, so the 640
        // by 452 row gets IDB_VIEWLOGO_M in a view that was made at 1024 by 740.
        CTestTaxView::screen = c.screen;
        Show({.rhControls = "ID_CONTINUE", .windows = "ID_HTMLWND", .lhImages = c.images});
        // The top expected for the next picture present. After one 30 pixels high it moves from 5
        // to 40: the height and a gap of 5.
        int y = 5;
        for (int i = 0; i < PAGE_IMAGES; ++i) {
            const CPageImage& image = m_view->m_images[i];
            // Leaving y alone here is what checks that an absent picture takes no room.
            if (!c.expected[i]) {
                EXPECT_FALSE(image.IsPresent()) << c.images << " " << i;
                continue;
            }
            ASSERT_TRUE(image.IsPresent()) << c.images << " " << i;
            const CSize size = BitmapSize(c.expected[i]);
            EXPECT_EQ(CSize(image.m_bitmap.GetWidth(), image.m_bitmap.GetHeight()), size) << c.expected[i];
            // The logo is not part of the stack in the margin, so it neither gets a place checked
            // here nor moves y on.
            if (i < LOGO_IMAGE) {
                // Stacked down the margin from y 5, absent ones taking no room.
                EXPECT_EQ(image.m_rect, CRect(0, y, size.cx, y + size.cy)) << c.images << " " << i;
                y += size.cy + 5;
            }
        }
        // The page starts right of picture 1.
        EXPECT_EQ(Place(m_view->m_wndPage).left, c.expected[0] ? BitmapSize(c.expected[0]).cx : 0) << c.images;
    }
}

TEST_F(TaxViewTest, HelpTopicOfThePage)
{
    // The copies are made first so that "USW2,1" and "CA540,1" find an existing copy and the topic
    // can come from its form.
    m_fed->AddCopy(m_w2);
    m_ca->AddCopy(m_ca540);
    // A help id splits at its first slash or backslash, so "PROGRAM HELP/Getting Started/Step 1"
    // keeps the later slash in its topic. An id without a separator belongs to the tax guide. With
    // no id the form supplies the topic, or "default" if it has none, and its module supplies the
    // book.
    struct {
        const char* helpId;
        const char* form;
        const char* windows;
        const char* book;
        const char* topic;
    } cases[] = {
        {"PROGRAM HELP/Getting Started/Step 1", "", "ID_HTMLWND,ID_HELPWND", "PROGRAM HELP", "Getting Started/Step 1"},
        {"TAX GUIDE\\Wages", "", "ID_HTMLWND,ID_HELPWND", "TAX GUIDE", "Wages"},
        {"Alimony", "", "ID_HTMLWND,ID_HISTORYWND", "TAX GUIDE", "Alimony"},
        {"", "USW2,1", "ID_HTMLWND,ID_HELPWND", "TAX GUIDE", "W2 help"},
        {"", "CA540,1", "ID_HTMLWND,ID_HELPWND", "CA INSTRUCTIONS", "default"},
        {"", "", "ID_HISTORYWND", "TAX GUIDE", "default"},
    };
    for (const auto& c : cases) {
        Show({.windows = c.windows, .form = c.form, .helpId = c.helpId});
        EXPECT_EQ(m_pane->GetHelpBook(), c.book) << c.helpId << c.form;
        EXPECT_EQ(m_pane->GetHelpTopic(), c.topic) << c.helpId << c.form;
    }
    // Without a help or history pane the topic is left as it was.
    Show({.windows = "ID_HTMLWND", .helpId = "Other"});
    // "default" is what the last row of the table left behind, so that row must stay last or this
    // value must change with it.
    EXPECT_EQ(m_pane->GetHelpTopic(), "default");
}

TEST(InterviewScreen, FontAndSmallScreen)
{
    // The rows sit on both sides of the limits. A width of 640 gives font 10 and 641 gives 14; 799
    // by 599 is small and 800 by 600 is not. 640 by 600 is not small either, so width alone does
    // not decide.
    struct {
        int width, height, font;
        bool small;
    } screens[] = {{640, 480, 10, true}, {641, 480, 14, true}, {799, 599, 14, true}, {800, 600, 14, false},
                   {640, 600, 10, false}, {1024, 740, 14, false}};
    for (const auto& s : screens) {
        EXPECT_EQ(PageFontSize(s.width), s.font) << s.width;
        EXPECT_EQ(IsSmallInterviewScreen(s.width, s.height) != FALSE, s.small) << s.width << "x" << s.height;
    }
}

TEST_F(TaxViewTest, ScreenSizeChoosesStepBitmapsAndPageFont)
{
    struct {
        CSize screen;
        const char* stepOne;
        int font;
    } cases[] = {{{640, 480}, "IDB_INTRO_M", 10}, {{641, 480}, "IDB_INTRO_M", 14}, {{800, 600}, "IDB_INTRO", 14}};
    for (const auto& c : cases) {
        // SetUp has already opened a frame at the default size. It is closed and a new one made
        // after the screen is set, so the view has the new size from its creation on.
        CloseFrame();
        CTestTaxView::screen = c.screen;
        ASSERT_TRUE(OpenFrame());
        Show({.windows = "ID_HTMLWND"});
        EXPECT_EQ(m_view->m_wndPage.GetDocument().GetBaseSize(), c.font) << c.screen.cx;
        EXPECT_EQ(Place(m_view->m_btnStep[0]).Width(), BitmapSize(c.stepOne).cx) << c.screen.cx;
        EXPECT_EQ(m_view->m_wndPage.GetDocument().GetBackgroundImage(), "IDB_GTILE3");
        // The mask drops the top byte, leaving the three colour bytes that RGB produces.
        EXPECT_EQ(m_view->m_wndPage.GetDocument().GetTextColor() & 0xFFFFFF, RGB(33, 82, 82));
    }
}

TEST_F(TaxViewTest, LayoutOverThreeClientSizes)
{
    struct {
        int width;
        // The four lower steps are centred in quarters of the width and the three upper ones lie
        // half a quarter further right. At 800 a quarter is 200, so a button of 140 starts at (200
        // - 140) / 2 = 30, then 230, 430 and 630; the upper row starts at 30 + 100 = 130.
        int steps[7];  // the steps' left edges
    } cases[] = {
        {640, {90, 250, 410, 10, 170, 330, 490}},
        {800, {130, 330, 530, 30, 230, 430, 630}},
        {1000, {180, 430, 680, 55, 305, 555, 805}},
    };
    // The left edges in the table are worked out for buttons of 140 by 40. Stopping here shows a
    // changed bitmap as the cause instead of a run of wrong positions.
    ASSERT_EQ(Place(m_view->m_btnStep[0]).Size(), CSize(140, 40));
    std::string controls = std::string(kAllSteps) + ",ID_CONTINUE,ID_ADVISOR";
    for (const auto& c : cases) {
        // The frame sized so that the view's client is as wide as asked.
        CRect client, frame;
        // Each pass widens the frame by what the client still lacks: a client of 792 in a frame of
        // 800, wanted at 1000, makes the frame 1008. Later passes correct what the resize itself
        // changed, and the ASSERT after the loop catches a width that did not settle.
        for (int tries = 0; tries < 3; ++tries) {
            m_view->GetClientRect(&client);
            m_frame->GetWindowRect(&frame);
            m_frame->MoveWindow(0, 0, frame.Width() + c.width - client.Width(), 600);
            CTestInput::PumpUntilIdle();
        }
        m_view->GetClientRect(&client);
        ASSERT_EQ(client.Width(), c.width);
        for (bool withContinue : {true, false}) {
            Show({.rhControls = withContinue ? controls.c_str() : kAllSteps, .windows = "ID_HTMLWND",
                  .lhImages = "NULL,IDB_GREENALERT"});
            // In button order, not from left to right: the second step stands highest, and the
            // fifth and sixth lie below the fourth and seventh.
            const int tops[7] = {5, 0, 5, 50, 90, 90, 50};
            for (int i = 0; i < 7; ++i)
                EXPECT_EQ(Place(m_view->m_btnStep[i]).TopLeft(), CPoint(c.steps[i], tops[i]))
                    << c.width << " step " << i + 1;
            // Details and Advisor down the right; Continue below the room
            // they and Open Supporting Form take.
            EXPECT_EQ(Place(m_view->m_btnDetails).TopLeft(), CPoint(c.width - 120, 5)) << c.width;
            EXPECT_EQ(Place(m_view->m_btnAdvisor).TopLeft(), CPoint(c.width - 120, 36)) << c.width;
            EXPECT_EQ(Place(m_view->m_btnContinue).TopLeft(), CPoint(c.width - 115, 103)) << c.width;
            // Without picture 1 the page starts at 0; it ends at Continue.
            int row = 0, minimum = 0;
            m_frame->m_wndSplitter.GetRowInfo(0, row, minimum);
            // The page window is as high as the splitter row, measured from its top at 5. At a
            // width of 800 it ends at 685 when Continue is shown and at 800 when it is not.
            EXPECT_EQ(Place(m_view->m_wndPage), CRect(0, 5, withContinue ? c.width - 115 : c.width, 5 + row))
                << c.width << " " << withContinue;
            // The second picture moves up to the top of the margin because the first is absent.
            EXPECT_EQ(m_view->m_images[1].m_rect.TopLeft(), CPoint(0, 5));
        }
    }
}

// A view made after another showed a page gets its first resize before it
// shows one of its own: no page, so nothing to end at Continue.
TEST_F(TaxViewTest, FirstResizeOfALaterViewWithoutAPage)
{
    // The first view shows a page with Continue on purpose, so that program-wide state is left
    // over which the second view must not mistake for a page of its own.
    Show({.rhControls = "ID_CONTINUE", .windows = "ID_HTMLWND"});
    CloseFrame();
    // Without this the new view's engine would find the old page on the shared stack and the case
    // would not be the one meant.
    ThePageStack().clear();
    ASSERT_TRUE(OpenFrame());
    ASSERT_EQ(m_view->m_engine.GetCurrentPage(), nullptr);
    // Laid out on that resize, to the client's right edge.
    const CRect page = Place(m_view->m_wndPage);
    EXPECT_EQ(page.top, 5);
    // Compared with the recorded width, since the client may have been resized again after the
    // page window was placed. The cast holds because the splitter made this pane from
    // CTestTaxView.
    EXPECT_EQ(page.right, static_cast<CTestTaxView*>(m_view)->firstWidth);
    // Once only: the next resize leaves the page window alone.
    m_view->m_wndPage.MoveWindow(0, 0, 10, 10);
    m_view->MoveWindow(0, 0, 720, 300);
    EXPECT_EQ(Place(m_view->m_wndPage).Width(), 10);
}

TEST_F(TaxViewTest, PageFormBySiblingAndOtherRoads)
{
    const FormAddress shown = Address(m_return);
    m_fed->AddCopy(m_one);
    FakeFormCopy* w2a = m_fed->AddCopy(m_w2);
    const std::string maximum =
        "You have entered the maximum number of copies for this form.\r\n"
        "Veltra will display the first copy of this form for you to review.";
    // Opens a form from a given starting point and returns the address the view ends up with.
    // m_addrPageForm is both input and output: the copy words are resolved against the form shown
    // before. A start whose form is 0 means the return's own copy.
    auto open = [&](const char* form, FormAddress from = {}) {
        m_view->m_addrPageForm = from.form ? from : shown;
        InterviewPage page;
        page.m_strForm = form;
        m_view->OpenPageForm(&page, FALSE, TRUE, TRUE);
        return m_view->m_addrPageForm;
    };
    const FormAddress fromOne{1, 0, m_one, 1, 0};
    // The rows build on each other. USW2 starts with one copy, the two NEWCOPY rows make the
    // second and third, and the next one meets the maximum of three; reordering them changes the
    // expected copy numbers.
    struct {
        const char* form;
        FormAddress from;
        bool fellBack;
        uint16_t formId;
        // 0 means that no copy was settled on: plain "USW2" with three copies present gives the
        // form without a copy.
        uint16_t copy;
        bool maximumMessage;
    } cases[] = {
        {"USONE,NEWCOPY", shown, false, m_one, 1, false},  // one allowed: that one, no message
        {"USW2,NEWCOPY", shown, false, m_w2, 2, false},    // below the maximum: a new copy
        {"usw2 , newcopy", shown, false, m_w2, 3, false},
        {"USW2,NEWCOPY", shown, false, m_w2, 1, true},     // at the maximum: the first, said so
        {"USW2,FIRSTCOPY", shown, false, m_w2, 1, false},
        {"USW2,2", shown, false, m_w2, 2, false},
        {"USONE,REVIEWCOPY", shown, false, m_one, 1, false},
        {"USW2", shown, false, m_w2, 0, false},            // the current copy, not fallen back
        {"USW2,CURRENTCOPY", shown, true, m_w2, 2, false}, // fallen back: the branch point's
        {"USSCHD,7", fromOne, false, m_sched, 1, false},   // none at 7: a new one
        {"USF1040,CURRENTCOPY", shown, false, m_f1040, 1, false},  // the form shown: its copy
        {"USF1040,NEWCOPY", shown, false, m_f1040, 1, false},
    };
    for (const auto& c : cases) {
        // Set by hand in place of walking the interview back. The branch copy is 2 in each row,
        // and the expected results show that it counts only when the engine fell back.
        m_view->m_engine.m_bFellBack = c.fellBack;
        m_view->m_engine.m_addrBranch.copy = 2;
        const FormAddress a = open(c.form, c.from);
        // Cleared at once so that the calls after the loop do not start out as fallen back.
        m_view->m_engine.m_bFellBack = 0;
        EXPECT_EQ(a.module, 1) << c.form;
        EXPECT_EQ(a.form, c.formId) << c.form;
        EXPECT_EQ(a.copy, c.copy) << c.form;
        EXPECT_EQ(m_view->m_pCurModule, theModuleList.GetModule(1)) << c.form;
        EXPECT_EQ(TakeAsked(), c.maximumMessage ? std::vector<std::string>{maximum} : std::vector<std::string>{})
            << c.form;
        // The pane and the page window follow the address.
        EXPECT_EQ(m_pane->GetFormAddress().copy, a.copy) << c.form;
    }
    EXPECT_EQ(w2a->GetCopyNumber(), 1);

    // Another module's form, current copy: the copy number shown.
    FormAddress fromW2 = Address(w2a);
    // A number other than the copy's real one, so that the 3 found in the other module can only
    // have been carried over.
    fromW2.copy = 3;
    // The fixture makes CA540 refuse new copies. That is lifted so the refusal cannot decide the
    // outcome here.
    m_ca->Form(m_ca540).refusesNewCopies = false;
    EXPECT_EQ(open("CA540,CURRENTCOPY", fromW2).copy, 3);
    EXPECT_EQ(m_view->m_addrPageForm.module, 2);
    // No form: no copy.
    EXPECT_EQ(open("").form, 0);
}

TEST_F(TaxViewTest, PageFormUnderAParentAndReopened)
{
    const FormAddress parent = Address(m_return);
    auto openFrom = [&](const char* form, FormAddress remembered = {}) {
        // Set anew on each call, because the call before has moved the address to a child and the
        // next word has to be resolved from the parent again.
        m_view->m_addrPageForm = parent;
        InterviewPage page;
        page.m_strForm = form;
        page.m_address = remembered;
        m_view->OpenPageForm(&page, FALSE, TRUE, TRUE);
        return m_view->m_addrPageForm;
    };
    // None yet under the parent: one is made and joins it.
    const FormAddress first = openFrom("USSCHD,CURRENTCOPY");
    ASSERT_EQ(first.form, m_sched);
    auto* child = static_cast<FakeFormCopy*>(m_fed->GetFormCopy(m_sched, first.copy));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->parent, m_return);
    // Comparing the masked value with the whole mask requires both bits; a plain test for non-zero
    // would pass with one.
    EXPECT_EQ(m_return->flags & 0x140000u, 0x140000u);
    // The only child is the current copy.
    EXPECT_EQ(openFrom("USSCHD").copy, first.copy);
    const FormAddress second = openFrom("USSCHD,NEWCOPY");
    EXPECT_NE(second.copy, first.copy);
    EXPECT_TRUE(TakeAsked().empty());
    // At the parent's maximum of two: the first child, said so.
    EXPECT_EQ(openFrom("USSCHD,NEWCOPY").copy, first.copy);
    EXPECT_EQ(TakeAsked().size(), 1u);
    // Two children: no one current copy.
    EXPECT_EQ(openFrom("USSCHD,CURRENTCOPY").copy, 0);

    // A page reopened with a copy that was deleted gets a new copy ...
    FormAddress gone{1, 0, m_w2, 42, 0};
    const FormAddress reopened = openFrom("", gone);
    EXPECT_EQ(reopened.form, m_w2);
    EXPECT_NE(m_fed->GetFormCopy(m_w2, reopened.copy), nullptr);
    // ... but not a child beyond its parent's maximum: the manager takes it
    // back, the failure is said and the shown copy stays.
    gone = FormAddress{1, 0, m_sched, 42, 0};
    // Counted before the attempt, so that the copy made during it can be found by its place.
    const size_t before = m_fed->GetCopyCount(m_sched);
    EXPECT_EQ(openFrom("", gone).copy, parent.copy);
    EXPECT_EQ(m_view->m_addrPageForm.form, parent.form);
    ASSERT_EQ(m_fed->updatedCopies.size(), 1u);
    // Positions count from 1. With two schedules beforehand the rejected copy is the third, and it
    // must be the very one handed back to the manager.
    EXPECT_EQ(m_fed->updatedCopies[0], m_fed->GetFormCopyAt(m_sched, static_cast<uint16_t>(before + 1)));
    const std::vector<std::string> asked = TakeAsked();
    ASSERT_EQ(asked.size(), 1u);
    // rfind with start position 0 can match only at the beginning, which makes this a test for a
    // prefix.
    EXPECT_EQ(asked[0].rfind("Unable to create and open form ", 0), 0u);
    EXPECT_NE(asked[0].find("Title of USSCHD"), std::string::npos);
}

// A copy that cannot be made leaves the view's module with its copy.
TEST_F(TaxViewTest, FailedPageFormKeepsModuleAndAddress)
{
    // Starts from an empty address, so the copy opened by the next page comes from that page's own
    // words.
    m_view->m_addrPageForm = FormAddress{};
    Show({.windows = "ID_HTMLWND", .form = "USF1040,FIRSTCOPY"});
    const FormAddress before = m_view->m_addrPageForm;
    CTaxModule* federal = theModuleList.GetModule(1);
    // The message returns the module as a pointer in its result. Asserted first, since the loop
    // compares against this state.
    ASSERT_EQ(reinterpret_cast<CTaxModule*>(m_view->SendMessage(WM_TAX_GETCURMODULE)), federal);
    // The first form belongs to the other module, so its failure must also undo the switch of
    // module; the second fails within the module already current.
    for (const char* form : {"CA540,NEWCOPY", "USREFUSE,NEWCOPY"}) {
        Show({.windows = "ID_HTMLWND", .form = form});
        EXPECT_EQ(TakeAsked().size(), 1u) << form;
        EXPECT_EQ(reinterpret_cast<CTaxModule*>(m_view->SendMessage(WM_TAX_GETCURMODULE)), federal) << form;
        EXPECT_EQ(m_view->m_addrPageForm.module, before.module) << form;
        EXPECT_EQ(m_view->m_addrPageForm.form, before.form) << form;
        // Other windows learn the form shown through this message, so its answer has to agree with
        // the address the view kept. It returns a pointer that is read at once and not stored.
        EXPECT_EQ(reinterpret_cast<FormAddress*>(m_view->SendMessage(WM_TAX_GETLOCATION))->copy, before.copy);
    }
}

// Records whether the return was marked modified.
class CModifiedRecorder : public IReturnModified {
public:
    void SetModified(BOOL modified) override { marks.push_back(modified); }
    // One entry per call, in order, so a test can tell one mark from several and from none.
    std::vector<BOOL> marks;
};

TEST_F(TaxViewTest, SetFieldSettings)
{
    CModifiedRecorder recorder;
    // Puts the recorder in place of the service for this test. It must be declared after the
    // recorder, which it refers to until it is destroyed.
    CServiceScope<IReturnModified> scope(&recorder);
    FakeFormCopy* copies[3] = {m_fed->AddCopy(m_w2), m_fed->AddCopy(m_w2), m_fed->AddCopy(m_w2)};
    // Wipes what the last case left, then applies the text to a page that is not on the stack. A
    // mode of -1 takes the value from the text, while 0 or 1 replaces it: "ALLCOPIES,1" with mode
    // 0 clears the field.
    auto apply = [&](const char* text, int mode = -1) {
        for (FakeFormCopy* copy : copies) {
            copy->flags = 0;
            // Covers the check boxes and radio buttons, fields 1 to 4, which are the ones the
            // table sets.
            for (uint16_t id = 1; id <= 4; ++id)
                copy->Field(id)->check = 0, copy->Field(id)->flags = 0;
        }
        recorder.marks.clear();
        InterviewPage page;
        page.m_strSetField = text;
        m_view->ApplySetField(&page, mode);
    };
    // One digit per copy in the order of copy numbers, so "010" says that copy 2 alone is checked.
    auto checks = [&](uint16_t field) {
        std::string s;
        for (FakeFormCopy* copy : copies)
            s += std::to_string(copy->Field(field)->check);
        return s;
    };
    struct {
        const char* text;
        int mode;
        uint16_t field;
        const char* checks;  // the field in copies 1 to 3
        bool marked;         // the return marked modified
    } cases[] = {
        {"USW2.Statutory,ALLCOPIES,1", -1, 1, "111", true},
        {"usw2.statutory,2,1", -1, 1, "010", true},
        {"USW2.Statutory,ALLCOPIES,1", 0, 1, "000", true},
        {"USW2.Box(2),ALLCOPIES,0", 1, 4, "111", true},
        {"USW2.Kind(1),3,1", -1, 3, "001", true},
        // A radio button with 0: nothing at all.
        {"USW2.Kind,ALLCOPIES,0", -1, 2, "000", false},
        {"USW2.Nothing,ALLCOPIES,1", -1, 1, "000", false},
        {"XX999.Statutory,ALLCOPIES,1", -1, 1, "000", false},
    };
    for (const auto& c : cases) {
        apply(c.text, c.mode);
        EXPECT_EQ(checks(c.field), c.checks) << c.text;
        // Each copy set is marked changed, the field entered; the return
        // asks to be saved.
        for (FakeFormCopy* copy : copies) {
            // Judged by the flags and not the value, because a setting of 0 also counts as an
            // entry although the check stays 0.
            const bool touched = (copy->Field(c.field)->flags & 0x120000u) == 0x120000u;
            EXPECT_EQ((copy->flags & 0x140000u) == 0x140000u, touched) << c.text;
        }
        // One mark per setting, even when ALLCOPIES changes three copies, and none when the
        // setting names nothing that can be set.
        EXPECT_EQ(recorder.marks, c.marked ? std::vector<BOOL>{TRUE} : std::vector<BOOL>{}) << c.text;
    }
    // The current copy is the page's.
    m_view->m_addrPageForm = Address(copies[1]);
    apply("USW2.Statutory,CURRENTCOPY,1");
    EXPECT_EQ(checks(1), "010");
    // A page's SETFIELD is applied when it shows.
    apply("");
    // CURRENTCOPY must come out as copy 3, which holds only if the page's form is opened before
    // its setting is applied.
    Show({.windows = "ID_HTMLWND", .form = "USW2,3", .setField = "USW2.Kind(1),CURRENTCOPY,1"});
    EXPECT_EQ(copies[2]->Field(3)->check, 1);
    EXPECT_EQ(copies[2]->Field(2)->check, 0);
}

TEST_F(TaxViewTest, FieldButtonsFollowTheFocusedField)
{
    FakeFormCopy* w2 = m_fed->AddCopy(m_w2);
    Show({.rhControls = "ID_CONTINUE", .windows = "ID_HTMLWND", .form = "USW2,1"});
    // The record names are built from module, form, copy and field, so the list written below
    // belongs to Wages of this very copy.
    const DetailRecordNames names = FormatDetailRecordNames("FEDERAL", "USW2", w2->GetCopyNumber(), "Wages", 0);
    struct {
        uint16_t field;
        bool details, openForm;
        bool record;
        const char* bitmap;
    } cases[] = {
        {5, true, true, false, "IDB_DETAILS"},      // money, with a supporting form
        {1, false, false, false, "IDB_DETAILS"},    // check box
        {2, false, false, false, "IDB_DETAILS"},    // radio button
        {6, false, false, false, "IDB_DETAILS"},    // list
        {5, true, true, true, "IDB_NVHAVEDETAILS"}, // with its details list
    };
    for (const auto& c : cases) {
        if (c.record) {
            // One byte will do: the button's picture depends on whether the record exists.
            ASSERT_TRUE(theReturnFile.WriteRecord(names.list, "x", 1));
        }
        // The field is made current in the document directly, without moving the focus, which is
        // why the update of the buttons is called by hand.
        m_view->m_wndPage.GetDocument().SetCurrentField(w2->Field(c.field));
        m_view->UpdateFieldButtons();
        EXPECT_EQ(m_view->m_btnDetails.IsWindowEnabled() != FALSE, c.details) << c.field;
        EXPECT_EQ(m_view->m_btnOpenSupForm.IsWindowEnabled() != FALSE, c.openForm) << c.field;
        // The held-details picture carries a gold mark at the right.
        CDIBitmap& image = m_view->m_btnDetails.m_image;
        EXPECT_EQ(CSize(image.GetWidth(), image.GetHeight()), BitmapSize(c.bitmap));
        // Used to read a pixel: with the gold of the mark as key colour, IsKeyColorAt tells
        // whether that point is gold. This alters the button's own image, not a copy.
        image.SetTransparentColor(RGB(222, 196, 120));
        EXPECT_EQ(image.IsKeyColorAt(98, 12) != FALSE, c.record) << c.bitmap;
    }
}

TEST_F(TaxViewTest, TabFromDetailsAndShiftTabFromContinueGoIntoThePage)
{
    Show({.rhControls = "ID_CONTINUE",
          .windows = "ID_HTMLWND",
          .text = "<P><A HREF=\"one.htm\">One</A> and <A HREF=\"two.htm\">Two</A></P>"});
    // Without a suitable field Details is disabled, and a disabled window cannot take the focus
    // that the first case starts from.
    m_view->m_btnDetails.EnableWindow(TRUE);
    struct {
        CDIBButton& from;
        bool shift;
    } cases[] = {{m_view->m_btnDetails, false}, {m_view->m_btnContinue, true}};
    for (const auto& c : cases) {
        c.from.SetFocus();
        // The message is built by hand and passed straight to PreTranslateMessage, so the test
        // sees that method's own answer and no other window handles the key.
        MSG msg{};
        msg.hwnd = c.from.GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_TAB;
        if (c.shift) {
            // A key message does not carry the state of Shift, so the key has to be held down
            // while the Tab is translated.
            CTestInput::KeyDown(VK_SHIFT);
            CTestInput::PumpUntilIdle();
            // The focus is set again after the pumping, so that the Tab starts from the button
            // whatever the Shift message did.
            c.from.SetFocus();
        }
        EXPECT_TRUE(m_view->PreTranslateMessage(&msg)) << c.shift;
        // Released before the checks, so that a failure cannot leave Shift held for later input.
        if (c.shift)
            CTestInput::KeyUp(VK_SHIFT);
        HWND focus = ::GetFocus();
        EXPECT_TRUE(focus == m_view->m_wndPage.GetSafeHwnd() || ::IsChild(m_view->m_wndPage.GetSafeHwnd(), focus))
            << c.shift;
    }
}

// The copy a page's Delete asked for goes before the next page's copy is
// chosen, with the pane's form closed first; the next page's copy is then
// one that exists.
TEST_F(TaxViewTest, PendingDeletionBeforeTheNextCopyIsChosen)
{
    CModifiedRecorder recorder;
    CServiceScope<IReturnModified> scope(&recorder);
    // The first copy made is the one to go. Both pages below ask for copy 1, which means this copy
    // until it is deleted and the other one afterwards.
    FakeFormCopy* doomed = m_fed->AddCopy(m_w2);
    FakeFormCopy* kept = m_fed->AddCopy(m_w2);
    // Entered, so that closing its form window keeps it.
    doomed->flags = kept->flags = 0x140000;
    Show({.rhControls = "ID_CONTINUE", .windows = "ID_HTMLWND,ID_FORMWND", .form = "USW2,1"});
    ASSERT_EQ(m_view->m_addrPageForm.copy, doomed->GetCopyNumber());
    ASSERT_EQ(m_pane->m_wndForm.GetFormCopy(), doomed);

    // Without the page window the deletion waits.
    m_view->m_addrDeleteCopy = Address(doomed);
    m_view->m_bDeletePending = 1;
    Show({.windows = "ID_FORMWND", .form = "USW2,1"});
    EXPECT_EQ(m_fed->GetCopyCount(m_w2), 2);
    EXPECT_EQ(m_view->m_addrDeleteCopy.form, m_w2);

    // Queued beforehand because the question is asked inside Show, which does not return until it
    // has been answered.
    m_prompter.QueueMessageBox(IDYES);
    Show({.rhControls = "ID_CONTINUE", .windows = "ID_HTMLWND,ID_FORMWND", .form = "USW2,1"});
    m_view->m_bDeletePending = 0;
    EXPECT_EQ(m_fed->GetCopyCount(m_w2), 1);
    // A form of 0 says that the request has been used up and will not delete a second copy.
    EXPECT_EQ(m_view->m_addrDeleteCopy.form, 0);
    EXPECT_EQ(m_view->m_addrPageForm.copy, kept->GetCopyNumber());
    // The doomed pointer must not be used from here on, as its copy has left the manager.
    EXPECT_EQ(m_pane->m_wndForm.GetFormCopy(), kept);
    // The page window keeps a location of its own; if it lagged behind the view, it would still
    // name the deleted copy.
    EXPECT_EQ(reinterpret_cast<FormAddress*>(m_view->m_wndPage.SendMessage(WM_TAX_GETLOCATION))->copy,
              kept->GetCopyNumber());
    // Looks for a TRUE anywhere in the list, as other marks may be made while the forms close and
    // open.
    EXPECT_NE(std::find(recorder.marks.begin(), recorder.marks.end(), TRUE), recorder.marks.end());
    const std::vector<std::string> asked = TakeAsked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].rfind("Do you wish to delete ", 0), 0u);
}

TEST_F(TaxViewTest, HistoryHintAndTheLastViewOpened)
{
    Show({.windows = "ID_HTMLWND,ID_FORMWND"});
    // Disabled first so that the check below proves the hint enables the button again.
    m_pane->m_btnHistory.EnableWindow(FALSE);
    // The pane shown with its form: the history list comes up.
    m_view->OnUpdate(nullptr, 1, nullptr);
    EXPECT_TRUE(m_pane->m_btnHistory.IsWindowEnabled());
    EXPECT_TRUE(m_pane->m_wndHistory.IsWindowVisible());
    // The list shown with a form to go to: the form comes back.
    m_view->OnUpdate(nullptr, 1, nullptr);
    EXPECT_TRUE(m_pane->m_wndForm.IsWindowVisible());
    EXPECT_FALSE(m_pane->m_wndHistory.IsWindowVisible());
    // The row closed: it opens on the list.
    m_pane->SendMessage(WM_TAX_ZOOMPANE, 0);
    m_view->OnUpdate(nullptr, 1, nullptr);
    EXPECT_TRUE(m_pane->m_wndHistory.IsWindowVisible());
    // Another hint changes nothing.
    m_view->OnUpdate(nullptr, 4, nullptr);
    EXPECT_TRUE(m_pane->m_wndHistory.IsWindowVisible());

    // A different value is stored first; otherwise "Interview" left from earlier would pass
    // without the view writing it on closing.
    theProfile().WriteProfileString("DATA", "LAST VIEW OPENED", "Forms");
    CloseFrame();
    EXPECT_EQ(theProfile().GetProfileString("DATA", "LAST VIEW OPENED", ""), "Interview");
}

// ---- Over the program's own modules ------------------------------------------

namespace {

class TaxViewGallery : public ModuleViewScene {
protected:
    // The scene builds its frame from these two members, so they are set in the constructor,
    // before its setup runs.
    TaxViewGallery()
    {
        m_viewClass = RUNTIME_CLASS(CTestTaxView);
        m_size = CSize(800, 600);
    }
    // The hook for filling in the return serves here to set the screen, which other tests may have
    // left at another size; no form data is entered.
    void FillReturn() override { CTestTaxView::screen = CSize(800, 572); }
    // Like the fixture's Show, but it ignores the help id and the field setting. It returns
    // nothing, which is what allows ASSERT inside.
    void Show(const PageFields& fields)
    {
        auto page = std::make_unique<InterviewPage>();
        page->m_strScript = fields.script;
        page->m_strName = "Page";
        page->m_strRhControls = fields.rhControls;
        page->m_strWindows = fields.windows;
        page->m_strLhImages = fields.lhImages;
        page->m_strForm = fields.form;
        page->m_strText = fields.text;
        ASSERT_TRUE(m_view->m_engine.PushPage(std::move(page)));
        m_view->DisplayQuestion(m_view->m_engine.GetCurrentPage());
        // The picture is taken from the window as painted, so the frame is repainted and the queue
        // emptied before the test reads it.
        m_frame->Invalidate();
        CTestInput::PumpUntilIdle();
    }

};

}  // namespace

TEST_F(TaxViewGallery, QuestionPageWithItsForm)
{
    Show({.rhControls = "ID_CONTINUE,ID_ADVISOR",
          .windows = "ID_HTMLWND,ID_FORMWND,ID_HELPWND",
          .lhImages = "IDB_HTMLROUND,NULL,NULL,NULL,NULL",
          .form = "USF1040,FIRSTCOPY",
          .text = "<H3>Wages, salaries and tips</H3><P>Did you receive a Form W-2 from an employer in 2001? "
                  "Enter the wages from box 1 of each W-2 on the form below, or click Continue to go on.</P>"});
    const CImageBuffer* window = GetWindowImage(m_frame->m_hWnd);
    ASSERT_TRUE(window);
    EXPECT_TRUE(m_view->m_btnContinue.IsWindowVisible());
    EXPECT_TRUE(SaveToGallery(*window, "interview-question.png"));
}

TEST_F(TaxViewGallery, HomePageWithTheSteps)
{
    Show({.script = "IV_USInterview",
          .rhControls = kAllSteps,
          .lhImages = "NULL,NULL,NULL,NULL,LOGO",
          .text = ""});
    const CImageBuffer* window = GetWindowImage(m_frame->m_hWnd);
    ASSERT_TRUE(window);
    EXPECT_TRUE(m_view->m_btnStep[3].IsWindowVisible());
    EXPECT_TRUE(SaveToGallery(*window, "interview-home.png"));
    // The hint under Step 5 shows only while Step 4 does.
    auto hintInk = [&](const CImageBuffer& image) {
        // Counts the pixels of the hint's colour in the 14 rows below Step 5, across the whole
        // width because the text may be wider than the button. The button's place is converted to
        // the frame's coordinates to match the frame's image.
        CRect step5;
        m_view->m_btnStep[4].GetWindowRect(&step5);
        m_frame->ScreenToClient(&step5);
        int count = 0;
        for (int y = step5.bottom; y < step5.bottom + 14; ++y)
            for (int x = 0; x < image.Width(); ++x)
                count += (image.Pixel(x, y) & 0xFFFFFF) == RGB(24, 104, 96);
        return count;
    };
    // A lower bound and not an exact count, which would change with the font's rendering.
    EXPECT_GT(hintInk(*window), 20);
    m_view->m_btnStep[3].ShowWindow(SW_HIDE);
    // TRUE asks for the background to be erased as well, so the hint's old pixels do not remain
    // when it is no longer drawn.
    m_view->Invalidate(TRUE);
    CTestInput::PumpUntilIdle();
    // Fetched again after the repaint, so that the count is made on the present image and not on
    // the one taken before the step was hidden.
    window = GetWindowImage(m_frame->m_hWnd);
    ASSERT_TRUE(window);
    EXPECT_EQ(hintInk(*window), 0);
}
