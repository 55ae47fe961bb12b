// The W-2s: wages, withholding and social security tax, by person.
#pragma once

#include <cstdint>
#include <vector>

#include "outside/formkit/FormCopy.h"
#include "outside/formkit/Manager.h"

namespace federal {

// What the W-2s give, by person (0 taxpayer, 1 spouse), in cents.
struct WageTotals {
    int64_t wages = 0;
    int64_t withheld = 0;
    int64_t advanceEIC = 0;
    int64_t ssWages[2] = {0, 0};
    // Social security tax withheld, one amount per employer: the W-2s of one
    // EIN are one employer however many copies there are.
    std::vector<int64_t> ssTaxByEmployer[2];
};

WageTotals CalculateW2(formkit::Manager& m, const formkit::FormCopy* f1040);

}  // namespace federal
