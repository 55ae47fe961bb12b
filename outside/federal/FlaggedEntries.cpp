/*
 * Searches the return form by form, copy by copy and field by field for a flag, stopping at the
 * first hit.
 */
#include "outside/federal/FlaggedEntries.h"

#include "core/module/FormFlags.h"

using formkit::FormCopy;
using formkit::Manager;

namespace federal {

bool AnyFlag(Manager& m, uint32_t flag)
{
    // Form and field numbers start at 1, so both loops include the count itself.
    for (uint16_t id = 1; id <= m.FormCount(); ++id) {
        if (m.Form(id).attributes & FA_INTERNAL)
            continue;
        for (FormCopy* c : m.Copies(id)) {
            for (uint16_t f = 1; f <= c->FieldCount(); ++f) {
                if (c->FieldHas(f, flag))
                    return true;
            }
        }
    }
    return false;
}

}  // namespace federal
