// Fuzz target: a page's source through the page directives and the page
// reader, then laid out, drawn, hit-tested and printed page by page. The
// reader must never fail but by its one exception, every anchor must stand
// at a block the page holds, and a source without directives must come
// through the directives unchanged.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "html/HTMLControlFactory.h"
#include "html/HTMLDocument.h"
#include "html/HTMLForm.h"
#include "html/HTMLPageWindow.h"
#include "html/HTMLParser.h"
#include "html/HTMLPreprocessor.h"
#include "html/HTMLTable.h"
#include "html/Section.h"
#include "platform/gdi/DC.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Runs the source through the directives, the parser and then the finished document, each stage
// taking what the one before left. PageWindow and Factory answer the calls that the document and
// the parser make to their surroundings, so both are set before ParseBuffer. The parser fills the
// document and the anchor map together, and the two are checked against each other even after a
// failed read. Only a page read whole goes on to layout, and every drawing or hit test comes after
// a Layout at the same width.
class PageWindow : public IHTMLPageWindow {
public:
    BOOL IsLinkFocused(const CHTMLLinkInfo& link) const override { return link.m_id == 1; }
    void InvalidatePageRect(const CRect&, BOOL) override {}
    BOOL IsPageVisible() const override { return TRUE; }
    void AddLinkWindow(const CString&, WORD id) override { lastLink = id; }
    WORD lastLink = 0;
};

// Controls without windows, so that the reader's control step runs.
class Factory : public IHTMLControlFactory {
public:
    CFormControl* AddFormControl(CSection& block, int32_t, CHTMLDocument* document,
                                 const CHTMLAttributeList& attributes, const CHTMLLinkInfo&, CHTMLForm* form) override
    {
        // The form takes ownership of the control; the block is handed only the raw pointer. The
        // block's text length is read before the control is appended, so it tells where in the
        // text the control stands.
        CFormControl* control =
            form->AddControl(std::make_unique<CFormControl>(document, block.GetTextLength(), attributes, form));
        block.AppendControl(control);
        return control;
    }
};

// Goes down through captions and cells by calling itself, so a table inside a cell is reached too.
// The table itself is entered besides its contents, since an anchor may stand at either. The set
// holds bare addresses, good only while the document lives.
void CollectBlocks(CSectionList& list, std::set<const CSectionBase*>& out)
{
    for (int i = 0; i < list.GetBlockCount(); ++i) {
        CSectionBase* block = list.GetBlock(i);
        out.insert(block);
        if (auto* table = dynamic_cast<CHTMLTable*>(block)) {
            CollectBlocks(table->GetCaption().GetContent(), out);
            for (int r = 0; r < table->GetRowCount(); ++r)
                for (int c = 0; c < table->GetRow(r).GetSize(); ++c)
                    CollectBlocks(table->GetRow(r).GetAt(c)->GetContent(), out);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzScratchSetup();
    const std::string source(reinterpret_cast<const char*>(data), size);
    CHTMLPreprocessor directives;
    CString page;
    directives.Process(page, source.c_str());
    // Process receives a C string, so the page can match the source only up to its first NUL: for
    // the five bytes "ab\0cd" the expected text is "ab".
    if (source.find("<!") == std::string::npos)
        FUZZ_CHECK(page.str() == source.substr(0, std::strlen(source.c_str())));

    CHTMLDocument doc;
    doc.SetFonts("Times New Roman", "Courier New", 12, 0, 0, 0xFF0000, 0xFFFFFF);
    doc.EnableImages(TRUE);
    PageWindow window;
    doc.SetPageWindow(&window);
    Factory factory;
    CHTMLAnchorMap anchors;
    CHTMLParser parser;
    parser.SetControlFactory(&factory);
    bool failed = false;
    try {
        parser.ParseBuffer(&doc, &anchors, page.c_str(), page.GetLength());
    } catch (const CHTMLException&) {
        failed = true;
    }
    std::set<const CSectionBase*> blocks;
    CollectBlocks(doc, blocks);
    for (const auto& anchor : anchors)
        FUZZ_CHECK(blocks.count(anchor.second) == 1);
    if (failed)
        return 0;

    auto dc = CDC::Recording();
    for (const int width : {120, 624}) {
        int widest = 0;
        int position = 0;
        const int height = doc.Layout(dc.get(), 0, width, &widest, &position);
        doc.Draw(dc.get(), CRect(0, 0, width + 16, 500), width + 16, 8, 0);
        // The cap of 3000 keeps a very tall page affordable: at width 624 there are at most 131
        // rows of 16 points.
        for (int y = 0; y < height && y < 3000; y += 23)
            for (int x = 0; x < width; x += 41) {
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
    int top = 0;
    // A negative top from NextPageTop ends the printing; the limit of 100 pages bounds the time a
    // long document takes.
    for (int n = 0; n < 100 && top >= 0; ++n) {
        copy.Draw(dc.get(), CRect(0, top, 600, top + 800), 600, 0, 0);
        dc->ClearRecordedCalls();
        top = copy.NextPageTop(top, 800);
    }
    return 0;
}
