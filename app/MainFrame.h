// The main window: a single-document frame whose client is a splitter of
// two rows, the main view on top (the interview, the forms view, the forms
// explorer or a report, swapped in place) and the pane view below, with
// the tool bar, the three tax bars and the status bar around them.
//
// Every command first has the view store its pending entry (a refused
// entry drops the command); the state menus' entries run here; the
// auto-save timer, the field legend of the status bar, the relays between
// views and bars, and the offer of state modules installed meanwhile.
#pragma once

#include "app/AutoSave.h"
#include "app/FormsBar.h"
#include "app/InterviewBar.h"
#include "app/NewStateOffer.h"
#include "app/SummaryBar.h"
#include "app/TaxStatusBar.h"
#include "app/TaxToolBar.h"
#include "kit/DIBitmap.h"
#include "platform/base/Types.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/SplitterWnd.h"
#include "platform/framework/StatusBar.h"
#include "platform/framework/ToolBar.h"

// Control-bar ids of the tax bars (the tool bar and the status bar keep the
// framework's).
constexpr UINT ID_FORMS_BAR = 59402;
constexpr UINT ID_INTERVIEW_BAR = 59403;
constexpr UINT ID_SUMMARY_BAR = 59404;

class CMainFrame : public CFrameWnd, public IAutoSaveFrame {
    DECLARE_DYNCREATE(CMainFrame)

public:
    CMainFrame();
    ~CMainFrame() override;

    // The view in the top pane, or null while it has none.
    CWnd* GetTopView() const;
    CSplitterWnd& GetSplitter() { return m_wndSplitter; }

    // The tax bars, each shown or hidden only when it exists. The forms bar
    // leaves the layout to the caller; the other two lay the frame out anew.
    void ShowFormsBar(BOOL show);
    void ShowInterviewBar(BOOL show);
    void ShowSummaryBar(BOOL show);
    // The status bar is shown only with the forms view: hides it through
    // the framework's toggle when it shows.
    void HideStatusBar();
    // The forms view's status bar: shown through the status bar's toggle
    // when it is hidden.
    void ShowStatusBar();
    // The tax bar's window, or null while it does not exist.
    CWnd* GetTaxBar(UINT id) { return GetControlBar(id); }
    CInterviewBar& GetInterviewBar() { return m_wndInterviewBar; }
    CFormsBar& GetFormsBar() { return m_wndFormsBar; }
    CSummaryBar& GetSummaryBar() { return m_wndSummaryBar; }
    CTaxToolBar& GetToolBar() { return m_wndToolBar; }

    // Whether the program is the active application (TRUE from creation).
    BOOL IsAppActive() const { return m_bAppActive; }
    // The background tile the program's dialogs paint with; not loaded
    // when the bitmap is missing.
    CDIBitmap* GetTileBitmap() { return &m_bmpTile; }

    // IAutoSaveFrame
    CWnd* GetTimerWindow() override { return this; }
    CDocument* GetReturnDocument() override { return GetActiveDocument(); }
    BOOL IsProgramActive() override { return m_bAppActive; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The state menus' entries are never greyed: they run in OnCommand.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo) override;
    // Every help request becomes Help > Program Help.
    void WinHelp(DWORD_PTR data, UINT command = HELP_CONTEXT) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CAutoSaveTimer m_autoSave{*this};
    CNewStateOffer m_stateOffer{*this};

protected:
    // Row 0 takes the creation context's view (the interview view) at 0.45
    // of the height, truncated; row 1 the pane view with the rest.
    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
    // The interview bar and the summary bar.
    BOOL CreateBars();

    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnClose();
    BOOL OnQueryEndSession();
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnTimer(UINT_PTR id);
    void OnEnterIdle(UINT why, CWnd* who);
    void OnActivateApp(BOOL active, DWORD threadId);
    void OnSizing(UINT side, LPRECT rect);
    BOOL OnQueryNewPalette();
    void OnPaletteChanged(CWnd* changer);
    void OnUpdateFieldIndicator(CCmdUI* cmdUI);
    LRESULT OnFieldLegend(WPARAM wParam, LPARAM lParam);
    LRESULT OnRelayToView(WPARAM wParam, LPARAM lParam);
    LRESULT OnRefundOweChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFormTitle(WPARAM wParam, LPARAM lParam);
    LRESULT OnAddRemoveStates(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowWait(WPARAM wParam, LPARAM lParam);
    LRESULT OnStateModuleInstalled(WPARAM wParam, LPARAM lParam);
    LRESULT OnInterviewBarUpdate(WPARAM wParam, LPARAM lParam);
    LRESULT OnImportPriorYear(WPARAM wParam, LPARAM lParam);
    LRESULT OnOfferNewStates(WPARAM wParam, LPARAM lParam);

    CSplitterWnd m_wndSplitter;
    CInterviewBar m_wndInterviewBar;
    CFormsBar m_wndFormsBar;
    CTaxStatusBar m_wndStatusBar;
    CSummaryBar m_wndSummaryBar;
    CSize m_sizeMinTrack;  // the first size, the smallest the frame may be made
    BOOL m_bAppActive = FALSE;
    CDIBitmap m_bmpTile;
    CTaxToolBar m_wndToolBar;
    CString m_strFormTitle;  // the forms bar's title, until the bar has its caption

    DECLARE_MESSAGE_MAP()
};
