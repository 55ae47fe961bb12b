/*
 * Pins down the arithmetic behind the basic Windows types: rounding and overflow in MulDiv, the
 * byte order of colours, and which edges belong to a rectangle.
 */
#include <gtest/gtest.h>

#include "platform/base/Types.h"

TEST(MulDiv, RoundsHalfAwayFromZero)
{
    struct Case { int n, num, den, want; };
    // 5*1/2 is 2.5 and becomes 3, and -2.5 becomes -3. A zero divisor and a result too big for an
    // int both give -1.
    const Case cases[] = {
        {5, 1, 2, 3},   {-5, 1, 2, -3},  {5, -1, 2, -3}, {-5, -1, 2, 3},
        {4, 1, 3, 1},   {5, 1, 3, 2},    {7, 1, 0, -1},  {12, 96, 72, 16},
        {2000000000, 2, 4, 1000000000},  // the product needs 64 bits
        {2000000000, 2, 1, -1},          // the result does not fit
        {0, 5, 7, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.n, c.num, c.den), c.want) << c.n << "*" << c.num << "/" << c.den;
}

TEST(Colours, PackAndUnpack)
{
    const COLORREF c = RGB(239, 231, 214);
    // Red is in the lowest byte: 239 is EF, 231 is E7 and 214 is D6.
    EXPECT_EQ(c, 0x00D6E7EFu);
    EXPECT_EQ(GetRValue(c), 239);
    EXPECT_EQ(GetGValue(c), 231);
    EXPECT_EQ(GetBValue(c), 214);
    EXPECT_EQ(PALETTERGB(1, 2, 3), 0x02030201u);
}

TEST(Rect, Geometry)
{
    CRect r(10, 20, 30, 60);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 40);
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(30, 20)));  // right edge is outside
    CRect i;
    EXPECT_FALSE(i.IntersectRect(r, CRect(30, 20, 40, 60)));
    EXPECT_TRUE(i.IsRectNull());
    EXPECT_TRUE(i.IntersectRect(r, CRect(-5, 50, 15, 100)));
    EXPECT_EQ(i, CRect(10, 50, 15, 60));
    CRect u;
    u.UnionRect(r, CRect());
    EXPECT_EQ(u, r);
    u.UnionRect(r, CRect(-10, -10, 0, 0));
    EXPECT_EQ(u, CRect(-10, -10, 30, 60));
    CRect s;
    // The cut spans the full height of r, so what remains is still one rectangle.
    s.SubtractRect(r, CRect(0, 0, 15, 100));
    EXPECT_EQ(s, CRect(15, 20, 30, 60));
    EXPECT_EQ(CPoint(MAKELPARAM(static_cast<WORD>(-3), 7)), CPoint(-3, 7));
}
