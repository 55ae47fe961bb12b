// Reads the SCRIPT text of a page's push button as the page request to the
// interview view takes it apart (html/PageRequest): the script name before
// the last "_", the page name after it.
#include <cstdint>
#include <string>

#include "html/PageRequest.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A page's attribute value ends at its first zero byte.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const CString value(text.substr(0, text.find('\0')).c_str());
    CString script, page;
    SplitScriptPage(value, &script, &page);
    FUZZ_CHECK(page.Find('_') < 0);
    if (value.Find('_') < 0) {
        FUZZ_CHECK(script.IsEmpty());
        FUZZ_CHECK(page == value);
    } else {
        FUZZ_CHECK(script + "_" + page == value);
    }
    return 0;
}
