// A horizontal rule: a shaded (sunken) line, or a bar of its COLOR, across
// the flow at its y or across the WIDTH it asks for, centred.
#pragma once

#include "html/HTMLAttributes.h"
#include "html/SectionBase.h"

class CHorzLine : public CSectionBase {
    DECLARE_SECTION_CLASS(CHorzLine)
public:
    static constexpr int kDefaultSize = 2;
    static constexpr int kMaxSize = 20;
    // A rule without WIDTH stays this far inside the flow's edges.
    static constexpr int kEdgeGap = 10;

    CHorzLine() = default;
    explicit CHorzLine(const CHTMLAttributeList& attributes);

    BOOL CopyFrom(CHTMLDocument* owner, const CSectionBase& source) override;
    int Draw(CDC* dc, const CRect& clip, CHTMLFlowMargins& margins, int x, int y) override;
    void RecalcHeight() override;

    int GetSize() const { return m_size; }
    // -1 when not given.
    int GetWidth() const { return m_width; }
    BOOL IsWidthPercent() const { return m_widthPercent; }
    BOOL HasColor() const { return m_hasColor; }
    COLORREF GetColor() const { return m_color; }
    // Where the rule goes across for the flow between left and right.
    void GetSpan(int left, int right, int* x1, int* x2) const;

private:
    void DrawShaded(CDC* dc, int x1, int x2, int top);

    int m_size = kDefaultSize;
    int m_width = -1;
    BOOL m_widthPercent = FALSE;
    COLORREF m_color = 0;
    BOOL m_hasColor = FALSE;
};
