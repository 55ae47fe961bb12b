// The PRE block: text kept as written (every space), laid out without
// wrapping and clipped to the list's drawing area when drawn.
#pragma once

#include "html/Section.h"

class CPreformated : public CSection {
    DECLARE_SECTION_CLASS(CPreformated)
public:
    // A preformatted line may be this wide before it is clipped.
    static constexpr int kLineWidth = 32000;
    // The narrowest a table squeezes a preformatted block to.
    static constexpr int kMaxMinimum = 500;

    CPreformated() = default;
    CPreformated(int listLevel, const CHTMLTextStyle& style, const CHTMLLinkInfo& link, int alignment,
                 uint32_t extraFlags)
        : CSection(listLevel, style, link, alignment, extraFlags)
    {
    }

    void AppendText(const CString& text) override;
    // Reports the width of its widest line as the block's width.
    int Layout(CDC* dc, int y, CHTMLFlowMargins& margins, int* width, int* charPos) override;
    void GetWidthRange(CDC* dc, int* minimum, int* maximum) override;

protected:
    int LineWidth(const CHTMLFlowMargins& margins, int y) const override;
    BOOL IsPreformatted() const override { return TRUE; }
};
