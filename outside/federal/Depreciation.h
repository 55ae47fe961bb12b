// Depreciation: each asset under a Form 4562 (USWDEPR by MACRS, USWACRS),
// and the 4562 totals.
#pragma once

#include "outside/formkit/Manager.h"

namespace federal {

void CalculateDepreciation(formkit::Manager& m);

}  // namespace federal
