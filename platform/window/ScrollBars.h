// The standard scroll bars of a window (WS_VSCROLL, WS_HSCROLL), drawn in
// its non-client area. A bar whose range becomes empty is hidden, or shown
// disabled with SIF_DISABLENOSCROLL; a non-empty range shows it. Clicking
// and dragging sends WM_VSCROLL/WM_HSCROLL with SB_LINEUP, SB_PAGEDOWN,
// SB_THUMBTRACK, ... and SB_ENDSCROLL when the button is let go. SB_CTL
// requests go to a scroll-bar control as SBM_ messages.
#pragma once

#include "platform/base/Types.h"
#include "platform/window/Handle.h"
#include "platform/window/ScrollInfo.h"

constexpr UINT SBM_SETPOS = 0x00E0;
constexpr UINT SBM_GETPOS = 0x00E1;
constexpr UINT SBM_SETRANGE = 0x00E2;
constexpr UINT SBM_GETRANGE = 0x00E3;
constexpr UINT SBM_ENABLE_ARROWS = 0x00E4;
constexpr UINT SBM_SETRANGEREDRAW = 0x00E6;
constexpr UINT SBM_SETSCROLLINFO = 0x00E9;
constexpr UINT SBM_GETSCROLLINFO = 0x00EA;

// Answers the new position.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos);
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows);
