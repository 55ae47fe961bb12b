// The California W-2s: one under each federal Form W-2, with the California
// share of its wages and tax.
#pragma once

#include "core/module/FormManager.h"
#include "outside/formkit/Manager.h"

namespace california {

// Removes the copies whose federal W-2 is gone and makes the missing ones.
void MirrorW2s(formkit::Manager& m, CFormManager* federal);

}  // namespace california
