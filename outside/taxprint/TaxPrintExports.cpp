// The exports of the tax-form page printer library.
#include "core/module/FileVersionSection.h"
#include "core/module/ModuleExports.h"
#include "core/module/TaxPrinter.h"
#include "outside/taxprint/DetailsPrinter.h"

VELTRA_FILE_VERSION(1, 0);

TAX_MODULE_EXPORT uint32_t TaxModuleInterfaceVersion()
{
    return TAX_MODULE_INTERFACE_VERSION;
}

TAX_MODULE_EXPORT CTaxPrinter* GetTaxPrinter()
{
    // Built on the first call and kept until the program ends; later calls return the same object,
    // so callers must not delete it.
    static taxprint::DetailsPrinter printer;
    return &printer;
}
