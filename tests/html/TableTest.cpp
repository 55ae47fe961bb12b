// Tables on a page: the attributes' defaults and limits, the grid that
// spans make, floating tables, colours on the screen and on paper, hit
// tests in cells, and printing tables page by page.
#include <gtest/gtest.h>

#include <string>

#include "html/HTMLTable.h"
#include "tests/html/FakePage.h"

namespace {

// Tests build tables in doc, lay them out against a recording device context, and then read either
// the geometry the table stored or the calls that drawing left in dc. The order is fixed:
// positions and spans are read after LayOut, and drawn positions after Draw.
class HtmlTableTest : public HtmlTest {
protected:
    // The list takes ownership and the raw pointer returned is only a view into it, so it must not
    // be used after the list is cleared. Passing into nests the table: the list goes both to the
    // constructor and to AddBlock, and the two must be the same one.
    CHTMLTable* Table(const CHTMLAttributeList& a = CHTMLAttributeList(), CSectionList* into = nullptr)
    {
        CSectionList* list = into ? into : &doc;
        auto table = std::make_unique<CHTMLTable>(&doc, a, CSection::ALIGN_LEFT, list, 0);
        return static_cast<CHTMLTable*>(list->AddBlock(std::move(table)));
    }
    // The text is appended before the block joins the list, so the list receives a filled block.
    CSection* Text(CSectionList& list, const std::string& text, const CHTMLLinkInfo& link = CHTMLLinkInfo())
    {
        auto block = std::make_unique<CSection>(0, TextStyle(doc), link, CSection::ALIGN_LEFT, 0);
        block->AppendText(text.c_str());
        return static_cast<CSection*>(list.AddBlock(std::move(block)));
    }
    // A cell holding text (none for an empty one) in the table's last row.
    CHTMLTableCell* Cell(CHTMLTable* table, const std::string& text, const CHTMLAttributeList& a = CHTMLAttributeList())
    {
        // AddCell also works on a table without rows: several tests add cells with no AddRow and
        // then find them in row 0.
        CHTMLTableCell* cell = table->AddCell(CHTMLTableCell::VALIGN_TOP, a);
        if (!text.empty())
            Text(cell->GetContent(), text);
        return cell;
    }
    int LayOut(int width = 600)
    {
        int widest = 0;
        int position = 0;
        return doc.Layout(dc.get(), 0, width, &widest, &position);
    }
    std::vector<CString> Texts() const { return CallsNamed(*dc, {"TextOut"}); }
    // Matches a substring of the recorded calls since the last clear. The text is recorded in
    // quotes, so a caller that must tell "row 1" from "row 10" includes the closing quote in what
    // it looks for.
    bool Wrote(const char* text) const
    {
        for (const CString& call : Texts())
            if (call.Find(text) >= 0)
                return true;
        return false;
    }

    // The window is a member of this class and is destroyed before the members of the base, so the
    // document has to let go of its pointer first.
    void TearDown() override
    {
        doc.SetPageWindow(nullptr);
        HtmlTest::TearDown();
    }

    FakePageWindow window;
    std::unique_ptr<CDC> dc = CDC::Recording();
};

}  // namespace

TEST_F(HtmlTableTest, AttributeDefaultsAndLimits)
{
    // An explicit CELLPADDING wins over the default that BORDER brings: 0 with a border gives 1,
    // not 2. Padding is held to 1 through 50 and spacing to 1 through 40. An HSPACE of -30 comes
    // out as 20 rather than at a lower bound.
    struct Case {
        CHTMLAttributeList attributes;
        int padding;
        int spacing;
        int hspace;
    };
    const Case cases[] = {
        {{}, 1, 3, 5},
        {Attributes({{TOKEN_BORDER, 1, "1"}}), 2, 3, 5},
        {Attributes({{TOKEN_CELLPADDING, 0, "0"}, {TOKEN_BORDER, 1, "1"}}), 1, 3, 5},
        {Attributes({{TOKEN_CELLPADDING, 80, "80"}, {TOKEN_BORDER, 1, "1"}}), 50, 3, 5},
        {Attributes({{TOKEN_CELLPADDING, -4, "-4"}}), 1, 3, 5},
        {Attributes({{TOKEN_CELLSPACING, 100, "100"}}), 1, 40, 5},
        {Attributes({{TOKEN_CELLSPACING, 0, "0"}}), 1, 1, 5},
        {Attributes({{TOKEN_HSPACE, -30, "-30"}}), 1, 3, 20},
    };
    for (const Case& c : cases) {
        // The table is built on its own and not added to the document. No layout runs, so the
        // values come from the constructor alone.
        CHTMLTable table(&doc, c.attributes, CSection::ALIGN_LEFT, &doc, 0);
        EXPECT_EQ(table.GetPadding(), c.padding) << c.attributes.GetSize();
        EXPECT_EQ(table.GetSpacing(), c.spacing) << c.attributes.GetSize();
        EXPECT_EQ(table.GetHSpace(), c.hspace) << c.attributes.GetSize();
    }
}

TEST_F(HtmlTableTest, AWidthBeyondTheWholeLeavesTheTableAutomatic)
{
    CHTMLTable* wide = Table(Attributes({{TOKEN_WIDTH, 150, "150%"}}));
    Cell(wide, "ab");
    // Half of the 600 layout width is 300, far more than "ab" needs, so the result shows that the
    // percentage was applied and not the automatic width.
    CHTMLTable* half = Table(Attributes({{TOKEN_WIDTH, 50, "50%"}}));
    Cell(half, "ab");
    LayOut(600);
    EXPECT_EQ(wide->GetWidthAttr(), 0);
    // "ab" is 16 wide, with 4 around it and the spacing before the column.
    EXPECT_EQ(wide->GetTableWidth(), 16 + 4 + 3);
    EXPECT_EQ(half->GetTableWidth(), 300);
}

TEST_F(HtmlTableTest, SpansMakeTheGrid)
{
    // A ROWSPAN reaching past the last row stops there.
    CHTMLTable* rows = Table();
    rows->AddRow({});
    Cell(rows, "a");
    Cell(rows, "b");
    rows->AddRow({});
    // Row 2 is still to come when this cell is added, so the span of 5 can be cut to the 2 rows
    // that exist only once the table is complete. The checks therefore follow LayOut.
    CHTMLTableCell* tall = Cell(rows, "c", Attributes({{TOKEN_ROWSPAN, 5, "5"}}));
    Cell(rows, "d");
    rows->AddRow({});
    Cell(rows, "e");
    // A COLSPAN 3 under two columns makes three.
    CHTMLTable* cols = Table();
    cols->AddRow({});
    Cell(cols, "a");
    Cell(cols, "b");
    cols->AddRow({});
    Cell(cols, "c", Attributes({{TOKEN_COLSPAN, 3, "3"}}));
    LayOut();

    EXPECT_EQ(tall->m_rowSpan, 2);
    EXPECT_EQ(rows->GetColumnCount(), 2);
    // Row 2 was given one cell, "e". The span from above holds column 0 with a placeholder and
    // pushes "e" to column 1, which makes two entries.
    ASSERT_EQ(rows->GetRow(2).GetSize(), 2);
    EXPECT_TRUE(rows->GetRow(2).GetAt(0)->IsPlaceholder());
    EXPECT_FALSE(rows->GetRow(2).GetAt(1)->IsPlaceholder());
    EXPECT_EQ(tall->m_height, rows->GetRow(1).m_height + rows->GetRow(2).m_height);

    EXPECT_EQ(cols->GetColumnCount(), 3);
    ASSERT_EQ(cols->GetRow(1).GetSize(), 3);
    EXPECT_TRUE(cols->GetRow(1).GetAt(1)->IsPlaceholder());
    EXPECT_TRUE(cols->GetRow(1).GetAt(2)->IsPlaceholder());
    // The grid is one leading spacing plus the columns, so a cell across all of them is the grid
    // less a single spacing; the gaps between the spanned columns belong to the cell.
    EXPECT_EQ(cols->GetRow(1).GetAt(0)->m_width, cols->GetGridWidth() - cols->GetSpacing());
}

TEST_F(HtmlTableTest, ColumnsPastTheLimitAreDropped)
{
    CHTMLTable* table = Table();
    table->AddRow({});
    // Forty cells against a limit of 32: c0 to c31 get columns, and c32 onwards are dropped.
    for (int c = 0; c < 40; ++c)
        Cell(table, "c" + std::to_string(c));
    table->AddRow({});
    // The span of 1000 is cut to the whole width of the grid, which leaves no column for "beyond".
    Cell(table, "wide", Attributes({{TOKEN_COLSPAN, 1000, "1000"}}));
    Cell(table, "beyond");
    table->AddRow({});
    for (int c = 0; c < 31; ++c)
        Cell(table, "");
    // The 31 empty cells take columns 0 to 30, so this one starts in the last column. Its COLSPAN
    // of 4 has to shrink to 1, while its ROWSPAN still reserves column 31 in the next row, where
    // "last" goes into column 0.
    Cell(table, "down", Attributes({{TOKEN_ROWSPAN, 2, "2"}, {TOKEN_COLSPAN, 4, "4"}}));
    table->AddRow({});
    Cell(table, "last");
    LayOut(2000);
    doc.Draw(dc.get(), CRect(0, 0, 2000, 400), 2000, 0, 0);

    EXPECT_EQ(table->GetColumnCount(), CHTMLTable::kMaxColumns);
    for (int r = 0; r < table->GetRowCount(); ++r)
        EXPECT_LE(table->GetRow(r).GetSize(), CHTMLTable::kMaxColumns) << r;
    EXPECT_TRUE(Wrote("\"c31\""));
    EXPECT_FALSE(Wrote("\"c32\""));
    EXPECT_FALSE(Wrote("beyond"));
    EXPECT_TRUE(Wrote("down"));
    EXPECT_TRUE(Wrote("last"));
}

TEST_F(HtmlTableTest, ALeftTableFloatsAndTextFlowsBesideIt)
{
    CHTMLTable* table = Table(Attributes({{TOKEN_ALIGN, 0, "left"}}));
    Cell(table, "ab");
    CSection* text = Text(doc, "beside");
    LayOut();
    EXPECT_TRUE(table->IsFloating());
    // A floating table takes no height in the flow, so the next block starts at the same top. The
    // hit height still covers the table, which keeps it reachable for clicks.
    EXPECT_EQ(table->GetHeight(), 0);
    EXPECT_GT(table->GetHitHeight(), 0);
    ASSERT_FALSE(text->GetLines().empty());
    // With "ab" in the cell the table is 23 wide, so the text starts at 23 + 5 + 1 = 29.
    EXPECT_EQ(text->GetLines()[0].x, table->GetTableWidth() + table->GetHSpace() + 1);
}

TEST_F(HtmlTableTest, RowSpanningCellsAlignVertically)
{
    CHTMLTable* table = Table();
    table->AddRow({});
    Cell(table, "one");
    CHTMLTableCell* middle = table->AddCell(CHTMLTableCell::VALIGN_MIDDLE, Attributes({{TOKEN_ROWSPAN, 2, "2"}}));
    Text(middle->GetContent(), "m");
    CHTMLTableCell* bottom = table->AddCell(CHTMLTableCell::VALIGN_BOTTOM, Attributes({{TOKEN_ROWSPAN, 2, "2"}}));
    Text(bottom->GetContent(), "b");
    table->AddRow({});
    Cell(table, "two");
    LayOut();
    // Rows of one line each: 16 + 4 around; the spanning cells have 20 spare.
    EXPECT_EQ(table->GetRow(0).m_height, 20);
    // The spanning cell covers both rows, 20 + 20. Its one line needs 20, so centring moves it
    // down by half of the spare 20 and bottom alignment by all of it. The table adds one spacing
    // of 3 to the rows, which gives 43.
    EXPECT_EQ(middle->m_height, 40);
    EXPECT_EQ(middle->m_valignOffset, 10);
    EXPECT_EQ(bottom->m_valignOffset, 20);
    EXPECT_EQ(table->GetHeight(), 43);
}

TEST_F(HtmlTableTest, ClicksFindTheLinkInACellOrTheCaption)
{
    doc.SetPageWindow(&window);
    CHTMLTable* table = Table(Attributes({{TOKEN_BORDER, 1, "1"}}));
    Text(table->GetCaption().GetContent(), "about", CHTMLLinkInfo("about.htm", "", 8));
    Cell(table, "plain");
    CHTMLTableCell* linked = table->AddCell(CHTMLTableCell::VALIGN_TOP, {});
    Text(linked->GetContent(), "go", CHTMLLinkInfo("go.htm", "", 7));
    LayOut();
    // Drawing comes before the hit tests because it sets the drawn position that GetDrawnX returns
    // and that the points below are built from.
    doc.Draw(dc.get(), CRect(0, 0, 600, 400), 600, 8, 0);
    // Below the caption's line of 16.
    const int x = table->GetDrawnX() + table->GetColumnWidth(0) + table->GetSpacing() + table->GetPadding() + 2;
    // The border makes the padding 2, so y is 16 + 3 + 2 + 4 = 25, inside the first text line of
    // the cells.
    const int y = 16 + table->GetSpacing() + table->GetPadding() + 4;
    CHTMLLinkInfo link;
    CFormControl* control = nullptr;
    ASSERT_TRUE(doc.HitTestWindowPoint(dc.get(), CPoint(x, y), &link, &control));
    EXPECT_EQ(link.m_id, 7);
    ASSERT_TRUE(doc.HitTestWindowPoint(dc.get(), CPoint(table->GetDrawnX() + 2, 4), &link, &control));
    EXPECT_EQ(link.m_id, 8);
    // The first point lies on "plain", which has no link, and the second is below the table. Both
    // must miss, although link still holds the result of the call before.
    EXPECT_FALSE(doc.HitTestWindowPoint(dc.get(), CPoint(table->GetDrawnX() + 4, y), &link, &control));
    EXPECT_FALSE(doc.HitTestWindowPoint(dc.get(), CPoint(x, 200), &link, &control));

    // The link's place is found in its cell, for its repaint and bounds.
    int top = -1;
    int bottom = -1;
    doc.GetLinkBounds(dc.get(), &top, &bottom, CHTMLLinkInfo("go.htm", "", 7));
    EXPECT_LT(top, y);
    EXPECT_GT(bottom, y);
    // The repaint is reported to the page window set at the start. Its rectangle must contain the
    // very point that hit the link.
    doc.InvalidateLink(dc.get(), 0, 0, CHTMLLinkInfo("go.htm", "", 7));
    ASSERT_FALSE(window.invalidated.empty());
    EXPECT_TRUE(window.invalidated.back().PtInRect(CPoint(x, y)));
}

TEST_F(HtmlTableTest, ColoursReachInnerTablesOnTheScreenOnly)
{
    CHTMLTable* outer = Table();
    // The empty text leaves the cell's content list without a block, so the inner table is the
    // only thing in it.
    CHTMLTableCell* coloured = Cell(outer, "", Attributes({{TOKEN_BGCOLOR, 0, "#00FFFF"}}));
    CHTMLTable* inner = Table({}, &coloured->GetContent());
    Cell(inner, "in");
    Cell(inner, "");  // an empty cell: no background, no frame
    LayOut();
    EXPECT_TRUE(inner->HasBackground());
    // The mask keeps the three colour bytes. Red is the lowest byte in a COLORREF, so #00FFFF with
    // red 0 reads as 0xFFFF00.
    EXPECT_EQ(inner->GetBackground() & 0xFFFFFFu, 0xFFFF00u);  // BGR
    EXPECT_TRUE(inner->GetRow(0).GetAt(0)->GetContent().HasBackground());
    dc->ClearRecordedCalls();
    doc.Draw(dc.get(), CRect(0, 0, 600, 400), 600, 0, 0);
    // The outer cell and the inner table's written cell; not the empty one.
    EXPECT_EQ(CallsNamed(*dc, {"FillRect"}).size(), 2u);

    CHTMLDocument copy(doc, CHTMLDocument::PrintCopy{});
    copy.SetPrinting(TRUE);
    int widest = 0;
    int position = 0;
    copy.Layout(dc.get(), 0, 600, &widest, &position);
    // The screen drawing above left its fills in the same dc; without this clear they would be
    // counted against the printed copy.
    dc->ClearRecordedCalls();
    copy.Draw(dc.get(), CRect(0, 0, 600, 400), 600, 0, 0);
    EXPECT_TRUE(CallsNamed(*dc, {"FillRect"}).empty());
    EXPECT_TRUE(Wrote("\"in\""));
}

TEST_F(HtmlTableTest, APrintedTableThatFitsAPageMovesWholeToTheNext)
{
    for (int i = 0; i < 4; ++i)
        Text(doc, "p");
    CHTMLTable* shortTable = Table();
    for (const char* text : {"first", "second"}) {
        shortTable->AddRow({});
        Cell(shortTable, text);
    }
    // Four lines of 16 and a table of 2 * 20 + 3 make 107, so the table fits a page of 100 but not
    // the 36 left under the text.
    EXPECT_EQ(LayOut(), 64 + 43);
    doc.SetPrinting(TRUE);
    dc->ClearRecordedCalls();
    doc.Draw(dc.get(), CRect(0, 0, 600, 100), 600, 0, 0);
    EXPECT_EQ(doc.GetPageBottom(), 64);
    EXPECT_FALSE(Wrote("first"));
    // NextPageTop builds on the page bottom that the preceding Draw stored, so each page has to be
    // drawn before the next top is asked for.
    EXPECT_EQ(doc.NextPageTop(0, 100), 64);
    dc->ClearRecordedCalls();
    doc.Draw(dc.get(), CRect(0, 64, 600, 164), 600, 0, 0);
    EXPECT_TRUE(Wrote("first"));
    EXPECT_TRUE(Wrote("second"));

    // A table taller than a page is drawn from where it starts.
    for (int r = 0; r < 6; ++r) {
        // Eight rows make 8 * 20 + 3 = 163, more than a page, so moving the table whole would not
        // help.
        shortTable->AddRow({});
        Cell(shortTable, "more");
    }
    LayOut();
    ASSERT_GT(shortTable->GetHeight(), 100);
    dc->ClearRecordedCalls();
    doc.Draw(dc.get(), CRect(0, 0, 600, 100), 600, 0, 0);
    EXPECT_TRUE(Wrote("first"));
    // The page ends at the first cell line that does not fit.
    EXPECT_EQ(doc.GetPageBottom(), 64 + 20 + 4);
}

TEST_F(HtmlTableTest, ATableOfThreePagesPrintsAndEnds)
{
    CHTMLTable* table = Table();
    for (int r = 0; r < 15; ++r) {
        table->AddRow({});
        Cell(table, "row " + std::to_string(r));
    }
    LayOut();
    ASSERT_GT(table->GetHeight(), 300);

    CHTMLDocument copy(doc, CHTMLDocument::PrintCopy{});
    copy.SetPrinting(TRUE);
    int widest = 0;
    int position = 0;
    copy.Layout(dc.get(), 0, 600, &widest, &position);
    int pages = 0;
    std::vector<bool> printed(15, false);
    // A negative top ends the printing. The bound of 20 stops the loop should the top fail to move
    // on, and the page count below then fails the test.
    for (int y = 0; y >= 0 && pages < 20; y = copy.NextPageTop(y, 100)) {
        dc->ClearRecordedCalls();
        copy.Draw(dc.get(), CRect(0, y, 600, y + 100), 600, 0, 0);
        ++pages;
        for (int r = 0; r < 15; ++r)
            printed[static_cast<size_t>(r)] = printed[static_cast<size_t>(r)] || Wrote(("row " + std::to_string(r) + "\"").c_str());
    }
    EXPECT_GE(pages, 3);
    EXPECT_LE(pages, 4);
    for (int r = 0; r < 15; ++r)
        EXPECT_TRUE(printed[static_cast<size_t>(r)]) << r;

    // The block at a page bottom inside the table starts at the table's
    // top; the next page still starts below the one before.
    int top = -1;
    int index = -1;
    EXPECT_EQ(copy.NextPageBreak(150, &top, &index), copy.GetBlock(0));
    EXPECT_EQ(top, 0);
    // A page bottom at or above the page's own top would make no progress. With 100 and with 40
    // the page from 100 therefore falls back to its full height, and the next one starts at 200.
    copy.SetPageBottom(100);
    EXPECT_EQ(copy.NextPageTop(100, 100), 200);
    copy.SetPageBottom(40);
    EXPECT_EQ(copy.NextPageTop(100, 100), 200);
    // The page from 300 to 400 reaches past the end of the table, so nothing is left and the
    // answer is -1.
    copy.SetPageBottom(400);
    EXPECT_EQ(copy.NextPageTop(300, 100), -1);
}

// This test draws into a real image and checks pixels, so it needs no recording fixture. The fonts
// are set first because the table and the text styles are made from the document.
TEST(HtmlTableLooks, BordersBackgroundsAndBorderColour)
{
    CHTMLDocument doc;
    doc.SetFonts("Times New Roman", "Courier New", 12, 0, 0, 0xFF0000, 0xFFFFFF);
    auto table = std::make_unique<CHTMLTable>(
        &doc,
        Attributes({{TOKEN_BORDER, 1, "1"}, {TOKEN_CELLSPACING, 5, "5"}, {TOKEN_CELLPADDING, 4, "4"},
                    {TOKEN_BORDERCOLOR, 0, "navy"}, {TOKEN_ALIGN, 0, "center"}}),
        CSection::ALIGN_LEFT, &doc, 0);
    CHTMLTable* t = static_cast<CHTMLTable*>(doc.AddBlock(std::move(table)));
    const char* texts[2][3] = {{"Name", "Amount", "Note"}, {"Wages", "41,250", "from Form W-2"}};
    for (int r = 0; r < 2; ++r) {
        t->AddRow(r == 0 ? Attributes({{TOKEN_BGCOLOR, 0, "silver"}}) : CHTMLAttributeList());
        for (int c = 0; c < 3; ++c) {
            CHTMLTableCell* cell =
                t->AddCell(CHTMLTableCell::VALIGN_TOP, c == 1 && r == 1 ? Attributes({{TOKEN_BGCOLOR, 0, "yellow"}})
                                                                        : CHTMLAttributeList());
            auto block = std::make_unique<CSection>(0, TextStyle(doc), CHTMLLinkInfo(), CSection::ALIGN_LEFT, 0);
            block->AppendText(texts[r][c]);
            cell->GetContent().AddBlock(std::move(block));
        }
    }
    CImageBuffer page(360, 120);
    page.Fill(RGB(255, 255, 255));
    auto dc = CDC::ForImage(page);
    int widest = 0;
    int position = 0;
    // The starting height of 10 is given to Layout and again to Draw; the two must agree, and the
    // pixel positions below add the same 10.
    doc.Layout(dc.get(), 10, 360, &widest, &position);
    doc.Draw(dc.get(), CRect(0, 0, 360, 120), 360, 0, 10);
    // The device context draws into page, so it is released before the image is saved and read.
    dc.reset();
    SaveToGallery(page, "html-table.png");

    // Between the cells the border colour shows; the coloured cell and the
    // row's colour fill their cells.
    const int x = t->GetDrawnX();
    // Three units in from the corner is still inside the outer spacing of 5, ahead of the first
    // cell.
    EXPECT_EQ(page.Pixel(x + 3, 10 + 3), RGB(0, 0, 128));
    const CHTMLTableCell& yellow = *t->GetRow(1).GetAt(1);
    // The samples sit near the lower right corner of a cell, away from its text, which starts at
    // the top left.
    const int yx = x + t->GetColumnWidth(0) + yellow.m_width - 3;
    const int yy = 10 + t->GetRow(0).m_height + yellow.m_height - 3;
    EXPECT_EQ(page.Pixel(yx, yy), RGB(255, 255, 0));
    EXPECT_EQ(page.Pixel(x + t->GetColumnWidth(0) - 3, 10 + t->GetRow(0).m_height - 3), RGB(192, 192, 192));
}

TEST_F(HtmlTableTest, CellsWithUnitWidthsFitBetweenMinimaAndMaxima)
{
    CHTMLTable* table = Table();
    Cell(table, "aa bb", Attributes({{TOKEN_WIDTH, 50, "50"}}));
    Cell(table, "cc dd ee ff");
    struct Case {
        int width;
        int first;
        int second;
    };
    // Minima 16 + 4, maxima the whole text + 4 + 1.
    const Case cases[] = {{600, 45, 93}, {100, 35, 62}, {30, 20, 20}};
    for (const Case& c : cases) {
        LayOut(c.width);
        EXPECT_EQ(table->GetColumnWidth(0), c.first) << c.width;
        EXPECT_EQ(table->GetColumnWidth(1), c.second) << c.width;
    }
}
