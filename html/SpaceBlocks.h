// The blocks that only take room: the gap after a paragraph, the gaps
// around a heading, and the forced page break of printed pages.
#pragma once

#include "html/SectionBase.h"

class CParagraphSpace : public CSectionBase {
    DECLARE_SECTION_CLASS(CParagraphSpace)
public:
    void RecalcHeight() override;
};

class CHeadingSpace : public CSectionBase {
    DECLARE_SECTION_CLASS(CHeadingSpace)
public:
    CHeadingSpace() = default;
    explicit CHeadingSpace(int level) : m_level(level) {}
    BOOL CopyFrom(CHTMLDocument* owner, const CSectionBase& source) override;
    void RecalcHeight() override;
    int GetLevel() const { return m_level; }

private:
    int m_level = 0;
};

// Ends the printed page at its own y, unless it stands at the very top of
// the page (where the page would come out empty).
class CPage : public CSectionBase {
    DECLARE_SECTION_CLASS(CPage)
public:
    static constexpr int kTopSlack = 5;
    int Draw(CDC* dc, const CRect& clip, CHTMLFlowMargins& margins, int x, int y) override;
};
