// The main window's side of switching the top pane to the forms view and
// the forms explorer: the views made in the splitter's top row, the pane
// view told, and the bars that go with each.
#include "app/MainFrameViews.h"

#include "app/MainFrame.h"
#include "app/OpenFormView.h"
#include "app/OpenFormsExplorer.h"
#include "app/TaxApp.h"
#include "app/TaxDocTemplate.h"
#include "core/TaxDoc.h"
#include "forms/FormsExpView.h"
#include "forms/FormsExpModel.h"
#include "forms/FormsView.h"
#include "interview/WindowView.h"
#include "kit/TaxMessages.h"
#include "platform/framework/CreateContext.h"
#include "platform/window/Cursor.h"
#include "platform/window/WindowFlags.h"

namespace {

CCreateContext ContextFor(CMainFrame* frame, const CRuntimeClass* viewClass)
{
    CCreateContext context;
    context.m_pNewViewClass = viewClass;
    context.m_pCurrentDoc = frame->GetActiveDocument();
    // The frame finds its document through its active view, so with none active the application's
    // document steps in.
    if (!context.m_pCurrentDoc)
        context.m_pCurrentDoc = theApp.GetDocument();
    context.m_pNewDocTemplate = theApp.m_pDocTemplate;
    // Recorded as it is at this moment, which is why callers build the context before they delete
    // the old view.
    context.m_pLastView = frame->GetActiveView();
    context.m_pCurrentFrame = frame;
    return context;
}

CWindowView* PaneView(CMainFrame* frame)
{
    CSplitterWnd& splitter = frame->GetSplitter();
    // The lower pane may be missing or of another class; both give null, and callers then skip the
    // pane.
    if (!splitter.GetSafeHwnd() || splitter.GetRowCount() < 2)
        return nullptr;
    return DYNAMIC_DOWNCAST(CWindowView, splitter.GetPane(1, 0));
}

// The top row gets the whole rectangle's height; the splitter and the
// frame lay out anew.
void Settle(CMainFrame* frame, CWnd* view, const CRect& rect)
{
    // SWP_NOZORDER makes the null first argument meaningless, and redrawing is held back because
    // the layouts below move the view again.
    view->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOREDRAW);
    frame->GetSplitter().SetRowInfo(0, rect.Height(), 0);
    frame->GetSplitter().RecalcLayout();
    frame->RecalcLayout();
}

// Swaps the top view in two steps: a Create function replaces the view and measures the client
// area, then the matching Show function completes it. The forms view gets its address and first
// update in the Show step, the explorer already in the Create step, where its failure can still be
// reported.
class CMainFrameViews final : public IFormViewHost, public IFormsExplorerHost {
public:
    // IFormViewHost
    const FormAddress* GetLocation() override
    {
        CMainFrame* frame = theApp.GetMainFrame();
        CWnd* top = frame ? frame->GetTopView() : nullptr;
        if (!top)
            return nullptr;
        // The view answers with a pointer carried in the message result; a view that does not
        // handle the message yields 0 and so null.
        return reinterpret_cast<const FormAddress*>(top->SendMessage(WM_TAX_GETLOCATION, 0, 0));
    }
    BOOL CreateFormView() override
    {
        CMainFrame* frame = theApp.GetMainFrame();
        if (!frame)
            return FALSE;
        CWaitCursor wait;
        CSplitterWnd& splitter = frame->GetSplitter();
        // The lower pane's view may be the active one. Activating the top view first makes it the
        // one that the context records and that is hidden before deletion.
        if (auto* top = DYNAMIC_DOWNCAST(CView, frame->GetTopView()))
            frame->SetActiveView(top);
        frame->GetClientRect(&m_rect);
        CCreateContext context = ContextFor(frame, RUNTIME_CLASS(CFormsView));
        if (CView* active = frame->GetActiveView())
            active->ShowWindow(SW_HIDE);
        // A splitter pane must be empty before a view can be created in it. From here the old view
        // is gone, even if making the new one fails.
        splitter.DeleteView(0, 0);
        const BOOL made =
            splitter.CreateView(0, 0, RUNTIME_CLASS(CFormsView), CSize(m_rect.Width(), m_rect.Height()), &context);
        if (CWindowView* pane = PaneView(frame))
            pane->SendMessage(WM_TAX_LAYOUTPANE, 0, 0);
        // After a failure ShowFormView finds no forms view and returns early, so the bars are set
        // here; after a success they wait for ShowFormView.
        if (!made)
            ShowFormViewBars(frame);
        return made;
    }
    void ShowFormView(const FormAddress& address, int historyIndex) override
    {
        CMainFrame* frame = theApp.GetMainFrame();
        auto* view = frame ? DYNAMIC_DOWNCAST(CFormsView, frame->GetTopView()) : nullptr;
        if (!view)
            return;
        CWaitCursor wait;
        // Address and history index are in place before WM_INITIALUPDATE, so the view's first
        // update can already use them.
        view->m_address = address;
        frame->SetActiveView(view);
        view->m_wndForm.m_nHistoryIndex = historyIndex;
        view->SetWindowPos(nullptr, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(),
                           SWP_NOZORDER | SWP_NOREDRAW);
        view->SendMessage(WM_INITIALUPDATE, 0, 0);
        // Row 0 asks for the full client height: with a client 600 high it wants all 600, ahead of
        // the lower row.
        frame->GetSplitter().SetRowInfo(0, m_rect.Height(), 0);
        frame->GetSplitter().RecalcLayout();
        frame->RecalcLayout();
        if (CDocument* document = frame->GetActiveDocument())
            document->UpdateFrameCounts();
        ShowFormViewBars(frame);
    }

    // IFormsExplorerHost
    void HideStatusBar() override
    {
        if (CMainFrame* frame = theApp.GetMainFrame())
            frame->HideStatusBar();
    }
    BOOL IsExplorerShown() override
    {
        CMainFrame* frame = theApp.GetMainFrame();
        // FALSE also when there is no main window.
        return frame && DYNAMIC_DOWNCAST(CFormsExpView, frame->GetTopView()) != nullptr;
    }
    BOOL CreateExplorer(const FormAddress& start, BOOL stateMode) override
    {
        CMainFrame* frame = theApp.GetMainFrame();
        if (!frame)
            return FALSE;
        CSplitterWnd& splitter = frame->GetSplitter();
        frame->GetClientRect(&m_rect);
        CCreateContext context = ContextFor(frame, RUNTIME_CLASS(CFormsExpView));
        splitter.DeleteView(0, 0);
        const BOOL made =
            splitter.CreateView(0, 0, RUNTIME_CLASS(CFormsExpView), CSize(m_rect.Width(), m_rect.Height()), &context);
        // Done whether or not the explorer was made, since the old top view is gone either way.
        if (CWindowView* pane = PaneView(frame)) {
            pane->SendMessage(WM_TAX_LAYOUTPANE, 0, 0);
            // A form still open in the lower pane is closed and the pane's two buttons are hidden
            // with it; without a form window there is nothing to close.
            if (pane->m_wndForm.GetSafeHwnd()) {
                pane->m_wndForm.SendMessage(WM_TAX_CLOSEFORM, 0, 0);
                pane->m_btnForm.ShowWindow(SW_HIDE);
                pane->m_btnHelp.ShowWindow(SW_HIDE);
            }
        }
        // A failed creation and a view of the wrong class end alike, with FALSE.
        auto* view = made ? DYNAMIC_DOWNCAST(CFormsExpView, splitter.GetPane(0, 0)) : nullptr;
        if (!view)
            return FALSE;
        // Mode and start address must be set before the WM_INITIALUPDATE below. Without stateMode
        // the view keeps the mode it was constructed with.
        if (stateMode)
            view->m_nMode = EXP_MODE_STATE_REVIEW;
        frame->SetActiveView(view);
        view->m_addrStart = start;
        view->SendMessage(WM_INITIALUPDATE, 0, 0);
        Settle(frame, view, m_rect);
        return TRUE;
    }
    void ShowExplorer(int historyIndex) override
    {
        CMainFrame* frame = theApp.GetMainFrame();
        auto* view = frame ? DYNAMIC_DOWNCAST(CFormsExpView, frame->GetTopView()) : nullptr;
        if (!view)
            return;
        view->m_nHistoryIndex = historyIndex;
        frame->ShowInterviewBar(FALSE);
        frame->ShowFormsBar(FALSE);
        frame->ShowSummaryBar(TRUE);
        // The bar functions lay out only when their bar exists, and ShowFormsBar not at all, so
        // the final layout is made here in any case.
        frame->RecalcLayout();
        view->Invalidate();
        view->UpdateWindow();
    }

private:
    static void ShowFormViewBars(CMainFrame* frame)
    {
        frame->ShowSummaryBar(FALSE);
        frame->ShowInterviewBar(FALSE);
        frame->ShowFormsBar(TRUE);
        // RDW_UPDATENOW paints the bar at once, before the layout below, instead of waiting for
        // the message loop.
        if (CWnd* bar = frame->GetTaxBar(ID_FORMS_BAR))
            bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        frame->GetSplitter().ShowWindow(SW_SHOW);
        frame->RecalcLayout();
        frame->ShowStatusBar();
    }

    // The frame's client area as measured by the last Create call. ShowFormView uses it without
    // measuring again, so CreateFormView has to come first.
    CRect m_rect;
};

}  // namespace

namespace {
CMainFrameViews& Views()
{
    // One object made on first use serves both interfaces. Its address stays the same, which lets
    // CMainFrame::OnDestroy tell whether the installed hosts are still these.
    static CMainFrameViews views;
    return views;
}
}  // namespace

IFormViewHost& MainFrameFormViewHost() { return Views(); }
IFormsExplorerHost& MainFrameExplorerHost() { return Views(); }
