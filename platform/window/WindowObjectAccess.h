// Inside the window layer only: the tree's access to a CWnd's private part.
#pragma once

#include "platform/window/CWnd.h"

struct WindowObjectAccess {
    static void SetPendingDestroy(CWnd* wnd, HWND hwnd) { wnd->m_hWndPendingDestroy = hwnd; }
    static void ClearPendingDestroy(CWnd* wnd) { wnd->m_hWndPendingDestroy = nullptr; }
    static HWND PendingDestroy(const CWnd* wnd) { return wnd->m_hWndPendingDestroy; }
};
