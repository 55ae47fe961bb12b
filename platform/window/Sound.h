// Beeps. Tests record them instead of sounding them (CTestInput).
#pragma once

#include "platform/base/Types.h"

BOOL Beep(DWORD frequency, DWORD duration);
// type: MB_OK, MB_ICONHAND, MB_ICONQUESTION, ... or 0xFFFFFFFF.
BOOL MessageBeep(UINT type);
