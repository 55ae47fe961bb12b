/*
 * Draws two kinds of bevelled box, each as two strokes: left and top edges with one pen, then
 * right and bottom with another, going on from the corner where the first stroke ended.
 * DrawControlFrame fills its box white and uses black on any one-bit device. DrawFrame leaves the
 * inside alone and turns black only while the document is printing to such a device. Both select
 * the previous pen back before their local pens are destroyed.
 */
#include "html/Frames.h"

#include "html/HTMLDocument.h"
#include "html/SelectBack.h"

namespace {

constexpr COLORREF kLightGrey = 0xC0C0C0;

}  // namespace

BOOL IsMonochromeDevice(CDC* dc)
{
    return dc && dc->GetDeviceCaps(BITSPIXEL) == 1 && dc->GetDeviceCaps(PLANES) == 1;
}

void DrawControlFrame(CDC* dc, int left, int top, int right, int bottom)
{
    const bool mono = IsMonochromeDevice(dc);
    CRect box(left, top, right, bottom);
    dc->FillSolidRect(&box, RGB(255, 255, 255));
    CPen shadow(PS_INSIDEFRAME, mono ? 1 : 2, mono ? RGB(0, 0, 0) : GetSysColor(COLOR_BTNSHADOW));
    CPen* previous = dc->SelectObject(&shadow);
    // The right and bottom coordinates lie just outside the box, so those edges run at right - 1
    // and bottom - 1.
    dc->MoveTo(left, bottom - 1);
    dc->LineTo(left, top);
    dc->LineTo(right - 1, top);
    CPen light(PS_INSIDEFRAME, 2, kLightGrey);
    if (!mono)
        dc->SelectObject(&light);
    dc->LineTo(right - 1, bottom - 1);
    dc->LineTo(left, bottom - 1);
    dc->SelectObject(PenToSelectBack(previous));
}

BOOL CHTMLDocument::IsLightPage() const
{
    const COLORREF white = RGB(255, 255, 255);
    if (m_printing || PlainColor(m_backgroundColor) == white)
        return TRUE;
    // A background given as the system window colour's index.
    return m_backgroundColor == COLOR_WINDOW && GetSysColor(COLOR_WINDOW) == white;
}

BOOL CHTMLDocument::IsMonochromePrinting(CDC* dc) const
{
    return m_printing && IsMonochromeDevice(dc);
}

void CHTMLDocument::DrawFrame(CDC* dc, int left, int top, int right, int bottom, BOOL raised)
{
    const bool light = IsLightPage();
    const bool mono = IsMonochromePrinting(dc);
    COLORREF topLeft;
    COLORREF bottomRight;
    if (mono) {
        topLeft = bottomRight = RGB(0, 0, 0);
    } else {
        // A sunken frame swaps the two colours of a raised one: on a white page, raised FALSE
        // gives a button-shadow top left and a light grey bottom right.
        topLeft = raised ? (light ? kLightGrey : GetSysColor(COLOR_BTNHIGHLIGHT)) : GetSysColor(COLOR_BTNSHADOW);
        bottomRight = raised ? GetSysColor(COLOR_BTNSHADOW) : (light ? kLightGrey : GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    // Read before the first SelectObject, which replaces the caller's pen.
    const CPen* current = dc->GetCurrentPen();
    const int style = current ? current->Style() : PS_SOLID;
    const int width = current ? current->Width() : 1;
    CPen first(style, width, topLeft);
    CPen second(style, width, bottomRight);
    CPen* previous = dc->SelectObject(&first);
    dc->MoveTo(left, bottom);
    dc->LineTo(left, top);
    dc->LineTo(right, top);
    dc->SelectObject(&second);
    dc->LineTo(right, bottom);
    dc->LineTo(left, bottom);
    dc->SelectObject(PenToSelectBack(previous));
}
