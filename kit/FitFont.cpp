/*
 * Finds a smaller font for a text too wide for its room, measuring one candidate after another.
 */
#include "kit/FitFont.h"

#include <cstdlib>

namespace {

int TextWidth(CDC& dc, CFont& font, const CString& text)
{
    CFont* old = dc.SelectObject(&font);
    const int width = dc.GetTextExtent(text).cx;
    dc.SelectObject(old);
    return width;
}

}  // namespace

BOOL FitFontToWidth(CDC& dc, CFont& font, const CString& text, int width, CFont& fitted, int minHeight)
{
    if (TextWidth(dc, font, text) <= width)
        return FALSE;
    LOGFONT lf = font.LogFont();
    // The sign of the height says what it measures; only its size shrinks.
    const int sign = lf.lfHeight < 0 ? -1 : 1;
    int height = std::abs(static_cast<int>(lf.lfHeight));
    // From height 12 with minHeight 8 it tries 11, 10, 9 and 8, and takes 8 even if the text is
    // still too wide.
    while (height > minHeight) {
        --height;
        lf.lfHeight = sign * height;
        // Zero lets the width follow the new height.
        lf.lfWidth = 0;
        CFont smaller;
        if (!smaller.CreateFontIndirect(&lf))
            return FALSE;
        if (TextWidth(dc, smaller, text) <= width || height == minHeight) {
            if (fitted.IsCreated())
                fitted.DeleteObject();
            return fitted.CreateFontIndirect(&lf);
        }
    }
    return FALSE;
}
