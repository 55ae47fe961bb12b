// FEDCALC: the federal form manager's exports.
#include "core/module/ModuleExports.h"
#include "outside/federal/FederalForms.h"
#include "outside/federal/FederalLogic.h"
#include "outside/formkit/Manager.h"

namespace {

// Every manager is given this one object; its methods take the manager as an argument.
federal::FederalLogic logic;

}  // namespace

TAX_MODULE_EXPORT uint32_t TaxModuleInterfaceVersion() { return TAX_MODULE_INTERFACE_VERSION; }

TAX_MODULE_EXPORT CFormManager* CreateFormManager()
{
    // Ownership of the new manager passes to the caller.
    return new formkit::Manager(federal::FederalModule(), logic);
}
