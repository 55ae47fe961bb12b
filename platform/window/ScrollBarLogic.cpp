/*
 * Turns a scroll bar's values into rectangles and back, draws the bar and follows a mouse press on
 * it. Drawing, hit testing and tracking share LayoutScrollBar's rectangles, so what is seen is
 * what is hit. CScrollBarTracker runs from Begin through Move and the timer's Repeat to End,
 * reading the values afresh through a callback and reporting through m_send; moving the position
 * is left to the receiver.
 */
#include "platform/window/ScrollBarLogic.h"

#include <algorithm>

#include "platform/window/Keys.h"
#include "platform/window/ScrollInfo.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/Timers.h"

namespace {

constexpr int kMinThumb = 8;
constexpr UINT kRepeatDelay = 400;
constexpr UINT kRepeatInterval = 50;

int Along(const CRect& r, bool vertical, bool start) { return vertical ? (start ? r.top : r.bottom) : (start ? r.left : r.right); }
int AlongPoint(POINT p, bool vertical) { return vertical ? p.y : p.x; }

CRect Span(const CRect& r, bool vertical, int a, int b)
{
    return vertical ? CRect(r.left, a, r.right, b) : CRect(a, r.top, b, r.bottom);
}

// The distance the position can travel. It is 0 when the page covers everything, and
// LayoutScrollBar divides by it only after ScrollBarUsable has ruled that out.
int Range(const ScrollBarValues& v)
{
    return ScrollBarLimit(v) - v.min;
}

CBrush& TrackBrush()
{
    // Made once and kept for the whole run, with the system colours of the first call.
    static CBrush* brush = [] {
        auto* b = new CBrush;
        CImageBuffer pattern(8, 8);
        const COLORREF a = GetSysColor(COLOR_BTNHIGHLIGHT);
        const COLORREF c = GetSysColor(COLOR_BTNFACE);
        // A one-pixel checkerboard; the even size lets the tiles join without a seam.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                pattern.SetPixel(x, y, ((x + y) & 1) ? c : a);
        CBitmap bitmap;
        bitmap.CreateFromImage(pattern);
        b->CreatePatternBrush(&bitmap);
        return b;
    }();
    return *brush;
}

// A small filled triangle pointing along the bar, centred in the button.
void DrawArrow(CDC& dc, const CRect& button, bool vertical, bool forward, COLORREF color, int shift)
{
    const int size = std::max(1, std::min(button.Width(), button.Height()) / 4);
    const int cx = (button.left + button.right) / 2 + shift;
    const int cy = (button.top + button.bottom) / 2 + shift;
    for (int i = 0; i < size; ++i) {
        // With size 4, forward gives half widths 3, 2, 1, 0, so lines of 7, 5, 3 and 1 pixels end
        // in the tip; backward runs the other way.
        const int half = forward ? size - 1 - i : i;
        if (vertical) {
            const int y = cy - size / 2 + i;
            dc.FillSolidRect(cx - half, y, 2 * half + 1, 1, color);
        } else {
            const int x = cx - size / 2 + i;
            dc.FillSolidRect(x, cy - half, 1, 2 * half + 1, color);
        }
    }
}

void DrawButton(CDC& dc, const CRect& r, bool pressed)
{
    CRect face = r;
    if (pressed) {
        CBrush shadow(GetSysColor(COLOR_BTNSHADOW));
        dc.FillSolidRect(&face, GetSysColor(COLOR_BTNFACE));
        dc.FrameRect(&face, &shadow);
    } else {
        dc.DrawEdge(&face, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
}

}  // namespace

bool ScrollBarUsable(const ScrollBarValues& v)
{
    return v.enabled && Range(v) > 0;
}

int ScrollBarLimit(const ScrollBarValues& v)
{
    // The last position still shows a full page: min 0, max 99, page 20 gives 80. Page 0 gives max
    // itself, and a page larger than the range gives min.
    return std::max(v.min, v.max - std::max(v.page - 1, 0));
}

ScrollBarLayout LayoutScrollBar(const CRect& rect, bool vertical, const ScrollBarValues& v, int shownPos)
{
    ScrollBarLayout l;
    const int start = Along(rect, vertical, true);
    const int end = Along(rect, vertical, false);
    const int length = end - start;
    // On a short bar the arrows share the length and never overlap: 20 pixels leave at most 10 for
    // each and perhaps no track.
    const int arrow = std::min(vertical ? GetSystemMetrics(SM_CYVSCROLL) : GetSystemMetrics(SM_CXHSCROLL), length / 2);
    l.arrow1 = Span(rect, vertical, start, start + arrow);
    l.arrow2 = Span(rect, vertical, end - arrow, end);
    l.track = Span(rect, vertical, start + arrow, end - arrow);
    const int trackLen = l.track.Height() * vertical + l.track.Width() * !vertical;
    // Only the arrows and track are set here; the other functions read an empty thumb as nothing
    // to drag or page.
    if (!ScrollBarUsable(v) || trackLen <= 0)
        return l;
    const int span = v.max - v.min + 1;
    // The thumb's share of the track is the page's share of the range. On a 100 pixel track with
    // min 0, max 99 and page 20 it is 20 long; at position 40 the offset is 80 * 40 / 80 = 40, so
    // the thumb covers 40 to 60.
    int thumbLen = v.page > 0 ? MulDiv(trackLen, v.page, span) : (vertical ? GetSystemMetrics(SM_CYVTHUMB) : GetSystemMetrics(SM_CXHTHUMB));
    thumbLen = std::max(thumbLen, kMinThumb);
    if (thumbLen > trackLen)
        return l;
    // Keeps the thumb inside the track even when the position asked for is out of range.
    const int pos = std::clamp(shownPos, v.min, ScrollBarLimit(v));
    const int offset = MulDiv(trackLen - thumbLen, pos - v.min, Range(v));
    const int t0 = Along(l.track, vertical, true) + offset;
    l.thumb = Span(rect, vertical, t0, t0 + thumbLen);
    l.page1 = Span(rect, vertical, Along(l.track, vertical, true), t0);
    l.page2 = Span(rect, vertical, t0 + thumbLen, Along(l.track, vertical, false));
    return l;
}

int HitTestScrollBar(const ScrollBarLayout& l, POINT p)
{
    if (l.arrow1.PtInRect(p))
        return SBP_ARROW1;
    if (l.arrow2.PtInRect(p))
        return SBP_ARROW2;
    if (!l.thumb.IsRectEmpty()) {
        if (l.thumb.PtInRect(p))
            return SBP_THUMB;
        if (l.page1.PtInRect(p))
            return SBP_PAGE1;
        if (l.page2.PtInRect(p))
            return SBP_PAGE2;
    }
    return SBP_NONE;
}

int ScrollPosFromThumb(const CRect& rect, bool vertical, const ScrollBarValues& v, int edge)
{
    // The thumb's length doesn't depend on the position, so any position serves to measure it.
    const ScrollBarLayout l = LayoutScrollBar(rect, vertical, v, v.min);
    if (l.thumb.IsRectEmpty())
        return v.pos;
    const int trackStart = Along(l.track, vertical, true);
    const int thumbLen = Along(l.thumb, vertical, false) - Along(l.thumb, vertical, true);
    const int free = Along(l.track, vertical, false) - trackStart - thumbLen;
    // The thumb fills the track; this also keeps the division below from dividing by 0.
    if (free <= 0)
        return v.min;
    const int offset = std::clamp(edge - trackStart, 0, free);
    // The inverse of the layout: with a 100 pixel track, a 20 pixel thumb and a range of 80, an
    // edge 40 pixels into the track gives position 40.
    return v.min + MulDiv(offset, Range(v), free);
}

void DrawScrollBar(CDC& dc, const CRect& rect, bool vertical, const ScrollBarValues& v, int shownPos,
                   int pressedPart)
{
    if (rect.IsRectEmpty())
        return;
    const ScrollBarLayout l = LayoutScrollBar(rect, vertical, v, shownPos);
    const bool usable = ScrollBarUsable(v);
    // Painted from back to front: the pressed page area covers the track pattern, and the thumb
    // comes last.
    dc.FillRect(&l.track, &TrackBrush());
    if (pressedPart == SBP_PAGE1 && !l.page1.IsRectEmpty())
        dc.FillSolidRect(&l.page1, GetSysColor(COLOR_3DDKSHADOW));
    if (pressedPart == SBP_PAGE2 && !l.page2.IsRectEmpty())
        dc.FillSolidRect(&l.page2, GetSysColor(COLOR_3DDKSHADOW));
    const CRect arrows[2] = {l.arrow1, l.arrow2};
    for (int i = 0; i < 2; ++i) {
        const bool pressed = pressedPart == (i == 0 ? SBP_ARROW1 : SBP_ARROW2);
        DrawButton(dc, arrows[i], pressed);
        const bool enabled = usable && !(v.disabledArrows & (i == 0 ? ESB_DISABLE_UP : ESB_DISABLE_DOWN));
        const int shift = pressed ? 1 : 0;
        if (enabled) {
            DrawArrow(dc, arrows[i], vertical, i == 1, GetSysColor(COLOR_BTNTEXT), shift);
        } else {
            // The highlight goes down first, one pixel lower and to the right, so the shadow arrow
            // on top looks engraved.
            DrawArrow(dc, arrows[i] + CPoint(1, 1), vertical, i == 1, GetSysColor(COLOR_BTNHIGHLIGHT), 0);
            DrawArrow(dc, arrows[i], vertical, i == 1, GetSysColor(COLOR_BTNSHADOW), 0);
        }
    }
    if (!l.thumb.IsRectEmpty())
        DrawButton(dc, l.thumb, false);
}

UINT ScrollCodeForPart(int part)
{
    // Indexed by part number, so the order must match the SBP_ values.
    static const UINT codes[] = {SB_ENDSCROLL, SB_LINEUP, SB_PAGEUP, SB_THUMBTRACK, SB_PAGEDOWN, SB_LINEDOWN};
    return part >= 0 && part <= SBP_ARROW2 ? codes[part] : SB_ENDSCROLL;
}

UINT ScrollCodeForKey(UINT vk, bool vertical)
{
    struct Entry {
        UINT vk;
        UINT code;
        int axis;  // 0 both, 1 vertical only, 2 horizontal only
    };
    static const Entry table[] = {
        {VK_UP, SB_LINEUP, 1},     {VK_DOWN, SB_LINEDOWN, 1}, {VK_LEFT, SB_LINELEFT, 2},
        {VK_RIGHT, SB_LINERIGHT, 2}, {VK_PRIOR, SB_PAGEUP, 0}, {VK_NEXT, SB_PAGEDOWN, 0},
        {VK_HOME, SB_TOP, 0},      {VK_END, SB_BOTTOM, 0},
    };
    for (const Entry& e : table) {
        // An arrow key counts only along its own axis: VK_LEFT on a vertical bar matches nothing.
        if (e.vk == vk && (e.axis == 0 || (e.axis == 1) == vertical))
            return e.code;
    }
    // Can't be 0 for "no code", since SB_LINEUP is 0.
    return 0xFFFFFFFFu;
}

CScrollBarTracker::~CScrollBarTracker()
{
    // The timer's callback holds this object's address, so it must not outlive it. No end codes
    // are sent from here.
    StopTimer();
}

bool CScrollBarTracker::Begin(HWND timerWindow, const CRect& rect, bool vertical, POINT point, Values values,
                              Send send, Repaint repaint)
{
    // Finishes a press still under way through its old callbacks, before they are replaced.
    End();
    m_values = std::move(values);
    m_send = std::move(send);
    m_repaint = std::move(repaint);
    m_rect = rect;
    m_vertical = vertical;
    m_point = point;
    const ScrollBarValues v = m_values();
    if (!ScrollBarUsable(v))
        return false;
    const ScrollBarLayout l = LayoutScrollBar(rect, vertical, v, v.pos);
    const int part = HitTestScrollBar(l, point);
    if (part == SBP_NONE)
        return false;
    if ((part == SBP_ARROW1 && (v.disabledArrows & ESB_DISABLE_UP)) ||
        (part == SBP_ARROW2 && (v.disabledArrows & ESB_DISABLE_DOWN)))
        return false;
    m_part = part;
    m_over = true;
    m_trackPos = v.pos;
    if (part == SBP_THUMB) {
        // Where in the thumb the mouse took hold, so it doesn't jump: a thumb at 40 pressed at 47
        // gives 7, and moving to 57 puts its edge at 50.
        m_grip = AlongPoint(point, vertical) - Along(l.thumb, vertical, true);
    } else {
        m_send(ScrollCodeForPart(part), 0);
        // The receiver may have ended the tracking while handling the code; a timer started then
        // would have nothing to stop it.
        if (Active()) {
            m_firstRepeat = true;
            m_timerWindow = timerWindow;
            m_timer = SetSystemTimer(timerWindow, kRepeatDelay, [this] { Repeat(); });
        }
    }
    if (m_repaint)
        m_repaint();
    return true;
}

void CScrollBarTracker::Move(POINT point)
{
    if (!Active())
        return;
    m_point = point;
    const ScrollBarValues v = m_values();
    if (m_part == SBP_THUMB) {
        const int pos = ScrollPosFromThumb(m_rect, m_vertical, v, AlongPoint(point, m_vertical) - m_grip);
        // Several pixels can map to one position, so a code is sent only when the position
        // changes.
        if (pos != m_trackPos) {
            m_trackPos = pos;
            m_send(SB_THUMBTRACK, pos);
            if (m_repaint)
                m_repaint();
        }
        return;
    }
    const ScrollBarLayout l = LayoutScrollBar(m_rect, m_vertical, v, v.pos);
    const bool over = HitTestScrollBar(l, point) == m_part;
    if (over != m_over) {
        m_over = over;
        if (m_repaint)
            m_repaint();
    }
}

void CScrollBarTracker::Repeat()
{
    if (!Active())
        return;
    // The first tick swaps the long delay for the short repeat interval.
    if (m_firstRepeat) {
        m_firstRepeat = false;
        StopTimer();
        m_timer = SetSystemTimer(m_timerWindow, kRepeatInterval, [this] { Repeat(); });
    }
    const ScrollBarValues v = m_values();
    const ScrollBarLayout l = LayoutScrollBar(m_rect, m_vertical, v, v.pos);
    // Paging stops once the thumb has reached the mouse.
    m_over = HitTestScrollBar(l, m_point) == m_part;
    // Off the part nothing is sent, but the timer runs on, so scrolling resumes when the mouse
    // returns.
    if (m_over)
        m_send(ScrollCodeForPart(m_part), 0);
}

void CScrollBarTracker::End()
{
    if (!Active())
        return;
    StopTimer();
    // State is copied and cleared before anything is sent, so a receiver that calls End again
    // doesn't send the codes twice.
    const int part = m_part;
    const int trackPos = m_trackPos;
    m_part = SBP_NONE;
    m_over = false;
    // The final position goes out before SB_ENDSCROLL, even if the thumb never moved.
    if (part == SBP_THUMB)
        m_send(SB_THUMBPOSITION, trackPos);
    m_send(SB_ENDSCROLL, 0);
    if (m_repaint)
        m_repaint();
}

void CScrollBarTracker::StopTimer()
{
    if (m_timer)
        KillSystemTimer(m_timer);
    // Forgets the timer, so a second call doesn't kill it again.
    m_timer = 0;
}
