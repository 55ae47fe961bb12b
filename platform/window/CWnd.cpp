/*
 * Implements CWnd as a light object over a window handle: most operations pass m_hWnd to the
 * window system, while the window's node holds the pointer back to its object. That pair, m_hWnd
 * and node->wnd, is what attaching, detaching, lookup and destruction must keep in step. A message
 * enters at WindowProc, passes through OnWndMsg to the message map, to command or notify routing
 * or back to the control it came from, and falls to DefWindowProc when it is not handled. The
 * stock handlers reach that last step through Default, which works from the message being
 * dispatched and not from their arguments. Modal loops share two flag bits and a result stored in
 * the object.
 */
#include "platform/window/CWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/window/Focus.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/MsgMapIndex.h"
#include "platform/window/Paint.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/Timers.h"
#include "platform/window/WindowObjectAccess.h"
#include "platform/window/WindowSystem.h"
#include "platform/window/WindowTree.h"

CWnd* msgmap::WndFromHandle(HWND h)
{
    return CWnd::FromHandle(h);
}

// The message map below has no entries of its own, so OnPaint, OnSize and the other stock handlers
// run when a derived class's map names them or when an override calls its base.
IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() = default;

// These four stand for no real window. They carry the special z-order handles, so SetWindowPos can
// read m_hWnd from its insertAfter argument the same way for a sibling and for a position.
const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

// Stores the handle without touching any node: the object is not registered as the owner of a
// window, unlike one that went through Attach.
CWnd::CWnd(HWND special) : m_hWnd(special) {}

CWnd::~CWnd()
{
    // The window is destroyed only if its node still names this object, so an object whose handle
    // now belongs to another CWnd leaves that window alone.
    if (m_hWnd) {
        WindowNode* node = NodeOf(m_hWnd);
        if (node && node->wnd == this) {
            // The derived parts are gone already: their handlers cannot run.
            ::DestroyWindow(m_hWnd);
        }
        // The node is looked up again because its slot can outlive the window while handlers on it
        // are still running. Clearing the back pointer keeps later dispatch from reaching a
        // deleted object.
        if (WindowNode* n = WindowSystem::Get().LookupAny(m_hWnd); n && n->wnd == this)
            n->wnd = nullptr;
        m_hWnd = nullptr;
    }
    // Destroying the window just now may have scheduled PostNcDestroy.
    if (HWND pending = m_hWndPendingDestroy) {
        // Cancels the waiting PostNcDestroy call, which would otherwise be made on an object that
        // no longer exists. The comparison with this leaves another object's pending call in
        // place.
        if (WindowNode* node = WindowSystem::Get().LookupAny(pending); node && node->pendingPostNcDestroy == this)
            node->pendingPostNcDestroy = nullptr;
        m_hWndPendingDestroy = nullptr;
    }
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    WindowNode* node = NodeOf(hwnd);
    if (!node)
        return nullptr;
    if (node->wnd)
        return node->wnd;
    node->standIn = std::make_unique<CWnd>();
    // The handle is set directly because Attach would find node->standIn filled and retire the
    // very object being installed.
    node->standIn->m_hWnd = hwnd;
    node->wnd = node->standIn.get();
    return node->wnd;
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    WindowNode* node = NodeOf(hwnd);
    if (!node || !node->wnd || node->wnd == node->standIn.get())
        return nullptr;
    return node->wnd;
}

BOOL CWnd::Attach(HWND hwnd)
{
    WindowNode* node = NodeOf(hwnd);
    if (!node || m_hWnd)
        return FALSE;
    if (node->wnd && node->wnd != node->standIn.get())
        return FALSE;
    if (node->standIn) {
        // A handler may still be running on the stand-in.
        node->standIn->m_hWnd = nullptr;
        node->retiredStandIns.push_back(std::move(node->standIn));
    }
    node->wnd = this;
    m_hWnd = hwnd;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hwnd = m_hWnd;
    if (WindowNode* node = NodeOf(hwnd); node && node->wnd == this)
        node->wnd = nullptr;
    m_hWnd = nullptr;
    return hwnd;
}

// PreSubclassWindow runs after Attach, so an override can already use m_hWnd and send messages to
// the window. It is not called when attaching fails.
BOOL CWnd::SubclassWindow(HWND hwnd)
{
    if (!Attach(hwnd))
        return FALSE;
    PreSubclassWindow();
    return TRUE;
}

// Returns FALSE for a null parent, for an id the parent has no child for, and when the child
// already has a real object.
BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    if (!parent)
        return FALSE;
    HWND child = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
    return child ? SubclassWindow(child) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    return Detach();
}

// Adds WS_CHILD whatever the caller's style says, and turns the rectangle's edges into a size:
// left 10 and right 110 give a width of 100. The child id travels in the menu argument, which
// CREATESTRUCT uses for both.
BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  CCreateContext* context)
{
    return CreateEx(0, className, windowName, style | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), context);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, void* param)
{
    // An object holds one window at a time, so a live one makes creation fail. A handle whose
    // window is gone does not block it and is cleared, which lets the same object be created
    // again.
    if (m_hWnd && IsWindow(m_hWnd))
        return FALSE;
    m_hWnd = nullptr;  // a window destroyed since
    CREATESTRUCT cs;
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = static_cast<LONG>(style);
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.hwndParent = parent;
    cs.hMenu = idOrMenu;
    cs.lpCreateParams = param;
    // An override may change cs here, and the changed values are the ones the window is made from.
    // Returning FALSE stops before any window exists.
    if (!PreCreateWindow(cs))
        return FALSE;
    // A window that refuses its creation is destroyed before this returns and
    // may have deleted itself: nothing of it is touched after.
    return CreateWindowObject(cs, this) ? TRUE : FALSE;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, void* param)
{
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), param);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

// Returns FALSE when there is no window, so a repeated call does no harm once the handle has been
// cleared.
BOOL CWnd::DestroyWindow()
{
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

void CWnd::PostNcDestroy() {}

void CWnd::PreSubclassWindow() {}

// OnWndMsg decides whether the message was handled, not the value of result: a handler that
// answers 0 still keeps DefWindowProc from running.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// Hands the message to the window's class procedure, which is how a subclassed control keeps its
// built-in behaviour. Answers 0 if the window has no node any more, for instance after a handler
// destroyed it.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowNode* node = NodeOf(m_hWnd);
    if (!node)
        return 0;
    return CallClassProc(node, message, wParam, lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Commands and notifications have their own routes and return from here without reaching
    // OnMapMessage. When the route answers FALSE, WindowProc goes on to the default processing.
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *result = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        LRESULT r = 0;
        if (!OnNotify(wParam, lParam, &r))
            return FALSE;
        *result = r;
        return TRUE;
    }
    // This window's own map entry wins over the reflection below. If that entry's handler calls
    // the base OnHScroll, OnVScroll, OnCtlColor, OnDrawItem or OnMeasureItem, the base offers the
    // message to the control itself.
    if (OnMapMessage(message, wParam, lParam, result))
        return TRUE;
    // Notifications a parent gets from its controls go to the control first.
    HWND child = nullptr;
    // Each message names its control differently. Colour and scroll messages carry the handle in
    // lParam, which is null for a window's own scroll bar, the item structures carry hwndItem, and
    // a measure request has only an id, so the child is looked up by it.
    if (IsCtlColorMessage(message) || message == WM_HSCROLL || message == WM_VSCROLL)
        child = reinterpret_cast<HWND>(lParam);
    else if (message == WM_DRAWITEM)
        child = lParam ? reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    else if (message == WM_COMPAREITEM)
        child = lParam ? reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    else if (message == WM_DELETEITEM)
        child = lParam ? reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    else if (message == WM_MEASUREITEM && lParam)
        child = ::GetDlgItem(m_hWnd, static_cast<int>(reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam)->CtlID));
    if (child && child != m_hWnd) {
        if (CWnd* w = FromHandlePermanent(child))
            return w->OnChildNotify(message, wParam, lParam, result);
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    // Menus send code 0 and accelerators code 1; both are plain commands.
    const int code = (!control && HIWORD(wParam) == 1) ? 0 : HIWORD(wParam);
    // The control sees the notification before the command routing does, and with the original
    // wParam. If it answers TRUE, the parent's command handlers are not asked.
    if (control) {
        if (CWnd* w = FromHandlePermanent(control)) {
            LRESULT r = 0;
            if (w->OnChildNotify(WM_COMMAND, wParam, lParam, &r))
                return TRUE;
        }
    }
    // Id 0 is not routed as a command. The test comes after the control's turn, so a control
    // without an id can still handle its own notifications.
    if (id == 0)
        return FALSE;
    return OnCmdMsg(id, code, nullptr, nullptr);
}

// Offers the notification to the control that sent it, then routes it as a command under the
// control's id. Both get the same result pointer, so whichever handles it supplies the answer. A
// null header is refused before anything is read from it.
BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
        return FALSE;
    if (CWnd* w = FromHandlePermanent(header->hwndFrom)) {
        if (w->OnChildNotify(WM_NOTIFY, 0, lParam, result))
            return TRUE;
    }
    CNotifyInfo info;
    info.pNMHDR = header;
    info.pResult = result;
    // Packs the low half of the code under WM_NOTIFY, so OnCmdMsg can tell a notification from a
    // plain command code. With WM_NOTIFY as 0x4E, code -2 is 0xFFFFFFFE, its low word is 0xFFFE,
    // and the result is 0x004EFFFE.
    const int code = static_cast<int>(MAKELONG(LOWORD(header->code), WM_NOTIFY));
    return OnCmdMsg(static_cast<UINT>(header->idFrom), code, &info, nullptr);
}

// Runs on the control, not on the parent that received the message. A control class can override
// it to handle its notifications in code; the base looks in the control's message map.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return ReflectChildNotify(message, wParam, lParam, result);
}

// Searches this control's map for an entry whose message is raised by WM_REFLECT_BASE, which keeps
// reflected entries apart from those for messages sent to the control itself. A null result is
// replaced by a local, so handlers can write an answer that nobody reads.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT scratch = 0;
    if (!result)
        result = &scratch;
    const MsgMap* map = GetMessageMap();
    const MsgMapEntry* e = nullptr;
    if (message == WM_COMMAND) {
        // Matches on the notification code alone: id 0 is passed in place of the control's own id,
        // so one class's entry serves the control under whatever id it was created with.
        e = FindCommandEntry(map, WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0);
    } else if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header) {
            // Compares the full code from the header, not the packed form OnNotify builds for the
            // parent, and stops at the first match.
            for (const MsgMapEntry* c : IndexOf(map).commands) {
                if (c->message == WM_REFLECT_BASE + WM_NOTIFY && c->code == header->code) {
                    e = c;
                    break;
                }
            }
        }
    } else {
        // The colour messages share one reflected entry, WM_CTLCOLOR, whatever the kind of
        // control. The call below still carries the original message number, so the kind is not
        // lost.
        e = FindMessageEntry(map, WM_REFLECT_BASE + (IsCtlColorMessage(message) ? WM_CTLCOLOR : message));
    }
    if (!e)
        return FALSE;
    CMsgCall call;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    // The thunk's return value decides whether the message counts as handled, so finding an entry
    // is not enough to keep the parent from processing it too.
    return e->thunk(this, call, result);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg)
{
    for (HWND h = msg->hwnd; h && h != stop;) {
        WindowNode* node = NodeOf(h);
        if (!node)
            break;
        // Parents are looked up before the call: the call may destroy h.
        HWND parent = node->parent ? node->parent->hwnd : nullptr;
        if (CWnd* w = FromHandlePermanent(h)) {
            if (w->PreTranslateMessage(msg))
                return TRUE;
        }
        h = parent;
    }
    return FALSE;
}

// Repeats the current message with the wParam and lParam it was sent with, so changing a handler's
// arguments before calling the base has no effect here. Outside a dispatch, or when the innermost
// message belongs to another window, it does nothing and returns 0.
LRESULT CWnd::Default()
{
    const MSG* m = GetCurrentDispatchMessage();
    if (!m || m->hwnd != m_hWnd)
        return 0;
    // Works on a copy, so the values no longer depend on the dispatcher's record while the class
    // procedure runs and perhaps sends further messages.
    const MSG copy = *m;
    return DefWindowProc(copy.message, copy.wParam, copy.lParam);
}

const MSG* CWnd::GetCurrentMessage()
{
    return GetCurrentDispatchMessage();
}

INT_PTR CWnd::OnToolHitTest(CPoint, TOOLINFO*) const
{
    return -1;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

static void SendToDescendants(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL deep)
{
    // The children are listed before anything is sent, because a handler may destroy or reorder
    // them and spoil a walk from sibling to sibling.
    std::vector<HWND> kids;
    for (HWND c = ::GetWindow(hwnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
        kids.push_back(c);
    for (HWND c : kids) {
        ::SendMessage(c, message, wParam, lParam);
        // The child may have destroyed itself while handling the message, so it is tested again
        // before its own children are visited. A parent gets the message before its descendants.
        if (deep && IsWindow(c))
            SendToDescendants(c, message, wParam, lParam, deep);
    }
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep) const
{
    SendToDescendants(m_hWnd, message, wParam, lParam, deep);
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(::GetDlgItem(m_hWnd, id), message, wParam, lParam);
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::SetParent(CWnd* newParent) { return FromHandle(::SetParent(m_hWnd, newParent ? newParent->m_hWnd : nullptr)); }
// For a child the owner is its parent; only a window without a parent uses the stored owner.
// SetOwner follows the same rule and ignores children.
CWnd* CWnd::GetOwner() const
{
    WindowNode* node = NodeOf(m_hWnd);
    if (!node)
        return nullptr;
    return node->parent ? FromHandle(node->parent->hwnd) : FromHandle(node->owner);
}
void CWnd::SetOwner(CWnd* owner)
{
    if (WindowNode* node = NodeOf(m_hWnd); node && !node->parent)
        node->owner = owner ? owner->m_hWnd : nullptr;
}
CWnd* CWnd::GetTopLevelParent() const { return FromHandle(GetAncestorTopLevel(m_hWnd)); }
CWnd* CWnd::GetWindow(UINT cmd) const { return FromHandle(::GetWindow(m_hWnd, cmd)); }
CWnd* CWnd::GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
CWnd* CWnd::GetNextWindow(UINT flag) const { return FromHandle(::GetWindow(m_hWnd, flag)); }
BOOL CWnd::IsChild(const CWnd* wnd) const { return wnd ? ::IsChild(m_hWnd, wnd->m_hWnd) : FALSE; }
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
void CWnd::GetDlgItem(int id, HWND* hwnd) const { *hwnd = ::GetDlgItem(m_hWnd, id); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
int CWnd::SetDlgCtrlID(int id) { return static_cast<int>(SetWindowLongPtr(m_hWnd, GWLP_ID, id)); }

CWnd* CWnd::GetDescendantWindow(int id, BOOL onlyPermanent) const
{
    for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(c) == id) {
            CWnd* w = onlyPermanent ? FromHandlePermanent(c) : FromHandle(c);
            if (w)
                return w;
        }
        if (CWnd* child = FromHandle(c)) {
            if (CWnd* found = child->GetDescendantWindow(id, onlyPermanent))
                return found;
        }
    }
    return nullptr;
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* control, BOOL previous) const
{
    return FromHandle(::GetNextDlgTabItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* control, BOOL previous) const
{
    return FromHandle(::GetNextDlgGroupItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
}

BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(GetWindowLongPtr(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(GetWindowLongPtr(m_hWnd, GWL_EXSTYLE)); }
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags) { return ::ModifyStyle(m_hWnd, remove, add, swpFlags); }
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags) { return ::ModifyStyleEx(m_hWnd, remove, add, swpFlags); }
void CWnd::SetWindowText(LPCTSTR text) { ::SetWindowText(m_hWnd, text); }
int CWnd::GetWindowText(LPTSTR buffer, int maxCount) const { return ::GetWindowText(m_hWnd, buffer, maxCount); }
void CWnd::GetWindowText(CString& text) const { text = GetWindowTextString(m_hWnd); }
CString CWnd::GetWindowText() const { return GetWindowTextString(m_hWnd); }
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
// The CFont pointer itself travels in wParam, and GetFont casts the answer to WM_GETFONT back to
// one. A class that handles either message must keep to that and not use a font handle.
void CWnd::SetFont(CFont* font, BOOL redraw) { SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw); }
CFont* CWnd::GetFont() const { return reinterpret_cast<CFont*>(SendMessage(WM_GETFONT)); }
void CWnd::SetDlgItemText(int id, LPCTSTR text) { ::SetWindowText(::GetDlgItem(m_hWnd, id), text); }
int CWnd::GetDlgItemText(int id, CString& text) const
{
    text = GetWindowTextString(::GetDlgItem(m_hWnd, id));
    return text.GetLength();
}

// The same bits give different text by mode: 4294967295 is written as -1 when signed and as
// 4294967295 when not.
void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned)
{
    CString s;
    if (isSigned)
        s.Format("%d", static_cast<int>(value));
    else
        s.Format("%u", value);
    SetDlgItemText(id, s);
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const
{
    CString s;
    GetDlgItemText(id, s);
    s.Trim();
    char* end = nullptr;
    // Both modes end in a 64-bit signed value so that one range test can follow. Unsigned input of
    // -1 parses to the largest 64-bit value, becomes -1 in the cast and fails the test for v >= 0.
    const long long v = isSigned ? std::strtoll(s.c_str(), &end, 10) : static_cast<long long>(std::strtoull(s.c_str(), &end, 10));
    // The whole trimmed text must be a number that fits 32 bits: an empty field, "12a" and
    // 4294967296 all fail and return 0. Since 0 is also a valid entry, only translated tells the
    // two apart. A signed -5 comes back as 4294967291 and must be cast to int by the caller.
    const bool ok = !s.IsEmpty() && end && *end == 0 && (isSigned ? (v >= INT32_MIN && v <= INT32_MAX) : (v >= 0 && v <= UINT32_MAX));
    if (translated)
        *translated = ok ? TRUE : FALSE;
    return ok ? static_cast<UINT>(v) : 0;
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) { ::MoveWindow(m_hWnd, x, y, width, height, repaint); }
// The rectangle is given by its edges and must not be null.
void CWnd::MoveWindow(const RECT* rect, BOOL repaint)
{
    ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}
// A null insertAfter passes the same null handle as wndTop, so unless flags include SWP_NOZORDER
// it asks for the top of the z-order.
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
}
void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
// A RECT is mapped as two points, its top left and bottom right corners, which relies on the four
// fields lying in that order. The null window stands for the screen.
void CWnd::ClientToScreen(LPRECT rect) const { ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(rect), 2); }
void CWnd::ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
void CWnd::ScreenToClient(LPRECT rect) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2); }
void CWnd::MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const
{
    ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, points, count);
}
void CWnd::MapWindowPoints(CWnd* to, LPRECT rect) const
{
    ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, reinterpret_cast<POINT*>(rect), 2);
}
CWnd* CWnd::WindowFromPoint(POINT screenPoint) { return FromHandle(::WindowFromPoint(screenPoint)); }
CWnd* CWnd::ChildWindowFromPoint(POINT point) const { return FromHandle(::ChildWindowFromPoint(m_hWnd, point)); }
CWnd* CWnd::ChildWindowFromPoint(POINT point, UINT flags) const
{
    return FromHandle(::ChildWindowFromPointEx(m_hWnd, point, flags));
}

// A child is centred in its parent's client area, even when alternateOwner is given. A top-level
// window is centred on alternateOwner or its owner if that is visible and not minimized, and
// otherwise on the work area.
void CWnd::CenterWindow(CWnd* alternateOwner)
{
    WindowNode* node = NodeOf(m_hWnd);
    if (!node)
        return;
    CRect area;
    CWnd* around = alternateOwner ? alternateOwner : GetOwner();
    if (node->parent) {
        ::GetClientRect(node->parent->hwnd, &area);
    } else if (around && around->IsWindowVisible() && !around->IsIconic()) {
        around->GetWindowRect(&area);
    } else {
        area = GetWorkArea();
    }
    // Only the size of this rectangle is used, so it does not matter that it is in screen
    // coordinates while a child is placed in its parent's.
    CRect me;
    GetWindowRect(&me);
    int x = area.left + (area.Width() - me.Width()) / 2;
    int y = area.top + (area.Height() - me.Height()) / 2;
    if (!node->parent) {
        const CRect work = GetWorkArea();
        // Keeps a top-level window inside the work area, with the left and top edges winning if it
        // is too large. For a width of 2000 in a work area from 0 to 1920, x starts at -40, the
        // inner min gives -80 and the outer max gives 0.
        x = std::max<int>(work.left, std::min<int>(x, work.right - me.Width()));
        y = std::max<int>(work.top, std::min<int>(y, work.bottom - me.Height()));
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
CWnd* CWnd::GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc) { return ::SetTimer(m_hWnd, id, elapse, proc); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) { if (m_hWnd) ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::InvalidateRgn(CRgn* region, BOOL erase) { ::InvalidateRgn(m_hWnd, region, erase); }
void CWnd::ValidateRect(LPCRECT rect) { ::ValidateRect(m_hWnd, rect); }
void CWnd::ValidateRgn(CRgn* region) { ::ValidateRgn(m_hWnd, region); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(LPCRECT rect, CRgn* region, UINT flags) { return ::RedrawWindow(m_hWnd, rect, region, flags); }
BOOL CWnd::GetUpdateRect(LPRECT rect, BOOL erase) { return ::GetUpdateRect(m_hWnd, rect, erase); }
int CWnd::GetUpdateRgn(CRgn* region, BOOL erase) { return ::GetUpdateRgn(m_hWnd, region, erase); }
void CWnd::SetRedraw(BOOL redraw) { SendMessage(WM_SETREDRAW, redraw ? TRUE : FALSE, 0); }
// A DC from here or from GetWindowDC goes back through ReleaseDC on the same window, and one from
// BeginPaint through EndPaint.
CDC* CWnd::GetDC() { return ::GetDC(m_hWnd); }
CDC* CWnd::GetWindowDC() { return ::GetWindowDC(m_hWnd); }
int CWnd::ReleaseDC(CDC* dc) { return ::ReleaseDC(m_hWnd, dc); }
CDC* CWnd::BeginPaint(PAINTSTRUCT* ps) { return ::BeginPaint(m_hWnd, ps); }
void CWnd::EndPaint(PAINTSTRUCT* ps) { ::EndPaint(m_hWnd, ps); }

void CWnd::ScrollWindow(int dx, int dy, LPCRECT rect, LPCRECT clipRect) { ::ScrollWindow(m_hWnd, dx, dy, rect, clipRect); }
int CWnd::ScrollWindowEx(int dx, int dy, LPCRECT scrollRect, LPCRECT clipRect, CRgn* updateRegion, LPRECT updateRect,
                         UINT flags)
{
    return ::ScrollWindowEx(m_hWnd, dx, dy, scrollRect, clipRect, updateRegion, updateRect, flags);
}
// Answers whether the call could be made, not the scroll position that the system function
// returns, so a position of 0 is not mistaken for failure.
BOOL CWnd::SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw)
{
    if (!info || !IsWindow(m_hWnd))
        return FALSE;
    ::SetScrollInfo(m_hWnd, bar, info, redraw);
    return TRUE;
}
BOOL CWnd::GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask) const
{
    if (!info)
        return FALSE;
    // The mask argument replaces whatever the caller put in fMask, so the fields wanted must be
    // named in the call.
    info->fMask = mask;
    return ::GetScrollInfo(m_hWnd, bar, info);
}
int CWnd::SetScrollPos(int bar, int pos, BOOL redraw) { return ::SetScrollPos(m_hWnd, bar, pos, redraw); }
int CWnd::GetScrollPos(int bar) const { return ::GetScrollPos(m_hWnd, bar); }
void CWnd::SetScrollRange(int bar, int minPos, int maxPos, BOOL redraw) { ::SetScrollRange(m_hWnd, bar, minPos, maxPos, redraw); }
void CWnd::GetScrollRange(int bar, LPINT minPos, LPINT maxPos) const { ::GetScrollRange(m_hWnd, bar, minPos, maxPos); }
int CWnd::GetScrollLimit(int bar) const
{
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    if (!::GetScrollInfo(m_hWnd, bar, &si))
        return 0;
    // The last reachable position is the range's end less one page, plus one. A range of 0 to 99
    // with a page of 10 gives 99 - 9 = 90. A page of 0 takes nothing off and gives 99, and a page
    // larger than the range gives nMin.
    return std::max(si.nMin, si.nMax - std::max(static_cast<int>(si.nPage) - 1, 0));
}
void CWnd::ShowScrollBar(UINT bar, BOOL show) { ::ShowScrollBar(m_hWnd, static_cast<int>(bar), show); }
BOOL CWnd::EnableScrollBar(int bar, UINT arrows) { return ::EnableScrollBar(m_hWnd, static_cast<UINT>(bar), arrows); }

int CWnd::RunModalLoop(DWORD)
{
    m_nFlags |= WF_CONTINUEMODAL | WF_MODALLOOP;
    // The handle is kept in a local because m_hWnd is cleared when the window is destroyed. The
    // loop's condition tests it first, so ContinueModal is not called once the window is gone.
    const HWND hwnd = m_hWnd;
    ::RunModalLoop([this, hwnd] { return IsWindow(hwnd) && ContinueModal(); }, hwnd);
    if (IsWindow(hwnd))
        m_nFlags &= ~WF_MODALLOOP;
    // The test groups as (window alive or result not 0). A live window returns the stored result,
    // 0 included, while a window destroyed with the result still 0 returns -1.
    return IsWindow(hwnd) || m_nModalResult != 0 ? m_nModalResult : -1;
}

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

// Stores the result before clearing the flag, so it is in place when the loop sees the change. A
// second call replaces the result but posts nothing more.
void CWnd::EndModalLoop(int result)
{
    m_nModalResult = result;
    if (m_nFlags & WF_CONTINUEMODAL) {
        // The empty message posted after this gives a waiting loop something to wake for, so that
        // it tests ContinueModal again.
        m_nFlags &= ~WF_CONTINUEMODAL;
        ::PostMessage(nullptr, WM_NULL, 0, 0);
    }
}

// The default handlers: the default processing of the current message.
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
// These handlers ignore their parameters, since Default takes the values from the current message.
// They are therefore useful only inside the dispatch of the message they are named after.
BOOL CWnd::OnNcCreate(LPCREATESTRUCT) { return static_cast<BOOL>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnStyleChanging(int, STYLESTRUCT*) { Default(); }
void CWnd::OnStyleChanged(int, STYLESTRUCT*) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnPaletteChanged(CWnd*) { Default(); }
BOOL CWnd::OnQueryNewPalette() { return static_cast<BOOL>(Default()); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
BOOL CWnd::OnNcActivate(BOOL) { return static_cast<BOOL>(Default()); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
// A scroll-bar control's codes go back to the control first.
static bool ReflectCurrentToControl(HWND self)
{
    const MSG* m = GetCurrentDispatchMessage();
    // A null lParam means the window's own scroll bar, which has no control to ask. The window
    // test keeps a direct call made during another window's message from reflecting the wrong one.
    if (!m || !m->lParam || m->hwnd != self)
        return false;
    const MSG copy = *m;
    CWnd* control = CWnd::FromHandlePermanent(reinterpret_cast<HWND>(copy.lParam));
    LRESULT r = 0;
    // The control's answer in r is dropped, because the scroll handlers return nothing; only
    // whether it handled the message matters.
    return control && control->OnChildNotify(copy.message, copy.wParam, copy.lParam, &r);
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar*)
{
    if (!ReflectCurrentToControl(m_hWnd))
        Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar*)
{
    if (!ReflectCurrentToControl(m_hWnd))
        Default();
}
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }

// The control's answer is used as the brush if it handled the message, even if that answer is
// null. If wnd is this window, or has no real object, the brush comes from the default processing.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd* wnd, UINT)
{
    const MSG* m = GetCurrentDispatchMessage();
    if (m && wnd && wnd->m_hWnd != m_hWnd) {
        LRESULT r = 0;
        if (CWnd* control = FromHandlePermanent(wnd->m_hWnd);
            control && control->OnChildNotify(m->message, m->wParam, m->lParam, &r))
            return reinterpret_cast<HBRUSH>(r);
    }
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnCancelMode() { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }

// The control that owns the item draws it if its class handles the reflected message. The default
// processing runs only when it does not, so the item is not drawn twice.
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT item)
{
    const MSG* m = GetCurrentDispatchMessage();
    if (m && item) {
        LRESULT r = 0;
        if (CWnd* control = FromHandlePermanent(item->hwndItem))
            if (control->OnChildNotify(m->message, m->wParam, m->lParam, &r))
                return;
    }
    Default();
}

void CWnd::OnMeasureItem(int id, LPMEASUREITEMSTRUCT)
{
    const MSG* m = GetCurrentDispatchMessage();
    if (m) {
        LRESULT r = 0;
        // Unlike OnDrawItem, this finds the control by id, because the measure structure holds no
        // window handle.
        if (CWnd* control = FromHandlePermanent(::GetDlgItem(m_hWnd, id)))
            if (control->OnChildNotify(m->message, m->wParam, m->lParam, &r))
                return;
    }
    Default();
}

int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDeleteItem(int, LPDELETEITEMSTRUCT) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
BOOL CWnd::OnQueryEndSession() { return static_cast<BOOL>(Default()); }
void CWnd::OnEndSession(BOOL) { Default(); }
void CWnd::OnEnterIdle(UINT, CWnd*) { Default(); }
void CWnd::OnParentNotify(UINT, LPARAM) { Default(); }
void CWnd::OnSettingChange(UINT, LPCTSTR) { Default(); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnChildActivate() { Default(); }
