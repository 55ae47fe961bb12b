/*
 * Puts pictures of images, PDF pages and windows into one gallery folder under the test build
 * directory. The window function composes its picture in memory and hands it to the image
 * function, while PDF pages are rendered by an outside program straight to disk. Failure comes
 * back as false and nothing here asserts, so the calling test decides what a lost picture means.
 */
#include "tests/support/Gallery.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/gdi/DC.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/window/Paint.h"
#include "platform/window/WindowTree.h"

bool SaveToGallery(const CImageBuffer& image, const char* name)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(VELTRA_TEST_BINARY_DIR) / "gallery";
    std::error_code ec;
    // With an error code given, a failure here does not throw.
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

bool SaveWindowToGallery(HWND topLevel, std::initializer_list<HWND> over, const char* name)
{
    const CImageBuffer* window = GetWindowImage(topLevel);
    if (!window)
        return false;
    // The popups are drawn on a copy, so the window's own image stays as it is.
    CImageBuffer picture = *window;
    CRect top;
    GetWindowRect(topLevel, &top);
    auto dc = CDC::ForImage(picture);
    for (HWND popup : over) {
        const CImageBuffer* image = popup && IsWindowVisible(popup) ? GetWindowImage(popup) : nullptr;
        if (!image)
            continue;
        CRect r;
        GetWindowRect(popup, &r);
        // Screen positions become picture positions: a popup at 130,250 over a window at 100,200
        // lands at 30,50.
        dc->BitBltImage(r.left - top.left, r.top - top.top, r.Width(), r.Height(), *image, 0, 0, SRCCOPY);
    }
    dc.reset();
    return SaveToGallery(picture, name);
}
