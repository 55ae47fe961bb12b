// What lies under a point of a drawn text block, where its links were
// drawn, and how wide the block can be squeezed or spread.
#include <algorithm>

#include "html/HTMLDocument.h"
#include "html/HTMLImageMap.h"
#include "html/HTMLPageWindow.h"
#include "html/Section.h"

BOOL CSection::HitTest(CDC* dc, int x, int y, CHTMLLinkInfo* link, CFormControl** control)
{
    FontScope scope(*this);
    // Pictures are asked first, in document y, because a float can stand outside the lines' bands.
    // A y of 30 in a block at 500 is looked up at 530.
    if (m_images.GetSize() > 0) {
        CHTMLImageHit hit;
        if (m_images.HitTest(x, m_top + y, &hit)) {
            if (hit.control) {
                hit.control->SetClickPoint(hit.point);
                if (control)
                    *control = hit.control;
                return TRUE;
            }
            if (hit.map) {
                CHTMLLinkInfo found;
                // The map decides alone: a point outside its areas is a miss, even when the
                // picture also stands inside a link.
                const BOOL answer = hit.map->HitTest(hit.point.x, hit.point.y, &found);
                if (answer && link)
                    *link = found;
                return answer;
            }
            const CHTMLTextRun* run = m_runs.RunAt(hit.position);
            if (run && run->m_link.IsLink()) {
                if (link) {
                    *link = run->m_link;
                    // Sends the point along with the address: a click at 10,20 on a link to
                    // "a.cgi" gives "a.cgi?10,20".
                    if (hit.isMap)
                        link->m_href.Format("%s?%i,%i", run->m_link.m_href.c_str(), static_cast<int>(hit.point.x),
                                            static_cast<int>(hit.point.y));
                }
                return TRUE;
            }
            // A picture without a link still covers what lies behind it, so the lines are not
            // tried.
            return FALSE;
        }
    }

    int top = 0;
    for (const CSectionLine& line : m_lines) {
        const int band = line.BandHeight();
        if (y >= top && y < top + band) {
            if (x < line.drawnX)
                return FALSE;
            // The count of characters that fit before x is also the offset of the one under it.
            // With characters 8 wide and x 20 past the start, 2 fit and the third is hit; when the
            // whole line fits, x lies to its right.
            const int n = FitChars(dc, x - line.drawnX, line.start, line.count);
            if (n >= line.count)
                return FALSE;
            const CHTMLTextRun* run = m_runs.RunAt(line.start + n);
            if (!run || !run->m_link.IsLink())
                return FALSE;
            if (link)
                *link = run->m_link;
            return TRUE;
        }
        top += band;
    }
    return FALSE;
}

template <class Visit>
void CSection::ForEachLinkRect(CDC* dc, const CHTMLLinkInfo& link, Visit visit)
{
    FontScope scope(*this);
    auto ofLink = [&link](const CHTMLTextRun* run) {
        return run && run->m_link.IsLink() && run->m_link.m_id == link.m_id;
    };
    for (int i = 0; i < m_images.GetSize(); ++i) {
        const CHTMLImage* image = m_images.GetAt(i);
        bool belongs;
        if (image->UsesMap()) {
            const CHTMLImageMap* map = m_owner ? m_owner->FindImageMap(image->GetMapName()) : nullptr;
            // A picture with a map counts by the links in the map, not by its run's link, in step
            // with HitTest.
            belongs = map && map->HasLinkId(link.m_id);
        } else {
            belongs = ofLink(m_runs.RunAt(image->GetPosition()));
        }
        if (belongs)
            visit(CRect(image->GetDrawnX(), image->GetDrawnY(), image->GetDrawnX() + image->GetWidth(),
                        image->GetDrawnY() + image->GetHeight()));
    }
    for (const CSectionLine& line : m_lines) {
        int first = -1;
        int count = 0;
        for (int pos = line.start; pos < line.start + line.count; ++pos) {
            if (ofLink(m_runs.RunAt(pos))) {
                if (first < 0)
                    first = pos;
                ++count;
            }
        }
        if (count == 0)
            continue;
        // Trimming is off so that the space before the link is counted: in "see here" with "here"
        // linked, first is 4 and the left edge comes after "see ".
        const int left = line.drawnX + MeasureText(dc, line.start, first - line.start, FALSE);
        const int width = MeasureText(dc, first, count, FALSE);
        visit(CRect(left, line.drawnY, left + width, line.drawnY + line.BandHeight()));
    }
}

void CSection::InvalidateLink(CDC* dc, int xOffset, int /*y*/, const CHTMLLinkInfo& link)
{
    IHTMLPageWindow* window = m_owner ? m_owner->GetPageWindow() : nullptr;
    if (!window)
        return;
    const int scroll = m_owner->GetScrollPos();
    ForEachLinkRect(dc, link, [&](CRect rect) {
        // The rectangles come in document y, so scroll is taken off. The extra unit on each side
        // covers the frame DrawFocusMark paints outside the link.
        rect.OffsetRect(xOffset, -scroll);
        rect.InflateRect(1, 1);
        window->InvalidatePageRect(rect, TRUE);
    });
}

void CSection::GetLinkBounds(CDC* dc, int* top, int* bottom, const CHTMLLinkInfo& link)
{
    CRect all;
    ForEachLinkRect(dc, link, [&](CRect rect) {
        rect.InflateRect(1, 1);
        if (all.IsRectEmpty())
            all = rect;
        else
            all.UnionRect(all, rect);
    });
    // Without a match, top and bottom are left as the caller set them.
    if (all.IsRectEmpty())
        return;
    if (top)
        *top = all.top;
    if (bottom)
        *bottom = all.bottom;
}

void CSection::GetWidthRange(CDC* dc, int* minimum, int* maximum)
{
    int lo = 0;
    int hi = 0;
    const int length = m_text.GetLength();
    FontScope scope(*this);
    if (length > 0) {
        int floats = 0;
        for (int i = 0; i < m_images.GetSize(); ++i) {
            CHTMLImage* image = m_images.GetAt(i);
            image->Measure(m_owner, dc, m_runs.RunAt(image->GetPosition()), 0);
            // A width in percent depends on the room given, so it adds nothing to the floats or
            // the minimum.
            if (image->IsWidthPercent())
                continue;
            if (image->IsFloating())
                floats += image->GetWidth() + image->GetHSpace();
            else
                lo = std::max(lo, image->GetWidth());
        }
        hi = floats + MeasureText(dc, 0, length, FALSE) + m_indent;
        for (int pos = 0; pos < length;) {
            while (pos < length && (m_text[pos] == ' ' || m_text[pos] == kImageMarker))
                ++pos;
            int end = pos;
            // A control marker does not end the stretch, so a control and the text touching it are
            // measured as one.
            while (end < length && m_text[end] != ' ' && m_text[end] != kImageMarker)
                ++end;
            if (end > pos)
                lo = std::max(lo, MeasureText(dc, pos, end - pos, FALSE));
            pos = end;
        }
        // Floats stand beside the text: a widest word of 50, a float of 100 with HSpace 10 and an
        // indent of 40 give 200.
        lo += floats + m_indent;
    }
    if (minimum)
        *minimum = lo;
    if (maximum)
        *maximum = hi;
}
