// The main window: a single-document frame whose client is a splitter of
// two rows, the main view on top (the interview, the forms view, the forms
// explorer or a report, swapped in place) and the pane view below, with
// the tool bar, the three tax bars and the status bar around them.
#pragma once

#include "platform/base/Types.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/SplitterWnd.h"

// Control-bar ids of the tax bars (the tool bar and the status bar keep the
// framework's).
constexpr UINT ID_FORMS_BAR = 59402;
constexpr UINT ID_INTERVIEW_BAR = 59403;
constexpr UINT ID_SUMMARY_BAR = 59404;

class CMainFrame : public CFrameWnd {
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
    // The tax bar's window, or null while it does not exist.
    CWnd* GetTaxBar(UINT id) { return GetControlBar(id); }

    // Whether the program is the active application (TRUE from creation).
    BOOL IsAppActive() const { return m_bAppActive; }

protected:
    // Row 0 takes the creation context's view (the interview view) at 0.45
    // of the height, truncated; row 1 the pane view with the rest.
    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;

    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();

    CSplitterWnd m_wndSplitter;
    BOOL m_bAppActive = FALSE;

    DECLARE_MESSAGE_MAP()
};
