/*
 * Turns colour text into a palette-relative COLORREF. The whole value is compared with the names
 * first, regardless of case; failing that, it is read as hex digits, starting after the first '#'
 * if there is one.
 */
#include "html/HTMLColor.h"

#include <cstdint>

namespace {

struct NamedColor {
    const char* name;
    COLORREF color;
};

// COLORREF order, with red in the low byte: MAROON is 0x000080, not 0x800000.
constexpr NamedColor kNamedColors[] = {
    {"BLACK", 0x000000}, {"MAROON", 0x000080}, {"GREEN", 0x008000}, {"OLIVE", 0x008080},
    {"NAVY", 0x800000},  {"PURPLE", 0x800080}, {"TEAL", 0x808000},  {"GRAY", 0x808080},
    {"SILVER", 0xC0C0C0}, {"RED", 0x0000FF},   {"LIME", 0x00FF00},  {"YELLOW", 0x00FFFF},
    {"BLUE", 0xFF0000},  {"FUCHSIA", 0xFF00FF}, {"AQUA", 0xFFFF00}, {"WHITE", 0xFFFFFF},
};

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace

BOOL ParseHTMLColor(const CString& value, COLORREF* out)
{
    if (value.IsEmpty())
        return FALSE;
    CString upper = value;
    upper.MakeUpper();
    for (const NamedColor& n : kNamedColors) {
        if (upper == n.name) {
            // The high byte 0x02 is the mark PALETTERGB sets, so both paths agree: "RED" and
            // "#FF0000" each give 0x020000FF.
            if (out)
                *out = 0x02000000u | n.color;
            return TRUE;
        }
    }
    const int hash = value.Find('#');
    const CString digits = hash >= 0 ? value.Mid(hash + 1) : value;
    // Only the last six digits can matter; unsigned wrap keeps long runs harmless.
    uint32_t rrggbb = 0;
    int count = 0;
    for (int i = 0; i < digits.GetLength(); ++i) {
        const int d = HexDigit(digits[i]);
        // The first other character ends the number; if it comes before any digit, count stays 0
        // and the call fails.
        if (d < 0)
            break;
        rrggbb = (rrggbb << 4) | static_cast<uint32_t>(d);
        ++count;
    }
    if (count == 0)
        return FALSE;
    if (out)
        *out = PALETTERGB((rrggbb >> 16) & 0xFF, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF);
    return TRUE;
}
