// Shared pieces of the kit's window tests: a clean headless window layer
// per test, a white top-level window to put kit windows on, reading its
// pixels back and writing looks into the gallery (tests/support/Gallery.h).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/window/CWnd.h"
#include "platform/window/Cursor.h"
#include "platform/window/Paint.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowClass.h"
#include "tests/support/Gallery.h"

class KitWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CTestInput::Begin();
        SetTestFontMetrics(true);
    }
    void TearDown() override
    {
        CTestInput::Reset();
        SetTestFontMetrics(false);
    }

    // A visible popup at (100, 100) with a white background.
    static void CreateTop(CWnd& wnd, int width = 400, int height = 200)
    {
        LPCTSTR cls = RegisterWindowClass(0, LoadCursor(nullptr, IDC_ARROW),
                                          static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ASSERT_TRUE(wnd.CreateEx(0, cls, "top", WS_POPUP | WS_VISIBLE, 100, 100, width, height, nullptr, nullptr));
    }

    // The pixels of a window's rectangle (in the top-level's image).
    static CImageBuffer Snapshot(CWnd& top, CWnd& child)
    {
        CTestInput::PumpUntilIdle();
        CRect r;
        child.GetWindowRect(&r);
        top.ScreenToClient(&r);
        const CImageBuffer* image = GetWindowImage(top.m_hWnd);
        CImageBuffer out(r.Width(), r.Height());
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x)
                out.SetPixel(x, y, image->Pixel(r.left + x, r.top + y));
        return out;
    }
};
