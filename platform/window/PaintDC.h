// DCs on a window's part of its top-level's backing image.
//   CPaintDC   inside WM_PAINT: BeginPaint (erasing first when asked) and,
//              when it goes, EndPaint; clipped to the update region.
//   CClientDC  the client area, at any time.
//   CWindowDC  the whole window, non-client parts included.
// Each clips to what is visible (children excluded with WS_CLIPCHILDREN,
// covering siblings with WS_CLIPSIBLINGS).
#pragma once

#include "platform/gdi/DC.h"
#include "platform/window/Handle.h"
#include "platform/window/Paint.h"

class CWnd;

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;
    HWND m_hWnd = nullptr;
};

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

    HWND m_hWnd = nullptr;
};

class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* wnd);
    ~CWindowDC() override;

    HWND m_hWnd = nullptr;
};
