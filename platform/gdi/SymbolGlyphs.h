// Inside the drawing layer: what the symbol faces show for each byte.
#pragma once

#include <cstdint>

enum class SymbolFace { None, Wingdings, Symbol, Marlett, FormSymbols };

// The Unicode character drawn for a byte of a symbol face; 0 when the byte
// draws as its own Windows-1252 character.
char32_t SymbolGlyph(SymbolFace face, unsigned char byte);
