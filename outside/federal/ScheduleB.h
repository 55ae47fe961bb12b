// Schedule B: the interest and dividends of the 1099s, a row for each payer,
// and what the 1099-INTs and 1099-DIVs give besides.
#pragma once

#include <cstdint>

#include "outside/formkit/Manager.h"

namespace federal {

struct InvestmentTotals {
    int64_t interest = 0;   // Schedule B line 4
    int64_t dividends = 0;  // Schedule B line 6
    int64_t withheld = 0;
    int64_t penalty = 0;
    int64_t usInterest = 0;
};

// Makes the schedule when there are 1099s and it is missing.
InvestmentTotals CalculateScheduleB(formkit::Manager& m);

}  // namespace federal
