// The spin control with its buddy edit and the scroll-bar control: the
// codes their parents get for clicks, holds and keys, ranges and
// positions, and what the buddy shows.
#include <gtest/gtest.h>

#include "platform/controls/Edit.h"
#include "platform/controls/ScrollBar.h"
#include "platform/controls/Spin.h"
#include "platform/window/Keys.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/controls/ControlTestSupport.h"
#include "tests/platform/controls/NotifyRecorder.h"

namespace {

class SpinTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_parent, 1));
        // Adds the position before the step and the proposed change, so a click up from 999 reads
        // UDN_DELTAPOS(999,1).
        m_host.describe = [](NMHDR* h) {
            if (h->code != UDN_DELTAPOS)
                return std::string();
            auto* nm = reinterpret_cast<NMUPDOWN*>(h);
            return std::to_string(nm->iPos) + "," + std::to_string(nm->iDelta);
        };
        ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(20, 20, 120, 42), &m_host, 10));
        // UDS_AUTOBUDDY takes the window created just before, so the edit must come first. The
        // rectangle supplies the width of 16, while the place and height come from the buddy.
        ASSERT_TRUE(m_spin.Create(WS_VISIBLE | UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT,
                                  CRect(0, 0, 16, 0), &m_host, 11));
        CTestInput::PumpUntilIdle();
        // Drops what the two controls reported while they were being set up.
        m_host.Take();
    }
    // The spin is 16 by 22, as tall as its edit, so y = 4 is in the upper arrow and y = 18 in the
    // lower one.
    CPoint UpArrow() { return CPoint(8, 4); }
    // The log without the buddy edit's own notifications.
    std::string Spun()
    {
        std::string out;
        // The edit has id 10 and reports its text changes, including those the spin causes. The
        // rfind at 0 is a test for that prefix.
        for (const std::string& e : m_host.log)
            if (e.rfind("command:10:", 0) != 0)
                out += (out.empty() ? "" : " ") + e;
        m_host.log.clear();
        return out;
    }
    CPoint DownArrow() { return CPoint(8, 18); }

    CRecorder m_host;
    CEdit m_edit;
    CSpinButtonCtrl m_spin;
};

TEST_F(SpinTest, TheBuddySitsBesideAndShowsThePosition)
{
    EXPECT_EQ(m_spin.GetBuddy(), &m_edit);
    CRect edit;
    CRect spin;
    m_edit.GetWindowRect(&edit);
    m_spin.GetWindowRect(&spin);
    // The spin's 16 pixels are taken from the edit's 100, not added beside them.
    EXPECT_EQ(edit.Width(), 100 - 16);
    EXPECT_EQ(spin.left, edit.right);
    EXPECT_EQ(spin.Height(), edit.Height());

    m_spin.SetRange32(0, 5000);
    // The setter answers the previous position, here and for 7000 below, where it gives 999.
    EXPECT_EQ(m_spin.SetPos32(999), 0);
    EXPECT_EQ(m_edit.GetWindowText(), "999");
    EXPECT_EQ(m_spin.SetPos32(7000), 999);
    EXPECT_EQ(m_spin.GetPos32(), 5000);   // kept in range
    EXPECT_EQ(m_edit.GetWindowText(), "5,000");
    m_spin.SetBase(16);
    // The base changes how the same 5000 is shown: 0x1388 in hex, without the thousands separator.
    EXPECT_EQ(m_edit.GetWindowText(), "0x1388");
    m_spin.SetBase(10);
    m_spin.SetRange(-10, 10);
    // The upper limit is in the low word and the lower one in the high word. Narrowing the range
    // has also pulled the position from 5000 down to 10.
    EXPECT_EQ(m_spin.GetRange(), MAKELONG(10, static_cast<WORD>(-10)));
    EXPECT_EQ(m_spin.GetPos32(), 10);

    // What was typed counts; a text that is no number in range is marked.
    m_edit.SetWindowText("-4");
    EXPECT_EQ(m_spin.GetPos32(), -4);
    m_edit.SetWindowText("abc");
    BOOL error = FALSE;
    // The answer falls back to the 10 the spin holds itself, so reading the typed -4 did not store
    // it.
    EXPECT_EQ(m_spin.GetPos32(&error), 10);
    EXPECT_TRUE(error);
    // The packed form has no error argument and marks the failure with a nonzero high word.
    EXPECT_NE(HIWORD(m_spin.GetPos()), 0);
}

TEST_F(SpinTest, ArrowsAskTheParentThenStep)
{
    m_spin.SetRange32(0, 1200);
    m_spin.SetPos32(999);
    CTestInput::Click(m_spin.GetSafeHwnd(), UpArrow());
    CTestInput::PumpUntilIdle();
    // The parent is asked with the old position and the step. Then SB_THUMBPOSITION (4) brings the
    // new position, and SB_ENDSCROLL (8) follows when the button goes up.
    EXPECT_EQ(Spun(), "UDN_DELTAPOS(999,1) vscroll:4:1000 vscroll:8:1000");
    EXPECT_EQ(m_edit.GetWindowText(), "1,000");

    // The user typed 12: the step starts there.
    m_edit.SetWindowText("12");
    // A second between the clicks keeps them well apart, beyond the usual double-click time.
    CTestInput::AdvanceTime(1000);
    CTestInput::Click(m_spin.GetSafeHwnd(), DownArrow());
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(Spun(), "UDN_DELTAPOS(12,-1) vscroll:4:11 vscroll:8:11");

    // A nonzero answer cancels the step.
    m_host.onNotify = [](NMHDR* h) -> LRESULT { return h->code == UDN_DELTAPOS; };
    CTestInput::AdvanceTime(1000);
    CTestInput::Click(m_spin.GetSafeHwnd(), DownArrow());
    CTestInput::PumpUntilIdle();
    // No code 4 this time, as nothing moved, but the end of the click is still reported with the
    // unchanged 11.
    EXPECT_EQ(Spun(), "UDN_DELTAPOS(11,-1) vscroll:8:11");
    EXPECT_EQ(m_spin.GetPos32(), 11);
    m_host.onNotify = nullptr;

    // With the range the other way round, up steps down.
    m_spin.SetRange32(100, 0);
    m_spin.SetPos32(50);
    m_host.Take();
    CTestInput::AdvanceTime(1000);
    CTestInput::Click(m_spin.GetSafeHwnd(), UpArrow());
    CTestInput::PumpUntilIdle();
    // The notification carries the turned direction as well: the up arrow asks for -1, and 50
    // becomes 49.
    EXPECT_EQ(Spun(), "UDN_DELTAPOS(50,-1) vscroll:4:49 vscroll:8:49");
}

TEST_F(SpinTest, HoldingRepeatsFasterAndWrapsWhenAsked)
{
    m_spin.SetRange32(0, 1000);
    m_spin.SetPos32(0);
    CTestInput::MouseDown(m_spin.GetSafeHwnd(), UpArrow());
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(m_spin.GetPos32(), 1);
    // One millisecond short of the 400 that pass before a held arrow starts to repeat.
    CTestInput::AdvanceTime(399);
    EXPECT_EQ(m_spin.GetPos32(), 1);
    CTestInput::AdvanceTime(1);   // the first repeat
    EXPECT_EQ(m_spin.GetPos32(), 2);
    // A repeat every 100 milliseconds takes the position from 2 to 12.
    CTestInput::AdvanceTime(1000);  // ten more, one each
    EXPECT_EQ(m_spin.GetPos32(), 12);
    CTestInput::AdvanceTime(1000);  // from two seconds on, fives
    // Ten more single steps would end at 22, so passing 37 takes the larger ones. The bound is
    // loose and does not fix the exact count.
    EXPECT_GT(m_spin.GetPos32(), 12 + 5 * 5);
    CTestInput::MouseUp(m_spin.GetSafeHwnd(), UpArrow());
    CTestInput::PumpUntilIdle();
    const int held = m_spin.GetPos32();
    CTestInput::AdvanceTime(1000);
    // The release must have stopped the repeat, or this second would move the position on.
    EXPECT_EQ(m_spin.GetPos32(), held);

    CSpinButtonCtrl wrap;
    ASSERT_TRUE(wrap.Create(WS_VISIBLE | UDS_WRAP | UDS_HORZ, CRect(200, 100, 240, 116), &m_host, 12));
    wrap.SetRange32(1, 3);
    wrap.SetPos32(3);
    m_host.Take();
    CTestInput::Click(wrap.GetSafeHwnd(), CPoint(30, 8));  // the right arrow: up
    CTestInput::PumpUntilIdle();
    // One step up from the maximum of 3 comes round to 1. The notification below still gives the
    // plain step, and UDS_HORZ makes the scroll messages horizontal.
    EXPECT_EQ(wrap.GetPos32(), 1);
    EXPECT_EQ(m_host.Take(), "UDN_DELTAPOS(3,1) hscroll:4:1 hscroll:8:1");
    // Arrow keys step while the spin has the focus.
    wrap.SetFocus();
    CTestInput::PressKey(VK_LEFT);
    CTestInput::PumpUntilIdle();
    // Left is down, and from 1 it wraps back to 3.
    EXPECT_EQ(wrap.GetPos32(), 3);
}

class ScrollBarCtlTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_host_parent(), 1));
        ASSERT_TRUE(m_bar.Create(WS_VISIBLE | WS_TABSTOP | SBS_VERT, CRect(100, 20, 116, 220), &m_host, 20));
        SCROLLINFO si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        si.nMax = 99;
        si.nPage = 10;
        si.nPos = 0;
        // A range of 0 to 99 with a page of 10, which is the setting the positions in the tests
        // below are worked out from.
        m_bar.SetScrollInfo(&si);
        // The bar reports codes and leaves moving to its parent, so without this handler the
        // clicks would not change the position. It answers false, so normal handling goes on.
        m_host.onMessage = [this](UINT m, WPARAM w, LPARAM l, LRESULT*) {
            // The parent moves the thumb, as with window bars.
            if (m == WM_VSCROLL && reinterpret_cast<HWND>(l) == m_bar.GetSafeHwnd()) {
                const int pos = m_bar.GetScrollPos();
                switch (LOWORD(w)) {
                case SB_LINEDOWN: m_bar.SetScrollPos(pos + 1); break;
                case SB_LINEUP: m_bar.SetScrollPos(pos - 1); break;
                case SB_PAGEDOWN: m_bar.SetScrollPos(pos + 10); break;
                case SB_THUMBTRACK:
                case SB_THUMBPOSITION: m_bar.SetScrollPos(HIWORD(w)); break;
                default: break;
                }
            }
            return false;
        };
        CTestInput::PumpUntilIdle();
        m_host.Take();
    }
    void TearDown() override
    {
        // The handler uses the bar, which is destroyed before the host because it is declared
        // after it.
        m_host.onMessage = nullptr;
        ControlTest::TearDown();
    }
    CWnd& m_host_parent() { return m_parent; }

    CRecorder m_host;
    CScrollBar m_bar;
};

TEST_F(ScrollBarCtlTest, ClicksAndKeysSendTheCodesWithTheControl)
{
    // The last page starts at 99 - (10 - 1) = 90.
    EXPECT_EQ(m_bar.GetScrollLimit(), 90);
    // The down arrow at the bottom, the track below the thumb above it.
    CTestInput::Click(m_bar.GetSafeHwnd(), CPoint(8, 195));
    CTestInput::PumpUntilIdle();
    // SB_LINEDOWN (1) and then SB_ENDSCROLL (8). The zero after each is the position field, which
    // is filled for the thumb codes alone.
    EXPECT_EQ(m_host.Take(), "vscroll:1:0 vscroll:8:0");
    EXPECT_EQ(m_bar.GetScrollPos(), 1);
    CTestInput::AdvanceTime(1000);
    CTestInput::Click(m_bar.GetSafeHwnd(), CPoint(8, 150));
    CTestInput::PumpUntilIdle();
    // SB_PAGEDOWN (3), on which the host moves by 10, from 1 to 11.
    EXPECT_EQ(m_host.Take(), "vscroll:3:0 vscroll:8:0");
    EXPECT_EQ(m_bar.GetScrollPos(), 11);

    // Keys when it has the focus; SB_ENDSCROLL when the key goes up.
    m_bar.SetFocus();
    CTestInput::PressKey(VK_DOWN);
    CTestInput::PressKey(VK_HOME);
    CTestInput::PumpUntilIdle();
    // Home sends SB_TOP (6), which the host's handler does not act on, so the code is logged but
    // the bar stays where it was.
    EXPECT_EQ(m_host.Take(), "vscroll:1:0 vscroll:8:0 vscroll:6:0 vscroll:8:0");

    // The window layer's SB_CTL calls reach the control.
    SCROLLINFO si;
    // The mask names the position alone, so the range and page stay as set up, as the range read
    // below confirms.
    si.fMask = SIF_POS;
    si.nPos = 40;
    EXPECT_EQ(SetScrollInfo(m_bar.GetSafeHwnd(), SB_CTL, &si, TRUE), 40);
    EXPECT_EQ(GetScrollPos(m_bar.GetSafeHwnd(), SB_CTL), 40);
    int lo = -1;
    int hi = -1;
    GetScrollRange(m_bar.GetSafeHwnd(), SB_CTL, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 99);
    // SetScrollPos answers the old position, 40, whereas SetScrollInfo above answered the new one.
    EXPECT_EQ(m_bar.SetScrollPos(500), 40);
    EXPECT_EQ(m_bar.GetScrollPos(), 90);  // max - (page - 1)

    // Greyed, it does nothing.
    EXPECT_TRUE(m_bar.EnableScrollBar(ESB_DISABLE_BOTH));
    CTestInput::AdvanceTime(1000);
    CTestInput::Click(m_bar.GetSafeHwnd(), CPoint(8, 195));
    // The bar still has the focus from above, so this shows that keys are ignored along with
    // clicks.
    CTestInput::PressKey(VK_UP);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(m_host.Take(), "");
}

TEST_F(ScrollBarCtlTest, DraggingTheThumbTracksAndEndsWithThePosition)
{
    // The thumb starts just under the up arrow.
    CTestInput::MouseDown(m_bar.GetSafeHwnd(), CPoint(8, 20));
    CTestInput::MouseMove(m_bar.GetSafeHwnd(), CPoint(8, 100));
    CTestInput::PumpUntilIdle();
    SCROLLINFO si;
    // Read while the button is still down, as the tracking position belongs to the drag. It is
    // kept for comparison after the release.
    m_bar.GetScrollInfo(&si, SIF_TRACKPOS);
    const std::string log = m_host.Take();
    // SB_THUMBTRACK (5) comes first. The position after it depends on the thumb's size in pixels,
    // so just the start of the log is compared.
    EXPECT_EQ(log.rfind("vscroll:5:", 0), 0u) << log;
    EXPECT_GT(si.nTrackPos, 30);
    CTestInput::MouseUp(m_bar.GetSafeHwnd(), CPoint(8, 100));
    CTestInput::PumpUntilIdle();
    // The release sends SB_THUMBPOSITION (4) with the position last tracked, and then the end
    // code.
    EXPECT_EQ(m_host.Take(), "vscroll:4:" + std::to_string(si.nTrackPos) + " vscroll:8:0");
}

TEST_F(ScrollBarCtlTest, GalleryOfSpinsAndScrollBars)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(150, 20, 230, 42), &m_host, 30));
    edit.SetFont(&m_font);
    CSpinButtonCtrl spin;
    // The edit above was created just before, so this spin takes it as its buddy. The next one
    // asks for no buddy and keeps its own rectangle.
    ASSERT_TRUE(spin.Create(WS_VISIBLE | UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT, CRect(0, 0, 16, 0),
                            &m_host, 31));
    spin.SetRange32(0, 9999);
    spin.SetPos32(1234);
    CSpinButtonCtrl off;
    ASSERT_TRUE(off.Create(WS_VISIBLE, CRect(250, 20, 266, 42), &m_host, 32));
    off.EnableWindow(FALSE);
    CScrollBar horz;
    ASSERT_TRUE(horz.Create(WS_VISIBLE | SBS_HORZ, CRect(150, 60, 330, 76), &m_host, 33));
    horz.SetScrollRange(0, 10);
    horz.SetScrollPos(7);
    CScrollBar grey;
    ASSERT_TRUE(grey.Create(WS_VISIBLE | SBS_HORZ, CRect(150, 90, 330, 106), &m_host, 34));
    grey.EnableScrollBar(ESB_DISABLE_BOTH);
    m_bar.SetScrollPos(30);
    // The spin held down on its up arrow.
    CTestInput::MouseDown(spin.GetSafeHwnd(), CPoint(8, 4));
    // Lets the pressed arrow be painted before the picture is taken.
    CTestInput::PumpUntilIdle();
    CGallerySheet sheet(260, 250);
    // The part copied is 250 by 220, and placed at (5, 25) it ends at (255, 245), inside the sheet
    // of 260 by 250.
    sheet.Paste(Picture(), CRect(90, 10, 340, 230), CPoint(5, 25));
    sheet.Label(CPoint(5, 5), "scroll bars and spins: pressed, disabled");
    // The release waits until the picture is taken, and it ends the hold before the spin is
    // destroyed.
    CTestInput::MouseUp(spin.GetSafeHwnd(), CPoint(8, 4));
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(sheet.Save("controls-spin-scrollbar.png"));
}

}  // namespace
