// The scroll-bar control: window class "ScrollBar", a child window that is
// one scroll bar, with the look and mouse tracking of the standard bars of
// windows; CScrollBar is its window object.
//
// Clicks, drags and arrow keys (when it has the focus) send WM_VSCROLL or
// WM_HSCROLL to the parent with the SB_ codes of ScrollInfo.h and the
// control's handle in lParam, ending with SB_ENDSCROLL; as with window
// bars, the parent moves the thumb itself with SetScrollPos. The SB_CTL
// calls of ScrollBars.h reach the control as its SBM_ messages.
#pragma once

#include "platform/window/CWnd.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/ScrollInfo.h"

constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;

class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)

public:
    CScrollBar() = default;

    // SBS_HORZ or SBS_VERT with the window styles; range 0 to 100, position 0.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    int GetScrollPos() const;
    // Answers the previous position.
    int SetScrollPos(int pos, BOOL redraw = TRUE);
    void GetScrollRange(LPINT minPos, LPINT maxPos) const;
    void SetScrollRange(int minPos, int maxPos, BOOL redraw = TRUE);
    BOOL SetScrollInfo(LPSCROLLINFO info, BOOL redraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO info, UINT mask = SIF_ALL) const;
    int GetScrollLimit() const;
    // ESB_ flags: arrows that no longer react; ESB_DISABLE_BOTH greys the bar.
    BOOL EnableScrollBar(UINT arrows = ESB_ENABLE_BOTH);
    void ShowScrollBar(BOOL show = TRUE);
};
