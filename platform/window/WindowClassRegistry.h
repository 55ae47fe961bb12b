// Inside the window layer only: the registered window classes.
#pragma once

#include "platform/base/CString.h"
#include "platform/window/WindowClass.h"

struct WindowClass {
    CString name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    CString menuName;
};

const WindowClass* FindWindowClass(LPCTSTR name);
