// Schedule A: the itemized deductions and their 2001 limit.
#pragma once

#include <cstdint>

#include "outside/federal/FederalTax.h"
#include "outside/formkit/Manager.h"

namespace federal {

struct ScheduleATotals {
    bool present = false;
    int64_t total = 0;    // before the limit
    int64_t limited = 0;  // line 28
    int64_t stateTaxes = 0;
};

ScheduleATotals CalculateScheduleA(formkit::Manager& m, Status status, int64_t agi);

}  // namespace federal
