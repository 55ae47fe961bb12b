/*
 * Converts between the texts people read and the integers the forms store, with money as signed
 * cents and dates as day counts. Formatting and parsing mirror each other: FormatDate and
 * ValidDayCount both go through DayCountToDmy, which inverts DayCount, and the three negative
 * special counts are handled before any calendar arithmetic. The parsers report no errors;
 * unusable text gives 0. The functions share no state and can be called in any order.
 */
#include "outside/formkit/Text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <limits>

namespace formkit {

void CopyOut(std::string_view text, char* buffer, int32_t size)
{
    if (!buffer || size <= 0)
        return;
    // One byte is kept for the terminator: a size of 4 turns "abcdef" into "abc".
    const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (n)
        std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The cast to unsigned char is required, since tolower is undefined for negative char
        // values other than EOF.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool ContainsNoCase(const std::vector<std::string>& names, std::string_view name)
{
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return EqualNoCase(n, name); });
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

namespace {

// Code names are plain ASCII, so that no locale needs to be asked.
unsigned char AsciiLower(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

}  // namespace

// Must fold letters exactly as SameNoCase does, through AsciiLower; otherwise names that compare
// equal could land in different buckets and lookups would miss them.
size_t HashNoCase::operator()(std::string_view name) const
{
    uint64_t hash = 14695981039346656037ull;
    for (char c : name)
        hash = (hash ^ AsciiLower(c)) * 1099511628211ull;
    return static_cast<size_t>(hash);
}

bool SameNoCase::operator()(std::string_view a, std::string_view b) const
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    }
    return true;
}

std::string Upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string FormatMoney(int64_t cents, bool wholeDollars)
{
    const bool negative = cents < 0;
    // The magnitude of the smallest value does not fit; go through unsigned.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    const uint64_t dollars = magnitude / 100;
    const unsigned rest = static_cast<unsigned>(magnitude % 100);
    std::string digits = std::to_string(dollars);
    std::string grouped;
    // Length of the short first group. For "1234567" it is 1, giving commas before positions 1 and
    // 4, "1,234,567"; for "123456" it is 0, and the test on i prevents a leading comma.
    const size_t lead = digits.size() % 3;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i && i >= lead && (i - lead) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    // With whole dollars, -50 cents shows as "0" and not "-0"; with cents it shows as "-0.50".
    std::string out = negative && (magnitude >= 100 || !wholeDollars) ? "-" : "";
    out += grouped;
    if (!wholeDollars) {
        out += '.';
        out += static_cast<char>('0' + rest / 10);
        out += static_cast<char>('0' + rest % 10);
    }
    return out;
}

int64_t ParseMoney(std::string_view text)
{
    size_t i = 0;
    // Dollar signs are skipped both before and after the sign, so "$-5" and "-$5" both read as
    // -500 cents.
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '$'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    while (i < text.size() && text[i] == '$')
        ++i;
    constexpr uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    uint64_t cents = 0;
    bool saturated = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',')
            continue;
        if (c < '0' || c > '9')
            break;
        // Once the dollars pass limit / 100 they are no longer accumulated, which keeps the
        // product by 100 in range. The loop still consumes the remaining digits so that the scan
        // ends at the decimal point.
        if (!saturated) {
            cents = cents * 10 + static_cast<uint64_t>(c - '0');
            if (cents > limit / 100)
                saturated = true;
        }
    }
    cents = saturated ? limit : cents * 100;
    if (i < text.size() && text[i] == '.') {
        ++i;
        int scale = 10;
        // The first digit counts tens of cents and the second single cents: ".5" adds 50, and
        // ".345" adds 34.
        for (int n = 0; n < 2 && i < text.size() && text[i] >= '0' && text[i] <= '9'; ++n, ++i) {
            if (!saturated)
                cents += static_cast<uint64_t>(text[i] - '0') * static_cast<uint64_t>(scale);
            scale /= 10;
        }
    }
    // Cents can still push the largest unsaturated dollar amount just over the limit, so it is
    // capped once more before the signed cast.
    const int64_t value = static_cast<int64_t>(std::min(cents, limit));
    return negative ? -value : value;
}

int64_t RoundToDollars(int64_t cents)
{
    if (cents >= 0)
        return (cents + 50) / 100 * 100;
    // Division truncates toward zero, so negatives are rounded as magnitudes: -150 becomes 200 /
    // 100 * 100 and then -200, while -149 becomes -100.
    return -((-cents + 50) / 100 * 100);
}

namespace {

bool IsLeap(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int MonthLength(int month, int year)
{
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : lengths[month - 1];
}

}  // namespace

int32_t DayCount(int day, int month, int year)
{
    // Year and month are tested before the day because MonthLength indexes its table with month -
    // 1.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > MonthLength(month, year))
        return 0;
    const int32_t y = year - 1;
    // Days of the full years before this one, with their leap days. For 1 January 2001, y is 2000
    // and the sum is 730000 + 500 - 20 + 5 = 730485.
    int32_t count = y * 365 + y / 4 - y / 100 + y / 400;
    for (int m = 1; m < month; ++m)
        count += MonthLength(m, year);
    return count + day - 1;
}

void DayCountToDmy(int32_t count, int& day, int& month, int& year)
{
    day = month = year = 0;
    if (count < 1)
        return;
    // Dividing by 365 ignores leap days and can guess too many years, so the loop gives years back
    // until the remainder covers the leap days. For 730485 the guess is 2001 years with rest 120,
    // but 485 leap days; one step back gives 2000 years and rest 485, leaving 0, which is 1
    // January 2001.
    int32_t years = count / 365;
    int32_t rest = count % 365;
    int32_t leap = years / 4 - years / 100 + years / 400;
    while (leap > rest) {
        rest += 365;
        --years;
        leap = years / 4 - years / 100 + years / 400;
    }
    rest -= leap;
    year = years + 1;
    month = 1;
    while (month < 12 && rest >= MonthLength(month, year)) {
        rest -= MonthLength(month, year);
        ++month;
    }
    day = rest + 1;
}

std::string FormatDate(int32_t count)
{
    switch (count) {
    case DAY_VARIOUS: return "Various";
    case DAY_INHERITED: return "Inherit";
    case DAY_BANKRUPT: return "Bankrupt";
    default: break;
    }
    int day = 0, month = 0, year = 0;
    DayCountToDmy(count, day, month, year);
    if (!year)
        return std::string();
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", month, day, year);
    return text;
}

int32_t ParseDate(std::string_view text)
{
    // Only the beginning of the text has to match, so "Various" and "var." both give DAY_VARIOUS.
    auto starts = [&](std::string_view word) {
        return text.size() >= word.size() && EqualNoCase(text.substr(0, word.size()), word);
    };
    if (starts("Var"))
        return DAY_VARIOUS;
    if (starts("Inh"))
        return DAY_INHERITED;
    if (starts("Bank"))
        return DAY_BANKRUPT;
    long groups[3] = {0, 0, 0};
    int found = 0;
    size_t i = 0;
    while (found < 3) {
        while (i < text.size() && (text[i] < '0' || text[i] > '9'))
            ++i;
        if (i >= text.size())
            break;
        long value = 0;
        int digits = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            // Digits past the ninth are skipped without being added, so the value fits even a
            // 32-bit long.
            if (digits++ < 9)
                value = value * 10 + (text[i] - '0');
        }
        groups[found++] = value;
    }
    if (found < 2)
        return 0;
    long year = found == 3 ? groups[2] : 2001;
    if (found == 3) {
        // "2/3/99" is 3 February 1999, "2/3/3" falls in 2003 and "2/3/4" in 1904.
        if (year <= 3)
            year += 2000;
        else if (year <= 99)
            year += 1900;
    }
    if (groups[0] > 12 || groups[1] > 31 || year > 9999)
        return 0;
    return DayCount(static_cast<int>(groups[1]), static_cast<int>(groups[0]), static_cast<int>(year));
}

int32_t ValidDayCount(int32_t count)
{
    if (count == DAY_VARIOUS || count == DAY_INHERITED || count == DAY_BANKRUPT)
        return count;
    int day = 0, month = 0, year = 0;
    DayCountToDmy(count, day, month, year);
    // Accepts counts from 1 to 3652058, which is 31 December 9999.
    return year >= 1 && year <= 9999 ? count : 0;
}

}  // namespace formkit
