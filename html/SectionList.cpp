/*
 * Stacks blocks in one column and passes layout, drawing and hit testing on to them in order.
 * Layout must come first: it resets the shared margins, which blocks then fill with floats, and
 * Draw reuses those margins moved to the drawing position. A running character position is handed
 * from block to block during layout, which gives the list its character count. Later calls find a
 * block by summing the heights that layout left in the blocks.
 */
#include "html/SectionList.h"

#include <algorithm>
#include <exception>

#include "html/Preformated.h"

CSectionList::~CSectionList() = default;

CSectionBase* CSectionList::AddBlock(std::unique_ptr<CSectionBase> block)
{
    if (!block)
        return nullptr;
    if (auto* pre = dynamic_cast<CPreformated*>(block.get()); pre && pre->GetTextLength() == 0)
        pre->AppendText(" ");
    m_blocks.push_back(std::move(block));
    CSectionBase* raw = m_blocks.back().get();
    raw->SetOwner(m_owner);
    return raw;
}

void CSectionList::RemoveAllBlocks()
{
    m_blocks.clear();
}

int CSectionList::Layout(CDC* dc, int y, int width, int* widest, int* charPos)
{
    m_margins.Reset();
    m_margins.SetBounds(0, width);
    m_margins.SetLayoutWidth(width);
    m_top = y;
    int position = charPos ? *charPos : 0;
    m_firstChar = position;
    int total = 0;
    int wide = 0;
    for (const auto& block : m_blocks) {
        int w = 0;
        int h = 0;
        try {
            // Each block sees the floats left by the ones before it through m_margins, so the
            // order of the calls matters.
            h = block->Layout(dc, y + total, m_margins, &w, &position);
        } catch (const std::exception&) {
            // The block that failed takes no room; the page goes on.
            h = 0;
            w = 0;
        }
        total += h;
        wide = std::max(wide, w);
    }
    m_charCount = position - m_firstChar;
    if (charPos)
        *charPos = position;
    if (widest)
        *widest = wide;
    return std::max(total, m_margins.FloatsBottom() - y);
}

void CSectionList::GetWidthRange(CDC* dc, int* minimum, int* maximum)
{
    int lo = 0;
    int hi = 0;
    for (const auto& block : m_blocks) {
        int m = 0;
        int M = 0;
        block->GetWidthRange(dc, &m, &M);
        lo = std::max(lo, m);
        hi = std::max(hi, M);
    }
    if (minimum)
        *minimum = lo;
    if (maximum)
        *maximum = hi;
}

int CSectionList::Draw(CDC* dc, const CRect& clip, int width, int x, int y)
{
    // The layout width is kept here, not the drawing width, so that line edges and floats come out
    // as they were laid out.
    m_margins.SetBounds(x, x + m_margins.GetLayoutWidth());
    m_margins.SetDrawingWidth(width);
    for (const auto& block : m_blocks)
        y = block->Draw(dc, clip, m_margins, x, y);
    return y;
}

BOOL CSectionList::HitTest(CDC* dc, int x, int y, CHTMLLinkInfo* link, CFormControl** control)
{
    if (link)
        link->Clear();
    if (control)
        *control = nullptr;
    int top = 0;
    for (const auto& block : m_blocks) {
        // A block's hit height can reach below its height when floats hang out of it, so bands may
        // overlap; a miss inside one block therefore goes on to the next.
        if (y >= top && y < top + block->GetHitHeight() && block->HitTest(dc, x, y - top, link, control))
            return TRUE;
        top += block->GetHeight();
    }
    return FALSE;
}

void CSectionList::InvalidateLink(CDC* dc, int x, int y, const CHTMLLinkInfo& link)
{
    for (const auto& block : m_blocks) {
        block->InvalidateLink(dc, x, y, link);
        y += block->GetHeight();
    }
}

void CSectionList::GetLinkBounds(CDC* dc, int* top, int* bottom, const CHTMLLinkInfo& link)
{
    for (const auto& block : m_blocks)
        block->GetLinkBounds(dc, top, bottom, link);
}

CSectionBase* CSectionList::BlockAt(int y, int* top, int* index) const
{
    int sum = 0;
    for (size_t i = 0; i < m_blocks.size(); ++i) {
        const int before = sum;
        sum += m_blocks[i]->GetHeight();
        // With heights 20, 0 and 30, y 20 finds the third block: a block without height never
        // holds a y of 0 or more.
        if (sum > y) {
            if (top)
                *top = before;
            if (index)
                *index = static_cast<int>(i);
            return m_blocks[i].get();
        }
    }
    return nullptr;
}
