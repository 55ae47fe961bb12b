// Control bars: fixed-height strips a frame lays out along its top or
// bottom edge, above and below its client. A program's bar derives from
// CControlBar, creates its own children (buttons, labels, lists) in
// OnCreate and places them in OnSize.
//
//   m_wndSummary.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY, 59404, 30);
//
// What the bar does for its children, by their control ids:
//   - commands and notifications its own map leaves go to its owner (the
//     frame), so that buttons route like menu items;
//   - on idle, each child's update handlers run: the bar's own first, then
//     the frame's route (views, document, frame, application); a push
//     button whose command nobody handles is disabled;
//   - with CBRS_TOOLTIPS the pointer resting on a child shows the tip of
//     its id's string (the text after the line break, through the frame's
//     GetToolTipText); the bar may answer TTN_NEEDTEXT itself first, with
//     ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFFFFFF, OnToolTipText): the
//     NMTTDISPINFO names the child by its handle (idFrom, TTF_IDISHWND),
//     and a handler that answers FALSE leaves the tip to the framework;
//   - with CBRS_FLYBY the frame's message pane shows the child's prompt
//     (the text before the line break) while the pointer is over it.
#pragma once

#include "platform/base/Types.h"
#include "platform/window/CWnd.h"

class CFrameWnd;

constexpr DWORD CBRS_NOALIGN = 0x00000000;
constexpr DWORD CBRS_SIZE_FIXED = 0x00000004;
constexpr DWORD CBRS_TOOLTIPS = 0x00000010;
constexpr DWORD CBRS_FLYBY = 0x00000020;
constexpr DWORD CBRS_BORDER_LEFT = 0x00000100;
constexpr DWORD CBRS_BORDER_TOP = 0x00000200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x00000400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x00000800;
constexpr DWORD CBRS_BORDER_ANY = 0x00000F00;
constexpr DWORD CBRS_ALIGN_LEFT = 0x00001000;
constexpr DWORD CBRS_ALIGN_TOP = 0x00002000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x00004000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x00008000;
constexpr DWORD CBRS_ALIGN_ANY = 0x0000F000;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
// The bar-style bits of a style given to Create.
constexpr DWORD CBRS_ALL = 0x0000FFFF;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)

public:
    CControlBar();
    ~CControlBar() override;

    // A child of the frame with the window bits of style (WS_CHILD,
    // WS_VISIBLE) and its bar bits (CBRS_...), height pixels tall.
    virtual BOOL Create(CWnd* parent, DWORD style, UINT id, int height);

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD style);
    int GetHeight() const { return m_nHeight; }
    // A new height; the frame lays out again.
    void SetHeight(int height);
    BOOL IsVisible() const;

    // The frame's width at this bar's height.
    virtual CSize CalcFixedLayout(BOOL stretch, BOOL horizontal);
    // The children's update handlers (see above).
    virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler);
    // The frame whose route the bar's commands take.
    CFrameWnd* GetOwnerFrame() const;

    BOOL PreTranslateMessage(MSG* msg) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // The child under a point of the bar's client area that has an id, or null.
    CWnd* ChildAt(CPoint point) const;

protected:
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

    DWORD m_dwStyle = 0;
    int m_nHeight = 0;

private:
    void TrackPrompt(const MSG* msg);
    void EndPrompt();

    UINT m_nPromptId = 0;
    bool m_bPromptTimer = false;
};
