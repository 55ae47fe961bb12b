/*
 * Does scaled integer division, the set operations on rectangles and text output for the geometry
 * types. The rectangle operations work out their result in a local before storing it, so a source
 * may be the rectangle being written, as the compound operators of CRect do. An empty result is
 * stored as all zeros and reported as FALSE.
 */
#include "platform/base/Types.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <ostream>

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const int64_t product = static_cast<int64_t>(number) * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    // Works on magnitudes and puts the sign back at the end, so both signs round alike.
    const uint64_t p = product < 0 ? static_cast<uint64_t>(-(product + 1)) + 1 : static_cast<uint64_t>(product);
    const uint64_t d = denominator < 0 ? static_cast<uint64_t>(-(static_cast<int64_t>(denominator)))
                                       : static_cast<uint64_t>(denominator);
    // Adding half the divisor rounds the truncating division: -7 * 1 / 2 gives (7 + 1) / 2 = 4,
    // returned as -4.
    const uint64_t q = (p + d / 2) / d;
    // A negative result may be one larger in magnitude, since int reaches -2147483648 but only
    // +2147483647. A true quotient of -1 cannot be told from failure.
    if (q > static_cast<uint64_t>(std::numeric_limits<int>::max()) + (negative ? 1u : 0u))
        return -1;
    return negative ? static_cast<int>(-static_cast<int64_t>(q)) : static_cast<int>(q);
}

void CRect::NormalizeRect()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

BOOL CRect::IntersectRect(const RECT& a, const RECT& b)
{
    const CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom));
    // Rectangles that only touch share nothing: edges 0..10 and 10..20 give left = right = 10.
    if (r.IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    *this = r;
    return TRUE;
}

BOOL CRect::UnionRect(const RECT& a, const RECT& b)
{
    const CRect ra(a), rb(b);
    if (ra.IsRectEmpty() && rb.IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    // An empty source is ignored, or its stray coordinates would stretch the result.
    if (ra.IsRectEmpty()) {
        *this = rb;
        return TRUE;
    }
    if (rb.IsRectEmpty()) {
        *this = ra;
        return TRUE;
    }
    *this = CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                  std::max(a.bottom, b.bottom));
    return TRUE;
}

BOOL CRect::SubtractRect(const RECT& a, const RECT& b)
{
    // Windows subtracts only when b covers a whole side of a.
    CRect r(a);
    const CRect rb(b);
    if (r.IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    if (!rb.IsRectEmpty()) {
        if (rb.top <= r.top && rb.bottom >= r.bottom) {
            // Subtracting a full-height b of 0..4 from an a of 0..10 leaves 4..10. Clamping to the
            // far edge makes a fully covered a come out empty, not reversed. A b strictly inside
            // leaves a whole.
            if (rb.left <= r.left && rb.right > r.left)
                r.left = std::min(rb.right, r.right);
            else if (rb.right >= r.right && rb.left < r.right)
                r.right = std::max(rb.left, r.left);
        } else if (rb.left <= r.left && rb.right >= r.right) {
            if (rb.top <= r.top && rb.bottom > r.top)
                r.top = std::min(rb.bottom, r.bottom);
            else if (rb.bottom >= r.bottom && rb.top < r.bottom)
                r.bottom = std::max(rb.top, r.top);
        }
    }
    if (r.IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    *this = r;
    return TRUE;
}

std::ostream& operator<<(std::ostream& out, const CPoint& p) { return out << "(" << p.x << ", " << p.y << ")"; }

std::ostream& operator<<(std::ostream& out, const CSize& s) { return out << "(" << s.cx << " x " << s.cy << ")"; }

// Prints the two corners, not the size: (0, 0)-(10, 20).
std::ostream& operator<<(std::ostream& out, const CRect& r)
{
    return out << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}
