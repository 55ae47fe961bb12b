/*
 * Records each beep for tests, then sounds it unless the backend is headless; the answer is TRUE
 * either way.
 */
#include "platform/window/Sound.h"

#include "platform/window/Backend.h"
#include "platform/window/WindowSystem.h"

BOOL Beep(DWORD frequency, DWORD duration)
{
    RecordBeep(frequency, duration, 0, false);
    if (!Backend().IsHeadless())
        Backend().Beep();
    return TRUE;
}

BOOL MessageBeep(UINT type)
{
    RecordBeep(0, 0, type, true);
    if (!Backend().IsHeadless())
        Backend().Beep();
    return TRUE;
}
