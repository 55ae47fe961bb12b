// Lines, shapes and areas. One-pixel pens and rectangles are drawn pixel by
// pixel with the exact Windows rules (end points left out, right and bottom
// edges outside); curves and wide pens go through Qt.
#include <QBrush>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <cmath>

#include "platform/gdi/DC.h"
#include "platform/gdi/DCImpl.h"
#include "platform/gdi/RegionAccess.h"

#define REC(...)                             \
    do {                                     \
        if (m_impl->recording)               \
            m_impl->Rec(__VA_ARGS__);        \
    } while (0)

// ---- colour sources ------------------------------------------------------------------

namespace {

// A point list as the recording DC lists it.
void RecordPoints(CDC::Impl& d, const char* name, const POINT* points, int count)
{
    if (!d.recording)
        return;
    CDrawCall c;
    c.name = name;
    for (int i = 0; i < count; ++i) {
        c.args.push_back(points[i].x);
        c.args.push_back(points[i].y);
    }
    d.calls.push_back(std::move(c));
}

// Logical points in image pixels.
QPolygon DevicePolygon(const CDC::Impl& d, const POINT* points, int count)
{
    QPolygon poly(count);
    for (int i = 0; i < count; ++i)
        poly.setPoint(i, d.XtoD(points[i].x) + d.deviceOrigin.x, d.YtoD(points[i].y) + d.deviceOrigin.y);
    return poly;
}

bool HatchBit(int hatch, int px, int py)
{
    switch (hatch) {
    case HS_HORIZONTAL: return py == 4;
    case HS_VERTICAL: return px == 4;
    case HS_FDIAGONAL: return px == py;
    case HS_BDIAGONAL: return px + py == 7;
    case HS_CROSS: return px == 4 || py == 4;
    case HS_DIAGCROSS: return px == py || px + py == 7;
    default: return false;
    }
}

inline int Mod(int v, int m)
{
    const int r = v % m;
    return r < 0 ? r + m : r;
}

}  // namespace

bool PaintSource::At(int x, int y, uint32_t* out) const
{
    switch (kind) {
    case Solid:
        *out = color;
        return true;
    case Hatch:
        if (HatchBit(hatch, Mod(x - orgX, 8), Mod(y - orgY, 8))) {
            *out = color;
            return true;
        }
        if (transparentBack)
            return false;
        *out = back;
        return true;
    case Pattern:
        if (!pattern || pattern->IsEmpty())
            return false;
        *out = pattern->Row(Mod(y - orgY, pattern->Height()))[Mod(x - orgX, pattern->Width())] | 0xFF000000u;
        return true;
    case None: break;
    }
    return false;
}

PaintSource CDC::Impl::BrushSource() const
{
    PaintSource p;
    switch (s.brush.style) {
    case BS_NULL: p.kind = PaintSource::None; break;
    case BS_HATCHED: p.kind = PaintSource::Hatch; break;
    case BS_PATTERN: p.kind = PaintSource::Pattern; break;
    default: p.kind = PaintSource::Solid; break;
    }
    p.color = Px(s.brush.color);
    p.back = Px(s.bkColor);
    p.transparentBack = s.bkMode == TRANSPARENT;
    p.hatch = s.brush.hatch;
    p.pattern = s.brush.pattern.get();
    p.orgX = s.brushOrg.x + deviceOrigin.x;
    p.orgY = s.brushOrg.y + deviceOrigin.y;
    return p;
}

PaintSource CDC::Impl::PenSource() const
{
    PaintSource p;
    p.kind = s.pen.style == PS_NULL ? PaintSource::None : PaintSource::Solid;
    p.color = Px(s.pen.color);
    return p;
}

// ---- pixels and spans ------------------------------------------------------------------

void CDC::Impl::PutPixel(int x, int y, uint32_t color, int rop2)
{
    if (!image || !Visible(x, y))
        return;
    uint32_t& d = image->Row(y)[x];
    d = rop2 == R2_COPYPEN ? color : ApplyRop2(rop2, color, d);
}

void CDC::Impl::Span(int y, int x0, int x1, const PaintSource& src, int rop2)
{
    if (!image || x0 >= x1 || src.kind == PaintSource::None || rop2 == R2_NOP)
        return;
    const QRegion& clip = Clip();
    if (y < effBox.top() || y > effBox.bottom())
        return;
    uint32_t* row = image->Row(y);
    auto run = [&](int a, int b) {
        if (src.kind == PaintSource::Solid && rop2 == R2_COPYPEN) {
            std::fill(row + a, row + b, src.color);
            return;
        }
        for (int x = a; x < b; ++x) {
            uint32_t c;
            if (src.At(x, y, &c))
                row[x] = rop2 == R2_COPYPEN ? c : ApplyRop2(rop2, c, row[x]);
        }
    };
    if (effSingle) {
        const int a = std::max(x0, effBox.left());
        const int b = std::min(x1, effBox.right() + 1);
        if (a < b)
            run(a, b);
        return;
    }
    for (const QRect& r : clip) {
        if (y < r.top() || y > r.bottom())
            continue;
        const int a = std::max(x0, r.left());
        const int b = std::min(x1, r.right() + 1);
        if (a < b)
            run(a, b);
    }
}

void CDC::Impl::FillImageRect(const QRect& r, const PaintSource& src, int rop2)
{
    if (!image || r.isEmpty() || src.kind == PaintSource::None)
        return;
    Clip();
    const int top = std::max(r.top(), effBox.top());
    const int bottom = std::min(r.bottom(), effBox.bottom());
    for (int y = top; y <= bottom; ++y)
        Span(y, r.left(), r.right() + 1, src, rop2);
}

// ---- one-pixel lines --------------------------------------------------------------------

namespace {

// On and off runs of the cosmetic pen styles, in pixels.
struct DashPattern {
    int count;
    int runs[6];
};

const DashPattern* PatternFor(int style)
{
    static const DashPattern dash{2, {18, 6}};
    static const DashPattern dot{2, {3, 3}};
    static const DashPattern dashDot{4, {9, 6, 3, 6}};
    static const DashPattern dashDotDot{6, {9, 3, 3, 3, 3, 3}};
    switch (style) {
    case PS_DASH: return &dash;
    case PS_DOT: return &dot;
    case PS_DASHDOT: return &dashDot;
    case PS_DASHDOTDOT: return &dashDotDot;
    default: return nullptr;
    }
}

// Whether pixel number n of a styled line is in an "on" run.
bool DashOn(const DashPattern* p, int n)
{
    int total = 0;
    for (int i = 0; i < p->count; ++i)
        total += p->runs[i];
    n %= total;
    for (int i = 0; i < p->count; ++i) {
        if (n < p->runs[i])
            return i % 2 == 0;
        n -= p->runs[i];
    }
    return true;
}

}  // namespace

void CDC::Impl::PenLine(int x0, int y0, int x1, int y1, bool lastPixel, int* styleCounter)
{
    const int style = s.pen.style & PS_STYLE_MASK;
    if (style == PS_NULL || !image)
        return;
    const DashPattern* dash = PatternFor(style);
    const uint32_t color = Px(s.pen.color);
    const uint32_t back = Px(s.bkColor);
    const bool opaqueGaps = s.bkMode == OPAQUE;
    const int rop2 = s.rop2;
    int counter = styleCounter ? *styleCounter : 0;

    // Bresenham from the start point; the end point itself is not drawn.
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    int x = x0, y = y0;
    for (;;) {
        const bool atEnd = x == x1 && y == y1;
        if (atEnd && !lastPixel)
            break;
        if (!dash || DashOn(dash, counter))
            PutPixel(x, y, color, rop2);
        else if (opaqueGaps)
            PutPixel(x, y, back, rop2);
        ++counter;
        if (atEnd)
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    if (styleCounter)
        *styleCounter = counter;
}

// ---- Qt pens and brushes ---------------------------------------------------------------

namespace {

QColor ToQColor(uint32_t px)
{
    return QColor::fromRgb(px | 0xFF000000u);
}

}  // namespace

void CDC::Impl::SetQtComposition(QPainter& p)
{
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    switch (s.rop2) {
    case R2_XORPEN: mode = QPainter::RasterOp_SourceXorDestination; break;
    case R2_NOT: mode = QPainter::RasterOp_NotDestination; break;
    case R2_NOTXORPEN: mode = QPainter::RasterOp_NotSourceXorDestination; break;
    case R2_MASKPEN: mode = QPainter::RasterOp_SourceAndDestination; break;
    case R2_MERGEPEN: mode = QPainter::RasterOp_SourceOrDestination; break;
    case R2_NOTCOPYPEN: mode = QPainter::RasterOp_NotSource; break;
    case R2_MASKNOTPEN: mode = QPainter::RasterOp_NotSourceAndDestination; break;
    case R2_MERGEPENNOT: mode = QPainter::RasterOp_SourceOrNotDestination; break;
    case R2_MASKPENNOT: mode = QPainter::RasterOp_SourceAndNotDestination; break;
    case R2_NOTMERGEPEN: mode = QPainter::RasterOp_NotSourceAndNotDestination; break;
    case R2_NOTMASKPEN: mode = QPainter::RasterOp_NotSourceOrNotDestination; break;
    case R2_MERGENOTPEN: mode = QPainter::RasterOp_NotSourceOrDestination; break;
    default: break;
    }
    if (p.compositionMode() != mode)
        p.setCompositionMode(mode);
}

bool CDC::Impl::SetupQtPen(QPainter& p, bool withPen)
{
    painterPenIsText = false;
    const int style = s.pen.style & PS_STYLE_MASK;
    if (!withPen || style == PS_NULL || s.rop2 == R2_NOP) {
        p.setPen(Qt::NoPen);
        return false;
    }
    uint32_t color = Px(s.pen.color);
    if (s.rop2 == R2_BLACK)
        color = 0xFF000000u;
    else if (s.rop2 == R2_WHITE)
        color = 0xFFFFFFFFu;
    const int width = std::max(1, WidthToD(s.pen.width));
    QPen pen(ToQColor(color));
    pen.setWidth(width);
    if (width > 1) {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    } else {
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
    }
    if (const DashPattern* dash = PatternFor(style)) {
        QList<qreal> runs;
        for (int i = 0; i < dash->count; ++i)
            runs.append(qreal(dash->runs[i]) / width);
        pen.setDashPattern(runs);
    }
    p.setPen(pen);
    return true;
}

bool CDC::Impl::SetupQtBrush(QPainter& p, bool withBrush)
{
    if (!withBrush || s.brush.style == BS_NULL || s.rop2 == R2_NOP) {
        p.setBrush(Qt::NoBrush);
        return false;
    }
    const PaintSource src = BrushSource();
    if (src.kind == PaintSource::Solid) {
        uint32_t color = src.color;
        if (s.rop2 == R2_BLACK)
            color = 0xFF000000u;
        else if (s.rop2 == R2_WHITE)
            color = 0xFFFFFFFFu;
        p.setBrush(QBrush(ToQColor(color)));
        return true;
    }
    // Hatches and patterns as an image tile anchored at the brush origin.
    const int w = src.kind == PaintSource::Hatch ? 8 : src.pattern->Width();
    const int h = src.kind == PaintSource::Hatch ? 8 : src.pattern->Height();
    QImage tile(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t c = 0;
            tile.setPixel(x, y, src.At(src.orgX + x, src.orgY + y, &c) ? (c | 0xFF000000u) : 0u);
        }
    p.setBrush(QBrush(tile));
    p.setBrushOrigin(src.orgX, src.orgY);
    return true;
}

// ---- lines ------------------------------------------------------------------------------

CPoint CDC::MoveTo(int x, int y)
{
    REC("MoveTo", {x, y});
    const CPoint old = m_impl->s.current;
    m_impl->s.current = CPoint(x, y);
    return old;
}

CPoint CDC::GetCurrentPosition() const
{
    return m_impl->s.current;
}

namespace {

bool ThinPen(const PenInfo& pen, int deviceWidth)
{
    (void)pen;
    return deviceWidth <= 1;
}

}  // namespace

BOOL CDC::LineTo(int x, int y)
{
    REC("LineTo", {x, y});
    Impl& d = *m_impl;
    const CPoint from = d.s.current;
    d.s.current = CPoint(x, y);
    if (!d.image)
        return TRUE;
    const int ox = d.deviceOrigin.x, oy = d.deviceOrigin.y;
    const int x0 = d.XtoD(from.x) + ox, y0 = d.YtoD(from.y) + oy;
    const int x1 = d.XtoD(x) + ox, y1 = d.YtoD(y) + oy;
    if (ThinPen(d.s.pen, d.WidthToD(d.s.pen.width))) {
        d.PenLine(x0, y0, x1, y1, false, nullptr);
        return TRUE;
    }
    if (QPainter* p = d.Painter()) {
        if (d.SetupQtPen(*p, true)) {
            d.SetQtComposition(*p);
            p->drawLine(x0, y0, x1, y1);
        }
    }
    return TRUE;
}

BOOL CDC::Polyline(const POINT* points, int count)
{
    if (!points || count < 2)
        return FALSE;
    RecordPoints(*m_impl, "Polyline", points, count);
    Impl& d = *m_impl;
    if (!d.image)
        return TRUE;
    const int ox = d.deviceOrigin.x, oy = d.deviceOrigin.y;
    if (ThinPen(d.s.pen, d.WidthToD(d.s.pen.width))) {
        int counter = 0;
        for (int i = 1; i < count; ++i)
            d.PenLine(d.XtoD(points[i - 1].x) + ox, d.YtoD(points[i - 1].y) + oy, d.XtoD(points[i].x) + ox,
                      d.YtoD(points[i].y) + oy, false, &counter);
        return TRUE;
    }
    if (QPainter* p = d.Painter()) {
        if (d.SetupQtPen(*p, true)) {
            d.SetQtComposition(*p);
            p->drawPolyline(DevicePolygon(d, points, count));
        }
    }
    return TRUE;
}

BOOL CDC::Polygon(const POINT* points, int count)
{
    if (!points || count < 2)
        return FALSE;
    RecordPoints(*m_impl, "Polygon", points, count);
    Impl& d = *m_impl;
    QPainter* p = d.Painter();
    if (!p)
        return TRUE;
    const QPolygon poly = DevicePolygon(d, points, count);
    const bool thin = ThinPen(d.s.pen, d.WidthToD(d.s.pen.width));
    d.SetQtComposition(*p);
    if (d.SetupQtBrush(*p, true)) {
        p->setPen(Qt::NoPen);
        d.painterPenIsText = false;
        p->drawPolygon(poly, d.s.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    }
    if (thin) {
        int counter = 0;
        for (int i = 0; i < count; ++i) {
            const QPoint a = poly.point(i), b = poly.point((i + 1) % count);
            d.PenLine(a.x(), a.y(), b.x(), b.y(), false, &counter);
        }
    } else if (d.SetupQtPen(*p, true)) {
        p->setBrush(Qt::NoBrush);
        p->drawPolygon(poly);
    }
    return TRUE;
}

// ---- rectangles ---------------------------------------------------------------------------

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    REC("Rectangle", {x1, y1, x2, y2});
    Impl& d = *m_impl;
    if (!d.image)
        return TRUE;
    const QRect r = d.ToImage(x1, y1, x2, y2);
    const int l = r.left(), t = r.top(), rt = r.left() + r.width(), b = r.top() + r.height();
    if (rt <= l || b <= t)
        return TRUE;
    const int style = d.s.pen.style & PS_STYLE_MASK;
    const PaintSource brush = d.BrushSource();
    const int rop2 = d.s.rop2;
    if (style == PS_NULL) {
        // Without an outline the figure is one pixel smaller.
        d.FillImageRect(QRect(l, t, rt - l - 1, b - t - 1), brush, rop2);
        return TRUE;
    }
    const int w = std::max(1, d.WidthToD(d.s.pen.width));
    const PaintSource pen = d.PenSource();
    if (w == 1 && PatternFor(style) == nullptr) {
        d.FillImageRect(QRect(l + 1, t + 1, rt - l - 2, b - t - 2), brush, rop2);
        d.Span(t, l, rt, pen, rop2);
        if (b - 1 > t)
            d.Span(b - 1, l, rt, pen, rop2);
        for (int y = t + 1; y < b - 1; ++y) {
            d.Span(y, l, l + 1, pen, rop2);
            if (rt - 1 > l)
                d.Span(y, rt - 1, rt, pen, rop2);
        }
        return TRUE;
    }
    if (w == 1) {
        d.FillImageRect(QRect(l + 1, t + 1, rt - l - 2, b - t - 2), brush, rop2);
        int counter = 0;
        d.PenLine(l, t, rt - 1, t, false, &counter);
        d.PenLine(rt - 1, t, rt - 1, b - 1, false, &counter);
        d.PenLine(rt - 1, b - 1, l, b - 1, false, &counter);
        d.PenLine(l, b - 1, l, t, false, &counter);
        return TRUE;
    }
    // Wide pens: inside-frame pens stay within the rectangle, others are
    // centred on its one-pixel outline.
    int ol, ot, orr, ob;
    if (style == PS_INSIDEFRAME) {
        ol = l;
        ot = t;
        orr = rt;
        ob = b;
    } else {
        ol = l - w / 2;
        ot = t - w / 2;
        orr = rt - 1 - w / 2 + w;
        ob = b - 1 - w / 2 + w;
    }
    d.FillImageRect(QRect(ol + w, ot + w, orr - ol - 2 * w, ob - ot - 2 * w), brush, rop2);
    if (PatternFor(style) == nullptr) {
        d.FillImageRect(QRect(ol, ot, orr - ol, std::min(w, ob - ot)), pen, rop2);
        if (ob - ot > w)
            d.FillImageRect(QRect(ol, std::max(ob - w, ot + w), orr - ol, std::min(w, ob - ot - w)), pen, rop2);
        const int innerTop = ot + w, innerBottom = ob - w;
        if (innerBottom > innerTop) {
            d.FillImageRect(QRect(ol, innerTop, std::min(w, orr - ol), innerBottom - innerTop), pen, rop2);
            if (orr - ol > w)
                d.FillImageRect(QRect(std::max(orr - w, ol + w), innerTop, std::min(w, orr - ol - w),
                                      innerBottom - innerTop),
                                pen, rop2);
        }
        return TRUE;
    }
    if (QPainter* p = d.Painter()) {
        d.SetupQtPen(*p, true);
        d.SetQtComposition(*p);
        p->setBrush(Qt::NoBrush);
        p->drawRect(QRectF(ol + w / 2.0, ot + w / 2.0, orr - ol - w, ob - ot - w));
    }
    return TRUE;
}

namespace {

// The path rectangle of a curved figure in Qt terms: a one-pixel outline
// drawn on it covers the figure's pixels from left to right - 1.
QRectF FigureRect(const QRect& r, int penWidth, bool insideFrame)
{
    QRectF f(r.left(), r.top(), r.width() - 1, r.height() - 1);
    if (insideFrame && penWidth > 1)
        f.adjust(penWidth / 2.0, penWidth / 2.0, -penWidth / 2.0, -penWidth / 2.0);
    return f;
}

}  // namespace

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int width, int height)
{
    REC("RoundRect", {x1, y1, x2, y2, width, height});
    Impl& d = *m_impl;
    QPainter* p = d.Painter();
    if (!p)
        return TRUE;
    const QRect r = d.ToImage(x1, y1, x2, y2);
    if (r.width() < 1 || r.height() < 1)
        return TRUE;
    const int cw = d.WidthToD(std::abs(width)), ch = d.HeightToD(std::abs(height));
    if (cw < 2 || ch < 2) {
        // No corner to round: the plain rectangle, recorded once.
        const bool recording = d.recording;
        d.recording = false;
        Rectangle(x1, y1, x2, y2);
        d.recording = recording;
        return TRUE;
    }
    const bool pen = d.SetupQtPen(*p, true);
    d.SetupQtBrush(*p, true);
    d.SetQtComposition(*p);
    const int w = std::max(1, d.WidthToD(d.s.pen.width));
    p->drawRoundedRect(FigureRect(r, pen ? w : 1, (d.s.pen.style & PS_STYLE_MASK) == PS_INSIDEFRAME),
                       cw / 2.0, ch / 2.0, Qt::AbsoluteSize);
    return TRUE;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    REC("Ellipse", {x1, y1, x2, y2});
    Impl& d = *m_impl;
    QPainter* p = d.Painter();
    if (!p)
        return TRUE;
    const QRect r = d.ToImage(x1, y1, x2, y2);
    if (r.width() < 1 || r.height() < 1)
        return TRUE;
    const bool pen = d.SetupQtPen(*p, true);
    d.SetupQtBrush(*p, true);
    d.SetQtComposition(*p);
    const int w = std::max(1, d.WidthToD(d.s.pen.width));
    p->drawEllipse(FigureRect(r, pen ? w : 1, (d.s.pen.style & PS_STYLE_MASK) == PS_INSIDEFRAME));
    return TRUE;
}

namespace {

enum class ArcKind { Arc, Pie, Chord };

// Start angle and counter-clockwise span in Qt's sixteenths of a degree.
void ArcAngles(const QRectF& box, QPointF a, QPointF b, bool mirrored, int* start, int* span)
{
    const QPointF c = box.center();
    double sa = std::atan2(-(a.y() - c.y()), a.x() - c.x()) * 180.0 / M_PI;
    double ea = std::atan2(-(b.y() - c.y()), b.x() - c.x()) * 180.0 / M_PI;
    if (mirrored)
        std::swap(sa, ea);
    double sweep = ea - sa;
    while (sweep <= 0)
        sweep += 360.0;
    *start = static_cast<int>(std::lround(sa * 16));
    *span = static_cast<int>(std::lround(sweep * 16));
}

}  // namespace

static BOOL DrawArcKind(CDC::Impl& d, ArcKind kind, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    QPainter* p = d.Painter();
    if (!p)
        return TRUE;
    const QRect r = d.ToImage(x1, y1, x2, y2);
    if (r.width() < 1 || r.height() < 1)
        return TRUE;
    const int ox = d.deviceOrigin.x, oy = d.deviceOrigin.y;
    const QPointF a(d.XtoD(x3) + ox, d.YtoD(y3) + oy), b(d.XtoD(x4) + ox, d.YtoD(y4) + oy);
    const bool pen = d.SetupQtPen(*p, true);
    d.SetupQtBrush(*p, kind != ArcKind::Arc);
    d.SetQtComposition(*p);
    const int w = std::max(1, d.WidthToD(d.s.pen.width));
    const QRectF box = FigureRect(r, pen ? w : 1, (d.s.pen.style & PS_STYLE_MASK) == PS_INSIDEFRAME);
    int start = 0, span = 0;
    ArcAngles(box, a, b, d.XFlipped() != d.YFlipped(), &start, &span);
    switch (kind) {
    case ArcKind::Arc: p->drawArc(box, start, span); break;
    case ArcKind::Pie: p->drawPie(box, start, span); break;
    case ArcKind::Chord: p->drawChord(box, start, span); break;
    }
    return TRUE;
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    REC("Arc", {x1, y1, x2, y2, x3, y3, x4, y4});
    return DrawArcKind(*m_impl, ArcKind::Arc, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    REC("Pie", {x1, y1, x2, y2, x3, y3, x4, y4});
    return DrawArcKind(*m_impl, ArcKind::Pie, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    REC("Chord", {x1, y1, x2, y2, x3, y3, x4, y4});
    return DrawArcKind(*m_impl, ArcKind::Chord, x1, y1, x2, y2, x3, y3, x4, y4);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    REC("SetPixel", {x, y, static_cast<LONG>(color)});
    Impl& d = *m_impl;
    const int ix = d.XtoD(x) + d.deviceOrigin.x, iy = d.YtoD(y) + d.deviceOrigin.y;
    if (!d.image || !d.Visible(ix, iy))
        return CLR_INVALID;
    const uint32_t px = d.Px(color);
    d.image->Row(iy)[ix] = px;
    return CImageBuffer::FromPixel(px);
}

COLORREF CDC::GetPixel(int x, int y) const
{
    Impl& d = *m_impl;
    const int ix = d.XtoD(x) + d.deviceOrigin.x, iy = d.YtoD(y) + d.deviceOrigin.y;
    if (!d.image || !d.Visible(ix, iy))
        return CLR_INVALID;
    return d.image->Pixel(ix, iy);
}

// ---- areas ---------------------------------------------------------------------------------

void CDC::FillRect(const RECT* rect, CBrush* brush)
{
    if (!rect || !brush || !brush->IsCreated())
        return;
    REC("FillRect", {rect->left, rect->top, rect->right, rect->bottom, static_cast<LONG>(brush->Color())});
    Impl& d = *m_impl;
    if (!d.image)
        return;
    PaintSource src;
    switch (brush->Style()) {
    case BS_NULL: return;
    case BS_HATCHED: src.kind = PaintSource::Hatch; break;
    case BS_PATTERN: src.kind = PaintSource::Pattern; break;
    default: src.kind = PaintSource::Solid; break;
    }
    src.color = d.Px(brush->Color());
    src.back = d.Px(d.s.bkColor);
    src.transparentBack = d.s.bkMode == TRANSPARENT;
    src.hatch = brush->Hatch();
    src.pattern = brush->Pattern().get();
    src.orgX = d.s.brushOrg.x + d.deviceOrigin.x;
    src.orgY = d.s.brushOrg.y + d.deviceOrigin.y;
    d.FillImageRect(d.ToImage(rect->left, rect->top, rect->right, rect->bottom), src, R2_COPYPEN);
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color)
{
    if (!rect)
        return;
    FillSolidRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, color);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    REC("FillSolidRect", {x, y, cx, cy, static_cast<LONG>(color)});
    Impl& d = *m_impl;
    // As in MFC, the fill goes through the background colour and leaves it set.
    d.s.bkColor = color;
    if (!d.image)
        return;
    PaintSource src;
    src.color = d.Px(color);
    d.FillImageRect(d.ToImage(x, y, x + cx, y + cy), src, R2_COPYPEN);
}

void CDC::FrameRect(const RECT* rect, CBrush* brush)
{
    if (!rect || !brush || !brush->IsCreated() || brush->Style() == BS_NULL)
        return;
    REC("FrameRect", {rect->left, rect->top, rect->right, rect->bottom, static_cast<LONG>(brush->Color())});
    Impl& d = *m_impl;
    if (!d.image)
        return;
    const QRect r = d.ToImage(rect->left, rect->top, rect->right, rect->bottom);
    if (r.isEmpty())
        return;
    PaintSource src;
    src.kind = brush->Style() == BS_HATCHED ? PaintSource::Hatch : PaintSource::Solid;
    src.color = d.Px(brush->Color());
    src.back = d.Px(d.s.bkColor);
    src.hatch = brush->Hatch();
    const int l = r.left(), t = r.top(), rt = l + r.width(), b = t + r.height();
    d.Span(t, l, rt, src, R2_COPYPEN);
    if (b - 1 > t)
        d.Span(b - 1, l, rt, src, R2_COPYPEN);
    for (int y = t + 1; y < b - 1; ++y) {
        d.Span(y, l, l + 1, src, R2_COPYPEN);
        d.Span(y, rt - 1, rt, src, R2_COPYPEN);
    }
}

void CDC::InvertRect(const RECT* rect)
{
    if (!rect)
        return;
    REC("InvertRect", {rect->left, rect->top, rect->right, rect->bottom});
    Impl& d = *m_impl;
    PaintSource src;
    src.color = 0xFFFFFFFFu;
    d.FillImageRect(d.ToImage(rect->left, rect->top, rect->right, rect->bottom), src, R2_NOT);
}

void CDC::DrawFocusRect(const RECT* rect)
{
    if (!rect)
        return;
    REC("DrawFocusRect", {rect->left, rect->top, rect->right, rect->bottom});
    Impl& d = *m_impl;
    if (!d.image)
        return;
    const QRect r = d.ToImage(rect->left, rect->top, rect->right, rect->bottom);
    if (r.isEmpty())
        return;
    // Every other pixel of the frame, so that drawing it twice takes it away.
    const int l = r.left(), t = r.top(), rt = l + r.width(), b = t + r.height();
    const int parity = (d.deviceOrigin.x + d.deviceOrigin.y) & 1;
    auto dot = [&](int x, int y) {
        if (((x + y) & 1) == parity)
            d.PutPixel(x, y, 0xFFFFFFFFu, R2_NOT);
    };
    for (int x = l; x < rt; ++x) {
        dot(x, t);
        if (b - 1 > t)
            dot(x, b - 1);
    }
    for (int y = t + 1; y < b - 1; ++y) {
        dot(l, y);
        if (rt - 1 > l)
            dot(rt - 1, y);
    }
}

void CDC::Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight)
{
    if (!rect)
        return;
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    REC("Draw3dRect", {x, y, cx, cy, static_cast<LONG>(topLeft), static_cast<LONG>(bottomRight)});
    const bool rec = m_impl->recording;
    m_impl->recording = false;
    // The top-right and bottom-left corners take the bottom-right colour.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
    m_impl->recording = rec;
}

BOOL CDC::DrawEdge(RECT* rect, UINT edge, UINT flags)
{
    if (!rect)
        return FALSE;
    REC("DrawEdge", {rect->left, rect->top, rect->right, rect->bottom, static_cast<LONG>(edge),
                     static_cast<LONG>(flags)});
    Impl& d = *m_impl;
    QRect r = d.ToImage(rect->left, rect->top, rect->right, rect->bottom);
    int l = r.left(), t = r.top(), rt = l + r.width(), b = t + r.height();
    const int l0 = l, t0 = t, r0 = rt, b0 = b;

    struct Layer {
        bool present;
        COLORREF tl, br;
    };
    Layer layers[2];
    if (flags & BF_MONO) {
        layers[0] = {(edge & BDR_OUTER) != 0, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME)};
        layers[1] = {(edge & BDR_INNER) != 0, GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOW)};
    } else if (flags & BF_FLAT) {
        layers[0] = {(edge & BDR_OUTER) != 0, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW)};
        layers[1] = {(edge & BDR_INNER) != 0, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE)};
    } else {
        if (edge & BDR_RAISEDOUTER)
            layers[0] = {true, GetSysColor((flags & BF_SOFT) ? COLOR_3DHILIGHT : COLOR_3DLIGHT),
                         GetSysColor(COLOR_3DDKSHADOW)};
        else if (edge & BDR_SUNKENOUTER)
            layers[0] = {true, GetSysColor((flags & BF_SOFT) ? COLOR_3DDKSHADOW : COLOR_3DSHADOW),
                         GetSysColor(COLOR_3DHILIGHT)};
        else
            layers[0] = {false, 0, 0};
        if (edge & BDR_RAISEDINNER)
            layers[1] = {true, GetSysColor((flags & BF_SOFT) ? COLOR_3DLIGHT : COLOR_3DHILIGHT),
                         GetSysColor(COLOR_3DSHADOW)};
        else if (edge & BDR_SUNKENINNER)
            layers[1] = {true, GetSysColor((flags & BF_SOFT) ? COLOR_3DSHADOW : COLOR_3DDKSHADOW),
                         GetSysColor(COLOR_3DLIGHT)};
        else
            layers[1] = {false, 0, 0};
    }
    PaintSource src;
    for (const Layer& layer : layers) {
        if (!layer.present || rt <= l || b <= t)
            continue;
        src.color = d.Px(layer.tl);
        if (flags & BF_TOP)
            d.FillImageRect(QRect(l, t, rt - l, 1), src, R2_COPYPEN);
        if (flags & BF_LEFT)
            d.FillImageRect(QRect(l, t, 1, b - t), src, R2_COPYPEN);
        src.color = d.Px(layer.br);
        if (flags & BF_RIGHT)
            d.FillImageRect(QRect(rt - 1, t, 1, b - t), src, R2_COPYPEN);
        if (flags & BF_BOTTOM)
            d.FillImageRect(QRect(l, b - 1, rt - l, 1), src, R2_COPYPEN);
        if (flags & BF_LEFT) ++l;
        if (flags & BF_TOP) ++t;
        if (flags & BF_RIGHT) --rt;
        if (flags & BF_BOTTOM) --b;
    }
    if ((flags & BF_MIDDLE) && rt > l && b > t) {
        src.color = d.Px(GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE));
        d.FillImageRect(QRect(l, t, rt - l, b - t), src, R2_COPYPEN);
    }
    if (flags & BF_ADJUST) {
        // Back to logical units, edge by edge.
        auto adjust = [&](LONG& v, int devBefore, int devAfter, bool x) {
            const int delta = devAfter - devBefore;
            if (delta == 0)
                return;
            const int logical = x ? d.WidthToL(std::abs(delta)) : d.HeightToL(std::abs(delta));
            const bool flipped = x ? d.XFlipped() : d.YFlipped();
            v += ((delta > 0) != flipped) ? logical : -logical;
        };
        const bool xf = d.XFlipped(), yf = d.YFlipped();
        adjust(xf ? rect->right : rect->left, l0, l, true);
        adjust(xf ? rect->left : rect->right, r0, rt, true);
        adjust(yf ? rect->bottom : rect->top, t0, t, false);
        adjust(yf ? rect->top : rect->bottom, b0, b, false);
    }
    return TRUE;
}

// ---- regions ---------------------------------------------------------------------------------

namespace {

// A region given in logical units, in image pixels.
QRegion RegionToImage(const CDC::Impl& d, const CRgn& region)
{
    const QRegion& q = RegionAccess::Of(region);
    if (d.Identity() && d.s.windowOrg == d.s.viewportOrg)
        return q.translated(d.deviceOrigin.x, d.deviceOrigin.y);
    QRegion out;
    for (const QRect& r : q)
        out += d.ToImage(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    return out;
}

}  // namespace

BOOL CDC::FillRgn(CRgn* region, CBrush* brush)
{
    if (!region || !brush || !brush->IsCreated())
        return FALSE;
    REC("FillRgn", {static_cast<LONG>(brush->Color())});
    Impl& d = *m_impl;
    CBrush* old = d.s.brushObject;
    const BrushInfo oldInfo = d.s.brush;
    d.s.brush = BrushInfo{brush->Style(), brush->Color(), brush->Hatch(), brush->Pattern()};
    const PaintSource src = d.BrushSource();
    for (const QRect& r : RegionToImage(d, *region))
        d.FillImageRect(r, src, R2_COPYPEN);
    d.s.brushObject = old;
    d.s.brush = oldInfo;
    return TRUE;
}

BOOL CDC::PaintRgn(CRgn* region)
{
    if (!region)
        return FALSE;
    REC("PaintRgn", {});
    Impl& d = *m_impl;
    const PaintSource src = d.BrushSource();
    for (const QRect& r : RegionToImage(d, *region))
        d.FillImageRect(r, src, d.s.rop2);
    return TRUE;
}

BOOL CDC::InvertRgn(CRgn* region)
{
    if (!region)
        return FALSE;
    REC("InvertRgn", {});
    Impl& d = *m_impl;
    PaintSource src;
    src.color = 0xFFFFFFFFu;
    for (const QRect& r : RegionToImage(d, *region))
        d.FillImageRect(r, src, R2_NOT);
    return TRUE;
}

BOOL CDC::FrameRgn(CRgn* region, CBrush* brush, int width, int height)
{
    if (!region || !brush || !brush->IsCreated())
        return FALSE;
    REC("FrameRgn", {static_cast<LONG>(brush->Color()), width, height});
    Impl& d = *m_impl;
    const QRegion q = RegionToImage(d, *region);
    const int w = std::max(1, d.WidthToD(width)), h = std::max(1, d.HeightToD(height));
    // The frame is what the region loses when shrunk by the frame size.
    QRegion inner = q;
    inner &= q.translated(w, 0);
    inner &= q.translated(-w, 0);
    inner &= q.translated(0, h);
    inner &= q.translated(0, -h);
    PaintSource src;
    src.color = d.Px(brush->Color());
    for (const QRect& r : q - inner)
        d.FillImageRect(r, src, R2_COPYPEN);
    return TRUE;
}
