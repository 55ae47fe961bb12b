/*
 * Supplies the base behaviour of page controls and the lookups by which the text flow finds them
 * at a marker position. The base creates no window itself: drawing, sizing and content methods are
 * empty here, and the methods that use the window first check that a live one exists. Size and
 * place are set separately, ApplySize leaving the position alone and PlaceWindow the size. The
 * array passes window sizes on to the flow.
 */
#include "html/FormControl.h"

#include <algorithm>

#include "html/HTMLDocument.h"
#include "html/HTMLPageWindow.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/window/WindowFlags.h"

CFormControl::CFormControl(CHTMLDocument* document, int position, const CHTMLAttributeList& attributes,
                           CHTMLForm* form)
    : m_position(position), m_document(document), m_form(form)
{
    CHTMLAttribute a;
    if (attributes.Find(TOKEN_VALUE, &a))
        m_value = a.text;
    if (attributes.Find(TOKEN_NAME, &a))
        m_name = a.text;
}

CFormControl::~CFormControl()
{
    // The window may already be gone, for instance destroyed with its parent, and HasWindow then
    // skips the call. The CWnd object itself is freed afterwards by m_window.
    if (HasWindow())
        m_window->DestroyWindow();
}

CWnd* CFormControl::PageWindowOf(const CHTMLDocument* document)
{
    IHTMLPageWindow* page = document ? document->GetPageWindow() : nullptr;
    CWnd* window = page ? page->GetControlParent() : nullptr;
    // The handle is tested as well as the pointer, so a page window that is already destroyed
    // counts as none.
    return window && ::IsWindow(window->GetSafeHwnd()) ? window : nullptr;
}

UINT CFormControl::FreeControlId(CWnd* page)
{
    UINT id = 100;
    // With ids 100 and 101 taken this stops at 102; without a page it stops at once and gives 100.
    while (page && page->GetDlgItem(static_cast<int>(id)))
        ++id;
    return id;
}

CFont* CFormControl::WindowFont() const
{
    CFont* font = HasWindow() ? m_window->GetFont() : nullptr;
    return font ? font : static_cast<CFont*>(GetStockObject(SYSTEM_FONT));
}

void CFormControl::ApplySize(int cx, int cy, BOOL growByBorder)
{
    if (!HasWindow())
        return;
    if (growByBorder) {
        // The border is what the window has beyond its client area.
        CRect window;
        CRect client;
        m_window->GetWindowRect(&window);
        m_window->GetClientRect(&client);
        // A window 104 wide with a client area 100 wide adds 4, so the requested cx ends up as the
        // client width.
        cx += window.Width() - client.Width();
        cy += window.Height() - client.Height();
    }
    m_window->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}

void CFormControl::Draw(CDC*, int, int) {}

void CFormControl::Reset() {}

void CFormControl::SizeWindow(CDC*) {}

BOOL CFormControl::GetWindowSize(CSize* size) const
{
    if (!HasWindow())
        return FALSE;
    CRect rect;
    m_window->GetWindowRect(&rect);
    *size = rect.Size();
    return TRUE;
}

void CFormControl::PlaceWindow(int x, int y, BOOL show)
{
    if (!HasWindow())
        return;
    // This has to be read before SetWindowPos shows the window; afterwards the window would count
    // as visible and the redraw below would be skipped.
    const bool appearing = show && !m_window->IsWindowVisible();
    m_window->SetWindowPos(nullptr, x, y, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : 0));
    // The page is drawn before its controls are shown and clips them, so a
    // control shown without being redrawn would never appear.
    if (appearing)
        m_window->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

void CFormControl::SetClickPoint(CPoint) {}

void CFormControl::AddOption(const CString&, const CString&, BOOL) {}

void CFormControl::AddLine(const CString&) {}

CFormControl* CFormControlArray::ControlAt(int position) const
{
    // The first match wins if two controls stand at the same position.
    for (CFormControl* control : m_controls)
        if (control->GetPosition() == position)
            return control;
    return nullptr;
}

int CFormControlArray::WidthAt(int position) const
{
    const CFormControl* control = ControlAt(position);
    CSize size;
    // A result of -1 keeps a missing control or window apart from a window of zero width.
    if (!control || !control->GetWindowSize(&size))
        return -1;
    return size.cx;
}

int CFormControlArray::HeightAt(int position, BOOL* baseline) const
{
    const CFormControl* control = ControlAt(position);
    CSize size;
    if (!control || !control->GetWindowSize(&size))
        return -1;
    if (baseline)
        *baseline = control->IsOnBaseline();
    return size.cy;
}

int CFormControlArray::CharsToNextControl(int position) const
{
    int distance = kNoControl;
    for (const CFormControl* control : m_controls)
        if (control->GetPosition() >= position)
            distance = std::min(distance, control->GetPosition() - position);
    return distance;
}

ControlMeasures MeasureControlFont(CDC* dc)
{
    return {dc->GetTextExtent("A").cx, dc->GetTextExtent("X").cy};
}
