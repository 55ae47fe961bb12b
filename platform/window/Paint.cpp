/*
 * Keeps each window's update region and turns it into erase, frame and paint messages, drawn
 * through DCs onto the one image that a top-level window shares with its children. Invalidation
 * cuts an area to the client, adds it to the window and its children and raises pendingPaints; the
 * queue's search or an immediate update later finds those windows and has them painted. Preparing
 * a DC works out what is in view, clips to it and records the DC in a shared list, so each
 * prepared DC has to be unregistered, which also tells the host which pixels may have changed.
 * Handlers may close windows, so code that sends a message looks the node up again by its handle
 * before going on.
 */
#include "platform/window/Paint.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/PaintPass.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowSystem.h"
#include "platform/window/WindowTree.h"

int g_beginPaintCount = 0;

namespace {

// Default goes down to the children unless the window has WS_CLIPCHILDREN; All and None decide
// without looking at the style.
enum class ChildMode { Default, All, None };

// Every DC prepared on a backing image, so that it can follow the image
// when it is reallocated or dropped.
struct WindowDCRecord {
    CDC* dc = nullptr;
    HWND hwnd = nullptr;
    HWND top = nullptr;
    bool owned = false;   // made by GetDC/GetWindowDC/BeginPaint, deleted on release
    CRect touchable;      // image pixels the DC may change
    std::unique_ptr<CDC> storage;
};
// The list is allocated once and not freed, so it still exists while other static objects are
// destroyed.
std::vector<WindowDCRecord>& DCs()
{
    static auto* list = new std::vector<WindowDCRecord>;
    return *list;
}

CRgn RectRgn(const CRect& r)
{
    CRgn rgn;
    rgn.CreateRectRgn(r.left, r.top, r.right, r.bottom);
    return rgn;
}

CRect ClientBox(const WindowNode* node)
{
    return CRect(0, 0, node->client.Width(), node->client.Height());
}

void MarkPaintPending()
{
    WindowSystem::Get().pendingPaints = 1;
}

// A rectangle in node's client coordinates stays one on its way down the
// tree, with no region made but each window's update region.
void InvalidateBox(WindowNode* node, CRect rect, bool erase, ChildMode mode)
{
    if (!NodeVisible(node))
        return;
    // Cutting to the client here bounds the whole descent: a child can only receive what its
    // parent could show.
    rect &= ClientBox(node);
    if (rect.IsRectEmpty())
        return;
    // A first rectangle is stored directly; only a second one needs a temporary region and a
    // union.
    if (node->update.IsEmpty()) {
        node->update.SetRectRgn(&rect);
    } else {
        const CRgn r = RectRgn(rect);
        node->update.CombineRgn(&node->update, &r, RGN_OR);
    }
    // The flag is only raised here, so adding an area without erase does not cancel an erase asked
    // for earlier.
    if (erase)
        node->updateErase = true;
    MarkPaintPending();
    const bool children = mode == ChildMode::All || (mode == ChildMode::Default && !(node->style & WS_CLIPCHILDREN));
    if (!children)
        return;
    for (WindowNode* c = node->firstChild; c; c = c->next) {
        if (!(c->style & WS_VISIBLE))
            continue;
        CRect common;
        if (!common.IntersectRect(c->rect, rect))
            continue;
        CRect part = rect;
        // A child's rect is in its parent's client coordinates and its client box in its own
        // window coordinates, so both offsets come off. With the child at (10, 20) and its client
        // starting at (2, 2), the parent's point (15, 30) becomes (3, 8).
        part.OffsetRect(-c->rect.left - c->client.left, -c->rect.top - c->client.top);
        // The client differs from the full window box only when there is a frame, and the area may
        // have touched that frame.
        if (c->client != CRect(0, 0, c->rect.Width(), c->rect.Height()))
            MarkNcDirty(c);
        // All is handed down as it is; otherwise each child's own WS_CLIPCHILDREN decides whether
        // its children follow.
        InvalidateBox(c, part, erase, mode == ChildMode::All ? ChildMode::All : ChildMode::Default);
    }
}

// The general form for regions of several rectangles. A single rectangle goes to InvalidateBox,
// and as each level calls this function again, a part that has become one rectangle lower down
// takes that route too.
void Invalidate(WindowNode* node, const CRgn& region, bool erase, ChildMode mode)
{
    CRect single;
    if (region.GetRgnBox(&single) == SIMPLEREGION) {
        InvalidateBox(node, single, erase, mode);
        return;
    }
    if (!NodeVisible(node))
        return;
    CRgn r = region;
    CRgn box = RectRgn(ClientBox(node));
    r.CombineRgn(&r, &box, RGN_AND);
    if (!r.IsEmpty()) {
        if (node->update.IsEmpty())
            node->update = r;
        else
            node->update.CombineRgn(&node->update, &r, RGN_OR);
        if (erase)
            node->updateErase = true;
        MarkPaintPending();
    }
    const bool children = mode == ChildMode::All || (mode == ChildMode::Default && !(node->style & WS_CLIPCHILDREN));
    if (!children || r.IsEmpty())
        return;
    CRect bounds;
    r.GetRgnBox(&bounds);
    // Bounds only rule children out quickly; a child inside the bounds but in a gap of the region
    // gets an empty part, which adds nothing to its update region.
    for (WindowNode* c = node->firstChild; c; c = c->next) {
        if (!(c->style & WS_VISIBLE))
            continue;
        CRect cr = c->rect;
        CRect common;
        if (!common.IntersectRect(cr, bounds))
            continue;
        CRgn part = r;
        part.OffsetRgn(-c->rect.left - c->client.left, -c->rect.top - c->client.top);
        if (c->client != CRect(0, 0, c->rect.Width(), c->rect.Height()))
            MarkNcDirty(c);
        Invalidate(c, part, erase, mode == ChildMode::All ? ChildMode::All : ChildMode::Default);
    }
}

// Takes an area off the update region, in node's client coordinates; a null region means
// everything. Only the null form also cancels a requested internal paint. The frame's dirty flag
// is left as it is in both.
void Validate(WindowNode* node, const CRgn* region, ChildMode mode)
{
    if (region) {
        node->update.CombineRgn(&node->update, region, RGN_DIFF);
    } else {
        node->update.SetRectRgn(0, 0, 0, 0);
        node->internalPaint = false;
    }
    // An erase is owed only while there is an area to erase.
    if (node->update.IsEmpty())
        node->updateErase = false;
    const bool children = mode == ChildMode::All || (mode == ChildMode::Default && !(node->style & WS_CLIPCHILDREN));
    if (!children)
        return;
    for (WindowNode* c = node->firstChild; c; c = c->next) {
        if (region) {
            CRgn part = *region;
            part.OffsetRgn(-c->rect.left - c->client.left, -c->rect.top - c->client.top);
            Validate(c, &part, mode);
        } else {
            Validate(c, nullptr, mode);
        }
    }
}

ChildMode ModeOf(UINT flags)
{
    // RDW_ALLCHILDREN wins when both flags are given.
    if (flags & RDW_ALLCHILDREN)
        return ChildMode::All;
    if (flags & RDW_NOCHILDREN)
        return ChildMode::None;
    return ChildMode::Default;
}

// Callers that own their DC pass its storage here or fill in owned and storage afterwards; without
// storage the record only points at the DC, which must stay alive until it is unregistered.
void RegisterDC(CDC* dc, WindowNode* node, std::unique_ptr<CDC> storage, const CRect& touchable)
{
    WindowDCRecord rec;
    rec.touchable = touchable;
    rec.dc = dc;
    rec.hwnd = node->hwnd;
    rec.top = TopLevelOf(node)->hwnd;
    rec.owned = storage != nullptr;
    rec.storage = std::move(storage);
    DCs().push_back(std::move(rec));
}

// Sends the erase for the update region of a window whose paint is due.
bool SendErase(WindowNode* node, CDC& dc)
{
    // Saving and restoring keeps the brushes, origins or clips that the erase handler selects from
    // reaching the paint that follows on the same DC.
    const int saved = dc.SaveDC();
    const LRESULT r = SendMessage(node->hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(&dc), 0);
    dc.RestoreDC(saved);
    return r != 0;
}

void SendNcPaint(WindowNode* node)
{
    // Cleared before the message goes out, so that a frame dirtied again by the handler stays
    // marked instead of being lost.
    node->ncDirty = false;
    SendMessage(node->hwnd, WM_NCPAINT, 1, 0);
}

// Brings one window up to date at once, then its children. With paint false only the erase is
// sent, and the update region stays for a later WM_PAINT.
void UpdateNow(HWND hwnd, bool paint, ChildMode mode)
{
    WindowNode* node = NodeOf(hwnd);
    if (!node || !NodeVisible(node))
        return;
    // The window and its children paint through one painter.
    std::optional<CPaintPass> pass;
    if (WindowNode* top = TopLevelOf(node); top->top)
        pass.emplace(top->top->image);
    if (node->ncDirty) {
        SendNcPaint(node);
        if (!(node = NodeOf(hwnd)))
            return;
    }
    if (paint && (!node->update.IsEmpty() || node->internalPaint)) {
        // The message is built here and dispatched directly, so it does not wait behind posted
        // messages or input.
        MSG m;
        m.hwnd = hwnd;
        m.message = WM_PAINT;
        DispatchMessage(&m);
        if (!(node = NodeOf(hwnd)))
            return;
    } else if (!paint && node->updateErase && !node->update.IsEmpty()) {
        CDC dc;
        // The DC lives on the stack while the list holds its address, so it must be unregistered
        // before this block ends. The erase flag drops first, so that the paint to come does not
        // erase the same area again.
        PrepareWindowDC(dc, node, true, &node->update);
        node->updateErase = false;
        SendErase(node, dc);
        UnregisterWindowDC(&dc);
        if (!(node = NodeOf(hwnd)))
            return;
    }
    const bool children = mode == ChildMode::All || (mode == ChildMode::Default && !(node->style & WS_CLIPCHILDREN));
    if (!children)
        return;
    // The children's handles, taken before any of them paints, as a paint
    // may close windows; kept on one stack that every level of the tree
    // shares, not a list made for each window.
    static auto* stack = new std::vector<HWND>;
    // Each level uses the part of the stack above base and cuts back to it at the end. With three
    // children at places 0 to 2, the first child's own two go to 3 and 4 and are gone before place
    // 1 is read. Places are used, not iterators, because deeper levels may make the vector
    // reallocate.
    const size_t base = stack->size();
    for (WindowNode* c = node->lastChild; c; c = c->prev)
        stack->push_back(c->hwnd);
    const size_t end = stack->size();
    // A child closed by an earlier sibling's paint is no longer found by its handle and is
    // skipped. All is passed, so below the first level WS_CLIPCHILDREN no longer stops the
    // descent.
    for (size_t i = base; i < end; ++i)
        UpdateNow((*stack)[i], paint, ChildMode::All);
    stack->resize(base);
}

// Searches depth first, a window before its children, so that a parent's background is drawn under
// them. ncOnly is set to true but not reset, so the caller starts it at false.
WindowNode* FirstPaintIn(WindowNode* node, bool* ncOnly)
{
    if (!(node->style & WS_VISIBLE))
        return nullptr;
    if (node->ncDirty) {
        *ncOnly = true;
        return node;
    }
    if (!node->update.IsEmpty() || node->internalPaint)
        return node;
    // Bottom of the z-order first, so that where siblings overlap without
    // clipping each other the upper one is drawn last.
    for (WindowNode* c = node->lastChild; c; c = c->prev) {
        if (WindowNode* hit = FirstPaintIn(c, ncOnly))
            return hit;
    }
    return nullptr;
}

// destination and the move are in window units; an image of a higher
// pixel ratio moves its blocks of pixels.
void CopyPixels(CImageBuffer& image, const CRgn& destination, int dx, int dy)
{
    // Each rectangle is a place to be filled, and its source lies at (-dx, -dy) from it. Both must
    // be inside the image, since rows are addressed directly. At ratio 2 a destination of (5, 5,
    // 10, 10) moved by 3 becomes (10, 10, 20, 20) moved by 6.
    std::vector<CRect> rects = destination.GetRects();
    const int ratio = image.PixelRatio();
    for (CRect& r : rects)
        r = CRect(r.left * ratio, r.top * ratio, r.right * ratio, r.bottom * ratio);
    dx *= ratio;
    dy *= ratio;
    const bool both = dx != 0 && dy != 0;
    if (both) {
        // Read everything first: diagonal moves overlap in every order.
        CRect box;
        destination.GetRgnBox(&box);
        box = CRect(box.left * ratio, box.top * ratio, box.right * ratio, box.bottom * ratio);
        // The box now bounds the source pixels, and the copy is addressed from its top left
        // corner.
        box.OffsetRect(-dx, -dy);
        std::vector<uint32_t> copy(static_cast<size_t>(box.Width()) * static_cast<size_t>(box.Height()));
        for (int y = box.top; y < box.bottom; ++y)
            std::memcpy(&copy[static_cast<size_t>(y - box.top) * static_cast<size_t>(box.Width())],
                        image.Row(y) + box.left, static_cast<size_t>(box.Width()) * 4);
        for (const CRect& r : rects) {
            for (int y = r.top; y < r.bottom; ++y) {
                // Back from destination to source, then relative to the box. With dy 4 and box.top
                // 6, destination row 12 is read from row 2 of the copy.
                const uint32_t* src = &copy[static_cast<size_t>(y - dy - box.top) * static_cast<size_t>(box.Width()) +
                                            static_cast<size_t>(r.left - dx - box.left)];
                std::memcpy(image.Row(y) + r.left, src, static_cast<size_t>(r.Width()) * 4);
            }
        }
        return;
    }
    // Bands come top to bottom and left to right; move against the
    // direction of the scroll so that no source row is overwritten first.
    const bool reverse = dy > 0 || (dy == 0 && dx > 0);
    if (reverse)
        std::reverse(rects.begin(), rects.end());
    for (const CRect& r : rects) {
        // Moving down by 2, row 9 takes row 7 before row 7 is itself overwritten from row 5, hence
        // bottom up; moving up runs the other way. In a sideways move source and target share a
        // row, which memmove allows.
        if (dy > 0) {
            for (int y = r.bottom - 1; y >= r.top; --y)
                std::memmove(image.Row(y) + r.left, image.Row(y - dy) + r.left - dx, static_cast<size_t>(r.Width()) * 4);
        } else {
            for (int y = r.top; y < r.bottom; ++y)
                std::memmove(image.Row(y) + r.left, image.Row(y - dy) + r.left - dx, static_cast<size_t>(r.Width()) * 4);
        }
    }
}

}  // namespace

// A one-pixel image for DCs that have no window behind them: those asked for without a window and
// those whose top-level window has gone. It keeps such DCs attached to a valid image.
CImageBuffer& NowhereImage()
{
    static auto* image = new CImageBuffer(1, 1);
    return *image;
}

void InvalidateNode(WindowNode* node, const CRgn& clientRegion, bool erase, bool children)
{
    Invalidate(node, clientRegion, erase, children ? ChildMode::All : ChildMode::Default);
}

// Everything of the window needs drawing again: frame, client and all descendants, with erase.
void InvalidateWindowArea(WindowNode* node)
{
    if (!NodeVisible(node))
        return;
    MarkNcDirty(node);
    Invalidate(node, RectRgn(ClientBox(node)), true, ChildMode::All);
}

// rectInParent counts from the corner of the parent's window, frame included, so the client offset
// comes off before invalidating.
void InvalidateParentArea(WindowNode* node, const CRect& rectInParent)
{
    WindowNode* parent = node->parent;
    if (!parent)
        return;
    CRect r = rectInParent;
    r.OffsetRect(-parent->client.left, -parent->client.top);
    Invalidate(parent, RectRgn(r), true, ChildMode::All);
    // The parent's frame lies under the client only at the edges.
    if (!parent->client.PtInRect(CPoint(rectInParent.left, rectInParent.top)) ||
        !parent->client.PtInRect(CPoint(rectInParent.right - 1, rectInParent.bottom - 1)))
        MarkNcDirty(parent);
}

// A window whose client fills its whole box has no frame to paint and is left unmarked.
void MarkNcDirty(WindowNode* node)
{
    if (node->client == CRect(0, 0, node->rect.Width(), node->rect.Height()))
        return;
    if (!NodeVisible(node))
        return;
    node->ncDirty = true;
    MarkPaintPending();
}

// Finds the next window that is due a WM_PAINT. Windows with only a dirty frame are dealt with on
// the way, so the caller does not see them.
WindowNode* FindWindowToPaint()
{
    WindowSystem& ws = WindowSystem::Get();
    if (ws.pendingPaints == 0)
        return nullptr;
    // The search starts over after each frame paint, as the handler may have changed the tree or
    // marked more windows. The bound ends the loop even if a handler keeps dirtying its frame.
    for (int guard = 0; guard < 100000; ++guard) {
        WindowNode* found = nullptr;
        bool ncOnly = false;
        for (WindowNode* t : ws.topLevels) {
            if (t->top && t->top->minimized)
                continue;
            if ((found = FirstPaintIn(t, &ncOnly)))
                break;
        }
        if (!found) {
            // The mark falls only after a full search came up empty, so later calls can answer
            // without walking the trees.
            ws.pendingPaints = 0;
            return nullptr;
        }
        if (!ncOnly)
            return found;
        SendNcPaint(found);
    }
    return nullptr;
}

// Sends nothing, unlike FindWindowToPaint, so a window with only a dirty frame counts as pending
// here.
bool AnyPaintPending()
{
    WindowSystem& ws = WindowSystem::Get();
    if (ws.pendingPaints == 0)
        return false;
    for (WindowNode* t : ws.topLevels) {
        if (t->top && t->top->minimized)
            continue;
        bool ncOnly = false;
        if (FirstPaintIn(t, &ncOnly))
            return true;
    }
    ws.pendingPaints = 0;
    return false;
}

namespace {

// What VisibleRegion answers, as the area of the window within the image
// and its parents, and the windows over it to take away.
CRect VisibleArea(const WindowNode* node, bool clientOnly, bool excludeChildren, const CRect* within,
                  std::vector<CRect>* covering)
{
    // All coordinates from here on are those of the top-level window's image, before scaling by
    // the pixel ratio.
    const CPoint origin = WindowOriginInImage(node);
    CRect area = clientOnly ? node->client : CRect(0, 0, node->rect.Width(), node->rect.Height());
    area.OffsetRect(origin.x, origin.y);
    const WindowNode* top = node;
    while (top->parent)
        top = top->parent;
    CRect image(0, 0, top->rect.Width(), top->rect.Height());
    area &= image;
    if (within)
        area &= *within;
    // The area within every parent's client area, less the windows that
    // cover it, taken away all at once in one sweep.
    CPoint nodeOrigin = origin;
    for (const WindowNode* n = node; n->parent; n = n->parent) {
        const WindowNode* p = n->parent;
        const CPoint pClient(nodeOrigin.x - n->rect.left, nodeOrigin.y - n->rect.top);  // parent's client origin
        area &= CRect(pClient, p->client.Size());
        if (n->style & WS_CLIPSIBLINGS) {
            // Siblings before n in the list are above it in the z-order. The test is made at each
            // level, so windows over a parent are taken away as well when that parent clips its
            // siblings.
            for (const WindowNode* s = p->firstChild; s && s != n; s = s->next) {
                if (!(s->style & WS_VISIBLE))
                    continue;
                CRect sr(CPoint(pClient.x + s->rect.left, pClient.y + s->rect.top), s->rect.Size());
                CRect common;
                if (common.IntersectRect(sr, area))
                    covering->push_back(sr);
            }
        }
        nodeOrigin = CPoint(pClient.x - p->client.left, pClient.y - p->client.top);
    }
    // Direct children are enough, since whatever lies deeper is confined to their boxes.
    if (excludeChildren) {
        const CPoint client(origin.x + node->client.left, origin.y + node->client.top);
        for (const WindowNode* c = node->firstChild; c; c = c->next) {
            if (!(c->style & WS_VISIBLE))
                continue;
            CRect cr(CPoint(client.x + c->rect.left, client.y + c->rect.top), c->rect.Size());
            CRect common;
            if (common.IntersectRect(cr, area))
                covering->push_back(cr);
        }
    }
    return area;
}

// The windows over the one a DC is made for, kept from one DC to the next:
// a parent that clips its children has one for each child.
std::vector<CRect>& Covering()
{
    static auto* covering = new std::vector<CRect>;
    covering->clear();
    return *covering;
}

CRgn AreaLess(const CRect& area, const std::vector<CRect>& covering)
{
    CRgn rgn;
    if (covering.empty())
        rgn.CreateRectRgn(area.left, area.top, area.right, area.bottom);
    else
        rgn.CreateRectRgnLess(area, covering);
    return rgn;
}

// PrepareWindowDC, where the region to clip to is the caller's to give:
// when it is a rectangle that lies wholly in view, which is how most
// paints come, it becomes the DC's clip itself and no region is made.
void PrepareDC(CDC& dc, WindowNode* node, bool clientArea, const CRgn* clipToClient, CRgn* given)
{
    WindowNode* top = TopLevelOf(node);
    dc.AttachImage(top->top->image);
    CPoint origin = WindowOriginInImage(node);
    if (clientArea)
        origin.Offset(node->client.left, node->client.top);
    dc.SetDeviceOrigin(origin);
    // A rectangle to clip to bounds the region as it is made.
    CRect within;
    const bool rectangle = clipToClient && clipToClient->GetRgnBox(&within) == SIMPLEREGION;
    within.OffsetRect(origin.x, origin.y);
    const bool excludeChildren = (node->style & WS_CLIPCHILDREN) != 0;
    CRgn visible;
    // A hidden window still gets a working DC, but with an empty clip nothing reaches the image.
    if (!NodeVisible(node)) {
        visible.CreateRectRgn(0, 0, 0, 0);
    } else {
        std::vector<CRect>& covering = Covering();
        const CRect area = VisibleArea(node, clientArea, excludeChildren, rectangle ? &within : nullptr, &covering);
        // Equality shows that nothing was cut off. A clip of (10, 10, 40, 40) at origin (20, 30)
        // is (30, 40, 60, 70) in the image; if a parent ends at x 50, the area is (30, 40, 50, 70)
        // and a region has to be made.
        if (given && rectangle && covering.empty() && area == within) {
            given->OffsetRgn(origin.x, origin.y);
            dc.SetSystemClip(*given);
            RegisterDC(&dc, node, nullptr, area);
            return;
        }
        visible = AreaLess(area, covering);
    }
    // A rectangle was already applied through within; a region of several parts, or an empty one,
    // is applied here.
    if (clipToClient && !rectangle) {
        CRgn moved = *clipToClient;
        moved.OffsetRgn(origin.x, origin.y);
        visible.CombineRgn(&visible, &moved, RGN_AND);
    }
    dc.SetSystemClip(visible);
    CRect box;
    visible.GetRgnBox(&box);
    RegisterDC(&dc, node, nullptr, box);
}

}  // namespace

// The answer is in image coordinates, not the window's own, and is empty for a hidden window.
CRgn VisibleRegion(const WindowNode* node, bool clientOnly, bool excludeChildren, const CRect* within)
{
    if (!NodeVisible(node)) {
        CRgn rgn;
        rgn.CreateRectRgn(0, 0, 0, 0);
        return rgn;
    }
    std::vector<CRect>& covering = Covering();
    const CRect area = VisibleArea(node, clientOnly, excludeChildren, within, &covering);
    return AreaLess(area, covering);
}

void PrepareWindowDC(CDC& dc, WindowNode* node, bool clientArea, const CRgn* clipToClient)
{
    PrepareDC(dc, node, clientArea, clipToClient, nullptr);
}

// Ends the use of a DC from PrepareWindowDC; a DC that is not in the list is ignored.
void UnregisterWindowDC(CDC* dc)
{
    auto& list = DCs();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->dc != dc)
            continue;
        // What the DC could touch is what may have changed.
        if (WindowNode* top = NodeOf(it->top))
            NotifyImageChanged(top, it->touchable);
        // Taken out of the record first, so that an owned DC is destroyed only after its record
        // has left the list.
        std::unique_ptr<CDC> storage = std::move(it->storage);
        list.erase(it);
        return;
    }
}

// For a top-level window whose image is about to go. The records stay, so that holders can still
// draw without effect and release their DCs; clearing top keeps them from being tied to a window
// image again.
void DetachDCsOf(WindowNode* top)
{
    for (WindowDCRecord& rec : DCs()) {
        if (rec.top == top->hwnd) {
            rec.dc->AttachImage(NowhereImage());
            CRgn none;
            none.CreateRectRgn(0, 0, 0, 0);
            rec.dc->SetSystemClip(none);
            rec.top = nullptr;
        }
    }
}

void ResizeBackingImage(WindowNode* top)
{
    TopLevelData& t = *top->top;
    const int ratio = t.image.PixelRatio();
    // A sizeable frame is sized again and again as it starts and as the
    // user drags it: room for the whole screen from the first, so that each
    // new size writes pixels it already has instead of fresh memory.
    if ((top->style & WS_THICKFRAME) && t.image.IsEmpty())
        t.image.Reserve(GetSystemMetrics(SM_CXSCREEN) * ratio, GetSystemMetrics(SM_CYSCREEN) * ratio);
    t.image.Resize(top->rect.Width() * ratio, top->rect.Height() * ratio, GetSysColor(COLOR_BTNFACE));
    // Resizing may move the pixels, so every DC still in use on this image is attached anew.
    for (WindowDCRecord& rec : DCs()) {
        if (rec.top == top->hwnd)
            rec.dc->AttachImage(t.image);
    }
    if (t.host)
        t.host->ImageChanged(CRect(0, 0, top->rect.Width(), top->rect.Height()));
}

// The rectangle is in window units, not scaled by the pixel ratio; empty ones are dropped before
// the host hears of them.
void NotifyImageChanged(WindowNode* node, const CRect& rectInImage)
{
    WindowNode* top = TopLevelOf(node);
    if (!top || !top->top || rectInImage.IsRectEmpty())
        return;
    if (top->top->host)
        top->top->host->ImageChanged(rectInImage);
}

// Nothing is held back to be flushed, since NotifyImageChanged passes each change on at once.
void FlushImageChanges() {}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    // Without a window every top-level window is redrawn entirely, frames and children included;
    // rect and erase play no part then.
    if (!hwnd) {
        for (WindowNode* t : WindowSystem::Get().topLevels)
            InvalidateWindowArea(t);
        return TRUE;
    }
    WindowNode* node = NodeOf(hwnd);
    if (!node)
        return FALSE;
    Invalidate(node, RectRgn(rect ? CRect(*rect) : ClientBox(node)), erase != FALSE, ChildMode::Default);
    return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, const CRgn* region, BOOL erase)
{
    WindowNode* node = NodeOf(hwnd);
    if (!node)
        return FALSE;
    Invalidate(node, region ? *region : RectRgn(ClientBox(node)), erase != FALSE, ChildMode::Default);
    return TRUE;
}

// Only this window is validated; its children keep their own update regions. A null rect also
// cancels an internal paint.
BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    WindowNode* node = NodeOf(hwnd);
    if (!node)
        return FALSE;
    if (rect) {
        CRgn r = RectRgn(CRect(*rect));
        Validate(node, &r, ChildMode::None);
    } else {
        Validate(node, nullptr, ChildMode::None);
    }
    return TRUE;
}

BOOL ValidateRgn(HWND hwnd, const CRgn* region)
{
    WindowNode* node = NodeOf(hwnd);
    if (!node)
        return FALSE;
    Validate(node, region, ChildMode::None);
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return FALSE;
    UpdateNow(hwnd, true, ChildMode::All);
    return TRUE;
}

// The flags are applied in a fixed order: invalidate, validate, then update. Given both of the
// first two, validation therefore has the last word, and an immediate update sees the final state.
// region takes precedence over rect.
BOOL RedrawWindow(HWND hwnd, const RECT* rect, const CRgn* region, UINT flags)
{
    WindowNode* node = NodeOf(hwnd);
    if (!node)
        return FALSE;
    const ChildMode mode = ModeOf(flags);
    CRgn area = region ? *region : RectRgn(rect ? CRect(*rect) : ClientBox(node));
    if (flags & RDW_INVALIDATE) {
        Invalidate(node, area, (flags & RDW_ERASE) != 0, mode);
        if (flags & RDW_FRAME)
            MarkNcDirty(node);
    }
    if (flags & RDW_INTERNALPAINT) {
        node->internalPaint = true;
        MarkPaintPending();
    }
    if (flags & RDW_VALIDATE) {
        // The whole window is passed as null, not as its client box, so that a pending internal
        // paint is dropped too.
        Validate(node, (region || rect) ? &area : nullptr, mode);
        if (flags & RDW_NOFRAME)
            node->ncDirty = false;
    }
    if (flags & RDW_NOERASE)
        node->updateErase = false;
    if (flags & RDW_NOINTERNALPAINT)
        node->internalPaint = false;
    // RDW_UPDATENOW decides when both are set: the windows are painted, not merely erased.
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
        UpdateNow(hwnd, (flags & RDW_UPDATENOW) != 0, mode);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase)
{
    WindowNode* node = NodeOf(hwnd);
    if (!node)
        return FALSE;
    CRect box;
    // Read before the erase, whose handler may change the region or close the window; the answer
    // describes the state at the call.
    node->update.GetRgnBox(&box);
    if (rect)
        *rect = box;
    if (erase && node->updateErase && !node->update.IsEmpty())
        UpdateNow(hwnd, false, ChildMode::None);
    return box.IsRectEmpty() ? FALSE : TRUE;
}

int GetUpdateRgn(HWND hwnd, CRgn* region, BOOL erase)
{
    WindowNode* node = NodeOf(hwnd);
    if (!node || !region)
        return ERROR;
    region->CopyRgn(&node->update);
    if (erase && node->updateErase && !node->update.IsEmpty())
        UpdateNow(hwnd, false, ChildMode::None);
    CRect box;
    return region->GetRgnBox(&box);
}

// Starts a paint on the caller's DC. After true the DC is registered and EndPaintOn must follow;
// after false the window closed during its frame paint and nothing was registered.
bool BeginPaintOn(WindowNode* node, CDC& dc, PAINTSTRUCT* ps)
{
    ++g_beginPaintCount;
    const HWND hwnd = node->hwnd;
    if (node->ncDirty) {
        SendNcPaint(node);
        if (!(node = NodeOf(hwnd)))
            return false;
    }
    // The region is the window's no longer, and the DC may take it over.
    CRgn region = node->update;
    const bool erase = node->updateErase;
    node->update.SetRectRgn(0, 0, 0, 0);
    node->updateErase = false;
    node->internalPaint = false;
    node->inBeginPaint = true;
    CRect box;
    // The box must be taken first, as PrepareDC may shift the region into image coordinates, while
    // rcPaint is in client coordinates.
    region.GetRgnBox(&box);
    PrepareDC(dc, node, true, &region, &region);
    *ps = PAINTSTRUCT{};
    ps->hdc = &dc;
    ps->rcPaint = box;
    ps->fErase = FALSE;
    // fErase is TRUE only when an erase was due and the handler answered 0, which leaves the
    // background to the painter.
    if (erase)
        ps->fErase = SendErase(node, dc) ? FALSE : TRUE;
    return true;
}

// Works from the handle, since the window may have closed while painting; the DC is unregistered
// either way.
void EndPaintOn(HWND hwnd, CDC* dc)
{
    if (WindowNode* node = NodeOf(hwnd))
        node->inBeginPaint = false;
    UnregisterWindowDC(dc);
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps)
{
    WindowNode* node = NodeOf(hwnd);
    if (!node || !ps)
        return nullptr;
    auto dc = std::make_unique<CDC>();
    CDC* raw = dc.get();
    if (!BeginPaintOn(node, *raw, ps))
        return nullptr;
    // Keep the DC until EndPaint.
    for (WindowDCRecord& rec : DCs()) {
        if (rec.dc == raw) {
            rec.owned = true;
            rec.storage = std::move(dc);
        }
    }
    return raw;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps)
{
    if (!ps)
        return FALSE;
    EndPaintOn(hwnd, ps->hdc);
    return TRUE;
}

static HDC MakeOwnedDC(HWND hwnd, bool client)
{
    // Without a window the DC draws on the one-pixel image and changes nothing on screen, but it
    // is recorded and released like the others.
    if (!hwnd) {
        auto dc = std::make_unique<CDC>();
        dc->AttachImage(NowhereImage());
        CDC* raw = dc.get();
        WindowDCRecord rec;
        rec.dc = raw;
        rec.owned = true;
        rec.storage = std::move(dc);
        DCs().push_back(std::move(rec));
        return raw;
    }
    WindowNode* node = NodeOf(hwnd);
    if (!node)
        return nullptr;
    auto dc = std::make_unique<CDC>();
    CDC* raw = dc.get();
    PrepareWindowDC(*raw, node, client, nullptr);
    for (WindowDCRecord& rec : DCs()) {
        if (rec.dc == raw) {
            rec.owned = true;
            rec.storage = std::move(dc);
        }
    }
    return raw;
}

HDC GetDC(HWND hwnd)
{
    return MakeOwnedDC(hwnd, true);
}

HDC GetWindowDC(HWND hwnd)
{
    return MakeOwnedDC(hwnd, false);
}

int ReleaseDC(HWND, HDC dc)
{
    for (const WindowDCRecord& rec : DCs()) {
        // DCs that are merely registered, such as the one on the stack in UpdateNow, are refused
        // with 0. The loop must end after unregistering, because the list has changed under it.
        if (rec.dc == dc && rec.owned) {
            UnregisterWindowDC(dc);
            return 1;
        }
    }
    return 0;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect)
{
    // Children move along only when the whole client scrolls; with a scroll rectangle they stay
    // where they are.
    return ScrollWindowEx(hwnd, dx, dy, scrollRect, clipRect, nullptr, nullptr,
                          SW_INVALIDATE | SW_ERASE | (scrollRect ? 0 : SW_SCROLLCHILDREN)) != ERROR;
}

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect, CRgn* updateRegion,
                   RECT* updateRect, UINT flags)
{
    WindowNode* node = NodeOf(hwnd);
    if (!node)
        return ERROR;
    const CRect client = ClientBox(node);
    CRect scroll = scrollRect ? (CRect(*scrollRect) & client) : client;
    CRect clip = clipRect ? (CRect(*clipRect) & client) : client;
    CRect area = scroll & clip;
    // Starts as the whole area and loses what the copied pixels fill. A fully visible client of
    // 100 by 100 scrolled by dy -10 receives (0, 0, 100, 90), which leaves (0, 90, 100, 100) to be
    // painted.
    CRgn invalid = RectRgn(area);

    if ((dx || dy) && NodeVisible(node)) {
        WindowNode* top = TopLevelOf(node);
        const CPoint origin = WindowOriginInImage(node) + CSize(node->client.left, node->client.top);
        // Children are left in the region, so their pixels travel with the rest.
        CRgn visible = VisibleRegion(node, true, false);
        CRgn source = RectRgn(scroll + origin);
        // Covered source pixels belong to other windows and must not be copied in; the places they
        // would have filled stay invalid.
        source.CombineRgn(&source, &visible, RGN_AND);
        CRgn moved = source;
        moved.OffsetRgn(dx, dy);
        CRgn clipImage = RectRgn(clip + origin);
        moved.CombineRgn(&moved, &clipImage, RGN_AND);
        moved.CombineRgn(&moved, &visible, RGN_AND);
        if (!moved.IsEmpty()) {
            CopyPixels(top->top->image, moved, dx, dy);
            CRect box;
            moved.GetRgnBox(&box);
            NotifyImageChanged(top, box);
        }
        // Back to client coordinates, in which invalid and the update region are kept.
        moved.OffsetRgn(-origin.x, -origin.y);
        invalid.CombineRgn(&invalid, &moved, RGN_DIFF);

        // The waiting update region moves with the pixels.
        if (!node->update.IsEmpty()) {
            CRgn inside = RectRgn(scroll);
            inside.CombineRgn(&inside, &node->update, RGN_AND);
            CRgn outside = node->update;
            CRgn scrollRgn = RectRgn(scroll);
            outside.CombineRgn(&outside, &scrollRgn, RGN_DIFF);
            inside.OffsetRgn(dx, dy);
            CRgn clipRgn = RectRgn(clip);
            inside.CombineRgn(&inside, &clipRgn, RGN_AND);
            node->update.CombineRgn(&outside, &inside, RGN_OR);
        }
    }
    if (flags & SW_SCROLLCHILDREN) {
        // Handles are gathered first, since moving a child may run handlers that change the child
        // list or close windows. SWP_NOREDRAW is given because the pixels have already been moved.
        std::vector<HWND> kids;
        for (WindowNode* c = node->firstChild; c; c = c->next) {
            CRect common;
            if (!scrollRect || common.IntersectRect(c->rect, scroll))
                kids.push_back(c->hwnd);
        }
        for (HWND k : kids) {
            if (WindowNode* c = NodeOf(k))
                SetWindowPos(k, nullptr, c->rect.left + dx, c->rect.top + dy, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        }
        if (!(node = NodeOf(hwnd)))
            return ERROR;
    }
    if (flags & SW_INVALIDATE)
        Invalidate(node, invalid, (flags & SW_ERASE) != 0, ChildMode::All);
    // The uncovered area is reported whether or not SW_INVALIDATE asked for it to be invalidated.
    if (updateRegion)
        updateRegion->CopyRgn(&invalid);
    CRect box;
    const int kind = invalid.GetRgnBox(&box);
    if (updateRect)
        *updateRect = box;
    return kind;
}

// The pointer leads into the window's own data, so it must not be kept beyond the window's life. A
// window without top-level data answers null.
CImageBuffer* GetWindowImage(HWND topLevel)
{
    WindowNode* node = NodeOf(topLevel);
    return node && node->top ? &node->top->image : nullptr;
}

BOOL SetWindowPixelRatio(HWND topLevel, int ratio)
{
    WindowNode* node = NodeOf(topLevel);
    if (!node || !node->top)
        return FALSE;
    // Ratios outside 1 to 4 are pulled to the nearest end, so 6 becomes 4 and 0 becomes 1.
    ratio = std::clamp(ratio, 1, 4);
    if (node->top->image.PixelRatio() == ratio)
        return TRUE;
    // The ratio must be set before resizing, which reads it to size the image. Everything is then
    // invalidated, frames and children included, and painted when the messages come up.
    node->top->image.SetPixelRatio(ratio);
    ResizeBackingImage(node);
    RedrawWindow(topLevel, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return TRUE;
}
