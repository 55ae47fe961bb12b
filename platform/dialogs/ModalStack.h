// The modal windows open now, innermost last: dialogs run by DoModal and
// message boxes. It answers which popup is on top of a window.
#pragma once

#include "platform/window/Handle.h"

void PushModalWindow(HWND hwnd);
void PopModalWindow(HWND hwnd);
// The innermost modal window, or null.
HWND GetTopModalWindow();
// The innermost modal window that window's top-level owns (directly or
// through other owned windows); window's top-level when there is none.
HWND GetLastActivePopup(HWND window);
