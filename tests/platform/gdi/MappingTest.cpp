// Mapping modes: twips with y pointing up as the form window sets them,
// the fixed modes, isotropic extents, and text drawn upright.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/gdi/GdiTestSupport.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

void FormMapping(CDC& dc)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1440, -1440);
    dc.SetViewportExt(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
}

}  // namespace

TEST(GdiMapping, TwipsWithYUp)
{
    Canvas c(200, 200);
    FormMapping(*c.dc);
    c.dc->SetWindowOrg(-125, 500);
    POINT pts[3] = {{-125, 500}, {1315, -940}, {-110, 485}};
    c.dc->LPtoDP(pts, 3);
    EXPECT_EQ(CPoint(pts[0]), CPoint(0, 0));
    EXPECT_EQ(CPoint(pts[1]), CPoint(96, 96));
    EXPECT_EQ(CPoint(pts[2]), CPoint(1, 1));
    c.dc->DPtoLP(pts, 3);
    EXPECT_EQ(CPoint(pts[1]), CPoint(1315, -940));
    CRect r(0, 0, 1440, -720);
    c.dc->LPtoDP(&r);
    EXPECT_EQ(r, CRect(8, 33, 104, 81));
    // Sizes keep their sign, as MFC's conversions of sizes do.
    SIZE s{1440, -1440};
    c.dc->LPtoDP(&s);
    EXPECT_EQ(CSize(s), CSize(96, -96));
    c.dc->DPtoLP(&s);
    EXPECT_EQ(CSize(s), CSize(1440, -1440));

    // A rectangle given top-to-bottom in y-up units draws where it should.
    c.dc->SetWindowOrg(0, 0);
    CBrush red(kRed);
    c.dc->SelectObject(&red);
    c.dc->Rectangle(0, 0, 1440, -720);
    EXPECT_EQ(c.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(c.At(95, 47), RGB(0, 0, 0));
    EXPECT_EQ(c.At(50, 20), kRed);
    EXPECT_EQ(c.At(96, 20), kWhite);
    EXPECT_EQ(c.At(50, 48), kWhite);

    // The clip box comes back in logical units, top above bottom.
    CRect box;
    c.dc->GetClipBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 3000, -3000));
    CRect visible(0, 0, 100, -100), hidden(0, 100, 100, 50);
    EXPECT_TRUE(c.dc->RectVisible(&visible));
    EXPECT_FALSE(c.dc->RectVisible(&hidden));
}

TEST(GdiMapping, TextIsUprightAndMeasuredInLogicalUnits)
{
    Canvas c(200, 120);
    FormMapping(*c.dc);
    c.dc->SetViewportOrg(10, 10);
    CFont font;
    LOGFONT lf = MakeLogFont(kTestFontFace, -240);  // 16 pixels
    font.CreateFontIndirect(&lf);
    c.dc->SelectObject(&font);
    const CSize extent = c.dc->GetTextExtent("ab");
    EXPECT_EQ(extent, CSize(240, 240));
    TEXTMETRIC tm;
    c.dc->GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmHeight, 240);
    EXPECT_EQ(tm.tmAveCharWidth, 120);

    // The cell hangs below the point on the screen: top alignment in y-up
    // units still means the text's top.
    c.dc->SetBkMode(OPAQUE);
    c.dc->SetBkColor(kRed);
    c.dc->TextOut(0, 0, "ab");
    EXPECT_EQ(c.At(10, 10), kRed);
    EXPECT_EQ(c.At(25, 25), kRed);
    EXPECT_EQ(c.At(26, 10), kWhite);
    EXPECT_EQ(c.At(10, 26), kWhite);
    EXPECT_EQ(c.At(10, 9), kWhite);

    // Upright: a capital T has its bar at the top.
    Canvas t(120, 120);
    FormMapping(*t.dc);
    CFont big;
    lf = MakeLogFont("Arial", -1200, FW_BOLD);  // 80 pixels
    big.CreateFontIndirect(&lf);
    t.dc->SelectObject(&big);
    t.dc->SetBkMode(TRANSPARENT);
    t.dc->TextOut(0, 0, "T");
    TEXTMETRIC bigTm;
    t.dc->GetTextMetrics(&bigTm);
    const int ascentPx = bigTm.tmAscent / 15;
    // The widest row of ink in the upper and the lower half of the glyph.
    auto widest = [&](int from, int to) {
        int best = 0;
        for (int y = from; y < to; ++y)
            best = std::max(best, 120 - t.Count(kWhite, 0, y, 120, y + 1));
        return best;
    };
    const int upper = widest(0, ascentPx / 2);
    const int lower = widest(ascentPx / 2, ascentPx);
    EXPECT_GT(lower, 0);
    EXPECT_GT(upper, 2 * lower);
}

TEST(GdiMapping, FixedAndIsotropicModes)
{
    Canvas c(100, 100);
    CDC& dc = *c.dc;
    // Extents are ignored outside the two scalable modes.
    dc.SetWindowExt(10, 10);
    EXPECT_EQ(dc.GetWindowExt(), CSize(1, 1));
    EXPECT_EQ(dc.SetMapMode(MM_TWIPS), MM_TEXT);
    POINT p{1440, -1440};
    dc.LPtoDP(&p);
    EXPECT_EQ(CPoint(p), CPoint(96, 96));
    dc.SetMapMode(MM_LOENGLISH);
    p = POINT{100, -50};
    dc.LPtoDP(&p);
    EXPECT_EQ(CPoint(p), CPoint(96, 48));
    dc.SetMapMode(MM_HIMETRIC);
    p = POINT{2540, 0};
    dc.LPtoDP(&p);
    EXPECT_EQ(p.x, 96);

    // Isotropic keeps units square by shrinking the viewport.
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(200, -100);
    EXPECT_EQ(dc.GetViewportExt(), CSize(100, -100));
    dc.SetMapMode(MM_TEXT);
    EXPECT_EQ(dc.GetViewportExt(), CSize(1, 1));

    // Anisotropic scaling rounds half away from zero.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(3, 3);
    dc.SetViewportExt(2, 2);
    POINT q[2] = {{3, -3}, {1, 2}};
    dc.LPtoDP(q, 2);
    EXPECT_EQ(CPoint(q[0]), CPoint(2, -2));
    EXPECT_EQ(CPoint(q[1]), CPoint(1, 1));
    dc.SetViewportOrg(5, 5);
    dc.SetWindowOrg(3, 3);
    POINT o{3, 3};
    dc.LPtoDP(&o);
    EXPECT_EQ(CPoint(o), CPoint(5, 5));
    EXPECT_EQ(dc.OffsetWindowOrg(3, 0), CPoint(3, 3));
    EXPECT_EQ(dc.GetWindowOrg(), CPoint(6, 3));
}

TEST(GdiMapping, FontHeightsFollowTheMapping)
{
    Canvas c(10, 10);
    FormMapping(*c.dc);
    CFont font;
    LOGFONT lf = MakeLogFont(kTestFontFace, -200);  // 10 points in twips: 13 px
    font.CreateFontIndirect(&lf);
    c.dc->SelectObject(&font);
    TEXTMETRIC tm;
    c.dc->GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmHeight, 13 * 15);
    // The same font object selected in a plain DC measures in pixels.
    Canvas plain(10, 10);
    plain.dc->SelectObject(&font);
    EXPECT_EQ(plain.dc->GetTextExtent("x").cy, 200);

    // Point fonts for a DC take its resolution and mapping.
    CFont points;
    points.CreatePointFont(120, "Arial", c.dc.get());
    EXPECT_EQ(points.LogFont().lfHeight, -240);
    CFont screen;
    screen.CreatePointFont(120, "Arial");
    EXPECT_EQ(screen.LogFont().lfHeight, -16);
}
