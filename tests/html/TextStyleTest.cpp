// Text styles and style runs: point sizes become 96-per-inch character
// heights, relative sizes follow the document's base size, and runs are
// found by character position.
#include <gtest/gtest.h>

#include <cstring>

#include "html/HTMLTextRun.h"
#include "html/HTMLTextStyle.h"
#include "tests/html/HtmlTestSupport.h"

namespace {

CHTMLTextStyle Style(const char* face, int points, uint32_t flags = 0)
{
    CHTMLTextStyle s;
    s.m_face = face;
    s.m_pointSize = points;
    s.m_flags = flags;
    return s;
}

}  // namespace

TEST(HtmlTextStyle, PointSizesBecomeCharacterHeights)
{
    struct Case {
        int points;
        int pixels;
    };
    // Points times 96/72, rounded to the nearest: 5 gives 6.67 and so 7, while 10 gives 13.33 and
    // so 13. The fraction is in thirds, so a tie cannot occur.
    const Case cases[] = {{1, 1}, {5, 7}, {7, 9}, {8, 11}, {9, 12}, {10, 13}, {11, 15},
                          {12, 16}, {13, 17}, {14, 19}, {15, 20}, {18, 24}, {24, 32}, {36, 48}};
    for (const Case& c : cases) {
        CHTMLTextStyle s = Style("Arial", c.points);
        LOGFONT lf;
        s.FillLogFont(&lf);
        EXPECT_EQ(lf.lfHeight, -c.pixels) << c.points << " points";
        // FillLogFont also stores the height in the style, as a positive number.
        EXPECT_EQ(s.m_pixelHeight, c.pixels) << c.points << " points";
    }
}

TEST(HtmlTextStyle, FlagsAndFaceReachTheFont)
{
    CHTMLTextStyle s = Style("Courier New", 10, HTML_BOLD | HTML_ITALIC | HTML_UNDERLINE | HTML_STRIKEOUT);
    LOGFONT lf;
    // A leftover width shows that FillLogFont overwrites the field; zero lets the font mapper pick
    // the natural width.
    lf.lfWidth = 7;
    s.FillLogFont(&lf);
    EXPECT_STREQ(lf.lfFaceName, "Courier New");
    EXPECT_EQ(lf.lfWidth, 0);
    EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(lf.lfStrikeOut, 1);

    CHTMLTextStyle plain = Style("Arial", 10);
    // The same LOGFONT is filled again while it still holds bold, italic, underline and strikeout,
    // so a plain style has to reset each of them.
    plain.FillLogFont(&lf);
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_EQ(lf.lfItalic + lf.lfUnderline + lf.lfStrikeOut, 0);
}

TEST(HtmlTextStyle, RelativeSizesFollowTheBaseSize)
{
    struct Case {
        int base;
        int relative;
        int points;
    };
    // Twelfths of the base; halves round away from zero.
    const Case cases[] = {{12, 12, 12}, {10, 18, 15}, {12, 8, 8}, {12, 36, 36}, {10, 14, 12},
                          {9, 10, 8}, {14, 9, 11}, {16, 24, 32}};
    // Traced for two rows: base 9 with relative 10 is 90/12 = 7.5, which becomes 8 points; base 10
    // with relative 14 is 140/12 = 11.67, which becomes 12.
    for (const Case& c : cases) {
        CHTMLDocument doc;
        // The base size has to be in the document first, since SetRelativeSize works out the
        // points from it at the call.
        doc.SetFonts("Times New Roman", "Courier New", c.base, 0, 0, 0, 0xFFFFFF);
        CHTMLTextStyle s;
        s.SetRelativeSize(&doc, c.relative);
        EXPECT_EQ(s.m_relativeSize, c.relative);
        EXPECT_EQ(s.m_pointSize, c.points) << "base " << c.base << " relative " << c.relative;
    }
}

TEST_F(HtmlTest, StyleLendsItsFontOnlyWhileSelected)
{
    auto dc = CDC::Recording();
    CFont own;
    LOGFONT lf;
    std::strcpy(lf.lfFaceName, "Arial");
    lf.lfHeight = -20;
    own.CreateFontIndirect(&lf);
    dc->SelectObject(&own);

    CHTMLTextStyle s = Style("Times New Roman", 12, HTML_BOLD);
    s.m_color = RGB(1, 2, 3);
    const CHTMLTextStyle copy(s);
    EXPECT_EQ(copy.m_face, "Times New Roman");
    EXPECT_EQ(copy.m_flags, static_cast<uint32_t>(HTML_BOLD));
    EXPECT_EQ(copy.m_color, RGB(1, 2, 3));

    // Drops the selection of the DC's own font from the record, so that the list below starts with
    // the style's.
    dc->ClearRecordedCalls();
    s.Select(dc.get());
    // 12 points make a 16-pixel font, whose test characters are 8 units wide.
    EXPECT_EQ(dc->GetTextExtent("ab").cx, 16);
    // Selecting again gives the first font up before making the next.
    s.Select(dc.get());
    s.Restore(dc.get());
    // A second Restore has nothing to give back and selects nothing, which is why the record below
    // ends after four entries.
    s.Restore(dc.get());
    EXPECT_EQ(dc->GetCurrentFont(), &own);
    const std::vector<CString> want = {
        "SelectFont(-16,700,0,0,0,\"Times New Roman\")", "SelectFont(-20,400,0,0,0,\"Arial\")",
        "SelectFont(-16,700,0,0,0,\"Times New Roman\")", "SelectFont(-20,400,0,0,0,\"Arial\")",
    };
    EXPECT_EQ(CallsNamed(*dc, {"SelectFont"}), want);

    // A DC without a font object of its own is left on the stock font, not
    // on the freed one.
    auto bare = CDC::Recording();
    s.Select(bare.get());
    s.Restore(bare.get());
    EXPECT_EQ(bare->GetCurrentFont(), GetStockObject(SYSTEM_FONT));
}

TEST_F(HtmlTest, RunsMeasureOnTheScreen)
{
    CHTMLTextRun run(Style("Times New Roman", 12), 0);
    EXPECT_EQ(run.m_height, 16);
    EXPECT_EQ(run.m_lineHeight, 16);
    EXPECT_EQ(run.m_descent, 3);
    EXPECT_EQ(run.m_overhang, 0);

    run.m_style.SetRelativeSize(&doc, 18);
    int descent = 0;
    // Changing the style after construction does not leave the old measurements standing:
    // GetLineHeight answers for the new size. Relative 18 on a base of 12 is 18 points, or 24
    // pixels.
    EXPECT_EQ(run.GetLineHeight(&descent), 24);
    EXPECT_EQ(descent, 4);

    run.m_verticalPosition = HTML_SUPERSCRIPT;
    run.m_link.Set("a.htm", "main", 3);
    run.m_start = 7;
    const CHTMLTextRun copy(run);
    EXPECT_EQ(copy.m_start, 7);
    EXPECT_EQ(copy.m_verticalPosition, HTML_SUPERSCRIPT);
    EXPECT_EQ(copy.m_link.m_href, "a.htm");
    EXPECT_EQ(copy.m_link.m_target, "main");
    EXPECT_EQ(copy.m_link.m_id, 3);
    // The copy carries the height for the changed style, not the 16 measured when the run was
    // built.
    EXPECT_EQ(copy.m_height, 24);
}

TEST_F(HtmlTest, RunsAreFoundByPosition)
{
    CHTMLTextRunArray runs;
    EXPECT_EQ(runs.RunAt(0), nullptr);
    // Without runs, the distance is to the end of the text: 20 - 3 = 17.
    EXPECT_EQ(runs.CharsToNextRun(3, 20), 17);
    // Added out of order, kept in order of their starts.
    runs.Add(std::make_unique<CHTMLTextRun>(Style("Arial", 12), 12));
    // The array takes ownership of each run through the unique_ptr, so the tests below reach the
    // runs through GetAt.
    runs.Add(std::make_unique<CHTMLTextRun>(Style("Arial", 8), 0));
    runs.Add(std::make_unique<CHTMLTextRun>(Style("Arial", 10), 5));
    ASSERT_EQ(runs.GetSize(), 3);
    EXPECT_EQ(runs.GetAt(0)->m_start, 0);
    EXPECT_EQ(runs.GetAt(2)->m_start, 12);

    struct Case {
        int position;
        int index;
        int toNext;
    };
    // A run owns its start position and ends just before the next start. Position 4 is in run 0
    // with 5-4 = 1 character to go, and 5 is already in run 1 with 12-5 = 7. In the last run the
    // text length, 20, is the end.
    const Case cases[] = {{0, 0, 5}, {4, 0, 1}, {5, 1, 7}, {11, 1, 1}, {12, 2, 8}, {19, 2, 1}};
    for (const Case& c : cases) {
        int index = -1;
        EXPECT_EQ(runs.RunAt(c.position, &index), runs.GetAt(c.index)) << c.position;
        EXPECT_EQ(index, c.index) << c.position;
        EXPECT_EQ(runs.CharsToNextRun(c.position, 20), c.toNext) << c.position;
    }
    // Starting from -1 shows that StyleAt writes the overhang even when it is zero.
    int overhang = -1;
    EXPECT_EQ(runs.StyleAt(6, &overhang), &runs.GetAt(1)->m_style);
    EXPECT_EQ(overhang, 0);
}
