// Picks apart the arguments of page directives, interview conditions and
// page commands, and checks what the user typed as card numbers and e-mail
// addresses (core/TextHelpers).
#include <cstdint>
#include <string>

#include "core/TextHelpers.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzScratchSetup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzBytes in(data, size);
    const int n = in.Range(-1, 40);
    const char separator = static_cast<char>(in.Byte());
    const std::string find = in.Text(16);
    const std::string replacement = in.Text(16);
    const std::string cardType = in.Text(32);
    const std::string text(in.Rest());

    CString result;
    GetArgument(result, text.c_str(), n);
    FUZZ_CHECK(result.GetLength() <= static_cast<int>(text.size()));
    GetToken(result, text.c_str(), n, separator);
    FUZZ_CHECK(result.GetLength() <= static_cast<int>(text.size()));

    CString replaced(text.c_str());
    ReplaceAll(replaced, find.c_str(), replacement.c_str());

    (void)IsValidCreditCard(cardType.c_str(), text.c_str());
    (void)IsValidEmailAddress(text.c_str());
    return 0;
}
