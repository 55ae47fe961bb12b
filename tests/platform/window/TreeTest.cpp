// The shape of the tree: creation order as z-order and Tab order, walking,
// ids, hit testing, coordinates, placement of hidden windows.
#include "tests/platform/window/WindowTestSupport.h"

namespace {

class TreeTest : public WindowTest {};

TEST_F(TreeTest, ChildrenKeepCreationOrder)
{
    CWnd top, a, b, c;
    CreateTop(top);
    // All three share one rectangle, so nothing but the order of creation can decide their places.
    CreateChild(a, top, CRect(0, 0, 10, 10), 1);
    CreateChild(b, top, CRect(0, 0, 10, 10), 2);
    CreateChild(c, top, CRect(0, 0, 10, 10), 3);
    EXPECT_EQ(top.GetWindow(GW_CHILD), &a);
    EXPECT_EQ(a.GetWindow(GW_HWNDNEXT), &b);
    EXPECT_EQ(b.GetWindow(GW_HWNDNEXT), &c);
    EXPECT_EQ(c.GetWindow(GW_HWNDNEXT), nullptr);
    EXPECT_EQ(c.GetWindow(GW_HWNDPREV), &b);
    EXPECT_EQ(b.GetWindow(GW_HWNDFIRST), &a);
    EXPECT_EQ(a.GetWindow(GW_HWNDLAST), &c);
    EXPECT_EQ(b.GetParent(), &top);
    EXPECT_TRUE(top.IsChild(&b));
    EXPECT_FALSE(b.IsChild(&top));
    EXPECT_EQ(top.GetDlgItem(2), &b);
    EXPECT_EQ(c.GetDlgCtrlID(), 3);

    // Moving to the top of the z-order makes a window the first child.
    c.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // The order is now c, a, b: the other two keep their places relative to each other.
    EXPECT_EQ(top.GetWindow(GW_CHILD), &c);
    EXPECT_EQ(c.GetWindow(GW_HWNDNEXT), &a);
    // b is last already, so this must leave c, a, b as it is.
    b.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(a.GetWindow(GW_HWNDLAST), &b);
    // A window given as the first argument goes in front of the one being moved: a lands right
    // after b, giving c, b, a.
    a.SetWindowPos(&b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(b.GetWindow(GW_HWNDNEXT), &a);
}

TEST_F(TreeTest, TabWalkFollowsCreationOrderSkippingHiddenDisabledAndNonTabStops)
{
    CWnd dlg;
    CreateTop(dlg);
    // Only 1, 5 and 6 can be reached by Tab. Each of the others lacks exactly one condition, so a
    // walk that stops at the wrong id shows which test is missing.
    struct Control {
        UINT id;
        DWORD style;
    } controls[] = {
        {1, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
        {2, WS_CHILD | WS_VISIBLE},                      // no tab stop
        {3, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_DISABLED},
        {4, WS_CHILD | WS_TABSTOP},                      // hidden
        {5, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
        {6, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
    };
    CWnd wnds[6];
    for (int i = 0; i < 6; ++i)
        CreateChild(wnds[i], dlg, CRect(0, 0, 5, 5), controls[i].id, controls[i].style);
    // An id of 0 stands for no starting control, and an answer of 0 for no control found.
    auto next = [&](int id, bool previous) {
        CWnd* w = dlg.GetNextDlgTabItem(id ? dlg.GetDlgItem(id) : nullptr, previous);
        return w ? w->GetDlgCtrlID() : 0;
    };
    EXPECT_EQ(next(1, false), 5);
    EXPECT_EQ(next(5, false), 6);
    EXPECT_EQ(next(6, false), 1);   // wraps
    EXPECT_EQ(next(1, true), 6);
    EXPECT_EQ(next(5, true), 1);
    // The walk starts from the place of 2 in the order, then passes 3 (disabled) and 4 (hidden).
    EXPECT_EQ(next(2, false), 5);   // starting from a control that is no tab stop
    // With no start, the walk forward begins at the first tab stop and the walk back at the last.
    EXPECT_EQ(next(0, false), 1);
    EXPECT_EQ(next(0, true), 6);

    // The raw walk that pages use sees hidden windows too.
    std::vector<int> order;
    for (CWnd* w = dlg.GetWindow(GW_CHILD); w; w = w->GetWindow(GW_HWNDNEXT))
        order.push_back(w->GetDlgCtrlID());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(TreeTest, GroupWalkStaysInsideTheGroup)
{
    CWnd dlg;
    CreateTop(dlg);
    CWnd r[5];
    const DWORD base = WS_CHILD | WS_VISIBLE;
    // WS_GROUP marks the first control of a group, which runs up to the next control with that
    // style. The ids here form the groups 1 to 3 and 4 to 5.
    CreateChild(r[0], dlg, CRect(0, 0, 5, 5), 1, base | WS_GROUP);
    CreateChild(r[1], dlg, CRect(0, 0, 5, 5), 2, base);
    CreateChild(r[2], dlg, CRect(0, 0, 5, 5), 3, base);
    CreateChild(r[3], dlg, CRect(0, 0, 5, 5), 4, base | WS_GROUP);
    CreateChild(r[4], dlg, CRect(0, 0, 5, 5), 5, base);
    // From the last member the walk wraps to the first of the same group instead of entering the
    // next one. Backwards from the first it wraps to the last.
    EXPECT_EQ(dlg.GetNextDlgGroupItem(&r[2], FALSE), &r[0]);
    EXPECT_EQ(dlg.GetNextDlgGroupItem(&r[0], TRUE), &r[2]);
    EXPECT_EQ(dlg.GetNextDlgGroupItem(&r[3], FALSE), &r[4]);
    EXPECT_EQ(dlg.GetNextDlgGroupItem(&r[4], FALSE), &r[3]);
}

TEST_F(TreeTest, CoordinatesAndHiddenWindowsKeepTheirPlaces)
{
    CWnd top, panel, leaf;
    // The window starts left of the screen's edge, so the sums below have to work with negative
    // coordinates.
    CreateTop(top, WS_POPUP | WS_VISIBLE, CRect(-50, 20, 350, 320));
    CreateChild(panel, top, CRect(10, 10, 210, 110), 1, WS_CHILD | WS_VISIBLE | WS_BORDER);
    CreateChild(leaf, panel, CRect(-5, 3, 20, 13), 2, WS_CHILD);
    CRect r;
    leaf.GetWindowRect(&r);
    // top at x -50, panel 10 in, its border 1, leaf -5 from its client.
    EXPECT_EQ(r, CRect(-44, 34, -19, 44));
    CPoint p(0, 0);
    leaf.ClientToScreen(&p);
    EXPECT_EQ(p, CPoint(-44, 34));
    leaf.ScreenToClient(&p);
    EXPECT_EQ(p, CPoint(0, 0));
    CPoint q(1, 1);
    leaf.MapWindowPoints(&top, &q, 1);
    // In the panel's client area the point is (-5 + 1, 3 + 1) = (-4, 4). The panel's offset of 10
    // and its border of 1 add 11 to each, giving (7, 15).
    EXPECT_EQ(q, CPoint(7, 15));

    // Hidden, it still moves and measures.
    EXPECT_FALSE(leaf.IsWindowVisible());
    leaf.MoveWindow(-30, -40, 60, 70);
    leaf.GetClientRect(&r);
    EXPECT_EQ(r, CRect(0, 0, 60, 70));
    leaf.GetWindowRect(&r);
    // The panel's client area starts at (-39, 31) on the screen, so the leaf moves to (-39 - 30,
    // 31 - 40) = (-69, -9).
    EXPECT_EQ(r, CRect(-69, -9, -9, 61));

    // A shown child of a hidden parent is not visible.
    leaf.ShowWindow(SW_SHOW);
    EXPECT_TRUE(leaf.IsWindowVisible());
    panel.ShowWindow(SW_HIDE);
    EXPECT_FALSE(leaf.IsWindowVisible());
    // Hiding the parent leaves the child's own style bit alone. IsWindowVisible has to look at the
    // ancestors as well, so the two answers can differ.
    EXPECT_TRUE(leaf.GetStyle() & WS_VISIBLE);
}

TEST_F(TreeTest, PointLookups)
{
    CWnd top, a, b, hidden, disabled;
    // At (0, 0) and without a border, screen and client coordinates are equal here, so both kinds
    // of lookup can use the same points.
    CreateTop(top, WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200));
    CreateChild(a, top, CRect(0, 0, 100, 100), 1);
    // b lies inside a, which separates the two lookups: at (15, 15) WindowFromPoint goes down to
    // b, while ChildWindowFromPoint stops at a.
    CreateChild(b, a, CRect(10, 10, 30, 30), 2);
    CreateChild(hidden, top, CRect(100, 0, 150, 50), 3, WS_CHILD);
    CreateChild(disabled, top, CRect(150, 0, 200, 50), 4, WS_CHILD | WS_VISIBLE | WS_DISABLED);
    EXPECT_EQ(CWnd::WindowFromPoint(CPoint(15, 15)), &b);
    EXPECT_EQ(CWnd::WindowFromPoint(CPoint(50, 50)), &a);
    EXPECT_EQ(CWnd::WindowFromPoint(CPoint(120, 10)), &top);   // hidden windows are skipped
    EXPECT_EQ(CWnd::WindowFromPoint(CPoint(160, 10)), &top);   // and disabled ones
    EXPECT_EQ(CWnd::WindowFromPoint(CPoint(500, 10)), nullptr);
    // One level only, hidden and disabled windows included.
    EXPECT_EQ(top.ChildWindowFromPoint(CPoint(15, 15)), &a);
    EXPECT_EQ(top.ChildWindowFromPoint(CPoint(120, 10)), &hidden);
    EXPECT_EQ(top.ChildWindowFromPoint(CPoint(120, 10), CWP_SKIPINVISIBLE), &top);
    // Inside the parent but on no child the answer is the parent itself. Outside the parent it is
    // null.
    EXPECT_EQ(top.ChildWindowFromPoint(CPoint(190, 150)), &top);
    EXPECT_EQ(top.ChildWindowFromPoint(CPoint(-1, 5)), nullptr);
}

TEST_F(TreeTest, NonClientPartsShrinkTheClientArea)
{
    CWnd top, w;
    CreateTop(top);
    // The expected rectangles are relative to the window's own corner, for a window of 100 by 80.
    // In the last case the border leaves 98 by 78 and the two 16 pixel bars leave 82 by 62, from
    // (1, 1) to (83, 63).
    struct Case {
        DWORD style;
        DWORD exStyle;
        CRect client;
    } cases[] = {
        {WS_CHILD, 0, CRect(0, 0, 100, 80)},
        {WS_CHILD | WS_BORDER, 0, CRect(1, 1, 99, 79)},
        {WS_CHILD, WS_EX_CLIENTEDGE, CRect(2, 2, 98, 78)},
        {WS_CHILD | WS_VSCROLL, 0, CRect(0, 0, 84, 80)},
        {WS_CHILD | WS_VSCROLL | WS_HSCROLL | WS_BORDER, 0, CRect(1, 1, 83, 63)},
    };
    for (const Case& c : cases) {
        CWnd child;
        CreateChild(child, top, CRect(10, 10, 110, 90), 1, c.style, c.exStyle);
        CRect r;
        child.GetClientRect(&r);
        CPoint origin(0, 0);
        child.ClientToScreen(&origin);
        CRect window;
        child.GetWindowRect(&window);
        // GetClientRect gives only a size, as its corner is (0, 0). The inset comes from where the
        // client origin falls on the screen, less the window's corner.
        EXPECT_EQ(CRect(CPoint(origin.x - window.left, origin.y - window.top), r.Size()), c.client)
            << "style " << std::hex << c.style << " ex " << c.exStyle;
    }
}

}  // namespace
