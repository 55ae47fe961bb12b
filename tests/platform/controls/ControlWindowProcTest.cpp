// The class procedure the controls share: messages through the control's
// map, the rest to the default; Default and ForwardTo with the message
// being handled, also across nested sends and when a window object passes
// a changed message on; commands from the control's parts; a handler that
// destroys its own window.
#include "tests/platform/window/WindowTestSupport.h"

#include <string>

#include "platform/controls/ControlWindowProc.h"

namespace {

constexpr UINT WM_PROBE_ECHO = WM_USER + 0x410;     // answers wParam + 1
constexpr UINT WM_PROBE_FORWARD = WM_USER + 0x411;  // sends itself on to the window in lParam's place
constexpr UINT WM_PROBE_DESTROY = WM_USER + 0x412;  // destroys the window, answers 7
constexpr UINT kPartId = 31;
constexpr UINT kPartCode = 0x0300;

class CProbeControl : public CControlWindow {
public:
    using CControlWindow::CControlWindow;

    static Log* log;
    static HWND forwardTo;

private:
    LRESULT OnEcho(WPARAM wParam, LPARAM)
    {
        log->push_back("echo " + std::to_string(wParam));
        return static_cast<LRESULT>(wParam) + 1;
    }
    // Sends itself another message first: Default still gives the default
    // processing of this one.
    LRESULT OnSetText(WPARAM, LPARAM)
    {
        SendMessage(m_hwnd, WM_PROBE_ECHO, 4, 0);
        return Default();
    }
    LRESULT OnForward(WPARAM, LPARAM) { return ForwardTo(forwardTo); }
    LRESULT OnDestroyRequest(WPARAM, LPARAM)
    {
        DestroyWindow(m_hwnd);
        return 7;
    }
    void OnPartCode() { log->push_back("part"); }
    DECLARE_MESSAGE_MAP()
};

Log* CProbeControl::log = nullptr;
HWND CProbeControl::forwardTo = nullptr;

BEGIN_MESSAGE_MAP(CProbeControl, CControlWindow)
    ON_MESSAGE(WM_PROBE_ECHO, OnEcho)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_PROBE_FORWARD, OnForward)
    ON_MESSAGE(WM_PROBE_DESTROY, OnDestroyRequest)
    ON_CONTROL(kPartCode, kPartId, OnPartCode)
END_MESSAGE_MAP()

LRESULT ProbeWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProc<CProbeControl>(hwnd, message, wParam, lParam);
}

LPCTSTR ProbeClass()
{
    static const bool registered = [] {
        WNDCLASS wc;
        wc.lpfnWndProc = &ProbeWindowProc;
        wc.lpszClassName = "VeltraProbeControl";
        return RegisterClass(&wc) != 0;
    }();
    (void)registered;
    return "VeltraProbeControl";
}

// A window object on a probe control that passes WM_SETTEXT on changed.
class CRenamingWnd : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETTEXT)
            return DefWindowProc(message, wParam, reinterpret_cast<LPARAM>("renamed"));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class ControlWindowProcTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        CProbeControl::log = &m_log;
        CreateTop(m_top);
        m_probe = CreateWindowEx(0, ProbeClass(), "first", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, m_top.m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<uintptr_t>(5)), nullptr, nullptr);
        ASSERT_TRUE(m_probe);
    }
    void TearDown() override
    {
        CProbeControl::log = nullptr;
        CProbeControl::forwardTo = nullptr;
        WindowTest::TearDown();
    }

    Log m_log;
    CWnd m_top;
    HWND m_probe = nullptr;
};

TEST_F(ControlWindowProcTest, TheMapAnswersAndTheDefaultTakesTheRest)
{
    // The default kept the creation text; the map's handler answers.
    EXPECT_EQ(GetWindowTextString(m_probe), "first");
    EXPECT_EQ(SendMessage(m_probe, WM_PROBE_ECHO, 9, 0), 10);
    // No entry: the default's answer, 0 for a message it does not know.
    EXPECT_EQ(SendMessage(m_probe, WM_USER + 0x41F, 1, 2), 0);
    EXPECT_EQ(GetWindowTextLength(m_probe), 5);
}

TEST_F(ControlWindowProcTest, DefaultIsTheMessageBeingHandledAfterNestedSends)
{
    m_log.clear();
    EXPECT_TRUE(SetWindowText(m_probe, "second"));
    EXPECT_EQ(m_log, Log{"echo 4"});
    EXPECT_EQ(GetWindowTextString(m_probe), "second");
}

TEST_F(ControlWindowProcTest, DefaultIsWhatTheClassProcedureWasGiven)
{
    CRenamingWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(m_probe));
    EXPECT_TRUE(SetWindowText(m_probe, "asked"));
    EXPECT_EQ(GetWindowTextString(m_probe), "renamed");
    wnd.UnsubclassWindow();
}

TEST_F(ControlWindowProcTest, ForwardToSendsTheMessageAsItCame)
{
    Log log;
    CLogWnd target("T", &log, {WM_PROBE_FORWARD});
    target.logParams = true;
    target.onMessage = [](UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
        if (message != WM_PROBE_FORWARD)
            return false;
        *result = static_cast<LRESULT>(wParam) * 2;
        return true;
    };
    CreateChild(target, m_top, CRect(0, 30, 20, 40), 6);
    CProbeControl::forwardTo = target.m_hWnd;
    EXPECT_EQ(SendMessage(m_probe, WM_PROBE_FORWARD, 21, 0x55), 42);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("(21,85)"), std::string::npos) << log[0];
    // Without a window there is nobody to answer.
    CProbeControl::forwardTo = nullptr;
    EXPECT_EQ(SendMessage(m_probe, WM_PROBE_FORWARD, 21, 0x55), 0);
}

TEST_F(ControlWindowProcTest, CommandsFromItsPartsReachItsCommandHandlers)
{
    m_log.clear();
    const struct {
        UINT id;
        UINT code;
        Log expected;
    } cases[] = {
        {kPartId, kPartCode, {"part"}},
        {kPartId, kPartCode + 1, {}},   // another code
        {kPartId + 1, kPartCode, {}},   // another part
    };
    for (const auto& c : cases) {
        m_log.clear();
        EXPECT_EQ(SendMessage(m_probe, WM_COMMAND, MAKEWPARAM(c.id, c.code), 0), 0);
        EXPECT_EQ(m_log, c.expected) << c.id << " " << c.code;
    }
}

TEST_F(ControlWindowProcTest, AHandlerMayDestroyItsWindow)
{
    EXPECT_EQ(SendMessage(m_probe, WM_PROBE_DESTROY, 0, 0), 7);
    EXPECT_FALSE(IsWindow(m_probe));
}

}  // namespace
