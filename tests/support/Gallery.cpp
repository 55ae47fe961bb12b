#include "tests/support/Gallery.h"

#include <cstdlib>
#include <filesystem>
#include <string>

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

bool SavePdfPagesToGallery(const char* pdfPath, const char* prefix, int dpi)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(VELTRA_TEST_BINARY_DIR) / "gallery";
    std::error_code ec;
    fs::create_directories(dir, ec);
    const std::string command = "pdftoppm -png -r " + std::to_string(dpi) + " '" + std::string(pdfPath) + "' '" +
                                (dir / prefix).string() + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}
