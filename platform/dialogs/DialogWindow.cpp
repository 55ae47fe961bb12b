#include "platform/dialogs/DialogWindow.h"

#include <algorithm>
#include <cstdio>

#include "platform/controls/Button.h"
#include "platform/controls/CommonControls.h"
#include "platform/controls/ControlClasses.h"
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
    HWND target = state && Usable(dialog, state->savedFocus) ? state->savedFocus : nullptr;
    if (!target)
        target = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (target)
        DialogSetFocus(dialog, target);
}

LRESULT GetDefId(HWND hwnd, DialogState* state)
{
    if (state && state->defId)
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(state->defId), DC_HASDEFID));
    // The template's default push button, the first one in creation order.
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (SendMessage(child, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
            return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(GetDlgCtrlID(child)), DC_HASDEFID));
    }
    return 0;
}

}  // namespace

LRESULT DefDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogState* state = GetDialogState(hwnd);
    switch (message) {
    case WM_CLOSE: {
        HWND cancel = GetDlgItem(hwnd, IDCANCEL);
        if (cancel && !IsWindowEnabled(cancel)) {
            MessageBeep(0);
            return 0;
        }
        SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), HandleToLParam(cancel));
        return 0;
    }
    case DM_GETDEFID:
        return GetDefId(hwnd, state);
    case DM_SETDEFID:
        if (state)
            SetDefaultButton(hwnd, static_cast<UINT>(wParam));
        return TRUE;
    case WM_NEXTDLGCTL:
        NextDialogControl(hwnd, wParam, lParam);
        return 0;
    case WM_SETFOCUS:
        RestoreFocus(hwnd, state);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (state && IsDescendant(hwnd, focus))
                state->savedFocus = focus;
            return 0;
        }
        if (!IsDescendant(hwnd, GetFocus()))
            RestoreFocus(hwnd, state);
        return 0;
    case WM_WINDOWPOSCHANGING: {
        // A sizable dialog is never made smaller than its minimum tracking
        // size (WM_GETMINMAXINFO), whoever resizes it.
        auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
        if (wp && !(wp->flags & SWP_NOSIZE) && (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_THICKFRAME) &&
            !(GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD) && !IsIconic(hwnd) && !IsZoomed(hwnd)) {
            MINMAXINFO mmi;
            SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
            wp->cx = std::max<int>(wp->cx, mmi.ptMinTrackSize.x);
            wp->cy = std::max<int>(wp->cy, mmi.ptMinTrackSize.y);
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    case WM_HELP:
        // Help the dialog does not give is its owner's to give.
        if (!(GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD)) {
            if (HWND owner = GetParent(hwnd))
                return SendMessage(owner, WM_HELP, wParam, lParam);
        }
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state ? state->font : nullptr);
    case WM_SETFONT:
        if (state) {
            state->font = reinterpret_cast<CFont*>(wParam);
            state->baseUnits = DialogBaseUnits(state->font);
        }
        return 0;
    case WM_ERASEBKGND: {
        auto* dc = reinterpret_cast<CDC*>(wParam);
        if (!dc)
            return 0;
        HBRUSH brush = reinterpret_cast<HBRUSH>(SendMessage(hwnd, WM_CTLCOLORDLG, wParam, HandleToLParam(hwnd)));
        if (!brush)
            brush = GetSysColorBrush(COLOR_BTNFACE);
        CRect r;
        GetClientRect(hwnd, &r);
        dc->FillRect(&r, brush);
        return 1;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

HWND CreateDialogFromTemplate(CWnd* object, const DialogTemplate& t, HWND parent, LPARAM initParam)
{
    RegisterDialogClass();
    RegisterStandardControls();
    RegisterCommonControls();

    auto state = std::make_unique<DialogState>();
    if ((t.style & DS_SETFONT) && t.faceName) {
        const LOGFONT lf = DialogFontFor(t.faceName, t.pointSize, t.weight, t.italic, t.charset);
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
    if (child)
        exStyle |= WS_EX_CONTROLPARENT;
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
    if (!hwnd)
        return nullptr;
    DialogState* s = state.get();
    SetWindowExtra(hwnd, std::move(state));

    // The template gives the client area; the frame comes around it.
    CRect window, inside;
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &inside);
    const int width = client.Width() + window.Width() - inside.Width();
    const int height = client.Height() + window.Height() - inside.Height();
    if (width != window.Width() || height != window.Height())
        SetWindowPos(hwnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessage(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(s->font), FALSE);

    for (int i = 0; i < t.itemCount; ++i) {
        const DialogItemTemplate& item = t.items[i];
        const CRect r = DialogUnitsToPixels(CRect(item.x, item.y, item.x + item.cx, item.y + item.cy), units);
        HWND control = CreateWindowEx(item.exStyle | WS_EX_NOPARENTNOTIFY, item.className, item.text ? item.text : "",
                                      item.style | WS_CHILD, r.left, r.top, r.Width(), r.Height(), hwnd,
                                      reinterpret_cast<HMENU>(static_cast<uintptr_t>(item.id)), nullptr, nullptr);
        if (!IsWindow(hwnd))
            return nullptr;
        if (!control) {
            std::fprintf(stderr, "veltra: dialog control %u of class \"%s\" could not be made\n", item.id,
                         item.className ? item.className : "");
            if (t.style & DS_NOFAILCREATE)
                continue;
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
    const LRESULT focusFirst = SendMessage(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
    if (!IsWindow(hwnd))
        return nullptr;
    if (focusFirst) {
        if (!IsWindow(first) || !IsChild(hwnd, first))
            first = GetNextDlgTabItem(hwnd, nullptr, FALSE);
        if (first)
            DialogSetFocus(hwnd, first);
    }
    if (t.style & DS_CENTER) {
        if (CWnd* w = CWnd::FromHandle(hwnd))
            w->CenterWindow();
    }
    if (t.style & WS_VISIBLE)
        ShowWindow(hwnd, SW_SHOWNORMAL);
    return hwnd;
}
