// The spin control (up-down control): two arrow buttons that step a
// position within a range, usually beside a buddy edit that shows it.
//
// A press on an arrow (or Up and Down, Left and Right with UDS_HORZ, while
// the spin has the focus) first sends the parent WM_NOTIFY UDN_DELTAPOS
// with the position and the step; a nonzero answer cancels the step. The
// new position is kept in range (or wraps with UDS_WRAP), written into the
// buddy with UDS_SETBUDDYINT, and WM_VSCROLL (WM_HSCROLL with UDS_HORZ)
// SB_THUMBPOSITION with the position follows; SB_ENDSCROLL when the arrow
// is let go. Holding an arrow repeats on the program clock, faster after
// 2 and 5 seconds (SetAccel). With UDS_SETBUDDYINT GetPos reads the buddy's
// text, so that what the user typed counts.
#pragma once

#include "platform/window/CWnd.h"

constexpr DWORD UDS_WRAP = 0x0001;
constexpr DWORD UDS_SETBUDDYINT = 0x0002;
constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
constexpr DWORD UDS_ALIGNLEFT = 0x0008;
constexpr DWORD UDS_AUTOBUDDY = 0x0010;
constexpr DWORD UDS_ARROWKEYS = 0x0020;
constexpr DWORD UDS_HORZ = 0x0040;
constexpr DWORD UDS_NOTHOUSANDS = 0x0080;

constexpr UINT UDN_FIRST = static_cast<UINT>(-721);
constexpr UINT UDN_DELTAPOS = UDN_FIRST - 1;

struct NMUPDOWN {
    NMHDR hdr;
    int iPos = 0;
    int iDelta = 0;
};
using LPNMUPDOWN = NMUPDOWN*;

struct UDACCEL {
    UINT nSec = 0;  // from this many seconds of holding on
    UINT nInc = 1;  // step by this much
};

constexpr UINT UDM_SETRANGE = WM_USER + 101;
constexpr UINT UDM_GETRANGE = WM_USER + 102;
constexpr UINT UDM_SETPOS = WM_USER + 103;
constexpr UINT UDM_GETPOS = WM_USER + 104;
constexpr UINT UDM_SETBUDDY = WM_USER + 105;
constexpr UINT UDM_GETBUDDY = WM_USER + 106;
constexpr UINT UDM_SETACCEL = WM_USER + 107;
constexpr UINT UDM_GETACCEL = WM_USER + 108;
constexpr UINT UDM_SETBASE = WM_USER + 109;
constexpr UINT UDM_GETBASE = WM_USER + 110;
constexpr UINT UDM_SETRANGE32 = WM_USER + 111;
constexpr UINT UDM_GETRANGE32 = WM_USER + 112;
constexpr UINT UDM_SETPOS32 = WM_USER + 113;
constexpr UINT UDM_GETPOS32 = WM_USER + 114;

// The window object of a spin control (window class "msctls_updown32").
class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)

public:
    CSpinButtonCtrl() = default;

    // With UDS_AUTOBUDDY the sibling created just before becomes the buddy;
    // with UDS_ALIGNRIGHT or UDS_ALIGNLEFT the spin moves to that side of
    // its buddy, as tall as it, and the buddy narrows by the spin's width.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    // Answers the previous buddy.
    CWnd* SetBuddy(CWnd* buddy);
    CWnd* GetBuddy() const;
    // Up steps towards upper (which may be below lower). The default range
    // is 0 to 100.
    void SetRange(short lower, short upper);
    void SetRange32(int lower, int upper);
    // MAKELONG(upper, lower) of 16-bit values.
    DWORD GetRange() const;
    void GetRange(int& lower, int& upper) const { GetRange32(lower, upper); }
    void GetRange32(int& lower, int& upper) const;
    // Answers the previous position; the new one is kept in range.
    int SetPos(int pos);
    int SetPos32(int pos);
    // MAKELONG(position, nonzero when the buddy's text is not a number in range).
    DWORD GetPos() const;
    int GetPos32(BOOL* error = nullptr) const;
    // 10 or 16 (the buddy shows 0x... then); answers the previous base, 0
    // for another base.
    int SetBase(int base);
    int GetBase() const;
    BOOL SetAccel(int count, const UDACCEL* accel);
    UINT GetAccel(int count, UDACCEL* accel) const;
};
