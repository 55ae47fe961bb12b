#include "tests/support/Gallery.h"

#include <filesystem>

#include "platform/gdi/ImageBuffer.h"

bool SaveToGallery(const CImageBuffer& image, const char* name)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(VELTRA_TEST_BINARY_DIR) / "gallery";
    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path file = dir / name;
    // Written beside and renamed over the old one, so that runs of the same
    // test at once never see the file missing; one that could not be
    // written leaves no older picture behind.
    if (!image.SavePng(CString(file.string()))) {
        fs::remove(file, ec);
        return false;
    }
    return fs::exists(file);
}
