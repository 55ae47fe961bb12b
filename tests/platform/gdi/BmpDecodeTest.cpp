// BMP reading: every depth and row order, bit fields, the old core header,
// and damaged files that must fail without reading past their end.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/BmpDecode.h"

namespace {

// Known pixel patterns go through EncodeBmp and back, and headers built by hand cover layouts that
// the round trip does not. Sample makes the pattern, DecodeExact hands DecodeBmp a copy of the
// file, and the resulting pixels are compared with the pattern. Put16 and Put32 place header
// fields at byte offsets from the start of the file. The failure tests begin with a good file and
// either cut it short or change one field.
CImageBuffer Sample(int w, int h, const std::vector<COLORREF>& colours)
{
    CImageBuffer img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.SetPixel(x, y, colours[static_cast<size_t>(x * 7 + y * 3) % colours.size()]);
    return img;
}

// RGBQUAD stores blue first while COLORREF keeps red in its low byte, so the channels are swapped
// here. Entries keep the order of the input, so a colour's position is its index.
std::vector<RGBQUAD> Table(const std::vector<COLORREF>& colours)
{
    std::vector<RGBQUAD> t;
    for (COLORREF c : colours)
        t.push_back(RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0});
    return t;
}

// Writes little-endian, as BMP fields are stored: 0x00332211 becomes 11 22 33 00. The vector must
// already reach at + 3, since nothing here grows it.
void Put32(std::vector<BYTE>& v, size_t at, uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v[at + static_cast<size_t>(i)] = static_cast<BYTE>(x >> (8 * i));
}

void Put16(std::vector<BYTE>& v, size_t at, uint16_t x)
{
    v[at] = static_cast<BYTE>(x);
    v[at + 1] = static_cast<BYTE>(x >> 8);
}

// Decodes from a heap block of exactly the file's size, so that any read
// past the end is caught by the address checker.
BOOL DecodeExact(const std::vector<BYTE>& file, size_t size, CImageBuffer* out, BmpInfo* info = nullptr)
{
    // A size of 0 still gets a one-byte block, so the decoder sees a real pointer with no data;
    // the copy is then skipped.
    std::unique_ptr<BYTE[]> block(new BYTE[size == 0 ? 1 : size]);
    if (size)
        std::memcpy(block.get(), file.data(), size);
    return DecodeBmp(block.get(), size, out, info);
}

const std::vector<COLORREF> kColours = {RGB(0, 0, 0),     RGB(255, 255, 255), RGB(255, 0, 0),   RGB(0, 128, 0),
                                         RGB(0, 0, 255),   RGB(255, 0, 255),   RGB(12, 34, 56),  RGB(200, 100, 50),
                                         RGB(1, 2, 3),     RGB(90, 90, 90),    RGB(250, 240, 5), RGB(5, 240, 250),
                                         RGB(128, 0, 128), RGB(64, 64, 0),     RGB(0, 64, 64),   RGB(33, 66, 99)};

}  // namespace

TEST(GdiBmp, EveryDepthBothRowOrders)
{
    struct Case {
        int bits;
        size_t colours;
    };
    // A row of 13 pixels takes 2, 7, 13 and 39 bytes at 1, 4, 8 and 24 bits, padded to 4, 8, 16
    // and 40; at 32 bits its 52 bytes need no padding. One bit gets two colours so that the round
    // trip loses nothing.
    const Case cases[] = {{1, 2}, {4, 16}, {8, 16}, {24, 16}, {32, 16}};
    for (const Case& c : cases) {
        const std::vector<COLORREF> colours(kColours.begin(), kColours.begin() + static_cast<long>(c.colours));
        // Odd widths exercise the row padding.
        const CImageBuffer img = Sample(13, 5, colours);
        for (const bool topDown : {false, true}) {
            const std::vector<BYTE> file = EncodeBmp(img, c.bits, c.bits <= 8 ? Table(colours) : std::vector<RGBQUAD>{}, topDown);
            ASSERT_FALSE(file.empty());
            CImageBuffer out;
            BmpInfo info;
            ASSERT_TRUE(DecodeExact(file, file.size(), &out, &info)) << c.bits << " top-down " << topDown;
            EXPECT_EQ(out, img) << c.bits << " top-down " << topDown;
            EXPECT_EQ(info.bitsPerPixel, c.bits);
            EXPECT_EQ(info.topDown, topDown);
            // The table keeps the count it was written with: 16 entries at 8 bits, not 256.
            EXPECT_EQ(info.colorTable.size(), c.bits <= 8 ? c.colours : 0u);
            // The packed image without the file header reads the same.
            CImageBuffer packed;
            ASSERT_TRUE(DecodePackedDib(file.data() + 14, file.size() - 14, &packed));
            EXPECT_EQ(packed, img);
        }
    }
}

TEST(GdiBmp, BitFieldsAndCoreHeader)
{
    // 32 bits with the colours in swapped positions: red in the low byte.
    const int w = 3, h = 2;
    std::vector<BYTE> f(14 + 40 + 12 + static_cast<size_t>(w * h * 4), 0);
    f[0] = 'B';
    f[1] = 'M';
    Put32(f, 10, 14 + 40 + 12);
    Put32(f, 14, 40);
    Put32(f, 18, w);
    // A negative height puts the top row first in the file, so i counts pixels in reading order:
    // (2, 1) is i = 5, and its low byte is 0x11 + 5 = 0x16.
    Put32(f, 22, static_cast<uint32_t>(-h));
    Put16(f, 26, 1);
    Put16(f, 28, 32);
    Put32(f, 30, BI_BITFIELDS);
    Put32(f, 54, 0x000000FF);
    Put32(f, 58, 0x0000FF00);
    Put32(f, 62, 0x00FF0000);
    for (int i = 0; i < w * h; ++i)
        Put32(f, 66 + static_cast<size_t>(i) * 4, 0x00332211u + static_cast<uint32_t>(i));
    CImageBuffer out;
    ASSERT_TRUE(DecodeExact(f, f.size(), &out));
    EXPECT_EQ(out.Pixel(0, 0), RGB(0x11, 0x22, 0x33));
    EXPECT_EQ(out.Pixel(2, 1), RGB(0x16, 0x22, 0x33));

    // 16 bits, 5-6-5.
    std::vector<BYTE> g(14 + 40 + 12 + 4, 0);
    g[0] = 'B';
    g[1] = 'M';
    Put32(g, 10, 14 + 40 + 12);
    Put32(g, 14, 40);
    Put32(g, 18, 2);
    Put32(g, 22, 1);
    Put16(g, 26, 1);
    Put16(g, 28, 16);
    Put32(g, 30, BI_BITFIELDS);
    Put32(g, 54, 0xF800);
    Put32(g, 58, 0x07E0);
    Put32(g, 62, 0x001F);
    Put16(g, 66, 0xF800);
    // Green 63 and blue 31 are full scale and must widen to 255; a plain left shift would give 252
    // and 248.
    Put16(g, 68, 0x07FF);
    ASSERT_TRUE(DecodeExact(g, g.size(), &out));
    EXPECT_EQ(out.Pixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(out.Pixel(1, 0), RGB(0, 255, 255));

    // The 12-byte core header with a three-byte colour table.
    std::vector<BYTE> c(14 + 12 + 6 + 4, 0);
    c[0] = 'B';
    c[1] = 'M';
    Put32(c, 10, 14 + 12 + 6);
    Put32(c, 14, 12);
    // The core header holds width and height in 16 bits each, which puts the planes at 22, the
    // depth at 24 and the colour table at 26.
    Put16(c, 18, 2);
    Put16(c, 20, 1);
    Put16(c, 22, 1);
    Put16(c, 24, 1);
    const BYTE table[6] = {0xFF, 0, 0, 0, 0, 0xFF};  // blue, red
    std::memcpy(c.data() + 26, table, 6);
    c[32] = 0x40;  // pixels 0 and 1: indexes 0 and 1
    ASSERT_TRUE(DecodeExact(c, c.size(), &out));
    EXPECT_EQ(out.Pixel(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(out.Pixel(1, 0), RGB(255, 0, 0));
}

TEST(GdiBmp, EveryTruncationFailsCleanly)
{
    const CImageBuffer img = Sample(9, 4, kColours);
    for (const int bits : {1, 4, 8, 24, 32}) {
        const std::vector<BYTE> file = EncodeBmp(img, bits, bits <= 8 ? Table(kColours) : std::vector<RGBQUAD>{});
        CImageBuffer out;
        // In all but the 32-bit file the last byte is row padding: 9 pixels at 8 bits take 9
        // bytes, padded to 12. Losing nothing but padding must fail too.
        for (size_t n = 0; n < file.size(); ++n) {
            out.Resize(1, 1);
            EXPECT_FALSE(DecodeExact(file, n, &out)) << bits << " bits cut to " << n;
            EXPECT_EQ(out.Width(), 1) << "a failed read leaves the output alone";
        }
        // The whole file must load, or the failures above would say nothing about the cut.
        EXPECT_TRUE(DecodeExact(file, file.size(), &out));
    }
}

TEST(GdiBmp, LyingHeadersFail)
{
    const std::vector<BYTE> good = EncodeBmp(Sample(4, 4, kColours), 8, Table(kColours));
    struct Lie {
        const char* what;
        size_t at;
        int bytes;
        uint32_t value;
    };
    // The good file has 54 bytes of headers, 64 of colour table and 16 of pixels, 134 in all, with
    // pixels from 118. So offset 62 lands inside the table, a 124-byte header would end at 138, 40
    // rows of 4 bytes need 160, and 256 colours need 1024. Height 0x80000000 has no positive
    // counterpart in 32 bits.
    const Lie lies[] = {
        {"magic", 0, 2, 0x5858},
        {"pixel offset past the end", 10, 4, 100000},
        {"pixel offset inside the headers", 10, 4, 20},
        {"pixel offset inside the colour table", 10, 4, 14 + 40 + 8},
        {"unknown header size", 14, 4, 20},
        {"header larger than the file", 14, 4, 124},
        {"zero width", 18, 4, 0},
        {"negative width", 18, 4, static_cast<uint32_t>(-4)},
        {"huge width", 18, 4, 0x7FFFFFFF},
        {"zero height", 22, 4, 0},
        {"height past the pixels", 22, 4, 40},
        {"huge negative height", 22, 4, 0x80000000u},
        {"two planes", 26, 2, 2},
        {"seven bits", 28, 2, 7},
        {"run-length compression", 30, 4, BI_RLE8},
        {"bit fields on 8 bits", 30, 4, BI_BITFIELDS},
        {"unknown compression", 30, 4, 9},
        {"more colours than 8 bits hold", 46, 4, 300},
        {"colour table past the end", 46, 4, 256},
    };
    for (const Lie& lie : lies) {
        std::vector<BYTE> f = good;
        if (lie.bytes == 2)
            Put16(f, lie.at, static_cast<uint16_t>(lie.value));
        else
            Put32(f, lie.at, lie.value);
        CImageBuffer out;
        EXPECT_FALSE(DecodeExact(f, f.size(), &out)) << lie.what;
    }
    // A short table is legal; indexes past it draw black.
    std::vector<BYTE> f = good;
    Put32(f, 46, 2);
    Put32(f, 10, 14 + 40 + 8);
    // Keeps the headers and two table entries, then appends the pixels from offset 118 of the good
    // file, so that they follow at the new offset 62.
    std::vector<BYTE> shortTable(f.begin(), f.begin() + 14 + 40 + 8);
    shortTable.insert(shortTable.end(), good.begin() + 14 + 40 + 16 * 4, good.end());
    CImageBuffer out;
    ASSERT_TRUE(DecodeExact(shortTable, shortTable.size(), &out));
    EXPECT_EQ(out.Pixel(0, 0), kColours[0]);
    // In the full table index 7 is RGB(200, 100, 50), so black here can only come from the missing
    // entry.
    EXPECT_EQ(out.Pixel(1, 0), RGB(0, 0, 0));  // index 7
    // A zero pixel offset means "after the colour table".
    std::vector<BYTE> zero = good;
    Put32(zero, 10, 0);
    EXPECT_TRUE(DecodeExact(zero, zero.size(), &out));
    EXPECT_FALSE(DecodeBmp(nullptr, 100, &out));
}
