// The federal module's forms, as data.
#pragma once

#include "outside/formkit/ModuleDef.h"

namespace federal {

// Module id, display name and version text.
inline constexpr const char* MODULE_ID = "FEDERAL";
inline constexpr const char* MODULE_NAME = "Federal";
inline constexpr const char* MODULE_VERSION = "01/15/2002 1.00";

const formkit::ModuleDef& FederalModule();

}  // namespace federal
