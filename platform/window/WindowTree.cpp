/*
 * Creates, destroys, links and queries windows on top of the node table in WindowSystem. Children
 * hang in a doubly linked list under their parent, while windows without a parent stand in
 * topLevels, topmost first, and may name an owner by handle. Creation links a node before sending
 * it messages; destruction sends WM_DESTROY from the parent down and then takes the tree apart
 * from the children up. Handlers run inside these messages and can destroy windows, so a node
 * pointer obtained before a send may be stale after it, and handles are looked up again for that
 * reason.
 */
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <vector>

#include "platform/window/CWnd.h"
#include "platform/window/Focus.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Paint.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/Timers.h"
#include "platform/window/WindowClassRegistry.h"
#include "platform/window/WindowObjectAccess.h"
#include "platform/window/WindowSystem.h"

namespace {

// Appends at the end of the sibling list. The child must already be out of any former list,
// because its old neighbours are not touched here.
void LinkChild(WindowNode* parent, WindowNode* child)
{
    child->parent = parent;
    child->next = nullptr;
    child->prev = parent->lastChild;
    if (parent->lastChild)
        parent->lastChild->next = child;
    else
        parent->firstChild = child;
    parent->lastChild = child;
}

// A snapshot of handles rather than node pointers, because handlers called during the walk may
// destroy or unlink siblings. A handle that went stale fails to resolve and is skipped.
std::vector<HWND> ChildHandles(const WindowNode* node)
{
    std::vector<HWND> out;
    for (WindowNode* c = node->firstChild; c; c = c->next)
        out.push_back(c->hwnd);
    return out;
}

CRect DefaultTopLevelRect(const CREATESTRUCT& cs)
{
    const CRect work = GetWorkArea();
    static int cascade = 0;
    int x = cs.x, y = cs.y, cx = cs.cx, cy = cs.cy;
    // Each default position moves 24 units right and down and wraps after eight: cascade 7 gives
    // an offset of 168, cascade 8 gives 0 again. A default x also replaces whatever y was passed.
    if (x == CW_USEDEFAULT) {
        x = work.left + 24 * (cascade % 8);
        y = work.top + 24 * (cascade % 8);
        ++cascade;
    }
    // A default width replaces the height as well. A work area of 1000 by 800 gives a window of
    // 750 by 600.
    if (cx == CW_USEDEFAULT) {
        cx = work.Width() * 3 / 4;
        cy = work.Height() * 3 / 4;
    }
    return CRect(x, y, x + std::max(cx, 0), y + std::max(cy, 0));
}

// Sends WM_DESTROY to the parent before its children. The children are listed after the parent's
// handler has returned, so those it destroyed itself are not visited.
void SendDestroyTo(WindowNode* node)
{
    // Set before the message, so a DestroyWindow call from the handler returns at once instead of
    // starting a second teardown.
    node->state = WindowNode::State::Destroying;
    const HWND hwnd = node->hwnd;
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    node = NodeOf(hwnd);
    if (!node)
        return;
    for (HWND child : ChildHandles(node)) {
        if (WindowNode* c = NodeOf(child); c && c->state != WindowNode::State::Dead)
            SendDestroyTo(c);
    }
}

// Works from the bottom up: children are unlinked and receive WM_NCDESTROY before their parent
// does. Each node ends in ReleaseNode, which may put off freeing it.
void FinishDestroy(WindowNode* node)
{
    for (HWND child : ChildHandles(node)) {
        if (WindowNode* c = WindowSystem::Get().LookupAny(child); c && c->state != WindowNode::State::Dead)
            FinishDestroy(c);
    }
    // Comes before WM_NCDESTROY, so during that message the node no longer leads to its former
    // parent.
    UnlinkNode(node);
    KillTimersOf(node->hwnd);
    const HWND hwnd = node->hwnd;
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    node = WindowSystem::Get().LookupAny(hwnd);
    if (!node)
        return;
    // The WM_NCDESTROY handler may have started a timer, so they are removed a second time.
    KillTimersOf(hwnd);
    if (CWnd* w = node->wnd) {
        w->m_hWnd = nullptr;
        node->wnd = nullptr;
        if (w != node->standIn.get()) {
            node->pendingPostNcDestroy = w;
            WindowObjectAccess::SetPendingDestroy(w, hwnd);
        }
    }
    if (node->ncDirty || !node->update.IsEmpty()) {
        node->ncDirty = false;
        node->update.SetRectRgn(0, 0, 0, 0);
    }
    WindowSystem::Get().ReleaseNode(node);
}

// Every node under (and including) root, in the order dialogs walk them:
// creation order, descending into WS_EX_CONTROLPARENT children instead of
// taking them.
void FlattenControls(WindowNode* root, std::vector<WindowNode*>& out)
{
    for (WindowNode* c = root->firstChild; c; c = c->next) {
        // A container is replaced by its children and does not enter the list itself, so it is not
        // a tab stop even with WS_TABSTOP set.
        if (c->exStyle & WS_EX_CONTROLPARENT)
            FlattenControls(c, out);
        else
            out.push_back(c);
    }
}

// The walk ends before stop, so a disabled dialog does not make its own controls count as
// disabled.
bool NodeEnabledChain(const WindowNode* n, const WindowNode* stop)
{
    for (; n && n != stop; n = n->parent) {
        if (n->style & WS_DISABLED)
            return false;
    }
    return true;
}

}  // namespace

// Removes the node from its parent's list or from topLevels; its own children stay attached. With
// parent cleared, a second call only searches topLevels, finds nothing and changes nothing.
void UnlinkNode(WindowNode* node)
{
    WindowSystem& ws = WindowSystem::Get();
    if (WindowNode* p = node->parent) {
        if (node->prev)
            node->prev->next = node->next;
        else
            p->firstChild = node->next;
        if (node->next)
            node->next->prev = node->prev;
        else
            p->lastChild = node->prev;
        node->parent = nullptr;
        node->next = node->prev = nullptr;
        return;
    }
    auto it = std::find(ws.topLevels.begin(), ws.topLevels.end(), node);
    if (it != ws.topLevels.end())
        ws.topLevels.erase(it);
}

// Builds and links the node, then sends WM_GETMINMAXINFO (top-levels only), WM_NCCREATE,
// WM_CREATE, WM_SIZE and WM_MOVE, and shows the window last. The result is null when the class is
// unknown, a child has no usable parent, a handler refuses, or the window is gone by the end of a
// step.
HWND CreateWindowObject(const CREATESTRUCT& csIn, CWnd* object)
{
    WindowSystem& ws = WindowSystem::Get();
    CREATESTRUCT cs = csIn;
    const WindowClass* cls = FindWindowClass(cs.lpszClass ? cs.lpszClass : kDefaultWindowClass);
    if (!cls)
        return nullptr;
    WindowNode* parentNode = NodeOf(cs.hwndParent);
    const bool child = (cs.style & WS_CHILD) != 0;
    // A parent being destroyed takes no new child, since its teardown may already have listed the
    // children it will visit.
    if (child && (!parentNode || parentNode->state == WindowNode::State::Destroying))
        return nullptr;

    WindowNode* node = ws.NewNode();
    const HWND hwnd = node->hwnd;
    node->cls = cls;
    node->proc = cls->proc;
    // WS_VISIBLE is held back so the window stays hidden while the creation handlers run; the
    // request is honoured through ShowWindow at the end.
    node->style = static_cast<DWORD>(cs.style) & ~WS_VISIBLE;
    node->exStyle = cs.dwExStyle;
    node->text = cs.lpszName ? cs.lpszName : "";
    if (child) {
        // For a child window the menu argument carries the control id.
        node->id = static_cast<UINT>(reinterpret_cast<uintptr_t>(cs.hMenu));
        node->rect = CRect(cs.x, cs.y, cs.x + std::max(cs.cx, 0), cs.y + std::max(cs.cy, 0));
        LinkChild(parentNode, node);
    } else {
        node->menu = cs.hMenu;
        // A child passed as owner is replaced by the top-level window it sits in.
        node->owner = parentNode ? GetAncestorTopLevel(parentNode->hwnd) : nullptr;
        node->rect = DefaultTopLevelRect(cs);
        // Handlers of the creation messages should see the rectangle really used, not
        // CW_USEDEFAULT. cs is a copy, so the caller's structure is unchanged.
        cs.x = node->rect.left;
        cs.y = node->rect.top;
        cs.cx = node->rect.Width();
        cs.cy = node->rect.Height();
        node->top = std::make_unique<TopLevelData>();
        ws.topLevels.insert(ws.topLevels.begin(), node);
        ResizeBackingImage(node);
        // The host receives the address of the image. TopLevelData declares image before host, so
        // the host is destroyed first. CreateHost may give null, and the window then exists
        // without one.
        node->top->host = Backend().CreateHost(hwnd, &node->top->image, node->style, node->exStyle, node->owner);
        if (node->top->host) {
            node->top->host->SetGeometry(node->rect);
            node->top->host->SetTitle(node->text);
        }
    }
    // Until RecalcClient runs after WM_NCCREATE, the whole window counts as client area.
    node->client = CRect(0, 0, node->rect.Width(), node->rect.Height());
    if (object) {
        // Attached before the first message, so the object's own WindowProc can handle WM_NCCREATE
        // and WM_CREATE.
        object->m_hWnd = hwnd;
        node->wnd = object;
    }

    if (!child) {
        MINMAXINFO mmi;
        SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    }
    if (!NodeOf(hwnd))
        return nullptr;
    // Zero refuses the window. FinishDestroy is then called directly, so the window receives
    // WM_NCDESTROY without a WM_DESTROY before it.
    if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        if (WindowNode* n = NodeOf(hwnd)) {
            n->state = WindowNode::State::Destroying;
            FinishDestroy(n);
        }
        return nullptr;
    }
    if (WindowNode* n = NodeOf(hwnd))
        RecalcClient(n);
    else
        return nullptr;
    // A refusal here takes the full DestroyWindow path, so WM_DESTROY is sent as well.
    if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    node = NodeOf(hwnd);
    // A state other than Creating means that a handler has already begun to destroy the window.
    if (!node || node->state != WindowNode::State::Creating)
        return nullptr;
    node->state = WindowNode::State::Alive;

    const CRect cl = node->client;
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(cl.Width(), cl.Height()));
    if (!(node = NodeOf(hwnd)))
        return nullptr;
    // WM_MOVE reports the corner of the client area, not of the frame. A window at 100, 50 whose
    // client area starts at 3, 22 reports 103, 72.
    const CPoint origin(node->rect.left + node->client.left, node->rect.top + node->client.top);
    SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
    if (!(node = NodeOf(hwnd)))
        return nullptr;
    if (child && !(node->exStyle & WS_EX_NOPARENTNOTIFY))
        SendMessage(node->parent->hwnd, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, static_cast<WORD>(node->id)),
                    reinterpret_cast<LPARAM>(hwnd));
    if (!(node = NodeOf(hwnd)))
        return nullptr;
    if (cs.style & WS_VISIBLE) {
        int cmd = SW_SHOW;
        // The maximize and minimize bits count for top-level windows only, and maximize wins when
        // both are set.
        if (!child && (cs.style & WS_MAXIMIZE))
            cmd = SW_SHOWMAXIMIZED;
        else if (!child && (cs.style & WS_MINIMIZE))
            cmd = SW_SHOWMINIMIZED;
        ShowWindow(hwnd, cmd);
    }
    return NodeOf(hwnd) ? hwnd : nullptr;
}

HWND CreateWindowEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU idOrMenu, HINSTANCE instance, void* param)
{
    CREATESTRUCT cs;
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = static_cast<LONG>(style);
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.hwndParent = parent;
    cs.hMenu = idOrMenu;
    cs.hInstance = instance;
    cs.lpCreateParams = param;
    return CreateWindowObject(cs, nullptr);
}

// Destroys owned windows first, then hides the window, hands on focus and activation, and finally
// runs the two teardown passes. FALSE means the handle did not resolve; a window already being
// destroyed answers TRUE with nothing done.
BOOL DestroyWindow(HWND hwnd)
{
    WindowSystem& ws = WindowSystem::Get();
    WindowNode* node = ws.Lookup(hwnd);
    if (!node)
        return FALSE;
    if (node->state == WindowNode::State::Destroying)
        return TRUE;
    const bool wasVisible = NodeVisible(node);
    node->state = WindowNode::State::Destroying;

    // Collected before any is destroyed, because each nested DestroyWindow removes entries from
    // topLevels and would invalidate the iteration.
    std::vector<HWND> owned;
    for (WindowNode* t : ws.topLevels) {
        if (t->owner == hwnd)
            owned.push_back(t->hwnd);
    }
    for (HWND h : owned)
        DestroyWindow(h);
    if (!(node = ws.Lookup(hwnd)))
        return TRUE;

    // The tracked bar may belong to a descendant, which goes down with this window. IsChild needs
    // the tree still linked to find it.
    if (ws.scrollTrackWindow && (ws.scrollTrackWindow == hwnd || IsChild(hwnd, ws.scrollTrackWindow)))
        StopScrollBarTracking();
    if (wasVisible) {
        if (node->parent)
            InvalidateParentArea(node, node->rect);
    }
    node->style &= ~WS_VISIBLE;
    if (node->top && node->top->host)
        node->top->host->Show(SW_HIDE, false);
    ForgetFocusAndCaptureIn(node);
    if (!(node = ws.Lookup(hwnd)))
        return TRUE;
    if (node->top && ws.active == hwnd) {
        // Cleared before the messages, so a handler that calls GetActiveWindow does not get the
        // window that is going away.
        ws.active = nullptr;
        SendMessage(hwnd, WM_NCACTIVATE, FALSE, 0);
        SendMessage(hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
        // The owner is preferred if it is visible and enabled, then the topmost other window that
        // is. If none qualifies, no window is activated here.
        HWND next = nullptr;
        if (WindowNode* o = ws.Lookup(node->owner); o && NodeVisible(o) && !(o->style & WS_DISABLED))
            next = o->hwnd;
        if (!next) {
            for (WindowNode* t : ws.topLevels) {
                if (t != node && t->IsAlive() && t->state != WindowNode::State::Destroying && NodeVisible(t) &&
                    !(t->style & WS_DISABLED)) {
                    next = t->hwnd;
                    break;
                }
            }
        }
        if (next)
            ActivateTopLevel(next, WA_ACTIVE);
    }
    if (ws.mainWindow == hwnd)
        ws.mainWindow = nullptr;
    if (!(node = ws.Lookup(hwnd)))
        return TRUE;

    // The first pass lets the tree hear WM_DESTROY while it is still linked; the second unlinks
    // and releases it. The lookup between them covers handlers that have already finished the
    // window off.
    SendDestroyTo(node);
    if (WindowNode* n = ws.LookupAny(hwnd); n && n->state != WindowNode::State::Dead)
        FinishDestroy(n);
    return TRUE;
}

BOOL IsWindow(HWND hwnd)
{
    return NodeOf(hwnd) != nullptr;
}

// Gives the parent of a child and the owner of a WS_POPUP window; other owned windows answer null.
// The owner is kept as a handle and may be gone, so it is checked before it is returned.
HWND GetParent(HWND hwnd)
{
    WindowNode* node = NodeOf(hwnd);
    if (!node)
        return nullptr;
    if (node->parent)
        return node->parent->hwnd;
    if (node->style & WS_POPUP)
        return NodeOf(node->owner) ? node->owner : nullptr;
    return nullptr;
}

HWND SetParent(HWND childHwnd, HWND newParent)
{
    WindowNode* child = NodeOf(childHwnd);
    WindowNode* parent = NodeOf(newParent);
    // Windows without a parent cannot be moved this way. A window is also refused as its own
    // parent or under its own descendant, which would close a loop in the tree.
    if (!child || !child->parent || !parent || parent == child || IsChild(childHwnd, newParent))
        return nullptr;
    WindowNode* old = child->parent;
    if (old == parent)
        return old->hwnd;
    const bool visible = NodeVisible(child);
    // Done while the child still hangs under the old parent, whose coordinates rect uses. The
    // rectangle is not converted, so the child keeps the same offset in the new parent.
    if (visible)
        InvalidateParentArea(child, child->rect);
    UnlinkNode(child);
    LinkChild(parent, child);
    if (visible)
        InvalidateWindowArea(child);
    return old->hwnd;
}

// Siblings of a child come from its parent's list, those of a top-level from topLevels. That list
// runs topmost first, so next means further down: with A, B, C from the top, the next of B is C
// and the next of C is null.
HWND GetWindow(HWND hwnd, UINT cmd)
{
    WindowSystem& ws = WindowSystem::Get();
    WindowNode* node = ws.Lookup(hwnd);
    if (!node)
        return nullptr;
    auto topIndex = [&]() -> int {
        auto it = std::find(ws.topLevels.begin(), ws.topLevels.end(), node);
        return it == ws.topLevels.end() ? -1 : static_cast<int>(it - ws.topLevels.begin());
    };
    switch (cmd) {
    case GW_CHILD:
        return node->firstChild ? node->firstChild->hwnd : nullptr;
    case GW_HWNDFIRST:
        // The node is itself in the parent's list, so firstChild cannot be null here.
        if (node->parent)
            return node->parent->firstChild->hwnd;
        return ws.topLevels.empty() ? nullptr : ws.topLevels.front()->hwnd;
    case GW_HWNDLAST:
        if (node->parent)
            return node->parent->lastChild->hwnd;
        return ws.topLevels.empty() ? nullptr : ws.topLevels.back()->hwnd;
    case GW_HWNDNEXT:
        if (node->parent)
            return node->next ? node->next->hwnd : nullptr;
        if (int i = topIndex(); i >= 0 && i + 1 < static_cast<int>(ws.topLevels.size()))
            return ws.topLevels[i + 1]->hwnd;
        return nullptr;
    case GW_HWNDPREV:
        if (node->parent)
            return node->prev ? node->prev->hwnd : nullptr;
        if (int i = topIndex(); i > 0)
            return ws.topLevels[i - 1]->hwnd;
        return nullptr;
    case GW_OWNER:
        return NodeOf(node->owner) ? node->owner : nullptr;
    default:
        return nullptr;
    }
}

HWND GetTopWindow(HWND parent)
{
    if (!parent) {
        WindowSystem& ws = WindowSystem::Get();
        return ws.topLevels.empty() ? nullptr : ws.topLevels.front()->hwnd;
    }
    return GetWindow(parent, GW_CHILD);
}

HWND GetAncestorTopLevel(HWND hwnd)
{
    WindowNode* node = NodeOf(hwnd);
    if (!node)
        return nullptr;
    while (node->parent)
        node = node->parent;
    return node->hwnd;
}

// The search starts at the parent of hwnd, so a window is not its own child. Descendants at any
// depth count.
BOOL IsChild(HWND parent, HWND hwnd)
{
    WindowNode* p = NodeOf(parent);
    WindowNode* n = NodeOf(hwnd);
    if (!p || !n)
        return FALSE;
    for (n = n->parent; n; n = n->parent) {
        if (n == p)
            return TRUE;
    }
    return FALSE;
}

// Looks at direct children only. When ids repeat, the first in sibling order is returned.
HWND GetDlgItem(HWND parent, int id)
{
    WindowNode* p = NodeOf(parent);
    if (!p)
        return nullptr;
    for (WindowNode* c = p->firstChild; c; c = c->next) {
        if (c->id == static_cast<UINT>(id))
            return c->hwnd;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    WindowNode* node = NodeOf(hwnd);
    return node && node->parent ? static_cast<int>(node->id) : 0;
}

// Flattens the dialog into a list and walks it as a ring from the control to the next visible,
// enabled tab stop. The last step of the ring lands on the control itself, so it is returned when
// nothing else qualifies.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    WindowNode* dlg = NodeOf(dialog);
    if (!dlg)
        return nullptr;
    std::vector<WindowNode*> order;
    FlattenControls(dlg, order);
    if (order.empty())
        return nullptr;
    auto eligible = [&](const WindowNode* n) {
        return (n->style & WS_TABSTOP) && NodeVisible(n) && NodeEnabledChain(n, dlg);
    };
    const int count = static_cast<int>(order.size());
    int start = -1;
    if (WindowNode* ctl = NodeOf(control)) {
        // A control inside a child of the dialog counts from that child.
        for (WindowNode* c = ctl; c && c != dlg && start < 0; c = c->parent) {
            auto it = std::find(order.begin(), order.end(), c);
            if (it != order.end())
                start = static_cast<int>(it - order.begin());
        }
    }
    const int step = previous ? -1 : 1;
    // Without a starting control the walk begins just outside the list. With four entries, forward
    // gives (3 + 1 + 4) % 4 = 0 and backward gives (0 - 1 + 4) % 4 = 3. Adding count keeps the
    // remainder from going negative.
    int i = start >= 0 ? start : (previous ? 0 : count - 1);
    for (int n = 0; n < count; ++n) {
        i = (i + step + count) % count;
        if (eligible(order[i]))
            return order[i]->hwnd;
    }
    // The starting entry is returned even if it is not a tab stop; with no start the answer is
    // null.
    return start >= 0 ? order[start]->hwnd : nullptr;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    WindowNode* dlg = NodeOf(dialog);
    WindowNode* ctl = NodeOf(control);
    if (!dlg)
        return nullptr;
    // Without a control that has siblings there is no group, so the first or last tab stop of the
    // dialog is given instead.
    if (!ctl || !ctl->parent)
        return GetNextDlgTabItem(dialog, nullptr, previous);
    // The group: from the WS_GROUP sibling at or before the control up to
    // the sibling before the next WS_GROUP.
    WindowNode* first = ctl;
    // If no earlier sibling has WS_GROUP, the group starts at the first sibling.
    while (!(first->style & WS_GROUP) && first->prev)
        first = first->prev;
    std::vector<WindowNode*> group;
    for (WindowNode* c = first; c; c = c->next) {
        if (c != first && (c->style & WS_GROUP))
            break;
        group.push_back(c);
    }
    auto it = std::find(group.begin(), group.end(), ctl);
    const int count = static_cast<int>(group.size());
    int i = static_cast<int>(it - group.begin());
    const int step = previous ? -1 : 1;
    for (int n = 1; n < count; ++n) {
        // n starts at 1 to leave out the control itself. Adding count * n keeps the index from
        // going negative: in a group of three at index 0, going back gives (0 - 1 + 3) % 3 = 2,
        // then (0 - 2 + 6) % 3 = 1.
        WindowNode* c = group[(i + step * n + count * n) % count];
        if (NodeVisible(c) && NodeEnabledChain(c, dlg))
            return c->hwnd;
    }
    return control;
}

// Answers the number of handles written, topmost first, so a result equal to maxCount may mean
// that more windows exist.
int GetTopLevelWindows(HWND* out, int maxCount)
{
    WindowSystem& ws = WindowSystem::Get();
    int n = 0;
    for (WindowNode* t : ws.topLevels) {
        if (n >= maxCount)
            break;
        out[n++] = t->hwnd;
    }
    return n;
}

BOOL SetWindowText(HWND hwnd, LPCTSTR text)
{
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) != 0;
}

int GetWindowText(HWND hwnd, LPTSTR buffer, int maxCount)
{
    if (!buffer || maxCount <= 0)
        return 0;
    // Terminated first, so the caller has an empty string if no handler fills the buffer.
    buffer[0] = 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd)
{
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

CString GetWindowTextString(HWND hwnd)
{
    const int n = GetWindowTextLength(hwnd);
    if (n <= 0)
        return CString();
    CString s;
    // WM_GETTEXT counts the terminator in the size, so a text of five characters asks for six.
    // ReleaseBuffer then cuts the string to what was copied.
    char* buf = s.GetBufferSetLength(n + 1);
    const int got = GetWindowText(hwnd, buf, n + 1);
    s.ReleaseBuffer(got);
    return s;
}

// Zero can be the stored value, a handle that does not resolve or an index not handled here; the
// result alone does not tell them apart.
LONG_PTR GetWindowLongPtr(HWND hwnd, int index)
{
    WindowNode* node = NodeOf(hwnd);
    if (!node)
        return 0;
    if (index == GWL_STYLE)
        return static_cast<LONG_PTR>(node->style);
    if (index == GWL_EXSTYLE)
        return static_cast<LONG_PTR>(node->exStyle);
    if (index == GWLP_ID)
        return node->parent ? static_cast<LONG_PTR>(node->id) : reinterpret_cast<LONG_PTR>(node->menu);
    if (index == GWLP_USERDATA)
        return node->userData;
    if (index == GWLP_HWNDPARENT)
        return reinterpret_cast<LONG_PTR>(node->parent ? node->parent->hwnd : node->owner);
    if (index == GWLP_WNDPROC)
        return reinterpret_cast<LONG_PTR>(node->proc);
    return 0;
}

// Returns the previous value. Only the two style indexes send messages; the others are stored
// silently. GWLP_WNDPROC can be read above but falls into the last branch here, which stores
// nothing and answers 0.
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    WindowNode* node = NodeOf(hwnd);
    if (!node)
        return 0;
    const LONG_PTR old = GetWindowLongPtr(hwnd, index);
    if (index == GWL_STYLE || index == GWL_EXSTYLE) {
        STYLESTRUCT ss;
        ss.styleOld = static_cast<DWORD>(old);
        ss.styleNew = static_cast<DWORD>(value);
        // The handler gets the address of ss and may alter styleNew, so the style to store is read
        // from ss afterwards rather than from value.
        SendMessage(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
        if (!(node = NodeOf(hwnd)))
            return old;
        if (index == GWL_STYLE) {
            // Parenthood is fixed at creation.
            const DWORD keep = WS_CHILD | WS_POPUP;
            node->style = (ss.styleNew & ~keep) | (node->style & keep);
        } else {
            node->exStyle = ss.styleNew;
        }
        SendMessage(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
    } else if (index == GWLP_ID) {
        if (node->parent)
            node->id = static_cast<UINT>(value);
        else
            node->menu = reinterpret_cast<HMENU>(value);
    } else if (index == GWLP_USERDATA) {
        node->userData = value;
    } else if (index == GWLP_HWNDPARENT && !node->parent) {
        // Changes the owner of a window without a parent. For a child this index stores nothing;
        // SetParent moves children.
        node->owner = reinterpret_cast<HWND>(value);
    } else {
        return 0;
    }
    return old;
}

static BOOL ModifyStyleOf(HWND hwnd, int index, DWORD remove, DWORD add, UINT swpFlags)
{
    if (!IsWindow(hwnd))
        return FALSE;
    const DWORD old = static_cast<DWORD>(GetWindowLongPtr(hwnd, index));
    // Bits are removed before others are added, so a bit named in both ends up set. An unchanged
    // style answers FALSE and skips the SetWindowPos call too.
    const DWORD style = (old & ~remove) | add;
    if (style == old)
        return FALSE;
    SetWindowLongPtr(hwnd, index, static_cast<LONG_PTR>(style));
    // The added flags make SetWindowPos ignore the zero position and size and leave order and
    // activation alone, so only the caller's flags take effect.
    if (swpFlags)
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, swpFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

BOOL ModifyStyle(HWND hwnd, DWORD remove, DWORD add, UINT swpFlags)
{
    return ModifyStyleOf(hwnd, GWL_STYLE, remove, add, swpFlags);
}

BOOL ModifyStyleEx(HWND hwnd, DWORD remove, DWORD add, UINT swpFlags)
{
    return ModifyStyleOf(hwnd, GWL_EXSTYLE, remove, add, swpFlags);
}

// Uses LookupAny, so a destroyed window whose node is not yet freed can still be reached. The node
// takes ownership and a former extra is destroyed; if the handle does not resolve, the passed one
// is destroyed on return.
void SetWindowExtra(HWND hwnd, std::unique_ptr<CWindowExtra> extra)
{
    if (WindowNode* node = WindowSystem::Get().LookupAny(hwnd))
        node->extra = std::move(extra);
}

// The pointer is borrowed from the node and ends when the extra is replaced or the node is freed.
CWindowExtra* GetWindowExtra(HWND hwnd)
{
    WindowNode* node = WindowSystem::Get().LookupAny(hwnd);
    return node ? node->extra.get() : nullptr;
}

HWND GetActiveWindow()
{
    return WindowSystem::Get().active;
}

// A child activates the top-level window it sits in. The previous active window is returned even
// when the handle does not resolve and nothing changes.
HWND SetActiveWindow(HWND hwnd)
{
    HWND old = WindowSystem::Get().active;
    if (WindowNode* node = NodeOf(hwnd)) {
        ActivateTopLevel(GetAncestorTopLevel(node->hwnd), WA_ACTIVE);
    }
    return old;
}

HWND GetForegroundWindow()
{
    WindowSystem& ws = WindowSystem::Get();
    // While the application is not active the answer is null, whatever active holds.
    return ws.appActive ? ws.active : nullptr;
}

BOOL SetForegroundWindow(HWND hwnd)
{
    WindowNode* node = NodeOf(GetAncestorTopLevel(hwnd));
    if (!node)
        return FALSE;
    ActivateTopLevel(node->hwnd, WA_ACTIVE);
    if (node->top && node->top->host)
        node->top->host->Activate();
    return TRUE;
}

BOOL IsApplicationActive()
{
    return WindowSystem::Get().appActive;
}

void SetMainWindow(HWND hwnd)
{
    WindowSystem::Get().mainWindow = hwnd;
}

HWND GetMainWindow()
{
    WindowSystem& ws = WindowSystem::Get();
    // SetMainWindow stores any handle unchecked, so it is tested here before it is handed out.
    return IsWindow(ws.mainWindow) ? ws.mainWindow : nullptr;
}
