// Fuzz target: tables as the page reader builds them (TABLE, TR, TD and
// CAPTION with any attribute values: spans, widths with and without '%',
// padding, spacing, colours, alignment; tables inside cells), then laid
// out at several widths, asked for width ranges, drawn on the screen and
// on paper page by page, and hit-tested.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "html/HTMLDocument.h"
#include "html/HTMLTable.h"
#include "html/Section.h"
#include "platform/gdi/DC.h"

namespace {

// Treats the input as a small program: each operation byte opens or closes a table, adds a row or
// cell, turns to a caption or writes text, and further bytes supply the details. Reader gives
// zeros once the input is used up, so an operation cut short still completes and the building loop
// ends. The stack of open tables and the current cell decide where the next block goes. The
// finished document is laid out, measured, drawn and hit-tested at each width, then copied for
// printing. There are no checks of results here; a run fails only by crashing.
struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool More() const { return at < size; }
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    // Lies between -5120 (-128 * 40) and 5080 (127 * 40), so negative and oversized attribute
    // values both occur.
    int Number() { return static_cast<int8_t>(Byte()) * (1 + Byte() % 40); }
};

// The percent sign goes into the text alone: -50 followed by an odd byte is added as the number
// -50 with the text "-50%".
void AddNumber(CHTMLAttributeList& a, int32_t token, Reader& in)
{
    const int n = in.Number();
    std::string text = std::to_string(n);
    if (in.Byte() & 1)
        text += '%';
    a.Add(token, n, text.c_str());
}

CHTMLAttributeList AttributesOf(Reader& in)
{
    static const int32_t kTokens[] = {TOKEN_ALIGN,  TOKEN_BGCOLOR,     TOKEN_BORDER, TOKEN_CELLPADDING,
                                      TOKEN_CELLSPACING, TOKEN_WIDTH, TOKEN_BORDERCOLOR, TOKEN_HSPACE,
                                      TOKEN_COLSPAN, TOKEN_ROWSPAN, TOKEN_HEIGHT};
    // Alignments and colours share one list, so an alignment may read "navy" and a colour "left",
    // besides "x", which is neither.
    static const char* const kWords[] = {"left", "right", "center", "navy", "#FF00FF", "x"};
    CHTMLAttributeList a;
    const int n = in.Byte() % 5;
    for (int i = 0; i < n; ++i) {
        // The 11 here and the 6 below are the lengths of the two arrays and must change with them.
        // A token may be drawn twice, which gives a list with repeated attributes.
        const int32_t token = kTokens[in.Byte() % 11];
        if (token == TOKEN_ALIGN || token == TOKEN_BGCOLOR || token == TOKEN_BORDERCOLOR)
            a.Add(token, 0, kWords[in.Byte() % 6]);
        else
            AddNumber(a, token, in);
    }
    return a;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CHTMLDocument doc;
    doc.SetFonts("Times New Roman", "Courier New", 12, 0, 0, 0xFF0000, 0xFFFFFF);
    Reader in{data, size};
    // The tables being filled, innermost last.
    std::vector<CHTMLTable*> open;
    CSectionList* list = &doc;
    auto text = [&](CSectionList& into, const std::string& s) {
        auto block = std::make_unique<CSection>(0, CHTMLTextStyle(), CHTMLLinkInfo("a.htm", "", 1),
                                                CSection::ALIGN_LEFT, 0);
        block->AppendText(s.c_str());
        into.AddBlock(std::move(block));
    };
    // Null means that new blocks go to the document itself.
    CSectionList* cell = nullptr;
    while (in.More()) {
        const uint8_t op = in.Byte();
        switch (op % 7) {
        case 0: {
            // Bounds the nesting at four tables, and with it the recursion of layout and drawing.
            if (open.size() >= 4)
                break;
            CSectionList* into = cell ? cell : list;
            auto table = std::make_unique<CHTMLTable>(&doc, AttributesOf(in), 1 + op % 3, into, op % 3);
            // The list now owns the table and `table` is empty, so the pointer kept on the stack
            // comes from AddBlock's result.
            open.push_back(static_cast<CHTMLTable*>(into->AddBlock(std::move(table))));
            cell = nullptr;
            break;
        }
        case 1:
            if (!open.empty())
                open.back()->AddRow(AttributesOf(in));
            break;
        case 2:
        case 3:
            // A cell may come before any row was added, and content then goes into it until
            // another operation moves `cell`.
            if (!open.empty())
                cell = &open.back()->AddCell(in.Byte() % 3, AttributesOf(in))->GetContent();
            break;
        case 4:
            // A run of up to 29 equal letters has no space to break at, which strains narrow
            // columns; a length of 0 gives an empty block.
            text(cell ? *cell : *list, std::string(in.Byte() % 30, static_cast<char>('a' + op % 26)));
            break;
        case 5:
            if (!open.empty()) {
                // Operation 5 has bit 8 clear and 12 has it set, so both caption positions are
                // reached.
                open.back()->SetCaptionOnTop(op & 8);
                cell = &open.back()->GetCaption().GetContent();
            }
            break;
        default:
            // The end of the innermost table.
            if (!open.empty())
                open.pop_back();
            // Even with an outer table still open, text goes to the document until a new cell or
            // caption is chosen.
            cell = nullptr;
            break;
        }
    }

    auto dc = CDC::Recording();
    for (const int width : {0, 37, 200, 624}) {
        int widest = 0;
        int position = 0;
        const int height = doc.Layout(dc.get(), 4, width, &widest, &position);
        int lo = 0;
        int hi = 0;
        doc.GetWidthRange(dc.get(), &lo, &hi);
        doc.Draw(dc.get(), CRect(0, 0, width + 16, 400), width + 16, 8, 4);
        // Starts and ends outside the page to try points that miss everything; even width 0 gets
        // the columns -5 and 12.
        for (int y = -5; y < height + 10 && y < 2000; y += 13)
            for (int x = -5; x < width + 20; x += 17) {
                CHTMLLinkInfo link;
                CFormControl* control = nullptr;
                doc.HitTestWindowPoint(dc.get(), CPoint(x, y), &link, &control);
            }
        dc->ClearRecordedCalls();
    }

    CHTMLDocument copy(doc, CHTMLDocument::PrintCopy{});
    copy.SetPrinting(TRUE);
    int widest = 0;
    int position = 0;
    copy.Layout(dc.get(), 0, 600, &widest, &position);
    int pages = 0;
    // NextPageTop returns a negative value after the last page, and the count stops a long
    // document at 200 pages.
    for (int y = 0; y >= 0 && pages < 200; y = copy.NextPageTop(y, 300), ++pages) {
        copy.Draw(dc.get(), CRect(0, y, 600, y + 300), 600, 0, 0);
        dc->ClearRecordedCalls();
    }
    return 0;
}
