// A label kept inside the room it is given: the font it was given, made
// smaller a pixel at a time until the text fits, for the labels and
// headings whose room is fixed by their artwork or their window.
#pragma once

#include "platform/base/CString.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"

// When text in font is wider than width on dc, fills fitted with the same
// font at the largest height (never below minHeight pixels) at which it
// fits, and answers TRUE; FALSE, with fitted untouched, when it already
// fits or no smaller size can be made.
BOOL FitFontToWidth(CDC& dc, CFont& font, const CString& text, int width, CFont& fitted, int minHeight = 8);
