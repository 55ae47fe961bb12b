// Windows-1252 is the program's text encoding; Unicode appears only at the
// edges (the display toolkit, file names from the system, the clipboard).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Every byte maps to one code point. The five bytes Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the
// same value, so that any byte string survives a round trip.
char32_t Cp1252ToCodePoint(unsigned char byte);
// The byte for a code point, or -1 when Windows-1252 has none.
int CodePointToCp1252(char32_t codePoint);

std::string Cp1252ToUtf8(std::string_view text);
// Code points without a Windows-1252 byte, and every byte of an invalid
// UTF-8 sequence, become '?'.
std::string Utf8ToCp1252(std::string_view text);
