// Fuzz target: the form layout stream as a module's data file holds it.
// The input is the stream: walked, every record's fields read, bound to a
// copy of the federal module's Form 1040, and every page it covers (up to
// a few) printed on a recording context, then drawn as the form window
// draws it on screen.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "forms/FormPagePrint.h"
#include "forms/FormWnd.h"
#include "forms/LayoutBinding.h"
#include "forms/LayoutStream.h"
#include "platform/gdi/DC.h"
#include "tests/fuzz/FuzzModules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzLoadModules();
    const LayoutStream stream(std::span<const uint8_t>(data, size));

    size_t next = 0;
    stream.Walk([&](const LayoutRecord& r) {
        FUZZ_CHECK(r.Offset() == next);
        FUZZ_CHECK(r.Size() > 0 && r.Size() <= size - r.Offset());
        FUZZ_CHECK(r.Size() >= layout::FixedSize(r.Kind()));
        next = r.Offset() + r.Size();
        if (const std::optional<LayoutFieldRef> f = r.Field())
            FUZZ_CHECK(f->name.size() <= layout::kNameWidth);
        FUZZ_CHECK(r.Text().size() <= layout::kMaxTextCopy);
        (void)r.Bounds();
        (void)r.Visible();
        (void)r.IsExit();
    });

    static const bool fresh = theModuleList.NewReturn();
    FUZZ_CHECK(fresh);
    CFormManager* manager = theModuleList.GetModule(1)->GetFormManager();
    const uint16_t formId = manager->GetFormId("USF1040");
    CTaxFormCopy* copy = manager->GetFormCopyAt(formId, 1);
    FUZZ_CHECK(copy != nullptr);

    std::unique_ptr<CDC> dc = CDC::Recording(CSize(2550, 3300));
    dc->SetMapMode(MM_ANISOTROPIC);
    const LayoutBinding binding = BindLayoutForPrint(stream, copy, dc.get(), formId, manager);
    stream.Walk([&](const LayoutRecord& r) {
        if (CTaxField* field = binding.FieldOf(r))
            FUZZ_CHECK(field->GetFormCopy() == copy);
    });
    if (const std::optional<LayoutHeader> header = stream.Header()) {
        const int pages = std::min(FormPageCount(header->pageHeight), 3);
        FUZZ_CHECK(pages >= 1);
        for (int page = 1; page <= pages; ++page) {
            DrawLayoutRecords(dc.get(), stream, binding, page);
            dc->ClearRecordedCalls();
        }
    }
    // A page far past the form draws nothing and must not overflow.
    DrawLayoutRecords(dc.get(), stream, binding, 200000);

    // On screen: the form window's mapping and origin, scrolled, with the
    // first field current.
    std::unique_ptr<CDC> screen = CDC::Recording(CSize(800, 600));
    CFormWnd::SetFormMapping(screen.get());
    screen->SetWindowOrg(-125, 500);
    CFont recordFont, fieldFont;
    LOGFONT lf;
    lf.lfHeight = -200;
    fieldFont.CreateFontIndirect(&lf);
    LayoutDrawing drawing;
    drawing.screen = true;
    drawing.dy = 750;
    drawing.dx = 150;
    drawing.currentField = 1;
    if (const std::optional<LayoutHeader> header = stream.Header())
        drawing.pageBottom = header->pageHeight;
    DrawLayoutOnScreen(screen.get(), stream, binding, drawing, recordFont, fieldFont);
    return 0;
}
