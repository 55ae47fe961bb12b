// Small text routines of the page engine: edits of text values, measuring
// in a device context and word-wrapped text in a rectangle.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/gdi/DC.h"

// Removes count characters from position on (a negative count removes none).
void DeleteChars(CString& text, int position, int count);
// White space off both ends.
void TrimString(CString& text);

// The height of "X" in the DC's current font.
int GetLineHeight(CDC* dc);
int GetTextWidth(CDC* dc, const CString& text);
// The width of the first n characters (n is held to the text's length).
int GetTextWidthN(CDC* dc, const CString& text, int n);

// Whole words per line, in the DC's current font, each line written at the
// left edge and clipped to the rectangle; a line that would pass the bottom
// is left out, and a word wider than the band stands alone and is clipped.
void DrawWrappedText(CDC* dc, int left, int top, int right, int bottom, const CString& text);
