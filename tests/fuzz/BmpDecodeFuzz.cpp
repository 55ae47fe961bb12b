// Reads .bmp files and packed images (platform/gdi/BmpDecode): the
// program's own bitmaps and any .bmp file of its folders.
#include <cstdint>
#include <vector>

#include "platform/gdi/BmpDecode.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// A decoded image keeps its size and its pixels through a 24-bit file.
void CheckDecoded(const CImageBuffer& image, const BmpInfo& info)
{
    FUZZ_CHECK(image.Width() == info.width && image.Height() == info.height);
    FUZZ_CHECK(!image.IsEmpty());
    FUZZ_CHECK(info.bitsPerPixel > 8 || info.colorTable.size() <= (size_t{1} << info.bitsPerPixel));
    for (const bool topDown : {false, true}) {
        const std::vector<BYTE> file = EncodeBmp(image, 24, {}, topDown);
        CImageBuffer again;
        BmpInfo againInfo;
        FUZZ_CHECK(DecodeBmp(file.data(), file.size(), &again, &againInfo));
        FUZZ_CHECK(again == image);
        FUZZ_CHECK(againInfo.topDown == topDown);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzScratchSetup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CImageBuffer image;
    BmpInfo info;
    if (DecodeBmp(data, size, &image, &info))
        CheckDecoded(image, info);
    else
        FUZZ_CHECK(image.IsEmpty());

    CImageBuffer packed;
    BmpInfo packedInfo;
    if (DecodePackedDib(data, size, &packed, &packedInfo))
        CheckDecoded(packed, packedInfo);
    else
        FUZZ_CHECK(packed.IsEmpty());
    return 0;
}
