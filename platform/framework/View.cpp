/*
 * Ties a view's window to its document and its frame. Creation attaches the view to the document
 * carried by the creation context, and destruction takes it out of both. Updates only invalidate
 * the window; the drawing follows in the paint message, through OnPrepareDC and then OnDraw.
 * Commands try the view's own map before the document's.
 */
#include "platform/framework/View.h"

#include "platform/framework/CmdUI.h"
#include "platform/framework/CreateContext.h"
#include "platform/framework/Document.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/window/PaintDC.h"
#include "platform/window/WindowTree.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView()
{
    if (m_pbDeleted)
        *m_pbDeleted = true;
    if (m_pDocument)
        m_pDocument->RemoveView(this);
    // The field is written directly, so no activation call reaches a view whose derived part is
    // already gone.
    if (m_hWnd) {
        if (CFrameWnd* frame = GetParentFrame(); frame && frame->m_pViewActive == this)
            frame->m_pViewActive = nullptr;
    }
}

CFrameWnd* CView::GetParentFrame() const
{
    return ::GetParentFrame(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPSIBLINGS;
    return CWnd::PreCreateWindow(cs);
}

int CView::OnCreate(LPCREATESTRUCT cs)
{
    // A failed base creation ends here, before the document has been told of the view.
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    auto* context = cs ? static_cast<CCreateContext*>(cs->lpCreateParams) : nullptr;
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

void CView::PostNcDestroy()
{
    // The view must come from the heap, and nothing may touch its members after this call.
    delete this;
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

int CView::OnMouseActivate(CWnd* topParent, UINT hitTest, UINT message)
{
    const int result = CWnd::OnMouseActivate(topParent, hitTest, message);
    if (result == MA_NOACTIVATE || result == MA_NOACTIVATEANDEAT)
        return result;
    // A click in a view makes it the frame's active view.
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() != this)
        frame->SetActiveView(this);
    return result;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView* sender, LPARAM, CObject*)
{
    // The sender is left out of the redraw. OnInitialUpdate passes a null sender, which never
    // equals this, so a view with a window is then redrawn.
    if (sender != this && m_hWnd)
        Invalidate(TRUE);
}

void CView::OnActivateView(BOOL activate, CView*, CView*)
{
    if (!activate || !m_hWnd)
        return;
    // The view takes the focus when its frame is the active window.
    CFrameWnd* frame = GetParentFrame();
    const HWND top = ::GetAncestorTopLevel(m_hWnd);
    if (frame && ::GetActiveWindow() == top)
        SetFocus();
}

void CView::OnActivateFrame(UINT, CFrameWnd*) {}

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        auto* update = nCode == CN_UPDATE_COMMAND_UI ? static_cast<CCmdUI*>(pExtra) : nullptr;
        if (!update || !update->m_bContinueRouting)
            return TRUE;
        // An update handler that asked for more routing has its request cleared before the
        // document is tried, so the document's handler has to ask anew.
        update->m_bContinueRouting = FALSE;
    }
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
