// Pictures of the virtual X server's screen, which Xvfb keeps in a file
// (-fbdir) as an XWD image: a 24-bit true-colour screen becomes a gallery
// picture.
#pragma once

#include <filesystem>
#include <string>

class CImageBuffer;

// The screen, or an empty image (and the reason) when the file is not a
// 32-bit-per-pixel ZPixmap dump of a sane size.
CImageBuffer ReadFramebuffer(const std::filesystem::path& screenFile, std::string* why = nullptr);
// The screen as gallery/<name>; a failure adds the reason to the test.
void SaveFramebufferToGallery(const std::filesystem::path& screenFile, const char* name);
