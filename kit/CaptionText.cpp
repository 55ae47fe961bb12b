/*
 * Draws a title straight onto what is already on the screen, shadow first and text over it.
 * OnCreate makes both fonts, and FontInUse picks one at each measurement or paint, so m_small can
 * be switched later, though the owner must then ask for the repaint.
 */
#include "kit/CaptionText.h"

#include "kit/CaptionStyle.h"
#include "kit/FramePalette.h"
#include "platform/window/PaintDC.h"

IMPLEMENT_DYNAMIC(CCaptionText, CWnd)

BEGIN_MESSAGE_MAP(CCaptionText, CWnd)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

int CCaptionText::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    if (!CreateCaptionFont(m_largeFont, -16) || !CreateCaptionFont(m_smallFont, -13))
        return -1;
    return 0;
}

CSize CCaptionText::SizeToText()
{
    CClientDC dc(this);
    CFont* old = dc.SelectObject(FontInUse());
    const CSize extent = dc.GetTextExtent(GetWindowText());
    if (old)
        dc.SelectObject(old);
    return CSize(extent.cx + 1, extent.cy + 1);
}

BOOL CCaptionText::OnEraseBkgnd(CDC*)
{
    // TRUE claims the erasing is done, which keeps the picture behind the letters.
    return TRUE;
}

void CCaptionText::OnPaint()
{
    CPaintDC dc(this);
    CPalette* oldPalette = nullptr;
    if (CPalette* palette = GetFramePalette()) {
        // Both text colours are palette-relative, so the palette is selected and realized before
        // they are used.
        oldPalette = dc.SelectPalette(palette, FALSE);
        dc.RealizePalette();
    }
    CFont* old = dc.SelectObject(FontInUse());
    dc.SetBkMode(TRANSPARENT);
    const CString text = GetWindowText();
    // DT_NOPREFIX shows an ampersand in the title as it is instead of underlining the next letter.
    constexpr UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_NOCLIP;
    CRect client;
    GetClientRect(&client);
    CRect shadow = client;
    shadow.OffsetRect(1, 1);
    dc.SetTextColor(kCaptionShadowColor);
    dc.DrawText(text, &shadow, format);
    dc.SetTextColor(kCaptionTextColor);
    dc.DrawText(text, &client, format);
    if (old)
        dc.SelectObject(old);
    if (oldPalette)
        dc.SelectPalette(oldPalette, FALSE);
}

void CCaptionText::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // The text is centred, so a new size moves it and the whole window needs redrawing.
    Invalidate(TRUE);
}

void CCaptionText::OnDestroy()
{
    CWnd::OnDestroy();
    if (m_largeFont.IsCreated())
        m_largeFont.DeleteObject();
    if (m_smallFont.IsCreated())
        m_smallFont.DeleteObject();
}
