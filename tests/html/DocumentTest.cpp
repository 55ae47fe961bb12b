// The page as a whole: its block list, printing page by page, the print
// copy, the image cache, clearing for the next page.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "html/SpaceBlocks.h"
#include "platform/gdi/BmpDecode.h"
#include "platform/gdi/Resources.h"
#include "tests/html/FakePage.h"

namespace {

class HtmlDocumentTest : public HtmlTest {
protected:
    CSection* Paragraph(const std::string& text)
    {
        auto block = std::make_unique<CSection>(0, TextStyle(doc), CHTMLLinkInfo(), CSection::ALIGN_LEFT, 0);
        block->AppendText(text.c_str());
        return static_cast<CSection*>(doc.AddBlock(std::move(block)));
    }
    // n lines of "line k " at 8 characters a line in a width of 64.
    CSection* Lines(int n)
    {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += "line " + std::to_string(i % 10) + "  ";
        return Paragraph(text);
    }
    int LayOut(int width = 64)
    {
        int widest = 0;
        int position = 0;
        return doc.Layout(dc.get(), 0, width, &widest, &position);
    }
    // The texts written on one printed page whose top is at y.
    std::vector<CString> PrintPage(int y, int height)
    {
        dc->ClearRecordedCalls();
        doc.Draw(dc.get(), CRect(0, y, 64, y + height), 64, 0, 0);
        return CallsNamed(*dc, {"TextOut"});
    }

    std::unique_ptr<CDC> dc = CDC::Recording();
};

// A block whose layout fails.
class FailingBlock : public CSectionBase {
    DECLARE_SECTION_CLASS(FailingBlock)
public:
    int Layout(CDC*, int, CHTMLFlowMargins&, int*, int*) override { throw std::runtime_error("no room"); }
};

}  // namespace

TEST_F(HtmlDocumentTest, PrintedPagesEndAtTheFirstLineThatDoesNotFit)
{
    CSection* text = Lines(10);
    doc.AddBlock(std::make_unique<CParagraphSpace>());
    EXPECT_EQ(LayOut(), 160 + 14);
    ASSERT_EQ(text->GetLines().size(), 10u);
    doc.SetPrinting(TRUE);

    // Page 1 holds 100 units: six lines, and the seventh starts the next page.
    std::vector<CString> page = PrintPage(0, 100);
    EXPECT_EQ(page.size(), 6u);
    EXPECT_EQ(page.back(), "TextOut(0,93,\"line 5  \")");
    EXPECT_EQ(doc.GetPageBottom(), 96);
    int top = -1;
    int index = -1;
    EXPECT_EQ(doc.NextPageBreak(96, &top, &index), text);
    EXPECT_EQ(top, 96);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(doc.NextPageBreak(100, &top, &index), text);
    EXPECT_EQ(top, 96);  // the start of the line holding 100

    // Page 2 starts there; the rest fits, and the gap after the text too.
    page = PrintPage(96, 100);
    EXPECT_EQ(page.back(), "TextOut(0,157,\"line 9  \")");
    EXPECT_EQ(doc.GetPageBottom(), 196);
    EXPECT_EQ(doc.NextPageBreak(165, &top, &index), doc.GetBlock(1));
    EXPECT_EQ(top, 160);
    EXPECT_EQ(index, 1);
    // Below the last block the page ends.
    EXPECT_EQ(doc.NextPageBreak(196, &top, &index), nullptr);
    EXPECT_EQ(doc.BlockAt(174, &top, &index), nullptr);
    EXPECT_EQ(doc.BlockAt(173, &top, &index), doc.GetBlock(1));

    // On the screen nothing ends a page.
    doc.SetPrinting(FALSE);
    EXPECT_EQ(PrintPage(0, 100).size(), 10u);
    EXPECT_EQ(doc.GetPageBottom(), 100);
}

TEST_F(HtmlDocumentTest, PageBottomOnlyMovesUp)
{
    // Two cells of one table row: the first ends the page at its line at
    // 96; the second, drawn lower in the same row, must not move the
    // page's end down past lines the first left for the next page.
    Lines(10);
    CSection* second = Lines(4);
    LayOut();
    doc.SetPrinting(TRUE);
    CSection* first = static_cast<CSection*>(doc.GetBlock(0));
    doc.SetPageBottom(100);
    CHTMLFlowMargins& margins = doc.GetMargins();
    dc->ClearRecordedCalls();
    first->Draw(dc.get(), CRect(0, 0, 64, 100), margins, 0, 0);
    EXPECT_EQ(doc.GetPageBottom(), 96);
    second->Draw(dc.get(), CRect(0, 0, 64, 100), margins, 100, 98);
    EXPECT_EQ(doc.GetPageBottom(), 96);
    // Nothing of the second cell fitted above the end.
    for (const CString& call : CallsNamed(*dc, {"TextOut"}))
        EXPECT_EQ(call.Find("TextOut(100,"), -1) << call;

    // A line taller than the page is drawn anyway.
    doc.Clear();
    auto tall = std::make_unique<CSection>(0, TextStyle(doc, 96), CHTMLLinkInfo(), CSection::ALIGN_LEFT, 0);
    tall->AppendText("X");
    doc.AddBlock(std::move(tall));
    EXPECT_EQ(LayOut(), 128);
    EXPECT_EQ(PrintPage(0, 100).size(), 1u);
    EXPECT_EQ(doc.GetPageBottom(), 100);
}

TEST_F(HtmlDocumentTest, AnImageNameIsLoadedOncePerPage)
{
    static const std::vector<BYTE> logo = [] {
        CImageBuffer image(12, 7);
        image.Fill(RGB(0, 0, 200));
        return EncodeBmp(image, 24);
    }();
    static const ResourceEntry table[] = {
        {ResourceEntry::Bitmap, 0, "SECTIONLOGO", logo.data(), logo.size(), 0, 0},
    };
    static const bool registered = (RegisterResources(table, 1), true);
    (void)registered;

    CHTMLImage* pictures[2] = {};
    const char* names[2] = {"sectionlogo.bmp", "SECTIONLOGO.BMP "};
    for (int i = 0; i < 2; ++i) {
        auto block = std::make_unique<CSection>(0, TextStyle(doc), CHTMLLinkInfo(), CSection::ALIGN_LEFT, 0);
        CHTMLAttributeList a;
        a.Add(TOKEN_SRC, 0, names[i]);
        pictures[i] = block->AddImage(a);
        doc.AddBlock(std::move(block));
    }
    LayOut(600);
    ASSERT_NE(pictures[0]->GetBitmap(), nullptr);
    EXPECT_FALSE(pictures[0]->IsPlaceholder());
    EXPECT_EQ(pictures[0]->GetBitmap(), pictures[1]->GetBitmap());
    EXPECT_EQ(pictures[0]->GetWidth(), 12);
    ASSERT_EQ(doc.GetImageCache().GetSize(), 1);
    EXPECT_EQ(doc.GetImageCache().GetName(0), "SECTIONLOGO.BMP");
    // Laying out again loads nothing more.
    LayOut(300);
    EXPECT_EQ(doc.GetImageCache().GetSize(), 1);

    // The print copy shares the bitmap and has a cache of its own, empty.
    {
        CHTMLDocument copy(doc, CHTMLDocument::PrintCopy{});
        auto* copied = static_cast<CSection*>(copy.GetBlock(0));
        EXPECT_EQ(copied->GetImages().GetAt(0)->GetBitmap(), pictures[0]->GetBitmap());
        EXPECT_EQ(copy.GetImageCache().GetSize(), 0);
    }
    // A new page starts with an empty cache.
    doc.Clear();
    EXPECT_EQ(doc.GetImageCache().GetSize(), 0);
    EXPECT_EQ(doc.GetBlockCount(), 0);
}

TEST_F(HtmlDocumentTest, PrintCopyTakesTheBlocksAndThePageSettings)
{
    FakePageWindow window;
    doc.SetPageWindow(&window);
    doc.SetScrollPos(40);
    doc.SetBackgroundColor(RGB(1, 2, 3));
    doc.SetBackgroundImage("paper.bmp");
    doc.SetTitle("Wages");
    CHTMLForm* form = doc.AddForm(std::make_unique<CHTMLForm>(&doc));
    CSection* text = Paragraph("Amount ");
    auto* control = form->AddControl(std::make_unique<FakeControl>(&doc, text->GetTextLength(), CSize(50, 20)));
    text->AppendControl(control);
    text->SetStyle(&doc, TextStyle(doc, 18), HTML_BOLD, 0);
    text->AppendText(" dollars");
    doc.AddBlock(std::make_unique<CHeadingSpace>(2));
    doc.AddImageMap(std::make_unique<CHTMLImageMap>("M"));

    CHTMLDocument copy(doc, CHTMLDocument::PrintCopy{});
    EXPECT_EQ(copy.GetBaseSize(), 12);
    EXPECT_EQ(copy.GetScrollPos(), 40);
    EXPECT_EQ(copy.GetFace(), "Times New Roman");
    EXPECT_EQ(copy.GetFixedFace(), "Courier New");
    EXPECT_EQ(copy.GetLinkColor(), 0xFF0000u);
    EXPECT_EQ(copy.GetBackgroundColor(), RGB(1, 2, 3));
    EXPECT_EQ(copy.GetPageWindow(), &window);
    EXPECT_TRUE(copy.AreImagesEnabled());
    EXPECT_EQ(copy.GetBackgroundImage(), "");
    EXPECT_EQ(copy.GetTitle(), "");
    EXPECT_EQ(copy.GetFormCount(), 0);
    EXPECT_EQ(copy.GetImageMapCount(), 0);
    ASSERT_EQ(copy.GetBlockCount(), 2);
    auto* copiedText = dynamic_cast<CSection*>(copy.GetBlock(0));
    ASSERT_NE(copiedText, nullptr);
    EXPECT_EQ(copiedText->GetOwner(), &copy);
    EXPECT_EQ(copiedText->GetText(), text->GetText());
    ASSERT_EQ(copiedText->GetRuns().GetSize(), 2);
    EXPECT_EQ(copiedText->GetRuns().GetAt(1)->m_style.m_flags, static_cast<uint32_t>(HTML_BOLD));
    // The same control objects: printing paints the screen page's controls.
    EXPECT_EQ(copiedText->GetControls().GetAt(0), control);
    EXPECT_EQ(dynamic_cast<CHeadingSpace*>(copy.GetBlock(1))->GetHeight(), 12);

    // Laid out and drawn for paper, the copy paints the control.
    copy.SetScrollPos(0);
    copy.SetPrinting(TRUE);
    int widest = 0;
    int position = 0;
    copy.Layout(dc.get(), 0, 600, &widest, &position);
    EXPECT_EQ(position, text->GetTextLength());
    copy.Draw(dc.get(), CRect(0, 0, 600, 1000), 600, 0, 0);
    EXPECT_EQ(static_cast<FakeControl*>(control)->paintedAt, CPoint(56, 24 - 20));
    doc.SetPageWindow(nullptr);
}

TEST_F(HtmlDocumentTest, ClearEmptiesThePageAndKeepsTheSettings)
{
    FakeControl* control = nullptr;
    {
        CHTMLForm* form = doc.AddForm(std::make_unique<CHTMLForm>(&doc));
        control = static_cast<FakeControl*>(form->AddControl(std::make_unique<FakeControl>(&doc, 0, CSize(5, 5))));
    }
    doc.SetCurrentFormControl(control);
    doc.AddImageMap(std::make_unique<CHTMLImageMap>("M"));
    doc.SetTitle("Page");
    doc.SetBackgroundColor(RGB(9, 9, 9));
    doc.SetBackgroundImage("none.bmp");
    Paragraph("text");
    EXPECT_EQ(doc.GetBackgroundBitmap(), nullptr);  // tried again on every call
    doc.Clear();
    EXPECT_EQ(doc.GetBlockCount(), 0);
    EXPECT_EQ(doc.GetFormCount(), 0);
    EXPECT_TRUE(doc.GetControls().empty());
    EXPECT_EQ(doc.GetImageMapCount(), 0);
    EXPECT_EQ(doc.GetCurrentFormControl(), nullptr);
    EXPECT_EQ(doc.GetTitle(), "");
    EXPECT_EQ(doc.GetBackgroundColor(), RGB(9, 9, 9));
    EXPECT_EQ(doc.GetBackgroundImage(), "none.bmp");
    EXPECT_EQ(doc.GetFace(), "Times New Roman");
    EXPECT_EQ(doc.GetBaseSize(), 12);
}

TEST_F(HtmlDocumentTest, ListLayoutAnswersForEveryBlock)
{
    // A block that fails takes no room; the others are laid out around it.
    Paragraph("one");
    doc.AddBlock(std::make_unique<FailingBlock>());
    CSection* after = Paragraph("two three");
    // A float reaching below the last block makes the list taller.
    auto floated = std::make_unique<CSection>(0, TextStyle(doc), CHTMLLinkInfo(), CSection::ALIGN_LEFT, 0);
    CHTMLAttributeList a;
    a.Add(TOKEN_ALIGN, 0, "right");
    a.Add(TOKEN_WIDTH, 30, "30");
    a.Add(TOKEN_HEIGHT, 90, "90");
    floated->AddImage(a);
    doc.AddBlock(std::move(floated));
    int widest = 0;
    int position = 5;
    EXPECT_EQ(doc.Layout(dc.get(), 10, 600, &widest, &position), 16 + 16 + 90);
    EXPECT_EQ(after->GetTop(), 26);
    EXPECT_EQ(after->GetFirstChar(), 5 + 3);
    EXPECT_EQ(position, 5 + 3 + 9 + 1);
    EXPECT_EQ(doc.GetCharCount(), 13);
    EXPECT_EQ(widest, 600);

    int lo = 0;
    int hi = 0;
    doc.GetWidthRange(dc.get(), &lo, &hi);
    EXPECT_EQ(lo, 40);  // "three"
    EXPECT_EQ(hi, 72);  // "two three"
}
