// The numbers of an entry's text: integers read whole in 64 bits, and
// amounts rounded to whole dollars without passing the ends of the range.
#include <gtest/gtest.h>

#include <limits>

#include "kit/EntryNumbers.h"

TEST(EntryNumbers, IntegersAreReadWholeAndAmountsRoundHalvesAway)
{
    constexpr int64_t most = std::numeric_limits<int64_t>::max();
    constexpr int64_t least = std::numeric_limits<int64_t>::min();
    const struct {
        const char* text;
        int64_t value;
    } integers[] = {{"4294967297", 4294967297}, {"  -12x", -12}, {"+7", 7}, {"", 0},
                    {"99999999999999999999", most}};
    for (const auto& c : integers)
        EXPECT_EQ(ReadEntryInteger(c.text), c.value) << c.text;
    const struct {
        int64_t cents, rounded;
    } amounts[] = {{1250, 1300}, {-1250, -1300}, {1249, 1200}, {-1249, -1200}, {0, 0},
                   {most, (most / 100) * 100}, {least, (least / 100) * 100}};
    for (const auto& c : amounts)
        EXPECT_EQ(RoundToWholeDollars(c.cents), c.rounded) << c.cents;
}
