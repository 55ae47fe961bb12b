/*
 * Works out how far floats and list indents push the text in from the two bounds at a given y.
 * Each new entry's extent is measured from the edge already in force at its first y, so an edge is
 * the innermost extent among the covering entries and not their sum. Indents share the left list
 * with the floats and are told apart by a level above 0.
 */
#include "html/FlowMargins.h"

#include <algorithm>

#include "html/HTMLImage.h"

void CHTMLFlowMargins::Reset()
{
    m_leftEntries.clear();
    m_rightEntries.clear();
}

void CHTMLFlowMargins::SetBounds(int left, int right)
{
    m_left = left;
    m_right = right;
    m_listLevel = 0;
}

int CHTMLFlowMargins::LeftEdge(int y) const
{
    bool any = false;
    int extent = 0;
    for (const CFlowFloat& f : m_leftEntries) {
        if (f.Covers(y)) {
            extent = any ? std::max(extent, f.extent) : f.extent;
            any = true;
        }
    }
    return m_left + extent;
}

int CHTMLFlowMargins::RightEdge(int y) const
{
    // Right extents are offsets below the bound, so the smallest reaches furthest in. With a bound
    // of 600 and entries of -100 and -150 the edge is 450.
    bool any = false;
    int extent = 0;
    for (const CFlowFloat& f : m_rightEntries) {
        if (f.Covers(y)) {
            extent = any ? std::min(extent, f.extent) : f.extent;
            any = true;
        }
    }
    return m_right + extent;
}

void CHTMLFlowMargins::AddFloat(int y, int width, int height, int side)
{
    // The new float stands beside those already at y: with the left edge 35 beyond the bound, a
    // width of 100 gives an extent of 135.
    if (side == 1)
        m_leftEntries.push_back(CFlowFloat{LeftEdge(y) - m_left + width, y, y + height, 0});
    else
        m_rightEntries.push_back(CFlowFloat{RightEdge(y) - m_right - width, y, y + height, 0});
}

void CHTMLFlowMargins::AddFloatImage(int y, CHTMLImage& image)
{
    const int w = image.GetWidth() + image.GetHSpace();
    const int h = image.GetHeight();
    if (image.GetAlign() == CHTMLImage::ALIGN_LEFT) {
        image.SetFloatX(LeftEdge(y) - m_left);
        m_leftEntries.push_back(CFlowFloat{image.GetFloatX() + w, y, y + h, 0});
    } else if (image.GetAlign() == CHTMLImage::ALIGN_RIGHT) {
        const int extent = RightEdge(y) - m_right - w;
        m_rightEntries.push_back(CFlowFloat{extent, y, y + h, 0});
        // The gap lies on the text side of the picture. With a bound of 600, a width of 100 and an
        // HSPACE of 10, the extent is -110 and the picture starts at 500.
        image.SetFloatX(extent + m_right + image.GetHSpace());
    }
}

int CHTMLFlowMargins::FloatsBottom() const
{
    int bottom = 0;
    for (const auto* side : {&m_leftEntries, &m_rightEntries})
        for (const CFlowFloat& f : *side)
            if (f.level == 0)
                bottom = std::max(bottom, f.endY);
    return bottom;
}

void CHTMLFlowMargins::SideBottoms(int* left, int* right) const
{
    auto bottomOf = [](const std::vector<CFlowFloat>& entries) {
        bool any = false;
        int bottom = 0;
        for (const CFlowFloat& f : entries) {
            if (f.level == 0) {
                bottom = any ? std::max(bottom, f.endY) : f.endY;
                any = true;
            }
        }
        return any ? bottom + 1 : 0;
    };
    if (left)
        *left = bottomOf(m_leftEntries);
    if (right)
        *right = bottomOf(m_rightEntries);
}

void CHTMLFlowMargins::SetListLevel(int y, int level)
{
    if (level > m_listLevel) {
        // Each level is pushed before the next is measured, so going from 0 to 2 with no floats
        // gives extents of 35 and 70.
        for (int l = m_listLevel + 1; l <= level; ++l)
            m_leftEntries.push_back(CFlowFloat{LeftEdge(y) - m_left + kIndentPerLevel, y, kOpenEnd, l});
    } else if (level < m_listLevel) {
        for (CFlowFloat& f : m_leftEntries) {
            if (f.level > level) {
                f.endY = y - 1;
                // A closed indent is not closed again by a later call, and from now on
                // FloatsBottom and SideBottoms count its end as they do a float's.
                f.level = 0;
            }
        }
    }
    m_listLevel = level;
}

int CHTMLFlowMargins::IndentFloatsBottom() const
{
    int indent = 0;
    // At level 0 the indent stays 0, so each left entry with a positive extent counts below.
    for (const CFlowFloat& f : m_leftEntries)
        if (m_listLevel > 0 && f.level == m_listLevel)
            indent = f.extent;
    bool any = false;
    int bottom = 0;
    for (const CFlowFloat& f : m_leftEntries) {
        if (f.extent > indent) {
            bottom = any ? std::max(bottom, f.endY) : f.endY;
            any = true;
        }
    }
    return any ? bottom + 1 : 0;
}
