// The standard scroll bars of a window: the scroll information and what it
// does to the bar, and the scroll codes the mouse produces.
#include "tests/platform/window/WindowTestSupport.h"

#include "platform/window/ScrollBarLogic.h"
#include "platform/window/Keys.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/SystemMetrics.h"

namespace {

class ScrollBarTest : public WindowTest {};

// Logs "code pos track" for each WM_VSCROLL.
class CScrollLog : public CWnd {
public:
    std::vector<std::string> log;
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
    {
        if (m == WM_VSCROLL || m == WM_HSCROLL) {
            SCROLLINFO si;
            GetScrollInfo(m == WM_VSCROLL ? SB_VERT : SB_HORZ, &si, SIF_TRACKPOS);
            log.push_back(std::string(m == WM_VSCROLL ? "V" : "H") + std::to_string(LOWORD(w)) + " " +
                          std::to_string(HIWORD(w)) + " " + std::to_string(si.nTrackPos));
            if (autoScroll && LOWORD(w) == SB_LINEDOWN)
                SetScrollPos(SB_VERT, GetScrollPos(SB_VERT) + 1);
            if (autoScroll && LOWORD(w) == SB_PAGEDOWN)
                SetScrollPos(SB_VERT, GetScrollPos(SB_VERT) + 10);
        }
        return CWnd::WindowProc(m, w, l);
    }
    bool autoScroll = false;
};

TEST_F(ScrollBarTest, RangePagePositionAndTheBarAppearing)
{
    CWnd top, w;
    CreateTop(top);
    CreateChild(w, top, CRect(0, 0, 200, 100), 1);
    CRect client;
    w.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 200);

    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = 499;
    si.nPage = 100;
    si.nPos = 450;
    w.SetScrollInfo(SB_VERT, &si);
    EXPECT_TRUE(w.GetStyle() & WS_VSCROLL);   // a range to scroll shows the bar
    w.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 200 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(w.GetScrollPos(SB_VERT), 400);   // held at max - (page - 1)
    EXPECT_EQ(w.GetScrollLimit(SB_VERT), 400);

    // Nothing left to scroll: hidden, or shown disabled when asked.
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMax = 0;
    si.nPage = 0;
    si.nPos = 0;
    w.SetScrollInfo(SB_VERT, &si);
    EXPECT_FALSE(w.GetStyle() & WS_VSCROLL);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    w.SetScrollInfo(SB_VERT, &si);
    EXPECT_TRUE(w.GetStyle() & WS_VSCROLL);
    SCROLLINFO got;
    EXPECT_TRUE(w.GetScrollInfo(SB_VERT, &got, SIF_ALL));
    EXPECT_EQ(got.nMax, 0);
    EXPECT_EQ(got.nPos, 0);
    EXPECT_EQ(got.nTrackPos, 0);
}

TEST_F(ScrollBarTest, ArrowsAndTrackGiveLineAndPageCodesAndEndScroll)
{
    CWnd top;
    CreateTop(top);
    CScrollLog w;
    CreateChild(w, top, CRect(0, 0, 100, 216), 1, WS_CHILD | WS_VISIBLE | WS_VSCROLL);
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMax = 99;
    si.nPage = 10;
    w.SetScrollInfo(SB_VERT, &si);
    // The bar: x 84..100, arrows 0..16 and 200..216, track between.
    CTestInput::Click(w, CPoint(92, 208));
    CTestInput::Click(w, CPoint(92, 8));
    CTestInput::Click(w, CPoint(92, 150));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(w.log, (std::vector<std::string>{"V1 0 0", "V8 0 0", "V0 0 0", "V8 0 0", "V3 0 0", "V8 0 0"}));

    // Holding an arrow repeats after a delay.
    w.log.clear();
    w.autoScroll = true;
    CTestInput::MouseDown(w, CPoint(92, 208));
    CTestInput::PumpUntilIdle();
    CTestInput::AdvanceTime(399);
    EXPECT_EQ(w.log.size(), 1u);
    CTestInput::AdvanceTime(1 + 50 * 3);
    CTestInput::MouseUp(w, CPoint(92, 208));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(w.log.size(), 1u + 4u + 1u);   // first, after 400 ms, three more, end
    EXPECT_EQ(w.GetScrollPos(SB_VERT), 5);
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksThenSetsThePosition)
{
    CWnd top;
    CreateTop(top);
    CScrollLog w;
    CreateChild(w, top, CRect(0, 0, 100, 216), 1, WS_CHILD | WS_VISIBLE | WS_VSCROLL);
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMax = 99;
    si.nPage = 10;
    w.SetScrollInfo(SB_VERT, &si);
    // Track 16..200 (184 pixels), thumb 184 * 10 / 100 = 18 pixels at the top.
    CTestInput::MouseDown(w, CPoint(92, 20));
    CTestInput::MouseMove(w, CPoint(92, 20 + 83));    // half of the free 166 pixels
    CTestInput::MouseMove(w, CPoint(92, 20 + 500));   // past the end
    CTestInput::MouseUp(w, CPoint(92, 20 + 500));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(w.log, (std::vector<std::string>{"V5 45 45", "V5 90 90", "V4 90 90", "V8 0 0"}));
    EXPECT_EQ(w.GetScrollPos(SB_VERT), 0);   // the application moves the position itself
}

TEST_F(ScrollBarTest, ScrollCodesForKeysOfAScrollBarControl)
{
    EXPECT_EQ(ScrollCodeForKey(VK_DOWN, true), SB_LINEDOWN);
    EXPECT_EQ(ScrollCodeForKey(VK_RIGHT, false), SB_LINERIGHT);
    EXPECT_EQ(ScrollCodeForKey(VK_RIGHT, true), 0xFFFFFFFFu);
    EXPECT_EQ(ScrollCodeForKey(VK_NEXT, false), SB_PAGEDOWN);
    EXPECT_EQ(ScrollCodeForKey(VK_HOME, true), SB_TOP);
    EXPECT_EQ(ScrollCodeForKey(VK_END, true), SB_BOTTOM);
}

}  // namespace
