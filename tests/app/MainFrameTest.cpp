// The main window's own pieces: the field legend of the status bar, where
// the window first appears, and what every command does before it is
// routed (the state menus' entries, the e-file alert marks, the commit of
// the pending entry).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FieldLegend.h"
#include "app/FramePlacement.h"
#include "app/MainFrameIds.h"
#include "app/StateCommands.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FieldFlags.h"
#include "forms/FormsView.h"
#include "interview/WindowView.h"
#include "kit/TaxMessages.h"
#include "platform/framework/ToolBar.h"
#include "platform/framework/View.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/MessageMap.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowClass.h"
#include "tests/support/FakeModules.h"

namespace {

// The rows fix an order of precedence: overridden beats protected, protected beats calculated,
// calculated beats estimated, and whatever is left reads as user entered. The transferred flag
// only cancels calculated. So calculated with transferred falls through to "User entered field",
// and with estimated added it stops at "Estimated field" instead.
TEST(FieldLegend, TheStrongestFlagNamesTheField)
{
    struct Case {
        uint32_t flags;
        const char* text;
    };
    const Case cases[] = {
        {0, "User entered field"},
        {FF_USERENTERED | FF_HASVALUE, "User entered field"},
        {FF_ESTIMATED, "Estimated field"},
        {FF_CALCULATED, "Calculated field"},
        {FF_CALCULATED | FF_ESTIMATED, "Calculated field"},
        {FF_CALCULATED | FF_TRANSFERRED, "User entered field"},
        {FF_CALCULATED | FF_TRANSFERRED | FF_ESTIMATED, "Estimated field"},
        {FF_TRANSFERRED, "User entered field"},
        {FF_PROTECTED, "Protected field"},
        {FF_PROTECTED | FF_CALCULATED, "Protected field"},
        {FF_OVERRIDDEN, "Overridden field"},
        {FF_OVERRIDDEN | FF_PROTECTED | FF_CALCULATED, "Overridden field"},
        {FF_OVERRIDDEN | FF_CALCULATED | FF_TRANSFERRED, "Overridden field"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(FieldLegendText(c.flags), c.text) << std::hex << c.flags;
    // A null field gets the same text as flags of 0, so a caller with no field at hand still has a
    // legend to show.
    EXPECT_STREQ(FieldLegendText(static_cast<CTaxField*>(nullptr)), "User entered field");
}

// The expected widths fit six inches at the given dpi plus 120 pixels: 6 * 96 + 120 = 696 and 6 *
// 144 + 120 = 984. The left edge is half of what remains, so 1024 wide gives (1024 - 696) / 2 =
// 164. A screen narrower than that sum, such as 900 at 144 dpi, is filled from 0.
TEST(FramePlacement, SixInchesWideAtMostTheScreenFullHeightCentred)
{
    struct Case {
        int fullWidth, fullHeight, dpi;
        FramePlacement expected;  // left, top, width, height
    };
    const Case cases[] = {
        {1024, 738, 96, {164, 0, 696, 738}},
        {800, 574, 96, {52, 0, 696, 574}},
        {640, 455, 96, {0, 0, 640, 455}},  // narrower than six inches: the whole width
        {1920, 1050, 96, {612, 0, 696, 1050}},
        {1920, 1050, 144, {468, 0, 984, 1050}},
        {1280, 995, 144, {148, 0, 984, 995}},
        {900, 701, 144, {0, 0, 900, 701}},
    };
    for (const Case& c : cases) {
        // Names the screen in any failure below, since the four comparisons would otherwise not
        // tell which row they belong to.
        SCOPED_TRACE(testing::Message() << c.fullWidth << "x" << c.fullHeight << " at " << c.dpi);
        const FramePlacement p = PlaceMainFrame(c.fullWidth, c.fullHeight, c.dpi);
        EXPECT_EQ(p.left, c.expected.left);
        EXPECT_EQ(p.top, c.expected.top);
        EXPECT_EQ(p.width, c.expected.width);
        EXPECT_EQ(p.height, c.expected.height);
    }
}

// The fraction is dropped, not rounded: 2 gives 0.9 and so 0, 738 gives 332.1 and so 332, and 1050
// gives 472.5 and so 472.
TEST(FramePlacement, TheTopPaneTakesFortyFivePerCentCutDown)
{
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {100, 45}, {701, 315}, {738, 332}, {1050, 472}};
    for (const auto& [height, top] : cases)
        EXPECT_EQ(TopPaneHeight(height), top) << height;
}

// The bar is loaded from its resource into a real window, so the button count, the command id and
// the image width of one pixel are those the resource yields. The bar is destroyed before the
// frame that is its parent.
TEST(MainFrameBars, TheToolBarResourceHoldsOnePlaceholderButton)
{
    CTestInput::Begin();
    LPCTSTR cls = RegisterWindowClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, cls, "frame", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr));
    CToolBar bar;
    ASSERT_TRUE(bar.CreateEx(&frame));
    ASSERT_TRUE(bar.LoadToolBar(IDR_MAINFRAME_TOOLBAR));
    ASSERT_EQ(bar.GetCount(), 1);
    EXPECT_EQ(bar.GetItemID(0), static_cast<UINT>(ID_TOOLBAR_PLACEHOLDER));
    EXPECT_EQ(bar.GetImageSize().cx, 1);
    bar.DestroyWindow();
    frame.DestroyWindow();
    CTestInput::Reset();
}

// ---- before a command is routed ---------------------------------------------

std::vector<std::string>& Log()
{
    // One list shared by the recording views, the recording actions and the tests. Because they
    // all append to it, the order of entries shows which call came first. It outlives each test,
    // so the fixture empties it before and after.
    static std::vector<std::string> log;
    return log;
}

// A pane view that records the commit it is asked for and answers as told.
class CRecordingPaneView : public CWindowView {
    DECLARE_DYNCREATE(CRecordingPaneView)

public:
    // Writes both parameters down because they differ by caller: 0,1 before a command, 0,0 at the
    // end of the session and 1,0 on closing.
    LRESULT OnCommitEntry(WPARAM wParam, LPARAM lParam)
    {
        Log().push_back("commit " + std::to_string(wParam) + "," + std::to_string(lParam));
        return answer;
    }
    // Nonzero accepts the entry and lets the caller go on; a test sets 0 to play an entry that is
    // refused.
    LRESULT answer = 1;

protected:
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRecordingPaneView, CWindowView)
BEGIN_MESSAGE_MAP(CRecordingPaneView, CWindowView)
    ON_MESSAGE(WM_TAX_COMMITENTRY, OnCommitEntry)
END_MESSAGE_MAP()

// The forms view's stand-in, for the close.
class CRecordingFormsView : public CFormsView {
public:
    // The words "forms view" set this entry apart from the pane view's in the shared log.
    LRESULT OnCommitEntry(WPARAM wParam, LPARAM lParam)
    {
        Log().push_back("forms view commit " + std::to_string(wParam) + "," + std::to_string(lParam));
        return answer;
    }
    LRESULT answer = 1;

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRecordingFormsView, CFormsView)
    ON_MESSAGE(WM_TAX_COMMITENTRY, OnCommitEntry)
END_MESSAGE_MAP()

// A view with nothing pending (the forms explorer, the report view): it
// would record a commit, and must never be asked.
class CPlainView : public CView {
    DECLARE_DYNCREATE(CPlainView)

public:
    // Answers 0, a refusal, so a caller that does ask this view is seen twice: in the log and in
    // its own FALSE result.
    LRESULT OnCommitEntry(WPARAM, LPARAM)
    {
        Log().push_back("commit asked of a view without entries");
        return 0;
    }

protected:
    void OnDraw(CDC*) override {}
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CPlainView, CView)
BEGIN_MESSAGE_MAP(CPlainView, CView)
    ON_MESSAGE(WM_TAX_COMMITENTRY, OnCommitEntry)
END_MESSAGE_MAP()

class CRecordingActions : public IStateMenuActions {
public:
    void ShowStateInstructions(int module) override { Log().push_back("instructions " + std::to_string(module)); }
    void ShowReport(const FormAddress& a, int mode) override
    {
        // The suffix appears when the address carries anything beyond its module. An exact match
        // on "report module 3 mode 57" therefore also proves that category, form, copy and field
        // are all zero.
        Log().push_back("report module " + std::to_string(a.module) + " mode " + std::to_string(mode) +
                        (a.category || a.form || a.copy || a.field ? " with more" : ""));
    }
    void GoToStatePaperFiling(int module) override { Log().push_back("paper " + std::to_string(module)); }
    void GoToStateEFileOptions() override { Log().push_back("e-file options"); }
};

// Sets up a return with the federal module at 1, Nevada at 2 and California at 3, and a frame with
// two child views: one that takes commits and one that has no entries. The tests pass these views
// straight to the functions under test, so no command is routed through a window.
class CommandPreparation : public FakeModuleTest {
protected:
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        // Nevada cannot be filed electronically and loads first.
        Install("NV");
        Install("CA");
        ListStates({"NV", "CA"});
        m_federal = InitFederal();
        ASSERT_NE(m_federal, nullptr);
        ASSERT_TRUE(theModuleList.NewReturn());
        ASSERT_EQ(theModuleList.GetCount(), 3);
        // The states start at 2, after the federal module. Both are put in the return, so Nevada
        // is passed over later for its filing, not for being absent.
        for (WORD n = 2; n <= 3; ++n)
            theModuleList.GetModule(n)->SetInReturn(TRUE);
        const uint16_t form = m_federal->AddForm({.name = "USWEF", .fields = {{.name = "EFAlerted"}, {.name = "EFByPass"}}});
        FakeFormCopy* copy = m_federal->AddCopy(form);
        // Field numbers count from 1 in the order of the list above, so EFAlerted is 1 and
        // EFByPass is 2; NameField below must use the same numbers.
        m_alerted = copy->Field(1);
        m_bypass = copy->Field(2);
        m_federal->NameField("EFAlerted", form, 1);
        m_federal->NameField("EFByPass", form, 2);

        CTestInput::Begin();
        LPCTSTR cls = RegisterWindowClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ASSERT_TRUE(m_frame.CreateEx(0, cls, "frame", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr));
        auto* pane = new CRecordingPaneView;
        ASSERT_TRUE(pane->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 300), &m_frame, 1, nullptr));
        m_pane = pane;
        auto* plain = new CPlainView;
        ASSERT_TRUE(plain->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 300, 800, 600), &m_frame, 2, nullptr));
        m_plain = plain;
        CTestInput::PumpUntilIdle();
        // Comes last, so that nothing recorded while the windows were created and the messages
        // pumped shows up in a test's log.
        Log().clear();
    }
    void TearDown() override
    {
        // Takes the child views down with the frame, so m_pane and m_plain must not be used after
        // this. The windows go before the input state and the modules they were set up on.
        m_frame.DestroyWindow();
        CTestInput::Reset();
        Log().clear();
        FakeModuleTest::TearDown();
    }

    FakeFormManager* m_federal = nullptr;
    FakeField* m_alerted = nullptr;
    FakeField* m_bypass = nullptr;
    CWnd m_frame;
    CRecordingPaneView* m_pane = nullptr;
    CPlainView* m_plain = nullptr;
    CRecordingActions m_actions;
};

}  // namespace

// In the filing ranges the module is the offset from the first id plus 2: 33084 - 33042 + 2 = 44,
// and likewise 223 - 181 + 2 = 44. Only three modules are loaded here, so the number is passed on
// without needing a module behind it. The check list instead counts e-file states, so 33129 asks
// for a second one, finds none and goes on to the commit.
TEST_F(CommandPreparation, StateEntriesRunFirstThenTheMarksThenTheCommit)
{
    using Strings = std::vector<std::string>;
    struct Case {
        UINT id;
        int alertedBefore;
        Strings log;
        int alertedAfter;
    };
    const Case cases[] = {
        // Filing instructions: the entry's module, federal counting as 1.
        {33042, 0, {"instructions 2", "commit 0,1"}, 1},
        {33043, 0, {"instructions 3", "commit 0,1"}, 1},
        {33084, 0, {"instructions 44", "commit 0,1"}, 1},
        // The e-file check list: the first e-file state is California,
        // the third module, though Nevada loaded before it.
        {33128, 0, {"report module 3 mode 57", "commit 0,1"}, 1},
        {33129, 0, {"commit 0,1"}, 1},
        // Paper filing: the module again; electronic filing: one page.
        {181, 0, {"paper 2", "commit 0,1"}, 1},
        {223, 0, {"paper 44", "commit 0,1"}, 1},
        {33085, 0, {"e-file options", "commit 0,1"}, 1},
        {33127, 0, {"e-file options", "commit 0,1"}, 1},
        // Just outside the ranges: ordinary commands.
        {33041, 0, {"commit 0,1"}, 1},
        {180, 0, {"commit 0,1"}, 1},
        {224, 0, {"commit 0,1"}, 1},
        {33171, 0, {"commit 0,1"}, 1},
        // The bypass key clears the alert mark and stores nothing.
        {ID_EFILE_BYPASS, 1, {}, 0},
        // Back and Forward leave the alert mark as it is.
        {ID_GO_BACK, 0, {"commit 0,1"}, 0},
        {ID_GO_FORWARD, 1, {"commit 0,1"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Log().clear();
        // Both marks are set afresh for each row, as the rows share one fixture and every call may
        // change them.
        m_alerted->check = c.alertedBefore;
        m_bypass->check = 1;
        EXPECT_TRUE(PrepareCommand(c.id, m_pane, m_actions));
        EXPECT_EQ(Log(), c.log);
        EXPECT_EQ(m_alerted->check, c.alertedAfter);
        // The bypass mark starts at 1 and is cleared by every command in the table but the bypass
        // key, Back and Forward included, although those two leave the alert mark alone.
        EXPECT_EQ(m_bypass->check, c.id == ID_EFILE_BYPASS ? 1 : 0);
    }
}

// Each range holds 43 ids and is tried at both ends. The three from 33042 to 33170 follow one
// another without a gap, so 33084 and 33085 are both inside but belong to different entries.
TEST(StateMenuCommands, TheFourRangesAndNothingElse)
{
    const std::pair<UINT, bool> cases[] = {
        {180, false},   {181, true},    {223, true},    {224, false},   {33041, false},
        {33042, true},  {33084, true},  {33085, true},  {33127, true},  {33128, true},
        {33170, true},  {33171, false}, {32795, false}, {57603, false},
    };
    for (const auto& [id, inRange] : cases)
        EXPECT_EQ(IsStateMenuCommand(id), inRange ? TRUE : FALSE) << id;
}

TEST_F(CommandPreparation, AFailedCommitDropsTheCommandAfterTheStateEntryRan)
{
    m_pane->answer = 0;
    // The refusal stops the command itself, not the state entry: that has already run by the time
    // the commit is asked for, and it is not undone.
    EXPECT_FALSE(PrepareCommand(33042, m_pane, m_actions));
    EXPECT_EQ(Log(), (std::vector<std::string>{"instructions 2", "commit 0,1"}));
    Log().clear();
    // An id outside the state ranges, so the commit is the only thing logged.
    EXPECT_FALSE(PrepareCommand(57603, m_pane, m_actions));
    EXPECT_EQ(Log(), (std::vector<std::string>{"commit 0,1"}));
    // The bypass key is not stopped by an entry that is not valid.
    Log().clear();
    // The pane would still answer 0 here, so TRUE with an empty log means it was not asked at all.
    EXPECT_TRUE(PrepareCommand(ID_EFILE_BYPASS, m_pane, m_actions));
    EXPECT_TRUE(Log().empty());
}

// The alert mark is still set at the end: the marks are handled even when there is no view to
// commit.
TEST_F(CommandPreparation, ViewsWithoutEntriesAndNoViewAreNotAsked)
{
    EXPECT_TRUE(PrepareCommand(57603, m_plain, m_actions));
    EXPECT_TRUE(PrepareCommand(57603, nullptr, m_actions));
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(m_alerted->check, 1);
}

TEST_F(CommandPreparation, WithoutAStateThatCanBeFiledTheCheckListDoesNothing)
{
    // Leaves Nevada as the only state in the return. It cannot be filed electronically, so the
    // search by position, which counts from 1, comes back null.
    theModuleList.GetModule(3)->SetInReturn(FALSE);
    EXPECT_EQ(EFileStateAt(1), nullptr);
    EXPECT_TRUE(PrepareCommand(33128, m_plain, m_actions));
    EXPECT_TRUE(Log().empty());
    // With California back, the same position finds it, which shows that the null above came from
    // the return and not from the position asked for.
    theModuleList.GetModule(3)->SetInReturn(TRUE);
    EXPECT_EQ(EFileStateAt(1), theModuleList.GetModule(3));
}

TEST_F(CommandPreparation, CloseAndTheSessionEndAskTheirOwnViews)
{
    // The end of the session asks any view; a refusal keeps the program.
    EXPECT_TRUE(CommitBeforeEndSession(m_pane));
    m_pane->answer = 0;
    EXPECT_FALSE(CommitBeforeEndSession(m_pane));
    EXPECT_EQ(Log(), (std::vector<std::string>{"commit 0,0", "commit 0,0"}));
    Log().clear();
    // FALSE is this view's own answer of 0 passed on, so the end of the session does not pick
    // views by kind.
    EXPECT_FALSE(CommitBeforeEndSession(m_plain));
    EXPECT_EQ(Log(), (std::vector<std::string>{"commit asked of a view without entries"}));
    // Closing asks only the interview and the forms view: the pane view
    // and the explorer are left alone.
    Log().clear();
    // The pane still answers 0 from above, so TRUE can only mean that it was passed over. No view
    // at all also lets the close go on.
    EXPECT_TRUE(CommitBeforeClose(m_pane));
    EXPECT_TRUE(CommitBeforeClose(m_plain));
    EXPECT_TRUE(CommitBeforeClose(nullptr));
    EXPECT_TRUE(Log().empty());

    // A child of the frame like the other two, so it goes when TearDown destroys the frame.
    auto* forms = new CRecordingFormsView;
    ASSERT_TRUE(forms->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 300), &m_frame, 3, nullptr));
    EXPECT_TRUE(CommitBeforeClose(forms));
    forms->answer = 0;
    EXPECT_FALSE(CommitBeforeClose(forms));
    EXPECT_EQ(Log(), (std::vector<std::string>{"forms view commit 1,0", "forms view commit 1,0"}));
}
