/*
 * Implements the life cycle of pens, brushes, fonts, bitmaps and palettes, and the stock objects
 * and system colours shared by the whole program. A Create call fills an object once and refuses
 * one that is already created; DeleteObject runs Clear to put the fields back to their defaults,
 * after which the object can be created again. GdiStock builds its objects through the same Create
 * calls and then marks them as stock, which makes DeleteObject refuse them. Failure is reported by
 * the return value, as FALSE, 0 or null.
 */
#include "platform/gdi/GdiObjects.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/gdi/BmpDecode.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Resources.h"

// Empties the object but does not free it: the C++ object stays with its owner. A second call
// returns FALSE, because the first one cleared m_created.
BOOL CGdiObject::DeleteObject()
{
    if (m_stock || !m_created)
        return FALSE;
    Clear();
    m_created = false;
    return TRUE;
}

// ---- pens -----------------------------------------------------------------

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    if (IsCreated() || IsStock())
        return FALSE;
    m_style = style;
    // A negative width becomes 0. Zero is kept as it is and not raised to 1; the stock pens use it
    // too.
    m_width = std::max(width, 0);
    m_color = color;
    MarkCreated();
    return TRUE;
}

BOOL CPen::CreatePenIndirect(const LOGPEN* pen)
{
    // Only the x part of lopnWidth counts as the width; GetLogPen gives y back as 0.
    return pen ? CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : FALSE;
}

int CPen::GetLogPen(LOGPEN* pen) const
{
    if (!pen || !IsCreated())
        return 0;
    pen->lopnStyle = static_cast<UINT>(m_style);
    pen->lopnWidth = POINT{m_width, 0};
    pen->lopnColor = m_color;
    return static_cast<int>(sizeof(LOGPEN));
}

void CPen::Clear()
{
    m_style = PS_SOLID;
    m_width = 1;
    m_color = 0;
}

// ---- brushes ----------------------------------------------------------------

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    if (IsCreated() || IsStock())
        return FALSE;
    m_style = BS_SOLID;
    m_color = color;
    MarkCreated();
    return TRUE;
}

BOOL CBrush::CreateHatchBrush(int hatch, COLORREF color)
{
    // The range check takes every value between the two constants as a valid hatch, which holds
    // because the HS_ styles are numbered without gaps.
    if (IsCreated() || IsStock() || hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return FALSE;
    m_style = BS_HATCHED;
    m_hatch = hatch;
    m_color = color;
    MarkCreated();
    return TRUE;
}

BOOL CBrush::CreatePatternBrush(const CBitmap* bitmap)
{
    if (IsCreated() || IsStock() || !bitmap || !bitmap->Image() || bitmap->Image()->IsEmpty())
        return FALSE;
    m_style = BS_PATTERN;
    // The brush gets an image object of its own, so the CBitmap can be deleted while the brush is
    // still in use.
    m_pattern = std::make_shared<const CImageBuffer>(*bitmap->Image());
    MarkCreated();
    return TRUE;
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* brush)
{
    if (!brush)
        return FALSE;
    // Pattern brushes cannot be made this way: BS_PATTERN falls to the default case and fails, and
    // CreatePatternBrush is the way to get one.
    switch (brush->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(brush->lbColor);
    case BS_HATCHED:
        return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    case BS_NULL:
        // The other styles leave this check to the Create call they go through; the null brush has
        // none, so it checks for itself.
        if (IsCreated() || IsStock())
            return FALSE;
        m_style = BS_NULL;
        MarkCreated();
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CBrush::CreateSysColorBrush(int index)
{
    // An index out of range still makes a brush, a black one, since GetSysColor answers 0 for it.
    return CreateSolidBrush(GetSysColor(index));
}

int CBrush::GetLogBrush(LOGBRUSH* brush) const
{
    if (!brush || !IsCreated())
        return 0;
    // A pattern brush reports its style here but not its bitmap.
    brush->lbStyle = m_style;
    brush->lbColor = m_color;
    brush->lbHatch = static_cast<UINT_PTR>(m_hatch);
    return static_cast<int>(sizeof(LOGBRUSH));
}

void CBrush::Clear()
{
    m_style = BS_SOLID;
    m_color = 0;
    m_hatch = 0;
    m_pattern.reset();
}

// ---- fonts ------------------------------------------------------------------

BOOL CFont::CreateFontIndirect(const LOGFONT* font)
{
    if (IsCreated() || IsStock() || !font)
        return FALSE;
    m_log = *font;
    // The caller's name may fill the whole array, so the last character is forced to a terminator.
    // CreateFont and the point font calls rely on this too, as strncpy adds none when the name is
    // too long.
    m_log.lfFaceName[LF_FACESIZE - 1] = '\0';
    // With no entry, FontAccess::Entry resolves the font the first time it is drawn or measured
    // with.
    m_entry = nullptr;
    MarkCreated();
    return TRUE;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight,
                       BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
                       BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                       BYTE pitchAndFamily, LPCTSTR faceName)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreatePointFont(int pointSize10, LPCTSTR faceName, CDC* dc)
{
    LOGFONT lf;
    // The height field carries tenths of a point until CreatePointFontIndirect converts it.
    lf.lfHeight = pointSize10;
    lf.lfCharSet = DEFAULT_CHARSET;
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* font, CDC* dc)
{
    if (!font)
        return FALSE;
    LOGFONT lf = *font;
    // Tenths of a point to device pixels, then to the DC's logical units.
    const int dpi = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
    // 720 is 72 points to the inch times ten. At 96 dpi a size of 120, or 12 points, gives 120 *
    // 96 / 720 = 16 pixels; 100 gives 13.3, which MulDiv rounds to 13.
    POINT pt{0, MulDiv(lf.lfHeight, dpi, 720)};
    if (dc) {
        // DPtoLP converts positions, so the result includes the DC's origin offset. Converting the
        // point 0, 0 as well and subtracting it leaves a pure height.
        POINT origin{0, 0};
        dc->DPtoLP(&pt);
        dc->DPtoLP(&origin);
        pt.y = pt.y - origin.y;
    }
    // Negative asks for character height rather than cell height. The abs comes first because a
    // mapping mode whose y axis points up turns the converted height negative.
    lf.lfHeight = -std::abs(static_cast<int>(pt.y));
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* font) const
{
    if (!font || !IsCreated())
        return 0;
    *font = m_log;
    return static_cast<int>(sizeof(LOGFONT));
}

void CFont::Clear()
{
    m_log = LOGFONT();
    // The entry is only let go, not deleted: entries belong to the font cache and live for the
    // whole run.
    m_entry = nullptr;
}

// ---- bitmaps ------------------------------------------------------------------

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    // Zero sizes pass here and are handled below; CreateBitmap refuses them.
    if (IsCreated() || width < 0 || height < 0)
        return FALSE;
    int bits = 32;
    if (dc) {
        // The new bitmap follows the depth of the one selected in the DC: monochrome stays
        // monochrome, and anything else, or no DC at all, gives 32 bits.
        const CBitmap* current = dc->GetCurrentBitmap();
        if (current && current->BitsPixel() == 1)
            bits = 1;
    }
    // Windows makes a 1 by 1 monochrome bitmap for a zero size.
    if (width == 0 || height == 0) {
        width = height = 1;
        bits = 1;
    }
    m_image = std::make_shared<CImageBuffer>(width, height);
    if (bits == 1)
        m_image->Fill(RGB(0, 0, 0));
    // Monochrome and colour bitmaps share the same kind of image buffer; this field alone tells
    // them apart.
    m_bitsPixel = bits;
    MarkCreated();
    return TRUE;
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (IsCreated() || width <= 0 || height <= 0 || planes != 1)
        return FALSE;
    if (bitsPerPixel != 1 && bitsPerPixel != 32 && bitsPerPixel != 24)
        return FALSE;
    // Null bits are allowed and leave the pixels as the buffer's constructor made them.
    auto image = std::make_shared<CImageBuffer>(width, height);
    if (bits) {
        const BYTE* src = static_cast<const BYTE*>(bits);
        if (bitsPerPixel == 1) {
            // Rows of the source are padded to 16 bits: 10 pixels take 2 bytes and 17 take 4.
            const size_t stride = ((static_cast<size_t>(width) + 15) / 16) * 2;
            for (int y = 0; y < height; ++y) {
                const BYTE* row = src + stride * static_cast<size_t>(y);
                for (int x = 0; x < width; ++x) {
                    // The leftmost pixel is the highest bit of its byte. Pixel 10 is in byte 1,
                    // shifted right by 7 - 2 = 5.
                    const bool on = (row[x / 8] >> (7 - x % 8)) & 1;
                    image->SetPixel(x, y, on ? RGB(255, 255, 255) : RGB(0, 0, 0));
                }
            }
        } else {
            const size_t bpp = bitsPerPixel / 8;
            // Padding to an even byte count matters for 24 bits only: 3 pixels are 9 bytes, so the
            // row takes 10. Rows of 32 bits are even already.
            const size_t stride = ((static_cast<size_t>(width) * bpp + 1) / 2) * 2;
            for (int y = 0; y < height; ++y) {
                const BYTE* row = src + stride * static_cast<size_t>(y);
                for (int x = 0; x < width; ++x) {
                    const BYTE* p = row + static_cast<size_t>(x) * bpp;
                    // The source holds blue, green, red in that order. The fourth byte of a 32-bit
                    // pixel is not read.
                    image->SetPixel(x, y, RGB(p[2], p[1], p[0]));
                }
            }
        }
    }
    m_image = std::move(image);
    // A 24-bit source is recorded as 32 bits from here on, and GetBitmap reports it so.
    m_bitsPixel = bitsPerPixel == 1 ? 1 : 32;
    MarkCreated();
    return TRUE;
}

BOOL CBitmap::CreateFromImage(const CImageBuffer& image)
{
    // The copy is a temporary, so this picks the overload below, which moves it in; the caller's
    // image stays as it was.
    return CreateFromImage(CImageBuffer(image));
}

BOOL CBitmap::CreateFromImage(CImageBuffer&& image)
{
    // Checked before the move, so a refused image is left whole with the caller.
    if (IsCreated() || image.IsEmpty())
        return FALSE;
    m_image = std::make_shared<CImageBuffer>(std::move(image));
    m_bitsPixel = 32;
    MarkCreated();
    return TRUE;
}

BOOL CBitmap::LoadBitmap(LPCTSTR resourceName)
{
    // The resource image is const and goes through the copying overload, so drawing into this
    // bitmap later works on its own image. An unknown or null name gives FALSE.
    const CImageBuffer* image = resourceName ? FindBitmapResource(CString(resourceName)) : nullptr;
    return image ? CreateFromImage(*image) : FALSE;
}

BOOL CBitmap::LoadBitmap(UINT resourceId)
{
    const CImageBuffer* image = FindBitmapResource(resourceId);
    return image ? CreateFromImage(*image) : FALSE;
}

int CBitmap::GetBitmap(BITMAP* info) const
{
    if (!info || !m_image)
        return 0;
    info->bmType = 0;
    info->bmWidth = m_image->Width();
    info->bmHeight = m_image->Height();
    info->bmPlanes = 1;
    info->bmBitsPixel = static_cast<WORD>(m_bitsPixel);
    // A monochrome row size is worked out from the width with the same 16-bit padding CreateBitmap
    // reads, not taken from the buffer. bmBits stays null, so pixels cannot be reached through
    // this structure.
    info->bmWidthBytes = m_bitsPixel == 1 ? ((m_image->Width() + 15) / 16) * 2 : m_image->BytesPerLine();
    info->bmBits = nullptr;
    return static_cast<int>(sizeof(BITMAP));
}

CSize CBitmap::GetSize() const
{
    return m_image ? m_image->Size() : CSize();
}

void CBitmap::Clear()
{
    m_image.reset();
    m_bitsPixel = 32;
}

// ---- palettes -------------------------------------------------------------------

BOOL CPalette::CreatePalette(const LOGPALETTE* palette)
{
    if (IsCreated() || !palette)
        return FALSE;
    // Reads palNumEntries entries from the end of the structure, so the caller must have allocated
    // room for that many. A count of 0 makes a valid, empty palette.
    m_entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    MarkCreated();
    return TRUE;
}

BOOL CPalette::CreateHalftonePalette(CDC*)
{
    if (IsCreated())
        return FALSE;
    m_entries.clear();
    // Builds a cube of 216 colours with channel steps of 51, from 0 to 255. An entry's index is r
    // * 36 + g * 6 + b, so RGB(255, 0, 51) is 5 * 36 + 0 + 1 = 181.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                m_entries.push_back(PALETTEENTRY{static_cast<BYTE>(r * 51), static_cast<BYTE>(g * 51),
                                                 static_cast<BYTE>(b * 51), 0});
    MarkCreated();
    return TRUE;
}

UINT CPalette::GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const
{
    // Also keeps the unsigned subtraction below from wrapping around.
    if (start >= m_entries.size())
        return 0;
    // Clips the count to what is left: 50 entries asked for from 200 in a palette of 216 give 16.
    // With a null buffer the same number is returned and nothing is copied.
    const UINT n = std::min<UINT>(count, static_cast<UINT>(m_entries.size()) - start);
    if (entries)
        std::copy(m_entries.begin() + start, m_entries.begin() + start + n, entries);
    return n;
}

UINT CPalette::GetNearestPaletteIndex(COLORREF color) const
{
    UINT best = 0;
    // -1 marks that no entry has been compared yet, so the first one is taken whatever its
    // distance. Distances are sums of squared channel differences, and on a tie the lower index
    // wins. An empty palette gives 0.
    long bestDistance = -1;
    for (UINT i = 0; i < m_entries.size(); ++i) {
        const long dr = long(m_entries[i].peRed) - GetRValue(color);
        const long dg = long(m_entries[i].peGreen) - GetGValue(color);
        const long db = long(m_entries[i].peBlue) - GetBValue(color);
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void CPalette::Clear()
{
    m_entries.clear();
}

// ---- stock objects and system colours ---------------------------------------------

namespace {

// Indexed directly by the COLOR_ constants, so the order is fixed, and the entry for index 25 must
// stay to keep the later ones in place. A missing entry at the end would compile and read as
// black.
constexpr COLORREF kSysColors[COLOR_COUNT] = {
    RGB(212, 208, 200),  // COLOR_SCROLLBAR
    RGB(58, 110, 165),   // COLOR_BACKGROUND
    RGB(10, 36, 106),    // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(212, 208, 200),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(212, 208, 200),  // COLOR_ACTIVEBORDER
    RGB(212, 208, 200),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(10, 36, 106),    // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(212, 208, 200),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(212, 208, 200),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(64, 64, 64),     // COLOR_3DDKSHADOW
    RGB(212, 208, 200),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(181, 181, 181),  // (unused index 25)
    RGB(0, 0, 128),      // COLOR_HOTLIGHT
    RGB(166, 202, 240),  // COLOR_GRADIENTACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_GRADIENTINACTIVECAPTION
};

void SetFace(LOGFONT& lf, const char* face)
{
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
}

}  // namespace

// The one set of stock objects. The arrays follow the numbering of the Windows stock constants,
// which lets GetStockObject find most of them by subtraction.
struct GdiStock {
    CBrush brushes[6];
    CPen pens[3];
    CFont fonts[7];
    CPalette palette;
    CBrush dcBrush;
    CPen dcPen;
    CBrush sysBrushes[COLOR_COUNT];

    // Must come after the object's Create call, since pens, brushes and fonts refuse to be created
    // once they are stock.
    static void Seal(CGdiObject& o) { o.m_stock = true; }

    GdiStock()
    {
        // In the order WHITE_BRUSH to BLACK_BRUSH; the null brush goes in slot 5, where NULL_BRUSH
        // points.
        const COLORREF brushColors[5] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                         RGB(64, 64, 64), RGB(0, 0, 0)};
        for (int i = 0; i < 5; ++i)
            brushes[i].CreateSolidBrush(brushColors[i]);
        LOGBRUSH null;
        null.lbStyle = BS_NULL;
        brushes[5].CreateBrushIndirect(&null);
        pens[0].CreatePen(PS_SOLID, 0, RGB(255, 255, 255));
        pens[1].CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
        pens[2].CreatePen(PS_NULL, 0, RGB(0, 0, 0));

        // OEM_FIXED_FONT .. SYSTEM_FIXED_FONT, then DEFAULT_GUI_FONT.
        LOGFONT fixed;
        // A positive height is the height of the whole cell, here and in the next two fonts.
        fixed.lfHeight = 12;
        fixed.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        SetFace(fixed, "Courier New");
        LOGFONT var;
        var.lfHeight = 13;
        var.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        SetFace(var, "MS Sans Serif");
        LOGFONT system;
        system.lfHeight = 16;
        system.lfWeight = FW_BOLD;
        system.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        SetFace(system, "System");
        LOGFONT gui;
        // Negative, so this is a character height, the same as CreatePointFont gives for 8 points
        // at 96 dpi: 80 * 96 / 720 rounds to 11.
        gui.lfHeight = -11;
        gui.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        SetFace(gui, "MS Shell Dlg");
        fonts[0].CreateFontIndirect(&fixed);   // OEM_FIXED_FONT
        fonts[1].CreateFontIndirect(&fixed);   // ANSI_FIXED_FONT
        fonts[2].CreateFontIndirect(&var);     // ANSI_VAR_FONT
        fonts[3].CreateFontIndirect(&system);  // SYSTEM_FONT
        fonts[4].CreateFontIndirect(&system);  // DEVICE_DEFAULT_FONT
        fonts[5].CreateFontIndirect(&fixed);   // SYSTEM_FIXED_FONT
        fonts[6].CreateFontIndirect(&gui);     // DEFAULT_GUI_FONT
        LOGPALETTE pal;
        pal.palNumEntries = 1;
        pal.palPalEntry[0] = PALETTEENTRY{0, 0, 0, 0};
        palette.CreatePalette(&pal);
        dcBrush.CreateSolidBrush(RGB(255, 255, 255));
        dcPen.CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
        // Made ahead for every index, so GetSysColorBrush can hand out a pointer without creating
        // anything.
        for (int i = 0; i < COLOR_COUNT; ++i)
            sysBrushes[i].CreateSolidBrush(kSysColors[i]);

        for (auto& o : brushes) Seal(o);
        for (auto& o : pens) Seal(o);
        for (auto& o : fonts) Seal(o);
        for (auto& o : sysBrushes) Seal(o);
        Seal(palette);
        Seal(dcBrush);
        Seal(dcPen);
    }

    static GdiStock& Get()
    {
        // Built on first use and never destroyed, so pointers to stock objects stay valid even
        // while other static objects are being torn down at exit.
        static GdiStock* stock = new GdiStock();  // lives for the whole run
        return *stock;
    }
};

HGDIOBJ GetStockObject(int index)
{
    GdiStock& s = GdiStock::Get();
    if (index >= WHITE_BRUSH && index <= NULL_BRUSH)
        return &s.brushes[index];
    if (index >= WHITE_PEN && index <= NULL_PEN)
        return &s.pens[index - WHITE_PEN];
    // ANSI_VAR_FONT, for one, is 12 and OEM_FIXED_FONT 10, which gives fonts[2]. The last two
    // fonts are numbered after DEFAULT_PALETTE and need cases of their own.
    if (index >= OEM_FIXED_FONT && index <= DEVICE_DEFAULT_FONT)
        return &s.fonts[index - OEM_FIXED_FONT];
    switch (index) {
    case SYSTEM_FIXED_FONT: return &s.fonts[5];
    case DEFAULT_GUI_FONT: return &s.fonts[6];
    case DEFAULT_PALETTE: return &s.palette;
    case DC_BRUSH: return &s.dcBrush;
    case DC_PEN: return &s.dcPen;
    default: return nullptr;
    }
}

BOOL DeleteObject(HGDIOBJ object)
{
    // Stock objects may be passed in: they are left alone and the answer is FALSE.
    return object ? object->DeleteObject() : FALSE;
}

COLORREF GetSysColor(int index)
{
    // The 0 for a bad index is also the value of black, so a caller cannot tell the two apart.
    if (index < 0 || index >= COLOR_COUNT)
        return 0;
    return kSysColors[index];
}

// The brush is shared and sealed as stock, so callers neither own it nor need to delete it. A bad
// index gives null here, not a black brush.
HBRUSH GetSysColorBrush(int index)
{
    if (index < 0 || index >= COLOR_COUNT)
        return nullptr;
    return &GdiStock::Get().sysBrushes[index];
}

COLORREF PlainColor(COLORREF color)
{
    // PALETTEINDEX colours name an entry of a palette we never realize; the
    // default palette's first entries are the usual sixteen.
    if ((color & 0xFF000000u) == 0x01000000u) {
        static constexpr COLORREF kDefault[16] = {
            RGB(0, 0, 0), RGB(128, 0, 0), RGB(0, 128, 0), RGB(128, 128, 0),
            RGB(0, 0, 128), RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
            RGB(128, 128, 128), RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 255, 0),
            RGB(0, 0, 255), RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};
        return kDefault[(color & 0xFFFFu) % 16];
    }
    // Drops the other flag bytes, such as the 2 of PALETTERGB: 0x02FF0000 becomes 0x00FF0000,
    // plain blue.
    return color & 0x00FFFFFFu;
}
