// A tooltip that a dialog shows on demand under one of its edits, to say
// why an entry was refused: each edit is a tool with the whole window as
// its area; the dialog changes the tool's text and makes the tip appear at
// once, and it goes after its delay or when asked. The pointer passing
// over the tip does not hide it.
#pragma once

#include "platform/base/Types.h"
#include "platform/controls/ToolTip.h"

class CTrackToolTip : public CToolTipCtrl {
    DECLARE_DYNAMIC(CTrackToolTip)

public:
    // Extra tool flag of the edits' tools, beside TTF_IDISHWND | TTF_CENTERTIP.
    static constexpr UINT kToolFlags = 0x80000003u;
    static constexpr int kDefaultDelay = 2000;

    // Creates the control, activates it and sets its delays to 2000 ms.
    virtual BOOL Create(CWnd* parent);
    // No initial delay; the tip stays, and a tip for another tool follows,
    // after ms.
    void SetDelays(int ms);
    // The whole window becomes a tool with an empty text.
    BOOL AddWindowTool(CWnd* wnd);
    void UpdateText(CWnd* wnd, LPCTSTR text);
    // Shows the window's tip now, as if the pointer had come to rest just
    // inside the window's top-left corner; again after an earlier tip of
    // the same window went, with its delay started anew. Pop (of the base
    // class) hides it.
    void TrackUnder(CWnd* wnd);

protected:
    void OnMouseMove(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
