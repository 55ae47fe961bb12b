// Forms 1040A and 1040EZ: the return on the short forms, and whether it
// could use them.
#pragma once

#include "outside/formkit/Manager.h"

namespace federal {

void CalculateShortForms(formkit::Manager& m);

}  // namespace federal
