// What a click finds on a drawn page: links in text and pictures, ISMAP
// points, image maps and image inputs, with the page scrolled and not;
// and where a link was drawn, for its focus mark and repaints.
#include <gtest/gtest.h>

#include "html/HTMLImageMap.h"
#include "html/Section.h"
#include "tests/html/FakePage.h"

namespace {

// Where the page window puts its page: 8 units in, 4 down.
constexpr int kLeft = 8;
constexpr int kTop = 4;

class HtmlHitTest : public HtmlTest {
protected:
    void SetUp() override
    {
        HtmlTest::SetUp();
        doc.SetPageWindow(&window);
        // "Go to " then the link "help" (id 1), then " or " and a picture
        // under the link "x.htm" (id 2), 40 by 30.
        auto block = std::make_unique<CSection>(0, TextStyle(doc), CHTMLLinkInfo(), CSection::ALIGN_LEFT, 0);
        block->AppendText("Go to ");
        block->SetLink(TOKEN_HREF, &doc, CHTMLLinkInfo("help.htm", "", 1), TextStyle(doc), HTML_UNDERLINE, 0);
        block->AppendText("help");
        block->SetLink(0, &doc, CHTMLLinkInfo(), TextStyle(doc), 0, 0);
        block->AppendText(" or ");
        block->SetLink(TOKEN_HREF, &doc, CHTMLLinkInfo("x.htm", "", 2), TextStyle(doc), 0, 0);
        CHTMLAttributeList a;
        a.Add(TOKEN_WIDTH, 40, "40");
        a.Add(TOKEN_HEIGHT, 30, "30");
        a.Add(TOKEN_ISMAP, 0, "");
        picture = block->AddImage(a);
        block->SetLink(0, &doc, CHTMLLinkInfo(), TextStyle(doc), 0, 0);
        block->AppendText(" end");
        section = static_cast<CSection*>(doc.AddBlock(std::move(block)));
        int widest = 0;
        int position = 0;
        doc.Layout(dc.get(), kTop, 600, &widest, &position);
    }
    void TearDown() override
    {
        doc.SetPageWindow(nullptr);
        HtmlTest::TearDown();
    }
    // A paint as the page window makes it.
    void Paint(int hscroll, int vscroll)
    {
        doc.SetScrollPos(vscroll);
        dc->ClearRecordedCalls();
        doc.Draw(dc.get(), CRect(0, 0, 600, 400), 600, kLeft - hscroll, kTop);
    }
    CString HrefAt(CPoint point)
    {
        CHTMLLinkInfo link;
        CFormControl* control = nullptr;
        if (!doc.HitTestWindowPoint(dc.get(), point, &link, &control))
            return "(none)";
        return link.m_href;
    }

    FakePageWindow window;
    std::unique_ptr<CDC> dc = CDC::Recording();
    CSection* section = nullptr;
    CHTMLImage* picture = nullptr;
};

}  // namespace

TEST_F(HtmlHitTest, ClicksFindWhatWasDrawnThere)
{
    // The picture raises the line: 30 + 3 - 16 = 17 above the text.
    ASSERT_EQ(section->GetLines().size(), 1u);
    EXPECT_EQ(section->GetLines()[0].above, 17);
    struct Case {
        int hscroll;
        int vscroll;
    };
    for (const Case c : {Case{0, 0}, Case{50, 0}, Case{0, 10}, Case{37, 12}}) {
        Paint(c.hscroll, c.vscroll);
        // "help" is written where the click must find it, in window coordinates.
        const std::vector<CString> texts = CallsNamed(*dc, {"TextOut"});
        ASSERT_EQ(texts.size(), 4u);
        const int x = kLeft - c.hscroll;
        const int baseline = kTop + 17 + 16 - 3 - c.vscroll;
        CString help;
        help.Format("TextOut(%d,%d,\"help\")", x + 48, baseline);
        EXPECT_EQ(texts[1], help);
        SCOPED_TRACE(testing::Message() << "scrolled by " << c.hscroll << ", " << c.vscroll);
        EXPECT_EQ(HrefAt(CPoint(x + 48, baseline - 5)), "help.htm");
        EXPECT_EQ(HrefAt(CPoint(x + 48 + 31, baseline)), "help.htm");
        EXPECT_EQ(HrefAt(CPoint(x + 48 + 32, baseline)), "(none)");
        EXPECT_EQ(HrefAt(CPoint(x + 47, baseline)), "(none)");
        EXPECT_EQ(HrefAt(CPoint(x - 1, baseline)), "(none)");
        // The picture stands on the baseline; a placeholder's picture is
        // drawn 4 units inside its box, and that is what a click finds.
        const int left = x + 48 + 32 + 32;
        const int top = baseline - 30;
        EXPECT_EQ(picture->GetDrawnX(), left + 4);
        EXPECT_EQ(picture->GetDrawnY(), top + 4 + c.vscroll);
        EXPECT_EQ(HrefAt(CPoint(left + 4 + 10, top + 4 + 5)), "x.htm?10,5");
        // Below the line, nothing.
        EXPECT_EQ(HrefAt(CPoint(x + 48, baseline + 20)), "(none)");
    }
}

TEST_F(HtmlHitTest, MapsAndImageInputsAnswerForTheirPictures)
{
    // The picture names a map: the area under the point decides.
    auto map = std::make_unique<CHTMLImageMap>("NAV");
    CHTMLAttributeList area;
    area.Add(TOKEN_HREF, 0, "left.htm");
    area.Add(TOKEN_COORDS, 0, "0,0,9,29");
    WORD counter = 10;
    map->AddArea(area, &counter);
    doc.AddImageMap(std::move(map));
    auto block = std::make_unique<CSection>(0, TextStyle(doc), CHTMLLinkInfo(), CSection::ALIGN_LEFT, 0);
    CHTMLAttributeList a;
    a.Add(TOKEN_WIDTH, 40, "40");
    a.Add(TOKEN_HEIGHT, 30, "30");
    a.Add(TOKEN_USEMAP, 0, "#nav");
    CHTMLImage* mapped = block->AddImage(a);
    CHTMLAttributeList b;
    b.Add(TOKEN_WIDTH, 40, "40");
    b.Add(TOKEN_HEIGHT, 30, "30");
    CHTMLImage* input = block->AddImage(b);
    FakeControl control(&doc, 0, CSize(0, 0));
    input->SetControl(&control);
    doc.AddBlock(std::move(block));
    int widest = 0;
    int position = 0;
    doc.Layout(dc.get(), kTop, 600, &widest, &position);
    Paint(0, 0);

    const CPoint m(mapped->GetDrawnX(), mapped->GetDrawnY());
    EXPECT_EQ(HrefAt(CPoint(m.x + 5, m.y + 5)), "left.htm");
    EXPECT_EQ(HrefAt(CPoint(m.x + 15, m.y + 5)), "(none)");
    CHTMLLinkInfo link;
    CFormControl* hit = nullptr;
    const CPoint i(input->GetDrawnX(), input->GetDrawnY());
    EXPECT_TRUE(doc.HitTestWindowPoint(dc.get(), CPoint(i.x + 7, i.y + 3), &link, &hit));
    EXPECT_EQ(hit, &control);
    EXPECT_EQ(control.clickPoint, CPoint(7, 3));
    EXPECT_FALSE(link.IsLink());
}

TEST_F(HtmlHitTest, LinkRectanglesFocusMarksAndBounds)
{
    Paint(20, 0);
    const int x = kLeft - 20;
    // Text of the link: from after "Go to " for "help", the full band.
    window.invalidated.clear();
    doc.InvalidateLink(dc.get(), 0, 0, CHTMLLinkInfo("help.htm", "", 1));
    const int textTop = kTop + 17;
    ASSERT_EQ(window.invalidated.size(), 1u);
    EXPECT_EQ(window.invalidated[0], CRect(x + 48 - 1, textTop - 1, x + 80 + 1, textTop + 33 + 1));
    int top = -1;
    int bottom = -1;
    doc.GetLinkBounds(dc.get(), &top, &bottom, CHTMLLinkInfo("help.htm", "", 1));
    EXPECT_EQ(top, textTop - 1);
    EXPECT_EQ(bottom, textTop + 33 + 1);

    // The picture's link: its drawn rectangle, moved up by the scroll.
    Paint(0, 6);
    window.invalidated.clear();
    doc.InvalidateLink(dc.get(), 0, 0, CHTMLLinkInfo("x.htm", "", 2));
    ASSERT_EQ(window.invalidated.size(), 2u);  // the picture, and its marker in the text
    const CRect drawn(picture->GetDrawnX(), picture->GetDrawnY() - 6, picture->GetDrawnX() + 40,
                      picture->GetDrawnY() - 6 + 30);
    CRect grown = drawn;
    grown.InflateRect(1, 1);
    EXPECT_EQ(window.invalidated[0], grown);

    // An unknown link has no bounds.
    top = bottom = -1;
    doc.GetLinkBounds(dc.get(), &top, &bottom, CHTMLLinkInfo("none.htm", "", 9));
    EXPECT_EQ(top, -1);
    EXPECT_EQ(bottom, -1);

    // The focused link is marked: a white frame, then the focus rectangle.
    window.focusedId = 1;
    Paint(0, 0);
    const std::vector<CString> marks = CallsNamed(*dc, {"FrameRect", "DrawFocusRect"});
    ASSERT_EQ(marks.size(), 2u);
    const int baseline = kTop + 17 + 13;
    CString focus;
    focus.Format("DrawFocusRect(%d,%d,%d,%d)", kLeft + 48 - 1, baseline - 13 - 1, kLeft + 80 + 1, baseline + 3 + 1);
    EXPECT_EQ(marks[1], focus);
    window.focusedId = 2;
    Paint(0, 0);
    EXPECT_EQ(CallsNamed(*dc, {"DrawFocusRect"}).size(), 1u);
}
