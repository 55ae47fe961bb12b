// The scroll-bar control's class procedure and its window object.
#include "platform/controls/ControlWindowProc.h"
#include "platform/controls/ScrollBar.h"

#include <algorithm>
#include <memory>

#include "platform/controls/CommonControls.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Paint.h"
#include "platform/window/ScrollBarLogic.h"
#include "platform/window/WindowTree.h"

namespace {

// State of one scroll-bar window. Messages enter through Handle: setters go through SetInfo, which
// keeps m_pos within the range and page, while mouse messages go to m_tracker, which reads the bar
// through Values and answers through Notify and Redraw. A click or drag never writes m_pos here;
// the thumb stays moved only if the parent sets the position in reply.
class CScrollBarControl : public CWindowExtra {
public:
    explicit CScrollBarControl(HWND hwnd) : m_hwnd(hwnd) {}
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    bool Vertical() const { return (GetWindowLongPtr(m_hwnd, GWL_STYLE) & SBS_VERT) != 0; }
    ScrollBarValues Values() const;
    int SetInfo(const SCROLLINFO& info, BOOL redraw);
    void GetInfo(SCROLLINFO& info) const;
    void Notify(UINT code, int pos);
    void Redraw();
    void Paint();
    void ButtonDown(CPoint point);

    HWND m_hwnd;
    int m_min = 0;
    int m_max = 100;
    int m_page = 0;
    int m_pos = 0;
    // Holds the ESB_ flags of the arrows that are switched off, so a set bit means disabled.
    UINT m_disabledArrows = ESB_ENABLE_BOTH;
    // True from a key that scrolled until the next key release, which then sends the closing
    // SB_ENDSCROLL.
    bool m_keyScrolling = false;
    CScrollBarTracker m_tracker;
};

// Snapshot handed to the drawing and tracking code. The bar counts as enabled only while the
// window is enabled and at least one arrow still works, so switching off both arrows greys it
// without disabling the window.
ScrollBarValues CScrollBarControl::Values() const
{
    ScrollBarValues v;
    v.min = m_min;
    v.max = m_max;
    v.page = m_page;
    v.pos = m_pos;
    v.disabledArrows = m_disabledArrows;
    v.enabled = (m_disabledArrows & ESB_DISABLE_BOTH) != ESB_DISABLE_BOTH && IsWindowEnabled(m_hwnd);
    return v;
}

void CScrollBarControl::Redraw()
{
    // No erase is asked for, since Paint draws over the whole client area; UpdateWindow then
    // paints at once instead of waiting for the message queue.
    InvalidateRect(m_hwnd, nullptr, FALSE);
    UpdateWindow(m_hwnd);
}

// Applies the fields named in fMask and answers the position that results, which may differ from
// the one asked for. The order matters: the page is limited by the new range, and the position by
// both.
int CScrollBarControl::SetInfo(const SCROLLINFO& info, BOOL redraw)
{
    if (info.fMask & SIF_RANGE) {
        m_min = info.nMin;
        // A reversed range collapses to the single value nMin, which keeps m_min <= m_max for the
        // clamps below.
        m_max = std::max(info.nMin, info.nMax);
    }
    // A page can at most cover the whole range: for 0 to 100 that is 101 units.
    if (info.fMask & SIF_PAGE)
        m_page = static_cast<int>(std::min<UINT>(info.nPage, static_cast<UINT>(m_max - m_min) + 1));
    if (info.fMask & SIF_POS)
        m_pos = info.nPos;
    // Runs whatever the mask holds, because a new range or page can also push the old position
    // out. The last position is the one whose page ends at m_max: with range 0 to 100 and page 10,
    // a position of 95 becomes 100 - 9 = 91. Pages 0 and 1 both leave the full range reachable.
    m_pos = std::clamp(m_pos, m_min, std::max(m_min, m_max - std::max(m_page - 1, 0)));
    if (redraw)
        Redraw();
    return m_pos;
}

// Fills only the fields named in fMask; the others keep what the caller had in them.
void CScrollBarControl::GetInfo(SCROLLINFO& info) const
{
    if (info.fMask & SIF_RANGE) {
        info.nMin = m_min;
        info.nMax = m_max;
    }
    if (info.fMask & SIF_PAGE)
        info.nPage = static_cast<UINT>(m_page);
    if (info.fMask & SIF_POS)
        info.nPos = m_pos;
    // During a thumb drag this is where the user holds the thumb, as a full int, while m_pos still
    // has the last position set. Without a drag the two are the same.
    if (info.fMask & SIF_TRACKPOS)
        info.nTrackPos = m_tracker.DraggingThumb() ? m_tracker.TrackPos() : m_pos;
}

// The position travels in the high word of wParam and so is cut to 16 bits; a parent with a larger
// range has to ask for SIF_TRACKPOS. SendMessage returns after the parent's handler has run, and
// that handler may change or destroy the bar.
void CScrollBarControl::Notify(UINT code, int pos)
{
    if (HWND parent = GetParent(m_hwnd))
        SendMessage(parent, Vertical() ? WM_VSCROLL : WM_HSCROLL,
                    MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)), HandleToLParam(m_hwnd));
}

void CScrollBarControl::Paint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(m_hwnd, &ps);
    if (dc) {
        CRect client;
        GetClientRect(m_hwnd, &client);
        // The thumb follows the pointer during a drag even if the parent does not update the
        // position until the end.
        const int shown = m_tracker.DraggingThumb() ? m_tracker.TrackPos() : m_pos;
        DrawScrollBar(*dc, client, Vertical(), Values(), shown, m_tracker.PressedPart());
    }
    EndPaint(m_hwnd, &ps);
}

void CScrollBarControl::ButtonDown(CPoint point)
{
    if (!IsWindowEnabled(m_hwnd))
        return;
    // Kept in a local because SetFocus runs focus handlers, which may destroy the bar; until
    // IsWindow has confirmed the window, no member may be read.
    const HWND self = m_hwnd;
    if (GetWindowLongPtr(self, GWL_STYLE) & WS_TABSTOP)
        SetFocus(self);
    if (!IsWindow(self))
        return;
    CRect client;
    GetClientRect(self, &client);
    // Capture keeps moves and the button release coming here when the pointer leaves the bar
    // during a drag.
    SetCapture(self);
    // The callbacks find the state again through the handle, so that a
    // handler that destroys the bar leaves nothing dangling.
    const bool started = m_tracker.Begin(
        self, client, Vertical(), point, [this] { return Values(); },
        [self](UINT code, int pos) {
            if (auto* c = GetWindowExtraAs<CScrollBarControl>(self))
                c->Notify(code, pos);
        },
        [self] {
            if (auto* c = GetWindowExtraAs<CScrollBarControl>(self))
                c->Redraw();
        });
    // When the press started no tracking the capture is given back, unless a handler has already
    // moved it elsewhere.
    if (!started && GetCapture() == self)
        ReleaseCapture();
}

LRESULT CScrollBarControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case SBM_SETPOS: {
        const int old = m_pos;
        SCROLLINFO info;
        info.fMask = SIF_POS;
        info.nPos = static_cast<int>(wParam);
        SetInfo(info, static_cast<BOOL>(lParam));
        // The answer is the position before the call, not the clamped one that SetInfo returns.
        return old;
    }
    case SBM_GETPOS:
        return m_pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        const int old = m_pos;
        SCROLLINFO info;
        info.fMask = SIF_RANGE;
        info.nMin = static_cast<int>(wParam);
        info.nMax = static_cast<int>(lParam);
        // The range messages differ only in whether they redraw. The old position is answered
        // because the new range may have moved it.
        SetInfo(info, message == SBM_SETRANGEREDRAW);
        return old;
    }
    case SBM_GETRANGE:
        if (auto* p = reinterpret_cast<LPINT>(wParam))
            *p = m_min;
        if (auto* p = reinterpret_cast<LPINT>(lParam))
            *p = m_max;
        return 0;
    // Answers whether anything changed. Switching off both arrows also ends tracking, as a greyed
    // bar must not go on scrolling.
    case SBM_ENABLE_ARROWS: {
        const UINT arrows = static_cast<UINT>(wParam) & ESB_DISABLE_BOTH;
        if (arrows == m_disabledArrows)
            return FALSE;
        m_disabledArrows = arrows;
        if (arrows == ESB_DISABLE_BOTH)
            m_tracker.End();
        Redraw();
        return TRUE;
    }
    case SBM_SETSCROLLINFO:
        // A null pointer changes nothing and just reads the current position.
        return lParam ? SetInfo(*reinterpret_cast<const SCROLLINFO*>(lParam), static_cast<BOOL>(wParam)) : m_pos;
    case SBM_GETSCROLLINFO:
        if (auto* info = reinterpret_cast<SCROLLINFO*>(lParam)) {
            GetInfo(*info);
            return TRUE;
        }
        return FALSE;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // Claims the background as erased, which avoids a flash before Paint covers it.
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        ButtonDown(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_MOUSEMOVE:
        m_tracker.Move(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == m_hwnd)
            ReleaseCapture();
        m_tracker.End();
        return 0;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
        m_tracker.End();
        return DefWindowProc(m_hwnd, message, wParam, lParam);
    case WM_KEYDOWN: {
        const UINT code = ScrollCodeForKey(static_cast<UINT>(wParam), Vertical());
        // 0xFFFFFFFF marks a key that does not scroll. Keys are ignored only when the whole bar is
        // disabled; one disabled arrow does not block them here.
        if (code != 0xFFFFFFFFu && Values().enabled) {
            // Set before notifying, since the parent's handler may destroy this object.
            m_keyScrolling = true;
            Notify(code, 0);
        }
        return 0;
    }
    case WM_KEYUP:
        if (m_keyScrolling) {
            m_keyScrolling = false;
            Notify(SB_ENDSCROLL, 0);
        }
        return 0;
    case WM_GETDLGCODE:
        // Without this a dialog would use the arrow keys to move between its controls.
        return DLGC_WANTARROWS;
    case WM_ENABLE:
        if (!wParam)
            m_tracker.End();
        Redraw();
        return 0;
    default:
        return DefWindowProc(m_hwnd, message, wParam, lParam);
    }
}

}  // namespace

LRESULT ScrollBarWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProc<CScrollBarControl>(hwnd, message, wParam, lParam);
}

// The window object keeps no copy of range or position; the methods below send messages, so the
// values always come from the control.
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // The window class has to be registered before a window of it can be created.
    RegisterCommonControls();
    return CWnd::Create(kScrollBarClass, "", style | WS_CHILD, rect, parent, id);
}

int CScrollBar::GetScrollPos() const
{
    return static_cast<int>(SendMessage(SBM_GETPOS));
}

int CScrollBar::SetScrollPos(int pos, BOOL redraw)
{
    return static_cast<int>(SendMessage(SBM_SETPOS, static_cast<WPARAM>(pos), redraw));
}

void CScrollBar::GetScrollRange(LPINT minPos, LPINT maxPos) const
{
    SendMessage(SBM_GETRANGE, reinterpret_cast<WPARAM>(minPos), reinterpret_cast<LPARAM>(maxPos));
}

void CScrollBar::SetScrollRange(int minPos, int maxPos, BOOL redraw)
{
    // A negative minimum survives the trip through WPARAM, because the control casts it back to
    // int.
    SendMessage(redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(minPos), maxPos);
}

// TRUE only says that the message was sent; the position may have been clamped.
BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO info, BOOL redraw)
{
    if (!info)
        return FALSE;
    SendMessage(SBM_SETSCROLLINFO, static_cast<WPARAM>(redraw), reinterpret_cast<LPARAM>(info));
    return TRUE;
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO info, UINT mask) const
{
    if (!info)
        return FALSE;
    // Overwrites the caller's fMask, so the mask argument alone decides what is filled in.
    info->fMask = mask;
    return static_cast<BOOL>(SendMessage(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
}

int CScrollBar::GetScrollLimit() const
{
    SCROLLINFO info;
    if (!GetScrollInfo(&info, SIF_RANGE | SIF_PAGE))
        return 0;
    // Same limit as the control's own clamp: range 0 to 100 with page 10 gives 91, and a page
    // larger than the range gives nMin.
    return std::max(info.nMin, info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0));
}

BOOL CScrollBar::EnableScrollBar(UINT arrows)
{
    return static_cast<BOOL>(SendMessage(SBM_ENABLE_ARROWS, arrows));
}

void CScrollBar::ShowScrollBar(BOOL show)
{
    ShowWindow(show ? SW_SHOW : SW_HIDE);
}
