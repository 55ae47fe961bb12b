/*
 * Combines pen or pattern, source and destination pixels bit by bit under GDI raster operation
 * codes. Frequent codes have direct formulas, and the others are worked out from the truth table
 * held in the code itself. RopUsesSource and RopUsesPattern examine the same table to tell which
 * inputs matter.
 */
#include "platform/gdi/DCImpl.h"

namespace {
constexpr uint32_t kRgb = 0x00FFFFFFu;
constexpr uint32_t kAlpha = 0xFF000000u;
}  // namespace

uint32_t ApplyRop2(int rop2, uint32_t p, uint32_t d)
{
    switch (rop2) {
    case R2_COPYPEN: return p | kAlpha;
    case R2_XORPEN: return ((p ^ d) & kRgb) | kAlpha;
    case R2_NOT: return (~d & kRgb) | kAlpha;
    case R2_NOP: return d;
    default: break;
    }
    // The code less one is the truth table over (pen, destination) bits.
    const unsigned t = static_cast<unsigned>(rop2 - 1) & 0xF;
    // Each set bit adds one term: R2_MASKPEN is 9, so t is 8 and only p & d remains.
    uint32_t r = 0;
    if (t & 8) r |= p & d;
    if (t & 4) r |= p & ~d;
    if (t & 2) r |= ~p & d;
    if (t & 1) r |= ~p & ~d;
    return (r & kRgb) | kAlpha;
}

uint32_t ApplyRop3(DWORD rop, uint32_t p, uint32_t s, uint32_t d)
{
    switch (rop) {
    case SRCCOPY: return s | kAlpha;
    case SRCAND: return ((s & d) & kRgb) | kAlpha;
    case SRCPAINT: return ((s | d) & kRgb) | kAlpha;
    case SRCINVERT: return ((s ^ d) & kRgb) | kAlpha;
    case PATCOPY: return p | kAlpha;
    case PATINVERT: return ((p ^ d) & kRgb) | kAlpha;
    case DSTINVERT: return (~d & kRgb) | kAlpha;
    case BLACKNESS: return kAlpha;
    case WHITENESS: return 0xFFFFFFFFu;
    default: break;
    }
    // Bit (P << 2 | S << 1 | D) of the operation's third byte gives the result.
    const unsigned t = (rop >> 16) & 0xFF;
    uint32_t r = 0;
    // With t = 0xBB only bits 2 and 6 are clear, the cases where S is 1 and D is 0, so the result
    // is ~s | d.
    for (unsigned i = 0; i < 8; ++i) {
        if (!(t & (1u << i)))
            continue;
        const uint32_t pp = (i & 4) ? p : ~p;
        const uint32_t ss = (i & 2) ? s : ~s;
        const uint32_t dd = (i & 1) ? d : ~d;
        r |= pp & ss & dd;
    }
    return (r & kRgb) | kAlpha;
}

namespace {

// Whether the operation's result changes with the given input bit.
bool Depends(DWORD rop, unsigned bit)
{
    const unsigned t = (rop >> 16) & 0xFF;
    // Flipping one bit of i compares two entries that differ in that input alone. SRCCOPY has the
    // table 0xCC: its two halves are equal, so the pattern is unused, while entries 0 and 2
    // differ, so the source counts.
    for (unsigned i = 0; i < 8; ++i)
        if (((t >> i) & 1) != ((t >> (i ^ bit)) & 1))
            return true;
    return false;
}

}  // namespace

bool RopUsesSource(DWORD rop)
{
    return Depends(rop, 2);
}

bool RopUsesPattern(DWORD rop)
{
    return Depends(rop, 4);
}
