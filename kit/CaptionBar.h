// A title inside the program's bars and windows: a child window that tiles
// its own background (the warm tile when active, the plain dark green
// when not) and draws its window text in heavy Arial, dark teal over a
// white shadow. It can size itself to the text.
//
// The owner sets the members directly: active before creation; the owner
// font (with use owner font) after it, to draw larger text.
#pragma once

#include "kit/DIBitmap.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/CWnd.h"

class CCaptionBar : public CWnd {
    DECLARE_DYNAMIC(CCaptionBar)

public:
    CFont m_titleFont;
    CFont m_ownerFont;
    BOOL m_useOwnerFont = FALSE;
    CDIBitmap m_background;
    BOOL m_active = FALSE;

    // Resizes the window (no move, no z-order change, no activation) to the
    // text's extent in the font in use, plus 1 pixel each way for the
    // shadow.
    void SizeToText();

protected:
    CFont* FontInUse() { return m_useOwnerFont ? &m_ownerFont : &m_titleFont; }

    int OnCreate(LPCREATESTRUCT cs);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
