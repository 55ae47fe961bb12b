// Reads the field and form references of a page's INPUT tags
// (html/FieldReference) and resolves them against the program's own
// federal module, on a page with or without a copy of its own.
#include <cstdint>
#include <string>

#include "html/FieldReference.h"
#include "tests/fuzz/FuzzModules.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzLoadModules();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzBytes in(data, size);
    const uint8_t pageChoice = in.Byte();
    const std::string reference(in.Rest());
    CFormManager* manager = FuzzFederal()->GetFormManager();

    const CFieldReference parsed = CFieldReference::Parse(reference.c_str());
    FUZZ_CHECK(parsed.form.Find('.') < 0);

    // The page shows the first copy of one of the module's forms, or none.
    CTaxFormCopy* pageCopy = nullptr;
    if (pageChoice != 0 && manager->GetFormCount() > 0) {
        const uint16_t formId = static_cast<uint16_t>(1 + pageChoice % manager->GetFormCount());
        if (manager->GetCopyCount(formId) == 0)
            manager->AddFormCopy(formId, 1);
        pageCopy = manager->GetFormCopyAt(formId, 1);
    }
    CTaxFormCopy* copy = nullptr;
    CTaxField* field = nullptr;
    if (ResolveInputField(manager, pageCopy, reference.c_str(), &copy, &field)) {
        FUZZ_CHECK(copy && field);
        FUZZ_CHECK(field->GetFormCopy() == copy);
        FUZZ_CHECK(copy->GetFormId() == manager->GetFormId(parsed.form));
    } else {
        FUZZ_CHECK(!copy && !field);
    }
    if (CTaxFormCopy* button = ResolveButtonForm(manager, reference.c_str()))
        FUZZ_CHECK(button->GetFormId() == manager->GetFormId(parsed.form));
    return 0;
}
