// The text block: what appending keeps, where lines break, how lines are
// aligned and raised for pictures and controls, floats at the start and in
// the middle of a line, CLEAR, sub- and superscripts, list markers, width
// ranges and preformatted text. In the test font every character of the
// base size is 8 units wide, lines are 16 tall with a descent of 3.
#include <gtest/gtest.h>

#include <string>

#include "html/ListItems.h"
#include "html/Preformated.h"
#include "html/Section.h"
#include "tests/html/FakePage.h"

namespace {

class HtmlSectionTest : public HtmlTest {
protected:
    template <class Block = CSection>
    Block* Add(std::unique_ptr<Block> block)
    {
        return static_cast<Block*>(doc.AddBlock(std::move(block)));
    }
    CSection* Paragraph(const char* text, int alignment = CSection::ALIGN_LEFT)
    {
        auto block = std::make_unique<CSection>(0, TextStyle(doc), CHTMLLinkInfo(), alignment, 0);
        block->AppendText(text);
        return Add(std::move(block));
    }
    int LayOut(int width)
    {
        int widest = 0;
        int position = 0;
        return doc.Layout(dc.get(), 0, width, &widest, &position);
    }
    void DrawAll(int x = 0)
    {
        dc->ClearRecordedCalls();
        doc.Draw(dc.get(), CRect(0, 0, 2000, 2000), 2000, x, 0);
    }

    std::unique_ptr<CDC> dc = CDC::Recording();
};

// The lines' characters, with '#' for a picture and '@' for a control.
std::vector<std::string> Lines(const CSection& block)
{
    std::vector<std::string> out;
    for (const CSectionLine& line : block.GetLines()) {
        std::string text = block.GetText().Mid(line.start, line.count).str();
        for (char& c : text)
            c = c == CSection::kImageMarker ? '#' : c == CSection::kControlMarker ? '@' : c;
        out.push_back(text);
    }
    return out;
}

CHTMLAttributeList Picture(const char* align, int width, int height)
{
    CHTMLAttributeList a;
    if (align)
        a.Add(TOKEN_ALIGN, 0, align);
    a.Add(TOKEN_WIDTH, width, std::to_string(width).c_str());
    a.Add(TOKEN_HEIGHT, height, std::to_string(height).c_str());
    return a;
}

}  // namespace

TEST_F(HtmlSectionTest, AppendingKeepsOneSpaceBetweenWords)
{
    struct Case {
        std::vector<const char*> appends;
        const char* want;
    };
    const Case cases[] = {
        {{"a ", " b"}, "a b"},      {{" x"}, "x"},     {{"  x"}, " x"},    {{"a  b"}, "a  b"},
        {{"a", " b"}, "a b"},       {{"a", ""}, "a"},  {{" "}, ""},        {{"a ", " "}, "a "},
    };
    for (const Case& c : cases) {
        CSection block(0, TextStyle(doc), CHTMLLinkInfo(), CSection::ALIGN_LEFT, 0);
        for (const char* text : c.appends)
            block.AppendText(text);
        EXPECT_EQ(block.GetText(), c.want) << c.appends[0];
    }

    // A space after nothing but floating pictures is dropped; after an
    // inline one it stays.
    CSection floated(0, TextStyle(doc), CHTMLLinkInfo(), CSection::ALIGN_LEFT, 0);
    floated.AddImage(Picture("left", 10, 10));
    floated.AddImage(Picture("right", 10, 10));
    floated.AppendText(" text");
    EXPECT_EQ(floated.GetText(), "\x04\x04text");
    CSection inlined(0, TextStyle(doc), CHTMLLinkInfo(), CSection::ALIGN_LEFT, 0);
    inlined.AddImage(Picture(nullptr, 10, 10));
    inlined.AppendText(" text");
    EXPECT_EQ(inlined.GetText(), "\x04 text");

    CPreformated pre(0, TextStyle(doc), CHTMLLinkInfo(), CSection::ALIGN_LEFT, 0);
    pre.AppendText("  a ");
    pre.AppendText(" b");
    EXPECT_EQ(pre.GetText(), "  a  b");
}

TEST_F(HtmlSectionTest, TwentyThousandCharactersAndNoMore)
{
    CSection* block = Paragraph(std::string(20000, 'a').c_str());
    block->AppendText("b");  // exactly at the limit still takes text
    EXPECT_EQ(block->GetTextLength(), 20001);
    block->AppendText("c");
    EXPECT_EQ(block->GetTextLength(), 20001);
    CHTMLImage* late = block->AddImage(Picture(nullptr, 30, 30));
    EXPECT_EQ(block->GetTextLength(), 20001);  // no marker
    ASSERT_EQ(block->GetImages().GetSize(), 1);

    LayOut(800);
    // One word: it runs over its line.
    EXPECT_EQ(Lines(*block).size(), 1u);
    EXPECT_EQ(block->GetLines()[0].count, 20001);
    DrawAll();
    EXPECT_TRUE(CallsNamed(*dc, {"BitBltImage", "MoveTo", "LineTo"}).empty());
    EXPECT_EQ(late->GetDrawnX(), 0);
    EXPECT_EQ(late->GetDrawnY(), 0);
}

TEST_F(HtmlSectionTest, LinesBreakAtSpacesAndBeforeObjects)
{
    struct Case {
        const char* before;
        int object;  // 0 none, 1 picture, 2 control
        const char* after;
        int width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"aaa bbb ccc", 0, "", 64, {"aaa bbb ", "ccc"}},
        {"aaa bbb ccc", 0, "", 56, {"aaa ", "bbb ccc"}},
        {"aaa bbb ccc", 0, "", 88, {"aaa bbb ccc"}},
        {"aaa bbb", 0, "", 32, {"aaa ", "bbb"}},
        // A word longer than the line runs over and takes its spaces.
        {"abcdefghijkl  mn op", 0, "", 40, {"abcdefghijkl  ", "mn op"}},
        {"abcdefghijkl", 0, "", 40, {"abcdefghijkl"}},
        // An object that does not fit goes to the next line.
        {"aaaa", 1, "bb", 50, {"aaaa", "#bb"}},
        {"aaaa", 2, "bb", 50, {"aaaa", "@bb"}},
        {"aa ", 1, "bb", 50, {"aa ", "#bb"}},
        {"aa ", 1, "bb", 40, {"aa ", "#", "bb"}},
        // One that fits is a place to break after.
        {"aaaa", 1, "bbbbbb", 80, {"aaaa#", "bbbbbb"}},
        {"aaaa", 2, "bbbbbb", 80, {"aaaa@", "bbbbbb"}},
    };
    for (const Case& c : cases) {
        doc.Clear();
        CSection* block = Paragraph(c.before);
        FakeControl control(&doc, block->GetTextLength(), CSize(30, 20));
        if (c.object == 1)
            block->AddImage(Picture(nullptr, 30, 20));
        else if (c.object == 2)
            block->AppendControl(&control);
        block->AppendText(c.after);
        LayOut(c.width);
        EXPECT_EQ(Lines(*block), c.lines) << c.before << " at " << c.width;
    }
}

TEST_F(HtmlSectionTest, AlignmentWithinTheFlow)
{
    struct Case {
        int alignment;
        const char* text;
        int width;
        std::vector<int> xs;
    };
    const Case cases[] = {
        {CSection::ALIGN_LEFT, "abcd", 100, {0}},
        {CSection::ALIGN_CENTER, "abcd", 100, {34}},
        {CSection::ALIGN_RIGHT, "abcd", 100, {68}},
        // Wider than the flow: centred text stays at the left edge, right
        // aligned text starts left of it.
        {CSection::ALIGN_CENTER, "abcdefghijklm", 100, {0}},
        {CSection::ALIGN_RIGHT, "abcdefghijklm", 100, {-4}},
        // Trailing spaces do not count.
        {CSection::ALIGN_CENTER, "ab cd", 24, {4, 4}},
        {CSection::ALIGN_RIGHT, "ab cd", 24, {8, 8}},
    };
    for (const Case& c : cases) {
        doc.Clear();
        CSection* block = Paragraph(c.text, c.alignment);
        LayOut(c.width);
        std::vector<int> xs;
        for (const CSectionLine& line : block->GetLines())
            xs.push_back(line.x);
        EXPECT_EQ(xs, c.xs) << c.alignment << " " << c.text;
    }
}

TEST_F(HtmlSectionTest, FloatAtTheStartTakesTheLineTop)
{
    auto first = std::make_unique<CSection>(0, TextStyle(doc), CHTMLLinkInfo(), CSection::ALIGN_LEFT, 0);
    CHTMLImage* left = first->AddImage(Picture("left", 40, 40));
    first->AppendText("hello world");
    CSection* block = Add(std::move(first));
    CSection* next = Paragraph("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii");
    EXPECT_EQ(LayOut(200), 16 + 48);

    ASSERT_EQ(Lines(*block), std::vector<std::string>{"#hello world"});
    EXPECT_EQ(left->GetFloatX(), 0);
    EXPECT_EQ(block->GetLines()[0].x, 45);  // beside the picture and its HSPACE
    EXPECT_EQ(block->GetHeight(), 16);
    EXPECT_EQ(block->GetHitHeight(), 40);
    // The next block flows beside the float until it ends.
    std::vector<int> xs;
    for (const CSectionLine& line : next->GetLines())
        xs.push_back(line.x);
    EXPECT_EQ(xs, (std::vector<int>{45, 45, 0}));
    EXPECT_EQ(Lines(*next), (std::vector<std::string>{"aaaa bbbb cccc ", "dddd eeee ffff ", "gggg hhhh iiii"}));

    DrawAll(8);
    // The picture at the line's top, the text beside it.
    EXPECT_EQ(left->GetDrawnX(), 8 + 4);
    EXPECT_EQ(left->GetDrawnY(), 0 + 4);
    const std::vector<CString> texts = CallsNamed(*dc, {"TextOut"});
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "TextOut(53,13,\"hello world\")");
}

TEST_F(HtmlSectionTest, FloatInTheMiddleGoesBelowTheLine)
{
    auto first = std::make_unique<CSection>(0, TextStyle(doc), CHTMLLinkInfo(), CSection::ALIGN_LEFT, 0);
    first->AppendText("aaa ");
    CHTMLImage* left = first->AddImage(Picture("left", 40, 40));
    first->AppendText(" bbb");
    auto second = std::make_unique<CSection>(0, TextStyle(doc), CHTMLLinkInfo(), CSection::ALIGN_LEFT, 0);
    second->AppendText("ccc ");
    CHTMLImage* right = second->AddImage(Picture("right", 30, 20));
    second->AppendText(" ddd");
    CSection* block = Add(std::move(first));
    CSection* next = Add(std::move(second));
    LayOut(200);

    EXPECT_EQ(Lines(*block), std::vector<std::string>{"aaa # bbb"});
    EXPECT_EQ(block->GetLines()[0].x, 0);
    EXPECT_EQ(block->GetLines()[0].totalHeight, 16 + 40);
    EXPECT_EQ(block->GetHeight(), 16);
    EXPECT_EQ(block->GetHitHeight(), 56);
    CSectionFlowMargins& margins = doc.GetMargins();
    EXPECT_EQ(margins.LeftEdge(15), 0);
    EXPECT_EQ(margins.LeftEdge(16), 45);
    EXPECT_EQ(margins.LeftEdge(55), 45);
    // The next block starts beside it; its own right float goes below its line.
    EXPECT_EQ(next->GetLines()[0].x, 45);
    EXPECT_EQ(right->GetFloatX(), 200 - 30);
    EXPECT_EQ(margins.RightEdge(31), 200);
    EXPECT_EQ(margins.RightEdge(32), 200 - 35);

    DrawAll();
    EXPECT_EQ(left->GetDrawnX(), 4);
    EXPECT_EQ(left->GetDrawnY(), 16 + 4);
    EXPECT_EQ(right->GetDrawnX(), 170 + 4);
    EXPECT_EQ(right->GetDrawnY(), 32 + 4);
}

TEST_F(HtmlSectionTest, ClearStartsBelowTheFloatsOfItsSide)
{
    struct Case {
        const char* clear;
        const char* text;
        int height;
    };
    // A left float ends at 120 (exclusive) and a right one at 110; the
    // block starts at 100. Any CLEAR but left or right clears both sides.
    const Case cases[] = {
        {"all", "x", 20 + 16}, {"ALL", "", 20},      {"both", "", 20},    {"left", "x", 20 + 16},
        {"Left", "", 20},      {"right", "x", 10 + 16}, {"right", "", 10}, {nullptr, "x", 16},
        {nullptr, "", 0},
    };
    for (const Case& c : cases) {
        CHTMLFlowMargins margins;
        margins.SetLayoutWidth(600);
        margins.SetBounds(0, 600);
        margins.AddFloat(0, 50, 120, 1);
        margins.AddFloat(0, 50, 110, 2);
        CSection block(0, TextStyle(doc), CHTMLLinkInfo(), CSection::ALIGN_LEFT, 0);
        block.SetOwner(&doc);
        CHTMLAttributeList a;
        if (c.clear)
            a.Add(TOKEN_CLEAR, 0, c.clear);
        block.SetClear(a);
        block.AppendText(c.text);
        int width = 0;
        int position = 0;
        EXPECT_EQ(block.Layout(dc.get(), 100, margins, &width, &position), c.height)
            << (c.clear ? c.clear : "none") << " '" << c.text << "'";
    }
}

TEST_F(HtmlSectionTest, SubscriptsAndSuperscripts)
{
    auto made = std::make_unique<CSection>(0, TextStyle(doc), CHTMLLinkInfo(), CSection::ALIGN_LEFT, 0);
    made->AppendText("Ab");
    made->SetStyle(&doc, TextStyle(doc), 0, HTML_SUPERSCRIPT);
    made->AppendText("2");
    made->SetStyle(&doc, TextStyle(doc), 0, HTML_SUBSCRIPT);
    made->AppendText("i");
    made->SetStyle(&doc, TextStyle(doc), 0, HTML_NORMAL);
    made->AppendText("c");
    CSection* block = Add(std::move(made));
    ASSERT_EQ(block->GetRuns().GetSize(), 4);
    EXPECT_EQ(block->GetRuns().GetAt(1)->m_style.m_pointSize, 9);  // three quarters
    EXPECT_EQ(block->GetRuns().GetAt(3)->m_style.m_pointSize, 12);
    LayOut(600);
    ASSERT_EQ(block->GetLines().size(), 1u);
    EXPECT_EQ(block->GetLines()[0].textHeight, 16);
    EXPECT_EQ(block->GetLines()[0].descent, 3);

    DrawAll();
    // Baseline 13; a superscript rises a third of its line height (12), a
    // subscript drops half the line's descent and one more.
    EXPECT_EQ(CallsNamed(*dc, {"TextOut"}),
              (std::vector<CString>{"TextOut(0,13,\"Ab\")", "TextOut(16,9,\"2\")", "TextOut(22,15,\"i\")",
                                    "TextOut(28,13,\"c\")"}));
}

TEST_F(HtmlSectionTest, PicturesAndControlsRaiseTheirLine)
{
    struct Case {
        const char* align;  // null: a control
        int height;
        BOOL baseline;
        int above;
        int below;
    };
    const Case cases[] = {
        {"bottom", 40, FALSE, 27, 0},  // 40 + descent 3 - 16
        {"top", 40, FALSE, 0, 24},
        {"middle", 40, FALSE, 12, 12},
        {"middle", 41, FALSE, 13, 12},
        {"left", 40, FALSE, 0, 0},
        {nullptr, 30, FALSE, 14, 0},
        {nullptr, 30, TRUE, 17, 0},
        {nullptr, 10, FALSE, 0, 0},
    };
    for (const Case& c : cases) {
        doc.Clear();
        CSection* block = Paragraph("ab ");
        FakeControl control(&doc, block->GetTextLength(), CSize(20, c.height), c.baseline);
        if (c.align)
            block->AddImage(Picture(c.align, 30, c.height));
        else
            block->AppendControl(&control);
        block->AppendText(" cd");
        LayOut(600);
        ASSERT_EQ(block->GetLines().size(), 1u);
        const CSectionLine& line = block->GetLines()[0];
        EXPECT_EQ(line.above, c.above) << (c.align ? c.align : "control") << " " << c.height;
        EXPECT_EQ(line.below, c.below) << (c.align ? c.align : "control") << " " << c.height;
        EXPECT_EQ(block->GetHeight(), 16 + c.above + c.below);
    }
}

TEST_F(HtmlSectionTest, ControlWindowsArePlacedOnTheScreenAndPaintedOnPaper)
{
    FakePageWindow window;
    doc.SetPageWindow(&window);
    auto form = std::make_unique<CHTMLForm>(&doc);
    CHTMLForm* f = doc.AddForm(std::move(form));
    CSection* block = Paragraph("Name: ");
    auto* edit = static_cast<FakeControl*>(
        f->AddControl(std::make_unique<FakeControl>(&doc, block->GetTextLength(), CSize(80, 24))));
    block->AppendControl(edit);
    block->AppendText(" ");
    auto* check = static_cast<FakeControl*>(
        f->AddControl(std::make_unique<FakeControl>(&doc, block->GetTextLength(), CSize(13, 13), TRUE)));
    block->AppendControl(check);
    auto* hidden = static_cast<FakeControl*>(
        f->AddControl(std::make_unique<FakeControl>(&doc, block->GetTextLength(), CSize(0, 0))));
    block->AppendControl(hidden);
    block->AppendText("done");
    EXPECT_EQ(doc.GetControls().size(), 3u);
    LayOut(600);
    ASSERT_EQ(block->GetLines().size(), 1u);
    EXPECT_EQ(block->GetLines()[0].above, 8);  // the edit, 24 tall, on the text bottom

    doc.SetScrollPos(10);
    DrawAll(8);
    // Text bottom at 24; the edit stands on it, the check box on the
    // baseline, both moved up by the scroll.
    EXPECT_EQ(edit->placedAt, CPoint(8 + 48, 24 - 24 - 10));
    EXPECT_EQ(check->placedAt, CPoint(8 + 48 + 80 + 8, 24 - 13 - 3 - 10));
    EXPECT_TRUE(edit->IsPlaced());
    EXPECT_TRUE(edit->shown);
    EXPECT_EQ(hidden->placedAt, CPoint(-1, -1));
    EXPECT_FALSE(hidden->IsPlaced());
    EXPECT_EQ(edit->paintedAt, CPoint(-1, -1));
    // The control without a window takes no room.
    const std::vector<CString> texts = CallsNamed(*dc, {"TextOut"});
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2], "TextOut(157,11,\"done\")");

    // A new scroll position has them placed again; the same one does not.
    doc.SetScrollPos(10);
    EXPECT_TRUE(edit->IsPlaced());
    doc.SetScrollPos(0);
    EXPECT_FALSE(edit->IsPlaced());
    EXPECT_FALSE(check->IsPlaced());
    EXPECT_TRUE(doc.AreControlsToPlace());

    window.visible = FALSE;
    DrawAll();
    EXPECT_FALSE(edit->shown);

    doc.SetPrinting(TRUE);
    edit->placedAt = CPoint(-1, -1);
    DrawAll();
    EXPECT_EQ(edit->paintedAt, CPoint(48, 0));
    EXPECT_EQ(check->paintedAt, CPoint(48 + 80 + 8, 8));
    EXPECT_EQ(edit->placedAt, CPoint(-1, -1));
    doc.SetPageWindow(nullptr);
}

TEST_F(HtmlSectionTest, ListItemsDrawTheirMarkersLeftOfTheText)
{
    CHTMLTextStyle green = TextStyle(doc);
    green.m_color = RGB(0, 128, 0);
    CUListItem* bullet = Add(std::make_unique<CUListItem>(1, green, CHTMLLinkInfo(), 0));
    bullet->AppendText("first");
    auto plainMade = std::make_unique<CUListItem>(1, green, CHTMLLinkInfo(), 0);
    plainMade->SetNoBullet(TRUE);
    plainMade->AppendText("plain");
    Add(std::move(plainMade));
    COListItem* numbered = Add(std::make_unique<COListItem>(2, 4, 'I', green, CHTMLLinkInfo(), 0));
    numbered->AppendText("fourth");
    CDListItem* definition = Add(std::make_unique<CDListItem>(1, green, CHTMLLinkInfo(), 0));
    definition->AppendText("term");
    LayOut(600);
    EXPECT_EQ(bullet->GetLineStartX(), 35);
    EXPECT_EQ(numbered->GetLineStartX(), 70);
    EXPECT_EQ(definition->GetLineStartX(), 35);
    EXPECT_EQ(numbered->GetIndent(), 70);

    DrawAll(8);
    // One bullet (the plain item has none), from 10 to 5 left of the text.
    EXPECT_EQ(CallsNamed(*dc, {"Ellipse"}), std::vector<CString>{"Ellipse(33,6,38,11)"});
    std::vector<CString> texts = CallsNamed(*dc, {"TextOut"});
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0], "TextOut(43,13,\"first\")");
    EXPECT_EQ(texts[2], "TextOut(73,45,\"IV.\")");  // right-aligned, 5 left of the text
    EXPECT_EQ(texts[3], "TextOut(78,45,\"fourth\")");
    EXPECT_EQ(texts[4], "TextOut(43,61,\"term\")");

    // Print copies keep the item's marker settings.
    CHTMLDocument copy(doc, CHTMLDocument::PrintCopy{});
    ASSERT_EQ(copy.GetBlockCount(), 4);
    EXPECT_TRUE(static_cast<CUListItem*>(copy.GetBlock(1))->HasNoBullet());
    const auto* numberedCopy = dynamic_cast<COListItem*>(copy.GetBlock(2));
    ASSERT_NE(numberedCopy, nullptr);
    EXPECT_EQ(numberedCopy->GetNumberStyle(), 'I');
    EXPECT_EQ(numberedCopy->GetItemNumber(), 4);
    EXPECT_EQ(numberedCopy->GetMarkerKind(), CSection::MARKER_ORDERED);
    EXPECT_EQ(dynamic_cast<CDListItem*>(copy.GetBlock(3))->GetMarkerKind(), CSection::MARKER_DEFINITION);
}

TEST_F(HtmlSectionTest, WidthRanges)
{
    CSection* words = Paragraph("ab abcdef abc");
    int lo = -1;
    int hi = -1;
    words->GetWidthRange(dc.get(), &lo, &hi);
    EXPECT_EQ(lo, 48);
    EXPECT_EQ(hi, 13 * 8);

    // A float adds its width and gap to both; an inline picture is a word
    // of its own, and a percentage-wide one counts for nothing.
    auto made = std::make_unique<CUListItem>(1, TextStyle(doc), CHTMLLinkInfo(), 0);
    made->AppendText("ab ");
    made->AddImage(Picture("left", 40, 10));
    made->AddImage(Picture(nullptr, 70, 10));
    CHTMLAttributeList percent = Picture(nullptr, 0, 10);
    percent.Add(TOKEN_WIDTH, 50, "50%");
    made->AddImage(percent);
    made->AppendText("abc");
    CUListItem* item = Add(std::move(made));
    item->GetWidthRange(dc.get(), &lo, &hi);
    EXPECT_EQ(lo, 70 + 45 + 35);
    EXPECT_EQ(hi, 45 + (24 + 70 + 50 + 24) + 35);  // the percentage picture measures as WIDTH

    CSection empty(0, TextStyle(doc), CHTMLLinkInfo(), CSection::ALIGN_LEFT, 0);
    empty.GetWidthRange(dc.get(), &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 0);
}

TEST_F(HtmlSectionTest, PreformattedTextNeverWraps)
{
    // Blocks join the page once they are filled.
    auto filled = std::make_unique<CPreformated>(0, TextStyle(doc), CHTMLLinkInfo(), CSection::ALIGN_LEFT, 0);
    filled->AppendText("line  with   spaces that runs on");
    CPreformated* pre = Add(std::move(filled));
    CPreformated* empty = Add(std::make_unique<CPreformated>(0, TextStyle(doc), CHTMLLinkInfo(),
                                                              CSection::ALIGN_LEFT, 0));
    EXPECT_EQ(empty->GetText(), " ");  // an empty PRE still takes a line
    int widest = 0;
    int position = 0;
    EXPECT_EQ(doc.Layout(dc.get(), 0, 100, &widest, &position), 32);
    EXPECT_EQ(Lines(*pre).size(), 1u);
    EXPECT_EQ(widest, 32 * 8);
    EXPECT_EQ(doc.GetMargins().GetLayoutWidth(), 100);

    int lo = 0;
    int hi = 0;
    pre->GetWidthRange(dc.get(), &lo, &hi);
    EXPECT_EQ(lo, 256);
    EXPECT_EQ(hi, 256);
    pre->AppendText(std::string(70, 'x').c_str());
    pre->GetWidthRange(dc.get(), &lo, &hi);
    EXPECT_EQ(lo, 500);
    EXPECT_EQ(hi, (32 + 70) * 8);

    LayOut(100);
    doc.Draw(dc.get(), CRect(0, 0, 600, 600), 100, 8, 0);
    const std::vector<CString> texts = CallsNamed(*dc, {"ExtTextOut"});
    ASSERT_EQ(texts.size(), 2u);
    // Clipped to the drawing area of the list, from the line top to the text bottom.
    EXPECT_EQ(texts[0], CString("ExtTextOut(8,13,4,8,0,108,16,\"line  with   spaces that runs on") +
                            std::string(70, 'x').c_str() + "\")");
}
