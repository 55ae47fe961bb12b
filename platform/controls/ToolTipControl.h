// Inside the controls only: the tooltip control's state behind its window
// class: the tools, the tip shown and the timing. ToolTipControl.cpp
// shows, places and hides tips, ToolTipControlMessages.cpp holds the
// handlers.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/CString.h"
#include "platform/controls/ControlWindowProc.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/ToolTip.h"
#include "platform/controls/ToolTipTiming.h"
#include "platform/gdi/GdiConstants.h"

// Tools are held by value and the control refers to them by key, since pointers into the vector do
// not last through changes. Whatever sends a message to the owner may come back to a changed list
// or a destroyed control, hence FindKey and Alive.
class CToolTipControl : public CControlWindow {
public:
    using CControlWindow::CControlWindow;
    // A timer still pending must not outlive the control.
    ~CToolTipControl() override { StopTimer(); }

private:
    // Owners name a tool by hwnd and id; the control itself goes by key.
    struct Tool {
        uintptr_t key = 0;  // ours, never reused
        UINT flags = 0;
        HWND hwnd = nullptr;
        // The window's own handle when flags has TTF_IDISHWND.
        UINT_PTR id = 0;
        // In client coordinates of hwnd; not used with TTF_IDISHWND.
        CRect rect;
        // The owner is asked for the text at each showing, and text stays empty.
        bool callback = false;
        CString text;
        LPARAM lParam = 0;
    };

    DWORD Style() const { return static_cast<DWORD>(GetWindowLongPtr(m_hwnd, GWL_STYLE)); }
    // For use after a message was sent. The caller passes a handle it copied beforehand, because
    // m_hwnd cannot be read from a control that is gone.
    bool Alive(HWND self) const { return GetWindowExtraAs<CToolTipControl>(self) == this; }
    Tool* FindTool(HWND hwnd, UINT_PTR id);
    Tool* FindKey(uintptr_t key);
    static bool Matches(const Tool& t, const TOOLINFO& ti) { return t.hwnd == ti.hwnd && t.id == ti.uId; }
    void SetText(Tool& t, LPCTSTR text);
    void Describe(const Tool& t, TOOLINFO& ti) const;
    Tool* ToolAt(HWND hwnd, POINT client);
    CRect ToolScreenRect(const Tool& t) const;
    CString TextOf(Tool& t);

    void Relay(const MSG& msg);
    void Sync();
    void Show(Tool& t, bool tracking);
    void Hide();
    void Place(const Tool& t, bool tracking);
    CSize Measure(const CString& text);
    void NotifyOwner(const Tool& t, UINT code);
    void Arm();
    void StopTimer();
    LRESULT DescribeTool(Tool* t, TOOLINFO* ti) const;

    // Messages.
    LRESULT OnActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetDelayTime(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDelayTime(WPARAM wParam, LPARAM lParam);
    LRESULT OnAddTool(WPARAM wParam, LPARAM lParam);
    LRESULT OnDelTool(WPARAM wParam, LPARAM lParam);
    LRESULT OnNewToolRect(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetToolInfo(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCurrentTool(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetToolInfo(WPARAM wParam, LPARAM lParam);
    LRESULT OnUpdateTipText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTextString(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetToolCount(WPARAM wParam, LPARAM lParam);
    LRESULT OnEnumTools(WPARAM wParam, LPARAM lParam);
    LRESULT OnHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnRelayEvent(WPARAM wParam, LPARAM lParam);
    LRESULT OnTrackActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnTrackPosition(WPARAM wParam, LPARAM lParam);
    LRESULT OnPop(WPARAM wParam, LPARAM lParam);
    LRESULT OnUpdate(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetTipBkColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetTipTextColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTipBkColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTipTextColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetMaxTipWidth(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetMaxTipWidth(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetMargin(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetMargin(WPARAM wParam, LPARAM lParam);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    int OnMouseActivate(HWND topLevel, UINT hitTest, UINT message);
    void OnMouseMove(UINT flags, CPoint point);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    std::vector<Tool> m_tools;
    // Starts at 1 because key 0 means no tool.
    uintptr_t m_nextKey = 1;
    CToolTipTiming m_timing;
    // 0 when no timer runs.
    UINT_PTR m_timer = 0;
    // The last relayed pointer position on the screen. It starts far off, so the first move counts
    // as one.
    POINT m_lastScreen{-0x7FFF, -0x7FFF};
    // The tool whose tip is up, timed or tracked; 0 for none.
    uintptr_t m_shownKey = 0;
    // Kept apart from the tool, since a callback tool stores no text and OnPaint needs it.
    CString m_shownText;
    // While set, m_timing neither shows nor hides anything and no timer is armed.
    bool m_trackActive = false;
    uintptr_t m_trackKey = 0;
    // A screen position, kept even while nothing is tracked.
    CPoint m_trackPos;
    // CLR_DEFAULT stands for the system's tooltip colour, looked up at each use; m_fg works the
    // same way.
    COLORREF m_bk = CLR_DEFAULT;
    COLORREF m_fg = CLR_DEFAULT;
    // Zero or less means that lines are not wrapped.
    int m_maxWidth = -1;
    // Space between the one-pixel frame and the text, a width for each side.
    CRect m_margin{2, 2, 2, 2};
    // Not owned: whoever sets it must keep it alive. Null means the default GUI font.
    CFont* m_font = nullptr;
};

