/*
 * Keeps one flag in the profile, written with or without a sync; a value that is missing reads as
 * 0.
 */
#include "core/CleanStateMarker.h"

#include "platform/base/Settings.h"

void WriteCleanStateMarker(BOOL clean, BOOL sync)
{
    if (sync)
        theProfile().WriteProfileInt("DATA", "CLOSED", clean ? 1 : 0);
    else
        theProfile().WriteProfileIntUnsynced("DATA", "CLOSED", clean ? 1 : 0);
}

BOOL ReadCleanStateMarker() { return theProfile().GetProfileInt("DATA", "CLOSED", 0) != 0 ? TRUE : FALSE; }
