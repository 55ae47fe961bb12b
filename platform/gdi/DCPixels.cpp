// Drawing pixel by pixel: the colour sources of pens and brushes, rectangles
// kept to the clip, and one-pixel lines with the cosmetic pen styles, all
// with the exact Windows rules.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "platform/gdi/DC.h"
#include "platform/gdi/DCImpl.h"

// ---- colour sources ------------------------------------------------------------------

namespace {

bool HatchBit(int hatch, int px, int py)
{
    switch (hatch) {
    case HS_HORIZONTAL: return py == 4;
    case HS_VERTICAL: return px == 4;
    case HS_FDIAGONAL: return px == py;
    case HS_BDIAGONAL: return px + py == 7;
    case HS_CROSS: return px == 4 || py == 4;
    case HS_DIAGCROSS: return px == py || px + py == 7;
    default: return false;
    }
}

inline int Mod(int v, int m)
{
    const int r = v % m;
    return r < 0 ? r + m : r;
}

}  // namespace

bool PaintSource::At(int x, int y, uint32_t* out) const
{
    switch (kind) {
    case Solid:
        *out = color;
        return true;
    case Hatch:
        if (HatchBit(hatch, Mod(x - orgX, 8), Mod(y - orgY, 8))) {
            *out = color;
            return true;
        }
        if (transparentBack)
            return false;
        *out = back;
        return true;
    case Pattern:
        if (!pattern || pattern->IsEmpty())
            return false;
        *out = pattern->Row(Mod(y - orgY, pattern->Height()))[Mod(x - orgX, pattern->Width())] | 0xFF000000u;
        return true;
    case None: break;
    }
    return false;
}

PaintSource CDC::Impl::BrushSource() const
{
    PaintSource p;
    switch (s.brush.style) {
    case BS_NULL: p.kind = PaintSource::None; break;
    case BS_HATCHED: p.kind = PaintSource::Hatch; break;
    case BS_PATTERN: p.kind = PaintSource::Pattern; break;
    default: p.kind = PaintSource::Solid; break;
    }
    p.color = Px(s.brush.color);
    p.back = Px(s.bkColor);
    p.transparentBack = s.bkMode == TRANSPARENT;
    p.hatch = s.brush.hatch;
    p.pattern = s.brush.pattern.get();
    p.orgX = s.brushOrg.x + deviceOrigin.x;
    p.orgY = s.brushOrg.y + deviceOrigin.y;
    return p;
}

PaintSource CDC::Impl::PenSource() const
{
    PaintSource p;
    p.kind = s.pen.style == PS_NULL ? PaintSource::None : PaintSource::Solid;
    p.color = Px(s.pen.color);
    return p;
}

// ---- pixels and spans ------------------------------------------------------------------

void CDC::Impl::PutPixel(int x, int y, uint32_t color, int rop2)
{
    if (vector) {
        PaintSource src;
        src.color = color;
        VectorFill(QRect(x, y, 1, 1), src, rop2);
        return;
    }
    if (!image || !Visible(x, y))
        return;
    // One unit is a block of pixels on an image of a higher pixel ratio.
    const int ratio = image->PixelRatio();
    for (int py = y * ratio; py < (y + 1) * ratio; ++py) {
        uint32_t* row = image->Row(py);
        for (int px = x * ratio; px < (x + 1) * ratio; ++px)
            row[px] = rop2 == R2_COPYPEN ? color : ApplyRop2(rop2, color, row[px]);
    }
}

namespace {

#if defined(__x86_64__) && defined(__GNUC__)
// 32-byte stores where the processor has them, on 32-byte boundaries
// between an unaligned store at each end: the ends overlap the aligned
// middle, which costs less than a pixel at a time up to the boundary.
__attribute__((target("avx2"))) void FillRowWide(uint32_t* at, size_t count, uint32_t color)
{
    const __m256i v = _mm256_set1_epi32(static_cast<int>(color));
    uint32_t* const end = at + count;
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), v);
    uint32_t* p = reinterpret_cast<uint32_t*>((reinterpret_cast<uintptr_t>(at) + 32) & ~uintptr_t{31});
    for (; end - p >= 32; p += 32) {
        _mm256_store_si256(reinterpret_cast<__m256i*>(p), v);
        _mm256_store_si256(reinterpret_cast<__m256i*>(p + 8), v);
        _mm256_store_si256(reinterpret_cast<__m256i*>(p + 16), v);
        _mm256_store_si256(reinterpret_cast<__m256i*>(p + 24), v);
    }
    for (; end - p >= 8; p += 8)
        _mm256_store_si256(reinterpret_cast<__m256i*>(p), v);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(end - 8), v);
}

const bool kWideStores = __builtin_cpu_supports("avx2");
#endif

// Rows of at least a store's width are filled by aligned wide stores with
// one unaligned store overlapping each end.
void FillRow(uint32_t* at, size_t count, uint32_t color)
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (kWideStores && count >= 8) {
        FillRowWide(at, count, color);
        return;
    }
#endif
#if defined(__SSE2__)
    if (count >= 4) {
        const __m128i v = _mm_set1_epi32(static_cast<int>(color));
        uint32_t* const end = at + count;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), v);
        uint32_t* p = reinterpret_cast<uint32_t*>((reinterpret_cast<uintptr_t>(at) + 16) & ~uintptr_t{15});
        for (; end - p >= 16; p += 16) {
            _mm_store_si128(reinterpret_cast<__m128i*>(p), v);
            _mm_store_si128(reinterpret_cast<__m128i*>(p + 4), v);
            _mm_store_si128(reinterpret_cast<__m128i*>(p + 8), v);
            _mm_store_si128(reinterpret_cast<__m128i*>(p + 12), v);
        }
        for (; end - p >= 4; p += 4)
            _mm_store_si128(reinterpret_cast<__m128i*>(p), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(end - 4), v);
        return;
    }
#endif
    for (; count; --count)
        *at++ = color;
}

}  // namespace

namespace {

// The common part of two rectangles, each empty or with its corners in
// order; empty when they do not meet. Inline, as every fill asks it.
inline QRect Meet(const QRect& a, const QRect& b)
{
    return QRect(QPoint(std::max(a.left(), b.left()), std::max(a.top(), b.top())),
                 QPoint(std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom())));
}

}  // namespace

void CDC::Impl::FillClipped(const QRect& r, const PaintSource& src, int rop2)
{
    // One unit is a block of pixels on an image of a higher pixel ratio.
    const int ratio = image->PixelRatio();
    const int left = r.left() * ratio, right = (r.right() + 1) * ratio;
    if (src.kind == PaintSource::Solid && rop2 == R2_COPYPEN) {
        const size_t stride = static_cast<size_t>(image->Width());
        const int rows = r.height() * ratio;
        uint32_t* at = image->Row(r.top() * ratio) + left;
        if (right - left == 1) {
            // The sides of frames: a pixel a row, four rows a step.
            const uint32_t color = src.color;
            int i = 0;
            for (; i + 4 <= rows; i += 4, at += 4 * stride) {
                at[0] = color;
                at[stride] = color;
                at[2 * stride] = color;
                at[3 * stride] = color;
            }
            for (; i < rows; ++i, at += stride)
                *at = color;
            return;
        }
        for (int i = 0; i < rows; ++i, at += stride)
            FillRow(at, static_cast<size_t>(right - left), src.color);
        return;
    }
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int py = y * ratio; py < (y + 1) * ratio; ++py) {
            uint32_t* row = image->Row(py);
            for (int x = r.left(); x <= r.right(); ++x) {
                uint32_t c;
                if (!src.At(x, y, &c))
                    continue;
                for (int px = x * ratio; px < (x + 1) * ratio; ++px)
                    row[px] = rop2 == R2_COPYPEN ? c : ApplyRop2(rop2, c, row[px]);
            }
        }
    }
}

void CDC::Impl::FillImageRect(const QRect& r, const PaintSource& src, int rop2)
{
    if (vector) {
        VectorFill(r, src, rop2);
        return;
    }
    if (!image || r.isEmpty() || src.kind == PaintSource::None || rop2 == R2_NOP)
        return;
    const QRegion& clip = Clip();
    const QRect box = Meet(r, effBox);
    if (box.isEmpty())
        return;
    if (effSingle) {
        FillClipped(box, src, rop2);
        return;
    }
    // The clip's rectangles come in bands from the top: each one is filled
    // at most once, and the bands below the rectangle end the search.
    for (const QRect& c : clip) {
        if (c.top() > box.bottom())
            break;
        const QRect part = Meet(c, box);
        if (!part.isEmpty())
            FillClipped(part, src, rop2);
    }
}

// ---- one-pixel lines --------------------------------------------------------------------

const DashPattern* PatternFor(int style)
{
    static const DashPattern dash{2, {18, 6}};
    static const DashPattern dot{2, {3, 3}};
    static const DashPattern dashDot{4, {9, 6, 3, 6}};
    static const DashPattern dashDotDot{6, {9, 3, 3, 3, 3, 3}};
    switch (style) {
    case PS_DASH: return &dash;
    case PS_DOT: return &dot;
    case PS_DASHDOT: return &dashDot;
    case PS_DASHDOTDOT: return &dashDotDot;
    default: return nullptr;
    }
}

namespace {

// Whether pixel number n of a styled line is in an "on" run.
bool DashOn(const DashPattern* p, int n)
{
    int total = 0;
    for (int i = 0; i < p->count; ++i)
        total += p->runs[i];
    n %= total;
    for (int i = 0; i < p->count; ++i) {
        if (n < p->runs[i])
            return i % 2 == 0;
        n -= p->runs[i];
    }
    return true;
}

}  // namespace

void CDC::Impl::PenLine(int x0, int y0, int x1, int y1, bool lastPixel, int* styleCounter)
{
    const int style = s.pen.style & PS_STYLE_MASK;
    if (vector && style != PS_NULL) {
        VectorLines(QPolygon({QPoint(x0, y0), QPoint(x1, y1)}), false);
        return;
    }
    if (style == PS_NULL || !image)
        return;
    const DashPattern* dash = PatternFor(style);
    const uint32_t color = Px(s.pen.color);
    const uint32_t back = Px(s.bkColor);
    const bool opaqueGaps = s.bkMode == OPAQUE;
    const int rop2 = s.rop2;
    int counter = styleCounter ? *styleCounter : 0;

    // Level and upright solid lines, most of a form's, are filled as one
    // span: the same pixels without a clip test for each.
    if (!dash && rop2 == R2_COPYPEN && (x0 == x1 || y0 == y1)) {
        const int64_t run = std::max<int64_t>(std::llabs(int64_t(x1) - x0), std::llabs(int64_t(y1) - y0));
        const int length = static_cast<int>(std::min<int64_t>(run + (lastPixel ? 1 : 0), INT32_MAX / 2));
        if (length > 0) {
            PaintSource src;
            src.kind = PaintSource::Solid;
            src.color = color;
            if (y0 == y1)
                FillImageRect(QRect(x0 <= x1 ? x0 : x0 - length + 1, y0, length, 1), src, rop2);
            else
                FillImageRect(QRect(x0, y0 <= y1 ? y0 : y0 - length + 1, 1, length), src, rop2);
            counter += length;
        }
        if (styleCounter)
            *styleCounter = counter;
        return;
    }

    // Bresenham from the start point; the end point itself is not drawn.
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    int x = x0, y = y0;
    for (;;) {
        const bool atEnd = x == x1 && y == y1;
        if (atEnd && !lastPixel)
            break;
        if (!dash || DashOn(dash, counter))
            PutPixel(x, y, color, rop2);
        else if (opaqueGaps)
            PutPixel(x, y, back, rop2);
        ++counter;
        if (atEnd)
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    if (styleCounter)
        *styleCounter = counter;
}
