// The tooltip control: window class "tooltips_class32", a small top-level
// popup in the tooltip colours that never takes the activation or the
// focus, showing the text of the tool (a window, or a rectangle of a
// window) the pointer rests on; CToolTipCtrl is its window object.
//
// The control sees only the mouse messages given to RelayEvent. The tip
// appears after the initial delay, goes after the auto-pop delay, by a
// button press or Pop, and when the pointer is relayed over no tool; a tip
// for a neighbouring tool follows after the reshow delay (ToolTipTiming.h;
// all on the program clock). A tool whose text is LPSTR_TEXTCALLBACK asks
// its window with WM_NOTIFY TTN_NEEDTEXT (an NMTTDISPINFO whose idFrom is
// the tool's id, the tool window's handle with TTF_IDISHWND) each time its
// tip is shown. TTN_SHOW and TTN_POP go to the tool's window as the tip
// shows and goes. Moving the pointer onto the tip hides it, unless the
// tool has TTF_TRANSPARENT (or a derived class handles WM_MOUSEMOVE).
//
// Tracking tips: a TTF_TRACK tool is shown by TrackActivate and stays,
// without delays, at the point given by TrackPosition (exactly there with
// TTF_ABSOLUTE) until TrackActivate(FALSE) or Pop.
//
// The framework's tooltips of OnToolHitTest are at the end: a window that
// calls EnableToolTips and passes its mouse messages to
// FilterToolTipMessage gets tips for whatever its OnToolHitTest answers.
#pragma once

#include "platform/base/CString.h"
#include "platform/controls/Notify.h"
#include "platform/window/CWnd.h"

constexpr DWORD TTS_ALWAYSTIP = 0x01;
constexpr DWORD TTS_NOPREFIX = 0x02;

constexpr UINT TTF_IDISHWND = 0x0001;
constexpr UINT TTF_CENTERTIP = 0x0002;
constexpr UINT TTF_RTLREADING = 0x0004;
constexpr UINT TTF_SUBCLASS = 0x0010;
constexpr UINT TTF_TRACK = 0x0020;
constexpr UINT TTF_ABSOLUTE = 0x0080;
constexpr UINT TTF_TRANSPARENT = 0x0100;
constexpr UINT TTF_DI_SETITEM = 0x8000;

constexpr DWORD TTDT_AUTOMATIC = 0;
constexpr DWORD TTDT_RESHOW = 1;
constexpr DWORD TTDT_AUTOPOP = 2;
constexpr DWORD TTDT_INITIAL = 3;

inline LPSTR const LPSTR_TEXTCALLBACK = reinterpret_cast<LPSTR>(static_cast<intptr_t>(-1));

constexpr UINT TTM_ACTIVATE = WM_USER + 1;
constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;
constexpr UINT TTM_ADDTOOL = WM_USER + 4;
constexpr UINT TTM_DELTOOL = WM_USER + 5;
constexpr UINT TTM_NEWTOOLRECT = WM_USER + 6;
constexpr UINT TTM_RELAYEVENT = WM_USER + 7;
constexpr UINT TTM_GETTOOLINFO = WM_USER + 8;
constexpr UINT TTM_SETTOOLINFO = WM_USER + 9;
constexpr UINT TTM_HITTEST = WM_USER + 10;
constexpr UINT TTM_UPDATETIPTEXT = WM_USER + 12;
constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
constexpr UINT TTM_ENUMTOOLS = WM_USER + 14;
constexpr UINT TTM_GETCURRENTTOOL = WM_USER + 15;
constexpr UINT TTM_TRACKACTIVATE = WM_USER + 17;
constexpr UINT TTM_TRACKPOSITION = WM_USER + 18;
constexpr UINT TTM_SETTIPBKCOLOR = WM_USER + 19;
constexpr UINT TTM_SETTIPTEXTCOLOR = WM_USER + 20;
constexpr UINT TTM_GETDELAYTIME = WM_USER + 21;
constexpr UINT TTM_GETTIPBKCOLOR = WM_USER + 22;
constexpr UINT TTM_GETTIPTEXTCOLOR = WM_USER + 23;
constexpr UINT TTM_SETMAXTIPWIDTH = WM_USER + 24;
constexpr UINT TTM_GETMAXTIPWIDTH = WM_USER + 25;
constexpr UINT TTM_SETMARGIN = WM_USER + 26;
constexpr UINT TTM_GETMARGIN = WM_USER + 27;
constexpr UINT TTM_POP = WM_USER + 28;
constexpr UINT TTM_UPDATE = WM_USER + 29;
// Ours: the tool's text (wParam the TOOLINFO naming it) into a CString* (lParam).
constexpr UINT TTM_GETTEXTSTRING = WM_USER + 0x70;

constexpr UINT TTN_FIRST = static_cast<UINT>(-520);
constexpr UINT TTN_NEEDTEXT = TTN_FIRST - 0;
constexpr UINT TTN_GETDISPINFO = TTN_NEEDTEXT;
constexpr UINT TTN_SHOW = TTN_FIRST - 1;
constexpr UINT TTN_POP = TTN_FIRST - 2;

// A tool: hwnd is the window whose client coordinates rect is in and that
// gets the notifications; uId names the tool, the tool window's handle
// with TTF_IDISHWND (the tool is then that whole window).
struct TOOLINFO {
    UINT cbSize = sizeof(TOOLINFO);
    UINT uFlags = 0;
    HWND hwnd = nullptr;
    UINT_PTR uId = 0;
    RECT rect{};
    HINSTANCE hinst = nullptr;
    // The text, LPSTR_TEXTCALLBACK, or MAKEINTRESOURCE of a string resource.
    LPSTR lpszText = nullptr;
    LPARAM lParam = 0;
};
using LPTOOLINFO = TOOLINFO*;

struct TTHITTESTINFO {
    HWND hwnd = nullptr;
    POINT pt{};
    TOOLINFO ti;
};

// The answer to TTN_NEEDTEXT: point lpszText at the text (it must live
// until the handler returns), copy it into szText, or give a string
// resource as MAKEINTRESOURCE in lpszText.
struct NMTTDISPINFO {
    NMHDR hdr;
    LPSTR lpszText = nullptr;
    char szText[80] = {};
    HINSTANCE hinst = nullptr;
    UINT uFlags = 0;
    LPARAM lParam = 0;
};
using LPNMTTDISPINFO = NMTTDISPINFO*;
using TOOLTIPTEXT = NMTTDISPINFO;

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)

public:
    CToolTipCtrl() = default;

    // A hidden popup owned by parent's top-level window.
    virtual BOOL Create(CWnd* parent, DWORD style = 0);
    using CWnd::Create;

    void Activate(BOOL activate);
    // Without rect and id: the whole window wnd is the tool (TTF_IDISHWND,
    // notifications to its parent); else the rectangle of wnd's client
    // area with that id. text may be LPSTR_TEXTCALLBACK.
    BOOL AddTool(CWnd* wnd, LPCTSTR text = LPSTR_TEXTCALLBACK, LPCRECT rect = nullptr, UINT_PTR id = 0);
    BOOL AddTool(CWnd* wnd, UINT textId, LPCRECT rect = nullptr, UINT_PTR id = 0);
    void DelTool(CWnd* wnd, UINT_PTR id = 0);
    void UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR id = 0);
    void UpdateTipText(UINT textId, CWnd* wnd, UINT_PTR id = 0);
    // The text pointer of the answer is null: GetText reads the text.
    BOOL GetToolInfo(TOOLINFO& info, CWnd* wnd, UINT_PTR id = 0) const;
    void SetToolInfo(LPTOOLINFO info);
    void SetToolRect(CWnd* wnd, UINT_PTR id, LPCRECT rect);
    void GetText(CString& text, CWnd* wnd, UINT_PTR id = 0) const;
    int GetToolCount() const;
    BOOL HitTest(CWnd* wnd, CPoint point, LPTOOLINFO info) const;

    // TTDT_AUTOMATIC sets all three from one value (-1 the default).
    void SetDelayTime(UINT delay);
    void SetDelayTime(DWORD which, int time);
    int GetDelayTime(DWORD which) const;
    int SetMaxTipWidth(int width);
    int GetMaxTipWidth() const;
    void SetTipBkColor(COLORREF color);
    void SetTipTextColor(COLORREF color);
    COLORREF GetTipBkColor() const;
    COLORREF GetTipTextColor() const;
    void SetMargin(LPRECT rect);
    void GetMargin(LPRECT rect) const;

    void RelayEvent(LPMSG msg);
    void Pop();
    // Fetches the shown tip's text again and redraws it.
    void Update();

    // Tracking tips: info names a TTF_TRACK tool; the point is on the screen.
    void TrackActivate(BOOL activate, LPTOOLINFO info);
    void TrackPosition(CPoint screen);
};

// The framework's tooltips. A window with tooltips enabled has its mouse
// messages passed through FilterToolTipMessage (a control bar does it in
// its PreTranslateMessage; a frame for its views): its OnToolHitTest names
// the tool under the pointer and fills the TOOLINFO (LPSTR_TEXTCALLBACK
// asks the TOOLINFO's window with TTN_NEEDTEXT), and one tooltip control
// shared by the program shows it. The tip goes when the pointer leaves the
// window, checked on the program clock.
BOOL EnableToolTips(CWnd* wnd, BOOL enable = TRUE);
bool ToolTipsEnabled(const CWnd* wnd);
void FilterToolTipMessage(CWnd* wnd, MSG* msg);
// For a window with no frame or bar to pass its mouse messages: those meant
// for it or its children go through FilterToolTipMessage.
void RelayToolTipMouse(CWnd* wnd, MSG* msg);
// An OnToolHitTest for a window whose tools are its visible children, each
// with the fixed text tipText answers for its id (null for none).
INT_PTR ChildToolHitTest(const CWnd* wnd, CPoint point, TOOLINFO* info, const char* (*tipText)(UINT id));
// The shared control, null before the first tip.
CToolTipCtrl* GetSharedToolTip();
// Forgets the window's tool now (its window is going away).
void CancelToolTips(CWnd* wnd);
