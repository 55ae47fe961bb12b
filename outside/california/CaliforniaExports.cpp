// CACALC: the California form manager's exports.
#include "core/module/ModuleExports.h"
#include "outside/california/CaliforniaForms.h"
#include "outside/california/CaliforniaLogic.h"
#include "outside/formkit/Manager.h"

namespace {

california::CaliforniaLogic logic;

}  // namespace

TAX_MODULE_EXPORT uint32_t TaxModuleInterfaceVersion() { return TAX_MODULE_INTERFACE_VERSION; }

// Each call makes a new manager from the same form definitions and the one logic object above, and
// hands the caller a raw pointer.
TAX_MODULE_EXPORT CFormManager* CreateFormManager()
{
    return new formkit::Manager(california::CaliforniaModule(), logic);
}
