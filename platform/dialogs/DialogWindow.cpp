/*
 * Builds windows from dialog templates and supplies the default behaviour of their window class.
 * CreateDialogFromTemplate makes the frame, attaches a DialogState, adds the controls, sends
 * WM_INITDIALOG and shows the window last. From then on DefDlgProc routes each message through a
 * short-lived CDialogProcedure, which reads and updates that state for the font, the default
 * button and the saved focus. Messages sent while the window itself is being created arrive before
 * the state is attached, so the handlers must cope with a null state.
 */
#include "platform/dialogs/DialogWindow.h"

#include <algorithm>
#include <cstdio>

#include "platform/controls/Button.h"
#include "platform/controls/CommonControls.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/ControlWindowProc.h"
#include "platform/dialogs/DialogManager.h"
#include "platform/dialogs/DialogUnits.h"
#include "platform/gdi/DC.h"
#include "platform/window/Cursor.h"
#include "platform/window/Focus.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Sound.h"
#include "platform/window/WindowClass.h"

DialogState* GetDialogState(HWND hwnd)
{
    return GetWindowExtraAs<DialogState>(hwnd);
}

void RegisterDialogClass()
{
    // The static initializer runs once, so later calls do not register the class again.
    static const bool done = [] {
        WNDCLASS wc;
        wc.style = CS_SAVEBITS | CS_DBLCLKS;
        wc.lpfnWndProc = &DefDlgProc;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kDialogClassName;
        RegisterClass(&wc);
        return true;
    }();
    (void)done;
}

namespace {

bool IsDescendant(HWND dialog, HWND hwnd)
{
    return hwnd && hwnd != dialog && IsChild(dialog, hwnd);
}

bool Usable(HWND dialog, HWND hwnd)
{
    return IsDescendant(dialog, hwnd) && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd);
}

// Focus back on the control that had it, else on the first control.
void RestoreFocus(HWND dialog, DialogState* state)
{
    // A saved control that has since been hidden, disabled or taken out of the dialog is passed
    // over for the first tab stop. With no tab stop either, the focus stays where it is.
    HWND target = state && Usable(dialog, state->savedFocus) ? state->savedFocus : nullptr;
    if (!target)
        target = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (target)
        DialogSetFocus(dialog, target);
}

LRESULT GetDefId(HWND hwnd, DialogState* state)
{
    // The id travels in the low word and the marker in the high one: id 1 answers 0x534B0001. A
    // stored id is preferred to the scan below because a focused button may be wearing the default
    // look for the moment.
    if (state && state->defId)
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(state->defId), DC_HASDEFID));
    // The template's default push button, the first one in creation order.
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (SendMessage(child, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
            return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(GetDlgCtrlID(child)), DC_HASDEFID));
    }
    return 0;
}

// The dialog class's own answers. It keeps nothing but the handle, so one
// is made for each message: what a dialog remembers lives in its
// DialogState, which windows of the class not made from a template lack.
class CDialogProcedure : public CControlWindow {
public:
    using CControlWindow::CControlWindow;

private:
    DialogState* State() const { return GetDialogState(m_hwnd); }

    void OnClose();
    LRESULT OnGetDefId(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetDefId(WPARAM wParam, LPARAM lParam);
    LRESULT OnNextDlgCtl(WPARAM wParam, LPARAM lParam);
    void OnSetFocus(HWND previous);
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    void OnWindowPosChanging(WINDOWPOS* wp);
    LRESULT OnHelp(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDialogProcedure, CControlWindow)
    ON_WM_CLOSE()
    ON_MESSAGE(DM_GETDEFID, OnGetDefId)
    ON_MESSAGE(DM_SETDEFID, OnSetDefId)
    ON_MESSAGE(WM_NEXTDLGCTL, OnNextDlgCtl)
    ON_WM_SETFOCUS()
    ON_WM_ACTIVATE()
    ON_WM_WINDOWPOSCHANGING()
    ON_MESSAGE(WM_HELP, OnHelp)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CDialogProcedure::OnClose()
{
    HWND cancel = GetDlgItem(m_hwnd, IDCANCEL);
    // A disabled Cancel button blocks the close box too, with a beep. A dialog with no Cancel
    // button still gets the IDCANCEL command.
    if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return;
    }
    SendMessage(m_hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), HandleToLParam(cancel));
}

LRESULT CDialogProcedure::OnGetDefId(WPARAM, LPARAM)
{
    return GetDefId(m_hwnd, State());
}

LRESULT CDialogProcedure::OnSetDefId(WPARAM wParam, LPARAM)
{
    // Without a DialogState there is nowhere to keep the id, so the request is dropped, though the
    // answer is TRUE either way.
    if (State())
        SetDefaultButton(m_hwnd, static_cast<UINT>(wParam));
    return TRUE;
}

LRESULT CDialogProcedure::OnNextDlgCtl(WPARAM wParam, LPARAM lParam)
{
    NextDialogControl(m_hwnd, wParam, lParam);
    return 0;
}

void CDialogProcedure::OnSetFocus(HWND)
{
    // The dialog window does not keep the focus for itself; it passes it on to a control.
    RestoreFocus(m_hwnd, State());
}

void CDialogProcedure::OnActivate(UINT state, CWnd*, BOOL)
{
    DialogState* s = State();
    if (state == WA_INACTIVE) {
        const HWND focus = GetFocus();
        // Saved only while the focus is inside this dialog; otherwise the control remembered
        // earlier stays remembered.
        if (s && IsDescendant(m_hwnd, focus))
            s->savedFocus = focus;
        return;
    }
    // A control that already has the focus on activation keeps it.
    if (!IsDescendant(m_hwnd, GetFocus()))
        RestoreFocus(m_hwnd, s);
}

void CDialogProcedure::OnWindowPosChanging(WINDOWPOS* wp)
{
    // A sizable dialog is never made smaller than its minimum tracking
    // size (WM_GETMINMAXINFO), whoever resizes it.
    const auto style = GetWindowLongPtr(m_hwnd, GWL_STYLE);
    // Only top-level sizable windows in their normal state are held to the minimum. With
    // SWP_NOSIZE, cx and cy carry no request and are left alone.
    if (wp && !(wp->flags & SWP_NOSIZE) && (style & WS_THICKFRAME) && !(style & WS_CHILD) && !IsIconic(m_hwnd) &&
        !IsZoomed(m_hwnd)) {
        MINMAXINFO mmi;
        SendMessage(m_hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        // Raises the request before it takes effect: a width of 200 against a minimum of 300
        // becomes 300, while larger sizes pass unchanged.
        wp->cx = std::max<int>(wp->cx, mmi.ptMinTrackSize.x);
        wp->cy = std::max<int>(wp->cy, mmi.ptMinTrackSize.y);
    }
    Default();
}

LRESULT CDialogProcedure::OnHelp(WPARAM wParam, LPARAM lParam)
{
    // Help the dialog does not give is its owner's to give.
    if (!(GetWindowLongPtr(m_hwnd, GWL_STYLE) & WS_CHILD)) {
        // The owner's answer is returned as this dialog's own. If the owner also leaves WM_HELP to
        // this procedure, the request climbs on from there; a child dialog stops it with 0.
        if (HWND owner = GetParent(m_hwnd))
            return SendMessage(owner, WM_HELP, wParam, lParam);
    }
    return 0;
}

LRESULT CDialogProcedure::OnGetFont(WPARAM, LPARAM)
{
    const DialogState* s = State();
    return reinterpret_cast<LRESULT>(s ? s->font : nullptr);
}

LRESULT CDialogProcedure::OnSetFont(WPARAM wParam, LPARAM)
{
    if (DialogState* s = State()) {
        // Only the pointer is kept, so the sender must keep the font alive as long as the dialog
        // uses it. The base units are measured again so that MapDialogRect agrees with the new
        // font; existing controls are neither moved nor given the font.
        s->font = reinterpret_cast<CFont*>(wParam);
        s->baseUnits = DialogBaseUnits(s->font);
    }
    return 0;
}

BOOL CDialogProcedure::OnEraseBkgnd(CDC* dc)
{
    if (!dc)
        return FALSE;
    // The dialog's object may choose the background by answering WM_CTLCOLORDLG; a null answer
    // falls back to the button face colour.
    HBRUSH brush =
        reinterpret_cast<HBRUSH>(SendMessage(m_hwnd, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), HandleToLParam(m_hwnd)));
    if (!brush)
        brush = GetSysColorBrush(COLOR_BTNFACE);
    CRect r;
    GetClientRect(m_hwnd, &r);
    dc->FillRect(&r, brush);
    return TRUE;
}

}  // namespace

LRESULT DefDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CDialogProcedure procedure(hwnd);
    LRESULT result = 0;
    // Messages without a handler in the map, or that the handler declines, go on to DefWindowProc.
    if (procedure.OnWndMsg(message, wParam, lParam, &result))
        return result;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND CreateDialogFromTemplate(CWnd* object, const DialogTemplate& t, HWND parent, LPARAM initParam)
{
    RegisterDialogClass();
    RegisterStandardControls();
    RegisterCommonControls();

    auto state = std::make_unique<DialogState>();
    if ((t.style & DS_SETFONT) && t.faceName) {
        const LOGFONT lf = DialogFontFor(t.faceName, t.pointSize, t.weight, t.italic, t.charset);
        // The state owns a font made here, so it lives as long as the state does. The stock font
        // is only pointed to.
        state->ownFont = std::make_unique<CFont>();
        state->ownFont->CreateFontIndirect(&lf);
        state->font = state->ownFont.get();
    } else {
        state->font = static_cast<CFont*>(GetStockObject(DEFAULT_GUI_FONT));
    }
    state->baseUnits = DialogBaseUnits(state->font);
    const CSize units = state->baseUnits;

    const bool child = (t.style & WS_CHILD) != 0;
    CRect client = DialogUnitsToPixels(CRect(t.x, t.y, t.x + t.cx, t.y + t.cy), units);
    if (!child && parent && !(t.style & DS_ABSALIGN)) {
        // A popup's position counts from its owner's client area.
        POINT origin{0, 0};
        ClientToScreen(parent, &origin);
        client.OffsetRect(origin.x, origin.y);
    }
    DWORD exStyle = t.exStyle;
    if (t.style & DS_MODALFRAME)
        exStyle |= WS_EX_DLGMODALFRAME;
    // Lets tab navigation in the parent reach the controls inside this child.
    if (child)
        exStyle |= WS_EX_CONTROLPARENT;
    // Held back so that the window is not seen before its controls exist and WM_INITDIALOG has
    // run.
    const DWORD style = t.style & ~WS_VISIBLE;
    LPCTSTR cls = t.windowClass ? t.windowClass : kDialogClassName;
    HWND hwnd = nullptr;
    if (object) {
        if (object->CreateEx(exStyle, cls, t.caption ? t.caption : "", style, client.left, client.top,
                             client.Width(), client.Height(), parent, nullptr))
            hwnd = object->m_hWnd;
    } else {
        hwnd = CreateWindowEx(exStyle, cls, t.caption ? t.caption : "", style, client.left, client.top,
                              client.Width(), client.Height(), parent, nullptr, nullptr, nullptr);
    }
    // The state has not been handed over yet, so it is freed on this return.
    if (!hwnd)
        return nullptr;
    // The plain pointer is taken before the move empties the unique_ptr. The state must be
    // attached before WM_SETFONT below, whose handler looks it up.
    DialogState* s = state.get();
    SetWindowExtra(hwnd, std::move(state));

    // The template gives the client area; the frame comes around it.
    CRect window, inside;
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &inside);
    // Adds what the frame took: if 300 was asked for and the client area came out 294 wide, the
    // window becomes 306 wide.
    const int width = client.Width() + window.Width() - inside.Width();
    const int height = client.Height() + window.Height() - inside.Height();
    if (width != window.Width() || height != window.Height())
        SetWindowPos(hwnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessage(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(s->font), FALSE);

    for (int i = 0; i < t.itemCount; ++i) {
        const DialogItemTemplate& item = t.items[i];
        const CRect r = DialogUnitsToPixels(CRect(item.x, item.y, item.x + item.cx, item.y + item.cy), units);
        // Controls are created in template order, which is also the order used for tabbing and for
        // finding the default button.
        HWND control = CreateWindowEx(item.exStyle | WS_EX_NOPARENTNOTIFY, item.className, item.text ? item.text : "",
                                      item.style | WS_CHILD, r.left, r.top, r.Width(), r.Height(), hwnd,
                                      reinterpret_cast<HMENU>(static_cast<uintptr_t>(item.id)), nullptr, nullptr);
        // Creating a control can run code that destroys the dialog; after that neither hwnd nor s
        // may be used.
        if (!IsWindow(hwnd))
            return nullptr;
        if (!control) {
            std::fprintf(stderr, "veltra: dialog control %u of class \"%s\" could not be made\n", item.id,
                         item.className ? item.className : "");
            if (t.style & DS_NOFAILCREATE)
                continue;
            // One failed control undoes the whole dialog, unless DS_NOFAILCREATE allows it to go
            // on with the others.
            DestroyWindow(hwnd);
            return nullptr;
        }
        SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(s->font), FALSE);
    }

    // The template's default push button stays the default while others
    // borrow the look.
    for (HWND c = GetWindow(hwnd, GW_CHILD); c && !s->defId; c = GetWindow(c, GW_HWNDNEXT)) {
        if (SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
            s->defId = static_cast<UINT>(GetDlgCtrlID(c));
    }

    HWND first = GetNextDlgTabItem(hwnd, nullptr, FALSE);
    // Sent when all controls exist and have their font. A nonzero answer asks for the focus to be
    // set here; zero means the handler has placed it.
    const LRESULT focusFirst = SendMessage(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
    if (!IsWindow(hwnd))
        return nullptr;
    if (focusFirst) {
        // The handler may have destroyed or moved the control it was offered, so the tab stop is
        // looked up afresh.
        if (!IsWindow(first) || !IsChild(hwnd, first))
            first = GetNextDlgTabItem(hwnd, nullptr, FALSE);
        if (first)
            DialogSetFocus(hwnd, first);
    }
    // Centred before it is shown, so the window does not appear in one place and jump to another.
    if (t.style & DS_CENTER) {
        if (CWnd* w = CWnd::FromHandle(hwnd))
            w->CenterWindow();
    }
    if (t.style & WS_VISIBLE)
        ShowWindow(hwnd, SW_SHOWNORMAL);
    return hwnd;
}
