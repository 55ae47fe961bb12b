// The window classes of the scroll bar, spin, tree and tooltip controls,
// beside those of ControlClasses.h: dialog templates name them, the
// control objects' Create registers them, and anything that creates
// controls by class name calls RegisterCommonControls first (any number of
// times).
#pragma once

#include "platform/base/Types.h"
#include "platform/window/Handle.h"

constexpr const char* kScrollBarClass = "ScrollBar";
constexpr const char* kUpDownClass = "msctls_updown32";
constexpr const char* kTreeViewClass = "SysTreeView32";
constexpr const char* kToolTipClass = "tooltips_class32";

void RegisterCommonControls();

// The class procedures, one in each control's source.
LRESULT ScrollBarWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT UpDownWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT TreeViewWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ToolTipWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
