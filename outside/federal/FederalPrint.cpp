// FEDPRINT: the federal print manager: the order of the printed return and
// its groups.
#include "core/module/ModuleExports.h"
#include "outside/formkit/Printer.h"

namespace {

// Holds the fixed print table of the federal forms and hands it to the generic form kit printer.
// Rules builds the table, and CreatePrintManager wraps it in a new Printer for whoever loads the
// module.
const formkit::PrintRules& Rules()
{
    using formkit::PrintMode;
    // Built by the lambda on the first call and kept until the program ends, so a reference to it
    // stays valid for every Printer.
    static const formkit::PrintRules rules = [] {
        formkit::PrintRules r;
        r.rules = {
            {"USF1040", PrintMode::InReturn, ""},
            {"USFSchA", PrintMode::InReturn, "NeedSchA"},
            {"USFSchB", PrintMode::InReturn, "NeedSchB"},
            {"USFSchC", PrintMode::InReturn, ""},
            {"USFSchSE", PrintMode::InReturn, "NeedSchSE"},
            {"USF4562", PrintMode::InReturn, ""},
            {"USWDEPR", PrintMode::InReturn, ""},
            {"USWACRS", PrintMode::InReturn, ""},
            {"USF8453", PrintMode::Alone, ""},
            {"USFW2", PrintMode::Alone, ""},
            {"USF1099INT", PrintMode::Alone, ""},
            {"USF1099DIV", PrintMode::Alone, ""},
            {"USF1040X", PrintMode::Alone, ""},
            {"USDW4", PrintMode::Alone, ""},
            {"USF1040A", PrintMode::Never, ""},
            {"USF1040EZ", PrintMode::Never, ""},
            {"FEDERALSummary", PrintMode::Package, ""},
            {"USFInterview", PrintMode::Never, ""},
            {"USFInterviewA", PrintMode::Never, ""},
            {"USFAudit", PrintMode::Never, ""},
            {"FDetails", PrintMode::Never, ""},
        };
        r.groups["PrintEFileForms"] = {"USF8453"};
        return r;
    }();
    return rules;
}

}  // namespace

TAX_MODULE_EXPORT uint32_t TaxModuleInterfaceVersion() { return TAX_MODULE_INTERFACE_VERSION; }

// Each call makes a separate Printer over the same shared rules. Nothing here keeps or deletes the
// object, so that falls to the caller.
TAX_MODULE_EXPORT CPrintManager* CreatePrintManager() { return new formkit::Printer(Rules()); }
