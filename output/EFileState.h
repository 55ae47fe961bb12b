// Which returns can be filed electronically. The table of e-file states
// lives with the module list in core (the state menus need it there too);
// this is the door the printing, reporting and filing code goes through.
#pragma once

#include "core/EFileStates.h"
#include "platform/base/Types.h"

class CTaxModuleList;

// TRUE when more than one loaded module that is in the return is an e-file
// state, by its two-letter id; the federal module never counts.
BOOL HasSeveralEFileStates(CTaxModuleList* modules);
