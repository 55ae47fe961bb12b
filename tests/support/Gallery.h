// The gallery: pictures of what the program draws, for a person to look at,
// written as PNGs under ${VELTRA_TEST_BINARY_DIR}/gallery/. Every picture a
// test keeps goes through here.
#pragma once

class CImageBuffer;

// Writes the picture as gallery/<name>, a PNG, in place of any older one.
// TRUE when the new file is there.
bool SaveToGallery(const CImageBuffer& image, const char* name);
