// Inside the drawing layer: how DrawText cuts text into lines, in device
// pixels of one font.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Types.h"
#include "platform/gdi/FontEngine.h"

struct LaidLine {
    std::string text;            // what is drawn: prefixes taken out, ellipsis added
    std::vector<int> advances;   // device advance of each character (tabs expanded)
    std::vector<int> underlined; // indexes into text of mnemonic characters
    int width = 0;
};

// Fills lines (reusing its storage) for DrawText's format flags and the
// width of the rectangle in device pixels.
void LayoutDrawText(const char* text, int count, UINT format, int maxWidth, const GdiFontEntry& font,
                    std::vector<LaidLine>& lines, size_t* lineCount);
