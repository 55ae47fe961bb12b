// The sunken frame of a control drawn on paper. (The 3-D frame of images
// and tables is the document's, as it follows the page's colours.)
#pragma once

#include "platform/gdi/DC.h"

// TRUE for a device of one bit per pixel and one plane.
BOOL IsMonochromeDevice(CDC* dc);
void DrawControlFrame(CDC* dc, int left, int top, int right, int bottom);
