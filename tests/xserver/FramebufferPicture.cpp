/*
 * Turns a screen dump into an image in three steps: it decodes the header into 32-bit fields,
 * checks them against the file's size, then copies the pixels row by row. No pixel is read before
 * the checks pass. An empty image stands for failure, with the reason in an optional string, which
 * the gallery function reports as a test failure.
 */
#include "tests/xserver/FramebufferPicture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/gdi/ImageBuffer.h"
#include "tests/support/Gallery.h"

namespace {

// The dump's header: 25 32-bit fields, most significant byte first.
enum HeaderField {
    // The values are field positions, not byte offsets: kWidth is 4, so the width starts at byte
    // 16.
    kHeaderSize = 0,
    kFileVersion = 1,
    kPixmapFormat = 2,
    kWidth = 4,
    kHeight = 5,
    kByteOrder = 7,
    kBitsPerPixel = 11,
    kBytesPerLine = 12,
    kColorCount = 19,
    kFieldCount = 25,
};
constexpr uint32_t kZPixmap = 2;
constexpr size_t kColorEntrySize = 12;
constexpr uint32_t kLargest = 16384;

// The caller makes sure that at + 3 lies inside the bytes.
uint32_t BigEndian(const std::vector<unsigned char>& bytes, size_t at)
{
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
           uint32_t{bytes[at + 3]};
}

}  // namespace

CImageBuffer ReadFramebuffer(const std::filesystem::path& screenFile, std::string* why)
{
    auto fail = [why](const char* reason) {
        if (why)
            *why = reason;
        return CImageBuffer();
    };
    std::ifstream in(screenFile, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < kFieldCount * 4)
        return fail("shorter than its header");
    uint32_t field[kFieldCount];
    for (size_t i = 0; i < kFieldCount; ++i)
        field[i] = BigEndian(bytes, i * 4);
    if (field[kFileVersion] != 7 || field[kPixmapFormat] != kZPixmap || field[kBitsPerPixel] != 32)
        return fail("not a 32-bit ZPixmap dump");
    const uint32_t width = field[kWidth], height = field[kHeight];
    // The upper limit also keeps width * 4 far from overflow: at most 16384 * 4 = 65536.
    if (width == 0 || height == 0 || width > kLargest || height > kLargest || field[kBytesPerLine] < width * 4)
        return fail("a size out of range");
    // The colour table lies between header and pixels. The sum is done in 64 bits, as 32-bit
    // fields from a damaged file could wrap and pass the size check below.
    const uint64_t start = uint64_t{field[kHeaderSize]} + uint64_t{field[kColorCount]} * kColorEntrySize;
    if (start + uint64_t{field[kBytesPerLine]} * height > bytes.size())
        return fail("shorter than its pixels");
    const bool leastFirst = field[kByteOrder] == 0;
    CImageBuffer image(static_cast<int>(width), static_cast<int>(height));
    for (uint32_t y = 0; y < height; ++y) {
        // Rows are stepped by the dump's own line length, which may exceed width * 4 when lines
        // are padded.
        const unsigned char* row = bytes.data() + start + uint64_t{field[kBytesPerLine]} * y;
        for (uint32_t x = 0; x < width; ++x) {
            // Four bytes a pixel, one unused: p[3] with the least byte first, p[0] otherwise.
            const unsigned char* p = row + x * 4;
            // 0x00RRGGBB in the server's byte order.
            const uint32_t pixel = leastFirst ? (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0]
                                              : (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
            image.SetPixel(static_cast<int>(x), static_cast<int>(y), RGB(pixel >> 16, (pixel >> 8) & 0xFF, pixel & 0xFF));
        }
    }
    return image;
}

void SaveFramebufferToGallery(const std::filesystem::path& screenFile, const char* name)
{
    std::string why;
    const CImageBuffer image = ReadFramebuffer(screenFile, &why);
    if (image.IsEmpty()) {
        ADD_FAILURE() << screenFile << ": " << why;
        return;
    }
    EXPECT_TRUE(SaveToGallery(image, name)) << name;
}
