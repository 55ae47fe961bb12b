// The markers a list item shows left of its first line: a bullet, or a
// number in the item's number style. The text block draws them against
// the x at which its text starts.
#pragma once

#include "html/HTMLTextStyle.h"
#include "platform/base/CString.h"
#include "platform/gdi/DC.h"

// The marker of an ordered item followed by "." — style 'A' or 'a': a
// letter from A (at most Z); 'I' or 'i': a roman numeral (at most XX);
// any other: decimal. Numbers below 1 have no letter or numeral and show
// in decimal.
CString OrderedListMarker(int number, char numberStyle);

// A filled circle 5 units wide, 10 to 5 units left of textX, from 2 units
// above to 3 below the middle of the line's text (top + height / 2).
void DrawListBullet(CDC* dc, int textX, int textTop, int textHeight, COLORREF color);

// The marker text in the item's starting style and colour, on the
// baseline, ending 5 units left of textX.
void DrawOrderedMarker(CDC* dc, int textX, int baseline, CHTMLTextStyle& style, const CString& marker);
