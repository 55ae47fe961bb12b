// The built tax-form page printer: its page mapping, and the supporting-
// detail pages it draws through the page canvas on a recording DC and, for
// a look, on a page image.
#include <memory>
#include <string>
#include <vector>

#include "core/module/DetailListBody.h"
#include "core/module/PrintItem.h"
#include "core/module/TaxPrinter.h"
#include "output/ComponentLibraries.h"
#include "output/DCPageCanvas.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/ImageBuffer.h"
#include "tests/output/PrintTestSupport.h"
#include "tests/support/FakeFormManager.h"
#include "tests/support/Gallery.h"
#include "tests/support/ProgramModules.h"

namespace {

// A print item as a print manager hands it out.
class DetailsItem final : public CPrintItem {
public:
    // Tests change this to see which kinds the printer declines to draw.
    uint16_t kind = PIK_DETAILS;
    CTaxField* field = nullptr;
    std::vector<uint8_t> body;   // exactly as long as the item says
    std::string comment;
    int32_t pages = 1;

    CTaxFormCopy* GetFormCopy() override { return field ? field->GetFormCopy() : nullptr; }
    uint16_t GetKind() override { return kind; }
    CTaxField* GetField() override { return field; }
    int32_t GetPageCount() override { return pages; }
    // Hands out a pointer into body, so it holds until the test next changes body. An empty body
    // is given as null with length zero.
    uint32_t GetDetailRows(const uint8_t** rows) override
    {
        *rows = body.empty() ? nullptr : body.data();
        return static_cast<uint32_t>(body.size());
    }
    const char* GetDetailComment() override { return comment.c_str(); }
    CTaxFormCopy* GetPageFormCopy() override { return nullptr; }
    uintptr_t GetPageWindow() override { return 0; }
    void SetPageWindow(uintptr_t) override {}
    void SetPageCount(int32_t) override {}
    void GetPageLink(char* buffer, int32_t size) override
    {
        if (size > 0)
            buffer[0] = '\0';
    }
};

// Builds a body of numbered rows behind its leading byte. Row r is dated 730485 + r and worth 100
// * r + 5 cents, so row 1 reads 01/02/2001 and 1.05. The odd five cents make the sum depend on the
// number of rows.
std::vector<uint8_t> Body(int rows)
{
    std::string body(1, '\0');
    for (int r = 1; r <= rows; ++r)
        AppendDetailRow(body, DetailRow{730485 + r, "Row " + std::to_string(r), 100 * r + 5});
    return std::vector<uint8_t>(body.begin(), body.end());
}

// The texts drawn, in order.
std::vector<std::string> TextsDrawn(const CDC& dc)
{
    std::vector<std::string> texts;
    // Lines, fills and other calls are passed over; just the two calls that put text on the page
    // count.
    for (const CDrawCall& call : dc.RecordedCalls())
        if (call.hasText && (call.name == "DrawText" || call.name == "TextOut"))
            texts.push_back(call.text.c_str());
    return texts;
}

// Compares whole texts, so a description that merely contains the wanted words is no match.
bool Has(const std::vector<std::string>& texts, const std::string& text)
{
    for (const std::string& t : texts)
        if (t == text)
            return true;
    return false;
}

class DetailsPagePrinterTest : public TaxPrintTest {
protected:
    // When the printer library cannot be linked, m_printer stays null and each test skips itself
    // on that.
    void SetUp() override
    {
        TaxPrintTest::SetUp();
        if (!LinkProgramFiles(m_folder, {"TAXPRINT.so"}))
            return;
        ASSERT_TRUE(m_library.Load());
        m_printer = m_library.GetPrinter();
        FakeFormDef w2;
        w2.name = "USFW2";
        w2.title = "Form W-2 Wage and Tax Statement";
        w2.fields = {{"Wages", 0, FT_MONEY}};
        const uint16_t formId = m_forms.AddForm(w2);
        // Field 1 is the form's one field, Wages. The form title, the copy's name and the field
        // name are what the page heading is checked for.
        m_item.field = m_forms.AddCopy(formId, nullptr, "Acme Tools Inc.")->GetField(1);
    }
    void TearDown() override
    {
        // The printer comes from this library, so m_printer must not be used after this call.
        m_library.Free();
        TaxPrintTest::TearDown();
    }

    // Page `page` of the item on a fresh recording DC of a letter page at 300 dpi.
    std::vector<std::string> Draw(int32_t page, std::unique_ptr<CDC>* kept = nullptr)
    {
        // 2550 by 3300 pixels is 8.5 by 11 inches at 300 dpi; the mapping on the next line has to
        // be given the same figures.
        std::unique_ptr<CDC> dc = CDC::Recording(CSize(2550, 3300));
        SetTaxPageMapping(*dc, *m_printer, 300, 300, 2550, 3300);
        dc->StartRecording();
        {
            // The canvas refers to the DC, so it lives in a block of its own and is gone before
            // the DC is read or handed to the caller.
            CDCPageCanvas canvas(*dc);
            m_printer->PrintPage(&canvas, &m_item, page);
        }
        std::vector<std::string> texts = TextsDrawn(*dc);
        if (kept)
            *kept = std::move(dc);
        return texts;
    }

    CTaxPrinterLibrary m_library;
    CTaxPrinter* m_printer = nullptr;
    FakeFormManager m_forms;
    DetailsItem m_item;
};

}  // namespace

TEST_F(DetailsPagePrinterTest, PageMappingIsInThousandthsOfAnInch)
{
    if (!m_printer)
        GTEST_SKIP() << "TAXPRINT.so is not built";
    struct Case {
        const char* name;
        int32_t logX, logY, horz, vert;
        int32_t extX, extY;
    };
    // The extent is pixels * 1000 / dpi, each axis by its own resolution, with the fraction
    // dropped: A4 is 2480 * 1000 / 300 = 8266.67, giving 8266. With a resolution of zero there is
    // nothing to divide by, and the extent is the pixel size itself.
    const Case cases[] = {
        {"letter at 72 dpi", 72, 72, 612, 792, 8500, 11000},
        {"letter at 300 dpi", 300, 300, 2550, 3300, 8500, 11000},
        {"letter at 600 dpi", 600, 600, 5100, 6600, 8500, 11000},
        {"A4 at 300 dpi", 300, 300, 2480, 3508, 8266, 11693},
        {"letter across", 300, 300, 3300, 2550, 11000, 8500},
        {"unequal resolutions", 600, 300, 5100, 3300, 8500, 11000},
        {"no resolution: one to one", 0, 0, 2550, 3300, 2550, 3300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Started at -1, so a value the printer fails to write cannot pass for a right one.
        int32_t orgX = -1, orgY = -1, extX = -1, extY = -1;
        m_printer->GetPageMapping(c.logX, c.logY, c.horz, c.vert, &orgX, &orgY, &extX, &extY);
        EXPECT_EQ(orgX, 0);
        EXPECT_EQ(orgY, 0);
        EXPECT_EQ(extX, c.extX);
        EXPECT_EQ(extY, c.extY);
    }
}

TEST_F(DetailsPagePrinterTest, RowsGoFortyAPageWithTheTotalAndCommentOnTheLast)
{
    if (!m_printer)
        GTEST_SKIP() << "TAXPRINT.so is not built";
    struct Case {
        int rows;
        int pages;
        const char* total;
    };
    // Pages are rows / 40 rounded up, but at least one: 250 rows need 7. The total is n(n + 1) / 2
    // dollars plus 5n cents, so 40 rows give 820.00 + 2.00 = 822.00.
    const Case cases[] = {{0, 1, "0.00"}, {1, 1, "1.05"}, {40, 1, "822.00"}, {41, 2, "863.05"}, {250, 7, "31,387.50"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        m_item.body = Body(c.rows);
        m_item.comment = "Receipts kept in the blue folder.";
        m_item.pages = c.pages;
        for (int32_t page = 1; page <= c.pages; ++page) {
            SCOPED_TRACE(page);
            const std::vector<std::string> texts = Draw(page);
            EXPECT_TRUE(Has(texts, "Form W-2 Wage and Tax Statement"));
            EXPECT_TRUE(Has(texts, "Acme Tools Inc."));
            EXPECT_TRUE(Has(texts, "Wages"));
            EXPECT_TRUE(Has(texts, "Page " + std::to_string(page) + " of " + std::to_string(c.pages)));
            // Page 2 of 41 rows runs from row 41 to row 41. With no rows, first is 1 and last is
            // 0, so the count expected below comes to zero.
            const int first = (page - 1) * 40 + 1;
            const int last = std::min(c.rows, page * 40);
            int drawn = 0;
            for (const std::string& t : texts)
                drawn += t.rfind("Row ", 0) == 0;
            EXPECT_EQ(drawn, std::max(0, last - first + 1));
            if (last >= first) {
                EXPECT_TRUE(Has(texts, "Row " + std::to_string(first)));
                EXPECT_TRUE(Has(texts, "Row " + std::to_string(last)));
                if (first == 1) {
                    EXPECT_TRUE(Has(texts, "01/02/2001"));
                }
            }
            const bool lastPage = page == c.pages;
            // Comparing with lastPage tests both ways: the total and the comment must be on the
            // last page and missing from the ones before. The total covers the rows of all pages,
            // not just those on its own.
            EXPECT_EQ(Has(texts, "Total"), lastPage);
            EXPECT_EQ(Has(texts, c.total), lastPage);
            EXPECT_EQ(Has(texts, m_item.comment), lastPage);
        }
        // Outside 1 to n nothing is drawn.
        for (int32_t page : {0, c.pages + 1, -1})
            EXPECT_TRUE(Draw(page).empty()) << page;
    }
}

TEST_F(DetailsPagePrinterTest, OutsideBytesAreReadOnlyWithinTheirLength)
{
    if (!m_printer)
        GTEST_SKIP() << "TAXPRINT.so is not built";
    // A comment with no rows.
    m_item.body.clear();
    m_item.comment = "Only a note.";
    std::vector<std::string> texts = Draw(1);
    EXPECT_TRUE(Has(texts, "Only a note."));
    EXPECT_TRUE(Has(texts, "0.00"));

    // A description that fills its 128 bytes without an end, in a body cut
    // exactly after its row: 127 characters are drawn, nothing beyond.
    m_item.comment.clear();
    m_item.body = Body(1);
    // Skips the leading byte and the row's four-byte date to overwrite the whole description,
    // including the zero that would end it.
    std::fill(m_item.body.begin() + 1 + 4, m_item.body.begin() + 1 + 4 + 128, 'x');
    texts = Draw(1);
    EXPECT_TRUE(Has(texts, std::string(127, 'x')));

    // Byte 0 claims 250 rows, and a part row follows the two whole ones:
    // two rows are drawn and added.
    m_item.body = Body(2);
    m_item.body[0] = 250;
    // 70 bytes cannot hold a row, whose date and description alone take 132.
    m_item.body.resize(m_item.body.size() + 70, 'y');
    texts = Draw(1);
    EXPECT_TRUE(Has(texts, "Row 2"));
    EXPECT_FALSE(Has(texts, "Row 3"));
    // 1.05 + 2.05; neither the claimed count nor the part row may add to it.
    EXPECT_TRUE(Has(texts, "3.10"));

    // A page far past the rows of an item claiming every page there is:
    // no row comes round again.
    m_item.body = Body(41);
    m_item.pages = INT32_MAX;
    // The rows before this page number 107374183 * 40 = 4294967320, which is 24 more than 32 bits
    // can count. Wrapped round, the page would start at the 25th of the 41 rows, so the row
    // arithmetic must be wider or check first.
    texts = Draw(107374184);
    EXPECT_TRUE(Has(texts, "Page 107374184 of 2147483647"));
    for (const std::string& t : texts)
        EXPECT_NE(t.rfind("Row ", 0), 0u) << t;
    // Back to one page, since the checks below draw page 1 of a short item.
    m_item.pages = 1;

    // Kinds the program draws itself, and a null canvas or item.
    m_item.body = Body(3);
    for (uint16_t kind : {uint16_t(PIK_FORMCOPY), uint16_t(PIK_HTMLPAGE), uint16_t(1)}) {
        m_item.kind = kind;
        EXPECT_TRUE(Draw(1).empty()) << kind;
    }
    m_item.kind = PIK_DETAILS;
    // Nothing is compared for the two null calls; the test passes if they return without a crash.
    m_printer->PrintPage(nullptr, &m_item, 1);
    std::unique_ptr<CDC> dc = CDC::Recording();
    CDCPageCanvas canvas(*dc);
    m_printer->PrintPage(&canvas, nullptr, 1);
    // Without a field there is no heading, but the rows still print.
    m_item.field = nullptr;
    texts = Draw(1);
    EXPECT_TRUE(Has(texts, "Row 3"));
}

TEST_F(DetailsPagePrinterTest, Gallery)
{
    if (!m_printer)
        GTEST_SKIP() << "TAXPRINT.so is not built";
    // Starts from the empty body with its leading byte and goes through a string, because
    // AppendDetailRow appends to one.
    m_item.body = Body(0);
    std::string body(m_item.body.begin(), m_item.body.end());
    // Chosen for the look of hard cases: a description wider than its column, a row without a date
    // and a negative amount.
    const DetailRow rows[] = {
        {730490, "Office chair", 18999},
        {730521, "Printer paper, 10 reams", 4250},
        {730600, "Desk lamp for the home office, with a long description that has to be cut at the column", 3575},
        {0, "Business cards (no date)", 2500},
        {730700, "Refund of a deposit", -5000},
    };
    for (const DetailRow& row : rows)
        AppendDetailRow(body, row);
    m_item.body.assign(body.begin(), body.end());
    m_item.comment = "Receipts for every purchase are kept with the return. The lamp was bought second-hand.";
    m_item.pages = 1;
    // Letter at 100 dpi, white, under the printer's mapping.
    CImageBuffer image(850, 1100);
    std::unique_ptr<CDC> dc = CDC::ForImage(image);
    // Filled before the mapping is set, while units are still pixels. Afterwards they are
    // thousandths of an inch, and 850 would cover just a tenth of the width.
    dc->FillSolidRect(0, 0, 850, 1100, RGB(255, 255, 255));
    SetTaxPageMapping(*dc, *m_printer, 100, 100, 850, 1100);
    {
        CDCPageCanvas canvas(*dc);
        m_printer->PrintPage(&canvas, &m_item, 1);
    }
    // The one check is that the picture is saved; how the page looks is left to whoever opens it.
    EXPECT_TRUE(SaveToGallery(image, "DetailsPage.png"));
}
