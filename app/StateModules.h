// The state selection as the main window and the forms explorer run it.
#pragma once

#include "platform/base/Types.h"

class INewStateChoice;

// "Selecting a State" modally, over the main window; in the new-state mode
// its first line says a new state was installed. TRUE on OK.
BOOL ChooseStates(BOOL newState);

// The selection in its new-state mode, for the offer on activation.
INewStateChoice& AppNewStateChoice();
