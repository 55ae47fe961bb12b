// Image maps: rectangles, circles (given by the corner of their box) and
// polygons, with NOHREF areas hiding what lies below them.
#include <gtest/gtest.h>

#include "html/HTMLImageMap.h"
#include "tests/html/HtmlTestSupport.h"

namespace {

void Area(CHTMLImageMap& map, WORD& counter, const char* shape, const char* coords, const char* href,
          bool nohref = false, const char* target = nullptr)
{
    CHTMLAttributeList a;
    if (shape)
        a.Add(TOKEN_SHAPE, 0, shape);
    if (coords)
        a.Add(TOKEN_COORDS, 0, coords);
    if (href)
        a.Add(TOKEN_HREF, 0, href);
    if (nohref)
        a.Add(TOKEN_NOHREF, 0, "");
    if (target)
        a.Add(TOKEN_TARGET, 0, target);
    map.AddArea(a, &counter);
}

CString HrefAt(const CHTMLImageMap& map, int x, int y)
{
    CHTMLLinkInfo link;
    return map.HitTest(x, y, &link) ? link.m_href : CString("-");
}

}  // namespace

TEST(HtmlImageMap, ShapesAndTheirPoints)
{
    WORD counter = 4;
    CHTMLImageMap map("NAV");
    Area(map, counter, "rect", "10,10,20,20", "a.htm", false, "main");
    Area(map, counter, "circle", "100,100,120,120", "rect.htm");  // any word but circ is a rectangle
    Area(map, counter, "CIRC", "200, 0, 10", "c.htm");              // box (199,-1)-(220,20)
    Area(map, counter, "Poly", "300,0, 340,0, 300,40", "p.htm");
    ASSERT_EQ(map.GetAreaCount(), 4);
    EXPECT_EQ(map.GetLinkId(0), 5);
    EXPECT_EQ(map.GetLinkId(3), 8);
    EXPECT_EQ(counter, 8);

    struct Case {
        int x;
        int y;
        const char* href;
    };
    const Case cases[] = {
        {10, 10, "a.htm"}, {20, 20, "a.htm"}, {21, 20, "-"}, {20, 21, "-"}, {9, 15, "-"},
        {100, 100, "rect.htm"}, {120, 120, "rect.htm"}, {121, 110, "-"},
        {209, 9, "c.htm"}, {200, 0, "-"}, {219, 19, "-"}, {209, 19, "c.htm"},
        {301, 1, "p.htm"}, {310, 20, "p.htm"}, {330, 30, "-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HrefAt(map, c.x, c.y), c.href) << c.x << "," << c.y;

    CHTMLLinkInfo link;
    ASSERT_TRUE(map.HitTest(15, 15, &link));
    EXPECT_EQ(link.m_target, "main");
    EXPECT_EQ(link.m_id, 5);
    EXPECT_TRUE(map.HasLinkId(7));
    EXPECT_FALSE(map.HasLinkId(9));
}

TEST(HtmlImageMap, CoordinatesAndAreasThatMakeNoRegion)
{
    WORD counter = 0;
    CHTMLImageMap map;
    // The list ends at the first empty field: 1, 2 only, too few for anything.
    Area(map, counter, nullptr, "1,2,,4,5", "short.htm");
    Area(map, counter, nullptr, nullptr, "none.htm");
    Area(map, counter, "circ", "5,5", "c.htm");
    Area(map, counter, "poly", "0,0,10,0,10", "p.htm");
    EXPECT_EQ(map.GetAreaCount(), 0);
    // Each HREF still took its id.
    EXPECT_EQ(counter, 4);

    // Fields are trimmed and read by their leading digits.
    Area(map, counter, nullptr, " 1 , 2x, 30 ,40 ", "r.htm");
    ASSERT_EQ(map.GetAreaCount(), 1);
    CRect box;
    map.GetRegion(0).GetRgnBox(&box);
    EXPECT_EQ(box, CRect(1, 2, 31, 41));

    // Coordinates far beyond any picture are held to 4095 either way.
    Area(map, counter, nullptr, "-99999999999,0,99999999999,5", "huge.htm");
    ASSERT_EQ(map.GetAreaCount(), 2);
    map.GetRegion(1).GetRgnBox(&box);
    EXPECT_EQ(box, CRect(-4095, 0, 4096, 6));
}

TEST(HtmlImageMap, NoHrefHidesWhatLiesBelow)
{
    WORD counter = 0;
    CHTMLImageMap map("M");
    Area(map, counter, "rect", "0,0,50,50", "x.htm", true);
    Area(map, counter, "rect", "0,0,100,100", "b.htm");
    ASSERT_EQ(map.GetAreaCount(), 2);
    EXPECT_EQ(map.GetHref(0), "");
    EXPECT_EQ(map.GetLinkId(0), 0);
    EXPECT_EQ(HrefAt(map, 25, 25), "-");
    EXPECT_EQ(HrefAt(map, 75, 75), "b.htm");
    EXPECT_EQ(HrefAt(map, 101, 101), "-");
}
