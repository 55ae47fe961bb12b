// Areas: rectangles and regions filled, framed and inverted, the focus
// rectangle, and the 3-D edges of controls.
#include <cstdlib>

#include "platform/gdi/DC.h"
#include "platform/gdi/DCImpl.h"
#include "platform/gdi/RegionAccess.h"

// Each call here maps its logical rectangle or region to image pixels with ToImage or
// RegionToImage, describes the paint in a PaintSource, and hands both to the Impl, mostly through
// FillImageRect. Fills use R2_COPYPEN whatever the DC's raster mode is, inversions use R2_NOT, and
// PaintRgn alone follows the current rop2. Most calls read the DC's state without changing it, but
// FillSolidRect, and Draw3dRect through it, leave a new background colour behind. REC comes before
// any drawing.
void CDC::FillRect(const RECT* rect, CBrush* brush)
{
    if (!rect || !brush || !brush->IsCreated())
        return;
    REC("FillRect", {rect->left, rect->top, rect->right, rect->bottom, static_cast<LONG>(brush->Color())});
    Impl& d = *m_impl;
    if (!d.CanDraw())
        return;
    PaintSource src;
    // A null brush counts as success with nothing painted. Any style other than hatch or pattern
    // is treated as a solid colour.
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
    // A borrowed pointer: the caller's brush has to stay alive until the fill below is done.
    src.pattern = brush->Pattern().get();
    // The brush origin is kept relative to the DC, so the DC's own place in the image is added.
    // With brushOrg (3, 0) and deviceOrigin (100, 50) the pattern starts at (103, 50).
    src.orgX = d.s.brushOrg.x + d.deviceOrigin.x;
    src.orgY = d.s.brushOrg.y + d.deviceOrigin.y;
    d.FillImageRect(d.ToImage(rect->left, rect->top, rect->right, rect->bottom), src, R2_COPYPEN);
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color)
{
    if (!rect)
        return;
    // Right and bottom are exclusive, so (10, 10, 30, 20) becomes a width of 20 and a height of
    // 10.
    FillSolidRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, color);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    REC("FillSolidRect", {x, y, cx, cy, static_cast<LONG>(color)});
    Impl& d = *m_impl;
    // As in MFC, the fill goes through the background colour and leaves it set.
    d.s.bkColor = color;
    // The background colour has changed by now, so GetBkColor reports the new one even when the DC
    // cannot draw.
    if (!d.CanDraw())
        return;
    PaintSource src;
    src.color = d.Px(color);
    // Draw3dRect passes extents of -1, so this depends on ToImage accepting the two corners in
    // either order.
    d.FillImageRect(d.ToImage(x, y, x + cx, y + cy), src, R2_COPYPEN);
}

// Paints a border one image pixel thick just inside the rectangle, whatever the mapping scale.
void CDC::FrameRect(const RECT* rect, CBrush* brush)
{
    if (!rect || !brush || !brush->IsCreated() || brush->Style() == BS_NULL)
        return;
    REC("FrameRect", {rect->left, rect->top, rect->right, rect->bottom, static_cast<LONG>(brush->Color())});
    Impl& d = *m_impl;
    if (!d.CanDraw())
        return;
    const QRect r = d.ToImage(rect->left, rect->top, rect->right, rect->bottom);
    if (r.isEmpty())
        return;
    PaintSource src;
    src.kind = brush->Style() == BS_HATCHED ? PaintSource::Hatch : PaintSource::Solid;
    src.color = d.Px(brush->Color());
    src.back = d.Px(d.s.bkColor);
    src.hatch = brush->Hatch();
    // QRect::right() and bottom() are inclusive, so the exclusive edges are worked out from the
    // width and height instead.
    const int l = r.left(), t = r.top(), rt = l + r.width(), b = t + r.height();
    QRect sides[4];
    int count = 0;
    sides[count++] = QRect(l, t, rt - l, 1);
    // A frame one pixel high is only its top row. The sides need at least three rows: at a height
    // of 5 they get the 3 rows between top and bottom, so corners are not painted again.
    if (b - 1 > t)
        sides[count++] = QRect(l, b - 1, rt - l, 1);
    if (b - t > 2) {
        sides[count++] = QRect(l, t + 1, 1, b - t - 2);
        sides[count++] = QRect(rt - 1, t + 1, 1, b - t - 2);
    }
    // A frame wholly inside a one-rectangle clip, as a window's own frame
    // is, needs the clip looked at once rather than for each side.
    if (d.image && !d.vector) {
        // Called for its effect, not its result: effSingle and effBox are read right after and
        // must match the current clip.
        d.Clip();
        if (d.effSingle && d.effBox.contains(r)) {
            for (int i = 0; i < count; ++i)
                d.FillClipped(sides[i], src, R2_COPYPEN);
            return;
        }
    }
    // Vector pages, clips of several rectangles and frames that cross the clip edge take the
    // general path.
    for (int i = 0; i < count; ++i)
        d.FillImageRect(sides[i], src, R2_COPYPEN);
}

// R2_NOT flips what is already there, so a second call with the same rectangle restores the
// pixels.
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
    // The fallback calls this method again for pixels, where it has to reach the image path below.
    if (d.vector) {
        // Drawn twice it goes away: only pixels can say so.
        d.RasterFallback(d.ToImage(rect->left, rect->top, rect->right, rect->bottom),
                         [&](QPoint) { DrawFocusRect(rect); });
        return;
    }
    if (!d.image)
        return;
    const QRect r = d.ToImage(rect->left, rect->top, rect->right, rect->bottom);
    if (r.isEmpty())
        return;
    // Every other pixel of the frame, so that drawing it twice takes it away.
    const int l = r.left(), t = r.top(), rt = l + r.width(), b = t + r.height();
    // Ties the dots to the DC's own coordinates and not to the image's. With deviceOrigin (5, 2)
    // the parity is 1 and image pixel (5, 2), sum 7, is a dot; with (4, 2) the parity is 0 and (4,
    // 2), sum 6, is one too. The DC's corner pixel is a dot in both cases.
    const int parity = (d.deviceOrigin.x + d.deviceOrigin.y) & 1;
    auto dot = [&](int x, int y) {
        if (((x + y) & 1) == parity)
            d.PutPixel(x, y, 0xFFFFFFFFu, R2_NOT);
    };
    for (int x = l; x < rt; ++x) {
        dot(x, t);
        // In a rectangle one row high, top and bottom are the same row, and inverting each dot
        // twice would leave nothing visible.
        if (b - 1 > t)
            dot(x, b - 1);
    }
    // The corners belong to the rows above; starting at t and ending at b would invert them a
    // second time.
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

// Builds the edge from four one-unit strips by way of FillSolidRect, which leaves bottomRight as
// the DC's background colour.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    REC("Draw3dRect", {x, y, cx, cy, static_cast<LONG>(topLeft), static_cast<LONG>(bottomRight)});
    // Recording is off during the nested fills, so that the edge is recorded once as Draw3dRect
    // and not again as four fills.
    const bool rec = m_impl->recording;
    m_impl->recording = false;
    // The top-right and bottom-left corners take the bottom-right colour.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    // A width of -1 reaches back from the exclusive right edge. For cx 10 and cy 6 at (0, 0) this
    // is column 9, rows 0 to 5, while the top strip stopped at column 8.
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
    // The saved value goes back, not true, so a caller that had recording off keeps it off.
    m_impl->recording = rec;
}

// Draws up to two one-pixel layers, outer then inner, moving l, t, rt and b inwards after each,
// then fills what is left for BF_MIDDLE. BF_ADJUST writes that remaining rectangle back to the
// caller.
BOOL CDC::DrawEdge(RECT* rect, UINT edge, UINT flags)
{
    if (!rect)
        return FALSE;
    REC("DrawEdge", {rect->left, rect->top, rect->right, rect->bottom, static_cast<LONG>(edge),
                     static_cast<LONG>(flags)});
    Impl& d = *m_impl;
    QRect r = d.ToImage(rect->left, rect->top, rect->right, rect->bottom);
    int l = r.left(), t = r.top(), rt = l + r.width(), b = t + r.height();
    // The starting edges are kept so that BF_ADJUST can tell how far each one moved.
    const int l0 = l, t0 = t, r0 = rt, b0 = b;

    struct Layer {
        bool present;
        COLORREF tl, br;
    };
    Layer layers[2];
    // BF_MONO wins over BF_FLAT, and both replace the raised and sunken colours with one colour
    // per layer.
    if (flags & BF_MONO) {
        layers[0] = {(edge & BDR_OUTER) != 0, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME)};
        layers[1] = {(edge & BDR_INNER) != 0, GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOW)};
    } else if (flags & BF_FLAT) {
        layers[0] = {(edge & BDR_OUTER) != 0, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW)};
        layers[1] = {(edge & BDR_INNER) != 0, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE)};
    } else {
        // If both the raised and the sunken bit of a layer are set, raised wins. BF_SOFT exchanges
        // the top-left colours between the two layers and leaves the bottom-right ones alone.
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
        // An absent layer takes no space, and a rectangle already used up gets no further layer.
        if (!layer.present || rt <= l || b <= t)
            continue;
        src.color = d.Px(layer.tl);
        if (flags & BF_TOP)
            d.FillImageRect(QRect(l, t, rt - l, 1), src, R2_COPYPEN);
        if (flags & BF_LEFT)
            d.FillImageRect(QRect(l, t, 1, b - t), src, R2_COPYPEN);
        // Right and bottom are painted after top and left, so the corners they share end up in
        // this colour.
        src.color = d.Px(layer.br);
        if (flags & BF_RIGHT)
            d.FillImageRect(QRect(rt - 1, t, 1, b - t), src, R2_COPYPEN);
        if (flags & BF_BOTTOM)
            d.FillImageRect(QRect(l, b - 1, rt - l, 1), src, R2_COPYPEN);
        // Only sides that were asked for move in. Two layers with all four sides turn a 10 by 10
        // rectangle at (0, 0) into 2 to 8 both ways; without BF_LEFT, l would stay 0.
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
            // The distance is converted without its sign, and the direction is decided afterwards
            // from the sign and the axis.
            const int logical = x ? d.WidthToL(std::abs(delta)) : d.HeightToL(std::abs(delta));
            const bool flipped = x ? d.XFlipped() : d.YFlipped();
            // On a normal axis an edge moved right by 2 pixels adds their logical size; on a
            // flipped one it subtracts it.
            v += ((delta > 0) != flipped) ? logical : -logical;
        };
        const bool xf = d.XFlipped(), yf = d.YFlipped();
        // With x flipped, the image's left edge came from rect->right, so that is the field to
        // change. The same swap applies to the other three edges.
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
    // Without scaling and with equal origins, logical and device units agree, so one shift moves
    // the whole region.
    if (d.Identity() && d.s.windowOrg == d.s.viewportOrg)
        return q.translated(d.deviceOrigin.x, d.deviceOrigin.y);
    QRegion out;
    // The + 1 turns QRect's inclusive right and bottom into exclusive ones: a rectangle of width
    // 10 at 0 has right() 9 and must pass 10. Uniting the pieces keeps scaled rectangles from
    // overlapping, which InvertRgn needs.
    for (const QRect& r : q)
        out += d.ToImage(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    return out;
}

}  // namespace

// Puts the given brush in the DC's state for a moment, because BrushSource builds its paint from
// there. The old brush must be back before returning, or later painting would use this one.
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

// Uses the DC's current brush and its rop2, where FillRgn takes a brush and always copies.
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
    // The rectangles of a QRegion do not overlap, so each pixel is inverted once.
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
    // A frame that scales down to nothing still gets one pixel.
    const int w = std::max(1, d.WidthToD(width)), h = std::max(1, d.HeightToD(height));
    // The frame is what the region loses when shrunk by the frame size.
    QRegion inner = q;
    // A pixel stays inside only if the pixels w to its left and right and h above and below are in
    // the region as well. For a 10 by 10 square with w and h of 2, columns and rows 2 to 7 remain,
    // giving a frame 2 thick. A region narrower than the frame has no inside and is filled whole.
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
