// How the simple pieces look on a page, in the real faces: rules, list
// markers, an image placeholder and the frames. The picture goes into the
// gallery for a look; the checks are on a few of its pixels.
#include <gtest/gtest.h>

#include "html/HTMLImage.h"
#include "html/HorzLine.h"
#include "html/ListMarkers.h"
#include "tests/html/HtmlTestSupport.h"

TEST(HtmlLooks, RulesMarkersAndPlaceholder)
{
    CHTMLDocument doc;
    doc.SetFonts("Times New Roman", "Courier New", 12, 0, 0, 0xFF0000, 0xFFFFFF);
    doc.EnableImages(TRUE);
    CImageBuffer page(420, 260);
    page.Fill(RGB(255, 255, 255));
    auto dc = CDC::ForImage(page);
    CHTMLFlowMargins margins;
    margins.SetBounds(0, 420);
    const CRect clip(0, 0, 420, 260);

    int y = 0;
    for (const char* width : {"", "50%"}) {
        CHTMLAttributeList a;
        if (*width)
            a.Add(TOKEN_WIDTH, 50, width);
        CHorzLine rule(a);
        rule.SetOwner(&doc);
        y = rule.Draw(dc.get(), clip, margins, 0, y);
    }
    CHTMLAttributeList bar;
    bar.Add(TOKEN_COLOR, 0, "navy");
    bar.Add(TOKEN_SIZE, 6, "6");
    CHorzLine barRule(bar);
    barRule.SetOwner(&doc);
    y = barRule.Draw(dc.get(), clip, margins, 0, y);

    CHTMLTextStyle text;
    text.m_face = "Times New Roman";
    text.m_pointSize = 12;
    dc->SetBkMode(TRANSPARENT);
    const int textX = 45;
    text.Select(dc.get());
    TEXTMETRIC tm;
    dc->GetTextMetrics(&tm);
    text.Restore(dc.get());
    for (int i = 1; i <= 3; ++i) {
        const int top = y + 4 + (i - 1) * 18;
        DrawListBullet(dc.get(), textX, top, tm.tmHeight, RGB(0, 0, 0));
        DrawOrderedMarker(dc.get(), textX + 150, top + tm.tmAscent, text, OrderedListMarker(i * 4, 'I'));
        text.Select(dc.get());
        dc->SetTextAlign(TA_LEFT | TA_TOP);
        dc->TextOut(textX, top, "Bullet item");
        dc->TextOut(textX + 150, top, "Numbered item");
        text.Restore(dc.get());
    }
    y += 4 + 3 * 18 + 8;

    CHTMLImage missing(0, Attributes({{TOKEN_SRC, 0, "nowhere.bmp"}, {TOKEN_ALT, 0, "Picture of the W-2 form"}}));
    missing.Measure(&doc, dc.get(), nullptr, 420);
    missing.Draw(dc.get(), 20, y, y + missing.GetHeight(), nullptr);
    doc.DrawFrame(dc.get(), 250, y, 330, y + 30, TRUE);
    doc.DrawFrame(dc.get(), 340, y, 410, y + 30, FALSE);

    ASSERT_TRUE(SaveToGallery(page, "html-simple-blocks.png"));
    // The full-width rule's shadow starts 10 units in; the bar is navy.
    EXPECT_EQ(page.Pixel(10, 9), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(page.Pixel(9, 9), RGB(255, 255, 255));
    EXPECT_EQ(page.Pixel(200, 40 + 9), RGB(0, 0, 128));
    EXPECT_EQ(page.Pixel(missing.GetDrawnX() - 4, y), GetSysColor(COLOR_BTNSHADOW));
}
