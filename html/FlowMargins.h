// The floats and list indents of one block list, and the edges they leave
// the flow of text at a given y. Entries are kept in layout coordinates
// (bounds 0 .. layout width); when the list is drawn the bounds move to
// the drawing x and the same entries give the same edges shifted.
#pragma once

#include <vector>

class CHTMLImage;

struct CFlowFloat {
    // Left side: from the left bound to the right end of what the entry
    // takes, gap included. Right side: a negative offset from the right
    // bound to the left end of what it takes.
    int extent = 0;
    int firstY = 0;
    int endY = 0;   // exclusive
    int level = 0;  // 0 for a float, n for the indent of list level n

    bool Covers(int y) const { return firstY <= y && y < endY; }
};

class CHTMLFlowMargins {
public:
    // Each list level indents this much beyond the one before.
    static constexpr int kIndentPerLevel = 35;
    // An open indent runs to here, below anything a page holds.
    static constexpr int kOpenEnd = 9999999;

    CHTMLFlowMargins() = default;
    virtual ~CHTMLFlowMargins() = default;

    void Reset();
    // The entries stay; the list level goes back to 0.
    void SetBounds(int left, int right);
    int LeftEdge(int y) const;
    int RightEdge(int y) const;
    // side 1: left; any other: right.
    void AddFloat(int y, int width, int height, int side);
    // For an image with ALIGN LEFT or RIGHT: takes its width, HSPACE and
    // height and tells the image its x from the left bound.
    void AddFloatImage(int y, CHTMLImage& image);
    int FloatsBottom() const;
    // Largest end y + 1 of the floats of each side (0 when none).
    void SideBottoms(int* left, int* right) const;
    // Opens indents down to a deeper level from y on, or closes those
    // beyond a shallower one at y - 1.
    void SetListLevel(int y, int level);
    // 1 + the lowest end of the left entries reaching beyond the current
    // level's indent; 0 when there are none.
    int IndentFloatsBottom() const;

    int GetLayoutWidth() const { return m_layoutWidth; }
    void SetLayoutWidth(int width) { m_layoutWidth = width; }
    int GetDrawingWidth() const { return m_drawingWidth; }
    void SetDrawingWidth(int width) { m_drawingWidth = width; }
    int GetListLevel() const { return m_listLevel; }
    int GetLeftBound() const { return m_left; }
    int GetRightBound() const { return m_right; }
    const std::vector<CFlowFloat>& GetLeftEntries() const { return m_leftEntries; }
    const std::vector<CFlowFloat>& GetRightEntries() const { return m_rightEntries; }

private:
    int m_layoutWidth = 0;
    int m_drawingWidth = 0;
    std::vector<CFlowFloat> m_leftEntries;
    std::vector<CFlowFloat> m_rightEntries;
    int m_listLevel = 0;
    int m_left = 0;
    int m_right = 0;
};

// The margins a block list holds.
class CSectionFlowMargins : public CHTMLFlowMargins {};
