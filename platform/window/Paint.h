// Painting. Each window has an update region; WM_PAINT comes for windows
// whose region is not empty when the queue has nothing else, parents
// before children. BeginPaint sends WM_ERASEBKGND first when the region
// was invalidated with erasing, validates the region and answers a DC
// clipped to it. Every top-level window keeps a backing image that all of
// its windows draw into, so drawing through GetDC shows at once.
#pragma once

#include "platform/base/Types.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/Handle.h"
#include "platform/window/WindowFlags.h"

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;   // TRUE when the background still needs erasing
    RECT rcPaint{};        // the box around the region painted, client coordinates
    BOOL fRestore = FALSE;
    BOOL fIncUpdate = FALSE;
    BYTE rgbReserved[32] = {};
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// rect null is the whole client area. Children are included unless the
// window has WS_CLIPCHILDREN (RedrawWindow's RDW_ALLCHILDREN and
// RDW_NOCHILDREN choose). Windows that are not visible collect nothing.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL InvalidateRgn(HWND hwnd, const CRgn* region, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL ValidateRgn(HWND hwnd, const CRgn* region);
// Paints the window and its children now when their regions are not empty.
BOOL UpdateWindow(HWND hwnd);
BOOL RedrawWindow(HWND hwnd, const RECT* rect, const CRgn* region, UINT flags);
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
int GetUpdateRgn(HWND hwnd, CRgn* region, BOOL erase);

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
// A DC on the client area (children excluded with WS_CLIPCHILDREN); null
// hwnd gives a screen DC for measuring. Every GetDC needs its ReleaseDC.
HDC GetDC(HWND hwnd);
// The same on the whole window, non-client parts included.
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);

// Moves the client area's pixels (and, without a scroll rectangle, the
// child windows) by dx, dy and adds the uncovered band to the update
// region (erasing).
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect);
int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect,
                   CRgn* updateRegion, RECT* updateRect, UINT flags);

// The top-level window's backing image (null for child windows).
CImageBuffer* GetWindowImage(HWND topLevel);
// Gives the top-level window's backing image ratio pixels along each side
// of a unit (1 to 4), for a screen of that device pixel ratio, and paints
// the window anew. Layout stays in units: only the pixels get finer.
BOOL SetWindowPixelRatio(HWND topLevel, int ratio);
