// Schedule SE for each person with self-employment tax; the module makes
// the copies and removes those no longer needed.
#pragma once

#include <cstdint>

#include "outside/federal/FormW2.h"
#include "outside/federal/ScheduleC.h"
#include "outside/formkit/FormCopy.h"
#include "outside/formkit/Manager.h"

namespace federal {

struct SelfEmploymentTotals {
    int64_t tax = 0;        // line 53
    int64_t deduction = 0;  // line 27
};

SelfEmploymentTotals CalculateScheduleSE(formkit::Manager& m, formkit::FormCopy* f1040,
                                         const BusinessTotals& business, const WageTotals& wages);

}  // namespace federal
