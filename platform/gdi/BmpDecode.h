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

// Writes a BMP file of the image: 24 bits per pixel, bottom-up; with
// bitsPerPixel 1, 4 or 8 and a colour table, an indexed file whose pixels
// take the nearest table entry; 32 writes BI_RGB 32-bit.
std::vector<BYTE> EncodeBmp(const CImageBuffer& image, int bitsPerPixel = 24,
                            const std::vector<RGBQUAD>& colorTable = {});
