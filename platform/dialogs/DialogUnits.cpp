/*
 * Measures a font to get a dialog's base units and scales template coordinates to pixels with
 * them. Creation code measures once and converts each rectangle with the result; MapDialogRect
 * does the same later from the units kept in the window's DialogState.
 */
#include "platform/dialogs/DialogUnits.h"

#include <algorithm>
#include <cstring>

#include "platform/dialogs/DialogWindow.h"
#include "platform/gdi/DC.h"

CSize DialogBaseUnits(const LOGFONT& font)
{
    CFont f;
    f.CreateFontIndirect(&font);
    return DialogBaseUnits(&f);
}

CSize DialogBaseUnits(const CFont* font)
{
    auto dc = CDC::Recording();
    dc->StopRecording();
    if (font)
        dc->SelectObject(const_cast<CFont*>(font));
    const CSize extent = dc->GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    TEXTMETRIC tm;
    dc->GetTextMetrics(&tm);
    // Rounds the average letter width to the nearest pixel: 338 pixels for 52 letters gives 13,
    // then (13 + 1) / 2 = 7. Neither unit drops below 1, so scaling cannot collapse everything to
    // zero.
    return CSize(std::max<LONG>(1, (extent.cx / 26 + 1) / 2), std::max<LONG>(1, tm.tmHeight));
}

LONG GetDialogBaseUnits()
{
    const CSize units = DialogBaseUnits(static_cast<CFont*>(GetStockObject(DEFAULT_GUI_FONT)));
    return static_cast<LONG>(MAKELONG(static_cast<WORD>(units.cx), static_cast<WORD>(units.cy)));
}

int DialogUnitsToPixelsX(int units, CSize baseUnits)
{
    return MulDiv(units, baseUnits.cx, 4);
}

int DialogUnitsToPixelsY(int units, CSize baseUnits)
{
    return MulDiv(units, baseUnits.cy, 8);
}

CRect DialogUnitsToPixels(const RECT& u, CSize baseUnits)
{
    // Edges are converted, not sizes, so controls that touch in units touch in pixels. With a base
    // width of 6, units 1 to 2 become pixels 2 to 3.
    return CRect(DialogUnitsToPixelsX(u.left, baseUnits), DialogUnitsToPixelsY(u.top, baseUnits),
                 DialogUnitsToPixelsX(u.right, baseUnits), DialogUnitsToPixelsY(u.bottom, baseUnits));
}

LOGFONT DialogFontFor(const char* faceName, int pointSize, int weight, BYTE italic, BYTE charset)
{
    LOGFONT lf;
    // Negative asks for character height rather than cell height: 8 points give -11.
    lf.lfHeight = -MulDiv(pointSize, 96, 72);
    lf.lfWeight = weight > 0 ? weight : FW_NORMAL;
    lf.lfItalic = italic ? 1 : 0;
    lf.lfCharSet = charset;
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return lf;
}

BOOL MapDialogRect(HWND dialog, RECT* rect)
{
    const DialogState* state = GetDialogState(dialog);
    if (!state || !rect)
        return FALSE;
    *rect = DialogUnitsToPixels(*rect, state->baseUnits);
    return TRUE;
}
