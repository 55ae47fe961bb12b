// Reads dates as the user types them and as a return's texts hold them
// (core/TaxDate): the words and month/day/year texts, day counts from
// saved data, and the day arithmetic and formatting over them.
#include <cstdint>
#include <cstring>
#include <string>

#include "core/TaxDate.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

void CheckDate(const CTaxDate& date)
{
    const int32_t count = date.GetDayCount();
    const int weekday = date.GetDayOfWeek();
    FUZZ_CHECK(count >= 1 ? (weekday >= 1 && weekday <= 7) : weekday == 0);
    const int day = date.GetDay(), month = date.GetMonth(), year = date.GetYear();
    (void)date.GetDayOfYear();
    (void)date.GetDaysInMonth();
    (void)date.GetDaysInYear();
    char shortText[16];
    char longText[32];
    date.FormatShort(shortText, sizeof shortText);
    date.FormatLong(longText, sizeof longText);
    FUZZ_CHECK(std::strcmp(shortText, date.FormatShortString().c_str()) == 0);
    FUZZ_CHECK(std::strcmp(longText, date.FormatLongString().c_str()) == 0);
    if (count >= 1 && CTaxDate::IsValidDmy(day, month, year)) {
        FUZZ_CHECK(CTaxDate::DmyToDayCount(day, month, year) == count);
        // Years of four digits read back as they are; shorter ones are the
        // 1900s and 2000s.
        if (year >= 100) {
            int32_t back = 0;
            FUZZ_CHECK(CTaxDate::Parse(shortText, back) && back == count);
        }
    }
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
    const int32_t count = in.I32();
    const int32_t days = in.I32();
    const int day = in.Range(-2, 40), month = in.Range(-2, 14), year = in.Range(-2, 10001);
    const std::string text(in.Rest());

    CTaxDate fromCount(count);
    CheckDate(fromCount);
    CheckDate(fromCount + days);
    CheckDate(fromCount - days);
    CTaxDate moved = fromCount;
    moved.AddDays(days);
    CheckDate(moved);
    moved.SubtractDays(days);
    CheckDate(moved);

    CTaxDate fromDmy(day, month, year);
    // 1 January of year 1 would be day 0 of the scale, which stands for no date.
    const bool held = CTaxDate::IsValidDmy(day, month, year) && !(day == 1 && month == 1 && year == 1);
    FUZZ_CHECK((fromDmy.GetDayCount() != 0) == held);
    CheckDate(fromDmy);
    CheckDate(fromDmy + days);

    CTaxDate fromText;
    fromText.SetText(text.c_str());
    CheckDate(fromText);
    CheckDate(fromText + days);
    return 0;
}
