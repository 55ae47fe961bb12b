// Drawing objects: pens, brushes, fonts, bitmaps, regions and palettes,
// the stock objects and the system colours.
//
// Handles are plain pointers to the objects (HFONT is CFont*), so an MFC
// "handle" and its wrapper are one thing. A DC copies what it needs from
// an object when the object is selected, except bitmaps, whose pixels it
// shares, so deleting a selected object never leaves the DC dangling.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/ImageBuffer.h"

class CDC;
class CGdiObject;
class CPen;
class CBrush;
class CFont;
class CBitmap;
class CRgn;
class CPalette;
struct GdiFontEntry;

using HGDIOBJ = CGdiObject*;
using HPEN = CPen*;
using HBRUSH = CBrush*;
using HFONT = CFont*;
using HBITMAP = CBitmap*;
using HRGN = CRgn*;
using HPALETTE = CPalette*;
using HDC = CDC*;

struct LOGPEN {
    UINT lopnStyle = PS_SOLID;
    POINT lopnWidth{};
    COLORREF lopnColor = 0;
};

struct LOGBRUSH {
    UINT lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    UINT_PTR lbHatch = 0;
};

struct LOGFONT {
    LONG lfHeight = 0;       // < 0: character height, > 0: cell height, 0: default
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = FW_NORMAL;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = DEFAULT_CHARSET;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};
};
using LOGFONTA = LOGFONT;

struct TEXTMETRIC {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    LONG tmOverhang = 0;
    LONG tmDigitizedAspectX = 96;
    LONG tmDigitizedAspectY = 96;
    BYTE tmFirstChar = 0x20;
    BYTE tmLastChar = 0xFF;
    BYTE tmDefaultChar = 0x1F;
    BYTE tmBreakChar = 0x20;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = ANSI_CHARSET;
};
using TEXTMETRICA = TEXTMETRIC;

struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 1;
    WORD bmBitsPixel = 32;
    void* bmBits = nullptr;
};

struct PALETTEENTRY {
    BYTE peRed = 0;
    BYTE peGreen = 0;
    BYTE peBlue = 0;
    BYTE peFlags = 0;
};

// Followed in memory by palNumEntries - 1 more entries, as callers build it.
struct LOGPALETTE {
    WORD palVersion = 0x300;
    WORD palNumEntries = 0;
    PALETTEENTRY palPalEntry[1];
};

class CGdiObject {
public:
    enum class Kind { Pen, Brush, Font, Bitmap, Region, Palette };

    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject() = default;

    Kind GetKind() const { return m_kind; }
    // Null until the object is created; stock objects always answer.
    HGDIOBJ GetSafeHandle() const { return m_created ? const_cast<CGdiObject*>(this) : nullptr; }
    bool IsCreated() const { return m_created; }
    bool IsStock() const { return m_stock; }
    // Frees the object's contents; stock objects are never deleted.
    BOOL DeleteObject();
    static CGdiObject* FromHandle(HGDIOBJ h) { return h; }

protected:
    explicit CGdiObject(Kind kind) : m_kind(kind) {}
    virtual void Clear() = 0;
    void MarkCreated() { m_created = true; }

private:
    friend struct GdiStock;
    Kind m_kind;
    bool m_created = false;
    bool m_stock = false;
};

class CPen : public CGdiObject {
public:
    CPen() : CGdiObject(Kind::Pen) {}
    CPen(int style, int width, COLORREF color) : CPen() { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color);
    BOOL CreatePenIndirect(const LOGPEN* pen);
    int GetLogPen(LOGPEN* pen) const;
    operator HPEN() const { return static_cast<HPEN>(GetSafeHandle()); }
    static CPen* FromHandle(HPEN h) { return h; }

    int Style() const { return m_style; }
    int Width() const { return m_width; }
    COLORREF Color() const { return m_color; }

private:
    void Clear() override;
    int m_style = PS_SOLID;
    int m_width = 1;
    COLORREF m_color = 0;
};

class CBrush : public CGdiObject {
public:
    CBrush() : CGdiObject(Kind::Brush) {}
    explicit CBrush(COLORREF color) : CBrush() { CreateSolidBrush(color); }
    CBrush(int hatch, COLORREF color) : CBrush() { CreateHatchBrush(hatch, color); }
    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateHatchBrush(int hatch, COLORREF color);
    // The pattern is copied; the bitmap may go away afterwards.
    BOOL CreatePatternBrush(const CBitmap* bitmap);
    BOOL CreateBrushIndirect(const LOGBRUSH* brush);
    BOOL CreateSysColorBrush(int index);
    int GetLogBrush(LOGBRUSH* brush) const;
    operator HBRUSH() const { return static_cast<HBRUSH>(GetSafeHandle()); }
    static CBrush* FromHandle(HBRUSH h) { return h; }

    UINT Style() const { return m_style; }
    COLORREF Color() const { return m_color; }
    int Hatch() const { return m_hatch; }
    const std::shared_ptr<const CImageBuffer>& Pattern() const { return m_pattern; }

private:
    void Clear() override;
    UINT m_style = BS_SOLID;
    COLORREF m_color = 0;
    int m_hatch = 0;
    std::shared_ptr<const CImageBuffer> m_pattern;
};

// Face mapping: Arial and the sans-serif system faces draw in Liberation
// Sans, Times New Roman in Liberation Serif, Courier New in Liberation Mono;
// Wingdings, Symbol and Marlett through a glyph table of our own.
class CFont : public CGdiObject {
public:
    CFont() : CGdiObject(Kind::Font) {}
    BOOL CreateFontIndirect(const LOGFONT* font);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight,
                    BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
                    BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, LPCTSTR faceName);
    // Size in tenths of a point; the height is for the DC's resolution and
    // mapping (96 per inch when dc is null).
    BOOL CreatePointFont(int pointSize10, LPCTSTR faceName, CDC* dc = nullptr);
    BOOL CreatePointFontIndirect(const LOGFONT* font, CDC* dc = nullptr);
    int GetLogFont(LOGFONT* font) const;
    const LOGFONT& LogFont() const { return m_log; }
    operator HFONT() const { return static_cast<HFONT>(GetSafeHandle()); }
    static CFont* FromHandle(HFONT h) { return h; }

private:
    friend struct FontAccess;
    void Clear() override;
    LOGFONT m_log;
    // Resolved face for the last device height it was used at.
    mutable const GdiFontEntry* m_entry = nullptr;
    mutable int m_entryHeight = 0;
    mutable uint32_t m_entryEpoch = 0;
};

// Fixed-metric fonts for tests: every character of a font whose character
// height is h (cell height, internal leading 0) is (h + 1) / 2 pixels wide,
// with ascent h - h / 5 and descent h / 5; glyphs are still drawn. The face
// "Veltra Test" always measures so; SetTestFontMetrics(true) makes every
// face measure so.
constexpr const char* kTestFontFace = "Veltra Test";
void SetTestFontMetrics(bool on);
bool TestFontMetrics();

class CBitmap : public CGdiObject {
public:
    CBitmap() : CGdiObject(Kind::Bitmap) {}
    // A colour bitmap of the DC's kind (a 1-bit one for a memory DC that
    // still holds its initial bitmap, as Windows does).
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // bitsPerPixel 1 gives a monochrome bitmap; bits (rows padded to 16
    // bits, top row first) may be null.
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    // Our own: a bitmap holding a copy of an image.
    BOOL CreateFromImage(const CImageBuffer& image);
    BOOL CreateFromImage(CImageBuffer&& image);
    // From the program's compiled-in bitmap resources.
    BOOL LoadBitmap(LPCTSTR resourceName);
    BOOL LoadBitmap(UINT resourceId);
    int GetBitmap(BITMAP* info) const;
    CSize GetSize() const;
    int BitsPixel() const { return m_bitsPixel; }
    operator HBITMAP() const { return static_cast<HBITMAP>(GetSafeHandle()); }
    static CBitmap* FromHandle(HBITMAP h) { return h; }

    // The pixels; null before creation.
    CImageBuffer* Image() { return m_image.get(); }
    const CImageBuffer* Image() const { return m_image.get(); }
    const std::shared_ptr<CImageBuffer>& SharedImage() const { return m_image; }

private:
    void Clear() override;
    std::shared_ptr<CImageBuffer> m_image;
    int m_bitsPixel = 32;
};

// A set of pixels, kept as non-overlapping rectangles. Unlike the MFC
// class, regions are values: copying gives an independent region.
class CRgn : public CGdiObject {
public:
    CRgn();
    CRgn(const CRgn& other);
    CRgn& operator=(const CRgn& other);
    ~CRgn() override;

    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(const RECT* rect);
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2);
    BOOL CreateEllipticRgnIndirect(const RECT* rect);
    BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int w, int h);
    BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode);
    void SetRectRgn(int x1, int y1, int x2, int y2);
    void SetRectRgn(const RECT* rect);
    // The rectangle less the holes (which may overlap one another or reach
    // outside it): the region taking each hole away with CombineRgn gives,
    // made in one sweep down the rectangle rather than a region a hole.
    BOOL CreateRectRgnLess(const RECT& area, const std::vector<CRect>& holes);
    // This region becomes a op b (b is unused for RGN_COPY); creates it when
    // needed. Answers the kind of the result.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    int CopyRgn(const CRgn* source) { return CombineRgn(source, nullptr, RGN_COPY); }
    BOOL EqualRgn(const CRgn* other) const;
    int OffsetRgn(int dx, int dy);
    int OffsetRgn(POINT p) { return OffsetRgn(p.x, p.y); }
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT p) const { return PtInRegion(p.x, p.y); }
    BOOL RectInRegion(const RECT* rect) const;
    // The bounding box; answers NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int GetRgnBox(RECT* rect) const;
    bool IsEmpty() const;
    std::vector<CRect> GetRects() const;
    operator HRGN() const { return static_cast<HRGN>(GetSafeHandle()); }
    static CRgn* FromHandle(HRGN h) { return h; }

private:
    friend struct RegionAccess;
    void Clear() override;
    alignas(void*) unsigned char m_store[sizeof(void*)];
};

// Palettes are accepted and kept but change nothing: the screen is true
// colour, and palette-relative colours are drawn as plain ones.
class CPalette : public CGdiObject {
public:
    CPalette() : CGdiObject(Kind::Palette) {}
    BOOL CreatePalette(const LOGPALETTE* palette);
    BOOL CreateHalftonePalette(CDC* dc);
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const;
    UINT GetNearestPaletteIndex(COLORREF color) const;
    operator HPALETTE() const { return static_cast<HPALETTE>(GetSafeHandle()); }
    static CPalette* FromHandle(HPALETTE h) { return h; }

private:
    void Clear() override;
    std::vector<PALETTEENTRY> m_entries;
};

// Stock objects live for the whole run and are never deleted.
HGDIOBJ GetStockObject(int index);
BOOL DeleteObject(HGDIOBJ object);

// System colours; the brushes are stock brushes of those colours.
COLORREF GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);

// Strips the palette bits (PALETTERGB, PALETTEINDEX) to a plain colour.
COLORREF PlainColor(COLORREF color);
