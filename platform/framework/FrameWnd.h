// The frame window: a top-level window with a menu bar, accelerators,
// control bars along the top and bottom and one client window (a view or a
// splitter, id AFX_IDW_PANE_FIRST) in between.
//
//   class CMainFrame : public CFrameWnd {
//       DECLARE_DYNCREATE(CMainFrame)
//   protected:
//       int OnCreate(LPCREATESTRUCT cs);   // CFrameWnd::OnCreate first, then the bars
//       BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
//       DECLARE_MESSAGE_MAP()
//   };
//
// LoadFrame(id) takes the title from the first field of string id, the
// menu and accelerator table of resource id, and builds the client from
// the creation context (OnCreateClient makes one view of the context's
// view class; a splitter is made by overriding it).
//
// Commands (menu, accelerators, bar buttons, or WM_COMMAND sent from code)
// reach OnCommand; a command whose update handlers disable it is dropped
// there. OnCmdMsg then routes it to the active view (which passes it on to
// its document), the frame's own map and the application, the first
// handler taking it. Menu items are updated through the same route when
// their popup opens and bar children on idle; a command nobody handles is
// greyed.
#pragma once

#include <memory>

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/controls/Accelerators.h"
#include "platform/controls/Menu.h"
#include "platform/controls/MenuBar.h"
#include "platform/framework/CreateContext.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/window/CWnd.h"

class CCmdUI;
class CDocument;
class CView;

// Frame styles, in the low word that top-level windows leave free.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;   // the document's title joins the frame's
constexpr DWORD FWS_PREFIXTITLE = 0x00004000;  // "<document> - <application>" (always so here)

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)

public:
    CFrameWnd();
    ~CFrameWnd() override;

    static const CRect rectDefault;

    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parent = nullptr, CCreateContext* context = nullptr);
    // menuName: a menu resource (MAKEINTRESOURCE or "#n"), or null.
    virtual BOOL Create(LPCTSTR className, LPCTSTR title, DWORD style = WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CWnd* parent = nullptr, LPCTSTR menuName = nullptr,
                        DWORD exStyle = 0, CCreateContext* context = nullptr);
    using CWnd::Create;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // The client: by default one view of the context's class.
    virtual BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);
    // A view of the context's class as a child with that id; null on failure.
    CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);

    // Places the bars (children with control-bar ids, in creation order,
    // each taking its height from what is left) and the client window.
    virtual void RecalcLayout(BOOL notify = TRUE);
    // Lays out at the next idle time instead of now.
    void DelayRecalcLayout(BOOL notify = TRUE);

    // Makes a first view the active one, sends WM_INITIALUPDATE to every
    // view and shows the frame (the main window with the application's
    // m_nCmdShow, the first time).
    virtual void InitialUpdateFrame(CDocument* doc, BOOL makeVisible);
    // Shows and activates the frame; -1 shows it as it was (restored when
    // minimised).
    virtual void ActivateFrame(int cmdShow = -1);

    CView* GetActiveView() const { return m_pViewActive; }
    // The old view hears OnActivateView(FALSE), the new one TRUE, when
    // notify is set.
    void SetActiveView(CView* view, BOOL notify = TRUE);
    virtual CDocument* GetActiveDocument();

    // Title: "<document> - <title>" while FWS_ADDTOTITLE and a document is
    // active, else the title alone.
    CString m_strTitle;
    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(const char* title) { m_strTitle = title ? title : ""; }
    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    void UpdateFrameTitleForDocument(const char* docName);

    // Menu bar and accelerators.
    CMenu* GetMenu() const { return m_menu.get(); }
    CMenuBar* GetMenuBar() { return m_wndMenuBar.GetSafeHwnd() ? &m_wndMenuBar : nullptr; }
    // Replaces the menu (null removes the bar); the frame owns it.
    void SetMenu(std::unique_ptr<CMenu> menu);
    BOOL LoadAccelTable(UINT resourceId);
    HACCEL m_hAccelTable = nullptr;
    // Runs the update handlers of a popup's items, as when it opens.
    void UpdateMenuItems(CMenu* popup);
    // Menu items are greyed when no handler takes their command.
    BOOL m_bAutoMenuEnable = TRUE;

    // The message pane of the status bar: "Ready" when idle, the prompt of
    // a menu item or bar child while it is pointed at.
    void SetMessageText(const char* text);
    void SetMessageText(UINT id);
    // The prompt of a command: its string up to the line break.
    virtual void GetMessageString(UINT id, CString& message) const;
    // The status bar (the child with id AFX_IDW_STATUS_BAR), or null.
    CWnd* GetMessageBar();
    UINT m_nIDTracking = 0;
    UINT m_nIDLastMessage = 0;

    // Control bars by id; shown or hidden with a new layout.
    CWnd* GetControlBar(UINT id);
    void ShowControlBar(CWnd* bar, BOOL show, BOOL delay);
    BOOL OnBarCheck(UINT id);
    void OnUpdateControlBarMenu(CCmdUI* cmdUI);

    // The tip of a bar child: its string after the line break.
    virtual BOOL GetToolTipText(UINT id, CString& tip) const;

    // Every help request of the framework ends here, on the main window:
    // the Help command (ID_HELP, ID_DEFAULT_HELP, ID_HELP_FINDER,
    // ID_HELP_INDEX) of any frame. The default shows nothing; a program
    // with help of its own overrides it.
    virtual void WinHelp(DWORD_PTR data, UINT command = HELP_CONTEXT);
    void OnHelp();
    void OnHelpFinder();
    // The help context of a frame: its resource id above HID_BASE_RESOURCE.
    UINT m_nIDHelp = 0;

    // While a print preview replaces the client, its window.
    CWnd* m_pPreviewView = nullptr;
    BOOL IsInPreviewMode() const { return m_pPreviewView != nullptr; }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // Set while the frame exists; cleared by the destructor (creation
    // helpers watch it, because a frame whose creation fails deletes
    // itself).
    bool* m_pbDeleted = nullptr;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnNcDestroy();
    void OnClose();
    BOOL OnQueryEndSession();
    void OnEndSession(BOOL ending);
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(CWnd* oldWnd);
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnInitMenuPopup(WPARAM wParam, LPARAM lParam);
    LRESULT OnMenuSelect(WPARAM wParam, LPARAM lParam);
    LRESULT OnExitMenuLoop(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnPopMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnRecalcParent(WPARAM wParam, LPARAM lParam);
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    BOOL OnCreateHelper(LPCREATESTRUCT cs, CCreateContext* context);
    void SetMessageBarText(const CString& text);

    CView* m_pViewActive = nullptr;
    std::unique_ptr<CMenu> m_menu;
    CMenuBar m_wndMenuBar;
    std::unique_ptr<CAcceleratorTable> m_accel;
    bool m_bLayoutDue = false;
    bool m_bInRecalcLayout = false;
    bool m_bFirstShowDone = false;

    friend class CView;
};

// The frame a window lives in (not the window itself), or null.
CFrameWnd* GetParentFrame(const CWnd* wnd);

// A menu of the resource script as a menu tree; null when there is none.
std::unique_ptr<CMenu> LoadMenuResource(UINT id);
std::unique_ptr<CMenu> LoadMenuResource(LPCTSTR name);
// An accelerator table of the resource script; null when there is none.
std::unique_ptr<CAcceleratorTable> LoadAcceleratorResource(UINT id);
