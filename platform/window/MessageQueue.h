// Sending and posting messages, and the queue they and the input wait in.
//
// SendMessage runs the target's handler at once (handlers may send in
// turn) and answers its pointer-sized result; a stale handle answers 0.
// PostMessage queues first-in first-out; a message whose window is gone by
// the time it comes up is dropped. The queue hands out, in this order:
// posted messages, input (keys and mouse, addressed when they come up, to
// the focus window and the window under the mouse or with the capture),
// WM_QUIT, WM_PAINT for windows with an update region, WM_TIMER for due
// timers.
#pragma once

#include "platform/base/Types.h"
#include "platform/window/Handle.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowFlags.h"

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// The window's object (or class procedure) handles the message.
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// What a window does with a message nobody handled.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Waits for a message; FALSE for WM_QUIT.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
// Never waits. hwnd filters posted messages; 0, 0 takes every number.
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Queues WM_CHAR (WM_SYSCHAR) for the characters of a key-down just taken
// from the queue.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
// Whether anything at all is waiting (messages, input, paint, due timers).
BOOL HasPendingMessages();
DWORD GetMessageTime();
DWORD GetMessagePos();
// The message being dispatched now, or null outside any handler.
const MSG* GetCurrentDispatchMessage();
BOOL InSendMessage();
