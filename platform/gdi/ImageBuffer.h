// A 32-bit image in memory: one uint32_t per pixel, 0xFFRRGGBB, rows top
// to bottom with no padding. Screen backing images, memory bitmaps and
// decoded resources all live in one of these.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CImageBuffer {
public:
    CImageBuffer() = default;
    CImageBuffer(int width, int height) { Resize(width, height); }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsEmpty() const { return m_width <= 0 || m_height <= 0; }
    CSize Size() const { return CSize(m_width, m_height); }

    // Pixels along each side of one unit that DCs draw in: a window's
    // backing image on a screen of device pixel ratio 2 has 2 by 2 pixels
    // for each of the window's 96-dpi units. Sizes above stay in pixels.
    int PixelRatio() const { return m_ratio; }
    void SetPixelRatio(int ratio) { m_ratio = ratio < 1 ? 1 : ratio; }
    CSize UnitSize() const { return CSize(m_width / m_ratio, m_height / m_ratio); }

    // Out-of-range reads answer CLR_INVALID (0xFFFFFFFF); writes are ignored.
    COLORREF Pixel(int x, int y) const;
    void SetPixel(int x, int y, COLORREF color);

    // Raw access for the drawing code and the screen host.
    uint32_t* Bits() { return m_bits.data(); }
    const uint32_t* Bits() const { return m_bits.data(); }
    uint32_t* Row(int y) { return m_bits.data() + static_cast<size_t>(y) * static_cast<size_t>(m_width); }
    const uint32_t* Row(int y) const { return m_bits.data() + static_cast<size_t>(y) * static_cast<size_t>(m_width); }
    int BytesPerLine() const { return m_width * 4; }

    // New size; the contents are not kept (the pixels become black).
    // Negative sizes count as 0.
    void Resize(int width, int height);
    // New size, every pixel of that colour: one pass, in the storage it had
    // when that is large enough.
    void Resize(int width, int height, COLORREF color);
    // Storage for an image of that size, the pixels untouched.
    void Reserve(int width, int height);
    void Fill(COLORREF color);
    void FillRect(const RECT& rect, COLORREF color);

    // Writes the image as a PNG file (new, then renamed over the old one).
    BOOL SavePng(const CString& path) const;

    bool operator==(const CImageBuffer& o) const
    {
        return m_width == o.m_width && m_height == o.m_height && m_bits == o.m_bits;
    }

    // Conversions between a COLORREF (0x00BBGGRR) and a stored pixel.
    static constexpr uint32_t ToPixel(COLORREF c)
    {
        return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
    }
    static constexpr COLORREF FromPixel(uint32_t p)
    {
        return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
    }

private:
    int m_width = 0;
    int m_height = 0;
    int m_ratio = 1;
    std::vector<uint32_t> m_bits;
};
