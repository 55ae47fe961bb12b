/*
 * Ties a DC to a window's pixels for as long as the object lives: the constructors attach it, the
 * destructors end the paint or unregister it. When no window is found, drawing goes to
 * NowhereImage() instead.
 */
#include "platform/window/PaintDC.h"

#include "platform/window/CWnd.h"
#include "platform/window/WindowSystem.h"

namespace {

void PrepareOrNowhere(CDC& dc, HWND hwnd, bool client)
{
    if (WindowNode* node = NodeOf(hwnd)) {
        PrepareWindowDC(dc, node, client, nullptr);
        return;
    }
    dc.AttachImage(NowhereImage());
}

}  // namespace

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr)
{
    WindowNode* node = NodeOf(m_hWnd);
    if (!node || !BeginPaintOn(node, *this, &m_ps)) {
        // Leaves rcPaint empty, while hdc still names this DC.
        m_ps = PAINTSTRUCT{};
        m_ps.hdc = this;
        AttachImage(NowhereImage());
    }
}

CPaintDC::~CPaintDC()
{
    EndPaintOn(m_hWnd, this);
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr)
{
    PrepareOrNowhere(*this, m_hWnd, true);
}

CClientDC::~CClientDC()
{
    UnregisterWindowDC(this);
}

CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr)
{
    PrepareOrNowhere(*this, m_hWnd, false);
}

CWindowDC::~CWindowDC()
{
    UnregisterWindowDC(this);
}
