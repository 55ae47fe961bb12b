#pragma once
// The font of field values on screen, sized by each record's own box: bold
// "Courier New" of 10 points where the box holds a 10-point line, smaller
// where the layout's rows are lower, so that a value stays on its line and
// off the labels under it. Fonts are made once per height and kept.
#include <cstdint>
#include <map>
#include <memory>

class CFont;

// The character height (twips, positive) of the value font for a box of
// that height (either sign): at most 200, a line of it fits the box.
int32_t ValueFontHeight(int32_t boxHeight);

class CValueFonts {
public:
    CValueFonts();
    ~CValueFonts();
    CValueFonts(const CValueFonts&) = delete;
    CValueFonts& operator=(const CValueFonts&) = delete;

    // The font for a box of that height; null when it cannot be made.
    CFont* For(int32_t boxHeight);
    // The same in pixels, for the field editor over a box of that many
    // pixels on a screen of that many pixels to the inch.
    CFont* ForPixels(int boxPixels, int pixelsPerInch);

private:
    CFont* Made(std::map<int32_t, std::unique_ptr<CFont>>& fonts, int32_t height);

    std::map<int32_t, std::unique_ptr<CFont>> m_fonts;
    std::map<int32_t, std::unique_ptr<CFont>> m_pixelFonts;
};
