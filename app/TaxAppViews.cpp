// Switching the main views: the interview in the top pane, and both panes
// anew for every return opened.
#include "app/MainFrame.h"
#include "app/TaxApp.h"
#include "app/TaxDocTemplate.h"
#include "core/TaxDoc.h"
#include "core/InterviewPage.h"
#include "interview/TaxView.h"
#include "interview/WindowView.h"
#include "kit/TaxMessages.h"
#include "platform/framework/CreateContext.h"
#include "platform/framework/View.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowFlags.h"
#include "platform/window/WindowTree.h"

namespace {

// The document falls back to the application's own when the frame reports no active one. The
// splitter passes the result on to the view it creates.
CCreateContext ContextFor(CMainFrame* frame, const CRuntimeClass* viewClass, CTaxApp& app)
{
    CCreateContext context;
    context.m_pNewViewClass = viewClass;
    context.m_pCurrentDoc = frame->GetActiveDocument();
    if (!context.m_pCurrentDoc)
        context.m_pCurrentDoc = app.GetDocument();
    context.m_pNewDocTemplate = app.m_pDocTemplate;
    context.m_pLastView = frame->GetActiveView();
    context.m_pCurrentFrame = frame;
    return context;
}

// The client rectangle of the active view (the frame's without one).
CRect ActiveViewRect(CMainFrame* frame)
{
    CRect rect;
    if (CView* view = frame->GetActiveView())
        view->GetClientRect(&rect);
    else
        frame->GetClientRect(&rect);
    return rect;
}

// A pane that is not a CView, or a null one, leaves the frame's active view as it was.
void SetActive(CMainFrame* frame, CWnd* wnd)
{
    if (auto* view = DYNAMIC_DOWNCAST(CView, wnd))
        frame->SetActiveView(view);
}

}  // namespace

CWnd* CTaxApp::GetTopView()
{
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->GetTopView() : nullptr;
}

// With a CTaxView already in the top pane, the page is just sent to it and the layout stays as it
// is. Otherwise row 0 is rebuilt around a new CTaxView. SendMessage returns after the view has
// handled the message, so callers may pass a request that lives on their stack.
void CTaxApp::OpenInterview(InterviewPage* request, WORD back, BOOL relayout, WORD branch)
{
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    frame->HideStatusBar();
    // The low word carries back and the high word branch: back 0 with branch 1 gives 0x10000.
    const WPARAM goWord = MAKEWPARAM(back, branch);
    const LPARAM page = reinterpret_cast<LPARAM>(request);
    if (CWnd* top = frame->GetTopView(); DYNAMIC_DOWNCAST(CTaxView, top)) {
        top->SendMessage(WM_TAX_GOTOQUESTION, goWord, page);
        return;
    }

    // Measured before DeleteView, because the active view may be the very one that is destroyed.
    const CRect rect = ActiveViewRect(frame);
    CSplitterWnd& splitter = frame->GetSplitter();
    CCreateContext context = ContextFor(frame, RUNTIME_CLASS(CTaxView), *this);
    splitter.DeleteView(0, 0);
    if (splitter.CreateView(0, 0, RUNTIME_CLASS(CTaxView), CSize(rect.Width(), rect.Height()), &context)) {
        CWnd* view = splitter.GetPane(0, 0);
        SetActive(frame, view);
        // A call with back 0 and relayout FALSE, as after a failed open, takes this branch: the
        // page is remembered and then gone to. With back 0 and relayout set, the page is
        // remembered and WM_INITIALUPDATE follows in place of WM_TAX_GOTOQUESTION.
        if (back || !relayout) {
            view->SendMessage(WM_TAX_REMEMBERPAGE, back, page);
            view->SendMessage(WM_TAX_GOTOQUESTION, goWord, page);
        } else {
            view->SendMessage(WM_TAX_REMEMBERPAGE, 0, page);
            splitter.SetRowInfo(0, rect.Height(), 0);
            view->SendMessage(WM_INITIALUPDATE, 0, 0);
            view->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                               SWP_NOZORDER | SWP_NOREDRAW);
        }
        splitter.RecalcLayout();
        frame->RecalcLayout();
    }
    // Reached even when CreateView failed, so the bars end up in their interview arrangement
    // either way.
    frame->HideStatusBar();
    frame->ShowSummaryBar(FALSE);
    frame->ShowFormsBar(FALSE);
    frame->ShowInterviewBar(TRUE);
    frame->RecalcLayout();
}

// Replaces both panes: viewClass goes on top and a CWindowView below. No page is sent here; the
// caller has to supply one.
void CTaxApp::OpenWindowView(const CRuntimeClass* viewClass)
{
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    const CRect rect = ActiveViewRect(frame);
    CSplitterWnd& splitter = frame->GetSplitter();
    CCreateContext context = ContextFor(frame, viewClass, *this);
    const CSize size(rect.Width(), rect.Height());
    splitter.DeleteView(0, 0);
    const BOOL top = splitter.CreateView(0, 0, viewClass, size, &context);
    splitter.DeleteView(1, 0);
    const BOOL pane = splitter.CreateView(1, 0, RUNTIME_CLASS(CWindowView), size, &context);
    // Both panes are attempted before either result is looked at, so one failure still leaves the
    // other pane rebuilt, but without activation or a new layout.
    if (!top || !pane)
        return;
    CWnd* view = splitter.GetPane(0, 0);
    SetActive(frame, view);
    view->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_SHOWWINDOW);
    // SetRowInfo just stores the wanted height; the RecalcLayout calls after it apply it.
    splitter.SetRowInfo(0, rect.Height(), 0);
    splitter.RecalcLayout();
    frame->RecalcLayout();
}
