// Coordinates: the mapping modes, the window and viewport, the device
// origin, and the conversions between logical and device units.
#include <algorithm>
#include <cstdlib>

#include "platform/gdi/DC.h"
#include "platform/gdi/DCImpl.h"

// Converts between logical and device units by way of a window and a viewport, each an origin and
// an extent kept in the DC's state. A conversion subtracts one origin, scales by the ratio of the
// extents and adds the other origin. The mapping mode decides who sets the extents: the fixed
// modes overwrite both, while the isotropic and anisotropic modes accept the caller's. The device
// origin is a separate step that ToImage adds last; LPtoDP and DPtoLP leave it out. Moving it also
// invalidates the clip.
void CDC::SetDeviceOrigin(CPoint origin)
{
    m_impl->deviceOrigin = origin;
    m_impl->InvalidateClip();
}

CPoint CDC::GetDeviceOrigin() const
{
    return m_impl->deviceOrigin;
}

namespace {

// Rounds half away from zero, as the Windows conversions do.
inline int Scale(int64_t v, int64_t num, int64_t den)
{
    // A zero divisor returns the value unscaled. AdjustIsotropic can round a viewport extent down
    // to 0, so the conversions back to logical units can get here.
    if (den == 0)
        return static_cast<int>(v);
    int64_t p = v * num;
    const bool neg = (p < 0) != (den < 0);
    // Integer division drops the fraction, so half the divisor is added to the magnitude and the
    // sign is put back afterwards. For -5 * 1 / 2 the magnitude gives (5 + 1) / 2 = 3, hence -3.
    int64_t a = p < 0 ? -p : p;
    const int64_t d = den < 0 ? -den : den;
    int64_t q = (a + d / 2) / d;
    return static_cast<int>(neg ? -q : q);
}

}  // namespace

int CDC::Impl::XtoD(int x) const
{
    // Equal extents cancel out, as in MM_TEXT with 1 and 1, and leave a plain shift of origin.
    if (s.windowExt.cx == s.viewportExt.cx)
        return x - s.windowOrg.x + s.viewportOrg.x;
    return Scale(int64_t(x) - s.windowOrg.x, s.viewportExt.cx, s.windowExt.cx) + s.viewportOrg.x;
}

// In the fixed metric and English modes the viewport's cy is negative, so y grows upwards: in
// MM_LOENGLISH at 96 dpi, y = 100 becomes 100 * -96 / 100 = -96.
int CDC::Impl::YtoD(int y) const
{
    if (s.windowExt.cy == s.viewportExt.cy)
        return y - s.windowOrg.y + s.viewportOrg.y;
    return Scale(int64_t(y) - s.windowOrg.y, s.viewportExt.cy, s.windowExt.cy) + s.viewportOrg.y;
}

// The inverse of XtoD with the extents swapped. Rounding makes the round trip inexact: with
// extents 1000 and 96, x = 5 becomes device 0 and comes back as 0.
int CDC::Impl::XtoL(int x) const
{
    if (s.windowExt.cx == s.viewportExt.cx)
        return x - s.viewportOrg.x + s.windowOrg.x;
    return Scale(int64_t(x) - s.viewportOrg.x, s.windowExt.cx, s.viewportExt.cx) + s.windowOrg.x;
}

int CDC::Impl::YtoL(int y) const
{
    if (s.windowExt.cy == s.viewportExt.cy)
        return y - s.viewportOrg.y + s.windowOrg.y;
    return Scale(int64_t(y) - s.viewportOrg.y, s.windowExt.cy, s.viewportExt.cy) + s.windowOrg.y;
}

// Lengths ignore the origins and the direction of the axes, and the result is not negative even
// for a negative w.
int CDC::Impl::WidthToD(int w) const
{
    return std::abs(Scale(w, std::abs(s.viewportExt.cx), std::abs(s.windowExt.cx)));
}

int CDC::Impl::HeightToD(int h) const
{
    return std::abs(Scale(h, std::abs(s.viewportExt.cy), std::abs(s.windowExt.cy)));
}

int CDC::Impl::WidthToL(int w) const
{
    return std::abs(Scale(w, std::abs(s.windowExt.cx), std::abs(s.viewportExt.cx)));
}

int CDC::Impl::HeightToL(int h) const
{
    return std::abs(Scale(h, std::abs(s.windowExt.cy), std::abs(s.viewportExt.cy)));
}

QRect CDC::Impl::ToImage(int x1, int y1, int x2, int y2) const
{
    // A negative extent reverses an axis, so corners given in order can come out reversed. They
    // are sorted before the width and height are taken, which would otherwise be negative.
    int l = XtoD(x1), r = XtoD(x2), t = YtoD(y1), b = YtoD(y2);
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    // QRect from corners: right and bottom stay exclusive through width/height.
    return QRect(l + deviceOrigin.x, t + deviceOrigin.y, r - l, b - t);
}

// Makes the window one inch in the mode's units and the viewport one inch in pixels: 254 tenths of
// a millimetre span Dpi() pixels in MM_LOMETRIC.
void CDC::Impl::FixedExtents()
{
    const int dpi = Dpi();
    auto set = [&](int units) {
        s.windowExt = CSize(units, units);
        s.viewportExt = CSize(dpi, -dpi);
    };
    switch (s.mapMode) {
    case MM_TEXT:
        s.windowExt = CSize(1, 1);
        s.viewportExt = CSize(1, 1);
        break;
    case MM_LOMETRIC: set(254); break;
    case MM_HIMETRIC: set(2540); break;
    case MM_LOENGLISH: set(100); break;
    case MM_HIENGLISH: set(1000); break;
    case MM_TWIPS: set(1440); break;
    // The isotropic and anisotropic modes keep the extents they have.
    default: break;
    }
}

// For a window of 100 by 100 and a viewport of 200 by 50 the scales are 2 and 0.5, so cx becomes
// 100 * 50 / 100 = 50 and the viewport 50 by 50.
void CDC::Impl::AdjustIsotropic()
{
    if (s.mapMode != MM_ISOTROPIC || s.windowExt.cx == 0 || s.windowExt.cy == 0)
        return;
    // Equal units on both axes: the viewport shrinks along the axis whose
    // scale would be larger.
    const double xs = std::abs(double(s.viewportExt.cx) / s.windowExt.cx);
    const double ys = std::abs(double(s.viewportExt.cy) / s.windowExt.cy);
    if (xs < ys) {
        const int cy = Scale(std::abs(s.windowExt.cy), std::abs(s.viewportExt.cx), std::abs(s.windowExt.cx));
        // The sign is kept, so the axis still runs the same way.
        s.viewportExt.cy = s.viewportExt.cy < 0 ? -cy : cy;
    } else if (ys < xs) {
        const int cx = Scale(std::abs(s.windowExt.cx), std::abs(s.viewportExt.cy), std::abs(s.windowExt.cy));
        s.viewportExt.cx = s.viewportExt.cx < 0 ? -cx : cx;
    }
}

int CDC::SetMapMode(int mode)
{
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    REC("SetMapMode", {mode});
    const int old = m_impl->s.mapMode;
    m_impl->s.mapMode = mode;
    // AdjustIsotropic does nothing in MM_ANISOTROPIC, so that mode starts with the extents of the
    // mode before it.
    if (mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC)
        m_impl->FixedExtents();
    else
        m_impl->AdjustIsotropic();
    return old;
}

int CDC::GetMapMode() const { return m_impl->s.mapMode; }

CPoint CDC::SetWindowOrg(int x, int y)
{
    REC("SetWindowOrg", {x, y});
    const CPoint old = m_impl->s.windowOrg;
    m_impl->s.windowOrg = CPoint(x, y);
    return old;
}

CPoint CDC::GetWindowOrg() const { return m_impl->s.windowOrg; }

CPoint CDC::OffsetWindowOrg(int dx, int dy)
{
    const CPoint old = m_impl->s.windowOrg;
    return SetWindowOrg(old.x + dx, old.y + dy);
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    REC("SetWindowExt", {cx, cy});
    const CSize old = m_impl->s.windowExt;
    const int mode = m_impl->s.mapMode;
    // Elsewhere, or with a zero extent, the call changes nothing, yet the current extent is still
    // returned; the result does not tell whether it took effect.
    if ((mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC) && cx != 0 && cy != 0) {
        m_impl->s.windowExt = CSize(cx, cy);
        // This shrinks the viewport and never the window. A later window change does not give the
        // lost size back, so in MM_ISOTROPIC set the window first and the viewport after it.
        m_impl->AdjustIsotropic();
    }
    return old;
}

CSize CDC::GetWindowExt() const { return m_impl->s.windowExt; }

CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    const CSize e = m_impl->s.windowExt;
    if (xDenom == 0 || yDenom == 0)
        return e;
    // A product that rounds to 0 is ignored by SetWindowExt.
    return SetWindowExt(MulDiv(e.cx, xNum, xDenom), MulDiv(e.cy, yNum, yDenom));
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    REC("SetViewportOrg", {x, y});
    const CPoint old = m_impl->s.viewportOrg;
    m_impl->s.viewportOrg = CPoint(x, y);
    return old;
}

CPoint CDC::GetViewportOrg() const { return m_impl->s.viewportOrg; }

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    const CPoint old = m_impl->s.viewportOrg;
    return SetViewportOrg(old.x + dx, old.y + dy);
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    REC("SetViewportExt", {cx, cy});
    const CSize old = m_impl->s.viewportExt;
    const int mode = m_impl->s.mapMode;
    if ((mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC) && cx != 0 && cy != 0) {
        m_impl->s.viewportExt = CSize(cx, cy);
        // The stored extent can end up smaller than the one asked for.
        m_impl->AdjustIsotropic();
    }
    return old;
}

CSize CDC::GetViewportExt() const { return m_impl->s.viewportExt; }

CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    const CSize e = m_impl->s.viewportExt;
    if (xDenom == 0 || yDenom == 0)
        return e;
    return SetViewportExt(MulDiv(e.cx, xNum, xDenom), MulDiv(e.cy, yNum, yDenom));
}

void CDC::LPtoDP(POINT* points, int count) const
{
    for (int i = 0; points && i < count; ++i)
        points[i] = POINT{m_impl->XtoD(points[i].x), m_impl->YtoD(points[i].y)};
}

// The corners are not sorted, unlike in ToImage: with a negative extent, top can come out below
// bottom.
void CDC::LPtoDP(RECT* rect) const
{
    if (!rect)
        return;
    *rect = RECT{m_impl->XtoD(rect->left), m_impl->YtoD(rect->top), m_impl->XtoD(rect->right),
                 m_impl->YtoD(rect->bottom)};
}

void CDC::LPtoDP(SIZE* size) const
{
    if (!size)
        return;
    // Sizes keep their own sign; only the extents' magnitudes scale them.
    const CSize we = m_impl->s.windowExt, ve = m_impl->s.viewportExt;
    // Unlike HeightToD, this lets -100 in MM_LOENGLISH at 96 dpi become -96.
    size->cx = Scale(size->cx, std::abs(ve.cx), std::abs(we.cx));
    size->cy = Scale(size->cy, std::abs(ve.cy), std::abs(we.cy));
}

void CDC::DPtoLP(POINT* points, int count) const
{
    for (int i = 0; points && i < count; ++i)
        points[i] = POINT{m_impl->XtoL(points[i].x), m_impl->YtoL(points[i].y)};
}

void CDC::DPtoLP(RECT* rect) const
{
    if (!rect)
        return;
    *rect = RECT{m_impl->XtoL(rect->left), m_impl->YtoL(rect->top), m_impl->XtoL(rect->right),
                 m_impl->YtoL(rect->bottom)};
}

void CDC::DPtoLP(SIZE* size) const
{
    if (!size)
        return;
    const CSize we = m_impl->s.windowExt, ve = m_impl->s.viewportExt;
    size->cx = Scale(size->cx, std::abs(we.cx), std::abs(ve.cx));
    size->cy = Scale(size->cy, std::abs(we.cy), std::abs(ve.cy));
}
