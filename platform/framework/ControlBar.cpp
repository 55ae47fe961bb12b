/*
 * Runs a strip of child controls on behalf of a frame. Commands and notifications the bar does not
 * handle go on to its owner, and an idle message refreshes the children through their update
 * handlers. Mouse messages are watched before they are dispatched, which drives the tooltips and
 * the prompt in the frame's message pane. Tips, prompts and updates all identify a child by its
 * control id, so children without a usable id take no part.
 */
#include "platform/framework/ControlBar.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/controls/Button.h"
#include "platform/controls/ToolTip.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/window/Cursor.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/PaintDC.h"
#include "platform/window/WindowTree.h"

namespace {

constexpr UINT_PTR kPromptTimer = 0xE000;
constexpr UINT kPromptCheckMs = 200;

// Only push buttons go grey on their own when nobody takes their command;
// check boxes, lists and labels are left to their handlers.
bool AutoDisables(HWND child)
{
    if (!(SendMessage(child, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON))
        return false;
    const DWORD type = static_cast<DWORD>(::GetWindowLongPtr(child, GWL_STYLE)) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

// 0 and -1 are what controls without an id of their own carry; 0xFFFF is -1 cut to 16 bits.
bool HasUsableId(HWND child)
{
    const int id = ::GetDlgCtrlID(child);
    return id != 0 && id != -1 && id != 0xFFFF;
}

}  // namespace

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CControlBar::CControlBar() = default;

CControlBar::~CControlBar()
{
    // Destroyed while the object is still a CControlBar: from the base destructor, virtual calls
    // would no longer reach this class. A derived bar's overrides are already out of reach here.
    DestroyWindow();
}

BOOL CControlBar::Create(CWnd* parent, DWORD style, UINT id, int height)
{
    if (!parent || !parent->m_hWnd)
        return FALSE;
    // The low 16 bits are the bar style, the rest goes to the window. CBRS_TOP with CBRS_TOOLTIPS
    // is stored as 0x2810, and none of it reaches the window style.
    m_dwStyle = style & CBRS_ALL;
    if (!(m_dwStyle & CBRS_ALIGN_ANY))
        m_dwStyle |= CBRS_ALIGN_TOP;
    m_nHeight = height > 0 ? height : 0;
    CRect client;
    parent->GetClientRect(&client);
    const DWORD windowStyle = (style & ~CBRS_ALL) | WS_CHILD | WS_CLIPSIBLINGS;
    if (!CWnd::Create(nullptr, nullptr, windowStyle, CRect(0, 0, client.Width(), m_nHeight), parent, id))
        return FALSE;
    if (m_dwStyle & CBRS_TOOLTIPS)
        EnableToolTips(this, TRUE);
    // The bar starts at the parent's top left corner; the frame's layout gives it its real place.
    if (auto* frame = dynamic_cast<CFrameWnd*>(parent))
        frame->DelayRecalcLayout();
    return TRUE;
}

void CControlBar::SetBarStyle(DWORD style)
{
    // Replaces all bar bits as given; unlike Create, it adds no default alignment.
    m_dwStyle = style & CBRS_ALL;
    if (m_hWnd)
        EnableToolTips(this, (m_dwStyle & CBRS_TOOLTIPS) != 0);
}

void CControlBar::SetHeight(int height)
{
    m_nHeight = height > 0 ? height : 0;
    if (CFrameWnd* frame = GetOwnerFrame())
        frame->RecalcLayout();
}

BOOL CControlBar::IsVisible() const
{
    // Tests the bar's own style bit, so a bar in a hidden frame still counts as visible.
    return m_hWnd && (GetStyle() & WS_VISIBLE) != 0;
}

CSize CControlBar::CalcFixedLayout(BOOL, BOOL)
{
    CRect r(0, 0, 0, 0);
    if (CWnd* parent = GetParent())
        parent->GetClientRect(&r);
    return CSize(r.Width(), m_nHeight);
}

CFrameWnd* CControlBar::GetOwnerFrame() const
{
    if (!m_hWnd)
        return nullptr;
    // A parent that is no frame, or has no permanent object, gives null here, and the search goes
    // further outward.
    if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd))))
        return frame;
    return ::GetParentFrame(this);
}

CWnd* CControlBar::ChildAt(CPoint point) const
{
    // Children are visited from the top of the Z order, so where two overlap the upper one wins.
    // Disabled children are found as well.
    for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        if (!(::GetWindowLongPtr(c, GWL_STYLE) & WS_VISIBLE) || !HasUsableId(c))
            continue;
        CRect r;
        ::GetWindowRect(c, &r);
        ScreenToClient(&r);
        if (r.PtInRect(point))
            return CWnd::FromHandle(c);
    }
    return nullptr;
}

void CControlBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    // The handles are gathered first because a handler may create or destroy children, which would
    // upset a walk along the live sibling chain. The IsWindow test below skips those that have
    // gone meanwhile.
    std::vector<HWND> children;
    for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
        children.push_back(c);
    for (HWND c : children) {
        if (!::IsWindow(c) || !HasUsableId(c))
            continue;
        CCmdUI state;
        state.m_pOther = CWnd::FromHandle(c);
        state.m_nID = static_cast<UINT>(::GetDlgCtrlID(c));
        // The bar's own update handlers come before the frame's route.
        if (CWnd::OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr) && !state.m_bContinueRouting)
            continue;
        if (!target)
            continue;
        // The bar is passed as the extra target so that a push button whose command the bar itself
        // handles is not greyed when the frame's route has no handler.
        state.DoUpdate(target, disableIfNoHandler && AutoDisables(c), this);
    }
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // wParam carries the disableIfNoHandler choice. Hidden bars are skipped.
    if (IsVisible())
        OnUpdateCmdUI(GetOwnerFrame(), static_cast<BOOL>(wParam));
    return 0;
}

BOOL CControlBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (CWnd::OnWndMsg(message, wParam, lParam, result))
        return TRUE;
    // What the bar leaves of its children's commands and notifications
    // goes on to the owner, the frame.
    if (message == WM_COMMAND || message == WM_NOTIFY) {
        // The owner's answer becomes the result, and the message counts as handled whatever the
        // owner did with it.
        if (CWnd* owner = GetOwner(); owner && owner->m_hWnd) {
            *result = owner->SendMessage(message, wParam, lParam);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CControlBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // The bar's own map is asked first, so a handler there can supply the text and keep the
    // framework's tip out.
    if (CWnd::OnNotify(wParam, lParam, result))
        return TRUE;
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header || header->code != TTN_NEEDTEXT)
        return FALSE;
    // The framework's tip: the child's string after the line break.
    auto* info = reinterpret_cast<NMTTDISPINFO*>(lParam);
    UINT id = static_cast<UINT>(header->idFrom);
    // With TTF_IDISHWND, idFrom holds the child's window handle, the form OnToolHitTest registers,
    // and has to be turned into an id.
    if (info->uFlags & TTF_IDISHWND)
        id = static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom)));
    CString tip;
    if (CFrameWnd* frame = GetOwnerFrame())
        frame->GetToolTipText(id, tip);
    // A long tip is cut to leave room for the final zero. The text goes into info's own buffer
    // because the local string is gone once this returns.
    const size_t length = std::min<size_t>(static_cast<size_t>(tip.GetLength()), sizeof(info->szText) - 1);
    std::memcpy(info->szText, tip.c_str(), length);
    info->szText[length] = '\0';
    info->lpszText = info->szText;
    *result = 0;
    return TRUE;
}

INT_PTR CControlBar::OnToolHitTest(CPoint point, TOOLINFO* info) const
{
    CWnd* child = ChildAt(point);
    // -1 means no tool here; ChildAt skips children with that id, so a hit cannot be mistaken for
    // it.
    if (!child)
        return -1;
    if (info) {
        info->hwnd = m_hWnd;
        info->uId = reinterpret_cast<UINT_PTR>(child->m_hWnd);
        info->uFlags |= TTF_IDISHWND;
        // The text is fetched through TTN_NEEDTEXT when the tip is wanted, which brings it to
        // OnNotify.
        info->lpszText = LPSTR_TEXTCALLBACK;
        CRect r;
        child->GetWindowRect(&r);
        ScreenToClient(&r);
        info->rect = r;
    }
    return child->GetDlgCtrlID();
}

BOOL CControlBar::PreTranslateMessage(MSG* msg)
{
    // Mouse messages over a child are addressed to the child, so the bar has to catch them here.
    // They are only watched, and still go on to the base class.
    if (msg && IsMouseMessage(msg->message) && (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd))) {
        if (m_dwStyle & CBRS_TOOLTIPS)
            FilterToolTipMessage(this, msg);
        if (m_dwStyle & CBRS_FLYBY)
            TrackPrompt(msg);
    }
    return CWnd::PreTranslateMessage(msg);
}

void CControlBar::TrackPrompt(const MSG* msg)
{
    CPoint p = msg->pt;
    ScreenToClient(&p);
    CWnd* child = ChildAt(p);
    const UINT id = child ? static_cast<UINT>(child->GetDlgCtrlID()) : 0;
    // Movement within one child ends here, so the pane is written only when the child changes. 0
    // stands for no child.
    if (id == m_nPromptId)
        return;
    m_nPromptId = id;
    if (CFrameWnd* frame = GetOwnerFrame())
        frame->SetMessageText(id ? id : AFX_IDS_IDLEMESSAGE);
    // Once the pointer is outside the bar, no mouse message reports it, so a timer checks the
    // position. One timer serves moves from child to child.
    if (id && !m_bPromptTimer) {
        SetTimer(kPromptTimer, kPromptCheckMs);
        m_bPromptTimer = true;
    }
}

void CControlBar::EndPrompt()
{
    if (m_bPromptTimer) {
        KillTimer(kPromptTimer);
        m_bPromptTimer = false;
    }
    // Without a current prompt the pane is left alone, so a text set by someone else is not
    // overwritten.
    if (m_nPromptId) {
        m_nPromptId = 0;
        if (CFrameWnd* frame = GetOwnerFrame())
            frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    }
}

void CControlBar::OnTimer(UINT_PTR id)
{
    if (id != kPromptTimer) {
        CWnd::OnTimer(id);
        return;
    }
    // The prompt goes when the pointer has left the child it was for.
    CPoint p;
    ::GetCursorPos(&p);
    ScreenToClient(&p);
    CWnd* child = ChildAt(p);
    // This also stops the timer when TrackPrompt has already reset the id to 0 over an empty part
    // of the bar.
    if (!child || static_cast<UINT>(child->GetDlgCtrlID()) != m_nPromptId)
        EndPrompt();
}

void CControlBar::OnDestroy()
{
    // The timer is stopped directly, since EndPrompt would also write to the frame's pane during
    // destruction. This must precede the base call, while the window is still there.
    if (m_bPromptTimer)
        KillTimer(kPromptTimer);
    m_bPromptTimer = false;
    CancelToolTips(this);
    CWnd::OnDestroy();
}

BOOL CControlBar::OnEraseBkgnd(CDC* dc)
{
    CRect r;
    GetClientRect(&r);
    dc->FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
    // TRUE tells the system that the background is done.
    return TRUE;
}

void CControlBar::OnPaint()
{
    CPaintDC dc(this);
    CRect r;
    GetClientRect(&r);
    // The borders the bar style asks for: a shadow line and a light one.
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    if (m_dwStyle & CBRS_BORDER_TOP) {
        dc.FillSolidRect(r.left, r.top, r.Width(), 1, shadow);
        dc.FillSolidRect(r.left, r.top + 1, r.Width(), 1, light);
    }
    // The two lines take the last two rows: in a bar 30 pixels tall, the shadow is row 28 and the
    // light line row 29.
    if (m_dwStyle & CBRS_BORDER_BOTTOM) {
        dc.FillSolidRect(r.left, r.bottom - 2, r.Width(), 1, shadow);
        dc.FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, light);
    }
}
