// Inside the drawing layer: a printed page drawn as vectors into the
// painter of a device (a PDF file, a printer's driver). What is drawn is
// also kept, so that the few operations only pixels can do (raster
// operations that read the page) can see the page under their own
// rectangle as an image.
#pragma once

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRawFont>
#include <QRegion>

#include <vector>

class CVectorPage {
public:
    // out must outlive the page; size is the page in device pixels.
    CVectorPage(QPainter* out, QSize size);

    QSize Size() const { return m_size; }

    // A null clip is the whole page.
    void Fill(const QRect& rect, const QBrush& brush, const QRegion* clip);
    void Draw(const QPainterPath& path, const QPen& pen, const QBrush& brush, const QRegion* clip);
    void Glyphs(const QRawFont& font, const quint32* glyphs, const QPointF* positions, int count, const QColor& color,
                const QRegion* clip);
    // The source part of the image, at its own size, drawn into target.
    void Image(const QRectF& target, const QImage& image, const QRectF& source, const QRegion* clip);

    // The page drawn so far inside area, on white, as RGB32 pixels.
    QImage Render(const QRect& area) const;
    int OpCount() const { return static_cast<int>(m_ops.size()); }

private:
    enum class Kind { Fill, Path, Glyphs, Image };
    struct Op {
        Kind kind = Kind::Fill;
        bool clipped = false;
        QRegion clip;
        QRect rect;
        QPainterPath path;
        QPen pen;
        QBrush brush;
        QRawFont font;
        std::vector<quint32> glyphs;
        std::vector<QPointF> positions;
        QImage image;
        QRectF target;
        QRectF source;
    };
    Op& Add(Kind kind, const QRegion* clip);
    // Draws op into p; the device's painter keeps its clip between ops.
    void Play(QPainter& p, const Op& op) const;
    void ClipOut(const Op& op);

    QPainter* m_out;
    QSize m_size;
    std::vector<Op> m_ops;
    bool m_outClipped = false;
    QRegion m_outClip;
};
