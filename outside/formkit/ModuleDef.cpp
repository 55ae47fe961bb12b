/*
 * Finds saved values by name and supplies the default hooks, whose false results hand the work
 * back to the engine.
 */
#include "outside/formkit/ModuleDef.h"

#include "outside/formkit/Text.h"

namespace formkit {

// Name and index must both match, names without regard to case; the first match wins, and the
// pointer lives only as long as values.
const SavedValue* SavedCopy::Find(std::string_view name, uint16_t index) const
{
    for (const SavedValue& v : values) {
        if (v.index == index && EqualNoCase(v.name, name))
            return &v;
    }
    return nullptr;
}

void ModuleLogic::CalculateCopy(Manager&, FormCopy&) {}
bool ModuleLogic::NamedFlag(Manager&, std::string_view, int32_t&) { return false; }
bool ModuleLogic::NamedAmount(Manager&, std::string_view, int64_t&) { return false; }
bool ModuleLogic::NamedText(Manager&, std::string_view, std::string&) { return false; }
bool ModuleLogic::ImportCopy(Manager&, const SavedCopy&) { return false; }
void ModuleLogic::Imported(Manager&, FormCopy&, const SavedCopy&) {}

}  // namespace formkit
