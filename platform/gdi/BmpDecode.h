// Reading and writing BMP images. Every size and offset in a file is
// checked against the data; a damaged file answers FALSE and reads nothing
// past its end.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/base/Types.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ImageBuffer.h"

struct RGBQUAD {
    BYTE rgbBlue = 0;
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
};

constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;
constexpr DWORD BI_BITFIELDS = 3;

struct BmpInfo {
    int width = 0;
    int height = 0;          // always positive; topDown tells the order
    bool topDown = false;
    int bitsPerPixel = 0;
    DWORD compression = BI_RGB;
    std::vector<RGBQUAD> colorTable;  // as stored (1, 4, 8 bits)
};

// A whole .bmp file: the 14-byte file header, then a packed image.
BOOL DecodeBmp(const BYTE* data, size_t size, CImageBuffer* out, BmpInfo* info = nullptr);
// A packed image (header, colour table, pixels) without the file header;
// the pixels follow the colour table.
BOOL DecodePackedDib(const BYTE* data, size_t size, CImageBuffer* out, BmpInfo* info = nullptr);

// Writes a BMP file of the image (BITMAPINFOHEADER, BI_RGB): 24 or 32 bits
// per pixel; or 1, 4 or 8 with a colour table (a grey ramp when none is
// given), each pixel taking the nearest table entry. Rows go bottom-up
// unless topDown. Answers an empty vector for an empty image or a depth it
// cannot write.
std::vector<BYTE> EncodeBmp(const CImageBuffer& image, int bitsPerPixel = 24,
                            const std::vector<RGBQUAD>& colorTable = {}, bool topDown = false);
