/*
 * Gives blank blocks a height that scales with the base text size, and lets a page break block
 * pull up the bottom of the page being printed.
 */
#include "html/SpaceBlocks.h"

#include "html/HTMLDocument.h"

void CParagraphSpace::RecalcHeight()
{
    // MulDiv rounds to the nearest: base size 12 gives 14, and 10 gives 12.
    m_height = MulDiv(14, BaseSize(), 12);
}

BOOL CHeadingSpace::CopyFrom(CHTMLDocument* owner, const CSectionBase& source)
{
    const auto* heading = dynamic_cast<const CHeadingSpace*>(&source);
    if (!heading)
        return FALSE;
    m_level = heading->m_level;
    return CSectionBase::CopyFrom(owner, source);
}

void CHeadingSpace::RecalcHeight()
{
    int gap;
    // Gaps are for base size 12; levels without a case, 4 among them, get 8.
    switch (m_level) {
    case 1: gap = 16; break;
    case 2: gap = 12; break;
    case 3: gap = 10; break;
    case 5: gap = 6; break;
    case 6: gap = 4; break;
    default: gap = 8; break;
    }
    m_height = MulDiv(gap, BaseSize(), 12);
}

int CPage::Draw(CDC* dc, const CRect& clip, CHTMLFlowMargins& margins, int x, int y)
{
    const int answer = CSectionBase::Draw(dc, clip, margins, x, y);
    CHTMLDocument* doc = m_owner;
    if (doc && doc->IsPrinting()) {
        const int onPage = y - doc->GetScrollPos();
        // Only ever moves the page bottom up, so an earlier cut on the same page stands.
        if (onPage > clip.top + kTopSlack && onPage < clip.bottom && y < doc->GetPageBottom())
            doc->SetPageBottom(y);
    }
    return answer;
}
