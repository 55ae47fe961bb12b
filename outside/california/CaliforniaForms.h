// The California module's forms, as data.
#pragma once

#include "outside/formkit/ModuleDef.h"

namespace california {

inline constexpr const char* MODULE_ID = "CA";
inline constexpr const char* MODULE_NAME = "California";
inline constexpr const char* MODULE_VERSION = "01/15/2002 1.00";

const formkit::ModuleDef& CaliforniaModule();

}  // namespace california
