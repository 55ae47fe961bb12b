// The standard control styles a script may use before (or without) the
// program header that defines them; a header's definition wins.
#pragma once

#include "tools/rc/Preprocessor.h"

namespace rc {

void DefineStandardSymbols(Preprocessor& pp);

}  // namespace rc
