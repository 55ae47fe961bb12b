/*
 * Reads a rule's size, width and colour from its tag, reserves height for it and paints it.
 * RecalcHeight sets the m_height that Draw uses both to test the clip and to centre the rule, so
 * the height must be current before drawing. Draw asks GetSpan for the two ends at its y, then
 * fills a solid bar or leaves the sunken look to DrawShaded.
 */
#include "html/HorzLine.h"

#include "html/HTMLColor.h"
#include "html/HTMLDocument.h"
#include "html/SelectBack.h"

namespace {

constexpr COLORREF kLightGrey = 0xC0C0C0;

}  // namespace

CHorzLine::CHorzLine(const CHTMLAttributeList& attributes)
{
    CHTMLAttribute a;
    if (attributes.Find(TOKEN_SIZE, &a) && a.number >= 1 && a.number <= kMaxSize)
        m_size = a.number;
    if (attributes.Find(TOKEN_WIDTH, &a) && a.number >= 1) {
        if (a.text.Find('%') >= 0) {
            // The flag is set even when the number is above 100. GetSpan tests m_width first, so
            // 150% leaves -1 there and the rule gets the edge gaps.
            m_widthPercent = TRUE;
            // Beyond the whole flow the rule takes the default span.
            if (a.number <= 100)
                m_width = a.number;
        } else {
            m_width = a.number;
        }
    }
    if (attributes.Find(TOKEN_COLOR, &a))
        m_hasColor = ParseHTMLColor(a.text, &m_color);
}

BOOL CHorzLine::CopyFrom(CHTMLDocument* owner, const CSectionBase& source)
{
    // The type is checked before anything is copied, so a section of another class leaves this one
    // unchanged.
    const auto* rule = dynamic_cast<const CHorzLine*>(&source);
    if (!rule)
        return FALSE;
    m_size = rule->m_size;
    m_width = rule->m_width;
    m_widthPercent = rule->m_widthPercent;
    m_color = rule->m_color;
    m_hasColor = rule->m_hasColor;
    return CSectionBase::CopyFrom(owner, source);
}

void CHorzLine::RecalcHeight()
{
    // At a base size of 12 the default size 2 gives 20 + 2 - 2 = 20, and size 20 gives 38.
    m_height = MulDiv(20, BaseSize(), 12) + m_size - 2;
}

void CHorzLine::GetSpan(int left, int right, int* x1, int* x2) const
{
    if (m_width >= 0) {
        // Flow 100 to 500 with 50%: w is 200, so the rule runs from 200 to 400. A fixed width of
        // 600 there runs from 0 to 600, overhanging both edges equally.
        const int w = m_widthPercent ? MulDiv(right - left, m_width, 100) : m_width;
        *x1 = (right - left - w) / 2 + left;
        *x2 = *x1 + w;
    } else {
        *x1 = left + kEdgeGap;
        *x2 = right - kEdgeGap;
    }
}

int CHorzLine::Draw(CDC* dc, const CRect& clip, CHTMLFlowMargins& margins, int x, int y)
{
    const int answer = CSectionBase::Draw(dc, clip, margins, x, y);
    CHTMLDocument* doc = m_owner;
    const int scroll = doc ? doc->GetScrollPos() : 0;
    const int yy = y - scroll;
    // The clip is compared with the scrolled yy, but the page bottom below with the unscrolled y.
    if (yy + m_height < clip.top || yy >= clip.bottom)
        return answer;
    if (doc && doc->IsPrinting() && y >= doc->GetPageBottom())
        return answer;

    const int top = yy + (m_height - m_size) / 2;
    int x1 = 0;
    int x2 = 0;
    GetSpan(margins.LeftEdge(y), margins.RightEdge(y), &x1, &x2);
    if (m_hasColor) {
        CBrush brush(0x02000000u | m_color);
        CRect bar(x1, top, x2, top + m_size);
        dc->FillRect(&bar, &brush);
    } else {
        DrawShaded(dc, x1, x2, top);
    }
    return answer;
}

void CHorzLine::DrawShaded(CDC* dc, int x1, int x2, int top)
{
    const CHTMLDocument* doc = m_owner;
    const bool mono = doc && doc->IsMonochromePrinting(dc);
    const bool light = doc && doc->IsLightPage();
    const COLORREF shadowColor = mono ? RGB(0, 0, 0) : GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlightColor = mono ? RGB(0, 0, 0) : light ? kLightGrey : GetSysColor(COLOR_BTNHIGHLIGHT);
    const CPen* current = dc->GetCurrentPen();
    const int style = current ? current->Style() : PS_SOLID;
    const int width = current ? current->Width() : 1;
    CPen shadow(style, width, shadowColor);
    CPen highlight(style, width, highlightColor);
    CPen* previous = dc->SelectObject(&shadow);
    dc->MoveTo(x1, top + m_size);
    dc->LineTo(x1, top);
    dc->LineTo(x2, top);
    // The shadow pen drew the left and top sides; the highlight pen draws the right and bottom
    // ones, which makes the box look sunken.
    dc->SelectObject(&highlight);
    dc->MoveTo(x2, top);
    dc->LineTo(x2, top + m_size);
    dc->LineTo(x1, top + m_size);
    // Both pens are locals, so neither may stay selected when they are destroyed on return.
    dc->SelectObject(PenToSelectBack(previous));
}
