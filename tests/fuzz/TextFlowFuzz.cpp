// Fuzz target: page text as the text flow gets it from the page reader
// (text with any bytes, style and size changes, sub- and superscripts,
// links, pictures of any alignment and size, BR CLEAR, list items and
// preformatted blocks), then laid out at several widths, drawn on the
// screen and on paper page by page, hit-tested and asked for link bounds.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "html/HTMLDocument.h"
#include "html/ListItems.h"
#include "html/Preformated.h"
#include "html/Section.h"
#include "platform/gdi/DC.h"

namespace {

// Turns the fuzz input into a stream of choices. The position only moves forward, and a read past
// the end gives 0 instead of failing, so a short or empty input still builds a whole block. The
// bytes are not copied, so the buffer must outlive the reader.
struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool More() const { return at < size; }
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    std::string Text()
    {
        // One byte gives the length, 0 to 39, and the text is cut short where the input ends. Zero
        // bytes are kept, but a caller that passes c_str() hands over the text up to the first of
        // them.
        const size_t n = Byte() % 40;
        std::string s;
        while (s.size() < n && More())
            s += static_cast<char>(Byte());
        return s;
    }
};

// One byte settles the whole style: bit 0 picks the face, bits 1 to 4 are the flags, and the byte
// modulo 29 gives a size of 4 to 32. With 31 that is the fixed face, flags 15 and size 4 + 2 = 6.
CHTMLTextStyle StyleOf(const CHTMLDocument& doc, uint8_t bits)
{
    CHTMLTextStyle s;
    s.m_face = (bits & 1) ? doc.GetFixedFace() : doc.GetFace();
    s.m_flags = (bits >> 1) & 15;
    s.SetRelativeSize(&doc, 4 + bits % 29);
    return s;
}

// The first byte gives both the level (its low two bits) and the class (the bits above, modulo 5,
// where 3 and 4 both mean a plain section). With 9 that is level 1 and 9 >> 2 = 2, a preformatted
// block whose fourth argument is 1 + 9 % 3 = 1.
std::unique_ptr<CSection> NewBlock(CHTMLDocument& doc, Reader& in)
{
    const uint8_t kind = in.Byte();
    const int level = kind % 4;
    const CHTMLTextStyle style = StyleOf(doc, in.Byte());
    switch ((kind >> 2) % 5) {
    case 0:
        return std::make_unique<CUListItem>(level, style, CHTMLLinkInfo(), 0);
    case 1:
        return std::make_unique<COListItem>(level, in.Byte(), static_cast<char>(in.Byte()), style, CHTMLLinkInfo(), 0);
    case 2:
        return std::make_unique<CPreformated>(level, style, CHTMLLinkInfo(), 1 + kind % 3, 0);
    default:
        return std::make_unique<CSection>(level, style, CHTMLLinkInfo(), 1 + kind % 3, 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CHTMLDocument doc;
    doc.SetFonts("Times New Roman", "Courier New", 12, 0, 0, 0xFF0000, 0xFFFFFF);
    doc.EnableImages(TRUE);
    Reader in{data, size};
    // Even an empty input yields a block here, a list item of level 0, so the loop and the last
    // AddBlock have one to work on.
    std::unique_ptr<CSection> block = NewBlock(doc, in);
    WORD linkId = 0;
    while (in.More()) {
        const uint8_t op = in.Byte();
        switch (op % 8) {
        case 0:
        case 1:
            block->AppendText(in.Text().c_str());
            break;
        case 2:
            block->SetStyle(&doc, StyleOf(doc, in.Byte()), 0, in.Byte() % 3);
            break;
        case 3:
            // Bit 3 of the operation is free of the modulo 8, so 3 passes token 0 and 11 passes
            // HREF. The id goes up in both cases, so the ids 1 to linkId cover what was handed
            // out.
            block->SetLink((op & 8) ? TOKEN_HREF : 0, &doc, CHTMLLinkInfo("a.htm", "", ++linkId),
                           StyleOf(doc, in.Byte()), 0, 0);
            break;
        case 4: {
            static const char* const kAligns[] = {"left", "right", "top", "middle", "bottom"};
            CHTMLAttributeList a;
            a.Add(TOKEN_ALIGN, 0, kAligns[in.Byte() % 5]);
            // Runs from -20 to 745 in steps of 3: the bytes 0 to 6 give a negative size, and 7
            // gives 1.
            const int w = in.Byte() * 3 - 20;
            const int h = in.Byte() * 3 - 20;
            a.Add(TOKEN_WIDTH, w, std::to_string(w).c_str());
            a.Add(TOKEN_HEIGHT, h, std::to_string(h).c_str());
            a.Add(TOKEN_HSPACE, in.Byte() - 128, "");
            if (op & 8)
                a.Add(TOKEN_ISMAP, 0, "");
            block->AddImage(a);
            break;
        }
        case 5: {
            CHTMLAttributeList a;
            static const char* const kClears[] = {"left", "right", "all"};
            a.Add(TOKEN_CLEAR, 0, kClears[in.Byte() % 3]);
            block->SetClear(a);
            break;
        }
        case 6:
            doc.AddBlock(std::move(block));
            // The old block has just been moved into the document, and the next operation goes
            // through this pointer, so a new block must take its place at once.
            block = NewBlock(doc, in);
            break;
        default:
            // One unbroken run of up to 255 * 40 = 10200 letters, to give the line breaker a word
            // with no place to break.
            block->AppendText(std::string(in.Byte() * 40, static_cast<char>('a' + op % 26)).c_str());
            break;
        }
    }
    // The block still being filled is not in the document yet; without this the last one would
    // miss the layout.
    doc.AddBlock(std::move(block));

    auto dc = CDC::Recording();
    // The same document is laid out again at each width, so what one layout leaves behind meets
    // the next one.
    for (const int width : {0, 37, 200, 624}) {
        int widest = 0;
        int position = 0;
        const int height = doc.Layout(dc.get(), 4, width, &widest, &position);
        int lo = 0;
        int hi = 0;
        doc.GetWidthRange(dc.get(), &lo, &hi);
        doc.SetScrollPos(width / 3);
        doc.Draw(dc.get(), CRect(0, 0, width + 16, 400), width + 16, 8 - width / 5, 4);
        // The grid starts at -5 and runs past the height and the width, so points outside the page
        // are asked for too.
        for (int y = -5; y < height + 10; y += 13)
            for (int x = -5; x < width + 20; x += 17) {
                CHTMLLinkInfo link;
                CFormControl* control = nullptr;
                doc.HitTestWindowPoint(dc.get(), CPoint(x, y), &link, &control);
            }
        for (WORD id = 1; id <= linkId; ++id) {
            int top = -1;
            int bottom = -1;
            doc.GetLinkBounds(dc.get(), &top, &bottom, CHTMLLinkInfo("a.htm", "", id));
        }
        // The recording DC serves all widths and the paper pages; its calls are dropped so that
        // they do not pile up.
        dc->ClearRecordedCalls();
    }

    // On paper, page by page until the page ends, as page printing does.
    CHTMLDocument copy(doc, CHTMLDocument::PrintCopy{});
    copy.SetScrollPos(0);
    copy.SetPrinting(TRUE);
    int widest = 0;
    int position = 0;
    copy.Layout(dc.get(), 0, 600, &widest, &position);
    int y = 0;
    // The limit bounds the time a very long page may take.
    for (int page = 0; page < 200; ++page) {
        copy.Draw(dc.get(), CRect(0, y, 600, y + 300), 600, 0, 0);
        dc->ClearRecordedCalls();
        // Read after Draw, because the next page starts where the one just drawn ended.
        const int next = copy.GetPageBottom();
        int top = 0;
        int index = 0;
        // A page end that does not lie below the page's start would draw the same page again, so
        // the loop ends there.
        if (!copy.NextPageBreak(next, &top, &index) || next <= y)
            break;
        y = next;
    }
    return 0;
}
