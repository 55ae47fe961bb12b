// Drawing on a vector page: fills, figures and lines as paths with the
// DC's clip, and the fallback to pixels for what reads the page.
#include <algorithm>
#include <cstring>

#include "platform/gdi/DC.h"
#include "platform/gdi/DCImpl.h"
#include "platform/gdi/VectorPage.h"

// True for the modes whose result does not depend on what already lies on the page. The others
// must read it, which VectorFill does through RasterFallback.
bool CDC::Impl::VectorRop() const
{
    switch (s.rop2) {
    case R2_COPYPEN:
    case R2_BLACK:
    case R2_WHITE:
    case R2_NOP: return true;
    default: return false;
    }
}

// Returns false when nothing would show. On true, a null *clip means that no clipping is needed;
// otherwise it points at a member of this DC, so use it before the clip changes or this is called
// again.
bool CDC::Impl::VectorClip(const QRectF& bounds, const QRegion** clip, const QRect* extra)
{
    // Must come before effSingle, effBox and effClip are read below.
    const QRegion& c = Clip();
    const QRect b = bounds.toAlignedRect();
    if (c.isEmpty() || b.isEmpty() || !c.intersects(b))
        return false;
    const bool inPage = effSingle && effBox.contains(b);
    if (extra && !extra->contains(b)) {
        if (!extra->intersects(b))
            return false;
        vectorClip = effClip & *extra;
        *clip = &vectorClip;
        return true;
    }
    *clip = inPage ? nullptr : &effClip;
    return true;
}

void CDC::Impl::VectorFill(const QRect& r, const PaintSource& src, int rop2)
{
    if (r.isEmpty() || src.kind == PaintSource::None || rop2 == R2_NOP)
        return;
    PaintSource fill = src;
    // Black and white ignore the source's own colour and pattern, so a solid fill takes its place.
    if (rop2 == R2_BLACK || rop2 == R2_WHITE) {
        fill.kind = PaintSource::Solid;
        fill.color = rop2 == R2_BLACK ? 0xFF000000u : 0xFFFFFFFFu;
    } else if (rop2 != R2_COPYPEN) {
        // The tile's origin is the area's left top corner, so the rectangle and the brush origin
        // move together; otherwise a pattern would shift against its neighbours.
        RasterFallback(r, [&](QPoint offset) {
            PaintSource moved = src;
            moved.orgX += offset.x();
            moved.orgY += offset.y();
            FillImageRect(r.translated(offset), moved, rop2);
        });
        return;
    }
    const QRegion* clip = nullptr;
    if (!VectorClip(r, &clip))
        return;
    vector->Fill(r, QtBrushOfSource(fill), clip);
}

void CDC::Impl::VectorFigure(const QPainterPath& path, bool withPen, bool withBrush)
{
    QPen pen(Qt::NoPen);
    QBrush brush;
    const bool hasPen = withPen && QtPenOf(&pen);
    const bool hasBrush = withBrush && QtBrushOf(&brush);
    if (!hasPen && !hasBrush)
        return;
    if (!hasPen)
        pen = QPen(Qt::NoPen);
    if (!hasBrush)
        brush = QBrush();
    // A stroke reaches half its width past the path, so growing the bounds by the full width
    // leaves room for joins.
    const qreal w = hasPen ? pen.widthF() : 0;
    const QRegion* clip = nullptr;
    if (!VectorClip(path.boundingRect().adjusted(-w, -w, w, w), &clip))
        return;
    if (hasPen && pen.style() == Qt::CustomDashLine && s.bkMode == OPAQUE) {
        // The gaps of a styled pen show the background colour.
        QPen back = pen;
        back.setStyle(Qt::SolidLine);
        back.setColor(QColor::fromRgb(Px(s.bkColor)));
        vector->Draw(path, back, QBrush(), clip);
    }
    vector->Draw(path, pen, brush, clip);
}

void CDC::Impl::VectorLines(const QPolygon& points, bool closed)
{
    QPen pen;
    if (points.size() < 2 || !QtPenOf(&pen))
        return;
    // A thin line goes through pixel centres: column 10 spans 10 to 11, so a line at 10.5 covers
    // it instead of straddling two columns.
    const bool thin = pen.width() <= 1;
    const qreal at = thin ? 0.5 : 0.0;
    QPainterPath path;
    path.moveTo(points[0].x() + at, points[0].y() + at);
    for (int i = 1; i < points.size(); ++i)
        path.lineTo(points[i].x() + at, points[i].y() + at);
    if (closed)
        path.closeSubpath();
    VectorFigure(path, true, false);
}

// Bounds in image pixels with room for the pen. For x from 10 to 20 and a pen one pixel wide, w is
// 2 and the result covers 8 to 22.
QRect CDC::Impl::PointBounds(const POINT* points, int count) const
{
    if (count <= 0)
        return QRect();
    int l = XtoD(points[0].x), r = l, t = YtoD(points[0].y), b = t;
    for (int i = 1; i < count; ++i) {
        const int x = XtoD(points[i].x), y = YtoD(points[i].y);
        l = std::min(l, x);
        r = std::max(r, x);
        t = std::min(t, y);
        b = std::max(b, y);
    }
    const int w = std::max(1, WidthToD(s.pen.width)) + 1;
    return QRect(l - w + deviceOrigin.x, t - w + deviceOrigin.y, r - l + 2 * w + 1, b - t + 2 * w + 1);
}

// Renders the touched part of the page into a tile, lets draw work there as on pixels, and puts
// the changed pixels back as an image. draw must add the given offset to its image coordinates.
void CDC::Impl::RasterFallback(const QRect& wanted, const std::function<void(QPoint offset)>& draw)
{
    // Called for effBox, which the next line reads.
    Clip();
    const QRect area = wanted & effBox;
    if (area.isEmpty() || !vector)
        return;
    const QImage before = vector->Render(area);
    CImageBuffer tile(area.width(), area.height());
    for (int y = 0; y < area.height(); ++y)
        std::memcpy(tile.Row(y), before.constScanLine(y), sizeof(uint32_t) * static_cast<size_t>(area.width()));

    // The pixel path, on the tile: the DC draws there as on an image DC.
    std::unique_ptr<CVectorPage> page = std::move(vector);
    // With vector moved away, drawing code that tests it takes the pixel path; what is changed
    // here is put back after draw.
    CImageBuffer* const savedImage = image;
    const CPoint savedOrigin = deviceOrigin;
    const bool savedRecording = recording;
    // Keeps calls that draw makes through the DC out of the recorded list.
    recording = false;
    const QPoint offset(-area.left(), -area.top());
    image = &tile;
    deviceOrigin = CPoint(savedOrigin.x + offset.x(), savedOrigin.y + offset.y());
    // The clip depends on the image and origin just swapped, so it is dropped here and again after
    // they return.
    InvalidateClip();
    draw(offset);
    // The painter must end while the tile is still the image, as the tile dies with this function.
    EndPainter();
    image = savedImage;
    deviceOrigin = savedOrigin;
    recording = savedRecording;
    vector = std::move(page);
    InvalidateClip();

    // Only what the operation changed goes onto the page; what lies under
    // it stays as it was drawn.
    QImage changed(area.size(), QImage::Format_ARGB32);
    bool any = false;
    for (int y = 0; y < area.height(); ++y) {
        const auto* was = reinterpret_cast<const uint32_t*>(before.constScanLine(y));
        const uint32_t* now = tile.Row(y);
        auto* out = reinterpret_cast<uint32_t*>(changed.scanLine(y));
        for (int x = 0; x < area.width(); ++x) {
            // Compares colour without the alpha byte. Changed pixels become opaque, the rest fully
            // transparent.
            const bool differs = ((now[x] ^ was[x]) & 0x00FFFFFFu) != 0;
            out[x] = differs ? (now[x] | 0xFF000000u) : 0u;
            any = any || differs;
        }
    }
    if (any)
        vector->Image(QRectF(area), changed, QRectF(0, 0, area.width(), area.height()), nullptr);
}
