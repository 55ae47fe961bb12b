// Small helpers shared by the drawing tests.
#pragma once

#include <cstring>
#include <memory>

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ImageBuffer.h"

inline LOGFONT MakeLogFont(const char* face, int height, int weight = FW_NORMAL)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// An image and a DC on it, filled white.
struct Canvas {
    CImageBuffer image;
    std::unique_ptr<CDC> dc;
    explicit Canvas(int w = 64, int h = 64, COLORREF fill = RGB(255, 255, 255)) : image(w, h)
    {
        image.Fill(fill);
        dc = CDC::ForImage(image);
    }
    COLORREF At(int x, int y) const { return image.Pixel(x, y); }
    // Pixels of the colour inside [l, r) x [t, b).
    int Count(COLORREF c, int l, int t, int r, int b) const
    {
        int n = 0;
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x)
                n += image.Pixel(x, y) == c ? 1 : 0;
        return n;
    }
    int CountAll(COLORREF c) const { return Count(c, 0, 0, image.Width(), image.Height()); }
};
