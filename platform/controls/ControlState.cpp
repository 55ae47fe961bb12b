/*
 * Answers the questions every control asks about its own window, such as style, id, font and line
 * height, and sends its notifications. Style, id and enabled state are read from the window at
 * each call, so no copy here can go stale; the font alone is kept in the object.
 */
#include <algorithm>

#include "platform/controls/ControlLook.h"
#include "platform/controls/ControlPrivate.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Messages.h"
#include "platform/window/Paint.h"

BEGIN_MESSAGE_MAP(CControlState, CControlWindow)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
END_MESSAGE_MAP()

LRESULT CControlState::OnGetFont(WPARAM, LPARAM)
{
    // The raw handle, not Font(): null has to reach the asker as the sign for the default font.
    return reinterpret_cast<LRESULT>(FontHandle());
}

DWORD CControlState::Style() const
{
    return static_cast<DWORD>(GetWindowLongPtr(m_hwnd, GWL_STYLE));
}

UINT CControlState::Id() const
{
    return static_cast<UINT>(GetDlgCtrlID(m_hwnd));
}

bool CControlState::Enabled() const
{
    return IsWindowEnabled(m_hwnd) != FALSE;
}

int CControlState::FontLineHeight() const
{
    CDC* dc = GetDC(m_hwnd);
    // Stands when the window yields no device context.
    int h = 16;
    if (dc) {
        CFont* old = dc->SelectObject(Font());
        h = look::LineHeight(*dc);
        // The old font goes back in before the context is released, so the control's font is not
        // left selected.
        dc->SelectObject(old);
        ReleaseDC(m_hwnd, dc);
    }
    return std::max(1, h);
}

CFont* CControlState::Font() const
{
    return m_font ? m_font : look::DefaultControlFont();
}

void CControlState::Notify(UINT code) const
{
    // SendMessage returns only after the parent's handler has run, and that handler may destroy
    // this control. A caller that goes on afterwards must test IsWindow first.
    if (HWND parent = GetParent(m_hwnd))
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(Id()), static_cast<WORD>(code)),
                    HandleToLParam(m_hwnd));
}
