// The look and the mouse handling of a scroll bar, shared by the standard
// bars of windows and the scroll-bar control: layout (arrows, track,
// proportional thumb), the classic drawing, hit testing, and tracking with
// auto-repeat.
#pragma once

#include <functional>

#include "platform/base/Types.h"
#include "platform/gdi/DC.h"
#include "platform/window/Handle.h"

enum ScrollPart { SBP_NONE = 0, SBP_ARROW1, SBP_PAGE1, SBP_THUMB, SBP_PAGE2, SBP_ARROW2 };

struct ScrollBarValues {
    int min = 0;
    int max = 100;
    int page = 0;
    int pos = 0;
    bool enabled = true;        // false: drawn greyed, no thumb, no tracking
    UINT disabledArrows = 0;    // ESB_DISABLE_UP / ESB_DISABLE_DOWN
};

struct ScrollBarLayout {
    CRect arrow1;   // up or left
    CRect arrow2;   // down or right
    CRect track;    // between the arrows
    CRect thumb;    // empty when there is none
    CRect page1;    // track before the thumb
    CRect page2;    // track after the thumb
};

// Whether the values leave anything to scroll.
bool ScrollBarUsable(const ScrollBarValues& v);
// The highest position the values allow: max - (page - 1).
int ScrollBarLimit(const ScrollBarValues& v);
ScrollBarLayout LayoutScrollBar(const CRect& rect, bool vertical, const ScrollBarValues& v, int shownPos);
int HitTestScrollBar(const ScrollBarLayout& layout, POINT point);
// The position for a thumb whose leading edge lies at `edge` along the bar.
int ScrollPosFromThumb(const CRect& rect, bool vertical, const ScrollBarValues& v, int edge);
// pressedPart is drawn pushed in.
void DrawScrollBar(CDC& dc, const CRect& rect, bool vertical, const ScrollBarValues& v, int shownPos,
                   int pressedPart);
// The scroll code for a pressed part (SB_LINEUP ...), or SB_ENDSCROLL for none.
UINT ScrollCodeForPart(int part);
// The scroll code a focused scroll-bar control gives a key, or
// 0xFFFFFFFF for keys it leaves alone.
UINT ScrollCodeForKey(UINT vk, bool vertical);

// Follows one press on a scroll bar until the button goes up. Points are in
// whatever coordinates the caller gives rect in.
class CScrollBarTracker {
public:
    using Send = std::function<void(UINT code, int pos)>;
    using Values = std::function<ScrollBarValues()>;
    using Repaint = std::function<void()>;

    ~CScrollBarTracker();
    // False when the point hits nothing that scrolls.
    bool Begin(HWND timerWindow, const CRect& rect, bool vertical, POINT point, Values values, Send send,
               Repaint repaint);
    void Move(POINT point);
    void End();
    bool Active() const { return m_part != SBP_NONE; }
    int Part() const { return m_part; }
    // The part drawn pushed in (the pressed one while the mouse is over it).
    int PressedPart() const { return m_over ? m_part : SBP_NONE; }
    int TrackPos() const { return m_trackPos; }
    bool DraggingThumb() const { return m_part == SBP_THUMB; }

private:
    void Repeat();
    void StopTimer();

    int m_part = SBP_NONE;
    bool m_over = false;
    bool m_vertical = true;
    CRect m_rect;
    POINT m_point{};
    int m_grip = 0;
    int m_trackPos = 0;
    UINT_PTR m_timer = 0;
    HWND m_timerWindow = nullptr;
    bool m_firstRepeat = true;
    Values m_values;
    Send m_send;
    Repaint m_repaint;
};
