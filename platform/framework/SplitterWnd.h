// The static splitter: a fixed grid of panes (here rows of one column, or
// columns of one row) made once, each pane a view made by its class. The
// user drags the bar between two panes to share the room anew.
//
//   m_wndSplitter.CreateStatic(this, 2, 1);
//   m_wndSplitter.CreateView(0, 0, context->m_pNewViewClass, CSize(cx, cy * 45 / 100), context);
//   m_wndSplitter.CreateView(1, 0, RUNTIME_CLASS(CPaneView), CSize(cx, cy - cy * 45 / 100), context);
//
// Layout: every row but the last gets its ideal height (a row whose ideal
// height is below its minimum is not shown), the last row the rest; when
// the room runs out a row is cut short, and a row left with less than its
// minimum is not shown and its room goes to the row above. CreateView sets
// the pane's row and column ideal sizes from the size it is given.
#pragma once

#include <vector>

#include "platform/base/Types.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/window/CWnd.h"

struct CCreateContext;

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)

public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    // rows x cols panes (at most 16 each); the splitter's own id is its
    // parent's client id.
    BOOL CreateStatic(CWnd* parent, int rows, int cols, DWORD style = WS_CHILD | WS_VISIBLE,
                      UINT id = AFX_IDW_PANE_FIRST);
    // FALSE when the pane exists already or the view cannot be made.
    virtual BOOL CreateView(int row, int col, const CRuntimeClass* viewClass, SIZE initSize, CCreateContext* context);
    // Destroys the pane's window (a view deletes itself). When it was the
    // frame's active view, another pane's view becomes active.
    virtual void DeleteView(int row, int col);

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return static_cast<int>(m_cols.size()); }
    CWnd* GetPane(int row, int col) const;
    int IdFromRowCol(int row, int col) const;
    BOOL IsChildPane(const CWnd* wnd, int* row, int* col) const;

    // The ideal and minimum height of a row; current is what the last
    // layout gave it.
    void SetRowInfo(int row, int ideal, int minimum);
    void GetRowInfo(int row, int& current, int& minimum) const;
    void SetColumnInfo(int col, int ideal, int minimum);
    void GetColumnInfo(int col, int& current, int& minimum) const;

    // Places the panes and the bars from the ideal sizes.
    virtual void RecalcLayout();

    // The rectangle of the bar below row (client coordinates); empty for the last row.
    CRect GetRowBarRect(int row) const;
    CRect GetColumnBarRect(int col) const;

    // Sizes of the parts: the gap between panes, holding the drag bar, and
    // the sunken edge drawn around every pane.
    int m_cxSplitterGap = 7;
    int m_cySplitterGap = 7;
    int m_cxBorder = 2;
    int m_cyBorder = 2;

protected:
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnCancelMode();
    void OnCaptureChanged(CWnd* wnd);

    DECLARE_MESSAGE_MAP()

private:
    struct Info {
        int ideal = 0;
        int minimum = 0;
        int current = 0;
    };
    // The bar under a point: the index of the row (or column) above (or
    // left of) it, and whether it is a row bar; -1 for none.
    int HitBar(CPoint point, bool* isRow) const;
    static void Layout(std::vector<Info>& infos, int size, int gap);
    CRect PaneRect(int row, int col) const;

    std::vector<Info> m_rows;
    std::vector<Info> m_cols;
    int m_nTrackIndex = -1;
    bool m_bTrackRow = true;
    int m_nTrackOffset = 0;
};
