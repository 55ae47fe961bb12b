/*
 * Moves values between a dialog's controls and the caller's variables, in the direction
 * m_bSaveAndValidate selects. RunDataExchange hands a CDataExchange to a callback, which calls the
 * exchange and check functions in turn. PrepareCtrl and PrepareEditCtrl look up a control and
 * record it as the last one, and Fail works on that record, so a check has to follow the exchange
 * of its own control. Fail throws, which skips the rest of the callback, and RunDataExchange turns
 * that into FALSE; variables stored before the failure keep their new values.
 */
#include "platform/dialogs/DataExchange.h"

#include <cerrno>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/base/AfxMessageBox.h"
#include "platform/controls/Button.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ListBox.h"
#include "platform/dialogs/DialogManager.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowTree.h"

namespace {

// Thrown by Fail; caught by RunDataExchange.
struct DataExchangeFailure {};

CString Text(HWND hwnd)
{
    return GetWindowTextString(hwnd);
}

// A whole number: blanks around it, an optional sign, decimal digits.
bool ParseInteger(const CString& text, long long lo, long long hi, long long* out)
{
    const char* s = text.c_str();
    while (*s == ' ' || *s == '\t')
        ++s;
    if (*s == '\0')
        return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // refuse a good number.
    errno = 0;
    const long long v = std::strtoll(s, &end, 10);
    // end stays at s when no digits were found, as with "abc" or a lone "-".
    if (end == s || errno == ERANGE)
        return false;
    // Blanks may follow the number but nothing else: "42 " passes, while "4 2" stops at the 2 and
    // is refused.
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end != '\0' || v < lo || v > hi)
        return false;
    *out = v;
    return true;
}

// Follows ParseInteger but takes what strtod takes, so "1e3" is 1000. The isfinite test is needed
// because strtod reads "inf" and "nan" without reporting an error.
bool ParseReal(const CString& text, double* out)
{
    const char* s = text.c_str();
    while (*s == ' ' || *s == '\t')
        ++s;
    if (*s == '\0')
        return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s, &end);
    if (end == s || errno == ERANGE || !std::isfinite(v))
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end != '\0')
        return false;
    *out = v;
    return true;
}

// Shared by the integer overloads of DDX_Text; T decides the format, the accepted range and the
// wording of the message. On bad input value keeps its old contents, since Fail throws before the
// assignment.
template <class T>
void IntegerText(CDataExchange* pDX, int id, T& value)
{
    HWND edit = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        // Widening first makes a BYTE of 200 appear as "200" and not as a character.
        if constexpr (std::is_signed_v<T>)
            text.Format("%lld", static_cast<long long>(value));
        else
            text.Format("%llu", static_cast<unsigned long long>(value));
        SetWindowText(edit, text);
        return;
    }
    long long v = 0;
    // Both limits must fit in a long long. That holds for a 32-bit UINT, whose maximum is
    // 4294967295, but an unsigned 64-bit T would turn hi into -1 and refuse all input.
    const long long lo = static_cast<long long>(std::numeric_limits<T>::min());
    const long long hi = static_cast<long long>(std::numeric_limits<T>::max());
    if (!ParseInteger(Text(edit), lo, hi, &v)) {
        // Narrow types name their range: a short gives "between -32768 and 32767", a BYTE "between
        // 0 and 255". Wider ones get the plain message.
        if (std::is_signed_v<T> && lo >= -0x8000 && hi <= 0x7FFF) {
            CString message;
            message.Format("Please enter an integer between %lld and %lld.", lo, hi);
            AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        } else if (!std::is_signed_v<T> && hi <= 0xFFFF) {
            CString message;
            message.Format("Please enter an integer between 0 and %lld.", hi);
            AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        } else {
            AfxMessageBox("Please enter an integer.", MB_OK | MB_ICONEXCLAMATION);
        }
        pDX->Fail();
    }
    value = static_cast<T>(v);
}

// The radio buttons of the group that starts at first.
template <class F>
void ForEachRadioInGroup(HWND first, F f)
{
    // Counts radio buttons only, so a label or edit standing between them does not shift the
    // index.
    int index = 0;
    for (HWND c = first; c; c = GetWindow(c, GW_HWNDNEXT)) {
        // The first button normally carries WS_GROUP itself, so the test starts with the second
        // control; there the style marks the start of the next group.
        if (c != first && (GetWindowLongPtr(c, GWL_STYLE) & WS_GROUP))
            break;
        if (SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
            f(c, index++);
    }
}

}  // namespace

CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog)
{
}

// Does not return null: a missing control, or a missing dialog window, ends in Fail, which throws
// when loading as well as when saving. Callers can use the handle unchecked.
HWND CDataExchange::PrepareCtrl(int id)
{
    HWND control = m_pDlgWnd ? GetDlgItem(m_pDlgWnd->m_hWnd, id) : nullptr;
    if (!control) {
        std::fprintf(stderr, "veltra: data exchange with control %d, which the dialog does not have\n", id);
        Fail();
    }
    m_hWndLastControl = control;
    // Reset for each control, so that a check box following an edit is not sent EM_SETSEL by Fail.
    // PrepareEditCtrl sets it again after this call.
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    HWND control = PrepareCtrl(id);
    m_bEditLastControl = TRUE;
    return control;
}

// Focus and selection change only when saving; a failed load just stops. The exception type is
// private to this file, so call this from within RunDataExchange, which catches it.
void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_hWndLastControl && m_pDlgWnd) {
        // The range 0 to -1 selects the whole text, so typing replaces the refused entry.
        if (m_bEditLastControl)
            SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
        DialogSetFocus(m_pDlgWnd->m_hWnd, m_hWndLastControl);
    }
    throw DataExchangeFailure();
}

BOOL RunDataExchange(CWnd* window, BOOL saveAndValidate, const std::function<void(CDataExchange*)>& exchange)
{
    if (!window || !IsWindow(window->m_hWnd))
        return FALSE;
    CDataExchange dx(window, saveAndValidate);
    // Other exceptions thrown by the callback pass through to the caller.
    try {
        exchange(&dx);
    } catch (const DataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}

// Attaches the object in whichever direction runs first. Later exchanges find m_hWnd set and
// return, so the call can stay in a function that runs for each load and save.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control)
{
    if (control.m_hWnd)
        return;
    HWND hwnd = pDX->PrepareCtrl(id);
    if (!control.SubclassWindow(hwnd)) {
        std::fprintf(stderr, "veltra: control %d already has an object of its own\n", id);
        pDX->Fail();
    }
}

void DDX_Text(CDataExchange* pDX, int id, CString& value)
{
    HWND hwnd = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate)
        value = Text(hwnd);
    else
        SetWindowText(hwnd, value);
}

void DDX_Text(CDataExchange* pDX, int id, int& value) { IntegerText(pDX, id, value); }
void DDX_Text(CDataExchange* pDX, int id, UINT& value) { IntegerText(pDX, id, value); }
void DDX_Text(CDataExchange* pDX, int id, long& value) { IntegerText(pDX, id, value); }
void DDX_Text(CDataExchange* pDX, int id, short& value) { IntegerText(pDX, id, value); }
void DDX_Text(CDataExchange* pDX, int id, BYTE& value) { IntegerText(pDX, id, value); }

void DDX_Text(CDataExchange* pDX, int id, double& value)
{
    HWND edit = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        // Fifteen significant digits show 0.1 as "0.1" and not with a tail of rounding digits. The
        // cost is that 0.1 + 0.2 is shown as "0.3" and saved back as exactly that.
        text.Format("%.15g", value);
        SetWindowText(edit, text);
        return;
    }
    double v = 0;
    if (!ParseReal(Text(edit), &v)) {
        AfxMessageBox("Please enter a number.", MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    value = v;
}

// The value is a button state: 0 unchecked, 1 checked, 2 indeterminate. Anything else loads as 0,
// so a 7 clears the box.
void DDX_Check(CDataExchange* pDX, int id, int& value)
{
    HWND hwnd = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(SendMessage(hwnd, BM_GETCHECK, 0, 0));
    else
        SendMessage(hwnd, BM_SETCHECK, static_cast<WPARAM>(value < 0 || value > 2 ? 0 : value), 0);
}

// Saving stores the position of the checked button, or -1 when none is checked. Loading -1 matches
// no index and so clears the group.
void DDX_Radio(CDataExchange* pDX, int id, int& value)
{
    HWND first = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        value = -1;
        // The walk does not stop at a hit; the value < 0 test keeps the first checked button if
        // there are several.
        ForEachRadioInGroup(first, [&](HWND radio, int index) {
            if (value < 0 && SendMessage(radio, BM_GETCHECK, 0, 0) == BST_CHECKED)
                value = index;
        });
        return;
    }
    ForEachRadioInGroup(first, [&](HWND radio, int index) {
        SendMessage(radio, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    });
}

// No selection is -1 in both directions: CB_GETCURSEL answers CB_ERR, and CB_SETCURSEL with -1
// clears the selection.
void DDX_CBIndex(CDataExchange* pDX, int id, int& index)
{
    HWND hwnd = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(SendMessage(hwnd, CB_GETCURSEL, 0, 0));
    else
        SendMessage(hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange* pDX, int id, CString& value)
{
    HWND hwnd = pDX->PrepareCtrl(id);
    // The low two style bits hold the combo type as a number, not as flags: CBS_DROPDOWNLIST is 3,
    // which contains the bits of the other two types, so it takes a comparison and not a bit test.
    const bool listOnly = (GetWindowLongPtr(hwnd, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST;
    if (pDX->m_bSaveAndValidate) {
        if (!listOnly) {
            value = Text(hwnd);
            return;
        }
        const LRESULT sel = SendMessage(hwnd, CB_GETCURSEL, 0, 0);
        // Emptied first, so that no selection, or an item without text, saves as an empty string.
        value.Empty();
        if (sel != CB_ERR) {
            // CB_GETLBTEXT is given no buffer size, so the length has to be asked for and the
            // buffer sized before the text is fetched.
            const LRESULT length = SendMessage(hwnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(sel), 0);
            if (length > 0) {
                char* buffer = value.GetBufferSetLength(static_cast<int>(length));
                SendMessage(hwnd, CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(buffer));
                value.ReleaseBuffer(static_cast<int>(length));
            }
        }
        return;
    }
    // The first item the text begins, else (with an edit) the text itself.
    if (SendMessage(hwnd, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.c_str())) == CB_ERR &&
        !listOnly)
        SetWindowText(hwnd, value);
}

void DDX_LBIndex(CDataExchange* pDX, int id, int& index)
{
    HWND hwnd = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(SendMessage(hwnd, LB_GETCURSEL, 0, 0));
    else
        SendMessage(hwnd, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// When loading, the limit goes to the last control recorded, provided it is an edit. When saving,
// value already holds the long text by the time it is refused; with maxChars 30, a length of 30
// passes and 31 fails.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars)
{
    if (!pDX->m_bSaveAndValidate) {
        if (pDX->m_hWndLastControl && pDX->m_bEditLastControl)
            SendMessage(pDX->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
        return;
    }
    if (value.GetLength() > maxChars) {
        CString message;
        message.Format("Please enter no more than %d characters.", maxChars);
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}
