// Draws supporting-detail pages with the built tax-form page printer
// (TAXPRINT.so, from the program folder) over arbitrary detail bodies and
// comments: the page count the item claims, its kind, the printer's page
// mapping, a comment and the body as the return file held it. Every text
// handed to the canvas must be ended and every font sensible.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/ModuleLibrary.h"
#include "core/module/PageCanvas.h"
#include "core/module/PrintItem.h"
#include "core/module/TaxPrinter.h"
#include "platform/base/Library.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

class Item final : public CPrintItem {
public:
    uint16_t kind = PIK_DETAILS;
    int32_t pages = 1;
    const uint8_t* body = nullptr;
    uint32_t length = 0;
    std::string comment;

    CTaxFormCopy* GetFormCopy() override { return nullptr; }
    uint16_t GetKind() override { return kind; }
    CTaxField* GetField() override { return nullptr; }
    int32_t GetPageCount() override { return pages; }
    uint32_t GetDetailRows(const uint8_t** rows) override
    {
        *rows = body;
        return length;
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

// Checks what the printer asks of the canvas and measures like a fixed font.
class CheckingCanvas final : public CPageCanvas {
public:
    void SelectFont(const char* face, int32_t height, int32_t weight) override
    {
        Text(face);
        FUZZ_CHECK(height > 0 && weight >= 0 && weight <= 1000);
        m_height = height;
    }
    void SetTextColor(uint32_t) override {}
    void TextAt(int32_t, int32_t, const char* text) override { Text(text); }
    int32_t TextInRect(int32_t left, int32_t top, int32_t right, int32_t bottom, const char* text, uint32_t) override
    {
        FUZZ_CHECK(left <= right && top <= bottom);
        Text(text);
        return m_height;
    }
    void GetTextExtent(const char* text, int32_t* width, int32_t* height) override
    {
        *width = int32_t(Text(text)) * (m_height + 1) / 2;
        *height = m_height;
    }
    void Line(int32_t, int32_t, int32_t, int32_t, int32_t width, uint32_t) override { FUZZ_CHECK(width >= 0); }
    void FrameRect(int32_t, int32_t, int32_t, int32_t, int32_t width, uint32_t) override { FUZZ_CHECK(width >= 0); }
    void FillRect(int32_t, int32_t, int32_t, int32_t, uint32_t) override {}
    int32_t Save() override { return ++m_depth; }
    void Restore(int32_t saved) override
    {
        FUZZ_CHECK(saved == m_depth);
        --m_depth;
    }
    int32_t Depth() const { return m_depth; }

private:
    // A description has at most 127 characters and a comment 4096; nothing
    // drawn is longer than either with room for a heading.
    static size_t Text(const char* text)
    {
        FUZZ_CHECK(text != nullptr);
        const size_t length = strnlen(text, 8192);
        FUZZ_CHECK(length < 8192);
        return length;
    }
    int32_t m_height = 1;
    int32_t m_depth = 0;
};

CTaxPrinter* Printer()
{
    static CTaxPrinter* printer = [] {
        FuzzScratchSetup();
        HMODULE library = LoadModuleLibrary("TAXPRINT.so");
        if (!library)
            FuzzFail("TAXPRINT.so does not load from the program folder", __FILE__, __LINE__);
        auto get = reinterpret_cast<GetTaxPrinterFn>(GetProcAddress(library, EXPORT_GET_TAX_PRINTER));
        CTaxPrinter* p = get ? get() : nullptr;
        if (!p || !p->Initialize())
            FuzzFail("TAXPRINT.so gives no printer", __FILE__, __LINE__);
        return p;
    }();
    return printer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CTaxPrinter* printer = Printer();
    FuzzBytes in(data, size);
    Item item;
    const uint8_t how = in.Byte();
    item.pages = how & 0x0F;
    item.kind = (how & 0x10) ? uint16_t(in.Byte()) : uint16_t(PIK_DETAILS);
    int32_t org[2] = {}, ext[2] = {};
    if (how & 0x20) {
        const int32_t logX = in.I32(), logY = in.I32(), horz = in.I32(), vert = in.I32();
        printer->GetPageMapping(logX, logY, horz, vert, &org[0], &org[1], &ext[0], &ext[1]);
    } else {
        printer->GetPageMapping(300, 300, 2550, 3300, &org[0], &org[1], &ext[0], &ext[1]);
        FUZZ_CHECK(ext[0] == 8500 && ext[1] == 11000);
    }
    FUZZ_CHECK(org[0] == 0 && org[1] == 0);
    // Any count and any page the item and the program may pass.
    int32_t anyPage = 0;
    if (how & 0x40) {
        item.pages = in.I32();
        anyPage = in.I32();
    }
    item.comment = in.Text(8192);
    // The body exactly as long as it is, so that a read past it is caught.
    const std::string_view rest = in.Rest();
    std::vector<uint8_t> body(rest.begin(), rest.end());
    item.body = body.empty() ? nullptr : body.data();
    item.length = uint32_t(body.size());
    const auto draw = [&](int32_t page) {
        CheckingCanvas canvas;
        printer->PrintPage(&canvas, &item, page);
        FUZZ_CHECK(canvas.Depth() == 0);
    };
    if (how & 0x40) {
        draw(anyPage);
        draw(item.pages);
    } else {
        for (int32_t page = -1; page <= item.pages + 1; ++page)
            draw(page);
    }
    return 0;
}
