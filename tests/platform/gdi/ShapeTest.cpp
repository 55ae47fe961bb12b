// Lines, rectangles and areas follow the Windows pixel rules.
#include <gtest/gtest.h>

#include "tests/platform/gdi/GdiTestSupport.h"

namespace {

// Draws lines, rectangles, ellipses, frames and hatches on small white canvases and counts or
// samples the pixels they leave. Most figures use half-open coordinates, with right and bottom
// left out, and a line stops short of its end point. What is drawn depends on the pen, brush,
// background mode and raster operation held by the DC, so these are set before the call. Later
// tests cover how the DC selects, saves and restores that state, and the stock objects and system
// colours it starts from.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

}  // namespace

TEST(GdiShapes, FillRectLeavesOutRightAndBottomEdges)
{
    Canvas c(16, 16);
    CBrush red(kRed);
    CRect r(2, 3, 6, 8);
    c.dc->FillRect(&r, &red);
    // Columns 2 to 5 by rows 3 to 7. Counting over the whole canvas also shows that no red falls
    // elsewhere.
    EXPECT_EQ(c.Count(kRed, 0, 0, 16, 16), 4 * 5);
    EXPECT_EQ(c.At(2, 3), kRed);
    EXPECT_EQ(c.At(5, 7), kRed);
    EXPECT_EQ(c.At(6, 7), kWhite);
    EXPECT_EQ(c.At(5, 8), kWhite);
    // An inverted rectangle fills the same pixels.
    Canvas c2(16, 16);
    // The same two corners in swapped order, so the images can be compared as a whole.
    CRect inverted(6, 8, 2, 3);
    c2.dc->FillRect(&inverted, &red);
    EXPECT_EQ(c2.image, c.image);
}

TEST(GdiShapes, LineToLeavesOutTheEndPoint)
{
    Canvas c(16, 16);
    c.dc->MoveTo(1, 1);
    c.dc->LineTo(6, 1);
    EXPECT_EQ(c.Count(kBlack, 0, 0, 16, 16), 5);
    EXPECT_EQ(c.At(5, 1), kBlack);
    EXPECT_EQ(c.At(6, 1), kWhite);
    // The position moves to the end point although it was not drawn. A following LineTo begins
    // there and fills it in, so joined lines draw the joint once.
    EXPECT_EQ(c.dc->GetCurrentPosition(), CPoint(6, 1));

    Canvas d(16, 16);
    d.dc->MoveTo(0, 0);
    d.dc->LineTo(3, 3);
    EXPECT_EQ(d.At(0, 0), kBlack);
    EXPECT_EQ(d.At(1, 1), kBlack);
    EXPECT_EQ(d.At(2, 2), kBlack);
    EXPECT_EQ(d.At(3, 3), kWhite);

    // A polyline leaves out only its last point.
    Canvas p(16, 16);
    const POINT pts[3] = {{1, 1}, {5, 1}, {5, 5}};
    p.dc->Polyline(pts, 3);
    EXPECT_EQ(p.At(5, 1), kBlack);
    EXPECT_EQ(p.At(5, 4), kBlack);
    EXPECT_EQ(p.At(5, 5), kWhite);
    // Four pixels from (1,1) to (4,1), then four from (5,1) to (5,4). The corner belongs to the
    // second segment.
    EXPECT_EQ(p.CountAll(kBlack), 8);
}

TEST(GdiShapes, StyledAndRasterOpLines)
{
    Canvas c(40, 4);
    CPen dot(PS_DOT, 1, kBlack);
    c.dc->SelectObject(&dot);
    // In transparent mode the gaps stay white; the second line below repeats the drawing with
    // opaque gaps.
    c.dc->SetBkMode(TRANSPARENT);
    c.dc->MoveTo(0, 1);
    c.dc->LineTo(12, 1);
    // Three on, three off.
    const bool expected[12] = {1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0};
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(c.At(x, 1) == kBlack, expected[x]) << x;

    // Opaque gaps take the background colour.
    c.dc->SetBkMode(OPAQUE);
    c.dc->SetBkColor(kRed);
    c.dc->MoveTo(0, 2);
    c.dc->LineTo(6, 2);
    // Column 3 is the first pixel of the first gap.
    EXPECT_EQ(c.At(3, 2), kRed);

    // An XOR line drawn twice leaves nothing behind.
    Canvas x(16, 16);
    // Half blue, half white, so the slanted line crosses two backgrounds.
    x.image.FillRect(CRect(0, 0, 8, 16), kBlue);
    const CImageBuffer before = x.image;
    CPen pen(PS_SOLID, 1, kRed);
    x.dc->SelectObject(&pen);
    x.dc->SetROP2(R2_XORPEN);
    for (int i = 0; i < 2; ++i) {
        x.dc->MoveTo(0, 3);
        x.dc->LineTo(15, 12);
        // Makes sure the first pass changed something, otherwise the final comparison would hold
        // for a line that was never drawn.
        if (i == 0) {
            EXPECT_NE(x.image, before);
        }
    }
    EXPECT_EQ(x.image, before);
    x.dc->SetROP2(R2_NOT);
    x.dc->MoveTo(0, 0);
    x.dc->LineTo(2, 0);
    // R2_NOT inverts what is there and ignores the red pen: blue (0,0,255) becomes (255,255,0).
    EXPECT_EQ(x.At(0, 0), RGB(255, 255, 0));
}

TEST(GdiShapes, RectangleOutlineInsideRightBottomExclusive)
{
    Canvas c(16, 16);
    CPen pen(PS_SOLID, 1, kBlack);
    CBrush brush(kRed);
    c.dc->SelectObject(&pen);
    c.dc->SelectObject(&brush);
    c.dc->Rectangle(2, 2, 8, 6);
    for (int x = 2; x < 8; ++x) {
        EXPECT_EQ(c.At(x, 2), kBlack);
        EXPECT_EQ(c.At(x, 5), kBlack);
    }
    for (int y = 2; y < 6; ++y) {
        EXPECT_EQ(c.At(2, y), kBlack);
        EXPECT_EQ(c.At(7, y), kBlack);
    }
    // The outline takes columns 2 and 7 and rows 2 and 5, leaving columns 3 to 6 by rows 3 and 4
    // for the brush.
    EXPECT_EQ(c.Count(kRed, 0, 0, 16, 16), 4 * 2);
    EXPECT_EQ(c.At(8, 3), kWhite);
    EXPECT_EQ(c.At(3, 6), kWhite);

    // Without a pen the figure is one pixel smaller.
    Canvas n(16, 16);
    n.dc->SelectStockObject(NULL_PEN);
    n.dc->SelectObject(&brush);
    n.dc->Rectangle(2, 2, 8, 6);
    // The fill covers columns 2 to 6 by rows 2 to 4. Column 7 and row 5, where an outline would
    // have run, stay white.
    EXPECT_EQ(n.Count(kRed, 0, 0, 16, 16), 5 * 3);
    EXPECT_EQ(n.At(6, 4), kRed);
    EXPECT_EQ(n.At(7, 4), kWhite);

    // An inside-frame pen stays inside the rectangle.
    Canvas f(16, 16);
    CPen frame(PS_INSIDEFRAME, 2, kBlack);
    f.dc->SelectObject(&frame);
    f.dc->SelectObject(&brush);
    f.dc->Rectangle(2, 2, 10, 10);
    // The figure is 8 by 8, or 64 pixels; a border two wide leaves 4 by 4, or 16, for the brush.
    EXPECT_EQ(f.Count(kBlack, 0, 0, 16, 16), 64 - 16);
    EXPECT_EQ(f.Count(kRed, 4, 4, 8, 8), 16);
    EXPECT_EQ(f.At(10, 5), kWhite);
    EXPECT_EQ(f.At(1, 5), kWhite);

    // With a null brush the inside is left alone.
    Canvas h(16, 16);
    h.dc->SelectStockObject(NULL_BRUSH);
    // The default black pen draws the border, and the 4 by 4 pixels within it keep the canvas
    // white.
    h.dc->Rectangle(0, 0, 6, 6);
    EXPECT_EQ(h.Count(kWhite, 1, 1, 5, 5), 16);
}

TEST(GdiShapes, EllipseCoversTheRectangleLessRightAndBottom)
{
    Canvas c(32, 32);
    CBrush brush(kRed);
    c.dc->SelectObject(&brush);
    // Pixels 4 to 24 make an odd width of 21, so the outline touches all four sides exactly at the
    // middle, 14.
    c.dc->Ellipse(4, 4, 25, 25);
    EXPECT_EQ(c.At(14, 14), kRed);
    EXPECT_EQ(c.At(4, 14), kBlack);
    EXPECT_EQ(c.At(24, 14), kBlack);
    EXPECT_EQ(c.At(14, 4), kBlack);
    EXPECT_EQ(c.At(14, 24), kBlack);
    EXPECT_EQ(c.At(25, 14), kWhite);
    EXPECT_EQ(c.At(14, 25), kWhite);
    EXPECT_EQ(c.At(5, 5), kWhite);  // corners stay outside
}

TEST(GdiShapes, FramesEdgesAndInversions)
{
    Canvas c(16, 16);
    // Takes a position and a size, so the last column is 2 + 6 - 1 = 7 and the last row 2 + 5 - 1
    // = 6. The second colour wins at the two corners where the colours meet.
    c.dc->Draw3dRect(2, 2, 6, 5, kRed, kBlue);
    EXPECT_EQ(c.At(2, 2), kRed);
    EXPECT_EQ(c.At(6, 2), kRed);
    EXPECT_EQ(c.At(7, 2), kBlue);  // top-right corner
    EXPECT_EQ(c.At(2, 6), kBlue);  // bottom-left corner
    EXPECT_EQ(c.At(7, 6), kBlue);
    EXPECT_EQ(c.At(2, 5), kRed);
    EXPECT_EQ(c.At(8, 2), kWhite);
    // Two full rows of 6 and the 3 remaining pixels of either side make 18, with corners counted
    // once.
    EXPECT_EQ(c.Count(kRed, 0, 0, 16, 16) + c.Count(kBlue, 0, 0, 16, 16), 2 * 6 + 2 * 3);
    // As MFC's, the fill leaves the background colour set.
    EXPECT_EQ(c.dc->GetBkColor(), kBlue);

    Canvas f(16, 16);
    CBrush red(kRed);
    CRect r(1, 1, 5, 4);
    f.dc->FrameRect(&r, &red);
    // The rectangle is 4 wide and 3 high: two full rows of 4 and one pixel on each side of the
    // middle row.
    EXPECT_EQ(f.CountAll(kRed), 4 + 4 + 1 + 1);
    EXPECT_EQ(f.At(2, 2), kWhite);

    // Inverting and the focus rectangle take themselves away when repeated.
    Canvas i(16, 16);
    // Two backgrounds let the inversion be checked on blue, which turns yellow, and on white,
    // which turns black.
    i.image.FillRect(CRect(0, 0, 16, 8), kBlue);
    const CImageBuffer before = i.image;
    CRect area(2, 2, 12, 12);
    i.dc->InvertRect(&area);
    EXPECT_EQ(i.At(2, 2), RGB(255, 255, 0));
    EXPECT_EQ(i.At(2, 10), kBlack);
    i.dc->InvertRect(&area);
    EXPECT_EQ(i.image, before);
    i.dc->DrawFocusRect(&area);
    EXPECT_NE(i.image, before);
    // The focus rectangle inverts alternate pixels: (2,2) changes and its neighbour (3,2) keeps
    // its blue.
    EXPECT_EQ(i.At(2, 2), RGB(255, 255, 0));
    EXPECT_EQ(i.At(3, 2), kBlue);
    i.dc->DrawFocusRect(&area);
    EXPECT_EQ(i.image, before);

    // DrawEdge with BF_ADJUST gives back the inside.
    Canvas e(16, 16);
    CRect edge(0, 0, 10, 10);
    // A sunken edge is two pixels deep, so the adjusted rectangle shrinks by 2 on each side.
    // Shadow colours lie at the top left and light ones at the bottom right; without BF_MIDDLE the
    // inside is not filled.
    e.dc->DrawEdge(&edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    EXPECT_EQ(edge, CRect(2, 2, 8, 8));
    EXPECT_EQ(e.At(0, 0), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(e.At(1, 1), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(e.At(9, 9), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(e.At(8, 8), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(e.At(5, 5), kWhite);
}

TEST(GdiShapes, HatchAndPixels)
{
    Canvas c(16, 16);
    CBrush hatch(HS_HORIZONTAL, kRed);
    c.dc->SetBkMode(TRANSPARENT);
    CRect r(0, 0, 16, 16);
    c.dc->FillRect(&r, &hatch);
    // One line in eight, the rest left alone in transparent mode.
    EXPECT_EQ(c.CountAll(kRed), 2 * 16);
    EXPECT_EQ(c.CountAll(kWhite), 14 * 16);

    EXPECT_EQ(c.dc->SetPixel(3, 3, kBlue), kBlue);
    EXPECT_EQ(c.dc->GetPixel(3, 3), kBlue);
    // Outside the surface both reading and writing answer CLR_INVALID. Column 16 is already
    // outside a canvas 16 wide.
    EXPECT_EQ(c.dc->GetPixel(-1, 3), CLR_INVALID);
    EXPECT_EQ(c.dc->SetPixel(16, 0, kBlue), CLR_INVALID);
    // Palette-relative colours draw as plain ones.
    c.dc->SetPixel(4, 4, PALETTERGB(1, 2, 3));
    EXPECT_EQ(c.At(4, 4), RGB(1, 2, 3));
}

TEST(GdiShapes, ObjectsSelectAndRestore)
{
    Canvas c(8, 8);
    CDC& dc = *c.dc;
    EXPECT_EQ(dc.GetCurrentFont(), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(dc.GetCurrentPen(), GetStockObject(BLACK_PEN));
    EXPECT_EQ(dc.GetCurrentBrush(), GetStockObject(WHITE_BRUSH));
    CPen red(PS_SOLID, 1, kRed);
    // Selecting returns the object that was selected before, which the caller keeps in order to
    // put it back.
    CPen* old = dc.SelectObject(&red);
    EXPECT_EQ(old, GetStockObject(BLACK_PEN));
    EXPECT_EQ(dc.SelectObject(old), &red);
    // An uncreated object is refused and changes nothing.
    CPen empty;
    EXPECT_EQ(dc.SelectObject(&empty), nullptr);
    EXPECT_EQ(dc.GetCurrentPen(), GetStockObject(BLACK_PEN));
    EXPECT_FALSE(static_cast<CGdiObject*>(GetStockObject(BLACK_PEN))->DeleteObject());

    // SaveDC keeps objects and colours.
    const int saved = dc.SaveDC();
    dc.SelectObject(&red);
    dc.SetTextColor(kBlue);
    dc.SaveDC();
    dc.SetTextColor(kRed);
    EXPECT_TRUE(dc.RestoreDC(saved));
    EXPECT_EQ(dc.GetCurrentPen(), GetStockObject(BLACK_PEN));
    EXPECT_EQ(dc.GetTextColor(), kBlack);
    // Restoring the outer level also dropped the inner one, so no saved state is left and a
    // further restore fails.
    EXPECT_FALSE(dc.RestoreDC(-1));

    // A pen deleted while selected leaves the DC drawing with what it took.
    {
        CPen temp(PS_SOLID, 1, kRed);
        dc.SelectObject(&temp);
    }
    dc.MoveTo(0, 0);
    dc.LineTo(3, 0);
    EXPECT_EQ(c.At(0, 0), kRed);
    // Puts a lasting object back in place of the destroyed pen.
    dc.SelectStockObject(BLACK_PEN);

    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
    // The width reported is that of the canvas, 8, not of a physical screen.
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 8);
    EXPECT_EQ(dc.GetDeviceCaps(BITSPIXEL), 32);
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASDISPLAY);
}

TEST(GdiShapes, SystemColoursAndStockObjects)
{
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), kWhite);
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), kBlack);
    EXPECT_EQ(GetSysColor(COLOR_INFOBK), RGB(255, 255, 225));
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE)->Color(), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetSysColorBrush(-1), nullptr);
    const int stock[] = {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, HOLLOW_BRUSH, GRAY_BRUSH, LTGRAY_BRUSH,
                         DKGRAY_BRUSH, WHITE_PEN, BLACK_PEN, NULL_PEN, DEFAULT_GUI_FONT, ANSI_VAR_FONT,
                         SYSTEM_FONT, DEFAULT_PALETTE};
    for (int i : stock) {
        // Stops at the first missing object, since the next lines use the pointer.
        ASSERT_NE(GetStockObject(i), nullptr) << i;
        EXPECT_TRUE(GetStockObject(i)->IsStock());
        EXPECT_NE(GetStockObject(i)->GetSafeHandle(), nullptr);
    }
    // The null brush is a real object with a handle and a style that paints nothing; it is not a
    // null pointer.
    EXPECT_EQ(static_cast<CBrush*>(GetStockObject(NULL_BRUSH))->Style(), BS_NULL);
}
