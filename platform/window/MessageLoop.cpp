/*
 * Runs the application's loop and nested modal loops, both alternating between idle work and
 * PumpMessage. PumpMessage leaves the message and any quit code in file-level variables, which the
 * loops read afterwards to decide whether idle work starts again or the loop ends.
 */
#include "platform/window/MessageLoop.h"

#include "platform/window/CWnd.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowSystem.h"

namespace {

CMessageLoopClient g_defaultClient;
CMessageLoopClient* g_client = nullptr;
MSG g_lastMessage;
int g_lastQuitCode = 0;
POINT g_lastMovePoint{-0x7FFF, -0x7FFF};
// 0 is no mouse-move message, so the first move counts as a change.
UINT g_lastMoveMessage = 0;

CMessageLoopClient& Client()
{
    return g_client ? *g_client : g_defaultClient;
}

}  // namespace

BOOL CMessageLoopClient::PreTranslateMessage(MSG* msg)
{
    return CWnd::WalkPreTranslateTree(nullptr, msg);
}

BOOL CMessageLoopClient::OnIdle(LONG)
{
    return FALSE;
}

BOOL CMessageLoopClient::IsIdleMessage(const MSG* msg)
{
    if (msg->message == WM_MOUSEMOVE || msg->message == WM_NCMOUSEMOVE) {
        if (msg->message == g_lastMoveMessage && msg->pt.x == g_lastMovePoint.x && msg->pt.y == g_lastMovePoint.y)
            return FALSE;
        g_lastMoveMessage = msg->message;
        g_lastMovePoint = msg->pt;
        return TRUE;
    }
    return msg->message != WM_PAINT;
}

void SetMessageLoopClient(CMessageLoopClient* client)
{
    g_client = client;
}

CMessageLoopClient* GetMessageLoopClient()
{
    return &Client();
}

BOOL PumpMessage()
{
    MSG msg;
    if (!GetMessage(&msg, nullptr, 0, 0)) {
        g_lastQuitCode = static_cast<int>(msg.wParam);
        g_lastMessage = msg;
        return FALSE;
    }
    // Copied before PreTranslateMessage gets a pointer to msg and may alter it.
    g_lastMessage = msg;
    if (!Client().PreTranslateMessage(&msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return TRUE;
}

int RunMessageLoop()
{
    // Starts true so that idle work runs before the first message arrives.
    bool idle = true;
    LONG count = 0;
    for (;;) {
        while (idle && !HasPendingMessages()) {
            if (!Client().OnIdle(count++))
                idle = false;
        }
        // With idle work finished and nothing pending, PumpMessage waits inside GetMessage. Once
        // awake, the loop empties the queue before idling again.
        do {
            if (!PumpMessage())
                return g_lastQuitCode;
            if (Client().IsIdleMessage(&g_lastMessage)) {
                idle = true;
                count = 0;
            }
        } while (HasPendingMessages());
    }
}

bool RunModalLoop(const std::function<bool()>& keepRunning, HWND idleWindow)
{
    WindowSystem& ws = WindowSystem::Get();
    ++ws.modalDepth;
    // The destructor lowers the depth on each way out, including the WM_QUIT return and an
    // exception.
    struct Depth {
        ~Depth() { --WindowSystem::Get().modalDepth; }
    } depth;
    bool idle = true;
    LONG count = 0;
    while (keepRunning()) {
        bool enteredIdle = false;
        while (idle && !HasPendingMessages() && keepRunning()) {
            // The owner hears WM_ENTERIDLE at most once per pass of the outer loop, however many
            // WM_KICKIDLE messages follow.
            if (!enteredIdle && IsWindow(idleWindow)) {
                enteredIdle = true;
                if (HWND owner = GetParent(idleWindow))
                    SendMessage(owner, WM_ENTERIDLE, 0, reinterpret_cast<LPARAM>(idleWindow));
            }
            if (!IsWindow(idleWindow) || !SendMessage(idleWindow, WM_KICKIDLE, 0, count++))
                idle = false;
        }
        // An idle handler may have ended the loop. Without this test PumpMessage could wait for a
        // message that doesn't come.
        if (!keepRunning())
            break;
        if (!PumpMessage()) {
            // Posted again so the enclosing loop meets it too. Each modal level passes it outward
            // until RunMessageLoop returns the code.
            PostQuitMessage(g_lastQuitCode);
            return false;
        }
        if (Client().IsIdleMessage(&g_lastMessage)) {
            idle = true;
            count = 0;
        }
    }
    return true;
}

int ModalLoopDepth()
{
    return WindowSystem::Get().modalDepth;
}
