// The report worksheets filled in from the return: the prior-year
// comparison, the preparer's invoice, the refund loan application, the
// e-file qualification, the averages and the filing instructions.
#pragma once

#include "outside/formkit/Manager.h"

namespace federal {

void CalculateWorksheets(formkit::Manager& m);

}  // namespace federal
