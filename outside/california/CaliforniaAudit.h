// The review form CAAudit: the red, yellow and green checks of the
// California return, which the California alert pages test.
#pragma once

#include "outside/formkit/FormCopy.h"
#include "outside/formkit/Manager.h"

namespace california {

// Most SDI one employer withholds for 2001: 0.7% of the first $46,327.
inline constexpr int64_t kMaxSdiCents = 32429;

// standardDeduction: the return's own, in cents.
void RunAudit(formkit::Manager& m, formkit::FormCopy& audit, int64_t standardDeduction);

}  // namespace california
