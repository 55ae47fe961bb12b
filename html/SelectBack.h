// What to select back into a DC after drawing with objects of our own. A
// DC that had no object of a kind gets the default stock one, so that it
// never keeps a pointer to an object freed after the drawing.
#pragma once

#include "platform/gdi/GdiObjects.h"

inline CPen* PenToSelectBack(CPen* previous)
{
    return previous ? previous : static_cast<CPen*>(GetStockObject(BLACK_PEN));
}

inline CBrush* BrushToSelectBack(CBrush* previous)
{
    return previous ? previous : static_cast<CBrush*>(GetStockObject(WHITE_BRUSH));
}

inline CFont* FontToSelectBack(CFont* previous)
{
    return previous ? previous : static_cast<CFont*>(GetStockObject(SYSTEM_FONT));
}
