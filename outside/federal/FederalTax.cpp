/*
 * Works out the amounts of a 2001 individual return, such as tax, deductions, exemptions and
 * credits, with a few 2002 figures and depreciation rates. Money goes in and comes out as cents,
 * mostly rounded to whole dollars, and percentages passed to PercentOf are in thousandths of a
 * percent. The functions share constant tables but no changing state, so the caller sets the
 * order: adjusted gross income must be known before the phase-outs, and the other credits before
 * the rate reduction credit. Bracket tax is summed in a finer unit and rounded once at the end.
 */
#include "outside/federal/FederalTax.h"

#include <algorithm>
#include <cmath>

#include "outside/formkit/Saturating.h"

namespace federal {

using formkit::SatAdd;
using formkit::SatMul;
using formkit::SatSub;

namespace {

// Rows run from the lowest bracket up, each starting where the one before ends. A top of 0 marks
// the last row and is what stops the loop in BracketTax.
struct Bracket {
    int64_t top;      // dollars; the last bracket has no top
    int64_t permille; // rate in tenths of a percent
};

// 2001 Tax Rate Schedules X, Y-1, Y-2 and Z.
const Bracket* Schedule2001(Status status)
{
    static const Bracket single[] = {{27050, 150}, {65550, 275}, {136750, 305}, {297350, 355}, {0, 391}};
    static const Bracket joint[] = {{45200, 150}, {109250, 275}, {166500, 305}, {297350, 355}, {0, 391}};
    static const Bracket separate[] = {{22600, 150}, {54625, 275}, {83250, 305}, {148675, 355}, {0, 391}};
    static const Bracket head[] = {{36250, 150}, {93650, 275}, {151650, 305}, {297350, 355}, {0, 391}};
    switch (status) {
    case Status::Joint:
    case Status::Widow: return joint;
    case Status::Separate: return separate;
    case Status::HeadOfHousehold: return head;
    default: return single;
    }
}

// 2002 Tax Rate Schedules.
const Bracket* Schedule2002(Status status)
{
    static const Bracket single[] = {{6000, 100}, {27950, 150}, {67700, 270}, {141250, 300}, {307050, 350}, {0, 386}};
    static const Bracket joint[] = {{12000, 100}, {46700, 150}, {112850, 270}, {171950, 300}, {307050, 350}, {0, 386}};
    static const Bracket separate[] = {{6000, 100}, {23350, 150}, {56425, 270}, {85975, 300}, {153525, 350}, {0, 386}};
    static const Bracket head[] = {{10000, 100}, {37450, 150}, {96700, 270}, {156600, 300}, {307050, 350}, {0, 386}};
    switch (status) {
    case Status::Joint:
    case Status::Widow: return joint;
    case Status::Separate: return separate;
    case Status::HeadOfHousehold: return head;
    default: return single;
    }
}

// Tax in thousandths of a cent, so that no bracket rounds on its own.
int64_t BracketTax(const Bracket* brackets, int64_t taxableCents)
{
    // The caller passes a table ending in a zero top. Single with $30,000 in 2001: 27,050 at 15%
    // is 4,057.50 and the remaining 2,950 at 27.5% is 811.25, together $4,868.75. Cents times
    // permille gives thousandths of a cent directly, with no division on the way.
    if (taxableCents <= 0)
        return 0;
    int64_t tax = 0;
    int64_t bottom = 0;
    for (const Bracket* b = brackets;; ++b) {
        // The open last bracket takes the income itself as its top, so its slice is all that is
        // left.
        const int64_t top = b->top ? b->top * 100 : taxableCents;
        const int64_t slice = std::min(taxableCents, top) - bottom;
        if (slice > 0)
            tax = SatAdd(tax, SatMul(slice, b->permille));
        if (!b->top || taxableCents <= top)
            break;
        bottom = top;
    }
    return tax;
}

int64_t MilliCentsToCents(int64_t milli) { return SatAdd(milli, 500) / 1000; }

// Rounds to the nearest dollar but still returns cents: 487,562,500 becomes 487,600, or $4,876.
int64_t MilliCentsToDollars(int64_t milli) { return SatAdd(milli, 50000) / 100000 * 100; }

// The income, in cents, that the 2001 rate relief covers. The 2001 schedules start at 15%, so the
// 10% rate reaches the taxpayer as 5% of this amount, through DependentTax or RateReductionCredit.
int64_t Bracket10(Status status)
{
    switch (status) {
    case Status::Joint:
    case Status::Widow: return 1200000;
    case Status::HeadOfHousehold: return 1000000;
    default: return 600000;
    }
}

}  // namespace

int64_t Dollars(int64_t cents)
{
    // Halves away from zero, without a sum that could leave the range.
    const int64_t rest = cents % 100;
    // The remainder has the sign of the amount, hence the two tests: 150 gives 200 and -150 gives
    // -200. SatMul is needed because rounding up near the top of the range could overflow.
    return SatMul(cents / 100 + (rest >= 50 ? 1 : 0) - (rest <= -50 ? 1 : 0), 100);
}

// Takes a percentage and rounds it to whole dollars, halves away from zero as in Dollars. For
// 12,345 cents at 5000 (5%), the product 61,725,000 plus half a dollar, divided by 10,000,000, is
// 6, returned as 600 cents.
int64_t PercentOf(int64_t cents, int64_t rate)
{
    // cents x rate is in units of 1/100000 cent; a dollar is 10^7 of them.
    // The product is taken in 128 bits and the result held to 64.
    const __int128 product = static_cast<__int128>(cents) * rate;
    const __int128 magnitude = product >= 0 ? product : -product;
    const __int128 dollars = (magnitude + 5000000) / 10000000 * 100;
    const __int128 result = product >= 0 ? dollars : -dollars;
    if (result > INT64_MAX)
        return INT64_MAX;
    if (result < INT64_MIN)
        return INT64_MIN;
    return static_cast<int64_t>(result);
}

// Applies the schedule to the exact income and keeps the cents, without the Tax Table steps that
// Tax uses below $100,000.
int64_t ScheduleTax(Status status, int64_t taxableCents)
{
    return MilliCentsToCents(BracketTax(Schedule2001(status), taxableCents));
}

int64_t Tax(Status status, int64_t taxableCents)
{
    // Drops the cents rather than rounding, so $49.99 stays in the row that ends below $50.
    const int64_t dollars = taxableCents / 100;
    if (dollars <= 0)
        return 0;
    if (dollars >= 100000)
        return MilliCentsToDollars(BracketTax(Schedule2001(status), dollars * 100));
    // The Tax Table: rows of $5, $10 and $25 below $3,000, $50 above; the
    // tax of a row is the schedule's tax at its middle, to the dollar.
    int64_t middleCents = 0;
    if (dollars < 5)
        return 0;
    if (dollars < 15)
        middleCents = 1000;
    else if (dollars < 25)
        middleCents = 2000;
    else if (dollars < 3000)
        middleCents = dollars / 25 * 2500 + 1250;
    else
        middleCents = dollars / 50 * 5000 + 2500;
    // Single with $30,000 falls in the row 30,000 to 30,050, whose middle is $30,025. The schedule
    // gives 4,875.625 there, so the tax is $4,876.
    return MilliCentsToDollars(BracketTax(Schedule2001(status), middleCents));
}

int64_t DependentTax(Status status, int64_t taxableCents)
{
    const int64_t tax = Tax(status, taxableCents);
    if (taxableCents <= 0)
        return tax;
    // Gives a dependent the 10% rate inside the tax, since RateReductionCredit pays dependents
    // nothing. Single with $10,000: the tax of $1,504 less 5% of 6,000 is $1,204.
    const int64_t reduction = PercentOf(std::min(Dollars(taxableCents), Bracket10(status)), 5000);
    return std::max<int64_t>(0, tax - reduction);
}

int64_t RateReductionCredit(Status status, int64_t taxableCents, int64_t taxAfterCredits, int64_t advanceCents,
                            bool dependent)
{
    if (dependent || taxableCents <= 0)
        return 0;
    const int64_t base = std::min(Dollars(taxableCents), Bracket10(status));
    // The tax limit is applied before the advance payment comes off. With $200 of tax left and
    // $300 already paid in advance, the result is 0, never a negative credit to pay back.
    const int64_t credit = std::min(PercentOf(base, 5000), std::max<int64_t>(0, taxAfterCredits));
    return std::max<int64_t>(0, credit - Dollars(advanceCents));
}

int64_t StandardDeduction(Status status, int boxes, bool dependent, int64_t earnedCents)
{
    int64_t basic = 455000;
    int64_t additional = 110000;
    switch (status) {
    case Status::Joint:
    case Status::Widow:
        basic = 760000;
        additional = 90000;
        break;
    case Status::Separate:
        basic = 380000;
        additional = 90000;
        break;
    case Status::HeadOfHousehold: basic = 665000; break;
    default: break;
    }
    // A dependent gets earned income plus $250, but at least $750 and at most the normal basic
    // amount: $1,000 earned gives $1,250. The additional amounts for boxes are added afterwards
    // and are not limited by this.
    if (dependent)
        basic = std::min(basic, std::max<int64_t>(75000, SatAdd(Dollars(std::max<int64_t>(0, earnedCents)), 25000)));
    return basic + additional * std::clamp(boxes, 0, 4);
}

int64_t Exemptions(Status status, int count, int64_t agiCents)
{
    if (count <= 0)
        return 0;
    const int64_t full = 290000 * static_cast<int64_t>(count);
    int64_t threshold = 13295000;
    switch (status) {
    case Status::Joint:
    case Status::Widow: threshold = 19945000; break;
    case Status::Separate: threshold = 9972500; break;
    case Status::HeadOfHousehold: threshold = 16620000; break;
    default: break;
    }
    const bool separate = status == Status::Separate;
    const int64_t excess = SatSub(Dollars(agiCents), threshold);
    if (excess <= 0)
        return full;
    // Beyond this point nothing is left. The check also keeps the steps at 49 or fewer, so the cut
    // below stays within 98% and the rounding-up sum cannot overflow.
    if (excess > (separate ? 6125000 : 12250000))
        return 0;
    const int64_t step = separate ? 125000 : 250000;
    const int64_t steps = (excess + step - 1) / step;  // a part of a step counts whole
    // Each step costs 2%. Single with one exemption and $140,000 is $7,050 over, which counts as 3
    // steps: 6% of 2,900 is 174, leaving $2,726.
    return full - PercentOf(full, 2000 * steps);
}

int64_t LimitItemized(Status status, int64_t totalCents, int64_t exemptFromLimitCents, int64_t agiCents)
{
    const int64_t limited = SatSub(totalCents, exemptFromLimitCents);
    if (limited <= 0)
        return totalCents;
    const int64_t threshold = status == Status::Separate ? 6647500 : 13295000;
    const int64_t excess = SatSub(Dollars(agiCents), threshold);
    if (excess <= 0)
        return totalCents;
    // The smaller cut wins, so at least a fifth of the limited deductions survives. With $15,000
    // limited and income $100,000 over the threshold, 80% is 12,000 and 3% is 3,000, so $3,000
    // comes off.
    const int64_t reduction = std::min(PercentOf(limited, 80000), PercentOf(excess, 3000));
    return SatSub(totalCents, reduction);
}

// Turns profit into net earnings, then into tax, its two parts and the deductible half. Social
// security wages share the same wage base, so they decide which way the tax is computed.
SelfEmployment SelfEmploymentTax(int64_t profitCents, int64_t ssWagesCents)
{
    constexpr int64_t wageBase = 8040000;
    SelfEmployment se;
    if (profitCents <= 0)
        return se;
    se.earnings = PercentOf(profitCents, 92350);
    if (se.earnings < 40000) {
        se.earnings = 0;
        return se;
    }
    const int64_t ssWages = std::max<int64_t>(0, ssWagesCents);
    if (ssWages == 0) {
        // Short Schedule SE: 15.3% up to the wage base, then 2.9% and $9,969.60.
        if (se.earnings <= wageBase) {
            se.tax = PercentOf(se.earnings, 15300);
        } else {
            se.tax = Dollars(SatAdd(SatAdd(SatMul(se.earnings, 29), 500) / 1000, 996960));
        }
        se.ssTax = PercentOf(std::min(se.earnings, wageBase), 12400);
        // Taken as the remainder so that the parts add up to the tax, which was rounded once. On
        // earnings of $1,004 the tax is 154 and the social security part 124, leaving 30, where
        // 2.9% on its own would round to 29.
        se.medicareTax = SatSub(se.tax, se.ssTax);
    } else {
        // Long Schedule SE: the wage base less the social security wages.
        const int64_t room = std::max<int64_t>(0, SatSub(wageBase, Dollars(ssWages)));
        se.ssTax = PercentOf(std::min(se.earnings, room), 12400);
        se.medicareTax = PercentOf(se.earnings, 2900);
        se.tax = SatAdd(se.ssTax, se.medicareTax);
    }
    se.deduction = PercentOf(se.tax, 50000);
    return se;
}

int64_t ChildTaxCredit(Status status, int children, int64_t agiCents, int64_t taxLeftCents)
{
    if (children <= 0)
        return 0;
    int64_t credit = 60000 * static_cast<int64_t>(children);
    // Unlike the other status tables here, Widow does not share the Joint amount and takes the
    // 75,000 threshold.
    const int64_t threshold = status == Status::Joint ? 11000000 : status == Status::Separate ? 5500000 : 7500000;
    const int64_t excess = SatSub(Dollars(agiCents), threshold);
    // Each $1,000 over the threshold, or part of it, costs $50. Joint with two children and
    // $112,300 is 2,300 over: three steps take 150 from 1,200, leaving $1,050.
    if (excess > 0)
        credit -= 5000 * (SatAdd(excess, 99999) / 100000);
    // The upper bound is raised to at least 0 because std::clamp requires its bounds in order.
    return std::clamp<int64_t>(credit, 0, std::max<int64_t>(0, taxLeftCents));
}

int64_t ExcessSocialSecurity(const std::vector<int64_t>& withheldByEmployerCents)
{
    constexpr int64_t maximum = 498480;  // 6.2% of $80,400
    // Needs one entry per employer. What a single employer withheld above the maximum is cut off
    // below, so one employer alone can never produce an excess.
    if (withheldByEmployerCents.size() < 2)
        return 0;
    int64_t withheld = 0;
    for (const int64_t employer : withheldByEmployerCents)
        withheld += std::clamp<int64_t>(employer, 0, maximum);
    // Withholdings of $3,000 and $3,500 give 6,500 less 4,984.80, an excess of $1,515.20, kept to
    // the cent.
    return std::max<int64_t>(0, withheld - maximum);
}

int64_t Tax2002(Status status, int64_t taxableCents)
{
    // Uses the schedule at every income, with no table rows. Joint with $50,000: 1,200 plus 5,205
    // plus 891 is $7,296.
    return MilliCentsToDollars(BracketTax(Schedule2002(status), Dollars(taxableCents)));
}

int64_t StandardDeduction2002(Status status)
{
    switch (status) {
    case Status::Joint:
    case Status::Widow: return 785000;
    case Status::Separate: return 392500;
    case Status::HeadOfHousehold: return 690000;
    default: return 470000;
    }
}

// Returns the share of the cost for one recovery year in millionths, so 200,000 is 20%. Years
// count from 1, and a year before the first or after the last gives 0.
int64_t MacrsRate(double life, Method method, Convention convention, int year, int month)
{
    if (year < 1 || life <= 0.0)
        return 0;
    // IRS Table A-1: GDS, half-year convention, 200% (3 to 10 years) or
    // 150% (15 and 20 years) declining balance, in thousandths of a percent.
    static const int64_t y3[] = {33330, 44450, 14810, 7410};
    static const int64_t y5[] = {20000, 32000, 19200, 11520, 11520, 5760};
    static const int64_t y7[] = {14290, 24490, 17490, 12490, 8930, 8920, 8930, 4460};
    static const int64_t y10[] = {10000, 18000, 14400, 11520, 9220, 7370, 6550, 6550, 6560, 6550, 3280};
    static const int64_t y15[] = {5000, 9500, 8550, 7700, 6930, 6230, 5900, 5900,
                                  5910, 5900, 5910, 5900, 5910, 5900, 5910, 2950};
    static const int64_t y20[] = {3750, 7219, 6677, 6177, 5713, 5285, 4888, 4522, 4462, 4461, 4462,
                                  4461, 4462, 4461, 4462, 4461, 4462, 4461, 4462, 4461, 2231};
    if (method == Method::DecliningBalance && convention == Convention::HalfYear) {
        const int64_t* table = nullptr;
        int years = 0;
        if (life == 3.0) { table = y3; years = 4; }
        else if (life == 5.0) { table = y5; years = 6; }
        else if (life == 7.0) { table = y7; years = 8; }
        else if (life == 10.0) { table = y10; years = 11; }
        else if (life == 15.0) { table = y15; years = 16; }
        else if (life == 20.0) { table = y20; years = 21; }
        // Multiplying by 10 turns thousandths of a percent into the millionths that the
        // straight-line path also returns.
        if (table)
            return year <= years ? table[year - 1] * 10 : 0;
    }
    // Straight line: a full year is 1/life; the first year has half a year
    // (half-year) or the months from the middle of the month placed in
    // service (mid-month); the last year has what is left.
    const double full = 1.0 / life;
    // Month matters for mid-month alone and is held to 1 through 12. A life of 27.5 years starting
    // in July gets 5.5 months, about 1.67%.
    const double first =
        convention == Convention::MidMonth ? full * (12.0 - std::clamp(month, 1, 12) + 0.5) / 12.0 : full / 2.0;
    double before = 0.0;
    for (int y = 1; y < year; ++y)
        before += y == 1 ? first : full;
    // Caps the year at what earlier years left. A five-year life with a half-year start gives 10%,
    // four years of 20%, then 10% in year 6 and 0 from year 7.
    const double share = std::clamp(1.0 - before, 0.0, year == 1 ? first : full);
    return std::llround(share * 1.0e6);
}

}  // namespace federal
