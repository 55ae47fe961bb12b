// Schedule C for each business, after the depreciation under it.
#pragma once

#include <cstdint>

#include "outside/formkit/FormCopy.h"
#include "outside/formkit/Manager.h"

namespace federal {

// Profits of the businesses, whole dollars.
struct BusinessTotals {
    int64_t profit = 0;        // line 12
    int64_t byPerson[2] = {0, 0};
};

BusinessTotals CalculateBusinesses(formkit::Manager& m, const formkit::FormCopy* f1040);

}  // namespace federal
