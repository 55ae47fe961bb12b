// The drawing attributes of a DC: text and background colours, background
// and fill modes, raster operation, text alignment and brush origin.
#include "platform/gdi/DC.h"
#include "platform/gdi/DCImpl.h"

// Stores drawing attributes in m_impl->s, where later fills, text and blits pick them up; setting
// one draws nothing. Each setter returns the previous value, so a caller can put it back when
// done. The setters that check their mode return 0 for a bad one and leave the state as it was.
COLORREF CDC::SetTextColor(COLORREF color)
{
    REC("SetTextColor", {static_cast<LONG>(color)});
    const COLORREF old = m_impl->s.textColor;
    m_impl->s.textColor = color;
    return old;
}

COLORREF CDC::GetTextColor() const { return m_impl->s.textColor; }

COLORREF CDC::SetBkColor(COLORREF color)
{
    REC("SetBkColor", {static_cast<LONG>(color)});
    const COLORREF old = m_impl->s.bkColor;
    m_impl->s.bkColor = color;
    return old;
}

COLORREF CDC::GetBkColor() const { return m_impl->s.bkColor; }

int CDC::SetBkMode(int mode)
{
    // Neither valid mode is 0, so a returned 0 can only mean the mode was refused. A refused call
    // is not recorded either.
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    REC("SetBkMode", {mode});
    const int old = m_impl->s.bkMode;
    m_impl->s.bkMode = mode;
    return old;
}

int CDC::GetBkMode() const { return m_impl->s.bkMode; }

int CDC::SetROP2(int mode)
{
    // The R2 codes run without gaps from 1 to 16, so a range test is enough.
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    REC("SetROP2", {mode});
    const int old = m_impl->s.rop2;
    m_impl->s.rop2 = mode;
    return old;
}

int CDC::GetROP2() const { return m_impl->s.rop2; }

UINT CDC::SetTextAlign(UINT flags)
{
    REC("SetTextAlign", {static_cast<LONG>(flags)});
    const UINT old = m_impl->s.textAlign;
    m_impl->s.textAlign = flags;
    return old;
}

UINT CDC::GetTextAlign() const { return m_impl->s.textAlign; }

int CDC::SetStretchBltMode(int mode)
{
    const int old = m_impl->s.stretchMode;
    m_impl->s.stretchMode = mode;
    return old;
}

int CDC::GetStretchBltMode() const { return m_impl->s.stretchMode; }

int CDC::SetPolyFillMode(int mode)
{
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    const int old = m_impl->s.polyFillMode;
    m_impl->s.polyFillMode = mode;
    return old;
}

int CDC::GetPolyFillMode() const { return m_impl->s.polyFillMode; }

CPoint CDC::SetBrushOrg(int x, int y)
{
    const CPoint old = m_impl->s.brushOrg;
    // Kept as given; FillRect adds the DC's device origin when it paints.
    m_impl->s.brushOrg = CPoint(x, y);
    return old;
}

CPoint CDC::GetBrushOrg() const { return m_impl->s.brushOrg; }

COLORREF CDC::GetNearestColor(COLORREF color) const
{
    // Goes to the DC's pixel form and back, so the result is the colour that drawing would really
    // store.
    return CImageBuffer::FromPixel(m_impl->Px(color));
}
