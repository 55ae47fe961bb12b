// Reads amounts of money as the user types them and as texts of a return
// hold them (core/Money): parsing, formatting, commas and thousands
// separators.
#include <cstdint>
#include <string>

#include "core/Money.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// "-1,234.56": a sign, digits grouped by three, a point and two digits.
bool IsGrouped(const std::string& s)
{
    size_t i = s.empty() || s[0] != '-' ? 0 : 1;
    const size_t point = s.find('.');
    if (point == std::string::npos || point + 3 != s.size() || point == i)
        return false;
    for (size_t k = i; k < point; ++k) {
        const bool comma = (point - k) % 4 == 0;
        if (comma ? s[k] != ',' : (s[k] < '0' || s[k] > '9'))
            return false;
    }
    return s[i] != ',' && s[point + 1] >= '0' && s[point + 1] <= '9' && s[point + 2] >= '0' && s[point + 2] <= '9';
}

void CheckAmount(int64_t cents)
{
    CString shown;
    FormatMoney(0, cents, shown);
    FUZZ_CHECK(IsGrouped(shown.str()));
    FUZZ_CHECK(ParseMoney(shown) == cents);
    CString whole;
    FormatMoney(MONEY_WHOLE_DOLLARS, cents, whole);
    FUZZ_CHECK(ParseMoney(whole) == cents / 100 * 100);
    CString zeroCents;
    FormatMoney(MONEY_WHOLE_DOLLARS | MONEY_APPEND_ZERO_CENTS, cents, zeroCents);
    FUZZ_CHECK(ParseMoney(zeroCents) == cents / 100 * 100);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzScratchSetup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzBytes in(data, size);
    CheckAmount(in.I64());
    const std::string text(in.Rest());

    const int64_t cents = ParseMoney(text.c_str());
    CheckAmount(cents);

    CString stripped;
    StripCommas(CString(text), stripped);
    FUZZ_CHECK(stripped.Find(',') < 0);

    CString grouped(text);
    InsertThousandsSeparators(grouped);
    FUZZ_CHECK(IsGrouped(grouped.str()));
    return 0;
}
