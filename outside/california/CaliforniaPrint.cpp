// CAPRINT: the California print manager.
#include "core/module/ModuleExports.h"
#include "outside/formkit/Printer.h"

namespace {

const formkit::PrintRules& Rules()
{
    using formkit::PrintMode;
    // The lambda fills the table on the first call; later calls return the same object, so the
    // reference stays valid for the printers made below.
    static const formkit::PrintRules rules = [] {
        formkit::PrintRules r;
        r.rules = {
            {"CAF540", PrintMode::InReturn, ""},
            {"CASchCA", PrintMode::InReturn, ""},
            {"CAW2", PrintMode::Alone, ""},
            {"CAWEstimates", PrintMode::Alone, ""},
            {"CAWEstPayment", PrintMode::Alone, ""},
            {"CASummary", PrintMode::Package, ""},
        };
        return r;
    }();
    return rules;
}

}  // namespace

TAX_MODULE_EXPORT uint32_t TaxModuleInterfaceVersion() { return TAX_MODULE_INTERFACE_VERSION; }

// Each call makes a new Printer and hands it out as a raw pointer; nothing here keeps or deletes
// it.
TAX_MODULE_EXPORT CPrintManager* CreatePrintManager() { return new formkit::Printer(Rules()); }
