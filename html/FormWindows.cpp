/*
 * Lets the keyboard focus walk through a page's edits and lists. PageControlDlgCode claims the
 * keys so that they arrive in OnKeyDown, where MoveFocusByKey sends the page window a move request
 * and Default runs only for keys it did not take.
 */
#include "html/FormWindows.h"

#include "html/HTMLWnd.h"
#include "kit/TaxMessages.h"
#include "platform/window/Keys.h"
#include "platform/window/Messages.h"

namespace {

bool KeyDown(int key)
{
    // The high bit of GetKeyState tells that the key is down; the low bit is only its toggle
    // state.
    return (GetKeyState(key) & 0x8000) != 0;
}

}  // namespace

UINT PageControlDlgCode(UINT defaultCode)
{
    if (KeyDown(VK_TAB) || KeyDown(VK_RETURN))
        return defaultCode | DLGC_WANTALLKEYS;
    return defaultCode;
}

BOOL MoveFocusByKey(CWnd* control, UINT key)
{
    WPARAM direction = 0;
    if (key == VK_TAB)
        direction = KeyDown(VK_SHIFT) ? 1 : 0;
    else if (key != VK_RETURN)
        return FALSE;
    if (CWnd* page = control->GetParent())
        page->SendMessage(WM_TAX_MOVEFOCUS, direction, reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
    // The key counts as used even when there is no parent to ask, so callers do not pass it to
    // Default.
    return TRUE;
}

void ScrollControlIntoView(CWnd* control)
{
    CWnd* parent = control->GetParent();
    if (auto* page = dynamic_cast<CHTMLWnd*>(parent))
        page->ScrollChildIntoView(control);
}

BEGIN_MESSAGE_MAP(CFormEdit, CEdit)
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

UINT CFormEdit::OnGetDlgCode()
{
    return PageControlDlgCode(static_cast<UINT>(Default()));
}

void CFormEdit::OnKeyDown(UINT key, UINT, UINT)
{
    // Ctrl+Enter in a text area makes its line break as a character.
    if (key == VK_RETURN && (GetStyle() & ES_MULTILINE) && KeyDown(VK_CONTROL))
        return;
    if (!MoveFocusByKey(this, key))
        Default();
}

void CFormEdit::OnChar(UINT ch, UINT, UINT)
{
    // Tab and Enter already acted as key presses, so their characters are dropped here. Ctrl+Enter
    // arrives as a line feed, not a carriage return, and so gets through.
    if (ch == '\t' || ch == '\r')
        return;
    Default();
}

void CFormEdit::OnSetFocus(CWnd*)
{
    // The default handling completes the focus change before the page scrolls.
    Default();
    ScrollControlIntoView(this);
}

BEGIN_MESSAGE_MAP(CFormComboBox, CComboBox)
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

UINT CFormComboBox::OnGetDlgCode()
{
    return PageControlDlgCode(static_cast<UINT>(Default()));
}

void CFormComboBox::OnKeyDown(UINT key, UINT, UINT)
{
    if (!MoveFocusByKey(this, key))
        Default();
}

void CFormComboBox::OnSetFocus(CWnd*)
{
    Default();
    ScrollControlIntoView(this);
}
