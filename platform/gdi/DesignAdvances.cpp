#include "platform/gdi/DesignAdvances.h"

#include <cstdlib>

namespace {

// FreeType's rounded a * b / c.
int64_t MulDiv(int64_t a, int64_t b, int64_t c)
{
    const bool negative = (a < 0) != (b < 0);
    const int64_t magnitude = c == 0 ? 0x7FFFFFFF : (std::llabs(a) * std::llabs(b) + c / 2) / c;
    return negative ? -magnitude : magnitude;
}

}  // namespace

DesignAdvances::DesignAdvances(const QByteArray& hhea, const QByteArray& hmtx, const QByteArray& maxp, int upem)
{
    if (upem <= 0 || hhea.size() < 36 || maxp.size() < 6)
        return;
    const auto* h = reinterpret_cast<const unsigned char*>(hhea.constData());
    const int count = (h[34] << 8) | h[35];
    const auto* g = reinterpret_cast<const unsigned char*>(maxp.constData());
    const uint32_t glyphs = (g[4] << 8) | g[5];
    // A face that claims no glyphs is left to Qt rather than given no widths.
    if (count == 0 || glyphs == 0 || hmtx.size() < count * 4)
        return;
    const auto* m = reinterpret_cast<const unsigned char*>(hmtx.constData());
    m_units.resize(count);
    for (int i = 0; i < count; ++i)
        m_units[i] = static_cast<uint16_t>((m[i * 4] << 8) | m[i * 4 + 1]);
    m_glyphs = glyphs;
    m_upem = upem;
}

double DesignAdvances::At(uint32_t glyph, int ppem) const
{
    if (glyph >= m_glyphs)
        return 0;
    const uint16_t units = m_units[glyph < m_units.size() ? glyph : m_units.size() - 1];
    // The size's scale in 16.16 of 1/64 pixels per unit, the linear advance
    // in 16.16 pixels, cut to 26.6 as Qt keeps it.
    const int64_t scale = MulDiv(int64_t{ppem} * 64, 0x10000, m_upem);
    const int64_t linear = MulDiv(units, scale, 64);
    return static_cast<double>(linear >> 10) / 64.0;
}
