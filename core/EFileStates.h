// Which returns can be filed electronically: the federal return and the
// states of a fixed table.
#pragma once

#include "platform/base/Types.h"

class CTaxModuleList;

// TRUE for "FEDERAL" and for the two-letter code or the name of an e-file
// state, in any case.
BOOL IsEFileState(const char* idOrName);

// TRUE when more than one loaded module that is in the return is an e-file
// state, by its two-letter id; the federal module never counts.
BOOL HasSeveralEFileStates(CTaxModuleList* modules);
