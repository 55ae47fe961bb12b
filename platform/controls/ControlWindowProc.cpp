#include "platform/controls/ControlWindowProc.h"

#include <utility>

namespace {

// The message a control's class procedure is handling, the innermost of
// nested sends: what the procedure was given, which differs from what was
// sent when a window object passes the message on changed.
const MSG* g_handling = nullptr;

}  // namespace

BOOL CControlWindow::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    MSG call{};
    call.hwnd = m_hwnd;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    const MSG* outer = std::exchange(g_handling, &call);
    // A handler may destroy the window: after it nothing here touches the
    // object.
    BOOL handled = FALSE;
    if (message == WM_COMMAND) {
        handled = OnCmdMsg(LOWORD(wParam), HIWORD(wParam), nullptr, nullptr);
        if (handled)
            *result = 0;
    } else {
        handled = OnMapMessage(message, wParam, lParam, result);
    }
    g_handling = outer;
    return handled;
}

LRESULT CControlWindow::Default() const
{
    if (!g_handling || g_handling->hwnd != m_hwnd)
        return 0;
    const MSG m = *g_handling;
    return DefWindowProc(m.hwnd, m.message, m.wParam, m.lParam);
}

LRESULT CControlWindow::ForwardTo(HWND window) const
{
    if (!window || !g_handling || g_handling->hwnd != m_hwnd)
        return 0;
    const MSG m = *g_handling;
    return SendMessage(window, m.message, m.wParam, m.lParam);
}
