// The dependents of line 6c, one copy of USWDepend each, and the counts of
// Form 1040 they give.
#pragma once

#include "outside/formkit/Manager.h"
#include "outside/formkit/ModuleDef.h"

namespace federal {

void DependentForm(formkit::ModuleDef& m);

// Line 6c's three counts and the children of the child tax credit, from
// the dependents entered; a return without dependents keeps the counts
// entered on the form itself.
void CountDependents(formkit::Manager& m, formkit::FormCopy& f1040);

}  // namespace federal
