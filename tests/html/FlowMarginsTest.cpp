// Flow margins: where text may run at a given y beside left and right
// floats and inside list indents.
#include <gtest/gtest.h>

#include "html/FlowMargins.h"
#include "html/HTMLImage.h"
#include "tests/html/HtmlTestSupport.h"

namespace {

// A placeholder of the given size and ALIGN, measured.
std::unique_ptr<CHTMLImage> Float(CHTMLDocument& doc, const char* align, int w, int h, int hspace = 5)
{
    auto image = std::make_unique<CHTMLImage>(
        0, Attributes({{TOKEN_WIDTH, w, ""}, {TOKEN_HEIGHT, h, ""}, {TOKEN_ALIGN, 0, align}, {TOKEN_HSPACE, hspace, ""}}));
    image->Measure(&doc, nullptr, nullptr, 0);
    return image;
}

}  // namespace

TEST(HtmlFlowMargins, EdgesBesideFloatsAndIndents)
{
    CHTMLFlowMargins m;
    m.SetBounds(0, 600);
    EXPECT_EQ(m.LeftEdge(0), 0);
    EXPECT_EQ(m.RightEdge(0), 600);

    m.SetListLevel(0, 1);              // 35 from 0 on
    m.AddFloat(40, 85, 50, 1);         // left: 35 + 85 = 120, from 40 to 90
    m.AddFloat(60, 100, 20, 2);        // right: -100, from 60 to 80
    m.AddFloat(70, 50, 100, 2);        // right: beside the first, -150, from 70 to 170
    struct Case {
        int y;
        int left;
        int right;
    };
    const Case cases[] = {{0, 35, 600}, {39, 35, 600}, {40, 120, 600}, {50, 120, 600}, {60, 120, 500},
                          {75, 120, 450}, {80, 120, 450}, {89, 120, 450}, {90, 35, 450}, {170, 35, 600}};
    for (const Case& c : cases) {
        EXPECT_EQ(m.LeftEdge(c.y), c.left) << c.y;
        EXPECT_EQ(m.RightEdge(c.y), c.right) << c.y;
    }
    EXPECT_EQ(m.FloatsBottom(), 170);
    int left = 0;
    int right = 0;
    m.SideBottoms(&left, &right);
    EXPECT_EQ(left, 91);
    EXPECT_EQ(right, 171);

    // Drawing moves the bounds; the same entries give the same edges shifted.
    m.SetBounds(200, 800);
    EXPECT_EQ(m.LeftEdge(50), 320);
    EXPECT_EQ(m.RightEdge(75), 650);
}

TEST(HtmlFlowMargins, ListLevelsOpenAndClose)
{
    CHTMLFlowMargins m;
    m.SetBounds(0, 500);
    m.SetListLevel(10, 2);
    ASSERT_EQ(m.GetLeftEntries().size(), 2u);
    EXPECT_EQ(m.GetLeftEntries()[0].extent, 35);
    EXPECT_EQ(m.GetLeftEntries()[1].extent, 70);
    EXPECT_EQ(m.GetLeftEntries()[1].level, 2);
    EXPECT_EQ(m.GetLeftEntries()[1].endY, CHTMLFlowMargins::kOpenEnd);
    EXPECT_EQ(m.LeftEdge(9), 0);
    EXPECT_EQ(m.LeftEdge(5000000), 70);
    // Open indents are no floats.
    EXPECT_EQ(m.FloatsBottom(), 0);
    int left = -1;
    int right = -1;
    m.SideBottoms(&left, &right);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);

    // A float beside an indent: the next level starts beyond it.
    CHTMLFlowMargins f;
    f.SetBounds(0, 500);
    f.AddFloat(0, 100, 50, 1);
    f.SetListLevel(20, 1);
    EXPECT_EQ(f.LeftEdge(20), 135);

    m.SetListLevel(300, 0);
    EXPECT_EQ(m.GetListLevel(), 0);
    for (const CFlowFloat& e : m.GetLeftEntries()) {
        EXPECT_EQ(e.endY, 299);
        EXPECT_EQ(e.level, 0);
    }
    EXPECT_EQ(m.LeftEdge(298), 70);
    EXPECT_EQ(m.LeftEdge(299), 0);
    EXPECT_EQ(m.FloatsBottom(), 299);

    // SetBounds starts again at level 0 and keeps the entries; Reset drops them.
    m.SetListLevel(400, 1);
    m.SetBounds(0, 500);
    EXPECT_EQ(m.GetListLevel(), 0);
    EXPECT_EQ(m.LeftEdge(400), 35);
    m.Reset();
    EXPECT_EQ(m.LeftEdge(400), 0);
    EXPECT_TRUE(m.GetLeftEntries().empty());
}

TEST(HtmlFlowMargins, FloatsReachingBeyondTheIndent)
{
    CHTMLFlowMargins m;
    m.SetBounds(0, 500);
    EXPECT_EQ(m.IndentFloatsBottom(), 0);
    m.SetListLevel(0, 1);
    EXPECT_EQ(m.IndentFloatsBottom(), 0);
    m.AddFloat(10, 20, 30, 1);  // extent 55, to 40: beyond the 35 of level 1
    EXPECT_EQ(m.IndentFloatsBottom(), 41);
    m.SetListLevel(50, 2);  // level 2 reaches 35 + 35 = 70: the float no longer does
    EXPECT_EQ(m.IndentFloatsBottom(), 0);
}

TEST_F(HtmlTest, FloatingImagesTakeTheirWidthAndGap)
{
    CHTMLFlowMargins m;
    m.SetBounds(0, 600);
    auto left = Float(doc, "left", 100, 40);
    auto right = Float(doc, "right", 80, 30, 10);
    auto inline_ = Float(doc, "top", 50, 50);
    m.AddFloatImage(20, *left);
    m.AddFloatImage(30, *right);
    m.AddFloatImage(30, *inline_);
    EXPECT_EQ(left->GetFloatX(), 0);
    EXPECT_EQ(m.LeftEdge(20), 105);    // HSPACE beside it
    EXPECT_EQ(m.LeftEdge(60), 0);
    EXPECT_EQ(right->GetFloatX(), 520);  // against the right edge
    EXPECT_EQ(m.RightEdge(30), 510);
    EXPECT_EQ(m.RightEdge(60), 600);
    EXPECT_EQ(m.GetLeftEntries().size(), 1u);
    EXPECT_EQ(m.GetRightEntries().size(), 1u);

    // A second left float at the same y goes beside the first.
    auto next = Float(doc, "left", 30, 10);
    m.AddFloatImage(25, *next);
    EXPECT_EQ(next->GetFloatX(), 105);
    EXPECT_EQ(m.LeftEdge(25), 140);
    EXPECT_EQ(m.FloatsBottom(), 60);
}
