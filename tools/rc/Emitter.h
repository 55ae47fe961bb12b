// Writes a compiled script as C++ source: constant tables of the types in
// platform/window/ResourceTables.h (and, for dialog templates,
// platform/dialogs/ResourceScript.h) and the call that registers them.
#pragma once

#include <string>

#include "tools/rc/ResourceModel.h"

namespace rc {

std::string EmitScript(const Script& script, const std::string& sourceName);

}  // namespace rc
