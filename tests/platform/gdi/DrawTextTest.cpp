// DrawText with the fixed-metric test font: every character 8 pixels wide,
// lines 16 pixels high, so rectangles and positions are exact.
#include <gtest/gtest.h>

#include "tests/platform/gdi/GdiTestSupport.h"

namespace {

// Text is drawn or measured through a DC holding the test font, and the results are checked as
// exact rectangles, return values and single pixels. Since a string's cell is 8 pixels per
// character by 16, each expected position follows from simple arithmetic. Drawing tests mostly use
// an opaque background in a distinct colour, so a cell's edges can be probed without knowing the
// glyph shapes. A fresh TestFontDC per case keeps text settings from leaking into the next one.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kCell = RGB(0, 200, 0);

// Selects the font once at construction, and keeps it as a member so that it lives as long as the
// canvas whose DC uses it.
struct TestFontDC {
    Canvas canvas;
    CFont font;
    explicit TestFontDC(int w = 200, int h = 100) : canvas(w, h)
    {
        LOGFONT lf = MakeLogFont(kTestFontFace, -16);
        font.CreateFontIndirect(&lf);
        canvas.dc->SelectObject(&font);
    }
    CDC& dc() { return *canvas.dc; }
};

// Rectangles are measured from (10, 20), so expect.right is 10 plus the widest line and
// expect.bottom is 20 plus height, which is also DrawText's return value.
struct CalcCase {
    const char* text;
    int width;  // of the rectangle the text is measured in
    UINT format;
    CRect expect;
    int height;
};

// At width 60 "Hello world" needs 88 pixels, so it breaks after "Hello": right is 10 + 40, and the
// spaces at the break add nothing. Ten letters at width 30 go three to a line, making four lines.
// With an ellipsis, width 50 holds six cells, three letters and three dots, so right is 58. The
// tab moves to column 64 and x ends at 72, giving 82. A line break under DT_SINGLELINE takes no
// width.
const CalcCase kCalcCases[] = {
    {"Hello", 200, DT_SINGLELINE, CRect(10, 20, 50, 36), 16},
    {"Hello", 20, DT_SINGLELINE, CRect(10, 20, 50, 36), 16},
    {"Hello world", 60, DT_WORDBREAK, CRect(10, 20, 50, 52), 32},
    {"Hello world", 100, DT_WORDBREAK, CRect(10, 20, 98, 36), 16},
    {"Hello   world", 60, DT_WORDBREAK, CRect(10, 20, 50, 52), 32},
    {"aaaaaaaaaa", 30, DT_WORDBREAK, CRect(10, 20, 34, 84), 64},
    {"One\nTwo\r\nThree", 200, 0, CRect(10, 20, 50, 68), 48},
    {"One\n\nTwo", 200, 0, CRect(10, 20, 34, 68), 48},
    {"One\nTwo", 200, DT_SINGLELINE, CRect(10, 20, 58, 36), 16},
    {"&File", 200, DT_SINGLELINE, CRect(10, 20, 42, 36), 16},
    {"&File", 200, DT_SINGLELINE | DT_NOPREFIX, CRect(10, 20, 50, 36), 16},
    {"a&&b", 200, DT_SINGLELINE, CRect(10, 20, 34, 36), 16},
    {"abcdefghij", 50, DT_SINGLELINE | DT_END_ELLIPSIS, CRect(10, 20, 58, 36), 16},
    {"abcdef", 48, DT_SINGLELINE | DT_END_ELLIPSIS, CRect(10, 20, 58, 36), 16},
    // Words are not broken: the long first one is cut, the last gets "...".
    {"abcdefgh ijklmnop", 50, DT_WORDBREAK | DT_END_ELLIPSIS, CRect(10, 20, 58, 52), 32},
    {"abcdefgh ij", 50, DT_WORDBREAK | DT_END_ELLIPSIS, CRect(10, 20, 58, 52), 32},
    {"Tab\tx", 200, DT_SINGLELINE | DT_EXPANDTABS, CRect(10, 20, 82, 36), 16},
    {"", 200, DT_SINGLELINE, CRect(10, 20, 10, 20), 0},
    {"first second third", 100, DT_WORDBREAK | DT_CENTER, CRect(10, 20, 106, 52), 32},
};

}  // namespace

TEST(GdiDrawText, CalcRectGivesExactSizes)
{
    TestFontDC t;
    for (const CalcCase& c : kCalcCases) {
        // The bottom of 30 is less than one line, so a correct result shows that the height comes
        // from the text and not from the rectangle passed in.
        CRect r(10, 20, 10 + c.width, 30);
        const int h = t.dc().DrawText(c.text, &r, c.format | DT_CALCRECT);
        EXPECT_EQ(r, c.expect) << '"' << c.text << '"' << " format " << c.format;
        EXPECT_EQ(h, c.height) << '"' << c.text << '"';
    }
    // Measuring draws nothing.
    EXPECT_EQ(t.canvas.CountAll(kWhite), 200 * 100);
}

TEST(GdiDrawText, PositionsForTheAlignmentFlags)
{
    struct Case {
        UINT format;
        CPoint cell;  // top-left of the 16 x 16 cell of "Hi"
        int result;
    };
    // In a 100 x 40 rectangle, centring gives (100 - 16) / 2 = 42 and (40 - 16) / 2 = 12. The
    // result is the distance from the rectangle's top to the bottom of the text, so it includes
    // the vertical offset: 12 + 16 = 28.
    const Case cases[] = {
        {DT_SINGLELINE, {0, 0}, 16},
        {DT_SINGLELINE | DT_CENTER | DT_VCENTER, {42, 12}, 28},
        {DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, {84, 24}, 40},
        {DT_SINGLELINE | DT_RIGHT | DT_VCENTER, {84, 12}, 28},
        {DT_CENTER | DT_VCENTER, {42, 0}, 16},  // vertical centring needs one line
    };
    for (const Case& c : cases) {
        TestFontDC t;
        t.dc().SetBkMode(OPAQUE);
        t.dc().SetBkColor(kCell);
        CRect r(0, 0, 100, 40);
        EXPECT_EQ(t.dc().DrawText("Hi", &r, c.format), c.result) << c.format;
        const Canvas& cv = t.canvas;
        EXPECT_EQ(cv.At(c.cell.x, c.cell.y), kCell) << c.format;
        EXPECT_EQ(cv.At(c.cell.x + 15, c.cell.y + 15), kCell) << c.format;
        // For a cell at column 0 this probes x = -1, outside the canvas, where CLR_INVALID is
        // expected instead of a colour.
        EXPECT_EQ(cv.At(c.cell.x - 1, c.cell.y), c.cell.x ? kWhite : CLR_INVALID) << c.format;
        EXPECT_EQ(cv.At(c.cell.x + 16, c.cell.y + 15), kWhite) << c.format;
        EXPECT_EQ(cv.At(c.cell.x, c.cell.y + 16), kWhite) << c.format;
    }
}

TEST(GdiDrawText, ClippingAndEditControlLines)
{
    {
        TestFontDC t;
        t.dc().SetBkMode(OPAQUE);
        t.dc().SetBkColor(kCell);
        CRect r(0, 0, 20, 16);
        t.dc().DrawText("Longer text", &r, DT_SINGLELINE);
        // Row 1 is above every glyph of the text.
        EXPECT_EQ(t.canvas.At(19, 1), kCell);
        EXPECT_EQ(t.canvas.At(20, 1), kWhite);
        // Eleven characters take 88 pixels, so without clipping column 80 is painted and column 88
        // is the first one left white.
        t.dc().DrawText("Longer text", &r, DT_SINGLELINE | DT_NOCLIP);
        EXPECT_EQ(t.canvas.At(80, 1), kCell);
        EXPECT_EQ(t.canvas.At(88, 1), kWhite);
    }
    for (const bool edit : {false, true}) {
        TestFontDC t;
        t.dc().SetBkMode(OPAQUE);
        t.dc().SetBkColor(kCell);
        CRect r(0, 0, 30, 40);
        // Only three characters fit in 30 pixels, so each word gets its own line and the text is
        // 48 high in a 40-high rectangle. By default the third line is drawn down to row 39 and
        // the result is still 48; DT_EDITCONTROL drops that line and returns 32.
        const int h = t.dc().DrawText("aa bb cc", &r, DT_WORDBREAK | (edit ? DT_EDITCONTROL : 0));
        // The third line (rows 32..47) is only partly inside.
        EXPECT_EQ(t.canvas.At(1, 35) == kCell, !edit);
        EXPECT_EQ(t.canvas.At(1, 45), kWhite);
        EXPECT_EQ(t.canvas.At(14, 20), kCell);  // beside the stem of the b
        EXPECT_EQ(h, edit ? 32 : 48);
    }
}

TEST(GdiDrawText, MnemonicUnderlineAndEllipsisGlyphs)
{
    TestFontDC t;
    CRect r(0, 0, 100, 20);
    t.dc().SetTextColor(RGB(0, 0, 0));
    t.dc().SetBkMode(TRANSPARENT);
    t.dc().DrawText("a&bc", &r, DT_SINGLELINE);
    // The underline sits under the second cell only, below the baseline.
    int under = 0, elsewhere = 0;
    // Rows 13 to 15 lie below the baseline, and a, b and c have no descenders, so with a
    // transparent background ink found there is the underline.
    for (int x = 0; x < 24; ++x)
        for (int y = 13; y < 16; ++y) {
            const bool ink = t.canvas.At(x, y) == RGB(0, 0, 0);
            (x >= 8 && x < 16 ? under : elsewhere) += ink ? 1 : 0;
        }
    EXPECT_GE(under, 8);
    EXPECT_EQ(elsewhere, 0);

    // Recording shows what was asked, and measuring works without an image.
    auto rec = CDC::Recording();
    CFont font;
    LOGFONT lf = MakeLogFont(kTestFontFace, -16);
    font.CreateFontIndirect(&lf);
    rec->SelectObject(&font);
    CRect m(0, 0, 50, 0);
    EXPECT_EQ(rec->DrawText("abcdefghij", &m, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT), 16);
    EXPECT_EQ(m, CRect(0, 0, 48, 16));
    ASSERT_FALSE(rec->RecordedCalls().empty());
    // 33824 is DT_SINGLELINE (32) + DT_CALCRECT (1024) + DT_END_ELLIPSIS (32768). The rectangle is
    // recorded as passed in, not as the measured 48 x 16.
    EXPECT_EQ(rec->RecordedCalls().back().ToString(), "DrawText(0,0,50,0,33824,\"abcdefghij\")");
}

TEST(GdiDrawText, TextOutAlignmentAndExtents)
{
    TestFontDC t;
    CDC& dc = t.dc();
    EXPECT_EQ(dc.GetTextExtent("abc"), CSize(24, 16));
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmAscent, 13);
    EXPECT_EQ(tm.tmDescent, 3);
    EXPECT_EQ(tm.tmAveCharWidth, 8);
    int fit = 0;
    int dx[5] = {};
    SIZE size{};
    // Two characters take 16 of the 20 pixels and a third would need 24, so fit is 2; the running
    // widths and the size still cover all five.
    dc.GetTextExtentExPoint("abcde", 5, 20, &fit, dx, &size);
    EXPECT_EQ(fit, 2);
    EXPECT_EQ(dx[4], 40);
    EXPECT_EQ(CSize(size), CSize(40, 16));
    int widths[3] = {};
    dc.GetCharWidth('a', 'c', widths);
    EXPECT_EQ(widths[2], 8);
    CString face;
    dc.GetTextFace(face);
    EXPECT_EQ(face, kTestFontFace);

    struct Case {
        UINT align;
        CPoint cell;
    };
    // The 16 x 16 cell of "ab" is placed around (50, 40): right alignment starts at 50 - 16 = 34,
    // centring at 42, baseline at 40 - 13 = 27 and bottom at 40 - 16 = 24.
    const Case cases[] = {
        {TA_LEFT | TA_TOP, {50, 40}},
        {TA_RIGHT | TA_TOP, {34, 40}},
        {TA_CENTER | TA_TOP, {42, 40}},
        {TA_LEFT | TA_BASELINE, {50, 27}},
        {TA_LEFT | TA_BOTTOM, {50, 24}},
    };
    for (const Case& c : cases) {
        TestFontDC u;
        u.dc().SetTextAlign(c.align);
        u.dc().SetBkColor(kCell);
        u.dc().TextOut(50, 40, "ab");
        EXPECT_EQ(u.canvas.At(c.cell.x, c.cell.y), kCell) << c.align;
        EXPECT_EQ(u.canvas.At(c.cell.x + 15, c.cell.y + 15), kCell) << c.align;
        EXPECT_EQ(u.canvas.At(c.cell.x - 1, c.cell.y), kWhite) << c.align;
        EXPECT_EQ(u.canvas.At(c.cell.x + 16, c.cell.y), kWhite) << c.align;
    }

    // Updating the current position moves it by the text's width.
    TestFontDC cp;
    cp.dc().SetTextAlign(TA_UPDATECP);
    cp.dc().MoveTo(5, 5);
    // With TA_UPDATECP the coordinates given here are ignored: text starts at (5, 5) and the
    // position ends at 5 + 24 = 29.
    cp.dc().TextOut(0, 0, "abc");
    EXPECT_EQ(cp.dc().GetCurrentPosition(), CPoint(29, 5));

    // ExtTextOut: opaque rectangle, clipping and own advances.
    TestFontDC e;
    e.dc().SetBkMode(TRANSPARENT);
    e.dc().SetBkColor(kCell);
    CRect box(10, 10, 30, 30);
    // ETO_OPAQUE fills the 20 x 20 box even with empty text and a transparent background mode.
    e.dc().ExtTextOut(10, 10, ETO_OPAQUE | ETO_CLIPPED, &box, "", nullptr);
    EXPECT_EQ(e.canvas.Count(kCell, 0, 0, 200, 100), 400);
    const int advances[3] = {20, 20, 20};
    e.dc().SetBkMode(OPAQUE);
    e.dc().SetBkColor(RGB(0, 0, 200));
    // The given advances replace the 8-pixel widths, and the background spans them: 3 * 20 covers
    // columns 100 to 159.
    e.dc().ExtTextOut(100, 50, 0, nullptr, "abc", 3, advances);
    EXPECT_EQ(e.canvas.At(159, 50), RGB(0, 0, 200));
    EXPECT_EQ(e.canvas.At(160, 50), kWhite);
}

TEST(GdiDrawText, TestMetricsSwitchAppliesToEveryFace)
{
    Canvas c(10, 10);
    CFont arial;
    LOGFONT lf = MakeLogFont("Arial", -20);
    arial.CreateFontIndirect(&lf);
    c.dc->SelectObject(&arial);
    const CSize real = c.dc->GetTextExtent("iiii");
    // The switch is global and affects a font that is already selected. It must be turned off
    // again, or later tests would measure with fixed widths; the last check shows that the real
    // widths come back.
    SetTestFontMetrics(true);
    const CSize fixed = c.dc->GetTextExtent("iiii");
    SetTestFontMetrics(false);
    EXPECT_EQ(fixed, CSize(40, 20));
    EXPECT_NE(real, fixed);
    EXPECT_EQ(c.dc->GetTextExtent("iiii"), real);
}
