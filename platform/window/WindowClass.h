// Window classes: a name with a class style, a class procedure, a cursor
// and a background brush. Names compare without regard to letter case.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/Handle.h"

struct WNDCLASS {
    UINT style = 0;
    // The class procedure: what windows of the class do with messages their
    // C++ object (if any) leaves to the default; null for DefWindowProc.
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    // A brush, or a system colour index + 1 as (HBRUSH)(COLOR_xxx + 1).
    HBRUSH hbrBackground = nullptr;
    LPCTSTR lpszMenuName = nullptr;
    LPCTSTR lpszClassName = nullptr;
};

// Registers a class; 0 when the name is empty or already taken.
ATOM RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(LPCTSTR className, HINSTANCE instance);
// Copies a class's data; lpszClassName then points at the class's own copy.
BOOL GetClassInfo(HINSTANCE instance, LPCTSTR className, WNDCLASS* wc);

// A class of the default procedure with these attributes, registered on
// first use under a generated name and then shared. The name lives for
// the whole run.
LPCTSTR RegisterWindowClass(UINT style, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                            HICON icon = nullptr);

// The class that CWnd::Create uses when no class is named: double clicks,
// the arrow cursor, no background brush.
constexpr const char* kDefaultWindowClass = "VeltraWnd";

// The brush of a class background value (a brush or COLOR_xxx + 1).
HBRUSH ResolveClassBrush(HBRUSH background);

int GetClassName(HWND hwnd, LPTSTR buffer, int maxCount);
CString GetClassName(HWND hwnd);
UINT_PTR GetClassLongPtr(HWND hwnd, int index);
UINT_PTR SetClassLongPtr(HWND hwnd, int index, UINT_PTR value);
