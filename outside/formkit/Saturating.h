// Money arithmetic of the modules' calculations. Every sum, difference and
// product of cents stops at the largest (or smallest) count instead of
// overflowing, so that no entry, however large, makes a calculation wrap
// or undefined: a saturated line shows the largest amount there is.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>

namespace formkit {

constexpr int64_t SatAdd(int64_t a, int64_t b)
{
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return sum;
}

constexpr int64_t SatSub(int64_t a, int64_t b)
{
    int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference))
        return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return difference;
}

constexpr int64_t SatMul(int64_t a, int64_t b)
{
    int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return product;
}

constexpr int64_t SatSum(std::initializer_list<int64_t> values)
{
    int64_t total = 0;
    for (const int64_t v : values)
        total = SatAdd(total, v);
    return total;
}

}  // namespace formkit
