/*
 * Keeps text on one unwrapped line by storing spaces as given and laying out at a fixed width,
 * while still reporting its measured width.
 */
#include "html/Preformated.h"

#include <algorithm>

void CPreformated::AppendText(const CString& text)
{
    AppendRaw(text);
}

int CPreformated::Layout(CDC* dc, int y, CHTMLFlowMargins& margins, int* width, int* charPos)
{
    const int layoutWidth = margins.GetLayoutWidth();
    // Restored below, because margins belongs to the caller.
    margins.SetLayoutWidth(kLineWidth);
    const int height = CSection::Layout(dc, y, margins, nullptr, charPos);
    margins.SetLayoutWidth(layoutWidth);
    if (width) {
        int maximum = 0;
        GetWidthRange(dc, nullptr, &maximum);
        *width = maximum;
    }
    return height;
}

void CPreformated::GetWidthRange(CDC* dc, int* minimum, int* maximum)
{
    const int widest = MeasureText(dc, 0, GetTextLength(), FALSE) + m_indent;
    if (maximum)
        *maximum = widest;
    // A widest of 800 gives 500 here, 300 gives 300.
    if (minimum)
        *minimum = std::min(widest, kMaxMinimum);
}

int CPreformated::LineWidth(const CHTMLFlowMargins&, int) const
{
    return kLineWidth;
}
