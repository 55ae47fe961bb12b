/*
 * Keeps sets of pixels as a QRegion built in place inside each CRgn. The constructors place the
 * QRegion in m_store and the destructor ends it by hand, so the storage holds a live object for
 * the whole life of the CRgn. Methods that create or combine work out a separate QRegion and store
 * it through RegionAccess::Set, which also marks the object created; queries read it through
 * RegionAccess::Of. Coordinates come in with the right and bottom edges excluded, and one is added
 * again on the way out.
 */
#include <QPolygon>
#include <QRegion>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>
#include <new>

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/RegionAccess.h"

// m_store is reinterpreted as a QRegion, so a Qt build where it is not one pointer in size must
// stop here.
static_assert(sizeof(QRegion) == sizeof(void*), "CRgn keeps a QRegion in place");
static_assert(alignof(QRegion) <= alignof(void*), "CRgn keeps a QRegion in place");

namespace {

QRect NormalRect(int x1, int y1, int x2, int y2)
{
    // Corners may come in any order: (10, 5, 2, 1) becomes the pixels 2 to 9 across and 1 to 4
    // down. Equal edges give a width or height of 0, which QRect counts as empty.
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    // QRect is inclusive; ours exclude the right and bottom edges.
    return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
}

}  // namespace

CRgn::CRgn() : CGdiObject(Kind::Region)
{
    new (m_store) QRegion();
}

CRgn::CRgn(const CRgn& other) : CGdiObject(Kind::Region)
{
    new (m_store) QRegion(RegionAccess::Of(other));
    if (other.IsCreated())
        MarkCreated();
}

CRgn& CRgn::operator=(const CRgn& other)
{
    if (this != &other) {
        // Assigns to the QRegion already living in the store; constructing a second one over it
        // would leak the first one's data.
        RegionAccess::Of(*this) = RegionAccess::Of(other);
        if (other.IsCreated())
            MarkCreated();
    }
    return *this;
}

CRgn::~CRgn()
{
    // The QRegion came from placement new, so its destructor has to be called by hand.
    RegionAccess::Of(*this).~QRegion();
}

void CRgn::Clear()
{
    // Goes through Of and not Set, so emptying the region does not mark it created.
    RegionAccess::Of(*this) = QRegion();
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    RegionAccess::Set(*this, QRegion(NormalRect(x1, y1, x2, y2)));
    return TRUE;
}

BOOL CRgn::CreateRectRgnIndirect(const RECT* rect)
{
    // A null rect fails and leaves the region as it was.
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    const QRect r = NormalRect(x1, y1, x2, y2);
    RegionAccess::Set(*this, r.isEmpty() ? QRegion() : QRegion(r, QRegion::Ellipse));
    return TRUE;
}

BOOL CRgn::CreateEllipticRgnIndirect(const RECT* rect)
{
    return rect ? CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int w, int h)
{
    const QRect r = NormalRect(x1, y1, x2, y2);
    if (r.isEmpty()) {
        RegionAccess::Set(*this, QRegion());
        return TRUE;
    }
    w = std::min(std::abs(w), r.width());
    h = std::min(std::abs(h), r.height());
    // Below 2 the halves used for the bands are 0, so there is no corner to round and the plain
    // rectangle is the result.
    if (w < 2 || h < 2) {
        RegionAccess::Set(*this, QRegion(r));
        return TRUE;
    }
    // The straight bands plus an ellipse in each corner.
    QRegion q(r.adjusted(w / 2, 0, -(w / 2), 0));
    // For a 100 by 50 rectangle with w 20 and h 10, the first band spans x 10 to 90 at full height
    // and this one y 5 to 45 at full width. That leaves four corners of 10 by 5 for the ellipses.
    q += QRegion(r.adjusted(0, h / 2, 0, -(h / 2)));
    const QRect corner(0, 0, w, h);
    q += QRegion(corner.translated(r.left(), r.top()), QRegion::Ellipse);
    // right() is the last pixel inside, hence the 1: with right() 99 and w 20 the ellipse covers
    // 80 to 99.
    q += QRegion(corner.translated(r.right() + 1 - w, r.top()), QRegion::Ellipse);
    q += QRegion(corner.translated(r.left(), r.bottom() + 1 - h), QRegion::Ellipse);
    q += QRegion(corner.translated(r.right() + 1 - w, r.bottom() + 1 - h), QRegion::Ellipse);
    RegionAccess::Set(*this, q & QRegion(r));
    return TRUE;
}

BOOL CRgn::CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    if (!points || count < 2)
        return FALSE;
    QPolygon polygon(count);
    for (int i = 0; i < count; ++i)
        polygon.setPoint(i, points[i].x, points[i].y);
    // Any mode other than WINDING falls to the odd-even rule.
    RegionAccess::Set(*this, QRegion(polygon, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill));
    return TRUE;
}

void CRgn::SetRectRgn(int x1, int y1, int x2, int y2)
{
    CreateRectRgn(x1, y1, x2, y2);
}

// Takes all holes out in one sweep instead of one region subtraction each. A 100 by 100 area with
// a hole from (20, 30) to (40, 60) gets the edges 0, 30, 60 and 100, and ends as four rectangles:
// a full band, the two spans 0 to 20 and 40 to 100 beside the hole, and a full band.
BOOL CRgn::CreateRectRgnLess(const RECT& area, const std::vector<CRect>& holes)
{
    const int left = std::min(area.left, area.right), right = std::max(area.left, area.right);
    const int top = std::min(area.top, area.bottom), bottom = std::max(area.top, area.bottom);
    // Kept from one region to the next, with the room they grew: a window
    // that clips its children makes one of these for every paint.
    thread_local std::vector<CRect> cut;
    thread_local std::vector<int> edges;
    thread_local std::vector<QRect> rects;
    thread_local std::vector<std::pair<int, int>> covered, spans, above;
    cut.clear();
    edges.assign({top, bottom});
    rects.clear();
    above.clear();
    for (const CRect& h : holes) {
        // Holes are clipped to the area; one left without width or height is dropped and adds no
        // edges.
        CRect c(std::max<int>(std::min(h.left, h.right), left), std::max<int>(std::min(h.top, h.bottom), top),
                std::min<int>(std::max(h.left, h.right), right), std::min<int>(std::max(h.top, h.bottom), bottom));
        if (c.left >= c.right || c.top >= c.bottom)
            continue;
        cut.push_back(c);
        edges.push_back(c.top);
        edges.push_back(c.bottom);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    // Band by band from the top, in the form Qt keeps a region: the spans of
    // a band left to right, never touching, and a band with the spans of
    // the band just above joined to it.
    size_t aboveFrom = 0;  // where the band above begins in rects
    int aboveBottom = INT32_MIN;
    for (size_t e = 0; e + 1 < edges.size() && left < right; ++e) {
        const int y0 = edges[e], y1 = edges[e + 1];
        covered.clear();
        for (const CRect& c : cut) {
            // The top and bottom of each kept hole are among the edges, so a hole covers a band's
            // full height or none of it.
            if (c.top <= y0 && c.bottom >= y1)
                covered.emplace_back(c.left, c.right);
        }
        std::sort(covered.begin(), covered.end());
        spans.clear();
        int x = left;
        for (const auto& [from, to] : covered) {
            if (from > x)
                spans.emplace_back(x, from);
            // x is the first column not yet covered. The max keeps a nested hole from pulling it
            // back: after 10 to 50, a hole from 20 to 30 leaves x at 50.
            x = std::max(x, to);
        }
        if (x < right)
            spans.emplace_back(x, right);
        if (spans.empty())
            continue;
        // A wholly covered band leaves aboveBottom behind, so equal spans on both sides of it are
        // not joined.
        if (aboveBottom == y0 && spans == above) {
            for (size_t i = aboveFrom; i < rects.size(); ++i)
                rects[i].setBottom(y1 - 1);
        } else {
            aboveFrom = rects.size();
            for (const auto& [from, to] : spans)
                rects.emplace_back(QPoint(from, y0), QPoint(to - 1, y1 - 1));
            above.swap(spans);
        }
        aboveBottom = y1;
    }
    QRegion q;
    if (!rects.empty())
        q.setRects(rects.data(), static_cast<int>(rects.size()));
    RegionAccess::Set(*this, q);
    return TRUE;
}

void CRgn::SetRectRgn(const RECT* rect)
{
    if (rect)
        CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode)
{
    // RGN_COPY reads only a, so b may be null for it alone.
    if (!a || (mode != RGN_COPY && !b))
        return ERROR;
    const QRegion& qa = RegionAccess::Of(*a);
    // Worked out apart from the target, since this may be the same object as a or b.
    QRegion result;
    switch (mode) {
    case RGN_AND: result = qa.intersected(RegionAccess::Of(*b)); break;
    case RGN_OR: result = qa.united(RegionAccess::Of(*b)); break;
    case RGN_XOR: result = qa.xored(RegionAccess::Of(*b)); break;
    case RGN_DIFF: result = qa.subtracted(RegionAccess::Of(*b)); break;
    case RGN_COPY: result = qa; break;
    default: return ERROR;
    }
    RegionAccess::Set(*this, result);
    return RegionKind(result);
}

BOOL CRgn::EqualRgn(const CRgn* other) const
{
    return other && RegionAccess::Of(*this) == RegionAccess::Of(*other);
}

int CRgn::OffsetRgn(int dx, int dy)
{
    QRegion& q = RegionAccess::Of(*this);
    q.translate(dx, dy);
    return RegionKind(q);
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    return RegionAccess::Of(*this).contains(QPoint(x, y)) ? TRUE : FALSE;
}

BOOL CRgn::RectInRegion(const RECT* rect) const
{
    // Reversed edges are not put in order here as the creating methods do; they count as no
    // rectangle.
    if (!rect || rect->right <= rect->left || rect->bottom <= rect->top)
        return FALSE;
    return RegionAccess::Of(*this).intersects(NormalRect(rect->left, rect->top, rect->right, rect->bottom))
               ? TRUE
               : FALSE;
}

int CRgn::GetRgnBox(RECT* rect) const
{
    const QRegion& q = RegionAccess::Of(*this);
    if (rect) {
        const QRect b = q.boundingRect();
        *rect = q.isEmpty() ? RECT{0, 0, 0, 0} : RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
    }
    return RegionKind(q);
}

bool CRgn::IsEmpty() const
{
    return RegionAccess::Of(*this).isEmpty();
}

std::vector<CRect> CRgn::GetRects() const
{
    std::vector<CRect> out;
    for (const QRect& r : RegionAccess::Of(*this))
        out.emplace_back(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    return out;
}
