// Which returns can be filed electronically: the federal return and the
// states of a fixed table.
#pragma once

#include "platform/base/Types.h"

// TRUE for "FEDERAL" and for the two-letter code or the name of an e-file
// state, in any case.
BOOL IsEFileState(const char* idOrName);
