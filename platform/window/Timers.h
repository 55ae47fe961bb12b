// Window timers on the program clock (platform/base/Clock.h): a due timer
// makes one WM_TIMER (or calls its procedure) when the queue has nothing
// else, and is then due again after its interval. Setting a timer with the
// same window and id again restarts it with the new interval. Tests move
// the clock with CTestInput::AdvanceTime.
#pragma once

#include <functional>

#include "platform/base/Types.h"
#include "platform/window/Handle.h"

// hwnd null makes a thread timer and answers its new id. Intervals below
// 10 ms count as 10.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// Timers of the window layer itself (scroll-bar repeat, caret blink): a
// callback, no message. Answers an id for KillSystemTimer.
UINT_PTR SetSystemTimer(HWND hwnd, UINT elapse, std::function<void()> callback);
void KillSystemTimer(UINT_PTR id);
