// The main tool bar: its buttons in a row with their gaps, the etched
// separators, Back and Forward by the places visited, and the keys a
// focused button leaves to the bar.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "app/AppCommandIds.h"
#include "app/TaxApp.h"
#include "app/TaxToolBar.h"
#include "core/HistoryItem.h"
#include "interview/PageCommandIds.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/gdi/DC.h"
#include "platform/window/Keys.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/TestInput.h"
#include "tests/support/Gallery.h"

namespace {

// A frame that keeps the commands reaching it.
class CCommandFrame : public CFrameWnd {
public:
    // Kept in order of arrival, repeats included, so a test can compare the whole list.
    std::vector<UINT> commands;
    // A call with handler info only asks who would handle the command, and other codes serve
    // updates of the controls. Leaving both out records just commands really sent, and every call
    // still goes on to the base class.
    BOOL OnCmdMsg(UINT id, int code, void* extra, CCmdHandlerInfo* info) override
    {
        if (code == CN_COMMAND && !info)
            commands.push_back(id);
        return CFrameWnd::OnCmdMsg(id, code, extra, info);
    }
};

// Puts a tool bar in a recording frame. The places visited belong to the global application, so
// they are cleared both before and after each test.
class TaxToolBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        CTestInput::Begin();
        m_frame = new CCommandFrame;  // deletes itself with its window
        ASSERT_TRUE(m_frame->Create(nullptr, "Tools", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 720, 160)));
        ASSERT_TRUE(m_bar.CreateEx(m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        m_bar.SetSizes(CSize(51, 38), CSize(44, 32));  // as the main window sizes it
        m_frame->RecalcLayout();
        CTestInput::PumpUntilIdle();
        theApp.ClearHistory();
    }
    void TearDown() override
    {
        theApp.ClearHistory();
        // The bar is a member and outlives the frame's window, so its own window is destroyed
        // first, while its parent still exists.
        m_bar.DestroyWindow();
        m_frame->DestroyWindow();
        CTestInput::Reset();
    }
    // The button's rectangle in the bar's client coordinates, converted from the screen's.
    CRect ButtonRect(int index)
    {
        CRect r;
        m_bar.Button(index).GetWindowRect(&r);
        m_bar.ScreenToClient(&r);
        return r;
    }

    CCommandFrame* m_frame = nullptr;
    CTaxToolBar m_bar;
};

TEST_F(TaxToolBarTest, ButtonsSitInARowWithTheirGapsBesideEtchedSeparators)
{
    // Back, Forward and Print are 40 wide, the others 44; the gaps are 10
    // after Forward and 20 after Forms.
    const int lefts[kTaxToolButtonCount] = {5, 50, 100, 149, 198, 247, 296, 360, 409, 454, 503, 552, 601};
    // Each left edge is the one before plus that button's width and a space of 5, or the wider
    // gap: 5 + 40 + 5 = 50 for Forward, 50 + 40 + 10 = 100 for the next, and 296 + 44 + 20 = 360
    // after Forms.
    for (int i = 0; i < kTaxToolButtonCount; ++i) {
        EXPECT_EQ(ButtonRect(i).TopLeft(), CPoint(lefts[i], 5)) << i;
        EXPECT_TRUE(m_bar.Button(i).IsWindowVisible()) << i;
        EXPECT_EQ(m_bar.Button(i).GetDlgCtrlID(), static_cast<int>(kTaxToolButtons[i].id)) << i;
    }

    // Dark then white, one pixel apart, over the height of the button
    // before them.
    auto dc = CDC::Recording(CSize(720, 60));
    CRect client;
    m_bar.GetClientRect(&client);
    m_bar.DrawBackground(dc.get(), client);
    // Each entry is a line's start and end, x before y. A set makes the order of drawing
    // irrelevant.
    std::set<std::vector<LONG>> lines;
    // A LineTo call gives just its end, so the start is remembered from the latest MoveTo. The -1
    // would give away a line drawn without one.
    LONG fromX = -1, fromY = -1;
    for (const CDrawCall& call : dc->RecordedCalls()) {
        if (call.name == "MoveTo") {
            fromX = call.args[0];
            fromY = call.args[1];
        } else if (call.name == "LineTo") {
            lines.insert({fromX, fromY, call.args[0], call.args[1]});
        }
    }
    // Forward ends at 50 + 40 = 90, so its lines are at 94 and 95 in the gap up to 100. Forms ends
    // at 296 + 44 = 340, so its lines are at 349 and 350, the middle of the gap up to 360.
    const CRect forward = ButtonRect(1), forms = ButtonRect(6);
    EXPECT_EQ(lines, (std::set<std::vector<LONG>>{{forward.right + 4, 5, forward.right + 4, forward.bottom},
                                                   {forward.right + 5, 5, forward.right + 5, forward.bottom},
                                                   {forms.right + 9, 5, forms.right + 9, forms.bottom},
                                                   {forms.right + 10, 5, forms.right + 10, forms.bottom}}));
    // The recorded calls show where the lines go; drawing once more into an image shows their
    // colours.
    CImageBuffer image(client.Width(), client.Height());
    auto drawn = CDC::ForImage(image);
    m_bar.DrawBackground(drawn.get(), client);
    EXPECT_EQ(image.Pixel(forward.right + 4, 20), RGB(49, 80, 81));
    EXPECT_EQ(image.Pixel(forward.right + 5, 20), RGB(255, 255, 255));
    EXPECT_EQ(image.Pixel(forms.right + 9, 20), RGB(49, 80, 81));
    EXPECT_EQ(image.Pixel(forms.right + 10, 20), RGB(255, 255, 255));

    const CImageBuffer* window = GetWindowImage(m_frame->m_hWnd);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(SaveToGallery(*window, "app-taxtoolbar.png"));
}

TEST_F(TaxToolBarTest, BackAndForwardFollowThePlacesVisited)
{
    struct Case {
        const char* what;
        int entries;
        int index;
        // Adds one more entry after the current one, for a form copy that does not exist.
        bool deletedCopyAhead;
        // The last case expects Forward disabled although an entry lies ahead, since that entry's
        // copy is gone.
        BOOL back, forward;
    } cases[] = {
        {"the first of three", 3, 0, false, FALSE, TRUE},
        {"the middle of three", 3, 1, false, TRUE, TRUE},
        {"the last of three", 3, 2, false, TRUE, FALSE},
        {"before a form whose copy is gone", 1, 0, true, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        // Each case starts with no places, so the entries of the case before cannot count.
        theApp.ClearHistory();
        for (int i = 0; i < c.entries; ++i)
            theApp.SetHistoryIndex(theApp.AddHistory(std::make_unique<CHistoryItem>(CHistoryItem::HK_REPORT, 2)));
        if (c.deletedCopyAhead)
            theApp.AddHistory(std::make_unique<CHistoryItem>(CHistoryItem::HK_FORMDETAIL, 1,
                                                             FormAddress{9, 0, 3, 4, 0}, 1));
        // Moves the current place back to the one under test; adding entries had left it
        // elsewhere.
        theApp.SetHistoryIndex(c.index);
        // Called directly, so the buttons are brought up to date with the new history before they
        // are checked.
        m_bar.OnUpdateCmdUI(m_frame, TRUE);
        EXPECT_EQ(m_bar.Button(0).IsWindowEnabled(), c.back) << c.what;
        EXPECT_EQ(m_bar.Button(1).IsWindowEnabled(), c.forward) << c.what;
    }
}

TEST_F(TaxToolBarTest, EnterAndTabOnAButtonNeverPressIt)
{
    CTaxToolBarButton& save = m_bar.Button(2);
    // Key presses go to the window with the focus, so the button must have it first.
    save.SetFocus();
    for (UINT key : {VK_RETURN, VK_TAB}) {
        // Both halves of the key press are sent, because a button could act on either.
        CTestInput::KeyDown(key);
        CTestInput::KeyUp(key);
        CTestInput::PumpUntilIdle();
    }
    EXPECT_TRUE(m_frame->commands.empty());
    // The space bar still presses it.
    EXPECT_EQ(CWnd::GetFocus(), &save);
    // The same button, with the focus still on it after Tab, does send its command here, so the
    // empty list above was not due to a button that cannot be pressed.
    CTestInput::KeyDown(VK_SPACE);
    CTestInput::KeyUp(VK_SPACE);
    CTestInput::PumpUntilIdle();
    // The whole list is compared: one press of the space bar gives one command and no more.
    EXPECT_EQ(m_frame->commands, std::vector<UINT>{ID_FILE_SAVE});
}

}  // namespace
