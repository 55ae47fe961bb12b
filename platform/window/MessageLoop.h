// The message loop. The application hooks in with a CMessageLoopClient:
// its PreTranslateMessage sees every message taken from the queue before
// dispatch, and its OnIdle runs once per burst of messages, with a rising
// count, until it answers FALSE or a message arrives; then the loop sleeps
// until the next input, posted message or timer (it never spins).
#pragma once

#include <functional>

#include "platform/base/Types.h"
#include "platform/window/Handle.h"
#include "platform/window/Messages.h"

class CMessageLoopClient {
public:
    virtual ~CMessageLoopClient() = default;
    // TRUE eats the message. The default walks the window tree
    // (CWnd::WalkPreTranslateTree).
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual BOOL OnIdle(LONG count);
    // Whether a message ends an idle period (mouse moves in place and
    // paint messages do not).
    virtual BOOL IsIdleMessage(const MSG* msg);
};

// The client stays owned by the caller; null restores the default.
void SetMessageLoopClient(CMessageLoopClient* client);
CMessageLoopClient* GetMessageLoopClient();

// Takes one message (waiting when there is none), offers it to
// PreTranslateMessage, then translates and dispatches it. FALSE on WM_QUIT.
BOOL PumpMessage();
// Runs until WM_QUIT; answers its exit code.
int RunMessageLoop();
// A nested loop that dispatches everything (timers and posted messages
// included) while keepRunning answers true; idle sends WM_KICKIDLE to
// idleWindow (when given). A WM_QUIT that arrives is posted again and ends
// the loop (answering false).
bool RunModalLoop(const std::function<bool()>& keepRunning, HWND idleWindow = nullptr);
// How deep the modal loops are nested.
int ModalLoopDepth();

// The display toolkit's application object exists (made on first use).
// The program calls it first with its own arguments.
void InitPlatformApplication(int argc, char** argv);
