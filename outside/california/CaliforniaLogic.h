// The calculations of the California return, from the federal return.
#pragma once

#include "outside/formkit/ModuleDef.h"

namespace california {

class CaliforniaLogic final : public formkit::ModuleLogic {
public:
    void Calculate(formkit::Manager& m) override;
    bool NamedAmount(formkit::Manager& m, std::string_view name, int64_t& value) override;
};

}  // namespace california
