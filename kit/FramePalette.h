// The main frame's palette, for kit windows that paint palette-relative
// colours but cannot reach the main frame: the frame hands it over when it
// makes it (and null before it deletes it).
#pragma once

#include "platform/gdi/GdiObjects.h"

void SetFramePalette(CPalette* palette);
// Null while the frame has none.
CPalette* GetFramePalette();
