// The private window messages through which pages, forms, views, panes and
// the main frame talk to each other: one table for the whole program. The
// numbers are fixed constants (WM_USER + 0x400 + n); numbers of the range
// not listed here mean nothing. A window without a handler answers 0;
// handlers that only act answer 1.
//
// Sent messages run to completion before the send returns. Pointers in
// parameters belong to the sender and live for the send; pointers in
// results belong to the receiver and are copied from, never kept. Posted
// messages carry plain numbers only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/Types.h"
#include "platform/window/Messages.h"

class CTaxField;

constexpr UINT WM_TAX_FIRST = WM_USER + 0x400;

// Each line: wParam; lParam; result.

// Direction (TaxMoveFocus); the sender's window handle for page controls,
// else 0; CFormWnd 1, CHTMLWnd 0.
constexpr UINT WM_TAX_MOVEFOCUS = WM_TAX_FIRST + 0x00;
// 0; 0; 1. Scroll the active field into the client area.
constexpr UINT WM_TAX_SHOWACTIVEFIELD = WM_TAX_FIRST + 0x01;
// Reason (TaxBadEntry); the CTaxField of the entry, 0, or the edit's
// window handle (see the senders); not used.
constexpr UINT WM_TAX_BADENTRY = WM_TAX_FIRST + 0x02;
// 0; 0; 1. Hide the message tip.
constexpr UINT WM_TAX_HIDETIP = WM_TAX_FIRST + 0x03;
// 0; page name text; 1 shown, 0 not found.
constexpr UINT WM_TAX_GOTOPAGE = WM_TAX_FIRST + 0x05;
// SW_SHOW or SW_HIDE; 0; 1.
constexpr UINT WM_TAX_SHOWFORMPANE = WM_TAX_FIRST + 0x06;
constexpr UINT WM_TAX_SHOWHELPPANE = WM_TAX_FIRST + 0x07;
constexpr UINT WM_TAX_SHOWHISTORYPANE = WM_TAX_FIRST + 0x08;
// 1 when the main frame is closing, else 0 (the calculator: the edit's
// window handle); 1 when sent by the main frame's command routing, else 0;
// nonzero stored or nothing pending, 0 refused (the editor keeps the focus).
constexpr UINT WM_TAX_COMMITENTRY = WM_TAX_FIRST + 0x09;
// 0; 0; pointer to the receiver's FormAddress, or 0.
constexpr UINT WM_TAX_GETLOCATION = WM_TAX_FIRST + 0x0A;
// 0; 0; 1. The return's values changed.
constexpr UINT WM_TAX_RETURNCHANGED = WM_TAX_FIRST + 0x0B;
// 0; 0; pointer to the current CTaxModule, or 0.
constexpr UINT WM_TAX_GETCURMODULE = WM_TAX_FIRST + 0x0C;
// 0; 0; 1. Redraw every field value of the shown copy (also posted).
constexpr UINT WM_TAX_REFRESHFORM = WM_TAX_FIRST + 0x0E;
// 0; 0; 1. Store the entry, then step back through the history.
constexpr UINT WM_TAX_GOBACK = WM_TAX_FIRST + 0x0F;
// 0; pointer to the CTaxField; 1. Show the field's state legend.
constexpr UINT WM_TAX_FIELDSTATUS = WM_TAX_FIRST + 0x10;
// 0; 0; 1. The main frame is being resized.
constexpr UINT WM_TAX_FRAMESIZING = WM_TAX_FIRST + 0x11;
// 0; pointer to a FieldChangeRecord; 1.
constexpr UINT WM_TAX_FIELDCHANGED = WM_TAX_FIRST + 0x12;
// Field id; form id; 1. Activate that field of that form.
constexpr UINT WM_TAX_FIELDFOCUS = WM_TAX_FIRST + 0x13;
// Device-context handle; the child's window handle; not used. Paint the
// parent's background under the child.
constexpr UINT WM_TAX_PAINTBKGND = WM_TAX_FIRST + 0x14;
// 0 or the caller's flag; pointer to an InterviewPage; 1.
constexpr UINT WM_TAX_REMEMBERPAGE = WM_TAX_FIRST + 0x15;
// Low word nonzero for a step back, high word passed to the branch search;
// pointer to an InterviewPage request; not used.
constexpr UINT WM_TAX_GOTOQUESTION = WM_TAX_FIRST + 0x16;
// 0 clear, 1 show; 0; 1.
constexpr UINT WM_TAX_SYNCFORMPANE = WM_TAX_FIRST + 0x18;
// 1 remember only, 0 open; pointer to a FormAddress or (wParam 0, to the
// interview view) to an InterviewPage request; 1.
constexpr UINT WM_TAX_GOTOFORM = WM_TAX_FIRST + 0x1A;
// SW_SHOW enlarge, SW_HIDE restore; 0; 1.
constexpr UINT WM_TAX_ZOOMPANE = WM_TAX_FIRST + 0x1B;
// 0; title text; not used.
constexpr UINT WM_TAX_SETFORMCAPTION = WM_TAX_FIRST + 0x1C;
// 0; 0; 1. Posted by the forms explorer to itself.
constexpr UINT WM_TAX_OPENSELECTED = WM_TAX_FIRST + 0x1D;
constexpr UINT WM_TAX_OPENADDRESS = WM_TAX_FIRST + 0x1E;
// Show command for the pane's buttons; 0; 1.
constexpr UINT WM_TAX_LAYOUTPANE = WM_TAX_FIRST + 0x1F;
// 0 or 1, passed on; 0; 1. Posted to the main frame.
constexpr UINT WM_TAX_ADDSTATES = WM_TAX_FIRST + 0x21;
// 0; 0; 1. Close the shown copy.
constexpr UINT WM_TAX_CLOSEFORM = WM_TAX_FIRST + 0x22;
// The button's NAME text; its SCRIPT text; not used.
constexpr UINT WM_TAX_PAGECOMMAND = WM_TAX_FIRST + 0x23;
// Text; 0; not used (0).
constexpr UINT WM_TAX_SETEDITTEXT = WM_TAX_FIRST + 0x24;
// URL text; 0; 0.
constexpr UINT WM_TAX_LINKCLICKED = WM_TAX_FIRST + 0x25;
// 0; 0; pointer to the CTaxField of the edit, or 0.
constexpr UINT WM_TAX_GETFIELD = WM_TAX_FIRST + 0x26;
// 1; pointer to the InterviewPage shown; 1.
constexpr UINT WM_TAX_QUESTIONSHOWN = WM_TAX_FIRST + 0x27;
// 0; pointer to the CTaxField; the field's maximum characters, or 0.
constexpr UINT WM_TAX_GETFIELDMAXLEN = WM_TAX_FIRST + 0x28;
// 0; 0; 1. Posted to the main frame.
constexpr UINT WM_TAX_IMPORTPRIORYEAR = WM_TAX_FIRST + 0x2B;
// Module number; 0; 1. Posted to the main frame.
constexpr UINT WM_TAX_STATEMODULEINSTALLED = WM_TAX_FIRST + 0x2C;
// 0; 0; 1. Posted to the main frame.
constexpr UINT WM_TAX_SHOWWAIT = WM_TAX_FIRST + 0x30;

constexpr UINT WM_TAX_LAST = WM_TAX_SHOWWAIT;
static_assert(WM_TAX_FIRST == 0x800 && WM_TAX_LAST == 0x830, "the protocol's numbers are fixed");

// wParam of WM_TAX_MOVEFOCUS.
enum TaxMoveFocus : WPARAM {
    kMoveFocusNext = 0,
    kMoveFocusPrevious = 1,
    kMoveFocusSame = 2,
};

// wParam of WM_TAX_BADENTRY.
enum TaxBadEntry : WPARAM {
    kBadEntryType = 0,        // the field type's own message (range or format)
    kBadEntryMonth = 1,       // month out of range
    kBadEntryDay = 2,         // day out of range
    kBadEntryDateShape = 3,   // not in the two-digit-year shape
};

// The lParam of WM_TAX_FIELDCHANGED, built on the sender's stack with
// every member zero first.
struct FieldChangeRecord {
    uint16_t form = 0;              // form id of the copy whose field changed
    CTaxField* field = nullptr;     // the changed field
    const char* text = nullptr;     // the new text as shown (text-edited types), may be null
    uint16_t listIndex = 0;         // new selection of a list field; kNoListSelection for none
};
constexpr uint16_t kNoListSelection = 0xFFFF;

static_assert(offsetof(FieldChangeRecord, form) == 0, "FieldChangeRecord layout");
static_assert(offsetof(FieldChangeRecord, field) == sizeof(void*), "FieldChangeRecord layout");
static_assert(offsetof(FieldChangeRecord, text) == 2 * sizeof(void*), "FieldChangeRecord layout");
static_assert(offsetof(FieldChangeRecord, listIndex) == 3 * sizeof(void*), "FieldChangeRecord layout");
static_assert(sizeof(FieldChangeRecord) == 4 * sizeof(void*), "FieldChangeRecord layout");

// Every message of the protocol with its name, in number order (for
// diagnostics and for checking the table).
struct TaxMessageName {
    UINT message;
    const char* name;
};
inline constexpr TaxMessageName kTaxMessages[] = {
    {WM_TAX_MOVEFOCUS, "WM_TAX_MOVEFOCUS"},
    {WM_TAX_SHOWACTIVEFIELD, "WM_TAX_SHOWACTIVEFIELD"},
    {WM_TAX_BADENTRY, "WM_TAX_BADENTRY"},
    {WM_TAX_HIDETIP, "WM_TAX_HIDETIP"},
    {WM_TAX_GOTOPAGE, "WM_TAX_GOTOPAGE"},
    {WM_TAX_SHOWFORMPANE, "WM_TAX_SHOWFORMPANE"},
    {WM_TAX_SHOWHELPPANE, "WM_TAX_SHOWHELPPANE"},
    {WM_TAX_SHOWHISTORYPANE, "WM_TAX_SHOWHISTORYPANE"},
    {WM_TAX_COMMITENTRY, "WM_TAX_COMMITENTRY"},
    {WM_TAX_GETLOCATION, "WM_TAX_GETLOCATION"},
    {WM_TAX_RETURNCHANGED, "WM_TAX_RETURNCHANGED"},
    {WM_TAX_GETCURMODULE, "WM_TAX_GETCURMODULE"},
    {WM_TAX_REFRESHFORM, "WM_TAX_REFRESHFORM"},
    {WM_TAX_GOBACK, "WM_TAX_GOBACK"},
    {WM_TAX_FIELDSTATUS, "WM_TAX_FIELDSTATUS"},
    {WM_TAX_FRAMESIZING, "WM_TAX_FRAMESIZING"},
    {WM_TAX_FIELDCHANGED, "WM_TAX_FIELDCHANGED"},
    {WM_TAX_FIELDFOCUS, "WM_TAX_FIELDFOCUS"},
    {WM_TAX_PAINTBKGND, "WM_TAX_PAINTBKGND"},
    {WM_TAX_REMEMBERPAGE, "WM_TAX_REMEMBERPAGE"},
    {WM_TAX_GOTOQUESTION, "WM_TAX_GOTOQUESTION"},
    {WM_TAX_SYNCFORMPANE, "WM_TAX_SYNCFORMPANE"},
    {WM_TAX_GOTOFORM, "WM_TAX_GOTOFORM"},
    {WM_TAX_ZOOMPANE, "WM_TAX_ZOOMPANE"},
    {WM_TAX_SETFORMCAPTION, "WM_TAX_SETFORMCAPTION"},
    {WM_TAX_OPENSELECTED, "WM_TAX_OPENSELECTED"},
    {WM_TAX_OPENADDRESS, "WM_TAX_OPENADDRESS"},
    {WM_TAX_LAYOUTPANE, "WM_TAX_LAYOUTPANE"},
    {WM_TAX_ADDSTATES, "WM_TAX_ADDSTATES"},
    {WM_TAX_CLOSEFORM, "WM_TAX_CLOSEFORM"},
    {WM_TAX_PAGECOMMAND, "WM_TAX_PAGECOMMAND"},
    {WM_TAX_SETEDITTEXT, "WM_TAX_SETEDITTEXT"},
    {WM_TAX_LINKCLICKED, "WM_TAX_LINKCLICKED"},
    {WM_TAX_GETFIELD, "WM_TAX_GETFIELD"},
    {WM_TAX_QUESTIONSHOWN, "WM_TAX_QUESTIONSHOWN"},
    {WM_TAX_GETFIELDMAXLEN, "WM_TAX_GETFIELDMAXLEN"},
    {WM_TAX_IMPORTPRIORYEAR, "WM_TAX_IMPORTPRIORYEAR"},
    {WM_TAX_STATEMODULEINSTALLED, "WM_TAX_STATEMODULEINSTALLED"},
    {WM_TAX_SHOWWAIT, "WM_TAX_SHOWWAIT"},
};

// The name of a protocol message; null for any other number.
constexpr const char* TaxMessageNameOf(UINT message)
{
    for (const TaxMessageName& m : kTaxMessages)
        if (m.message == message)
            return m.name;
    return nullptr;
}
