// Small text helpers of the module libraries: copying into a caller's
// buffer, case-insensitive names, and the money and date texts that fields
// show and read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace formkit {

// Copies the text into the caller's buffer, cut to fit and terminated.
void CopyOut(std::string_view text, char* buffer, int32_t size);

bool EqualNoCase(std::string_view a, std::string_view b);
std::string Lower(std::string_view text);
// Hash and equality of code names regardless of letter case, so that the
// name tables are searched by any spelling of a name without a lower-case
// copy of it.
struct HashNoCase {
    using is_transparent = void;
    size_t operator()(std::string_view name) const;
};
struct SameNoCase {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};
std::string Upper(std::string_view text);
// Whether one of the names is the name, case ignored.
bool ContainsNoCase(const std::vector<std::string>& names, std::string_view name);
// Null pointers read as empty texts.
inline std::string_view View(const char* text) { return text ? std::string_view(text) : std::string_view(); }

// "-1,234.56", or "-1,234" with wholeDollars (cut toward zero).
std::string FormatMoney(int64_t cents, bool wholeDollars);
// Optional sign, dollars with commas ignored, up to two cent digits (more
// are cut); saturates instead of overflowing; 0 for a text without digits.
int64_t ParseMoney(std::string_view text);
// Rounds cents to whole dollars, halves away from zero.
int64_t RoundToDollars(int64_t cents);

// Day counts: 1 = 2 January of year 1, 730485 = 1 January 2001, 0 = none.
constexpr int32_t DAY_VARIOUS = -2;
constexpr int32_t DAY_INHERITED = -3;
constexpr int32_t DAY_BANKRUPT = -5;
int32_t DayCount(int day, int month, int year);  // 0 when not a valid date of years 1-9999
void DayCountToDmy(int32_t count, int& day, int& month, int& year);
// "MM/DD/YYYY", the short special words, or empty.
std::string FormatDate(int32_t count);
// A special word or a month/day/year text (year 0-3 = 2000s, 4-99 = 1900s,
// absent = 2001); 0 when it is neither.
int32_t ParseDate(std::string_view text);
// Keeps a day count that a date field can hold; anything else becomes 0.
int32_t ValidDayCount(int32_t count);

}  // namespace formkit
