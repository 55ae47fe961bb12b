// What windows do with the messages their handlers leave alone. One table
// from message number to behaviour; messages not in it answer 0.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/window/Cursor.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Paint.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/Sound.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowClassRegistry.h"
#include "platform/window/WindowSystem.h"
#include "platform/window/WindowTree.h"

namespace {

using Behaviour = LRESULT (*)(WindowNode* node, WPARAM wParam, LPARAM lParam);

CPoint ScreenPointOf(LPARAM lParam)
{
    return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

LRESULT NcCreate(WindowNode* node, WPARAM, LPARAM lParam)
{
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    if (cs && cs->lpszName)
        node->text = cs->lpszName;
    return TRUE;
}

LRESULT NcCalcSize(WindowNode* node, WPARAM, LPARAM lParam)
{
    auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
    CRect window = params->rgrc[0];
    NonClientLayout nc = ComputeNonClient(node, window);
    CRect client = nc.inner;
    // ComputeNonClient measures from the window's own corner, while the caller's rectangle is
    // placed. For a window at (100, 50), an inner rectangle starting at (2, 2) gives a client area
    // starting at (102, 52).
    client.OffsetRect(window.left, window.top);
    params->rgrc[0] = client;
    return 0;
}

LRESULT NcHitTest(WindowNode* node, WPARAM, LPARAM lParam)
{
    // The point arrives in screen coordinates; node->client and the layout's rectangles count from
    // the window's corner, so the point is moved there once for all the tests below.
    const CPoint origin = WindowOriginOnScreen(node);
    CPoint p = ScreenPointOf(lParam);
    p.Offset(-origin.x, -origin.y);
    if (!CRect(0, 0, node->rect.Width(), node->rect.Height()).PtInRect(p))
        return HTNOWHERE;
    if (node->client.PtInRect(p))
        return HTCLIENT;
    const NonClientLayout nc = ComputeNonClient(node, node->rect);
    if (nc.vscroll.PtInRect(p))
        return HTVSCROLL;
    if (nc.hscroll.PtInRect(p))
        return HTHSCROLL;
    // The corner between the scroll bars resizes only a top-level window; in a child it is dead
    // space.
    if (!nc.sizeBox.IsRectEmpty() && nc.sizeBox.PtInRect(p))
        return node->parent ? HTNOWHERE : HTSIZE;
    // The border is whatever lies outside the rectangle shrunk by its width. With a width of 200
    // and a border of 2, x = 1 and x = 198 both hit it, as PtInRect leaves out the right edge. A
    // point between border and client area, such as on a sunken edge, falls through to HTNOWHERE.
    if (nc.border > 0 && !CRect(nc.border, nc.border, node->rect.Width() - nc.border, node->rect.Height() - nc.border).PtInRect(p))
        return HTBORDER;
    return HTNOWHERE;
}

LRESULT NcPaint(WindowNode* node, WPARAM, LPARAM)
{
    if (!NodeVisible(node))
        return 0;
    const NonClientLayout nc = ComputeNonClient(node, node->rect);
    if (nc.border == 0 && nc.edge == 0 && nc.vscroll.IsRectEmpty() && nc.hscroll.IsRectEmpty())
        return 0;
    CDC dc;
    PrepareWindowDC(dc, node, false, nullptr);
    // Keeps the frame drawing off the client area, which WM_PAINT and WM_ERASEBKGND look after.
    dc.ExcludeClipRect(&node->client);
    CRect r(0, 0, node->rect.Width(), node->rect.Height());
    if (nc.border == 1) {
        CBrush frame(GetSysColor(COLOR_WINDOWFRAME));
        dc.FrameRect(&r, &frame);
        r.DeflateRect(1, 1);
    } else if (nc.border > 1) {
        dc.DrawEdge(&r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        // The raised edge has used two pixels and BF_ADJUST has shrunk r by them, so the loop
        // fills the rest one ring at a time: a border of 4 gets two face-coloured rings. The edges
        // below then start just inside the border.
        for (int i = 2; i < nc.border; ++i) {
            CBrush face(GetSysColor(COLOR_BTNFACE));
            dc.FrameRect(&r, &face);
            r.DeflateRect(1, 1);
        }
    }
    if (node->exStyle & WS_EX_CLIENTEDGE)
        dc.DrawEdge(&r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (node->exStyle & WS_EX_STATICEDGE)
        dc.DrawEdge(&r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    // The DC is a local known by its address, so it has to be unregistered before this function
    // returns.
    UnregisterWindowDC(&dc);
    DrawWindowScrollBars(node);
    return 0;
}

LRESULT Paint(WindowNode* node, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    // Nothing is drawn, but the pair validates the update region; without it the window would stay
    // due for painting and WM_PAINT would keep coming.
    BeginPaint(node->hwnd, &ps);
    EndPaint(node->hwnd, &ps);
    return 0;
}

LRESULT EraseBackground(WindowNode* node, WPARAM wParam, LPARAM)
{
    // wParam carries a CDC pointer here. Without a class brush the answer is 0, which tells the
    // sender that the background has not been erased.
    HBRUSH brush = node->cls ? ResolveClassBrush(node->cls->background) : nullptr;
    auto* dc = reinterpret_cast<CDC*>(wParam);
    if (!brush || !dc)
        return 0;
    CRect r(0, 0, node->client.Width(), node->client.Height());
    dc->FillRect(&r, brush);
    return 1;
}

LRESULT SetText(WindowNode* node, WPARAM, LPARAM lParam)
{
    const char* text = reinterpret_cast<const char*>(lParam);
    node->text = text ? text : "";
    if (node->top && node->top->host)
        node->top->host->SetTitle(node->text);
    return TRUE;
}

LRESULT GetText(WindowNode* node, WPARAM wParam, LPARAM lParam)
{
    char* buffer = reinterpret_cast<char*>(lParam);
    const int max = static_cast<int>(wParam);
    if (!buffer || max <= 0)
        return 0;
    // One place is kept for the terminator: with a buffer of 5, "Window" is stored as "Wind" and
    // the answer is 4. A buffer of 1 gets only the terminator.
    const int n = std::min(node->text.GetLength(), max - 1);
    std::memcpy(buffer, node->text.c_str(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}

LRESULT GetTextLength(WindowNode* node, WPARAM, LPARAM)
{
    return node->text.GetLength();
}

LRESULT Close(WindowNode* node, WPARAM, LPARAM)
{
    DestroyWindow(node->hwnd);
    return 0;
}

// Redrawing off hides the window from painting and drawing without
// hiding it from its parent; it comes back without being redrawn. Turned
// on for a top-level window that was hidden, it makes that window visible,
// and the screen must agree: it is shown and painted whole, as a show
// would, since a later ShowWindow finds it visible already.
LRESULT SetRedraw(WindowNode* node, WPARAM wParam, LPARAM)
{
    TopLevelData* top = node->top.get();
    if (!wParam) {
        // Remembers that a visible window was switched off, as opposed to one that was hidden
        // already. A second switch-off finds the style cleared and leaves the mark standing.
        if (top && (node->style & WS_VISIBLE))
            top->redrawOff = true;
        node->style &= ~WS_VISIBLE;
        return 0;
    }
    // Has to be worked out before the style and the mark change below. A visible window switched
    // off and on has redrawOff set, so it is not shown again; a hidden one has not, so it appears.
    // Children have no top data and never take this path.
    const bool appears = top && !(node->style & WS_VISIBLE) && !top->redrawOff;
    node->style |= WS_VISIBLE;
    if (top)
        top->redrawOff = false;
    if (appears) {
        if (top->host)
            top->host->Show(SW_SHOWNA, false);
        InvalidateWindowArea(node);
    }
    return 0;
}

LRESULT SetCursorDefault(WindowNode* node, WPARAM wParam, LPARAM lParam)
{
    const HWND hwnd = node->hwnd;
    // The parent goes first, and since it does the same by default, the question climbs to the
    // top-level window before anyone sets a shape. TRUE from any of them ends it.
    if (node->parent) {
        if (SendMessage(node->parent->hwnd, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        // A handler above may have destroyed this window, so the node is looked up again by
        // handle; if it is gone, TRUE stops further handling.
        if (!(node = NodeOf(hwnd)))
            return TRUE;
    }
    // wParam names the window under the mouse. Ancestors that were only asked on its behalf stop
    // here and leave the shape alone.
    if (reinterpret_cast<HWND>(wParam) != hwnd)
        return FALSE;
    // Hit codes can be negative: HTERROR is -2 and travels as 0xFFFE, so the word must be read as
    // signed.
    const int hit = static_cast<short>(LOWORD(lParam));
    if (hit == HTCLIENT) {
        if (node->cls && node->cls->cursor)
            SetCursor(node->cls->cursor);
    } else if (hit == HTERROR) {
        const UINT mouse = HIWORD(lParam);
        if (mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN || mouse == WM_MBUTTONDOWN)
            MessageBeep(0);
    } else {
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
    }
    return FALSE;
}

LRESULT MouseActivate(WindowNode* node, WPARAM wParam, LPARAM lParam)
{
    if (node->parent) {
        // Any answer but 0 from the parent decides, so a container can keep clicks in its children
        // from activating the window.
        if (LRESULT r = SendMessage(node->parent->hwnd, WM_MOUSEACTIVATE, wParam, lParam))
            return r;
    }
    return MA_ACTIVATE;
}

LRESULT Activate(WindowNode* node, WPARAM wParam, LPARAM)
{
    // The high word is set when the window is minimized; neither then nor on deactivation does the
    // focus move.
    if (LOWORD(wParam) == WA_INACTIVE || HIWORD(wParam))
        return 0;
    const HWND hwnd = node->hwnd;
    // The activation may itself come from a SetFocus on a window in here; taking the focus now
    // would override that choice.
    if (FocusIsBeingSetWithin(hwnd))
        return 0;
    const HWND focus = GetFocus();
    if (focus != hwnd && !IsChild(hwnd, focus))
        SetFocus(hwnd);
    return 0;
}

LRESULT WindowPosChanged(WindowNode* node, WPARAM, LPARAM lParam)
{
    const auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
    const HWND hwnd = node->hwnd;
    if (!(wp->flags & SWP_NOMOVE)) {
        // WM_MOVE reports the client area's corner, not the window's: a window at (100, 50) with
        // its client area at (2, 2) sends (102, 52). The casts to WORD keep a negative coordinate
        // from spilling into the other half, so -5 travels as 0xFFFB.
        const CPoint p(node->rect.left + node->client.left, node->rect.top + node->client.top);
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
        // The WM_MOVE handler may have destroyed the window, and the size below is read from the
        // node.
        if (!(node = NodeOf(hwnd)))
            return 0;
    }
    if (!(wp->flags & SWP_NOSIZE)) {
        UINT kind = SIZE_RESTORED;
        // Maximized is tested first and wins if both flags are set.
        if (node->top && node->top->maximized)
            kind = SIZE_MAXIMIZED;
        else if (node->top && node->top->minimized)
            kind = SIZE_MINIMIZED;
        SendMessage(hwnd, WM_SIZE, kind, MAKELPARAM(node->client.Width(), node->client.Height()));
    }
    return 0;
}

LRESULT GetMinMaxInfo(WindowNode*, WPARAM, LPARAM lParam)
{
    auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
    const CRect work = GetWorkArea();
    mmi->ptMaxSize = POINT{work.Width(), work.Height()};
    mmi->ptMaxPosition = POINT{work.left, work.top};
    mmi->ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi->ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    return 0;
}

LRESULT CtlColorWith(WPARAM wParam, int text, int back)
{
    if (auto* dc = reinterpret_cast<CDC*>(wParam)) {
        dc->SetTextColor(GetSysColor(text));
        dc->SetBkColor(GetSysColor(back));
    }
    // The brush has the same colour as the text background set on the DC, so text blends into the
    // filled area. The brush is answered even without a DC.
    return reinterpret_cast<LRESULT>(GetSysColorBrush(back));
}

LRESULT CtlColorEdit(WindowNode*, WPARAM wParam, LPARAM) { return CtlColorWith(wParam, COLOR_WINDOWTEXT, COLOR_WINDOW); }
LRESULT CtlColorFace(WindowNode*, WPARAM wParam, LPARAM) { return CtlColorWith(wParam, COLOR_WINDOWTEXT, COLOR_BTNFACE); }
LRESULT CtlColorScrollBar(WindowNode*, WPARAM wParam, LPARAM) { return CtlColorWith(wParam, COLOR_WINDOWTEXT, COLOR_SCROLLBAR); }

LRESULT NcLButtonDown(WindowNode* node, WPARAM wParam, LPARAM lParam)
{
    const int hit = static_cast<int>(wParam);
    // Double clicks come here too, so the second of two quick presses on a scroll bar also starts
    // tracking.
    if (hit == HTVSCROLL || hit == HTHSCROLL)
        StartScrollBarTracking(node, hit, ScreenPointOf(lParam));
    return 0;
}

LRESULT ToParent(WindowNode* node, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Each parent that leaves the message alone passes it on in turn, so it climbs until a window
    // handles it or the top-level window answers 0. Behaviours are not given the message number,
    // hence the small wrappers below.
    return node->parent ? SendMessage(node->parent->hwnd, message, wParam, lParam) : 0;
}

LRESULT MouseWheel(WindowNode* node, WPARAM wParam, LPARAM lParam)
{
    return ToParent(node, WM_MOUSEWHEEL, wParam, lParam);
}

LRESULT ContextMenu(WindowNode* node, WPARAM wParam, LPARAM lParam)
{
    return ToParent(node, WM_CONTEXTMENU, wParam, lParam);
}

LRESULT RButtonUp(WindowNode* node, WPARAM, LPARAM lParam)
{
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // WM_CONTEXTMENU carries screen coordinates, while a button message counts from the client
    // area. wParam keeps naming the clicked window as the message climbs to the parents.
    ClientToScreen(node->hwnd, &p);
    SendMessage(node->hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(node->hwnd),
                MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
    return 0;
}

LRESULT SysKeyDown(WindowNode* node, WPARAM wParam, LPARAM lParam)
{
    // Bit 29 of lParam says that Alt is down. The command goes to the top-level window, so Alt+F4
    // works with the focus in any child.
    const bool alt = (lParam & (1 << 29)) != 0;
    if (alt && wParam == VK_F4)
        SendMessage(GetAncestorTopLevel(node->hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
}

LRESULT SysCommand(WindowNode* node, WPARAM wParam, LPARAM)
{
    // The low four bits of a system command are not part of it: 0xF063 counts as SC_CLOSE, 0xF060.
    const UINT cmd = static_cast<UINT>(wParam) & 0xFFF0;
    // Goes through WM_CLOSE rather than destroying the window, so that a handler can ask or refuse
    // first.
    if (cmd == SC_CLOSE)
        SendMessage(node->hwnd, WM_CLOSE, 0, 0);
    else if (cmd == SC_MINIMIZE)
        ShowWindow(node->hwnd, SW_MINIMIZE);
    else if (cmd == SC_MAXIMIZE)
        ShowWindow(node->hwnd, SW_SHOWMAXIMIZED);
    else if (cmd == SC_RESTORE)
        ShowWindow(node->hwnd, SW_RESTORE);
    return 0;
}

LRESULT CancelMode(WindowNode* node, WPARAM, LPARAM)
{
    // Checks the owner first, so that cancelling one window does not take the capture or the
    // scroll bar drag away from another.
    if (GetCapture() == node->hwnd)
        ReleaseCapture();
    if (WindowSystem::Get().scrollTrackWindow == node->hwnd)
        StopScrollBarTracking();
    return 0;
}

LRESULT True(WindowNode*, WPARAM, LPARAM) { return TRUE; }
// For WM_VKEYTOITEM and WM_CHARTOITEM, -1 tells the list box to carry out its own action for the
// key; 0 would name the first item.
LRESULT MinusOne(WindowNode*, WPARAM, LPARAM) { return -1; }

const std::unordered_map<UINT, Behaviour>& Behaviours()
{
    // Built on the first call and constant from then on. Several messages may share one behaviour,
    // but each message can have only one.
    static const std::unordered_map<UINT, Behaviour> table = {
        {WM_NCCREATE, &NcCreate},
        {WM_NCCALCSIZE, &NcCalcSize},
        {WM_NCHITTEST, &NcHitTest},
        {WM_NCPAINT, &NcPaint},
        {WM_NCACTIVATE, &True},
        {WM_PAINT, &Paint},
        {WM_ERASEBKGND, &EraseBackground},
        {WM_SETTEXT, &SetText},
        {WM_GETTEXT, &GetText},
        {WM_GETTEXTLENGTH, &GetTextLength},
        {WM_CLOSE, &Close},
        {WM_SETREDRAW, &SetRedraw},
        {WM_SETCURSOR, &SetCursorDefault},
        {WM_MOUSEACTIVATE, &MouseActivate},
        {WM_ACTIVATE, &Activate},
        {WM_WINDOWPOSCHANGED, &WindowPosChanged},
        {WM_GETMINMAXINFO, &GetMinMaxInfo},
        {WM_CTLCOLORMSGBOX, &CtlColorFace},
        {WM_CTLCOLOREDIT, &CtlColorEdit},
        {WM_CTLCOLORLISTBOX, &CtlColorEdit},
        {WM_CTLCOLORBTN, &CtlColorFace},
        {WM_CTLCOLORDLG, &CtlColorFace},
        {WM_CTLCOLORSCROLLBAR, &CtlColorScrollBar},
        {WM_CTLCOLORSTATIC, &CtlColorFace},
        {WM_NCLBUTTONDOWN, &NcLButtonDown},
        {WM_NCLBUTTONDBLCLK, &NcLButtonDown},
        {WM_MOUSEWHEEL, &MouseWheel},
        {WM_CONTEXTMENU, &ContextMenu},
        {WM_RBUTTONUP, &RButtonUp},
        {WM_SYSKEYDOWN, &SysKeyDown},
        {WM_SYSCOMMAND, &SysCommand},
        {WM_CANCELMODE, &CancelMode},
        {WM_QUERYENDSESSION, &True},
        {WM_VKEYTOITEM, &MinusOne},
        {WM_CHARTOITEM, &MinusOne},
    };
    return table;
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A handle without a node, such as that of a window already destroyed, answers 0, so
    // behaviours can count on a node that exists when they start.
    WindowNode* node = NodeOf(hwnd);
    if (!node)
        return 0;
    const auto& table = Behaviours();
    auto it = table.find(message);
    if (it == table.end())
        return 0;
    return it->second(node, wParam, lParam);
}
