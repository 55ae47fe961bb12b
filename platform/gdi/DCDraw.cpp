// Lines and shapes. One-pixel pens and rectangles are drawn pixel by pixel
// with the exact Windows rules (end points left out, right and bottom edges
// outside); curves and wide pens go through Qt.
#include <QPainterPath>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/gdi/DC.h"
#include "platform/gdi/DCImpl.h"
#include "platform/gdi/VectorPage.h"

namespace {

// A point list as the recording DC lists it.
void RecordPoints(CDC::Impl& d, const char* name, const POINT* points, int count)
{
    // Returns at once unless the DC is recording, as no macro guards this helper. The arguments
    // are logical coordinates laid out as x, y pairs: points (1,2) and (3,4) give 1, 2, 3, 4, so a
    // reader gets the point count by halving the list.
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
    // Each point goes through the mapping mode first and gets the device origin added afterwards,
    // since the origin is already in image pixels.
    QPolygon poly(count);
    for (int i = 0; i < count; ++i)
        poly.setPoint(i, d.XtoD(points[i].x) + d.deviceOrigin.x, d.YtoD(points[i].y) + d.deviceOrigin.y);
    return poly;
}

}  // namespace

// ---- lines ------------------------------------------------------------------------------

CPoint CDC::MoveTo(int x, int y)
{
    REC("MoveTo", {x, y});
    // The position is kept in logical units and mapped only when a line is drawn, so a change of
    // mapping between MoveTo and LineTo also moves the line's start.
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
    // A width of 0 counts as thin as well as 1. The style is not looked at, so dashed one-pixel
    // pens also take the PenLine path.
    return deviceWidth <= 1;
}

}  // namespace

// Draws from the current position to the given point, with three ways out: vectors on a printed
// page, PenLine for thin pens, Qt for wide ones. The position moves before any drawing, so it
// advances even when there is nothing to draw on.
BOOL CDC::LineTo(int x, int y)
{
    REC("LineTo", {x, y});
    Impl& d = *m_impl;
    const CPoint from = d.s.current;
    d.s.current = CPoint(x, y);
    if (d.vector) {
        const POINT ends[2] = {{from.x, from.y}, {x, y}};
        if (!d.VectorRop()) {
            d.RasterFallback(d.PointBounds(ends, 2), [&](QPoint) {
                // The outer call has already moved the position to the end point. Without putting
                // the start back, the nested call would draw from the end point to itself. The
                // nested call then moves the position to the end again.
                d.s.current = from;
                LineTo(x, y);
            });
        } else {
            d.VectorLines(DevicePolygon(d, ends, 2), false);
        }
        return TRUE;
    }
    if (!d.image)
        return TRUE;
    const int ox = d.deviceOrigin.x, oy = d.deviceOrigin.y;
    const int x0 = d.XtoD(from.x) + ox, y0 = d.YtoD(from.y) + oy;
    const int x1 = d.XtoD(x) + ox, y1 = d.YtoD(y) + oy;
    if (ThinPen(d.s.pen, d.WidthToD(d.s.pen.width))) {
        // The end pixel is left out, so in a chain of LineTo calls a joint is drawn only as the
        // start of the next line. That matters for raster operations such as XOR, where drawing a
        // pixel twice would undo it. No counter is passed, so nothing here carries a dash position
        // over to the next call.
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

// Joins the points with an open line and neither reads nor moves the current position. Bad
// arguments are refused before recording, so a failed call leaves no entry in the list.
BOOL CDC::Polyline(const POINT* points, int count)
{
    if (!points || count < 2)
        return FALSE;
    RecordPoints(*m_impl, "Polyline", points, count);
    Impl& d = *m_impl;
    if (d.vector) {
        if (!d.VectorRop())
            d.RasterFallback(d.PointBounds(points, count), [&](QPoint) { Polyline(points, count); });
        else
            d.VectorLines(DevicePolygon(d, points, count), false);
        return TRUE;
    }
    if (!d.image)
        return TRUE;
    const int ox = d.deviceOrigin.x, oy = d.deviceOrigin.y;
    if (ThinPen(d.s.pen, d.WidthToD(d.s.pen.width))) {
        // One counter serves all segments, so a dash pattern runs on across the corners instead of
        // starting again at each. Every segment omits its end pixel: (0,0), (5,0), (5,5) paints x
        // 0 to 4 on the top row, then y 0 to 4 in column 5, and leaves out (5,5).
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

// Fills the area with the brush first and then draws the closed outline over it, as two separate
// steps. Two points are enough to be accepted; the outline then runs there and back.
BOOL CDC::Polygon(const POINT* points, int count)
{
    if (!points || count < 2)
        return FALSE;
    RecordPoints(*m_impl, "Polygon", points, count);
    Impl& d = *m_impl;
    if (d.vector) {
        if (!d.VectorRop()) {
            d.RasterFallback(d.PointBounds(points, count), [&](QPoint) { Polygon(points, count); });
            return TRUE;
        }
        const QPolygon poly = DevicePolygon(d, points, count);
        QPainterPath area;
        area.addPolygon(QPolygonF(poly));
        // The path has to be closed and given its fill rule here, because VectorFigure receives
        // nothing else that tells how overlapping parts are to be filled.
        area.closeSubpath();
        area.setFillRule(d.s.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
        d.VectorFigure(area, false, true);
        // The outline is left to VectorLines rather than to the figure, so that one-pixel pens run
        // through the pixel centres.
        d.VectorLines(poly, true);
        return TRUE;
    }
    QPainter* p = d.Painter();
    if (!p)
        return TRUE;
    const QPolygon poly = DevicePolygon(d, points, count);
    const bool thin = ThinPen(d.s.pen, d.WidthToD(d.s.pen.width));
    d.SetQtComposition(*p);
    if (d.SetupQtBrush(*p, true)) {
        p->setPen(Qt::NoPen);
        // The painter's pen has just been replaced directly. Clearing the note that it holds the
        // text pen keeps later text from being drawn with no pen at all.
        d.PenChanged();
        p->drawPolygon(poly, d.s.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    }
    if (thin) {
        int counter = 0;
        for (int i = 0; i < count; ++i) {
            // The index wraps to close the figure: three points give 0 to 1, 1 to 2 and 2 to 0. As
            // each side omits its end pixel, which the next side starts with, corners are not
            // drawn twice.
            const QPoint a = poly.point(i), b = poly.point((i + 1) % count);
            d.PenLine(a.x(), a.y(), b.x(), b.y(), false, &counter);
        }
    } else if (d.SetupQtPen(*p, true)) {
        // The inside is already filled. With a brush still set, this call would fill it a second
        // time, which an XOR operation would show, and by Qt's default odd-even rule instead of
        // the DC's.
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
    // The area for the fallback is widened by the full pen width on each side, since a centred
    // wide pen reaches beyond the rectangle.
    if (d.vector && !d.VectorRop()) {
        const int w = std::max(1, d.WidthToD(d.s.pen.width));
        d.RasterFallback(d.ToImage(x1, y1, x2, y2).adjusted(-w, -w, w, w), [&](QPoint) { Rectangle(x1, y1, x2, y2); });
        return TRUE;
    }
    if (!d.CanDraw())
        return TRUE;
    const QRect r = d.ToImage(x1, y1, x2, y2);
    // rt and b are one past the last pixel. QRect's own right() and bottom() name the last pixel
    // itself, so they are not used here.
    const int l = r.left(), t = r.top(), rt = r.left() + r.width(), b = r.top() + r.height();
    if (rt <= l || b <= t)
        return TRUE;
    const int style = d.s.pen.style & PS_STYLE_MASK;
    const PaintSource brush = d.BrushSource();
    const int rop2 = d.s.rop2;
    // A rectangle from 0,0 to 10,10 then fills pixels 0 to 8 in both directions.
    if (style == PS_NULL) {
        // Without an outline the figure is one pixel smaller.
        d.FillImageRect(QRect(l, t, rt - l - 1, b - t - 1), brush, rop2);
        return TRUE;
    }
    const int w = std::max(1, d.WidthToD(d.s.pen.width));
    const PaintSource pen = d.PenSource();
    // Solid one-pixel outline, built from bars that never overlap, so the raster operation meets
    // each pixel once. For 0,0 to 10,10 the brush fills 1 to 8, the top and bottom bars take rows
    // 0 and 9 in full, and the sides take rows 1 to 8 only. The checks drop the second bar when
    // the rectangle is a single pixel high or wide.
    if (w == 1 && PatternFor(style) == nullptr) {
        d.FillImageRect(QRect(l + 1, t + 1, rt - l - 2, b - t - 2), brush, rop2);
        d.FillImageRect(QRect(l, t, rt - l, 1), pen, rop2);
        if (b - 1 > t)
            d.FillImageRect(QRect(l, b - 1, rt - l, 1), pen, rop2);
        if (b - t > 2) {
            d.FillImageRect(QRect(l, t + 1, 1, b - t - 2), pen, rop2);
            if (rt - 1 > l)
                d.FillImageRect(QRect(rt - 1, t + 1, 1, b - t - 2), pen, rop2);
        }
        return TRUE;
    }
    if (w == 1) {
        d.FillImageRect(QRect(l + 1, t + 1, rt - l - 2, b - t - 2), brush, rop2);
        if (d.vector) {
            d.VectorLines(QPolygon({QPoint(l, t), QPoint(rt - 1, t), QPoint(rt - 1, b - 1), QPoint(l, b - 1)}), true);
            return TRUE;
        }
        // Dashed outline: the sides follow each other round the figure with a shared counter, so
        // the pattern continues round the corners. Each side starts on the corner pixel the one
        // before it left out.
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
        // With l = 0, rt = 10 and w = 3 the frame runs from -1 up to but not including 11: the
        // left bar covers -1 to 1, centred on pixel 0, and the right bar 8 to 10, centred on pixel
        // 9.
        ol = l - w / 2;
        ot = t - w / 2;
        orr = rt - 1 - w / 2 + w;
        ob = b - 1 - w / 2 + w;
    }
    d.FillImageRect(QRect(ol + w, ot + w, orr - ol - 2 * w, ob - ot - 2 * w), brush, rop2);
    if (PatternFor(style) == nullptr) {
        // The limits keep the bars apart when the pen is thick for the frame. In a frame 5 high
        // with w = 3 the top bar takes rows 0 to 2, the bottom bar starts at row 3 and gets only 2
        // rows, and no side bars remain.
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
    // Qt strokes evenly to both sides of a path, so the path lies half a pen inside the frame and
    // the stroke's outer edge meets ol, ot, orr and ob.
    const QRectF outline(ol + w / 2.0, ot + w / 2.0, orr - ol - w, ob - ot - w);
    if (d.vector) {
        QPainterPath path;
        path.addRect(outline);
        d.VectorFigure(path, true, false);
        return TRUE;
    }
    if (QPainter* p = d.Painter()) {
        d.SetupQtPen(*p, true);
        d.SetQtComposition(*p);
        p->setBrush(Qt::NoBrush);
        p->drawRect(outline);
    }
    return TRUE;
}

namespace {

// The path rectangle of a curved figure in Qt terms: a one-pixel outline
// drawn on it covers the figure's pixels from left to right - 1.
QRectF FigureRect(const QRect& r, int penWidth, bool insideFrame)
{
    QRectF f(r.left(), r.top(), r.width() - 1, r.height() - 1);
    // The path moves inwards by half the pen so the stroke does not spread past the figure. A
    // width of 10 gives a path from 0 to 9, and a pen of 4 draws it in to 2 to 7.
    if (insideFrame && penWidth > 1)
        f.adjust(penWidth / 2.0, penWidth / 2.0, -penWidth / 2.0, -penWidth / 2.0);
    return f;
}

}  // namespace

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int width, int height)
{
    REC("RoundRect", {x1, y1, x2, y2, width, height});
    Impl& d = *m_impl;
    const QRect r = d.ToImage(x1, y1, x2, y2);
    if (d.vector && !d.VectorRop()) {
        const int w = std::max(1, d.WidthToD(d.s.pen.width));
        d.RasterFallback(r.adjusted(-w, -w, w, w), [&](QPoint) { RoundRect(x1, y1, x2, y2, width, height); });
        return TRUE;
    }
    QPainter* p = d.vector ? nullptr : d.Painter();
    if (!p && !d.vector)
        return TRUE;
    if (r.width() < 1 || r.height() < 1)
        return TRUE;
    // width and height are the full size of the corner ellipse, and their sign is ignored. They
    // are halved further down because Qt takes radii.
    const int cw = d.WidthToD(std::abs(width)), ch = d.HeightToD(std::abs(height));
    if (cw < 2 || ch < 2) {
        // No corner to round: the plain rectangle, recorded once.
        const bool recording = d.recording;
        d.recording = false;
        Rectangle(x1, y1, x2, y2);
        d.recording = recording;
        return TRUE;
    }
    const int w = std::max(1, d.WidthToD(d.s.pen.width));
    if (d.vector) {
        // Filled only to learn whether the DC has a pen. Without one the width counts as 1, so
        // FigureRect makes no inset; VectorFigure is not given this pen.
        QPen qpen;
        QPainterPath path;
        path.addRoundedRect(FigureRect(r, d.QtPenOf(&qpen) ? w : 1, (d.s.pen.style & PS_STYLE_MASK) == PS_INSIDEFRAME),
                            cw / 2.0, ch / 2.0, Qt::AbsoluteSize);
        d.VectorFigure(path, true, true);
        return TRUE;
    }
    const bool pen = d.SetupQtPen(*p, true);
    d.SetupQtBrush(*p, true);
    d.SetQtComposition(*p);
    p->drawRoundedRect(FigureRect(r, pen ? w : 1, (d.s.pen.style & PS_STYLE_MASK) == PS_INSIDEFRAME),
                       cw / 2.0, ch / 2.0, Qt::AbsoluteSize);
    return TRUE;
}

// The figure is filled and outlined in a single call, unlike Polygon. An empty rectangle draws
// nothing but still counts as success.
BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    REC("Ellipse", {x1, y1, x2, y2});
    Impl& d = *m_impl;
    const QRect r = d.ToImage(x1, y1, x2, y2);
    if (d.vector) {
        if (r.width() < 1 || r.height() < 1)
            return TRUE;
        const int w = std::max(1, d.WidthToD(d.s.pen.width));
        if (!d.VectorRop()) {
            d.RasterFallback(r.adjusted(-w, -w, w, w), [&](QPoint) { Ellipse(x1, y1, x2, y2); });
            return TRUE;
        }
        QPen qpen;
        QPainterPath path;
        path.addEllipse(FigureRect(r, d.QtPenOf(&qpen) ? w : 1, (d.s.pen.style & PS_STYLE_MASK) == PS_INSIDEFRAME));
        d.VectorFigure(path, true, true);
        return TRUE;
    }
    QPainter* p = d.Painter();
    if (!p)
        return TRUE;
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
    // Image y grows downwards while Qt's angles run counter-clockwise with y up, hence the negated
    // y. Only the direction of a point from the centre counts, not its distance.
    double sa = std::atan2(-(a.y() - c.y()), a.x() - c.x()) * 180.0 / M_PI;
    double ea = std::atan2(-(b.y() - c.y()), b.x() - c.x()) * 180.0 / M_PI;
    // Flipping one axis reverses the sense of rotation, so start and end change places. With both
    // axes flipped the sense is unchanged, and the callers pass false.
    if (mirrored)
        std::swap(sa, ea);
    // The span is always brought above zero: from 90 to 0 degrees it becomes 270, handed out as
    // start 1440 and span 4320. Equal angles give 360, the whole ellipse.
    double sweep = ea - sa;
    while (sweep <= 0)
        sweep += 360.0;
    *start = static_cast<int>(std::lround(sa * 16));
    *span = static_cast<int>(std::lround(sweep * 16));
}

}  // namespace

// Shared by Arc, Pie and Chord. The callers must deal with raster operations that vectors cannot
// express beforehand, as the vector branch here does not check for them.
static BOOL DrawArcKind(CDC::Impl& d, ArcKind kind, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const QRect r = d.ToImage(x1, y1, x2, y2);
    if (r.width() < 1 || r.height() < 1)
        return TRUE;
    const int ox = d.deviceOrigin.x, oy = d.deviceOrigin.y;
    const QPointF a(d.XtoD(x3) + ox, d.YtoD(y3) + oy), b(d.XtoD(x4) + ox, d.YtoD(y4) + oy);
    if (d.vector) {
        const int w = std::max(1, d.WidthToD(d.s.pen.width));
        QPen qpen;
        const QRectF box = FigureRect(r, d.QtPenOf(&qpen) ? w : 1, (d.s.pen.style & PS_STYLE_MASK) == PS_INSIDEFRAME);
        int start = 0, span = 0;
        ArcAngles(box, a, b, d.XFlipped() != d.YFlipped(), &start, &span);
        QPainterPath path;
        // Moves to the start of the arc first, since arcTo would otherwise add a line from the
        // path's previous position. Both calls take degrees, so the sixteenths are divided out.
        path.arcMoveTo(box, start / 16.0);
        path.arcTo(box, start / 16.0, span / 16.0);
        if (kind == ArcKind::Pie) {
            path.lineTo(box.center());
            path.closeSubpath();
        } else if (kind == ArcKind::Chord) {
            path.closeSubpath();
        }
        d.VectorFigure(path, true, kind != ArcKind::Arc);
        return TRUE;
    }
    QPainter* p = d.Painter();
    if (!p)
        return TRUE;
    const bool pen = d.SetupQtPen(*p, true);
    // An open arc encloses no area, so it asks for no brush.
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
    Impl& d = *m_impl;
    if (d.vector && !d.VectorRop()) {
        const int w = std::max(1, d.WidthToD(d.s.pen.width));
        // Only the ellipse's rectangle, widened by the pen, bounds the area. The two direction
        // points may lie far outside it without enlarging it.
        d.RasterFallback(d.ToImage(x1, y1, x2, y2).adjusted(-w, -w, w, w),
                         [&](QPoint) { Arc(x1, y1, x2, y2, x3, y3, x4, y4); });
        return TRUE;
    }
    return DrawArcKind(d, ArcKind::Arc, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    REC("Pie", {x1, y1, x2, y2, x3, y3, x4, y4});
    Impl& d = *m_impl;
    if (d.vector && !d.VectorRop()) {
        const int w = std::max(1, d.WidthToD(d.s.pen.width));
        d.RasterFallback(d.ToImage(x1, y1, x2, y2).adjusted(-w, -w, w, w),
                         [&](QPoint) { Pie(x1, y1, x2, y2, x3, y3, x4, y4); });
        return TRUE;
    }
    return DrawArcKind(d, ArcKind::Pie, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    REC("Chord", {x1, y1, x2, y2, x3, y3, x4, y4});
    Impl& d = *m_impl;
    if (d.vector && !d.VectorRop()) {
        const int w = std::max(1, d.WidthToD(d.s.pen.width));
        d.RasterFallback(d.ToImage(x1, y1, x2, y2).adjusted(-w, -w, w, w),
                         [&](QPoint) { Chord(x1, y1, x2, y2, x3, y3, x4, y4); });
        return TRUE;
    }
    return DrawArcKind(d, ArcKind::Chord, x1, y1, x2, y2, x3, y3, x4, y4);
}

// Sets one pixel and answers with the colour as the target stores it, which may differ from the
// one passed in. The DC's raster operation is not applied, and a pixel outside the clip gives
// CLR_INVALID.
COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    REC("SetPixel", {x, y, static_cast<LONG>(color)});
    Impl& d = *m_impl;
    const int ix = d.XtoD(x) + d.deviceOrigin.x, iy = d.YtoD(y) + d.deviceOrigin.y;
    if (d.vector) {
        if (!d.Visible(ix, iy))
            return CLR_INVALID;
        PaintSource src;
        src.color = d.Px(color);
        d.VectorFill(QRect(ix, iy, 1, 1), src, R2_COPYPEN);
        return CImageBuffer::FromPixel(src.color);
    }
    if (!d.image || !d.Visible(ix, iy))
        return CLR_INVALID;
    const uint32_t px = d.Px(color);
    d.PutPixel(ix, iy, px, R2_COPYPEN);
    return CImageBuffer::FromPixel(px);
}

COLORREF CDC::GetPixel(int x, int y) const
{
    Impl& d = *m_impl;
    const int ix = d.XtoD(x) + d.deviceOrigin.x, iy = d.YtoD(y) + d.deviceOrigin.y;
    // A vector page has no pixels to read, so this one pixel is rendered from the page. When the
    // point is clipped, control falls through to the check below and ends in CLR_INVALID.
    if (d.vector && d.Visible(ix, iy))
        return CImageBuffer::FromPixel(d.vector->Render(QRect(ix, iy, 1, 1)).pixel(0, 0));
    if (!d.image || !d.Visible(ix, iy))
        return CLR_INVALID;
    // Drawing coordinates count units, while the image stores PixelRatio pixels per unit in each
    // direction. At a ratio of 2, point (3,4) reads stored pixel (6,8), the first of its block.
    return d.image->Pixel(ix * d.image->PixelRatio(), iy * d.image->PixelRatio());
}
