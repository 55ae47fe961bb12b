// Dialog units. A template's positions and sizes are in units of the
// dialog font: horizontally a quarter of the average width of the letters
// A to Z and a to z, vertically an eighth of the font's height, as Windows
// measures them.
#pragma once

#include "platform/base/Types.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/Handle.h"

// Width and height base units of a font (in pixels).
CSize DialogBaseUnits(const LOGFONT& font);
CSize DialogBaseUnits(const CFont* font);
// The base units of the default dialog font, packed as MAKELONG(cx, cy).
LONG GetDialogBaseUnits();

// Dialog units to pixels with the given base units.
CRect DialogUnitsToPixels(const RECT& units, CSize baseUnits);
int DialogUnitsToPixelsX(int units, CSize baseUnits);
int DialogUnitsToPixelsY(int units, CSize baseUnits);

// A template's font at the screen's resolution: the point size becomes a
// character height of MulDiv(points, 96, 72) pixels.
LOGFONT DialogFontFor(const char* faceName, int pointSize, int weight, BYTE italic, BYTE charset);

// The converted rectangle for a window made from a template (it knows its
// font); FALSE for other windows.
BOOL MapDialogRect(HWND dialog, RECT* rect);
