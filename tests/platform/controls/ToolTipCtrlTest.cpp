// The tooltip control on the virtual clock: delays, text callbacks, tools
// by window and by rectangle, tracking tips, the tip that never takes the
// focus, the calculator's tracking tooltip, and the framework's tips of
// OnToolHitTest.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/controls/ToolTip.h"
#include "platform/window/Focus.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/controls/ControlTestSupport.h"
#include "tests/platform/controls/NotifyRecorder.h"

namespace {

class ToolTipCtrlTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_parent, 1));
        ASSERT_TRUE(m_field.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(20, 20, 120, 40),
                                     &m_host, 100));
        ASSERT_TRUE(m_tip.Create(&m_host));
        m_field.SetFocus();
        CTestInput::PumpUntilIdle();
    }

    // Relays a mouse move over a window, as a window's PreTranslateMessage would.
    void MoveOver(CWnd& wnd, CPoint client, UINT message = WM_MOUSEMOVE)
    {
        MSG msg;
        msg.hwnd = wnd.GetSafeHwnd();
        msg.message = message;
        msg.lParam = MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y));
        m_tip.RelayEvent(&msg);
    }
    bool Shown() { return m_tip.IsWindowVisible() != FALSE; }
    CString TipText() { return m_tip.GetWindowText(); }

    CRecorder m_host;
    CRecorder m_field;
    CToolTipCtrl m_tip;
};

TEST_F(ToolTipCtrlTest, DelaysRunOnTheProgramClock)
{
    ASSERT_TRUE(m_tip.AddTool(&m_field, "Date of birth"));
    EXPECT_EQ(m_tip.GetToolCount(), 1);
    m_tip.SetDelayTime(TTDT_INITIAL, 400);
    m_tip.SetDelayTime(TTDT_AUTOPOP, 3000);
    EXPECT_EQ(m_tip.GetDelayTime(TTDT_INITIAL), 400);
    m_host.Take();

    MoveOver(m_field, CPoint(5, 5));
    CTestInput::AdvanceTime(399);
    EXPECT_FALSE(Shown());
    CTestInput::AdvanceTime(1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(TipText(), "Date of birth");
    EXPECT_EQ(m_host.Take(), "TTN_SHOW");
    // Below the pointer, on top, without the focus or the activation.
    CRect tip;
    m_tip.GetWindowRect(&tip);
    CPoint pointer(5, 5);
    m_field.ClientToScreen(&pointer);
    EXPECT_GT(tip.top, pointer.y);
    EXPECT_EQ(GetFocus(), m_field.GetSafeHwnd());
    EXPECT_EQ(GetActiveWindow(), m_parent.GetSafeHwnd());

    CTestInput::AdvanceTime(2999);
    EXPECT_TRUE(Shown());
    CTestInput::AdvanceTime(1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(m_host.Take(), "TTN_POP");
    // Not again until the pointer has left the tool.
    MoveOver(m_field, CPoint(6, 6));
    CTestInput::AdvanceTime(1000);
    EXPECT_FALSE(Shown());
    MoveOver(m_host, CPoint(300, 200));
    MoveOver(m_field, CPoint(6, 6));
    CTestInput::AdvanceTime(400);
    EXPECT_TRUE(Shown());
    // A button press takes it away.
    MoveOver(m_field, CPoint(6, 6), WM_LBUTTONDOWN);
    EXPECT_FALSE(Shown());
}

TEST_F(ToolTipCtrlTest, CallbacksRectanglesAndNeighbours)
{
    // Two rectangles of the host, one with its text asked for each time.
    const CRect left(200, 100, 250, 150);
    const CRect right(250, 100, 300, 150);
    ASSERT_TRUE(m_tip.AddTool(&m_host, LPSTR_TEXTCALLBACK, &left, 1));
    ASSERT_TRUE(m_tip.AddTool(&m_host, "Right half", &right, 2));
    int asked = 0;
    m_host.onNotify = [&](NMHDR* h) -> LRESULT {
        if (h->code == TTN_NEEDTEXT && h->idFrom == 1) {
            auto* info = reinterpret_cast<NMTTDISPINFO*>(h);
            std::snprintf(info->szText, sizeof info->szText, "Left half %d", ++asked);
        }
        return 0;
    };
    m_tip.SetDelayTime(500);  // initial 500, auto-pop 5000, reshow 100
    EXPECT_EQ(m_tip.GetDelayTime(TTDT_RESHOW), 100);
    MoveOver(m_host, CPoint(210, 110));
    CTestInput::AdvanceTime(500);
    EXPECT_EQ(TipText(), "Left half 1");
    // Straight to the neighbour: the shorter delay.
    MoveOver(m_host, CPoint(260, 110));
    EXPECT_FALSE(Shown());
    CTestInput::AdvanceTime(100);
    EXPECT_EQ(TipText(), "Right half");
    MoveOver(m_host, CPoint(210, 110));
    CTestInput::AdvanceTime(100);
    EXPECT_EQ(TipText(), "Left half 2");
    // A tool that changes text while shown shows the new text.
    m_tip.UpdateTipText("Now fixed", &m_host, 1);
    EXPECT_EQ(TipText(), "Now fixed");
    CString text;
    m_tip.GetText(text, &m_host, 1);
    EXPECT_EQ(text, "Now fixed");
    // Over no tool the tip goes; deleting a tool forgets it.
    MoveOver(m_host, CPoint(5, 250));
    EXPECT_FALSE(Shown());
    m_tip.DelTool(&m_host, 1);
    EXPECT_EQ(m_tip.GetToolCount(), 1);
    TOOLINFO info;
    EXPECT_TRUE(m_tip.HitTest(&m_host, CPoint(260, 110), &info));
    EXPECT_EQ(info.uId, 2u);
    EXPECT_FALSE(m_tip.HitTest(&m_host, CPoint(210, 110), &info));
    m_host.onNotify = nullptr;
}

TEST_F(ToolTipCtrlTest, TrackingTipsStayAtTheirPoint)
{
    TOOLINFO ti;
    ti.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    ti.hwnd = m_host.GetSafeHwnd();
    ti.uId = 9;
    ti.lpszText = const_cast<LPSTR>("Tracking");
    ASSERT_TRUE(m_tip.SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
    m_tip.TrackPosition(CPoint(300, 220));
    m_tip.TrackActivate(TRUE, &ti);
    EXPECT_TRUE(Shown());
    CRect r;
    m_tip.GetWindowRect(&r);
    EXPECT_EQ(r.TopLeft(), CPoint(300, 220));
    CTestInput::AdvanceTime(60000);
    EXPECT_TRUE(Shown());  // no delays for a tracking tip
    m_tip.TrackPosition(CPoint(320, 240));
    m_tip.GetWindowRect(&r);
    EXPECT_EQ(r.TopLeft(), CPoint(320, 240));
    // Clicking on it activates nothing and leaves the focus.
    CTestInput::Click(m_tip.GetSafeHwnd(), CPoint(2, 2));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(GetFocus(), m_field.GetSafeHwnd());
    EXPECT_EQ(GetActiveWindow(), m_parent.GetSafeHwnd());
    m_tip.TrackActivate(FALSE, &ti);
    EXPECT_FALSE(Shown());
}

// The loan calculator's tip: one tool per edit with the flags 0x80000003,
// shown at once under the edit with the refusal's text.
class CTrackToolTip : public CToolTipCtrl {
public:
    BOOL Create(CWnd* parent, DWORD = 0) override
    {
        if (!CToolTipCtrl::Create(parent, 0))
            return FALSE;
        Activate(TRUE);
        SetDelays(2000);
        return TRUE;
    }
    void SetDelays(int ms)
    {
        SetDelayTime(TTDT_INITIAL, 0);
        SetDelayTime(TTDT_AUTOPOP, ms);
        SetDelayTime(TTDT_RESHOW, ms);
    }
    BOOL AddWindowTool(CWnd* wnd)
    {
        if (!AddTool(wnd, ""))
            return FALSE;
        TOOLINFO ti;
        GetToolInfo(ti, wnd);
        ti.uFlags = 0x80000003;
        SetToolInfo(&ti);
        return TRUE;
    }
    void TrackUnder(CWnd* wnd)
    {
        CRect r;
        wnd->GetWindowRect(&r);
        wnd->GetParent()->ScreenToClient(&r);
        MSG msg;
        msg.hwnd = wnd->GetSafeHwnd();
        msg.message = WM_MOUSEMOVE;
        msg.lParam = MAKELPARAM(static_cast<WORD>(r.left + 1), static_cast<WORD>(r.top + 1));
        RelayEvent(&msg);
        Update();
    }

protected:
    // The pointer passing over the tip leaves it alone.
    void OnMouseMove(UINT, CPoint) {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTrackToolTip, CToolTipCtrl)
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

TEST_F(ToolTipCtrlTest, TheTrackingTooltipOfTheCalculator)
{
    CTrackToolTip tip;
    ASSERT_TRUE(tip.Create(&m_host));
    ASSERT_TRUE(tip.AddWindowTool(&m_field));
    TOOLINFO ti;
    ASSERT_TRUE(tip.GetToolInfo(ti, &m_field));
    EXPECT_EQ(ti.uFlags, 0x80000003u);
    tip.UpdateTipText("Enter a rate from 0 to 30", &m_field);
    tip.TrackUnder(&m_field);
    ASSERT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(tip.GetWindowText(), "Enter a rate from 0 to 30");
    CRect r;
    tip.GetWindowRect(&r);
    CRect field;
    m_field.GetWindowRect(&field);
    EXPECT_EQ(r.top, field.bottom);
    EXPECT_EQ(r.left + r.Width() / 2, field.left + field.Width() / 2);
    EXPECT_EQ(GetFocus(), m_field.GetSafeHwnd());
    // The pointer crossing the tip does not hide it.
    CTestInput::MouseMove(tip.GetSafeHwnd(), CPoint(3, 3));
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(tip.IsWindowVisible());
    CTestInput::AdvanceTime(1999);
    EXPECT_TRUE(tip.IsWindowVisible());
    CTestInput::AdvanceTime(1);
    EXPECT_FALSE(tip.IsWindowVisible());
    tip.UpdateTipText("Enter a date", &m_field);
    tip.TrackUnder(&m_field);
    EXPECT_TRUE(tip.IsWindowVisible());
    tip.Pop();
    EXPECT_FALSE(tip.IsWindowVisible());
}

// A window with two parts that answers OnToolHitTest.
class CPartsWnd : public CRecorder {
public:
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override
    {
        if (point.x >= 100 || !info)
            return -1;
        info->hwnd = m_hWnd;
        info->uId = point.y < 50 ? 1 : 2;
        info->rect = point.y < 50 ? CRect(0, 0, 100, 50) : CRect(0, 50, 100, 100);
        info->lpszText = const_cast<LPSTR>(point.y < 50 ? "Top part" : "Bottom part");
        return static_cast<INT_PTR>(info->uId);
    }
    BOOL PreTranslateMessage(MSG* msg) override
    {
        FilterToolTipMessage(this, msg);
        return FALSE;
    }
};

TEST_F(ToolTipCtrlTest, TheFrameworkTipsOfOnToolHitTest)
{
    CPartsWnd parts;
    ASSERT_TRUE(parts.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(150, 150, 300, 280), &m_host, 7));
    EXPECT_FALSE(EnableToolTips(&parts));
    EXPECT_TRUE(ToolTipsEnabled(&parts));
    CTestInput::MouseMove(parts.GetSafeHwnd(), CPoint(20, 20));
    CTestInput::PumpUntilIdle();
    CToolTipCtrl* tip = GetSharedToolTip();
    ASSERT_NE(tip, nullptr);
    CTestInput::AdvanceTime(tip->GetDelayTime(TTDT_INITIAL));
    EXPECT_TRUE(tip->IsWindowVisible());
    EXPECT_EQ(tip->GetWindowText(), "Top part");
    CTestInput::MouseMove(parts.GetSafeHwnd(), CPoint(20, 70));
    CTestInput::PumpUntilIdle();
    CTestInput::AdvanceTime(tip->GetDelayTime(TTDT_RESHOW));
    EXPECT_EQ(tip->GetWindowText(), "Bottom part");
    // Off the window the tip goes by itself, the window hearing nothing.
    CTestInput::MouseMove(m_host.GetSafeHwnd(), CPoint(10, 250));
    CTestInput::PumpUntilIdle();
    CTestInput::AdvanceTime(200);
    EXPECT_FALSE(tip->IsWindowVisible());
    parts.DestroyWindow();
}

TEST_F(ToolTipCtrlTest, GalleryOfTips)
{
    ASSERT_TRUE(m_tip.AddTool(&m_field, "Click to add supporting details to this field"));
    m_tip.SetDelayTime(TTDT_INITIAL, 0);
    MoveOver(m_field, CPoint(5, 5));
    ASSERT_TRUE(Shown());
    CRect r;
    m_tip.GetWindowRect(&r);
    CGallerySheet sheet(360, 60);
    sheet.Label(CPoint(10, 8), "tooltip");
    sheet.Paste(*GetWindowImage(m_tip.GetSafeHwnd()), CRect(0, 0, r.Width(), r.Height()), CPoint(10, 28));
    EXPECT_TRUE(sheet.Save("controls-tooltip.png"));
}

}  // namespace
