/*
 * Runs the main window from class registration to teardown. Creation first builds the splitter and
 * its two views, then registers the window with the shared services, then adds the bars and starts
 * auto-save; destruction takes the registrations back before it stops the timers and closes the
 * return. In between, the message map passes private tax messages on to the active view, the bars
 * or the application, so that sender and receiver need not know each other. Commands and closing
 * first go through a commit check on the active view, which can stop them.
 */
#include "app/MainFrame.h"

#include "app/FieldLegend.h"
#include "app/FramePlacement.h"
#include "app/MainFrameIds.h"
#include "app/MainFrameViews.h"
#include "app/OpenFormView.h"
#include "app/OpenFormsExplorer.h"
#include "app/StateCommands.h"
#include "app/TaxApp.h"
#include "app/WaitDlg.h"
#include "core/FileFolders.h"
#include "core/ProgramHostServices.h"
#include "core/StateMenus.h"
#include "core/DataFile.h"
#include "core/TaxDoc.h"
#include "forms/FormDialogIds.h"
#include "interview/WindowView.h"
#include "kit/TaxMessages.h"
#include "platform/dialogs/ModalStack.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/CreateContext.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/window/Cursor.h"
#include "platform/window/PaintDC.h"
#include "platform/window/Styles.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowClass.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_QUERYENDSESSION()
    ON_WM_GETMINMAXINFO()
    ON_WM_TIMER()
    ON_WM_ENTERIDLE()
    ON_WM_ACTIVATEAPP()
    ON_WM_SIZING()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_FIELD, OnUpdateFieldIndicator)
    ON_MESSAGE(WM_TAX_FIELDSTATUS, OnFieldLegend)
    ON_MESSAGE(WM_TAX_GETCURMODULE, OnRelayToView)
    ON_MESSAGE(WM_TAX_RETURNCHANGED, OnRefundOweChanged)
    ON_MESSAGE(WM_TAX_SETFORMCAPTION, OnSetFormTitle)
    ON_MESSAGE(WM_TAX_ADDSTATES, OnAddRemoveStates)
    ON_MESSAGE(WM_TAX_SHOWWAIT, OnShowWait)
    ON_MESSAGE(WM_TAX_STATEMODULEINSTALLED, OnStateModuleInstalled)
    ON_MESSAGE(WM_TAX_QUESTIONSHOWN, OnInterviewBarUpdate)
    ON_MESSAGE(WM_TAX_IMPORTPRIORYEAR, OnImportPriorYear)
    ON_MESSAGE(WM_OFFER_NEW_STATES, OnOfferNewStates)
END_MESSAGE_MAP()

namespace {

constexpr const char* kMainWindowClass = "Veltra 2001 Main Window";
// The order counts: the field pane is index 1, which OnCreate widens and OnFieldLegend writes to.
// The length, 5, is repeated in the SetIndicators call.
constexpr UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_FIELD, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                ID_INDICATOR_SCRL};

// A tax bar: a flat tool bar with the bitmap of resource 240 and its one
// placeholder button, then given its own id.
BOOL CreateTaxBar(CToolBar& bar, CFrameWnd* frame, UINT id)
{
    const UINT placeholder = ID_TOOLBAR_PLACEHOLDER;
    if (!bar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP) ||
        !bar.LoadBitmap(IDR_MAINFRAME_TOOLBAR) || !bar.SetButtons(&placeholder, 1))
        return FALSE;
    // Until here the bar has the framework's default tool-bar id. GetTaxBar finds bars by id, so
    // the Show functions depend on this line.
    bar.SetDlgCtrlID(static_cast<int>(id));
    bar.SetSizes(CSize(30, 30), CSize(18, 18));
    bar.SetBarStyle(bar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    return TRUE;
}

// Repaints a window and everything in it.
void Repaint(CWnd* wnd)
{
    // Only invalidates: the painting itself waits for the next paint message.
    if (wnd && wnd->GetSafeHwnd())
        wnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    WNDCLASS wc;
    // Registering a class name a second time fails, so the class is registered only when the
    // lookup does not find it.
    if (!GetClassInfo(nullptr, kMainWindowClass, &wc)) {
        wc = WNDCLASS{};
        wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        // Windows takes a system colour as a background brush when it is given as the colour's
        // index plus one, which keeps index 0 apart from a null brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_WINDOW + 1));
        wc.lpszClassName = kMainWindowClass;
        if (!RegisterClass(&wc))
            return FALSE;
    }
    cs.lpszClass = kMainWindowClass;
    CClientDC screen(nullptr);
    const FramePlacement p = PlaceMainFrame(GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN),
                                            screen.GetDeviceCaps(LOGPIXELSX));
    cs.x = p.left;
    cs.y = p.top;
    cs.cx = p.width;
    cs.cy = p.height;
    // Kept here, before the window exists, because Windows can ask for the minimum size while it
    // is still creating the window.
    m_sizeMinTrack = CSize(p.width, p.height);
    return CFrameWnd::PreCreateWindow(cs);
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* info)
{
    CFrameWnd::OnGetMinMaxInfo(info);
    // Set after the base call so that the frame's own minimum is the one that stands.
    info->ptMinTrackSize.x = m_sizeMinTrack.cx;
    info->ptMinTrackSize.y = m_sizeMinTrack.cy;
}

int CMainFrame::OnCreate(LPCREATESTRUCT cs)
{
    // The base call makes the client area through OnCreateClient, so the splitter and both views
    // exist before any bar does. Handlers that reach for a bar therefore check its window first.
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    m_bAppActive = TRUE;
    // The state lists of the menu are rebuilt in this window's menu.
    SetStateMenuHost(GetMenu());
    // The modules' dialogs are owned by the main window.
    theHostServices.SetMainWindow(reinterpret_cast<uintptr_t>(m_hWnd));
    // The view switches reach this window's panes and bars while it lives.
    InstallService<IFormViewHost>(&MainFrameFormViewHost());
    InstallService<IFormsExplorerHost>(&MainFrameExplorerHost());

    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME_TOOLBAR))
        return -1;
    m_autoSave.LoadSetting();
    // The framework wants a button at least 7 pixels wider and 6 higher than its image: 44 + 7 =
    // 51 and 32 + 6 = 38, so these are the smallest buttons for the images.
    m_wndToolBar.SetSizes(CSize(51, 38), CSize(44, 32));
    if (!CreateTaxBar(m_wndFormsBar, this, ID_FORMS_BAR))
        return -1;
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kIndicators, 5))
        return -1;
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    // The bar was created visible; it stays hidden until a view that uses it asks for it.
    ShowFormsBar(FALSE);
    if (!CreateBars())
        return -1;
    // Reached only when all the bars were made; each failure above returns -1, which makes Windows
    // abandon the window.
    m_autoSave.Start();
    UINT id = 0, style = 0;
    int width = 0;
    // The framework sized the pane to its indicator string, too narrow for a legend. Id and style
    // are read so that they go back unchanged; a width of 40 becomes 280.
    m_wndStatusBar.GetPaneInfo(1, id, style, width);
    m_wndStatusBar.SetPaneInfo(1, id, style, width * 7);
    m_bmpTile.LoadFromResource("IDB_GTILE3");
    return 0;
}

BOOL CMainFrame::CreateBars()
{
    return CreateTaxBar(m_wndInterviewBar, this, ID_INTERVIEW_BAR) &&
           CreateTaxBar(m_wndSummaryBar, this, ID_SUMMARY_BAR);
}

void CMainFrame::OnDestroy()
{
    // Each registration is withdrawn only if it is still this window's, so one made by somebody
    // else since then survives. The comparisons need the window's handle and menu and so come
    // before the base call.
    if (GetStateMenuHost() == GetMenu())
        SetStateMenuHost(nullptr);
    if (theHostServices.GetMainWindow() == reinterpret_cast<uintptr_t>(m_hWnd))
        theHostServices.SetMainWindow(0);
    if (&TheService<IFormViewHost>() == &MainFrameFormViewHost())
        InstallService<IFormViewHost>(nullptr);
    if (&TheService<IFormsExplorerHost>() == &MainFrameExplorerHost())
        InstallService<IFormsExplorerHost>(nullptr);
    CFrameWnd::OnDestroy();
    // Auto-save stops before the return file is closed, so no later tick finds the file gone.
    m_autoSave.Stop();
    m_stateOffer.Stop();
    theReturnFile.Close(TRUE);
    m_bmpTile.Release();
}

void CMainFrame::OnClose()
{
    // Returning without the base call leaves the window open, since it is the base handler that
    // goes on to close it.
    if (!CommitBeforeClose(GetActiveView()))
        return;
    CFrameWnd::OnClose();
}

BOOL CMainFrame::OnQueryEndSession()
{
    // FALSE tells Windows that the program does not agree to the session ending.
    if (!CommitBeforeEndSession(GetActiveView()))
        return FALSE;
    return CFrameWnd::OnQueryEndSession();
}

// A modal window over the frame (the wait window while a return opens)
// has nothing left to do.
void CMainFrame::OnEnterIdle(UINT /*why*/, CWnd* /*who*/) { theApp.NoteModalIdle(); }

void CMainFrame::OnTimer(UINT_PTR id)
{
    // Every id but the offer's counts as an auto-save tick, so a further timer on this window
    // needs a branch of its own.
    if (id == NEW_STATE_TIMER_ID)
        m_stateOffer.ShowWhenFree();
    else
        m_autoSave.OnTimer();
}

void CMainFrame::OnActivateApp(BOOL active, DWORD threadId)
{
    // Set before the offer is told, since IsAppActive and IsProgramActive answer from this flag.
    m_bAppActive = active;
    CFrameWnd::OnActivateApp(active, threadId);
    if (active)
        m_stateOffer.OnAppActivated();
}

LRESULT CMainFrame::OnOfferNewStates(WPARAM, LPARAM)
{
    m_stateOffer.ShowWhenFree();
    return 0;
}

void CMainFrame::OnSizing(UINT side, LPRECT rect)
{
    if (CView* view = GetActiveView())
        view->SendMessage(WM_TAX_FRAMESIZING, 0, 0);
    CFrameWnd::OnSizing(side, rect);
}

BOOL CMainFrame::OnQueryNewPalette()
{
    Repaint(this);
    // With no popup open, Windows returns the frame itself; the comparison keeps it from being
    // repainted twice.
    CWnd* popup = CWnd::FromHandle(GetLastActivePopup(m_hWnd));
    if (popup && popup != this)
        Repaint(popup);
    return CFrameWnd::OnQueryNewPalette();
}

void CMainFrame::OnPaletteChanged(CWnd* changer)
{
    CFrameWnd::OnPaletteChanged(changer);
    CWnd* popup = CWnd::FromHandle(GetLastActivePopup(m_hWnd));
    for (CWnd* own : {static_cast<CWnd*>(this), popup}) {
        // A palette change made by the frame, the popup or one of their children is not answered
        // with a repaint: that could realize the palette again and send this message round in a
        // loop.
        if (own && changer && (changer == own || own->IsChild(changer)))
            return;
    }
    Repaint(this);
    if (popup && popup != this)
        Repaint(popup);
}

// The framework disables a pane that has no update handler, and a disabled pane does not show its
// text.
void CMainFrame::OnUpdateFieldIndicator(CCmdUI* cmdUI) { cmdUI->Enable(TRUE); }

LRESULT CMainFrame::OnFieldLegend(WPARAM, LPARAM lParam)
{
    m_wndStatusBar.SetPaneText(1, FieldLegendText(reinterpret_cast<CTaxField*>(lParam)), TRUE);
    return 1;
}

LRESULT CMainFrame::OnRelayToView(WPARAM, LPARAM)
{
    CView* view = GetActiveView();
    // With no active view the answer is 0.
    return view ? view->SendMessage(WM_TAX_GETCURMODULE, 0, 0) : 0;
}

LRESULT CMainFrame::OnRefundOweChanged(WPARAM, LPARAM)
{
    for (CWnd* bar : {static_cast<CWnd*>(&m_wndFormsBar), static_cast<CWnd*>(&m_wndInterviewBar),
                      static_cast<CWnd*>(&m_wndSummaryBar)}) {
        if (bar->GetSafeHwnd())
            bar->SendMessage(WM_TAX_RETURNCHANGED, 0, 0);
    }
    return 1;
}

LRESULT CMainFrame::OnSetFormTitle(WPARAM, LPARAM lParam)
{
    // The forms bar's caption joins with the bars' contents.
    m_strFormTitle = lParam ? reinterpret_cast<const char*>(lParam) : "";
    // The title is stored above in either case; a null lParam empties it.
    if (m_wndFormsBar.GetSafeHwnd())
        m_wndFormsBar.SetTitle(m_strFormTitle);
    return 1;
}

LRESULT CMainFrame::OnAddRemoveStates(WPARAM wParam, LPARAM)
{
    theApp.AddRemoveStates(LOWORD(wParam));
    return 1;
}

LRESULT CMainFrame::OnShowWait(WPARAM, LPARAM)
{
    CTaxDoc* document = theApp.GetDocument();
    // An untitled return gets no wait window. DoModal runs its own message loop and returns only
    // when the window closes; meanwhile its idle messages reach OnEnterIdle.
    if (document && !IsUntitledReturn(document->GetPathName())) {
        CWaitDlg wait(this);
        wait.DoModal();
    }
    return 1;
}

LRESULT CMainFrame::OnStateModuleInstalled(WPARAM wParam, LPARAM)
{
    OfferInstalledState(LOWORD(wParam));
    return 1;
}

LRESULT CMainFrame::OnInterviewBarUpdate(WPARAM wParam, LPARAM lParam)
{
    // Only a wParam of 1 is passed on; other values are still answered with 1 but leave the bar
    // alone.
    if (wParam == 1 && m_wndInterviewBar.GetSafeHwnd())
        m_wndInterviewBar.SendMessage(WM_TAX_QUESTIONSHOWN, wParam, lParam);
    return 1;
}

LRESULT CMainFrame::OnImportPriorYear(WPARAM, LPARAM)
{
    theApp.OfferImportAfterNewReturn();
    return 0;
}

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // TRUE reports the command as dealt with, so nothing further is routed. The low word of wParam
    // is the command id.
    if (!PrepareCommand(LOWORD(wParam), GetActiveView(), TheService<IStateMenuActions>()))
        return TRUE;
    return CFrameWnd::OnCommand(wParam, lParam);
}

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo)
{
    // Normal routing runs first for every id. The framework greys a menu entry for which no
    // handler is reported, so TRUE is returned for the state entries even when routing found none.
    const BOOL handled = CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    return IsStateMenuCommand(nID) ? TRUE : handled;
}

void CMainFrame::WinHelp(DWORD_PTR, UINT)
{
    // The requested topic and command are ignored.
    SendMessage(WM_COMMAND, ID_HELP_PROGRAM_HELP, 0);
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context)
{
    // The frame gives the area left over by the bars to the child with this id, which is how the
    // splitter comes to fill the client area.
    if (!m_wndSplitter.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    // The lower row takes the remainder, so the two heights add up exactly: 601 gives 270 above
    // and 331 below.
    const int top = TopPaneHeight(cs->cy);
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
    // Shown without activation, so the keyboard focus stays in the view where the user is typing.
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
    // The command is a toggle, so it is sent only when the bar shows; sent to a hidden bar it
    // would bring the bar up. The style bit is the bar's own and holds even while the frame is
    // hidden.
    CWnd* bar = GetControlBar(AFX_IDW_STATUS_BAR);
    if (bar && (bar->GetStyle() & WS_VISIBLE))
        SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
}

void CMainFrame::ShowStatusBar()
{
    CWnd* bar = GetControlBar(AFX_IDW_STATUS_BAR);
    if (bar && !(bar->GetStyle() & WS_VISIBLE))
        bar->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
}
