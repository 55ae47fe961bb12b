// Painting a table row by row, with cell backgrounds, 3-D frames and the
// BORDERCOLOR showing between the cells; a printed table short enough to
// fit a page goes whole to the next one when it starts low on a page. Hit
// tests find the cell under a point where the table was last drawn.
#include <algorithm>

#include "html/HTMLDocument.h"
#include "html/HTMLTable.h"

namespace {

constexpr COLORREF kPaletteRelative = 0x02000000u;

}  // namespace

// Takes y in document coordinates and subtracts the scroll position for direct painting; the
// contents of cells and caption get document coordinates. The answer is y plus the height taken in
// the flow, which is 0 for a floating table.
int CHTMLTable::Draw(CDC* dc, const CRect& clip, CHTMLFlowMargins& /*margins*/, int x, int y)
{
    m_top = y;
    const int answer = y + m_height;
    CHTMLDocument* doc = m_owner;
    const int s = doc ? doc->GetScrollPos() : 0;
    const bool printing = doc && doc->IsPrinting();
    // Moves the table to the next page when it starts in the lower half, would cross the page
    // bottom and is shorter than a page. Unscrolled, with a page from 0 to 1000, a table of 400 at
    // 700 ends the page at 700.
    if (printing && y - s > (clip.top + clip.bottom) / 2 && y - s + m_hitHeight > doc->GetPageBottom() &&
        m_hitHeight < clip.Height()) {
        doc->SetPageBottom(std::min(doc->GetPageBottom(), y - s));
        return answer;
    }
    // Returns before the drawn position is updated, so hit tests go on using the place of the last
    // real drawing.
    if (y - s + m_hitHeight < clip.top || y - s >= clip.bottom || (printing && y >= doc->GetPageBottom()))
        return answer;

    m_drawnX = x + m_gridX;
    m_drawnY = y;
    if (m_captionOnTop) {
        m_caption->GetContent().Draw(dc, clip, m_tableWidth, x + m_tableX, y);
        y += m_captionHeight;
    }
    const int gridTop = y;
    CRgn region;
    CRgn* borderRegion = nullptr;
    // Starts as the visible part of the grid; DrawRow cuts the cells out of it, and what is left
    // gets the border colour. If the region cannot be made, the table is drawn without that
    // colour.
    if (m_hasBorderColor && region.CreateRectRgn(m_drawnX, std::max(y - s, clip.top - 1), m_drawnX + m_gridWidth,
                                                 std::min(y + m_gridHeight - s, static_cast<int>(clip.bottom))))
        borderRegion = &region;
    for (int r = 0; r < GetRowCount(); ++r) {
        DrawRow(dc, clip, r, y, borderRegion);
        y += m_rows[static_cast<size_t>(r)]->m_height;
    }
    // Must come after all the rows, when each drawn cell has been cut out of the region.
    if (borderRegion) {
        CBrush brush(kPaletteRelative | m_borderColor);
        dc->FillRgn(borderRegion, &brush);
    }
    // y now stands below the last row; the spacing under it belongs to the grid too.
    if (m_border && doc)
        doc->DrawFrame(dc, m_drawnX, gridTop - s, m_drawnX + m_gridWidth, y + m_spacing - s, TRUE);
    if (!m_captionOnTop)
        m_caption->GetContent().Draw(dc, clip, m_tableWidth, x + m_tableX, gridTop + m_gridHeight);
    return answer;
}

void CHTMLTable::DrawRow(CDC* dc, const CRect& clip, int row, int top, CRgn* region)
{
    const CHTMLTableRowArray& cells = *m_rows[static_cast<size_t>(row)];
    CHTMLDocument* doc = m_owner;
    const int s = doc ? doc->GetScrollPos() : 0;
    // Uses the tallest cell, not the row's height, so that a cell spanning into visible rows is
    // drawn even when its own row is above the clip.
    if (top + cells.m_tallest - s < clip.top || top - s > clip.bottom)
        return;
    if (doc && doc->IsPrinting() && top >= doc->GetPageBottom())
        return;
    int x = m_drawnX;
    const int t = top - s;
    for (int c = 0; c < cells.GetSize() && c < m_columnCount; ++c) {
        CHTMLTableCell& cell = *cells.GetAt(c);
        // Cells without content get no background or frame and are not cut out of the region, so
        // the border colour shows there; x still moves on by their column.
        if (cell.HasContent()) {
            CSectionList& content = cell.GetContent();
            CRect fill(x + m_spacing, t + m_spacing, x + cell.m_width + 1, t + cell.m_height + 1);
            if (content.HasBackground()) {
                CBrush brush(kPaletteRelative | content.GetListBackground());
                dc->FillRect(&fill, &brush);
            }
            content.Draw(dc, clip, cell.m_width - 2 * m_padding - m_spacing, x + m_padding + m_spacing,
                         top + m_padding + m_spacing + cell.m_valignOffset);
            if (m_border && doc)
                doc->DrawFrame(dc, x + m_spacing, t + m_spacing, x + cell.m_width, t + cell.m_height, FALSE);
            if (region) {
                // The border colour is filled after the frames are drawn, so the hole is a pixel
                // larger on each side to keep the fill off them.
                CRect cut = fill;
                if (m_border)
                    cut.InflateRect(1, 1);
                CRgn hole;
                if (hole.CreateRectRgn(cut.left, cut.top, cut.right, cut.bottom))
                    region->CombineRgn(region, &hole, RGN_DIFF);
            }
        }
        x += m_columnWidths[c];
    }
}

// Takes y from the table's top but x as drawn. It splits the height into caption and grid in the
// order they were painted, and takes the caption's height off y when it stands on top.
BOOL CHTMLTable::HitTest(CDC* dc, int x, int y, CHTMLLinkInfo* link, CFormControl** control)
{
    if (y < 0 || y >= m_hitHeight)
        return FALSE;
    const BOOL inGrid = x >= m_drawnX && x < m_drawnX + m_gridWidth;
    // m_drawnX is the grid's left edge; taking m_gridX off and adding m_tableX gives the left edge
    // of the whole table, which is wider than the grid when the caption is.
    const int left = m_drawnX - m_gridX + m_tableX;
    const BOOL inTable = x >= left && x < left + m_tableWidth;
    CSectionList& caption = m_caption->GetContent();
    if (m_captionOnTop) {
        if (y >= m_captionHeight)
            return inGrid && HitTestCells(dc, x, y - m_captionHeight, link, control);
        return inTable && caption.HitTest(dc, x, y, link, control);
    }
    if (y >= m_gridHeight)
        return inTable && caption.HitTest(dc, x, y - m_gridHeight, link, control);
    return inGrid && HitTestCells(dc, x, y, link, control);
}

// Goes through the rows from the top without stopping at the one holding y, since a cell spanning
// rows reaches below its own. The first cell under the point gives the answer, even if its content
// reports no hit.
BOOL CHTMLTable::HitTestCells(CDC* dc, int x, int y, CHTMLLinkInfo* link, CFormControl** control)
{
    int rowTop = 0;
    for (const auto& row : m_rows) {
        int cx = m_drawnX;
        for (int c = 0; c < row->GetSize() && c < m_columnCount; ++c) {
            CHTMLTableCell& cell = *row->GetAt(c);
            if (cell.HasContent() && x >= cx && x < cx + cell.m_width && y >= rowTop && y < rowTop + cell.m_height)
                return cell.GetContent().HitTest(dc, x, y - rowTop - (m_spacing + m_padding + cell.m_valignOffset),
                                                 link, control);
            cx += m_columnWidths[c];
        }
        rowTop += row->m_height;
    }
    return FALSE;
}
