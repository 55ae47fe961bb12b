// Converts text between the program's Windows-1252 and the UTF-8 of file
// names, the clipboard and the display (platform/base/Cp1252, Paths).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Cp1252.h"
#include "platform/base/Paths.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzScratchSetup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Every byte string of the program survives the way out and back.
    const std::string utf8 = Cp1252ToUtf8(bytes);
    FUZZ_CHECK(Utf8ToCp1252(utf8) == bytes);
    FUZZ_CHECK(FromSystemPath(ToSystemPath(CString(std::string(bytes)))).str() == bytes);

    // Whatever comes in from outside becomes text that goes out again as
    // well-formed UTF-8 and comes back the same.
    const std::string text = Utf8ToCp1252(bytes);
    FUZZ_CHECK(text.size() <= bytes.size());
    FUZZ_CHECK(Utf8ToCp1252(Cp1252ToUtf8(text)) == text);
    (void)FromSystemPath(bytes);

    for (const char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        FUZZ_CHECK(CodePointToCp1252(Cp1252ToCodePoint(byte)) == byte);
    }
    return 0;
}
