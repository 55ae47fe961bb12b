/*
 * Works out a bold Courier New height from the height of a value's box and keeps one font per
 * height. For and ForPixels share ValueFontHeight and Made but use separate maps, one keyed in
 * twips and one in pixels.
 */
#include "forms/ValueFonts.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/base/Types.h"
#include "platform/gdi/GdiObjects.h"

namespace {

constexpr int32_t kFullHeight = 200;  // 10 points
// A line of Courier New is about 8/7 of its character height; the rest of
// the ratio keeps the box's border clear.
constexpr int32_t kLineNum = 6, kLineDen = 7;
constexpr int32_t kSmallest = 80;  // 4 points, still a readable figure on screen
constexpr int32_t kTwipsPerInch = 1440;

}  // namespace

int32_t ValueFontHeight(int32_t boxHeight)
{
    // Widening first keeps the absolute value of the lowest int32_t in range.
    const int64_t box = std::llabs(int64_t(boxHeight));
    // A box of 210 gives 180; 240 gives 205, cut to 200; 70 gives 60, raised to 80.
    const int64_t fits = box * kLineNum / kLineDen;
    return static_cast<int32_t>(std::clamp<int64_t>(fits, kSmallest, kFullHeight));
}

CValueFonts::CValueFonts() = default;
CValueFonts::~CValueFonts() = default;

CFont* CValueFonts::For(int32_t boxHeight)
{
    return Made(m_fonts, ValueFontHeight(boxHeight));
}

CFont* CValueFonts::ForPixels(int boxPixels, int pixelsPerInch)
{
    if (pixelsPerInch <= 0)
        return nullptr;
    // At 96 pixels to the inch, a box of 16 pixels is 240 twips, which gives a height of 200 twips
    // and a font of 13 pixels.
    const int32_t twips = ValueFontHeight(static_cast<int32_t>(int64_t(boxPixels) * kTwipsPerInch / pixelsPerInch));
    return Made(m_pixelFonts, std::max(1, MulDiv(twips, pixelsPerInch, kTwipsPerInch)));
}

CFont* CValueFonts::Made(std::map<int32_t, std::unique_ptr<CFont>>& fonts, int32_t height)
{
    std::unique_ptr<CFont>& font = fonts[height];
    if (!font) {
        LOGFONT lf;
        // A negative lfHeight asks for the character height; a positive one would mean the whole
        // line cell.
        lf.lfHeight = -height;
        lf.lfWeight = 700;
        lf.lfCharSet = DEFAULT_CHARSET;
        std::strncpy(lf.lfFaceName, "Courier New", LF_FACESIZE - 1);
        font = std::make_unique<CFont>();
        if (!font->CreateFontIndirect(&lf)) {
            // Without the erase, the next call would find the entry and return a font that was
            // never created. The reference font is dead after this line.
            fonts.erase(height);
            return nullptr;
        }
    }
    // The map keeps ownership, so the pointer is good only as long as this CValueFonts.
    return font.get();
}
