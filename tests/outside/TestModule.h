// A small module for testing the engine through the interfaces: a parent
// form with its children and grandchildren, a document form that carries
// over from last year, and a second version of the module whose forms and
// fields moved, so that conversion by name can be seen.
#pragma once

#include "core/module/FormManager.h"

// A new manager of the module (version 1 or 2), initialised; the caller
// releases it.
CFormManager* CreateTestManager(int version = 1);
