// The interview's messages on the earned income credit.
#pragma once

#include "outside/formkit/Manager.h"

namespace federal {

void CalculateInterview(formkit::Manager& m);

}  // namespace federal
