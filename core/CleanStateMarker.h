// Profile DATA "CLOSED": 0 while a record container is being written, 1
// after every save and every close. A 0 found at start-up means the program
// stopped in the middle of a save, so what the return recorded about the
// session is not trusted.
#pragma once

#include "platform/base/Types.h"

// The marker is synced unless asked not to (see CDataFile::Save).
void WriteCleanStateMarker(BOOL clean, BOOL sync = TRUE);
// FALSE when the marker was never written.
BOOL ReadCleanStateMarker();
