// Whether the return holds entries of a kind the checks before filing look
// for: overridden or estimated amounts.
#pragma once

#include <cstdint>

#include "outside/formkit/Manager.h"

namespace federal {

// TRUE when a field of any copy of the forms the user sees (the internal
// forms left out) carries the FF_ flag.
bool AnyFlag(formkit::Manager& m, uint32_t flag);

}  // namespace federal
