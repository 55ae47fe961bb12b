// Caption bars and caption texts: their backgrounds, the shadowed title,
// sizing to the text and the ellipsis of a text too long for its window.
#include "tests/kit/KitTestSupport.h"

#include "kit/CaptionBar.h"
#include "kit/CaptionText.h"
#include "kit/FramePalette.h"
#include "platform/gdi/Resources.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr COLORREF kTeal = RGB(49, 81, 81);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class CaptionTest : public KitWindowTest {
protected:
    void SetUp() override
    {
        KitWindowTest::SetUp();
        CreateTop(m_top, 420, 160);
    }
    static BOOL CreateBar(CCaptionBar& bar, CWnd& parent, BOOL active, CRect rect, UINT id = 200)
    {
        bar.m_active = active;
        return bar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, &parent, id);
    }
    static int Count(const CImageBuffer& img, COLORREF c)
    {
        int n = 0;
        for (int y = 0; y < img.Height(); ++y)
            for (int x = 0; x < img.Width(); ++x)
                n += img.Pixel(x, y) == c ? 1 : 0;
        return n;
    }
    CWnd m_top;
};

}  // namespace

TEST_F(CaptionTest, BarBackgroundsAndShadowedTitle)
{
    const CImageBuffer* tile = FindBitmapResource("IDB_GTILE3");
    const CImageBuffer* green = FindBitmapResource("IDB_DKGREEN2");
    ASSERT_NE(tile, nullptr);
    ASSERT_NE(green, nullptr);

    CCaptionBar active, inactive;
    ASSERT_TRUE(CreateBar(active, m_top, TRUE, CRect(0, 0, 300, 30)));
    ASSERT_TRUE(CreateBar(inactive, m_top, FALSE, CRect(0, 40, 300, 70), 201));
    // The text the bar gives itself until the owner sets another.
    EXPECT_EQ(active.GetWindowText(), "Forms Explorer");
    EXPECT_TRUE(active.m_titleFont.IsCreated());
    EXPECT_EQ(active.m_titleFont.LogFont().lfHeight, -16);
    EXPECT_EQ(active.m_titleFont.LogFont().lfWeight, 900);
    EXPECT_STREQ(active.m_titleFont.LogFont().lfFaceName, "Arial");

    const CImageBuffer a = Snapshot(m_top, active);
    const CImageBuffer i = Snapshot(m_top, inactive);
    // Right of the text only the background shows: the tile repeated from
    // the top-left corner, or the plain dark green.
    for (int y = 0; y < 30; ++y)
        for (int x = 200; x < 300; ++x) {
            ASSERT_EQ(a.Pixel(x, y), tile->Pixel(x % tile->Width(), y % tile->Height())) << x << "," << y;
            ASSERT_EQ(i.Pixel(x, y), green->Pixel(x % green->Width(), y % green->Height())) << x << "," << y;
        }
    // The title: teal over a white shadow one pixel down and right.
    EXPECT_GT(Count(a, kTeal), 50);
    EXPECT_GT(Count(a, kWhite), 10);
    EXPECT_GT(Count(i, kTeal), 50);
    bool shadowBelowRight = false;
    for (int y = 0; y + 1 < 30 && !shadowBelowRight; ++y)
        for (int x = 0; x + 1 < 200; ++x)
            if (a.Pixel(x, y) == kTeal && a.Pixel(x + 1, y + 1) == kWhite) {
                shadowBelowRight = true;
                break;
            }
    EXPECT_TRUE(shadowBelowRight);
}

TEST_F(CaptionTest, BarSizesToItsTextAndStaysWhereItIs)
{
    CCaptionBar bar;
    ASSERT_TRUE(CreateBar(bar, m_top, TRUE, CRect(15, 25, 40, 35)));
    // Test metrics: the 16-pixel title font is 8 pixels a character.
    struct Step {
        const char* text;
        CSize size;
    };
    const Step steps[] = {
        {"Summary", CSize(7 * 8 + 1, 17)},
        {"Federal Refund Summary", CSize(22 * 8 + 1, 17)},  // longer: wider
        {"Tax", CSize(3 * 8 + 1, 17)},
    };
    for (const Step& s : steps) {
        bar.SetWindowText(s.text);
        bar.SizeToText();
        CRect r;
        bar.GetWindowRect(&r);
        m_top.ScreenToClient(&r);
        EXPECT_EQ(r.TopLeft(), CPoint(15, 25)) << s.text;
        EXPECT_EQ(r.Size(), s.size) << s.text;
    }

    // The owner's larger font, once the owner asks for it.
    ASSERT_TRUE(bar.m_ownerFont.CreateFont(-30, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
    bar.SizeToText();
    CRect r;
    bar.GetWindowRect(&r);
    EXPECT_EQ(r.Width(), 3 * 8 + 1);
    bar.m_useOwnerFont = TRUE;
    bar.SizeToText();
    bar.GetWindowRect(&r);
    EXPECT_EQ(r.Size(), CSize(3 * 15 + 1, 31));

    // Destroying deletes both fonts it holds.
    bar.DestroyWindow();
    EXPECT_FALSE(bar.m_titleFont.IsCreated());
    EXPECT_FALSE(bar.m_ownerFont.IsCreated());
}

TEST_F(CaptionTest, BarKeepsItsTitleOffTheEdgesWhenItHasRoom)
{
    // Where the teal letters start in a bar of the size given.
    auto inkAt = [&](CSize size) {
        CCaptionBar bar;
        EXPECT_TRUE(CreateBar(bar, m_top, FALSE, CRect(CPoint(0, 0), size)));
        bar.SetWindowText("Tax");
        const CImageBuffer shot = Snapshot(m_top, bar);
        CPoint ink(size.cx, size.cy);
        for (int y = 0; y < shot.Height(); ++y)
            for (int x = 0; x < shot.Width(); ++x)
                if (shot.Pixel(x, y) == kTeal) {
                    ink.x = std::min<int>(ink.x, x);
                    ink.y = std::min<int>(ink.y, y);
                }
        return ink;
    };
    // "Tax" in the title font: 3 * 8 + 1 by 17 with its shadow.
    const CPoint corner = inkAt(CSize(25, 17));
    struct Case {
        CSize bar;
        CSize offset;   // from where a bar sized to the text shows it
    };
    const Case cases[] = {
        {CSize(200, 37), CSize(10, 10)},   // centred on the height, as far from the left
        {CSize(200, 17), CSize(4, 0)},      // no height to spare: a small left margin still
        {CSize(27, 17), CSize(2, 0)},       // only as much margin as the width spares
    };
    for (const Case& c : cases)
        EXPECT_EQ(inkAt(c.bar) - corner, c.offset) << c.bar.cx << "x" << c.bar.cy;
}

TEST_F(CaptionTest, TextMeasuresWithoutResizingAndShowsWhatLiesBehind)
{
    CCaptionText text;
    ASSERT_TRUE(text.Create(nullptr, "Form 1040", WS_CHILD | WS_VISIBLE, CRect(10, 10, 300, 40), &m_top, 300));
    EXPECT_EQ(text.SizeToText(), CSize(9 * 8 + 1, 17));
    text.m_small = TRUE;
    EXPECT_EQ(text.SizeToText(), CSize(9 * 7 + 1, 14));
    CRect r;
    text.GetWindowRect(&r);
    EXPECT_EQ(r.Size(), CSize(290, 30));

    // It erases nothing: the parent's white stays around the letters.
    const CImageBuffer shot = Snapshot(m_top, text);
    EXPECT_EQ(shot.Pixel(2, 2), kWhite);
    EXPECT_EQ(shot.Pixel(287, 27), kWhite);
    EXPECT_GT(Count(shot, kTeal), 30);
}

TEST_F(CaptionTest, TextTooLongForItsWindowEndsInAnEllipsis)
{
    // 100 pixels hold 12 characters of 8: nine and the three dots.
    CCaptionText cut, expected, fits;
    ASSERT_TRUE(cut.Create(nullptr, "Schedule C-EZ Net Profit", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 24), &m_top, 1));
    ASSERT_TRUE(expected.Create(nullptr, "Schedule ...", WS_CHILD | WS_VISIBLE, CRect(0, 30, 100, 54), &m_top, 2));
    ASSERT_TRUE(fits.Create(nullptr, "Schedule C", WS_CHILD | WS_VISIBLE, CRect(0, 60, 100, 84), &m_top, 3));
    const CImageBuffer a = Snapshot(m_top, cut);
    const CImageBuffer b = Snapshot(m_top, expected);
    EXPECT_EQ(a, b);
    // A text that fits is drawn whole and centred.
    const CImageBuffer c = Snapshot(m_top, fits);
    EXPECT_NE(a, c);
    int left = 100, right = -1;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 100; ++x)
            if (c.Pixel(x, y) != kWhite) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // 80 pixels of text in 100: about 10 free each side.
    EXPECT_GE(left, 8);
    EXPECT_LE(right, 92);
    EXPECT_LE(std::abs(left - (99 - right)), 2);

    // A new size repaints the whole window, so the cut follows it.
    cut.SetWindowPos(nullptr, 0, 0, 200, 24, SWP_NOMOVE | SWP_NOZORDER);
    const CImageBuffer wide = Snapshot(m_top, cut);
    int wideRight = -1;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 200; ++x)
            if (wide.Pixel(x, y) != kWhite)
                wideRight = std::max(wideRight, x);
    EXPECT_GT(wideRight, 150);
}

TEST_F(CaptionTest, TextSelectsTheFramePaletteWhilePainting)
{
    CPalette palette;
    LOGPALETTE one;
    one.palNumEntries = 1;
    ASSERT_TRUE(palette.CreatePalette(&one));
    SetFramePalette(&palette);
    CCaptionText text;
    ASSERT_TRUE(text.Create(nullptr, "Forms", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 24), &m_top, 1));
    const CImageBuffer shot = Snapshot(m_top, text);
    EXPECT_GT(Count(shot, kTeal), 10);
    SetFramePalette(nullptr);
    EXPECT_EQ(GetFramePalette(), nullptr);
}

TEST_F(CaptionTest, Gallery)
{
    SetTestFontMetrics(false);
    CCaptionBar active, inactive, sized;
    ASSERT_TRUE(CreateBar(active, m_top, TRUE, CRect(0, 0, 420, 28)));
    ASSERT_TRUE(CreateBar(inactive, m_top, FALSE, CRect(0, 34, 420, 62), 201));
    inactive.SetWindowText("Refund Summary");
    ASSERT_TRUE(CreateBar(sized, m_top, TRUE, CRect(10, 70, 20, 80), 202));
    sized.SetWindowText("Sized to its text");
    sized.SizeToText();
    // Caption texts over a bar: large, small, and one cut short.
    CCaptionBar behind;
    ASSERT_TRUE(CreateBar(behind, m_top, TRUE, CRect(0, 100, 420, 160), 203));
    behind.SetWindowText("");
    CCaptionText large, small, cut;
    ASSERT_TRUE(large.Create(nullptr, "Form 1040", WS_CHILD | WS_VISIBLE, CRect(0, 0, 140, 30), &behind, 1));
    small.m_small = TRUE;
    ASSERT_TRUE(small.Create(nullptr, "Schedule A", WS_CHILD | WS_VISIBLE, CRect(140, 0, 280, 30), &behind, 2));
    ASSERT_TRUE(cut.Create(nullptr, "Schedule C-EZ Net Profit From Business", WS_CHILD | WS_VISIBLE,
                           CRect(280, 0, 420, 30), &behind, 3));
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(SaveToGallery(*GetWindowImage(m_top.m_hWnd), "kit-captionbars.png"));
}
