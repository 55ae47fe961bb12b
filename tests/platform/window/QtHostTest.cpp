// The toolkit host of top-level windows: what a person's typing and clicking
// in the toolkit window become, and what the toolkit window shows.
#include "tests/platform/window/WindowTestSupport.h"

#include "platform/window/Keys.h"
#include "platform/window/PaintDC.h"
#include "platform/window/QtHostProbe.h"

namespace {

using namespace QtHostProbe;

class QtHostTest : public WindowTest {
protected:
    // Begin(true) takes the place of the base class's set-up, so top-level windows in these tests
    // get a toolkit window.
    void SetUp() override { CTestInput::Begin(true); }
    void TearDown() override
    {
        // Events still waiting in the toolkit are run after the reset and before the plain mode is
        // started again, so that they do not reach the next test.
        CTestInput::Reset();
        ProcessEvents();
        CTestInput::Begin();
    }
};

class CInputLog : public CWnd {
public:
    std::vector<std::string> log;
    // Each message of interest is turned into one line of text. The buffer starts empty and stays
    // so for other messages, which are then not logged.
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
    {
        char buf[80] = {};
        const unsigned lp = static_cast<unsigned>(l);
        // Bit 30 of lParam is the previous key state: p0 for a fresh press, p1 for a repeat or a
        // release. Key codes are written in hex, characters in decimal, so A gives 41 and then 65.
        if (m == WM_KEYDOWN || m == WM_KEYUP || m == WM_SYSKEYDOWN || m == WM_SYSKEYUP)
            std::snprintf(buf, sizeof buf, "%s %02X p%u", MessageName(m), static_cast<unsigned>(w), (lp >> 30) & 1);
        else if (m == WM_CHAR || m == WM_SYSCHAR)
            std::snprintf(buf, sizeof buf, "%s %u", MessageName(m), static_cast<unsigned>(w));
        else if (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK || m == WM_LBUTTONUP || m == WM_RBUTTONDOWN)
            std::snprintf(buf, sizeof buf, "%s %d,%d", MessageName(m), GET_X_LPARAM(l), GET_Y_LPARAM(l));
        else if (m == WM_MOUSEWHEEL)
            std::snprintf(buf, sizeof buf, "%s %d", MessageName(m), GET_WHEEL_DELTA_WPARAM(w));
        else if (m == WM_SIZE)
            std::snprintf(buf, sizeof buf, "%s %dx%d", MessageName(m), LOWORD(l), HIWORD(l));
        else if (m == WM_CLOSE)
            std::snprintf(buf, sizeof buf, "%s", MessageName(m));
        if (buf[0])
            log.push_back(buf);
        // The base class would destroy the window on WM_CLOSE, and the test goes on using it.
        if (m == WM_CLOSE)
            return 0;   // stays open
        return CWnd::WindowProc(m, w, l);
    }
};

TEST_F(QtHostTest, EachTopLevelHasAToolkitWindowShowingItsImage)
{
    CInputLog w;
    CreateTop(w, WS_POPUP | WS_VISIBLE, CRect(40, 50, 240, 150));
    // Byte 0x80 is the euro sign in Windows-1252. The title has to survive the way to the
    // toolkit's text and back.
    w.SetWindowText("Veltra \x80 2001");
    ASSERT_TRUE(HasHost(w));
    EXPECT_TRUE(HostVisible(w));
    EXPECT_EQ(HostGeometry(w), CRect(40, 50, 240, 150));
    EXPECT_EQ(HostTitle(w), "Veltra \x80 2001");
    {
        CClientDC dc(&w);
        dc.FillSolidRect(10, 10, 20, 20, RGB(200, 30, 40));
    }
    // The toolkit window shows the new pixels only after its own events have run.
    ProcessEvents();
    EXPECT_EQ(HostPixel(w, 15, 15), RGB(200, 30, 40));

    CWnd child;
    CreateChild(child, w, CRect(0, 0, 10, 10), 1);
    // Only top-level windows have a toolkit window. A child is drawn into the image of its
    // top-level window.
    EXPECT_FALSE(HasHost(child));
    w.ShowWindow(SW_HIDE);
    EXPECT_FALSE(HostVisible(w));
}

// A frame filled with its redrawing off, before it was ever shown, is
// visible once redrawing is on again; its toolkit window must be shown
// too, or the ShowWindow that follows finds nothing to do and the window
// never reaches the screen.
TEST_F(QtHostTest, RedrawTurnedOnShowsATopLevelNeverShownOnTheScreenToo)
{
    CInputLog w;
    // There is no WS_VISIBLE here, so the window has never been shown when redrawing is switched
    // off.
    CreateTop(w, WS_OVERLAPPEDWINDOW, CRect(40, 50, 240, 150));
    ASSERT_FALSE(HostVisible(w));
    w.SetRedraw(FALSE);
    EXPECT_FALSE(HostVisible(w));
    w.SetRedraw(TRUE);
    EXPECT_TRUE(w.IsWindowVisible());
    EXPECT_TRUE(HostVisible(w));
    CRect update;
    EXPECT_TRUE(w.GetUpdateRect(&update));   // painted whole, as on a show
    ProcessEvents();
    w.ShowWindow(SW_SHOW);
    EXPECT_TRUE(HostVisible(w));
    // Off again, it keeps its place on the screen and comes back without
    // being redrawn, as before.
    w.UpdateWindow();
    // The update region was emptied just before, so any region found after redraw is on again
    // would come from the switch itself.
    w.SetRedraw(FALSE);
    EXPECT_TRUE(HostVisible(w));
    w.SetRedraw(TRUE);
    EXPECT_FALSE(w.GetUpdateRect(&update));
    w.ShowWindow(SW_HIDE);
    EXPECT_FALSE(HostVisible(w));
}

TEST_F(QtHostTest, KeysBecomeKeyDownCharKeyUpWithRepeatsAndWindows1252)
{
    CInputLog w;
    CreateTop(w);
    w.SetFocus();
    w.log.clear();
    SendKey(w, kKeyShift, true, kShift, "");
    SendKey(w, 'A', true, kShift, "A");
    // The last argument marks an automatic repeat. It gives a second WM_KEYDOWN with p1 and
    // another WM_CHAR, but no key-up in between.
    SendKey(w, 'A', true, kShift, "A", true);
    SendKey(w, 'A', false, kShift, "A", true);   // the toolkit's repeat release is not a key-up
    SendKey(w, 'A', false, kShift, "A");
    SendKey(w, kKeyShift, false, 0, "");
    SendKey(w, kKeyTab, true, 0, "\t");
    SendKey(w, kKeyTab, false, 0, "\t");
    // The modifiers say Ctrl is down although no press was seen, so a key-down for it (11) is made
    // up first. Its real release later finds a matching press.
    SendKey(w, 'C', true, kCtrl, "\x03");        // Ctrl pressed before the window saw it
    SendKey(w, 'C', false, kCtrl, "\x03");
    SendKey(w, kKeyControl, false, 0, "");
    // The text is the euro sign in UTF-8, three bytes that become the single character 128. No key
    // code is logged for it, only the WM_CHAR.
    SendKey(w, kKeyEuro, true, 0, "\xE2\x82\xAC");
    // The key messages are read from the queue, so the log is compared only after pumping.
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(w.log, (std::vector<std::string>{
                         "WM_KEYDOWN 10 p0", "WM_KEYDOWN 41 p0", "WM_CHAR 65", "WM_KEYDOWN 41 p1", "WM_CHAR 65",
                         "WM_KEYUP 41 p1", "WM_KEYUP 10 p1", "WM_KEYDOWN 09 p0", "WM_CHAR 9", "WM_KEYUP 09 p1",
                         "WM_KEYDOWN 11 p0", "WM_KEYDOWN 43 p0", "WM_CHAR 3", "WM_KEYUP 43 p1", "WM_KEYUP 11 p1",
                         "WM_CHAR 128",
                     }));
}

TEST_F(QtHostTest, MouseWheelCloseAndResize)
{
    CInputLog w;
    // CS_DBLCLKS is what allows WM_LBUTTONDBLCLK. The class is registered here for that reason.
    ASSERT_TRUE(w.CreateEx(0, RegisterWindowClass(CS_DBLCLKS), "", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200,
                           nullptr, nullptr));
    w.SetFocus();
    w.log.clear();
    SendMouse(w, CPoint(7, 9), Mouse::Press);
    SendMouse(w, CPoint(7, 9), Mouse::Release);
    SendMouse(w, CPoint(7, 9), Mouse::DoubleClick);
    SendMouse(w, CPoint(7, 9), Mouse::Release);
    // Button 1 is the right one, as the WM_RBUTTONDOWN below shows. The presses before it use the
    // default, the left.
    SendMouse(w, CPoint(20, 30), Mouse::Press, 1);
    SendWheel(w, CPoint(20, 30), -120);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(w.log, (std::vector<std::string>{"WM_LBUTTONDOWN 7,9", "WM_LBUTTONUP 7,9", "WM_LBUTTONDBLCLK 7,9",
                                               "WM_LBUTTONUP 7,9", "WM_RBUTTONDOWN 20,30", "WM_MOUSEWHEEL -120"}));
    w.log.clear();
    SendClose(w);
    // The log is compared without pumping, so WM_CLOSE has to arrive during SendClose.
    EXPECT_EQ(w.log, (std::vector<std::string>{"WM_CLOSE"}));
    EXPECT_TRUE(IsWindow(w));
    w.log.clear();
    ResizeHost(w, 320, 240);
    ProcessEvents();
    // A resize from the toolkit's side gives one WM_SIZE, and the window's own rectangle follows
    // it from 300x200 to 320x240.
    EXPECT_EQ(w.log, (std::vector<std::string>{"WM_SIZE 320x240"}));
    CRect r;
    w.GetWindowRect(&r);
    EXPECT_EQ(r.Size(), CSize(320, 240));
}

}  // namespace
