/*
 * Carries the page printer's drawing calls to a DC, cleaning the arguments on the way: null text
 * becomes empty, sizes are clamped, colours lose their top byte and formats are masked.
 * Construction saves the DC's state and destruction restores it, so fonts, colours and modes set
 * in between don't outlast the canvas. SetTaxPageMapping is separate and sets the coordinates the
 * drawing is measured in.
 */
#include "output/DCPageCanvas.h"

#include <algorithm>

#include "core/module/TaxPrinter.h"

namespace {

// The formats a library may ask for; the rest could change what the DC
// does with the rectangle (DT_CALCRECT, DT_MODIFYSTRING).
constexpr uint32_t kAllowedFormats = PAGE_TEXT_CENTER | PAGE_TEXT_RIGHT | PAGE_TEXT_VCENTER | PAGE_TEXT_BOTTOM |
                                     PAGE_TEXT_WORDBREAK | PAGE_TEXT_SINGLELINE | PAGE_TEXT_END_ELLIPSIS;

const char* OrEmpty(const char* text) { return text ? text : ""; }

}  // namespace

CDCPageCanvas::CDCPageCanvas(CDC& dc) : m_dc(dc), m_nSavedAtStart(dc.SaveDC())
{
    m_dc.SetBkMode(TRANSPARENT);
}

CDCPageCanvas::~CDCPageCanvas()
{
    // The DC must not keep one of our fonts selected once they are gone.
    if (m_nSavedAtStart > 0)
        m_dc.RestoreDC(m_nSavedAtStart);
}

// When the font can't be created, the one selected before stays in use. Earlier fonts are kept
// too, because Restore can bring one of them back into the DC.
void CDCPageCanvas::SelectFont(const char* face, int32_t height, int32_t weight)
{
    auto font = std::make_unique<CFont>();
    const int h = std::clamp<int32_t>(height, 1, 100000);
    const int w = std::clamp<int32_t>(weight, 0, 1000);
    // A negative height asks for the character height rather than the cell height; 0 or less is
    // clamped to 1 and so passed as -1.
    if (!font->CreateFont(-h, 0, 0, 0, w, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                          DEFAULT_QUALITY, DEFAULT_PITCH, OrEmpty(face)))
        return;
    m_dc.SelectObject(font.get());
    m_fonts.push_back(std::move(font));
}

void CDCPageCanvas::SetTextColor(uint32_t rgb)
{
    m_dc.SetTextColor(static_cast<COLORREF>(rgb & 0xFFFFFF));
}

void CDCPageCanvas::TextAt(int32_t x, int32_t y, const char* text)
{
    m_dc.TextOut(x, y, CString(OrEmpty(text)));
}

int32_t CDCPageCanvas::TextInRect(int32_t left, int32_t top, int32_t right, int32_t bottom, const char* text,
                                  uint32_t format)
{
    CRect rect(left, top, right, bottom);
    // DT_NOPREFIX keeps an ampersand in the text as a printed character instead of an underline
    // mark.
    return m_dc.DrawText(CString(OrEmpty(text)), &rect, (format & kAllowedFormats) | DT_NOPREFIX);
}

void CDCPageCanvas::GetTextExtent(const char* text, int32_t* width, int32_t* height)
{
    const CSize size = m_dc.GetTextExtent(CString(OrEmpty(text)));
    if (width)
        *width = size.cx;
    if (height)
        *height = size.cy;
}

void CDCPageCanvas::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, uint32_t rgb)
{
    // Width 0, which negative widths become, gives a line one device pixel wide under any mapping.
    CPen pen(PS_SOLID, std::max<int32_t>(width, 0), static_cast<COLORREF>(rgb & 0xFFFFFF));
    CPen* old = m_dc.SelectObject(&pen);
    m_dc.MoveTo(x1, y1);
    m_dc.LineTo(x2, y2);
    // The pen has to leave the DC before it is destroyed at the end of the function.
    m_dc.SelectObject(old);
}

void CDCPageCanvas::FrameRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width, uint32_t rgb)
{
    CPen pen(PS_SOLID, std::max<int32_t>(width, 0), static_cast<COLORREF>(rgb & 0xFFFFFF));
    CPen* oldPen = m_dc.SelectObject(&pen);
    // The null brush leaves what is already drawn inside the frame visible.
    CGdiObject* oldBrush = m_dc.SelectStockObject(NULL_BRUSH);
    m_dc.Rectangle(left, top, right, bottom);
    m_dc.SelectObject(oldBrush);
    m_dc.SelectObject(oldPen);
}

void CDCPageCanvas::FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t rgb)
{
    const CRect rect(left, top, right, bottom);
    m_dc.FillSolidRect(&rect, static_cast<COLORREF>(rgb & 0xFFFFFF));
}

int32_t CDCPageCanvas::Save()
{
    return m_dc.SaveDC();
}

void CDCPageCanvas::Restore(int32_t saved)
{
    // Only states saved through this canvas, never the one it started from.
    if (saved > m_nSavedAtStart)
        m_dc.RestoreDC(saved);
}

void SetTaxPageMapping(CDC& dc, CTaxPrinter& printer, int logPixelsX, int logPixelsY, int horzRes, int vertRes)
{
    int32_t orgX = 0, orgY = 0, extX = 0, extY = 0;
    printer.GetPageMapping(logPixelsX, logPixelsY, horzRes, vertRes, &orgX, &orgY, &extX, &extY);
    // The mode comes first, as the fixed mapping modes ignore extents. A window extent of 8500
    // over 2550 pixels puts x = 1000, from origin 0, at pixel 300. Zero extents are replaced by 1
    // because the mapping divides by the window extent.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(orgX, orgY);
    dc.SetWindowExt(extX != 0 ? extX : 1, extY != 0 ? extY : 1);
    dc.SetViewportOrg(0, 0);
    dc.SetViewportExt(horzRes != 0 ? horzRes : 1, vertRes != 0 ? vertRes : 1);
}
