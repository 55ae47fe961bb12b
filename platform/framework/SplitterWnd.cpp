/*
 * Lays out a fixed grid of child windows and lets the user drag the bars between them. Panes are
 * found by a control id computed from row and column, so no pane pointers are kept. CreateStatic
 * has to come first, since it sets the size of the grid; CreateView then fills cells and records
 * their wanted sizes. RecalcLayout turns the wanted sizes into current ones and moves the panes,
 * while painting, hit testing and dragging read those current sizes. A drag changes one wanted
 * size and runs the same layout again.
 */
#include "platform/framework/SplitterWnd.h"

#include <algorithm>
#include <climits>

#include "platform/framework/CreateContext.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/View.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/Cursor.h"
#include "platform/window/Focus.h"
#include "platform/window/PaintDC.h"
#include "platform/window/WindowTree.h"

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

CSplitterWnd::CSplitterWnd() = default;

CSplitterWnd::~CSplitterWnd()
{
    // Destroyed here, while the row and column tables and this class's overrides still exist; in a
    // base destructor they would be gone.
    DestroyWindow();
}

BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int cols, DWORD style, UINT id)
{
    // The limit of 16 comes from the pane ids, where the column takes one of 16 places. A column
    // 16 would have the id of column 0 in the next row.
    if (!parent || rows < 1 || cols < 1 || rows > 16 || cols > 16 || m_hWnd)
        return FALSE;
    // Filled before the window is made, because a size message during creation already runs the
    // layout.
    m_rows.assign(static_cast<size_t>(rows), Info());
    m_cols.assign(static_cast<size_t>(cols), Info());
    CRect r;
    parent->GetClientRect(&r);
    // The border style is taken off since OnPaint draws an edge around the panes itself.
    return CWnd::Create(nullptr, nullptr, (style | WS_CHILD | WS_CLIPCHILDREN) & ~WS_BORDER, r, parent, id);
}

int CSplitterWnd::IdFromRowCol(int row, int col) const
{
    return static_cast<int>(AFX_IDW_PANE_FIRST) + row * 16 + col;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    if (!m_hWnd || row < 0 || col < 0 || row >= GetRowCount() || col >= GetColumnCount())
        return nullptr;
    // Looked up anew at each call, so a pane that has been destroyed simply gives null.
    HWND pane = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col));
    return pane ? CWnd::FromHandle(pane) : nullptr;
}

BOOL CSplitterWnd::IsChildPane(const CWnd* wnd, int* row, int* col) const
{
    if (!wnd || !m_hWnd || ::GetParent(wnd->m_hWnd) != m_hWnd)
        return FALSE;
    // The reverse of IdFromRowCol: an offset of 18 is row 1, column 2. The test for a negative
    // offset is needed because -3 divides to row 0 and column -3, which both upper bounds would
    // let through.
    const int id = wnd->GetDlgCtrlID() - static_cast<int>(AFX_IDW_PANE_FIRST);
    const int r = id / 16;
    const int c = id % 16;
    if (id < 0 || r >= GetRowCount() || c >= GetColumnCount())
        return FALSE;
    if (row)
        *row = r;
    if (col)
        *col = c;
    return TRUE;
}

BOOL CSplitterWnd::CreateView(int row, int col, const CRuntimeClass* viewClass, SIZE initSize,
                              CCreateContext* context)
{
    if (!m_hWnd || row < 0 || col < 0 || row >= GetRowCount() || col >= GetColumnCount() || GetPane(row, col))
        return FALSE;
    CWnd* wnd = CreateObjectOf<CWnd>(viewClass);
    if (!wnd)
        return FALSE;
    // Panes of one row share its height and panes of one column its width, so the view created
    // last decides them.
    m_cols[static_cast<size_t>(col)].ideal = initSize.cx;
    m_rows[static_cast<size_t>(row)].ideal = initSize.cy;
    // A view may delete itself when its creation fails. The flag tells whether that happened, so
    // the object is not deleted twice.
    bool deleted = false;
    auto* view = dynamic_cast<CView*>(wnd);
    if (view)
        view->m_pbDeleted = &deleted;
    const CRect rect(0, 0, std::max<LONG>(initSize.cx, 0), std::max<LONG>(initSize.cy, 0));
    if (!wnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, this, static_cast<UINT>(IdFromRowCol(row, col)),
                     context)) {
        if (!deleted)
            delete wnd;
        return FALSE;
    }
    // The flag is a local variable, so the view must not keep its address after this function
    // returns.
    if (view)
        view->m_pbDeleted = nullptr;
    return TRUE;
}

void CSplitterWnd::DeleteView(int row, int col)
{
    CWnd* pane = GetPane(row, col);
    if (!pane)
        return;
    // The active view is changed before the window goes, so the frame is not left pointing at a
    // destroyed view. With no other view in the grid it becomes null.
    if (CFrameWnd* frame = ::GetParentFrame(this); frame && frame->GetActiveView() == pane) {
        // Another pane's view takes over as the active view.
        CView* next = nullptr;
        for (int r = 0; r < GetRowCount() && !next; ++r) {
            for (int c = 0; c < GetColumnCount() && !next; ++c) {
                if (r == row && c == col)
                    continue;
                next = dynamic_cast<CView*>(GetPane(r, c));
            }
        }
        frame->SetActiveView(next);
    }
    // The row and column keep their sizes; no layout is run here.
    pane->DestroyWindow();
}

void CSplitterWnd::SetRowInfo(int row, int ideal, int minimum)
{
    if (row < 0 || row >= GetRowCount())
        return;
    // Only stored here; the panes move at the next RecalcLayout.
    m_rows[static_cast<size_t>(row)].ideal = ideal;
    m_rows[static_cast<size_t>(row)].minimum = minimum;
}

void CSplitterWnd::GetRowInfo(int row, int& current, int& minimum) const
{
    // An index outside the grid gives zero for both.
    current = minimum = 0;
    if (row < 0 || row >= GetRowCount())
        return;
    current = m_rows[static_cast<size_t>(row)].current;
    minimum = m_rows[static_cast<size_t>(row)].minimum;
}

void CSplitterWnd::SetColumnInfo(int col, int ideal, int minimum)
{
    if (col < 0 || col >= GetColumnCount())
        return;
    m_cols[static_cast<size_t>(col)].ideal = ideal;
    m_cols[static_cast<size_t>(col)].minimum = minimum;
}

void CSplitterWnd::GetColumnInfo(int col, int& current, int& minimum) const
{
    current = minimum = 0;
    if (col < 0 || col >= GetColumnCount())
        return;
    current = m_cols[static_cast<size_t>(col)].current;
    minimum = m_cols[static_cast<size_t>(col)].minimum;
}

void CSplitterWnd::Layout(std::vector<Info>& infos, int size, int gap)
{
    if (infos.empty())
        return;
    // With size 300, gap 7 and a first row wanting 100, the first row gets 100, the gap leaves 193
    // and the last row takes all of it.
    int room = std::max(size, 0);
    const size_t last = infos.size() - 1;
    for (size_t i = 0; i < last; ++i) {
        // A row wanted smaller than its minimum is not worth showing.
        if (infos[i].ideal < infos[i].minimum)
            infos[i].ideal = 0;
        // The zero set above is stored in the ideal size, so a row hidden this way does not come
        // back by itself when the window grows.
        infos[i].current = std::max(infos[i].ideal, 0);
    }
    // Stands for all that is left; the loop below cuts it down to the room.
    infos[last].current = INT_MAX;
    for (size_t i = 0; i < infos.size(); ++i) {
        if (room == 0) {
            infos[i].current = 0;
            continue;
        }
        // With size 120, a first row of 100 and a last row with minimum 20, only 13 remain after
        // the gap. The last row is hidden and the first grows to 113, which puts its gap right at
        // the end. The first row has none above it to take its room, so it is exempt.
        if (i > 0 && room < infos[i].minimum) {
            // Too little left: the row is hidden and the room goes above.
            infos[i].current = 0;
            infos[i - 1].current += room;
            room = 0;
            continue;
        }
        if (room < infos[i].current)
            infos[i].current = room;
        room -= infos[i].current;
        if (i != last)
            room = std::max(room - gap, 0);
    }
}

CRect CSplitterWnd::PaneRect(int row, int col) const
{
    // Uses the sizes from the last layout, and a hidden row still adds its gap. Row and column
    // must lie inside the grid, as they are not checked here.
    int top = 0;
    for (int r = 0; r < row; ++r)
        top += m_rows[static_cast<size_t>(r)].current + m_cySplitterGap;
    int left = 0;
    for (int c = 0; c < col; ++c)
        left += m_cols[static_cast<size_t>(c)].current + m_cxSplitterGap;
    return CRect(left, top, left + m_cols[static_cast<size_t>(col)].current,
                 top + m_rows[static_cast<size_t>(row)].current);
}

void CSplitterWnd::RecalcLayout()
{
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    // Both directions are laid out before the first pane moves, because PaneRect reads both
    // tables.
    Layout(m_rows, client.Height(), m_cySplitterGap);
    Layout(m_cols, client.Width(), m_cxSplitterGap);
    for (int r = 0; r < GetRowCount(); ++r) {
        for (int c = 0; c < GetColumnCount(); ++c) {
            CWnd* pane = GetPane(r, c);
            if (!pane)
                continue;
            CRect rect = PaneRect(r, c);
            // A pane with no room inside its edge is shrunk to an empty rectangle instead of being
            // hidden, so it reappears once the layout gives it room.
            if (rect.Width() > 2 * m_cxBorder && rect.Height() > 2 * m_cyBorder)
                rect.DeflateRect(m_cxBorder, m_cyBorder);
            else
                rect = CRect(rect.left, rect.top, rect.left, rect.top);
            CRect now;
            pane->GetWindowRect(&now);
            ScreenToClient(&now);
            // Panes already in place are left alone, which spares them a move and a repaint during
            // a drag.
            if (now != rect)
                pane->MoveWindow(&rect, TRUE);
        }
    }
    Invalidate(TRUE);
}

CRect CSplitterWnd::GetRowBarRect(int row) const
{
    if (row < 0 || row + 1 >= GetRowCount() || !m_hWnd)
        return CRect(0, 0, 0, 0);
    CRect client;
    GetClientRect(&client);
    // The panes of a row share their bottom edge, so column 0 stands for all of them.
    const CRect pane = PaneRect(row, 0);
    return CRect(client.left, pane.bottom, client.right, pane.bottom + m_cySplitterGap);
}

CRect CSplitterWnd::GetColumnBarRect(int col) const
{
    if (col < 0 || col + 1 >= GetColumnCount() || !m_hWnd)
        return CRect(0, 0, 0, 0);
    CRect client;
    GetClientRect(&client);
    const CRect pane = PaneRect(0, col);
    return CRect(pane.right, client.top, pane.right + m_cxSplitterGap, client.bottom);
}

int CSplitterWnd::HitBar(CPoint point, bool* isRow) const
{
    // Row bars are tried first, so where two bars cross the row bar is the one dragged.
    for (int r = 0; r + 1 < GetRowCount(); ++r) {
        if (GetRowBarRect(r).PtInRect(point)) {
            *isRow = true;
            return r;
        }
    }
    for (int c = 0; c + 1 < GetColumnCount(); ++c) {
        if (GetColumnBarRect(c).PtInRect(point)) {
            *isRow = false;
            return c;
        }
    }
    return -1;
}

void CSplitterWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    RecalcLayout();
}

BOOL CSplitterWnd::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole client area, so erasing first would only flicker.
    return TRUE;
}

void CSplitterWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    // The sunken edge around each pane; the bars are the face between them.
    for (int r = 0; r < GetRowCount(); ++r) {
        for (int c = 0; c < GetColumnCount(); ++c) {
            CRect rect = PaneRect(r, c);
            // The same limit as in RecalcLayout, so panes shrunk to nothing get no edge.
            if (rect.Width() <= 2 * m_cxBorder || rect.Height() <= 2 * m_cyBorder)
                continue;
            dc.Draw3dRect(&rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
            rect.DeflateRect(1, 1);
            dc.Draw3dRect(&rect, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_BTNFACE));
        }
    }
}

BOOL CSplitterWnd::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    if (wnd == this && hitTest == HTCLIENT) {
        CPoint p;
        ::GetCursorPos(&p);
        ScreenToClient(&p);
        bool isRow = true;
        // During a drag the dragged bar decides the cursor, even when the pointer is off the bar
        // or over a crossing one.
        if (m_nTrackIndex >= 0 || HitBar(p, &isRow) >= 0) {
            const bool row = m_nTrackIndex >= 0 ? m_bTrackRow : isRow;
            ::SetCursor(::LoadCursor(nullptr, row ? IDC_SIZENS : IDC_SIZEWE));
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(wnd, hitTest, message);
}

void CSplitterWnd::OnLButtonDown(UINT, CPoint point)
{
    bool isRow = true;
    const int index = HitBar(point, &isRow);
    if (index < 0)
        return;
    m_nTrackIndex = index;
    m_bTrackRow = isRow;
    const CRect bar = isRow ? GetRowBarRect(index) : GetColumnBarRect(index);
    // Remembers where in the bar it was gripped, so the bar does not jump to the pointer at the
    // first move.
    m_nTrackOffset = isRow ? point.y - bar.top : point.x - bar.left;
    // Keeps the moves and the button release coming when the pointer leaves the splitter.
    SetCapture();
}

void CSplitterWnd::OnMouseMove(UINT, CPoint point)
{
    if (m_nTrackIndex < 0)
        return;
    // The bar follows the pointer; the pane before it takes the new size.
    std::vector<Info>& infos = m_bTrackRow ? m_rows : m_cols;
    Info& info = infos[static_cast<size_t>(m_nTrackIndex)];
    const CRect pane = PaneRect(m_bTrackRow ? m_nTrackIndex : 0, m_bTrackRow ? 0 : m_nTrackIndex);
    const int start = m_bTrackRow ? pane.top : pane.left;
    // A row starting at 0 whose bar was gripped 3 pixels down, with the pointer now at 153, gets a
    // height of 150.
    const int wanted = (m_bTrackRow ? point.y : point.x) - m_nTrackOffset - start;
    const int ideal = std::max(wanted, 0);
    if (ideal == info.current)
        return;
    // Dragged below its minimum the row is hidden by the layout. Later moves set the size afresh,
    // so dragging back shows it again within the same drag.
    info.ideal = ideal;
    RecalcLayout();
}

void CSplitterWnd::OnLButtonUp(UINT, CPoint)
{
    if (m_nTrackIndex < 0)
        return;
    // Cleared before the capture is released, as the release can bring OnCaptureChanged in at
    // once.
    m_nTrackIndex = -1;
    if (GetCapture() == this)
        ::ReleaseCapture();
    if (CFrameWnd* frame = ::GetParentFrame(this))
        frame->RecalcLayout();
}

void CSplitterWnd::OnCancelMode()
{
    // Ends the drag where it stands; the sizes reached so far are kept.
    m_nTrackIndex = -1;
    if (GetCapture() == this)
        ::ReleaseCapture();
    CWnd::OnCancelMode();
}

void CSplitterWnd::OnCaptureChanged(CWnd* wnd)
{
    // Another window has taken the capture, so the drag is over and there is nothing to release.
    if (wnd != this)
        m_nTrackIndex = -1;
    CWnd::OnCaptureChanged(wnd);
}
