/*
 * Moves, sizes, orders, shows and enables windows, and answers where they are and which one lies
 * under a point. ShowWindow, MoveWindow and BringWindowToTop come down to SetWindowPos, which
 * settles order, rectangle, client area and visibility before it repaints, activates and reports.
 * A node's rect is relative to its parent's client area, or to the screen for a top-level, while
 * its client rectangle is relative to the window itself; the coordinate and hit-test functions add
 * these up. Sent messages run window procedures that may destroy the window, so nodes are looked
 * up again by handle afterwards.
 */
#include <algorithm>

#include "platform/window/Focus.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowClassRegistry.h"
#include "platform/window/WindowSystem.h"
#include "platform/window/WindowTree.h"

namespace {

// Puts a child first, last or after a sibling; answers whether the order changed.
bool Reorder(WindowNode* node, HWND insertAfter)
{
    WindowSystem& ws = WindowSystem::Get();
    // Top-levels stand in a vector with the frontmost first; children are a linked list in the
    // same order.
    if (!node->parent) {
        if (insertAfter == HWND_BOTTOM) {
            auto it = std::find(ws.topLevels.begin(), ws.topLevels.end(), node);
            if (it == ws.topLevels.end() || it + 1 == ws.topLevels.end())
                return false;
            ws.topLevels.erase(it);
            ws.topLevels.push_back(node);
            return true;
        }
        if (insertAfter == HWND_NOTOPMOST)
            return false;
        if (!ws.topLevels.empty() && ws.topLevels.front() == node)
            return false;
        // Any other value, a window handle included, brings a top-level to the front.
        ws.RaiseTopLevel(node);
        return true;
    }
    WindowNode* parent = node->parent;
    WindowNode* after = nullptr;  // null: first
    if (insertAfter == HWND_BOTTOM) {
        after = parent->lastChild;
    } else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        after = nullptr;
    } else {
        WindowNode* a = NodeOf(insertAfter);
        // A child can only be placed after a sibling; anything else leaves the order as it was.
        if (!a || a->parent != parent)
            return false;
        after = a;
    }
    // The node is already in place in these cases. Returning here also guarantees that the node is
    // not its own predecessor, which would break the links below.
    if (after == node || (after == nullptr && parent->firstChild == node) || (after && after->next == node))
        return false;
    // With children A, B, C and B sent to the bottom, after is C; unlinking leaves A, C, and the
    // code below appends B and makes it lastChild.
    UnlinkNode(node);
    node->parent = parent;
    if (!after) {
        node->prev = nullptr;
        node->next = parent->firstChild;
        if (parent->firstChild)
            parent->firstChild->prev = node;
        else
            parent->lastChild = node;
        parent->firstChild = node;
    } else {
        node->prev = after;
        node->next = after->next;
        if (after->next)
            after->next->prev = node;
        else
            parent->lastChild = node;
        after->next = node;
    }
    return true;
}

// Walks down from the node one level at a time until no child takes the point. With skipDisabled a
// disabled child is passed over, so the point goes to a sibling behind it or to the parent.
WindowNode* DeepestAt(WindowNode* node, POINT screen, bool skipDisabled)
{
    for (;;) {
        const CPoint origin = WindowOriginOnScreen(node);
        CRect client = node->client;
        client.OffsetRect(origin.x, origin.y);
        // A point on the frame or a scroll bar belongs to this window itself, since children live
        // in the client area.
        if (!client.PtInRect(screen))
            return node;
        WindowNode* hit = nullptr;
        for (WindowNode* c = node->firstChild; c; c = c->next) {
            if (!(c->style & WS_VISIBLE))
                continue;
            if (skipDisabled && (c->style & WS_DISABLED))
                continue;
            CRect r(WindowOriginOnScreen(c), c->rect.Size());
            // Siblings are linked front to back, so the first hit is the one on top.
            if (r.PtInRect(screen)) {
                hit = c;
                break;
            }
        }
        if (!hit)
            return node;
        node = hit;
    }
}

// Passes a top-level's new rectangle to its host window, if it has one, after the backing image
// has been resized. Children have no top data and are left out.
void ApplyTopLevelGeometry(WindowNode* node, bool sized)
{
    if (!node->top)
        return;
    if (sized)
        ResizeBackingImage(node);
    if (node->top->host)
        node->top->host->SetGeometry(node->rect);
}

}  // namespace

// Adds up the offsets as far as the top-level, whose own position is not counted, so a top-level
// gives (0, 0). A child at left 10 in a top-level whose client area starts at 2 gives x = 12.
CPoint WindowOriginInImage(const WindowNode* node)
{
    CPoint p(0, 0);
    for (; node->parent; node = node->parent) {
        p.x += node->rect.left + node->parent->client.left;
        p.y += node->rect.top + node->parent->client.top;
    }
    return p;
}

// Takes the position inside the top-level and adds that window's place on the screen: 12 inside a
// window at left 100 gives 112.
CPoint WindowOriginOnScreen(const WindowNode* node)
{
    CPoint p = WindowOriginInImage(node);
    while (node->parent)
        node = node->parent;
    p.x += node->rect.left;
    p.y += node->rect.top;
    return p;
}

WindowNode* TopLevelOf(WindowNode* node)
{
    while (node && node->parent)
        node = node->parent;
    return node;
}

// A window counts as visible only if its ancestors are visible too. A null node answers true, so
// callers test for null first.
bool NodeVisible(const WindowNode* node)
{
    for (; node; node = node->parent) {
        if (!(node->style & WS_VISIBLE))
            return false;
    }
    return true;
}

// Splits a window of the given size into border, edge, scroll bars and inner area, in coordinates
// that start at the window's own corner. Only the size of windowRect is used, not its position.
NonClientLayout ComputeNonClient(const WindowNode* node, const CRect& windowRect)
{
    NonClientLayout nc;
    CRect r(0, 0, windowRect.Width(), windowRect.Height());
    const DWORD style = node->style;
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the comparisons below tell one bit
    // alone from both.
    const DWORD caption = style & WS_CAPTION;
    if (node->parent) {
        if (style & WS_THICKFRAME)
            nc.border = GetSystemMetrics(SM_CXFRAME);
        else if (caption == WS_DLGFRAME)
            nc.border = GetSystemMetrics(SM_CXDLGFRAME);
        else if (caption)
            nc.border = GetSystemMetrics(SM_CXBORDER);
    } else if (caption != WS_CAPTION && !(style & WS_THICKFRAME)) {
        // Captioned and sizable top-levels get the toolkit's frame, outside
        // our rectangle; the others draw their own border.
        if (caption == WS_DLGFRAME || (node->exStyle & WS_EX_DLGMODALFRAME))
            nc.border = GetSystemMetrics(SM_CXDLGFRAME);
        else if (caption == WS_BORDER)
            nc.border = GetSystemMetrics(SM_CXBORDER);
    }
    if (node->exStyle & WS_EX_CLIENTEDGE)
        nc.edge += GetSystemMetrics(SM_CXEDGE);
    if (node->exStyle & WS_EX_STATICEDGE)
        nc.edge += GetSystemMetrics(SM_CXBORDER);
    const int inset = nc.border + nc.edge;
    r.DeflateRect(inset, inset);
    // A window smaller than its frame gets an empty area here, not a reversed one.
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    const bool v = (style & WS_VSCROLL) != 0;
    const bool h = (style & WS_HSCROLL) != 0;
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    const int cy = GetSystemMetrics(SM_CYHSCROLL);
    CRect inner = r;
    // The bars are cut from the right and bottom. In an area of 200 by 100 with both bars 17
    // thick, the vertical one is (183, 0, 200, 83), the horizontal one (0, 83, 183, 100), the size
    // box the corner between them and inner (0, 0, 183, 83).
    if (v) {
        const int left = std::max(r.left, r.right - cx);
        nc.vscroll = CRect(left, r.top, r.right, std::max(r.top, r.bottom - (h ? cy : 0)));
        inner.right = left;
    }
    if (h) {
        const int top = std::max(r.top, r.bottom - cy);
        nc.hscroll = CRect(r.left, top, std::max(r.left, r.right - (v ? cx : 0)), r.bottom);
        inner.bottom = top;
    }
    if (v && h)
        nc.sizeBox = CRect(nc.vscroll.left, nc.hscroll.top, r.right, r.bottom);
    nc.inner = inner;
    return nc;
}

// Asks the window through WM_NCCALCSIZE for its client area and stores the answer. False means
// either no change or that the window is gone, so the caller has to look the node up again.
bool RecalcClient(WindowNode* node)
{
    NCCALCSIZE_PARAMS params;
    params.rgrc[0] = node->rect;
    params.rgrc[1] = node->rect;
    params.rgrc[2] = node->rect;
    const HWND hwnd = node->hwnd;
    SendMessage(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&params));
    node = NodeOf(hwnd);
    if (!node)
        return false;
    CRect c = params.rgrc[0];
    // The message works in the coordinates of node->rect; the stored rectangle counts from the
    // window's corner. For a window at (50, 40), an answer starting at (52, 42) becomes (2, 2).
    c.OffsetRect(-node->rect.left, -node->rect.top);
    // Keeps whatever the handler answered inside the window. Left and top come first because they
    // are the lower limits for right and bottom.
    c.left = std::clamp<LONG>(c.left, 0, node->rect.Width());
    c.top = std::clamp<LONG>(c.top, 0, node->rect.Height());
    c.right = std::clamp<LONG>(c.right, c.left, node->rect.Width());
    c.bottom = std::clamp<LONG>(c.bottom, c.top, node->rect.Height());
    if (c == node->client)
        return false;
    node->client = c;
    return true;
}

// The common path for changes of position, size, order and visibility. WM_WINDOWPOSCHANGING lets
// the window alter the request, the changes are then applied, and WM_WINDOWPOSCHANGED reports what
// really happened. FALSE means the window did not exist or vanished before the change was
// complete.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    WindowSystem& ws = WindowSystem::Get();
    WindowNode* node = NodeOf(hwnd);
    if (!node)
        return FALSE;
    WINDOWPOS wp;
    wp.hwnd = hwnd;
    wp.hwndInsertAfter = insertAfter;
    // Values the caller asked to leave alone are filled with the present ones, so the handler sees
    // a full rectangle.
    wp.x = (flags & SWP_NOMOVE) ? node->rect.left : x;
    wp.y = (flags & SWP_NOMOVE) ? node->rect.top : y;
    wp.cx = (flags & SWP_NOSIZE) ? node->rect.Width() : cx;
    wp.cy = (flags & SWP_NOSIZE) ? node->rect.Height() : cy;
    wp.flags = flags;
    if (!(flags & SWP_NOSENDCHANGING)) {
        SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
        if (!(node = NodeOf(hwnd)))
            return FALSE;
    }
    // From here on the handler's version of the request counts, flags included.
    flags = wp.flags;
    // The old state is kept now because the repaint decisions below compare against it after the
    // node has changed.
    const CRect oldRect = node->rect;
    const CRect oldClient = node->client;
    const bool wasVisible = NodeVisible(node);
    CRect newRect = oldRect;
    if (!(flags & SWP_NOMOVE))
        newRect.MoveToXY(wp.x, wp.y);
    if (!(flags & SWP_NOSIZE)) {
        // A negative width or height counts as zero.
        newRect.right = newRect.left + std::max(wp.cx, 0);
        newRect.bottom = newRect.top + std::max(wp.cy, 0);
    }
    // Compares rectangles, not flags: a request for the present position is no move.
    const bool moved = newRect.TopLeft() != oldRect.TopLeft();
    const bool sized = newRect.Size() != oldRect.Size();
    const bool zChanged = !(flags & SWP_NOZORDER) && Reorder(node, wp.hwndInsertAfter);
    // Must be stored before RecalcClient, which sends node->rect to the window. A plain move needs
    // no new client area, as that is relative to the window.
    node->rect = newRect;
    bool clientChanged = false;
    if (sized || (flags & SWP_FRAMECHANGED)) {
        clientChanged = RecalcClient(node);
        if (!(node = NodeOf(hwnd)))
            return FALSE;
    }
    // Both tests read the style before either changes it, so show and hide cannot both be true,
    // and showing a visible window does nothing.
    const bool show = (flags & SWP_SHOWWINDOW) && !(node->style & WS_VISIBLE);
    const bool hide = (flags & SWP_HIDEWINDOW) && (node->style & WS_VISIBLE);
    if (show)
        node->style |= WS_VISIBLE;
    if (hide)
        node->style &= ~WS_VISIBLE;
    // Includes the ancestors: a child shown inside a hidden parent has its bit set but is not
    // repainted.
    const bool nowVisible = NodeVisible(node);

    if (node->top) {
        ApplyTopLevelGeometry(node, sized);
        if (sized || show)
            InvalidateWindowArea(node);
    } else if (!(flags & SWP_NOREDRAW)) {
        // The parent must repaint where the child used to be, hence the old rectangle.
        if (wasVisible && (moved || sized || hide || zChanged))
            InvalidateParentArea(node, oldRect);
        if (nowVisible) {
            const UINT clsStyle = node->cls ? node->cls->style : 0;
            const bool whole = moved || show || zChanged || (flags & SWP_FRAMECHANGED) || clientChanged ||
                               (sized && (clsStyle & (CS_HREDRAW | CS_VREDRAW)));
            if (whole) {
                InvalidateWindowArea(node);
            } else if (sized) {
                // Only what the growth uncovered, and the frame.
                CRgn grown;
                grown.CreateRectRgn(0, 0, node->client.Width(), node->client.Height());
                CRgn old;
                old.CreateRectRgn(0, 0, oldClient.Width(), oldClient.Height());
                grown.CombineRgn(&grown, &old, RGN_DIFF);
                InvalidateNode(node, grown, true, true);
                MarkNcDirty(node);
            }
        }
    } else if (clientChanged && nowVisible) {
        MarkNcDirty(node);
    }

    // Comes after the geometry was passed on, so the host appears in its final place.
    if (node->top && show && node->top->host)
        node->top->host->Show(SW_SHOWNA, !(flags & SWP_NOACTIVATE));
    if (node->top && !(flags & SWP_NOACTIVATE) && show)
        ActivateTopLevel(hwnd, WA_ACTIVE);
    if (node->top && hide) {
        if (node->top->host)
            node->top->host->Show(SW_HIDE, false);
        if (ws.active == hwnd) {
            HWND next = nullptr;
            // Hiding the active window hands activation to its owner, but only if the owner is
            // visible and enabled.
            if (WindowNode* o = NodeOf(node->owner); o && NodeVisible(o) && !(o->style & WS_DISABLED))
                next = o->hwnd;
            if (next)
                ActivateTopLevel(next, WA_ACTIVE);
        }
    }
    // Activation can run handlers that destroy the window. The change itself was made, so the
    // answer is TRUE.
    if (!(node = NodeOf(hwnd)))
        return TRUE;

    WINDOWPOS done = wp;
    done.x = node->rect.left;
    done.y = node->rect.top;
    done.cx = node->rect.Width();
    done.cy = node->rect.Height();
    done.flags = flags;
    // The flags are corrected to the outcome: a requested move that changed nothing is reported
    // with SWP_NOMOVE.
    if (!moved)
        done.flags |= SWP_NOMOVE;
    // A changed client area counts as a size change even if the outer size stayed the same.
    if (!sized && !clientChanged)
        done.flags |= SWP_NOSIZE;
    else
        done.flags &= ~SWP_NOSIZE;
    if (!zChanged)
        done.flags |= SWP_NOZORDER;
    SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd)
{
    // Nothing is shown here, so SetWindowPos makes no activation call unless the window's own
    // handler adds SWP_SHOWWINDOW.
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Works out the new maximized or minimized state of a top-level, then lets SetWindowPos do the
// showing and moving. The answer is whether the window's own visible bit was set before, not
// whether the call succeeded.
BOOL ShowWindow(HWND hwnd, int cmd)
{
    WindowNode* node = NodeOf(hwnd);
    if (!node)
        return FALSE;
    const BOOL wasVisible = (node->style & WS_VISIBLE) ? TRUE : FALSE;
    const bool show = cmd != SW_HIDE;
    bool stateChanged = false;
    CRect target = node->rect;
    if (node->top) {
        TopLevelData& t = *node->top;
        const bool maximize = cmd == SW_SHOWMAXIMIZED;
        const bool minimize = cmd == SW_SHOWMINIMIZED || cmd == SW_MINIMIZE || cmd == SW_SHOWMINNOACTIVE ||
                              cmd == SW_FORCEMINIMIZE;
        const bool restore = cmd == SW_RESTORE || cmd == SW_SHOWNORMAL;
        if (maximize && !t.maximized) {
            // Saved only on the way into the maximized state, so a second maximize cannot
            // overwrite it with the work area.
            t.restoreRect = node->rect;
            t.maximized = true;
            t.minimized = false;
            target = GetWorkArea();
            stateChanged = true;
        } else if (minimize && !t.minimized) {
            // Minimizing keeps the rectangle and the maximized flag; only the flag for the
            // minimized state changes.
            t.minimized = true;
            stateChanged = true;
        } else if (restore && (t.maximized || t.minimized)) {
            if (t.maximized)
                target = t.restoreRect;
            t.maximized = false;
            t.minimized = false;
            stateChanged = true;
        }
    }
    // SW_SHOW on a window that is already visible ends here, with no message sent.
    if (show == static_cast<bool>(wasVisible) && !stateChanged)
        return wasVisible;
    // WM_SHOWWINDOW goes out only for a real change of visibility, not when a visible window is
    // merely maximized.
    if (show != static_cast<bool>(wasVisible)) {
        SendMessage(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        if (!(node = NodeOf(hwnd)))
            return wasVisible;
    }
    const bool activate = node->top && show &&
                          (cmd == SW_SHOW || cmd == SW_SHOWNORMAL || cmd == SW_SHOWMAXIMIZED || cmd == SW_RESTORE ||
                           cmd == SW_SHOWDEFAULT);
    UINT flags = (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | (activate ? 0 : SWP_NOACTIVATE);
    // Only a top-level that is being activated comes to the front; showing a child keeps its place
    // among its siblings.
    if (!node->top || !activate)
        flags |= SWP_NOZORDER;
    if (target == node->rect)
        flags |= SWP_NOMOVE | SWP_NOSIZE;
    SetWindowPos(hwnd, HWND_TOP, target.left, target.top, target.Width(), target.Height(), flags);
    if (WindowNode* n = NodeOf(hwnd); n && n->top) {
        // Showing itself happened above; the toolkit window also takes
        // the maximized, minimized or restored state.
        if (n->top->host && show && stateChanged)
            n->top->host->Show(cmd, activate);
        if (stateChanged) {
            const UINT kind = n->top->maximized ? SIZE_MAXIMIZED : n->top->minimized ? SIZE_MINIMIZED : SIZE_RESTORED;
            SendMessage(hwnd, WM_SIZE, kind, MAKELPARAM(n->client.Width(), n->client.Height()));
        }
    }
    return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd)
{
    WindowNode* node = NodeOf(hwnd);
    return node && NodeVisible(node) ? TRUE : FALSE;
}

// Answers whether the window was disabled before, so enabling an enabled window gives FALSE.
BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    WindowSystem& ws = WindowSystem::Get();
    WindowNode* node = NodeOf(hwnd);
    if (!node)
        return FALSE;
    const BOOL wasDisabled = (node->style & WS_DISABLED) ? TRUE : FALSE;
    if (static_cast<bool>(enable) == !wasDisabled)
        return wasDisabled;
    if (!enable) {
        // A window about to be disabled first gives up its running mode and the focus, held by
        // itself or a child, while it still counts as enabled. Both steps can run handlers, so the
        // node is looked up after each.
        SendMessage(hwnd, WM_CANCELMODE, 0, 0);
        if (!(node = NodeOf(hwnd)))
            return wasDisabled;
        if (ws.focus == hwnd || IsChild(hwnd, ws.focus))
            SetFocus(nullptr);
        if (!(node = NodeOf(hwnd)))
            return wasDisabled;
        node->style |= WS_DISABLED;
    } else {
        node->style &= ~WS_DISABLED;
    }
    if (node->top && node->top->host)
        node->top->host->SetEnabled(enable != FALSE);
    SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    WindowNode* node = NodeOf(hwnd);
    // Looks at the window's own bit only; a disabled parent does not count.
    return node && !(node->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd)
{
    WindowNode* node = NodeOf(hwnd);
    // Only top-levels carry this state, so a child answers FALSE.
    return node && node->top && node->top->minimized ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd)
{
    WindowNode* node = NodeOf(hwnd);
    return node && node->top && node->top->maximized ? TRUE : FALSE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect)
{
    WindowNode* node = NodeOf(hwnd);
    if (!node || !rect)
        return FALSE;
    *rect = CRect(0, 0, node->client.Width(), node->client.Height());
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect)
{
    WindowNode* node = NodeOf(hwnd);
    if (!node || !rect)
        return FALSE;
    *rect = CRect(WindowOriginOnScreen(node), node->rect.Size());
    return TRUE;
}

// Adds the window's screen origin and the offset of its client area: with origin 112 and
// client.left 2, x = 5 becomes 119. ScreenToClient subtracts the same sums.
BOOL ClientToScreen(HWND hwnd, POINT* point)
{
    WindowNode* node = NodeOf(hwnd);
    if (!node || !point)
        return FALSE;
    const CPoint o = WindowOriginOnScreen(node);
    point->x += o.x + node->client.left;
    point->y += o.y + node->client.top;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point)
{
    WindowNode* node = NodeOf(hwnd);
    if (!node || !point)
        return FALSE;
    const CPoint o = WindowOriginOnScreen(node);
    point->x -= o.x + node->client.left;
    point->y -= o.y + node->client.top;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count)
{
    // A null handle stands for the screen and leaves its origin at (0, 0).
    POINT a{0, 0};
    POINT b{0, 0};
    if (from)
        ClientToScreen(from, &a);
    if (to)
        ClientToScreen(to, &b);
    // One shift serves all points: from a client area at (100, 50) to one at (30, 20) it is (70,
    // 30). The result packs the low 16 bits of both parts.
    const int dx = a.x - b.x;
    const int dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

// Passes over a disabled or minimized top-level and goes on to the windows behind it.
HWND WindowFromPoint(POINT screenPoint)
{
    WindowSystem& ws = WindowSystem::Get();
    for (WindowNode* t : ws.topLevels) {
        if (!(t->style & WS_VISIBLE) || (t->style & WS_DISABLED) || !t->IsAlive())
            continue;
        if (t->top && t->top->minimized)
            continue;
        if (t->rect.PtInRect(screenPoint))
            return DeepestAt(t, screenPoint, true)->hwnd;
    }
    return nullptr;
}

// Finds the window for mouse input. Unlike in WindowFromPoint, a disabled top-level under the
// point blocks those behind it and gives null.
HWND RouteMouseTarget(HWND topLevelHint, POINT screenPoint)
{
    WindowSystem& ws = WindowSystem::Get();
    // With a valid hint no other top-level is tried. The point may lie outside it, in which case
    // DeepestAt answers the top-level itself.
    if (WindowNode* t = NodeOf(topLevelHint)) {
        if (!(t->style & WS_DISABLED) && (t->style & WS_VISIBLE))
            return DeepestAt(t, screenPoint, true)->hwnd;
        return nullptr;
    }
    for (WindowNode* t : ws.topLevels) {
        if (!(t->style & WS_VISIBLE) || !t->IsAlive())
            continue;
        if (t->rect.PtInRect(screenPoint))
            return (t->style & WS_DISABLED) ? nullptr : DeepestAt(t, screenPoint, true)->hwnd;
    }
    return nullptr;
}

// Looks at direct children only, with the point in the parent's client coordinates, which are also
// those of the children's rectangles. Outside the client area the answer is null; inside it but on
// no accepted child, the parent.
HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags)
{
    WindowNode* p = NodeOf(parent);
    if (!p)
        return nullptr;
    if (!CRect(0, 0, p->client.Width(), p->client.Height()).PtInRect(point))
        return nullptr;
    for (WindowNode* c = p->firstChild; c; c = c->next) {
        if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE))
            continue;
        if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED))
            continue;
        if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT))
            continue;
        if (c->rect.PtInRect(point))
            return c->hwnd;
    }
    return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT point)
{
    // CWP_ALL has no skip bits, so hidden and disabled children can be answered too.
    return ChildWindowFromPointEx(parent, point, CWP_ALL);
}
