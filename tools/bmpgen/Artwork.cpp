#include "tools/bmpgen/Artwork.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);

// A cursor drawn on the key colour becomes picture over mask.
CImageBuffer CursorFrom(const CImageBuffer& drawn)
{
    const int w = drawn.Width(), h = drawn.Height();
    CImageBuffer out(w, 2 * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool clear = drawn.Pixel(x, y) == kKey;
            out.SetPixel(x, y, clear ? RGB(0, 0, 0) : drawn.Pixel(x, y));
            out.SetPixel(x, y + h, clear ? RGB(255, 255, 255) : RGB(0, 0, 0));
        }
    return out;
}

// The pointing hand over links and buttons; the hotspot is the fingertip
// at (6, 0).
CImageBuffer HandCursor()
{
    CImageBuffer img(32, 32);
    img.Fill(kKey);
    auto dc = CDC::ForImage(img);
    const POINT outline[] = {{5, 1},   {6, 0},   {7, 0},   {8, 1},   {8, 7},   {9, 6},   {11, 6},
                             {12, 7},  {13, 6},  {15, 6},  {16, 7},  {17, 7},  {19, 8},  {20, 10},
                             {20, 17}, {18, 21}, {18, 24}, {8, 24},  {8, 22},  {3, 17},  {1, 14},
                             {1, 13},  {2, 12},  {3, 12},  {5, 14}};
    dc->SelectStockObject(WHITE_BRUSH);
    dc->SelectStockObject(BLACK_PEN);
    dc->Polygon(outline, static_cast<int>(sizeof outline / sizeof outline[0]));
    // The gaps between the fingers.
    const POINT gaps[][2] = {{{8, 7}, {8, 13}}, {{12, 7}, {12, 13}}, {{16, 7}, {16, 13}}};
    for (const auto& g : gaps) {
        dc->MoveTo(g[0]);
        dc->LineTo(g[1]);
    }
    return CursorFrom(img);
}

// A strip of four button images (normal, pressed, hot, disabled), 24 by 24
// each, for the tests of strip buttons.
CImageBuffer SampleStrip()
{
    CImageBuffer img(24, 96);
    img.Fill(kKey);
    auto dc = CDC::ForImage(img);
    const COLORREF faces[4] = {RGB(60, 120, 90), RGB(40, 90, 70), RGB(90, 160, 120), RGB(150, 150, 150)};
    for (int i = 0; i < 4; ++i) {
        CRect r(0, i * 24, 24, i * 24 + 24);
        CBrush face(faces[i]);
        CPen pen(PS_SOLID, 1, RGB(20, 40, 30));
        dc->SelectObject(&face);
        dc->SelectObject(&pen);
        dc->RoundRect(r.left, r.top, r.right, r.bottom, 8, 8);
        CRect edge(r.left + 3, r.top + 3, r.right - 3, r.bottom - 3);
        dc->DrawEdge(&edge, i == 1 ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        dc->SelectStockObject(BLACK_PEN);
        dc->SelectStockObject(WHITE_BRUSH);
    }
    return img;
}

// A small background tile of two greens.
CImageBuffer SampleTile()
{
    CImageBuffer img(16, 16);
    img.Fill(RGB(49, 81, 81));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if ((x + y) % 4 == 0)
                img.SetPixel(x, y, RGB(66, 107, 99));
    return img;
}

}  // namespace

const std::vector<ArtPiece>& Artwork()
{
    static const std::vector<ArtPiece> pieces = {
        {"hand.bmp", 24, HandCursor},
        {"sample-strip.bmp", 24, SampleStrip},
        {"sample-tile.bmp", 8, SampleTile},
    };
    return pieces;
}
