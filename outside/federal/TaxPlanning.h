// The worksheets that estimate another return than the one filed: joint
// against separate returns, and the 2002 tax calculator.
#pragma once

#include "outside/formkit/Manager.h"

namespace federal {

void CalculateTaxPlanning(formkit::Manager& m);

}  // namespace federal
