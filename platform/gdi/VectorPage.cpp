/*
 * Draws each operation to the device's painter at once and records it for replay. The drawing
 * methods take the same path: Add appends an Op, the method copies its arguments into it, ClipOut
 * brings the painter's clip up to date and Play draws. Render plays the recorded ops again, in
 * order, onto an image, so what an op needs must be held in the op itself.
 */
#include "platform/gdi/VectorPage.h"

#include <QGlyphRun>

CVectorPage::CVectorPage(QPainter* out, QSize size) : m_out(out), m_size(size)
{
    // Puts the painter in the state that m_outClipped starts from; ClipOut skips changes on the
    // strength of that record.
    m_out->setClipping(false);
    m_out->setPen(Qt::NoPen);
    m_out->setBrush(Qt::NoBrush);
    m_out->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Bitmaps and the pixels of raster operations keep every pixel as it is.
    m_out->setRenderHint(QPainter::LosslessImageRendering, true);
}

// The reference is good only until the next Add, which may move the ops.
CVectorPage::Op& CVectorPage::Add(Kind kind, const QRegion* clip)
{
    Op& op = m_ops.emplace_back();
    op.kind = kind;
    if (clip) {
        op.clipped = true;
        op.clip = *clip;
    }
    return op;
}

void CVectorPage::ClipOut(const Op& op)
{
    // Each change of clip costs the file a saved state; most drawing keeps one.
    if (op.clipped == m_outClipped && (!op.clipped || op.clip == m_outClip))
        return;
    if (op.clipped)
        m_out->setClipRegion(op.clip);
    else
        m_out->setClipping(false);
    m_outClipped = op.clipped;
    m_outClip = op.clip;
}

// Sets no clip of its own; the caller must have done so for this op.
void CVectorPage::Play(QPainter& p, const Op& op) const
{
    switch (op.kind) {
    case Kind::Fill:
        p.fillRect(op.rect, op.brush);
        break;
    case Kind::Path:
        p.setPen(op.pen);
        p.setBrush(op.brush);
        p.drawPath(op.path);
        break;
    case Kind::Glyphs: {
        QGlyphRun run;
        run.setRawFont(op.font);
        // setRawData does not copy: the run reads the op's own arrays, which must stay unchanged
        // until it is drawn.
        run.setRawData(op.glyphs.data(), op.positions.data(), static_cast<int>(op.glyphs.size()));
        p.setPen(op.pen);
        p.drawGlyphRun(QPointF(0, 0), run);
        break;
    }
    case Kind::Image:
        p.drawImage(op.target, op.image, op.source);
        break;
    }
}

void CVectorPage::Fill(const QRect& rect, const QBrush& brush, const QRegion* clip)
{
    if (rect.isEmpty())
        return;
    Op& op = Add(Kind::Fill, clip);
    op.rect = rect;
    op.brush = brush;
    ClipOut(op);
    Play(*m_out, op);
}

void CVectorPage::Draw(const QPainterPath& path, const QPen& pen, const QBrush& brush, const QRegion* clip)
{
    Op& op = Add(Kind::Path, clip);
    op.path = path;
    op.pen = pen;
    op.brush = brush;
    ClipOut(op);
    Play(*m_out, op);
}

void CVectorPage::Glyphs(const QRawFont& font, const quint32* glyphs, const QPointF* positions, int count,
                         const QColor& color, const QRegion* clip)
{
    if (count <= 0 || !font.isValid())
        return;
    Op& op = Add(Kind::Glyphs, clip);
    op.font = font;
    op.glyphs.assign(glyphs, glyphs + count);
    op.positions.assign(positions, positions + count);
    op.pen = QPen(color);
    ClipOut(op);
    Play(*m_out, op);
}

void CVectorPage::Image(const QRectF& target, const QImage& image, const QRectF& source, const QRegion* clip)
{
    if (image.isNull() || target.isEmpty())
        return;
    Op& op = Add(Kind::Image, clip);
    op.image = image;
    op.target = target;
    op.source = source;
    ClipOut(op);
    Play(*m_out, op);
}

QImage CVectorPage::Render(const QRect& area) const
{
    QImage tile(area.size(), QImage::Format_RGB32);
    tile.fill(Qt::white);
    // An empty area gives a null image, which a painter cannot open.
    if (area.isEmpty())
        return tile;
    QPainter p(&tile);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // Ops keep page coordinates; this brings the top left of area to pixel (0, 0).
    p.translate(-area.topLeft());
    for (const Op& op : m_ops) {
        // Set anew for each op, or the clip of the one before would still hold. The translation
        // applies to clips too, so they stay in page coordinates.
        if (op.clipped)
            p.setClipRegion(op.clip & QRegion(area));
        else
            p.setClipRect(area);
        Play(p, op);
    }
    return tile;
}
