/*
 * Runs a frame window: it loads the menu, accelerators and title, creates the first view, arranges
 * the bars around it and routes commands. LoadFrame leads through Create to OnCreate, which builds
 * the menu bar and client before the window call returns; InitialUpdateFrame then picks the active
 * view and shows the frame. The active view is the pivot for titles, focus, commands and closing.
 * Layout and status text can be marked as due and are brought up to date by the idle handler. A
 * frame deletes itself once its window is gone, so it must live on the heap and not be touched
 * after DestroyWindow.
 */
#include "platform/framework/FrameWnd.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/framework/CmdUI.h"
#include "platform/framework/ControlBar.h"
#include "platform/framework/Document.h"
#include "platform/framework/View.h"
#include "platform/framework/WinApp.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/ResourceTables.h"
#include "platform/window/WindowTree.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
    ON_WM_CLOSE()
    ON_WM_QUERYENDSESSION()
    ON_WM_ENDSESSION()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopup)
    ON_MESSAGE(WM_MENUSELECT, OnMenuSelect)
    ON_MESSAGE(WM_EXITMENULOOP, OnExitMenuLoop)
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_POPMESSAGESTRING, OnPopMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_RECALCPARENT, OnRecalcParent)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_COMMAND(ID_DEFAULT_HELP, OnHelp)
    ON_COMMAND(ID_HELP_FINDER, OnHelpFinder)
    ON_COMMAND(ID_HELP_INDEX, OnHelpFinder)
    ON_COMMAND_EX_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

// The flag, when set, tells code still running on the stack that the frame no longer exists.
CFrameWnd::~CFrameWnd()
{
    if (m_pbDeleted)
        *m_pbDeleted = true;
    // The menu bar shows our menu: it goes first.
    m_wndMenuBar.DestroyWindow();
}

namespace {

// The text before the first line break, or all of it: "Open a file\nOpen" gives "Open a file".
// GetToolTipText takes the rest of the same string.
CString FirstField(const CString& text)
{
    const int end = text.Find('\n');
    return end < 0 ? text : text.Left(end);
}

// The resource is a flat list in depth-first order. The index is shared by reference, so a
// submenu's call uses up its own items and the caller goes on behind them. For File, Open, Exit
// (end), Help (end), About (end), the File call reads items 1 and 2, Help's call reads item 4, and
// Help's own end mark then finishes the top level.
void AppendMenuItems(CMenu& menu, const MenuResourceItem* items, int count, int& index)
{
    constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED;
    while (index < count) {
        const MenuResourceItem& item = items[index++];
        // Taken before the recursion, because a popup's end mark belongs to the popup's own level
        // and not to the items inside it.
        const bool last = (item.flags & MFR_END) != 0;
        if (item.flags & MF_POPUP) {
            auto sub = std::make_unique<CMenu>();
            AppendMenuItems(*sub, items, count, index);
            menu.AppendMenu(MF_POPUP | (item.flags & kStateBits), std::move(sub), item.text);
        } else if (item.flags & MF_SEPARATOR) {
            menu.AppendMenu(MF_SEPARATOR);
        } else {
            menu.AppendMenu(MF_STRING | (item.flags & kStateBits), item.id, item.text);
        }
        if (last)
            return;
    }
}

// Null for a missing resource, but an empty menu for one without items. The loop resumes after an
// end mark at the top level, so entries behind it are still added.
std::unique_ptr<CMenu> MenuFrom(const MenuResource* resource)
{
    if (!resource)
        return nullptr;
    auto menu = std::make_unique<CMenu>();
    int index = 0;
    while (index < resource->itemCount)
        AppendMenuItems(*menu, resource->items, resource->itemCount, index);
    return menu;
}

bool IsBarId(UINT id)
{
    return id >= AFX_IDW_CONTROLBAR_FIRST && id <= AFX_IDW_CONTROLBAR_LAST;
}

}  // namespace

std::unique_ptr<CMenu> LoadMenuResource(UINT id)
{
    return MenuFrom(FindMenuResource(id));
}

std::unique_ptr<CMenu> LoadMenuResource(LPCTSTR name)
{
    return MenuFrom(FindMenuResource(name));
}

// Copies the resource entries into ACCEL records and builds the table from them. Null when the
// resource is missing or the table cannot be made.
std::unique_ptr<CAcceleratorTable> LoadAcceleratorResource(UINT id)
{
    const AcceleratorResource* resource = FindAcceleratorResource(id);
    if (!resource)
        return nullptr;
    std::vector<ACCEL> entries;
    for (int i = 0; i < resource->entryCount; ++i) {
        ACCEL a;
        a.fVirt = resource->entries[i].flags;
        a.key = resource->entries[i].key;
        a.cmd = resource->entries[i].command;
        entries.push_back(a);
    }
    auto table = std::make_unique<CAcceleratorTable>();
    if (!table->Create(entries.data(), static_cast<int>(entries.size())))
        return nullptr;
    return table;
}

// The search starts at the parent, so a frame passed in is not its own answer and repeated calls
// climb outwards. GetParent returns the owner of a popup window, so the walk ends at the first
// ancestor that is not a child rather than crossing to that owner.
CFrameWnd* GetParentFrame(const CWnd* wnd)
{
    if (!wnd || !::IsWindow(wnd->m_hWnd))
        return nullptr;
    for (HWND h = ::GetParent(wnd->m_hWnd); h; h = ::GetParent(h)) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(h)))
            return frame;
        if (!(::GetWindowLongPtr(h, GWL_STYLE) & WS_CHILD))
            break;
    }
    return nullptr;
}

// Does nothing by default; a program with help overrides it in its main frame, where HelpFrame
// sends the request if that window exists.
void CFrameWnd::WinHelp(DWORD_PTR, UINT) {}

namespace {

// Help goes to the main window, which knows the program's help.
CFrameWnd* HelpFrame(CFrameWnd* self)
{
    if (auto* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()); main && ::IsWindow(main->m_hWnd))
        return main;
    return self;
}

}  // namespace

void CFrameWnd::OnHelp()
{
    // The help context comes from the resource id given to LoadFrame: a frame loaded from 128 asks
    // for HID_BASE_RESOURCE + 128.
    HelpFrame(this)->WinHelp(HID_BASE_RESOURCE + m_nIDHelp, HELP_CONTEXT);
}

void CFrameWnd::OnHelpFinder()
{
    HelpFrame(this)->WinHelp(0, HELP_FINDER);
}

// The menu and title must be loaded before Create, because the menu bar is built while the window
// is being created. A missing accelerator table is no failure.
BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    m_nIDHelp = resourceId;
    m_strTitle = FirstField(LoadStringResource(resourceId));
    m_menu = LoadMenuResource(resourceId);
    LoadAccelTable(resourceId);
    // A frame whose window cannot be made deletes itself: nothing of it
    // may be touched after a failure.
    if (!Create(nullptr, m_strTitle, style, rectDefault, parent, nullptr, 0, context))
        return FALSE;
    // With a context, the initial update is left to InitialUpdateFrame, which the creator calls
    // once the document is ready. Without one, nobody else would send it, so it goes out here.
    if (!context)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
    return TRUE;
}

// A null title or menu name keeps what LoadFrame stored.
BOOL CFrameWnd::Create(LPCTSTR className, LPCTSTR title, DWORD style, const RECT& rect, CWnd* parent,
                       LPCTSTR menuName, DWORD exStyle, CCreateContext* context)
{
    if (title)
        m_strTitle = title;
    if (menuName)
        m_menu = LoadMenuResource(menuName);
    // The left edge alone decides. In rectDefault all four edges are equal, so subtracting them
    // would give a width and height of 0; the default value is passed for each instead.
    const bool useDefault = rect.left == CW_USEDEFAULT;
    const int x = rect.left;
    const int y = useDefault ? CW_USEDEFAULT : rect.top;
    const int cx = useDefault ? CW_USEDEFAULT : rect.right - rect.left;
    const int cy = useDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
    return CreateEx(exStyle, className, m_strTitle, style, x, y, cx, cy, parent ? parent->m_hWnd : nullptr, nullptr,
                    context);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Frames show the document first in their title.
    if (cs.style & FWS_ADDTOTITLE)
        cs.style |= FWS_PREFIXTITLE;
    // The client and the bars cover the frame; it paints nothing itself.
    cs.style |= WS_CLIPCHILDREN;
    return CWnd::PreCreateWindow(cs);
}

// The context travels through the window call as the creation parameter and may be null. Returning
// -1 stops the creation.
int CFrameWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    auto* context = cs ? static_cast<CCreateContext*>(cs->lpCreateParams) : nullptr;
    return OnCreateHelper(cs, context) ? 0 : -1;
}

// The menu bar and the client must exist before RecalcLayout can place them. Either one failing
// fails the whole window.
BOOL CFrameWnd::OnCreateHelper(LPCREATESTRUCT cs, CCreateContext* context)
{
    if (m_menu && !m_wndMenuBar.Create(this, m_menu.get()))
        return FALSE;
    if (!OnCreateClient(cs, context))
        return FALSE;
    // The message pane starts with the idle message once the loop runs.
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    RecalcLayout();
    return TRUE;
}

// A frame without a view class is valid and simply has no client yet.
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context)
{
    if (context && context->m_pNewViewClass)
        return CreateView(context, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

// Returns the new window, or null with nothing left behind. The rectangle is empty because
// RecalcLayout sizes the view afterwards.
CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    if (!context || !context->m_pNewViewClass)
        return nullptr;
    CWnd* wnd = CreateObjectOf<CWnd>(context->m_pNewViewClass);
    if (!wnd)
        return nullptr;
    // A failed Create may or may not have destroyed the view already. The view's destructor
    // reports through this flag, which prevents deleting it twice.
    bool deleted = false;
    auto* view = dynamic_cast<CView*>(wnd);
    if (view)
        view->m_pbDeleted = &deleted;
    if (!wnd->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, id, context)) {
        // A view deletes itself when its window goes; one that never had a
        // window is deleted here.
        if (!deleted)
            delete wnd;
        return nullptr;
    }
    // The flag is a local variable, so the view must drop its pointer before this method returns;
    // its destructor would otherwise write to a dead stack slot.
    if (view)
        view->m_pbDeleted = nullptr;
    return wnd;
}

// Bars take their strips in child order and the client gets what remains. In a client area of 800
// by 600, a menu bar of 20 and a toolbar of 28 move the top to 48, a status bar of 22 moves the
// bottom to 578, and the view gets 800 by 530.
void CFrameWnd::RecalcLayout(BOOL notify)
{
    // Moving a child can cause another layout request; the flag makes such a nested call return at
    // once.
    if (!m_hWnd || m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = true;
    m_bLayoutDue = false;
    CRect rest;
    GetClientRect(&rest);
    // The handles are collected first, so moving the windows cannot disturb the walk through them.
    std::vector<HWND> children;
    for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
        children.push_back(c);
    for (HWND c : children) {
        const UINT id = static_cast<UINT>(::GetDlgCtrlID(c));
        // Reads the style bit because IsWindowVisible is false for every child while the frame
        // itself is hidden, as it is during creation. A hidden bar takes no space.
        if (!IsBarId(id) || !(::GetWindowLongPtr(c, GWL_STYLE) & WS_VISIBLE))
            continue;
        CWnd* bar = CWnd::FromHandle(c);
        int height = 0;
        bool bottom = false;
        if (auto* menuBar = dynamic_cast<CMenuBar*>(bar)) {
            height = menuBar->CalcHeight(rest.Width());
        } else if (auto* controlBar = dynamic_cast<CControlBar*>(bar)) {
            height = controlBar->CalcFixedLayout(TRUE, TRUE).cy;
            bottom = (controlBar->GetBarStyle() & CBRS_ALIGN_BOTTOM) != 0;
        } else {
            // Another bar (the status bar) keeps its height.
            CRect r;
            bar->GetWindowRect(&r);
            height = r.Height();
            bottom = id == AFX_IDW_STATUS_BAR;
        }
        // Limits the bar to the space left, so a very small frame gives bars of height 0 and not a
        // negative rest.
        height = std::min(height, std::max(0, static_cast<int>(rest.Height())));
        if (bottom) {
            bar->MoveWindow(rest.left, rest.bottom - height, rest.Width(), height);
            rest.bottom -= height;
        } else {
            bar->MoveWindow(rest.left, rest.top, rest.Width(), height);
            rest.top += height;
        }
    }
    // While a preview is set, its window fills the rest in place of the first pane.
    const UINT clientId = m_pPreviewView ? static_cast<UINT>(m_pPreviewView->GetDlgCtrlID()) : AFX_IDW_PANE_FIRST;
    if (HWND client = ::GetDlgItem(m_hWnd, static_cast<int>(clientId))) {
        CRect r;
        ::GetWindowRect(client, &r);
        ScreenToClient(&r);
        // Skips the move when the client already fits, which saves a needless resize and repaint.
        if (r != rest)
            ::MoveWindow(client, rest.left, rest.top, rest.Width(), std::max(0, static_cast<int>(rest.Height())), TRUE);
    }
    (void)notify;
    m_bInRecalcLayout = false;
}

// Marks the layout as due. The next idle update performs it, so several bar changes cost one
// layout.
void CFrameWnd::DelayRecalcLayout(BOOL)
{
    m_bLayoutDue = true;
}

// Prepares a frame once its document is loaded. A null document is allowed, and an active view
// already chosen is kept.
void CFrameWnd::InitialUpdateFrame(CDocument* doc, BOOL makeVisible)
{
    CView* view = nullptr;
    if (!GetActiveView()) {
        // The first pane's view: a pane of the client, or the client itself.
        std::function<CView*(HWND)> find = [&](HWND parent) -> CView* {
            for (HWND c = ::GetWindow(parent, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
                if (::GetDlgCtrlID(c) != static_cast<int>(AFX_IDW_PANE_FIRST))
                    continue;
                if (auto* v = dynamic_cast<CView*>(CWnd::FromHandlePermanent(c)))
                    return v;
                if (CView* inner = find(c))
                    return inner;
            }
            return nullptr;
        };
        view = find(m_hWnd);
        if (view)
            SetActiveView(view, FALSE);
    }
    if (makeVisible) {
        // Comes before the frame is shown, so the views have their content when they first appear.
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
        int cmdShow = -1;
        CWinApp* app = AfxGetApp();
        // The main window's first showing takes the start-up show command, which is then reset to
        // -1 so it is not used again. Other frames, and later calls, pass -1 and let ActivateFrame
        // choose.
        if (app && app->m_pMainWnd == this && !m_bFirstShowDone) {
            cmdShow = app->m_nCmdShow;
            app->m_nCmdShow = -1;
        }
        m_bFirstShowDone = true;
        ActivateFrame(cmdShow);
        if (view)
            view->OnActivateView(TRUE, view, view);
    }
    if (doc)
        doc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

// With -1 a hidden frame is shown normally and a minimized one restored. A visible frame,
// maximized or not, keeps its state and just comes to the top.
void CFrameWnd::ActivateFrame(int cmdShow)
{
    if (!m_hWnd)
        return;
    if (cmdShow == -1) {
        if (!IsWindowVisible())
            cmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            cmdShow = SW_RESTORE;
    }
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this)
        ::SetMainWindow(m_hWnd);
    if (cmdShow != -1)
        ShowWindow(cmdShow);
    if (cmdShow != SW_HIDE && IsWindowVisible())
        BringWindowToTop();
}

// The new view is stored before either view is told, so a handler that asks for the active view
// gets the new one.
void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
    CView* old = m_pViewActive;
    if (view == old)
        return;
    m_pViewActive = view;
    if (notify && old)
        old->OnActivateView(FALSE, view, old);
    // The old view's handler may have activated yet another view; then this one is no longer
    // active and must not be told that it is.
    if (notify && view && m_pViewActive == view)
        view->OnActivateView(TRUE, view, old);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    if (!m_hWnd)
        return;
    CDocument* doc = GetActiveDocument();
    if (addToTitle && (GetStyle() & FWS_ADDTOTITLE) && doc)
        UpdateFrameTitleForDocument(doc->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
}

// Document "Report" in a frame titled "Editor" gives "Report - Editor". Without a document name
// the frame's title stands alone.
void CFrameWnd::UpdateFrameTitleForDocument(const char* docName)
{
    CString title;
    if (docName && *docName)
        title = m_strTitle.IsEmpty() ? CString(docName) : CString(docName) + " - " + m_strTitle;
    else
        title = m_strTitle;
    // The idle update comes here again and again, so the window text is set just when it differs.
    if (GetWindowText() != title)
        SetWindowText(title);
}

// Takes ownership of the menu; null removes the menu and its bar.
void CFrameWnd::SetMenu(std::unique_ptr<CMenu> menu)
{
    if (menu) {
        if (m_wndMenuBar.GetSafeHwnd()) {
            // The bar holds a plain pointer, so it must be turned to the new menu before the
            // assignment below destroys the old one. The removal branch destroys the bar before
            // the menu for the same reason.
            m_wndMenuBar.SetMenu(menu.get());
        } else if (m_hWnd) {
            m_wndMenuBar.Create(this, menu.get());
        }
        m_menu = std::move(menu);
    } else {
        m_wndMenuBar.DestroyWindow();
        m_menu.reset();
    }
    RecalcLayout();
}

// The handle is borrowed from m_accel, so both are replaced together. After a failed load the
// frame has no accelerators, and the previous table is gone.
BOOL CFrameWnd::LoadAccelTable(UINT resourceId)
{
    m_accel = LoadAcceleratorResource(resourceId);
    m_hAccelTable = m_accel ? m_accel->GetSafeHandle() : nullptr;
    return m_accel != nullptr;
}

// Called as a popup opens, so each command item shows its current state. The requests are routed
// through OnCmdMsg.
void CFrameWnd::UpdateMenuItems(CMenu* popup)
{
    if (!popup)
        return;
    CCmdUI state;
    state.m_pMenu = popup;
    state.m_nIndexMax = static_cast<UINT>(popup->GetMenuItemCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = popup->GetMenuItemID(static_cast<int>(state.m_nIndex));
        // Separators and items that open submenus keep their state.
        if (state.m_nID == 0 || state.m_nID == MENU_ITEM_NOT_FOUND)
            continue;
        state.m_pSubMenu = nullptr;
        // The second argument is true just for ids below 0xF000, and then only while
        // m_bAutoMenuEnable is set.
        state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        // A handler may have put items in or taken them out.
        const UINT count = static_cast<UINT>(popup->GetMenuItemCount());
        // Steps back by the number of removed items. If the handler at index 2 of 5 removes its
        // own item, the index becomes 1, the loop's increment makes it 2, and the item that moved
        // up is visited next. The inner loop steps over items that still carry the id just
        // handled.
        if (count < state.m_nIndexMax) {
            const UINT removed = state.m_nIndexMax - count;
            state.m_nIndex = state.m_nIndex >= removed ? state.m_nIndex - removed : 0;
            while (state.m_nIndex < count && popup->GetMenuItemID(static_cast<int>(state.m_nIndex)) == state.m_nID)
                ++state.m_nIndex;
        }
        // Items a handler put in raise the limit, so those behind the current index are updated in
        // the same pass.
        state.m_nIndexMax = count;
    }
}

// Sent, not posted: the text pointer has to stay valid just until the call returns.
void CFrameWnd::SetMessageText(const char* text)
{
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

void CFrameWnd::SetMessageText(UINT id)
{
    SendMessage(WM_SETMESSAGESTRING, id);
}

void CFrameWnd::GetMessageString(UINT id, CString& message) const
{
    message = id ? FirstField(LoadStringResource(id)) : CString();
}

// From "Open a file\nOpen" the tip is "Open". FALSE, with the tip empty, when there is no second
// part or it is empty.
BOOL CFrameWnd::GetToolTipText(UINT id, CString& tip) const
{
    tip.Empty();
    const CString text = LoadStringResource(id);
    const int split = text.Find('\n');
    if (split < 0)
        return FALSE;
    tip = text.Mid(split + 1);
    return !tip.IsEmpty();
}

CWnd* CFrameWnd::GetMessageBar()
{
    return GetControlBar(AFX_IDW_STATUS_BAR);
}

void CFrameWnd::SetMessageBarText(const CString& text)
{
    CWnd* bar = GetMessageBar();
    if (!bar)
        return;
    if (bar->GetWindowText() != text)
        bar->SetWindowText(text);
}

// A bar is found by its control id among the frame's direct children. Null when the frame has no
// window or no such child.
CWnd* CFrameWnd::GetControlBar(UINT id)
{
    if (!m_hWnd)
        return nullptr;
    HWND bar = ::GetDlgItem(m_hWnd, static_cast<int>(id));
    return bar ? CWnd::FromHandle(bar) : nullptr;
}

// Showing or hiding changes the space left for the client, so a layout must follow: at once, or at
// the next idle update with delay.
void CFrameWnd::ShowControlBar(CWnd* bar, BOOL show, BOOL delay)
{
    if (!bar || !::IsWindow(bar->m_hWnd))
        return;
    bar->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (delay)
        DelayRecalcLayout();
    else
        RecalcLayout();
}

// The menu command has the same id as the bar it switches. FALSE for a missing bar lets the
// command travel on to another handler.
BOOL CFrameWnd::OnBarCheck(UINT id)
{
    CWnd* bar = GetControlBar(id);
    if (!bar)
        return FALSE;
    ShowControlBar(bar, (bar->GetStyle() & WS_VISIBLE) == 0, FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* cmdUI)
{
    CWnd* bar = GetControlBar(cmdUI->m_nID);
    if (!bar) {
        // Without this bar the item is not the frame's to set; OnCmdMsg then offers the update to
        // the application.
        cmdUI->ContinueRouting();
        return;
    }
    cmdUI->SetCheck((bar->GetStyle() & WS_VISIBLE) != 0);
}

// Asks the preview, the active view, the frame and the application in that order, and stops at the
// first that takes the command. View and preview are asked only while their windows exist.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo)
{
    // The extra pointer is a CCmdUI for update requests alone, so it is not cast for other codes.
    auto* update = nCode == CN_UPDATE_COMMAND_UI ? static_cast<CCmdUI*>(pExtra) : nullptr;
    // A handler that called ContinueRouting passes the update on.
    auto took = [&](BOOL handled) {
        if (!handled)
            return false;
        if (update && update->m_bContinueRouting) {
            // Cleared before the next target is asked, so that target's own answer is what counts.
            update->m_bContinueRouting = FALSE;
            return false;
        }
        return true;
    };
    // The preview, while it runs, is asked first: its commands are its own.
    if (m_pPreviewView && ::IsWindow(m_pPreviewView->m_hWnd) &&
        took(m_pPreviewView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)))
        return TRUE;
    if (CView* view = m_pViewActive; view && ::IsWindow(view->m_hWnd) &&
                                      took(view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)))
        return TRUE;
    if (took(CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)))
        return TRUE;
    if (CWinApp* app = AfxGetApp(); app && took(app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)))
        return TRUE;
    return FALSE;
}

// A zero lParam marks a command without a control behind it; notifications from controls go to the
// base class.
BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (lParam == 0) {
        // Menus, accelerators and commands sent from code: a command that
        // is disabled now does not run.
        if (id == 0)
            return FALSE;
        // TRUE means dealt with: the disabled command is swallowed and not offered elsewhere.
        if (!IsCommandEnabled(this, id))
            return TRUE;
        return OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
    }
    return CWnd::OnCommand(wParam, lParam);
}

// Accelerators come before menu keys, so a key combination in the table wins over a menu mnemonic.
BOOL CFrameWnd::PreTranslateMessage(MSG* msg)
{
    if (!msg || !m_hWnd)
        return FALSE;
    if (IsKeyboardMessage(msg->message)) {
        if (m_hAccelTable && ::TranslateAccelerator(m_hWnd, m_hAccelTable, msg))
            return TRUE;
        // Menu keys only for the frame's own windows.
        const bool ours = msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd);
        if (ours && m_wndMenuBar.GetSafeHwnd() && m_wndMenuBar.TranslateMenuKey(msg))
            return TRUE;
    }
    return FALSE;
}

void CFrameWnd::OnDestroy()
{
    // The views go with the frame; none is active any more.
    m_pViewActive = nullptr;
    CWnd::OnDestroy();
}

// The end of the main window ends the program: the application's pointer is cleared and the loop
// is told to quit. This precedes the base call because that leads to PostNcDestroy, which deletes
// the frame.
void CFrameWnd::OnNcDestroy()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        if (::GetMainWindow() == m_hWnd)
            ::SetMainWindow(nullptr);
        PostQuitMessage(0);
    }
    CWnd::OnNcDestroy();
}

void CFrameWnd::PostNcDestroy()
{
    delete this;
}

// Each refusal returns before anything is closed, so cancelling a save leaves the frame and
// document as they were. DestroyWindow comes last because the frame deletes itself in it.
void CFrameWnd::OnClose()
{
    // A preview open in the frame closes first.
    if (m_pPreviewView && ::IsWindow(m_pPreviewView->m_hWnd)) {
        // This close request ends the preview alone; the frame stays open until asked again.
        m_pPreviewView->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
        return;
    }
    CDocument* doc = GetActiveDocument();
    if (doc && !doc->SaveModified())
        return;
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        // With no active document to ask about, the application asks about all the open ones.
        if (!doc && !app->SaveAllModified())
            return;
        app->CloseAllDocuments(FALSE);
    } else if (doc) {
        // A secondary frame closes its own document and leaves the others open.
        doc->OnCloseDocument();
    }
    DestroyWindow();
}

// The main window answers for all documents, and FALSE from a cancelled save objects to the
// session's end. Other frames agree, so the question is put once.
BOOL CFrameWnd::OnQueryEndSession()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this)
        return app->SaveAllModified();
    return TRUE;
}

void CFrameWnd::OnEndSession(BOOL ending)
{
    if (!ending)
        return;
    // The program ends as after a close: the loop stops and the
    // application's shutdown runs once, when Run returns.
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this)
        app->CloseAllDocuments(TRUE);
    DestroyWindow();
}

void CFrameWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // A minimized frame has no useful client area; laying it out would squeeze the bars and the
    // view to nothing.
    if (type != SIZE_MINIMIZED)
        RecalcLayout();
}

// Passes the keyboard on to the active view, so typing reaches the document when the frame is
// activated.
void CFrameWnd::OnSetFocus(CWnd* oldWnd)
{
    if (m_pViewActive && ::IsWindow(m_pViewActive->m_hWnd))
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(oldWnd);
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* dc)
{
    // The client window covers the frame; only an empty frame is erased.
    if (::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDW_PANE_FIRST)))
        return TRUE;
    return CWnd::OnEraseBkgnd(dc);
}

LRESULT CFrameWnd::OnInitMenuPopup(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(lParam))
        return 0;   // the system menu
    UpdateMenuItems(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)));
    return 0;
}

// Stores which prompt is wanted in m_nIDTracking and sends a message when it differs from the one
// shown. Moving from Open to a separator changes the id to 0 and empties the pane.
LRESULT CFrameWnd::OnMenuSelect(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT flags = HIWORD(wParam);
    if (flags == 0xFFFF && lParam == 0)
        m_nIDTracking = AFX_IDS_IDLEMESSAGE;   // the menu closed
    else if (id == 0 || (flags & (MF_SEPARATOR | MF_POPUP)))
        m_nIDTracking = 0;   // no prompt for separators and submenus
    else
        m_nIDTracking = id;
    if (m_nIDTracking != m_nIDLastMessage)
        SendMessage(WM_SETMESSAGESTRING, m_nIDTracking);
    return 0;
}

LRESULT CFrameWnd::OnExitMenuLoop(WPARAM, LPARAM)
{
    m_nIDTracking = AFX_IDS_IDLEMESSAGE;
    if (m_nIDTracking != m_nIDLastMessage)
        SendMessage(WM_SETMESSAGESTRING, m_nIDTracking);
    return 0;
}

// Given text wins over the id. Returns the id shown before, which lets a caller restore it.
LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    const UINT last = m_nIDLastMessage;
    CString text;
    if (lParam) {
        text = reinterpret_cast<const char*>(lParam);
    } else if (wParam == AFX_IDS_IDLEMESSAGE) {
        text = FrameworkString(AFX_IDS_IDLEMESSAGE);
    } else if (wParam) {
        GetMessageString(static_cast<UINT>(wParam), text);
    }
    SetMessageBarText(text);
    m_nIDLastMessage = static_cast<UINT>(wParam);
    // Both ids are set alike, so the idle update sees no difference and leaves the text in place.
    // Text sent with id 0 therefore stays until another message is set.
    m_nIDTracking = static_cast<UINT>(wParam);
    return last;
}

// An id of 0 stands for the idle message, so a pop without arguments returns the pane to its
// resting text.
LRESULT CFrameWnd::OnPopMessageString(WPARAM wParam, LPARAM lParam)
{
    return OnSetMessageString(wParam ? wParam : AFX_IDS_IDLEMESSAGE, lParam);
}

// Catches up on what was put off: a layout marked as due, a changed title and a prompt that is not
// yet shown. Each step does little when nothing has changed, which matters because this runs
// often.
LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if (m_bLayoutDue)
        RecalcLayout();
    OnUpdateFrameTitle(TRUE);
    if (m_nIDTracking != m_nIDLastMessage)
        SendMessage(WM_SETMESSAGESTRING, m_nIDTracking);
    return 0;
}

LRESULT CFrameWnd::OnRecalcParent(WPARAM, LPARAM)
{
    RecalcLayout();
    return 0;
}
