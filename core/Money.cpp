/*
 * Converts between money text and signed cents in integer arithmetic alone, so no amount is
 * rounded through floating point. ParseMoney takes the sign, has StripCommas clean the rest, then
 * builds dollars and cents apart and joins them last. FormatMoney prints a plain number and lets
 * InsertThousandsSeparators regroup it character by character.
 */
#include "core/Money.h"

#include <cinttypes>
#include <limits>

namespace {

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

int64_t ParseMoney(const char* text)
{
    if (!text)
        return 0;
    bool negative = false;
    if (*text == '+') {
        ++text;
    } else if (*text == '-') {
        negative = true;
        ++text;
    }
    CString rest;
    // The sign is taken before the commas go, so ",-5" has no sign here and stops at '-', giving
    // 0.
    StripCommas(CString(text), rest);
    const char* p = rest.c_str();

    // The magnitude saturates at the largest count the sign allows, so a
    // long run of digits can never overflow.
    const uint64_t limit = negative ? uint64_t{1} << 63 : uint64_t{std::numeric_limits<int64_t>::max()};
    uint64_t dollars = 0;
    bool tooLarge = false;
    for (; isDigit(*p); ++p) {
        const uint64_t digit = static_cast<uint64_t>(*p - '0');
        // The test is dollars * 10 + digit > limit, rearranged so that it cannot overflow itself.
        // Once set, tooLarge stays set and the dollars no longer count.
        if (dollars > (limit - digit) / 10)
            tooLarge = true;
        else
            dollars = dollars * 10 + digit;
    }
    uint64_t cents = 0;
    if (*p == '.') {
        ++p;
        int taken = 0;
        for (; isDigit(*p); ++p) {
            if (taken < 2) {
                cents = cents * 10 + static_cast<uint64_t>(*p - '0');
                ++taken;
            }
        }
        // A single cent digit means tens: ".5" becomes 50, while ".345" has stopped at 34.
        for (; taken < 2; ++taken)
            cents *= 10;
    }
    uint64_t magnitude = 0;
    if (tooLarge || dollars > (limit - cents) / 100)
        magnitude = limit;
    else
        magnitude = dollars * 100 + cents;
    if (!negative)
        return static_cast<int64_t>(magnitude);
    // 2^63 has no positive int64_t, so negating it below would overflow.
    if (magnitude == uint64_t{1} << 63)
        return std::numeric_limits<int64_t>::min();
    return -static_cast<int64_t>(magnitude);
}

void StripCommas(const CString& source, CString& target)
{
    for (const char ch : source.str()) {
        if (ch != ',')
            target += ch;
    }
}

void FormatMoney(WORD flags, int64_t cents, CString& text)
{
    // The magnitude is taken unsigned so that the smallest count has one too.
    const bool negative = cents < 0;
    const uint64_t magnitude = negative ? uint64_t{0} - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    // -123456 prints as "-1234.56" here and is regrouped to "-1,234.56".
    text.Format("%s%" PRIu64 ".%02" PRIu64, negative ? "-" : "", magnitude / 100, magnitude % 100);
    InsertThousandsSeparators(text);
    if (flags & MONEY_WHOLE_DOLLARS) {
        // The regrouped text ends in a point and exactly two digits, so three characters are cut.
        text = text.Left(text.GetLength() - 3);
        if (flags & MONEY_APPEND_ZERO_CENTS)
            text += ".00";
    }
}

void InsertThousandsSeparators(CString& text)
{
    std::string integer;
    std::string fraction;
    bool negative = false;
    bool inFraction = false;
    for (const char ch : text.str()) {
        if (isDigit(ch)) {
            (inFraction ? fraction : integer) += ch;
        } else if (ch == '.') {
            inFraction = true;
        } else if (ch == '-') {
            negative = true;
        }
    }
    if (integer.empty())
        integer = "0";
    // Pads a short fraction with zeros and cuts a long one.
    fraction.resize(2, '0');

    std::string out;
    if (negative)
        out += '-';
    const size_t n = integer.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t fromEnd = n - i;
        // For "1234567" commas fall where 6 and 3 digits remain: "1,234,567".
        if (i > 0 && fromEnd % 3 == 0)
            out += ',';
        out += integer[i];
    }
    out += '.';
    out += fraction;
    text = CString(std::move(out));
}
