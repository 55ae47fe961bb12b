// Message maps: a static, type-checked table of handlers per class,
// chained to the base class's table.
//
//   class CMyWnd : public CWnd {
//       ...
//       void OnPaint();
//       void OnOK();
//       LRESULT OnMoveFocus(WPARAM, LPARAM);
//       DECLARE_MESSAGE_MAP()
//   };
//
//   BEGIN_MESSAGE_MAP(CMyWnd, CWnd)
//       ON_WM_PAINT()
//       ON_COMMAND(IDOK, OnOK)
//       ON_MESSAGE(WM_TAX_MOVEFOCUS, OnMoveFocus)
//   END_MESSAGE_MAP()
//
// ON_WM_xxx() binds the handler of the usual name (OnPaint, OnSize, ...)
// with its fixed signature; a handler of another signature does not
// compile. Where that signature has a window object (OnSetFocus(CWnd*),
// OnCtlColor, OnHScroll, ...) the handler may take the HWND instead: the
// standard controls work on handles and make no objects for the windows
// their messages name. A handler that calls its base class's version
// (CWnd::OnSize) gets the default processing of the message being
// handled. Lookups go through an index built once per class, so dispatch
// costs a hash probe. DECLARE_MESSAGE_MAP leaves the following members
// protected.
#pragma once

#include <type_traits>

#include "platform/base/Types.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/CmdTarget.h"
#include "platform/window/Messages.h"

// Only pointers to these two classes are passed along here, so declarations are enough and the
// header does not need CWnd's own.
class CWnd;
class CScrollBar;

namespace msgmap {

// Takes a pointer to member function apart into its class and its plain signature. The general
// template has no body, so a handler that matches neither form below, such as a noexcept one,
// stops the compile.
template <class M>
struct MemberFn;
// Class is the class that declares the function, not the one it was named through: if CBase
// declares OnSize, &CDerived::OnSize gives CBase here.
template <class C, class R, class... A>
struct MemberFn<R (C::*)(A...)> {
    using Class = C;
    using Sig = R(A...);
};
// A const handler yields the same Sig as a non-const one, so both pass the signature check.
template <class C, class R, class... A>
struct MemberFn<R (C::*)(A...) const> {
    using Class = C;
    using Sig = R(A...);
};

// True when F has exactly the signature Sig and belongs to T or to one of its bases. No
// conversions are allowed: a void(int) handler does not fit void(UINT), although the call itself
// would compile. The base test is what lets a thunk apply F to a T*.
template <class T, auto F, class Sig>
constexpr bool kFits = std::is_same_v<typename MemberFn<decltype(F)>::Sig, Sig> &&
                       std::is_base_of_v<typename MemberFn<decltype(F)>::Class, T>;

// Defined with CWnd: the window object of a handle, or null.
CWnd* WndFromHandle(HWND h);
// The result is null when the handle has no window object, so a handler taking CWnd* must be ready
// for null.
inline CWnd* WndFromW(WPARAM w) { return WndFromHandle(reinterpret_cast<HWND>(w)); }
inline CWnd* WndFromL(LPARAM l) { return WndFromHandle(reinterpret_cast<HWND>(l)); }
// The halves are read as signed 16-bit values, so points left of or above the origin stay
// negative: a low word of 0xFFF6 gives x = -10, where LOWORD would give 65526.
inline CPoint PointFromL(LPARAM l) { return CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l)); }

// Uses the names T and F of the enclosing thunk, so it works only inside these templates. The
// expected signature is quoted in the compile error.
#define VELTRA_HANDLER_SIG(...)                                                          \
    static_assert(::msgmap::kFits<T, F, __VA_ARGS__>,                                     \
                  "message handler has the wrong signature; expected " #__VA_ARGS__)
// The cast down to T has no run-time check; it holds because a table entry made for T may only be
// run on an object that is a T. The outer parentheses are needed because a call binds tighter than
// ->*. A virtual handler still reaches its override.
#define VELTRA_OBJ (static_cast<T*>(t)->*F)

// Every thunk has this same function type, so handlers of any signature fit one table field. The
// return value says whether the message was taken, and *r carries the answer for the sender.
// ON_COMMAND and ON_CONTROL use this thunk too, so r must point to a result for commands as well.
template <class T, auto F> BOOL V_V(CCmdTarget* t, const CMsgCall&, LRESULT* r)
{ VELTRA_HANDLER_SIG(void()); VELTRA_OBJ(); *r = 0; return TRUE; }
// A handler that answers FALSE has still handled the message: its answer goes into *r, while the
// thunk returns TRUE.
template <class T, auto F> BOOL B_V(CCmdTarget* t, const CMsgCall&, LRESULT* r)
{ VELTRA_HANDLER_SIG(BOOL()); *r = VELTRA_OBJ(); return TRUE; }
template <class T, auto F> BOOL U_V(CCmdTarget* t, const CMsgCall&, LRESULT* r)
{ VELTRA_HANDLER_SIG(UINT()); *r = static_cast<LRESULT>(VELTRA_OBJ()); return TRUE; }
// By the Win32 convention a handler answer of -1 makes the creation fail and 0 lets it go on; the
// value is passed through unchanged.
template <class T, auto F> BOOL Create(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(int(LPCREATESTRUCT)); *r = VELTRA_OBJ(reinterpret_cast<LPCREATESTRUCT>(c.lParam)); return TRUE; }
// Here the convention is the other way round from WM_CREATE: FALSE gives up the creation.
template <class T, auto F> BOOL NcCreate(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(BOOL(LPCREATESTRUCT)); *r = VELTRA_OBJ(reinterpret_cast<LPCREATESTRUCT>(c.lParam)); return TRUE; }
// wParam must hold a pointer to a CDC object, not a device context handle as in plain Win32. Code
// that sends this message itself has to follow that.
template <class T, auto F> BOOL B_Dc(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(BOOL(CDC*)); *r = VELTRA_OBJ(reinterpret_cast<CDC*>(c.wParam)); return TRUE; }
// Width and height are unsigned words, so they range from 0 to 65535, unlike the signed position
// in Move.
template <class T, auto F> BOOL Size(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(void(UINT, int, int)); VELTRA_OBJ(static_cast<UINT>(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam)); *r = 0; return TRUE; }
// For lParam 0xFFF60014 the handler gets x = 20 and y = -10.
template <class T, auto F> BOOL Move(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(void(int, int)); VELTRA_OBJ(GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam)); *r = 0; return TRUE; }
// Takes either handler form and chooses at compile time. The HWND form skips the object lookup.
template <class T, auto F> BOOL WndW(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{
    // The branch not chosen is never instantiated, so the assertion in the else part does not fire
    // for HWND handlers; a handler fitting neither form gets the error naming CWnd*.
    if constexpr (kFits<T, F, void(HWND)>) VELTRA_OBJ(reinterpret_cast<HWND>(c.wParam));
    else { VELTRA_HANDLER_SIG(void(CWnd*)); VELTRA_OBJ(WndFromW(c.wParam)); }
    *r = 0; return TRUE;
}
// The same choice as WndW for messages that carry the window in lParam.
template <class T, auto F> BOOL WndL(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{
    if constexpr (kFits<T, F, void(HWND)>) VELTRA_OBJ(reinterpret_cast<HWND>(c.lParam));
    else { VELTRA_HANDLER_SIG(void(CWnd*)); VELTRA_OBJ(WndFromL(c.lParam)); }
    *r = 0; return TRUE;
}
template <class T, auto F> BOOL V_B(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(void(BOOL)); VELTRA_OBJ(static_cast<BOOL>(c.wParam)); *r = 0; return TRUE; }
// Unlike V_B, the answer counts: for WM_NCACTIVATE it tells the sender whether the change of the
// title bar may go ahead.
template <class T, auto F> BOOL B_B(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(BOOL(BOOL)); *r = VELTRA_OBJ(static_cast<BOOL>(c.wParam)); return TRUE; }
template <class T, auto F> BOOL ShowWin(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(void(BOOL, UINT)); VELTRA_OBJ(static_cast<BOOL>(c.wParam), static_cast<UINT>(c.lParam)); *r = 0; return TRUE; }
// wParam holds two values: 0x00010002 gives state 2 and a minimized flag of TRUE. The other window
// may be null.
template <class T, auto F> BOOL Activate(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(void(UINT, CWnd*, BOOL)); VELTRA_OBJ(LOWORD(c.wParam), WndFromL(c.lParam), HIWORD(c.wParam) != 0); *r = 0; return TRUE; }
template <class T, auto F> BOOL ActivateApp(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(void(BOOL, DWORD)); VELTRA_OBJ(static_cast<BOOL>(c.wParam), static_cast<DWORD>(c.lParam)); *r = 0; return TRUE; }
// The low word of lParam is the hit-test code and the high word is the mouse message; the
// handler's activation code becomes the result.
template <class T, auto F> BOOL MouseActivate(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{
    if constexpr (kFits<T, F, int(HWND, UINT, UINT)>) *r = VELTRA_OBJ(reinterpret_cast<HWND>(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam));
    else { VELTRA_HANDLER_SIG(int(CWnd*, UINT, UINT)); *r = VELTRA_OBJ(WndFromW(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam)); }
    return TRUE;
}
// The hit-test code is widened with its sign, so a negative code such as HTERROR (-2) arrives as
// 0xFFFFFFFE and still equals the constant converted to UINT. Without the cast through short it
// would be 65534.
template <class T, auto F> BOOL SetCursor(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(BOOL(CWnd*, UINT, UINT)); *r = VELTRA_OBJ(WndFromW(c.wParam), static_cast<UINT>(static_cast<short>(LOWORD(c.lParam))), HIWORD(c.lParam)); return TRUE; }
// wParam holds the key and button flags. For the messages bound to this thunk the point is in
// client coordinates.
template <class T, auto F> BOOL Mouse(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(void(UINT, CPoint)); VELTRA_OBJ(static_cast<UINT>(c.wParam), PointFromL(c.lParam)); *r = 0; return TRUE; }
// The high word of wParam is the signed distance: 0xFF880000 gives -120, a notch towards the user.
// The point is in screen coordinates, unlike the one Mouse passes.
template <class T, auto F> BOOL Wheel(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(BOOL(UINT, short, CPoint)); *r = VELTRA_OBJ(LOWORD(c.wParam), GET_WHEEL_DELTA_WPARAM(c.wParam), PointFromL(c.lParam)); return TRUE; }
// lParam is split into the repeat count and the flags word with the scan code: 0x401E0003 gives a
// count of 3 and flags of 0x401E.
template <class T, auto F> BOOL Key(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(void(UINT, UINT, UINT)); VELTRA_OBJ(static_cast<UINT>(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam)); *r = 0; return TRUE; }
// The id keeps its full pointer width, so a handler taking UINT is rejected where the two types
// differ. Timers with a callback in lParam do not come this way, as DispatchMessage calls the
// callback itself.
template <class T, auto F> BOOL Timer(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(void(UINT_PTR)); VELTRA_OBJ(static_cast<UINT_PTR>(c.wParam)); *r = 0; return TRUE; }
// lParam names the scroll bar control and is zero for a window's own bars, so the last argument
// can be null. The position is only 16 bits wide. CScrollBar is merely declared here, so the
// window pointer is reinterpreted without adjustment, which needs CWnd to sit at the start of
// CScrollBar.
template <class T, auto F> BOOL Scroll(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{
    if constexpr (kFits<T, F, void(UINT, UINT, HWND)>) VELTRA_OBJ(LOWORD(c.wParam), HIWORD(c.wParam), reinterpret_cast<HWND>(c.lParam));
    else { VELTRA_HANDLER_SIG(void(UINT, UINT, CScrollBar*)); VELTRA_OBJ(LOWORD(c.wParam), HIWORD(c.wParam), reinterpret_cast<CScrollBar*>(WndFromL(c.lParam))); }
    *r = 0; return TRUE;
}
// The table entry is filed under WM_CTLCOLOR, but c.message must still be the particular
// WM_CTLCOLORxxx message, because the kind of control is computed from it.
template <class T, auto F> BOOL CtlColor(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{
    // These messages are numbered in a row from WM_CTLCOLORMSGBOX (0x0132), so the difference is
    // the CTLCOLOR_ constant: WM_CTLCOLORSTATIC (0x0138) gives 6, which is CTLCOLOR_STATIC.
    if constexpr (kFits<T, F, HBRUSH(CDC*, HWND, UINT)>) *r = reinterpret_cast<LRESULT>(VELTRA_OBJ(reinterpret_cast<CDC*>(c.wParam), reinterpret_cast<HWND>(c.lParam), c.message - WM_CTLCOLORMSGBOX));
    else { VELTRA_HANDLER_SIG(HBRUSH(CDC*, CWnd*, UINT)); *r = reinterpret_cast<LRESULT>(VELTRA_OBJ(reinterpret_cast<CDC*>(c.wParam), WndFromL(c.lParam), c.message - WM_CTLCOLORMSGBOX)); }
    // A null brush still counts as handled here, unlike in ReflectCtlColor.
    return TRUE;
}
// The point is in screen coordinates. A menu asked for from the keyboard has lParam -1, which
// arrives as the point (-1, -1).
template <class T, auto F> BOOL ContextMenu(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{
    if constexpr (kFits<T, F, void(HWND, CPoint)>) VELTRA_OBJ(reinterpret_cast<HWND>(c.wParam), PointFromL(c.lParam));
    else { VELTRA_HANDLER_SIG(void(CWnd*, CPoint)); VELTRA_OBJ(WndFromW(c.wParam), PointFromL(c.lParam)); }
    *r = 0; return TRUE;
}
template <class T, auto F> BOOL DrawItem(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(void(int, LPDRAWITEMSTRUCT)); VELTRA_OBJ(static_cast<int>(c.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(c.lParam)); *r = TRUE; return TRUE; }
// The handler answers by writing the size into the structure, which belongs to the sender; the
// result itself is a fixed TRUE.
template <class T, auto F> BOOL MeasureItem(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(void(int, LPMEASUREITEMSTRUCT)); VELTRA_OBJ(static_cast<int>(c.wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(c.lParam)); *r = TRUE; return TRUE; }
// The ordering the handler returns (-1, 0 or 1) goes back unchanged to the control that is
// sorting.
template <class T, auto F> BOOL CompareItem(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(int(int, LPCOMPAREITEMSTRUCT)); *r = VELTRA_OBJ(static_cast<int>(c.wParam), reinterpret_cast<LPCOMPAREITEMSTRUCT>(c.lParam)); return TRUE; }
template <class T, auto F> BOOL DeleteItem(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(void(int, LPDELETEITEMSTRUCT)); VELTRA_OBJ(static_cast<int>(c.wParam), reinterpret_cast<LPDELETEITEMSTRUCT>(c.lParam)); *r = TRUE; return TRUE; }
// The point is in screen coordinates, and the answer is an HT code that must reach the sender
// unchanged.
template <class T, auto F> BOOL NcHitTest(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(LRESULT(CPoint)); *r = VELTRA_OBJ(PointFromL(c.lParam)); return TRUE; }
// When the first argument is FALSE, lParam points to a single RECT by the Win32 rules, so the
// handler may then touch only rgrc[0]. The result is fixed at 0, so the handler speaks only
// through the rectangles.
template <class T, auto F> BOOL NcCalcSize(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(void(BOOL, NCCALCSIZE_PARAMS*)); VELTRA_OBJ(static_cast<BOOL>(c.wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(c.lParam)); *r = 0; return TRUE; }
// Looks like Mouse, but the first argument is a hit-test code and the point is in screen
// coordinates.
template <class T, auto F> BOOL NcMouse(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(void(UINT, CPoint)); VELTRA_OBJ(static_cast<UINT>(c.wParam), PointFromL(c.lParam)); *r = 0; return TRUE; }
// Windows uses the low four bits of the command itself, so handlers should compare it after
// masking with 0xFFF0: 0xF012 becomes 0xF010, SC_MOVE.
template <class T, auto F> BOOL SysCommand(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(void(UINT, LPARAM)); VELTRA_OBJ(static_cast<UINT>(c.wParam), c.lParam); *r = 0; return TRUE; }
// The handler changes the limits in place; nothing else carries its answer.
template <class T, auto F> BOOL MinMax(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(void(MINMAXINFO*)); VELTRA_OBJ(reinterpret_cast<MINMAXINFO*>(c.lParam)); *r = 0; return TRUE; }
// Serves both position messages. Changes to the structure have an effect only in the changing one,
// which comes before the move.
template <class T, auto F> BOOL WinPos(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(void(WINDOWPOS*)); VELTRA_OBJ(reinterpret_cast<WINDOWPOS*>(c.lParam)); *r = 0; return TRUE; }
// The handler may adjust the drag rectangle in place, and the TRUE result tells the sender that
// the message was processed.
template <class T, auto F> BOOL Sizing(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(void(UINT, LPRECT)); VELTRA_OBJ(static_cast<UINT>(c.wParam), reinterpret_cast<LPRECT>(c.lParam)); *r = TRUE; return TRUE; }
// The first argument is GWL_STYLE or GWL_EXSTYLE, both negative, so it is narrowed to a signed int
// to compare equal to them.
template <class T, auto F> BOOL Style(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(void(int, STYLESTRUCT*)); VELTRA_OBJ(static_cast<int>(c.wParam), reinterpret_cast<STYLESTRUCT*>(c.lParam)); *r = 0; return TRUE; }
template <class T, auto F> BOOL EnterIdle(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(void(UINT, CWnd*)); VELTRA_OBJ(static_cast<UINT>(c.wParam), WndFromL(c.lParam)); *r = 0; return TRUE; }
// Only the event is taken from wParam; a child id in its high word is dropped, while lParam is
// passed whole.
template <class T, auto F> BOOL ParentNotify(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(void(UINT, LPARAM)); VELTRA_OBJ(LOWORD(c.wParam), c.lParam); *r = 0; return TRUE; }
// The section name may be null, so the handler must test it before reading.
template <class T, auto F> BOOL SettingChange(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(void(UINT, LPCTSTR)); VELTRA_OBJ(static_cast<UINT>(c.wParam), reinterpret_cast<LPCTSTR>(c.lParam)); *r = 0; return TRUE; }
template <class T, auto F> BOOL Message(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(LRESULT(WPARAM, LPARAM)); *r = VELTRA_OBJ(c.wParam, c.lParam); return TRUE; }

// Commands and notifications.
template <class T, auto F> BOOL CmdRange(CCmdTarget* t, const CMsgCall& c, LRESULT*)
{ VELTRA_HANDLER_SIG(void(UINT)); VELTRA_OBJ(c.id); return TRUE; }
// Here the handler decides: FALSE is returned as not handled, so the search for a handler can go
// on. Like the other thunks with an unnamed last parameter, it writes no result.
template <class T, auto F> BOOL CmdEx(CCmdTarget* t, const CMsgCall& c, LRESULT*)
{ VELTRA_HANDLER_SIG(BOOL(UINT)); return VELTRA_OBJ(c.id); }
// The cast of extra is unchecked, so whoever sends a call with the update code must put a CCmdUI
// there.
template <class T, auto F> BOOL Update(CCmdTarget* t, const CMsgCall& c, LRESULT*)
{ VELTRA_HANDLER_SIG(void(CCmdUI*)); VELTRA_OBJ(static_cast<CCmdUI*>(c.extra)); return TRUE; }
// The answer goes through the pointer in CNotifyInfo, not through the thunk's own result pointer,
// so extra must hold a CNotifyInfo.
template <class T, auto F> BOOL Notify(CCmdTarget* t, const CMsgCall& c, LRESULT*)
{ VELTRA_HANDLER_SIG(void(NMHDR*, LRESULT*)); auto* n = static_cast<CNotifyInfo*>(c.extra); VELTRA_OBJ(n->pNMHDR, n->pResult); return TRUE; }
// Adds the id, so one handler can tell the controls of a range apart.
template <class T, auto F> BOOL NotifyRange(CCmdTarget* t, const CMsgCall& c, LRESULT*)
{ VELTRA_HANDLER_SIG(void(UINT, NMHDR*, LRESULT*)); auto* n = static_cast<CNotifyInfo*>(c.extra); VELTRA_OBJ(c.id, n->pNMHDR, n->pResult); return TRUE; }
template <class T, auto F> BOOL NotifyEx(CCmdTarget* t, const CMsgCall& c, LRESULT*)
{ VELTRA_HANDLER_SIG(BOOL(UINT, NMHDR*, LRESULT*)); auto* n = static_cast<CNotifyInfo*>(c.extra); return VELTRA_OBJ(c.id, n->pNMHDR, n->pResult); }

// Reflected notifications, handled by the control that sent them.
template <class T, auto F> BOOL ReflectCmdEx(CCmdTarget* t, const CMsgCall&, LRESULT*)
{ VELTRA_HANDLER_SIG(BOOL()); return VELTRA_OBJ(); }
// A reflected notification comes as an ordinary window message: the header is in lParam rather
// than in extra, and r itself is handed over as the result pointer. The thunk never writes *r, so
// the value is the handler's to set.
template <class T, auto F> BOOL ReflectNotify(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(void(NMHDR*, LRESULT*)); VELTRA_OBJ(reinterpret_cast<NMHDR*>(c.lParam), r); return TRUE; }
template <class T, auto F> BOOL ReflectNotifyEx(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(BOOL(NMHDR*, LRESULT*)); return VELTRA_OBJ(reinterpret_cast<NMHDR*>(c.lParam), r); }
// The control colours itself, so the handler gets no window argument, only the CDC and the kind of
// control.
template <class T, auto F> BOOL ReflectCtlColor(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{
    VELTRA_HANDLER_SIG(HBRUSH(CDC*, UINT));
    HBRUSH b = VELTRA_OBJ(reinterpret_cast<CDC*>(c.wParam), c.message - WM_CTLCOLORMSGBOX);
    *r = reinterpret_cast<LRESULT>(b);
    // A null brush means the control declines, which leaves the question to the parent.
    return b != nullptr;
}
template <class T, auto F> BOOL ReflectDrawItem(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(void(LPDRAWITEMSTRUCT)); VELTRA_OBJ(reinterpret_cast<LPDRAWITEMSTRUCT>(c.lParam)); *r = TRUE; return TRUE; }
template <class T, auto F> BOOL ReflectMeasureItem(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(void(LPMEASUREITEMSTRUCT)); VELTRA_OBJ(reinterpret_cast<LPMEASUREITEMSTRUCT>(c.lParam)); *r = TRUE; return TRUE; }
// The control receiving this is the scroll bar itself, so the window argument of Scroll is left
// out.
template <class T, auto F> BOOL ReflectScroll(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{ VELTRA_HANDLER_SIG(void(UINT, UINT)); VELTRA_OBJ(LOWORD(c.wParam), HIWORD(c.wParam)); *r = 0; return TRUE; }

#undef VELTRA_OBJ
#undef VELTRA_HANDLER_SIG

}  // namespace msgmap

// The static function lets a derived class's map name its base's table without an object; the
// virtual one finds the table of an object's actual class. The override makes this compile only in
// classes whose base declares GetMessageMap.
#define DECLARE_MESSAGE_MAP()                          \
protected:                                             \
    static const ::MsgMap* GetThisMessageMap();        \
    const ::MsgMap* GetMessageMap() const override;

// Leaves the function and the entries array open, so only entry macros may follow until
// END_MESSAGE_MAP closes both. The entries are written inside a member function, which lets them
// name private and protected handlers. ThisClass goes unused in an empty map, hence the attribute.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                          \
    const ::MsgMap* theClass::GetMessageMap() const { return GetThisMessageMap(); }    \
    const ::MsgMap* theClass::GetThisMessageMap()                                      \
    {                                                                                  \
        using ThisClass [[maybe_unused]] = theClass;                                   \
        using TheBaseClass = baseClass;                                                \
        static const ::MsgMapEntry entries[] = {

// The entry with a null handler ends the table. The base is linked by the address of its function,
// not of its table, so maps in different source files do not depend on the order in which they are
// initialized.
#define END_MESSAGE_MAP()                                                               \
            {0, 0, 0, 0, nullptr}};                                                     \
        static const ::MsgMap map = {&TheBaseClass::GetThisMessageMap, &entries[0], nullptr}; \
        return &map;                                                                   \
    }

// Makes an entry with no code and no id. The kind is the name of a thunk in msgmap, and
// instantiating it here is what checks the handler's signature.
#define VELTRA_MSG(msg, fn, kind) {msg, 0, 0, 0, &::msgmap::kind<ThisClass, &ThisClass::fn>},

// Any message, by number.
#define ON_MESSAGE(message, fn) VELTRA_MSG(message, fn, Message)
// For handlers that need neither parameter; the sender gets 0.
#define ON_MESSAGE_VOID(message, fn) VELTRA_MSG(message, fn, V_V)

// Commands: menus, accelerators and control notifications (WM_COMMAND).
#define ON_COMMAND(id, fn) {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(id), &::msgmap::V_V<ThisClass, &ThisClass::fn>},
// The handler receives the id and may answer FALSE to let the command go further.
#define ON_COMMAND_EX(id, fn) {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(id), &::msgmap::CmdEx<ThisClass, &ThisClass::fn>},
// Both ends belong to the range, and the handler gets the actual id.
#define ON_COMMAND_RANGE(id, idLast, fn) {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(idLast), &::msgmap::CmdRange<ThisClass, &ThisClass::fn>},
#define ON_COMMAND_EX_RANGE(id, idLast, fn) {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(idLast), &::msgmap::CmdEx<ThisClass, &ThisClass::fn>},
// Shares WM_COMMAND with ON_COMMAND and is told apart by its code, so a command and its update
// handler can have the same id.
#define ON_UPDATE_COMMAND_UI(id, fn) {WM_COMMAND, CN_UPDATE_COMMAND_UI_CODE, static_cast<UINT>(id), static_cast<UINT>(id), &::msgmap::Update<ThisClass, &ThisClass::fn>},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, fn) {WM_COMMAND, CN_UPDATE_COMMAND_UI_CODE, static_cast<UINT>(id), static_cast<UINT>(idLast), &::msgmap::Update<ThisClass, &ThisClass::fn>},
#define ON_CONTROL(code, id, fn) {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), &::msgmap::V_V<ThisClass, &ThisClass::fn>},
#define ON_CONTROL_RANGE(code, id, idLast, fn) {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(idLast), &::msgmap::CmdRange<ThisClass, &ThisClass::fn>},
// BN_CLICKED is 0, so this makes the same entry as ON_COMMAND with that id.
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)

// Notifications (WM_NOTIFY).
#define ON_NOTIFY(code, id, fn) {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), &::msgmap::Notify<ThisClass, &ThisClass::fn>},
// Notification codes count down from zero and are stored unsigned: NM_CLICK is 0xFFFFFFFE.
#define ON_NOTIFY_RANGE(code, id, idLast, fn) {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(idLast), &::msgmap::NotifyRange<ThisClass, &ThisClass::fn>},
#define ON_NOTIFY_EX(code, id, fn) {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), &::msgmap::NotifyEx<ThisClass, &ThisClass::fn>},
#define ON_NOTIFY_EX_RANGE(code, id, idLast, fn) {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(idLast), &::msgmap::NotifyEx<ThisClass, &ThisClass::fn>},

// Reflected back to the control that sent them; the parent sees them only
// when no reflection handler takes them (the _EX kinds answer FALSE to
// pass them on).
#define ON_CONTROL_REFLECT(code, fn) {WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(code), 0, 0xFFFFFFFFu, &::msgmap::V_V<ThisClass, &ThisClass::fn>},
// The id range covers every UINT, since a control does not know which id its parent gave it.
#define ON_CONTROL_REFLECT_EX(code, fn) {WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(code), 0, 0xFFFFFFFFu, &::msgmap::ReflectCmdEx<ThisClass, &ThisClass::fn>},
#define ON_NOTIFY_REFLECT(code, fn) {WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code), 0, 0xFFFFFFFFu, &::msgmap::ReflectNotify<ThisClass, &ThisClass::fn>},
#define ON_NOTIFY_REFLECT_EX(code, fn) {WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code), 0, 0xFFFFFFFFu, &::msgmap::ReflectNotifyEx<ThisClass, &ThisClass::fn>},
// The reflected handlers are named without the On prefix, so a class can handle both its
// children's messages and its own reflected ones.
#define ON_WM_CTLCOLOR_REFLECT() VELTRA_MSG(WM_REFLECT_BASE + WM_CTLCOLOR, CtlColor, ReflectCtlColor)
#define ON_WM_DRAWITEM_REFLECT() VELTRA_MSG(WM_REFLECT_BASE + WM_DRAWITEM, DrawItem, ReflectDrawItem)
#define ON_WM_MEASUREITEM_REFLECT() VELTRA_MSG(WM_REFLECT_BASE + WM_MEASUREITEM, MeasureItem, ReflectMeasureItem)
#define ON_WM_HSCROLL_REFLECT() VELTRA_MSG(WM_REFLECT_BASE + WM_HSCROLL, HScroll, ReflectScroll)
#define ON_WM_VSCROLL_REFLECT() VELTRA_MSG(WM_REFLECT_BASE + WM_VSCROLL, VScroll, ReflectScroll)

// Window messages with their usual handlers.
#define ON_WM_CREATE() VELTRA_MSG(WM_CREATE, OnCreate, Create)
#define ON_WM_NCCREATE() VELTRA_MSG(WM_NCCREATE, OnNcCreate, NcCreate)
#define ON_WM_DESTROY() VELTRA_MSG(WM_DESTROY, OnDestroy, V_V)
#define ON_WM_NCDESTROY() VELTRA_MSG(WM_NCDESTROY, OnNcDestroy, V_V)
#define ON_WM_CLOSE() VELTRA_MSG(WM_CLOSE, OnClose, V_V)
#define ON_WM_PAINT() VELTRA_MSG(WM_PAINT, OnPaint, V_V)
// The update region in wParam is not handed to the handler.
#define ON_WM_NCPAINT() VELTRA_MSG(WM_NCPAINT, OnNcPaint, V_V)
#define ON_WM_ERASEBKGND() VELTRA_MSG(WM_ERASEBKGND, OnEraseBkgnd, B_Dc)
#define ON_WM_SIZE() VELTRA_MSG(WM_SIZE, OnSize, Size)
#define ON_WM_MOVE() VELTRA_MSG(WM_MOVE, OnMove, Move)
#define ON_WM_SIZING() VELTRA_MSG(WM_SIZING, OnSizing, Sizing)
#define ON_WM_GETMINMAXINFO() VELTRA_MSG(WM_GETMINMAXINFO, OnGetMinMaxInfo, MinMax)
#define ON_WM_WINDOWPOSCHANGING() VELTRA_MSG(WM_WINDOWPOSCHANGING, OnWindowPosChanging, WinPos)
#define ON_WM_WINDOWPOSCHANGED() VELTRA_MSG(WM_WINDOWPOSCHANGED, OnWindowPosChanged, WinPos)
#define ON_WM_STYLECHANGING() VELTRA_MSG(WM_STYLECHANGING, OnStyleChanging, Style)
#define ON_WM_STYLECHANGED() VELTRA_MSG(WM_STYLECHANGED, OnStyleChanged, Style)
#define ON_WM_SETFOCUS() VELTRA_MSG(WM_SETFOCUS, OnSetFocus, WndW)
#define ON_WM_KILLFOCUS() VELTRA_MSG(WM_KILLFOCUS, OnKillFocus, WndW)
// Uses WndL because this message names the window gaining the capture in lParam, where the focus
// messages use wParam.
#define ON_WM_CAPTURECHANGED() VELTRA_MSG(WM_CAPTURECHANGED, OnCaptureChanged, WndL)
#define ON_WM_PALETTECHANGED() VELTRA_MSG(WM_PALETTECHANGED, OnPaletteChanged, WndW)
#define ON_WM_QUERYNEWPALETTE() VELTRA_MSG(WM_QUERYNEWPALETTE, OnQueryNewPalette, B_V)
#define ON_WM_ENABLE() VELTRA_MSG(WM_ENABLE, OnEnable, V_B)
#define ON_WM_SHOWWINDOW() VELTRA_MSG(WM_SHOWWINDOW, OnShowWindow, ShowWin)
#define ON_WM_ACTIVATE() VELTRA_MSG(WM_ACTIVATE, OnActivate, Activate)
#define ON_WM_ACTIVATEAPP() VELTRA_MSG(WM_ACTIVATEAPP, OnActivateApp, ActivateApp)
#define ON_WM_NCACTIVATE() VELTRA_MSG(WM_NCACTIVATE, OnNcActivate, B_B)
#define ON_WM_MOUSEACTIVATE() VELTRA_MSG(WM_MOUSEACTIVATE, OnMouseActivate, MouseActivate)
#define ON_WM_SETCURSOR() VELTRA_MSG(WM_SETCURSOR, OnSetCursor, SetCursor)
#define ON_WM_MOUSEMOVE() VELTRA_MSG(WM_MOUSEMOVE, OnMouseMove, Mouse)
#define ON_WM_LBUTTONDOWN() VELTRA_MSG(WM_LBUTTONDOWN, OnLButtonDown, Mouse)
#define ON_WM_LBUTTONUP() VELTRA_MSG(WM_LBUTTONUP, OnLButtonUp, Mouse)
#define ON_WM_LBUTTONDBLCLK() VELTRA_MSG(WM_LBUTTONDBLCLK, OnLButtonDblClk, Mouse)
#define ON_WM_RBUTTONDOWN() VELTRA_MSG(WM_RBUTTONDOWN, OnRButtonDown, Mouse)
#define ON_WM_RBUTTONUP() VELTRA_MSG(WM_RBUTTONUP, OnRButtonUp, Mouse)
#define ON_WM_RBUTTONDBLCLK() VELTRA_MSG(WM_RBUTTONDBLCLK, OnRButtonDblClk, Mouse)
#define ON_WM_MBUTTONDOWN() VELTRA_MSG(WM_MBUTTONDOWN, OnMButtonDown, Mouse)
#define ON_WM_MBUTTONUP() VELTRA_MSG(WM_MBUTTONUP, OnMButtonUp, Mouse)
#define ON_WM_MBUTTONDBLCLK() VELTRA_MSG(WM_MBUTTONDBLCLK, OnMButtonDblClk, Mouse)
#define ON_WM_MOUSEWHEEL() VELTRA_MSG(WM_MOUSEWHEEL, OnMouseWheel, Wheel)
#define ON_WM_KEYDOWN() VELTRA_MSG(WM_KEYDOWN, OnKeyDown, Key)
#define ON_WM_KEYUP() VELTRA_MSG(WM_KEYUP, OnKeyUp, Key)
#define ON_WM_CHAR() VELTRA_MSG(WM_CHAR, OnChar, Key)
#define ON_WM_SYSKEYDOWN() VELTRA_MSG(WM_SYSKEYDOWN, OnSysKeyDown, Key)
#define ON_WM_SYSKEYUP() VELTRA_MSG(WM_SYSKEYUP, OnSysKeyUp, Key)
#define ON_WM_SYSCHAR() VELTRA_MSG(WM_SYSCHAR, OnSysChar, Key)
#define ON_WM_TIMER() VELTRA_MSG(WM_TIMER, OnTimer, Timer)
#define ON_WM_HSCROLL() VELTRA_MSG(WM_HSCROLL, OnHScroll, Scroll)
#define ON_WM_VSCROLL() VELTRA_MSG(WM_VSCROLL, OnVScroll, Scroll)
#define ON_WM_GETDLGCODE() VELTRA_MSG(WM_GETDLGCODE, OnGetDlgCode, U_V)
// A single entry serves all the WM_CTLCOLORxxx messages, so the lookup must be made with
// WM_CTLCOLOR for each of them.
#define ON_WM_CTLCOLOR() VELTRA_MSG(WM_CTLCOLOR, OnCtlColor, CtlColor)
#define ON_WM_CANCELMODE() VELTRA_MSG(WM_CANCELMODE, OnCancelMode, V_V)
#define ON_WM_CONTEXTMENU() VELTRA_MSG(WM_CONTEXTMENU, OnContextMenu, ContextMenu)
#define ON_WM_DRAWITEM() VELTRA_MSG(WM_DRAWITEM, OnDrawItem, DrawItem)
#define ON_WM_MEASUREITEM() VELTRA_MSG(WM_MEASUREITEM, OnMeasureItem, MeasureItem)
#define ON_WM_COMPAREITEM() VELTRA_MSG(WM_COMPAREITEM, OnCompareItem, CompareItem)
#define ON_WM_DELETEITEM() VELTRA_MSG(WM_DELETEITEM, OnDeleteItem, DeleteItem)
#define ON_WM_NCHITTEST() VELTRA_MSG(WM_NCHITTEST, OnNcHitTest, NcHitTest)
#define ON_WM_NCCALCSIZE() VELTRA_MSG(WM_NCCALCSIZE, OnNcCalcSize, NcCalcSize)
#define ON_WM_NCMOUSEMOVE() VELTRA_MSG(WM_NCMOUSEMOVE, OnNcMouseMove, NcMouse)
#define ON_WM_NCLBUTTONDOWN() VELTRA_MSG(WM_NCLBUTTONDOWN, OnNcLButtonDown, NcMouse)
#define ON_WM_NCLBUTTONUP() VELTRA_MSG(WM_NCLBUTTONUP, OnNcLButtonUp, NcMouse)
#define ON_WM_NCLBUTTONDBLCLK() VELTRA_MSG(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk, NcMouse)
#define ON_WM_NCRBUTTONDOWN() VELTRA_MSG(WM_NCRBUTTONDOWN, OnNcRButtonDown, NcMouse)
#define ON_WM_SYSCOMMAND() VELTRA_MSG(WM_SYSCOMMAND, OnSysCommand, SysCommand)
// An answer of FALSE from the handler objects to ending the session.
#define ON_WM_QUERYENDSESSION() VELTRA_MSG(WM_QUERYENDSESSION, OnQueryEndSession, B_V)
#define ON_WM_ENDSESSION() VELTRA_MSG(WM_ENDSESSION, OnEndSession, V_B)
#define ON_WM_ENTERIDLE() VELTRA_MSG(WM_ENTERIDLE, OnEnterIdle, EnterIdle)
#define ON_WM_PARENTNOTIFY() VELTRA_MSG(WM_PARENTNOTIFY, OnParentNotify, ParentNotify)
#define ON_WM_SETTINGCHANGE() VELTRA_MSG(WM_SETTINGCHANGE, OnSettingChange, SettingChange)
#define ON_WM_SYSCOLORCHANGE() VELTRA_MSG(WM_SYSCOLORCHANGE, OnSysColorChange, V_V)
#define ON_WM_CHILDACTIVATE() VELTRA_MSG(WM_CHILDACTIVATE, OnChildActivate, V_V)
