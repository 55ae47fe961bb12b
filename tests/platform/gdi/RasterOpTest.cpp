// Block transfers: every raster operation pixel by pixel, monochrome
// conversions, stretching, mirroring and overlapping copies.
#include <gtest/gtest.h>

#include "tests/platform/gdi/GdiTestSupport.h"

namespace {

// Copies tiny bitmaps between memory DCs and compares the resulting pixels with values worked out
// by hand or by formula. Source supplies a 2 by 2 picture that the raster operation and stretching
// tests draw from, while a Canvas takes the drawing and gives pixels back through At. The case
// table pairs a raster operation code with the same operation written in C++, so one loop can
// check the whole table. Brush and DC colours are set before a transfer that depends on them,
// because the result is fixed at the moment of the call.
constexpr COLORREF kSrc[4] = {RGB(0x12, 0x34, 0x56), RGB(0xFF, 0x00, 0x80), RGB(0x0F, 0xF0, 0x33), RGB(0, 0, 0)};
constexpr COLORREF kDst[4] = {RGB(0xA5, 0x5A, 0xC3), RGB(0xFF, 0xFF, 0xFF), RGB(0x10, 0x20, 0x30), RGB(0x77, 0, 0x77)};
constexpr COLORREF kPat = RGB(0x3C, 0xC3, 0x99);

// A memory DC holding a 2 by 2 bitmap of kSrc.
struct Source {
    // Declared before dc, so it is destroyed after it: the DC never outlives the bitmap selected
    // into it.
    CBitmap bitmap;
    CDC dc;
    Source()
    {
        CImageBuffer img(2, 2);
        // Index i runs row by row: i = 3 goes to x = 3 % 2 = 1, y = 3 / 2 = 1. The tests use the
        // same mapping to find the expected colour.
        for (int i = 0; i < 4; ++i)
            img.SetPixel(i % 2, i / 2, kSrc[i]);
        bitmap.CreateFromImage(img);
        dc.CreateCompatibleDC(nullptr);
        // A new memory DC holds a 1 by 1 monochrome bitmap, so without this step there would be no
        // colour pixels to copy.
        dc.SelectObject(&bitmap);
    }
};

struct RopCase {
    const char* name;
    DWORD rop;
    // Works on a whole COLORREF at once, which is right because bitwise operations never carry
    // from one channel into the next. The result may have bits set above the low 24.
    DWORD (*expect)(DWORD p, DWORD s, DWORD d);
};

// For SRCERASE on pixel 0, s & ~d gives red 0x12 & 0x5A = 0x12, green 0x34 & 0xA5 = 0x24 and blue
// 0x56 & 0x3C = 0x14. The constants are wrapped in DWORD because a lambda returning a plain int
// would not convert to the function pointer type.
const RopCase kCases[] = {
    {"SRCCOPY", SRCCOPY, [](DWORD, DWORD s, DWORD) { return s; }},
    {"SRCAND", SRCAND, [](DWORD, DWORD s, DWORD d) { return s & d; }},
    {"SRCPAINT", SRCPAINT, [](DWORD, DWORD s, DWORD d) { return s | d; }},
    {"SRCINVERT", SRCINVERT, [](DWORD, DWORD s, DWORD d) { return s ^ d; }},
    {"SRCERASE", SRCERASE, [](DWORD, DWORD s, DWORD d) { return s & ~d; }},
    {"NOTSRCCOPY", NOTSRCCOPY, [](DWORD, DWORD s, DWORD) { return ~s; }},
    {"NOTSRCERASE", NOTSRCERASE, [](DWORD, DWORD s, DWORD d) { return ~(s | d); }},
    {"MERGECOPY", MERGECOPY, [](DWORD p, DWORD s, DWORD) { return p & s; }},
    {"MERGEPAINT", MERGEPAINT, [](DWORD, DWORD s, DWORD d) { return ~s | d; }},
    {"PATCOPY", PATCOPY, [](DWORD p, DWORD, DWORD) { return p; }},
    {"PATPAINT", PATPAINT, [](DWORD p, DWORD s, DWORD d) { return p | ~s | d; }},
    {"PATINVERT", PATINVERT, [](DWORD p, DWORD, DWORD d) { return p ^ d; }},
    {"DSTINVERT", DSTINVERT, [](DWORD, DWORD, DWORD d) { return ~d; }},
    {"BLACKNESS", BLACKNESS, [](DWORD, DWORD, DWORD) { return DWORD(0); }},
    {"WHITENESS", WHITENESS, [](DWORD, DWORD, DWORD) { return DWORD(0xFFFFFF); }},
};

}  // namespace

TEST(GdiRasterOps, EveryOperationPixelByPixel)
{
    Source src;
    for (const RopCase& c : kCases) {
        // Made afresh for each case, since the transfer overwrites the destination pixels that the
        // next operation would combine with.
        Canvas dst(4, 4);
        // The four pixels sit in the middle of the 4 by 4 canvas, leaving a white border one pixel
        // wide to show any spill.
        for (int i = 0; i < 4; ++i)
            dst.image.SetPixel(1 + i % 2, 1 + i / 2, kDst[i]);
        // A solid brush gives the same p for all pixels, so the brush origin cannot affect the
        // result.
        CBrush pattern(kPat);
        dst.dc->SelectObject(&pattern);
        ASSERT_TRUE(dst.dc->BitBlt(1, 1, 2, 2, &src.dc, 0, 0, c.rop)) << c.name;
        for (int i = 0; i < 4; ++i) {
            // The mask drops the top byte that ~ fills. NOTSRCCOPY on the black pixel 3 gives
            // 0xFFFFFFFF, which becomes the white 0xFFFFFF.
            const COLORREF want = c.expect(kPat, kSrc[i], kDst[i]) & 0xFFFFFF;
            EXPECT_EQ(dst.At(1 + i % 2, 1 + i / 2), want) << c.name << " pixel " << i;
        }
        // Nothing outside the destination moves.
        EXPECT_EQ(dst.At(0, 0), RGB(255, 255, 255)) << c.name;
        EXPECT_EQ(dst.At(3, 3), RGB(255, 255, 255)) << c.name;
    }
}

TEST(GdiRasterOps, PatBltUsesTheBrushAndRefusesSourceOperations)
{
    Canvas c(4, 4, RGB(0x0F, 0x0F, 0x0F));
    CBrush b(RGB(0xF0, 0x00, 0xFF));
    c.dc->SelectObject(&b);
    EXPECT_TRUE(c.dc->PatBlt(0, 0, 2, 2, PATINVERT));
    // Channel by channel: 0x0F ^ 0xF0 = 0xFF, 0x0F ^ 0x00 = 0x0F, 0x0F ^ 0xFF = 0xF0.
    EXPECT_EQ(c.At(1, 1), RGB(0xFF, 0x0F, 0xF0));
    EXPECT_EQ(c.At(2, 2), RGB(0x0F, 0x0F, 0x0F));
    // SRCCOPY needs a source and PatBlt has none, so the call must fail.
    EXPECT_FALSE(c.dc->PatBlt(0, 0, 2, 2, SRCCOPY));
    // A negative width counts from the other side.
    EXPECT_TRUE(c.dc->PatBlt(4, 4, -1, -1, BLACKNESS));
    // Starting at 4 with an extent of -1 covers the span from 3 up to 4, which is the single pixel
    // (3,3).
    EXPECT_EQ(c.At(3, 3), RGB(0, 0, 0));
    EXPECT_EQ(c.At(2, 3), RGB(0x0F, 0x0F, 0x0F));
}

TEST(GdiRasterOps, MonochromeConversions)
{
    // Colour to monochrome: the source's background colour becomes white.
    CImageBuffer colour(3, 1);
    colour.SetPixel(0, 0, RGB(255, 0, 255));
    colour.SetPixel(1, 0, RGB(10, 20, 30));
    colour.SetPixel(2, 0, RGB(255, 0, 255));
    CBitmap colourBitmap;
    colourBitmap.CreateFromImage(colour);
    CDC colourDC;
    colourDC.CreateCompatibleDC(nullptr);
    colourDC.SelectObject(&colourBitmap);
    // Has to be set before the copy: this colour on the source DC decides which pixels turn white.
    colourDC.SetBkColor(RGB(255, 0, 255));

    CBitmap mask;
    // No initial bits are given; the copy below writes all three pixels before they are read.
    ASSERT_TRUE(mask.CreateBitmap(3, 1, 1, 1, nullptr));
    CDC maskDC;
    maskDC.CreateCompatibleDC(nullptr);
    maskDC.SelectObject(&mask);
    // The depth reported by the DC follows the bitmap selected into it.
    EXPECT_EQ(maskDC.GetDeviceCaps(BITSPIXEL), 1);
    maskDC.BitBlt(0, 0, 3, 1, &colourDC, 0, 0, SRCCOPY);
    EXPECT_EQ(mask.Image()->Pixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(mask.Image()->Pixel(1, 0), RGB(0, 0, 0));
    EXPECT_EQ(mask.Image()->Pixel(2, 0), RGB(255, 255, 255));

    // Monochrome to colour: white takes the target's background colour,
    // black its text colour.
    Canvas target(3, 1);
    // Both colours belong to the DC being drawn on, not to the mask's DC, and differ from black
    // and white so that an unconverted copy would fail.
    target.dc->SetBkColor(RGB(1, 2, 3));
    target.dc->SetTextColor(RGB(200, 100, 50));
    target.dc->BitBlt(0, 0, 3, 1, &maskDC, 0, 0, SRCCOPY);
    EXPECT_EQ(target.At(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(target.At(1, 0), RGB(200, 100, 50));

    // Drawing into a monochrome bitmap keeps black and white only.
    CRect r(0, 0, 3, 1);
    // Neither fill colour is pure: light grey 200 ends up white and the dark red 90 ends up black.
    maskDC.FillSolidRect(&r, RGB(200, 200, 200));
    EXPECT_EQ(mask.Image()->Pixel(1, 0), RGB(255, 255, 255));
    maskDC.FillSolidRect(&r, RGB(90, 0, 0));
    EXPECT_EQ(mask.Image()->Pixel(1, 0), RGB(0, 0, 0));

    // A memory DC's first bitmap is 1 by 1 monochrome, so bitmaps made
    // compatible with it are monochrome too.
    CDC fresh;
    fresh.CreateCompatibleDC(nullptr);
    CBitmap compatible;
    compatible.CreateCompatibleBitmap(&fresh, 4, 4);
    EXPECT_EQ(compatible.BitsPixel(), 1);
    // In contrast to the fresh memory DC, a canvas has a 32-bit surface, and a compatible bitmap
    // takes over that depth.
    Canvas screen(4, 4);
    CBitmap colourful;
    colourful.CreateCompatibleBitmap(screen.dc.get(), 4, 4);
    EXPECT_EQ(colourful.BitsPixel(), 32);
}

TEST(GdiRasterOps, StretchMirrorAndOverlap)
{
    Source src;
    Canvas c(8, 8);
    c.dc->StretchBlt(0, 0, 4, 4, &src.dc, 0, 0, 2, 2, SRCCOPY);
    // Each source pixel becomes a 2 by 2 block. At x = 3, y = 1 the index is (1 / 2) * 2 + 3 / 2 =
    // 1, so kSrc[1] is expected.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(c.At(x, y), kSrc[(y / 2) * 2 + x / 2]) << x << "," << y;
    EXPECT_EQ(c.At(4, 0), RGB(255, 255, 255));

    // A negative width mirrors.
    Canvas m(4, 4);
    // From x = 2 a width of -2 covers columns 0 and 1, and source column 0 lands on the far one, x
    // = 1.
    m.dc->StretchBlt(2, 0, -2, 2, &src.dc, 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(m.At(0, 0), kSrc[1]);
    EXPECT_EQ(m.At(1, 0), kSrc[0]);
    EXPECT_EQ(m.At(0, 1), kSrc[3]);

    // A copy within one DC reads the pixels from before the copy.
    Canvas o(6, 1);
    for (int x = 0; x < 6; ++x)
        o.image.SetPixel(x, 0, RGB(x * 10, 0, 0));
    // Source and target overlap by four pixels. Copying in place from left to right would smear
    // the first value, 0, over the row instead of giving 0, 10, 20, 30, 40 in columns 1 to 5.
    o.dc->BitBlt(1, 0, 5, 1, o.dc.get(), 0, 0, SRCCOPY);
    for (int x = 1; x < 6; ++x)
        EXPECT_EQ(o.At(x, 0), RGB((x - 1) * 10, 0, 0));

    // Source pixels outside the source bitmap are not drawn.
    Canvas p(4, 4);
    // Asks for 4 by 4 from a 2 by 2 bitmap; the surplus leaves the white canvas as it was.
    p.dc->BitBlt(0, 0, 4, 4, &src.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(p.At(1, 1), kSrc[3]);
    EXPECT_EQ(p.At(2, 2), RGB(255, 255, 255));

    // Images can be the source directly.
    CImageBuffer img(2, 1);
    img.SetPixel(0, 0, RGB(9, 9, 9));
    img.SetPixel(1, 0, RGB(8, 8, 8));
    Canvas q(4, 4);
    q.dc->BitBltImage(2, 3, 2, 1, img, 0, 0, SRCCOPY);
    EXPECT_EQ(q.At(2, 3), RGB(9, 9, 9));
    EXPECT_EQ(q.At(3, 3), RGB(8, 8, 8));
}

TEST(GdiRasterOps, DeletedBitmapKeepsItsPixelsWhileSelected)
{
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    {
        // The inner scope destroys the bitmap while mem still has it selected.
        CBitmap temp;
        CImageBuffer img(2, 2);
        img.Fill(RGB(7, 7, 7));
        temp.CreateFromImage(img);
        mem.SelectObject(&temp);
    }
    Canvas c(2, 2);
    // The canvas starts white, so a grey 7 can come only from the pixels the DC kept.
    c.dc->BitBlt(0, 0, 2, 2, &mem, 0, 0, SRCCOPY);
    EXPECT_EQ(c.At(1, 1), RGB(7, 7, 7));
}
