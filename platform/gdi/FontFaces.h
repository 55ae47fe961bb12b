// The faces the program's fonts are drawn in (Arial in Liberation Sans,
// Times New Roman in Liberation Serif, Courier New in Liberation Mono, the
// symbol faces in DejaVu Sans), as the system's font configuration has
// them, and what the program says when one is missing.
#pragma once

#include <vector>

#include "platform/base/CString.h"

struct FontFace {
    CString family;
    bool bold = false;
    bool italic = false;
    // "Liberation Serif Bold Italic"
    CString Name() const;
};

// Every face the drawing layer may ask for: each family in four styles.
std::vector<FontFace> MappedFontFaces();
// Those of faces the font configuration does not have; it draws them in a
// stand-in of other measures.
std::vector<FontFace> MissingFontFaces(const std::vector<FontFace>& faces = MappedFontFaces());
// The message about missing faces; empty when none is missing.
CString MissingFontFacesMessage(const std::vector<FontFace>& missing);
// Tells the user, through the program's message box, which faces are
// missing; says nothing when all are there. Run at start-up.
void ReportMissingFontFaces();
