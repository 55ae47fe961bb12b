#include "tests/html/ControlPage.h"

#include <vector>

#include "platform/gdi/BmpDecode.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/gdi/Resources.h"

BEGIN_MESSAGE_MAP(ControlHost, CWnd)
    ON_MESSAGE(WM_TAX_GETFIELDMAXLEN, OnGetFieldMaxLen)
    ON_MESSAGE(WM_TAX_FIELDFOCUS, OnFieldFocus)
    ON_MESSAGE(WM_TAX_FIELDCHANGED, OnFieldChanged)
END_MESSAGE_MAP()

namespace {

std::vector<BYTE> Strip(int width, int height)
{
    CImageBuffer image(width, height);
    image.Fill(RGB(128, 128, 128));
    return EncodeBmp(image, 24);
}

}  // namespace

void RegisterControlBitmaps()
{
    // The radio strip holds two 15 x 15 images, the box strip four, a push
    // button's strip two of 60 x 20.
    static const std::vector<BYTE> radio = Strip(15, 30);
    static const std::vector<BYTE> box = Strip(15, 60);
    static const std::vector<BYTE> push = Strip(60, 40);
    static const ResourceEntry table[] = {
        {ResourceEntry::Bitmap, 0, "IDB_TAXRADIO", radio.data(), radio.size(), 0, 0},
        {ResourceEntry::Bitmap, 475, nullptr, box.data(), box.size(), 0, 0},
        {ResourceEntry::Bitmap, 0, "IDB_PAGEBUTTON", push.data(), push.size(), 0, 0},
    };
    static const bool once = (RegisterResources(table, 3), true);
    (void)once;
}
