// A face's glyph advances at a pixel size, worked out from its horizontal
// metrics table in the fixed-point steps a glyph load takes, so that they
// equal the advances Qt gives with design metrics without loading a glyph
// (which costs an outline load for each of them).
#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

class DesignAdvances {
public:
    DesignAdvances() = default;
    // hhea, hmtx and maxp: the face's tables as the font file holds them;
    // upem: its units per em. Tables too short for what they claim leave it
    // empty.
    DesignAdvances(const QByteArray& hhea, const QByteArray& hmtx, const QByteArray& maxp, int upem);

    bool IsEmpty() const { return m_units.empty(); }
    // The advance of glyph at ppem pixels per em, in pixels (a multiple of
    // 1/64); a glyph past the table's end takes its last advance, one the
    // face does not have none.
    double At(uint32_t glyph, int ppem) const;

private:
    std::vector<uint16_t> m_units;
    uint32_t m_glyphs = 0;
    int m_upem = 0;
};
