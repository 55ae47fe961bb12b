#include "kit/TrackToolTip.h"

IMPLEMENT_DYNAMIC(CTrackToolTip, CToolTipCtrl)

BEGIN_MESSAGE_MAP(CTrackToolTip, CToolTipCtrl)
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

BOOL CTrackToolTip::Create(CWnd* parent)
{
    if (!CToolTipCtrl::Create(parent, 0))
        return FALSE;
    Activate(TRUE);
    SetDelays(kDefaultDelay);
    return TRUE;
}

void CTrackToolTip::SetDelays(int ms)
{
    SetDelayTime(TTDT_INITIAL, 0);
    SetDelayTime(TTDT_AUTOPOP, ms);
    SetDelayTime(TTDT_RESHOW, ms);
}

BOOL CTrackToolTip::AddWindowTool(CWnd* wnd)
{
    if (!wnd || !AddTool(wnd, "", nullptr, 0))
        return FALSE;
    TOOLINFO info;
    if (!GetToolInfo(info, wnd, 0))
        return FALSE;
    info.uFlags = kToolFlags;
    SetToolInfo(&info);
    return TRUE;
}

void CTrackToolTip::UpdateText(CWnd* wnd, LPCTSTR text)
{
    UpdateTipText(text, wnd, 0);
}

void CTrackToolTip::TrackUnder(CWnd* wnd)
{
    if (!wnd || !wnd->GetSafeHwnd())
        return;
    CRect r;
    wnd->GetWindowRect(&r);
    if (CWnd* parent = wnd->GetParent())
        parent->ScreenToClient(&r);
    // The pointer leaves every tool first: a tip that went on its timer or
    // by Pop would otherwise come back only after a real pointer left the
    // window, and the next refused entry in it would show nothing.
    MSG away{};
    away.hwnd = GetSafeHwnd();
    away.message = WM_MOUSEMOVE;
    RelayEvent(&away);
    MSG msg{};
    msg.hwnd = wnd->GetSafeHwnd();
    msg.message = WM_MOUSEMOVE;
    msg.lParam = MAKELPARAM(r.left + 1, r.top + 1);
    RelayEvent(&msg);
    Update();
}

// The pointer over the tip leaves it where it is.
void CTrackToolTip::OnMouseMove(UINT, CPoint)
{
}
