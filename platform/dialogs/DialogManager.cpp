/*
 * Gives dialogs their keyboard behaviour: Tab, arrows, Enter, Esc, F1 and mnemonics.
 * IsDialogMessage looks at a key message before it is dispatched, asks the target through
 * WM_GETDLGCODE which keys it wants itself, and answers TRUE for those it has used up. Focus moves
 * go through DialogSetFocus, which also decides which push button is drawn as the default. That
 * look follows the focus and is separate from the default id in DialogState, which is what
 * DM_GETDEFID reports.
 */
#include "platform/dialogs/DialogManager.h"

#include <vector>

#include "platform/controls/Button.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Static.h"
#include "platform/dialogs/DialogStyles.h"
#include "platform/dialogs/DialogWindow.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Sound.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowTree.h"

namespace {

// With a message the control can answer for that one key; without one it describes itself in
// general.
UINT DlgCode(HWND hwnd, MSG* msg = nullptr)
{
    return static_cast<UINT>(SendMessage(hwnd, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)));
}

bool IsPushButton(UINT code)
{
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// The controls of a dialog in creation order, children of control
// containers (WS_EX_CONTROLPARENT) in place of the container.
void Flatten(HWND parent, std::vector<HWND>& out)
{
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (GetWindowLongPtr(c, GWL_EXSTYLE) & WS_EX_CONTROLPARENT)
            Flatten(c, out);
        else
            out.push_back(c);
    }
}

// The default button the dialog has, and the one shown as default.
HWND DefaultButton(HWND dialog)
{
    const LRESULT r = SendMessage(dialog, DM_GETDEFID, 0, 0);
    // The answer packs two values: DC_HASDEFID in the high word says there is a default, and the
    // low word is its id.
    if (HIWORD(static_cast<uintptr_t>(r)) != DC_HASDEFID)
        return nullptr;
    return GetDlgItem(dialog, LOWORD(static_cast<uintptr_t>(r)));
}

// Push buttons look like the default while they hold the focus; otherwise
// the dialog's default button does.
void UpdateDefaultLook(HWND dialog, HWND focus)
{
    // With OK as the default, tabbing to Cancel moves the heavy frame to Cancel, and tabbing on to
    // an edit returns it to OK. The stored default id does not change.
    const HWND wanted = focus && IsPushButton(DlgCode(focus)) ? focus : DefaultButton(dialog);
    std::vector<HWND> controls;
    Flatten(dialog, controls);
    for (HWND c : controls) {
        const UINT code = DlgCode(c);
        if (!IsPushButton(code))
            continue;
        const bool isDefault = (code & DLGC_DEFPUSHBUTTON) != 0;
        // Buttons that already look right are left alone, which saves a repaint on each focus
        // move.
        if (isDefault == (c == wanted))
            continue;
        const DWORD style = static_cast<DWORD>(GetWindowLongPtr(c, GWL_STYLE));
        const DWORD type = c == wanted ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        // BM_SETSTYLE takes the low style word. The mask keeps its upper twelve bits and replaces
        // the type: 0x0101, a left-aligned default button, becomes 0x0100.
        SendMessage(c, BM_SETSTYLE, (style & 0xFFF0) | type, TRUE);
    }
}

// The mnemonic of a control's text: the character after a single '&'.
char MnemonicOf(const CString& text)
{
    // A doubled '&' is a literal one and is stepped over, so "R&&D &Save" gives 'S'. The bound
    // leaves out the last character, so a trailing '&' names nothing.
    for (int i = 0; i + 1 < text.GetLength(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return AsciiUpper(text[i + 1]);
    }
    return 0;
}

bool TakesMnemonics(HWND hwnd, UINT code)
{
    if (code & DLGC_STATIC) {
        const DWORD style = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE));
        // SS_NOPREFIX has its meaning only for the static class. Another class that answers
        // DLGC_STATIC may use that bit for something else, so its name is compared first.
        return GetClassName(hwnd).CompareNoCase(kStaticClass) != 0 || !(style & SS_NOPREFIX);
    }
    return (code & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON)) != 0;
}

// The search begins after from and wraps, so from itself comes last. With five controls and from
// at index 3 the order is 4, 0, 1, 2, 3, which lets repeated presses cycle. An unknown from starts
// at the first control.
std::vector<HWND> MnemonicMatches(HWND dialog, HWND from, char ch)
{
    std::vector<HWND> controls;
    Flatten(dialog, controls);
    const char key = AsciiUpper(ch);
    size_t start = 0;
    for (size_t i = 0; i < controls.size(); ++i) {
        if (controls[i] == from)
            start = i + 1;
    }
    std::vector<HWND> matches;
    for (size_t n = 0; n < controls.size(); ++n) {
        const HWND c = controls[(start + n) % controls.size()];
        if (!IsWindowVisible(c))
            continue;
        const UINT code = DlgCode(c);
        if (!TakesMnemonics(c, code))
            continue;
        // A disabled label still counts, because it only passes the focus on to another control.
        if (!(code & DLGC_STATIC) && !IsWindowEnabled(c))
            continue;
        if (MnemonicOf(GetWindowTextString(c)) == key)
            matches.push_back(c);
    }
    return matches;
}

// The control that has the focus within the dialog, or the dialog.
HWND FocusWithin(HWND dialog)
{
    const HWND focus = GetFocus();
    return focus && (focus == dialog || IsChild(dialog, focus)) ? focus : nullptr;
}

// Sends the dialog the same WM_COMMAND a click would. The button may be null, and the dialog still
// gets the id.
void PressButton(HWND dialog, UINT id, HWND button)
{
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), HandleToLParam(button));
}

// A focused push button is pressed in preference to the default one.
void Enter(HWND dialog, HWND focus)
{
    if (focus && focus != dialog && IsPushButton(DlgCode(focus))) {
        PressButton(dialog, static_cast<UINT>(GetDlgCtrlID(focus)), focus);
        return;
    }
    const LRESULT r = SendMessage(dialog, DM_GETDEFID, 0, 0);
    UINT id = IDOK;
    if (HIWORD(static_cast<uintptr_t>(r)) == DC_HASDEFID)
        id = LOWORD(static_cast<uintptr_t>(r));
    HWND button = GetDlgItem(dialog, static_cast<int>(id));
    // A default id without a control falls back to IDOK. If there is no OK button either, the
    // command is still sent, so OnOK can run in a dialog without buttons.
    if (!button && id != IDOK) {
        id = IDOK;
        button = GetDlgItem(dialog, IDOK);
    }
    // A hidden or disabled default button blocks Enter with a beep; otherwise Enter would run a
    // command the user cannot click.
    if (button && (!IsWindowVisible(button) || !IsWindowEnabled(button))) {
        MessageBeep(0);
        return;
    }
    PressButton(dialog, id, button);
}

void Escape(HWND dialog)
{
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    // Only a disabled Cancel button blocks Esc. A dialog without one still gets IDCANCEL and can
    // close.
    if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return;
    }
    PressButton(dialog, IDCANCEL, cancel);
}

bool Mnemonic(HWND dialog, HWND focus, char ch)
{
    const std::vector<HWND> matches = MnemonicMatches(dialog, focus, ch);
    if (matches.empty())
        return false;
    const HWND c = matches.front();
    const UINT code = DlgCode(c);
    if (code & DLGC_STATIC) {
        // A label hands the focus to the control it names.
        if (HWND next = GetNextDlgTabItem(dialog, c, FALSE))
            DialogSetFocus(dialog, next);
        return true;
    }
    // Setting the focus runs handlers that may destroy the control, so it is checked again before
    // the click.
    DialogSetFocus(dialog, c);
    // With several controls on one letter, each press only moves on.
    if (matches.size() == 1 && IsWindow(c))
        SendMessage(c, BM_CLICK, 0, 0);
    return true;
}

}  // namespace

void DialogSetFocus(HWND dialog, HWND control)
{
    if (!IsWindow(control))
        return;
    // Controls that support selection, such as edits, get their whole text selected, so typing
    // replaces it.
    if (DlgCode(control) & DLGC_HASSETSEL)
        SendMessage(control, EM_SETSEL, 0, -1);
    SetFocus(control);
    // Focus handlers may have closed the dialog or moved the focus on. In the second case null is
    // passed, and the dialog's own default button gets the look.
    if (IsWindow(dialog))
        UpdateDefaultLook(dialog, GetFocus() == control ? control : nullptr);
}

void NextDialogControl(HWND dialog, WPARAM wParam, LPARAM lParam)
{
    HWND target = nullptr;
    // The low word of lParam selects the meaning of wParam: non-zero makes it the handle of the
    // target, zero makes it a direction, where non-zero means backwards.
    if (LOWORD(static_cast<uintptr_t>(lParam)))
        target = WParamToHandle(wParam);
    else
        target = GetNextDlgTabItem(dialog, FocusWithin(dialog), wParam != 0);
    // A handle from outside the dialog is ignored.
    if (target && IsChild(dialog, target))
        DialogSetFocus(dialog, target);
}

void SetDefaultButton(HWND dialog, UINT id)
{
    // Stored before the look is updated, because UpdateDefaultLook asks for the default through
    // DM_GETDEFID.
    if (DialogState* state = GetDialogState(dialog))
        state->defId = id;
    HWND focus = FocusWithin(dialog);
    UpdateDefaultLook(dialog, focus && focus != dialog ? focus : nullptr);
}

HWND FindMnemonicControl(HWND dialog, HWND from, char ch)
{
    const std::vector<HWND> matches = MnemonicMatches(dialog, from, ch);
    return matches.empty() ? nullptr : matches.front();
}

// FALSE means the caller should translate and dispatch the message as usual; TRUE means it is used
// up and must not be dispatched.
BOOL IsDialogMessage(HWND dialog, MSG* msg)
{
    if (!msg || !IsWindow(dialog) || !msg->hwnd)
        return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))
        return FALSE;
    const UINT m = msg->message;
    if (m != WM_KEYDOWN && m != WM_CHAR && m != WM_SYSCHAR)
        return FALSE;
    const HWND target = msg->hwnd;
    const UINT code = target != dialog ? DlgCode(target, msg) : 0;
    // This test comes before any key is interpreted, and it is the one way a control can keep
    // Enter or Esc for itself, since those two have no test of their own below.
    if (code & DLGC_WANTMESSAGE)
        return FALSE;

    if (m == WM_KEYDOWN) {
        switch (msg->wParam) {
        case VK_TAB: {
            if (code & DLGC_WANTTAB)
                return FALSE;
            const bool back = GetKeyState(VK_SHIFT) < 0;
            // Tab counts as used even when there is nowhere to go, so it does not reach the
            // control as a character.
            if (HWND next = GetNextDlgTabItem(dialog, target != dialog ? target : nullptr, back))
                DialogSetFocus(dialog, next);
            return TRUE;
        }
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            if (code & DLGC_WANTARROWS)
                return FALSE;
            if (target == dialog)
                return TRUE;
            const bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
            // Arrows stay within the group. A group with a single usable control gives back the
            // target, and nothing happens.
            HWND next = GetNextDlgGroupItem(dialog, target, back);
            if (next && next != target) {
                DialogSetFocus(dialog, next);
                const DWORD style = static_cast<DWORD>(GetWindowLongPtr(next, GWL_STYLE));
                // Automatic radio buttons are also clicked, so the selection follows the focus;
                // other controls only receive the focus.
                if ((DlgCode(next) & DLGC_RADIOBUTTON) && (style & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                    SendMessage(next, BM_CLICK, 0, 0);
            }
            return TRUE;
        }
        case VK_RETURN:
            Enter(dialog, target);
            return TRUE;
        case VK_ESCAPE:
            Escape(dialog);
            return TRUE;
        case VK_F1: {
            // With Shift or Ctrl held, F1 is not a help request and goes on to the control.
            if (GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0)
                return FALSE;
            HELPINFO info;
            info.iCtrlId = target != dialog ? GetDlgCtrlID(target) : 0;
            info.hItemHandle = target;
            info.MousePos = msg->pt;
            SendMessage(dialog, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
            return TRUE;
        }
        default:
            return FALSE;
        }
    }
    const char ch = static_cast<char>(msg->wParam & 0xFF);
    // DLGC_WANTCHARS covers plain characters only. In an edit 'n' is typed, while Alt+N arrives as
    // WM_SYSCHAR and still reaches the mnemonic search.
    if (m == WM_CHAR && (code & DLGC_WANTCHARS))
        return FALSE;
    // Space and control characters are no mnemonics; they go on to the control, where Space can
    // press a button.
    if (static_cast<unsigned char>(ch) <= ' ')
        return FALSE;
    // Without a match the character is dispatched normally.
    return Mnemonic(dialog, target != dialog ? target : nullptr, ch) ? TRUE : FALSE;
}
