/*
 * Turns typed digits into a 64-bit integer and rounds cents to whole dollars, neither of them
 * overflowing.
 */
#include "kit/EntryNumbers.h"

#include <cctype>
#include <limits>

int64_t ReadEntryInteger(const char* text)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    int64_t value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        // Tested before the multiplication, so that value * 10 + 9 still fits.
        if (value > (std::numeric_limits<int64_t>::max() - 9) / 10) {
            value = std::numeric_limits<int64_t>::max();
            break;
        }
        value = value * 10 + (*text - '0');
    }
    return negative ? -value : value;
}

int64_t RoundToWholeDollars(int64_t cents)
{
    // Near the ends of the range the half is added without passing them.
    constexpr int64_t top = std::numeric_limits<int64_t>::max() - 50;
    constexpr int64_t bottom = std::numeric_limits<int64_t>::min() + 50;
    if (cents > top || cents < bottom)
        return (cents / 100) * 100;
    // Division truncates toward zero, so the half is added outward first: 150 gives 200, -150
    // gives -200, -149 gives -100.
    return cents < 0 ? ((cents - 50) / 100) * 100 : ((cents + 50) / 100) * 100;
}
