// The drawing objects selected into a DC: pens, brushes, fonts, bitmaps,
// clip regions and palettes.
#include <cstring>

#include "platform/gdi/DC.h"
#include "platform/gdi/DCImpl.h"

// Puts drawing objects into the DC's state and hands back the ones they replace, so that a caller
// can restore them. The generic SelectObject sends an object to the overload for its kind; those
// for pens, brushes, fonts and bitmaps refuse null or uncreated objects, keep the pointer and copy
// what drawing needs. A font is also resolved to an entry for its height in pixels, which Font()
// renews once it is out of date.
CGdiObject* CDC::SelectStockObject(int index)
{
    return SelectObject(GetStockObject(index));
}

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    if (!object)
        return nullptr;
    switch (object->GetKind()) {
    case CGdiObject::Kind::Pen: return SelectObject(static_cast<CPen*>(object));
    case CGdiObject::Kind::Brush: return SelectObject(static_cast<CBrush*>(object));
    case CGdiObject::Kind::Font: return SelectObject(static_cast<CFont*>(object));
    case CGdiObject::Kind::Bitmap: return SelectObject(static_cast<CBitmap*>(object));
    // A region becomes the clip and replaces no object, so nullptr does not mean failure here.
    case CGdiObject::Kind::Region: SelectObject(static_cast<CRgn*>(object)); return nullptr;
    case CGdiObject::Kind::Palette: return SelectPalette(static_cast<CPalette*>(object), FALSE);
    }
    return nullptr;
}

CPen* CDC::SelectObject(CPen* pen)
{
    if (!pen || !pen->IsCreated())
        return nullptr;
    REC("SelectPen", {pen->Style(), pen->Width(), static_cast<LONG>(pen->Color())});
    CPen* old = m_impl->s.penObject;
    m_impl->s.penObject = pen;
    // Drawing reads this copy and not the pen object, as PenLine does.
    m_impl->s.pen = PenInfo{pen->Style(), pen->Width(), pen->Color()};
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    if (!brush || !brush->IsCreated())
        return nullptr;
    REC("SelectBrush", {static_cast<LONG>(brush->Style()), static_cast<LONG>(brush->Color()), brush->Hatch()});
    CBrush* old = m_impl->s.brushObject;
    m_impl->s.brushObject = brush;
    m_impl->s.brush = BrushInfo{brush->Style(), brush->Color(), brush->Hatch(), brush->Pattern()};
    return old;
}

CFont* CDC::SelectObject(CFont* font)
{
    if (!font || !font->IsCreated())
        return nullptr;
    Impl& d = *m_impl;
    if (d.recording) {
        const LOGFONT& lf = font->LogFont();
        d.RecText("SelectFont", {lf.lfHeight, lf.lfWeight, lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut},
                  lf.lfFaceName, static_cast<int>(std::strlen(lf.lfFaceName)));
    }
    CFont* old = d.s.fontObject;
    d.s.fontObject = font;
    d.s.font = font->LogFont();
    // The font keeps its own resolved entry, so selecting it again is cheap.
    const int h = d.s.font.lfHeight;
    // The sign of lfHeight tells character height from cell height, and HeightToD drops it, so it
    // is put back: -100 in MM_LOENGLISH at 96 dpi gives -96.
    const int px = d.Identity() ? h : (h < 0 ? -d.HeightToD(-h) : d.HeightToD(h));
    d.s.fontEntry = FontAccess::Entry(*font, px);
    d.s.fontHeightPx = px;
    d.s.fontEpoch = FontEpoch();
    return old;
}

const GdiFontEntry* CDC::Impl::Font()
{
    const int h = s.font.lfHeight;
    const int px = Identity() ? h : (h < 0 ? -HeightToD(-h) : HeightToD(h));
    // The mapping can change after the font was selected, which changes px, and a new epoch makes
    // the entry stale as well. Fetch the entry through here instead of reading s.fontEntry.
    if (!s.fontEntry || px != s.fontHeightPx || s.fontEpoch != FontEpoch()) {
        s.fontEntry = ResolveFont(s.font, px);
        s.fontHeightPx = px;
        s.fontEpoch = FontEpoch();
    }
    return s.fontEntry;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    Impl& d = *m_impl;
    // Only a memory DC takes a bitmap; for others nothing changes.
    if (!bitmap || !bitmap->IsCreated() || !d.memoryDC)
        return nullptr;
    REC("SelectBitmap", {bitmap->GetSize().cx, bitmap->GetSize().cy});
    CBitmap* old = d.s.bitmapObject;
    d.s.bitmapObject = bitmap;
    // The state holds the image before its raw pointer goes to SetTargetImage.
    d.s.bitmapImage = bitmap->SharedImage();
    d.s.bitmapBits = bitmap->BitsPixel();
    d.SetTargetImage(d.s.bitmapImage.get());
    return old;
}

int CDC::SelectObject(CRgn* region)
{
    return SelectClipRgn(region);
}

CPen* CDC::GetCurrentPen() const { return m_impl->s.penObject; }
CBrush* CDC::GetCurrentBrush() const { return m_impl->s.brushObject; }
CFont* CDC::GetCurrentFont() const { return m_impl->s.fontObject; }
CBitmap* CDC::GetCurrentBitmap() const { return m_impl->s.bitmapObject; }

CPalette* CDC::SelectPalette(CPalette* palette, BOOL)
{
    CPalette* old = m_impl->s.paletteObject;
    // With no palette selected yet, the caller still gets one it can select back.
    if (!old)
        old = static_cast<CPalette*>(GetStockObject(DEFAULT_PALETTE));
    // A null palette leaves the selection as it is.
    if (palette)
        m_impl->s.paletteObject = palette;
    return old;
}

UINT CDC::RealizePalette()
{
    // No palette entries are remapped, so the count is zero.
    return 0;
}
