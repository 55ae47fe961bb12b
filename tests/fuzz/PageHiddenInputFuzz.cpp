// Reads the FIELD of a review page's hidden INPUT out of the page text of a
// script file, as the page's Yes buttons do.
#include <cstdint>
#include <string>

#include "interview/PageCommands.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const CString field = HiddenInputField(CString(text));
    // What it finds is a piece of the text itself.
    FUZZ_CHECK(field.GetLength() <= static_cast<int>(size));
    FUZZ_CHECK(field.IsEmpty() || text.find(field.str()) != std::string::npos);
    return 0;
}
