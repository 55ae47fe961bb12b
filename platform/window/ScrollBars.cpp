/*
 * Keeps the range, page and position of a window's two standard scroll bars and runs the mouse
 * tracking on them. The small setters and getters build a SCROLLINFO and go through SetScrollInfo
 * and GetScrollInfo, so clamping and the showing or hiding of a bar happen in one place. A press
 * enters at StartScrollBarTracking, which gives the shared tracker callbacks that read the values,
 * send the scroll message and repaint. ScrollBarTrackingMouse then feeds it mouse events until
 * StopScrollBarTracking ends the press. The window and bar being tracked are held in WindowSystem,
 * so only one bar is tracked at a time.
 */
#include "platform/window/ScrollBars.h"

#include <algorithm>

#include "platform/window/MessageQueue.h"
#include "platform/window/ScrollBarLogic.h"
#include "platform/window/WindowSystem.h"

namespace {

CScrollBarTracker& Tracker()
{
    // Allocated once and not deleted, so the tracker's destructor doesn't run during static
    // destruction at program exit.
    static auto* tracker = new CScrollBarTracker;
    return *tracker;
}

ScrollBarValues ValuesOf(const WindowNode* node, int bar)
{
    const ScrollBarData& d = node->bars[bar];
    ScrollBarValues v;
    v.min = d.min;
    v.max = d.max;
    v.page = d.page;
    v.pos = d.pos;
    v.disabledArrows = d.disabledArrows;
    // The bar counts as disabled only when both arrow bits are set; with disabledArrows 1 it stays
    // enabled and just one arrow is off.
    v.enabled = (d.disabledArrows & ESB_DISABLE_BOTH) != ESB_DISABLE_BOTH;
    return v;
}

bool BarShown(const WindowNode* node, int bar)
{
    return (node->style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0;
}

bool Needed(const ScrollBarData& d)
{
    // A page as large as the whole range leaves nothing to scroll: for 0 to 99, page 99 still
    // needs the bar, page 100 doesn't.
    return d.max > d.min && d.page <= d.max - d.min;
}

void SetShown(HWND hwnd, int bar, bool show)
{
    const DWORD bits = bar == SB_BOTH ? (WS_VSCROLL | WS_HSCROLL) : bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    WindowNode* node = NodeOf(hwnd);
    if (!node)
        return;
    const DWORD style = show ? (node->style | bits) : (node->style & ~bits);
    // An unchanged style skips the frame change, and with it the messages and repainting it
    // brings.
    if (style == node->style)
        return;
    node->style = style;
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CRect BarRect(const WindowNode* node, int bar)
{
    const NonClientLayout nc = ComputeNonClient(node, node->rect);
    return bar == SB_VERT ? nc.vscroll : nc.hscroll;
}

// BarRect is relative to the window's own corner; adding the window origin gives the screen
// coordinates that mouse events use.
CRect BarRectOnScreen(const WindowNode* node, int bar)
{
    CRect r = BarRect(node, bar);
    r.OffsetRect(WindowOriginOnScreen(node));
    return r;
}

void DrawBar(WindowNode* node, CDC& dc, int bar)
{
    if (!BarShown(node, bar))
        return;
    const ScrollBarData& d = node->bars[bar];
    WindowSystem& ws = WindowSystem::Get();
    const bool tracking = ws.scrollTrackWindow == node->hwnd && ws.scrollTrackBar == bar && Tracker().Active();
    // While the thumb is dragged it is drawn at the dragged position, even if the window hasn't
    // yet taken that position over with SetScrollPos.
    const int shown = d.tracking ? d.trackPos : d.pos;
    DrawScrollBar(dc, BarRect(node, bar), bar == SB_VERT, ValuesOf(node, bar), shown,
                  tracking ? Tracker().PressedPart() : SBP_NONE);
}

}  // namespace

void DrawWindowScrollBars(WindowNode* node)
{
    if (!NodeVisible(node) || !(node->style & (WS_VSCROLL | WS_HSCROLL)))
        return;
    CDC dc;
    PrepareWindowDC(dc, node, false, nullptr);
    DrawBar(node, dc, SB_VERT);
    DrawBar(node, dc, SB_HORZ);
    const NonClientLayout nc = ComputeNonClient(node, node->rect);
    // The corner left over where the two bars meet belongs to neither bar, so it is filled here.
    if (!nc.sizeBox.IsRectEmpty())
        dc.FillSolidRect(&nc.sizeBox, GetSysColor(COLOR_BTNFACE));
    UnregisterWindowDC(&dc);
}

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw)
{
    if (!info)
        return 0;
    if (bar == SB_CTL)
        return static_cast<int>(SendMessage(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
    WindowNode* node = NodeOf(hwnd);
    if (!node || (bar != SB_VERT && bar != SB_HORZ))
        return 0;
    ScrollBarData& d = node->bars[bar];
    if (info->fMask & SIF_RANGE) {
        d.min = info->nMin;
        // A reversed range collapses to the single position nMin, so max is never below min in the
        // steps that follow.
        d.max = std::max(info->nMin, info->nMax);
    }
    // The page is limited to the number of positions: 0 to 99 allows at most 100. It comes after
    // the range because it uses the new limits.
    if (info->fMask & SIF_PAGE)
        d.page = static_cast<int>(std::min<UINT>(info->nPage, static_cast<UINT>(d.max - d.min + 1)));
    if (info->fMask & SIF_POS)
        d.pos = info->nPos;
    // Runs on every call, as a new range or page can push the old position out. With 0 to 99 and
    // page 10 the highest position is 99 - 9 = 90. The inner max keeps the upper bound from
    // falling below min, which std::clamp requires, when an earlier page exceeds a newly shrunk
    // range.
    d.pos = std::clamp(d.pos, d.min, std::max(d.min, d.max - std::max(d.page - 1, 0)));
    // Copied because SetShown changes the frame, and a message handler run by that could destroy
    // the window and d with it.
    const int pos = d.pos;
    if (info->fMask & (SIF_RANGE | SIF_PAGE)) {
        if (Needed(d)) {
            if (d.disabledArrows == ESB_DISABLE_BOTH)
                d.disabledArrows = ESB_ENABLE_BOTH;
            if (!BarShown(node, bar)) {
                SetShown(hwnd, bar, true);
                // The frame change already covers the redraw, so the call ends here without
                // touching node or d again.
                return pos;
            }
        } else if (info->fMask & SIF_DISABLENOSCROLL) {
            d.disabledArrows = ESB_DISABLE_BOTH;
            if (!BarShown(node, bar)) {
                SetShown(hwnd, bar, true);
                return pos;
            }
        } else if (BarShown(node, bar)) {
            SetShown(hwnd, bar, false);
            return pos;
        }
    }
    if (redraw && (node = NodeOf(hwnd)))
        DrawWindowScrollBars(node);
    return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info)
{
    if (!info)
        return FALSE;
    if (bar == SB_CTL)
        return SendMessage(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)) != 0;
    WindowNode* node = NodeOf(hwnd);
    if (!node || (bar != SB_VERT && bar != SB_HORZ))
        return FALSE;
    const ScrollBarData& d = node->bars[bar];
    if (info->fMask & SIF_RANGE) {
        info->nMin = d.min;
        info->nMax = d.max;
    }
    if (info->fMask & SIF_PAGE)
        info->nPage = static_cast<UINT>(d.page);
    if (info->fMask & SIF_POS)
        info->nPos = d.pos;
    // Outside a drag the track position is simply the current position.
    if (info->fMask & SIF_TRACKPOS)
        info->nTrackPos = d.tracking ? d.trackPos : d.pos;
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw)
{
    // Read before the change, since the answer is the previous position; it is 0 when the bar
    // can't be read.
    const int old = GetScrollPos(hwnd, bar);
    SCROLLINFO si;
    si.fMask = SIF_POS;
    si.nPos = pos;
    SetScrollInfo(hwnd, bar, &si, redraw);
    return old;
}

int GetScrollPos(HWND hwnd, int bar)
{
    SCROLLINFO si;
    si.fMask = SIF_POS;
    return GetScrollInfo(hwnd, bar, &si) ? si.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw)
{
    SCROLLINFO si;
    si.fMask = SIF_RANGE;
    si.nMin = minPos;
    si.nMax = maxPos;
    SetScrollInfo(hwnd, bar, &si, redraw);
    return IsWindow(hwnd);
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos)
{
    SCROLLINFO si;
    si.fMask = SIF_RANGE;
    if (!GetScrollInfo(hwnd, bar, &si))
        return FALSE;
    if (minPos)
        *minPos = si.nMin;
    if (maxPos)
        *maxPos = si.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    if (!IsWindow(hwnd))
        return FALSE;
    // For SB_CTL, hwnd is the scroll-bar control itself, so the whole window is shown or hidden.
    if (bar == SB_CTL)
        return ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE), TRUE;
    SetShown(hwnd, bar, show != FALSE);
    return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows)
{
    if (bar == static_cast<UINT>(SB_CTL))
        return SendMessage(hwnd, SBM_ENABLE_ARROWS, arrows, 0) != 0;
    WindowNode* node = NodeOf(hwnd);
    if (!node)
        return FALSE;
    bool changed = false;
    // The indexes 0 and 1 are SB_HORZ and SB_VERT; SB_BOTH matches on both rounds. The answer is
    // TRUE only if an arrow state really changed.
    for (int b = 0; b < 2; ++b) {
        if (bar == static_cast<UINT>(SB_BOTH) || bar == static_cast<UINT>(b)) {
            changed |= node->bars[b].disabledArrows != arrows;
            node->bars[b].disabledArrows = arrows;
        }
    }
    if (changed)
        DrawWindowScrollBars(node);
    return changed ? TRUE : FALSE;
}

void StartScrollBarTracking(WindowNode* node, int hitTest, POINT screenPoint)
{
    WindowSystem& ws = WindowSystem::Get();
    const int bar = hitTest == HTVSCROLL ? SB_VERT : SB_HORZ;
    const HWND hwnd = node->hwnd;
    const UINT message = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    StopScrollBarTracking();
    // Recorded before Begin, so that a repaint during Begin would already find this bar as the
    // tracked one; undone below if the press hits nothing that scrolls.
    ws.scrollTrackWindow = hwnd;
    ws.scrollTrackBar = bar;
    // The callbacks hold the handle and look the node up each time, because a scroll message may
    // destroy the window mid-press. A lost window then reads as an empty, disabled bar.
    auto values = [hwnd, bar]() {
        WindowNode* n = NodeOf(hwnd);
        return n ? ValuesOf(n, bar) : ScrollBarValues{0, 0, 0, 0, false, 0};
    };
    auto send = [hwnd, bar, message](UINT code, int pos) {
        if (WindowNode* n = NodeOf(hwnd)) {
            // The track position stays readable through SB_THUMBPOSITION.
            n->bars[bar].tracking = code == SB_THUMBTRACK || code == SB_THUMBPOSITION;
            if (n->bars[bar].tracking)
                n->bars[bar].trackPos = pos;
        }
        // Only the low 16 bits of the position fit in the message: 70000 arrives as 4464. A
        // handler gets the full value from GetScrollInfo with SIF_TRACKPOS during a thumb drag.
        SendMessage(hwnd, message, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)), 0);
    };
    auto repaint = [hwnd]() {
        if (WindowNode* n = NodeOf(hwnd))
            DrawWindowScrollBars(n);
    };
    if (!Tracker().Begin(hwnd, BarRectOnScreen(node, bar), bar == SB_VERT, screenPoint, values, send, repaint)) {
        ws.scrollTrackWindow = nullptr;
        ws.scrollTrackBar = -1;
        return;
    }
    // Looked up again, since the callbacks given to Begin can run window code that destroys the
    // window.
    if (WindowNode* n = NodeOf(hwnd)) {
        if (WindowNode* top = TopLevelOf(n); top->top && top->top->host)
            top->top->host->GrabMouse(true);
    }
}

bool ScrollBarTrackingMouse(const InputEvent& event)
{
    WindowSystem& ws = WindowSystem::Get();
    if (!ws.scrollTrackWindow)
        return false;
    // The window may have been destroyed, or the tracker ended, since the last event; the event is
    // then left to normal handling.
    if (!IsWindow(ws.scrollTrackWindow) || !Tracker().Active()) {
        StopScrollBarTracking();
        return false;
    }
    if (event.kind == InputEvent::Kind::MouseMove) {
        Tracker().Move(event.screen);
    } else if (event.kind == InputEvent::Kind::ButtonUp && event.button == 0) {
        StopScrollBarTracking();
    }
    // Other events during a press, such as another button, are consumed without effect.
    return true;
}

void StopScrollBarTracking()
{
    WindowSystem& ws = WindowSystem::Get();
    const HWND hwnd = ws.scrollTrackWindow;
    if (!hwnd)
        return;
    const int bar = ws.scrollTrackBar;
    // Cleared before End, so a nested call made from a scroll message returns at the check above
    // instead of ending the press twice.
    ws.scrollTrackWindow = nullptr;
    ws.scrollTrackBar = -1;
    if (WindowNode* n = NodeOf(hwnd); n && bar >= 0)
        n->bars[bar].tracking = false;
    Tracker().End();
    if (WindowNode* n = NodeOf(hwnd)) {
        // The grab is kept if some window holds the capture, as that window still needs the mouse.
        if (WindowNode* top = TopLevelOf(n); top->top && top->top->host && !IsWindow(ws.capture))
            top->top->host->GrabMouse(false);
    }
}
