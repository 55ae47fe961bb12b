// The review form USFAudit: the red, yellow and green checks of the return
// and the e-file alerts.
#pragma once

#include "outside/formkit/FormCopy.h"
#include "outside/formkit/Manager.h"

namespace federal {

void RunAudit(formkit::Manager& m, formkit::FormCopy& audit);

}  // namespace federal
