#pragma once
// The font a layout record's font word names, and the glyph swap of the
// swapped symbol face: a lone "t", "g", "q", "p" or "u" in that face draws as
// another mark of the face, a little larger.
#include <cstdint>

#include "platform/base/CString.h"
#include "platform/gdi/GdiObjects.h"

// The text to draw and the points to add, for a text in a font word's face.
struct LayoutGlyph {
    CString text;
    int extraPoints = 0;
};
LayoutGlyph SwapLayoutGlyph(uint32_t fontWord, const CString& text);

// The font of a font word: height -(points + extraPoints) x 20 (twips),
// weight the word's (forcedWeight100 x 100 when that is not 0; the swapped
// symbol face always 400), the symbol character set for the symbol faces.
LOGFONT LayoutLogFont(uint32_t fontWord, int forcedWeight100 = 0, int extraPoints = 0);
