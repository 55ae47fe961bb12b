#include "core/CleanStateMarker.h"

#include "platform/base/Settings.h"

void WriteCleanStateMarker(BOOL clean) { theProfile().WriteProfileInt("DATA", "CLOSED", clean ? 1 : 0); }

BOOL ReadCleanStateMarker() { return theProfile().GetProfileInt("DATA", "CLOSED", 0) != 0 ? TRUE : FALSE; }
