// The window tree: creating and destroying windows, walking the tree,
// showing, enabling, placing and measuring windows, texts and styles.
//
// Children keep creation order (the first child is the top of the
// z-order and the first in Tab order). Child rectangles are in the
// parent's client coordinates, top-level ones in screen coordinates;
// windows may lie at negative positions, and hidden windows keep their
// places and sizes.
#pragma once

#include <memory>

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/window/Handle.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowFlags.h"

constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

// Creates a window of a registered class; parent is the parent of a
// WS_CHILD window and the owner of any other. For children, idOrMenu is the
// control id. Null when the class is unknown or WM_NCCREATE/WM_CREATE
// refused.
HWND CreateWindowEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU idOrMenu, HINSTANCE instance,
                    void* param);
inline HWND CreateWindow(LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                         int height, HWND parent, HMENU idOrMenu, HINSTANCE instance, void* param)
{
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, idOrMenu,
                          instance, param);
}
// Destroying a destroyed window, or one being destroyed, does nothing.
BOOL DestroyWindow(HWND hwnd);
// FALSE for null, for a stale handle, and from WM_NCDESTROY on.
BOOL IsWindow(HWND hwnd);

// The parent of a child, the owner of any other window.
HWND GetParent(HWND hwnd);
HWND SetParent(HWND child, HWND newParent);
HWND GetWindow(HWND hwnd, UINT cmd);
HWND GetTopWindow(HWND parent);
HWND GetAncestorTopLevel(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
HWND GetDlgItem(HWND parent, int id);
int GetDlgCtrlID(HWND hwnd);
// The next (or previous) control with WS_TABSTOP that is visible and
// enabled, after control in creation order, wrapping around; children of
// WS_EX_CONTROLPARENT windows take part as if they were the dialog's.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The next (or previous) visible, enabled control of control's group
// (from a WS_GROUP window to the one before the next WS_GROUP), wrapping.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// The top-level windows, topmost first.
int GetTopLevelWindows(HWND* out, int maxCount);

BOOL ShowWindow(HWND hwnd, int cmd);
// The window and all its parents have WS_VISIBLE.
BOOL IsWindowVisible(HWND hwnd);
// Answers whether the window was disabled before.
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL BringWindowToTop(HWND hwnd);
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);
// from or to null means screen coordinates. Answers the offset packed as
// MAKELONG(dx, dy).
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
// The deepest visible, enabled window under a screen point.
HWND WindowFromPoint(POINT screenPoint);
// The child of parent (one level only) containing a point in parent's
// client coordinates; parent itself when no child does; null outside it.
HWND ChildWindowFromPoint(HWND parent, POINT point);
HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags);

BOOL SetWindowText(HWND hwnd, LPCTSTR text);
int GetWindowText(HWND hwnd, LPTSTR buffer, int maxCount);
int GetWindowTextLength(HWND hwnd);
CString GetWindowTextString(HWND hwnd);

LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
inline LONG GetWindowLong(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtr(hwnd, index)); }
inline LONG SetWindowLong(HWND hwnd, int index, LONG value) { return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value)); }
// Changes styles with WM_STYLECHANGING/WM_STYLECHANGED; with swpFlags,
// SetWindowPos(swpFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER |
// SWP_NOACTIVATE) follows. Answers whether anything changed.
BOOL ModifyStyle(HWND hwnd, DWORD remove, DWORD add, UINT swpFlags);
BOOL ModifyStyleEx(HWND hwnd, DWORD remove, DWORD add, UINT swpFlags);

// Per-window data of a class procedure (a control's state): made by the
// class (usually in WM_NCCREATE), freed with the window's handle.
class CWindowExtra {
public:
    virtual ~CWindowExtra() = default;
};
void SetWindowExtra(HWND hwnd, std::unique_ptr<CWindowExtra> extra);
CWindowExtra* GetWindowExtra(HWND hwnd);
template <class T>
T* GetWindowExtraAs(HWND hwnd)
{
    return dynamic_cast<T*>(GetWindowExtra(hwnd));
}

// Activation of top-level windows; the application is active while one of
// its windows is.
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND hwnd);
BOOL IsApplicationActive();
// The program's main window (the owner of dialogs without one).
void SetMainWindow(HWND hwnd);
HWND GetMainWindow();
