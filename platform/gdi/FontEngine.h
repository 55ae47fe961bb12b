// Inside the drawing layer: a LOGFONT resolved to glyphs and metrics at one
// device height. Entries are cached for the run and never freed, so DCs
// and fonts may keep pointers to them.
#pragma once

#include <QRawFont>

#include <array>
#include <bitset>
#include <cstdint>

#include "platform/base/CString.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SymbolGlyphs.h"

struct GdiFontEntry {
    QRawFont raw;
    bool fixedMetrics = false;   // the test font's exact widths
    TEXTMETRIC tm;
    int underlinePos = 1;        // top of the underline, below the baseline
    int underlineSize = 1;
    int strikePos = 3;           // top of the strike-out line, above the baseline
    int strikeSize = 1;
    std::array<uint32_t, 256> glyph{};   // 0: nothing drawn
    std::array<int, 256> advance{};      // device pixels
    std::array<float, 256> glyphShift{}; // centres glyphs in fixed-metric cells
    CString face;                        // the face asked for

    // How far a glyph's ink reaches from its pen position on the baseline
    // (left and right of it, above and below), in device pixels. Measured
    // the first time it is asked for: most fonts are made for their metrics
    // and draw few of their glyphs, and measuring loads the glyph.
    struct Ink {
        float left = 0;
        float right = 0;
        float above = 0;
        float below = 0;
    };
    const Ink& InkOf(unsigned char c) const;

    int Advance(unsigned char c) const { return advance[c]; }
    int Width(const char* text, int count) const
    {
        int w = 0;
        for (int i = 0; i < count; ++i)
            w += advance[static_cast<unsigned char>(text[i])];
        return w;
    }

private:
    mutable std::array<Ink, 256> ink{};
    mutable std::bitset<256> inkKnown;
};

// heightPx: the LOGFONT height converted to device pixels, keeping its sign
// (negative = character height, positive = cell height, 0 = default).
const GdiFontEntry* ResolveFont(const LOGFONT& font, int heightPx);

// A face found through the system's font configuration, and whether it is
// the one asked for rather than a stand-in (FontFaces.cpp). family is one of
// MappedFamily's: 0 sans, 1 serif, 2 mono, 3 the symbol stand-in.
QRawFont LoadFace(const char* family, bool bold, bool italic, bool* installed);
const char* MappedFamily(int family);

// Bumped whenever the test-metrics switch changes, so cached entries of
// fonts are looked up again.
uint32_t FontEpoch();

struct FontAccess {
    static const GdiFontEntry* Entry(const CFont& font, int heightPx)
    {
        if (!font.m_entry || font.m_entryHeight != heightPx || font.m_entryEpoch != FontEpoch()) {
            font.m_entry = ResolveFont(font.m_log, heightPx);
            font.m_entryHeight = heightPx;
            font.m_entryEpoch = FontEpoch();
        }
        return font.m_entry;
    }
};
