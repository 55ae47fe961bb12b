// A title drawn over whatever lies behind it: the window text centred on
// one line, dark teal over a white shadow, cut with an ellipsis when it is
// too long, in a large or a small heavy Arial. The window erases nothing.
#pragma once

#include "platform/base/Types.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/CWnd.h"

class CCaptionText : public CWnd {
    DECLARE_DYNAMIC(CCaptionText)

public:
    CFont m_largeFont;
    CFont m_smallFont;
    // Set by the owner: TRUE draws with the small font.
    BOOL m_small = FALSE;

    // The extent of the window text in the font in use, plus 1 pixel each
    // way; the window keeps its size.
    CSize SizeToText();

protected:
    CFont* FontInUse() { return m_small ? &m_smallFont : &m_largeFont; }

    int OnCreate(LPCREATESTRUCT cs);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
