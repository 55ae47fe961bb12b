/*
 * Carries out on the main frame what the report view asks for: swapping the view in the top pane,
 * switching bars and caption, and recording history. The frame is fetched through theApp at each
 * use, and the methods that fetch it do nothing, or return null or an empty string, when there is
 * none. ShowReportBars and RestoreCaption are a pair: the first returns the caption it replaced,
 * which the second can put back.
 */
#include "app/ReportViewHost.h"

#include <memory>

#include "app/AppCommandIds.h"
#include "app/MainFrame.h"
#include "app/TaxApp.h"
#include "app/TaxDocTemplate.h"
#include "core/HistoryItem.h"
#include "core/InterviewPage.h"
#include "core/TaxDoc.h"
#include "interview/WindowView.h"
#include "kit/TaxMessages.h"
#include "output/ReportView.h"
#include "platform/framework/CreateContext.h"
#include "platform/framework/View.h"

CReportViewHost theReportViewHost;

void CTaxApp::OpenReport(int reportType, BOOL noHistory) { CReportView::OpenReport(reportType, noHistory); }

CWnd* CReportViewHost::GetTopView() { return theApp.GetTopView(); }

void CReportViewHost::HideStatusBar()
{
    if (CMainFrame* frame = theApp.GetMainFrame())
        frame->HideStatusBar();
}

// Puts a new view of the given class into the top pane and returns it, or null when there is no
// frame or the view could not be made. The creation context is filled in while the old view still
// exists; then the old view is deleted, the lower pane's form closed and the new view created,
// activated and laid out.
CView* CReportViewHost::ReplaceTopView(const CRuntimeClass* viewClass)
{
    CMainFrame* frame = theApp.GetMainFrame();
    if (!frame)
        return nullptr;
    CCreateContext context;
    context.m_pNewViewClass = viewClass;
    context.m_pCurrentDoc = frame->GetActiveDocument();
    // The frame may have no active document; the application's own then serves the new view.
    if (!context.m_pCurrentDoc)
        context.m_pCurrentDoc = theApp.GetDocument();
    context.m_pNewDocTemplate = theApp.m_pDocTemplate;
    context.m_pLastView = frame->GetActiveView();
    context.m_pCurrentFrame = frame;

    CSplitterWnd& splitter = frame->GetSplitter();
    // The pane has to be empty before CreateView fills it. A failure further down returns null
    // without bringing the old view back.
    splitter.DeleteView(0, 0);
    // A lower pane exists only with more than one row. With a single row the cast gets null and
    // yields null, so the block is skipped.
    if (auto* pane = DYNAMIC_DOWNCAST(CWindowView, splitter.GetRowCount() > 1 ? splitter.GetPane(1, 0) : nullptr)) {
        pane->SendMessage(WM_TAX_LAYOUTPANE);
        if (pane->m_wndForm.GetSafeHwnd()) {
            pane->m_wndForm.SendMessage(WM_TAX_CLOSEFORM);
            pane->m_btnForm.EnableWindow(FALSE);
            pane->m_btnHelp.EnableWindow(FALSE);
        }
    }
    CRect client;
    frame->GetClientRect(&client);
    if (!splitter.CreateView(0, 0, viewClass, client.Size(), &context))
        return nullptr;
    auto* view = DYNAMIC_DOWNCAST(CView, splitter.GetPane(0, 0));
    if (!view)
        return nullptr;
    frame->SetActiveView(view);
    view->OnInitialUpdate();
    // The top row asks for the whole client height, with 0 as its minimum, which leaves the lower
    // row no height of its own. The new sizes take effect only with RecalcLayout.
    splitter.SetRowInfo(0, client.Height(), 0);
    splitter.RecalcLayout();
    return view;
}

void CReportViewHost::ReopenInterview()
{
    // The page the interview showed last, else its home page; restored as
    // Back restores one, which records nothing.
    InterviewPage request;
    if (const InterviewPage* last = theApp.GetPageStack().back()) {
        request.m_strScript = last->m_strScript;
        request.m_strName = last->m_strName;
        request.m_strParentRef = last->m_strParentRef;
        request.m_strForm = last->m_strForm;
    } else {
        MakePageRequest(request, "IV_USInterview", "HomePage");
        request.m_strParentRef = "None";
    }
    theApp.OpenInterview(&request, 1, TRUE, 0);
}

CString CReportViewHost::ShowReportBars(const CString& caption)
{
    CMainFrame* frame = theApp.GetMainFrame();
    if (!frame)
        return CString();
    frame->ShowFormsBar(FALSE);
    frame->ShowInterviewBar(FALSE);
    const CString before = frame->GetSummaryBar().SetCaption(caption);
    frame->ShowSummaryBar(TRUE);
    // The layout is computed once, after all three bars have their final visibility; the top view
    // is then painted at once instead of waiting for the message loop.
    frame->RecalcLayout();
    if (CWnd* top = frame->GetTopView())
        top->UpdateWindow();
    return before;
}

void CReportViewHost::RestoreCaption(const CString& caption)
{
    if (CMainFrame* frame = theApp.GetMainFrame())
        frame->GetSummaryBar().SetCaption(caption);
}

void CReportViewHost::AddReportHistory(int reportType, const CString& title)
{
    // The report type is narrowed to one byte, so it must lie in 0 to 255; 256 would be stored as
    // 0.
    auto item = std::make_unique<CHistoryItem>(CHistoryItem::HK_REPORT, static_cast<uint8_t>(reportType));
    item->m_strTitle = title;
    item->m_strModule = "FEDERAL";
    const int index = theApp.AddHistory(std::move(item));
    if (index >= 0)
        theApp.SetHistoryIndex(index);
}

void CReportViewHost::GoBack()
{
    // Posted rather than sent: the command runs from the message loop after the caller has
    // returned, so a view asking to go back is not replaced in the middle of its own code.
    if (CMainFrame* frame = theApp.GetMainFrame())
        frame->PostMessage(WM_COMMAND, ID_GO_BACK, 0);
}

void CReportViewHost::OpenFormsExplorer() { theApp.OpenFormsExplorer(nullptr, FALSE, FALSE); }
