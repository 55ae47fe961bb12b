// Form 1040, line by line, with the schedules and documents its lines come
// from.
#pragma once

#include "outside/formkit/Manager.h"

namespace federal {

// Makes the Form 1040 when it is missing.
void CalculateReturn(formkit::Manager& m);

}  // namespace federal
