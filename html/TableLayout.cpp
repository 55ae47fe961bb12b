// Laying a table out: the target width, the column widths, the row heights
// (row-spanning cells stretch their rows afterwards, shortest spans first),
// the cells placed with their vertical alignment, the caption, and a
// floating table handed to the flow margins.
#include <algorithm>
#include <vector>

#include "html/HTMLTable.h"

namespace {

// Keeps the target width positive where floats leave little or no room.
constexpr int kMinTarget = 20;

}  // namespace

// Lays out only the cells that span exactly this many rows and answers the tallest need among
// them. more is set when a cell spans further, which tells Layout to make another pass. The layout
// at y 0 serves to find the height; PlaceRowCells repeats it at the real place.
int CHTMLTable::LayoutRowCells(CDC* dc, int row, int span, BOOL* more)
{
    CHTMLTableRowArray& cells = *m_rows[static_cast<size_t>(row)];
    int need = 0;
    for (int c = 0; c < cells.GetSize() && c < m_columnCount; ++c) {
        CHTMLTableCell& cell = *cells.GetAt(c);
        if (cell.IsPlaceholder())
            continue;
        const int n = SpanOf(cell, c);
        cell.m_width = 0;
        for (int i = 0; i < n; ++i)
            cell.m_width += m_columnWidths[c + i];
        if (cell.m_rowSpan > span)
            *more = TRUE;
        if (cell.m_rowSpan != span)
            continue;
        int widest = 0;
        int position = 0;
        cell.m_contentHeight = cell.GetContent().Layout(dc, 0, cell.m_width - 2 * m_padding - m_spacing + 1, &widest,
                                                        &position);
        need = std::max(need, std::max(cell.m_contentHeight, cell.m_heightAttr - 2 * m_padding + 2));
    }
    return need;
}

// Needs each cell's final height and the content height from LayoutRowCells. With a height of 60,
// content of 30 and an extra of 10, 20 are left: the offset is 10 in the middle and 20 at the
// bottom. The second layout gives the content its real y and character positions.
void CHTMLTable::PlaceRowCells(CDC* dc, int row, int y, int* charPos)
{
    const int extra = Extra();
    for (const auto& cell : m_rows[static_cast<size_t>(row)]->m_cells) {
        if (!cell->HasContent())
            continue;
        const int inner = cell->m_height - cell->m_contentHeight - extra;
        cell->m_valignOffset = cell->m_valign == CHTMLTableCell::VALIGN_MIDDLE   ? inner / 2
                               : cell->m_valign == CHTMLTableCell::VALIGN_BOTTOM ? inner
                                                                                : 0;
        int widest = 0;
        cell->GetContent().Layout(dc, y + m_padding + m_spacing + cell->m_valignOffset, cell->m_width - extra, &widest,
                                  charPos);
    }
}

// Column widths come first because row heights depend on them, and all row heights must be final
// before any cell is placed, because of spans and vertical alignment. m_top keeps the starting y
// while y moves down through the caption and rows.
int CHTMLTable::Layout(CDC* dc, int y, CHTMLFlowMargins& margins, int* width, int* charPos)
{
    m_top = y;
    int position = charPos ? *charPos : 0;
    m_firstChar = position;
    margins.SetListLevel(y, m_listLevel);
    const int available = margins.RightEdge(y) - margins.LeftEdge(y);
    const BOOL fixed = m_widthAttr >= 1;
    int target = available;
    if (fixed)
        target = m_widthPercent ? MulDiv(available, m_widthAttr, 100) : m_widthAttr;
    target = std::max(target - m_spacing, kMinTarget);

    BuildGrid();
    if (!m_hasUnitWidthCells || fixed) {
        Range range;
        ComputeColumnWidths(dc, target, &range);
        // When even the minimum widths do not fit, the columns take those, and the table may come
        // out wider than its target.
        if (range.totalMinimum >= target)
            std::copy(range.minimum, range.minimum + m_columnCount, m_columnWidths);
        else if (fixed)
            DistributeWidth(range, target);
        else
            ShareAutomaticWidth(range, target);
    } else {
        FitColumnWidths(dc, target, FALSE);
    }

    m_gridWidth = m_spacing;
    for (int c = 0; c < m_columnCount; ++c)
        m_gridWidth += m_columnWidths[c];
    int captionMax = 0;
    m_caption->GetContent().GetWidthRange(dc, &m_captionMinimum, &captionMax);
    // A caption that cannot get narrower widens the table but not the grid, which is then centred
    // below.
    m_tableWidth = std::max(m_gridWidth, m_captionMinimum);

    const int rowCount = GetRowCount();
    std::vector<int> heights(static_cast<size_t>(rowCount), 0);
    const int around = 2 * m_padding + m_spacing - 1;
    // Shorter spans are settled first, so a longer one only adds what its rows still lack. The
    // loop ends when no cell spans more rows, and also once span exceeds the row count, as the
    // inner loop then does not run.
    for (int span = 1;; ++span) {
        BOOL more = FALSE;
        for (int r = 0; r + span <= rowCount; ++r) {
            const int h = LayoutRowCells(dc, r, span, &more) + around;
            if (span == 1) {
                heights[static_cast<size_t>(r)] = h;
                continue;
            }
            int sum = 0;
            for (int i = 0; i < span; ++i)
                sum += heights[static_cast<size_t>(r + i)];
            // The lack is shared evenly and the last row takes the remainder: two rows of 20 under
            // a cell needing 47 lack 7 and become 23 and 24.
            if (h > sum) {
                const int d = h - sum;
                for (int i = 0; i < span; ++i)
                    heights[static_cast<size_t>(r + i)] += d / span;
                heights[static_cast<size_t>(r + span - 1)] += d % span;
            }
        }
        if (!more)
            break;
    }

    int height = 0;
    m_captionHeight = 0;
    CSectionList& caption = m_caption->GetContent();
    if (m_captionOnTop) {
        int widest = 0;
        m_captionHeight = caption.Layout(dc, y, m_tableWidth, &widest, &position);
        height += m_captionHeight;
        y += m_captionHeight;
    }
    for (int r = 0; r < rowCount; ++r) {
        CHTMLTableRowArray& row = *m_rows[static_cast<size_t>(r)];
        row.m_height = heights[static_cast<size_t>(r)];
        height += row.m_height;
        row.m_tallest = row.m_height;
        for (const auto& cell : row.m_cells) {
            cell->m_height = 0;
            // A spanning cell is as high as the rows it covers, stopping at the last row of the
            // table.
            for (int i = 0; i < cell->m_rowSpan && r + i < rowCount; ++i)
                cell->m_height += heights[static_cast<size_t>(r + i)];
            row.m_tallest = std::max(row.m_tallest, cell->m_height);
        }
        PlaceRowCells(dc, r, y, &position);
        y += row.m_height;
    }
    height += m_spacing;
    // A caption on top is taken off again; one below has not been added yet, and its height is
    // still 0 here.
    m_gridHeight = height - m_captionHeight;
    if (!m_captionOnTop) {
        int widest = 0;
        const int below = caption.Layout(dc, m_top + m_gridHeight, m_tableWidth, &widest, &position);
        m_captionHeight = below;
        height += below;
    }

    m_tableX = 0;
    if (m_tableWidth < available) {
        if (m_alignment == ALIGN_CENTER)
            m_tableX = (available - m_tableWidth) / 2;
        else if (m_alignment == ALIGN_RIGHT)
            m_tableX = available - m_tableWidth;
    }
    // Adds the room that floats take on the left at the table's top; y has moved on by now, so
    // m_top is used.
    m_tableX += margins.LeftEdge(m_top) - margins.GetLeftBound();
    m_gridX = m_tableX + (m_tableWidth - m_gridWidth) / 2;

    if (width)
        *width = m_tableWidth;
    m_charCount = position - m_firstChar;
    if (charPos)
        *charPos = position;
    // A floating table goes into the margins and answers 0, so that the next block starts at the
    // same y beside it. The hit height keeps the real height, so that it can still be found under
    // the mouse.
    if (m_floating) {
        margins.AddFloat(m_top, m_tableWidth + m_hspace + 1, height, m_alignment == ALIGN_LEFT ? 1 : 2);
        m_hitHeight = height;
        m_height = 0;
        return 0;
    }
    m_hitHeight = height;
    m_height = height;
    return height;
}
