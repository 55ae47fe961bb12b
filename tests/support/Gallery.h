// The gallery: pictures of what the program draws, for a person to look at,
// written as PNGs under ${VELTRA_TEST_BINARY_DIR}/gallery/. Every picture a
// test keeps goes through here.
#pragma once

#include <initializer_list>

#include "platform/window/Handle.h"

class CImageBuffer;

// Writes the picture as gallery/<name>, a PNG, in place of any older one.
// TRUE when the new file is there.
bool SaveToGallery(const CImageBuffer& image, const char* name);
// The pages of a PDF as gallery/<prefix>-<page>.png, by pdftoppm at the
// resolution given; FALSE when pdftoppm is missing or wrote nothing.
bool SavePdfPagesToGallery(const char* pdfPath, const char* prefix, int dpi = 50);
// The top-level window's picture with other top-level windows over it (a
// dropped list, a menu) where they stand on the screen, as gallery/<name>.
bool SaveWindowToGallery(HWND topLevel, std::initializer_list<HWND> over, const char* name);
