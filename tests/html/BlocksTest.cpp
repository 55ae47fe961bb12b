// The simple blocks: paragraph and heading gaps and rules that follow the
// base text size, rules across the flow, forced page breaks in print, and
// the markers of list items.
#include <gtest/gtest.h>

#include "html/HorzLine.h"
#include "html/ListMarkers.h"
#include "html/SpaceBlocks.h"
#include "tests/html/HtmlTestSupport.h"

namespace {

// Puts the block into a document of the given base size and reads the height it has there. That
// document lives for this call alone, so a block needs a new owner before it is asked for its
// height again.
int HeightAtBase(CSectionBase& block, int base)
{
    CHTMLDocument doc;
    doc.SetFonts("Times New Roman", "Courier New", base, 0, 0, 0xFF0000, 0xFFFFFF);
    block.SetOwner(&doc);
    return block.GetHeight();
}

// Size 0 and a null width text stand for attributes that are left out, not for attributes with
// those values. A rule with SIZE=0 written out has to be built by hand, as the thickness test
// does.
CHorzLine Rule(int size, int width = 0, const char* widthText = nullptr)
{
    CHTMLAttributeList a;
    if (size != 0)
        a.Add(TOKEN_SIZE, size, "");
    if (widthText)
        a.Add(TOKEN_WIDTH, width, widthText);
    return CHorzLine(a);
}

}  // namespace

// The rows fit the height at base 12 scaled by base / 12 and rounded to the nearest unit: heading
// level 4 is 8 high at 12, and at 10 it is 8 * 10 / 12 = 6.67, so 7. Levels outside 1 to 6 get the
// gap of level 4.
TEST(HtmlBlocks, GapsFollowTheBaseSize)
{
    struct Case {
        int level;  // -1: paragraph gap
        int base;
        int height;
    };
    const Case cases[] = {
        {-1, 12, 14}, {-1, 10, 12}, {-1, 18, 21},
        {1, 12, 16}, {2, 12, 12}, {3, 12, 10}, {4, 12, 8}, {5, 12, 6}, {6, 12, 4}, {0, 12, 8}, {7, 12, 8},
        {1, 10, 13}, {2, 10, 10}, {3, 10, 8}, {4, 10, 7}, {5, 10, 5}, {6, 10, 3},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CSectionBase> block;
        if (c.level < 0)
            block = std::make_unique<CParagraphSpace>();
        else
            block = std::make_unique<CHeadingSpace>(c.level);
        EXPECT_EQ(HeightAtBase(*block, c.base), c.height) << "level " << c.level << " base " << c.base;
    }
}

// Sizes 1 to 20 are kept, others fall back to 2. The heights fit 20 * base / 12, rounded, plus
// what the thickness has beyond 2: size 6 at base 18 gives 30 + 4 = 34, and size 2 at base 10
// gives 16.67, so 17.
TEST(HtmlBlocks, RuleThicknessAndHeight)
{
    struct Case {
        int size;  // 0: no SIZE
        int base;
        int thickness;
        int height;
    };
    const Case cases[] = {{0, 12, 2, 20},  {25, 12, 2, 20}, {-3, 12, 2, 20}, {1, 12, 1, 19},
                          {5, 12, 5, 23},  {20, 12, 20, 38}, {21, 12, 2, 20}, {0, 10, 2, 17}, {6, 18, 6, 34}};
    for (const Case& c : cases) {
        CHorzLine rule = Rule(c.size);
        EXPECT_EQ(rule.GetSize(), c.thickness) << c.size;
        EXPECT_EQ(HeightAtBase(rule, c.base), c.height) << c.size << " at " << c.base;
    }
    // A SIZE that is present but 0 ends at the same default as a missing one.
    CHTMLAttributeList zero;
    zero.Add(TOKEN_SIZE, 0, "0");
    EXPECT_EQ(CHorzLine(zero).GetSize(), 2);
}

// Without a usable width the rule keeps 10 units from either side of the flow. Otherwise it is
// centred: 33% of 600 is 198, which leaves 201 on each side, so 201 to 399. A width in units is
// not cut to the flow: 800 in 600 starts at (600 - 800) / 2 = -100.
TEST(HtmlBlocks, RuleSpansTheFlowOrItsWidth)
{
    struct Case {
        int width;
        const char* text;  // null: no WIDTH
        int left;
        int right;
        int x1;
        int x2;
    };
    const Case cases[] = {
        {0, nullptr, 0, 600, 10, 590},
        {50, "50%", 0, 600, 150, 450},
        {33, "33%", 0, 600, 201, 399},
        {100, "100%", 0, 600, 0, 600},
        {150, "150%", 0, 600, 10, 590},  // too wide a share: the default span
        {200, "200", 0, 600, 200, 400},
        {0, "0", 0, 600, 10, 590},       // below 1: ignored
        {800, "800", 0, 600, -100, 700},
        {50, "50%", 120, 600, 240, 480},  // beside a left float
    };
    for (const Case& c : cases) {
        const CHorzLine rule = Rule(0, c.width, c.text);
        int x1 = 0;
        int x2 = 0;
        rule.GetSpan(c.left, c.right, &x1, &x2);
        EXPECT_EQ(x1, c.x1) << (c.text ? c.text : "none");
        EXPECT_EQ(x2, c.x2) << (c.text ? c.text : "none");
    }
    // The refused share leaves the width at -1 while the percent flag stays set, so the flag alone
    // does not tell that there is a width.
    EXPECT_TRUE(Rule(0, 150, "150%").IsWidthPercent());
    EXPECT_EQ(Rule(0, 150, "150%").GetWidth(), -1);
}

TEST_F(HtmlTest, ShadedRuleBesideAFloat)
{
    CHorzLine rule = Rule(4, 50, "50%");
    rule.SetOwner(&doc);
    // 20 for the base size of 12 plus 2 for the thickness beyond 2; the places expected below rest
    // on this height.
    ASSERT_EQ(rule.GetHeight(), 22);
    CHTMLFlowMargins margins;
    margins.SetBounds(0, 600);
    // Added while the flow starts at 0. Once the bounds move to 20, the float's 120 units push the
    // left side to 140.
    margins.AddFloat(90, 120, 50, 1);
    margins.SetBounds(20, 620);  // drawn 20 units in
    auto dc = CDC::Recording();
    // Draw returns the y below the rule, 100 + 22, which is where the next block goes.
    EXPECT_EQ(rule.Draw(dc.get(), CRect(0, 0, 800, 600), margins, 20, 100), 122);
    EXPECT_EQ(rule.GetTop(), 100);
    // The flow is 140 .. 620 at y 100: half of it, centred; the line sits
    // in the middle of the rule's height, with the DC's pen (the stock one).
    const CString shadow = CString("SelectPen(0,0,") + CString(std::to_string(GetSysColor(COLOR_BTNSHADOW))) + ")";
    // Half of 480 is 240, centred in 140 .. 620: 260 to 500. Down the page, (22 - 4) / 2 = 9 puts
    // the top at 109 and the bottom at 113. The dark pen draws the left and top edges, the light
    // one the right and bottom edges, and the last call selects the old pen again.
    const std::vector<CString> want = {
        shadow, "MoveTo(260,113)", "LineTo(260,109)", "LineTo(500,109)",
        "SelectPen(0,0,12632256)", "MoveTo(500,109)", "LineTo(500,113)", "LineTo(260,113)",
        "SelectPen(0,0,0)",
    };
    EXPECT_EQ(CallsNamed(*dc, {"SelectPen", "MoveTo", "LineTo"}), want);

    // On a coloured page the highlight is the system's.
    doc.SetBackgroundColor(PALETTERGB(0, 0, 128));
    // Without this the pens of the first drawing would still come first, and index 1 below would
    // find the old highlight.
    dc->ClearRecordedCalls();
    rule.Draw(dc.get(), CRect(0, 0, 800, 600), margins, 20, 100);
    const CString highlight =
        CString("SelectPen(0,0,") + CString(std::to_string(GetSysColor(COLOR_BTNHIGHLIGHT))) + ")";
    // The second pen selected is the highlight; the first is the shadow.
    EXPECT_EQ(CallsNamed(*dc, {"SelectPen"})[1], highlight);
}

TEST_F(HtmlTest, ColouredRuleIsABar)
{
    CHTMLAttributeList a;
    a.Add(TOKEN_COLOR, 0, "red");
    a.Add(TOKEN_SIZE, 6, "6");
    CHorzLine rule(a);
    EXPECT_TRUE(rule.HasColor());
    rule.SetOwner(&doc);
    CHTMLFlowMargins margins;
    margins.SetBounds(0, 300);
    auto dc = CDC::Recording();
    rule.Draw(dc.get(), CRect(0, 0, 300, 300), margins, 0, 40);
    // A rule of 6 is 20 + 4 = 24 high, so the bar starts (24 - 6) / 2 = 9 below 40 and ends at 55.
    // LineTo is asked for as well, to show that no shaded edge is drawn. The colour is
    // PALETTERGB(255, 0, 0) as a number.
    const std::vector<CString> want = {"FillRect(10,49,290,55,33554687)"};
    EXPECT_EQ(CallsNamed(*dc, {"FillRect", "LineTo"}), want);

    CHTMLAttributeList bad;
    // A colour name that can't be read counts as no colour at all, so such a rule keeps the shaded
    // look.
    bad.Add(TOKEN_COLOR, 0, "nocolour");
    EXPECT_FALSE(CHorzLine(bad).HasColor());
}

// The rule is 20 high, so at 80 its end just touches the clip's top at 100 and it is drawn, while
// at 79 it is not. The scroll position is taken off first: 240 - 50 = 190 lies in the clip, 250 -
// 50 = 200 does not. In print the rule must also start above the page bottom.
TEST_F(HtmlTest, RulesOutsideTheClipOrBelowThePrintedPageAreNotDrawn)
{
    CHorzLine rule = Rule(0);
    rule.SetOwner(&doc);  // 20 high
    CHTMLFlowMargins margins;
    margins.SetBounds(0, 300);
    struct Case {
        BOOL printing;
        int scroll;
        int y;
        bool drawn;
    };
    // Clip 100 .. 200; a printed page ending at 150.
    const Case cases[] = {{FALSE, 0, 79, false}, {FALSE, 0, 80, true},  {FALSE, 0, 199, true},
                          {FALSE, 0, 200, false}, {FALSE, 50, 240, true}, {FALSE, 50, 250, false},
                          {TRUE, 0, 149, true},  {TRUE, 0, 150, false}};
    for (const Case& c : cases) {
        doc.SetPrinting(c.printing);
        doc.SetPageBottom(150);
        doc.SetScrollPos(c.scroll);
        auto dc = CDC::Recording();
        // The returned place and the recorded top are the same whether or not the rule is drawn,
        // and the scroll position does not enter them. Blocks further down depend on this to keep
        // their places.
        EXPECT_EQ(rule.Draw(dc.get(), CRect(0, 100, 300, 200), margins, 0, c.y), c.y + 20);
        EXPECT_EQ(!CallsNamed(*dc, {"LineTo"}).empty(), c.drawn) << c.y << " scroll " << c.scroll;
        EXPECT_EQ(rule.GetTop(), c.y);
    }
}

// A break can only move the page's end up: at 1700 it leaves an end already set at 1600 alone. On
// the screen it changes nothing. It takes no height, so Draw gives back the y it was passed.
TEST_F(HtmlTest, ForcedPageBreakEndsThePrintedPage)
{
    struct Case {
        BOOL printing;
        int y;
        int pageBottom;
        int want;
    };
    // Clip 1000 .. 2000: a break within 5 units of the page top does not
    // end that page.
    const Case cases[] = {{TRUE, 1500, 2000, 1500}, {TRUE, 1005, 2000, 2000}, {TRUE, 1006, 2000, 1006},
                          {TRUE, 2000, 2000, 2000}, {TRUE, 1700, 1600, 1600}, {FALSE, 1500, 2000, 2000}};
    for (const Case& c : cases) {
        doc.SetPrinting(c.printing);
        // Must be set again for each row, since Draw writes the new page end into the shared
        // document.
        doc.SetPageBottom(c.pageBottom);
        CPage page;
        page.SetOwner(&doc);
        CHTMLFlowMargins margins;
        auto dc = CDC::Recording();
        EXPECT_EQ(page.Draw(dc.get(), CRect(0, 1000, 600, 2000), margins, 0, c.y), c.y);
        EXPECT_EQ(doc.GetPageBottom(), c.want) << c.y;
    }
}

// A gap has no characters, so the running character position passes through Layout unchanged at 37
// and becomes the gap's first character. The width it reports is the layout width.
TEST_F(HtmlTest, BlocksLayOutAtTheRunningPlace)
{
    CParagraphSpace gap;
    gap.SetOwner(&doc);
    CHTMLFlowMargins margins;
    margins.SetLayoutWidth(480);
    auto dc = CDC::Recording();
    int width = 0;
    int position = 37;
    EXPECT_EQ(gap.Layout(dc.get(), 120, margins, &width, &position), 14);
    EXPECT_EQ(width, 480);
    EXPECT_EQ(position, 37);
    EXPECT_EQ(gap.GetTop(), 120);
    EXPECT_EQ(gap.GetFirstChar(), 37);
    EXPECT_EQ(gap.GetHitHeight(), 14);
    EXPECT_EQ(gap.GetCharCount(), 0);
    // Outside the clip too, Draw moves the recorded top and returns the y below the gap.
    EXPECT_EQ(gap.Draw(dc.get(), CRect(0, 0, 10, 10), margins, 0, 300), 314);
    EXPECT_EQ(gap.GetTop(), 300);
    EXPECT_TRUE(dc->RecordedCalls().empty());
    CHTMLLinkInfo link;
    CFormControl* control = nullptr;
    EXPECT_FALSE(gap.HitTest(dc.get(), 1, 1, &link, &control));
    // Started at -1 so that the zeros below show that both values were written.
    int lo = -1;
    int hi = -1;
    gap.GetWidthRange(dc.get(), &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 0);
}

// A print copy takes two steps: NewOfSameClass makes a block of the right class, and CopyFrom
// fills it and returns false for a source of another class. The owner is set afterwards, and
// heights then follow the new document's base size instead of being carried over.
TEST_F(HtmlTest, PrintCopiesOfTheSimpleBlocks)
{
    CHTMLAttributeList a;
    a.Add(TOKEN_SIZE, 7, "7");
    a.Add(TOKEN_WIDTH, 40, "40%");
    a.Add(TOKEN_COLOR, 0, "#102030");
    const CHorzLine rule(a);
    const CHeadingSpace heading(2);
    const CParagraphSpace gap;

    CHTMLDocument copyDoc;
    copyDoc.SetFonts("Times New Roman", "Courier New", 24, 0, 0, 0, 0xFFFFFF);
    std::unique_ptr<CSectionBase> ruleCopy = rule.NewOfSameClass();
    // Guards the static_cast further down, which does not check the class itself.
    ASSERT_NE(dynamic_cast<CHorzLine*>(ruleCopy.get()), nullptr);
    ASSERT_TRUE(ruleCopy->CopyFrom(&copyDoc, rule));
    ruleCopy->SetOwner(&copyDoc);
    const auto& r = static_cast<const CHorzLine&>(*ruleCopy);
    EXPECT_EQ(r.GetSize(), 7);
    EXPECT_EQ(r.GetWidth(), 40);
    EXPECT_TRUE(r.IsWidthPercent());
    EXPECT_TRUE(r.HasColor());
    EXPECT_EQ(r.GetColor(), PALETTERGB(0x10, 0x20, 0x30));
    // At base 24 the rule has 20 * 24 / 12 = 40, plus 5 for its thickness of 7.
    EXPECT_EQ(r.GetHeight(), 45);  // recomputed at the copy's base size

    std::unique_ptr<CSectionBase> headingCopy = heading.NewOfSameClass();
    ASSERT_TRUE(headingCopy->CopyFrom(&copyDoc, heading));
    headingCopy->SetOwner(&copyDoc);
    EXPECT_EQ(static_cast<CHeadingSpace&>(*headingCopy).GetLevel(), 2);
    EXPECT_EQ(headingCopy->GetHeight(), 24);

    EXPECT_NE(dynamic_cast<CParagraphSpace*>(gap.NewOfSameClass().get()), nullptr);
    EXPECT_NE(dynamic_cast<CPage*>(CPage().NewOfSameClass().get()), nullptr);
    // A block of another class is not copied.
    EXPECT_FALSE(headingCopy->CopyFrom(&copyDoc, rule));
    EXPECT_FALSE(ruleCopy->CopyFrom(&copyDoc, heading));
}

// Letters stop at the 26th and Roman numbers at 20, so later items repeat Z. or XX. instead of
// running on. A style that is neither gives plain digits, and so does a number below 1 whatever
// the style.
TEST(HtmlListMarkers, OrderedMarkers)
{
    struct Case {
        int number;
        char style;
        const char* want;
    };
    const Case cases[] = {
        {1, 'A', "A."},   {2, 'A', "B."},    {26, 'A', "Z."},   {27, 'A', "Z."},  {1, 'a', "a."},  {30, 'a', "z."},
        {1, 'I', "I."},   {4, 'I', "IV."},   {9, 'I', "IX."},   {14, 'I', "XIV."}, {19, 'I', "XIX."},
        {20, 'I', "XX."}, {25, 'I', "XX."},  {4, 'i', "iv."},   {25, 'i', "xx."},
        {7, '1', "7."},   {123, 'x', "123."}, {0, 'A', "0."},   {-2, 'I', "-2."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrderedListMarker(c.number, c.style), c.want) << c.number << " " << c.style;
}

// Both kinds of marker end 5 units left of the item's x: the bullet spans 40 to 45, and the number
// is drawn at 45 with alignment 26, right and baseline, so a longer number grows to the left.
TEST_F(HtmlTest, MarkersStandLeftOfTheItemText)
{
    auto dc = CDC::Recording();
    DrawListBullet(dc.get(), 50, 100, 16, RGB(0, 128, 0));
    const std::vector<CString> bullet = {"SelectPen(6,1,32768)", "SelectBrush(0,32768,0)", "Ellipse(40,106,45,111)"};
    std::vector<CString> got = CallsNamed(*dc, {"SelectPen", "SelectBrush", "Ellipse"});
    // Keeps the first three calls and drops what comes after the marker is drawn. Had there been
    // fewer, the empty strings added would make the comparison fail.
    got.resize(3);
    EXPECT_EQ(got, bullet);

    CHTMLTextStyle style;
    style.m_face = "Arial";
    style.m_pointSize = 12;
    style.m_color = RGB(200, 0, 0);
    dc->ClearRecordedCalls();
    DrawOrderedMarker(dc.get(), 50, 113, style, "IV.");
    const std::vector<CString> number = {"SelectFont(-16,400,0,0,0,\"Arial\")", "SetTextColor(200)",
                                         "SetTextAlign(26)", "TextOut(45,113,\"IV.\")"};
    got = CallsNamed(*dc, {"SelectFont", "SetTextColor", "SetTextAlign", "TextOut"});
    got.resize(4);
    EXPECT_EQ(got, number);
}
