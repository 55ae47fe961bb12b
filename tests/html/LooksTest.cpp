// How the simple pieces look on a page, in the real faces: rules, list
// markers, an image placeholder and the frames. The picture goes into the
// gallery for a look; the checks are on a few of its pixels.
#include <gtest/gtest.h>

#include "html/HTMLImage.h"
#include "html/HorzLine.h"
#include "html/ListItems.h"
#include "html/ListMarkers.h"
#include "html/SpaceBlocks.h"
#include "tests/html/HtmlTestSupport.h"

// Two tests draw HTML blocks into an image buffer, save the picture and then check a few pixels
// and coordinates. The first draws the pieces by hand and passes the y that each rule returns on
// to the next piece, so a rule of another height moves everything below it. The second builds a
// document from blocks, lays it out to learn its height, and only then creates the image and
// draws. Both save the picture before the pixel checks, so a failed check still leaves it to look
// at.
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
        // The empty string adds no WIDTH at all, so the first rule is drawn with the default
        // width.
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
    // The font must be selected while its metrics are read: tmHeight and tmAscent place the
    // markers below.
    text.Select(dc.get());
    TEXTMETRIC tm;
    dc->GetTextMetrics(&tm);
    text.Restore(dc.get());
    for (int i = 1; i <= 3; ++i) {
        const int top = y + 4 + (i - 1) * 18;
        DrawListBullet(dc.get(), textX, top, tm.tmHeight, RGB(0, 0, 0));
        // The marker is placed by its baseline, top + tmAscent, while the item text is placed by
        // its top. The numbers are 4, 8 and 12, so IV, VIII and XII show markers of different
        // widths.
        DrawOrderedMarker(dc.get(), textX + 150, top + tm.tmAscent, text, OrderedListMarker(i * 4, 'I'));
        text.Select(dc.get());
        dc->SetTextAlign(TA_LEFT | TA_TOP);
        dc->TextOut(textX, top, "Bullet item");
        dc->TextOut(textX + 150, top, "Numbered item");
        text.Restore(dc.get());
    }
    y += 4 + 3 * 18 + 8;

    CHTMLImage missing(0, Attributes({{TOKEN_SRC, 0, "nowhere.bmp"}, {TOKEN_ALT, 0, "Picture of the W-2 form"}}));
    // Measured before it is drawn, because the bottom passed to Draw comes from GetHeight.
    missing.Measure(&doc, dc.get(), nullptr, 420);
    missing.Draw(dc.get(), 20, y, y + missing.GetHeight(), nullptr);
    doc.DrawFrame(dc.get(), 250, y, 330, y + 30, TRUE);
    doc.DrawFrame(dc.get(), 340, y, 410, y + 30, FALSE);

    ASSERT_TRUE(SaveToGallery(page, "html-simple-blocks.png"));
    // The full-width rule's shadow starts 10 units in; the bar is navy.
    EXPECT_EQ(page.Pixel(10, 9), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(page.Pixel(9, 9), RGB(255, 255, 255));
    // The two rules above take 20 units each, so the bar's block starts at 40 and its line is met
    // 9 units down, as in the first rule.
    EXPECT_EQ(page.Pixel(200, 40 + 9), RGB(0, 0, 128));
    // The placeholder's frame stands 4 units outside the drawn picture, so this is its top left
    // corner.
    EXPECT_EQ(page.Pixel(missing.GetDrawnX() - 4, y), GetSysColor(COLOR_BTNSHADOW));
}

TEST(HtmlLooks, FlowedText)
{
    CHTMLDocument doc;
    doc.SetFonts("Times New Roman", "Courier New", 12, 0, 0, 0xFF0000, 0xFFFFFF);
    doc.EnableImages(TRUE);
    auto style = [&doc](int size, uint32_t flags = 0, COLORREF color = 0) {
        CHTMLTextStyle s;
        s.m_face = doc.GetFace();
        s.m_flags = flags;
        s.m_color = color;
        s.SetRelativeSize(&doc, size);
        return s;
    };
    // The document takes the block over, and the caller's pointer is empty afterwards.
    auto add = [&doc](std::unique_ptr<CSection> block) { return static_cast<CSection*>(doc.AddBlock(std::move(block))); };

    auto heading = std::make_unique<CSection>(0, style(18, HTML_BOLD), CHTMLLinkInfo(), CSection::ALIGN_CENTER, 0);
    heading->AppendText("Your 2001 wages");
    add(std::move(heading));
    doc.AddBlock(std::make_unique<CParagraphSpace>());

    auto text = std::make_unique<CSection>(0, style(12), CHTMLLinkInfo(), CSection::ALIGN_LEFT, 0);
    // The section owns the picture. The plain pointer stays good when the section is moved into
    // the document, since only the ownership moves, and the checks at the end use it.
    CHTMLImage* picture = text->AddImage(
        Attributes({{TOKEN_ALIGN, 0, "left"}, {TOKEN_WIDTH, 60, "60"}, {TOKEN_HEIGHT, 50, "50"}, {TOKEN_ALT, 0, "W-2"}}));
    text->AppendText("Enter the wages from box 1 of every Form W-2 you received for 2001. If you had more than one job, ");
    text->SetLink(TOKEN_HREF, &doc, CHTMLLinkInfo("jobs.htm", "", 1), style(12, HTML_UNDERLINE, 0xFF0000), 0, 0);
    text->AppendText("add the amounts");
    // Token 0 with an empty link ends the link, so the text after it is plain again.
    text->SetLink(0, &doc, CHTMLLinkInfo(), style(12), 0, 0);
    text->AppendText(" together. Tips of $20");
    text->SetStyle(&doc, style(12), 0, HTML_SUPERSCRIPT);
    text->AppendText("1");
    text->SetStyle(&doc, style(12), 0, HTML_NORMAL);
    text->AppendText(" or more a month count as wages; H");
    text->SetStyle(&doc, style(12), 0, HTML_SUBSCRIPT);
    text->AppendText("2");
    text->SetStyle(&doc, style(12), 0, HTML_NORMAL);
    text->AppendText("O does not.");
    add(std::move(text));
    doc.AddBlock(std::make_unique<CParagraphSpace>());

    for (int i = 1; i <= 2; ++i) {
        auto item = std::make_unique<CUListItem>(1, style(12), CHTMLLinkInfo(), 0);
        item->AppendText(i == 1 ? "Wages, salaries and tips" : "Taxable fringe benefits");
        add(std::move(item));
    }
    for (int i = 1; i <= 2; ++i) {
        auto item = std::make_unique<COListItem>(1, i, '1', style(12), CHTMLLinkInfo(), 0);
        item->AppendText(i == 1 ? "Add lines 1 and 2" : "Enter the total on line 7");
        add(std::move(item));
    }

    int widest = 0;
    int position = 0;
    // The image's size depends on this height, so the layout runs on a recording context first.
    // The width 404 is the page's 420 less a margin of 8 on both sides.
    const int height = doc.Layout(CDC::Recording().get(), 4, 404, &widest, &position);
    CImageBuffer page(420, height + 8);
    page.Fill(RGB(255, 255, 255));
    auto dc = CDC::ForImage(page);
    doc.Draw(dc.get(), CRect(0, 0, 420, height + 8), 420, 8, 4);
    ASSERT_TRUE(SaveToGallery(page, "html-flowed-text.png"));

    // The picture's box stands at the left of the paragraph, the text right of it.
    EXPECT_EQ(picture->GetDrawnX(), 8 + 4);
    EXPECT_EQ(page.Pixel(8, picture->GetDrawnY() - 4), GetSysColor(COLOR_BTNSHADOW));
    // Blocks count from 0: heading, space, paragraph. A block added before the paragraph makes
    // this unchecked cast hit the wrong one.
    const auto* paragraph = static_cast<const CSection*>(doc.GetBlock(2));
    EXPECT_EQ(paragraph->GetLines()[0].x, 65);
}
