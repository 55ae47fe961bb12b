// Block transfers: BitBlt, StretchBlt and PatBlt with the ternary raster
// operations, worked out on the stored pixels.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/DC.h"
#include "platform/gdi/DCImpl.h"
#include "platform/gdi/VectorPage.h"

namespace {

// Carries the pixels to read and how to read them from the public blits to the two workers. Each
// public call maps its destination with ToImage, fills one of these if the raster operation needs
// a source, and works out mirroring. It then goes to VectorBlit for a vector page or to BlitCore
// for an image. What VectorBlit cannot express as a fill or a picture it hands to RasterFallback,
// which repeats the public call on pixels. The image is only borrowed and must outlive the call.
struct BlitSource {
    const CImageBuffer* image = nullptr;
    QRect rect;              // source pixels, normalised
    bool mono = false;       // 1-bit: white shows the target's background colour
    uint32_t background = 0; // a colour source's background, for 1-bit targets
};

// Both constants carry full alpha, so colour comparisons mask the top byte off first.
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;

// Converts units to pixels on images that hold several pixels per unit. At ratio 2, (3, 4) sized
// 10 by 5 becomes (6, 8) sized 20 by 10.
QRect Scaled(const QRect& r, int ratio)
{
    return ratio == 1 ? r : QRect(r.left() * ratio, r.top() * ratio, r.width() * ratio, r.height() * ratio);
}

// dest is in the target's units, src.rect in the source image's pixels;
// the work is done on pixels.
void BlitCore(CDC::Impl& d, const QRect& destUnits, bool mirrorX, bool mirrorY, BlitSource src, DWORD rop)
{
    CImageBuffer* target = d.image;
    if (!target || destUnits.isEmpty())
        return;
    const int ratio = target->PixelRatio();
    const QRect dest = Scaled(destUnits, ratio);
    const bool useSource = RopUsesSource(rop);
    const bool usePattern = RopUsesPattern(rop);
    if (useSource && (!src.image || src.image->IsEmpty() || src.rect.isEmpty()))
        return;
    const PaintSource pattern = d.BrushSource();
    // With no brush to paint with, an operation that needs the pattern leaves the target alone.
    if (usePattern && pattern.kind == PaintSource::None)
        return;

    // Overlapping copies within one image read from a snapshot.
    CImageBuffer snapshot;
    // Rows are written from the top down, so reading the same image directly could pick up pixels
    // this very copy has already changed.
    if (useSource && src.image == target) {
        const QRect part = src.rect & QRect(0, 0, target->Width(), target->Height());
        if (part.isEmpty())
            return;
        snapshot.Resize(part.width(), part.height());
        for (int y = 0; y < part.height(); ++y)
            std::memcpy(snapshot.Row(y), target->Row(part.top() + y) + part.left(),
                        sizeof(uint32_t) * static_cast<size_t>(part.width()));
        // Same geometry, read from the copy: the copy's (0, 0) is part's corner.
        src.rect.translate(-part.left(), -part.top());
        // snapshot is declared outside this block because it is read until the end of the
        // function.
        src.image = &snapshot;
    }
    const bool targetMono = d.Mono();
    const uint32_t textPx = d.Px(d.s.textColor);
    const uint32_t bkPx = d.Px(d.s.bkColor);
    // Compared in pixels, so images with different pixel ratios stretch even at equal unit sizes:
    // 10 units are 10 pixels at ratio 1 and 20 at ratio 2.
    const bool stretch = useSource && (src.rect.width() != dest.width() || src.rect.height() != dest.height());
    const bool plainCopy = rop == SRCCOPY && !stretch && !mirrorX && !mirrorY && !src.mono && !targetMono;
    // Taken after the switch to the snapshot, so the bounds tests below apply to the image really
    // being read.
    const int sw = useSource ? src.image->Width() : 0;
    const int sh = useSource ? src.image->Height() : 0;

    const QRegion& clip = d.Clip();
    // The clip is in units, so it is applied before scaling to pixels.
    const QRegion area = clip.intersected(destUnits);
    for (const QRect& unitRect : area) {
        const QRect r = Scaled(unitRect, ratio);
        for (int y = r.top(); y <= r.bottom(); ++y) {
            uint32_t* row = target->Row(y);
            int sy = 0;
            if (useSource) {
                int iy = y - dest.top();
                if (mirrorY)
                    iy = dest.height() - 1 - iy;
                // Picks the source row by rounding down: with 10 source rows over 20 target rows,
                // row 15 reads row 7. The 64-bit product keeps large sizes from overflowing.
                sy = src.rect.top() + (stretch ? static_cast<int>(int64_t(iy) * src.rect.height() / dest.height()) : iy);
                // Where the source has no row, the target keeps its pixels.
                if (sy < 0 || sy >= sh)
                    continue;
            }
            if (plainCopy) {
                // Straight rows, cut to the source image.
                int x0 = r.left(), x1 = r.right() + 1;
                // If the source starts at -3 and the target at 10, sx0 is -3, so the copy begins
                // at x 13 from source column 0. At the other end, a source 8 wide read from column
                // 5 supplies 3 pixels. x1 may fall to x0 or below, hence the test before copying.
                int sx0 = src.rect.left() + (x0 - dest.left());
                if (sx0 < 0) {
                    x0 -= sx0;
                    sx0 = 0;
                }
                if (sx0 + (x1 - x0) > sw)
                    x1 = x0 + (sw - sx0);
                if (x1 > x0)
                    std::memcpy(row + x0, src.image->Row(sy) + sx0, sizeof(uint32_t) * static_cast<size_t>(x1 - x0));
                continue;
            }
            const uint32_t* srow = useSource ? src.image->Row(sy) : nullptr;
            for (int x = r.left(); x <= r.right(); ++x) {
                uint32_t s = 0;
                if (useSource) {
                    int ix = x - dest.left();
                    if (mirrorX)
                        ix = dest.width() - 1 - ix;
                    const int sx = src.rect.left() +
                                   (stretch ? static_cast<int>(int64_t(ix) * src.rect.width() / dest.width()) : ix);
                    if (sx < 0 || sx >= sw)
                        continue;
                    // The top byte is forced to opaque, so it cannot upset the raster operation.
                    s = srow[sx] | kBlack;
                    // From 1-bit to colour, white turns into the target's background colour and
                    // black into its text colour. From colour to 1-bit, pixels matching the
                    // source's background turn white and all others black. Between images of the
                    // same kind nothing is converted.
                    if (src.mono && !targetMono)
                        s = (s & 0x00FFFFFFu) ? bkPx : textPx;
                    else if (!src.mono && targetMono)
                        s = ((s & 0x00FFFFFFu) == (src.background & 0x00FFFFFFu)) ? kWhite : kBlack;
                }
                uint32_t p = 0;
                // The pattern is looked up in units, so at ratio 2 each of its pixels covers 2 by
                // 2 image pixels. Where it yields no colour, the target pixel stays.
                if (usePattern && !pattern.At(x / ratio, y / ratio, &p))
                    continue;
                row[x] = ApplyRop3(rop, p, s, row[x]);
            }
        }
    }
}

// A transfer onto a vector page: copies of a bitmap become an image at the
// bitmap's own size, plain fills a fill; what mixes with the page runs on
// pixels of the destination. again repeats the call on those pixels.
void VectorBlit(CDC::Impl& d, const QRect& dest, bool mirrorX, bool mirrorY, const BlitSource& src, DWORD rop,
                const std::function<void()>& again)
{
    if (dest.isEmpty())
        return;
    // These three do not depend on what is already on the page, so they can stay vector fills.
    if (!RopUsesSource(rop) && (rop == PATCOPY || rop == BLACKNESS || rop == WHITENESS)) {
        PaintSource fill = d.BrushSource();
        if (rop != PATCOPY) {
            fill = PaintSource();
            fill.color = rop == BLACKNESS ? kBlack : kWhite;
        }
        d.VectorFill(dest, fill, R2_COPYPEN);
        return;
    }
    const bool copy = rop == SRCCOPY && !mirrorX && !mirrorY;
    // Anything but an unmirrored SRCCOPY is repeated on pixels. An operation that needs a source
    // but has no image is dropped.
    if (!copy || (RopUsesSource(rop) && (!src.image || src.image->IsEmpty()))) {
        if (!RopUsesSource(rop) || src.image)
            d.RasterFallback(dest, [&](QPoint) { again(); });
        return;
    }
    const QRect part = src.rect & QRect(0, 0, src.image->Width(), src.image->Height());
    if (part.isEmpty())
        return;
    // The source's part as an image of its own; a 1-bit source shows the
    // text and background colours as it does on pixels.
    QImage image(part.size(), QImage::Format_RGB32);
    const uint32_t textPx = d.Px(d.s.textColor);
    const uint32_t bkPx = d.Px(d.s.bkColor);
    for (int y = 0; y < part.height(); ++y) {
        const uint32_t* row = src.image->Row(part.top() + y) + part.left();
        auto* out = reinterpret_cast<uint32_t*>(image.scanLine(y));
        if (!src.mono) {
            std::memcpy(out, row, sizeof(uint32_t) * static_cast<size_t>(part.width()));
            continue;
        }
        for (int x = 0; x < part.width(); ++x)
            out[x] = (row[x] & 0x00FFFFFFu) ? bkPx : textPx;
    }
    // The part of dest the clipped source covers, at the same scale.
    const double sx = double(dest.width()) / src.rect.width(), sy = double(dest.height()) / src.rect.height();
    // The scale comes from the whole source rectangle, not the part inside the image. If the
    // source is 20 wide from -5 and dest is 40 wide, sx is 2 and the picture starts 10 units into
    // dest, leaving the uncovered strip alone.
    const QRectF target(dest.left() + (part.left() - src.rect.left()) * sx, dest.top() + (part.top() - src.rect.top()) * sy,
                        part.width() * sx, part.height() * sy);
    const QRegion* clip = nullptr;
    if (d.VectorClip(target, &clip))
        d.vector->Image(target, image, QRectF(0, 0, part.width(), part.height()), clip);
}

// A source DC's pixels for the logical rectangle (x, y, w, h).
BlitSource SourceFrom(CDC::Impl& s, int x, int y, int w, int h, bool* mirrorX, bool* mirrorY)
{
    BlitSource src;
    src.image = s.image;
    // Both corners go through the source DC's own mapping, so its scale counts and a reversed pair
    // shows a flipped axis or a negative size. min and abs then normalise the rectangle, and the
    // direction survives only in the mirror flags.
    const int x0 = s.XtoD(x), x1 = s.XtoD(x + w);
    const int y0 = s.YtoD(y), y1 = s.YtoD(y + h);
    if (mirrorX)
        *mirrorX = (x1 < x0);
    if (mirrorY)
        *mirrorY = (y1 < y0);
    src.rect = Scaled(QRect(std::min(x0, x1) + s.deviceOrigin.x, std::min(y0, y1) + s.deviceOrigin.y,
                            std::abs(x1 - x0), std::abs(y1 - y0)),
                      s.image ? s.image->PixelRatio() : 1);
    src.mono = s.Mono();
    // Taken from the source DC, since it decides which pixels turn white on a 1-bit target.
    src.background = CImageBuffer::ToPixel(PlainColor(s.s.bkColor));
    return src;
}

}  // namespace

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    REC("PatBlt", {x, y, width, height, static_cast<LONG>(rop)});
    // There is no source to read here, so operations that need one fail before anything is drawn.
    if (RopUsesSource(rop))
        return FALSE;
    Impl& d = *m_impl;
    if (d.vector) {
        VectorBlit(d, d.ToImage(x, y, x + width, y + height), false, false, BlitSource(), rop,
                   [&] { PatBlt(x, y, width, height, rop); });
        return TRUE;
    }
    BlitCore(d, d.ToImage(x, y, x + width, y + height), false, false, BlitSource(), rop);
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop)
{
    REC("BitBlt", {x, y, width, height, xSrc, ySrc, static_cast<LONG>(rop)});
    Impl& d = *m_impl;
    const QRect dest = d.ToImage(x, y, x + width, y + height);
    BlitSource src;
    // Without a source term in the operation, source is not looked at and may be null.
    if (RopUsesSource(rop)) {
        if (!source)
            return FALSE;
        src = SourceFrom(*source->m_impl, xSrc, ySrc, width, height, nullptr, nullptr);
        // A source DC without an image has nothing to copy, which counts as success.
        if (!src.image)
            return TRUE;
    }
    // BitBlt never mirrors; differing scales stretch.
    if (d.vector) {
        VectorBlit(d, dest, false, false, src, rop, [&] { BitBlt(x, y, width, height, source, xSrc, ySrc, rop); });
        return TRUE;
    }
    BlitCore(d, dest, false, false, src, rop);
    return TRUE;
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                     int srcHeight, DWORD rop)
{
    REC("StretchBlt", {x, y, width, height, xSrc, ySrc, srcWidth, srcHeight, static_cast<LONG>(rop)});
    Impl& d = *m_impl;
    // ToImage gives a normalised rectangle, so the direction is found here from the mapped
    // corners.
    const int x0 = d.XtoD(x), x1 = d.XtoD(x + width), y0 = d.YtoD(y), y1 = d.YtoD(y + height);
    const QRect dest = d.ToImage(x, y, x + width, y + height);
    bool smx = false, smy = false;
    BlitSource src;
    if (RopUsesSource(rop)) {
        if (!source)
            return FALSE;
        src = SourceFrom(*source->m_impl, xSrc, ySrc, srcWidth, srcHeight, &smx, &smy);
        if (!src.image)
            return TRUE;
    }
    if (d.vector) {
        VectorBlit(d, dest, (x1 < x0) != smx, (y1 < y0) != smy, src, rop,
                   [&] { StretchBlt(x, y, width, height, source, xSrc, ySrc, srcWidth, srcHeight, rop); });
        return TRUE;
    }
    // Mirrored only if exactly one side is reversed: a width of -10 with a source width of -10
    // cancels out under normal axes.
    BlitCore(d, dest, (x1 < x0) != smx, (y1 < y0) != smy, src, rop);
    return TRUE;
}

BOOL CDC::BitBltImage(int x, int y, int width, int height, const CImageBuffer& source, int xSrc, int ySrc, DWORD rop)
{
    REC("BitBltImage", {x, y, width, height, xSrc, ySrc, static_cast<LONG>(rop)});
    Impl& d = *m_impl;
    const QRect dest = d.ToImage(x, y, x + width, y + height);
    BlitSource src;
    src.image = &source;
    // The source has no DC and so no mapping: its size is the destination's size in units. A
    // 30-unit destination reads 60 pixels from a ratio 2 image.
    src.rect = Scaled(QRect(xSrc, ySrc, dest.width(), dest.height()), source.PixelRatio());
    if (d.vector) {
        VectorBlit(d, dest, false, false, src, rop, [&] { BitBltImage(x, y, width, height, source, xSrc, ySrc, rop); });
        return TRUE;
    }
    BlitCore(d, dest, false, false, src, rop);
    return TRUE;
}

BOOL CDC::StretchBltImage(int x, int y, int width, int height, const CImageBuffer& source, int xSrc, int ySrc,
                          int srcWidth, int srcHeight, DWORD rop)
{
    REC("StretchBltImage", {x, y, width, height, xSrc, ySrc, srcWidth, srcHeight, static_cast<LONG>(rop)});
    Impl& d = *m_impl;
    const int x0 = d.XtoD(x), x1 = d.XtoD(x + width), y0 = d.YtoD(y), y1 = d.YtoD(y + height);
    const QRect dest = d.ToImage(x, y, x + width, y + height);
    BlitSource src;
    src.image = &source;
    // A negative size extends back from the start: xSrc 10 with srcWidth -4 covers 6 to 10. Its
    // sign then stands in for the source direction in the mirror test below.
    src.rect = Scaled(QRect(std::min(xSrc, xSrc + srcWidth), std::min(ySrc, ySrc + srcHeight), std::abs(srcWidth),
                            std::abs(srcHeight)),
                      source.PixelRatio());
    if (d.vector) {
        VectorBlit(d, dest, (x1 < x0) != (srcWidth < 0), (y1 < y0) != (srcHeight < 0), src, rop,
                   [&] { StretchBltImage(x, y, width, height, source, xSrc, ySrc, srcWidth, srcHeight, rop); });
        return TRUE;
    }
    BlitCore(d, dest, (x1 < x0) != (srcWidth < 0), (y1 < y0) != (srcHeight < 0), src, rop);
    return TRUE;
}
