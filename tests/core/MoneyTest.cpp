/*
 * Checks, with tables, the conversions between money text and whole cents held in an int64_t, and
 * two helpers that work on the text alone. Parsing and formatting are tested apart, up to both
 * ends of the range, and then chained to show that formatted text parses back to the same amount.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/Money.h"

namespace {

struct ParseCase {
    const char* text;
    int64_t cents;
};

TEST(Money, ParseTable)
{
    // Parsing keeps what it has read when a character does not fit: "12abc" gives 1200, and
    // "(12.00)" stops at once with 0. Commas are skipped wherever they stand. Decimals after the
    // second are cut, not rounded, so "1.999" gives 199.
    const ParseCase cases[] = {
        {"-1,234.567", -123456},
        {"+.5", 50},
        {"12.", 1200},
        {"(12.00)", 0},
        {"1.2.3", 120},
        {"", 0},
        {"-", 0},
        {"+", 0},
        {" 12", 0},
        {"$12", 0},
        {"abc", 0},
        {"12abc", 1200},
        {"1.999", 199},
        {".5", 50},
        {".", 0},
        {"1,,2,3", 12300},
        {"1,234,567.89", 123456789},
        {"-0.05", -5},
        {"0", 0},
        {"-.01", -1},
        {"5.-3", 500},
        {"--5", 0},
        {"92233720368547758.07", std::numeric_limits<int64_t>::max()},
        {"-92233720368547758.08", std::numeric_limits<int64_t>::min()},
    };
    for (const ParseCase& c : cases)
        EXPECT_EQ(ParseMoney(c.text), c.cents) << '"' << c.text << '"';
    EXPECT_EQ(ParseMoney(nullptr), 0);
}

TEST(Money, ParseSaturatesOnLongDigitRuns)
{
    const int64_t max = std::numeric_limits<int64_t>::max();
    const int64_t min = std::numeric_limits<int64_t>::min();
    EXPECT_EQ(ParseMoney("92233720368547758.08"), max);  // one cent past the top
    EXPECT_EQ(ParseMoney("99999999999999999999999999999999999999"), max);
    EXPECT_EQ(ParseMoney("-99999999999999999999999999999999999999.99"), min);
    EXPECT_EQ(ParseMoney("-92233720368547758.09"), min);
    // Surplus decimals must not count towards the overflow that makes a long run of whole digits
    // saturate.
    EXPECT_EQ(ParseMoney("1.99999999999999999999999999999"), 199);
}

struct FormatCase {
    WORD flags;
    int64_t cents;
    const char* text;
};

TEST(Money, FormatTable)
{
    // Flag 1 cuts the cents towards zero and keeps the sign, so -199 gives "-1" and -99 gives
    // "-0". Flags 1 and 4 together put ".00" back after the cut: 123456 gives "1,234.00".
    const FormatCase cases[] = {
        {0, 0, "0.00"},
        {0, -5, "-0.05"},
        {0, 123456789, "1,234,567.89"},
        {0, 100000, "1,000.00"},
        {0, 99999, "999.99"},
        {0, -100000000, "-1,000,000.00"},
        {1, 99, "0"},
        {1, -99, "-0"},
        {1, -199, "-1"},
        {1, 123499, "1,234"},
        {5, 123456, "1,234.00"},
        {4, 123456, "1,234.56"},  // flag 4 alone does nothing
        {0xFFFA, 123456, "1,234.56"},  // nor do the other bits
        {0, std::numeric_limits<int64_t>::max(), "92,233,720,368,547,758.07"},
        {0, std::numeric_limits<int64_t>::min(), "-92,233,720,368,547,758.08"},
    };
    for (const FormatCase& c : cases) {
        // The old text must be replaced, not appended to.
        CString text("old");
        FormatMoney(c.flags, c.cents, text);
        EXPECT_EQ(text, c.text) << c.flags << " " << c.cents;
    }
}

TEST(Money, FormatThenParseRoundTrips)
{
    // The lowest value has no positive counterpart in int64_t, so code that negated it first would
    // overflow.
    const int64_t amounts[] = {0, 1, -1, 99, 100, -12345, 100000000000, std::numeric_limits<int64_t>::max(),
                               std::numeric_limits<int64_t>::min()};
    for (const int64_t cents : amounts) {
        CString text;
        FormatMoney(0, cents, text);
        EXPECT_EQ(ParseMoney(text), cents) << text.c_str();
    }
}

TEST(Money, InsertThousandsSeparatorsTable)
{
    // This works on characters, so 23 digits pass where an int64_t could not hold them. A minus
    // sign moves to the front from anywhere, and a second point is dropped: "1.2.3" gives "1.23",
    // where ParseMoney stops and gives 120.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"-1000", "-1,000.00"},
        {".", "0.00"},
        {"12,34", "1,234.00"},
        {"1234567.8", "1,234,567.80"},
        {"$12", "12.00"},
        {"", "0.00"},
        {"123", "123.00"},
        {"1 000-", "-1,000.00"},
        {"1.2345", "1.23"},
        {"1.2.3", "1.23"},
        {"12345678901234567890123", "12,345,678,901,234,567,890,123.00"},
    };
    for (const auto& c : cases) {
        CString text(c.in);
        InsertThousandsSeparators(text);
        EXPECT_EQ(text, c.out) << '"' << c.in << '"';
    }
}

TEST(Money, StripCommasAppends)
{
    CString target("x");
    StripCommas(",1,2,,3,", target);
    EXPECT_EQ(target, "x123");
}

}  // namespace
