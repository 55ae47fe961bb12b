// A table: rows of cells, each cell a block list laid out in its column
// widths, and a caption above or below the grid. The page reader makes the
// table from TABLE, adds a row per TR and a cell per TD or TH, and fills
// the cells and the caption with blocks; the grid of columns is built on
// the first layout or width query, when every row is known.
//
// Column widths include the room a cell needs around its content
// (spacing + 2 x padding - 1). The column arrays hold kMaxColumns entries:
// spans are capped and cells beyond the last column are dropped.
#pragma once

#include <memory>
#include <vector>

#include "html/HTMLAttributes.h"
#include "html/SectionBase.h"
#include "html/SectionList.h"

class CHTMLTableCell {
public:
    enum VAlign { VALIGN_TOP = 0, VALIGN_MIDDLE = 1, VALIGN_BOTTOM = 2 };

    // A cell of TD or TH.
    CHTMLTableCell(CHTMLDocument* document, int valign, const CHTMLAttributeList& attributes);
    // An empty cell: the caption, or a print copy's cell to fill.
    explicit CHTMLTableCell(CHTMLDocument* document) : m_content(document) {}
    // A place a spanning cell covers: no content of its own.
    static std::unique_ptr<CHTMLTableCell> NewSpanCell(CHTMLDocument* document, int rowSpan);

    BOOL IsPlaceholder() const { return m_colSpan == 0; }
    BOOL HasContent() const { return !IsPlaceholder() && m_content.GetBlockCount() > 0; }
    CSectionList& GetContent() { return m_content; }
    const CSectionList& GetContent() const { return m_content; }

    int m_colSpan = 1;  // 0: a placeholder
    int m_rowSpan = 1;
    int m_width = 0;          // laid out
    int m_height = 0;         // laid out, spans included
    int m_contentHeight = 0;
    int m_heightAttr = 0;     // HEIGHT
    int m_valignOffset = 0;
    int m_valign = VALIGN_TOP;
    int m_widthAttr = 0;      // WIDTH
    BOOL m_widthPercent = FALSE;

private:
    // Background flag and colour are the cell's BGCOLOR.
    CSectionList m_content;
};

// One row; after the grid is built, entry c is the cell starting in
// column c or a placeholder.
class CHTMLTableRowArray {
public:
    // TR's BGCOLOR.
    void SetAttributes(const CHTMLAttributeList& attributes);
    // Cells without a colour of their own take the row's.
    void ApplyColor();

    CHTMLTableCell* AddCell(std::unique_ptr<CHTMLTableCell> cell);
    int GetSize() const { return static_cast<int>(m_cells.size()); }
    CHTMLTableCell* GetAt(int index) const { return m_cells[static_cast<size_t>(index)].get(); }

    std::vector<std::unique_ptr<CHTMLTableCell>> m_cells;
    int m_height = 0;
    int m_tallest = 0;  // largest cell height of the row, spans included
    BOOL m_hasBackground = FALSE;
    COLORREF m_background = 0xFFFFFF;
};

class CHTMLTable : public CSectionBase {
    DECLARE_SECTION_CLASS(CHTMLTable)
public:
    static constexpr int kMaxColumns = 32;
    enum Alignment { ALIGN_LEFT = 1, ALIGN_CENTER = 2, ALIGN_RIGHT = 3 };

    // For print copies, filled by CopyFrom.
    CHTMLTable();
    // alignment: of the surrounding text; enclosing: the list that will
    // hold the table, whose background an uncoloured table shows.
    CHTMLTable(CHTMLDocument* document, const CHTMLAttributeList& attributes, int alignment,
               CSectionList* enclosing, int listLevel);
    ~CHTMLTable() override;

    CHTMLTableRowArray* AddRow(const CHTMLAttributeList& attributes);
    // In the last row (a row is made when there is none).
    CHTMLTableCell* AddCell(int valign, const CHTMLAttributeList& attributes);
    CHTMLTableCell& GetCaption() { return *m_caption; }
    void SetCaptionOnTop(BOOL onTop) { m_captionOnTop = onTop; }

    BOOL CopyFrom(CHTMLDocument* owner, const CSectionBase& source) override;
    int Layout(CDC* dc, int y, CHTMLFlowMargins& margins, int* width, int* charPos) override;
    int Draw(CDC* dc, const CRect& clip, CHTMLFlowMargins& margins, int x, int y) override;
    BOOL HitTest(CDC* dc, int x, int y, CHTMLLinkInfo* link, CFormControl** control) override;
    void InvalidateLink(CDC* dc, int xOffset, int y, const CHTMLLinkInfo& link) override;
    void GetLinkBounds(CDC* dc, int* top, int* bottom, const CHTMLLinkInfo& link) override;
    void GetWidthRange(CDC* dc, int* minimum, int* maximum) override;

    // The steps of a layout, open for checking on their own.
    void BuildGrid();
    struct Range {
        int minimum[kMaxColumns] = {};
        int maximum[kMaxColumns] = {};
        int totalMinimum = 0;
        int totalMaximum = 0;
    };
    void ComputeColumnWidthsPlain(CDC* dc, Range* range);
    // Also fills the column percentages.
    void ComputeColumnWidths(CDC* dc, int available, Range* range);
    void FitColumnWidths(CDC* dc, int target, BOOL fixed);
    void DistributeWidth(const Range& range, int target);
    // Column widths for an automatic table sharing target by percentages.
    void ShareAutomaticWidth(Range& range, int target);

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    CHTMLTableRowArray& GetRow(int index) { return *m_rows[static_cast<size_t>(index)]; }
    int GetColumnCount() const { return m_columnCount; }
    int GetColumnWidth(int c) const { return m_columnWidths[c]; }
    void SetColumnWidth(int c, int width) { m_columnWidths[c] = width; }
    int GetColumnPercent(int c) const { return m_columnPercents[c]; }
    void SetColumnPercent(int c, int percent) { m_columnPercents[c] = percent; }
    void SetColumnCount(int count) { m_columnCount = count; }
    int GetPadding() const { return m_padding; }
    int GetSpacing() const { return m_spacing; }
    int GetHSpace() const { return m_hspace; }
    BOOL HasBorder() const { return m_border; }
    int GetAlignment() const { return m_alignment; }
    BOOL IsFloating() const { return m_floating; }
    int GetWidthAttr() const { return m_widthAttr; }
    BOOL IsWidthPercent() const { return m_widthPercent; }
    BOOL HasBackground() const { return m_hasBackground; }
    COLORREF GetBackground() const { return m_background; }
    BOOL HasBorderColor() const { return m_hasBorderColor; }
    int GetGridWidth() const { return m_gridWidth; }
    int GetGridHeight() const { return m_gridHeight; }
    int GetTableWidth() const { return m_tableWidth; }
    int GetTableX() const { return m_tableX; }
    int GetDrawnX() const { return m_drawnX; }
    // The room a cell needs around its content.
    int Extra() const { return m_spacing + 2 * m_padding - 1; }

private:
    // The cell's columns from c, within the grid.
    int SpanOf(const CHTMLTableCell& cell, int c) const;
    int LayoutRowCells(CDC* dc, int row, int span, BOOL* more);
    void PlaceRowCells(CDC* dc, int row, int y, int* charPos);
    void DrawRow(CDC* dc, const CRect& clip, int row, int top, CRgn* region);
    BOOL HitTestCells(CDC* dc, int x, int y, CHTMLLinkInfo* link, CFormControl** control);
    // Cuts every row to the column limit.
    void DropColumnsPastLimit();

    std::vector<std::unique_ptr<CHTMLTableRowArray>> m_rows;
    std::unique_ptr<CHTMLTableCell> m_caption;
    BOOL m_gridBuilt = FALSE;
    BOOL m_border = FALSE;
    BOOL m_captionOnTop = TRUE;
    int m_gridX = 0;
    int m_tableX = 0;
    int m_alignment = ALIGN_LEFT;
    BOOL m_floating = FALSE;
    int m_columnCount = 0;
    int m_gridWidth = 0;
    int m_tableWidth = 0;
    int m_widthAttr = 0;
    BOOL m_widthPercent = FALSE;
    BOOL m_hasUnitWidthCells = FALSE;
    int m_captionHeight = 0;
    int m_gridHeight = 0;
    int m_padding = 2;
    int m_spacing = 3;
    int m_captionMinimum = 0;
    int m_columnWidths[kMaxColumns] = {};
    int m_columnPercents[kMaxColumns] = {};
    int m_hspace = 5;
    int m_listLevel = 0;
    int m_drawnX = 0;
    int m_drawnY = 0;
    BOOL m_hasBackground = FALSE;
    BOOL m_hasBorderColor = FALSE;
    COLORREF m_background = 0xFFFFFF;
    COLORREF m_borderColor = 0;
    CSectionList* m_enclosing = nullptr;
};
