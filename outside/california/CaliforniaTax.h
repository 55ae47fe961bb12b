// The 2001 California law the module computes, over amounts in cents;
// return lines are whole dollars.
#pragma once

#include <cstdint>

namespace california {

// 1 single, 2 joint, 3 separate, 4 head of household, 5 widow(er).
int64_t StandardDeduction(int status, bool dependent, int64_t earnedCents);
// Form 540's tax: up to $100,000 of taxable income the 2001 540 Tax Table
// (rows of $100, each taxed at its middle), above it the 2001 rate
// schedules X, Y and Z (1, 2, 4, 6, 8 and 9.3 percent) on the amount
// itself; whole dollars.
int64_t Tax(int status, int64_t taxableCents);
// $79 for each personal, blind and senior exemption, $247 for each dependent.
int64_t ExemptionCredits(int personal, int blind, int senior, int dependents);

}  // namespace california
