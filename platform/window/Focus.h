// Keyboard focus and mouse capture.
//
// SetFocus sends WM_KILLFOCUS to the window losing the focus (wParam the
// window gaining it) and, when that completes and the focus still goes to
// the new window, WM_SETFOCUS to it (wParam the window that lost it).
// Hidden windows may take the focus. SetCapture and ReleaseCapture send
// WM_CAPTURECHANGED to the window losing the capture (lParam the new one).
#pragma once

#include "platform/base/Types.h"
#include "platform/window/Handle.h"

HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();
