// The Qt painter over a DC's image for what Qt draws (curves, wide pens,
// filled polygons): begun on first use, clipped as the DC is, with the DC's
// pen, brush and raster operation.
#include <QBrush>
#include <QPen>

#include <algorithm>

#include "platform/gdi/DC.h"
#include "platform/gdi/DCImpl.h"
#include "platform/gdi/QtGuiApp.h"

// Keeps a QPainter open over the DC's pixels from one drawing to the next and turns the DC's clip,
// pen, brush and raster operation into Qt's. Painter() chooses between the surface of a shared
// pass and the DC's own, has Over() open it if needed and brings its clip up to date; the setup
// methods then apply pen, brush and composition. clipOf and painterClipDirty together tell whether
// the painter already has this DC's clip. The painter writes straight into the image's buffer, so
// it has to be ended before that buffer goes away.
void ImagePainter::End()
{
    if (painter.isActive())
        painter.end();
    bits = nullptr;
}

QPainter* ImagePainter::Over(CImageBuffer& image)
{
    // An open painter is reused only for the same buffer at the same size.
    if (painter.isActive() && bits == image.Bits() && width == image.Width() && height == image.Height())
        return &painter;
    // The old painter must be ended before qimage, the device it draws on, is replaced.
    End();
    EnsureQtApplication();
    // The QImage wraps the buffer without copying it, so what Qt draws lands directly in the DC's
    // image.
    qimage = QImage(reinterpret_cast<uchar*>(image.Bits()), image.Width(), image.Height(), image.BytesPerLine(),
                    QImage::Format_RGB32);
    if (!painter.begin(&qimage))
        return nullptr;
    // Drawn in units; an image of a higher pixel ratio gets the finer
    // pixels: sharper glyphs and curves in the same places.
    if (image.PixelRatio() != 1)
        painter.setWorldTransform(QTransform::fromScale(image.PixelRatio(), image.PixelRatio()));
    bits = image.Bits();
    width = image.Width();
    height = image.Height();
    // A new painter starts with a default pen and no clip. Notes left from the previous one would
    // make later calls skip settings that this one still needs.
    penIsText = false;
    textSmoothing = -1;
    clipOf = nullptr;
    unclipped = true;
    return &painter;
}

void CDC::Impl::EndPainter()
{
    if (ownPainter)
        ownPainter->End();
    ForgetPassClipOf(this);
    // This may point to either surface, so it is cleared as well.
    painting = nullptr;
}

// Returns null when there is no image or Qt cannot begin painting on it. A caller that passes
// reach promises to draw only inside it, in units and not in pixels.
QPainter* CDC::Impl::Painter(const QRect* reach)
{
    if (!image || image->IsEmpty())
        return nullptr;
    ImagePainter* ip = nullptr;
    if (SharedPainter* pass = PassPainterFor(image)) {
        // The DC's own painter is closed first, so that two are not left open over the same
        // pixels.
        if (ownPainter)
            ownPainter->End();
        ip = &pass->surface;
    } else {
        if (!ownPainter)
            ownPainter = std::make_unique<ImagePainter>();
        ip = ownPainter.get();
    }
    QPainter* p = ip->Over(*image);
    if (!p)
        return nullptr;
    painting = ip;
    // Keep this call ahead of the reads of effSingle and effBox, the order FillImageRect follows
    // too.
    const QRegion& c = Clip();
    // Both tests are needed: a shared surface may carry another DC's clip, and this DC's clip may
    // have changed since it was set.
    if (ip->clipOf == this && !painterClipDirty)
        return p;
    const bool everything = effSingle && effBox == QRect(0, 0, image->UnitSize().cx, image->UnitSize().cy);
    if (everything || (reach && effSingle && effBox.contains(*reach))) {
        // Without a clip the drawing touches the same pixels.
        if (!ip->unclipped) {
            p->setClipping(false);
            ip->unclipped = true;
            ip->clipOf = nullptr;
        }
        // Only a clip covering the whole image counts as applied. When reach alone allowed the
        // shortcut, the real clip was not set, so the next call, perhaps with a larger reach, has
        // to check again.
        if (everything) {
            ip->clipOf = this;
            painterClipDirty = false;
        }
        return p;
    }
    // Qt takes the region in the painter's own coordinates, so the scale set in Over() also fits
    // it to an image of a higher pixel ratio.
    p->setClipRegion(c);
    ip->unclipped = false;
    ip->clipOf = this;
    painterClipDirty = false;
    return p;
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
    // R2_COPYPEN is plain drawing. R2_BLACK and R2_WHITE also stay here, as QtPenOf and QtBrushOf
    // change the colour for them, and for R2_NOP those two supply nothing to draw with.
    default: break;
    }
    if (p.compositionMode() != mode)
        p.setCompositionMode(mode);
}

bool CDC::Impl::QtPenOf(QPen* out) const
{
    const int style = s.pen.style & PS_STYLE_MASK;
    if (style == PS_NULL || s.rop2 == R2_NOP)
        return false;
    uint32_t color = Px(s.pen.color);
    if (s.rop2 == R2_BLACK)
        color = 0xFF000000u;
    else if (s.rop2 == R2_WHITE)
        color = 0xFFFFFFFFu;
    // A width of 0, or one that scales down to 0, still draws a line one unit wide.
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
        // Qt measures dashes in pen widths. Runs of 18 and 6 with a width of 3 are passed as 6 and
        // 2, which Qt draws as 18 and 6 again.
        for (int i = 0; i < dash->count; ++i)
            runs.append(qreal(dash->runs[i]) / width);
        pen.setDashPattern(runs);
    }
    *out = pen;
    return true;
}

bool CDC::Impl::SetupQtPen(QPainter& p, bool withPen)
{
    // Called on both paths, since each of them replaces the painter's pen.
    PenChanged();
    QPen pen;
    if (!withPen || !QtPenOf(&pen)) {
        p.setPen(Qt::NoPen);
        return false;
    }
    p.setPen(pen);
    return true;
}

QBrush QtBrushOfSource(const PaintSource& src)
{
    if (src.kind == PaintSource::None)
        return QBrush();
    if (src.kind == PaintSource::Solid)
        return QBrush(ToQColor(src.color));
    // Hatches and patterns as an image tile anchored at the brush origin.
    const bool hatch = src.kind == PaintSource::Hatch;
    const int w = hatch ? 8 : (src.pattern ? src.pattern->Width() : 0);
    const int h = hatch ? 8 : (src.pattern ? src.pattern->Height() : 0);
    if (w <= 0 || h <= 0)
        return QBrush();
    // The format needs alpha, because the gaps of a transparent hatch are stored as fully clear
    // pixels.
    QImage tile(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Sampling from the origin makes tile pixel (0, 0) the pattern's first cell; the
            // transform below then moves the tile to the origin.
            uint32_t c = 0;
            tile.setPixel(x, y, src.At(src.orgX + x, src.orgY + y, &c) ? (c | 0xFF000000u) : 0u);
        }
    QBrush brush(tile);
    brush.setTransform(QTransform::fromTranslate(src.orgX, src.orgY));
    return brush;
}

bool CDC::Impl::QtBrushOf(QBrush* out) const
{
    if (s.brush.style == BS_NULL || s.rop2 == R2_NOP)
        return false;
    PaintSource src = BrushSource();
    // Only solid brushes are recoloured; hatches and patterns keep their own colours.
    if (src.kind == PaintSource::Solid) {
        if (s.rop2 == R2_BLACK)
            src.color = 0xFF000000u;
        else if (s.rop2 == R2_WHITE)
            src.color = 0xFFFFFFFFu;
    }
    *out = QtBrushOfSource(src);
    // False also for a pattern brush without a usable pattern, which gave an empty brush.
    return out->style() != Qt::NoBrush;
}

bool CDC::Impl::SetupQtBrush(QPainter& p, bool withBrush)
{
    QBrush brush;
    if (!withBrush || !QtBrushOf(&brush)) {
        p.setBrush(Qt::NoBrush);
        return false;
    }
    if (brush.style() == Qt::TexturePattern) {
        // The raster path anchors tiles through the painter's brush origin.
        const QPointF origin(brush.transform().dx(), brush.transform().dy());
        // Left in place, the transform would add to the brush origin: an origin of (3, 5) would
        // shift the tile by (6, 10).
        brush.setTransform(QTransform());
        p.setBrush(brush);
        p.setBrushOrigin(origin);
        return true;
    }
    p.setBrush(brush);
    return true;
}
