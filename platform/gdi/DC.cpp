#include "platform/gdi/DC.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/gdi/DCImpl.h"
#include "platform/gdi/QtGuiApp.h"
#include "platform/gdi/RegionAccess.h"

// ---- recorded calls ---------------------------------------------------------------

CString CDrawCall::ToString() const
{
    CString out = name;
    out += '(';
    bool first = true;
    for (LONG a : args) {
        if (!first)
            out += ',';
        first = false;
        out.AppendFormat("%d", static_cast<int>(a));
    }
    if (hasText) {
        if (!first)
            out += ',';
        out += '"';
        out += text;
        out += '"';
    }
    out += ')';
    return out;
}

void CDC::Impl::Rec(const char* name, std::initializer_list<LONG> args)
{
    CDrawCall c;
    c.name = name;
    c.args.assign(args.begin(), args.end());
    calls.push_back(std::move(c));
}

void CDC::Impl::RecText(const char* name, std::initializer_list<LONG> args, const char* text, int count)
{
    CDrawCall c;
    c.name = name;
    c.args.assign(args.begin(), args.end());
    c.text = CString(text ? text : "", std::max(count, 0));
    c.hasText = true;
    calls.push_back(std::move(c));
}

#define REC(...)                             \
    do {                                     \
        if (m_impl->recording)               \
            m_impl->Rec(__VA_ARGS__);        \
    } while (0)

// ---- construction -------------------------------------------------------------------

CDC::Impl::~Impl()
{
    EndPainter();
}

CDC::CDC() : m_impl(std::make_unique<Impl>())
{
    m_impl->s.fontObject = static_cast<CFont*>(GetStockObject(SYSTEM_FONT));
    m_impl->s.font = m_impl->s.fontObject->LogFont();
    m_impl->s.penObject = static_cast<CPen*>(GetStockObject(BLACK_PEN));
    m_impl->s.brushObject = static_cast<CBrush*>(GetStockObject(WHITE_BRUSH));
}

CDC::~CDC() = default;

std::unique_ptr<CDC> CDC::ForImage(CImageBuffer& image)
{
    auto dc = std::make_unique<CDC>();
    dc->AttachImage(image);
    return dc;
}

std::unique_ptr<CDC> CDC::Recording(CSize deviceSize)
{
    auto dc = std::make_unique<CDC>();
    dc->m_impl->attached = true;
    dc->m_impl->recordOnly = true;
    dc->m_impl->recordSize = deviceSize;
    dc->m_impl->recording = true;
    dc->m_impl->InvalidateClip();
    return dc;
}

BOOL CDC::AttachImage(CImageBuffer& image)
{
    m_impl->memoryDC = false;
    m_impl->attached = true;
    m_impl->recordOnly = false;
    m_impl->SetTargetImage(&image);
    return TRUE;
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    Impl& d = *m_impl;
    // A memory DC made for a printer measures at the printer's resolution.
    d.dpi = dc ? dc->m_impl->dpi : 96;
    d.attached = true;
    d.memoryDC = true;
    d.recordOnly = false;
    d.initialBitmap = std::make_unique<CBitmap>();
    d.initialBitmap->CreateBitmap(1, 1, 1, 1, nullptr);
    d.s.bitmapObject = d.initialBitmap.get();
    d.s.bitmapImage = d.initialBitmap->SharedImage();
    d.s.bitmapBits = 1;
    d.SetTargetImage(d.s.bitmapImage.get());
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    if (!m_impl->attached)
        return FALSE;
    const bool recording = m_impl->recording;
    auto calls = std::move(m_impl->calls);
    m_impl = std::make_unique<Impl>();
    m_impl->s.fontObject = static_cast<CFont*>(GetStockObject(SYSTEM_FONT));
    m_impl->s.font = m_impl->s.fontObject->LogFont();
    m_impl->s.penObject = static_cast<CPen*>(GetStockObject(BLACK_PEN));
    m_impl->s.brushObject = static_cast<CBrush*>(GetStockObject(WHITE_BRUSH));
    m_impl->recording = recording;
    m_impl->calls = std::move(calls);
    return TRUE;
}

HDC CDC::GetSafeHdc() const
{
    return m_impl->attached ? const_cast<CDC*>(this) : nullptr;
}

CImageBuffer* CDC::GetTargetImage() const
{
    return m_impl->image;
}

void CDC::StartRecording() { m_impl->recording = true; }
void CDC::StopRecording() { m_impl->recording = false; }
bool CDC::IsRecording() const { return m_impl->recording; }
const std::vector<CDrawCall>& CDC::RecordedCalls() const { return m_impl->calls; }
void CDC::ClearRecordedCalls() { m_impl->calls.clear(); }

void CDC::SetDeviceOrigin(CPoint origin)
{
    m_impl->deviceOrigin = origin;
    m_impl->InvalidateClip();
}

CPoint CDC::GetDeviceOrigin() const
{
    return m_impl->deviceOrigin;
}

void CDC::SetSystemClip(const CRgn& visibleRegion)
{
    m_impl->hasSystemClip = true;
    m_impl->systemClip = RegionAccess::Of(visibleRegion);
    m_impl->InvalidateClip();
}

void CDC::ClearSystemClip()
{
    m_impl->hasSystemClip = false;
    m_impl->systemClip = QRegion();
    m_impl->InvalidateClip();
}

// ---- target, clip and painter ------------------------------------------------------

void CDC::Impl::SetTargetImage(CImageBuffer* img)
{
    if (img != image)
        EndPainter();
    image = img;
    InvalidateClip();
}

CSize CDC::Impl::TargetSize() const
{
    if (recordOnly)
        return recordSize;
    return image ? image->Size() : CSize();
}

const QRegion& CDC::Impl::Clip()
{
    // Some owners resize the image under a live DC; the bounds follow.
    const CSize size = TargetSize();
    if (size != clipSize)
        clipDirty = true;
    if (clipDirty) {
        clipSize = size;
        effClip = QRegion(0, 0, size.cx, size.cy);
        if (hasSystemClip)
            effClip &= systemClip;
        if (s.hasClip)
            effClip &= s.clip.translated(deviceOrigin.x, deviceOrigin.y);
        effBox = effClip.boundingRect();
        effSingle = effClip.rectCount() <= 1;
        clipDirty = false;
        painterClipDirty = true;
    }
    return effClip;
}

bool CDC::Impl::Visible(int x, int y)
{
    const QRegion& c = Clip();
    if (!effBox.contains(x, y))
        return false;
    return effSingle || c.contains(QPoint(x, y));
}

void CDC::Impl::EndPainter()
{
    if (painter.isActive())
        painter.end();
    wrappedBits = nullptr;
}

QPainter* CDC::Impl::Painter()
{
    if (!image || image->IsEmpty())
        return nullptr;
    if (painter.isActive() &&
        (wrappedBits != image->Bits() || wrappedW != image->Width() || wrappedH != image->Height()))
        EndPainter();
    if (!painter.isActive()) {
        EnsureQtApplication();
        qimage = QImage(reinterpret_cast<uchar*>(image->Bits()), image->Width(), image->Height(),
                        image->BytesPerLine(), QImage::Format_RGB32);
        if (!painter.begin(&qimage))
            return nullptr;
        painterPenIsText = false;
        wrappedBits = image->Bits();
        wrappedW = image->Width();
        wrappedH = image->Height();
        clipDirty = true;
        painterClipDirty = true;
    }
    const QRegion& c = Clip();
    if (painterClipDirty) {
        const QRect whole(0, 0, image->Width(), image->Height());
        if (c.rectCount() == 1 && c.boundingRect() == whole)
            painter.setClipping(false);
        else
            painter.setClipRegion(c);
        painterClipDirty = false;
    }
    return &painter;
}

uint32_t CDC::Impl::Px(COLORREF c) const
{
    c = PlainColor(c);
    if (Mono()) {
        // A 1-bit target keeps black or white: the background colour goes
        // white, every other colour black, as drawing into masks expects.
        const int lum = GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11;
        return lum >= 12750 ? 0xFFFFFFFFu : 0xFF000000u;
    }
    return CImageBuffer::ToPixel(c);
}

// ---- coordinates ------------------------------------------------------------------------

namespace {

// Rounds half away from zero, as the Windows conversions do.
inline int Scale(int64_t v, int64_t num, int64_t den)
{
    if (den == 0)
        return static_cast<int>(v);
    int64_t p = v * num;
    const bool neg = (p < 0) != (den < 0);
    int64_t a = p < 0 ? -p : p;
    const int64_t d = den < 0 ? -den : den;
    int64_t q = (a + d / 2) / d;
    return static_cast<int>(neg ? -q : q);
}

}  // namespace

int CDC::Impl::XtoD(int x) const
{
    if (s.windowExt.cx == s.viewportExt.cx)
        return x - s.windowOrg.x + s.viewportOrg.x;
    return Scale(int64_t(x) - s.windowOrg.x, s.viewportExt.cx, s.windowExt.cx) + s.viewportOrg.x;
}

int CDC::Impl::YtoD(int y) const
{
    if (s.windowExt.cy == s.viewportExt.cy)
        return y - s.windowOrg.y + s.viewportOrg.y;
    return Scale(int64_t(y) - s.windowOrg.y, s.viewportExt.cy, s.windowExt.cy) + s.viewportOrg.y;
}

int CDC::Impl::XtoL(int x) const
{
    if (s.windowExt.cx == s.viewportExt.cx)
        return x - s.viewportOrg.x + s.windowOrg.x;
    return Scale(int64_t(x) - s.viewportOrg.x, s.windowExt.cx, s.viewportExt.cx) + s.windowOrg.x;
}

int CDC::Impl::YtoL(int y) const
{
    if (s.windowExt.cy == s.viewportExt.cy)
        return y - s.viewportOrg.y + s.windowOrg.y;
    return Scale(int64_t(y) - s.viewportOrg.y, s.windowExt.cy, s.viewportExt.cy) + s.windowOrg.y;
}

int CDC::Impl::WidthToD(int w) const
{
    return std::abs(Scale(w, std::abs(s.viewportExt.cx), std::abs(s.windowExt.cx)));
}

int CDC::Impl::HeightToD(int h) const
{
    return std::abs(Scale(h, std::abs(s.viewportExt.cy), std::abs(s.windowExt.cy)));
}

int CDC::Impl::WidthToL(int w) const
{
    return std::abs(Scale(w, std::abs(s.windowExt.cx), std::abs(s.viewportExt.cx)));
}

int CDC::Impl::HeightToL(int h) const
{
    return std::abs(Scale(h, std::abs(s.windowExt.cy), std::abs(s.viewportExt.cy)));
}

QRect CDC::Impl::ToImage(int x1, int y1, int x2, int y2) const
{
    int l = XtoD(x1), r = XtoD(x2), t = YtoD(y1), b = YtoD(y2);
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    // QRect from corners: right and bottom stay exclusive through width/height.
    return QRect(l + deviceOrigin.x, t + deviceOrigin.y, r - l, b - t);
}

void CDC::Impl::FixedExtents()
{
    const int dpi = Dpi();
    auto set = [&](int units) {
        s.windowExt = CSize(units, units);
        s.viewportExt = CSize(dpi, -dpi);
    };
    switch (s.mapMode) {
    case MM_TEXT:
        s.windowExt = CSize(1, 1);
        s.viewportExt = CSize(1, 1);
        break;
    case MM_LOMETRIC: set(254); break;
    case MM_HIMETRIC: set(2540); break;
    case MM_LOENGLISH: set(100); break;
    case MM_HIENGLISH: set(1000); break;
    case MM_TWIPS: set(1440); break;
    default: break;
    }
}

void CDC::Impl::AdjustIsotropic()
{
    if (s.mapMode != MM_ISOTROPIC || s.windowExt.cx == 0 || s.windowExt.cy == 0)
        return;
    // Equal units on both axes: the viewport shrinks along the axis whose
    // scale would be larger.
    const double xs = std::abs(double(s.viewportExt.cx) / s.windowExt.cx);
    const double ys = std::abs(double(s.viewportExt.cy) / s.windowExt.cy);
    if (xs < ys) {
        const int cy = Scale(std::abs(s.windowExt.cy), std::abs(s.viewportExt.cx), std::abs(s.windowExt.cx));
        s.viewportExt.cy = s.viewportExt.cy < 0 ? -cy : cy;
    } else if (ys < xs) {
        const int cx = Scale(std::abs(s.windowExt.cx), std::abs(s.viewportExt.cy), std::abs(s.windowExt.cy));
        s.viewportExt.cx = s.viewportExt.cx < 0 ? -cx : cx;
    }
}

int CDC::SetMapMode(int mode)
{
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    REC("SetMapMode", {mode});
    const int old = m_impl->s.mapMode;
    m_impl->s.mapMode = mode;
    if (mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC)
        m_impl->FixedExtents();
    else
        m_impl->AdjustIsotropic();
    return old;
}

int CDC::GetMapMode() const { return m_impl->s.mapMode; }

CPoint CDC::SetWindowOrg(int x, int y)
{
    REC("SetWindowOrg", {x, y});
    const CPoint old = m_impl->s.windowOrg;
    m_impl->s.windowOrg = CPoint(x, y);
    return old;
}

CPoint CDC::GetWindowOrg() const { return m_impl->s.windowOrg; }

CPoint CDC::OffsetWindowOrg(int dx, int dy)
{
    const CPoint old = m_impl->s.windowOrg;
    return SetWindowOrg(old.x + dx, old.y + dy);
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    REC("SetWindowExt", {cx, cy});
    const CSize old = m_impl->s.windowExt;
    const int mode = m_impl->s.mapMode;
    if ((mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC) && cx != 0 && cy != 0) {
        m_impl->s.windowExt = CSize(cx, cy);
        m_impl->AdjustIsotropic();
    }
    return old;
}

CSize CDC::GetWindowExt() const { return m_impl->s.windowExt; }

CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    const CSize e = m_impl->s.windowExt;
    if (xDenom == 0 || yDenom == 0)
        return e;
    return SetWindowExt(MulDiv(e.cx, xNum, xDenom), MulDiv(e.cy, yNum, yDenom));
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    REC("SetViewportOrg", {x, y});
    const CPoint old = m_impl->s.viewportOrg;
    m_impl->s.viewportOrg = CPoint(x, y);
    return old;
}

CPoint CDC::GetViewportOrg() const { return m_impl->s.viewportOrg; }

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    const CPoint old = m_impl->s.viewportOrg;
    return SetViewportOrg(old.x + dx, old.y + dy);
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    REC("SetViewportExt", {cx, cy});
    const CSize old = m_impl->s.viewportExt;
    const int mode = m_impl->s.mapMode;
    if ((mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC) && cx != 0 && cy != 0) {
        m_impl->s.viewportExt = CSize(cx, cy);
        m_impl->AdjustIsotropic();
    }
    return old;
}

CSize CDC::GetViewportExt() const { return m_impl->s.viewportExt; }

CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    const CSize e = m_impl->s.viewportExt;
    if (xDenom == 0 || yDenom == 0)
        return e;
    return SetViewportExt(MulDiv(e.cx, xNum, xDenom), MulDiv(e.cy, yNum, yDenom));
}

void CDC::LPtoDP(POINT* points, int count) const
{
    for (int i = 0; points && i < count; ++i)
        points[i] = POINT{m_impl->XtoD(points[i].x), m_impl->YtoD(points[i].y)};
}

void CDC::LPtoDP(RECT* rect) const
{
    if (!rect)
        return;
    *rect = RECT{m_impl->XtoD(rect->left), m_impl->YtoD(rect->top), m_impl->XtoD(rect->right),
                 m_impl->YtoD(rect->bottom)};
}

void CDC::LPtoDP(SIZE* size) const
{
    if (!size)
        return;
    // Sizes keep their own sign; only the extents' magnitudes scale them.
    const CSize we = m_impl->s.windowExt, ve = m_impl->s.viewportExt;
    size->cx = Scale(size->cx, std::abs(ve.cx), std::abs(we.cx));
    size->cy = Scale(size->cy, std::abs(ve.cy), std::abs(we.cy));
}

void CDC::DPtoLP(POINT* points, int count) const
{
    for (int i = 0; points && i < count; ++i)
        points[i] = POINT{m_impl->XtoL(points[i].x), m_impl->YtoL(points[i].y)};
}

void CDC::DPtoLP(RECT* rect) const
{
    if (!rect)
        return;
    *rect = RECT{m_impl->XtoL(rect->left), m_impl->YtoL(rect->top), m_impl->XtoL(rect->right),
                 m_impl->YtoL(rect->bottom)};
}

void CDC::DPtoLP(SIZE* size) const
{
    if (!size)
        return;
    const CSize we = m_impl->s.windowExt, ve = m_impl->s.viewportExt;
    size->cx = Scale(size->cx, std::abs(we.cx), std::abs(ve.cx));
    size->cy = Scale(size->cy, std::abs(we.cy), std::abs(ve.cy));
}

// ---- saved states and device capabilities ----------------------------------------

int CDC::SaveDC()
{
    REC("SaveDC", {});
    m_impl->saved.push_back(m_impl->s);
    return static_cast<int>(m_impl->saved.size());
}

BOOL CDC::RestoreDC(int savedDC)
{
    REC("RestoreDC", {savedDC});
    Impl& d = *m_impl;
    const int n = static_cast<int>(d.saved.size());
    const int index = savedDC < 0 ? n + savedDC : savedDC - 1;
    if (savedDC == 0 || index < 0 || index >= n)
        return FALSE;
    d.s = std::move(d.saved[index]);
    d.saved.resize(index);
    if (d.memoryDC)
        d.SetTargetImage(d.s.bitmapImage.get());
    d.InvalidateClip();
    return TRUE;
}

int CDC::GetDeviceCaps(int index) const
{
    if (m_impl->print)
        return PrintDeviceCaps(*m_impl, index);
    const CSize size = m_impl->TargetSize();
    switch (index) {
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZSIZE: return MulDiv(size.cx, 254, 960);
    case VERTSIZE: return MulDiv(size.cy, 254, 960);
    case HORZRES: return size.cx;
    case VERTRES: return size.cy;
    case BITSPIXEL: return m_impl->Mono() ? 1 : 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return 0;
    case LOGPIXELSX:
    case LOGPIXELSY: return m_impl->Dpi();
    case SIZEPALETTE: return 0;
    case PHYSICALWIDTH:
    case PHYSICALHEIGHT:
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY: return 0;
    default: return 0;
    }
}

// ---- objects ---------------------------------------------------------------------------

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
    if (!bitmap || !bitmap->IsCreated() || !d.memoryDC)
        return nullptr;
    REC("SelectBitmap", {bitmap->GetSize().cx, bitmap->GetSize().cy});
    CBitmap* old = d.s.bitmapObject;
    d.s.bitmapObject = bitmap;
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
    if (!old)
        old = static_cast<CPalette*>(GetStockObject(DEFAULT_PALETTE));
    if (palette)
        m_impl->s.paletteObject = palette;
    return old;
}

UINT CDC::RealizePalette()
{
    return 0;
}

// ---- attributes ---------------------------------------------------------------------------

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
    m_impl->s.brushOrg = CPoint(x, y);
    return old;
}

CPoint CDC::GetBrushOrg() const { return m_impl->s.brushOrg; }

COLORREF CDC::GetNearestColor(COLORREF color) const
{
    return CImageBuffer::FromPixel(m_impl->Px(color));
}

// ---- clipping -------------------------------------------------------------------------------

namespace {

// The clip region of a DC that has none of its own.
const QRect kEverything(-(1 << 28), -(1 << 28), 1 << 29, 1 << 29);

}  // namespace

int CDC::SelectClipRgn(CRgn* region)
{
    return SelectClipRgn(region, RGN_COPY);
}

int CDC::SelectClipRgn(CRgn* region, int mode)
{
    Impl& d = *m_impl;
    if (d.recording) {
        RECT box{};
        if (region)
            region->GetRgnBox(&box);
        d.Rec("SelectClipRgn", {region ? 1 : 0, mode, box.left, box.top, box.right, box.bottom});
    }
    if (!region) {
        if (mode != RGN_COPY)
            return ERROR;
        d.s.hasClip = false;
        d.s.clip = QRegion();
        d.InvalidateClip();
        d.Clip();
        return RegionKind(d.effClip);
    }
    const QRegion& q = RegionAccess::Of(*region);
    // Without a clip region of its own the DC's region counts as everything.
    const QRegion current = d.s.hasClip ? d.s.clip : QRegion(kEverything);
    switch (mode) {
    case RGN_COPY: d.s.clip = q; break;
    case RGN_AND: d.s.clip = current & q; break;
    case RGN_OR: d.s.clip = current | q; break;
    case RGN_XOR: d.s.clip = current ^ q; break;
    case RGN_DIFF: d.s.clip = current - q; break;
    default: return ERROR;
    }
    d.s.hasClip = true;
    d.InvalidateClip();
    d.Clip();
    return RegionKind(d.effClip);
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    Impl& d = *m_impl;
    REC("IntersectClipRect", {x1, y1, x2, y2});
    QRect r = d.ToImage(x1, y1, x2, y2).translated(-d.deviceOrigin.x, -d.deviceOrigin.y);
    if (d.s.hasClip)
        d.s.clip &= QRegion(r);
    else
        d.s.clip = QRegion(r);
    d.s.hasClip = true;
    d.InvalidateClip();
    d.Clip();
    return RegionKind(d.effClip);
}

int CDC::IntersectClipRect(const RECT* rect)
{
    return rect ? IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom) : ERROR;
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    Impl& d = *m_impl;
    REC("ExcludeClipRect", {x1, y1, x2, y2});
    QRect r = d.ToImage(x1, y1, x2, y2).translated(-d.deviceOrigin.x, -d.deviceOrigin.y);
    if (!d.s.hasClip) {
        d.s.clip = QRegion(kEverything);
        d.s.hasClip = true;
    }
    d.s.clip -= QRegion(r);
    d.InvalidateClip();
    d.Clip();
    return RegionKind(d.effClip);
}

int CDC::ExcludeClipRect(const RECT* rect)
{
    return rect ? ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom) : ERROR;
}

int CDC::OffsetClipRgn(int dx, int dy)
{
    Impl& d = *m_impl;
    if (d.s.hasClip) {
        d.s.clip.translate(d.WidthToD(dx) * (dx < 0 ? -1 : 1) * (d.XFlipped() ? -1 : 1),
                           d.HeightToD(dy) * (dy < 0 ? -1 : 1) * (d.YFlipped() ? -1 : 1));
        d.InvalidateClip();
    }
    d.Clip();
    return RegionKind(d.effClip);
}

int CDC::GetClipRgn(CRgn* region) const
{
    if (!region)
        return -1;
    if (!m_impl->s.hasClip)
        return 0;
    RegionAccess::Set(*region, m_impl->s.clip);
    return 1;
}

int CDC::GetClipBox(RECT* rect) const
{
    Impl& d = *m_impl;
    const QRegion& c = d.Clip();
    if (rect) {
        if (c.isEmpty()) {
            *rect = RECT{0, 0, 0, 0};
        } else {
            const QRect b = d.effBox;
            int l = d.XtoL(b.left() - d.deviceOrigin.x);
            int r = d.XtoL(b.left() + b.width() - d.deviceOrigin.x);
            int t = d.YtoL(b.top() - d.deviceOrigin.y);
            int bt = d.YtoL(b.top() + b.height() - d.deviceOrigin.y);
            // Corners converted as they are: with y pointing up the top
            // comes back above the bottom (top > bottom), as Windows has it.
            *rect = RECT{l, t, r, bt};
        }
    }
    return RegionKind(c);
}

BOOL CDC::PtVisible(int x, int y) const
{
    Impl& d = *m_impl;
    return d.Visible(d.XtoD(x) + d.deviceOrigin.x, d.YtoD(y) + d.deviceOrigin.y) ? TRUE : FALSE;
}

BOOL CDC::RectVisible(const RECT* rect) const
{
    if (!rect)
        return FALSE;
    Impl& d = *m_impl;
    const QRect r = d.ToImage(rect->left, rect->top, rect->right, rect->bottom);
    if (r.isEmpty())
        return FALSE;
    return d.Clip().intersects(r) ? TRUE : FALSE;
}
