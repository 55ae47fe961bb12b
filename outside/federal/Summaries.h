// The forms filled in from the finished return: the federal summary, Form
// 8453, the W-4, column C of the 1040X and the supporting details.
#pragma once

#include "outside/formkit/Manager.h"

namespace federal {

void CalculateSummaries(formkit::Manager& m);

}  // namespace federal
