// Clipping: the window layer's system clip, the application's clip region,
// and the effective clip in image pixels that drawing keeps to.
#include "platform/gdi/DC.h"
#include "platform/gdi/DCImpl.h"
#include "platform/gdi/RegionAccess.h"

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

const QRegion& CDC::Impl::Clip()
{
    // Some owners resize the image under a live DC; the bounds follow. A
    // window's image of one pixel a unit is measured without a division,
    // as every drawing asks.
    const CSize size = image && !recordOnly && !vector && image->PixelRatio() == 1
                           ? CSize(image->Width(), image->Height())
                           : TargetSize();
    if (size != clipSize)
        clipDirty = true;
    if (clipDirty) {
        clipSize = size;
        const QRect target(0, 0, size.cx, size.cy);
        // A window's DC has a visible region within the image: the region
        // itself is the clip.
        if (hasSystemClip && target.contains(systemClip.boundingRect()))
            effClip = systemClip;
        else if (hasSystemClip)
            effClip = systemClip.intersected(target);
        else
            effClip = QRegion(target);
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
