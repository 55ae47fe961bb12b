#include "app/MainFrame.h"

#include "core/ProgramHostServices.h"
#include "core/StateMenus.h"
#include "interview/WindowView.h"
#include "platform/framework/CreateContext.h"
#include "platform/window/Styles.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

int CMainFrame::OnCreate(LPCREATESTRUCT cs)
{
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    m_bAppActive = TRUE;
    // The state lists of the menu are rebuilt in this window's menu.
    SetStateMenuHost(GetMenu());
    // The modules' dialogs are owned by the main window.
    theHostServices.SetMainWindow(reinterpret_cast<uintptr_t>(m_hWnd));
    return 0;
}

void CMainFrame::OnDestroy()
{
    if (GetStateMenuHost() == GetMenu())
        SetStateMenuHost(nullptr);
    if (theHostServices.GetMainWindow() == reinterpret_cast<uintptr_t>(m_hWnd))
        theHostServices.SetMainWindow(0);
    CFrameWnd::OnDestroy();
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context)
{
    if (!m_wndSplitter.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    const int top = static_cast<int>(cs->cy * 0.45);
    if (!m_wndSplitter.CreateView(0, 0, context ? context->m_pNewViewClass : nullptr, CSize(cs->cx, top), context))
        return FALSE;
    return m_wndSplitter.CreateView(1, 0, RUNTIME_CLASS(CWindowView), CSize(cs->cx, cs->cy - top), context);
}

CWnd* CMainFrame::GetTopView() const
{
    if (!m_wndSplitter.GetSafeHwnd() || m_wndSplitter.GetRowCount() < 1)
        return nullptr;
    return m_wndSplitter.GetPane(0, 0);
}

void CMainFrame::ShowFormsBar(BOOL show)
{
    if (CWnd* bar = GetTaxBar(ID_FORMS_BAR))
        bar->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CMainFrame::ShowInterviewBar(BOOL show)
{
    if (CWnd* bar = GetTaxBar(ID_INTERVIEW_BAR)) {
        bar->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
        RecalcLayout(TRUE);
    }
}

void CMainFrame::ShowSummaryBar(BOOL show)
{
    if (CWnd* bar = GetTaxBar(ID_SUMMARY_BAR)) {
        bar->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
        RecalcLayout(TRUE);
    }
}

void CMainFrame::HideStatusBar()
{
    CWnd* bar = GetControlBar(AFX_IDW_STATUS_BAR);
    if (bar && (bar->GetStyle() & WS_VISIBLE))
        SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
}
