// The calculations and computed named values of the federal return.
#pragma once

#include "outside/formkit/ModuleDef.h"

namespace federal {

// Adapts the federal calculations to the form kit's module interface. It declares no fields, so
// results pass from one calculation to the next through the Manager handed to each.
class FederalLogic final : public formkit::ModuleLogic {
public:
    void Calculate(formkit::Manager& m) override;
    // Acts on copy 1 of USFAudit alone, its name matched without regard to case.
    void CalculateCopy(formkit::Manager& m, formkit::FormCopy& copy) override;
    bool NamedFlag(formkit::Manager& m, std::string_view name, int32_t& value) override;
    bool NamedAmount(formkit::Manager& m, std::string_view name, int64_t& value) override;
    bool NamedText(formkit::Manager& m, std::string_view name, std::string& value) override;
    bool ImportCopy(formkit::Manager& m, const formkit::SavedCopy& copy) override;
    void Imported(formkit::Manager& m, formkit::FormCopy& copy, const formkit::SavedCopy& old) override;
};

}  // namespace federal
