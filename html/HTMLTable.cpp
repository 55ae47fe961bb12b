/*
 * Holds a table as rows of cells and works out the range of widths it can take. AddRow and AddCell
 * collect the cells, with their attributes turned into limited numbers; GetWidthRange then has
 * BuildGrid fill the spans with placeholder cells, so that a cell's index in its row is its
 * column. Colours settle in the same step, a cell's own going before its row's, the table's and
 * the enclosing list's. CopyFrom makes a deep copy under a given document and carries a finished
 * grid along, so that it is not built twice.
 */
#include "html/HTMLTable.h"

#include <algorithm>
#include <cstdlib>

#include "html/HTMLColor.h"
#include "html/HTMLDocument.h"

namespace {

// The limits on padding and spacing apply after the constructor has added 1 to the attribute's
// number.
constexpr int kMaxPadding = 50;
constexpr int kMaxSpacing = 40;
constexpr int kMaxHSpace = 20;

// A WIDTH: with '%' a percentage from 1 to 100 (any other is no width).
void ReadWidth(const CHTMLAttribute& a, int* width, BOOL* percent)
{
    if (a.text.Find('%') >= 0) {
        *percent = TRUE;
        // A value such as 150% still sets percent but leaves width at what the caller had in it.
        if (a.number >= 1 && a.number <= 100)
            *width = a.number;
    } else {
        *width = a.number;
    }
}

// Each block is copied through its own class, so a table among them copies its cells in turn. A
// block whose CopyFrom fails is left out, and the source list's background is not carried over.
void CopyContent(CHTMLDocument* owner, CSectionList& to, const CSectionList& from)
{
    for (int i = 0; i < from.GetBlockCount(); ++i) {
        const CSectionBase* block = from.GetBlock(i);
        std::unique_ptr<CSectionBase> copy = block->NewOfSameClass();
        if (copy->CopyFrom(owner, *block))
            to.AddBlock(std::move(copy));
    }
}

}  // namespace

CHTMLTableCell::CHTMLTableCell(CHTMLDocument* document, int valign, const CHTMLAttributeList& attributes)
    : m_valign(valign), m_content(document)
{
    CHTMLAttribute a;
    if (attributes.Find(TOKEN_BGCOLOR, &a)) {
        COLORREF color = 0xFFFFFF;
        const BOOL has = ParseHTMLColor(a.text, &color);
        m_content.SetListBackground(has, color);
    }
    // A span wider than the grid can hold would only make placeholders
    // that are dropped again.
    if (attributes.Find(TOKEN_COLSPAN, &a) && a.number >= 2)
        m_colSpan = std::min<int>(a.number, CHTMLTable::kMaxColumns);
    // Not limited here, as a cell does not know how many rows follow; BuildGrid cuts the span to
    // the rows there are.
    if (attributes.Find(TOKEN_ROWSPAN, &a) && a.number >= 2)
        m_rowSpan = a.number;
    if (attributes.Find(TOKEN_WIDTH, &a)) {
        // A percentage outside 1 to 100, or a plain number below 1, is ignored and leaves the cell
        // without a width of its own.
        if (a.text.Find('%') >= 0) {
            if (a.number >= 1 && a.number <= 100) {
                m_widthAttr = a.number;
                m_widthPercent = TRUE;
            }
        } else if (a.number >= 1) {
            m_widthAttr = a.number;
        }
    }
    if (attributes.Find(TOKEN_HEIGHT, &a))
        m_heightAttr = a.number;
}

// Makes the placeholder for a grid place that another cell covers. Its column span of 0 makes
// SpanOf return 0 for it. The row span is handed on so that a cell spanning both ways covers its
// whole block.
std::unique_ptr<CHTMLTableCell> CHTMLTableCell::NewSpanCell(CHTMLDocument* document, int rowSpan)
{
    auto cell = std::make_unique<CHTMLTableCell>(document);
    cell->m_colSpan = 0;
    cell->m_rowSpan = rowSpan;
    return cell;
}

void CHTMLTableRowArray::SetAttributes(const CHTMLAttributeList& attributes)
{
    CHTMLAttribute a;
    if (attributes.Find(TOKEN_BGCOLOR, &a))
        m_hasBackground = ParseHTMLColor(a.text, &m_background);
}

// Fills only cells without a colour of their own. It must run before the table's colour is given
// out, or those cells would already be taken.
void CHTMLTableRowArray::ApplyColor()
{
    if (!m_hasBackground)
        return;
    for (const auto& cell : m_cells)
        if (!cell->GetContent().HasBackground())
            cell->GetContent().SetListBackground(TRUE, m_background);
}

// The row owns the cell. The returned pointer survives later additions, since the vector moves
// only the owning pointers, but not the removal of the cell by DropColumnsPastLimit.
CHTMLTableCell* CHTMLTableRowArray::AddCell(std::unique_ptr<CHTMLTableCell> cell)
{
    m_cells.push_back(std::move(cell));
    return m_cells.back().get();
}

// The caption cell exists from the start because the other methods use m_caption without a null
// test. CopyFrom replaces it.
CHTMLTable::CHTMLTable() : m_caption(std::make_unique<CHTMLTableCell>(nullptr)) {}

CHTMLTable::CHTMLTable(CHTMLDocument* document, const CHTMLAttributeList& attributes, int alignment,
                       CSectionList* enclosing, int listLevel)
    : m_caption(std::make_unique<CHTMLTableCell>(document)),
      m_alignment(alignment),
      m_listLevel(listLevel),
      m_enclosing(enclosing)
{
    m_owner = document;
    CHTMLAttribute a;
    // LEFT and RIGHT also make the table float, CENTER does not. Another value keeps the alignment
    // passed in.
    if (attributes.Find(TOKEN_ALIGN, &a)) {
        CString value = a.text;
        value.MakeUpper();
        if (value == "CENTER") {
            m_alignment = ALIGN_CENTER;
        } else if (value == "LEFT") {
            m_alignment = ALIGN_LEFT;
            m_floating = TRUE;
        } else if (value == "RIGHT") {
            m_alignment = ALIGN_RIGHT;
            m_floating = TRUE;
        }
    }
    if (attributes.Find(TOKEN_BGCOLOR, &a))
        m_hasBackground = ParseHTMLColor(a.text, &m_background);
    if (attributes.Find(TOKEN_BORDER, &a))
        m_border = a.number > 0;
    // CELLPADDING=4 is kept as 5, and 200 as 50. A negative number leaves the default.
    if (attributes.Find(TOKEN_CELLPADDING, &a) && a.number >= 0)
        m_padding = std::min(a.number + 1, kMaxPadding);
    if (attributes.Find(TOKEN_CELLSPACING, &a) && a.number >= 0)
        m_spacing = std::min(a.number + 1, kMaxSpacing);
    if (attributes.Find(TOKEN_WIDTH, &a))
        ReadWidth(a, &m_widthAttr, &m_widthPercent);
    if (attributes.Find(TOKEN_BORDERCOLOR, &a))
        m_hasBorderColor = ParseHTMLColor(a.text, &m_borderColor);
    // The sign is dropped before the limit applies: -30 gives 20.
    if (attributes.Find(TOKEN_HSPACE, &a))
        m_hspace = std::min(std::abs(a.number), kMaxHSpace);
    // Has to come after both BORDER and CELLPADDING are read: without a border, CELLPADDING=4 ends
    // as 4 and not 5.
    if (!m_border)
        --m_padding;
}

CHTMLTable::~CHTMLTable() = default;

CHTMLTableRowArray* CHTMLTable::AddRow(const CHTMLAttributeList& attributes)
{
    m_rows.push_back(std::make_unique<CHTMLTableRowArray>());
    m_rows.back()->SetAttributes(attributes);
    return m_rows.back().get();
}

CHTMLTableCell* CHTMLTable::AddCell(int valign, const CHTMLAttributeList& attributes)
{
    // A cell that arrives before any row gets a row without attributes.
    if (m_rows.empty())
        AddRow(CHTMLAttributeList());
    return m_rows.back()->AddCell(std::make_unique<CHTMLTableCell>(m_owner, valign, attributes));
}

void CHTMLTable::DropColumnsPastLimit()
{
    for (const auto& row : m_rows)
        if (row->GetSize() > kMaxColumns)
            row->m_cells.resize(kMaxColumns);
}

void CHTMLTable::BuildGrid()
{
    if (m_gridBuilt)
        return;
    // The grid is built once. A second run would insert the placeholders again, and cells added
    // after this point get none.
    m_gridBuilt = TRUE;
    CHTMLDocument* doc = m_owner;
    // The enclosing list's colour is taken only for a table that has none, and not while printing.
    if (!(doc && doc->IsPrinting()) && !m_hasBackground && m_enclosing && m_enclosing->HasBackground()) {
        m_hasBackground = TRUE;
        m_background = m_enclosing->GetListBackground();
    }
    // Every cell takes at least one column: those past the limit never
    // start inside the grid.
    DropColumnsPastLimit();
    for (const auto& row : m_rows) {
        row->ApplyColor();
        auto& cells = row->m_cells;
        // Goes from right to left so that inserting after cell i does not move the cells still to
        // be visited. A row of A with COLSPAN 3 and B becomes A, placeholder, placeholder, B.
        for (int i = static_cast<int>(cells.size()) - 1; i >= 0; --i) {
            CHTMLTableCell& cell = *cells[static_cast<size_t>(i)];
            if (cell.m_widthAttr > 0 && !cell.m_widthPercent)
                m_hasUnitWidthCells = TRUE;
            // The row's colour is already in place here, so the table's reaches only cells that
            // still have none.
            if (!cell.GetContent().HasBackground() && m_hasBackground)
                cell.GetContent().SetListBackground(TRUE, m_background);
            const int rowSpan = cell.m_rowSpan;
            for (int k = 1; k < cell.m_colSpan; ++k)
                cells.insert(cells.begin() + i + 1, CHTMLTableCell::NewSpanCell(m_owner, rowSpan));
        }
    }
    // The inserted placeholders may have taken a row past the limit again.
    DropColumnsPastLimit();
    m_columnCount = 0;
    for (const auto& row : m_rows)
        m_columnCount = std::max(m_columnCount, row->GetSize());
    const int rowCount = GetRowCount();
    // Columns run on the outside, so that a place inserted in a lower row shifts its later cells
    // before their own column is reached. With A (ROWSPAN 2), B above C, D, the second row becomes
    // placeholder, C, D and the table has three columns.
    for (int c = 0; c < m_columnCount; ++c) {
        for (int r = 0; r < rowCount; ++r) {
            CHTMLTableRowArray& row = *m_rows[static_cast<size_t>(r)];
            if (c >= row.GetSize())
                continue;
            CHTMLTableCell& cell = *row.GetAt(c);
            // Keeps r + k below inside m_rows: a ROWSPAN of 10 in the second of three rows becomes
            // 2.
            cell.m_rowSpan = std::min(cell.m_rowSpan, rowCount - r);
            for (int k = 1; k < cell.m_rowSpan; ++k) {
                auto& below = m_rows[static_cast<size_t>(r + k)]->m_cells;
                // A row that is too short is filled up to column c, since inserting at begin() + c
                // needs at least c cells. These placeholders have a row span of 0, so they do not
                // spread further down.
                while (static_cast<int>(below.size()) < c)
                    below.push_back(CHTMLTableCell::NewSpanCell(m_owner, 0));
                below.insert(below.begin() + c, CHTMLTableCell::NewSpanCell(m_owner, 0));
            }
        }
    }
    // Row spans lengthen the rows below them, so the limit and the column count are worked out
    // once more.
    DropColumnsPastLimit();
    m_columnCount = 0;
    for (const auto& row : m_rows)
        m_columnCount = std::max(m_columnCount, row->GetSize());
}

// Cuts a span at the table's right edge: a span of 4 starting in column 3 of 5 columns counts as
// 2.
int CHTMLTable::SpanOf(const CHTMLTableCell& cell, int c) const
{
    return std::max(0, std::min(cell.m_colSpan, m_columnCount - c));
}

// A source of another class is refused before anything here has changed. Otherwise the old rows
// are thrown away and new cells made, so the two tables share no cell.
BOOL CHTMLTable::CopyFrom(CHTMLDocument* owner, const CSectionBase& source)
{
    const auto* table = dynamic_cast<const CHTMLTable*>(&source);
    if (!table)
        return FALSE;
    m_owner = owner;
    auto copyCell = [owner](const CHTMLTableCell& from) {
        auto cell = std::make_unique<CHTMLTableCell>(owner);
        cell->m_colSpan = from.m_colSpan;
        cell->m_rowSpan = from.m_rowSpan;
        cell->m_width = from.m_width;
        cell->m_height = from.m_height;
        cell->m_contentHeight = from.m_contentHeight;
        cell->m_heightAttr = from.m_heightAttr;
        cell->m_valignOffset = from.m_valignOffset;
        cell->m_valign = from.m_valign;
        cell->m_widthAttr = from.m_widthAttr;
        cell->m_widthPercent = from.m_widthPercent;
        // Paper shows no cell backgrounds.
        CopyContent(owner, cell->GetContent(), from.GetContent());
        return cell;
    };
    m_rows.clear();
    for (const auto& row : table->m_rows) {
        auto copy = std::make_unique<CHTMLTableRowArray>();
        copy->m_height = row->m_height;
        copy->m_tallest = row->m_tallest;
        for (const auto& cell : row->m_cells)
            copy->AddCell(copyCell(*cell));
        m_rows.push_back(std::move(copy));
    }
    m_caption = copyCell(*table->m_caption);
    // Must go along with the cells: they already include the placeholders when this is set, and
    // BuildGrid would add them a second time.
    m_gridBuilt = table->m_gridBuilt;
    m_border = table->m_border;
    m_captionOnTop = table->m_captionOnTop;
    m_gridX = table->m_gridX;
    m_tableX = table->m_tableX;
    m_alignment = table->m_alignment;
    m_floating = table->m_floating;
    m_columnCount = table->m_columnCount;
    m_gridWidth = table->m_gridWidth;
    m_tableWidth = table->m_tableWidth;
    m_widthAttr = table->m_widthAttr;
    m_widthPercent = table->m_widthPercent;
    m_hasUnitWidthCells = table->m_hasUnitWidthCells;
    m_captionHeight = table->m_captionHeight;
    m_gridHeight = table->m_gridHeight;
    m_padding = table->m_padding;
    m_spacing = table->m_spacing;
    m_captionMinimum = table->m_captionMinimum;
    std::copy(std::begin(table->m_columnWidths), std::end(table->m_columnWidths), m_columnWidths);
    std::copy(std::begin(table->m_columnPercents), std::end(table->m_columnPercents), m_columnPercents);
    m_hspace = table->m_hspace;
    m_listLevel = table->m_listLevel;
    m_hasBackground = FALSE;
    m_hasBorderColor = FALSE;
    // The source's enclosing list is not this copy's. With null here, BuildGrid takes no colour
    // from outside the table.
    m_enclosing = nullptr;
    return CSectionBase::CopyFrom(owner, source);
}

// The offsets go on unchanged to the caption and to each cell that has content.
void CHTMLTable::InvalidateLink(CDC* dc, int xOffset, int y, const CHTMLLinkInfo& link)
{
    m_caption->GetContent().InvalidateLink(dc, xOffset, y, link);
    for (const auto& row : m_rows)
        for (const auto& cell : row->m_cells)
            if (cell->HasContent())
                cell->GetContent().InvalidateLink(dc, xOffset, y, link);
}

void CHTMLTable::GetLinkBounds(CDC* dc, int* top, int* bottom, const CHTMLLinkInfo& link)
{
    m_caption->GetContent().GetLinkBounds(dc, top, bottom, link);
    for (const auto& row : m_rows)
        for (const auto& cell : row->m_cells)
            if (cell->HasContent())
                cell->GetContent().GetLinkBounds(dc, top, bottom, link);
}

void CHTMLTable::GetWidthRange(CDC* dc, int* minimum, int* maximum)
{
    // Has to come first: it sets m_hasUnitWidthCells, which chooses the method below, and the
    // columns to be measured.
    BuildGrid();
    Range range;
    // The plain method serves tables where a cell has a width in units and the table has none.
    // Otherwise the table's own width goes in, with 0 standing for a percentage or no width.
    if (m_hasUnitWidthCells && m_widthAttr < 1)
        ComputeColumnWidthsPlain(dc, &range);
    else
        ComputeColumnWidths(dc, m_widthPercent ? 0 : std::max(m_widthAttr, 0), &range);
    int lo = range.totalMinimum + m_spacing;
    int hi = range.totalMaximum + m_spacing;
    // A width in units can raise the range but not lower it: with a minimum of 180, WIDTH=300
    // gives 300 and WIDTH=100 leaves 180. A percentage has no part in it.
    if (!m_widthPercent) {
        lo = std::max(lo, m_widthAttr);
        hi = std::max(hi, m_widthAttr);
    }
    int captionMin = 0;
    int captionMax = 0;
    m_caption->GetContent().GetWidthRange(dc, &captionMin, &captionMax);
    // Only the caption's minimum counts, for both ends, so a long caption that can wrap does not
    // widen the table. A range of 180 to 200 with a caption minimum of 220 becomes 220 to 220.
    lo = std::max(lo, captionMin);
    hi = std::max(hi, captionMin);
    if (minimum)
        *minimum = lo;
    if (maximum)
        *maximum = hi;
}
