// The shared text and frame routines: text edits, word-wrapped text in a
// rectangle, and the 3-D frames in the page's colours.
#include <gtest/gtest.h>

#include <cstring>

#include "html/Frames.h"
#include "html/TextRoutines.h"
#include "tests/html/HtmlTestSupport.h"

namespace {

// Equal channels make this the same colour in either byte order; it is the lighter edge expected
// on a white page and on a colour printer.
constexpr COLORREF kGrey = 0xC0C0C0;

// Spells a pen selection the way the recording DC logs it. Expectations are compared as text, so
// the colour must be printed in decimal: 0xC0C0C0 becomes 12632256.
CString Pen(int style, int width, COLORREF color)
{
    CString s;
    s.Format("SelectPen(%d,%d,%d)", style, width, static_cast<int>(color));
    return s;
}

// A memory DC still on its first bitmap is one bit deep.
std::unique_ptr<CDC> MonochromeDC()
{
    auto dc = std::make_unique<CDC>();
    dc->CreateCompatibleDC(nullptr);
    // Recording is started by hand because this DC does not come from CDC::Recording(); the tests
    // read their results from the recorded calls.
    dc->StartRecording();
    return dc;
}

void SelectTestFont(CDC& dc, CFont& font, int height)
{
    LOGFONT lf;
    // A negative height asks for the height of the characters themselves, without internal
    // leading.
    lf.lfHeight = -height;
    std::strcpy(lf.lfFaceName, kTestFontFace);
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
}

}  // namespace

TEST(HtmlTextRoutines, DeleteChars)
{
    struct Case {
        const char* text;
        int position;
        int count;
        const char* want;
    };
    // A count past the end is cut to what is left, so deleting 5 from position 2 of "abcd" leaves
    // "ab". A position at the end, or a count of zero or less, changes nothing.
    const Case cases[] = {
        {"abcd", 0, 2, "cd"},  {"abcd", 2, 5, "ab"}, {"abcd", 1, 2, "ad"},
        {"abcd", 4, 1, "abcd"}, {"abcd", 1, 0, "abcd"}, {"abcd", 2, -3, "abcd"},
    };
    for (const Case& c : cases) {
        CString text = c.text;
        DeleteChars(text, c.position, c.count);
        EXPECT_EQ(text, c.want) << c.text << " " << c.position << " " << c.count;
    }
    CString padded = " \t a b \r\n";
    TrimString(padded);
    EXPECT_EQ(padded, "a b");
}

TEST_F(HtmlTest, WrappedTextTakesWholeWordsAndLeavesOutWhatPassesTheBottom)
{
    auto dc = CDC::Recording();
    CFont font;
    SelectTestFont(*dc, font, 10);  // 5 units a character, 10 a line
    EXPECT_EQ(GetLineHeight(dc.get()), 10);
    EXPECT_EQ(GetTextWidth(dc.get(), "abc"), 15);
    EXPECT_EQ(GetTextWidthN(dc.get(), "abc", 2), 10);
    // A count beyond the text measures the whole text: three characters of 5 units give 15.
    EXPECT_EQ(GetTextWidthN(dc.get(), "abc", 9), 15);

    dc->ClearRecordedCalls();
    // 40 units hold eight characters; the over-long word stands alone and
    // is clipped; the last word would pass the bottom.
    DrawWrappedText(dc.get(), 0, 0, 40, 35, "one two   three fourfivesixseven x");
    // "one two " fills the 40 units exactly, and the run of spaces after it yields a single break.
    // A fourth line would start at 30 and end at 40, beyond the bottom at 35. The 4 is
    // ETO_CLIPPED.
    const std::vector<CString> want = {
        "ExtTextOut(0,0,4,0,0,40,35,\"one two \")",
        "ExtTextOut(0,10,4,0,0,40,35,\"three \")",
        "ExtTextOut(0,20,4,0,0,40,35,\"fourfivesixseven \")",
    };
    EXPECT_EQ(CallsNamed(*dc, {"ExtTextOut"}), want);
    EXPECT_EQ(dc->GetTextAlign(), TA_LEFT | TA_TOP);

    dc->ClearRecordedCalls();
    // The rectangle is one unit lower than a line, so not even the first line is drawn.
    DrawWrappedText(dc.get(), 0, 0, 40, 9, "one");
    EXPECT_TRUE(CallsNamed(*dc, {"ExtTextOut"}).empty());
}

TEST_F(HtmlTest, DocumentFrameFollowsThePageAndTheDevice)
{
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    // PALETTERGB sets a flag in the high byte. The white case built the same way expects the
    // colours of plain 0xFFFFFF, so that byte must not affect the choice.
    const COLORREF navy = PALETTERGB(0, 0, 128);
    struct Case {
        BOOL printing;
        bool mono;
        COLORREF background;
        BOOL raised;
        COLORREF topLeft;
        COLORREF bottomRight;
    };
    const Case cases[] = {
        {FALSE, false, 0xFFFFFF, TRUE, kGrey, shadow},
        {FALSE, false, 0xFFFFFF, FALSE, shadow, kGrey},
        {FALSE, false, PALETTERGB(255, 255, 255), FALSE, shadow, kGrey},
        {FALSE, false, navy, TRUE, highlight, shadow},
        {FALSE, false, navy, FALSE, shadow, highlight},
        {TRUE, false, navy, FALSE, shadow, kGrey},
        {TRUE, true, navy, TRUE, 0, 0},
        {TRUE, true, 0xFFFFFF, FALSE, 0, 0},
        // One bit deep but not printing: the colours stand.
        {FALSE, true, 0xFFFFFF, FALSE, shadow, kGrey},
    };
    for (const Case& c : cases) {
        doc.SetPrinting(c.printing);
        doc.SetBackgroundColor(c.background);
        auto dc = c.mono ? MonochromeDC() : CDC::Recording();
        // The odd style, width and colour show that the frame borrows style and width from the
        // selected pen, changes the colour alone, and selects the old pen again at the end.
        CPen dotted(PS_DOT, 3, RGB(1, 2, 3));
        dc->SelectObject(&dotted);
        dc->ClearRecordedCalls();
        doc.DrawFrame(dc.get(), 10, 20, 30, 40, c.raised);
        // The second pen continues from (30,20), where the first stopped, so there is no second
        // MoveTo.
        const std::vector<CString> want = {
            Pen(PS_DOT, 3, c.topLeft), "MoveTo(10,40)", "LineTo(10,20)", "LineTo(30,20)",
            Pen(PS_DOT, 3, c.bottomRight), "LineTo(30,40)", "LineTo(10,40)", Pen(PS_DOT, 3, RGB(1, 2, 3)),
        };
        EXPECT_EQ(CallsNamed(*dc, {"SelectPen", "MoveTo", "LineTo"}), want)
            << "printing " << c.printing << " mono " << c.mono << " raised " << c.raised;
    }
}

TEST_F(HtmlTest, PrintedControlFrame)
{
    auto colour = CDC::Recording();
    DrawControlFrame(colour.get(), 5, 6, 50, 26);
    // The fill takes a width and height, 50-5 and 26-6, while the lines stop at 49 and 25, one
    // unit inside the right and bottom edges.
    const std::vector<CString> want = {
        "FillSolidRect(5,6,45,20,16777215)",
        Pen(PS_INSIDEFRAME, 2, GetSysColor(COLOR_BTNSHADOW)), "MoveTo(5,25)", "LineTo(5,6)", "LineTo(49,6)",
        Pen(PS_INSIDEFRAME, 2, kGrey), "LineTo(49,25)", "LineTo(5,25)", Pen(PS_SOLID, 0, 0),
    };
    EXPECT_EQ(CallsNamed(*colour, {"FillSolidRect", "SelectPen", "MoveTo", "LineTo"}), want);

    auto mono = MonochromeDC();
    DrawControlFrame(mono.get(), 5, 6, 50, 26);
    // Both edges are black here, so one pen serves the whole outline and the second selection
    // drops out.
    const std::vector<CString> monoWant = {
        "FillSolidRect(5,6,45,20,16777215)",
        Pen(PS_INSIDEFRAME, 1, 0), "MoveTo(5,25)", "LineTo(5,6)", "LineTo(49,6)",
        "LineTo(49,25)", "LineTo(5,25)", Pen(PS_SOLID, 0, 0),
    };
    EXPECT_EQ(CallsNamed(*mono, {"FillSolidRect", "SelectPen", "MoveTo", "LineTo"}), monoWant);
}
