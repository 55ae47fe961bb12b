// Reads the .bmp files of the program's folders into the pictures it draws
// (kit/DIBitmap): loading, the palette of a 256-colour image, and every way
// of copying the picture into a context.
#include <cstdint>
#include <string>

#include "kit/DIBitmap.h"
#include "platform/base/Paths.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzScratchSetup();
    (void)DataFolder();  // made now, so that the input can be put in it
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    (void)CDIBitmap::GetColorTableSize(data, size);

    // The first bytes choose where the picture goes; the rest is the file.
    FuzzBytes in(data, size);
    const int x = in.Range(-80, 80), y = in.Range(-80, 80);
    const int width = in.Range(-8, 96), height = in.Range(-8, 96);
    const int xSrc = in.Range(-40, 80), ySrc = in.Range(-40, 80);
    const COLORREF key = in.U32();
    const std::string_view file = in.Rest();
    const std::string path =
        FuzzWriteFile("data/picture.bmp", reinterpret_cast<const uint8_t*>(file.data()), file.size());

    CDIBitmap bitmap;
    if (!bitmap.LoadFromFile(path.c_str())) {
        FUZZ_CHECK(!bitmap.IsLoaded() && bitmap.GetWidth() == 0 && bitmap.GetHeight() == 0);
        return 0;
    }
    FUZZ_CHECK(bitmap.GetWidth() > 0 && bitmap.GetHeight() > 0);
    FUZZ_CHECK((bitmap.GetPalette() != nullptr) == (bitmap.GetColorCount() == 256));

    CImageBuffer canvas(64, 48);
    CBitmap target;
    FUZZ_CHECK(target.CreateFromImage(canvas));
    CDC dc;
    FUZZ_CHECK(dc.CreateCompatibleDC(nullptr));
    CBitmap* old = dc.SelectObject(&target);
    bitmap.Draw(&dc, x, y);
    bitmap.DrawTransparent(&dc, x, y);
    bitmap.Blt(&dc, x, y, width, height, xSrc, ySrc);
    bitmap.BltCopy(&dc, x, y, width, height, xSrc, ySrc);
    bitmap.SetTransparentColor(key);
    bitmap.BltTransparent(&dc, x, y, width, height, xSrc, ySrc);
    bitmap.BltKeyToWhite(&dc, x, y, width, height, xSrc, ySrc);
    bitmap.SetPaletteSelected(dc.GetSafeHdc(), TRUE);
    bitmap.Draw(&dc, x, y);
    bitmap.SetPaletteSelected(dc.GetSafeHdc(), FALSE);
    (void)bitmap.IsKeyColorAt(xSrc, ySrc);
    dc.SelectObject(old);
    return 0;
}
