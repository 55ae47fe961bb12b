// Regions: shapes, combining, hit tests, boxes and value semantics.
#include <gtest/gtest.h>

#include "tests/platform/gdi/GdiTestSupport.h"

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
    EXPECT_LE(box.top, 1);
    EXPECT_EQ(box.bottom, 20);

    CRgn triangle;
    const POINT pts[3] = {{0, 0}, {20, 0}, {0, 20}};
    triangle.CreatePolygonRgn(pts, 3, ALTERNATE);
    EXPECT_TRUE(triangle.PtInRegion(2, 2));
    EXPECT_FALSE(triangle.PtInRegion(18, 18));
    EXPECT_FALSE(triangle.CreatePolygonRgn(pts, 1, ALTERNATE));

    CRgn empty;
    empty.CreateRectRgn(5, 5, 5, 9);
    EXPECT_EQ(empty.GetRgnBox(&box), NULLREGION);
    EXPECT_EQ(box, CRect(0, 0, 0, 0));
    CRect r(15, 25, 40, 40);
    EXPECT_TRUE(rect.RectInRegion(&r));
    CRect away(30, 30, 40, 40);
    EXPECT_FALSE(rect.RectInRegion(&away));
}

TEST(GdiRegion, CombineModes)
{
    CRgn a, b;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(5, 0, 15, 10);
    struct Case {
        int mode;
        int kind;
        bool at2, at7, at12;
    };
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
    a.OffsetRgn(10, 5);
    EXPECT_FALSE(copy.EqualRgn(&a));
    CRect box;
    a.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(10, 5, 14, 9));
    copy.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 4, 4));
    CRgn assigned;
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
    c.dc->SetWindowOrg(-1, -1);
    c.dc->FillRgn(&r, &red);
    EXPECT_EQ(c.CountAll(RGB(255, 0, 0)), 16);
    EXPECT_EQ(c.At(3, 3), RGB(255, 0, 0));
    EXPECT_EQ(c.At(2, 2), RGB(255, 255, 255));
    c.dc->FrameRgn(&r, &red, 1, 1);
    c.dc->InvertRgn(&r);
    EXPECT_EQ(c.At(4, 4), RGB(0, 255, 255));
}
