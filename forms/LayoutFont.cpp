/*
 * Unpacks a 32-bit font word into a LOGFONT and replaces a few lone letters in one symbol face.
 * The two functions share no state; the points SwapLayoutGlyph answers fit the extraPoints
 * argument of LayoutLogFont.
 */
#include "forms/LayoutFont.h"

#include <cstring>

#include "forms/LayoutFormat.h"

namespace {

uint8_t FaceOf(uint32_t word)
{
    return static_cast<uint8_t>(word & 0xFF);
}

}  // namespace

LayoutGlyph SwapLayoutGlyph(uint32_t fontWord, const CString& text)
{
    // The whole text must be one character, so a word that merely contains a t is left alone.
    if (FaceOf(fontWord) != layout::kFaceSymbolsSwapped || text.GetLength() != 1)
        return {text, 0};
    static const struct {
        char from, to;
        int points;
    } swaps[] = {{'t', 'i', 2}, {'g', 'w', 2}, {'q', '3', 4}, {'p', '4', 4}, {'u', 'u', 2}};
    // A lone t becomes i with 2 points added; the match is case-sensitive, so T stays as it is.
    for (const auto& s : swaps)
        if (text[0] == s.from)
            return {CString(s.to, 1), s.points};
    return {text, 0};
}

LOGFONT LayoutLogFont(uint32_t fontWord, int forcedWeight100, int extraPoints)
{
    LOGFONT lf;
    const int points = static_cast<int>(fontWord >> 8 & 0xFF) + extraPoints;
    const uint8_t style = static_cast<uint8_t>(fontWord >> 16 & 0xFF);
    // 10 points plus 2 extra give -240; a negative lfHeight asks for character height, not cell
    // height.
    lf.lfHeight = -points * 20;
    lf.lfWeight = static_cast<LONG>(fontWord >> 24 & 0xFF) * 100;
    if (forcedWeight100 != 0)
        lf.lfWeight = forcedWeight100 * 100;
    lf.lfUnderline = (style & layout::kUnderline) ? 1 : 0;
    lf.lfItalic = (style & layout::kItalic) ? 1 : 0;
    lf.lfStrikeOut = (style & layout::kStrikeOut) ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    const char* face = "";
    switch (FaceOf(fontWord)) {
    case layout::kFaceArial: face = "Arial"; break;
    case layout::kFaceWingdings:
        face = "Wingdings";
        lf.lfCharSet = SYMBOL_CHARSET;
        break;
    case layout::kFaceSymbolsSwapped:
        face = "NelcoSymbols";
        lf.lfCharSet = SYMBOL_CHARSET;
        // Set after the forced weight, which it therefore overrides.
        lf.lfWeight = 400;
        break;
    case layout::kFaceSymbols:
        face = "NelcoSymbols";
        lf.lfCharSet = SYMBOL_CHARSET;
        break;
    default: break;
    }
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}
