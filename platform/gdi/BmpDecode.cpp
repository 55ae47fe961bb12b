/*
 * Turns BMP bytes into an image buffer and an image buffer back into BMP bytes. DecodeBmp strips
 * the file header and DecodePackedDib starts at the image header; both hand over to Decode, which
 * checks header, masks, colour table and pixel range in that order before it allocates the image.
 * Pixels then go through a 256-entry lookup, a fixed byte order or the channel masks, depending on
 * depth. EncodeBmp sizes its whole output first and fills it in by offset, reducing colours
 * through Nearest when a table is used. Multi-byte fields are handled as little-endian, byte by
 * byte, so neither alignment nor host byte order matters.
 */
#include "platform/gdi/BmpDecode.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr size_t kFileHeaderSize = 14;
// Larger images are refused rather than allocated: nothing the program
// draws comes near this.
constexpr int64_t kMaxSide = 32768;
constexpr int64_t kMaxPixels = 64 * 1024 * 1024;

uint16_t U16(const BYTE* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const BYTE* p)
{
    // The casts come before the shifts because a BYTE promotes to signed int, where a top byte of
    // 0x80 or more shifted by 24 would reach the sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
int32_t S32(const BYTE* p) { return static_cast<int32_t>(U32(p)); }

// One colour channel of a 16- or 32-bit pixel: Set derives the position and largest value from the
// bit mask, and Get scales the channel to 0..255.
struct Mask {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;

    void Set(uint32_t m)
    {
        mask = m;
        shift = 0;
        max = 0;
        if (m == 0)
            return;
        // Ends only because a zero mask has already returned. For 0x7C00 the shift becomes 10 and
        // max 31.
        while (!((m >> shift) & 1))
            ++shift;
        max = m >> shift;
    }
    BYTE Get(uint32_t v) const
    {
        if (max == 0)
            return 0;
        // 64 bits, since a wide mask times 255 would overflow 32.
        const uint64_t c = (v & mask) >> shift;
        // Adding half of max rounds to nearest: with max 31, the value 16 gives (4080 + 15) / 31 =
        // 132, and 31 gives 255. A channel with an empty mask reads as 0.
        return static_cast<BYTE>((c * 255 + max / 2) / max);
    }
};

// pixelOffset: where the pixels start, or SIZE_MAX for "right after the
// colour table" (a packed image).
BOOL Decode(const BYTE* data, size_t size, size_t pixelOffset, CImageBuffer* out, BmpInfo* infoOut)
{
    if (!data || !out || size < 4)
        return FALSE;
    const uint32_t headerSize = U32(data);
    const bool core = headerSize == 12;
    if (!(core || headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 64 ||
          headerSize == 108 || headerSize == 124))
        return FALSE;
    // From here the fixed fields of either layout can be read without further checks: the 12-byte
    // header is read up to its end, the others up to byte 36 of at least 40.
    if (size < headerSize)
        return FALSE;

    int64_t width, height;
    int bits;
    uint32_t compression = BI_RGB;
    uint32_t colorsUsed = 0;
    if (core) {
        width = U16(data + 4);
        height = static_cast<int16_t>(U16(data + 6));
        if (U16(data + 8) != 1)
            return FALSE;
        bits = U16(data + 10);
    } else {
        width = S32(data + 4);
        height = S32(data + 8);
        if (U16(data + 12) != 1)
            return FALSE;
        bits = U16(data + 14);
        compression = U32(data + 16);
        colorsUsed = U32(data + 32);
    }
    const bool topDown = height < 0;
    // Height is held in 64 bits, so even the most negative 32-bit value can be negated.
    if (topDown)
        height = -height;
    // The sides are tested before the product, which keeps the multiplication small.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || width * height > kMaxPixels)
        return FALSE;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return FALSE;
    // Compressed images are not read; bit fields only describe 16 and 32 bits.
    if (compression == BI_BITFIELDS) {
        if (bits != 16 && bits != 32)
            return FALSE;
    } else if (compression != BI_RGB) {
        return FALSE;
    }

    size_t pos = headerSize;
    Mask red, green, blue;
    if (bits == 16) {
        red.Set(0x7C00);
        green.Set(0x03E0);
        blue.Set(0x001F);
    } else {
        red.Set(0x00FF0000);
        green.Set(0x0000FF00);
        blue.Set(0x000000FF);
    }
    if (compression == BI_BITFIELDS) {
        const BYTE* m;
        // A 40-byte header has its three masks behind it, so the colour table starts 12 bytes
        // later. Longer headers hold them inside, at byte 40, and are at least 52 bytes long, so
        // that read stays within the header.
        if (headerSize == 40) {
            if (size - pos < 12)
                return FALSE;
            m = data + pos;
            pos += 12;
        } else {
            m = data + 40;
        }
        red.Set(U32(m));
        green.Set(U32(m + 4));
        blue.Set(U32(m + 8));
        if (red.mask == 0 && green.mask == 0 && blue.mask == 0)
            return FALSE;
    }

    // Colour table.
    std::vector<RGBQUAD> table;
    const size_t entrySize = core ? 3 : 4;
    size_t entries = 0;
    if (bits <= 8) {
        const uint32_t full = 1u << bits;
        if (colorsUsed > full)
            return FALSE;
        // A count of 0 means a full table, for example 16 entries at 4 bits.
        entries = colorsUsed ? colorsUsed : full;
    } else {
        // An optional table beside true-colour pixels is skipped.
        if (colorsUsed > 256)
            return FALSE;
        entries = colorsUsed;
    }
    // Dividing the space left, rather than multiplying the count, avoids overflow; pos is at most
    // size here, so the subtraction cannot wrap.
    if ((size - pos) / entrySize < entries)
        return FALSE;
    if (bits <= 8) {
        table.resize(entries);
        for (size_t i = 0; i < entries; ++i) {
            const BYTE* e = data + pos + i * entrySize;
            table[i] = RGBQUAD{e[0], e[1], e[2], 0};
        }
    }
    pos += entries * entrySize;

    // A given offset may leave a gap after the table but may not point into it or past the data.
    if (pixelOffset == SIZE_MAX)
        pixelOffset = pos;
    else if (pixelOffset < pos || pixelOffset > size)
        return FALSE;
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, so (120 + 31) /
    // 32 * 4 = 16 bytes.
    const uint64_t stride = ((static_cast<uint64_t>(width) * static_cast<uint64_t>(bits) + 31) / 32) * 4;
    if (stride * static_cast<uint64_t>(height) > size - pixelOffset)
        return FALSE;

    // Built aside and moved to out at the end, so a refused image leaves the caller's buffer and
    // info untouched.
    CImageBuffer image(static_cast<int>(width), static_cast<int>(height));
    const BYTE* pixels = data + pixelOffset;
    const uint32_t black = CImageBuffer::ToPixel(RGB(0, 0, 0));
    // The table as pixels, every index past a short table black.
    uint32_t indexed[256];
    if (bits <= 8) {
        // All 256 entries are filled, so no index byte needs a range check in the pixel loops.
        for (size_t i = 0; i < 256; ++i)
            indexed[i] = i < table.size() ? CImageBuffer::ToPixel(RGB(table[i].rgbRed, table[i].rgbGreen,
                                                                      table[i].rgbBlue))
                                          : black;
    }
    const int w = static_cast<int>(width);
    for (int64_t row = 0; row < height; ++row) {
        const BYTE* src = pixels + stride * static_cast<uint64_t>(row);
        // Stored row 0 is the bottom line unless the height was negative.
        uint32_t* dst = image.Row(static_cast<int>(topDown ? row : height - 1 - row));
        switch (bits) {
        case 1:
        case 4: {
            const unsigned mask = (1u << bits) - 1;
            const int perByte = 8 / bits;
            for (int x = 0; x < w; ++x) {
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x
                // = 1 by 0; at 1 bit, x = 0 shifts by 7.
                const int shift = 8 - bits * (x % perByte + 1);
                dst[x] = indexed[(src[x / perByte] >> shift) & mask];
            }
            break;
        }
        case 8:
            for (int x = 0; x < w; ++x)
                dst[x] = indexed[src[x]];
            break;
        case 16:
            for (int x = 0; x < w; ++x) {
                const uint32_t v = U16(src + x * 2);
                dst[x] = CImageBuffer::ToPixel(RGB(red.Get(v), green.Get(v), blue.Get(v)));
            }
            break;
        case 24:
            for (int x = 0; x < w; ++x) {
                const BYTE* p = src + x * 3;
                dst[x] = CImageBuffer::ToPixel(RGB(p[2], p[1], p[0]));
            }
            break;
        case 32:
            for (int x = 0; x < w; ++x) {
                const uint32_t v = U32(src + x * 4);
                dst[x] = CImageBuffer::ToPixel(RGB(red.Get(v), green.Get(v), blue.Get(v)));
            }
            break;
        }
    }
    *out = std::move(image);
    if (infoOut) {
        infoOut->width = static_cast<int>(width);
        infoOut->height = static_cast<int>(height);
        infoOut->topDown = topDown;
        infoOut->bitsPerPixel = bits;
        infoOut->compression = compression;
        // Moving the table is fine here because the pixels were already looked up; it is empty
        // above 8 bits.
        infoOut->colorTable = std::move(table);
    }
    return TRUE;
}

// Writes in place, so the vector must already reach past at + 1.
void Put16(std::vector<BYTE>& v, size_t at, uint16_t x)
{
    v[at] = static_cast<BYTE>(x);
    v[at + 1] = static_cast<BYTE>(x >> 8);
}

void Put32(std::vector<BYTE>& v, size_t at, uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v[at + static_cast<size_t>(i)] = static_cast<BYTE>(x >> (8 * i));
}

// Picks the entry with the smallest squared RGB distance; on a tie the lower index wins, and an
// empty table gives 0. With black and white, grey 128 is 49152 from black and 48387 from white, so
// it becomes white.
unsigned Nearest(const std::vector<RGBQUAD>& table, COLORREF c)
{
    unsigned best = 0;
    long bestDistance = -1;
    for (unsigned i = 0; i < table.size(); ++i) {
        const long dr = long(table[i].rgbRed) - GetRValue(c);
        const long dg = long(table[i].rgbGreen) - GetGValue(c);
        const long db = long(table[i].rgbBlue) - GetBValue(c);
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

}  // namespace

BOOL DecodeBmp(const BYTE* data, size_t size, CImageBuffer* out, BmpInfo* info)
{
    // The 4 extra bytes let Decode read the size of the image header.
    if (!data || size < kFileHeaderSize + 4 || data[0] != 'B' || data[1] != 'M')
        return FALSE;
    const uint32_t offBits = U32(data + 10);
    // Some writers leave the offset 0; the pixels then follow the table.
    size_t pixelOffset = SIZE_MAX;
    if (offBits != 0) {
        if (offBits < kFileHeaderSize || offBits > size)
            return FALSE;
        // The file counts from its own start, Decode from the image header: 54 becomes 40.
        pixelOffset = offBits - kFileHeaderSize;
    }
    return Decode(data + kFileHeaderSize, size - kFileHeaderSize, pixelOffset, out, info);
}

BOOL DecodePackedDib(const BYTE* data, size_t size, CImageBuffer* out, BmpInfo* info)
{
    return Decode(data, size, SIZE_MAX, out, info);
}

std::vector<BYTE> EncodeBmp(const CImageBuffer& image, int bits, const std::vector<RGBQUAD>& colorTable, bool topDown)
{
    if (image.IsEmpty() || !(bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32))
        return {};
    std::vector<RGBQUAD> table;
    if (bits <= 8) {
        const size_t full = size_t(1) << bits;
        table = colorTable;
        if (table.empty()) {
            for (size_t i = 0; i < full; ++i) {
                // Spreads the greys evenly from 0 to 255: steps of 17 at 4 bits, just black and
                // white at 1 bit.
                const BYTE g = static_cast<BYTE>(i * 255 / (full - 1));
                table.push_back(RGBQUAD{g, g, g, 0});
            }
        }
        // Surplus entries are dropped so that an index fits in the pixel's bits; a shorter table
        // is kept and its length written to the header.
        if (table.size() > full)
            table.resize(full);
    }
    const int w = image.Width(), h = image.Height();
    const size_t stride = ((static_cast<size_t>(w) * static_cast<size_t>(bits) + 31) / 32) * 4;
    const size_t tableBytes = table.size() * 4;
    const size_t offset = kFileHeaderSize + 40 + tableBytes;
    // The zero fill matters: row padding and the fourth byte of 32-bit pixels are not written
    // later, and packed indexes are OR-ed in.
    std::vector<BYTE> out(offset + stride * static_cast<size_t>(h), 0);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, static_cast<uint32_t>(out.size()));
    Put32(out, 10, static_cast<uint32_t>(offset));
    Put32(out, 14, 40);
    Put32(out, 18, static_cast<uint32_t>(w));
    // A negative height marks top-down rows, as Decode reads it.
    Put32(out, 22, static_cast<uint32_t>(topDown ? -h : h));
    Put16(out, 26, 1);
    Put16(out, 28, static_cast<uint16_t>(bits));
    Put32(out, 30, BI_RGB);
    Put32(out, 34, static_cast<uint32_t>(stride * static_cast<size_t>(h)));
    Put32(out, 38, 3780);
    Put32(out, 42, 3780);
    Put32(out, 46, static_cast<uint32_t>(table.size()));
    for (size_t i = 0; i < table.size(); ++i) {
        BYTE* e = out.data() + kFileHeaderSize + 40 + i * 4;
        e[0] = table[i].rgbBlue;
        e[1] = table[i].rgbGreen;
        e[2] = table[i].rgbRed;
        e[3] = 0;
    }
    for (int y = 0; y < h; ++y) {
        BYTE* row = out.data() + offset + stride * static_cast<size_t>(topDown ? y : h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const COLORREF c = image.Pixel(x, y);
            switch (bits) {
            case 24:
                row[x * 3] = GetBValue(c);
                row[x * 3 + 1] = GetGValue(c);
                row[x * 3 + 2] = GetRValue(c);
                break;
            case 32:
                row[x * 4] = GetBValue(c);
                row[x * 4 + 1] = GetGValue(c);
                row[x * 4 + 2] = GetRValue(c);
                break;
            default: {
                const unsigned index = Nearest(table, c);
                const size_t bit = static_cast<size_t>(x) * static_cast<size_t>(bits);
                // Packs from the high bits down: at 4 bits, x = 3 starts at bit 12, which is byte
                // 1 with shift 8 - 4 - 4 = 0.
                row[bit / 8] |= static_cast<BYTE>(index << (8 - bits - bit % 8));
                break;
            }
            }
        }
    }
    return out;
}
