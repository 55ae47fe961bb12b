// Regions: shapes, combining, hit tests, boxes and value semantics.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/platform/gdi/GdiTestSupport.h"

// Builds regions from rectangles, ellipses and polygons, combines and moves them, and checks them
// through hit tests, bounding boxes and rectangle lists. Coordinates are half open: left and top
// belong to the shape, right and bottom do not. CombineRgn reports the kind of its result, which
// the tests compare along with sample points. The last test uses step by step combining as the
// reference for the one-call CreateRectRgnLess.
TEST(GdiRegion, ShapesAndHitTests)
{
    CRgn rect;
    ASSERT_TRUE(rect.CreateRectRgn(10, 10, 20, 30));
    EXPECT_TRUE(rect.PtInRegion(10, 10));
    EXPECT_TRUE(rect.PtInRegion(19, 29));
    EXPECT_FALSE(rect.PtInRegion(20, 29));
    EXPECT_FALSE(rect.PtInRegion(19, 30));
    CRect box;
    EXPECT_EQ(rect.GetRgnBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(10, 10, 20, 30));

    CRgn ellipse;
    ellipse.CreateEllipticRgn(0, 0, 40, 20);
    EXPECT_TRUE(ellipse.PtInRegion(20, 10));
    EXPECT_FALSE(ellipse.PtInRegion(1, 1));
    EXPECT_FALSE(ellipse.PtInRegion(39, 19));
    ellipse.GetRgnBox(&box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 40);
    // The top may be 0 or 1, as the narrow first row can round away to nothing; the other three
    // sides checked here are exact.
    EXPECT_LE(box.top, 1);
    EXPECT_EQ(box.bottom, 20);

    CRgn triangle;
    // The slanted side runs along x + y = 20, so (2,2) with sum 4 is inside and (18,18) with sum
    // 36 is outside.
    const POINT pts[3] = {{0, 0}, {20, 0}, {0, 20}};
    triangle.CreatePolygonRgn(pts, 3, ALTERNATE);
    EXPECT_TRUE(triangle.PtInRegion(2, 2));
    EXPECT_FALSE(triangle.PtInRegion(18, 18));
    EXPECT_FALSE(triangle.CreatePolygonRgn(pts, 1, ALTERNATE));

    CRgn empty;
    // Left equals right, so the region has no area. It still counts as created, and its box is
    // zeroed instead of keeping the ellipse's values.
    empty.CreateRectRgn(5, 5, 5, 9);
    EXPECT_EQ(empty.GetRgnBox(&box), NULLREGION);
    EXPECT_EQ(box, CRect(0, 0, 0, 0));
    // Sharing some area is enough: this rectangle overlaps the region in 15 to 20 by 25 to 30 and
    // sticks out beyond it.
    CRect r(15, 25, 40, 40);
    EXPECT_TRUE(rect.RectInRegion(&r));
    CRect away(30, 30, 40, 40);
    EXPECT_FALSE(rect.RectInRegion(&away));
}

TEST(GdiRegion, CombineModes)
{
    CRgn a, b;
    // The squares overlap from x = 5 to 10. The probes at x = 2, 7 and 12 therefore lie in a
    // alone, in both, and in b alone.
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(5, 0, 15, 10);
    struct Case {
        int mode;
        int kind;
        bool at2, at7, at12;
    };
    // OR joins the squares into one rectangle from 0 to 15, hence SIMPLEREGION, while XOR leaves
    // two pieces with a gap, hence COMPLEXREGION. COPY takes a and ignores b, so x = 7 is inside
    // and x = 12 is not.
    const Case cases[] = {
        {RGN_AND, SIMPLEREGION, false, true, false},
        {RGN_OR, SIMPLEREGION, true, true, true},
        {RGN_XOR, COMPLEXREGION, true, false, true},
        {RGN_DIFF, SIMPLEREGION, true, false, false},
        {RGN_COPY, SIMPLEREGION, true, true, false},
    };
    for (const Case& c : cases) {
        CRgn out;
        EXPECT_EQ(out.CombineRgn(&a, &b, c.mode), c.kind) << c.mode;
        EXPECT_EQ(out.PtInRegion(2, 5) != 0, c.at2) << c.mode;
        EXPECT_EQ(out.PtInRegion(7, 5) != 0, c.at7) << c.mode;
        EXPECT_EQ(out.PtInRegion(12, 5) != 0, c.at12) << c.mode;
    }
    CRgn out;
    // A missing second operand and an unknown mode both give ERROR, which differs from NULLREGION,
    // the answer for an empty result.
    EXPECT_EQ(out.CombineRgn(&a, nullptr, RGN_AND), ERROR);
    EXPECT_EQ(out.CombineRgn(&a, &b, 99), ERROR);

    CRgn x;
    x.CombineRgn(&a, &b, RGN_XOR);
    const std::vector<CRect> rects = x.GetRects();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0], CRect(0, 0, 5, 10));
    EXPECT_EQ(rects[1], CRect(10, 0, 15, 10));
}

TEST(GdiRegion, OffsetEqualityAndCopies)
{
    CRgn a;
    a.CreateRectRgn(0, 0, 4, 4);
    CRgn copy(a);
    EXPECT_TRUE(copy.EqualRgn(&a));
    // Moving the original must not move the copy made before.
    a.OffsetRgn(10, 5);
    EXPECT_FALSE(copy.EqualRgn(&a));
    CRect box;
    a.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(10, 5, 14, 9));
    copy.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 4, 4));
    CRgn assigned;
    // Assigning to a region that was never created creates it, with a shape of its own that
    // outlasts the deletion of a.
    assigned = a;
    EXPECT_TRUE(assigned.IsCreated());
    EXPECT_TRUE(assigned.EqualRgn(&a));
    EXPECT_TRUE(a.DeleteObject());
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_FALSE(assigned.IsEmpty());

    // Painting regions goes through the DC's mapping.
    Canvas c(20, 20);
    CBrush red(RGB(255, 0, 0));
    CRgn r;
    r.CreateRectRgn(2, 2, 6, 6);
    // With the window origin at (-1,-1) a logical point lands one pixel further right and down, so
    // the region at 2 to 6 covers device pixels 3 to 6, 4 * 4 = 16 in all.
    c.dc->SetWindowOrg(-1, -1);
    c.dc->FillRgn(&r, &red);
    EXPECT_EQ(c.CountAll(RGB(255, 0, 0)), 16);
    EXPECT_EQ(c.At(3, 3), RGB(255, 0, 0));
    EXPECT_EQ(c.At(2, 2), RGB(255, 255, 255));
    c.dc->FrameRgn(&r, &red, 1, 1);
    // Framing in red over red changes nothing visible, so the inversion starts from red and gives
    // cyan.
    c.dc->InvertRgn(&r);
    EXPECT_EQ(c.At(4, 4), RGB(0, 255, 255));
}

// A rectangle less many rectangles, made in one sweep, is the very region
// (the same rectangles in the same order) that taking each away gives: holes
// apart, touching, overlapping, covering whole bands, reaching outside, and
// a grid like the cells of a form.
TEST(GdiRegion, ARectangleLessHolesIsTheRegionCombiningGives)
{
    // Entries hold an area and the holes to take from it. Some rectangles are given with their
    // corners swapped or with no width, so both ways of building must treat those alike.
    std::vector<std::pair<CRect, std::vector<CRect>>> cases = {
        {CRect(0, 0, 100, 50), {CRect(10, 10, 20, 20)}},
        {CRect(0, 0, 100, 50), {CRect(10, 10, 20, 20), CRect(20, 10, 30, 20)}},
        {CRect(0, 0, 100, 50), {CRect(10, 10, 30, 20), CRect(20, 15, 40, 30)}},
        {CRect(0, 0, 100, 50), {CRect(-5, 10, 200, 20), CRect(0, 30, 100, 50)}},
        {CRect(0, 0, 100, 50), {CRect(-10, -10, 200, 200)}},
        {CRect(0, 0, 100, 50), {CRect(10, 10, 10, 20), CRect(200, 0, 300, 10)}},
        {CRect(100, 50, 0, 0), {CRect(30, 20, 10, 10)}},
        {CRect(0, 0, 0, 0), {CRect(0, 0, 10, 10)}},
    };
    std::vector<CRect> grid;
    // Twenty columns by ten rows at a pitch of 50 by 40, each cell one pixel short on all sides.
    // Cell 21 is (51,41) to (99,79), and lines two pixels wide remain between neighbours.
    for (int i = 0; i < 200; ++i)
        grid.emplace_back((i % 20) * 50 + 1, (i / 20) * 40 + 1, (i % 20) * 50 + 49, (i / 20) * 40 + 39);
    cases.emplace_back(CRect(0, 0, 1000, 400), grid);
    // All four edges of this area cut through cells, so holes are clipped on each side.
    cases.emplace_back(CRect(120, 90, 610, 333), grid);
    uint32_t seed = 12345;
    auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short cycles, so they are shifted out
        // before the remainder, which lies in 0 to n - 1.
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    for (int c = 0; c < 40; ++c) {
        std::vector<CRect> holes;
        // Counts down to 0 inclusive, giving 1 to 12 holes.
        for (int i = next(12); i >= 0; --i) {
            const int x = next(120) - 10, y = next(80) - 10;
            // A width or height can be 0, which mixes empty holes in among the others.
            holes.emplace_back(x, y, x + next(50), y + next(40));
        }
        cases.emplace_back(CRect(0, 0, 100, 60), holes);
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& [area, holes] = cases[i];
        CRgn combined;
        combined.CreateRectRgn(area.left, area.top, area.right, area.bottom);
        for (const CRect& h : holes) {
            CRgn hole;
            hole.CreateRectRgn(h.left, h.top, h.right, h.bottom);
            combined.CombineRgn(&combined, &hole, RGN_DIFF);
        }
        CRgn swept;
        // Must succeed even where nothing is left, as when one hole covers the whole area.
        ASSERT_TRUE(swept.CreateRectRgnLess(area, holes));
        EXPECT_TRUE(swept.EqualRgn(&combined)) << "case " << i;
        // Stricter than EqualRgn's answer alone: the two lists must split the area the same way
        // and in the same order. In messages, cases 0 to 7 are written out, 8 and 9 use the grid,
        // and 10 to 49 are generated.
        EXPECT_EQ(swept.GetRects(), combined.GetRects()) << "case " << i;
    }
}
