// Clipping: the window layer's system clip and device origin, then the
// application's SelectClipRgn, IntersectClipRect and ExcludeClipRect.
#include <gtest/gtest.h>

#include <functional>

#include "tests/platform/gdi/GdiTestSupport.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

CRgn RectRgn(int l, int t, int r, int b)
{
    CRgn rgn;
    rgn.CreateRectRgn(l, t, r, b);
    return rgn;
}

}  // namespace

TEST(GdiClip, SystemClipAndDeviceOrigin)
{
    Canvas c(50, 50);
    c.dc->SetDeviceOrigin(CPoint(10, 10));
    c.dc->SetSystemClip(RectRgn(10, 10, 30, 30));
    c.dc->FillSolidRect(-100, -100, 300, 300, kRed);
    EXPECT_EQ(c.CountAll(kRed), 20 * 20);
    EXPECT_EQ(c.At(10, 10), kRed);
    EXPECT_EQ(c.At(29, 29), kRed);
    EXPECT_EQ(c.At(30, 29), kWhite);

    // Device (0, 0) is the origin inside the image.
    c.image.Fill(kWhite);
    c.dc->SetPixel(0, 0, kRed);
    EXPECT_EQ(c.At(10, 10), kRed);

    CRect box;
    EXPECT_EQ(c.dc->GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(0, 0, 20, 20));
    CRect inside(5, 5, 6, 6), outside(20, 0, 25, 5);
    EXPECT_TRUE(c.dc->RectVisible(&inside));
    EXPECT_FALSE(c.dc->RectVisible(&outside));
    EXPECT_TRUE(c.dc->PtVisible(19, 19));
    EXPECT_FALSE(c.dc->PtVisible(20, 19));

    // Curves and text through Qt are clipped the same way.
    c.image.Fill(kWhite);
    CBrush red(kRed);
    c.dc->SelectObject(&red);
    c.dc->SelectStockObject(NULL_PEN);
    c.dc->Ellipse(-40, -40, 80, 80);
    EXPECT_EQ(c.CountAll(kRed), 20 * 20);
    c.image.Fill(kWhite);
    c.dc->SetBkColor(kRed);
    c.dc->SetBkMode(OPAQUE);
    c.dc->TextOut(-5, -5, "Clipped text that runs far past the edge");
    EXPECT_EQ(c.Count(kWhite, 0, 0, 50, 10), 50 * 10);
    EXPECT_EQ(c.Count(kWhite, 30, 0, 50, 50), 20 * 50);
    EXPECT_GT(c.CountAll(kRed), 0);
}

TEST(GdiClip, ApplicationClipUnderTheSystemClip)
{
    Canvas c(40, 40);
    c.dc->SetSystemClip(RectRgn(0, 0, 20, 40));
    // Device coordinates: a region wider than the system clip is cut by it.
    CRgn rgn = RectRgn(10, 10, 30, 30);
    EXPECT_EQ(c.dc->SelectClipRgn(&rgn), SIMPLEREGION);
    c.dc->FillSolidRect(0, 0, 40, 40, kRed);
    EXPECT_EQ(c.CountAll(kRed), 10 * 20);
    EXPECT_EQ(c.At(10, 10), kRed);
    EXPECT_EQ(c.At(20, 10), kWhite);

    // The DC keeps its own copy of the region.
    rgn.SetRectRgn(0, 0, 1, 1);
    c.image.Fill(kWhite);
    c.dc->FillSolidRect(0, 0, 40, 40, kRed);
    EXPECT_EQ(c.CountAll(kRed), 10 * 20);

    // No region: back to the system clip.
    c.dc->SelectClipRgn(nullptr);
    c.image.Fill(kWhite);
    c.dc->FillSolidRect(0, 0, 40, 40, kRed);
    EXPECT_EQ(c.CountAll(kRed), 20 * 40);

    // Combining modes.
    CRgn left = RectRgn(0, 0, 10, 40);
    c.dc->SelectClipRgn(&left);
    CRgn band = RectRgn(0, 0, 40, 5);
    c.dc->SelectClipRgn(&band, RGN_DIFF);
    c.image.Fill(kWhite);
    c.dc->FillSolidRect(0, 0, 40, 40, kRed);
    EXPECT_EQ(c.CountAll(kRed), 10 * 35);
    CRgn more = RectRgn(10, 0, 15, 40);
    c.dc->SelectClipRgn(&more, RGN_OR);
    c.image.Fill(kWhite);
    c.dc->FillSolidRect(0, 0, 40, 40, kRed);
    EXPECT_EQ(c.CountAll(kRed), 10 * 35 + 5 * 40);
    CRgn got;
    EXPECT_EQ(c.dc->GetClipRgn(&got), 1);
    EXPECT_TRUE(got.PtInRegion(12, 2));
    EXPECT_FALSE(got.PtInRegion(5, 2));
}

TEST(GdiClip, IntersectAndExcludeClipRect)
{
    Canvas c(40, 40);
    c.dc->IntersectClipRect(5, 5, 25, 25);
    c.dc->ExcludeClipRect(10, 10, 15, 15);
    EXPECT_EQ(c.dc->IntersectClipRect(0, 0, 40, 20), COMPLEXREGION);
    c.dc->FillSolidRect(0, 0, 40, 40, kRed);
    EXPECT_EQ(c.CountAll(kRed), 20 * 15 - 25);
    EXPECT_EQ(c.At(12, 12), kWhite);
    CRect box;
    c.dc->GetClipBox(&box);
    EXPECT_EQ(box, CRect(5, 5, 25, 20));

    // Saved and restored with the DC.
    const int saved = c.dc->SaveDC();
    c.dc->IntersectClipRect(0, 0, 6, 6);
    c.dc->GetClipBox(&box);
    EXPECT_EQ(box, CRect(5, 5, 6, 6));
    c.dc->RestoreDC(saved);
    c.dc->GetClipBox(&box);
    EXPECT_EQ(box, CRect(5, 5, 25, 20));

    // Excluding everything leaves nothing to draw.
    Canvas e(10, 10);
    EXPECT_EQ(e.dc->ExcludeClipRect(0, 0, 10, 10), NULLREGION);
    e.dc->FillSolidRect(0, 0, 10, 10, kRed);
    EXPECT_EQ(e.CountAll(kRed), 0);
    EXPECT_EQ(e.dc->GetClipBox(&box), NULLREGION);

    // Clip rectangles are logical: with the device origin and a window
    // origin they move with the drawing.
    Canvas m(40, 40);
    m.dc->SetDeviceOrigin(CPoint(5, 5));
    m.dc->SetWindowOrg(10, 10);
    m.dc->IntersectClipRect(10, 10, 20, 20);
    m.dc->FillSolidRect(0, 0, 100, 100, kRed);
    EXPECT_EQ(m.CountAll(kRed), 100);
    EXPECT_EQ(m.At(5, 5), kRed);
    EXPECT_EQ(m.At(15, 15), kWhite);
}

// Areas keep to a clip of many rectangles exactly, each pixel changed once:
// what shows is what the same fill leaves without a clip, where the clip is,
// and the picture before it elsewhere. Inverting shows a pixel done twice.
TEST(GdiClip, AreasFillExactlyThroughARegionOfManyRectangles)
{
    constexpr int kW = 60, kH = 48;
    CBrush hatch(HS_DIAGCROSS, RGB(0, 0, 200));
    CBrush frame(RGB(0, 90, 0));
    const CRect area(3, 2, 53, 43);
    struct Case {
        const char* name;
        int ratio;
        std::function<void(CDC&)> fill;
    };
    const std::function<void(CDC&)> solid = [&](CDC& dc) { dc.FillSolidRect(&area, kRed); };
    const std::function<void(CDC&)> invert = [&](CDC& dc) { dc.InvertRect(&area); };
    const Case cases[] = {
        {"solid", 1, solid},
        {"hatched", 1, [&](CDC& dc) { dc.FillRect(&area, &hatch); }},
        {"inverted", 1, invert},
        {"framed", 1, [&](CDC& dc) { dc.FrameRect(&area, &frame); }},
        {"solid on finer pixels", 2, solid},
        {"inverted on finer pixels", 2, invert},
    };
    // The whole canvas less a grid of holes, one of them across the area's edge.
    CRgn clip;
    clip.CreateRectRgn(0, 0, kW, kH);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            CRgn hole;
            hole.CreateRectRgn(x * 14 + 1, y * 15 + 1, x * 14 + 9, y * 15 + 6 + x);
            clip.CombineRgn(&clip, &hole, RGN_DIFF);
        }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto picture = [&] {
            CImageBuffer image(kW * c.ratio, kH * c.ratio);
            image.SetPixelRatio(c.ratio);
            for (int y = 0; y < image.Height(); ++y)
                for (int x = 0; x < image.Width(); ++x)
                    image.SetPixel(x, y, RGB(x / c.ratio * 4, y / c.ratio * 5, (x + y) / c.ratio * 2));
            return image;
        };
        const CImageBuffer before = picture();
        CImageBuffer unclipped = picture(), clipped = picture();
        c.fill(*CDC::ForImage(unclipped));
        std::unique_ptr<CDC> dc = CDC::ForImage(clipped);
        dc->SelectClipRgn(&clip);
        c.fill(*dc);
        int wrong = 0, shown = 0;
        for (int y = 0; y < clipped.Height(); ++y)
            for (int x = 0; x < clipped.Width(); ++x) {
                const bool inside = clip.PtInRegion(x / c.ratio, y / c.ratio) != FALSE;
                const COLORREF want = inside ? unclipped.Pixel(x, y) : before.Pixel(x, y);
                wrong += clipped.Pixel(x, y) != want ? 1 : 0;
                shown += inside && want != before.Pixel(x, y) ? 1 : 0;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(shown, 100);
    }
}

// Solid rows are stored in wide blocks with overlapping ends: at every start
// within a block and every width up to a few blocks, a fill reaches exactly
// its own pixels.
TEST(GdiClip, SolidFillReachesExactlyItsColumnsAtEveryStartAndWidth)
{
    Canvas c(64, 3);
    for (int left = 0; left < 9; ++left)
        for (int width = 1; left + width <= 64 && width <= 48; ++width) {
            c.image.Fill(kWhite);
            c.dc->FillSolidRect(left, 1, width, 1, kRed);
            if (c.CountAll(kRed) != width || c.Count(kRed, left, 1, left + width, 2) != width)
                ADD_FAILURE() << "left " << left << " width " << width;
        }
}
