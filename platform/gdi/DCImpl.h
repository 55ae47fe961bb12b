// Inside the drawing layer: the state behind a CDC.
#pragma once

#include <QGlyphRun>
#include <QImage>
#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QPolygon>
#include <QRegion>

#include <functional>
#include <memory>
#include <vector>

#include "platform/gdi/DC.h"
#include "platform/gdi/FontEngine.h"

class CVectorPage;

struct PenInfo {
    int style = PS_SOLID;
    int width = 0;
    COLORREF color = 0;
};

struct BrushInfo {
    UINT style = BS_SOLID;
    COLORREF color = RGB(255, 255, 255);
    int hatch = 0;
    std::shared_ptr<const CImageBuffer> pattern;
};

// Everything SaveDC keeps.
struct DCState {
    CPen* penObject = nullptr;
    CBrush* brushObject = nullptr;
    CFont* fontObject = nullptr;
    CBitmap* bitmapObject = nullptr;
    CPalette* paletteObject = nullptr;
    PenInfo pen;
    BrushInfo brush;
    LOGFONT font;
    const GdiFontEntry* fontEntry = nullptr;  // for fontHeightPx
    int fontHeightPx = 0;
    uint32_t fontEpoch = 0;
    std::shared_ptr<CImageBuffer> bitmapImage;
    int bitmapBits = 32;

    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    UINT textAlign = TA_LEFT | TA_TOP;
    int stretchMode = BLACKONWHITE;
    int polyFillMode = ALTERNATE;
    CPoint brushOrg;
    CPoint current;

    int mapMode = MM_TEXT;
    CPoint windowOrg;
    CPoint viewportOrg;
    CSize windowExt{1, 1};
    CSize viewportExt{1, 1};

    bool hasClip = false;
    QRegion clip;  // device units
};

// A Qt painter over a CImageBuffer's pixels (DCQtPainter.cpp).
struct ImagePainter {
    QImage qimage;
    QPainter painter;
    const uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    // What the painter holds, so that a drawing sets only what changed.
    bool penIsText = false;              // the pen is textPen
    uint32_t textPen = 0;
    int textSmoothing = -1;              // the text antialiasing hint; -1 when not known
    const CDC::Impl* clipOf = nullptr;   // the DC whose clip is set
    bool unclipped = true;
    // Reused for each run of text; it points into the drawing DC's glyphs
    // only while the run is drawn.
    QGlyphRun glyphRun;
    // The painter over image, begun anew unless it is on these very pixels
    // already; null when Qt cannot paint there.
    QPainter* Over(CImageBuffer& image);
    void End();
};

// The painter a paint pass shares among the DCs on its image (PaintPass.cpp).
struct SharedPainter {
    const CImageBuffer* image = nullptr;
    int depth = 0;
    ImagePainter surface;
};
SharedPainter* PassPainterFor(const CImageBuffer* image);
void ForgetPassClipOf(const CDC::Impl* user);

// A source of colour for spans: a pen colour, or a brush with its pattern.
struct PaintSource {
    enum Kind { Solid, Hatch, Pattern, None } kind = Solid;
    uint32_t color = 0xFF000000u;   // stored pixel form
    uint32_t back = 0xFFFFFFFFu;
    bool transparentBack = false;
    int hatch = 0;
    const CImageBuffer* pattern = nullptr;
    int orgX = 0;                   // image coordinates of the pattern origin
    int orgY = 0;
    // False where a transparent hatch leaves the pixel alone.
    bool At(int x, int y, uint32_t* out) const;
};

struct CDC::Impl {
    DCState s;
    std::vector<DCState> saved;

    // Target.
    CImageBuffer* image = nullptr;
    bool memoryDC = false;
    bool attached = false;
    std::unique_ptr<CBitmap> initialBitmap;  // a memory DC's first 1 by 1 bitmap
    CSize recordSize;
    bool recordOnly = false;

    // Window layer.
    CPoint deviceOrigin;
    bool hasSystemClip = false;
    QRegion systemClip;  // image pixels

    // Effective clip in image pixels, rebuilt when something changes.
    bool clipDirty = true;
    CSize clipSize;  // target size the clip was made for
    QRegion effClip;
    QRect effBox;
    bool effSingle = true;

    // Qt painter over the image's pixels, begun on first use; a paint
    // pass's painter takes its place while one is open on the image.
    std::unique_ptr<ImagePainter> ownPainter;
    ImagePainter* painting = nullptr;  // the one Painter() answered last
    bool painterClipDirty = true;      // the clip changed since it was set there

    // Reused buffers for text.
    std::vector<quint32> glyphs;
    std::vector<QPointF> positions;
    std::vector<int> advances;

    // Printer DCs (PrinterDC.cpp).
    std::shared_ptr<struct PrintJobState> print;
    // The page being printed, when its device draws it as vectors; the
    // DC has no image then (DCVector.cpp).
    std::unique_ptr<CVectorPage> vector;
    QRegion vectorClip;

    // Recording.
    bool recording = false;
    std::vector<CDrawCall> calls;

    Impl();
    ~Impl();

    // --- coordinates
    bool Identity() const
    {
        return s.windowExt.cx == s.viewportExt.cx && s.windowExt.cy == s.viewportExt.cy;
    }
    int XtoD(int x) const;
    int YtoD(int y) const;
    int XtoL(int x) const;
    int YtoL(int y) const;
    // Logical size to device pixels, always >= 0.
    int WidthToD(int w) const;
    int HeightToD(int h) const;
    int WidthToL(int w) const;
    int HeightToL(int h) const;
    bool XFlipped() const { return (s.windowExt.cx < 0) != (s.viewportExt.cx < 0); }
    bool YFlipped() const { return (s.windowExt.cy < 0) != (s.viewportExt.cy < 0); }
    // Logical rectangle to a normalised rectangle in image pixels.
    QRect ToImage(int x1, int y1, int x2, int y2) const;
    void FixedExtents();
    void AdjustIsotropic();
    int Dpi() const { return dpi; }
    int dpi = 96;                   // a printer's resolution for printer DCs

    // --- target and clip
    CSize TargetSize() const;
    bool Mono() const { return s.bitmapBits == 1 && memoryDC; }
    uint32_t Px(COLORREF c) const;  // colour in stored form for this target
    const QRegion& Clip();
    bool Visible(int x, int y);     // image pixels
    // Null when there is nothing to paint on. reach, in image pixels, holds
    // every pixel the drawing may touch: when the clip contains it, the
    // painter may be left unclipped.
    QPainter* Painter(const QRect* reach = nullptr);
    void PenChanged()
    {
        if (painting)
            painting->penIsText = false;
    }
    void EndPainter();
    void InvalidateClip() { clipDirty = true; painterClipDirty = true; }
    void SetTargetImage(CImageBuffer* img);

    // --- objects
    const GdiFontEntry* Font();
    PaintSource BrushSource() const;
    PaintSource PenSource() const;

    // --- pixels
    void PutPixel(int x, int y, uint32_t color, int rop2);
    void FillImageRect(const QRect& r, const PaintSource& src, int rop2);
    // r lies inside the image and the clip.
    void FillClipped(const QRect& r, const PaintSource& src, int rop2);
    void PenLine(int x0, int y0, int x1, int y1, bool lastPixel, int* styleCounter);
    void StyledLine(int x0, int y0, int x1, int y1);

    // --- Qt painting helpers
    bool SetupQtPen(QPainter& p, bool withPen);
    bool SetupQtBrush(QPainter& p, bool withBrush);
    void SetQtComposition(QPainter& p);
    // The DC's pen and brush in Qt terms; false when there is none.
    bool QtPenOf(QPen* pen) const;
    bool QtBrushOf(QBrush* brush) const;

    // --- vector pages (DCVector.cpp)
    bool CanDraw() const { return image || vector; }
    // Whether the raster operation can be drawn as vectors: it does not
    // read what is on the page.
    bool VectorRop() const;
    // The clip an operation within bounds needs on the page (null: none),
    // or false when nothing of it shows; extra is a further clip rectangle.
    bool VectorClip(const QRectF& bounds, const QRegion** clip, const QRect* extra = nullptr);
    void VectorFill(const QRect& r, const PaintSource& src, int rop2);
    // A figure with the pen and the brush, as the pixel path would draw it.
    void VectorFigure(const QPainterPath& path, bool withPen, bool withBrush);
    // Lines through device points with the pen; one-pixel pens run through
    // the pixels' centres.
    void VectorLines(const QPolygon& points, bool closed);
    // Runs draw, a call of the pixel path, on an image of area that shows
    // the page drawn so far, and puts the pixels it changed onto the page.
    // draw is told how area's corner moves the coordinates.
    void RasterFallback(const QRect& area, const std::function<void(QPoint offset)>& draw);
    // Device bounds of points, widened by the pen.
    QRect PointBounds(const POINT* points, int count) const;

    // --- text
    void DrawTextRun(int xImage, int yTopImage, const char* text, int count, const int* dxDevice,
                     const QRect* clipRect, bool opaque, const QRect* opaqueRect);
    int TextWidthD(const char* text, int count);

    // --- recording
    void Rec(const char* name, std::initializer_list<LONG> args);
    void RecText(const char* name, std::initializer_list<LONG> args, const char* text, int count);
};

// Records a call with its arguments when the DC records (DCRecording.cpp).
#define REC(...)                             \
    do {                                     \
        if (m_impl->recording)               \
            m_impl->Rec(__VA_ARGS__);        \
    } while (0)

// On and off runs of the cosmetic pen styles, in pixels (DCPixels.cpp);
// null for the solid styles.
struct DashPattern {
    int count;
    int runs[6];
};
const DashPattern* PatternFor(int style);

// The device capabilities and page size of a printer DC (PrinterDC.cpp).
int PrintDeviceCaps(const CDC::Impl& impl, int index);
CSize PrintPageSize(const CDC::Impl& impl);
// A colour source as a Qt brush, anchored at its origin (DCQtPainter.cpp).
QBrush QtBrushOfSource(const PaintSource& src);

// Raster operations on stored pixels.
uint32_t ApplyRop3(DWORD rop, uint32_t p, uint32_t s, uint32_t d);
uint32_t ApplyRop2(int rop2, uint32_t pen, uint32_t d);
bool RopUsesSource(DWORD rop);
bool RopUsesPattern(DWORD rop);
