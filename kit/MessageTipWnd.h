// The one-line tip beside a field that tells why an entry was refused: a
// bordered box in the tooltip colours holding one message, sized to its
// text. The owner places it beside the field and shows it; it never takes
// the focus (it is disabled and is shown without activation). The message
// is the window text.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/window/CWnd.h"

class CMessageTipWnd : public CWnd {
    DECLARE_DYNAMIC(CMessageTipWnd)

public:
    // Space between the border and the text on every side.
    static constexpr int kMargin = 2;

    // A hidden child (WS_CHILD | WS_DISABLED | WS_BORDER) with no text.
    BOOL Create(const RECT& rect, CWnd* parent, UINT id);
    // Sets the text and sizes the tip to it (no move, no redraw, no
    // activation); does not show it.
    void ShowMessage(LPCTSTR text);
    // TRUE: on top of its siblings, shown without activation and drawn at
    // once; FALSE: hidden.
    void Show(BOOL show);

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};
