// Windows-style scalar types, geometry and colours used throughout the program.
#pragma once

#include <cstdint>
#include <cstddef>
#include <iosfwd>

using BOOL = int32_t;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using LONG = int32_t;
using ULONG = uint32_t;
using SHORT = int16_t;
using USHORT = uint16_t;
using INT_PTR = intptr_t;
using UINT_PTR = uintptr_t;
using LONG_PTR = intptr_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using COLORREF = DWORD;
using LPCSTR = const char*;
using LPSTR = char*;
using LPCTSTR = const char*;
using LPTSTR = char*;

#ifndef TRUE
// The guard keeps a definition that an earlier header has already made.
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

constexpr WORD LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
// Takes bits 16 to 31 only, so the upper half of a 64-bit value is ignored.
constexpr WORD HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(uintptr_t v) { return static_cast<BYTE>(v & 0xFF); }
constexpr BYTE HIBYTE(uintptr_t v) { return static_cast<BYTE>((v >> 8) & 0xFF); }
// The first argument is the low half: MAKELONG(0x1234, 0x5678) is 0x56781234.
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16); }
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return MAKELONG(lo, hi); }
// The 32-bit value is widened without sign on 64-bit builds, so a packed negative y does not make
// the whole LPARAM negative. Read coordinates back with GET_X_LPARAM and GET_Y_LPARAM, which
// restore the sign.
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }
// Signed coordinates packed into an LPARAM, as mouse messages carry them.
constexpr int GET_X_LPARAM(LPARAM lp) { return static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lp))); }
// The cast through int16_t restores the sign: a high word of 0xFFFB reads as -5, not 65531.
constexpr int GET_Y_LPARAM(LPARAM lp) { return static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lp))); }

// Red sits in the lowest byte, so RGB(255, 128, 0) is 0x000080FF. Each component is masked to 8
// bits, so 256 wraps to 0 instead of spilling into the next colour.
constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
// The three getters ignore the top byte, so they also read the components of a PALETTERGB value.
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }
// Palette-relative colours carry bit 0x02000000; we draw them as plain colours.
constexpr COLORREF PALETTERGB(int r, int g, int b) { return 0x02000000u | RGB(r, g, b); }
// The low 16 bits hold an index, not colour components, so GetRValue and its fellows give no real
// colour for such a value.
constexpr COLORREF PALETTEINDEX(WORD i) { return 0x01000000u | i; }

// Multiplies two 32-bit values and divides by a third with a 64-bit
// intermediate, rounding half away from zero; -1 when the divisor is 0 or
// the result does not fit.
int MulDiv(int number, int numerator, int denominator);

struct POINT {
    LONG x = 0;
    LONG y = 0;
};

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};

// Edges, not a position and a size; right and bottom lie just outside the area.
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

// Adds operators but no fields to SIZE, so copying between the two loses nothing.
class CSize : public SIZE {
public:
    constexpr CSize() : SIZE{0, 0} {}
    constexpr CSize(int x, int y) : SIZE{x, y} {}
    constexpr CSize(SIZE s) : SIZE(s) {}
    bool operator==(const CSize& o) const { return cx == o.cx && cy == o.cy; }
    bool operator!=(const CSize& o) const { return !(*this == o); }
    CSize operator+(CSize o) const { return CSize(cx + o.cx, cy + o.cy); }
    CSize operator-(CSize o) const { return CSize(cx - o.cx, cy - o.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
    void operator+=(CSize o) { cx += o.cx; cy += o.cy; }
    void operator-=(CSize o) { cx -= o.cx; cy -= o.cy; }
};

// The operators keep positions and distances apart: a point plus or minus a size is a point, while
// a point minus a point is a size.
class CPoint : public POINT {
public:
    constexpr CPoint() : POINT{0, 0} {}
    constexpr CPoint(int x0, int y0) : POINT{x0, y0} {}
    constexpr CPoint(POINT p) : POINT(p) {}
    // Explicit, so that a plain integer is not silently unpacked as two coordinates.
    explicit CPoint(LPARAM lp) : POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)} {}
    void Offset(int dx, int dy) { x += dx; y += dy; }
    void Offset(CSize s) { x += s.cx; y += s.cy; }
    bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const CPoint& o) const { return !(*this == o); }
    CPoint operator+(CSize s) const { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(CSize s) const { return CPoint(x - s.cx, y - s.cy); }
    CSize operator-(CPoint p) const { return CSize(x - p.x, y - p.y); }
    CPoint operator-() const { return CPoint(-x, -y); }
    void operator+=(CSize s) { x += s.cx; y += s.cy; }
    void operator-=(CSize s) { x -= s.cx; y -= s.cy; }
};

// Nothing here forces left <= right or top <= bottom. Reversed edges are kept as given and count
// as empty until NormalizeRect swaps them.
class CRect : public RECT {
public:
    constexpr CRect() : RECT{0, 0, 0, 0} {}
    constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& r) : RECT(r) {}
    // Turns the size into edges: point (10, 20) with size 30 x 40 gives right 40 and bottom 60.
    // The type of the second argument alone separates this from the two-corner constructor.
    CRect(CPoint p, CSize s) : RECT{p.x, p.y, p.x + s.cx, p.y + s.cy} {}
    CRect(CPoint tl, CPoint br) : RECT{tl.x, tl.y, br.x, br.y} {}

    // MFC lets a rectangle stand where a RECT pointer is asked for.
    operator RECT*() { return this; }
    operator const RECT*() const { return this; }

    // Negative when the edges are reversed.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Division truncates toward zero, so edges 0 and 5 give 2, and edges -5 and 0 give -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // Weaker than IsRectNull: (5, 5)-(5, 9) has no width and so is empty, yet it is not null.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Half-open: the right and bottom edges are outside.
    bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    // Moves opposite edges together, so the size stays the same.
    void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    void OffsetRect(CSize s) { OffsetRect(s.cx, s.cy); }
    // The point's coordinates are taken as distances to move by, not as a target; MoveToXY takes a
    // target.
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    // Shifts by the distance from the present corner, so right and bottom follow and the size is
    // kept.
    void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
    void MoveToX(int x) { OffsetRect(x - left, 0); }
    void MoveToY(int y) { OffsetRect(0, y - top); }
    // Each side moves by the full amount, so a width of 10 inflated by dx = 2 becomes 14.
    void InflateRect(int dx, int dy) { left -= dx; top -= dy; right += dx; bottom += dy; }
    void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    // Deflating by more than half the size crosses the edges: a width of 4 deflated by 3 becomes
    // -2, which IsRectEmpty reports as empty.
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    // Swaps reversed edges. Call it before PtInRect or IntersectRect on a rectangle whose corners
    // may come in any order, since both find nothing in a reversed one.
    void NormalizeRect();
    // Both answer FALSE and leave an empty rectangle when there is nothing in common.
    BOOL IntersectRect(const RECT& a, const RECT& b);
    // The smallest rectangle around both sources. FALSE only when both are empty; a single empty
    // one adds nothing.
    BOOL UnionRect(const RECT& a, const RECT& b);
    // Takes b away from a only where the rest is still one rectangle; otherwise a is kept whole.
    // FALSE when nothing remains.
    BOOL SubtractRect(const RECT& a, const RECT& b);
    // Compares edges, so two empty rectangles at different places are unequal.
    bool operator==(const CRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const CRect& o) const { return !(*this == o); }
    CRect operator+(CPoint p) const { CRect r(*this); r.OffsetRect(p.x, p.y); return r; }
    CRect operator-(CPoint p) const { CRect r(*this); r.OffsetRect(-p.x, -p.y); return r; }
    // Yields the all-zero rectangle when the two do not overlap, so test the result with
    // IsRectEmpty.
    CRect operator&(const CRect& o) const { CRect r; r.IntersectRect(*this, o); return r; }
    CRect operator|(const CRect& o) const { CRect r; r.UnionRect(*this, o); return r; }
    void operator+=(CPoint p) { OffsetRect(p.x, p.y); }
    void operator-=(CPoint p) { OffsetRect(-p.x, -p.y); }
    // Passes this rectangle as source and target at once, which relies on IntersectRect finishing
    // its result before storing it.
    void operator&=(const CRect& o) { IntersectRect(*this, o); }
    void operator|=(const CRect& o) { UnionRect(*this, o); }
};

// Readable values in test failure messages.
std::ostream& operator<<(std::ostream& out, const CPoint& p);
std::ostream& operator<<(std::ostream& out, const CSize& s);
std::ostream& operator<<(std::ostream& out, const CRect& r);
