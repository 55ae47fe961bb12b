#include "outside/california/CaliforniaTax.h"

#include <algorithm>

#include "outside/formkit/Saturating.h"

namespace california {

using formkit::SatAdd;
using formkit::SatMul;

namespace {

struct Bracket {
    int64_t top;       // dollars; 0 for the last bracket
    int64_t permille;  // tenths of a percent
};

const Bracket* Schedule(int status)
{
    static const Bracket single[] = {{5748, 10}, {13625, 20}, {21503, 40}, {29850, 60}, {37725, 80}, {0, 93}};
    static const Bracket joint[] = {{11496, 10}, {27250, 20}, {43006, 40}, {59700, 60}, {75450, 80}, {0, 93}};
    static const Bracket head[] = {{11505, 10}, {27250, 20}, {35126, 40}, {43473, 60}, {51350, 80}, {0, 93}};
    switch (status) {
    case 2:
    case 5: return joint;
    case 4: return head;
    default: return single;
    }
}

int64_t Dollars(int64_t cents)
{
    // Halves away from zero, without a sum that could leave the range.
    const int64_t rest = cents % 100;
    return SatMul(cents / 100 + (rest >= 50 ? 1 : 0) - (rest <= -50 ? 1 : 0), 100);
}

constexpr int64_t TAX_TABLE_TOP = 10000000;  // $100,000, the last taxable income of the 540 Tax Table

// The schedule's tax of whole-dollar cents, to the dollar.
int64_t ScheduleTax(int status, int64_t taxable)
{
    int64_t milli = 0;  // thousandths of a cent
    int64_t bottom = 0;
    for (const Bracket* b = Schedule(status);; ++b) {
        const int64_t top = b->top ? b->top * 100 : taxable;
        const int64_t slice = std::min(taxable, top) - bottom;
        if (slice > 0)
            milli = SatAdd(milli, SatMul(slice, b->permille));
        if (!b->top || taxable <= top)
            break;
        bottom = top;
    }
    return SatAdd(milli, 50000) / 100000 * 100;
}

}  // namespace

int64_t StandardDeduction(int status, bool dependent, int64_t earnedCents)
{
    int64_t basic = (status == 2 || status == 4 || status == 5) ? 592000 : 296000;
    if (dependent)
        basic = std::min(basic, std::max<int64_t>(75000, SatAdd(Dollars(std::max<int64_t>(0, earnedCents)), 25000)));
    return basic;
}

int64_t Tax(int status, int64_t taxableCents)
{
    const int64_t taxable = Dollars(taxableCents);
    if (taxable <= 0)
        return 0;
    if (taxable > TAX_TABLE_TOP)
        return ScheduleTax(status, taxable);
    // The 540 Tax Table: $1-$50, then rows of $100 from $51-$150 on, each
    // taxed at its middle, the round hundred ($32,000 for $31,951-$32,050).
    const int64_t middle = (taxable / 100 + 49) / 100 * 10000;
    return ScheduleTax(status, middle);
}

int64_t ExemptionCredits(int personal, int blind, int senior, int dependents)
{
    return 7900 * static_cast<int64_t>(std::max(0, personal + blind + senior)) +
           24700 * static_cast<int64_t>(std::max(0, dependents));
}

}  // namespace california
